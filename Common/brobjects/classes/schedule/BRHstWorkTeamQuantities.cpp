// What a reported work team does to the quantities of the steps of its MO:
// the reported step's processed, to-process and rejected quantities, then the
// other steps. Predecessors make again what was rejected beyond the forecast,
// steps downstream follow a short end or an over-production (lot-split
// siblings sharing the change), alternative steps follow every changed step,
// and a count point reports its unfinished predecessors.
#include "BRHstWorkTeam.h"

#include "BRAltMOStep.h"
#include "BRAltMOStepRoute.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BROperation.h"
#include "BROperationBlock.h"
#include "BRSharedRules.h"
#include "MCOREdatetime.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MOStepSuccPred.h"
#include "SQLNullIndicator.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <algorithm>
#include <vector>

namespace {
// Parameters 108 and 109 at 1 warn when they change the steps downstream.
constexpr int CASCADE_WARNS = 1;
// Parameter 107 at 2 restarts the predecessors for an over-rejection.
constexpr int RESTART_PREDECESSORS = 2;

bool IsSet(double prmQty)
{
    return !IsZeroQty(prmQty);
}

double AddedQty(double prmQty, double prmChange)
{
    // The result stops at zero: 10 with a change of -15 gives 0, not -5.
    const double theSum = MCDouble(prmQty + prmChange);
    return MCDouble::IsLess(theSum, 0.0) ? 0.0 : theSum;
}

} // namespace

// What one cascade works on: the reported step, the links and the other
// steps of its MO (by step number, then ID) with their operation blocks,
// and the alternative groups already changed.
struct BRHstWorkTeam::StepCascade {
    MCEnvelope<BRMOStep> itsStepE;
    StepLinks itsLinks;
    std::vector<MCEnvelope<BRMOStep>> itsOthers;
    // Keyed by step ID. It holds the other steps only, so the reported step is not counted as a
    // lot of its block.
    StepBlocks itsBlocks;
    // Lives as long as the cascade, so a group reached from several steps changes once.
    std::vector<SQLNullableLong> itsDoneGroups;

    bool IsPredecessor(const BRMOStep& prmOther) const
    {
        // The links are walked anew on each call.
        return IsAPredecessor(prmOther.GetID(), itsStepE->GetID(), itsLinks);
    }
    // The share of a change that one of the lots of the other step's block takes.
    double LotShare(const BRMOStep& prmOther, const char* prmAssertionP) const
    {
        // Two steps on a block give a share of 0.5 each. prmOther has to come from itsOthers, or
        // its block may count no steps and the division has no usable result.
        const double theShare = 1.0 / GetNumberOfMOSForOB(prmOther.Record().OperationBlockID, itsBlocks);
        if (!(theShare > 0.0 && theShare <= 1.0))
            MCASSERTTEXT(prmAssertionP);
        return theShare;
    }
    // Neither a predecessor of the reported step nor on its block.
    bool IsDownstream(const BRMOStep& prmOther) const
    {
        // Downstream is found by exclusion, so it also takes in steps on a parallel branch that
        // the links do not place after the reported one.
        return !IsPredecessor(prmOther)
               && !(prmOther.Record().OperationBlockID == itsStepE->Record().OperationBlockID);
    }
};

// Applies the team's quantities to the step, posts it and returns the excess: good quantity less
// open quantity, divided by the step's multiplier. With 100 to process and a multiplier of 2, 120
// made give 10 and 60 made give -20. The cascade multiplies this by the multiplier of each step it
// changes.
double BRHstWorkTeam::UpdateMOStepQty(bool prmReverse)
{
    MCTRACE("BRHstWorkTeam::UpdateMOStepQty");
    const ReportedChange theChange = GetReportedChange(prmReverse);
    BRMOStep& theStep = MOStep();
    BRMOStepStruct& theRecord = theStep.Record();
    // Taken before anything else, because it needs the to-process quantity as it was before the
    // report.
    const double theExcess =
        MCDouble(MCDouble::Divide(MCDouble(theChange.itsGood - theRecord.ToProcessQty), theRecord.Multiplier));
    theRecord.ProcessedQty = MCDouble(theRecord.ProcessedQty + theChange.itsGood);
    const double theOpen = MCDouble(theRecord.TotalQty - theRecord.ProcessedQty);
    // A given remainder is taken as it is. A positive quantity lowers the open one, down to 0. A
    // quantity taken back is added again, but no more than the total leaves open: with a total of
    // 100 and 120 processed, taking back all 120 adds only 100. If the total is still reached,
    // nothing remains to process.
    if (IsRemainingQtyGiven())
        theRecord.ToProcessQty = MCDouble(itsRemainingQty);
    else if (MCDouble::IsGreater(theChange.itsGood, 0.0))
        theRecord.ToProcessQty = AddedQty(theRecord.ToProcessQty, -theChange.itsGood);
    else if (MCDouble::IsGreater(theOpen, 0.0))
        theRecord.ToProcessQty =
            MCDouble(theRecord.ToProcessQty + (MCDouble::IsLess(-theChange.itsGood, theOpen) ? -theChange.itsGood
                                                                                              : theOpen));
    else
        theRecord.ToProcessQty = 0.0;
    theRecord.RejectedQty = MCDouble(theRecord.RejectedQty + theChange.itsRejected);
    // With -1 the team says nothing about the remaining setup and the step keeps its value, such
    // as the one that AfterDelete has just set.
    if (itsRemainingSetup != -1) {
        theRecord.RemainingSetup.itsValue = itsRemainingSetup;
        SQLSetNotNullIndicator(theRecord.RemainingSetup.itsIndicator);
    }
    if (theRecord.MOStepStatus != MOS_COMPLETED)
        theStep.SetFromHst(true);
    theRecord.InProcessBatchQty = itsInProcessBatchQty;
    theStep.InternalPost(false, SKIP_VALIDATIONS);
    return theExcess;
}

BRHstWorkTeam::StepLinks BRHstWorkTeam::LinksOfMO(const SQLNullableLong& prmMOID, DatabaseConnection* prmDBConnectP)
{
    BRIterator<MOStepSuccPred> theRows(prmDBConnectP);
    theRows.itsCondition = DBCondition("M_MOSTEPSUCCPRED.MOID").EqualID(prmMOID);
    StepLinks theLinks;
    while (theRows.Next())
        theLinks.push_back(*theRows);
    return theLinks;
}

// Collects direct and indirect predecessors with a stack instead of recursion. prmPredIDs is both
// the result and the record of visited steps, so a step reached by two paths is listed once and a
// loop in the links comes to an end. IDs already in it on entry are not followed further. With the
// links 1-2, 2-4, 1-3 and 3-4, step 4 gives 2, 3 and 1.
void BRHstWorkTeam::GetAllPred(const SQLNullableLong& prmMOStepID, const StepLinks& prmLinks,
                               std::vector<SQLNullableLong>& prmPredIDs)
{
    std::vector<SQLNullableLong> theOpen = {prmMOStepID};
    while (!theOpen.empty()) {
        const SQLNullableLong theSuccID = theOpen.back();
        theOpen.pop_back();
        for (const MCEnvelope<MOStepSuccPred>& theLinkE : prmLinks) {
            if (!(theLinkE->GetSuccID() == theSuccID))
                continue;
            const SQLNullableLong& thePredID = theLinkE->GetPredID();
            if (std::find(prmPredIDs.begin(), prmPredIDs.end(), thePredID) != prmPredIDs.end())
                continue;
            prmPredIDs.push_back(thePredID);
            theOpen.push_back(thePredID);
        }
    }
}

bool BRHstWorkTeam::IsAPredecessor(const SQLNullableLong& prmCandidateID, const SQLNullableLong& prmMOStepID,
                                   const StepLinks& prmLinks)
{
    // The list starts empty, so a step does not count as its own predecessor unless the links form
    // a loop.
    std::vector<SQLNullableLong> thePredIDs;
    GetAllPred(prmMOStepID, prmLinks, thePredIDs);
    return std::find(thePredIDs.begin(), thePredIDs.end(), prmCandidateID) != thePredIDs.end();
}

std::int32_t BRHstWorkTeam::GetNumberOfMOSForOB(const SQLNullableLong& prmOperationBlockID,
                                                const StepBlocks& prmBlocks)
{
    return static_cast<std::int32_t>(std::count_if(prmBlocks.begin(), prmBlocks.end(), [&](const auto& prmEntry) {
        return prmEntry.second == prmOperationBlockID;
    }));
}

void BRHstWorkTeam::ReadCascade(StepCascade& prmCascade)
{
    prmCascade.itsStepE = MOStepE();
    const BRMOStepStruct& theStep = prmCascade.itsStepE->Record();
    prmCascade.itsLinks = LinksOfMO(theStep.MOID, GetDBConnect());
    BRIterator<BRMOStep> theRows(GetDBConnect());
    theRows.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(theStep.MOID);
    // The reported step is left out, so that no loop over itsOthers changes it a second time.
    theRows.itsCondition.And(DBCondition("M_MOSTEP.MOSTEPID").NotEqualID(prmCascade.itsStepE->GetID()));
    std::vector<SQLNullableLong> theIDs;
    while (theRows.Next())
        theIDs.push_back((*theRows)->GetID());
    // The envelopes obtained here stay in itsOthers and are the ones that the cascade changes and
    // posts; the iterator only supplies the IDs.
    for (const SQLNullableLong& theID : theIDs) {
        MCEnvelope<BRMOStep> theOtherE = BRMOStep::GetByID(theID, GetDBConnect());
        if (theOtherE.IsNull())
            MCASSERTTEXT("!allMOS.IsNull()");
        prmCascade.itsBlocks[theID.Value()] = theOtherE->Record().OperationBlockID;
        prmCascade.itsOthers.push_back(theOtherE);
    }
    // The order read: by step number, then by ID.
    std::stable_sort(prmCascade.itsOthers.begin(), prmCascade.itsOthers.end(),
                     [](const MCEnvelope<BRMOStep>& prmAE, const MCEnvelope<BRMOStep>& prmBE) {
                         // The ID breaks ties, so steps with the same number are handled in the
                         // same order each time.
                         if (prmAE->Record().StepNumber != prmBE->Record().StepNumber)
                             return prmAE->Record().StepNumber < prmBE->Record().StepNumber;
                         return prmAE->GetID().Value() < prmBE->GetID().Value();
                     });
}

// Expects that UpdateMOStepQty has already run with the same prmReverse, since the tests here
// rebuild the former quantities from the new ones and the change. Predecessors come first, then
// the reduction, and last the increase with the excess that the reduction leaves.
void BRHstWorkTeam::CascadeQuantitiesOfMOSteps(double prmExcess, bool prmReverse)
{
    MCTRACE("BRHstWorkTeam::CascadeQuantitiesOfMOSteps");
    const ReportedChange theChange = GetReportedChange(prmReverse);
    StepCascade theCascade;
    ReadCascade(theCascade);
    const BRMOStep& theStep = *theCascade.itsStepE.GetPtr();
    const BRMOStepStruct& theRecord = theStep.Record();
    bool theRestart = true;
    // An over-rejection is being taken back: with a forecast of 5, a change of -8 and now 0
    // rejected, 0 + 8 = 8 stood before. What the predecessors were given to make again is not
    // withdrawn; a warning is logged instead.
    if (GetSysParamInt(SysParamNumber("MOD_OverReject")) != 0 && MCDouble::IsLess(theChange.itsRejected, 0.0)
        && MCDouble::IsGreater(MCDouble(theRecord.RejectedQty - theChange.itsRejected), theRecord.ForecastedReject)
        && !theCascade.itsStepE->IsFirstStep(false)) {
        LogWarning(MSG_CASCADE_SKIPPED, theRecord.MOCode);
        theRestart = false;
    }
    // Either the parameter or the team's own flag allows the restart, but both need a positive
    // over-rejection.
    if (theRestart
        && (GetSysParamInt(SysParamNumber("MOD_OverReject")) == RESTART_PREDECESSORS || itsRestartOnReject != 0)
        && MCDouble::IsGreater(itsOverReject, 0.0))
        RestartPredecessors(theCascade);
    // ReduceDownstream takes this by reference. A negative adjustment replaces it, and
    // IncreaseDownstream then adds nothing.
    double theExcess = MCDouble(prmExcess);
    ReduceDownstream(theCascade, theExcess);
    IncreaseDownstream(theCascade, theExcess);
}

// The predecessors make again, each by its multiplier and lot share, what
// was rejected beyond the forecast.
void BRHstWorkTeam::RestartPredecessors(StepCascade& prmCascade)
{
    for (const MCEnvelope<BRMOStep>& theOtherE : prmCascade.itsOthers) {
        if (!prmCascade.IsPredecessor(*theOtherE.GetPtr()))
            continue;
        BRMOStep& theOther = *theOtherE.GetPtr();
        const double theShare = prmCascade.LotShare(theOther, "multiplier > 0.0 && multiplier <= 1.0");
        if (IsZeroQty(prmCascade.itsStepE->Record().TotalQty))
            MCASSERTTEXT("theMOStepP->GetTotalQty() != 0");
        // Example: 4 rejected beyond the forecast, a multiplier of 2 and two lots on the block
        // give 4 * 2 * 0.5 = 4 for each lot.
        const double theQty = MCDouble(MCDouble(itsOverReject * theOther.Record().Multiplier) * theShare);
        if (!MCDouble::IsGreater(theQty, 0.0))
            continue;
        theOther.Record().ToProcessQty = RoundQty(AddedQty(theOther.Record().ToProcessQty, theQty));
        theOther.SetFromHst(false);
        theOther.SetMO(prmCascade.itsStepE->GetMO());
        theOther.InternalPost(false, SKIP_VALIDATIONS);
    }
}

// Steps downstream lose what the reported step ended short, or the
// successor adjustment asked for, which then stands for the excess.
void BRHstWorkTeam::ReduceDownstream(StepCascade& prmCascade, double& prmExcess)
{
    const BRMOStep& theStep = *prmCascade.itsStepE.GetPtr();
    const BRMOStepStruct& theRecord = theStep.Record();
    const int theShortEnd = GetSysParamInt(SysParamNumber("MOD_ShortEndAdjust"));
    // These tests apply only without a successor adjustment. An adjustment goes ahead even with
    // the parameter at 0.
    if (IsZeroQty(itsSuccessorAdjustment)) {
        if (theShortEnd == 0 || IsZeroQty(prmExcess))
            return;
        const double theReached = MCDouble(theRecord.ProcessedQty + theRecord.ToProcessQty);
        // A team is taken back from a step that had ended short. Example with a multiplier of 1:
        // total 100, 60 made, 0 left to process. Taking back 60 with no remainder given leaves an
        // excess of -60, 0 processed and 60 to process. As 60 is below 100, the steps downstream
        // are left as they are and a warning is logged.
        if (IsZeroQty(MCDouble(prmExcess + theRecord.ToProcessQty))
            && MCDouble::IsGreater(MCDouble(theRecord.TotalQty - theReached), 0.0)
            && !prmCascade.itsStepE->IsLastStep(false)) {
            LogWarning(MSG_CASCADE_SKIPPED, theRecord.MOCode);
            return;
        }
    }
    const bool theAdjusted = MCDouble::IsLess(itsSuccessorAdjustment, 0.0);
    // A short end means less made than was open, with the remainder at 0. Example: 60 made of 100
    // and a remainder of 0 give an excess of -40; the same 60 with a remainder of 40 reduce
    // nothing.
    const bool theShort = (itsAdjustShort != 0 || theShortEnd != 0) && IsZeroQty(itsRemainingQty)
                          && MCDouble::IsLess(prmExcess, 0.0);
    if (!theAdjusted && !theShort)
        return;
    if (theShortEnd == CASCADE_WARNS)
        LogWarning(MSG_SUCCESSORS_REDUCED);
    if (theAdjusted)
        prmExcess = MCDouble(itsSuccessorAdjustment);
    // A copy is sorted, so itsOthers keeps its order for the increase. The sort has to put the
    // lots of one block side by side, because the skip below counts positions and does not compare
    // blocks.
    std::vector<MCEnvelope<BRMOStep>> theSorted = prmCascade.itsOthers;
    std::sort(theSorted.begin(), theSorted.end(), IsLaterStep);
    double theCarry = 0.0;
    std::int32_t theSiblings = 0;
    for (auto theOtherItr = theSorted.begin(); theOtherItr != theSorted.end(); ++theOtherItr) {
        BRMOStep& theOther = *theOtherItr->GetPtr();
        if (!prmCascade.IsDownstream(theOther))
            continue;
        BRMOStepStruct& theOtherRecord = theOther.Record();
        const double theShare =
            prmCascade.LotShare(theOther, "lotSplittingMultiplier > 0.0 && lotSplittingMultiplier <= 1.0");
        const std::int32_t theLots = GetNumberOfMOSForOB(theOtherRecord.OperationBlockID, prmCascade.itsBlocks);
        const double theQty = MCDouble(prmExcess * theOtherRecord.Multiplier);
        const MCEnvelope<BROperation> theOperationE = BROperation::GetByID(theOtherRecord.OperationID, GetDBConnect());
        if (theOperationE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        if (theLots > 1 && theOperationE->Record().QtyEachLot > 0) {
            // Lots fill one after the other: a lot that the loss empties
            // passes the rest of it on to the next.
            if (IsZeroQty(theCarry)) {
                // A carry of zero marks the first lot of a block. It takes on the loss of the
                // whole block, so the lot share is not applied here.
                theCarry = theQty;
                theSiblings = theLots;
            }
            // Example: a loss of 15 over three lots with 10 each. The first gives -15 + 10 = -5
            // and is emptied, the second gives -5 + 10 = 5 and keeps 5, and the third is skipped
            // with its 10 untouched.
            theCarry = MCDouble(theCarry + theOtherRecord.ToProcessQty);
            if (MCDouble::IsLess(theCarry, 0.0)) {
                theOther.LeaveNothingToProcess();
                // Counts down the lots still ahead, so that the skip further down stops at the end
                // of the block.
                --theSiblings;
                PostWithAlternatives(*theOtherItr, 0, prmCascade, prmExcess);
                continue;
            }
            theOtherRecord.ToProcessQty = RoundQty(theCarry);
            PostWithAlternatives(*theOtherItr, 0, prmCascade, prmExcess);
            // Passes over the lots that the loss did not reach. The count starts at 1 because the
            // increment of the outer loop moves past the lot just handled.
            for (std::int32_t theSkipped = 1; theSkipped < theSiblings; ++theSkipped) {
                if (theOtherItr + 1 >= theSorted.end())
                    MCASSERTTEXT("mosItr < sortedMOSV.end()");
                else
                    ++theOtherItr;
            }
            theCarry = 0.0;
            continue;
        }
        // Outside the lot-by-lot case each step on the block bears its share: a loss of 40 over
        // two steps takes 20 from each. A result below the tolerance, negative ones included,
        // counts as nothing left.
        const double theNewQty = MCDouble(theOtherRecord.ToProcessQty + MCDouble(theQty * theShare));
        if (theNewQty < MCDouble::GetTolerance())
            theOther.LeaveNothingToProcess();
        else
            theOtherRecord.ToProcessQty = RoundQty(theNewQty);
        PostWithAlternatives(*theOtherItr, 0, prmCascade, prmExcess);
    }
}

// Steps downstream gain what the reported step made beyond its quantity,
// once it has nothing left to process (or at once with parameter 151).
void BRHstWorkTeam::IncreaseDownstream(StepCascade& prmCascade, double prmExcess)
{
    const BRMOStepStruct& theRecord = prmCascade.itsStepE->Record();
    const bool theWhileOpen = GetSysParamInt(SysParamNumber("MOD_OverProductionWhileOpen")) != 0;
    const int theOverProduction = GetSysParamInt(SysParamNumber("MOD_OverProduction"));
    if (theOverProduction == 0 || IsZeroQty(prmExcess))
        return;
    // An over-production is being taken back. Example with a multiplier of 1: total 100, 120 made,
    // nothing left to process. Taking back all 120 leaves 0 processed and an excess of -120, and 0
    // + 120 - 100 = 20 is above zero. What the steps downstream gained is not withdrawn; a warning
    // is logged instead.
    if (MCDouble::IsLess(prmExcess, 0.0)
        && MCDouble::IsGreater(MCDouble(MCDouble(theRecord.ProcessedQty - prmExcess) - theRecord.TotalQty), 0.0)
        && !prmCascade.itsStepE->IsLastStep(false)) {
        LogWarning(MSG_CASCADE_SKIPPED, theRecord.MOCode);
        return;
    }
    if (IsSet(theRecord.ToProcessQty) && !theWhileOpen)
        return;
    if (theOverProduction == CASCADE_WARNS)
        LogWarning(MSG_SUCCESSORS_INCREASED);
    for (const MCEnvelope<BRMOStep>& theOtherE : prmCascade.itsOthers) {
        if (theOtherE.IsNull())
            MCASSERTTEXT("!succMOS.IsNull()");
        BRMOStep& theOther = *theOtherE.GetPtr();
        if (!prmCascade.IsDownstream(theOther))
            continue;
        const double theShare = prmCascade.LotShare(theOther, "multiplier > 0.0 && multiplier <= 1.0");
        const double theQty = MCDouble(MCDouble(prmExcess * theOther.Record().Multiplier) * theShare);
        // A negative excess gives no positive quantity, so this loop does not lower a step; that
        // is left to ReduceDownstream.
        if (!MCDouble::IsGreater(theQty, 0.0))
            continue;
        theOther.Record().ToProcessQty = RoundQty(MCDouble(theOther.Record().ToProcessQty + theQty));
        theOther.SetMO(prmCascade.itsStepE->GetMO());
        // The reduction posts its steps with flags of 0, whereas these posts skip validations.
        PostWithAlternatives(theOtherE, SKIP_VALIDATIONS, prmCascade, prmExcess);
    }
}

// The changed step recomputes its own forecasts; its alternative group follows.
void BRHstWorkTeam::PostWithAlternatives(const MCEnvelope<BRMOStep>& prmStepE, int prmFlags, StepCascade& prmCascade,
                                         double prmExcess)
{
    prmStepE->SetFromHst(false);
    prmStepE->InternalPost(false, prmFlags);
    // The excess handed on is that of the whole cascade, not the change of this one step.
    // CascadeQuantitiesAlternate scales it for each alternative step itself.
    if (!prmStepE->Record().AltMOStepID.IsNull())
        CascadeQuantitiesAlternate(prmStepE->Record().AltMOStepID, prmCascade.itsDoneGroups, prmExcess,
                                   prmCascade.itsStepE);
}

void BRHstWorkTeam::CascadeQuantitiesAlternate(const SQLNullableLong& prmAltMOStepID,
                                               std::vector<SQLNullableLong>& prmDoneGroups, double prmExcess,
                                               const MCEnvelope<BRMOStep>& prmStepE)
{
    MCTRACE("BRHstWorkTeam::CascadeQuantitiesAlternate");
    const MCEnvelope<BRAltMOStep> theAltE = BRAltMOStep::GetByID(prmAltMOStepID, GetDBConnect());
    if (theAltE.IsNull()) {
        MCASSERTTEXT("!altMOS.IsNull()");
        return;
    }
    BRIterator<BRAltMOStepRoute> theRoute(GetDBConnect());
    theRoute.itsCondition =
        DBCondition("M_ALTMOSTEPROUTE.ALTMOSTEPROUTEID").EqualID(theAltE->Record().AltMOStepRouteID);
    if (!theRoute.Next()) {
        MCASSERTTEXT("Default assertion failed");
        return;
    }
    const SQLNullableLong theGroupID = (*theRoute)->GetAltMOStepGroupID();
    // Several changed steps can lead to the same group. Without this test each of them would apply
    // the full excess to the group again.
    if (std::find(prmDoneGroups.begin(), prmDoneGroups.end(), theGroupID) != prmDoneGroups.end())
        return;
    prmDoneGroups.push_back(theGroupID);
    BRIterator<BRAltMOStepRoute> theRoutes(GetDBConnect());
    theRoutes.itsCondition = DBCondition("M_ALTMOSTEPROUTE.ALTMOSTEPGROUPID").EqualID(theGroupID);
    std::vector<SQLNullableLong> theRouteIDs;
    while (theRoutes.Next())
        theRouteIDs.push_back((*theRoutes)->GetID());
    const BRMOStepStruct& theStep = prmStepE->Record();
    // The reported step's total without its multiplier: the base against which the excess is
    // measured for the alternative steps.
    const double theStepUnits = MCDouble(MCDouble::Divide(theStep.TotalQty, theStep.Multiplier));
    for (const SQLNullableLong& theRouteID : theRouteIDs) {
        BRIterator<BRAltMOStep> theSteps(GetDBConnect());
        theSteps.itsCondition = DBCondition("M_ALTMOSTEP.ALTMOSTEPROUTEID").EqualID(theRouteID);
        std::vector<SQLNullableLong> theStepIDs;
        while (theSteps.Next())
            theStepIDs.push_back((*theSteps)->GetID());
        for (const SQLNullableLong& theStepID : theStepIDs) {
            const MCEnvelope<BRAltMOStep> theChangedE = BRAltMOStep::GetByID(theStepID, GetDBConnect());
            if (theChangedE.IsNull()) {
                MCASSERTTEXT("!altMOSChange.IsNull()");
                continue;
            }
            BRAltMOStepStruct& theChanged = theChangedE->Record();
            const double theUnits = MCDouble(MCDouble::Divide(theChanged.TotalQty, theChanged.Multiplier));
            // Example: the reported step has 100 units and an excess of -40. An alternative step
            // with a total of 100 and a multiplier of 2 has 50 units. 50 * -40 / 100 gives -20
            // units, times 2 is -40, so 100 to process become 60.
            const double theShare = MCDouble(MCDouble::Divide(MCDouble(theUnits * prmExcess), theStepUnits));
            theChanged.ToProcessQty =
                RoundQty(AddedQty(theChanged.ToProcessQty, MCDouble(theShare * theChanged.Multiplier)));
            theChangedE->InternalPost(false, 0);
        }
    }
}

void BRHstWorkTeam::ReportPredecessors()
{
    MCTRACE("BRHstWorkTeam::ReportPredecessors");
    // A generated team stops here. The loop below already covers indirect predecessors, so a
    // generated team that went on would report them once more.
    if (GetSysParamInt(SysParamNumber("MOD_ReportPredecessors")) == 0 || itsAutoGenerated)
        return;
    const BRMOStepStruct& theStep = MOStep().Record();
    const MCEnvelope<BROperationBlock> theBlockE = BROperationBlock::GetByID(theStep.OperationBlockID, GetDBConnect());
    if (theBlockE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    if (theBlockE->Record().CountPoint == 0)
        return;
    StepCascade theCascade;
    ReadCascade(theCascade);
    // Rejected pieces count as well, since the predecessors had to supply them too.
    const double theDone = MCDouble(theStep.ProcessedQty + theStep.RejectedQty);
    for (const MCEnvelope<BRMOStep>& thePredE : theCascade.itsOthers) {
        if (thePredE.IsNull())
            MCASSERTTEXT("!predMOS.IsNull()");
        if (!theCascade.IsPredecessor(*thePredE.GetPtr()) || thePredE->IsCompleted())
            continue;
        const BRMOStepStruct& thePred = thePredE->Record();
        MCEnvelope<BRHstWorkTeam> theTeamE(Create(GetDBConnect()));
        BRHstWorkTeam& theTeam = *theTeamE.GetPtr();
        double theTarget = 0.0;
        // While the step is still open, the predecessor advances in proportion to the totals: 50
        // done of 100 and a predecessor total of 200 give a target of 100, and with 30 processed
        // there 70 are reported. Once nothing is left, the multipliers replace the totals, so the
        // target follows what was really made: 90 done with multipliers of 2 for the predecessor
        // and 1 here give 180.
        if (IsSet(theStep.ToProcessQty)) {
            theTarget = MCDouble(MCDouble::Divide(MCDouble(theDone * thePred.TotalQty), theStep.TotalQty));
        } else {
            // Nothing left here: the predecessor is reported finished.
            theTarget = MCDouble(MCDouble::Divide(MCDouble(theDone * thePred.Multiplier), theStep.Multiplier));
            // The remainder of 0 goes with the team, so the predecessor is not left waiting for
            // pieces that this step no longer needs.
            theTeam.itsRemainingQty = 0.0;
        }
        BRHstWorkTeamStruct& theRecord = theTeam.Record();
        const double theMissing = MCDouble(theTarget - thePred.ProcessedQty);
        // A predecessor that is already ahead of the target still gets a team, with a quantity of
        // 0.
        theRecord.Qty = MCDouble::IsGreater(theMissing, 0.0) ? theMissing : 0.0;
        theRecord.MOStepID = thePredE->GetID();
        theRecord.StartDate = MCDateTime::LocalStandardNow().Value();
        theRecord.EndDate = MCDateTime::LocalStandardNow().Value();
        // Set before the post, so that ReportPredecessors already finds the mark if it runs for
        // the new team.
        theTeam.itsAutoGenerated = true;
        theRecord.Qty = RoundQty(theRecord.Qty);
        theTeam.InternalPost(false, 0);
    }
}
