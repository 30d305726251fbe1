#include "BRPurchaseRcm.h"

#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

#include <cstdio>

namespace {
const auto theBRPurchaseRcmRegistrar = BRObjectTypeRegistrar::Of<BRPurchaseRcm>();
} // namespace

const BRColumns<BRPurchaseRcm> BRPurchaseRcm::COLUMNS = {
    {"PurchaseRcmID", &BRPurchaseRcmStruct::PurchaseRcmID, "PURCHASERCMID", IDENTITY},
    {"ItemID", &BRPurchaseRcmStruct::ItemID, "ITEMID", MANDATORY | References("Item")},
    {"Qty", &BRPurchaseRcmStruct::Qty, "QTY", QTY | MANDATORY | FieldNote("> 0.0")},
    {"RequestedDate", &BRPurchaseRcmStruct::RequestedDate, "REQUESTEDDATE"},
    {"OrderReleaseDate", &BRPurchaseRcmStruct::OrderReleaseDate, "ORDERRELEASEDATE"},
    {"CreationDate", &BRPurchaseRcmStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRPurchaseRcmStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Applied", &BRPurchaseRcmStruct::Applied, "APPLIED", BOOL},
    {"POLineItemID", &BRPurchaseRcmStruct::POLineItemID, "POLINEITEMID", READ_ONLY | References("POLineItem")},
};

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
