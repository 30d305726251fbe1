#include "BRUOMClass.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "BRUOMSystem.h"
#include "MCOREdebug.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(BRUOMClass::OBJECT_NAME, &BRUOMClass::Create, BRUOMClass::TABLE_NAME,
                                         BRUOMClass::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "UOMClassID", .itsColumn = "M_UOMCLASS.UOMCLASSID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "M_UOMCLASS.CODE",
     .itsFlags = BRFieldEntry::MANDATORY, .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "Description", .itsColumn = "M_UOMCLASS.DESCRIPTION", .itsLength = 251},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_UOMCLASS.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_UOMCLASS.MODIFICATIONDATE"},
    {.itsType = BRField::BR_MEMO, .itsName = "Note", .itsColumn = "M_UOMCLASS.NOTEID", .itsIntDefault = -1},
};
} // namespace

void BRUOMClass::BuildFieldMap(BRFieldMap& prmMap)
{
    BRUOMClassStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.UOMClassID, theRecord.Code, theRecord.Description, &theRecord.CreationDate,
                 &theRecord.ModificationDate, &Note()});
}

void BRUOMClass::BeforeDelete()
{
    MCTRACE("BRUOMClass::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    DeleteChildren<BRUOMSystem>(*this, "M_UOMSYSTEM.UOMCLASSID", BRCascade::INTERNAL);
}
