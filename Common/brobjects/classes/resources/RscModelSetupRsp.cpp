/*
 * Registers the setup response type and describes its four mandatory fields. State and Used are
 * plain 32-bit integers in the class, so the BOOL mark here is what declares them as flags.
 */
#include "RscModelSetupRsp.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscModelSetupRspRegistrar = BRObjectTypeRegistrar::Of<RscModelSetupRsp>();
} // namespace

const BRColumns<RscModelSetupRsp> RscModelSetupRsp::COLUMNS = {
    {"SetupClassID", &RscModelSetupRsp::itsSetupClassID, MANDATORY | References("SetupClass", CASCADE_EXTERNAL.At(3))},
    {"RscModelListID", &RscModelSetupRsp::itsRscModelListID,
     MANDATORY | References("RscModelList", CASCADE_EXTERNAL.At(1))},
    {"State", &RscModelSetupRsp::itsState, MANDATORY | BOOL},
    {"Used", &RscModelSetupRsp::itsUsed, MANDATORY | BOOL},
};
