#include "HstResourceLink.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theHstResourceLinkRegistrar = BRObjectTypeRegistrar::Of<HstResourceLink>();
} // namespace

const BRColumns<HstResourceLink> HstResourceLink::COLUMNS = {
    {"ResourceID", &HstResourceLink::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"ResourceType", &HstResourceLink::itsResourceType, "RSCTYPE", MANDATORY},
    {"RscModelListID", &HstResourceLink::itsRscModelListID, NO_COLUMN},
};
