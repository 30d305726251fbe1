/*
 * Keeps a purchase-order line in step with its receipts, its planned receipt, its change
 * recommendations and its header. A post is checked in InternalPostValidation, and AfterPost then
 * compares the line with its earlier state to decide what to adjust. A delete settles the
 * dependent records in BeforeDelete, while the line can still be read, and the header in
 * AfterDelete. CountReceived and CountToReceive change only the record in memory and leave the
 * post to their caller. The flag itsTrnFromRcm must be set before the first post, as AfterPost
 * reads it only for a new line.
 */
#include "BRPOLineItem.h"

#include "BRClientContext.h"
#include "BRCrossRefSup.h"
#include "BRErrorHintScope.h"
#include "BRItem.h"
#include "BRObjectTypeRegistrar.h"
#include "BRPOChangeRcm.h"
#include "BRPOHeader.h"
#include "BRTransaction.h"
#include "BRUOM.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

namespace {
const auto theBRPOLineItemRegistrar = BRObjectTypeRegistrar::Of<BRPOLineItem>();
} // namespace

BRPOLineItem::BRPOLineItem()
{
    MCTRACE("BRPOLineItem::BRPOLineItem");
    // A virtual call in a constructor reaches this class's version, not one of a class derived
    // from it.
    InitAttributes();
}

BRPOLineItem::~BRPOLineItem() = default;

// Columns marked NOT_COPIED hold what belongs to one line alone: a duplicate gets its own number
// and starts with nothing received.
const BRColumns<BRPOLineItem> BRPOLineItem::COLUMNS = {
    {"POLineItemID", &BRPOLineItemStruct::POLineItemID, IDENTITY},
    {"POHeaderID", &BRPOLineItemStruct::POHeaderID, MANDATORY | References(BRPOHeader::OBJECT_NAME)},
    {"ItemID", &BRPOLineItemStruct::ItemID, MANDATORY | References("Item")},
    {"UOMID", &BRPOLineItemStruct::UOMID,
     MANDATORY | References("UOM", Refuse(BRUOM::MSG_USED_BY_PO_LINE).At(3))},
    {"LineNumber", &BRPOLineItemStruct::LineNumber, NOT_COPIED},
    {"Description", &BRPOLineItemStruct::Description},
    {"ConvertUOM", &BRPOLineItem::ConvertUOM, NO_COLUMN, Default(-1)},
    {"MulQtyUOM", &BRPOLineItemStruct::MulQtyUOM, QTY | Default(1.0)},
    {"TotalQty", &BRPOLineItemStruct::TotalQty, QTY | MANDATORY | FieldNote("> 0")},
    {"ReceivedQty", &BRPOLineItemStruct::ReceivedQty, QTY | NOT_COPIED},
    {"ToReceiveQty", &BRPOLineItemStruct::ToReceiveQty, QTY | NOT_COPIED},
    {"PurchasePrice", &BRPOLineItemStruct::PurchasePrice, QTY},
    {"RequestedDate", &BRPOLineItemStruct::RequestedDate},
    {"ConfirmedDate", &BRPOLineItemStruct::ConfirmedDate},
    {"StatusDate", &BRPOLineItemStruct::StatusDate, NOT_COPIED},
    {"POLineItemStatus", &BRPOLineItemStruct::POLineItemStatus,
     VALUE_LIST | FieldNote("READ ONLY FIELD") | NOT_COPIED},
    {"CreationDate", &BRPOLineItemStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRPOLineItemStruct::ModificationDate},
    {"Note", &BRPOLineItem::Note, "NOTEID"},
};

void BRPOLineItem::CarryBeyondRecordInto(BRPOLineItem& prmClone) const
{
    BROrderLine::CarryBeyondRecordInto(prmClone);
    // The flag lies outside the record; a clone without it would create a second planned receipt
    // at its first post.
    prmClone.itsTrnFromRcm = itsTrnFromRcm;
}

void BRPOLineItem::InitAttributes()
{
    MCTRACE("BRPOLineItem::InitAttributes");
    BROrderLine::InitAttributes();
    Record().StatusDate = GetCurrentDate().Value();
    itsTrnFromRcm = 0;
}

bool BRPOLineItem::KeepsNegativeOpen()
{
    return BRClientContext::IsZQVInterface();
}

void BRPOLineItem::CountReceived(double prmChange)
{
    BRPOLineItemStruct& theRecord = Record();
    // A negative change takes a receipt back: with 4 received, -4 leaves 0, while -5 fails this
    // check.
    if (MCDouble::IsLess(theRecord.ReceivedQty + prmChange, 0.0))
        MCASSERTTEXT("thePOLineItemP->GetReceivedQty() + curQty >= 0.0");
    theRecord.ReceivedQty = MCDouble(theRecord.ReceivedQty + prmChange);
}

void BRPOLineItem::CountToReceive(double prmChange, bool prmKeptPositive)
{
    BRPOLineItemStruct& theRecord = Record();
    // Callers that let the open quantity fall below nothing pass false and skip the check.
    if (prmKeptPositive && MCDouble::IsLess(theRecord.ToReceiveQty + prmChange, 0.0))
        MCASSERTTEXT("thePOLineItemP->GetToReceiveQty() + curQty >= 0.0");
    theRecord.ToReceiveQty = MCDouble(theRecord.ToReceiveQty + prmChange);
}

// Every post.

void BRPOLineItem::InternalPostValidation()
{
    MCTRACE("BRPOLineItem::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    // A line not stored yet has no saved record and so nothing to compare.
    if (const BRPOLineItemStruct* theSavedP = Saved())
        ValidateSavedChange(*theSavedP);
    NumberLine();
    ValidateQuantities();
    ValidateUnit();
    if (Record().POLineItemStatus < 0 || Record().POLineItemStatus > 2)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_RANGE);
    // Cross references are required only when the parameter is exactly 2.
    if (GetSysParamInt(SysParamNumber("MOD_CrossRefBinding")) == 2)
        ValidateCrossReference(MSG_NO_CROSS_REFERENCE);
    ValidateDoneTolerance(SysParamNumber("MOD_POReceiptCheck"), SysParamNumber("MOD_POReceiptTolerance"), MSG_RECEIPT_TOLERANCE);
}

// The item may change only while nothing was received; the status date
// follows the receipts.
void BRPOLineItem::ValidateSavedChange(const BRPOLineItemStruct& prmSaved)
{
    const BRPOLineItemStruct& theRecord = Record();
    RefuseChangedID();
    if (!(theRecord.ItemID == prmSaved.ItemID) && theRecord.POLineItemStatus != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ITEM_CHANGED);
    if (theRecord.StatusDate != prmSaved.StatusDate)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_DATE_CHANGED);
}

// Relaxed under parameter 125 and for a client of context 4.
void BRPOLineItem::ValidateQuantities()
{
    if (KeepsNegativeOpen())
        return;
    const BRPOLineItemStruct& theRecord = Record();
    const double theTolerance = QtyTolerance();
    // Zero and negative totals are refused here, and so is a positive one smaller than the
    // tolerance.
    if (theRecord.TotalQty < theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOTAL_NOT_POSITIVE);
    // The unset marker is itself a large negative number, so it is excluded first; otherwise a
    // line whose open quantity is not computed yet would be refused.
    if (IsChangedQty(theRecord.ToReceiveQty, UNSET_OPEN) && theRecord.ToReceiveQty < -theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TO_RECEIVE_NEGATIVE);
    const BRPOLineItemStruct* theSavedP = Saved();
    // Only a changed total is tested: with 6 received, lowering it to 5 is refused, but a line
    // that already received 12 of 10 passes as long as its total stays.
    if (theSavedP != nullptr && IsChangedQty(theRecord.TotalQty, theSavedP->TotalQty)
        && theSavedP->ReceivedQty - theRecord.TotalQty > theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOTAL_BELOW_RECEIVED);
}

// The post: the one planned receipt of what is left to receive, and the
// header's status and dates.

void BRPOLineItem::AfterPost()
{
    MCTRACE("BRPOLineItem::AfterPost");
    Item();
    const BRPOLineItemStruct& theRecord = Record();
    // The record as it was before this post, taken before the header's post
    // can write the line again.
    const bool theWasStored = Saved() != nullptr;
    // A copy and not a pointer, so the old values outlast the header's post. theRecord is a
    // reference and shows what that post writes into the line.
    const BRPOLineItemStruct theSaved = theWasStored ? *Saved() : BRPOLineItemStruct();
    EvaluateHeaderWhenChanged();
    // A confirmed recommendation hands its own planned receipt over.
    if (!theWasStored && itsTrnFromRcm == 0)
        NewPlanned(theRecord.ToReceiveQty, true);
    if (theWasStored) {
        SQLNullableLong theToReceiveID(INV_ID);
        // The three tests are independent, so one post that changes both date and quantity runs
        // both steps.
        if (theSaved.ConfirmedDate != theRecord.ConfirmedDate)
            MovePlanned(theToReceiveID);
        // Either quantity can move alone: a receipt of 3 lowers ToReceiveQty while TotalQty stays.
        if (IsChangedQty(theRecord.TotalQty, theSaved.TotalQty)
            || IsChangedQty(theRecord.ToReceiveQty, theSaved.ToReceiveQty))
            UpdatePlanned(theToReceiveID);
        // ValidateSavedChange lets this happen only at status 0, so no receipt of the old item is
        // involved.
        if (!(theSaved.ItemID == theRecord.ItemID))
            ReplacePlannedOfItem(theToReceiveID);
    }
    DeleteEmptiedNote();
    ReleaseHeader();
}

// The delete.

void BRPOLineItem::BeforeDelete()
{
    MCTRACE("BRPOLineItem::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    DetachRealizedTransactions();
    // In client context 4 too: no recommendation is left naming a deleted line.
    BRPOChangeRcm::SettleForDeleted(*this);
}

void BRPOLineItem::AfterDelete()
{
    MCTRACE("BRPOLineItem::AfterDelete");
    BRNotedRecord::AfterDelete();
    // Runs once the line is gone, so that it no longer counts: a header at 1 with lines at 2 and 0
    // goes to 2 when the line at 0 is deleted.
    EvaluateHeaderAfterDelete();
}

// The copy.

bool BRPOLineItem::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRPOLineItem::DatabaseDuplicate");
    MCASSERT(prmNewCodeP == nullptr);
    return DuplicateByColumns(prmNewID);
}

// Texts.

void BRPOLineItem::SetErrorHint()
{
    MCTRACE("BRPOLineItem::SetErrorHint()");
    // Returns before Header() is called, so no header is needed for such a client.
    if (BRClientContext::IsZQVClient())
        return;
    FormatErrorHint(MSG_OBJECT_TYPE, "%s-%d", Header().Record().Code, Record().LineNumber);
}
