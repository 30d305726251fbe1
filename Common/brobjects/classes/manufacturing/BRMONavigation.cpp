/*
 * Answers questions about an MO's steps, blocks and links for the code that splits and numbers
 * steps. FindMOStep and the link tests work on the caller's lists alone, while loading the steps,
 * looking for alternate consumption and updating an alternative step go to the database.
 * FindMOStep ties a block to its steps and also serves the split test and the search for the
 * nearest step number, which follows the links past blocks that have no number yet.
 */
#include "AltStepCopy.h"
#include "BRAltMOStep.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <algorithm>
#include <set>

namespace {

// One walk over the links, towards the successors or the predecessors. Each
// block is entered once, so that a loop in stored links ends the walk.
class NearestNumberSearch {
public:
    NearestNumberSearch(const BRMO::StepList& prmSteps, const BRMO::LinkList& prmLinks, bool prmTowardsSuccessors)
        : itsSteps(prmSteps), itsLinks(prmLinks), itsTowardsSuccessors(prmTowardsSuccessors)
    {
    }

    // prmNumber carries the best number so far and is also the result, with 0 for none yet. The
    // given block is only the starting point: its neighbours are compared, not its own steps.
    void Walk(const SQLNullableLong& prmBlockID, int& prmNumber)
    {
        if (!itsVisited.insert(prmBlockID.Value()).second)
            return;
        for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : itsLinks) {
            const bool theFromBlock = itsTowardsSuccessors ? theLinkE->GetPredID() == prmBlockID
                                                           : theLinkE->GetSuccID() == prmBlockID;
            if (theFromBlock)
                Visit(itsTowardsSuccessors ? theLinkE->GetSuccID() : theLinkE->GetPredID(), prmNumber);
        }
    }

private:
    // A branch ends at a block whose steps are numbered. Towards the successors, if block 1 leads
    // to 2 with step 30 and to 3 without steps, and 3 leads to 4 with step 20, the number goes
    // from 0 to 30 and then, through 3, to 20.
    void Visit(const SQLNullableLong& prmBlockID, int& prmNumber)
    {
        BRMO::StepList theFound;
        if (BRMO::FindMOStep(itsSteps, theFound, prmBlockID, false) == 0) {
            Walk(prmBlockID, prmNumber);
            return;
        }
        for (const MCEnvelope<BRMOStep>& theStepE : theFound) {
            const int theNumber = theStepE.IsNull() ? 0 : theStepE->Record().StepNumber;
            // A step still without a number gives nothing to compare, so the search looks behind
            // its block. Further unnumbered steps of the same block call Walk again, which returns
            // at once.
            if (theNumber == 0)
                Walk(prmBlockID, prmNumber);
            else if (prmNumber == 0 || (itsTowardsSuccessors ? theNumber < prmNumber : theNumber > prmNumber))
                prmNumber = theNumber;
        }
    }

    const BRMO::StepList& itsSteps;
    const BRMO::LinkList& itsLinks;
    const bool itsTowardsSuccessors;
    std::set<std::int32_t> itsVisited;
};

} // namespace

void BRMO::LoadAllMOSteps(StepList& prmSteps)
{
    MCTRACE("BRMO::LoadAllMOSteps");
    if (GetID().IsNull())
        MCASSERTTEXT("GetID() != INV_ID");
    prmSteps.clear();
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(GetID());
    // Steps that belong to no block are left out, as the routing cannot place them; UsedNumbers
    // reads those separately.
    theSteps.itsCondition.And(DBCondition("M_MOSTEP.OPERATIONBLOCKID").NotEqualID(SQLNullableLong()));
    while (theSteps.Next())
        prmSteps.push_back(*theSteps);
}

int BRMO::FindMOStep(const StepList& prmSteps, StepList& prmFound, const SQLNullableLong& prmBlockID,
                     bool prmMustFind)
{
    // The result is cleared before the input is read, so prmFound must not be the same list as
    // prmSteps. Matches keep their order, and lot splitting takes the first one as the main step.
    prmFound.clear();
    std::copy_if(prmSteps.begin(), prmSteps.end(), std::back_inserter(prmFound),
                 [&prmBlockID](const MCEnvelope<BRMOStep>& prmStepE) {
                     return !prmStepE.IsNull() && prmStepE->Record().OperationBlockID == prmBlockID;
                 });
    if (prmMustFind && prmFound.empty())
        MCASSERTTEXT("Default assertion failed");
    return static_cast<int>(prmFound.size());
}

MCEnvelope<BROperationBlock> BRMO::FindOperationBlock(const BlockList& prmBlocks, const SQLNullableLong& prmBlockID)
{
    const auto theBlock = std::find_if(prmBlocks.begin(), prmBlocks.end(), [&prmBlockID](const auto& prmBlockE) {
        return !prmBlockE.IsNull() && prmBlockE->GetID() == prmBlockID;
    });
    // An empty envelope stands for not found, so the caller has to test IsNull before using the
    // result.
    return theBlock != prmBlocks.end() ? *theBlock : MCEnvelope<BROperationBlock>();
}

// AssignStepNumber starts from blocks for which this is false, the ends of the routing, and works
// back from there.
bool BRMO::IsPredecessor(const LinkList& prmLinks, const SQLNullableLong& prmBlockID)
{
    return std::any_of(prmLinks.begin(), prmLinks.end(),
                       [&prmBlockID](const auto& prmLinkE) { return prmLinkE->GetPredID() == prmBlockID; });
}

bool BRMO::IsSuccessor(const LinkList& prmLinks, const SQLNullableLong& prmBlockID)
{
    return std::any_of(prmLinks.begin(), prmLinks.end(),
                       [&prmBlockID](const auto& prmLinkE) { return prmLinkE->GetSuccID() == prmBlockID; });
}

// A number other than 0 passed in takes part in the comparison, so pass 0 for an open search; if
// it is still 0 afterwards, no numbered successor was found.
void BRMO::GetSmallestSucc(const StepList& prmSteps, const LinkList& prmLinks, const SQLNullableLong& prmBlockID,
                           int& prmNumber)
{
    NearestNumberSearch(prmSteps, prmLinks, true).Walk(prmBlockID, prmNumber);
}

void BRMO::GetLargestPred(const StepList& prmSteps, const LinkList& prmLinks, const SQLNullableLong& prmBlockID,
                          int& prmNumber)
{
    NearestNumberSearch(prmSteps, prmLinks, false).Walk(prmBlockID, prmNumber);
}

bool BRMO::IsASplitMOStep(const StepList& prmSteps, const SQLNullableLong& prmOBID)
{
    if (prmOBID.IsNull())
        MCASSERTTEXT("prmOBID != INV_ID");
    StepList theFound;
    // A block left whole has one step; only a second one makes it split.
    return FindMOStep(prmSteps, theFound, prmOBID, false) > 1;
}

// Lot splitting picks a block's active operation by this date. The step's own plan comes before
// the MO's, and a date of 0 counts as not set.
std::time_t BRMO::GetEffectiveDate(const BRMOStep& prmStep)
{
    if (prmStep.Record().PlannedStartDate != 0)
        return prmStep.Record().PlannedStartDate;
    if (Record().PlannedEndDate != 0)
        return Record().PlannedEndDate;
    // The status date is used only while the MO is in released status; otherwise today's date
    // decides.
    if (Record().MOStatus == MO_RELEASED)
        return Record().StatusDate;
    return GetCurrentDate().Value();
}

bool BRMO::UseBOMAlt(const StepList& prmSteps)
{
    MCTRACE("BRMO::UseBOMAlt");
    for (const MCEnvelope<BRMOStep>& theStepE : prmSteps) {
        // Each step costs a query of its own, so the first alternate item found ends the search.
        BRIterator<BRTransaction> theConsumptions(GetDBConnect());
        theConsumptions.itsCondition = DBCondition("M_TRANSACTION.MOSTEPID").EqualID(theStepE->GetID());
        theConsumptions.itsCondition.And(
            DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(BRTransaction::TRN_TO_CONSUME));
        while (theConsumptions.Next()) {
            if ((*theConsumptions)->Record().AlternateItem != 0)
                return true;
        }
    }
    return false;
}

void BRMO::UpdateAltMOStepWithMOStep(BRMOStep& prmStep)
{
    MCTRACE("BRMO::UpdateAltMOStepWithMOStep");
    const MCEnvelope<BRAltMOStep> theAltE = BRAltMOStep::GetByID(prmStep.Record().AltMOStepID, GetDBConnect());
    if (theAltE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // With nothing left to process on the alternative step, it stays as it is and is not posted.
    if (MCDouble(theAltE->Record().ToProcessQty) == 0.0)
        return;
    // The copy changes the record in memory, so the post has to come after it.
    CopyStepIntoAltStep(prmStep.Record(), theAltE->Record());
    theAltE->InternalPost(false, 3);
}
