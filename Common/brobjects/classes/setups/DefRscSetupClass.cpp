/*
 * Registers DefRscSetupClass and binds a resource's default duration for a setup class; both links
 * are mandatory, and the row goes when its setup class is deleted.
 */
#include "DefRscSetupClass.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theDefRscSetupClassRegistrar = BRObjectTypeRegistrar::Of<DefRscSetupClass>();
} // namespace

const BRColumns<DefRscSetupClass> DefRscSetupClass::COLUMNS = {
    {"SetupClassID", &DefRscSetupClass::itsSetupClassID, MANDATORY | References("SetupClass", CASCADE_EXTERNAL.At(2))},
    {"ResourceID", &DefRscSetupClass::itsResourceID, MANDATORY | References("Resource")},
    {"DefDuration", &DefRscSetupClass::itsDefDuration, DURATION},
};
