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
