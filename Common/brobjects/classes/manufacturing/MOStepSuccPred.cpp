#include "MOStepSuccPred.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theMOStepSuccPredRegistrar = BRObjectTypeRegistrar::Of<MOStepSuccPred>();
} // namespace

// MOID is mandatory but no foreign key of the type: both steps already name
// their MO.
const BRColumns<MOStepSuccPred> MOStepSuccPred::COLUMNS = {
    {"MOStepSuccPredID", &MOStepSuccPred::itsMOStepSuccPredID, IDENTITY},
    {"MOStepSuccID", &MOStepSuccPred::itsMOStepSuccID, MANDATORY | References("MOStep")},
    {"MOStepPredID", &MOStepSuccPred::itsMOStepPredID, MANDATORY | References("MOStep")},
    {"MOID", &MOStepSuccPred::itsMOID, MANDATORY | KeyTo("MO")},
};

void MOStepSuccPred::SetLink(const SQLNullableLong& prmMOID, const SQLNullableLong& prmPredID,
                             const SQLNullableLong& prmSuccID)
{
    itsMOID = prmMOID;
    itsMOStepPredID = prmPredID;
    itsMOStepSuccID = prmSuccID;
}
