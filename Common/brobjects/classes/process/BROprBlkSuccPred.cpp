/*
 * Checks and stores one link between two operation blocks of a process. The process passes itself
 * in through SetProcess before Validate runs, and the link is then compared with the links and
 * blocks of that process. Post drops the pointer again, so a later Validate tests only the two IDs
 * until SetProcess is called anew.
 */
#include "BROprBlkSuccPred.h"

#include "BRObjectTypeRegistrar.h"
#include "BROperationBlock.h"
#include "BRProcess.h"
#include "BRProcessRoutingView.h"
#include "MCOREdebug.h"

namespace {
const auto theBROprBlkSuccPredRegistrar = BRObjectTypeRegistrar::Of<BROprBlkSuccPred>();
} // namespace

// PredID and SuccID are second names of the two block IDs: the row stores each once.
const BRColumns<BROprBlkSuccPred> BROprBlkSuccPred::COLUMNS = {
    {"OprBlkSuccPredID", &BROprBlkSuccPred::itsOprBlkSuccPredID, IDENTITY},
    {"ProcessID", &BROprBlkSuccPred::itsProcessID,
     READ_ONLY | PARENT_REFERENCE | MANDATORY | References("Process", CASCADE_EXTERNAL.At(1))},
    {"OprBlkPredID", &BROprBlkSuccPred::itsOprBlkPredID, MANDATORY | References("OperationBlock")},
    {"OprBlkSuccID", &BROprBlkSuccPred::itsOprBlkSuccID, MANDATORY | References("OperationBlock")},
    {"PredID", &BROprBlkSuccPred::itsOprBlkPredID, NO_COLUMN, MANDATORY | References("OperationBlock")},
    {"SuccID", &BROprBlkSuccPred::itsOprBlkSuccID, NO_COLUMN, MANDATORY | References("OperationBlock")},
};

bool BROprBlkSuccPred::Validate()
{
    MCTRACE("BROprBlkSuccPred::Validate");
    if (itsOprBlkSuccID.IsNull() || itsOprBlkPredID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BLOCK_MISSING);
    if (itsProcessP == nullptr)
        return true;
    // A refusal becomes a false result here; BRProcess::AddLink takes the error from the link's
    // error object and throws it on.
    try {
        ValidateInProcess(*itsProcessP);
    } catch (const BRErrObj& prmError) {
        *GetErrObj() = prmError;
        return false;
    }
    return BRDBBaseObj::Validate();
}

void BROprBlkSuccPred::ValidateInProcess(BRProcess& prmProcess)
{
    // AddLink validates before the link enters the list, so an equal pair is another link.
    // Direction counts: beside 1 to 2, the link 2 to 1 passes this loop.
    for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : BRProcessRoutingView(prmProcess).Links()) {
        if (theLinkE->itsOprBlkSuccID == itsOprBlkSuccID && theLinkE->itsOprBlkPredID == itsOprBlkPredID)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINK_EXISTS);
    }
    const MCEnvelope<BROperationBlock> thePredE = prmProcess.FindOpBlock(itsOprBlkPredID);
    const MCEnvelope<BROperationBlock> theSuccE = prmProcess.FindOpBlock(itsOprBlkSuccID);
    if (thePredE.IsNull() || theSuccE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BLOCK_MISSING);
    if (thePredE->Record().ParentOprBlockID != theSuccE->Record().ParentOprBlockID)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OTHER_LEVEL);
}

bool BROprBlkSuccPred::Post()
{
    MCTRACE("BROprBlkSuccPred::Post");
    const bool thePosted = BRDBBaseObj::Post();
    // Reached after a false result as well as a true one, hence the result kept in thePosted.
    itsProcessP = nullptr;
    return thePosted;
}

std::function<void()> BROprBlkSuccPred::OwnerLinksRestorer()
{
    return RestorerOf(itsProcessP, itsProcessID);
}
