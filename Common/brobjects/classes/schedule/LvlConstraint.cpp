#include "LvlConstraint.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theLvlConstraintRegistrar = BRObjectTypeRegistrar::Of<LvlConstraint>();
} // namespace

const BRColumns<LvlConstraint> LvlConstraint::COLUMNS = {
    {"LvlConstraintID", &LvlConstraint::itsLvlConstraintID, "LVLCONSTRAINTID", IDENTITY},
    {"MOStepID", &LvlConstraint::itsMOStepID, "MOSTEPID", MANDATORY | References("MOStep")},
    {"ResourceID", &LvlConstraint::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"ConsOfMOStepID", &LvlConstraint::itsConsOfMOStepID, "CONSOFMOSTEPID", MANDATORY | KeyTo("MOStep")},
    {"ItemID", &LvlConstraint::itsItemID, "ITEMID", MANDATORY | References("Item")},
    {"LvlConstraintType", &LvlConstraint::itsLvlConstraintType, "LVLCONSTRAINTTYPE", MANDATORY},
    {"StartDate", &LvlConstraint::itsStartDate, "STARTDATE", MANDATORY},
    {"AdditionalDelay", &LvlConstraint::itsAdditionalDelay, "ADDITIONALDELAY"},
    {"SequenceNumber", &LvlConstraint::itsSequenceNumber, "SEQUENCENUMBER"},
};
