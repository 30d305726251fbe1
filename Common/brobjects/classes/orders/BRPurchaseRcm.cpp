/*
 * Carries a purchase recommendation from its first post to its confirmation. The first post also
 * creates a planned receipt, a transaction that names the recommendation in PurchaseRcmID, and the
 * other steps find the receipt again through that link. A confirmation posts a purchase-order
 * line, under a new header if none is given, moves the receipt's link from the recommendation to
 * that line, and then posts the recommendation as applied. A delete takes the receipt along only
 * while the link is still there.
 */
#include "BRPurchaseRcm.h"

#include "BRCrossRefSup.h"
#include "BRErrorHintScope.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRObjectCode.h"
#include "BRObjectMgrConstants.h"
#include "BRObjectTypeRegistrar.h"
#include "BRPOHeader.h"
#include "BRPOLineItem.h"
#include "BRSupplier.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"
#include "TransactionQty.h"

#include <cstdio>

namespace {
const auto theBRPurchaseRcmRegistrar = BRObjectTypeRegistrar::Of<BRPurchaseRcm>();
} // namespace

// The note on Qty says > 0.0, but the check in InternalPostValidation compares with
// QtyTolerance(), so that is the real lower limit.
const BRColumns<BRPurchaseRcm> BRPurchaseRcm::COLUMNS = {
    {"PurchaseRcmID", &BRPurchaseRcmStruct::PurchaseRcmID, IDENTITY},
    {"ItemID", &BRPurchaseRcmStruct::ItemID, MANDATORY | References("Item")},
    {"Qty", &BRPurchaseRcmStruct::Qty, QTY | MANDATORY | FieldNote("> 0.0")},
    {"RequestedDate", &BRPurchaseRcmStruct::RequestedDate},
    {"OrderReleaseDate", &BRPurchaseRcmStruct::OrderReleaseDate},
    {"CreationDate", &BRPurchaseRcmStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRPurchaseRcmStruct::ModificationDate},
    {"Applied", &BRPurchaseRcmStruct::Applied, BOOL},
    {"POLineItemID", &BRPurchaseRcmStruct::POLineItemID, READ_ONLY | References("POLineItem") | WITHOUT_KEY},
};

SQLNullableLong BRPurchaseRcm::GetToBeReceivedID()
{
    // Never stored, it has none: a search for no recommendation would find
    // the transactions of no recommendation.
    if (GetID().IsNull())
        return SQLNullableLong(INV_ID);
    BRIterator<BRTransaction> theReceipts(GetDBConnect());
    // The condition looks at the link alone, not at the transaction type, and the first match is
    // taken. Clearing PurchaseRcmID is therefore enough to end the receipt's tie to the
    // recommendation.
    theReceipts.itsCondition = DBCondition("M_TRANSACTION.PURCHASERCMID").EqualID(GetID());
    if (!theReceipts.Next())
        return SQLNullableLong(INV_ID);
    return (*theReceipts)->GetID();
}

void BRPurchaseRcm::InternalPostValidation()
{
    MCTRACE("BRPurchaseRcm::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRPurchaseRcmStruct& theRecord = Record();
    const BRPurchaseRcmStruct* theSavedP = Saved();
    if (theSavedP == nullptr) {
        if (!IDExist("M_ITEM", "M_ITEM.ITEMID", theRecord.ItemID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_ITEM);
    } else {
        RefuseChangedID();
        // The one change a stored recommendation accepts is Applied going from 0 to 1. Saved 0 and
        // posted 0 is refused, and so is saved 1 and posted 1, so an applied recommendation can't
        // be posted again.
        if (theRecord.Applied != 1 || theSavedP->Applied != 0)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ONLY_CONFIRM);
    }
    if (theRecord.Qty < QtyTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_QTY_NOT_POSITIVE);
    // This matters for new records, which may come in with either value; a stored one has already
    // been held to 1 above.
    if (theRecord.Applied != 0 && theRecord.Applied != 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_APPLIED_RANGE);
}

void BRPurchaseRcm::AfterPost()
{
    MCTRACE("BRPurchaseRcm::AfterPost");
    const BRErrorHintScope theHint(*this);
    // Only the first post makes a receipt. The post that ends a confirmation also comes through
    // here and must not add a second one.
    if (Saved() != nullptr)
        return;
    const MCEnvelope<BRTransaction> theReceiptE(BRTransaction::Create(GetDBConnect()));
    MCASSERT(!theReceiptE.IsNull());
    const MCEnvelope<BRItem> theItemE = BRItem::GetByID(Record().ItemID, GetDBConnect());
    if (theItemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    theReceiptE->SetItem(theItemE);
    BRTransactionStruct& theReceipt = theReceiptE->Record();
    theReceipt.ItemID = Record().ItemID;
    theReceipt.UOMID = theItemE->Record().UOMID;
    theReceipt.MulQtyUOM = 1.0;
    theReceipt.PurchaseRcmID = GetID();
    theReceipt.Qty = Record().Qty;
    // The lead time is added without conversion, so it counts in the units of time_t: a release at
    // 1000000 with a lead time of 500 is due at 1000500.
    theReceipt.TransactionDate = Record().OrderReleaseDate + theItemE->Record().LeadTime;
    theReceipt.TransactionType = BRTransaction::TRN_TO_RECEIVE;
    MCStrNCopy(theReceipt.UserInfo, GetLoginUserName(), sizeof(theReceipt.UserInfo) - 1);
    theReceiptE->InternalPost(false, 0);
}

void BRPurchaseRcm::BeforeDelete()
{
    MCTRACE("BRPurchaseRcm::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    const SQLNullableLong theReceiptID = GetToBeReceivedID();
    // Confirmed, its receipt belongs to the line now; applied by a plain
    // post, the receipt still names it and goes with it.
    if (Record().Applied != 0 && theReceiptID.IsNull())
        return;
    const MCEnvelope<BRTransaction> theReceiptE = BRTransaction::GetByID(theReceiptID, GetDBConnect());
    // A receipt that can't be loaded stops the delete with an error.
    if (theReceiptE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    theReceiptE->InternalDelete(false);
}

bool BRPurchaseRcm::ConfirmRcm(const SQLNullableLong& prmHeaderID)
{
    MCTRACE("BRPurchaseRcm::ConfirmRcm");
    // A repeated call succeeds without writing, so it makes no second order line.
    if (Record().Applied != 0)
        return true;
    return RunInOwnScope([&]() { Confirm(prmHeaderID); });
}

void BRPurchaseRcm::Confirm(const SQLNullableLong& prmHeaderID)
{
    BRPurchaseRcmStruct& theRecord = Record();
    if (!IDExist("M_ITEM", "M_ITEM.ITEMID", theRecord.ItemID)
        || !IDExist(BRTransaction::TABLE_NAME, "M_TRANSACTION.TRANSACTIONID", GetToBeReceivedID()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    const MCEnvelope<BRItem> theItemE = BRItem::GetByID(theRecord.ItemID, GetDBConnect());
    MCASSERT(!theItemE.IsNull());
    SQLNullableLong theHeaderID = prmHeaderID;
    // This date holds for a given header. NewHeader overwrites it through the reference: with
    // release 1000000, item lead time 500 and supplier lead time 800, a given header yields
    // 1000500 and a new one 1000800.
    std::time_t theConfirmedDate = theRecord.OrderReleaseDate + theItemE->Record().LeadTime;
    if (theHeaderID.IsNull())
        theHeaderID = NewHeader(*theItemE.GetPtr(), theConfirmedDate);

    const MCEnvelope<BRPOLineItem> theLineE(BRPOLineItem::Create(GetDBConnect()));
    MCASSERT(!theLineE.IsNull());
    const MCEnvelope<BRTransaction> theReceiptE = BRTransaction::GetByID(GetToBeReceivedID(), GetDBConnect());
    if (theReceiptE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    BRPOLineItemStruct& theLine = theLineE->Record();
    theLine.ItemID = theRecord.ItemID;
    theLine.TotalQty = theRecord.Qty;
    theLine.RequestedDate = theRecord.RequestedDate;
    theLine.UOMID = theItemE->Record().UOMID;
    theLine.MulQtyUOM = 1.0;
    theLineE->SetTrnFromRcm(true);
    theLineE->SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
    theLine.POHeaderID = theHeaderID;
    theLine.ConfirmedDate = theConfirmedDate;
    // The line is posted before the receipt and the recommendation because both store its ID.
    theLineE->InternalPost(false, 0);

    BRTransactionStruct& theReceipt = theReceiptE->Record();
    theReceipt.POLineItemID = theLineE->GetID();
    // Setting the line's link and clearing this one go into the same post. From then on
    // GetToBeReceivedID no longer finds the receipt, which is how BeforeDelete knows to leave it
    // alone.
    theReceipt.PurchaseRcmID = SQLNullableLong(INV_ID);
    theReceiptE->SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
    theReceiptE->InternalPost(false, 0);

    theRecord.POLineItemID = theLineE->GetID();
    theRecord.Applied = 1;
    // Comes last, when the line ID is known and the receipt has moved; it is the 0 to 1 change
    // that InternalPostValidation lets through.
    InternalPost(false, 0);
}

SQLNullableLong BRPurchaseRcm::NewHeader(BRItem& prmItem, std::time_t& prmConfirmedDate)
{
    const BRPurchaseRcmStruct& theRecord = Record();
    // The item picks the supplier cross reference by the requested date, and that same record
    // later supplies the lead time.
    const MCEnvelope<BRCrossRefSup> theCrossRefE =
        BRCrossRefSup::GetByID(prmItem.GetSupplierCrossRef(theRecord.RequestedDate), GetDBConnect());
    MCASSERT(!theCrossRefE.IsNull());
    const MCEnvelope<BRSupplier> theSupplierE =
        BRSupplier::GetByID(theCrossRefE->Record().SupplierID, GetDBConnect());
    MCASSERT(!theSupplierE.IsNull());
    const MCEnvelope<BRPOHeader> theHeaderE(BRPOHeader::Create(GetDBConnect()));
    MCASSERT(!theHeaderE.IsNull());
    BRPOHeaderStruct& theHeader = theHeaderE->Record();
    theHeader.SupplierID = theSupplierE->GetID();
    theHeader.RequestedDate = theRecord.RequestedDate;
    MCStrNCopy(theHeader.Code, AUTO_CODE_PLACEHOLDER, sizeof(theHeader.Code) - 1);
    theHeaderE->SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
    theHeaderE->InternalPost(false, 0);
    theHeaderE->GenerateAutoCode();
    // The first post stores the header under the placeholder; this second one saves the code
    // generated in between, or the placeholder would stay in the row.
    theHeaderE->InternalPost(false, 0);
    prmConfirmedDate = theRecord.OrderReleaseDate + theCrossRefE->Record().LeadTime;
    return theHeaderE->GetID();
}

void BRPurchaseRcm::SetErrorHint()
{
    MCTRACE("BRPurchaseRcm::SetErrorHint()");
    const MCString theItemCode = GetObjectCode("Item", Record().ItemID, GetDBConnect());
    if (theItemCode.Length() == 0) {
        // Without an item code the hint is cleared, so that one set earlier isn't shown for this
        // object.
        ClearPendingErrorHint();
        return;
    }
    const MCDateTime theRequested(static_cast<std::int32_t>(Record().RequestedDate));
    FormatErrorHint(MSG_OBJECT_TYPE, "%s %s", theItemCode.CStr(), theRequested.Format("%Y/%m/%d %H:%M:%S"));
}

void BRPurchaseRcm::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRPurchaseRcm::GetObjectInfoToLog");
    prmText = MCString();
    const MCString theItemCode = GetObjectCode("Item", Record().ItemID, GetDBConnect());
    if (theItemCode.Length() != 0) {
        prmText += theItemCode;
        prmText += " | ";
    }
    char theQty[64] = {};
    // Six decimals are written: item A1 with quantity 2.5 logs "A1 | 2.500000", and just
    // "2.500000" when the item has no code.
    std::snprintf(theQty, sizeof(theQty), "%lf", Record().Qty);
    prmText += theQty;
}
