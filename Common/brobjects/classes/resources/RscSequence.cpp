#include "RscSequence.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<RscSequence>();

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& RscSequence::GetID() const
{
    return theNoID;
}

const BRColumns<RscSequence> RscSequence::COLUMNS = {
    {"ResourceID", &RscSequence::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"RscModelID", &RscSequence::itsRscModelID, "RSCMODELID", MANDATORY | References("RscModel")},
    {"SequenceNumber", &RscSequence::itsSequenceNumber, "SEQUENCENUMBER"},
};
