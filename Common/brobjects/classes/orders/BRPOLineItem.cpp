#include "BRPOLineItem.h"

#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "BRPOHeader.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "OrderLineTransactions.h"

#include <string>

namespace {
const auto theBRPOLineItemRegistrar = BRObjectTypeRegistrar::Of<BRPOLineItem>();
} // namespace

const BRColumns<BRPOLineItem> BRPOLineItem::COLUMNS = {
    {"POLineItemID", &BRPOLineItemStruct::POLineItemID, "POLINEITEMID", IDENTITY},
    {"POHeaderID", &BRPOLineItemStruct::POHeaderID, "POHEADERID", MANDATORY | References(BRPOHeader::OBJECT_NAME)},
    {"ItemID", &BRPOLineItemStruct::ItemID, "ITEMID", MANDATORY | References("Item")},
    {"UOMID", &BRPOLineItemStruct::UOMID, "UOMID", MANDATORY | References("UOM")},
    {"LineNumber", &BRPOLineItemStruct::LineNumber, "LINENUMBER"},
    {"Description", &BRPOLineItemStruct::Description, "DESCRIPTION"},
    {"ConvertUOM", &BRPOLineItem::itsConvertUOM, NO_COLUMN, Default(-1)},
    {"MulQtyUOM", &BRPOLineItemStruct::MulQtyUOM, "MULQTYUOM", QTY | Default(1.0)},
    {"TotalQty", &BRPOLineItemStruct::TotalQty, "TOTALQTY", QTY | MANDATORY | FieldNote("> 0")},
    {"ReceivedQty", &BRPOLineItemStruct::ReceivedQty, "RECEIVEDQTY", QTY},
    {"ToReceiveQty", &BRPOLineItemStruct::ToReceiveQty, "TORECEIVEQTY", QTY},
    {"PurchasePrice", &BRPOLineItemStruct::PurchasePrice, "PURCHASEPRICE", QTY},
    {"RequestedDate", &BRPOLineItemStruct::RequestedDate, "REQUESTEDDATE"},
    {"ConfirmedDate", &BRPOLineItemStruct::ConfirmedDate, "CONFIRMEDDATE"},
    {"StatusDate", &BRPOLineItemStruct::StatusDate, "STATUSDATE"},
    {"POLineItemStatus", &BRPOLineItemStruct::POLineItemStatus, "POLINEITEMSTATUS",
     VALUE_LIST | FieldNote("READ ONLY FIELD")},
    {"CreationDate", &BRPOLineItemStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRPOLineItemStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Note", &BRPOLineItem::Note, "NOTEID"},
};

void BRPOLineItem::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll,
                                const MCEnvelope<BRAPIObj>& prmExistingE, bool prmNoVectors)
{
    MCTRACE("BRPOLineItem::GenericClone()");
    BRKeyedRecord::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
    if (!prmCopyAll || !prmNoVectors || prmOutE.IsNull())
        return;
    auto& theClone = static_cast<BRPOLineItem&>(*prmOutE.GetPtr());
    CarryNoteInto(theClone);
    theClone.itsTrnFromRcm = itsTrnFromRcm;
    theClone.itsConvertUOM = itsConvertUOM;
}

void BRPOLineItem::InitAttributes()
{
    MCTRACE("BRPOLineItem::InitAttributes");
    BRKeyedRecord::InitAttributes();
    Record().StatusDate = GetCurrentDate().Value();
    ResetNote();
    itsConvertUOM = CONVERT_WHEN_SAVED_BY_CLIENT;
    itsTrnFromRcm = 0;
}

void BRPOLineItem::CountReceived(double prmChange)
{
    BRPOLineItemStruct& theRecord = Record();
    if (MCDouble::IsLess(theRecord.ReceivedQty + prmChange, 0.0))
        MCASSERTTEXT("thePOLineItemP->GetReceivedQty() + curQty >= 0.0");
    theRecord.ReceivedQty = MCDouble(theRecord.ReceivedQty + prmChange);
}

void BRPOLineItem::CountToReceive(double prmChange, bool prmKeptPositive)
{
    BRPOLineItemStruct& theRecord = Record();
    if (prmKeptPositive && MCDouble::IsLess(theRecord.ToReceiveQty + prmChange, 0.0))
        MCASSERTTEXT("thePOLineItemP->GetToReceiveQty() + curQty >= 0.0");
    theRecord.ToReceiveQty = MCDouble(theRecord.ToReceiveQty + prmChange);
}

MCEnvelope<BRPOHeader> BRPOLineItem::LoadHeader()
{
    MCEnvelope<BRPOHeader> theHeaderE = BRPOHeader::GetByID(Record().POHeaderID, GetDBConnect());
    if (theHeaderE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_HEADER);
    return theHeaderE;
}

void BRPOLineItem::BeforeDelete()
{
    MCTRACE("BRPOLineItem::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    DetachReceiptsAndDeleteTransactions();
}

// The receipts outlive the line, named by the header's code and the line
// number; its other transactions go with it.
void BRPOLineItem::DetachReceiptsAndDeleteTransactions()
{
    DetachRealizedAndDeleteOthers(*this, "M_TRANSACTION.POLINEITEMID", &BRTransactionStruct::POLineItemID,
                                  BRTransaction::TRN_RECEIPT, [this]() {
                                      return std::string(LoadHeader()->Record().Code) + ":"
                                             + std::to_string(Record().LineNumber);
                                  });
}

void BRPOLineItem::AfterDelete()
{
    MCTRACE("BRPOLineItem::AfterDelete");
    BRNotedRecord::AfterDelete();
    if (IsBeingDeleted(Record().POHeaderID, BRPOHeader::TABLE_ID))
        return;
    const MCEnvelope<BRPOHeader> theHeaderE = LoadHeader();
    if (BRClientContext::IsZQVClient() && !theHeaderE->HasLines()) {
        theHeaderE->InternalDelete(false);
        return;
    }
    theHeaderE->EvalStatusAndDates(nullptr, true);
    theHeaderE->InternalPost(false, 0);
}

void BRPOLineItem::SetErrorHint()
{
    MCTRACE("BRPOLineItem::SetErrorHint()");
    if (BRClientContext::IsZQVClient())
        return;
    const MCEnvelope<BRPOHeader> theHeaderE = LoadHeader();
    FormatErrorHint(MSG_OBJECT_TYPE, "%s-%d", theHeaderE->Record().Code, Record().LineNumber);
}

void BRPOLineItem::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRPOLineItem::GetObjectInfoToLog");
    prmText = MCString();
    if (!Record().POHeaderID.IsNull())
        prmText = LoadHeader()->Record().Code;
    if (!Record().ItemID.IsNull()) {
        prmText += " | ";
        prmText += GetObjectCode("Item", Record().ItemID, GetDBConnect());
    }
    if (Record().Description[0] != '\0') {
        prmText += " | ";
        prmText += Record().Description;
    }
}
