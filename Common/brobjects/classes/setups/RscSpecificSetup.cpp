#include "RscSpecificSetup.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscSpecificSetupRegistrar = BRObjectTypeRegistrar::Of<RscSpecificSetup>();
} // namespace

const BRColumns<RscSpecificSetup> RscSpecificSetup::COLUMNS = {
    {"SetupID", &RscSpecificSetup::itsSetupID, "SETUPID", MANDATORY | References("Setup", CASCADE_OR_REFUSE.At(5))},
    {"ResourceID", &RscSpecificSetup::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
};
