#include "LvlWorkTeam.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theLvlWorkTeamRegistrar = BRObjectTypeRegistrar::Of<LvlWorkTeam>();
} // namespace

// The dates describe themselves to clients as -1, as the engine's unset date.
const BRColumns<LvlWorkTeam> LvlWorkTeam::COLUMNS = {
    {"LvlWorkTeamID", &LvlWorkTeam::itsLvlWorkTeamID, IDENTITY},
    {"MOStepID", &LvlWorkTeam::itsMOStepID, MANDATORY | References("MOStep", CASCADE_EXTERNAL.At(5))},
    {"ResourceID", &LvlWorkTeam::itsResourceID, MANDATORY | References("Resource")},
    {"StartDate", &LvlWorkTeam::itsStartDate, Default(-1)},
    {"EndDate", &LvlWorkTeam::itsEndDate, Default(-1)},
};
