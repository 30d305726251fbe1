// A route switch: the steps of the route the MO leaves go with their planned
// material; the alternative steps of the route it takes become steps with
// planned material copied from their alternative transactions; the MO's step
// links and indivisible sets are made again from the process.
#include "BRMO.h"

#include "AltTransaction.h"
#include "BRAltMOStep.h"
#include "BRAltMOStepGroup.h"
#include "BRAltMOStepRoute.h"
#include "BRDeleteIterator.h"
#include "BRErrObj.h"
#include "BRIndvisOprBlk.h"
#include "BRIterator.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRProcess.h"
#include "BRTransaction.h"
#include "IndvisMOStep.h"
#include "MCOREdebug.h"
#include "MOStepSuccPred.h"
#include "SQLNullIndicator.h"

#include <algorithm>
#include <cstdio>

namespace {

// Looks only at the steps in memory, so the answer depends on what was loaded: once
// DeleteStepsOfRoute has run, the alternative steps of the route left count as not realised.
bool IsRealised(const BRMO::StepList& prmSteps, const SQLNullableLong& prmAltMOStepID)
{
    return std::any_of(prmSteps.begin(), prmSteps.end(), [&prmAltMOStepID](const MCEnvelope<BRMOStep>& prmStepE) {
        return prmStepE->Record().AltMOStepID == prmAltMOStepID;
    });
}

} // namespace

// The order matters. The old route's steps go first, so that LoadAllMOSteps reads only what stays.
// The alternative steps are then realised and the route marks changed, and only after that can
// CleanAllMOStepV tell which steps to drop. Transactions and step links come last, as they build
// on steps already written.
void BRMO::SwitchRoute(const SQLNullableLong& prmOldRouteID, const SQLNullableLong& prmNewRouteID)
{
    MCTRACE("BRMO::SwitchRoute");
    // Links and sets go for the whole MO, not just for the old route, because they are built
    // afresh below from all the steps that remain.
    BRDeleteIterator<MOStepSuccPred> theStepLinks(GetDBConnect());
    theStepLinks.itsCondition = DBCondition("M_MOSTEPSUCCPRED.MOID").EqualID(GetID());
    theStepLinks.DeleteAll();
    BRDeleteIterator<IndvisMOStep> theSets(GetDBConnect());
    theSets.itsCondition = DBCondition("M_INDVISMOSTEP.MOID").EqualID(GetID());
    theSets.DeleteAll();
    DeleteStepsOfRoute(prmOldRouteID);

    StepList theSteps;
    LoadAllMOSteps(theSteps);
    // theSteps now also holds unsaved steps for routes not taken, the old one included. They are
    // needed: through their block IDs CleanAllMOStepV finds the blocks, links and groups to take
    // out of the process's routing.
    StepList theNewRouteSteps = RealiseAltSteps(theSteps, prmNewRouteID);

    BlockList theRouting;
    LinkList theLinks;
    GroupList theGroups;
    ReadRouting(Process(), theRouting, theLinks, theGroups);
    BlockList theBlocks;
    Process().GetAllOperationBlocks(theBlocks);
    BlockList theNoBlocks;
    AggregationRoutingModification(theBlocks, theNoBlocks, theLinks);

    // Both marks must be written before CleanAllMOStepV, which looks up the route of each step
    // again and keeps the step only if that route is active.
    ActivateRoute(prmOldRouteID, false);
    const MCEnvelope<BRAltMOStepRoute> theNewE = ActivateRoute(prmNewRouteID, true);
    const MCEnvelope<BRAltMOStepGroup> theGroupE =
        BRAltMOStepGroup::GetByID(theNewE->GetAltMOStepGroupID(), GetDBConnect());
    if (theGroupE.IsNull())
        MCASSERTTEXT("Default assertion failed");
    theGroupE->SetAltMOSType(1);
    theGroupE->PostUpdate(DBCondition("M_ALTMOSTEPGROUP.ALTMOSTEPGROUPID").EqualID(theGroupE->GetID()));

    // Runs while the steps and groups are still complete; CleanAllMOStepV shortens both lists.
    GenerateIndivis(theSteps, theGroups);
    // A switch handles no BOM lines here; the empty list only fills the parameter of
    // CleanAllMOStepV.
    BOMLineList theNoLines;
    CleanAllMOStepV(theSteps, theBlocks, theLinks, theGroups, theNoLines);
    // Steps of inactive routes have left the list by now and so are not written. Those of the
    // route taken are posted a second time, after the calls that worked on them since
    // RealiseAltSteps.
    for (const MCEnvelope<BRMOStep>& theStepE : theSteps)
        theStepE->InternalPost(false, SKIP_VALIDATIONS);
    // Only the newly made steps are passed, because this adds transactions without looking for
    // existing ones; steps that stayed would get theirs twice.
    AssociateTransaction(theNewRouteSteps);
    // Takes theLinks after the cleaning, when the links to blocks of inactive routes are gone.
    GeneratePredSucc(theSteps, theLinks);
}

// Each step of the route goes after its planned and realised material.
void BRMO::DeleteStepsOfRoute(const SQLNullableLong& prmRouteID)
{
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(GetID());
    // Keeps out steps that come from no alternative step; they belong to no route and outlast the
    // switch.
    theSteps.itsCondition.And(DBCondition("M_MOSTEP.ALTMOSTEPID").NotEqualID(SQLNullableLong()));
    // The steps are gathered in full before the first delete, so no row is removed while the
    // iterator still reads. A missing alternative step also fails the call before this method has
    // deleted anything.
    StepList theOnRoute;
    while (theSteps.Next()) {
        const MCEnvelope<BRMOStep> theStepE = *theSteps;
        const MCEnvelope<BRAltMOStep> theAltE = BRAltMOStep::GetByID(theStepE->Record().AltMOStepID, GetDBConnect());
        if (theAltE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        if (theAltE->Record().AltMOStepRouteID == prmRouteID)
            theOnRoute.push_back(theStepE);
    }
    for (const MCEnvelope<BRMOStep>& theStepE : theOnRoute) {
        BRIterator<BRTransaction> theTransactions(GetDBConnect());
        theTransactions.itsCondition = DBCondition("M_TRANSACTION.MOSTEPID").EqualID(theStepE->GetID());
        std::vector<MCEnvelope<BRTransaction>> theFound;
        while (theTransactions.Next())
            theFound.push_back(*theTransactions);
        // Transactions refer to the step through MOSTEPID, so they must go while the step is still
        // there.
        for (const MCEnvelope<BRTransaction>& theTransactionE : theFound)
            theTransactionE->InternalDelete(false);
        theStepE->InternalDelete(false);
    }
}

// A new step for every alternative step that no step realises; those of the
// route taken are written now and returned, the others wait unsaved in
// prmSteps until the steps of inactive routes are dropped.
BRMO::StepList BRMO::RealiseAltSteps(StepList& prmSteps, const SQLNullableLong& prmRouteID)
{
    BRIterator<BRAltMOStep> theAltSteps(GetDBConnect());
    theAltSteps.itsCondition = DBCondition("M_ALTMOSTEP.MOID").EqualID(GetID());
    // Gathered in full before any step is made, so that IsRealised tests against the steps passed
    // in and not those added below.
    std::vector<MCEnvelope<BRAltMOStep>> theFree;
    while (theAltSteps.Next()) {
        if (!IsRealised(prmSteps, (*theAltSteps)->GetID()))
            theFree.push_back(*theAltSteps);
    }
    const MCEnvelope<BRMO> theSelfE(this);
    StepList theNewRouteSteps;
    for (const MCEnvelope<BRAltMOStep>& theAltE : theFree) {
        const MCEnvelope<BRMOStep> theStepE = StepOfAltStep(*theAltE.GetPtr());
        if (theAltE->Record().AltMOStepRouteID == prmRouteID) {
            theStepE->SetMO(theSelfE);
            // Posted at once because AssociateTransaction later puts this step's ID into the
            // transactions it makes.
            theStepE->InternalPost(false, 0);
            theNewRouteSteps.push_back(theStepE);
        }
        prmSteps.push_back(theStepE);
    }
    return theNewRouteSteps;
}

// Builds the step in memory and leaves posting to the caller. Quantities are copied from the
// alternative step, not computed from the MO, while status and status date follow the MO as it
// stands now.
MCEnvelope<BRMOStep> BRMO::StepOfAltStep(const BRAltMOStep& prmAltStep)
{
    const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(GetDBConnect()));
    if (theStepE.IsNull())
        MCASSERTTEXT("!mosE.IsNull()");
    const BRAltMOStepStruct& theAlt = prmAltStep.Record();
    BRMOStepStruct& theStep = theStepE->Record();
    theStep.AltMOStepID = prmAltStep.GetID();
    // A description too long for the field is cut to fit and still ends with a null character.
    std::snprintf(theStep.Description, sizeof(theStep.Description), "%s", theAlt.Description);
    theStep.Multiplier = theAlt.Multiplier;
    theStep.MultiplierType = theAlt.MultiplierType;
    theStep.OperationBlockID = theAlt.OperationBlockID;
    theStep.OperationID = theAlt.OperationID;
    theStep.PlannedStartDate = theAlt.PlannedStartDate;
    theStep.PlannedEndDate = theAlt.PlannedEndDate;
    theStep.StepNumber = theAlt.StepNumber;
    theStep.ToProcessQty = theAlt.ToProcessQty;
    theStep.TotalQty = theAlt.TotalQty;
    // The MO's sets were deleted at the start of the switch, so the step begins in none.
    theStep.IndvisMOStepID = SQLNullableLong(INV_ID);
    std::snprintf(theStep.MOCode, sizeof(theStep.MOCode), "%s", Record().Code);
    theStep.MOID = GetID();
    theStep.StatusDate = Record().StatusDate;
    theStep.MOStepStatus = BRMOStep::ConvertMOToMOStepStatus(Record().MOStatus);
    // Read by its ID, because SwitchRoute loads the process's blocks only after the steps are
    // realised.
    const MCEnvelope<BROperationBlock> theBlockE = BROperationBlock::GetByID(theAlt.OperationBlockID, GetDBConnect());
    if (theBlockE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // Needs the ToProcessQty copied above, as the proportional reject is a share of it. The lot
    // count of 1 makes the constant reject count in full.
    ComputeForecastedReject(*theStepE.GetPtr(), *theBlockE.GetPtr(), 1);
    return theStepE;
}

// The route's row is written with its new mark; a route that is not there
// fails the switch.
MCEnvelope<BRAltMOStepRoute> BRMO::ActivateRoute(const SQLNullableLong& prmRouteID, bool prmActive)
{
    const MCEnvelope<BRAltMOStepRoute> theRouteE = BRAltMOStepRoute::GetByID(prmRouteID, GetDBConnect());
    if (theRouteE.IsNull())
        MCASSERTTEXT("Default assertion failed");
    theRouteE->SetActiveRoute(prmActive ? 1 : 0);
    // The condition limits the update to this one route. The route is handed back so that
    // SwitchRoute can reach its group.
    theRouteE->PostUpdate(DBCondition("M_ALTMOSTEPROUTE.ALTMOSTEPROUTEID").EqualID(theRouteE->GetID()));
    return theRouteE;
}

// The steps must have been written before, since their IDs go into the new transactions. A second
// call for the same step would add a second set of material.
void BRMO::AssociateTransaction(const StepList& prmSteps)
{
    MCTRACE("BRMO::AssociateTransaction");
    for (const MCEnvelope<BRMOStep>& theStepE : prmSteps) {
        const BRMOStepStruct& theStep = theStepE->Record();
        if (theStep.AltMOStepID.IsNull())
            continue;
        BRIterator<AltTransaction> theAltTransactions(GetDBConnect());
        theAltTransactions.itsCondition = DBCondition("M_ALTTRANSACTION.ALTMOSTEPID").EqualID(theStep.AltMOStepID);
        while (theAltTransactions.Next()) {
            const AltTransaction& theAlt = *(*theAltTransactions).GetPtr();
            const MCEnvelope<BRTransaction> theTransactionE(BRTransaction::Create(GetDBConnect()));
            if (theTransactionE.IsNull())
                MCASSERTTEXT("!trnP.IsNull()");
            BRTransactionStruct& theRecord = theTransactionE->Record();
            theRecord.ItemID = theAlt.GetItemID();
            theRecord.UOMID = theAlt.GetUOMID();
            theRecord.MOID = theAlt.GetMOID();
            theRecord.Qty = theAlt.GetQty();
            theRecord.ConsumptionType.itsValue = theAlt.GetConsumptionType();
            // The alternative transaction marks a missing consumption type with -1, while the
            // record marks it with the null indicator, so the indicator has to be set to match the
            // value.
            if (theAlt.GetConsumptionType() == -1)
                SQLSetNullIndicator(theRecord.ConsumptionType.itsIndicator);
            else
                SQLSetNotNullIndicator(theRecord.ConsumptionType.itsIndicator);
            theRecord.PctRequired = theAlt.GetPctRequired();
            theRecord.TransactionType = theAlt.GetTransactionType();
            theRecord.MulQtyUOM = theAlt.GetMulQtyUOM();
            theRecord.MOStepID = theStepE->GetID();
            // For a step made by StepOfAltStep this is the status date of the MO.
            theRecord.TransactionDate = theStep.StatusDate;
            theTransactionE->InternalPost(false, 0);
        }
    }
}
