#include "Period.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<Period>();

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& Period::GetID() const
{
    return theNoID;
}

const BRColumns<Period> Period::COLUMNS = {
    {"WorkShiftID", &Period::itsWorkShiftID, "WORKSHIFTID", MANDATORY | References("WorkShift")},
    {"StartDate", &Period::itsStartDate, "STARTDATE", MANDATORY | FieldNote("< EndDate")},
    {"EndDate", &Period::itsEndDate, "ENDDATE", MANDATORY | FieldNote("> StartDate")},
};
