#include "RscSpecificSetup.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscSpecificSetupRegistrar = BRObjectTypeRegistrar::Of<RscSpecificSetup>();
} // namespace

const BRColumns<RscSpecificSetup> RscSpecificSetup::COLUMNS = {
    {"SetupID", &RscSpecificSetup::itsSetupID, "SETUPID", MANDATORY | References("Setup")},
    {"ResourceID", &RscSpecificSetup::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
};
