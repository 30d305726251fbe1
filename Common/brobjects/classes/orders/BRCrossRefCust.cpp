#include "BRCrossRefCust.h"

#include "BRCustomer.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(BRCrossRefCust::OBJECT_NAME, &BRCrossRefCust::Create,
                                         BRCrossRefCust::TABLE_NAME, BRCrossRefCust::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "CrossRefCustID", .itsColumn = "M_CROSSREFCUST.CROSSREFCUSTID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_STRING, .itsName = "CrossRefCode", .itsColumn = "M_CROSSREFCUST.CROSSREFCODE",
     .itsLength = 251},
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_CROSSREFCUST.ITEMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsNote = "Not found twice with the same customer",
     .itsForeignType = "Item"},
    {.itsType = BRField::BR_ID, .itsName = "CustomerID", .itsColumn = "M_CROSSREFCUST.CUSTOMERID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = BRCustomer::OBJECT_NAME},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_CROSSREFCUST.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate",
     .itsColumn = "M_CROSSREFCUST.MODIFICATIONDATE"},
};
} // namespace

void BRCrossRefCust::BuildFieldMap(BRFieldMap& prmMap)
{
    BRCrossRefCustStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.CrossRefCustID, theRecord.CrossRefCode, &theRecord.ItemID, &theRecord.CustomerID,
                 &theRecord.CreationDate, &theRecord.ModificationDate});
}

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
