// A work centre (M_WORKCENTER): the lowest level of the organisation tree,
// under a department when the tree is two levels deep or more, above the
// resources. It may name the scheduling analyst who looks after it and holds
// a capacity that the library only stores. Its delete takes its resources
// with it, each through its own delete.
#ifndef BRWORKCENTER_H
#define BRWORKCENTER_H

#include "BRKeyedRecord.h"
#include "BRNotedCodeRecord.h"

#include <cstdint>
#include <ctime>

struct BRWorkCenterStruct {
    SQLNullableLong WorkCenterID;
    SQLNullableLong DepartmentID;
    SQLNullableLong SchAnalystID;
    char Code[251] = {};
    char Description[251] = {};
    std::int32_t Capacity = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRWorkCenter : public BRNotedCodeRecord<BRWorkCenter, BRKeyedRecord<BRWorkCenter, BRWorkCenterStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "WorkCenter";
    static constexpr const char* TABLE_NAME = "M_WORKCENTER";
    static constexpr int OBJECT_TYPE_ID = 104;
    static constexpr SQLNullableLong BRWorkCenterStruct::*ID_FIELD = &BRWorkCenterStruct::WorkCenterID;
    static constexpr int TABLE_ID = 20;
    // The type's name in error hints.
    static constexpr int MSG_OBJECT_TYPE = 270036;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_NEGATIVE_CAPACITY = 217001;
    static constexpr int MSG_ANALYST_MISSING = 217002;
    static constexpr int MSG_DEPARTMENT_MISSING = 217003;
    static constexpr int MSG_NO_DEPARTMENT = 217004;
    static constexpr int MSG_DEPARTMENT_MOVED = 217005;
    static constexpr int MSG_NEW_WITH_DEPARTMENT = 217006;
    // The tree level at which a work centre needs its department.
    static constexpr int TREE_LEVEL = 2;

    static const BRColumns<BRWorkCenter> COLUMNS;
    // The one whose code is the text, or an empty envelope.
    static MCEnvelope<BRWorkCenter> GetByCode(const char* prmCodeP, DatabaseConnection* prmSessionP);
    // Part of raising the tree's depth: the department level first; then, at
    // a new depth of 2 or more, every work centre without department gets the
    // default department; then the default work centre (capacity 1), made when
    // the old depth is 0, a resource has no work centre and no work centre has
    // its code.
    static void ChangeTreeLevel(int prmOldLevel, int prmNewLevel, DatabaseConnection* prmSessionP);

    void InternalPostValidation() override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
