#include "HstRsc.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<HstRsc>();

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& HstRsc::GetID() const
{
    return theNoID;
}

const BRColumns<HstRsc> HstRsc::COLUMNS = {
    {"ResourceID", &HstRsc::itsResourceID, "RESOURCEID", References("Resource")},
    {"HstWorkTeamID", &HstRsc::itsHstWorkTeamID, "HSTWORKTEAMID", MANDATORY | References("HstWorkTeam")},
};
