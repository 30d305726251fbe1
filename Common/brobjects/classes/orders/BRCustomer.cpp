#include "BRCustomer.h"

#include "BRObjectTypeRegistrar.h"
#include "BRSharedRules.h"
#include "MCOREdebug.h"

namespace {
const auto theBRCustomerRegistrar = BRObjectTypeRegistrar::Of<BRCustomer>();
} // namespace

const BRColumns<BRCustomer> BRCustomer::COLUMNS = {
    {"Code", &BRCustomerStruct::Code, "CODE"},
    {"Name", &BRCustomerStruct::Name, "NAME"},
    {"Contact", &BRCustomerStruct::Contact, "CONTACT"},
    {"ContactTitle", &BRCustomerStruct::ContactTitle, "CONTACTTITLE"},
    {"Address", &BRCustomerStruct::Address, "ADDRESS"},
    {"CreationDate", &BRCustomerStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRCustomerStruct::ModificationDate, "MODIFICATIONDATE"},
    {"CustomerID", &BRCustomerStruct::CustomerID, "CUSTOMERID", IDENTITY},
    {"Note", &BRCustomer::Note, "NOTEID"},
};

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
