#include "HstRsc.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theHstRscRegistrar = BRObjectTypeRegistrar::Of<HstRsc>();
} // namespace

const BRColumns<HstRsc> HstRsc::COLUMNS = {
    {"ResourceID", &HstRsc::itsResourceID, "RESOURCEID", References("Resource")},
    {"HstWorkTeamID", &HstRsc::itsHstWorkTeamID, "HSTWORKTEAMID", MANDATORY | References("HstWorkTeam")},
};
