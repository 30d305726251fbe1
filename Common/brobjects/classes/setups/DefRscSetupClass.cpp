#include "DefRscSetupClass.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theDefRscSetupClassRegistrar = BRObjectTypeRegistrar::Of<DefRscSetupClass>();
} // namespace

const BRColumns<DefRscSetupClass> DefRscSetupClass::COLUMNS = {
    {"SetupClassID", &DefRscSetupClass::itsSetupClassID, "SETUPCLASSID", MANDATORY | References("SetupClass")},
    {"ResourceID", &DefRscSetupClass::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"DefDuration", &DefRscSetupClass::itsDefDuration, "DEFDURATION", DURATION},
};
