/*
 * Registers the period type and maps its three fields to columns, each mandatory; the shift
 * reference carries the cascade for deletes.
 */
#include "Period.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto thePeriodRegistrar = BRObjectTypeRegistrar::Of<Period>();
} // namespace

const BRColumns<Period> Period::COLUMNS = {
    {"WorkShiftID", &Period::itsWorkShiftID, MANDATORY | References("WorkShift", CASCADE_EXTERNAL.At(1))},
    {"StartDate", &Period::itsStartDate, MANDATORY | FieldNote("< EndDate")},
    {"EndDate", &Period::itsEndDate, MANDATORY | FieldNote("> StartDate")},
};
