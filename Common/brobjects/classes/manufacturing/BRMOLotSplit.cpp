// Lot splitting: the step of an operation that runs in lots becomes one step
// per lot, each with its quantity and its share of the fixed per-lot
// material; on a later change the lot steps are resized, added or closed.
#include "BRMO.h"

#include "BRClientContext.h"
#include "BRErrObj.h"
#include "BRMOStep.h"
#include "BROperation.h"
#include "BROperationBlock.h"
#include "BROprBlkOprList.h"
#include "BRProcessRoutingView.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double LOT_QTY_TOLERANCE = 1e-6;
// A lot count this close above a whole number is that number.
constexpr double LOT_COUNT_SLACK = 5e-5;

bool IsAboveTolerance(double prmQty)
{
    return prmQty > LOT_QTY_TOLERANCE;
}

// The lot steps from prmFirst on are no longer needed.
void DropLots(BRMO& prmMO, const BRMO::StepList& prmLots, std::size_t prmFirst)
{
    for (std::size_t theIndex = prmFirst; theIndex < prmLots.size(); ++theIndex) {
        prmLots[theIndex]->SetLotShare(0.0);
        prmMO.SetLotSplit(true);
    }
}

// The output of a lot: what it processed and still has to, less its rejects.
double LotOutput(const BRMOStepStruct& prmStep)
{
    return MCDouble(MCDouble(prmStep.ProcessedQty + prmStep.ToProcessQty) - prmStep.RejectedQty);
}

} // namespace

// During generation a block that only runs one lot, lies on an alternative
// route, belongs to an indivisible group or makes the process's item is left
// whole; on a change a block already split is taken again. The ZQV client's
// generation takes the steps as it reports them.
void BRMO::GetOperationBlockToSplit(const BlockList& prmBlocks, BlockList& prmSelected, bool prmOnModification,
                                    const StepList& prmSteps)
{
    MCTRACE("BRMO::GetOperationBlockToSplit");
    if (!prmOnModification && BRClientContext::IsZQVClient())
        return;
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks) {
        if (prmOnModification && IsASplitMOStep(prmSteps, theBlockE->GetID())) {
            prmSelected.push_back(theBlockE);
            continue;
        }
        if (RunsInLots(*theBlockE.GetPtr()))
            prmSelected.push_back(theBlockE);
    }
}

bool BRMO::RunsInLots(BROperationBlock& prmBlock)
{
    const std::vector<MCEnvelope<BRAPIObj>> theRows =
        BRProcessRoutingView::ElementsOf(prmBlock, BROperationBlock::OB_OPERATION_LIST);
    if (theRows.empty())
        return false;
    for (const MCEnvelope<BRAPIObj>& theRowE : theRows) {
        const auto& theRow = static_cast<const BROprBlkOpr&>(*theRowE.GetPtr());
        const MCEnvelope<BROperation> theOperationE = BROperation::GetByID(theRow.GetOperationID(), GetDBConnect());
        if (theOperationE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        const BROperationStruct& theOperation = theOperationE->Record();
        if (theOperation.NumberOfLots == 1 && theOperation.QtyEachLot == 0)
            return false;
    }
    const BROperationBlockStruct& theBlock = prmBlock.Record();
    return theBlock.AltBlockRouteID.IsNull() && theBlock.IndvisOprBlkID.IsNull() && !prmBlock.HasProcessProduction();
}

bool BRMO::PerformLotSplitting(const MCEnvelope<BROperationBlock>& prmBlockE, StepList& prmSteps,
                               bool prmOnModification)
{
    MCTRACE("BRMO::PerformLotSplitting");
    StepList theLots;
    FindMOStep(prmSteps, theLots, prmBlockE->GetID(), true);
    if (theLots.size() != 1 && !prmOnModification)
        MCASSERTTEXT("mainMOStepV.size() == 1 || prmOnModification");
    const BROperationStruct theOperation = ActiveOperation(*prmBlockE.GetPtr(), *theLots.front().GetPtr());
    LotSplit theSplit{prmBlockE, prmSteps, theLots, prmOnModification};
    if (theOperation.NumberOfLots >= 2)
        return SplitIntoLots(theSplit, theOperation.NumberOfLots, theOperation.WholeQtyLot != 0);
    if (theOperation.QtyEachLot <= 0) {
        DropLots(*this, theLots, 1);
        return false;
    }
    return prmOnModification ? ResizeLots(theSplit, theOperation.QtyEachLot)
                             : SplitBySize(theSplit, theOperation.QtyEachLot);
}

BROperationStruct BRMO::ActiveOperation(BROperationBlock& prmBlock, const BRMOStep& prmMainStep)
{
    BROprBlkOprList theRows;
    theRows.ReadRows(prmBlock.GetID(), GetDBConnect());
    const MCEnvelope<BROprBlkOpr> theRowE = theRows.GetActive(GetEffectiveDate(prmMainStep), true, true);
    if (theRowE.IsNull())
        MCASSERTTEXT("nbOperation > 0");
    const MCEnvelope<BROperation> theOperationE = BROperation::GetByID(theRowE->GetOperationID(), GetDBConnect());
    if (theOperationE.IsNull())
        MCASSERTTEXT("!oprE.IsNull()");
    return theOperationE->Record();
}

// The lot step of index prmIndex: during generation always a new one; on a
// change the existing one, else a new one numbered behind the highest.
MCEnvelope<BRMOStep> BRMO::LotStep(LotSplit& prmSplit, std::size_t prmIndex)
{
    if (prmSplit.itsOnModification && prmIndex < prmSplit.itsLots.size())
        return prmSplit.itsLots[prmIndex];
    MCEnvelope<BRMOStep> theStepE = NewMOStep(*prmSplit.itsBlockE.GetPtr());
    if (prmSplit.itsOnModification) {
        int theNumber = GetHighestStepNumber(prmSplit.itsSteps);
        IncStepNumber(theNumber);
        theStepE->Record().StepNumber = theNumber;
    }
    return theStepE;
}

// A new step joins the steps being worked on.
void BRMO::AddLot(LotSplit& prmSplit, const MCEnvelope<BRMOStep>& prmStepE)
{
    if (!prmStepE->GetID().IsNull())
        return;
    prmSplit.itsSteps.push_back(prmStepE);
    prmSplit.itsCreated = true;
}

// A fixed number of lots: equal ones, or in whole units the first ones one
// unit bigger; the main step keeps what the others leave of the share.
bool BRMO::SplitIntoLots(LotSplit& prmSplit, int prmCount, bool prmWhole)
{
    BRMOStep& theMain = *prmSplit.itsLots.front().GetPtr();
    const MCDouble theQty(theMain.Record().ToProcessQty);
    MCDouble theLot = theQty / prmCount;
    int theBig = prmCount;
    if (prmWhole) {
        theLot = std::ceil(theLot);
        theBig = (static_cast<int>(std::trunc(theQty)) - 1) % prmCount + 1;
    }
    MCDouble theLeft = theQty - theLot;
    MCDouble theOthers = 0.0;
    theMain.SetLotShare(1.0);
    ComputeSplitQty(theMain, prmSplit.itsBlockE, theLot, prmCount);
    for (int theIndex = 1; theIndex < prmCount; ++theIndex) {
        if (static_cast<double>(theLeft) < LOT_QTY_TOLERANCE) {
            DropLots(*this, prmSplit.itsLots, theIndex);
            break;
        }
        if (prmSplit.itsOnModification && static_cast<std::size_t>(theIndex) >= prmSplit.itsLots.size()
            && !IsAboveTolerance(theLeft))
            break;
        const MCEnvelope<BRMOStep> theStepE = LotStep(prmSplit, theIndex);
        const MCDouble theStepQty = theIndex >= theBig ? theLot - 1.0 : theLot;
        const MCDouble theShare = (theIndex == prmCount - 1 ? theLeft : theStepQty) / theQty;
        theStepE->SetLotShare(theShare);
        theOthers += theShare;
        AddLot(prmSplit, theStepE);
        theLeft -= theStepQty;
        theMain.SetLotShare(MCDouble(1.0 - theOthers));
        ComputeSplitQty(*theStepE.GetPtr(), prmSplit.itsBlockE, theStepQty, prmCount);
    }
    return prmSplit.itsCreated;
}

// The number of lots of prmSize that prmQty needs; a count a hair above a
// whole number is that number.
int BRMO::LotCount(double prmQty, int prmSize)
{
    const double theCount = MCDouble::Divide(prmQty, prmSize);
    const double theWhole = std::floor(theCount);
    return static_cast<int>(theCount - theWhole < LOT_COUNT_SLACK ? theWhole : std::ceil(theCount));
}

// Generation: lots of prmSize, the last one what is left.
bool BRMO::SplitBySize(LotSplit& prmSplit, int prmSize)
{
    BRMOStep& theMain = *prmSplit.itsLots.front().GetPtr();
    const MCDouble theQty(theMain.Record().ToProcessQty);
    const int theCount = LotCount(theQty, prmSize);
    if (theCount <= 1)
        return false;
    MCDouble theOthers = 0.0;
    theMain.SetLotShare(1.0);
    ComputeSplitQty(theMain, prmSplit.itsBlockE, IsAboveTolerance(theQty - prmSize) ? MCDouble(prmSize) : theQty, theCount);
    MCDouble theLeft = theQty - prmSize;
    for (int theIndex = 1; theIndex < theCount && IsAboveTolerance(theLeft); ++theIndex) {
        const MCEnvelope<BRMOStep> theStepE = LotStep(prmSplit, theIndex);
        const MCDouble theStepQty = IsAboveTolerance(theLeft - prmSize) ? MCDouble(prmSize) : theLeft;
        theStepE->SetLotShare(theStepQty / theQty);
        ComputeSplitQty(*theStepE.GetPtr(), prmSplit.itsBlockE, theStepQty, theCount);
        theOthers += theStepE->GetLotShare();
        AddLot(prmSplit, theStepE);
        theLeft -= prmSize;
    }
    theMain.SetLotShare(MCDouble(1.0 - theOthers));
    return prmSplit.itsCreated;
}

// A change: the lot steps in step-number order are filled with lots of
// prmSize until the block's quantity is covered; the ones left over are
// closed when the quantity did not grow, else lots are added.
bool BRMO::ResizeLots(LotSplit& prmSplit, int prmSize)
{
    BRMOStep& theMain = *prmSplit.itsLots.front().GetPtr();
    const int theCount = LotCount(MCDouble(theMain.Record().Multiplier * Record().TotalQty), prmSize);
    if (theCount <= 1) {
        DropLots(*this, prmSplit.itsLots, 1);
        return false;
    }
    const MCDouble theBlockQty = MCDouble(Record().ToProcessQty) * theMain.Record().Multiplier;
    MCDouble theLeft = theBlockQty;
    StepList theLots = prmSplit.itsLots;
    std::stable_sort(theLots.begin(), theLots.end(), [](const auto& prmA, const auto& prmB) {
        return prmA->Record().StepNumber < prmB->Record().StepNumber;
    });
    std::size_t theUsed = 0;
    for (; theUsed < theLots.size() && IsAboveTolerance(theLeft); ++theUsed) {
        BRMOStep& theLot = *theLots[theUsed].GetPtr();
        ComputeSplitQty(theLot, prmSplit.itsBlockE, IsAboveTolerance(theLeft - prmSize) ? MCDouble(prmSize) : theLeft,
                        theCount);
        const double theOutput = LotOutput(theLot.Record());
        theLot.SetLotShare(theOutput / theBlockQty);
        theLeft -= theOutput;
    }
    const BRMOStruct* theSavedP = Saved();
    if (theSavedP != nullptr && !IsAboveTolerance(Record().ToProcessQty - theSavedP->ToProcessQty)) {
        for (std::size_t theIndex = theUsed; theIndex < theLots.size(); ++theIndex)
            CloseLot(*theLots[theIndex].GetPtr());
        return false;
    }
    while (IsAboveTolerance(theLeft)) {
        const MCEnvelope<BRMOStep> theStepE = LotStep(prmSplit, prmSplit.itsLots.size());
        const MCDouble theStepQty = IsAboveTolerance(theLeft - prmSize) ? MCDouble(prmSize) : theLeft;
        ComputeSplitQty(*theStepE.GetPtr(), prmSplit.itsBlockE, theStepQty, theCount);
        theStepE->SetLotShare(theStepQty / theBlockQty);
        AddLot(prmSplit, theStepE);
        theLeft -= prmSize;
    }
    return prmSplit.itsCreated;
}

// A lot no longer needed goes when it has done nothing; one that has keeps
// what it did and has nothing left to do.
void BRMO::CloseLot(BRMOStep& prmLot)
{
    BRMOStepStruct& theLot = prmLot.Record();
    prmLot.SetLotShare(0.0);
    if (!IsAboveTolerance(theLot.ProcessedQty)) {
        SetLotSplit(true);
        return;
    }
    prmLot.LeaveNothingToProcess();
    theLot.TotalQty = theLot.ProcessedQty;
}
