/*
 * Registers SchSetup during static initialisation and binds its three mandatory links; the
 * resource and work team columns are the ones that also form the key to SchRsc.
 */
#include "SchSetup.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theSchSetupRegistrar = BRObjectTypeRegistrar::Of<SchSetup>();
} // namespace

const BRColumns<SchSetup> SchSetup::COLUMNS = {
    {"SetupID", &SchSetup::itsSetupID, MANDATORY | References("Setup", CASCADE_OR_REFUSE.At(6))},
    {"ResourceID", &SchSetup::itsResourceID, MANDATORY | References("Resource") | KeyTo("SchRsc")},
    {"SchWorkTeamID", &SchSetup::itsSchWorkTeamID, MANDATORY | References("SchWorkTeam", CASCADE_EXTERNAL.At(1)) | KeyTo("SchRsc")},
};
