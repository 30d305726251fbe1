/*
 * Registers the type and describes its single field, a mandatory Resource reference, for generic
 * handling.
 */
#include "ResourceLink.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theResourceLinkRegistrar = BRObjectTypeRegistrar::Of<ResourceLink>();
} // namespace

const BRColumns<ResourceLink> ResourceLink::COLUMNS = {
    {"ResourceID", &ResourceLink::itsResourceID, MANDATORY | References("Resource")},
};
