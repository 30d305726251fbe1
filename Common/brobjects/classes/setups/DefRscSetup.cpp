#include "DefRscSetup.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theDefRscSetupRegistrar = BRObjectTypeRegistrar::Of<DefRscSetup>();
} // namespace

const BRColumns<DefRscSetup> DefRscSetup::COLUMNS = {
    {"SetupID", &DefRscSetup::itsSetupID, "SETUPID", MANDATORY | References("Setup")},
    {"ResourceID", &DefRscSetup::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"DefDurationFrom", &DefRscSetup::itsDefDurationFrom, "DEFDURATIONFROM", DURATION},
    {"DefDurationTo", &DefRscSetup::itsDefDurationTo, "DEFDURATIONTO", DURATION},
};
