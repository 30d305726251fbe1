/*
 * Registers the follow-up type and ties its three mandatory fields to columns; both references
 * carry CASCADE_EXTERNAL, each with its own At value.
 */
#include "RscMOStep.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscMOStepRegistrar = BRObjectTypeRegistrar::Of<RscMOStep>();
} // namespace

const BRColumns<RscMOStep> RscMOStep::COLUMNS = {
    {"MOStepID", &RscMOStep::itsMOStepID, MANDATORY | References("MOStep", CASCADE_EXTERNAL.At(7))},
    {"ResourceID", &RscMOStep::itsResourceID, MANDATORY | References("Resource", CASCADE_EXTERNAL.At(1))},
    {"FollowupDate", &RscMOStep::itsFollowupDate, MANDATORY},
};
