/*
 * Registers the down time type and ties its fields to named columns for generic handling.
 */
#include "RscDownTime.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscDownTimeRegistrar = BRObjectTypeRegistrar::Of<RscDownTime>();
} // namespace

// The efficiency range and the date order stand here as field notes; SetEfficiency and SetSpan
// store what they are given unchecked.
const BRColumns<RscDownTime> RscDownTime::COLUMNS = {
    {"ResourceID", &RscDownTime::itsResourceID, MANDATORY | References("Resource")},
    {"Efficiency", &RscDownTime::itsEfficiency, QTY | FieldNote("[0-1]")},
    {"StartDate", &RscDownTime::itsStartDate, MANDATORY | FieldNote("< EndDate")},
    {"EndDate", &RscDownTime::itsEndDate, MANDATORY | FieldNote("> StartDate")},
    {"Note", &RscDownTime::itsNote, "NOTEID"},
};
