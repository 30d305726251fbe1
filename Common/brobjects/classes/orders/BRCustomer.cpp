/*
 * Maps a customer's fields to table columns and labels its errors with the customer's own code,
 * taken from the record without a lookup.
 */
#include "BRCustomer.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

namespace {
const auto theBRCustomerRegistrar = BRObjectTypeRegistrar::Of<BRCustomer>();
} // namespace

// The note is not a field of BRCustomerStruct, so its row points into BRCustomer and gives the
// column NOTEID.
const BRColumns<BRCustomer> BRCustomer::COLUMNS = {
    {"Code", &BRCustomerStruct::Code},
    {"Name", &BRCustomerStruct::Name},
    {"Contact", &BRCustomerStruct::Contact},
    {"ContactTitle", &BRCustomerStruct::ContactTitle},
    {"Address", &BRCustomerStruct::Address},
    {"CreationDate", &BRCustomerStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRCustomerStruct::ModificationDate},
    {"CustomerID", &BRCustomerStruct::CustomerID, IDENTITY},
    {"Note", &BRCustomer::Note, "NOTEID"},
};

void BRCustomer::SetErrorHint()
{
    MCTRACE("BRCustomer::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}
