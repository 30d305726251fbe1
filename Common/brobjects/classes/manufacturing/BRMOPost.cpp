// What an MO's post checks and completes before its row is written: the
// fields a client may not change, the item, process, unit and code, the
// requested route switches, and the record's defaults, quantities, dates and
// code.
#include "BRMO.h"

#include "BRAltMOStepGroup.h"
#include "BRAltMOStepRoute.h"
#include "BRClientContext.h"
#include "BRCOLineItem.h"
#include "BRErrorHintScope.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRProcess.h"
#include "BRSharedRules.h"
#include "BRStoredRows.h"
#include "BRTransaction.h"
#include "CodeGenerator.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <cstring>
#include <set>
#include <vector>

namespace {
// Zero stands for an unset date, so clearing means going from a set date to zero; a date that was
// zero before and stays zero does not count.
bool IsDateCleared(std::time_t prmNew, std::time_t prmSaved)
{
    return prmNew == 0 && prmSaved != 0;
}

bool IsPlannedDateCleared(const BRMOStruct& prmNew, const BRMOStruct& prmSaved)
{
    return IsDateCleared(prmNew.PlannedStartDate, prmSaved.PlannedStartDate)
           || IsDateCleared(prmNew.PlannedEndDate, prmSaved.PlannedEndDate);
}

} // namespace

// Client validation, internal validation and BeforePost each call this, so it must be harmless to
// repeat: the unit is filled in if null, and the quantity is divided only while a conversion is
// due.
void BRMO::PrepareUnit()
{
    BRMOStruct& theRecord = Record();
    if (theRecord.UOMID.IsNull())
        theRecord.UOMID = Item().Record().UOMID;
    if (!itsUnitConversion.IsDue(*this))
        return;
    const BRMOStruct* theSavedP = Saved();
    // A new MO or a changed unit needs a fresh factor from the item; otherwise the factor already
    // in the record still applies.
    if (theSavedP == nullptr || !(theSavedP->UOMID == theRecord.UOMID))
        theRecord.MulQtyUOM = Item().ConvertUOM(theRecord.UOMID);
    // With a factor of 12, an entered quantity of 24 becomes 2.
    theRecord.ToProcessQty = MCDouble(MCDouble::Divide(theRecord.ToProcessQty, theRecord.MulQtyUOM));
    // Marks the conversion as done; without it the next call in the same post would divide again
    // and turn the 2 into a sixth.
    itsUnitConversion.Reset();
}

// Client posts.

void BRMO::ExternalPostValidation()
{
    MCTRACE("BRMO::ExternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRMOStruct* theSavedP = Saved();
    // These checks may run before the unit is prepared, because ToProcessQty, the one quantity
    // that PrepareUnit converts, is not among them.
    if (theSavedP != nullptr)
        ValidateKeptFields(*theSavedP);
    // Must come before the checks below: they hold ToProcessQty against the saved quantity and the
    // tolerance, so an entered 24 with factor 12 has to be compared as 2.
    PrepareUnit();
    // The status check runs on both paths; for a stored MO it sits inside ValidateChangeByClient,
    // after the process check.
    if (theSavedP != nullptr)
        ValidateChangeByClient(*theSavedP);
    else
        ValidateStatusChange();
    // Together with the link check in ValidateKeptFields this means that a client post can neither
    // create nor alter a link to a step.
    if (theSavedP == nullptr && !Record().LinkedToMOStepID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEW_LINKED);
    // Zero, a negative quantity or a mere rounding rest is refused while the MO has not started. A
    // started MO may be posted with zero, which is how it gets closed.
    if (IsNotStarted() && Record().ToProcessQty < QtyTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOTHING_TO_PROCESS);
}

// What the MO's own rules and its transactions keep.
void BRMO::ValidateKeptFields(const BRMOStruct& prmSaved)
{
    const BRMOStruct& theRecord = Record();
    if (IsChangedQty(theRecord.ProcessedQty, prmSaved.ProcessedQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PROCESSED_CHANGED);
    // CompleteExisting works the total out from the processed and the open quantity, so a client
    // has to send it back as it was.
    if (IsChangedQty(theRecord.TotalQty, prmSaved.TotalQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOTAL_CHANGED);
    if (IsChangedQty(theRecord.InProcessQty, prmSaved.InProcessQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_IN_PROCESS_CHANGED);
    // A ZQV client may set the scheduled dates; any other client must return both unchanged.
    if (!BRClientContext::IsZQVClient()) {
        if (theRecord.SchStartDate != prmSaved.SchStartDate)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SCH_START_CHANGED);
        if (theRecord.SchEndDate != prmSaved.SchEndDate)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SCH_END_CHANGED);
    }
    if (!(theRecord.COLineItemID == prmSaved.COLineItemID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CO_LINE_CHANGED);
    if (!(theRecord.LinkedToMOStepID == prmSaved.LinkedToMOStepID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINK_CHANGED);
    // What is refused is the move into hold. An MO of a CO line that is on hold already can still
    // be posted.
    if (theRecord.MOStatus == MO_ON_HOLD && prmSaved.MOStatus != MO_ON_HOLD && !theRecord.COLineItemID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CO_STATUS_10);
}

// Expects the unit to be prepared, since it compares ToProcessQty with the saved quantity.
void BRMO::ValidateChangeByClient(const BRMOStruct& prmSaved)
{
    const BRMOStruct& theRecord = Record();
    // An MO counts as closed here when it is completed or has no quantity left, whichever comes
    // first.
    if ((IsCompleted() || IsZeroQty(theRecord.ToProcessQty)) && !(theRecord.ProcessID == prmSaved.ProcessID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CLOSED_PROCESS_CHANGED, theRecord.Code);
    ValidateStatusChange();
    // Losing either planned date is enough to refuse the post of a linked MO.
    if (IsPlannedDateCleared(theRecord, prmSaved) && !theRecord.LinkedToMOStepID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINKED_DATE_CLEARED);
    // The remaining checks protect what an MO shares with its CO line, so an MO without a line is
    // done here.
    if (theRecord.COLineItemID.IsNull())
        return;
    // A nonzero MOD_COLineMOQtyFree lets a client change the quantity even though a CO line stands
    // behind the MO.
    if (IsChangedQty(theRecord.ToProcessQty, prmSaved.ToProcessQty) && GetSysParamInt(SysParamNumber("MOD_COLineMOQtyFree")) == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CO_QTY_CHANGED);
    if (theRecord.Priority != prmSaved.Priority)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CO_PRIORITY_CHANGED);
}

// Every post.

void BRMO::InternalPostValidation()
{
    MCTRACE("BRMO::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    BRMOStruct& theRecord = Record();
    const BRMOStruct* theSavedP = Saved();
    if (theSavedP != nullptr)
        ValidateChange(*theSavedP);
    if (!theRecord.COLineItemID.IsNull() && theRecord.ModifiableByRcm != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CO_MODIFIABLE_BY_RCM);
    // This asks just whether the unit exists; whether it belongs to the item is checked in
    // ValidateItemAndProcess.
    if (!theRecord.UOMID.IsNull() && !IDExist("M_UOM", "M_UOM.UOMID", theRecord.UOMID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_UOM_MISSING);
    // A blank code is generated later, never checked.
    if (!IsBlank(theRecord.Code))
        ValidateOwnCode();
    // Posts made with SKIP_EXTERNAL_VALIDATION have not been through the client checks, so their
    // conversion may fall due here. After a client post there is nothing left to convert.
    PrepareUnit();
    if (theSavedP == nullptr) {
        // A new MO has to begin as not started, and the partly released status is refused by name,
        // whatever IsNotStarted says of it.
        if (!IsNotStarted() || theRecord.MOStatus == MO_PARTLY_RELEASED)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEW_STATUS);
    } else if (!BRClientContext::IsZQVClient()) {
        // Once work has begun, a planned date may be moved but not removed.
        if (IsPlannedDateCleared(theRecord, *theSavedP) && !IsNotStarted())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STARTED_DATE_CLEARED);
        // This is a warning and the post goes on: with 6 in process, cutting the quantity from 10
        // to 4 logs it. Zero is left out because CompleteExisting then sets the quantity in
        // process to zero as well.
        if (!IsZeroQty(theRecord.ToProcessQty) && IsChangedQty(theRecord.ToProcessQty, theSavedP->ToProcessQty)
            && MCDouble::IsGreater(theRecord.InProcessQty, theRecord.ToProcessQty))
            LogWarning(MSG_IN_PROCESS_ABOVE_QTY);
    }
    ValidateStatusDate(theSavedP);
    ValidateItemAndProcess();
    // Valid statuses run from 0 to MO_STATUS_COUNT - 1; the count itself is the first value
    // refused.
    if (theRecord.MOStatus < 0 || theRecord.MOStatus >= MO_STATUS_COUNT)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_RANGE);
    ValidateRouteRequests();
}

void BRMO::ValidateChange(const BRMOStruct& prmSaved)
{
    const BRMOStruct& theRecord = Record();
    if (IsIDChanged())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ID_CHANGED);
    if (!(theRecord.ItemID == prmSaved.ItemID)) {
        // The item is fixed from the start of work on, whoever posts the change.
        if (!IsNotStarted())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STARTED_ITEM_CHANGED);
        // The line that changes its item changes its MO's with it.
        if (!theRecord.COLineItemID.IsNull()
            && !IsBeingPosted(theRecord.COLineItemID, BRCOLineItem::TABLE_ID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CO_LINE_ITEM_CHANGED);
    }
    // An internal post may detach the MO from its line by clearing the ID, but may not attach it
    // to a line or swap one line for another. A client may not even detach it, see
    // ValidateKeptFields.
    if (!(theRecord.COLineItemID == prmSaved.COLineItemID) && !theRecord.COLineItemID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CO_LINE_CHANGED);
    // CompleteExisting resets this quantity itself when ToProcessQty changes; a caller must leave
    // it alone.
    if (IsChangedQty(theRecord.MinLevelRelatedQty, prmSaved.MinLevelRelatedQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MIN_LEVEL_CHANGED);
}

// An MO in status 2 or 6 is not dated before the current date; an unset date
// is the earliest of all.
void BRMO::ValidateStatusDate(const BRMOStruct* prmSavedP)
{
    const BRMOStruct& theRecord = Record();
    if (theRecord.MOStatus != MO_RELEASED && theRecord.MOStatus != MO_INTERRUPTED)
        return;
    // An old date is accepted as long as date and status are both as stored, so an MO released
    // last week can still be posted for other reasons. Taking on one of the two statuses with a
    // stale date is refused.
    const bool theChanged = prmSavedP == nullptr || theRecord.StatusDate != prmSavedP->StatusDate
                            || theRecord.MOStatus != prmSavedP->MOStatus;
    if (theChanged && theRecord.StatusDate < GetCurrentDate().Value())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_DATE_PAST);
}

// Besides checking, this leaves itsProcessE holding the object that belongs to ProcessID, if the
// MO names a process.
void BRMO::ValidateItemAndProcess()
{
    const BRMOStruct& theRecord = Record();
    const BRMOStruct* theSavedP = Saved();
    BRItem& theItem = Item();
    const BRItemStruct& theItemRecord = theItem.Record();
    if (theItemRecord.ItemType != BRItem::ITEM_TYPE_MADE && theItemRecord.ItemType != BRItem::ITEM_TYPE_MADE_OR_BOUGHT)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ITEM_TYPE);
    // An MO may come without a process if its item has one, because TakeDefaultProcess can then
    // fall back on the item's.
    if (theRecord.ProcessID.IsNull() && theItemRecord.ProcessID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_PROCESS, theItemRecord.Code);
    // The unit is held against the item when it is new or changed, so a stored unit that the item
    // has since lost does not block later posts.
    if (!theRecord.UOMID.IsNull() && (theSavedP == nullptr || !(theSavedP->UOMID == theRecord.UOMID))
        && !theItem.IsValidUOM(theRecord.UOMID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_UOM_NOT_OF_ITEM, theItemRecord.Code);
    if (theRecord.ProcessID.IsNull())
        return;
    // The object kept from an earlier ProcessID has to go, or the checks below would judge the old
    // process instead of the new one.
    if (!itsProcessE.IsNull() && !(itsProcessE->GetID() == theRecord.ProcessID))
        itsProcessE = MCEnvelope<BRProcess>();
    if (itsProcessE.IsNull())
        itsProcessE = BRProcess::GetByID(theRecord.ProcessID, GetDBConnect());
    if (itsProcessE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PROCESS_MISSING);
    const BRProcessStruct& theProcess = itsProcessE->Record();
    // This applies to unchanged processes too: a stored MO cannot be posted while its process is
    // not validated.
    if (theProcess.Validated == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PROCESS_NOT_VALIDATED, theProcess.Code);
    // A process made for another item is accepted in one case, when the MO's item itself names it
    // as its process.
    if (!(theRecord.ProcessID == theItemRecord.ProcessID) && !(theProcess.ItemID == theRecord.ItemID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PROCESS_OF_OTHER_ITEM);
}

// Each requested route passes its own check; a group gets one request at
// most. A stored MO switches from its active route of a group to another
// route of the same group, of a group whose route is not fixed.
void BRMO::ValidateRouteRequests()
{
    const std::vector<MCEnvelope<BRAPIObj>>& theRoutes = itsAltMOStepRouteList.Elements();
    for (const MCEnvelope<BRAPIObj>& theElementE : theRoutes) {
        auto& theRoute = static_cast<BRAltMOStepRoute&>(*theElementE.GetPtr());
        // The route's own error object is passed on, so the caller sees why that route failed.
        if (!theRoute.Validate())
            ThrowErr(*theRoute.GetErrObj());
    }
    std::set<std::int32_t> theGroups;
    for (const MCEnvelope<BRAPIObj>& theElementE : theRoutes) {
        const SQLNullableLong& theGroupID =
            static_cast<const BRAltMOStepRoute&>(*theElementE.GetPtr()).GetAltMOStepGroupID();
        // The insert fails for a group already in the set: with requests for groups 5, 7 and 5 the
        // third one throws. Requests without a group are not counted against each other.
        if (!theGroupID.IsNull() && !theGroups.insert(theGroupID.Value()).second)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TWO_ROUTES_OF_GROUP);
    }
    // A new MO has no stored active route that a request could leave.
    if (Saved() == nullptr)
        return;
    for (const MCEnvelope<BRAPIObj>& theElementE : theRoutes) {
        const auto& theRoute = static_cast<const BRAltMOStepRoute&>(*theElementE.GetPtr());
        // A request that names no old route is not a switch and needs no further check.
        if (!theRoute.GetOldAltMOStepRouteID().IsNull())
            ValidateRouteRequest(theRoute);
    }
}

// The route left is this MO's active route of a group; the route taken is
// another stored route of that group, as its row names it: a route that only
// the request's own object makes (an ID without a row), or a request naming
// another group or block route, would switch to no route or rewrite the route.
void BRMO::ValidateRouteRequest(const BRAltMOStepRoute& prmRequest)
{
    const SQLNullableLong& theOldRouteID = prmRequest.GetOldAltMOStepRouteID();
    const SQLNullableLong& theRouteID = prmRequest.GetID();
    const MCEnvelope<BRAltMOStepRoute> theOldE = BRAltMOStepRoute::GetByID(theOldRouteID, GetDBConnect());
    if (theOldE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // The group is taken from the stored route being left, not from the request, so that the
    // request can be held against it below.
    const MCEnvelope<BRAltMOStepGroup> theGroupE =
        BRAltMOStepGroup::GetByID(theOldE->GetAltMOStepGroupID(), GetDBConnect());
    if (theGroupE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    if (theGroupE->GetAltMOSType() == BRAltMOStepGroup::ROUTE_FIXED)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROUTE_FIXED);
    const std::vector<MCEnvelope<BRAltMOStepRoute>> theNewRows =
        ReadStoredRows<BRAltMOStepRoute>(GetDBConnect(), "M_ALTMOSTEPROUTE.ALTMOSTEPROUTEID", theRouteID);
    // The order matters: empty() has to be tested before front() is used. The first two tests
    // concern the route left, the others the route taken.
    if (!(theGroupE->GetMOID() == GetID()) || !theOldE->IsActiveRoute() || theNewRows.empty()
        || theRouteID == theOldRouteID || !(theNewRows.front()->GetAltMOStepGroupID() == theGroupE->GetID())
        || !(prmRequest.GetAltMOStepGroupID() == theNewRows.front()->GetAltMOStepGroupID())
        || !(prmRequest.GetAltBlockRouteID() == theNewRows.front()->GetAltBlockRouteID()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROUTE_REQUEST);
}

// The record completed before its write.

void BRMO::BeforePost()
{
    MCTRACE("BRMO::BeforePost");
    const BRErrorHintScope theHint(*this);
    BRMOStruct& theRecord = Record();
    const BRMOStruct* theSavedP = Saved();
    // Covers a post that reached this point without its validations.
    PrepareUnit();
    // Set once, from the first planned end the MO gets. Later moves of the planned end leave it as
    // it is, so it keeps the first promise.
    if (theRecord.InitialDate == 0 && theRecord.PlannedEndDate != 0)
        theRecord.InitialDate = theRecord.PlannedEndDate;
    const std::int32_t theStatus = theRecord.MOStatus;
    // In these three statuses a changed status or date is stamped with the current date, which
    // also overwrites a date the caller supplied.
    if ((theStatus == MO_NOT_STARTED || theStatus == MO_SCHEDULED || theStatus == MO_ON_HOLD)
        && (theSavedP == nullptr || theRecord.StatusDate != theSavedP->StatusDate
            || theStatus != theSavedP->MOStatus))
        theRecord.StatusDate = GetCurrentDate().Value();
    // Comes before the range warning, which needs to know the process.
    if (theRecord.ProcessID.IsNull())
        TakeDefaultProcess();
    if (!BRClientContext::IsZQVClient())
        WarnOutOfRange();
    if (theSavedP == nullptr)
        CompleteNew();
    else
        CompleteExisting(*theSavedP);
    CompleteCode();
}

void BRMO::TakeDefaultProcess()
{
    // The result is a process object, not an ID. It is chosen by quantity, so ToProcessQty must
    // already be converted to the item's unit.
    const MCEnvelope<BRProcess> theProcessE = Item().GetDefaultProcessID(Record().ToProcessQty);
    if (theProcessE.IsNull()) {
        // This may still be null for an MO posted past its validations, a case WarnOutOfRange
        // allows for.
        Record().ProcessID = Item().Record().ProcessID;
        return;
    }
    itsProcessE = theProcessE;
    Record().ProcessID = theProcessE->GetID();
}

// A quantity outside the process's range is worth a word once the MO has
// produced its item. An MO without process (posted past its validations)
// has no range.
void BRMO::WarnOutOfRange()
{
    const BRMOStruct& theRecord = Record();
    if (theRecord.ProcessID.IsNull())
        return;
    const BRProcess& theProcess = Process();
    if (IsZeroQty(theRecord.ToProcessQty) || theProcess.IsInRange(theRecord.ToProcessQty))
        return;
    BRIterator<BRTransaction> theProductions(GetDBConnect());
    theProductions.itsCondition = DBCondition("M_TRANSACTION.MOID").EqualID(GetID());
    theProductions.itsCondition.And(
        DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(BRTransaction::TRN_PRODUCTION));
    theProductions.itsCondition.And(DBCondition("M_TRANSACTION.ITEMID").EqualID(theRecord.ItemID));
    // The first production found decides. If it is the one being posted right now, no warning is
    // logged.
    if (theProductions.Next() && !IsBeingPosted((*theProductions)->GetID(), BRTransaction::TABLE_ID))
        LogWarning(MSG_QTY_OUT_OF_RANGE, theRecord.ToProcessQty, theProcess.Record().MinimumQty,
                   theProcess.Record().MaximumQty);
}

void BRMO::CompleteNew()
{
    BRMOStruct& theRecord = Record();
    // Whatever the caller put into these quantities is replaced: at the start the total equals the
    // open quantity, and nothing is processed or in process.
    theRecord.TotalQty = theRecord.ToProcessQty;
    theRecord.ProcessedQty = 0.0;
    theRecord.InProcessQty = 0.0;
    if (!BRClientContext::IsZQVClient())
        theRecord.PlannedStartDate = 0;
    if (theRecord.COLineItemID.IsNull())
        return;
    const MCEnvelope<BRCOLineItem> theLineE = BRCOLineItem::GetByID(theRecord.COLineItemID, GetDBConnect());
    if (theLineE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // The line's priority replaces the one given; ValidateChangeByClient later keeps clients from
    // changing it.
    theRecord.Priority = theLineE->Record().Priority;
}

void BRMO::CompleteExisting(const BRMOStruct& prmSaved)
{
    BRMOStruct& theRecord = Record();
    if (theRecord.InProcessQty < 0.0)
        MCASSERTTEXT("GetInProcessQty() >= 0.0");
    // Completing gives up what is still open: 7 processed and 3 open end as a total of 7 with 0
    // open. An MO that was completed before takes the other branch.
    if (theRecord.MOStatus == MO_COMPLETED && prmSaved.MOStatus != MO_COMPLETED) {
        theRecord.TotalQty = theRecord.ProcessedQty;
        theRecord.ToProcessQty = 0.0;
    } else {
        // With 7 processed and 5 open the total is 12.
        theRecord.TotalQty = MCDouble(theRecord.ProcessedQty + theRecord.ToProcessQty);
    }
    // Placed after the branch above so that it also catches the zero set by completing.
    if (IsZeroQty(theRecord.ToProcessQty))
        theRecord.InProcessQty = 0.0;
    // Must run before the next test, because it can clear the planned start.
    MovePlannedDates(prmSaved);
    if (theRecord.PlannedStartDate == 0) {
        theRecord.SchStartDate = 0;
        theRecord.SchEndDate = 0;
    }
    // Compared after completing, so an MO completed with quantity left over loses this value too.
    if (IsChangedQty(theRecord.ToProcessQty, prmSaved.ToProcessQty))
        theRecord.MinLevelRelatedQty = 0.0;
}

// The planned span keeps its length: a moved end moves the start, else a
// moved start moves the end. Only a span that was set has a length. Dates
// taken over from outside stay as given.
void BRMO::MovePlannedDates(const BRMOStruct& prmSaved)
{
    BRMOStruct& theRecord = Record();
    if (BRClientContext::IsZQVInterface()) {
        if (IsDateCleared(theRecord.PlannedEndDate, prmSaved.PlannedEndDate))
            theRecord.PlannedStartDate = 0;
        return;
    }
    if (theRecord.PlannedStartDate != 0 && theRecord.PlannedEndDate != 0 && prmSaved.PlannedStartDate != 0
        && prmSaved.PlannedEndDate != 0) {
        // A saved span of 10 to 14 whose end moves to 20 starts at 20 + 10 - 14 = 16. If its start
        // moves to 12 instead, it ends at 12 + 14 - 10 = 16. When both were moved, the end wins
        // and the given start is replaced.
        if (theRecord.PlannedEndDate != prmSaved.PlannedEndDate)
            theRecord.PlannedStartDate = theRecord.PlannedEndDate + prmSaved.PlannedStartDate - prmSaved.PlannedEndDate;
        else if (theRecord.PlannedStartDate != prmSaved.PlannedStartDate)
            theRecord.PlannedEndDate = theRecord.PlannedStartDate + prmSaved.PlannedEndDate - prmSaved.PlannedStartDate;
    }
    // A planned start does not stand without an end; CompleteExisting then clears the scheduled
    // dates as well.
    if (theRecord.PlannedEndDate == 0)
        theRecord.PlannedStartDate = 0;
}

// A new MO takes its code once it has its ID.
void BRMO::CompleteCode()
{
    BRMOStruct& theRecord = Record();
    if (!IsBlank(theRecord.Code))
        return;
    // A new MO gets a temporary text for now. A stored MO whose code was blanked has its ID
    // already and takes the generated code at once.
    if (Saved() == nullptr)
        std::snprintf(theRecord.Code, sizeof(theRecord.Code), "%s", AUTO_CODE_TMP);
    else
        TakeCodeFromID();
}

// Needs the MO's ID to be set. A generated code longer than the field is cut to fit, with its
// terminating zero kept.
void BRMO::TakeCodeFromID()
{
    const MCString theCode = CodeGenerator::GenerateCode(*this, "M_MO.CODE", "", GetID());
    std::snprintf(Record().Code, sizeof(Record().Code), "%s", theCode.CStr());
}
