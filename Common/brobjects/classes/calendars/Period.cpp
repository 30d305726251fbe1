#include "Period.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto thePeriodRegistrar = BRObjectTypeRegistrar::Of<Period>();
} // namespace

const BRColumns<Period> Period::COLUMNS = {
    {"WorkShiftID", &Period::itsWorkShiftID, "WORKSHIFTID", MANDATORY | References("WorkShift", CASCADE_EXTERNAL.At(1))},
    {"StartDate", &Period::itsStartDate, "STARTDATE", MANDATORY | FieldNote("< EndDate")},
    {"EndDate", &Period::itsEndDate, "ENDDATE", MANDATORY | FieldNote("> StartDate")},
};
