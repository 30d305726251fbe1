#include "BRPurchaseRcm.h"

#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

#include <cstdio>

namespace {
const BRObjectTypeRegistrar theRegistrar(BRPurchaseRcm::OBJECT_NAME, &BRPurchaseRcm::Create, BRPurchaseRcm::TABLE_NAME,
                                         BRPurchaseRcm::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "PurchaseRcmID", .itsColumn = "M_PURCHASERCM.PURCHASERCMID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_PURCHASERCM.ITEMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "Item"},
    {.itsType = BRField::BR_QTY, .itsName = "Qty", .itsColumn = "M_PURCHASERCM.QTY",
     .itsFlags = BRFieldEntry::MANDATORY, .itsNote = "> 0.0"},
    {.itsType = BRField::BR_DATETIME, .itsName = "RequestedDate", .itsColumn = "M_PURCHASERCM.REQUESTEDDATE"},
    {.itsType = BRField::BR_DATETIME, .itsName = "OrderReleaseDate", .itsColumn = "M_PURCHASERCM.ORDERRELEASEDATE"},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_PURCHASERCM.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_PURCHASERCM.MODIFICATIONDATE"},
    {.itsType = BRField::BR_BOOL, .itsName = "Applied", .itsColumn = "M_PURCHASERCM.APPLIED"},
    {.itsType = BRField::BR_ID, .itsName = "POLineItemID", .itsColumn = "M_PURCHASERCM.POLINEITEMID",
     .itsFlags = BRFieldEntry::READ_ONLY, .itsIntDefault = -1, .itsForeignType = "POLineItem"},
};
} // namespace

void BRPurchaseRcm::BuildFieldMap(BRFieldMap& prmMap)
{
    BRPurchaseRcmStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.PurchaseRcmID, &theRecord.ItemID, &theRecord.Qty, &theRecord.RequestedDate,
                 &theRecord.OrderReleaseDate, &theRecord.CreationDate, &theRecord.ModificationDate,
                 &theRecord.Applied, &theRecord.POLineItemID});
}

void BRPurchaseRcm::SetErrorHint()
{
    MCTRACE("BRPurchaseRcm::SetErrorHint()");
    const MCString theItemCode = GetObjectCode("Item", Record().ItemID, GetDBConnect());
    if (theItemCode.Length() == 0) {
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
    std::snprintf(theQty, sizeof(theQty), "%lf", Record().Qty);
    prmText += theQty;
}
