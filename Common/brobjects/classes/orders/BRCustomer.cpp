#include "BRCustomer.h"

#include "BRCOHeader.h"
#include "BRCascadeDelete.h"
#include "BRCrossRefCust.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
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

void BRCustomer::BeforeDelete()
{
    MCTRACE("BRCustomer::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    DeleteChildren<BRCOHeader>(*this, "M_COHEADER.CUSTOMERID", BRCascade::INTERNAL);
    DeleteChildren<BRCrossRefCust>(*this, "M_CROSSREFCUST.CUSTOMERID", BRCascade::INTERNAL);
}

void BRCustomer::SetErrorHint()
{
    MCTRACE("BRCustomer::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}
