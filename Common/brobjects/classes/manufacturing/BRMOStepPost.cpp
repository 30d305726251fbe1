// What a step's post checks and completes before its row is written: the
// fields that a client may not change, the references, numbers and
// quantities of every post, and the record's quantities, planned dates,
// completion, operation mark and group membership.
#include "BRMOStep.h"

#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStepGroup.h"
#include "BROperationBlock.h"
#include "BROprBlkOprList.h"
#include "BRResource.h"
#include "HeldObject.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLNullIndicator.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

namespace {

constexpr std::int32_t REMAINING_SETUP_NULL = -1;

bool AreBothPlannedDatesSet(std::time_t prmStart, std::time_t prmEnd)
{
    return prmStart != 0 && prmEnd != 0;
}

} // namespace

bool BRMOStep::IsInterfaceMode()
{
    return BRClientContext::IsZQVInterface() || GetSysParamInt(SysParamNumber("MOD_ZQVClient")) != 0;
}

// Client posts.

void BRMOStep::ExternalPostValidation()
{
    MCTRACE("BRMOStep::ExternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRMOStepStruct* theSavedP = Saved();
    if (theSavedP != nullptr) {
        ValidateKeptFields(*theSavedP);
        ValidatePlannedDates(*theSavedP);
        const SQLNullableLong& theGroupID = Record().MOStepGroupID;
        if (!(theGroupID == theSavedP->MOStepGroupID) && !theGroupID.IsNull() && !theSavedP->MOStepGroupID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_GROUP_TO_GROUP);
    }
    ValidateStatusChange();
    ValidateStatusDate(theSavedP);
}

// What the step's rules, the schedule, levelling and the shop floor keep.
void BRMOStep::ValidateKeptFields(const BRMOStepStruct& prmSaved)
{
    const BRMOStepStruct& theRecord = Record();
    const auto theRefuse = [this](bool prmChanged, int prmMessage) {
        if (prmChanged)
            ThrowErr(BRErrObj::RULE_VIOLATION, prmMessage);
    };
    theRefuse(!(theRecord.OperationBlockID == prmSaved.OperationBlockID), MSG_BLOCK_CHANGED);
    theRefuse(!(theRecord.IndvisMOStepID == prmSaved.IndvisMOStepID), MSG_SET_CHANGED);
    theRefuse(IsChangedQty(theRecord.Multiplier, prmSaved.Multiplier), MSG_MULTIPLIER_CHANGED);
    theRefuse(theRecord.MultiplierType != prmSaved.MultiplierType, MSG_MULTIPLIER_TYPE_CHANGED);
    theRefuse(IsChangedQty(theRecord.TotalQty, prmSaved.TotalQty), MSG_TOTAL_QTY);
    if (!IsInterfaceMode()) {
        theRefuse(IsChangedQty(theRecord.ProcessedQty, prmSaved.ProcessedQty), MSG_PROCESSED_CHANGED);
        theRefuse(IsChangedQty(theRecord.RejectedQty, prmSaved.RejectedQty), MSG_REJECTED_CHANGED);
    }
    theRefuse(theRecord.FirstLotEndDate != prmSaved.FirstLotEndDate, MSG_FIRST_LOT_END_CHANGED);
    theRefuse(theRecord.SchStartDate != prmSaved.SchStartDate, MSG_SCH_START_CHANGED);
    theRefuse(theRecord.SchEndDate != prmSaved.SchEndDate, MSG_SCH_END_CHANGED);
    theRefuse(theRecord.PrevSchStartDate != prmSaved.PrevSchStartDate, MSG_PREV_SCH_START_CHANGED);
    theRefuse(theRecord.PrevSchEndDate != prmSaved.PrevSchEndDate, MSG_PREV_SCH_END_CHANGED);
    theRefuse(theRecord.LeveledStartDate != prmSaved.LeveledStartDate, MSG_LEVELED_START_CHANGED);
    theRefuse(theRecord.LeveledEndDate != prmSaved.LeveledEndDate, MSG_LEVELED_END_CHANGED);
}

// A client moves planned dates only once both are set, unless they come
// from outside; once both are set, neither is cleared.
void BRMOStep::ValidatePlannedDates(const BRMOStepStruct& prmSaved)
{
    const BRMOStepStruct& theRecord = Record();
    const bool theChanged = theRecord.PlannedStartDate != prmSaved.PlannedStartDate
                            || theRecord.PlannedEndDate != prmSaved.PlannedEndDate;
    const bool theSavedBoth = AreBothPlannedDatesSet(prmSaved.PlannedStartDate, prmSaved.PlannedEndDate);
    if (!BRClientContext::IsZQVInterface() && !theSavedBoth && theChanged)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PLANNED_DATES_NOT_SET);
    if (theSavedBoth && !AreBothPlannedDatesSet(theRecord.PlannedStartDate, theRecord.PlannedEndDate))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PLANNED_DATES_CLEARED);
}

// A step released (1), or interrupted (4) by a change, is dated in the
// future. Only a new status is dated.
void BRMOStep::ValidateStatusDate(const BRMOStepStruct* prmSavedP)
{
    const BRMOStepStruct& theRecord = Record();
    if (prmSavedP != nullptr && theRecord.MOStepStatus == prmSavedP->MOStepStatus)
        return;
    const bool theDated = theRecord.MOStepStatus == MOS_RELEASED
                          || (prmSavedP != nullptr && theRecord.MOStepStatus == MOS_INTERRUPTED);
    if (theDated && theRecord.StatusDate <= GetCurrentDate().Value())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_DATE_NOT_LATER);
}

// Every post.

void BRMOStep::InternalPostValidation()
{
    MCTRACE("BRMOStep::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRMOStepStruct* theSavedP = Saved();
    if (theSavedP != nullptr)
        ValidateStoredStep(*theSavedP);
    ValidateReferences(theSavedP);
    ValidateNumbersAndQuantities(theSavedP);
}

void BRMOStep::ValidateStoredStep(const BRMOStepStruct& prmSaved)
{
    const BRMOStepStruct& theRecord = Record();
    RefuseChangedID();
    if (!(theRecord.MOID == prmSaved.MOID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_CHANGED);
    // The operation is the step's own only while no other lot shares its block.
    if (!(theRecord.OperationID == prmSaved.OperationID)) {
        BRIterator<BRMOStep> theLots(GetDBConnect());
        theLots.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
        theLots.itsCondition = DBCondition("M_MOSTEP.MOSTEPID").NotEqualID(GetID());
        theLots.itsCondition.And(DBCondition("M_MOSTEP.MOID").EqualID(theRecord.MOID));
        theLots.itsCondition.And(DBCondition("M_MOSTEP.OPERATIONBLOCKID").EqualID(theRecord.OperationBlockID));
        if (theLots.Next())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OPERATION_OF_SHARED_BLOCK);
    }
    if (theRecord.MOStepGroupID.IsNull())
        return;
    if (!IDExist(BRMOStepGroup::TABLE_NAME, "M_MOSTEPGROUP.MOSTEPGROUPID", theRecord.MOStepGroupID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_GROUP_NOT_FOUND);
    if (theRecord.IndvisMOStepID.IsNull())
        return;
    MCEnvelope<BRMOStepGroup> theGroupE;
    if (HeldObject(*this, theGroupE, theRecord.MOStepGroupID).Record().MOStepGroupType == BRMOStepGroup::TYPE_BATCH)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SET_IN_BATCH_GROUP);
}

void BRMOStep::ValidateReferences(const BRMOStepStruct* prmSavedP)
{
    const BRMOStepStruct& theRecord = Record();
    if (theRecord.MOID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_MISSING);
    if (theRecord.OperationID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OPERATION_MISSING);
    if ((prmSavedP == nullptr || !(theRecord.OperationID == prmSavedP->OperationID))
        && !IDExist("M_OPERATION", "M_OPERATION.OPERATIONID", theRecord.OperationID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OPERATION_NOT_FOUND);
    if (!theRecord.OperationBlockID.IsNull()
        && !IDExist("M_OPERATIONBLOCK", "M_OPERATIONBLOCK.OPERATIONBLOCKID", theRecord.OperationBlockID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BLOCK_NOT_FOUND);
    if ((prmSavedP == nullptr || !(theRecord.IndvisMOStepID == prmSavedP->IndvisMOStepID))
        && !theRecord.IndvisMOStepID.IsNull()
        && !IDExist("M_INDVISMOSTEP", "M_INDVISMOSTEP.INDVISMOSTEPID", theRecord.IndvisMOStepID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SET_NOT_FOUND);
    if (!theRecord.AltMOStepID.IsNull()
        && !IDExist("M_ALTMOSTEP", "M_ALTMOSTEP.ALTMOSTEPID", theRecord.AltMOStepID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ALT_STEP_NOT_FOUND);
    ValidateMachine();
    if (!theRecord.MOStepGroupID.IsNull()
        && !IDExist(BRMOStepGroup::TABLE_NAME, "M_MOSTEPGROUP.MOSTEPGROUPID", theRecord.MOStepGroupID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_GROUP_NOT_FOUND);
}

// The machine a client reports the step on.
void BRMOStep::ValidateMachine()
{
    if (itsMachineID.IsNull())
        return;
    const MCEnvelope<BRResource> theMachineE = BRResource::GetByID(itsMachineID, GetDBConnect());
    if (theMachineE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MACHINE_NOT_FOUND);
    if (theMachineE->Record().RscType != RSC_TYPE_MACHINE)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_A_MACHINE);
}

// A new step's number is checked against the others by whoever numbers it.
void BRMOStep::ValidateNumbersAndQuantities(const BRMOStepStruct* prmSavedP)
{
    const BRMOStepStruct& theRecord = Record();
    const auto theRefuse = [this](bool prmViolated, int prmMessage) {
        if (prmViolated)
            ThrowErr(BRErrObj::RULE_VIOLATION, prmMessage);
    };
    theRefuse(theRecord.StepNumber < 1, MSG_STEP_NUMBER_BELOW_ONE);
    theRefuse(MCDouble::IsGreater(theRecord.InProcessBatchQty, theRecord.ToProcessQty)
                  || theRecord.InProcessBatchQty < 0,
              MSG_BATCH_QTY);
    theRefuse(theRecord.GroupSeqNumber < 0, MSG_GROUP_SEQ_NEGATIVE);
    theRefuse(prmSavedP != nullptr && theRecord.StepNumber != prmSavedP->StepNumber
                  && IsStepNumberUsed(theRecord.StepNumber),
              MSG_STEP_NUMBER_USED);
    theRefuse(theRecord.Multiplier < QtyTolerance(), MSG_MULTIPLIER_NOT_POSITIVE);
    // From outside, a step may report nothing in all.
    theRefuse(BRClientContext::IsZQVInterface() ? MCDouble::IsNegative(theRecord.TotalQty)
                                        : theRecord.TotalQty < QtyTolerance(),
              MSG_TOTAL_QTY);
    theRefuse(MCDouble::IsNegative(theRecord.ToProcessQty), MSG_TO_PROCESS_NEGATIVE);
    theRefuse(MCDouble::IsNegative(theRecord.ProcessedQty), MSG_PROCESSED_NEGATIVE);
    theRefuse(MCDouble::IsNegative(theRecord.RejectedQty), MSG_REJECTED_NEGATIVE);
    theRefuse(MCDouble::IsNegative(theRecord.ForecastedReject), MSG_FORECASTED_REJECT_NEGATIVE);
    theRefuse(!SQLIsNullIndicator(theRecord.RemainingSetup.itsIndicator)
                  && theRecord.RemainingSetup.itsValue < REMAINING_SETUP_NULL,
              MSG_REMAINING_SETUP);
    theRefuse(!IsStatus(theRecord.MOStepStatus), MSG_STATUS_RANGE);
    theRefuse(theRecord.MultiplierType != 0 && theRecord.MultiplierType != 1, MSG_MULTIPLIER_TYPE_RANGE);
}

// The record completed before its write.

void BRMOStep::BeforePost()
{
    MCTRACE("BRMOStep::BeforePost");
    BRMOStepStruct& theRecord = Record();
    if (theRecord.RemainingSetup.itsValue == REMAINING_SETUP_NULL)
        SQLSetNullIndicator(theRecord.RemainingSetup.itsIndicator);
    const BRMOStepStruct* theSavedP = Saved();
    if (theSavedP != nullptr) {
        MO();
        CompleteQuantities(*theSavedP);
        if (!BRClientContext::IsZQVInterface())
            KeepPlannedDuration(*theSavedP);
    }
    if (IsZeroQty(theRecord.ToProcessQty))
        theRecord.MOStepStatus = MOS_COMPLETED;
    if (!BRClientContext::IsZQVClient() && !theRecord.OperationBlockID.IsNull())
        MarkSpecificOperation();
    JoinGroup(theSavedP);
}

// From outside, the remaining and done quantities make the total. Otherwise
// a new total, or the MO's change of its quantity that the total already
// shows, gives what is left to process; a post by which the step carries its
// planned dates up leaves the quantities alone.
void BRMOStep::CompleteQuantities(const BRMOStepStruct& prmSaved)
{
    BRMOStepStruct& theRecord = Record();
    if (BRClientContext::IsZQVInterface()) {
        theRecord.TotalQty = MCDouble(theRecord.ProcessedQty + theRecord.ToProcessQty);
        return;
    }
    BRMO& theMO = MO();
    if (theMO.GetPostContext() == BRMO::POST_FROM_STEP)
        return;
    const MCDouble theLeft = MCDouble(theRecord.TotalQty) - theRecord.ProcessedQty;
    const double theDelta = theMO.GetToProcessQtyDelta();
    const bool theFollowsMO = MCDouble::IsGreater(theDelta, 0.0) && MCDouble::IsEqual(theDelta, theLeft);
    if (IsChangedQty(theRecord.TotalQty, prmSaved.TotalQty) || theFollowsMO)
        theRecord.ToProcessQty = MCDouble::IsNegative(theLeft) ? 0.0 : static_cast<double>(theLeft);
}

// A moved planned date keeps the step's planned duration; when both moved,
// the end wins.
void BRMOStep::KeepPlannedDuration(const BRMOStepStruct& prmSaved)
{
    BRMOStepStruct& theRecord = Record();
    if (!AreBothPlannedDatesSet(theRecord.PlannedStartDate, theRecord.PlannedEndDate)
        || !AreBothPlannedDatesSet(prmSaved.PlannedStartDate, prmSaved.PlannedEndDate))
        return;
    const std::time_t theDuration = prmSaved.PlannedEndDate - prmSaved.PlannedStartDate;
    if (theRecord.PlannedEndDate != prmSaved.PlannedEndDate)
        theRecord.PlannedStartDate = theRecord.PlannedEndDate - theDuration;
    else if (theRecord.PlannedStartDate != prmSaved.PlannedStartDate)
        theRecord.PlannedEndDate = theRecord.PlannedStartDate + theDuration;
}

// A step whose operation its block does not offer, at any date, runs a
// specific operation.
void BRMOStep::MarkSpecificOperation()
{
    BRMOStepStruct& theRecord = Record();
    MCEnvelope<BROperationBlock> theBlockE;
    HeldObject(*this, theBlockE, theRecord.OperationBlockID);
    BROprBlkOprList theRows;
    theRows.ReadRows(theRecord.OperationBlockID, GetDBConnect());
    theRecord.SpecificOpr = 1;
    for (const MCEnvelope<BRAPIObj>& theRowE : theRows.Elements()) {
        if (static_cast<const BROprBlkOpr&>(*theRowE.GetPtr()).GetOperationID() == theRecord.OperationID)
            theRecord.SpecificOpr = 0;
    }
}

// A step that names a group it did not belong to joins it through the
// group's own post, which admits and checks it as a new member; a group that
// is being posted admits its members itself.
void BRMOStep::JoinGroup(const BRMOStepStruct* prmSavedP)
{
    BRMOStepStruct& theRecord = Record();
    const SQLNullableLong theGroupID = theRecord.MOStepGroupID;
    if (theGroupID.IsNull() || (prmSavedP != nullptr && theGroupID == prmSavedP->MOStepGroupID))
        return;
    MCEnvelope<BRMOStepGroup> theGroupE;
    HeldObject(*this, theGroupE, theGroupID);
    if (IsBeingPosted(theGroupID, BRMOStepGroup::TABLE_ID))
        return;
    theRecord.MOStepGroupID = INV_ID;
    theGroupE->BRVectorAddElement(BRMOStepGroup::MOSTEP_LIST, MCEnvelope<BRAPIObj>(this));
    theGroupE->InternalPost(false, 0);
    theRecord.MOStepGroupID = theGroupID;
}
