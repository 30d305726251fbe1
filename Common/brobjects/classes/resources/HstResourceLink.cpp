#include "HstResourceLink.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<HstResourceLink>();

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& HstResourceLink::GetID() const
{
    return theNoID;
}

const BRColumns<HstResourceLink> HstResourceLink::COLUMNS = {
    {"ResourceID", &HstResourceLink::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"ResourceType", &HstResourceLink::itsResourceType, "RSCTYPE", MANDATORY},
    {"RscModelListID", &HstResourceLink::itsRscModelListID, NO_COLUMN},
};
