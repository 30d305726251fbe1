/*
 * Registers the membership type and describes its columns; SequenceNumber alone is not mandatory
 * and starts at 0, below the first place 1.
 */
#include "RscSequence.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRscSequenceRegistrar = BRObjectTypeRegistrar::Of<RscSequence>();
} // namespace

const BRColumns<RscSequence> RscSequence::COLUMNS = {
    {"ResourceID", &RscSequence::itsResourceID, MANDATORY | References("Resource")},
    {"RscModelID", &RscSequence::itsRscModelID, MANDATORY | References("RscModel")},
    {"SequenceNumber", &RscSequence::itsSequenceNumber},
};
