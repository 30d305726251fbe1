#include "BRSupplier.h"

#include "BRCrossRefSup.h"
#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "BRPOHeader.h"
#include "BRSharedRules.h"
#include "MCOREdebug.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(BRSupplier::OBJECT_NAME, &BRSupplier::Create, BRSupplier::TABLE_NAME,
                                         BRSupplier::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "SupplierID", .itsColumn = "M_SUPPLIER.SUPPLIERID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "M_SUPPLIER.CODE",
     .itsFlags = BRFieldEntry::MANDATORY, .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "Name", .itsColumn = "M_SUPPLIER.NAME", .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "Contact", .itsColumn = "M_SUPPLIER.CONTACT", .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "ContactTitle", .itsColumn = "M_SUPPLIER.CONTACTTITLE",
     .itsLength = 251},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_SUPPLIER.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_SUPPLIER.MODIFICATIONDATE"},
    {.itsType = BRField::BR_STRING, .itsName = "Address", .itsColumn = "M_SUPPLIER.ADDRESS", .itsLength = 2001},
    {.itsType = BRField::BR_MEMO, .itsName = "Note", .itsColumn = "M_SUPPLIER.NOTEID", .itsIntDefault = -1},
};
} // namespace

void BRSupplier::BuildFieldMap(BRFieldMap& prmMap)
{
    BRSupplierStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.SupplierID, theRecord.Code, theRecord.Name, theRecord.Contact, theRecord.ContactTitle,
                 &theRecord.CreationDate, &theRecord.ModificationDate, theRecord.Address, &Note()});
}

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

void BRSupplier::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRSupplier::GetObjectInfoToLog");
    prmText = CodeWithDescription(Record().Code, Record().Name);
}
