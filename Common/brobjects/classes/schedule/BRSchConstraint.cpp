/*
 * Defines how a scheduled constraint maps to its table and which posts and deletes it accepts. A
 * post passes only for a constraint that was never stored, on an existing MO step, with an
 * existing cause, a start date and no negative delay. The type number selects which of the three
 * cause fields is looked up. Error hints and log text both take the MO code and step number from
 * ScheduledStepName.
 */
#include "BRSchConstraint.h"

#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "ScheduledStepName.h"

#include <cstdlib>

namespace {
// Nothing reads this variable; its initialiser registers the type during static initialisation.
const auto theBRSchConstraintRegistrar = BRObjectTypeRegistrar::Of<BRSchConstraint>();
} // namespace

// The notes tie each cause field to its constraint types, and ValidateCause looks up the matching
// one. The default type of -1 matches no case there, so a constraint whose type was never set is
// refused.
const BRColumns<BRSchConstraint> BRSchConstraint::COLUMNS = {
    {"SchConstraintID", &BRSchConstraintStruct::SchConstraintID, IDENTITY},
    {"MOStepID", &BRSchConstraintStruct::MOStepID, MANDATORY | References("MOStep", CASCADE_INTERNAL.At(3))},
    {"ResourceID", &BRSchConstraintStruct::ResourceID,
     MANDATORY | FieldNote("MANDATORY IF SchConstraintType IN (1,2,3)") | References("Resource")},
    // Past the refusal of a client's delete: none may be left naming the item.
    {"ItemID", &BRSchConstraintStruct::ItemID,
     FieldNote("MANDATORY IF SchConstraintType IN (5,6,7,8,9,10,11)") | References("Item", CASCADE_INTERNAL.At(2))},
    {"ConsOfMOStepID", &BRSchConstraintStruct::ConsOfMOStepID,
     FieldNote("MANDATORY IF SchConstraintType IN (4,12)") | KeyTo("MOStep", CASCADE_INTERNAL.At(3))},
    {"ConstraintType", &BRSchConstraintStruct::ConstraintType, "SCHCONSTRAINTTYPE", VALUE_LIST | Default(-1)},
    {"StartDate", &BRSchConstraintStruct::StartDate, MANDATORY},
    {"AdditionalDelay", &BRSchConstraintStruct::AdditionalDelay, FieldNote(">= 0")},
    {"SequenceNumber", &BRSchConstraintStruct::SequenceNumber},
    {"CreationDate", &BRSchConstraintStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRSchConstraintStruct::ModificationDate},
};

void BRSchConstraint::InternalPostValidation()
{
    MCTRACE("BRSchConstraint::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    // A saved state means that the row exists already, so a stored constraint cannot be changed by
    // a validated post.
    if (Saved() != nullptr)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_POSTED_AGAIN);
    if (!IDExist("M_MOSTEP", "M_MOSTEP.MOSTEPID", Record().MOStepID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_MO_STEP);
    ValidateCause();
    if (Record().StartDate == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_START_DATE);
    // Zero is a valid delay.
    if (Record().AdditionalDelay < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_DELAY);
}

void BRSchConstraint::ValidateCause()
{
    const BRSchConstraintStruct& theRecord = Record();
    // Only the field belonging to the type is looked up: for type 4 an unknown ResourceID goes
    // unnoticed, while an unknown ConsOfMOStepID is refused.
    switch (theRecord.ConstraintType) {
    case 1:
    case 2:
    case 3:
        if (!IDExist("M_RESOURCE", "M_RESOURCE.RESOURCEID", theRecord.ResourceID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_RESOURCE);
        return;
    case 4:
    case 12:
        if (!IDExist("M_MOSTEP", "M_MOSTEP.MOSTEPID", theRecord.ConsOfMOStepID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_CAUSING_STEP);
        return;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        if (!IDExist("M_ITEM", "M_ITEM.ITEMID", theRecord.ItemID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_ITEM);
        return;
    default:
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BAD_TYPE);
    }
}

// Refuses without a condition. The hint is set first, because ThrowErr leaves the method.
void BRSchConstraint::ExternalDeleteValidation()
{
    MCTRACE("BRSchConstraint::ExternalDeleteValidation");
    SetErrorHint();
    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_KEPT_BY_ENGINE);
}

void BRSchConstraint::SetErrorHint()
{
    MCTRACE("BRSchConstraint::SetErrorHint()");
    const ScheduledStepName theStep = ScheduledStepName::Of(Record().MOStepID, GetDBConnect());
    if (!theStep.IsKnown()) {
        // Clears the hint so that text from an earlier object does not describe this one.
        ClearPendingErrorHint();
        return;
    }
    // The step number is stored as text and atoi drops its leading zeros: MO code A7, step 020 and
    // sequence 3 give A7-20:3. Text that does not start with a number gives 0.
    FormatErrorHint(MSG_OBJECT_TYPE, "%s-%d:%d", theStep.itsMOCode.CStr(), std::atoi(theStep.itsStepNumber.CStr()),
                    Record().SequenceNumber);
}

void BRSchConstraint::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRSchConstraint::GetObjectInfoToLog");
    // This assignment replaces whatever the caller passed in, so it has to come before the parts
    // that are appended.
    prmText = ScheduledStepName::Of(Record().MOStepID, GetDBConnect()).LogText();
    AppendLogPart(prmText, GetObjectCode("Item", Record().ItemID, GetDBConnect()));
    AppendLogPart(prmText, GetObjectCode("Resource", Record().ResourceID, GetDBConnect()));
}
