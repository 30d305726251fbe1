#include "BRUOMSystem.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRUOM.h"
#include "BRUOMClass.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(BRUOMSystem::OBJECT_NAME, &BRUOMSystem::Create, BRUOMSystem::TABLE_NAME,
                                         BRUOMSystem::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "UOMSystemID", .itsColumn = "M_UOMSYSTEM.UOMSYSTEMID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "UOMClassID", .itsColumn = "M_UOMSYSTEM.UOMCLASSID",
     .itsFlags = BRFieldEntry::MANDATORY | BRFieldEntry::FOREIGN_KEY, .itsIntDefault = -1,
     .itsForeignType = BRUOMClass::OBJECT_NAME},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "M_UOMSYSTEM.CODE",
     .itsFlags = BRFieldEntry::MANDATORY, .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "Description", .itsColumn = "M_UOMSYSTEM.DESCRIPTION", .itsLength = 251},
    {.itsType = BRField::BR_QTY, .itsName = "Multiplier", .itsColumn = "M_UOMSYSTEM.MULTIPLIER",
     .itsFlags = BRFieldEntry::MANDATORY, .itsNote = "> 0.0"},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_UOMSYSTEM.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_UOMSYSTEM.MODIFICATIONDATE"},
};
} // namespace

void BRUOMSystem::BuildFieldMap(BRFieldMap& prmMap)
{
    BRUOMSystemStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.UOMSystemID, &theRecord.UOMClassID, theRecord.Code, theRecord.Description,
                 &theRecord.Multiplier, &theRecord.CreationDate, &theRecord.ModificationDate});
}

void BRUOMSystem::InternalPostValidation()
{
    MCTRACE("BRUOMSystem::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    RefuseChangedID();
    if (!IDExist(BRUOMClass::TABLE_NAME, "M_UOMCLASS.UOMCLASSID", Record().UOMClassID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_CLASS);
    if (Record().Multiplier < MCDouble::GetTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MULTIPLIER_TOO_SMALL);
    // Unique within the unit class only.
    ValidateOwnCode(false);
    if (IsCodeTakenInClass())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CODE_NOT_UNIQUE);
}

// The stored code is compared with this code in upper case, as codes are
// stored; this code itself keeps its case.
bool BRUOMSystem::IsCodeTakenInClass()
{
    MCString theUpperCode(Record().Code);
    theUpperCode.ToUpper();
    BRIterator<BRUOMSystem> theSystems(GetDBConnect());
    theSystems.itsCondition = DBCondition("M_UOMSYSTEM.UOMCLASSID");
    theSystems.itsCondition.EqualID(Record().UOMClassID)
        .And(DBCondition("M_UOMSYSTEM.UOMSYSTEMID").NotEqualID(GetID()))
        .And(DBCondition("M_UOMSYSTEM.CODE").EqualString(theUpperCode));
    return theSystems.Next();
}

void BRUOMSystem::BeforeDelete()
{
    MCTRACE("BRUOMSystem::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    DeleteChildren<BRUOM>(*this, "M_UOM.UOMSYSTEMID", BRCascade::INTERNAL);
}
