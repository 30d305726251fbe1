// A department (M_DEPARTMENT): the middle of the organisation tree, under an
// area when the tree is three levels deep, above work centres. Its delete
// takes its work centres with it, each through its own delete.
#ifndef BRDEPARTMENT_H
#define BRDEPARTMENT_H

#include "BRKeyedRecord.h"
#include "BRNotedCodeRecord.h"

#include <ctime>

struct BRDepartmentStruct {
    SQLNullableLong DepartmentID;
    SQLNullableLong AreaID;
    char Code[251] = {};
    char Description[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRDepartment : public BRNotedCodeRecord<BRDepartment, BRKeyedRecord<BRDepartment, BRDepartmentStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "Department";
    static constexpr const char* TABLE_NAME = "M_DEPARTMENT";
    static constexpr int OBJECT_TYPE_ID = 29;
    static constexpr SQLNullableLong BRDepartmentStruct::*ID_FIELD = &BRDepartmentStruct::DepartmentID;
    static constexpr int TABLE_ID = 13;
    // The type's name in error hints.
    static constexpr int MSG_OBJECT_TYPE = 270006;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_AREA_MOVED = 215501;
    static constexpr int MSG_AREA_MISSING = 215502;
    static constexpr int MSG_NO_AREA = 215503;
    static constexpr int MSG_NEW_WITH_AREA = 215504;
    // The tree level at which a department needs its area.
    static constexpr int TREE_LEVEL = 3;

    static const BRColumns<BRDepartment> COLUMNS;
    // The one whose code is the text, or an empty envelope.
    static MCEnvelope<BRDepartment> GetByCode(const char* prmCodeP, DatabaseConnection* prmSessionP);
    // Part of raising the tree's depth: the area level first, when it comes
    // into force, giving every department without area the default area; then
    // the default department, made when the old depth is 0 or 1, its top level
    // has an object without parent and no department has its code.
    static void ChangeTreeLevel(int prmOldLevel, int prmNewLevel, DatabaseConnection* prmSessionP);

    void InternalPostValidation() override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
