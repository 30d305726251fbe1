// The running totals that transactions keep on their item, order line and
// MO: every post adds its change, every delete takes its quantities back.
#include "BRTransaction.h"

#include "BRClientContext.h"
#include "BRCOLineItem.h"
#include "BRFirmAllocation.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BRPOLineItem.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <algorithm>

namespace {
// The planned production of the MO that a customer line was made for.
constexpr std::int32_t CUSTOMER_LINE_PRODUCTION = 2;

// A change that counts: at least the tolerance in either direction.
bool IsCounterChange(double prmChange)
{
    return !IsZeroQty(prmChange);
}

// Adds the change to the counter through the tolerance. A counter that must
// not become negative and does is an internal error, which aborts the post.
void AddToCounter(double& prmCounter, double prmChange, const char* prmNotNegativeTextP)
{
    // The sum is stored before it is tested, so the cached object already holds the negative value
    // when the assertion fires. A null text switches the test off, which is how on-hand stock may
    // go below zero.
    prmCounter = MCDouble(prmCounter + prmChange);
    if (prmNotNegativeTextP != nullptr && MCDouble::IsLess(prmCounter, 0.0))
        MCASSERTTEXT(prmNotNegativeTextP);
}

// For counters that must follow a transaction without the owner's rules having a say.
// PostWithValidation is the stricter choice and leaves out the external validation alone.
void PostQuietly(BRBaseObj& prmObject)
{
    prmObject.InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
}

void PostWithValidation(BRBaseObj& prmObject)
{
    prmObject.InternalPost(false, BRBaseObj::SKIP_EXTERNAL_VALIDATION);
}

// True while the object's own post or delete is under way. The callers then leave its counters
// alone, so that a transaction written on behalf of an order line or MO does not change and post
// that same object again.
bool IsInProcess(const SQLNullableLong& prmID, int prmTableId)
{
    return BRBaseObj::IsBeingPosted(prmID, prmTableId) || BRBaseObj::IsBeingDeleted(prmID, prmTableId);
}

// Planned receipts may be negative while interface quantities are allowed or
// the ZQV client writes.
bool IsToReceiveKeptPositive()
{
    return !BRClientContext::IsZQVInterface();
}

// The object that the link names, through the session's object manager; for
// an empty link a new object with nothing counted yet. 100087 when a named
// object does not exist.
template <class T>
MCEnvelope<T> SessionObject(BRTransaction& prmTransaction, const SQLNullableLong& prmID)
{
    if (prmID.IsNull())
        return MCEnvelope<T>(T::Create(prmTransaction.GetDBConnect()));
    MCEnvelope<T> theObjectE = T::GetByID(prmID, prmTransaction.GetDBConnect());
    if (theObjectE.IsNull())
        prmTransaction.ThrowErr(BRErrObj::RULE_VIOLATION, BRDBBaseObj::MSG_OBJECT_NOT_FOUND);
    return theObjectE;
}
} // namespace

// The item as the session holds it now: one kept from an earlier post may
// have been written since by others.
BRItem& BRTransaction::CountedItem()
{
    itsItemE = BRItem::GetByID(Current().ItemID, GetDBConnect());
    if (itsItemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return *itsItemE.GetPtr();
}

// The linked objects as the session holds them now, kept for the
// transaction's other rules.
BRMO& BRTransaction::CountedMO()
{
    // The member envelope holds the object that the returned reference points to. Another call
    // replaces the envelope, so code that keeps a reference across calls relies on the link being
    // unchanged.
    itsMOE = SessionObject<BRMO>(*this, Current().MOID);
    return *itsMOE.GetPtr();
}

BRMOStep& BRTransaction::CountedMOStep()
{
    itsMOStepE = SessionObject<BRMOStep>(*this, Current().MOStepID);
    return *itsMOStepE.GetPtr();
}

BRCOLineItem& BRTransaction::CountedCOLine()
{
    itsCOLineItemE = SessionObject<BRCOLineItem>(*this, Current().COLineItemID);
    return *itsCOLineItemE.GetPtr();
}

BRPOLineItem& BRTransaction::CountedPOLine()
{
    itsPOLineItemE = SessionObject<BRPOLineItem>(*this, Current().POLineItemID);
    return *itsPOLineItemE.GetPtr();
}

// The signed effect of this post or delete on the counters. A new transaction of 10 gives +10, one
// saved with 10 and now 4 gives -6, and deleting one of 4 gives -4. A delete negates the current
// record and does not look at the saved one.
BRTransaction::QtyChange BRTransaction::GetQtyChange(bool prmDeleting)
{
    const BRTransactionStruct& theRecord = Current();
    const BRTransactionStruct* theSavedP = Saved();
    QtyChange theChange{theRecord.Qty, theRecord.InvFirmAllocQty, theRecord.InvTempAllocQty};
    if (prmDeleting) {
        theChange = {-theChange.itsQty, -theChange.itsInvFirmAllocQty, -theChange.itsInvTempAllocQty};
    } else if (theSavedP != nullptr) {
        theChange.itsQty -= theSavedP->Qty;
        theChange.itsInvFirmAllocQty -= theSavedP->InvFirmAllocQty;
        theChange.itsInvTempAllocQty -= theSavedP->InvTempAllocQty;
    }
    return theChange;
}

// A new transaction has no saved record and a delete has no new item, so both answer false. When
// it is true, the result of GetQtyChange is of no use, because its two halves belong to different
// items.
bool BRTransaction::IsItemChanged(bool prmDeleting)
{
    const BRTransactionStruct* theSavedP = Saved();
    return !prmDeleting && theSavedP != nullptr && !(theSavedP->ItemID == Current().ItemID);
}

// While a realized transaction consumes this forecast, the counters change in
// the cached objects only and reach the database with the realized one's
// post; prmAlways keeps them there on a delete too.
bool BRTransaction::IsItemWritten(bool prmDeleting, bool prmAlways) const
{
    // Outside a realization this is true. During one, a deleted planned receipt or delivery
    // (prmAlways false) is still written, while a deleted planned consumption or production
    // (prmAlways true) stays in the cached objects.
    return !itsRealizationUpdate || (prmDeleting && !prmAlways);
}

// Applies the transaction's change to its item and passes it on to the order line or MO. Planned
// types move the forecast counters, realized types move the stock on hand. It needs Saved() to
// still hold the record from before the change, because the change is the difference between the
// two.
void BRTransaction::ChangeItemQty(bool prmDeleting)
{
    MCTRACE("BRTransaction::ChangeItemQty");
    const QtyChange theChange = GetQtyChange(prmDeleting);
    BRItem& theItem = CountedItem();
    const BRTransactionStruct& theRecord = Current();
    const double d = theChange.itsQty;
    switch (theRecord.TransactionType) {
    case TRN_ADJUSTMENT:
        if (!IsCounterChange(d))
            return;
        // Tested before anything is changed, so a refusal leaves the cached item as it was. With 5
        // on hand, a change of -8 would give -3 and is refused if the parameter says so. The other
        // transaction types do not ask this parameter here.
        if (MCDouble::IsLess(theItem.Record().OnHandQty + d, 0.0)
            && GetSysParamInt(SysParamNumber("MOD_NegativeQty")) == REFUSE_NEGATIVE_STOCK)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_ON_HAND);
        ChangeOnHandQty(theItem, d);
        PostQuietly(theItem);
        return;
    case TRN_TO_RECEIVE:
        if (!IsCounterChange(d))
            return;
        AddToCounter(theItem.Record().ToReceiveQty, d,
                     IsToReceiveKeptPositive() ? "theItemP->GetToReceiveQty() >= 0.0" : nullptr);
        if (IsItemWritten(prmDeleting, false))
            PostQuietly(theItem);
        ChangePOLineQty(d, prmDeleting);
        return;
    case TRN_RECEIPT:
        // A receipt without a PO line moves no stock here. In the same way a delivery needs its CO
        // line, and a consumption or production its MO.
        if (theRecord.POLineItemID.IsNull() || !IsCounterChange(d))
            return;
        AddToCounter(theItem.Record().OnHandQty, d, nullptr);
        PostQuietly(theItem);
        ChangePOLineQty(d, prmDeleting);
        return;
    case TRN_TO_DELIVER:
        // No early return on the quantity alone: a post may change the demand's stock allocations
        // while its quantity stays the same. ChangeDemandCounters and ChangeCOLineQty each test
        // for themselves whether there is something to count.
        ChangeDemandCounters(theItem, theChange, &BRItemStruct::ToDeliverQty);
        if (IsItemWritten(prmDeleting, false))
            PostQuietly(theItem);
        ChangeCOLineQty(d, prmDeleting);
        return;
    case TRN_DELIVERY:
        if (theRecord.COLineItemID.IsNull() || !IsCounterChange(d))
            return;
        // The sign turns round because a delivery takes stock away: a new delivery of 5 lowers the
        // stock by 5, and deleting it (d = -5) puts 5 back.
        ChangeOnHandQty(theItem, -d);
        PostQuietly(theItem);
        ChangeCOLineQty(d, prmDeleting);
        // A negative change means that a delivery was deleted or reduced. This comes after
        // ChangeCOLineQty because the give-back works out the open quantity from the line's
        // delivered quantity, which must have been lowered first.
        if (MCDouble::IsLess(d, 0.0))
            GiveBackMadeToOrder(-d);
        return;
    case TRN_TO_CONSUME:
        // The difference would be wrong for both items. If 10 of one item become 12 of another,
        // the old item must lose 10 and the new one gain 12, whereas the difference would add 2 to
        // the new one.
        if (IsItemChanged(prmDeleting)) {
            MoveDemandToNewItem(theItem);
            return;
        }
        ChangeDemandCounters(theItem, theChange, &BRItemStruct::ToConsumeQty);
        if (IsItemWritten(prmDeleting, true))
            PostQuietly(theItem);
        return;
    case TRN_CONSUMPTION:
        if (theRecord.MOID.IsNull() || !IsCounterChange(d))
            return;
        ChangeOnHandQty(theItem, -d);
        PostQuietly(theItem);
        return;
    case TRN_TO_PRODUCE:
        // The MO of a planned production must exist before anything counts.
        CountedMO();
        // A moved production is counted on the two items and nowhere else: the return leaves out
        // the MO's quantities and the pegging below.
        if (IsItemChanged(prmDeleting)) {
            MoveSupplyToNewItem(theItem);
            return;
        }
        if (!IsCounterChange(d))
            return;
        AddToCounter(theItem.Record().ToProduceQty, d, "theItemP->GetToProduceQty() >= 0.0");
        if (IsItemWritten(prmDeleting, true))
            PostQuietly(theItem);
        ChangeMOQty(d);
        // Only the first post of a planned production pegs it. Later changes of its quantity and
        // deletes do not come here, so an existing peg is not built a second time.
        if (Saved() == nullptr && !prmDeleting && MCDouble::IsGreater(d, 0.0))
            PegNewProduction();
        return;
    case TRN_PRODUCTION:
        if (theRecord.MOID.IsNull() || !IsCounterChange(d))
            return;
        ChangeOnHandQty(theItem, d);
        PostQuietly(theItem);
        ChangeMOQty(d);
        return;
    default:
        return;
    }
}

// Stock that falls below what is promised to demands releases the excess.
void BRTransaction::ChangeOnHandQty(BRItem& prmItem, double prmChange)
{
    // No text is given, so stock may become negative at this point. The release follows at once
    // because it compares the promised quantity with the new stock, and the caller posts the item
    // after both.
    AddToCounter(prmItem.Record().OnHandQty, prmChange, nullptr);
    ReleaseExcessAllocation(prmItem);
}

void BRTransaction::ReleaseExcessAllocation(BRItem& prmItem)
{
    const BRItemStruct& theCounters = prmItem.Record();
    // With 10 promised and 7 on hand the excess is 3, and demands give up 3. The test on the
    // promised quantity matters when stock is negative and nothing is promised: the excess is then
    // positive, but AdjustInvFirmAllocQty would be called with 0, which it asserts against.
    const double theExcess = theCounters.FirmAllocationQty - theCounters.OnHandQty;
    if (!MCDouble::IsGreater(theExcess, 0.0) || !IsCounterChange(theCounters.FirmAllocationQty))
        return;
    // With no stock left, the whole promised quantity goes and not the excess. At -2 on hand and
    // 10 promised the excess is 12, but the demands hold only 10 between them, and
    // AdjustInvFirmAllocQty asserts when a remainder cannot be placed.
    AdjustInvFirmAllocQty(MCDouble::IsGreater(theCounters.OnHandQty, 0.0) ? theExcess : theCounters.FirmAllocationQty);
}

// Changes the cached item only; posting it is left to the caller, which may have to hold it back
// during a realization. The member pointer selects the counter for deliveries or for consumptions,
// while the two allocation counters are shared by both kinds of demand.
void BRTransaction::ChangeDemandCounters(BRItem& prmItem, const QtyChange& prmChange,
                                         double BRItemStruct::*prmCounter)
{
    if (!IsCounterChange(prmChange.itsQty) && !IsCounterChange(prmChange.itsInvFirmAllocQty)
        && !IsCounterChange(prmChange.itsInvTempAllocQty))
        return;
    BRItemStruct& theCounters = prmItem.Record();
    AddToCounter(theCounters.*prmCounter, prmChange.itsQty,
                 prmCounter == &BRItemStruct::ToDeliverQty ? "theItemP->GetToDeliverQty() >= 0.0"
                                                           : "theItemP->GetToConsumeQty() >= 0.0");
    AddToCounter(theCounters.FirmAllocationQty, prmChange.itsInvFirmAllocQty,
                 "theItemP->GetFirmAllocationQty() >= 0.0");
    AddToCounter(theCounters.TempAllocationQty, prmChange.itsInvTempAllocQty,
                 "theItemP->GetTempAllocationQty() >= 0.0");
}

// A planned consumption moved to another item takes its quantities along.
void BRTransaction::MoveDemandToNewItem(BRItem& prmItem)
{
    // The new item had none of this demand before, so it receives the current quantities in full.
    // If all three are zero, the old item is left as it is too.
    const BRTransactionStruct& theRecord = Current();
    if (!IsCounterChange(theRecord.Qty) && !IsCounterChange(theRecord.InvFirmAllocQty)
        && !IsCounterChange(theRecord.InvTempAllocQty))
        return;
    BRItemStruct& theNew = prmItem.Record();
    AddToCounter(theNew.FirmAllocationQty, theRecord.InvFirmAllocQty, "theItemP->GetFirmAllocationQty() >= 0.0");
    AddToCounter(theNew.TempAllocationQty, theRecord.InvTempAllocQty, "theItemP->GetTempAllocationQty() >= 0.0");
    AddToCounter(theNew.ToConsumeQty, theRecord.Qty, "theItemP->GetToConsumeQty() >= 0.0");
    PostQuietly(prmItem);
    // The old item gives back what it was counted with, which is the saved quantities and not the
    // current ones. The saved record exists here because IsItemChanged was true, and that is a
    // precondition of this method.
    const BRTransactionStruct& theSaved = *Saved();
    const MCEnvelope<BRItem> theOldItemE = SessionObject<BRItem>(*this, theSaved.ItemID);
    BRItemStruct& theOld = theOldItemE->Record();
    AddToCounter(theOld.FirmAllocationQty, -theSaved.InvFirmAllocQty, "oldItemE->GetFirmAllocationQty() >= 0.0");
    AddToCounter(theOld.TempAllocationQty, -theSaved.InvTempAllocQty, "oldItemE->GetTempAllocationQty() >= 0.0");
    AddToCounter(theOld.ToConsumeQty, -theSaved.Qty, "oldItemE->GetToConsumeQty() >= 0.0");
    PostQuietly(*theOldItemE.GetPtr());
}

// A planned production moved to another item takes its quantity along.
void BRTransaction::MoveSupplyToNewItem(BRItem& prmItem)
{
    // Works like MoveDemandToNewItem, with the same need for a saved record, but a production
    // carries no stock allocation, so a single counter moves: current quantity onto the new item,
    // saved quantity off the old one.
    if (!IsCounterChange(Current().Qty))
        return;
    AddToCounter(prmItem.Record().ToProduceQty, Current().Qty, "theItemP->GetToProduceQty() >= 0.0");
    PostQuietly(prmItem);
    const BRTransactionStruct& theSaved = *Saved();
    const MCEnvelope<BRItem> theOldItemE = SessionObject<BRItem>(*this, theSaved.ItemID);
    AddToCounter(theOldItemE->Record().ToProduceQty, -theSaved.Qty, "oldItemE->GetToProduceQty() >= 0.0");
    PostQuietly(*theOldItemE.GetPtr());
}

// A planned receipt counts on its PO line as still to receive, a receipt as
// received; the receipt's post checks the line.
void BRTransaction::ChangePOLineQty(double prmChange, bool prmDeleting)
{
    const BRTransactionStruct& theRecord = Current();
    // While the line itself is being posted or deleted, its counters are left to that operation.
    // The item's counter has been changed by then in either case.
    if (theRecord.POLineItemID.IsNull() || IsInProcess(theRecord.POLineItemID, BRPOLineItem::TABLE_ID))
        return;
    BRPOLineItem& theLine = CountedPOLine();
    if (theRecord.TransactionType == TRN_RECEIPT) {
        theLine.CountReceived(prmChange);
        PostWithValidation(theLine);
        return;
    }
    theLine.CountToReceive(prmChange, IsToReceiveKeptPositive());
    // During a realization the line keeps the new count in the session's cached object, under the
    // same rule as the item, so that line and item reach the database together.
    if (IsItemWritten(prmDeleting, false))
        PostQuietly(theLine);
}

// A planned delivery counts on its CO line as still to deliver, a delivery
// as delivered; the delivery's post checks the line.
void BRTransaction::ChangeCOLineQty(double prmChange, bool prmDeleting)
{
    const BRTransactionStruct& theRecord = Current();
    // Tests the change itself, unlike ChangePOLineQty, because a planned delivery also gets here
    // when only its allocations changed and the quantity difference is zero.
    if (!IsCounterChange(prmChange) || theRecord.COLineItemID.IsNull()
        || IsInProcess(theRecord.COLineItemID, BRCOLineItem::TABLE_ID))
        return;
    BRCOLineItem& theLine = CountedCOLine();
    if (theRecord.TransactionType == TRN_DELIVERY) {
        theLine.CountDelivered(prmChange);
        PostWithValidation(theLine);
        return;
    }
    theLine.CountToDeliver(prmChange);
    if (IsItemWritten(prmDeleting, false))
        PostQuietly(theLine);
}

// Only the MO's own item counts on it: a by-product leaves its quantities alone.
void BRTransaction::ChangeMOQty(double prmChange)
{
    const BRTransactionStruct& theRecord = Current();
    // Comes before CountedMO, so an MO in the middle of its own post or delete is neither fetched
    // again nor posted from here.
    if (IsInProcess(theRecord.MOID, BRMO::TABLE_ID))
        return;
    BRMO& theMO = CountedMO();
    if (!(theMO.Record().ItemID == theRecord.ItemID))
        return;
    // CountProcessed is given the change, whereas CountToProcess is given the new total. Mixing
    // the two up would count the MO's quantity twice or lose it.
    if (theRecord.TransactionType == TRN_PRODUCTION) {
        theMO.CountProcessed(prmChange);
    } else if (GetSysParamInt(SysParamNumber("MOD_ZQVInterface")) == 0 && GetSysParamInt(SysParamNumber("MOD_ZQVClient")) == 0
               && !BRClientContext::IsZQVClient()) {
        // Only with both parameters at 0 and a client that is not ZQV is the total built from the
        // change: 20 still to process and a change of -5 gives 15.
        theMO.CountToProcess(theMO.Record().ToProcessQty + prmChange);
    } else {
        // Otherwise the MO takes over the quantity of the transaction's step as it stands, and the
        // change plays no part.
        theMO.CountToProcess(CountedMOStep().Record().ToProcessQty);
    }
    PostQuietly(theMO);
}

// A delivery of a made-to-order line that is taken back returns its quantity
// to the line's demand: to the MO's peg as far as the production has room,
// the rest to the demand's stock allocation.
void BRTransaction::GiveBackMadeToOrder(double prmReturned)
{
    const BRCOLineItem& theLine = CountedCOLine();
    if (theLine.Record().MTO == 0)
        return;
    BRIterator<BRTransaction> theDemands(GetDBConnect());
    theDemands.itsCondition = DBCondition("M_TRANSACTION.TRANSACTIONTYPE");
    theDemands.itsCondition.EqualLong(TRN_TO_DELIVER);
    theDemands.itsCondition.And(DBCondition("M_TRANSACTION.ITEMID").EqualID(GetItemID()));
    theDemands.itsCondition.And(DBCondition("M_TRANSACTION.COLINEITEMID").EqualID(theLine.GetID()));
    // Without a planned delivery left for this line and item there is no demand to return the
    // quantity to. If there are several, the first one found receives it.
    if (!theDemands.Next())
        return;
    const MCEnvelope<BRTransaction> theDemandE = *theDemands;
    BRTransactionStruct& theDemand = theDemandE->Current();
    const BRCOLineItemStruct& theCounters = theLine.Record();
    double theRest = prmReturned;
    BRIterator<BRFirmAllocation> thePegs(GetDBConnect());
    thePegs.itsCondition = DBCondition("M_FIRMALLOCATION.FIRMALLOCTYPE");
    thePegs.itsCondition.EqualLong(BRFirmAllocation::MADE_TO_ORDER);
    thePegs.itsCondition.And(DBCondition("M_FIRMALLOCATION.CONSUMPTIONID").EqualID(theDemandE->GetID()));
    if (thePegs.Next()) {
        const MCEnvelope<BRFirmAllocation> thePegE = *thePegs;
        const MCEnvelope<BRTransaction> theProductionE = SessionObject<BRTransaction>(*this, thePegE->Record().ProductionID);
        const BRTransaction& theProduction = *theProductionE.GetPtr();
        // The production's room is its quantity less what is already firmly allocated. With 5
        // returned, a production of 20 and 17 allocated, 3 go to the peg and 2 remain. The lower
        // bound of 0 covers a production allocated beyond its quantity.
        const double theRoom = std::max(
            0.0, std::min(theRest, theProduction.GetQty() - theProduction.GetFirmAllocationQty()));
        if (MCDouble::IsGreater(theRoom, 0.0)) {
            theRest -= theRoom;
            thePegE->Record().Qty = MCDouble(thePegE->Record().Qty + theRoom);
            PostWithValidation(*thePegE.GetPtr());
        }
        // Also reached when the production had no room, in which case everything returned goes to
        // stock. The allocation is kept between zero and the line's total quantity.
        theDemand.InvFirmAllocQty =
            MCDouble(std::max(0.0, std::min(theRest + theDemand.InvFirmAllocQty, theCounters.TotalQty)));
    } else if (MCDouble::IsGreater(theCounters.TotalQty - theCounters.DeliveredQty, 0.0)) {
        // The demand has no peg any more, so a new one is sized by what the line still lacks, for
        // example 10 ordered less 4 delivered = 6. A line that is fully delivered gets neither a
        // peg nor stock.
        const double theOpen = theCounters.TotalQty - theCounters.DeliveredQty;
        BRIterator<BRTransaction> theProductions(GetDBConnect());
        theProductions.itsCondition = DBCondition("M_TRANSACTION.MOID");
        theProductions.itsCondition.EqualID(theCounters.MOID);
        theProductions.itsCondition.And(DBCondition("M_TRANSACTION.ITEMID").EqualID(GetItemID()));
        theProductions.itsCondition.And(
            DBCondition("M_TRANSACTION.CONSUMPTIONTYPE").EqualLong(CUSTOMER_LINE_PRODUCTION));
        theProductions.itsCondition.And(DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(TRN_TO_PRODUCE));
        if (theProductions.Next()) {
            MCEnvelope<BRFirmAllocation> thePegE(BRFirmAllocation::Create(GetDBConnect()));
            BRFirmAllocationStruct& thePeg = thePegE->Record();
            thePeg.ProductionID = (*theProductions)->GetID();
            thePeg.ConsumptionID = theDemandE->GetID();
            // With 6 open, 3 returned and 2 already firmly allocated to the demand, the new peg is
            // 5. It can never exceed the open quantity.
            thePeg.Qty = MCDouble(std::min(theOpen, theRest + theDemand.FirmAllocationQty));
            thePeg.FirmAllocType = BRFirmAllocation::MADE_TO_ORDER;
            PostQuietly(*thePegE.GetPtr());
        } else {
            // No planned production is left to peg to, so the demand is covered from stock, and by
            // no more than there is. With 4 on hand, 6 open, 3 returned and 2 held, the result is
            // 4.
            theDemand.InvFirmAllocQty = MCDouble(std::max(
                0.0, std::min(Item().Record().OnHandQty, std::min(theOpen, theRest + theDemand.InvFirmAllocQty))));
        }
    }
    // The branches above changed the demand's stock allocation only in its record. This one post
    // writes it for all of them, and runs even if no branch changed anything.
    PostWithValidation(*theDemandE.GetPtr());
}

// A new planned production of an MO made for a customer line or for a
// consuming step is pegged firmly to that demand, as far as it is still open.
void BRTransaction::PegNewProduction()
{
    const BRMOStruct& theOrder = CountedMO().Record();
    const BRMOStep& theStep = CountedMOStep();
    // A by-product of the MO is not pegged. The linked line or step is still looked up for it, so
    // a link to an object that does not exist raises the error in that case as well.
    const bool theOwnItem = theOrder.ItemID == GetItemID();
    double thePegged = 0.0;
    MCEnvelope<BRTransaction> theDemandE;
    std::int32_t thePegType = -1;
    if (!theOrder.COLineItemID.IsNull()) {
        const MCEnvelope<BRCOLineItem> theLineE = SessionObject<BRCOLineItem>(*this, theOrder.COLineItemID);
        const BRCOLineItem& theLine = *theLineE.GetPtr();
        if (theOwnItem) {
            BRIterator<BRTransaction> theDemands(GetDBConnect());
            theDemands.itsCondition = DBCondition("M_TRANSACTION.TRANSACTIONTYPE");
            theDemands.itsCondition.EqualLong(TRN_TO_DELIVER);
            theDemands.itsCondition.And(DBCondition("M_TRANSACTION.COLINEITEMID").EqualID(theLine.GetID()));
            // What the step has already produced serves part of the line's demand and must not be
            // pegged again.
            double theProduced = 0.0;
            BRIterator<BRTransaction> theProductions(GetDBConnect());
            theProductions.itsCondition = DBCondition("M_TRANSACTION.TRANSACTIONTYPE");
            theProductions.itsCondition.EqualLong(TRN_PRODUCTION);
            theProductions.itsCondition.And(DBCondition("M_TRANSACTION.MOSTEPID").EqualID(theStep.GetID()));
            while (theProductions.Next())
                theProduced += (*theProductions)->GetQty();
            const double theToDeliver = theLine.Record().ToDeliverQty;
            if (theDemands.Next() && MCDouble::IsGreater(theToDeliver - theStep.Record().ProcessedQty, 0.0)) {
                theDemandE = *theDemands;
                // With a new production of 10, 12 still to deliver and 5 already produced, 7 are
                // pegged. If more was produced than is to be delivered, the result is 0 and no peg
                // is made.
                thePegged = std::max(0.0, std::min(GetQty(), theToDeliver - theProduced));
                thePegType = BRFirmAllocation::MADE_TO_ORDER;
            }
        }
    }
    // Looked at after the customer line, so if an MO carries both links and the step's demand is
    // still open, demand, quantity and type from the line are replaced together.
    if (!theOrder.LinkedToMOStepID.IsNull()) {
        const MCEnvelope<BRMOStep> theConsumerE = SessionObject<BRMOStep>(*this, theOrder.LinkedToMOStepID);
        const BRMOStep& theConsumer = *theConsumerE.GetPtr();
        if (theOwnItem) {
            BRIterator<BRTransaction> theDemands(GetDBConnect());
            theDemands.itsCondition = DBCondition("M_TRANSACTION.ITEMID");
            theDemands.itsCondition.EqualID(GetItemID());
            theDemands.itsCondition.And(DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(TRN_TO_CONSUME));
            theDemands.itsCondition.And(DBCondition("M_TRANSACTION.MOSTEPID").EqualID(theConsumer.GetID()));
            if (theDemands.Next()) {
                const MCEnvelope<BRTransaction> theConsumptionE = *theDemands;
                // A consumption of 8 on a step that has processed 3 leaves 5 open, so a production
                // of 10 is pegged with 5.
                const double theOpen = theConsumptionE->GetQty() - theConsumer.Record().ProcessedQty;
                if (MCDouble::IsGreater(theOpen, 0.0)) {
                    theDemandE = theConsumptionE;
                    thePegged = std::max(0.0, std::min(GetQty(), theOpen));
                    thePegType = BRFirmAllocation::LINKED_MO;
                }
            }
        }
    }
    // This return also protects the next call: a positive quantity is only ever set together with
    // a demand, and without one the envelope is still empty.
    if (!MCDouble::IsGreater(thePegged, 0.0))
        return;
    PegTo(*theDemandE.GetPtr(), thePegged, thePegType);
}

// The demand's earlier peg gives way; stock allocated to the demand beyond
// what the new peg leaves open is released by the peg's own post.
void BRTransaction::PegTo(BRTransaction& prmDemand, double prmQty, std::int32_t prmPegType)
{
    BRIterator<BRFirmAllocation> theEarlier(GetDBConnect());
    theEarlier.itsCondition = DBCondition("M_FIRMALLOCATION.CONSUMPTIONID");
    theEarlier.itsCondition.EqualID(prmDemand.GetID());
    // At most one earlier peg is removed, the first one found, and this happens before the new one
    // exists. It goes through the business delete and not a plain removal.
    if (theEarlier.Next())
        (*theEarlier)->InternalDelete(false);
    BRTransactionStruct& theDemand = prmDemand.Current();
    // Peg and stock together may not exceed what is demanded. A peg of 6 and 7 from stock against
    // a demand of 10 is 3 too much, so the stock allocation falls to 4. It must be set before the
    // peg is posted, as nothing here posts the demand itself.
    const double theOver = prmQty + theDemand.InvFirmAllocQty - theDemand.Qty;
    if (MCDouble::IsGreater(theOver, 0.0))
        theDemand.InvFirmAllocQty = MCDouble(std::max(0.0, theDemand.InvFirmAllocQty - theOver));
    MCEnvelope<BRFirmAllocation> thePegE(BRFirmAllocation::Create(GetDBConnect()));
    if (thePegE.IsNull())
        MCASSERTTEXT("!theAlloc.IsNull()");
    BRFirmAllocationStruct& thePeg = thePegE->Record();
    thePeg.Qty = MCDouble(prmQty);
    thePeg.FirmAllocType = prmPegType;
    // This transaction is the supply side of the peg and the given demand the consuming side.
    // DecreaseAllocation later finds the peg through these same two links.
    thePeg.ProductionID = GetID();
    thePeg.ConsumptionID = prmDemand.GetID();
    PostWithValidation(*thePegE.GetPtr());
}
