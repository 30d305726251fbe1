#include "BRSupplier.h"

#include "BRCrossRefSup.h"
#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "BRPOHeader.h"
#include "MCOREdebug.h"

namespace {
const auto theBRSupplierRegistrar = BRObjectTypeRegistrar::Of<BRSupplier>();
} // namespace

const BRColumns<BRSupplier> BRSupplier::COLUMNS = {
    {"SupplierID", &BRSupplierStruct::SupplierID, IDENTITY},
    {"Code", &BRSupplierStruct::Code, MANDATORY},
    {"Name", &BRSupplierStruct::Name},
    {"Contact", &BRSupplierStruct::Contact},
    {"ContactTitle", &BRSupplierStruct::ContactTitle},
    {"CreationDate", &BRSupplierStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRSupplierStruct::ModificationDate},
    {"Address", &BRSupplierStruct::Address},
    {"Note", &BRSupplier::Note, "NOTEID"},
};

void BRSupplier::BeforeDelete()
{
    MCTRACE("BRSupplier::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    DeleteChildren<BRPOHeader>(*this, "M_POHEADER.SUPPLIERID", BRCascade::INTERNAL);
    DeleteChildren<BRCrossRefSup>(*this, "M_CROSSREFSUP.SUPPLIERID", BRCascade::INTERNAL);
}

void BRSupplier::SetErrorHint()
{
    MCTRACE("BRSupplier::SetErrorHint()");
    SetPendingErrorHint(MSG_OBJECT_TYPE, Record().Code);
}
