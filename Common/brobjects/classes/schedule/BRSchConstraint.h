// A scheduled constraint (M_SCHCONSTRAINT): what the scheduling engine writes
// of a constraint on an MO step of its schedule, from a start date on, caused
// by a resource (types 1 to 3), another MO step (4 and 12) or an item (5 to
// 11), with an additional delay and a sequence number. A client may post a
// new constraint once; a client's delete is refused: only the library's own
// cascades, which skip the external validation, remove a constraint.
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
    static constexpr int MSG_POSTED_AGAIN = 100009;
    static constexpr int MSG_NO_ITEM = 100031;
    static constexpr int MSG_NO_MO_STEP = 100040;
    static constexpr int MSG_NO_RESOURCE = 100052;
    static constexpr int MSG_NO_START_DATE = 100053;
    static constexpr int MSG_KEPT_BY_ENGINE = 101003;
    static constexpr int MSG_BAD_TYPE = 215001;
    static constexpr int MSG_NO_CAUSING_STEP = 215002;
    static constexpr int MSG_NEGATIVE_DELAY = 215003;

    static const BRColumns<BRSchConstraint> COLUMNS;
    void InternalPostValidation() override;
    void ExternalDeleteValidation() override;
    // The step's MO code and number and the sequence number; none when the
    // MO step cannot be loaded.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    // The object that the type names as the cause must exist; the fields
    // of the other causes are not looked at.
    void ValidateCause();
};

#endif
