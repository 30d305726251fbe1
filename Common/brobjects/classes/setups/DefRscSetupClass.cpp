#include "DefRscSetupClass.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<DefRscSetupClass>();

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& DefRscSetupClass::GetID() const
{
    return theNoID;
}

const BRColumns<DefRscSetupClass> DefRscSetupClass::COLUMNS = {
    {"SetupClassID", &DefRscSetupClass::itsSetupClassID, "SETUPCLASSID", MANDATORY | References("SetupClass")},
    {"ResourceID", &DefRscSetupClass::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"DefDuration", &DefRscSetupClass::itsDefDuration, "DEFDURATION", DURATION},
};
