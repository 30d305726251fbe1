// The rules under which a transaction is created, changed and deleted: what a
// client may not do, the links and quantities each type requires or forbids,
// and the checks of deliveries, consumptions and returns against what was
// delivered, consumed, received, produced and is in stock.
#include "BRClientContext.h"
#include "BRCOLineItem.h"
#include "BRErrorHintScope.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BRPOLineItem.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLSelectStatement.h"
#include "SQLSysParam.h"
#include "SQLTextBuilders.h"
#include "TransactionQty.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

namespace {
// Stands in for a message where the rule table leaves no way to break the rule, as a forbidden
// item. ValidateTrn asserts if such a rule is broken after all, which points to a table and a call
// that disagree.
constexpr int TRN_NO_MESSAGE = -1;

// The rule table: for each row, for the types 0 to 8, whether the value is
// optional (0), required (1) or forbidden (2).
enum TrnRow {
    ROW_ITEM,
    ROW_UOM,
    ROW_MO_STEP,
    ROW_PO_LINE,
    ROW_CO_LINE,
    ROW_PURCHASE_RCM,
    ROW_MO,
    ROW_QTY,
    ROW_INV_FIRM_ALLOC,
    ROW_INV_TEMP_ALLOC,
    ROW_FIRM_ALLOCATION,
    ROW_TEMP_ALLOCATION,
    ROW_DATE,
    ROW_PCT_REQUIRED,
    ROW_COUNT
};
constexpr int TRN_RULE_REQUIRED = 1;
constexpr int TRN_RULE_FORBIDDEN = 2;
// Columns are transaction types, rows are the TrnRow values. The last row, for instance, reads 1
// in column 5 and 2 elsewhere: type 5 must carry a required percentage and no other type may. A 0
// leaves the value to the checks in ValidateValues, if they have one.
constexpr std::array<std::array<int, 9>, ROW_COUNT> theTrnRules = {{
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {2, 2, 2, 2, 2, 1, 0, 1, 0},
    {2, 0, 0, 2, 2, 2, 2, 2, 2},
    {2, 2, 2, 1, 0, 2, 2, 2, 2},
    {2, 0, 2, 2, 2, 2, 2, 2, 2},
    {2, 2, 2, 2, 2, 1, 0, 1, 0},
    {1, 1, 0, 1, 0, 1, 1, 1, 1},
    {2, 2, 2, 0, 2, 0, 2, 2, 2},
    {2, 2, 2, 0, 2, 0, 2, 2, 2},
    {2, 0, 2, 0, 2, 0, 2, 0, 2},
    {2, 0, 2, 0, 2, 0, 2, 0, 2},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {2, 2, 2, 2, 2, 1, 2, 2, 2},
}};

} // namespace

// Looks up one cell of the table and raises the first message for a required value that is empty,
// the second for a forbidden one that is present. The type indexes the row without a bounds check,
// so InternalPostValidation has to refuse types out of range before it gets here.
void BRTransaction::ValidateTrn(int prmIndex, bool prmIsEmpty, int prmMissingMessage, int prmPresentMessage)
{
    const int theRule = theTrnRules[prmIndex][Current().TransactionType];
    if (theRule == TRN_RULE_REQUIRED && prmIsEmpty) {
        if (prmMissingMessage == TRN_NO_MESSAGE)
            MCASSERTTEXT("prmErrorMsg1 != INV_MSG");
        ThrowErr(BRErrObj::RULE_VIOLATION, prmMissingMessage);
    }
    if (theRule == TRN_RULE_FORBIDDEN && !prmIsEmpty) {
        if (prmPresentMessage == TRN_NO_MESSAGE)
            MCASSERTTEXT("prmErrorMsg2 != INV_MSG");
        ThrowErr(BRErrObj::RULE_VIOLATION, prmPresentMessage);
    }
}

// Client posts.

void BRTransaction::ExternalPostValidation()
{
    MCTRACE("BRTransaction::ExternalPostValidation");
    const BRErrorHintScope theHint(*this);
    // A saved image exists only for a transaction that is already stored; its absence is what
    // marks a new one here.
    if (const BRTransactionStruct* theSavedP = Saved(); theSavedP != nullptr)
        ValidateChangeByClient(*theSavedP);
    else
        ValidateNewByClient();
}

// Compares the record with its saved image field by field. Pegs and temporary stock are not the
// client's to change, while InvFirmAllocQty is missing from the list because a client may allocate
// stock; ValidateStockAllocation limits that for demands.
void BRTransaction::ValidateChangeByClient(const BRTransactionStruct& prmSaved)
{
    const BRTransactionStruct& theRecord = Current();
    if (IsChangedQty(theRecord.InvTempAllocQty, prmSaved.InvTempAllocQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, 205029);
    if (IsChangedQty(theRecord.FirmAllocationQty, prmSaved.FirmAllocationQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, 205028);
    if (IsChangedQty(theRecord.TempAllocationQty, prmSaved.TempAllocationQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, 205027);
    // Only a ZQV client may move the date of a stored transaction.
    if (theRecord.TransactionDate != prmSaved.TransactionDate && !BRClientContext::IsZQVClient())
        ThrowErr(BRErrObj::RULE_VIOLATION, 205026);
    if (theRecord.TransactionType != prmSaved.TransactionType)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205008);
    if (!(theRecord.POLineItemID == prmSaved.POLineItemID))
        ThrowErr(BRErrObj::RULE_VIOLATION, 100049);
    if (!(theRecord.COLineItemID == prmSaved.COLineItemID))
        ThrowErr(BRErrObj::RULE_VIOLATION, 100048);
    if (!(theRecord.PurchaseRcmID == prmSaved.PurchaseRcmID))
        ThrowErr(BRErrObj::RULE_VIOLATION, 100047);
    // A realized transaction is posted again only for its note or reference.
    const bool theNoteChanged = Note().IsModified() || !Note().GetSavedNoteID().IsNull();
    const bool theReferenceChanged = std::strcmp(theRecord.Reference, prmSaved.Reference) != 0;
    // With neither note nor reference changed, a repost of a realized transaction or an adjustment
    // has no permitted purpose and is refused with the message of its type. Forecasts fall to the
    // default and go on.
    if (!theNoteChanged && !theReferenceChanged) {
        // The refusing cases have no break because ThrowErr ends the method.
        switch (theRecord.TransactionType) {
        case TRN_RECEIPT:
            ThrowErr(BRErrObj::RULE_VIOLATION, 205022);
        case TRN_DELIVERY:
            ThrowErr(BRErrObj::RULE_VIOLATION, 205021);
        case TRN_CONSUMPTION:
            ThrowErr(BRErrObj::RULE_VIOLATION, 205034);
        case TRN_PRODUCTION:
            ThrowErr(BRErrObj::RULE_VIOLATION, 205033);
        case TRN_ADJUSTMENT:
            ThrowErr(BRErrObj::RULE_VIOLATION, 205023);
        default:
            break;
        }
    }
    if (!(theRecord.MOStepID == prmSaved.MOStepID))
        ThrowErr(BRErrObj::RULE_VIOLATION, 100017);
    if (!(theRecord.MOID == prmSaved.MOID))
        ThrowErr(BRErrObj::RULE_VIOLATION, 100062);
}

// The planned receipts and deliveries belong to the order lines, and an MO
// does not plan to make its own item.
void BRTransaction::ValidateNewByClient()
{
    const std::int32_t theType = Current().TransactionType;
    if (theType == TRN_TO_RECEIVE)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205005);
    if (theType == TRN_TO_DELIVER)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205006);
    // Compares the item with that of the MO, so a planned production of another item, such as a
    // by-product, is still accepted.
    if (theType == TRN_TO_PRODUCE && MO().Record().ItemID == Current().ItemID)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205012);
}

// Refuses to delete the planned production of an MO's own item and the four realized types. An
// adjustment is not among them and passes, as do the other forecasts.
void BRTransaction::ExternalDeleteValidation()
{
    MCTRACE("BRTransaction::ExternalDeleteValidation");
    const BRErrorHintScope theHint(*this);
    const std::int32_t theType = Current().TransactionType;
    if (theType == TRN_TO_PRODUCE && MO().Record().ItemID == Current().ItemID)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205032);
    if (theType == TRN_RECEIPT || theType == TRN_DELIVERY || theType == TRN_CONSUMPTION || theType == TRN_PRODUCTION)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205037);
}

// Every post.

void BRTransaction::InternalPostValidation()
{
    MCTRACE("BRTransaction::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    if (const BRTransactionStruct* theSavedP = Saved(); theSavedP != nullptr)
        ValidateChange(*theSavedP);
    const std::int32_t theType = Current().TransactionType;
    if (theType < TRN_ADJUSTMENT || theType > TRN_PRODUCTION)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205018);
    ValidateRuleTable();
    ValidateValues();
    switch (theType) {
    case TRN_DELIVERY:
        // Stock and return limits are examined only when the quantity is new or changed. A repost
        // for a note or reference must not fail because the stock has moved since.
        if (IsQtyChanged())
            ValidateDelivery();
        break;
    case TRN_CONSUMPTION:
        if (IsQtyChanged())
            ValidateConsumption();
        break;
    case TRN_RECEIPT:
        if (IsQtyChanged())
            ValidateReturnOfReceipt();
        break;
    case TRN_PRODUCTION:
        if (IsQtyChanged())
            ValidateReturnOfProduction();
        break;
    case TRN_TO_DELIVER:
    case TRN_TO_CONSUME:
        // Called whether or not Qty changed, since this check is about InvFirmAllocQty, which can
        // change on its own.
        ValidateStockAllocation();
        break;
    default:
        break;
    }
    ValidateDate();
}

// Holds for every post, not just those of clients, and is therefore looser than
// ValidateChangeByClient: it lets some links change that a client may not touch.
void BRTransaction::ValidateChange(const BRTransactionStruct& prmSaved)
{
    const BRTransactionStruct& theRecord = Current();
    const std::int32_t theType = theRecord.TransactionType;
    if (!(GetID() == prmSaved.TransactionID))
        ThrowErr(BRErrObj::RULE_VIOLATION, 100009);
    // Planned consumptions and productions may switch to another item; for the other types the
    // item is fixed once stored.
    if (!(theRecord.ItemID == prmSaved.ItemID) && theType != TRN_TO_CONSUME && theType != TRN_TO_PRODUCE)
        ThrowErr(BRErrObj::RULE_VIOLATION, 100018);
    // A planned receipt may change its PO line freely. Other types may lose the line but not gain
    // or exchange one: from 5 to null passes, from 5 to 6 or from null to 6 is refused.
    if (!(theRecord.POLineItemID == prmSaved.POLineItemID)) {
        if (prmSaved.POLineItemID.IsNull() && theType == TRN_RECEIPT)
            ThrowErr(BRErrObj::RULE_VIOLATION, 100049);
        if (!theRecord.POLineItemID.IsNull() && theType != TRN_TO_RECEIVE)
            ThrowErr(BRErrObj::RULE_VIOLATION, 100049);
    }
    // A planned delivery keeps its CO line for good. A delivery stored without a line cannot be
    // given one later, but a change from an existing line is not refused here.
    if (!(theRecord.COLineItemID == prmSaved.COLineItemID)
        && ((prmSaved.COLineItemID.IsNull() && theType == TRN_DELIVERY) || theType == TRN_TO_DELIVER))
        ThrowErr(BRErrObj::RULE_VIOLATION, 100048);
    if (std::strcmp(theRecord.UserInfo, prmSaved.UserInfo) != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205024);
}

// Turns each field into an empty or present flag for ValidateTrn. Quantities count as empty by
// IsZeroQty rather than by an exact comparison, so a rounding residue does not break a forbidden
// rule. A date or percentage of 0 means that none is given.
void BRTransaction::ValidateRuleTable()
{
    const BRTransactionStruct& theRecord = Current();
    ValidateTrn(ROW_ITEM, theRecord.ItemID.IsNull(), 100015, TRN_NO_MESSAGE);
    ValidateTrn(ROW_UOM, theRecord.UOMID.IsNull(), 100014, TRN_NO_MESSAGE);
    ValidateTrn(ROW_MO_STEP, theRecord.MOStepID.IsNull(), 100002, 100003);
    ValidateTrn(ROW_PO_LINE, theRecord.POLineItemID.IsNull(), 100050, 100004);
    ValidateTrn(ROW_CO_LINE, theRecord.COLineItemID.IsNull(), 100016, 100008);
    ValidateTrn(ROW_PURCHASE_RCM, theRecord.PurchaseRcmID.IsNull(), 100005, 100051);
    ValidateTrn(ROW_MO, theRecord.MOID.IsNull(), 100067, 100007);
    ValidateTrn(ROW_QTY, IsZeroQty(theRecord.Qty), 100039, TRN_NO_MESSAGE);
    ValidateTrn(ROW_INV_FIRM_ALLOC, IsZeroQty(theRecord.InvFirmAllocQty), TRN_NO_MESSAGE, 205002);
    ValidateTrn(ROW_INV_TEMP_ALLOC, IsZeroQty(theRecord.InvTempAllocQty), TRN_NO_MESSAGE, 205001);
    ValidateTrn(ROW_FIRM_ALLOCATION, IsZeroQty(theRecord.FirmAllocationQty), TRN_NO_MESSAGE, 205010);
    ValidateTrn(ROW_TEMP_ALLOCATION, IsZeroQty(theRecord.TempAllocationQty), TRN_NO_MESSAGE, 205009);
    ValidateTrn(ROW_DATE, theRecord.TransactionDate == 0, 205038, TRN_NO_MESSAGE);
    ValidateTrn(ROW_PCT_REQUIRED, theRecord.PctRequired == 0, 205020, 205025);
}

// The unit, the value lists, the signs, and the links of realized rows and
// planned receipts.
void BRTransaction::ValidateValues()
{
    const BRTransactionStruct& theRecord = Current();
    const std::int32_t theType = theRecord.TransactionType;
    // The held item is reused only while its ID matches the record, because planned consumptions
    // and productions can change their item. Later checks rely on the item loaded here.
    if (itsItemE.IsNull() || !(itsItemE->GetID() == theRecord.ItemID))
        itsItemE = BRItem::GetByID(theRecord.ItemID, GetDBConnect());
    if (itsItemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_UNKNOWN_ITEM);
    if (!itsItemE->IsValidUOM(theRecord.UOMID))
        ThrowErr(BRErrObj::RULE_VIOLATION, 100044);
    // -1 means that no consumption type is given, and BeforePost writes it as null. The accepted
    // values are 0 to 2.
    const std::int32_t theConsumptionType = theRecord.ConsumptionType.itsValue;
    if (theConsumptionType != -1 && (theConsumptionType < 0 || theConsumptionType > 2))
        ThrowErr(BRErrObj::RULE_VIOLATION, 205007);
    // The comparison depends on the numbering of the types: those below TRN_TO_CONSUME may not
    // have a consumption type. TRN_TO_CONSUME itself must have one, and for the types above it the
    // value is optional.
    if (theConsumptionType != -1 && theType < TRN_TO_CONSUME)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205035);
    if (theConsumptionType == -1 && theType == TRN_TO_CONSUME)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205040);
    // 0 is left out because it means none given, and the rule table has already decided whether
    // that is allowed. Any other value must lie from 1 to 100.
    if (theRecord.PctRequired != 0 && (theRecord.PctRequired < 1 || theRecord.PctRequired > 100))
        ThrowErr(BRErrObj::RULE_VIOLATION, 205011);
    // Planned receipts may be negative where an interface keeps the quantities.
    const bool theStrict = !BRClientContext::IsZQVInterface();
    // The limit is minus the tolerance, not zero, so that a tiny negative left by arithmetic is
    // accepted. The same holds for the four allocated quantities below.
    if (IsForecastedType() && (theStrict || theType != TRN_TO_RECEIVE) && theRecord.Qty < -QtyTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, 205031);
    for (const double theAllocated : {theRecord.InvFirmAllocQty, theRecord.InvTempAllocQty,
                                      theRecord.FirmAllocationQty, theRecord.TempAllocationQty})
        if (theAllocated < -QtyTolerance())
            ThrowErr(BRErrObj::RULE_VIOLATION, 220007);
    if (theRecord.AlternateItem != 0 && theRecord.AlternateItem != 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205047);
    // A consumption or production that names both an MO and a step must name the MO of that step.
    // Without an MO it passes, since the link is optional in the table and BeforePost takes it
    // from the step.
    if ((theType == TRN_CONSUMPTION || theType == TRN_PRODUCTION) && !theRecord.MOID.IsNull()
        && !(MOStep().Record().MOID == theRecord.MOID))
        ThrowErr(BRErrObj::RULE_VIOLATION, 205036);
    // The table has both links as optional for a planned receipt. Together these two checks demand
    // exactly one of them: a PO line or a purchase recommendation.
    if (theType == TRN_TO_RECEIVE && theRecord.POLineItemID.IsNull() && theRecord.PurchaseRcmID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, 100050);
    if (theType == TRN_TO_RECEIVE && !theRecord.POLineItemID.IsNull() && !theRecord.PurchaseRcmID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, 100004);
}

// A new transaction counts as changed, so its quantity checks always run.
bool BRTransaction::IsQtyChanged()
{
    const BRTransactionStruct* theSavedP = Saved();
    return theSavedP == nullptr || IsChangedQty(Current().Qty, theSavedP->Qty);
}

// Checks a delivery in turn against what was made to order, what was delivered and what is in
// stock. Needs itsItemE as loaded by ValidateValues.
void BRTransaction::ValidateDelivery()
{
    const BRTransactionStruct& theRecord = Current();
    BRCOLineItem& theLine = COLineItem();
    const BRCOLineItemStruct& theLineRecord = theLine.Record();
    BRItem& theItem = *itsItemE.GetPtr();
    // A made-to-order line may not deliver more than its MO has processed. With 10 processed and 8
    // delivered, a delivery of 3 makes 11 and is reported. MOD_MTOOverDelivery chooses between a
    // warning and a refusal; with any other setting the excess passes.
    if (theLineRecord.MTO != 0) {
        const BRMO& theMO = MOOf(theLineRecord.MOID);
        const double theDelivered = MCDouble(theLineRecord.DeliveredQty + theRecord.Qty);
        const int theCheck = GetSysParamInt(SysParamNumber("MOD_MTOOverDelivery"));
        const bool theChecked = theCheck == WARN || theCheck == REFUSE;
        if (theChecked && MCDouble::IsGreater(theDelivered, theMO.Record().ProcessedQty)) {
            if (theCheck == WARN)
                LogWarning(205064, theMO.Record().ProcessedQty, theLineRecord.DeliveredQty, theItem.Record().Code,
                           theRecord.Qty);
            else
                ThrowErr(BRErrObj::RULE_VIOLATION, 205064, theMO.Record().ProcessedQty, theLineRecord.DeliveredQty,
                         theItem.Record().Code, theRecord.Qty);
        }
    }
    FirmStock theStock;
    if (GetSysParamInt(SysParamNumber("MOD_FirmAllocCheck")) != 0) {
        // The stored forecast tells how much stock was reserved. Once it is used up and nothing is
        // left to deliver, an earlier delivery of the line that recorded a firm allocation is used
        // instead, and the first one found is enough.
        const std::optional<FirmStock> theForecast =
            StoredForecastStock(TRN_TO_DELIVER, "COLINEITEMID", theRecord.COLineItemID);
        if (theForecast)
            theStock = *theForecast;
        else if (IsZeroQty(theLineRecord.ToDeliverQty)) {
            for (const MCEnvelope<BRTransaction>& theDeliveryE :
                 Siblings(TRN_DELIVERY, "M_TRANSACTION.COLINEITEMID", theRecord.COLineItemID)) {
                if (theDeliveryE->Record().OrgFirmAllocQty > QtyTolerance()) {
                    theStock.itsAllocated = theDeliveryE->Record().OrgFirmAllocQty;
                    break;
                }
            }
        }
    }
    // A negative delivery is a return and may not exceed what the line delivered. Returning 5 when
    // 3 were delivered leaves an excess of 2 and is refused; returning 3 passes. A return brings
    // stock in, so the stock checks after it are skipped.
    if (theRecord.Qty < -QtyTolerance()) {
        const double theExcess = -theRecord.Qty - theLineRecord.DeliveredQty;
        if (theExcess > QtyTolerance())
            ThrowErr(BRErrObj::RULE_VIOLATION, 205017, theExcess);
        return;
    }
    CheckOnHand(205014);
    CheckFirmStock(theStock, SysParamNumber("MOD_FirmAllocCheck"), 205062);
}

// Limits a consumption by the stock and a return by what the step has consumed of the item. The
// forecast is looked up only if MOD_FirmAllocCheck is on.
void BRTransaction::ValidateConsumption()
{
    const BRTransactionStruct& theRecord = Current();
    const bool theFirmCheck = GetSysParamInt(SysParamNumber("MOD_FirmAllocCheck")) != 0;
    FirmStock theStock;
    if (theFirmCheck)
        theStock = StoredForecastStock(TRN_TO_CONSUME, "MOSTEPID", theRecord.MOStepID).value_or(FirmStock{});
    // The earlier consumptions are read for two reasons: to total them for a return, and to find a
    // recorded firm allocation when the forecast gave none. Otherwise the query is saved.
    if (theRecord.Qty < -QtyTolerance() || (theFirmCheck && IsZeroQty(theStock.itsAllocated))) {
        double theConsumed = 0.0;
        for (const MCEnvelope<BRTransaction>& theConsumptionE :
             Siblings(TRN_CONSUMPTION, "M_TRANSACTION.MOSTEPID", theRecord.MOStepID)) {
            theConsumed += theConsumptionE->Record().Qty;
            if (IsZeroQty(theStock.itsAllocated) && !IsZeroQty(theConsumptionE->Record().OrgFirmAllocQty))
                theStock.itsAllocated = theConsumptionE->Record().OrgFirmAllocQty;
        }
        if (MCDouble::IsLess(theConsumed, 0.0))
            MCASSERTTEXT("totQty >= 0.0");
        // The total leaves out this transaction. With 3 consumed, a return of 5 is 2 too many and
        // is refused.
        if (theRecord.Qty < -QtyTolerance() && -theRecord.Qty - theConsumed > QtyTolerance())
            ThrowErr(BRErrObj::RULE_VIOLATION, 205016);
    }
    if (theRecord.Qty > QtyTolerance())
        CheckOnHand(205013);
    CheckFirmStock(theStock, SysParamNumber("MOD_FirmAllocCheck"), 205061);
}

// Compares the quantity with the stock on hand: taking 12 from 10 gives an excess of 2. A setting
// of 0 turns the check off, WARN logs, and every other value refuses.
void BRTransaction::CheckOnHand(int prmMessage)
{
    const int theCheck = GetSysParamInt(SysParamNumber("MOD_NegativeQty"));
    const BRItemStruct& theItem = itsItemE->Record();
    const double theExcess = Current().Qty - theItem.OnHandQty;
    if (theCheck == 0 || theExcess <= QtyTolerance())
        return;
    if (theCheck == WARN)
        LogWarning(prmMessage, theItem.Code, theExcess);
    else
        ThrowErr(BRErrObj::RULE_VIOLATION, prmMessage, theItem.Code, theExcess);
}

// Reports a demand that had firm allocations but now takes more than the stock allocated to it.
// Without a firm allocation there is nothing to protect. Unlike CheckOnHand, this refuses only at
// REFUSE; a setting that is neither WARN nor REFUSE stays silent.
void BRTransaction::CheckFirmStock(const FirmStock& prmStock, int prmParameter, int prmMessage)
{
    if (prmStock.itsAllocated <= QtyTolerance())
        return;
    // The 1.0 is a mark, not an amount. Later deliveries and consumptions read it back through
    // Siblings and only ask whether it is above zero, to learn that the demand once had allocated
    // stock. It is set even when the quantity then passes.
    if (prmStock.itsInventory > QtyTolerance())
        Current().OrgFirmAllocQty = 1.0;
    if (Current().Qty - prmStock.itsInventory <= QtyTolerance())
        return;
    const int theCheck = GetSysParamInt(prmParameter);
    const char* theCodeP = itsItemE->Record().Code;
    // The stock with the decimals of the tolerance.
    char theStock[64];
    std::snprintf(theStock, sizeof(theStock), "%.*f", QtyDecimals(), prmStock.itsInventory);
    if (theCheck == WARN)
        LogWarning(prmMessage, theCodeP, theStock);
    else if (theCheck == REFUSE)
        ThrowErr(BRErrObj::RULE_VIOLATION, prmMessage, theCodeP, theStock);
}

// Uses the received counter of the PO line as the limit, so no rows have to be totalled. Returning
// 4 when 3 were received is refused with an excess of 1.
void BRTransaction::ValidateReturnOfReceipt()
{
    if (Current().Qty >= -QtyTolerance())
        return;
    const double theExcess = -Current().Qty - POLineItem().Record().ReceivedQty;
    if (theExcess > QtyTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, 205041, theExcess);
}

// Totals the other productions of the same step and item, earlier returns included as negative
// amounts. With 6 and 2 produced, 8 can be returned and 9 is refused.
void BRTransaction::ValidateReturnOfProduction()
{
    if (Current().Qty >= -QtyTolerance())
        return;
    double theProduced = 0.0;
    for (const MCEnvelope<BRTransaction>& theProductionE :
         Siblings(TRN_PRODUCTION, "M_TRANSACTION.MOSTEPID", Current().MOStepID))
        theProduced += theProductionE->Record().Qty;
    if (MCDouble::IsLess(theProduced, 0.0))
        MCASSERTTEXT("totQty >= 0.0");
    if (-Current().Qty - theProduced > QtyTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, 205015);
}

// A demand takes from the free stock only what the item has: on hand less
// what is firmly allocated already.
void BRTransaction::ValidateStockAllocation()
{
    const BRTransactionStruct& theRecord = Current();
    const BRTransactionStruct* theSavedP = Saved();
    const double theOldInv = theSavedP != nullptr ? theSavedP->InvFirmAllocQty : 0.0;
    // Only a growth draws on the free stock: stock given back, as when the
    // stock fell below what is promised, is never refused.
    const double theGrowth = theRecord.InvFirmAllocQty - theOldInv;
    // Skipped while an allocation update is under way. With 4 allocated before and 9 now, the
    // growth is 5; if 20 are on hand and 17 firmly allocated, only 3 are free and the post is
    // refused. The message then gives 3 + 4 = 7, the highest total that would have passed.
    if (!itsAllocationUpdate && theGrowth > QtyTolerance()) {
        const BRItemStruct& theItem = itsItemE->Record();
        const double theFree = theItem.OnHandQty - theItem.FirmAllocationQty;
        if (theGrowth - theFree > QtyTolerance())
            ThrowErr(BRErrObj::RULE_VIOLATION, 205030, theFree + theOldInv);
    }
    // On a stored demand, a changed stock allocation may not be larger than the demand itself. An
    // unchanged one is left alone, so lowering Qty beneath it does not fail here.
    if (theSavedP != nullptr && IsChangedQty(theRecord.InvFirmAllocQty, theOldInv)
        && theRecord.InvFirmAllocQty > QtyTolerance() && theRecord.InvFirmAllocQty - theRecord.Qty > QtyTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, 205051, theRecord.Qty);
}

void BRTransaction::ValidateDate()
{
    // Planned dates normally lie in the future, so the limit is for realized transactions and
    // adjustments.
    if (IsForecastedType())
        return;
    const std::int64_t theNow = GetCurrentDate().Value();
    // The sum is formed in 64 bits, so a large MOD_FutureSeconds cannot overflow it, and is then
    // capped at the largest 32-bit value. With the clock at 1000 and 60 seconds allowed, 1060
    // passes and 1061 is refused.
    const std::int64_t theLatest = std::min<std::int64_t>(theNow + GetSysParamInt(SysParamNumber("MOD_FutureSeconds")),
                                                          std::numeric_limits<std::int32_t>::max());
    if (static_cast<std::int64_t>(Current().TransactionDate) > theLatest)
        ThrowErr(BRErrObj::RULE_VIOLATION, 205019);
}

// Rows as stored: a forecast held in memory with changes not yet posted does
// not count.
std::optional<BRTransaction::FirmStock> BRTransaction::StoredForecastStock(std::int32_t prmType,
                                                                           const char* prmLinkColumnP,
                                                                           const SQLNullableLong& prmLinkID)
{
    double theOrgFirmAllocQty = 0.0;
    double theFirmAllocationQty = 0.0;
    double theInvFirmAllocQty = 0.0;
    const double theNullIsZero = 0.0;
    SQLSelectStatement theSelect(GetDBConnect());
    theSelect.BindDouble("M_TRANSACTION.ORGFIRMALLOCQTY", &theOrgFirmAllocQty, &theNullIsZero);
    theSelect.BindDouble("M_TRANSACTION.FIRMALLOCATIONQTY", &theFirmAllocationQty, &theNullIsZero);
    theSelect.BindDouble("M_TRANSACTION.INVFIRMALLOCQTY", &theInvFirmAllocQty, &theNullIsZero);
    theSelect.AddTable("M_TRANSACTION");
    MCString& theWhere = theSelect.GetWhereText();
    SQLAppendLong(SQLAppendText(theWhere, "M_TRANSACTION.TRANSACTIONTYPE = "), prmType);
    SQLAppendText(theWhere, (MCString(" AND M_TRANSACTION.") + prmLinkColumnP).CStr());
    // In SQL a comparison with = NULL matches no row, so a missing link needs its own wording.
    if (prmLinkID.IsNull())
        SQLAppendText(theWhere, " IS NULL");
    else
        SQLAppendNullableLong(SQLAppendText(theWhere, " = "), prmLinkID);
    SQLAppendNullableLong(SQLAppendText(theWhere, " AND M_TRANSACTION.ITEMID = "), Current().ItemID);
    theSelect.Execute();
    if (!theSelect.Fetch())
        return std::nullopt;
    // A planned consumption reports its original firm allocation even if that is zero. A planned
    // delivery falls back to its present firm pegs: with an original of 0 and pegs of 4, the
    // result is 4.
    const bool theOriginal = prmType == TRN_TO_CONSUME || theOrgFirmAllocQty > QtyTolerance();
    return FirmStock{theOriginal ? theOrgFirmAllocQty : theFirmAllocationQty, theInvFirmAllocQty};
}

// Collects the stored transactions of one type that share the link and the item, without this one,
// so that callers can total what happened apart from it.
std::vector<MCEnvelope<BRTransaction>> BRTransaction::Siblings(std::int32_t prmType, const char* prmLinkColumnP,
                                                               const SQLNullableLong& prmLinkID)
{
    BRIterator<BRTransaction> theRows(GetDBConnect());
    theRows.itsCondition = DBCondition("M_TRANSACTION.TRANSACTIONTYPE");
    theRows.itsCondition.EqualLong(prmType)
        .And(DBCondition(prmLinkColumnP).EqualID(prmLinkID))
        .And(DBCondition("M_TRANSACTION.ITEMID").EqualID(Current().ItemID));
    std::vector<MCEnvelope<BRTransaction>> theSiblings;
    while (theRows.Next()) {
        MCEnvelope<BRTransaction> theRowE = *theRows;
        // This transaction can come back as the same object or as another object with its ID, so
        // both are tested. The null test keeps a transaction that has no ID yet from matching by
        // ID.
        if (theRowE.GetPtr() != this && !(theRowE->GetID() == GetID() && !GetID().IsNull()))
            theSiblings.push_back(theRowE);
    }
    return theSiblings;
}
