// An MO rebuilt on another or a changed routing: the steps of blocks that
// have a counterpart in the new routing keep their identity, number and
// progress; new blocks get new steps numbered between their neighbours; steps
// that lost their block go when they have not started and stay, without
// block, when they have. Everything generated from the routing is made again.
#include "BRMO.h"

#include "BRAltMOSSuccPred.h"
#include "BRAltMOStep.h"
#include "BRBOMItem.h"
#include "BRCascadeDelete.h"
#include "BRClientContext.h"
#include "BRErrObj.h"
#include "BRIndvisOprBlk.h"
#include "BRIterator.h"
#include "BRMOStep.h"
#include "BRObjectMgr.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRSharedRules.h"
#include "IndvisMOStep.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MOStepSuccPred.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// The MO counts as being posted while its structure changes, so that the
// posts of its steps leave it alone; the mark goes whatever happens.
class ChangeProcessPostMark {
public:
    explicit ChangeProcessPostMark(BRMO& prmMO) : itsMO(prmMO), itsID(prmMO.GetID())
    {
        itsMO.SetInProcess(itsID, BRBaseObj::BR_POST);
    }
    ~ChangeProcessPostMark() { itsMO.ClearInProcess(itsID); }
    ChangeProcessPostMark(const ChangeProcessPostMark&) = delete;
    ChangeProcessPostMark& operator=(const ChangeProcessPostMark&) = delete;

private:
    BRMO& itsMO;
    const SQLNullableLong itsID;
};

void ChangeProcessRemove(BRMO::StepList& prmSteps, const MCEnvelope<BRMOStep>& prmStepE)
{
    std::erase_if(prmSteps, [&](const MCEnvelope<BRMOStep>& prmHeldE) { return prmHeldE.GetPtr() == prmStepE.GetPtr(); });
}

// The first new block of the same code that performs an operation the old
// block offered.
MCEnvelope<BROperationBlock> ChangeProcessMatch(const BROperationBlock& prmOld, const BRMO::BlockList& prmNewBlocks)
{
    for (const MCEnvelope<BROperationBlock>& theNewE : prmNewBlocks) {
        if (theNewE->OperationUsed(prmOld.GetID()) && std::strcmp(theNewE->Record().Code, prmOld.Record().Code) == 0)
            return theNewE;
    }
    return MCEnvelope<BROperationBlock>();
}

// A step whose block has no counterpart: one not yet stored or not started
// goes; a started one stays without block and, in process, without work left.
void ChangeProcessDetach(BRMO::StepList& prmSteps, const MCEnvelope<BRMOStep>& prmStepE)
{
    BRMOStep& theStep = *prmStepE.GetPtr();
    BRMOStepStruct& theRecord = theStep.Record();
    if (theStep.GetID().IsNull() || theStep.IsNotStarted()) {
        if (!theStep.GetID().IsNull())
            theStep.InternalDelete(false);
        ChangeProcessRemove(prmSteps, prmStepE);
        return;
    }
    if (theStep.IsInProcess())
        theStep.LeaveNothingToProcess();
    else if (!theStep.IsCompleted())
        MCASSERTTEXT("Default assertion failed");
    theRecord.OperationBlockID = INV_ID;
    theRecord.AltMOStepID = INV_ID;
    theStep.SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
    theStep.InternalPost(false, 0);
}

// The nearest step number on one side of a block: the largest before it, or
// the smallest after it; 0 when there is none.
int ChangeProcessNeighbourNumber(const BRMO::StepList& prmSteps, const BRMO::LinkList& prmLinks,
                                 const SQLNullableLong& prmBlockID, bool prmAfter)
{
    int theBest = 0;
    for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : prmLinks) {
        if (!((prmAfter ? theLinkE->GetPredID() : theLinkE->GetSuccID()) == prmBlockID))
            continue;
        const SQLNullableLong theOtherID = prmAfter ? theLinkE->GetSuccID() : theLinkE->GetPredID();
        BRMO::StepList theFound;
        int theNumber = 0;
        if (BRMO::FindMOStep(prmSteps, theFound, theOtherID, false) == 0) {
            if (prmAfter)
                BRMO::GetSmallestSucc(prmSteps, prmLinks, theOtherID, theNumber);
            else
                BRMO::GetLargestPred(prmSteps, prmLinks, theOtherID, theNumber);
        }
        for (const MCEnvelope<BRMOStep>& theStepE : theFound) {
            const int theStepNumber = theStepE->Record().StepNumber;
            if (theNumber == 0 || (prmAfter ? theStepNumber < theNumber : theStepNumber > theNumber))
                theNumber = theStepNumber;
        }
        if (theNumber != 0 && (theBest == 0 || (prmAfter ? theNumber < theBest : theNumber > theBest)))
            theBest = theNumber;
    }
    return theBest;
}

// Whether another step of the list, not numbered so, is on the step's block.
bool ChangeProcessBlockKeepsAStep(const BRMO::StepList& prmSteps, const BRMOStep& prmStep, int prmNumber)
{
    return std::any_of(prmSteps.begin(), prmSteps.end(), [&](const MCEnvelope<BRMOStep>& prmOtherE) {
        return prmOtherE.GetPtr() != &prmStep && prmOtherE->Record().StepNumber != prmNumber
               && prmOtherE->Record().OperationBlockID == prmStep.Record().OperationBlockID;
    });
}

// The steps that hold the number a new block's code asks for go, unless they
// have started or their block would be left without a step: such a clash is
// refused when the numbers are checked.
void ChangeProcessFreeNumber(BRMO::StepList& prmSteps, int prmNumber)
{
    BRMO::StepList theHolders;
    std::copy_if(prmSteps.begin(), prmSteps.end(), std::back_inserter(theHolders),
                 [&prmSteps, prmNumber](const MCEnvelope<BRMOStep>& prmStepE) {
                     return prmStepE->Record().StepNumber == prmNumber
                            && (prmStepE->GetID().IsNull() || prmStepE->IsNotStarted())
                            && ChangeProcessBlockKeepsAStep(prmSteps, *prmStepE.GetPtr(), prmNumber);
                 });
    for (const MCEnvelope<BRMOStep>& theStepE : theHolders) {
        if (!theStepE->GetID().IsNull()) {
            theStepE->SetSpecialBehavior(BRObjectMgr_NORMAL);
            theStepE->InternalDelete(false);
        }
        ChangeProcessRemove(prmSteps, theStepE);
    }
}

} // namespace

void BRMO::ChangeProcess(const SQLNullableLong& prmProcessID, BlockList prmOldBlocks, LinkList prmOldLinks,
                         BlockList prmNewBlocks, LinkList prmNewLinks, GroupList prmNewGroups,
                         BOMLineList prmNewLines)
{
    MCTRACE("BRMO::ChangeProcess");
    const ChangeProcessPostMark theMark(*this);
    Record().ProcessID = prmProcessID;
    SetObjectModificationState(MODIFIED, false);
    LinkInCacheMgr(false, true);
    BlockList theWorking;
    AggregationRoutingModification(prmOldBlocks, theWorking, prmOldLinks);
    AggregationRoutingModification(prmNewBlocks, theWorking, prmNewLinks);

    StepList theSteps;
    LoadAllMOSteps(theSteps);
    AddStepsOfInactiveAlternatives(theSteps, prmOldBlocks);
    const MCEnvelope<BRMO> theSelfE(this);
    for (const MCEnvelope<BRMOStep>& theStepE : theSteps)
        theStepE->SetMO(theSelfE);
    DeleteChildren<MOStepSuccPred>(*this, "M_MOSTEPSUCCPRED.MOID", BRCascade::EXTERNAL);
    if (Record().MOStatus != MO_COMPLETED) {
        Record().SchStartDate = 0;
        Record().SchEndDate = 0;
        Record().PlannedStartDate = 0;
    }
    const std::set<std::int32_t> theMatched = MoveStepsToNewBlocks(theSteps, prmOldBlocks, prmNewBlocks);
    AddStepsOfNewBlocks(theSteps, prmNewBlocks, prmNewLinks, theMatched);
    for (const MCEnvelope<BRMOStep>& theStepE : theSteps)
        theStepE->Record().IndvisMOStepID = INV_ID;

    BlockList theToSplit;
    GetOperationBlockToSplit(prmNewBlocks, theToSplit, true, theSteps);
    AssignChangedQuantities(theSteps, prmNewBlocks, prmNewLinks);
    for (const MCEnvelope<BROperationBlock>& theBlockE : theToSplit)
        PerformLotSplitting(theBlockE, theSteps, true);
    AssignStepNumber(theSteps, prmNewLinks);
    if (NumbersStepsFromBlockCodes() && !ValidateStepNumber(theSteps))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STEP_NUMBERS_NOT_UNIQUE);
    DropUnneededLots(theSteps);

    DeleteChildren<IndvisMOStep>(*this, "M_INDVISMOSTEP.MOID", BRCascade::EXTERNAL);
    GenerateIndivis(theSteps, prmNewGroups);
    DeleteAlternatives();
    GenerateAltMOStep(theSteps, prmNewBlocks, prmNewLinks);
    for (const MCEnvelope<BRMOStep>& theStepE : theSteps) {
        if (theStepE->Record().AltMOStepID.IsNull() || theStepE->IsOnActiveRoute())
            theStepE->InternalPost(false, SKIP_VALIDATIONS);
        else if (!theStepE->GetID().IsNull())
            theStepE->InternalDelete(false);
    }
    BRVectorMgr<BRAltMOSSuccPred> theNoDeferred;
    GenerateAltPredSucc(theSteps, prmNewLinks, theNoDeferred, true);
    GenerateAltTransaction(theSteps, prmNewBlocks, prmNewLines);
    CleanAllMOStepV(theSteps, prmNewBlocks, prmNewLinks, prmNewGroups, prmNewLines);
    GenerateTransaction(theSteps, prmNewBlocks, prmNewLines, false);
    GeneratePredSucc(theSteps, prmNewLinks);
}

// Each alternative step that no step realises stands, for the matching, as
// a step of its block with its number.
void BRMO::AddStepsOfInactiveAlternatives(StepList& prmSteps, const BlockList& prmOldBlocks)
{
    BRIterator<BRAltMOStep> theAltSteps(GetDBConnect());
    theAltSteps.itsCondition = DBCondition("M_ALTMOSTEP.MOID").EqualID(GetID());
    std::vector<MCEnvelope<BRAltMOStep>> theFree;
    while (theAltSteps.Next()) {
        const SQLNullableLong theAltID = (*theAltSteps)->GetID();
        if (std::none_of(prmSteps.begin(), prmSteps.end(), [&](const MCEnvelope<BRMOStep>& prmStepE) {
                return prmStepE->Record().AltMOStepID == theAltID;
            }))
            theFree.push_back(*theAltSteps);
    }
    for (const MCEnvelope<BRAltMOStep>& theAltE : theFree) {
        const MCEnvelope<BROperationBlock> theBlockE =
            FindOperationBlock(prmOldBlocks, theAltE->Record().OperationBlockID);
        if (theBlockE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        const MCEnvelope<BRMOStep> theStepE = NewMOStep(*theBlockE.GetPtr());
        theStepE->Record().StepNumber = theAltE->Record().StepNumber;
        prmSteps.push_back(theStepE);
    }
}

// The steps of each old block, last first, go to its counterpart; those
// that have none are detached. Answers the IDs of the new blocks matched.
std::set<std::int32_t> BRMO::MoveStepsToNewBlocks(StepList& prmSteps, const BlockList& prmOldBlocks,
                                                  const BlockList& prmNewBlocks)
{
    std::set<std::int32_t> theMatched;
    for (const MCEnvelope<BROperationBlock>& theOldE : prmOldBlocks) {
        const MCEnvelope<BROperationBlock> theNewE = ChangeProcessMatch(*theOldE.GetPtr(), prmNewBlocks);
        StepList theOnBlock;
        FindMOStep(prmSteps, theOnBlock, theOldE->GetID(), false);
        for (auto theStep = theOnBlock.rbegin(); theStep != theOnBlock.rend(); ++theStep) {
            BRMOStep& theMOStep = *theStep->GetPtr();
            BRMOStepStruct& theRecord = theMOStep.Record();
            if (!theMOStep.IsCompleted() && !(theMOStep.IsNotStarted() && theNewE.IsNull())) {
                theRecord.SchStartDate = 0;
                theRecord.SchEndDate = 0;
                theRecord.PlannedStartDate = 0;
                theRecord.PlannedEndDate = Record().PlannedEndDate;
            }
            if (theNewE.IsNull()) {
                ChangeProcessDetach(prmSteps, *theStep);
                continue;
            }
            if (theNewE->GetID().IsNull())
                MCASSERTTEXT("newOBP->GetID() != INV_ID");
            BROperationBlockStruct& theBlock = theNewE->Record();
            theRecord.OperationBlockID = theNewE->GetID();
            theRecord.Multiplier = theBlock.Multiplier;
            theRecord.MultiplierType = theBlock.MultiplierType;
            theBlock.ProcessID = Record().ProcessID;
            theMatched.insert(theNewE->GetID().Value());
        }
    }
    return theMatched;
}

// A new step for each block without counterpart, numbered from its code in
// code mode, else between the numbers of its neighbours when it has any;
// the others are numbered with the rest.
void BRMO::AddStepsOfNewBlocks(StepList& prmSteps, const BlockList& prmNewBlocks, const LinkList& prmNewLinks,
                               const std::set<std::int32_t>& prmMatched)
{
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmNewBlocks) {
        if (prmMatched.contains(theBlockE->GetID().Value()))
            continue;
        const int theLower = ChangeProcessNeighbourNumber(prmSteps, prmNewLinks, theBlockE->GetID(), false);
        const int theUpper = ChangeProcessNeighbourNumber(prmSteps, prmNewLinks, theBlockE->GetID(), true);
        int theNumber = 0;
        if (NumbersStepsFromBlockCodes()) {
            theNumber = CreateStepNumberFromOBCode(theBlockE->Record().Code);
            if (theNumber != 0)
                ChangeProcessFreeNumber(prmSteps, theNumber);
        }
        if (theNumber == 0 && (theLower > 0 || theUpper > 0))
            theNumber = GetNewStepNumber(prmSteps, theLower, theUpper);
        const MCEnvelope<BRMOStep> theStepE = NewMOStep(*theBlockE.GetPtr());
        theStepE->Record().StepNumber = theNumber;
        theStepE->Record().TotalQty = MCDouble(1.0);
        prmSteps.push_back(theStepE);
    }
}

// Quantities from the routing, except where the client reports them: then
// only the new steps get theirs from the MO's quantity.
void BRMO::AssignChangedQuantities(StepList& prmSteps, const BlockList& prmNewBlocks, const LinkList& prmNewLinks)
{
    if (!BRClientContext::IsZQVInterface()) {
        AssignQuantity(prmSteps, prmNewBlocks, prmNewLinks);
        return;
    }
    for (const MCEnvelope<BRMOStep>& theStepE : prmSteps) {
        if (!theStepE->GetID().IsNull())
            continue;
        BRMOStepStruct& theStep = theStepE->Record();
        theStep.ToProcessQty = RoundQty(MCDouble(theStep.Multiplier * Record().ToProcessQty));
        theStep.TotalQty = theStep.ToProcessQty;
    }
}

// The lot steps that lot splitting found no longer needed go with their links.
void BRMO::DropUnneededLots(StepList& prmSteps)
{
    if (!itsLotSplit)
        return;
    for (std::size_t theIndex = prmSteps.size(); theIndex-- > 0;) {
        const MCEnvelope<BRMOStep> theStepE = prmSteps[theIndex];
        if (!IsZeroQty(theStepE->GetLotShare()))
            continue;
        if (!theStepE->GetID().IsNull()) {
            DeleteChildren<MOStepSuccPred>(GetDBConnect(),
                                           DBCondition("M_MOSTEPSUCCPRED.MOSTEPSUCCID")
                                               .EqualID(theStepE->GetID())
                                               .Or(DBCondition("M_MOSTEPSUCCPRED.MOSTEPPREDID")
                                                       .EqualID(theStepE->GetID())),
                                           BRCascade::EXTERNAL);
            theStepE->InternalDelete(false);
        }
        prmSteps.erase(prmSteps.begin() + static_cast<std::ptrdiff_t>(theIndex));
    }
    itsLotSplit = false;
}
