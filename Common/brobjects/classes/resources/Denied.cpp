#include "Denied.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theDeniedRegistrar = BRObjectTypeRegistrar::Of<Denied>();
} // namespace

const BRColumns<Denied> Denied::COLUMNS = {
    {"DeniedToRscID", &Denied::itsToRscID, "DENIEDTORSCID", MANDATORY | References("Resource")},
    {"DeniedFromRscID", &Denied::itsFromRscID, "DENIEDFROMRSCID", MANDATORY | References("Resource")},
    {"InvertRelation", &Denied::itsInvertRelation, NO_COLUMN, BOOL | HIDDEN | VALUE_LIST},
};
