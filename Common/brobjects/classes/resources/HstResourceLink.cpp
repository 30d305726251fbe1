/*
 * Registers the link type and builds its elements in memory. Resource ID and type are mandatory
 * fields, while the member ID has no column and stays null unless the caller passes one.
 */
#include "HstResourceLink.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theHstResourceLinkRegistrar = BRObjectTypeRegistrar::Of<HstResourceLink>();
} // namespace

const BRColumns<HstResourceLink> HstResourceLink::COLUMNS = {
    {"ResourceID", &HstResourceLink::itsResourceID, MANDATORY | References("Resource")},
    {"ResourceType", &HstResourceLink::itsResourceType, "RSCTYPE", MANDATORY},
    {"RscModelListID", &HstResourceLink::itsRscModelListID, NO_COLUMN},
};

MCEnvelope<BRAPIObj> HstResourceLink::Of(DatabaseConnection* prmSessionP, const SQLNullableLong& prmResourceID,
                                         std::int32_t prmResourceType, const SQLNullableLong& prmRscModelListID)
{
    const MCEnvelope<BRAPIObj> theLinkE = Create(prmSessionP);
    // The cast relies on Create being this class's own, so the envelope holds an HstResourceLink.
    // The type is stored without a range check.
    auto& theLink = static_cast<HstResourceLink&>(*theLinkE.GetPtr());
    theLink.itsResourceID = prmResourceID;
    theLink.itsResourceType = prmResourceType;
    theLink.itsRscModelListID = prmRscModelListID;
    return theLinkE;
}
