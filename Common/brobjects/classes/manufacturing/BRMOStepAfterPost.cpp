// What follows the post of a stored step: its status and status date, its
// planned material, its successors, its MO's status, quantities and planned
// dates, the schedule records of a completed step, its step group and its
// alternative route. A new step is built by its MO and needs none of this.
#include "BRMOStep.h"

#include "AltStepRoute.h"
#include "BRAltMOStep.h"
#include "BRBaseMemIterator.h"
#include "BRBOMItem.h"
#include "BRClientContext.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStepGroup.h"
#include "BRObjectTypeRegistry.h"
#include "BRTransaction.h"
#include "HeldObject.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLNullIndicator.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <vector>

namespace {


// The MO posted by its step to take its planned dates over, and ordinary
// again afterwards: the MO stays in the session for its later posts.
class MOPostFromStep {
public:
    explicit MOPostFromStep(BRMO& prmMO) : itsMO(prmMO) { itsMO.SetPostContext(BRMO::POST_FROM_STEP); }
    ~MOPostFromStep() { itsMO.SetPostContext(0); }
    MOPostFromStep(const MOPostFromStep&) = delete;
    MOPostFromStep& operator=(const MOPostFromStep&) = delete;

private:
    BRMO& itsMO;
};

bool IsStepDateCleared(std::time_t prmNew, std::time_t prmSaved)
{
    return prmNew == 0 && prmSaved != 0;
}

} // namespace

void BRMOStep::AfterPost()
{
    MCTRACE("BRMOStep::AfterPost");
    if (const BRMOStepStruct* theSavedP = Saved()) {
        // Kept apart: the posts below may write the step's saved record anew.
        const BRMOStepStruct theSaved = *theSavedP;
        BRMOStepStruct& theRecord = Record();
        bool theCompleted = theRecord.MOStepStatus == MOS_COMPLETED && theSaved.MOStepStatus != MOS_COMPLETED;
        MO();
        if (IsInterfaceMode())
            TakeInterfaceStatus();
        FollowQuantityChange(theSaved, theCompleted);
        if (theRecord.MOStepStatus != theSaved.MOStepStatus)
            FollowStatusChange();
        PassPlannedDatesToMO(theSaved);
        if (theRecord.PlannedEndDate != theSaved.PlannedEndDate && theRecord.SchEndDate == 0)
            RedateForecasts();
        if (IsStepDateCleared(theRecord.PlannedStartDate, theSaved.PlannedStartDate)) {
            if (!theCompleted)
                RemoveSchWorkTeams();
            RemoveSchConstraints();
        }
        FollowUpMO(theSaved);
        if (theCompleted)
            CleanUpCompletion(theSaved);
        PassToAlternativeStep(theSaved, theCompleted);
    }
    DeleteEmptiedNote();
}

// The machine that a client reports the step on gives its status; otherwise
// the reported quantities do.
void BRMOStep::TakeInterfaceStatus()
{
    BRMOStepStruct& theRecord = Record();
    if (!itsMachineID.IsNull())
        UpdateMachineStatus();
    else if (IsZeroQty(theRecord.ToProcessQty))
        theRecord.MOStepStatus = MOS_COMPLETED;
    else if (MCDouble(theRecord.ProcessedQty + theRecord.RejectedQty) > 0.0)
        theRecord.MOStepStatus = MOS_STARTED;
}

void BRMOStep::FollowQuantityChange(const BRMOStepStruct& prmSaved, bool& prmCompleted)
{
    BRMOStepStruct& theRecord = Record();
    const bool theToProcessChanged = IsChangedQty(theRecord.ToProcessQty, prmSaved.ToProcessQty);
    if (!theToProcessChanged && !IsChangedQty(theRecord.ProcessedQty, prmSaved.ProcessedQty))
        return;
    if (IsZeroQty(theRecord.ToProcessQty)) {
        theRecord.MOStepStatus = MOS_COMPLETED;
        prmCompleted = true;
    }
    if (IsInterfaceMode()) {
        if (IsLastStep(false))
            ReportProductionAtLastStep(prmSaved);
        return;
    }
    if (theToProcessChanged && IsZeroQty(prmSaved.ToProcessQty) && MCDouble(theRecord.ToProcessQty) > 0.0) {
        // Reopened: inside the MO's post the MO makes the material.
        if (IsMOBeingPosted()) {
            const bool theInterrupted = itsMOE->Record().MOStatus == MO_INTERRUPTED;
            theRecord.MOStepStatus = theInterrupted ? MOS_INTERRUPTED : MOS_IDLE;
        } else {
            RegenerateMaterial(false);
            if (theRecord.MOStepStatus != MOS_INTERRUPTED)
                theRecord.MOStepStatus = MOS_IDLE;
        }
    } else if (theToProcessChanged && !IsMOBeingPosted() && !itsFromHst) {
        RescaleForecasts();
    }
    if (MCDouble(prmSaved.ProcessedQty) > 0.0 && IsZeroQty(theRecord.ProcessedQty)
        && theRecord.MOStepStatus != MOS_RELEASED && theRecord.MOStepStatus != MOS_INTERRUPTED)
        theRecord.MOStepStatus = MOS_NOT_STARTED;
}

// The step's transactions made again from its block's lines, of every kind
// or only of what the block produces.
void BRMOStep::RegenerateMaterial(bool prmProducedOnly)
{
    BRIterator<BRBOMItem> theLines(GetDBConnect());
    theLines.itsCondition = DBCondition("M_BOMITEM.OPERATIONBLOCKID").EqualID(Record().OperationBlockID);
    if (prmProducedOnly)
        theLines.itsCondition.And(DBCondition("M_BOMITEM.BOMITEMTYPE").EqualLong(BRBOMItem::PRODUCED));
    std::vector<MCEnvelope<BRBOMItem>> theFound;
    while (theLines.Next())
        theFound.push_back(*theLines);
    for (const MCEnvelope<BRBOMItem>& theLineE : theFound)
        GenerateTransactionForBOMItem(theLineE);
}

void BRMOStep::RescaleForecasts()
{
    BRVectorMgr<BRTransaction> theForecasts;
    for (const MCEnvelope<BRTransaction>& theForecastE : Forecasts())
        theForecasts.AppendLoadedElement(MCEnvelope<BRAPIObj>(theForecastE));
    UpdateTrnQty(theForecasts);
}

// The MO's production is reported at its last step: what was processed now
// becomes a production of the MO's item, and the step's planned production
// follows what is left to process.
void BRMOStep::ReportProductionAtLastStep(const BRMOStepStruct& prmSaved)
{
    const BRMOStepStruct& theRecord = Record();
    const BRMOStruct& theMO = itsMOE->Record();
    if (IsChangedQty(theRecord.ProcessedQty, prmSaved.ProcessedQty)) {
        const MCEnvelope<BRTransaction> theProductionE(BRTransaction::Create(GetDBConnect()));
        BRTransactionStruct& theProduction = theProductionE->Record();
        theProduction.ItemID = theMO.ItemID;
        theProduction.UOMID = theMO.UOMID;
        theProduction.MOStepID = GetID();
        theProduction.MOID = theRecord.MOID;
        theProduction.TransactionDate = itsFollowUpDate != 0 ? itsFollowUpDate : GetCurrentDate().Value();
        theProduction.Qty = MCDouble(theRecord.ProcessedQty) - prmSaved.ProcessedQty;
        theProduction.ConsumptionType.itsValue = 0;
        SQLSetNotNullIndicator(theProduction.ConsumptionType.itsIndicator);
        theProduction.TransactionType = BRTransaction::TRN_PRODUCTION;
        const double theRemaining = theRecord.ToProcessQty;
        static_cast<BRAPIObj&>(*theProductionE.GetPtr()).SetBRFieldValue("RemainingQty", &theRemaining);
        PostMaterial(theProductionE);
        return;
    }
    if (!IsChangedQty(theRecord.ToProcessQty, prmSaved.ToProcessQty))
        return;
    BRIterator<BRTransaction> thePlanned(GetDBConnect());
    thePlanned.itsCondition = DBCondition("M_TRANSACTION.MOSTEPID").EqualID(GetID());
    thePlanned.itsCondition.And(DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(BRTransaction::TRN_TO_PRODUCE));
    thePlanned.itsCondition.And(DBCondition("M_TRANSACTION.ITEMID").EqualID(theMO.ItemID));
    if (!thePlanned.Next()) {
        // Nothing left to process needs no planned production.
        if (!IsZeroQty(theRecord.ToProcessQty))
            RegenerateMaterial(true);
        return;
    }
    const MCEnvelope<BRTransaction> thePlannedE = *thePlanned;
    if (theRecord.MOStepStatus == MOS_COMPLETED) {
        thePlannedE->InternalDelete(false);
        return;
    }
    thePlannedE->Record().Qty = theRecord.ToProcessQty;
    PostMaterial(thePlannedE);
}

void BRMOStep::FollowStatusChange()
{
    BRMOStepStruct& theRecord = Record();
    switch (theRecord.MOStepStatus) {
    case MOS_NOT_STARTED:
    case MOS_SCHEDULED:
    case MOS_STARTED:
    case MOS_IDLE:
        theRecord.StatusDate = GetCurrentDate().Value();
        break;
    case MOS_COMPLETED:
        CompleteStatus();
        break;
    default:
        // Released, interrupted and planned steps keep the date the client gave.
        break;
    }
    AddTransferDelayToSucc();
}

// A completed step is dated by the last end of its reported work (the
// schedule's history teams, read by their type's name), has nothing left to
// process, and leaves its group.
void BRMOStep::CompleteStatus()
{
    BRMOStepStruct& theRecord = Record();
    BRBaseMemIterator theTeams(GetObjectTypeIDByName("HstWorkTeam"), GetDBConnect());
    theTeams.itsCondition = DBCondition("M_HSTWORKTEAM.MOSTEPID").EqualID(GetID());
    const std::time_t theLastEnd = theTeams.MaxDate("M_HSTWORKTEAM.ENDDATE");
    theRecord.StatusDate = theLastEnd != 0 ? theLastEnd : GetCurrentDate().Value();
    LeaveNothingToProcess();
    const SQLNullableLong theGroupID = theRecord.MOStepGroupID;
    LeaveGroup();
    // The cleared reference is written before the row of a group that went.
    if (!theGroupID.IsNull() && BRMOStepGroup::GetByID(theGroupID, GetDBConnect()).IsNull())
        SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
}

// Planned dates from outside reach the MO through its first and last steps;
// a cleared planned date clears the schedule instead.
void BRMOStep::PassPlannedDatesToMO(const BRMOStepStruct& prmSaved)
{
    BRMOStepStruct& theRecord = Record();
    if (!BRClientContext::IsZQVInterface())
        return;
    if (theRecord.PlannedStartDate == prmSaved.PlannedStartDate && theRecord.PlannedEndDate == prmSaved.PlannedEndDate)
        return;
    if (IsStepDateCleared(theRecord.PlannedEndDate, prmSaved.PlannedEndDate)
        || IsStepDateCleared(theRecord.PlannedStartDate, prmSaved.PlannedStartDate)) {
        theRecord.SchStartDate = 0;
        theRecord.SchEndDate = 0;
        return;
    }
    if (IsMOBeingPosted())
        return;
    const bool theZQV = BRClientContext::IsZQVClient();
    const bool theByNumber = theRecord.StepNumber != 0;
    BRMOStruct& theMO = itsMOE->Record();
    bool thePassed = false;
    if (theRecord.PlannedEndDate != theMO.PlannedEndDate && !theZQV && IsLastStep(theByNumber)) {
        theMO.PlannedEndDate = theRecord.PlannedEndDate;
        thePassed = true;
    }
    if (theRecord.PlannedStartDate != theMO.PlannedStartDate && IsFirstStep(theByNumber)) {
        if (!theZQV) {
            theMO.PlannedStartDate = theRecord.PlannedStartDate;
            thePassed = true;
        }
        if (theMO.PlannedEndDate == 0) {
            theMO.PlannedEndDate = theRecord.PlannedStartDate;
            thePassed = true;
        }
    }
    if (!thePassed)
        return;
    const MOPostFromStep theFromStep(*itsMOE.GetPtr());
    itsMOE->InternalPost(false, SKIP_VALIDATIONS);
}

// An unscheduled step's forecasts fall due at its planned end.
void BRMOStep::RedateForecasts()
{
    const std::time_t theDate = Record().PlannedEndDate != 0 ? Record().PlannedEndDate : GetCurrentDate().Value();
    for (const MCEnvelope<BRTransaction>& theForecastE : Forecasts()) {
        theForecastE->Record().TransactionDate = theDate;
        PostMaterial(theForecastE);
    }
}

// The MO derives its status from its steps and counts what is in process.
void BRMOStep::FollowUpMO(const BRMOStepStruct& prmSaved)
{
    if (IsMOBeingPosted())
        return;
    const BRMOStepStruct& theRecord = Record();
    BRMO& theMO = *itsMOE.GetPtr();
    bool thePost = false;
    if (theRecord.MOStepStatus != prmSaved.MOStepStatus) {
        theMO.EvalStatus();
        if (theMO.IsCompleted())
            theMO.Record().ToProcessQty = 0.0;
        thePost = true;
    }
    if ((IsChangedQty(theRecord.ProcessedQty, prmSaved.ProcessedQty)
         || IsChangedQty(theRecord.RejectedQty, prmSaved.RejectedQty))
        && UpdateMOInProcessQty())
        thePost = true;
    if (thePost)
        theMO.InternalPost(false, SKIP_VALIDATIONS);
}

// A completed step leaves no schedule, levelling, move or forecast behind.
void BRMOStep::CleanUpCompletion(const BRMOStepStruct& prmSaved)
{
    if (prmSaved.SchStartDate != 0) {
        RemoveSchWorkTeams();
        RemoveSchConstraints();
    }
    if (prmSaved.LeveledStartDate != 0) {
        RemoveLvlWorkTeams();
        RemoveLvlConstraints();
    }
    RemoveUserMOStepMoves();
    // From outside the planned consumptions stay for the reports to realise.
    const bool theBothTypes =
        GetSysParamInt(SysParamNumber("MOD_ZQVInterface")) == 0 && GetSysParamInt(SysParamNumber("MOD_ZQVClient")) == 0;
    for (const MCEnvelope<BRTransaction>& theForecastE :
         Forecasts(theBothTypes ? -1 : BRTransaction::TRN_TO_PRODUCE)) {
        if (!IsBeingDeleted(theForecastE->GetID(), BRTransaction::TABLE_ID))
            theForecastE->InternalDelete(false);
    }
}

// The alternative step follows what its step has left to process, and a
// step that starts fixes the route it lies on.
void BRMOStep::PassToAlternativeStep(const BRMOStepStruct& prmSaved, bool prmCompleted)
{
    const BRMOStepStruct& theRecord = Record();
    if (theRecord.AltMOStepID.IsNull())
        return;
    const bool theReopened = IsZeroQty(prmSaved.ToProcessQty) && MCDouble(theRecord.ToProcessQty) > 0.0;
    if (prmCompleted || theReopened) {
        MCEnvelope<BRAltMOStep> theAltE;
        HeldObject(*this, theAltE, theRecord.AltMOStepID).Record().ToProcessQty =
            prmCompleted ? 0.0 : theRecord.ToProcessQty;
        theAltE->InternalPost(false, SKIP_VALIDATIONS);
    }
    const bool theStarts = theRecord.MOStepStatus != MOS_NOT_STARTED
                           && (prmSaved.MOStepStatus == MOS_NOT_STARTED
                               || prmSaved.MOStepStatus == MOS_ON_HOLD);
    if (!theStarts)
        return;
    MCEnvelope<BRAltMOStep> theAltE;
    HeldObject(*this, theAltE, theRecord.AltMOStepID);
    FixRouteOfAltStep(theRecord.AltMOStepID, GetDBConnect());
}

std::vector<MCEnvelope<BRTransaction>> BRMOStep::Forecasts(std::int32_t prmType)
{
    BRIterator<BRTransaction> theForecasts(GetDBConnect());
    theForecasts.itsCondition = DBCondition("M_TRANSACTION.MOSTEPID").EqualID(GetID());
    DBCondition theType("M_TRANSACTION.TRANSACTIONTYPE");
    if (prmType < 0)
        theType.InList({BRTransaction::TRN_TO_CONSUME, BRTransaction::TRN_TO_PRODUCE});
    else
        theType.EqualLong(prmType);
    theForecasts.itsCondition.And(theType);
    std::vector<MCEnvelope<BRTransaction>> theFound;
    while (theForecasts.Next())
        theFound.push_back(*theForecasts);
    return theFound;
}

bool BRMOStep::IsMOBeingPosted() const
{
    return IsBeingPosted(Record().MOID, BRMO::TABLE_ID);
}
