// A link between two MO step groups (M_MOSTEPGROUPSP): the predecessor group
// comes before the successor group. A link checks only itself: two distinct
// groups that exist, and no other link of the same ordered pair; loops are
// the groups' concern.
#ifndef BRMOSTEPGROUPSP_H
#define BRMOSTEPGROUPSP_H

#include "BRKeyedRecord.h"

#include <ctime>

struct BRMOStepGroupSPStruct {
    SQLNullableLong MOStepGroupSPID;
    SQLNullableLong MOStepGroupPredID;
    SQLNullableLong MOStepGroupSuccID;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRMOStepGroupSP : public BRKeyedRecord<BRMOStepGroupSP, BRMOStepGroupSPStruct> {
public:
    static constexpr char OBJECT_NAME[] = "MOStepGroupSP";
    static constexpr const char* TABLE_NAME = "M_MOSTEPGROUPSP";
    static constexpr int OBJECT_TYPE_ID = 49;
    static constexpr SQLNullableLong BRMOStepGroupSPStruct::*ID_FIELD = &BRMOStepGroupSPStruct::MOStepGroupSPID;
    static constexpr int TABLE_ID = 39;
    static constexpr int MSG_OBJECT_TYPE = 270042;
    static constexpr int MSG_NO_GROUP = 240018;
    static constexpr int MSG_SAME_GROUP = 245001;
    static constexpr int MSG_PAIR_LINKED = 245002;

    static const BRColumns<BRMOStepGroupSP> COLUMNS;
    // The bare name of the type, without IDs or codes.
    void SetErrorHint() override;
    // A link adds nothing to the object log.
    void GetObjectInfoToLog(MCString&) override {}
    void InternalPostValidation() override;

private:
    // Whether another link holds the same predecessor and successor.
    bool IsPairLinkedElsewhere();
};

#endif
