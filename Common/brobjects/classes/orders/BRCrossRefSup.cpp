#include "BRCrossRefSup.h"

#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "BRSupplier.h"
#include "MCOREdebug.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(BRCrossRefSup::OBJECT_NAME, &BRCrossRefSup::Create, BRCrossRefSup::TABLE_NAME,
                                         BRCrossRefSup::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "CrossRefSupID", .itsColumn = "M_CROSSREFSUP.CROSSREFSUPID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_STRING, .itsName = "CrossRefCode", .itsColumn = "M_CROSSREFSUP.CROSSREFCODE",
     .itsLength = 251},
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_CROSSREFSUP.ITEMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsNote = "Not found twice with the same supplier",
     .itsForeignType = "Item"},
    {.itsType = BRField::BR_INT, .itsName = "LeadTime", .itsColumn = "M_CROSSREFSUP.LEADTIME", .itsNote = ">=0"},
    {.itsType = BRField::BR_QTY, .itsName = "LeadTimeLotSize", .itsColumn = "M_CROSSREFSUP.LEADTIMELOTSIZE",
     .itsNote = ">= 0.0"},
    {.itsType = BRField::BR_QTY, .itsName = "Cost", .itsColumn = "M_CROSSREFSUP.COST", .itsNote = ">=0"},
    {.itsType = BRField::BR_ID, .itsName = "SupplierID", .itsColumn = "M_CROSSREFSUP.SUPPLIERID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = BRSupplier::OBJECT_NAME},
    {.itsType = BRField::BR_BOOL, .itsName = "DefaultSupplier", .itsColumn = "M_CROSSREFSUP.DEFAULTSUPPLIER"},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_CROSSREFSUP.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_CROSSREFSUP.MODIFICATIONDATE"},
};
} // namespace

void BRCrossRefSup::BuildFieldMap(BRFieldMap& prmMap)
{
    BRCrossRefSupStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.CrossRefSupID, theRecord.CrossRefCode, &theRecord.ItemID, &theRecord.LeadTime,
                 &theRecord.LeadTimeLotSize, &theRecord.Cost, &theRecord.SupplierID, &theRecord.DefaultSupplier,
                 &theRecord.CreationDate, &theRecord.ModificationDate});
}

void BRCrossRefSup::SetErrorHint()
{
    MCTRACE("BRCrossRefSup::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s,%s", GetObjectCode("Item", Record().ItemID, GetDBConnect()).CStr(),
                    GetObjectCode(BRSupplier::OBJECT_NAME, Record().SupplierID, GetDBConnect()).CStr());
}

void BRCrossRefSup::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRCrossRefSup::GetObjectInfoToLog");
    prmText = GetObjectCode("Item", Record().ItemID, GetDBConnect());
    AppendLogPart(prmText, GetObjectCode(BRSupplier::OBJECT_NAME, Record().SupplierID, GetDBConnect()));
}
