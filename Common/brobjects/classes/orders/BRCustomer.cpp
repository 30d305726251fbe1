#include "BRCustomer.h"

#include "BRCOHeader.h"
#include "BRCascadeDelete.h"
#include "BRCrossRefCust.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "BRSharedRules.h"
#include "MCOREdebug.h"

#include <cstring>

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

bool BRCustomer::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRCustomer::DuplicateObject()");
    const MCEnvelope<BRCustomer> theCopyE = NewDuplicate(prmNewCodeP, &BRCustomerStruct::Code);
    BRCustomerStruct& theCopy = theCopyE->Record();
    std::memcpy(theCopy.Name, Record().Name, sizeof(theCopy.Name));
    std::memcpy(theCopy.Contact, Record().Contact, sizeof(theCopy.Contact));
    std::memcpy(theCopy.ContactTitle, Record().ContactTitle, sizeof(theCopy.ContactTitle));
    std::memcpy(theCopy.Address, Record().Address, sizeof(theCopy.Address));
    Note().Load(GetDBConnect());
    theCopyE->Note().SetText(Note().GetText(), GetDBConnect());
    return PostDuplicate(*theCopyE.GetPtr(), prmNewID);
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
