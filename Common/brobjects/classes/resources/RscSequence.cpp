#include "RscSequence.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscSequenceRegistrar = BRObjectTypeRegistrar::Of<RscSequence>();
} // namespace

const BRColumns<RscSequence> RscSequence::COLUMNS = {
    {"ResourceID", &RscSequence::itsResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"RscModelID", &RscSequence::itsRscModelID, "RSCMODELID", MANDATORY | References("RscModel")},
    {"SequenceNumber", &RscSequence::itsSequenceNumber, "SEQUENCENUMBER"},
};
