/*
 * Works out how much each step of an MO must make, still has to process and is expected to reject,
 * and takes the blocks of inactive routes out of a routing held in memory. AssignQuantity sizes
 * each step from the MO alone or, if a system parameter asks for it, walks the block links so that
 * a step also covers what its successors will lose. Both ways end in ComputeTotalQty, which sets
 * the total, the quantity to process and the forecasted reject in that order, as each can draw on
 * the one before. Results stay in the step records; nothing here writes them to the database.
 */
#include "AltStepRoute.h"
#include "BRBOMItem.h"
#include "BRIndvisOprBlk.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "BROprBlkOprList.h"
#include "BROprBlkSuccPred.h"
#include "BRSharedRules.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLSysParam.h"

#include <algorithm>
#include <set>

namespace {

// Slack for comparing computed quantities and ratios, so that floating-point noise does not count
// as a difference.
constexpr double SMALL_QTY = 1e-6;
constexpr std::int32_t FIXED_MULTIPLIER = 1;

// An MO whose stored record has nothing left to process is made again. The
// stored record is read when the MO has not kept it yet.
bool IsRestarted(BRMO& prmMO)
{
    // The test needs the stored quantity, as Record() may already hold a new one. With no old
    // struct even after this, as for an MO not yet stored, the answer is false.
    if (prmMO.GetOldStruct() == nullptr && prmMO.ExistsInDB())
        prmMO.ReloadStruct(false);
    const auto* theSavedP = static_cast<const BRMOStruct*>(prmMO.GetOldStruct());
    return theSavedP != nullptr && MCDouble(theSavedP->ToProcessQty) == 0.0;
}

// What is left to process: a restarted MO's quantity for every step, else
// what the step has not processed yet, except on a completed step.
void SetToProcessQty(BRMOStep& prmStep, bool prmRestarted, double prmRestartedQty)
{
    BRMOStepStruct& theStep = prmStep.Record();
    // Tested before completion, so that a completed step also gets a quantity to process again.
    if (prmRestarted) {
        theStep.ToProcessQty = RoundQty(MCDouble(prmRestartedQty));
        return;
    }
    if (prmStep.IsCompleted())
        return;
    // Processing more than the total leaves zero, not a negative rest: of 100, 30 processed leaves
    // 70 and 120 processed leaves 0.
    const MCDouble theLeft(theStep.TotalQty - theStep.ProcessedQty);
    theStep.ToProcessQty = RoundQty(theLeft < -SMALL_QTY ? MCDouble(0.0) : theLeft);
}

// The reject values of the block's operation row active at the date.
void ActiveReject(BROperationBlock& prmBlock, std::time_t prmDate, double& prmMultiplier, double& prmConstant)
{
    BROprBlkOprList theRows;
    int theCount = 0;
    prmBlock.BRVectorGetElementCount(BROperationBlock::OB_OPERATION_LIST, theCount);
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        MCEnvelope<BRAPIObj> theRowE;
        prmBlock.BRVectorGetElement(theRowE, BROperationBlock::OB_OPERATION_LIST, theIndex);
        theRows.AppendLoadedElement(theRowE);
    }
    theRows.GetActiveReject(prmDate, true, true, prmMultiplier, prmConstant);
}

// The successors' needs, from the last blocks back. The blocks on the way
// are remembered, so that a loop in stored links ends the walk.
class SuccessorNeeds {
public:
    SuccessorNeeds(BRMO& prmMO, BRMO::StepList& prmSteps, const BRMO::BlockList& prmBlocks,
                   const BRMO::LinkList& prmLinks)
        : itsMO(prmMO), itsSteps(prmSteps), itsBlocks(prmBlocks), itsLinks(prmLinks)
    {
    }

    // Sizes the block's steps and hands back in prmRatio what a predecessor must supply, as a
    // multiple of its nominal quantity. A block already on the way, or one whose steps are all
    // completed, leaves prmRatio as it came in; Need passes 0.0, so such a successor asks for
    // nothing extra.
    void Assign(const SQLNullableLong& prmBlockID, double& prmRatio)
    {
        if (!itsOnTheWay.insert(prmBlockID.Value()).second)
            return;
        BRMO::StepList theSteps;
        BRMO::FindMOStep(itsSteps, theSteps, prmBlockID, true);
        for (const MCEnvelope<BRMOStep>& theStepE : theSteps) {
            // Runs for a completed step too, because it also sets the total and carries the walk
            // on; only the ratio is held back.
            const double theNeed = Need(*theStepE.GetPtr(), prmBlockID);
            if (!theStepE->IsCompleted())
                prmRatio = Ratio(theStepE->Record(), theNeed);
        }
        // Blocked only while its own successors are walked, so a block where two branches join can
        // be reached again by the other one.
        itsOnTheWay.erase(prmBlockID.Value());
    }

private:
    // The largest of 1.0 and the successors' ratios; a step without a
    // quantity yet gets its quantity for it.
    double Need(BRMOStep& prmStep, const SQLNullableLong& prmBlockID)
    {
        double theNeed = 1.0;
        // A total other than zero means that the step is already sized, so its successors are not
        // walked again.
        if (MCDouble(prmStep.Record().TotalQty) != 0.0)
            return theNeed;
        for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : itsLinks) {
            if (!(theLinkE->GetPredID() == prmBlockID))
                continue;
            double theRatio = 0.0;
            Assign(theLinkE->GetSuccID(), theRatio);
            // Successors asking for 0.9 and 1.08 take the need from 1.0 to 1.08; the 0.9 is passed
            // over.
            if (!(theNeed - theRatio > SMALL_QTY))
                theNeed = theRatio;
        }
        if (MCDouble(prmStep.Record().TotalQty) == 0.0)
            itsMO.ComputeTotalQty(prmStep, itsBlocks, theNeed * prmStep.GetLotShare());
        return theNeed;
    }

    // What the step must start with, relative to its nominal quantity.
    double Ratio(const BRMOStepStruct& prmStep, double prmNeed) const
    {
        // A fixed quantity does not grow with the need, so the need goes on to the predecessors
        // unchanged.
        if (prmStep.MultiplierType == FIXED_MULTIPLIER)
            return prmNeed;
        const MCDouble theNominal = RoundQty(MCDouble(itsMO.Record().TotalQty * prmStep.Multiplier));
        // For an MO of 100 and multiplier 1, a total of 100 with a forecasted reject of 8 gives
        // 108 / 100 = 1.08, and a predecessor with multiplier 1 is then sized at 108.
        return MCDouble::Divide(prmStep.TotalQty + prmStep.ForecastedReject + prmStep.RejectedQty, theNominal);
    }

    BRMO& itsMO;
    BRMO::StepList& itsSteps;
    const BRMO::BlockList& itsBlocks;
    const BRMO::LinkList& itsLinks;
    std::set<std::int32_t> itsOnTheWay;
};

// The block of a step of an inactive route goes with its links, its
// indivisible group and its BOM lines.
void RemoveBlock(const SQLNullableLong& prmBlockID, BRMO::BlockList& prmBlocks, BRMO::LinkList& prmLinks,
                 BRMO::GroupList& prmGroups, BRMO::BOMLineList& prmLines)
{
    // A second step on the same block finds nothing here, as the block and its links went with the
    // first.
    const MCEnvelope<BROperationBlock> theBlockE = BRMO::FindOperationBlock(prmBlocks, prmBlockID);
    if (theBlockE.IsNull())
        return;
    const SQLNullableLong theGroupID = theBlockE->Record().IndvisOprBlkID;
    const auto theGroup = std::find_if(prmGroups.begin(), prmGroups.end(),
                                       [&theGroupID](const auto& prmGroupE) { return prmGroupE->GetID() == theGroupID; });
    if (theGroup != prmGroups.end())
        prmGroups.erase(theGroup);
    std::erase_if(prmLinks, [&prmBlockID](const auto& prmLinkE) {
        return prmLinkE->GetSuccID() == prmBlockID || prmLinkE->GetPredID() == prmBlockID;
    });
    std::erase_if(prmLines, [&prmBlockID](const auto& prmLineE) { return prmLineE->GetOperationBlockID() == prmBlockID; });
    std::erase_if(prmBlocks, [&theBlockE](const auto& prmOtherE) { return prmOtherE.GetPtr() == theBlockE.GetPtr(); });
}

} // namespace

// Changes the lists only and deletes nothing in the database. Steps without an alternative step
// belong to no route and stay. The active marks of the routes must be up to date before the call.
void BRMO::CleanAllMOStepV(StepList& prmSteps, BlockList& prmBlocks, LinkList& prmLinks, GroupList& prmGroups,
                           BOMLineList& prmLines)
{
    MCTRACE("BRMO::CleanAllMOStepV");
    // Walked from the end, so that an erase shifts only steps already looked at.
    for (std::size_t theIndex = prmSteps.size(); theIndex-- > 0;) {
        const BRMOStepStruct& theStep = prmSteps[theIndex]->Record();
        if (theStep.AltMOStepID.IsNull())
            continue;
        const MCEnvelope<BRAltMOStepRoute> theRouteE = RouteOfAltStep(theStep.AltMOStepID, GetDBConnect());
        if (theRouteE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        if (theRouteE->IsActiveRoute())
            continue;
        // Must come before the erase, because the block ID is passed as a reference into the
        // step's own record.
        RemoveBlock(theStep.OperationBlockID, prmBlocks, prmLinks, prmGroups, prmLines);
        prmSteps.erase(prmSteps.begin() + static_cast<std::ptrdiff_t>(theIndex));
    }
}

void BRMO::AssignQuantity(StepList& prmSteps, const BlockList& prmBlocks, const LinkList& prmLinks)
{
    MCTRACE("BRMO::AssignQuantity");
    if (GetSysParamInt(SysParamNumber("MOD_SuccessorQty")) == 0) {
        for (const MCEnvelope<BRMOStep>& theStepE : prmSteps) {
            if (!theStepE->Record().OperationBlockID.IsNull())
                ComputeTotalQty(*theStepE.GetPtr(), prmBlocks, theStepE->GetLotShare());
        }
        return;
    }
    // Zero marks a step as not yet sized. An old total left in place would make Need return at
    // once.
    for (const MCEnvelope<BRMOStep>& theStepE : prmSteps) {
        if (!theStepE->Record().OperationBlockID.IsNull())
            theStepE->Record().TotalQty = 0.0;
    }
    for (const MCEnvelope<BRMOStep>& theStepE : prmSteps) {
        const SQLNullableLong& theBlockID = theStepE->Record().OperationBlockID;
        // The walk starts at blocks that are nobody's successor and reaches the rest through the
        // links. A step sized on the way is not started again.
        if (theBlockID.IsNull() || MCDouble(theStepE->Record().TotalQty) != 0.0 || IsSuccessor(prmLinks, theBlockID))
            continue;
        double theRatio = 0.0;
        AssignSuccQty(prmSteps, prmBlocks, prmLinks, theBlockID, theRatio);
    }
}

// Multiplier 2, MO quantity 50 and factor 1.1 give 110; a fixed multiplier of 5 gives 5 whatever
// the MO quantity. A step whose block is not in prmBlocks is left as it was.
void BRMO::ComputeTotalQty(BRMOStep& prmStep, const BlockList& prmBlocks, double prmFactor)
{
    const MCEnvelope<BROperationBlock> theBlockE = FindOperationBlock(prmBlocks, prmStep.Record().OperationBlockID);
    if (theBlockE.IsNull())
        return;
    BRMOStepStruct& theStep = prmStep.Record();
    theStep.TotalQty = theStep.MultiplierType == FIXED_MULTIPLIER
                           ? MCDouble(theStep.Multiplier)
                           : MCDouble(MCDouble(theStep.Multiplier * Record().TotalQty) * prmFactor);
    theStep.TotalQty = RoundQty(MCDouble(theStep.TotalQty));
    SetToProcessQty(prmStep, IsRestarted(*this),
                    MCDouble(MCDouble(Record().ToProcessQty * theStep.Multiplier) * prmFactor));
    ComputeForecastedReject(prmStep, *theBlockE.GetPtr(), 1);
}

// Sizes one lot of a split: the lot quantity takes the place of the multiplier calculation. The
// number of lots only spreads the constant reject, and it must not be 0 because it is the divisor
// there.
void BRMO::ComputeSplitQty(BRMOStep& prmStep, const MCEnvelope<BROperationBlock>& prmBlockE, double prmLotQty,
                           int prmNumberOfLots)
{
    if (prmNumberOfLots == 0)
        MCASSERTTEXT("prmNumberOfLots != 0");
    if (prmBlockE.IsNull())
        return;
    prmStep.Record().TotalQty = RoundQty(MCDouble(prmLotQty));
    SetToProcessQty(prmStep, IsRestarted(*this), prmLotQty);
    ComputeForecastedReject(prmStep, *prmBlockE.GetPtr(), prmNumberOfLots);
}

// Each call begins with no blocks on the way; only the totals in the step records carry over from
// one starting block to the next.
void BRMO::AssignSuccQty(StepList& prmSteps, const BlockList& prmBlocks, const LinkList& prmLinks,
                         const SQLNullableLong& prmBlockID, double& prmRatio)
{
    SuccessorNeeds(*this, prmSteps, prmBlocks, prmLinks).Assign(prmBlockID, prmRatio);
}

void BRMO::ComputeForecastedReject(BRMOStep& prmStep, BROperationBlock& prmBlock, int prmNumberOfLots)
{
    double theMultiplier = 1.0;
    double theConstant = 0.0;
    ActiveReject(prmBlock, GetEffectiveDate(prmStep), theMultiplier, theConstant);
    // Multiplier 1.05, constant 6, 100 to process and 3 lots give 5 + 2 = 7. The preset values 1.0
    // and 0.0 amount to no reject.
    const MCDouble theProportional(MCDouble(theMultiplier - 1.0) * prmStep.Record().ToProcessQty);
    const MCDouble thePerLot(MCDouble::Divide(theConstant, prmNumberOfLots));
    prmStep.Record().ForecastedReject = RoundQty(MCDouble(theProportional + thePerLot));
}
