#include "BROprBlkSetup.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theBROprBlkSetupRegistrar = BRObjectTypeRegistrar::Of<BROprBlkSetup>();
} // namespace

const BRColumns<BROprBlkSetup> BROprBlkSetup::COLUMNS = {
    {"OperationBlockID", &BROprBlkSetup::itsOperationBlockID, "OPERATIONBLOCKID",
     READ_ONLY | References("OperationBlock")},
    {"SetupClassID", &BROprBlkSetup::itsSetupClassID, NO_COLUMN, MANDATORY | References("SetupClass")},
    {"SetupID", &BROprBlkSetup::itsSetupID, "SETUPID", MANDATORY | References("Setup")},
};
