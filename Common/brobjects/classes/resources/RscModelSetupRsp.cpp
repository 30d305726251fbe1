#include "RscModelSetupRsp.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<RscModelSetupRsp>();

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& RscModelSetupRsp::GetID() const
{
    return theNoID;
}

const BRColumns<RscModelSetupRsp> RscModelSetupRsp::COLUMNS = {
    {"SetupClassID", &RscModelSetupRsp::itsSetupClassID, "SETUPCLASSID", MANDATORY | References("SetupClass")},
    {"RscModelListID", &RscModelSetupRsp::itsRscModelListID, "RSCMODELLISTID",
     MANDATORY | References("RscModelList")},
    {"State", &RscModelSetupRsp::itsState, "STATE", MANDATORY | BOOL},
    {"Used", &RscModelSetupRsp::itsUsed, "USED", MANDATORY | BOOL},
};
