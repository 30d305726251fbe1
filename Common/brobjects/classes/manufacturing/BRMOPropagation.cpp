// What a post of a stored MO carries to what hangs on it: a new quantity is
// spread over the steps (lots and alternative steps included) and their
// forecasts, new planned dates and a new status reach the steps and the
// linked MOs, and everything changed is posted inside the MO's post.
#include "BRMO.h"

#include "BRAltMOStep.h"
#include "BRBOMItem.h"
#include "BRCascadeDelete.h"
#include "BRClientContext.h"
#include "BRIndvisOprBlk.h"
#include "BRIterator.h"
#include "BRJoinIterator.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRProcess.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MOStepSuccPred.h"
#include "SQLSysParam.h"

#include <algorithm>
#include <cmath>

namespace {

// The absolute value makes a small negative rest count as zero too, but not a real negative
// quantity.
bool IsZero(double prmQty)
{
    return std::fabs(prmQty) < MCDouble::GetTolerance();
}

// The exact counterpart of IsZero on the difference: a difference equal to the tolerance already
// counts as a change.
bool IsChanged(double prmNew, double prmSaved)
{
    return std::fabs(prmNew - prmSaved) >= MCDouble::GetTolerance();
}

bool IsOneOf(std::int32_t prmValue, std::initializer_list<std::int32_t> prmValues)
{
    return std::find(prmValues.begin(), prmValues.end(), prmValue) != prmValues.end();
}

// An object without an ID has no row yet and is reported as not being posted.
template <class T>
bool IsBeingPosted(const MCEnvelope<T>& prmObjectE)
{
    return !prmObjectE->GetID().IsNull() && BRBaseObj::IsBeingPosted(prmObjectE->GetID(), T::TABLE_ID);
}

// The object is written by the post that is running, although the hook
// changed it after its row was taken.
void WriteAgain(BRMO& prmMO)
{
    prmMO.SetObjectModificationState(BRDBBaseObj::MODIFIED, false);
    prmMO.LinkInCacheMgr(false, true);
}

// The cast is unchecked here, so the caller must know that the vector holds objects of type T.
template <class T>
std::vector<MCEnvelope<T>> ElementsAs(BRVectorMgrBase& prmVector)
{
    std::vector<MCEnvelope<T>> theElements;
    for (const MCEnvelope<BRAPIObj>& theElementE : prmVector.Elements())
        theElements.push_back(MCEnvelope<T>(theElementE));
    return theElements;
}

// Made for a single run. It loads steps and related MOs, lets each Propagate method change them in
// memory, and posts them together at the end if itsPost was set on the way.
class ChangePropagation {
public:
    ChangePropagation(BRMO& prmMO, const BRMOStruct& prmSaved) : itsMO(prmMO), itsSaved(prmSaved) {}

    // The order counts. The quantity comes first because closing or reopening the MO sets its
    // status, which PropagateStatus then finds changed and carries on. It also adds steps that the
    // date and status changes must reach.
    void Run()
    {
        itsMO.LoadAllMOSteps(itsSteps);
        CollectRelatedMOs();
        if (!BRClientContext::IsZQVInterface())
            PropagateQuantity();
        // A post that comes from a step leaves the dates of the other steps alone.
        if (!IsFromStep() && (Now().PlannedStartDate != itsSaved.PlannedStartDate
                              || Now().PlannedEndDate != itsSaved.PlannedEndDate))
            PropagateDates();
        PropagateStatus();
        PropagateStatusDate();
        if (itsPost)
            PostAll();
        // The delta is meant for this run alone; left standing, it would be taken for a new
        // increase by whatever reads it next.
        itsMO.SetToProcessQtyDelta(0.0);
    }

private:
    // The live record, which the methods below may still change; itsSaved is the fixed state it is
    // compared with.
    BRMOStruct& Now() { return itsMO.Record(); }
    // A nonzero post context is taken to mean that a step's post caused this one.
    bool IsFromStep() const { return itsMO.GetPostContext() != 0; }
    DatabaseConnection* Session() { return itsMO.GetDBConnect(); }

    // Throws if the MO is missing, so callers can use the result without a null test.
    MCEnvelope<BRMO> MOByID(const SQLNullableLong& prmID)
    {
        const MCEnvelope<BRMO> theMOE = BRMO::GetByID(prmID, Session());
        if (theMOE.IsNull())
            itsMO.ThrowErr(BRErrObj::RULE_VIOLATION, BRDBBaseObj::MSG_OBJECT_NOT_FOUND);
        return theMOE;
    }

    // The MOs made for the MO's steps; and, when a linked MO leaves or
    // enters status 10, its siblings and the MO of the step it is made for.
    void CollectRelatedMOs()
    {
        BRJoinIterator theSteps{BRObjectType(BRMOStep::OBJECT_NAME)};
        theSteps = DBCondition("M_MOSTEP.MOID").EqualID(itsMO.GetID());
        BRJoinIterator theLinked{BRObjectType(BRMO::OBJECT_NAME)};
        // Joins the MO's own steps to the MOs whose link names one of them, which gives the MOs
        // one level below.
        theLinked.SetJoinField(&theSteps, "MOStepID", "M_MO.LINKEDTOMOSTEPID");
        std::vector<MCEnvelope<BRBaseObj>> theFound;
        theLinked.GetResultSet(theFound, Session());
        // The join returns base objects, so each MO is fetched again by its ID in its own type.
        for (const MCEnvelope<BRBaseObj>& theMOE : theFound)
            itsRelated.push_back(MOByID(theMOE->GetID()));
        // Looking upwards and sideways is needed for a linked MO whose hold changes; other changes
        // go down only.
        if (Now().LinkedToMOStepID.IsNull() || !IsHoldChange())
            return;
        BRIterator<BRMO> theSiblings(Session());
        theSiblings.itsCondition = DBCondition("M_MO.LINKEDTOMOSTEPID").EqualID(Now().LinkedToMOStepID);
        theSiblings.itsCondition.And(DBCondition("M_MO.MOID").NotEqualID(itsMO.GetID()));
        while (theSiblings.Next()) {
            // A sibling in the middle of its own post is left to that post.
            if (!IsBeingPosted(*theSiblings))
                itsRelated.push_back(*theSiblings);
        }
        const MCEnvelope<BRMOStep> theStepE = BRMOStep::GetByID(Now().LinkedToMOStepID, Session());
        if (theStepE.IsNull())
            itsMO.ThrowErr(BRErrObj::RULE_VIOLATION, BRDBBaseObj::MSG_OBJECT_NOT_FOUND);
        const MCEnvelope<BRMO> theParentE = MOByID(theStepE->Record().MOID);
        // The parent may be the very MO whose post put this one on hold or released it; it is then
        // left out, so the two do not post each other in turn.
        if (!IsBeingPosted(theParentE))
            itsRelated.push_back(theParentE);
    }

    // Compares the saved status with the new one in both directions. Pairs outside the lists, such
    // as released to hold, give false and bring in neither siblings nor parent.
    bool IsHoldChange() const
    {
        const std::int32_t theNew = itsMO.Record().MOStatus;
        return (itsSaved.MOStatus == MO_ON_HOLD && IsOneOf(theNew, {MO_NOT_STARTED, MO_STARTED, MO_IDLE, MO_COMPLETED}))
               || (IsOneOf(itsSaved.MOStatus, {MO_NOT_STARTED, MO_STARTED, MO_IDLE}) && theNew == MO_ON_HOLD);
    }

    void PropagateQuantity()
    {
        // Set even if the quantity is unchanged, so outside the interface each run posts the steps
        // and related MOs.
        itsPost = true;
        const double theQty = Now().ToProcessQty;
        if (theQty >= MCDouble::GetTolerance()) {
            AddAltRoutePlaceholders();
            // Growth alone leaves a delta: 10 to 15 sets 5, while 10 to 8 sets none.
            if (theQty - itsSaved.ToProcessQty > MCDouble::GetTolerance())
                itsMO.SetToProcessQtyDelta(theQty - itsSaved.ToProcessQty);
        }
        // A step's post gets the placeholders and the delta, but the quantity is not spread again
        // over the steps.
        if (IsFromStep() || !IsChanged(theQty, itsSaved.ToProcessQty))
            return;
        if (IsZero(theQty))
            CloseMO();
        else
            Redistribute();
        itsMO.SetLotSplit(false);
        if (itsMO.UseBOMAlt(itsSteps))
            itsMO.LogWarning(BRMO::MSG_BOM_ALTERNATE_USED);
    }

    // An unsaved step for each alternative step that no step realises, so
    // that the alternative steps get their share of the new quantity.
    void AddAltRoutePlaceholders()
    {
        BRIterator<BRAltMOStep> theAltSteps(Session());
        theAltSteps.itsCondition = DBCondition("M_ALTMOSTEP.MOID").EqualID(itsMO.GetID());
        while (theAltSteps.Next()) {
            const BRAltMOStepStruct& theAlt = (*theAltSteps)->Record();
            const SQLNullableLong theAltID = (*theAltSteps)->GetID();
            // Skips alternative steps that a loaded step already stands for, which would otherwise
            // get a second share.
            if (std::any_of(itsSteps.begin(), itsSteps.end(),
                            [&theAltID](const auto& prmStepE) { return prmStepE->Record().AltMOStepID == theAltID; }))
                continue;
            const MCEnvelope<BROperationBlock> theBlockE = BROperationBlock::GetByID(theAlt.OperationBlockID, Session());
            if (theBlockE.IsNull())
                itsMO.ThrowErr(BRErrObj::RULE_VIOLATION, BRDBBaseObj::MSG_OBJECT_NOT_FOUND);
            const MCEnvelope<BRMOStep> theStepE = itsMO.NewMOStep(*theBlockE.GetPtr());
            BRMOStepStruct& theStep = theStepE->Record();
            // The placeholder starts from the alternative step's current values, so whatever is
            // not changed later is handed back as it was.
            theStep.StepNumber = theAlt.StepNumber;
            theStep.TotalQty = theAlt.TotalQty;
            theStep.ToProcessQty = theAlt.ToProcessQty;
            theStep.PlannedStartDate = theAlt.PlannedStartDate;
            theStep.PlannedEndDate = theAlt.PlannedEndDate;
            // This ID on a step without an ID of its own is what marks a placeholder; PostAll
            // relies on the pair to keep it from being posted.
            theStep.AltMOStepID = theAltID;
            itsSteps.push_back(theStepE);
        }
    }

    // Nothing left to make: the MO is completed, and no step holds a batch in
    // process beyond what it has left.
    void CloseMO()
    {
        for (const MCEnvelope<BRMOStep>& theStepE : itsSteps)
            theStepE->LeaveNothingToProcess();
        for (const MCEnvelope<BRMO>& theRelatedE : itsRelated)
            theRelatedE->Record().ToProcessQty = 0.0;
        // PropagateStatus runs later, sees that the status differs from the saved one and brings
        // the steps along.
        Now().MOStatus = MO_COMPLETED;
        WriteAgain(itsMO);
    }

    // Each stage feeds the next: routing, then quantities per step, then lots, then removal of
    // lots left empty, and only after that the alternative steps and forecasts, which need the
    // final quantities.
    void Redistribute()
    {
        LoadRouting();
        itsMO.AggregationRoutingModification(itsBlocks, itsRoutingBlocks, itsLinks);
        itsMO.AssignQuantity(itsSteps, itsBlocks, itsLinks);
        SplitIntoLots();
        DropEmptyLots();
        for (const MCEnvelope<BRMOStep>& theStepE : itsSteps) {
            if (!theStepE->Record().AltMOStepID.IsNull())
                itsMO.UpdateAltMOStepWithMOStep(*theStepE.GetPtr());
        }
        // The alternative steps have just taken their values, so PostAll must not hand them over a
        // second time.
        itsUpdateAlt = false;
        // The lines are needed by the calls that follow and again in PostAll for the material of
        // new lots.
        LoadLines();
        itsMO.GenerateAltTransaction(itsSteps, itsBlocks, itsLines);
        BRMO::BOMLineList theNoLines;
        itsMO.CleanAllMOStepV(itsSteps, itsBlocks, itsLinks, itsGroups, theNoLines);
        // New lots are linked when their links are made again after the posts.
        if (itsLotSplit)
            DeleteChildren<MOStepSuccPred>(Session(), DBCondition("M_MOSTEPSUCCPRED.MOID").EqualID(itsMO.GetID()),
                                           BRCascade::EXTERNAL);
        RescaleForecasts();
        // A completed MO that arrives here has quantity again and is being reopened.
        // RescaleForecasts passes over completed steps, so transactions are generated in addition.
        if (itsSaved.MOStatus == MO_COMPLETED)
            itsMO.GenerateTransaction(itsSteps, itsBlocks, itsLines, false);
        // Going from 0 to, say, 5 puts the MO back to idle, whatever status it was posted with;
        // PropagateStatus then carries that on.
        if (IsZero(itsSaved.ToProcessQty)) {
            Now().MOStatus = MO_IDLE;
            WriteAgain(itsMO);
        }
    }

    // Two block lists are kept: the routing's own blocks, which decide what is split into lots,
    // and all blocks of the process, over which quantities and materials are spread.
    void LoadRouting()
    {
        BRProcess& theProcess = itsMO.Process();
        BRVectorMgr<BROperationBlock> theBlocks;
        BRVectorMgr<BROprBlkSuccPred> theLinks;
        BRVectorMgr<BRIndvisOprBlk> theGroups;
        theProcess.GetRouting(theBlocks, theLinks, theGroups, false);
        itsRoutingBlocks = ElementsAs<BROperationBlock>(theBlocks);
        itsLinks = ElementsAs<BROprBlkSuccPred>(theLinks);
        itsGroups = ElementsAs<BRIndvisOprBlk>(theGroups);
        theProcess.GetAllOperationBlocks(itsBlocks);
    }

    void LoadLines()
    {
        // The lines are picked for the planned end, or for the status date if no end is planned.
        const std::time_t theDate = Now().PlannedEndDate != 0 ? Now().PlannedEndDate : Now().StatusDate;
        itsMO.Process().GetAllBomItems(itsLines, itsBlocks, theDate);
    }

    void SplitIntoLots()
    {
        BRMO::BlockList theToSplit;
        itsMO.GetOperationBlockToSplit(itsRoutingBlocks, theToSplit, true, itsSteps);
        for (const MCEnvelope<BROperationBlock>& theBlockE : theToSplit) {
            // Set only if a block was really split; it later decides whether the step links are
            // deleted and made again.
            if (itsMO.PerformLotSplitting(theBlockE, itsSteps, true))
                itsLotSplit = true;
        }
    }

    // Lot steps that lot splitting no longer needs go with their links; their
    // own delete takes their forecasts and keeps what was reported on them.
    // A closed lot that has done work stays, with nothing left to do.
    void DropEmptyLots()
    {
        // Runs from the back so that an erase does not shift steps still to be visited: three
        // steps are visited as 2, 1, 0. An empty list ends the loop at once, without the unsigned
        // index wrapping.
        for (std::size_t theIndex = itsSteps.size(); theIndex-- > 0;) {
            const MCEnvelope<BRMOStep> theStepE = itsSteps[theIndex];
            if (!IsZero(theStepE->GetLotShare()) || theStepE->HasReportedWork())
                continue;
            // A step that was never saved has no row and no links, so taking it off the list is
            // enough.
            if (!theStepE->GetID().IsNull()) {
                const SQLNullableLong theID = theStepE->GetID();
                // The links go first, on both sides, so that none is left naming a step that no
                // longer exists.
                DeleteChildren<MOStepSuccPred>(Session(),
                                               DBCondition("M_MOSTEPSUCCPRED.MOSTEPPREDID")
                                                   .EqualID(theID)
                                                   .Or(DBCondition("M_MOSTEPSUCCPRED.MOSTEPSUCCID").EqualID(theID)),
                                               BRCascade::EXTERNAL);
                theStepE->InternalDelete(false);
            }
            itsSteps.erase(itsSteps.begin() + static_cast<std::ptrdiff_t>(theIndex));
        }
    }

    // New lot steps wait for their material until they are posted; the
    // forecasts of the others follow their new quantities.
    void RescaleForecasts()
    {
        for (const MCEnvelope<BRMOStep>& theStepE : itsSteps) {
            // Forecasts are found by step ID, which an unsaved step lacks; it is set aside for
            // PostAll.
            if (theStepE->GetID().IsNull()) {
                itsNewSteps.push_back(theStepE);
                continue;
            }
            // A completed step keeps its transactions as they are.
            if (theStepE->Record().MOStepStatus == MOS_COMPLETED)
                continue;
            BRIterator<BRTransaction> theForecasts(Session());
            theForecasts.itsCondition = DBCondition("M_TRANSACTION.TRANSACTIONTYPE")
                                            .InList({BRTransaction::TRN_TO_CONSUME, BRTransaction::TRN_TO_PRODUCE})
                                            .And(DBCondition("M_TRANSACTION.MOSTEPID").EqualID(theStepE->GetID()));
            BRVectorMgr<BRTransaction> theTransactions;
            while (theForecasts.Next())
                theTransactions.AppendLoadedElement(MCEnvelope<BRAPIObj>(*theForecasts));
            theStepE->UpdateTrnQty(theTransactions);
        }
    }

    // One change works for both kinds because step and MO records name their date fields alike.
    // The flag spares completed steps only; related MOs are changed whatever their status.
    template <class R>
    void ForStepsAndRelated(bool prmSkipCompletedSteps, R&& prmRecordChange)
    {
        for (const MCEnvelope<BRMOStep>& theStepE : itsSteps) {
            if (!prmSkipCompletedSteps || theStepE->Record().MOStepStatus != MOS_COMPLETED)
                prmRecordChange(theStepE->Record());
        }
        for (const MCEnvelope<BRMO>& theRelatedE : itsRelated)
            prmRecordChange(theRelatedE->Record());
    }

    void PropagateDates()
    {
        itsPost = true;
        const std::time_t theStart = Now().PlannedStartDate;
        const std::time_t theEnd = Now().PlannedEndDate;
        const std::time_t theOldEnd = itsSaved.PlannedEndDate;
        // A cleared end clears both planned dates, a cleared start leaves the end standing, and
        // either one removes the schedule. Completed steps keep their dates as a record of what
        // was done.
        if ((theEnd == 0 && theOldEnd != 0) || (theStart == 0 && itsSaved.PlannedStartDate != 0)) {
            ForStepsAndRelated(true, [theEnd](auto& prmRecord) {
                if (theEnd == 0)
                    prmRecord.PlannedEndDate = 0;
                prmRecord.PlannedStartDate = 0;
                prmRecord.SchStartDate = 0;
                prmRecord.SchEndDate = 0;
            });
        }
        // The first planned end is given to steps and related MOs as it is, for there is no old
        // end to measure a shift from.
        if (theOldEnd == 0 && theEnd != 0) {
            ForStepsAndRelated(false, [theEnd](auto& prmRecord) { prmRecord.PlannedEndDate = theEnd; });
        } else if (theEnd != 0 && theEnd != theOldEnd) {
            // An end moved from 20 to 23 shifts by 3, so a step from 12 to 15 becomes 15 to 18. An
            // unset start stays unset, while an unset end takes the 23. Completed steps move too.
            const std::time_t theShift = theEnd - theOldEnd;
            ForStepsAndRelated(false, [theEnd, theShift](auto& prmRecord) {
                if (prmRecord.PlannedStartDate != 0)
                    prmRecord.PlannedStartDate += theShift;
                prmRecord.PlannedEndDate = prmRecord.PlannedEndDate != 0 ? prmRecord.PlannedEndDate + theShift : theEnd;
            });
        }
    }

    void PropagateStatus()
    {
        const std::int32_t theStatus = Now().MOStatus;
        // The step that caused the post has its own status already, so the steps are left alone
        // and just related MOs on hold are released.
        if (IsFromStep()) {
            ReleaseRelatedFromHold();
            return;
        }
        // The status compared here includes what CloseMO or Redistribute may have set earlier in
        // the run.
        if (theStatus == itsSaved.MOStatus)
            return;
        itsPost = true;
        // If one of the steps is being posted, the MO's new status came from it and must not be
        // written back over the steps.
        const bool theStartedFromStep = std::any_of(itsSteps.begin(), itsSteps.end(),
                                                    [](const auto& prmStepE) { return IsBeingPosted(prmStepE); });
        if (!theStartedFromStep)
            CarryStatusToSteps(theStatus);
        // This returns at once for an MO on hold, so a run either releases related MOs or puts
        // them on hold.
        ReleaseRelatedFromHold();
        if (theStatus == MO_ON_HOLD)
            PutRelatedOnHold();
    }

    void CarryStatusToSteps(std::int32_t prmStatus)
    {
        const std::int32_t theStepStatus = BRMOStep::ConvertMOToMOStepStatus(prmStatus);
        // If no new status date came with the new status, the current date is used. This happens
        // before the related MOs are handled, which take the same date.
        if (Now().StatusDate == itsSaved.StatusDate)
            Now().StatusDate = BRBaseObj::GetCurrentDate().Value();
        // Completed steps stay closed unless there is more to make: from 10 to 15 they are opened
        // again with the MO's new status.
        const bool theGrown = Now().ToProcessQty - itsSaved.ToProcessQty >= MCDouble::GetTolerance();
        for (const MCEnvelope<BRMOStep>& theStepE : itsSteps) {
            BRMOStepStruct& theStep = theStepE->Record();
            if (theStep.MOStepStatus == MOS_COMPLETED && !theGrown)
                continue;
            // When the MO is interrupted, steps that have not begun become released, as there is
            // no work on them to interrupt; the others take the converted status.
            if (!IsBeingPosted(theStepE))
                theStep.MOStepStatus =
                    prmStatus == MO_INTERRUPTED
                            && IsOneOf(theStep.MOStepStatus, {MOS_NOT_STARTED, MOS_RELEASED, MOS_SCHEDULED})
                        ? MOS_RELEASED
                        : theStepStatus;
            theStep.StatusDate = Now().StatusDate;
        }
    }

    void ReleaseRelatedFromHold()
    {
        if (Now().MOStatus == MO_ON_HOLD)
            return;
        for (const MCEnvelope<BRMO>& theRelatedE : itsRelated) {
            if (theRelatedE->Record().MOStatus != MO_ON_HOLD)
                continue;
            // Released MOs go back to not started, even if this MO itself has moved on to started
            // or completed.
            theRelatedE->Record().MOStatus = MO_NOT_STARTED;
            theRelatedE->Record().StatusDate = Now().StatusDate;
        }
    }

    // A related MO that has started or ended refuses the hold.
    void PutRelatedOnHold()
    {
        for (const MCEnvelope<BRMO>& theRelatedE : itsRelated) {
            BRMOStruct& theRelated = theRelatedE->Record();
            // An MO already on hold keeps its own status date.
            if (theRelated.MOStatus == MO_ON_HOLD)
                continue;
            // The refusal comes before PostAll, so no related MO has been posted on hold by then.
            if (!IsOneOf(theRelated.MOStatus, {MO_NOT_STARTED, MO_RELEASED, MO_SCHEDULED}))
                itsMO.ThrowErr(BRErrObj::RULE_VIOLATION, BRMO::MSG_RELATED_MO_IN_PROCESS);
            theRelated.MOStatus = MO_ON_HOLD;
            theRelated.StatusDate = Now().StatusDate;
        }
    }

    // A new status date of a released or interrupted MO dates its steps of
    // that status.
    void PropagateStatusDate()
    {
        const std::int32_t theStatus = Now().MOStatus;
        // A changed status is left out because CarryStatusToSteps has dated the steps in that
        // case.
        if (theStatus != itsSaved.MOStatus || !IsOneOf(theStatus, {MO_RELEASED, MO_INTERRUPTED})
            || Now().StatusDate == itsSaved.StatusDate)
            return;
        for (const MCEnvelope<BRMOStep>& theStepE : itsSteps) {
            // Both step statuses are accepted for either MO status, since an interrupted MO can
            // have released steps, see CarryStatusToSteps.
            if (IsOneOf(theStepE->Record().MOStepStatus, {MOS_RELEASED, MOS_INTERRUPTED})) {
                theStepE->Record().StatusDate = Now().StatusDate;
                itsPost = true;
            }
        }
    }

    // Placeholder steps are never posted: they hand their values to their
    // alternative steps.
    void PostAll()
    {
        // The steps are given this very object, so their posts work with the MO's new values.
        const MCEnvelope<BRMO> theSelfE(&itsMO);
        for (const MCEnvelope<BRMOStep>& theStepE : itsSteps) {
            if (IsBeingPosted(theStepE) || theStepE->GetObjectModificationState() == BRDBBaseObj::DELETED)
                continue;
            const bool theAlternative = !theStepE->Record().AltMOStepID.IsNull();
            // Lets through saved steps and plain new ones; what remains is the unsaved step of an
            // alternative, the placeholder.
            if (!theStepE->GetID().IsNull() || !theAlternative) {
                theStepE->SetMO(theSelfE);
                theStepE->InternalPost(false, BRBaseObj::SKIP_EXTERNAL_VALIDATION);
            }
            // Reached when Redistribute did not run, for example if just dates or status changed.
            if (theAlternative && itsUpdateAlt)
                itsMO.UpdateAltMOStepWithMOStep(*theStepE.GetPtr());
        }
        for (const MCEnvelope<BRMO>& theRelatedE : itsRelated) {
            if (!IsBeingPosted(theRelatedE))
                theRelatedE->InternalPost(false, BRBaseObj::SKIP_EXTERNAL_VALIDATION);
        }
        // Without a split the old links were not deleted and still hold.
        if (!itsLotSplit)
            return;
        // New lots get their material only now, because their transactions need the ID that the
        // post above gave them. Each line goes to the new steps of its own operation block.
        for (const MCEnvelope<BRBOMItem>& theLineE : itsLines) {
            for (const MCEnvelope<BRMOStep>& theStepE : itsNewSteps) {
                if (theStepE->Record().OperationBlockID == theLineE->GetOperationBlockID())
                    theStepE->GenerateTransactionForBOMItem(theLineE);
            }
        }
        // Makes the links for old and new steps together, replacing those that Redistribute
        // deleted.
        itsMO.GeneratePredSucc(itsSteps, itsLinks);
    }

    BRMO& itsMO;
    // A copy, so the comparison stays with the old values even if the MO's saved state is replaced
    // during the run.
    const BRMOStruct itsSaved;
    BRMO::StepList itsSteps;
    std::vector<MCEnvelope<BRMO>> itsRelated;
    BRMO::StepList itsNewSteps;
    BRMO::BlockList itsBlocks;
    BRMO::BlockList itsRoutingBlocks;
    BRMO::LinkList itsLinks;
    BRMO::GroupList itsGroups;
    BRMO::BOMLineList itsLines;
    bool itsPost = false;
    // Cleared by Redistribute once it has updated the alternative steps itself.
    bool itsUpdateAlt = true;
    bool itsLotSplit = false;
};

} // namespace

// Must be called while Saved() still gives the row from before the post, as every change is found
// by comparing with it. A new MO has no such row and nothing is carried on.
void BRMO::PropagateChanges()
{
    MCTRACE("BRMO::PropagateChanges");
    const BRMOStruct* theSavedP = Saved();
    if (theSavedP == nullptr) {
        MCASSERTTEXT("Saved() != 0");
        return;
    }
    ChangePropagation(*this, *theSavedP).Run();
}
