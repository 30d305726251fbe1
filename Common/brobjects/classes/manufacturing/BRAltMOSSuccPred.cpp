/*
 * Stores precedence links that touch an alternative step, and lets them be built before their
 * plain MO steps are saved. A setter holds the step itself beside its ID; once the steps have been
 * posted, PerformMOStepIDFetch copies the final IDs and posts the links.
 */
#include "BRAltMOSSuccPred.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

namespace {
const auto theBRAltMOSSuccPredRegistrar = BRObjectTypeRegistrar::Of<BRAltMOSSuccPred>();
} // namespace

const BRColumns<BRAltMOSSuccPred> BRAltMOSSuccPred::COLUMNS = {
    {"AltMOSSuccPredID", &BRAltMOSSuccPred::itsAltMOSSuccPredID, IDENTITY},
    {"AltMOSPredID", &BRAltMOSSuccPred::itsAltMOSPredID, References("AltMOStep", CASCADE_EXTERNAL.At(2))},
    {"AltMOSSuccID", &BRAltMOSSuccPred::itsAltMOSSuccID, References("AltMOStep", CASCADE_EXTERNAL.At(2))},
    {"MOStepPredID", &BRAltMOSSuccPred::itsMOStepPredID, References("MOStep")},
    {"MOStepSuccID", &BRAltMOSSuccPred::itsMOStepSuccID, References("MOStep")},
    {"MOID", &BRAltMOSSuccPred::itsMOID, References("MO")},
};

void BRAltMOSSuccPred::SetPredMOStep(const MCEnvelope<BRMOStep>& prmStepE)
{
    itsPredMOStepE = prmStepE;
    // For an unsaved step this ID is not final yet; the step held above is what allows it to be
    // read again later.
    itsMOStepPredID = prmStepE->GetID();
}

void BRAltMOSSuccPred::SetSuccMOStep(const MCEnvelope<BRMOStep>& prmStepE)
{
    itsSuccMOStepE = prmStepE;
    itsMOStepSuccID = prmStepE->GetID();
}

void BRAltMOSSuccPred::PerformMOStepIDFetch(BRVectorMgr<BRAltMOSSuccPred>& prmLinks)
{
    MCTRACE("BRAltMOSSuccPred::PerformMOStepIDFetch");
    for (const MCEnvelope<BRAPIObj>& theElementE : prmLinks.Elements()) {
        auto& theLink = static_cast<BRAltMOSSuccPred&>(*theElementE.GetPtr());
        // One branch is enough, since a link has at most one plain side. A link that holds no
        // plain step is posted with the IDs it already has.
        if (!theLink.itsPredMOStepE.IsNull())
            theLink.itsMOStepPredID = theLink.itsPredMOStepE->GetID();
        else if (!theLink.itsSuccMOStepE.IsNull())
            theLink.itsMOStepSuccID = theLink.itsSuccMOStepE->GetID();
        theLink.Post();
    }
}
