// An area (M_AREA): the top of the organisation tree, above departments. It
// needs no parent at any depth. Its delete takes its departments with it,
// each through its own delete and so with everything below it.
#ifndef BRAREA_H
#define BRAREA_H

#include "BRKeyedRecord.h"
#include "BRNotedCodeRecord.h"

#include <ctime>

struct BRAreaStruct {
    SQLNullableLong AreaID;
    char Code[251] = {};
    char Description[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRArea : public BRNotedCodeRecord<BRArea, BRKeyedRecord<BRArea, BRAreaStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "Area";
    static constexpr const char* TABLE_NAME = "M_AREA";
    static constexpr int OBJECT_TYPE_ID = 10;
    static constexpr SQLNullableLong BRAreaStruct::*ID_FIELD = &BRAreaStruct::AreaID;
    static constexpr int TABLE_ID = 11;
    // The type's name in error hints.
    static constexpr int MSG_OBJECT_TYPE = 270001;
    static constexpr int MSG_ID_CHANGED = 100009;

    static const BRColumns<BRArea> COLUMNS;
    // The one whose code is the text, or an empty envelope.
    static MCEnvelope<BRArea> GetByCode(const char* prmCodeP, DatabaseConnection* prmSessionP);
    // Part of raising the tree's depth to 3: the default area, made when
    // the old top level has an object without parent and no area has its code.
    static void ChangeTreeLevel(int prmOldLevel, int prmNewLevel, DatabaseConnection* prmSessionP);

    // A new area under the new code with this one's description and a note
    // of its own with the same text; its departments stay where they are.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
