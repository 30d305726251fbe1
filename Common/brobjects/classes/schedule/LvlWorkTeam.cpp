#include "LvlWorkTeam.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theLvlWorkTeamRegistrar = BRObjectTypeRegistrar::Of<LvlWorkTeam>();
} // namespace

// The dates describe themselves to clients as -1, as the engine's unset date.
const BRColumns<LvlWorkTeam> LvlWorkTeam::COLUMNS = {
    {"LvlWorkTeamID", &LvlWorkTeam::itsLvlWorkTeamID, "LVLWORKTEAMID", IDENTITY},
    {"MOStepID", &LvlWorkTeam::itsMOStepID, "MOSTEPID", MANDATORY | References("MOStep")},
    {"ResourceID", &LvlWorkTeam::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"StartDate", &LvlWorkTeam::itsStartDate, "STARTDATE", Default(-1)},
    {"EndDate", &LvlWorkTeam::itsEndDate, "ENDDATE", Default(-1)},
};
