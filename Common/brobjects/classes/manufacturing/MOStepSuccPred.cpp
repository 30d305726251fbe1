#include "MOStepSuccPred.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theMOStepSuccPredRegistrar = BRObjectTypeRegistrar::Of<MOStepSuccPred>();
} // namespace

// MOID is mandatory but no foreign key of the type: both steps already name
// their MO.
const BRColumns<MOStepSuccPred> MOStepSuccPred::COLUMNS = {
    {"MOStepSuccPredID", &MOStepSuccPred::itsMOStepSuccPredID, "MOSTEPSUCCPREDID", IDENTITY},
    {"MOStepSuccID", &MOStepSuccPred::itsMOStepSuccID, "MOSTEPSUCCID", MANDATORY | References("MOStep")},
    {"MOStepPredID", &MOStepSuccPred::itsMOStepPredID, "MOSTEPPREDID", MANDATORY | References("MOStep")},
    {"MOID", &MOStepSuccPred::itsMOID, "MOID", MANDATORY | KeyTo("MO")},
};

void MOStepSuccPred::SetLink(const SQLNullableLong& prmMOID, const SQLNullableLong& prmPredID,
                             const SQLNullableLong& prmSuccID)
{
    itsMOID = prmMOID;
    itsMOStepPredID = prmPredID;
    itsMOStepSuccID = prmSuccID;
}
