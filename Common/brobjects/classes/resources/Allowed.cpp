/*
 * Registers the pair type and maps its two mandatory resource references; InvertRelation is a
 * hidden flag that has no column.
 */
#include "Allowed.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theAllowedRegistrar = BRObjectTypeRegistrar::Of<Allowed>();
} // namespace

const BRColumns<Allowed> Allowed::COLUMNS = {
    {"AllowedToRscID", &Allowed::itsToRscID, MANDATORY | References("Resource")},
    {"AllowedFromRscID", &Allowed::itsFromRscID, MANDATORY | References("Resource")},
    {"InvertRelation", &Allowed::itsInvertRelation, NO_COLUMN, BOOL | HIDDEN | VALUE_LIST},
};
