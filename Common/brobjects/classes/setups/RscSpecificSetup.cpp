/*
 * Registers the link between a resource and a setup as a table object; both of its columns are
 * mandatory references.
 */
#include "RscSpecificSetup.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscSpecificSetupRegistrar = BRObjectTypeRegistrar::Of<RscSpecificSetup>();
} // namespace

const BRColumns<RscSpecificSetup> RscSpecificSetup::COLUMNS = {
    {"SetupID", &RscSpecificSetup::itsSetupID, MANDATORY | References("Setup", CASCADE_OR_REFUSE.At(5))},
    {"ResourceID", &RscSpecificSetup::itsResourceID, MANDATORY | References("Resource")},
};
