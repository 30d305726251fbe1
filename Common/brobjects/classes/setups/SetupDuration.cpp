/*
 * Registers the type that holds changeover times and maps its four fields to columns. Both ends of
 * a change refer to Setup under the same cascade rule, at the same position.
 */
#include "SetupDuration.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theSetupDurationRegistrar = BRObjectTypeRegistrar::Of<SetupDuration>();
} // namespace

const BRColumns<SetupDuration> SetupDuration::COLUMNS = {
    {"SetupFromID", &SetupDuration::itsSetupFromID, MANDATORY | References("Setup", CASCADE_OR_REFUSE.At(4))},
    {"SetupToID", &SetupDuration::itsSetupToID, MANDATORY | References("Setup", CASCADE_OR_REFUSE.At(4))},
    {"ResourceID", &SetupDuration::itsResourceID,
     MANDATORY | References("Resource") | FieldNote("NULL: every resource")},
    {"Duration", &SetupDuration::itsDuration, DURATION},
};
