#include "RscDownTime.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscDownTimeRegistrar = BRObjectTypeRegistrar::Of<RscDownTime>();
} // namespace

const BRColumns<RscDownTime> RscDownTime::COLUMNS = {
    {"ResourceID", &RscDownTime::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"Efficiency", &RscDownTime::itsEfficiency, "EFFICIENCY", QTY | FieldNote("[0-1]")},
    {"StartDate", &RscDownTime::itsStartDate, "STARTDATE", MANDATORY | FieldNote("< EndDate")},
    {"EndDate", &RscDownTime::itsEndDate, "ENDDATE", MANDATORY | FieldNote("> StartDate")},
    {"Note", &RscDownTime::itsNote, "NOTEID"},
};
