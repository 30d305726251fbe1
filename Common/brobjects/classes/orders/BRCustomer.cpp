#include "BRCustomer.h"

#include "BRObjectTypeRegistrar.h"
#include "BRSharedRules.h"
#include "MCOREdebug.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(BRCustomer::OBJECT_NAME, &BRCustomer::Create, BRCustomer::TABLE_NAME,
                                         BRCustomer::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "M_CUSTOMER.CODE", .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "Name", .itsColumn = "M_CUSTOMER.NAME", .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "Contact", .itsColumn = "M_CUSTOMER.CONTACT", .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "ContactTitle", .itsColumn = "M_CUSTOMER.CONTACTTITLE",
     .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "Address", .itsColumn = "M_CUSTOMER.ADDRESS", .itsLength = 2001},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_CUSTOMER.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_CUSTOMER.MODIFICATIONDATE"},
    {.itsType = BRField::BR_ID, .itsName = "CustomerID", .itsColumn = "M_CUSTOMER.CUSTOMERID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_MEMO, .itsName = "Note", .itsColumn = "M_CUSTOMER.NOTEID", .itsIntDefault = -1},
};
} // namespace

void BRCustomer::BuildFieldMap(BRFieldMap& prmMap)
{
    BRCustomerStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {theRecord.Code, theRecord.Name, theRecord.Contact, theRecord.ContactTitle, theRecord.Address,
                 &theRecord.CreationDate, &theRecord.ModificationDate, &theRecord.CustomerID, &Note()});
}

void BRCustomer::SetErrorHint()
{
    MCTRACE("BRCustomer::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

void BRCustomer::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRCustomer::GetObjectInfoToLog");
    prmText = CodeWithDescription(Record().Code, Record().Name);
}
