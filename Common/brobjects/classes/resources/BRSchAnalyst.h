// A scheduling analyst (M_SCHANALYST): the person who answers for the
// schedule of the work centres that name them. Known by a unique code, with a
// name and a note; never deleted while a work centre names them.
#ifndef BRSCHANALYST_H
#define BRSCHANALYST_H

#include "BRKeyedRecord.h"
#include "BRNotedCodeRecord.h"

#include <ctime>

struct BRSchAnalystStruct {
    SQLNullableLong SchAnalystID;
    char Code[251] = {};
    char Name[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRSchAnalyst : public BRNotedCodeRecord<BRSchAnalyst, BRKeyedRecord<BRSchAnalyst, BRSchAnalystStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "SchAnalyst";
    static constexpr const char* TABLE_NAME = "M_SCHANALYST";
    static constexpr int OBJECT_TYPE_ID = 84;
    static constexpr SQLNullableLong BRSchAnalystStruct::*ID_FIELD = &BRSchAnalystStruct::SchAnalystID;
    static constexpr int TABLE_ID = 31;
    // The type's name in error hints.
    static constexpr int MSG_OBJECT_TYPE = 270025;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_NAMED_BY_WORK_CENTER = 101003;

    static const BRColumns<BRSchAnalyst> COLUMNS;

    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
