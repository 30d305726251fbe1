/*
 * Registers LvlConstraint and maps its fields to columns, with no checks of its own here.
 */
#include "LvlConstraint.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theLvlConstraintRegistrar = BRObjectTypeRegistrar::Of<LvlConstraint>();
} // namespace

// Two keys lead to MOStep, the constrained step and ConsOfMOStepID, and both carry the same
// external cascade. The additional delay and the sequence number are the only fields without any
// flag.
const BRColumns<LvlConstraint> LvlConstraint::COLUMNS = {
    {"LvlConstraintID", &LvlConstraint::itsLvlConstraintID, IDENTITY},
    {"MOStepID", &LvlConstraint::itsMOStepID, MANDATORY | References("MOStep", CASCADE_EXTERNAL.At(6))},
    {"ResourceID", &LvlConstraint::itsResourceID, MANDATORY | References("Resource")},
    {"ConsOfMOStepID", &LvlConstraint::itsConsOfMOStepID, MANDATORY | KeyTo("MOStep", CASCADE_EXTERNAL.At(6))},
    {"ItemID", &LvlConstraint::itsItemID, MANDATORY | References("Item")},
    {"LvlConstraintType", &LvlConstraint::itsLvlConstraintType, MANDATORY},
    {"StartDate", &LvlConstraint::itsStartDate, MANDATORY},
    {"AdditionalDelay", &LvlConstraint::itsAdditionalDelay},
    {"SequenceNumber", &LvlConstraint::itsSequenceNumber},
};
