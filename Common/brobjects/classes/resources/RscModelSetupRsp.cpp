#include "RscModelSetupRsp.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscModelSetupRspRegistrar = BRObjectTypeRegistrar::Of<RscModelSetupRsp>();
} // namespace

const BRColumns<RscModelSetupRsp> RscModelSetupRsp::COLUMNS = {
    {"SetupClassID", &RscModelSetupRsp::itsSetupClassID, "SETUPCLASSID", MANDATORY | References("SetupClass")},
    {"RscModelListID", &RscModelSetupRsp::itsRscModelListID, "RSCMODELLISTID",
     MANDATORY | References("RscModelList")},
    {"State", &RscModelSetupRsp::itsState, "STATE", MANDATORY | BOOL},
    {"Used", &RscModelSetupRsp::itsUsed, "USED", MANDATORY | BOOL},
};
