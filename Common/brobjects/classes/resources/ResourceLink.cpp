#include "ResourceLink.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<ResourceLink>();

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& ResourceLink::GetID() const
{
    return theNoID;
}

const BRColumns<ResourceLink> ResourceLink::COLUMNS = {
    {"ResourceID", &ResourceLink::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
};
