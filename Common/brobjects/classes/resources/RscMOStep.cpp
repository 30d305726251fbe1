#include "RscMOStep.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<RscMOStep>();

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& RscMOStep::GetID() const
{
    return theNoID;
}

const BRColumns<RscMOStep> RscMOStep::COLUMNS = {
    {"MOStepID", &RscMOStep::itsMOStepID, "MOSTEPID", MANDATORY | References("MOStep")},
    {"ResourceID", &RscMOStep::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"FollowupDate", &RscMOStep::itsFollowupDate, "FOLLOWUPDATE", MANDATORY},
};
