/*
 * Registers the object type during static initialisation and maps its two mandatory references,
 * each with its own rule for deletes.
 */
#include "DefaultSetups.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theDefaultSetupsRegistrar = BRObjectTypeRegistrar::Of<DefaultSetups>();
} // namespace

const BRColumns<DefaultSetups> DefaultSetups::COLUMNS = {
    {"OperationId", &DefaultSetups::itsOperationId, MANDATORY | References("Operation", CASCADE_EXTERNAL.At(3))},
    {"SetupId", &DefaultSetups::itsSetupId, MANDATORY | References("Setup", CASCADE_OR_REFUSE.At(7))},
};
