#include "SchRsc.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<SchRsc>();

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& SchRsc::GetID() const
{
    return theNoID;
}

const BRColumns<SchRsc> SchRsc::COLUMNS = {
    {"ResourceID", &SchRsc::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"SchWorkTeamID", &SchRsc::itsSchWorkTeamID, "SCHWORKTEAMID", MANDATORY | References("SchWorkTeam")},
};
