#include "RscMOStep.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscMOStepRegistrar = BRObjectTypeRegistrar::Of<RscMOStep>();
} // namespace

const BRColumns<RscMOStep> RscMOStep::COLUMNS = {
    {"MOStepID", &RscMOStep::itsMOStepID, "MOSTEPID", MANDATORY | References("MOStep")},
    {"ResourceID", &RscMOStep::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"FollowupDate", &RscMOStep::itsFollowupDate, "FOLLOWUPDATE", MANDATORY},
};
