#include "BRCOLineItem.h"

#include "BRClientContext.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

namespace {
const auto theBRCOLineItemRegistrar = BRObjectTypeRegistrar::Of<BRCOLineItem>(BRCOLineItem::MSG_OBJECT_TYPE);
} // namespace

BRCOLineItem::BRCOLineItem()
{
    MCTRACE("BRCOLineItem::BRCOLineItem");
    InitAttributes();
}

const BRColumns<BRCOLineItem> BRCOLineItem::COLUMNS = {
    {"COLineItemID", &BRCOLineItemStruct::COLineItemID, "COLINEITEMID", IDENTITY},
    {"COHeaderID", &BRCOLineItemStruct::COHeaderID, "COHEADERID", References("COHeader")},
    {"ItemID", &BRCOLineItemStruct::ItemID, "ITEMID", References("Item")},
    {"UOMID", &BRCOLineItemStruct::UOMID, "UOMID", References("UOM")},
    {"LineNumber", &BRCOLineItemStruct::LineNumber, "LINENUMBER"},
    {"ConvertUOM", &BRCOLineItem::itsConvertUOM, NO_COLUMN},
    {"MulQtyUOM", &BRCOLineItemStruct::MulQtyUOM, "MULQTYUOM", QTY},
    {"TotalQty", &BRCOLineItemStruct::TotalQty, "TOTALQTY", QTY},
    {"DeliveredQty", &BRCOLineItemStruct::DeliveredQty, "DELIVEREDQTY", QTY},
    {"ToDeliverQty", &BRCOLineItemStruct::ToDeliverQty, "TODELIVERQTY", QTY | Default(0.0)},
    {"RequestedDate", &BRCOLineItemStruct::RequestedDate, "REQUESTEDDATE"},
    {"ConfirmedDate", &BRCOLineItemStruct::ConfirmedDate, "CONFIRMEDDATE"},
    {"StatusDate", &BRCOLineItemStruct::StatusDate, "STATUSDATE"},
    {"COLineItemStatus", &BRCOLineItemStruct::COLineItemStatus, "COLINEITEMSTATUS", VALUE_LIST},
    {"SalesPrice", &BRCOLineItemStruct::SalesPrice, "SALESPRICE", QTY},
    {"Priority", &BRCOLineItemStruct::Priority, "PRIORITY"},
    {"MTO", &BRCOLineItemStruct::MTO, "MTO", BOOL},
    {"CreationDate", &BRCOLineItemStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRCOLineItemStruct::ModificationDate, "MODIFICATIONDATE"},
    {"MOID", &BRCOLineItemStruct::MOID, "MOID", READ_ONLY},
    {"Flag", &BRCOLineItemStruct::Flag, "FLAG", BOOL},
    {"Note", &BRCOLineItem::Note, "NOTEID"},
    {"Description", &BRCOLineItemStruct::Description, "DESCRIPTION"},
};

void BRCOLineItem::InitAttributes()
{
    MCTRACE("BRCOLineItem::InitAttributes");
    BRKeyedRecord::InitAttributes();
    ResetNote();
    itsConvertUOM = -1;
}

void BRCOLineItem::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll,
                                const MCEnvelope<BRAPIObj>& prmExistingE, bool prmNoVectors)
{
    MCTRACE("BRCOLineItem::GenericClone()");
    BRKeyedRecord::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
    if (!prmCopyAll || !prmNoVectors || prmOutE.IsNull())
        return;
    auto& theClone = static_cast<BRCOLineItem&>(*prmOutE.GetPtr());
    CarryNoteInto(theClone);
    theClone.itsConvertUOM = itsConvertUOM;
}

void BRCOLineItem::SetErrorHint()
{
    MCTRACE("BRCOLineItem::SetErrorHint()");
    if (BRClientContext::IsZQVClient())
        return;
    FormatErrorHint(MSG_OBJECT_TYPE, "%s-%d", HeaderCode().CStr(), Record().LineNumber);
}

void BRCOLineItem::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRCOLineItem::GetObjectInfoToLog");
    prmText = HeaderCode();
    AppendLogPart(prmText, GetObjectCode("Item", Record().ItemID, GetDBConnect()));
    AppendLogPart(prmText, Record().Description);
}

MCString BRCOLineItem::HeaderCode()
{
    return GetObjectCode("COHeader", Record().COHeaderID, GetDBConnect());
}

void BRCOLineItem::CountDelivered(double prmChange)
{
    BRCOLineItemStruct& theRecord = Record();
    if (MCDouble::IsLess(theRecord.DeliveredQty + prmChange, 0.0))
        MCASSERTTEXT("theCOLineItemP->GetDeliveredQty() + curQty >= 0.0");
    theRecord.DeliveredQty = MCDouble(theRecord.DeliveredQty + prmChange);
}

void BRCOLineItem::CountToDeliver(double prmChange)
{
    BRCOLineItemStruct& theRecord = Record();
    if (MCDouble::IsLess(theRecord.ToDeliverQty + prmChange, 0.0))
        MCASSERTTEXT("theCOLineItemP->GetToDeliverQty() + curQty >= 0.0");
    theRecord.ToDeliverQty = MCDouble(theRecord.ToDeliverQty + prmChange);
}
