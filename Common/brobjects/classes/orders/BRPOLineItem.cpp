#include "BRPOLineItem.h"

#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "BRPOHeader.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

#include <string>

namespace {
const BRObjectTypeRegistrar theRegistrar(BRPOLineItem::OBJECT_NAME, &BRPOLineItem::Create, BRPOLineItem::TABLE_NAME,
                                         BRPOLineItem::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "POLineItemID", .itsColumn = "M_POLINEITEM.POLINEITEMID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "POHeaderID", .itsColumn = "M_POLINEITEM.POHEADERID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = BRPOHeader::OBJECT_NAME},
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_POLINEITEM.ITEMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "Item"},
    {.itsType = BRField::BR_ID, .itsName = "UOMID", .itsColumn = "M_POLINEITEM.UOMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "UOM"},
    {.itsType = BRField::BR_INT, .itsName = "LineNumber", .itsColumn = "M_POLINEITEM.LINENUMBER"},
    {.itsType = BRField::BR_STRING, .itsName = "Description", .itsColumn = "M_POLINEITEM.DESCRIPTION",
     .itsLength = 251},
    {.itsType = BRField::BR_INT, .itsName = "ConvertUOM", .itsIntDefault = -1},
    {.itsType = BRField::BR_QTY, .itsName = "MulQtyUOM", .itsColumn = "M_POLINEITEM.MULQTYUOM",
     .itsDoubleDefault = 1.0},
    {.itsType = BRField::BR_QTY, .itsName = "TotalQty", .itsColumn = "M_POLINEITEM.TOTALQTY",
     .itsFlags = BRFieldEntry::MANDATORY, .itsNote = "> 0"},
    {.itsType = BRField::BR_QTY, .itsName = "ReceivedQty", .itsColumn = "M_POLINEITEM.RECEIVEDQTY"},
    {.itsType = BRField::BR_QTY, .itsName = "ToReceiveQty", .itsColumn = "M_POLINEITEM.TORECEIVEQTY"},
    {.itsType = BRField::BR_QTY, .itsName = "PurchasePrice", .itsColumn = "M_POLINEITEM.PURCHASEPRICE"},
    {.itsType = BRField::BR_DATETIME, .itsName = "RequestedDate", .itsColumn = "M_POLINEITEM.REQUESTEDDATE"},
    {.itsType = BRField::BR_DATETIME, .itsName = "ConfirmedDate", .itsColumn = "M_POLINEITEM.CONFIRMEDDATE"},
    {.itsType = BRField::BR_DATETIME, .itsName = "StatusDate", .itsColumn = "M_POLINEITEM.STATUSDATE"},
    {.itsType = BRField::BR_INT, .itsName = "POLineItemStatus", .itsColumn = "M_POLINEITEM.POLINEITEMSTATUS",
     .itsFlags = BRFieldEntry::VALUE_LIST, .itsNote = "READ ONLY FIELD"},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_POLINEITEM.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_POLINEITEM.MODIFICATIONDATE"},
    {.itsType = BRField::BR_MEMO, .itsName = "Note", .itsColumn = "M_POLINEITEM.NOTEID", .itsIntDefault = -1},
};
} // namespace

void BRPOLineItem::BuildFieldMap(BRFieldMap& prmMap)
{
    BRPOLineItemStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.POLineItemID, &theRecord.POHeaderID, &theRecord.ItemID, &theRecord.UOMID,
                 &theRecord.LineNumber, theRecord.Description, &itsConvertUOM, &theRecord.MulQtyUOM,
                 &theRecord.TotalQty, &theRecord.ReceivedQty, &theRecord.ToReceiveQty, &theRecord.PurchasePrice,
                 &theRecord.RequestedDate, &theRecord.ConfirmedDate, &theRecord.StatusDate,
                 &theRecord.POLineItemStatus, &theRecord.CreationDate, &theRecord.ModificationDate, &Note()});
}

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
    BRIterator<BRTransaction> theTransactions(GetDBConnect());
    theTransactions.itsCondition = DBCondition("M_TRANSACTION.POLINEITEMID");
    theTransactions.itsCondition.EqualID(GetID());
    std::string theReference;
    while (theTransactions.Next()) {
        const MCEnvelope<BRTransaction> theTransactionE = *theTransactions;
        if (theTransactionE->GetTransactionType() != BRTransaction::TRN_RECEIPT) {
            theTransactionE->InternalDelete(false);
            continue;
        }
        if (theReference.empty())
            theReference = std::string(LoadHeader()->Record().Code) + ":" + std::to_string(Record().LineNumber);
        BRTransactionStruct& theReceipt = theTransactionE->Record();
        MCStrNCopy(theReceipt.SourceRefCode, theReference.c_str(), sizeof(theReceipt.SourceRefCode) - 1);
        theReceipt.POLineItemID = SQLNullableLong(INV_ID);
        theTransactionE->SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
        theTransactionE->InternalPost(false, 0);
    }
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
