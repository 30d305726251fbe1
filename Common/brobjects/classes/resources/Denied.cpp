/*
 * Registers the denied pair type and maps both resources as mandatory references; InvertRelation
 * is a hidden Boolean field without a column.
 */
#include "Denied.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theDeniedRegistrar = BRObjectTypeRegistrar::Of<Denied>();
} // namespace

const BRColumns<Denied> Denied::COLUMNS = {
    {"DeniedToRscID", &Denied::itsToRscID, MANDATORY | References("Resource")},
    {"DeniedFromRscID", &Denied::itsFromRscID, MANDATORY | References("Resource")},
    {"InvertRelation", &Denied::itsInvertRelation, NO_COLUMN, BOOL | HIDDEN | VALUE_LIST},
};
