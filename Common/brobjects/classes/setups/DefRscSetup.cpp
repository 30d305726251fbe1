/*
 * Binds a resource's default durations for a setup and settles what counts as a duration: a value
 * that is neither NULL nor negative.
 */
#include "DefRscSetup.h"

#include "BRObjectTypeRegistrar.h"
#include "SQLNullIndicator.h"

namespace {
const auto theDefRscSetupRegistrar = BRObjectTypeRegistrar::Of<DefRscSetup>();

// The indicator is tested first, because the value means nothing when it says NULL. Zero counts as
// a duration.
bool IsDuration(const SQLIntWithIndicator& prmDuration)
{
    return !SQLIsNullIndicator(prmDuration.itsIndicator) && prmDuration.itsValue >= 0;
}
} // namespace

void NullIfNegative(SQLIntWithIndicator& prmDuration)
{
    // Only the indicator changes: -5 is then read as NULL, while 0 and values already NULL stay as
    // they are.
    if (!SQLIsNullIndicator(prmDuration.itsIndicator) && prmDuration.itsValue < 0)
        SQLSetNullIndicator(prmDuration.itsIndicator);
}

const BRColumns<DefRscSetup> DefRscSetup::COLUMNS = {
    {"SetupID", &DefRscSetup::itsSetupID, MANDATORY | References("Setup", CASCADE_OR_REFUSE.At(2))},
    {"ResourceID", &DefRscSetup::itsResourceID, MANDATORY | References("Resource")},
    {"DefDurationFrom", &DefRscSetup::itsDefDurationFrom, DURATION},
    {"DefDurationTo", &DefRscSetup::itsDefDurationTo, DURATION},
};

bool DefRscSetup::HasDuration() const
{
    // One duration is enough: NULL and 0 give true, NULL and -1 give false.
    return IsDuration(itsDefDurationFrom) || IsDuration(itsDefDurationTo);
}

void DefRscSetup::NullNegativeDurations()
{
    NullIfNegative(itsDefDurationFrom);
    NullIfNegative(itsDefDurationTo);
}
