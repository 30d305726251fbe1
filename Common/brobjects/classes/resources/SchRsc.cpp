/*
 * Registers the type and describes its two mandatory references; the class has no setters, so
 * values reach its fields through these member pointers.
 */
#include "SchRsc.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theSchRscRegistrar = BRObjectTypeRegistrar::Of<SchRsc>();
} // namespace

const BRColumns<SchRsc> SchRsc::COLUMNS = {
    {"ResourceID", &SchRsc::itsResourceID, MANDATORY | References("Resource")},
    {"SchWorkTeamID", &SchRsc::itsSchWorkTeamID, MANDATORY | References("SchWorkTeam", CASCADE_EXTERNAL.At(2))},
};
