/*
 * Registers the type and maps its two references, of which only the work team is mandatory.
 */
#include "HstRsc.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theHstRscRegistrar = BRObjectTypeRegistrar::Of<HstRsc>();
} // namespace

const BRColumns<HstRsc> HstRsc::COLUMNS = {
    {"ResourceID", &HstRsc::itsResourceID, References("Resource")},
    {"HstWorkTeamID", &HstRsc::itsHstWorkTeamID, MANDATORY | References("HstWorkTeam")},
};
