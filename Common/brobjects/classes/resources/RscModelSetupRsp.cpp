#include "RscModelSetupRsp.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscModelSetupRspRegistrar = BRObjectTypeRegistrar::Of<RscModelSetupRsp>();
} // namespace

const BRColumns<RscModelSetupRsp> RscModelSetupRsp::COLUMNS = {
    {"SetupClassID", &RscModelSetupRsp::itsSetupClassID, MANDATORY | References("SetupClass")},
    {"RscModelListID", &RscModelSetupRsp::itsRscModelListID,
     MANDATORY | References("RscModelList")},
    {"State", &RscModelSetupRsp::itsState, MANDATORY | BOOL},
    {"Used", &RscModelSetupRsp::itsUsed, MANDATORY | BOOL},
};
