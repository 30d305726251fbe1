#include "RscDownTime.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<RscDownTime>();

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& RscDownTime::GetID() const
{
    return theNoID;
}

const BRColumns<RscDownTime> RscDownTime::COLUMNS = {
    {"ResourceID", &RscDownTime::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"Efficiency", &RscDownTime::itsEfficiency, "EFFICIENCY", QTY | FieldNote("[0-1]")},
    {"StartDate", &RscDownTime::itsStartDate, "STARTDATE", MANDATORY | FieldNote("< EndDate")},
    {"EndDate", &RscDownTime::itsEndDate, "ENDDATE", MANDATORY | FieldNote("> StartDate")},
    {"Note", &RscDownTime::itsNote, "NOTEID"},
};
