#include "BRCrossRefCust.h"

#include "BRCustomer.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

namespace {
const auto theBRCrossRefCustRegistrar = BRObjectTypeRegistrar::Of<BRCrossRefCust>();
} // namespace

const BRColumns<BRCrossRefCust> BRCrossRefCust::COLUMNS = {
    {"CrossRefCustID", &BRCrossRefCustStruct::CrossRefCustID, "CROSSREFCUSTID", IDENTITY},
    {"CrossRefCode", &BRCrossRefCustStruct::CrossRefCode, "CROSSREFCODE"},
    {"ItemID", &BRCrossRefCustStruct::ItemID, "ITEMID",
     MANDATORY | FieldNote("Not found twice with the same customer") | References("Item")},
    {"CustomerID", &BRCrossRefCustStruct::CustomerID, "CUSTOMERID", MANDATORY | References(BRCustomer::OBJECT_NAME)},
    {"CreationDate", &BRCrossRefCustStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRCrossRefCustStruct::ModificationDate, "MODIFICATIONDATE"},
};

void BRCrossRefCust::SetErrorHint()
{
    MCTRACE("BRCrossRefCust::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s,%s", GetObjectCode("Item", Record().ItemID, GetDBConnect()).CStr(),
                    GetObjectCode(BRCustomer::OBJECT_NAME, Record().CustomerID, GetDBConnect()).CStr());
}

void BRCrossRefCust::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRCrossRefCust::GetObjectInfoToLog");
    prmText = GetObjectCode(BRCustomer::OBJECT_NAME, Record().CustomerID, GetDBConnect());
    if (Record().CustomerID.IsNull())
        return;
    AppendLogPart(prmText, GetObjectCode("Item", Record().ItemID, GetDBConnect()));
}
