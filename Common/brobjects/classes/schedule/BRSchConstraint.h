// A scheduled constraint (M_SCHCONSTRAINT): what the scheduling engine writes
// of a constraint on an MO step of its schedule, from a start date on, caused
// by a resource (types 1 to 3), another MO step (4 and 12) or an item (5 to
// 11), with an additional delay and a sequence number.
#ifndef BRSCHCONSTRAINT_H
#define BRSCHCONSTRAINT_H

#include "BRKeyedRecord.h"

#include <cstdint>
#include <ctime>

struct BRSchConstraintStruct {
    SQLNullableLong SchConstraintID;
    SQLNullableLong MOStepID;
    SQLNullableLong ResourceID;
    SQLNullableLong ItemID;
    SQLNullableLong ConsOfMOStepID;
    // -1 until a client gives it a type.
    std::int32_t ConstraintType = -1;
    std::time_t StartDate = 0;
    std::int32_t AdditionalDelay = 0;
    std::int32_t SequenceNumber = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRSchConstraint : public BRKeyedRecord<BRSchConstraint, BRSchConstraintStruct> {
public:
    static constexpr char OBJECT_NAME[] = "SchConstraint";
    static constexpr const char* TABLE_NAME = "M_SCHCONSTRAINT";
    static constexpr int OBJECT_TYPE_ID = 85;
    static constexpr SQLNullableLong BRSchConstraintStruct::*ID_FIELD = &BRSchConstraintStruct::SchConstraintID;
    static constexpr int TABLE_ID = 25;
    static constexpr int MSG_OBJECT_TYPE = 270026;

    static const BRColumns<BRSchConstraint> COLUMNS;
    // The step's MO code and number and the sequence number; none when the
    // MO step cannot be loaded.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
