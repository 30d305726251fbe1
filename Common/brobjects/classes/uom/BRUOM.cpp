#include "BRUOM.h"

#include "BRBOMItem.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRUOMSystem.h"
#include "MCOREdebug.h"

#include <cmath>
#include <string>

namespace {
const BRObjectTypeRegistrar theRegistrar(BRUOM::OBJECT_NAME, &BRUOM::Create, BRUOM::TABLE_NAME,
                                         BRUOM::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "UOMID", .itsColumn = "M_UOM.UOMID", .itsFlags = BRFieldEntry::IDENTITY,
     .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "UOMSystemID", .itsColumn = "M_UOM.UOMSYSTEMID",
     .itsFlags = BRFieldEntry::MANDATORY | BRFieldEntry::FOREIGN_KEY, .itsIntDefault = -1,
     .itsForeignType = BRUOMSystem::OBJECT_NAME},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "M_UOM.CODE", .itsFlags = BRFieldEntry::MANDATORY,
     .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "Description", .itsColumn = "M_UOM.DESCRIPTION", .itsLength = 251},
    {.itsType = BRField::BR_QTY, .itsName = "Multiplier", .itsColumn = "M_UOM.MULTIPLIER",
     .itsFlags = BRFieldEntry::MANDATORY, .itsNote = "> 0.0"},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_UOM.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_UOM.MODIFICATIONDATE"},
};

// The tables whose UOMID keeps a unit from being deleted, in the order they
// are asked, with the refusal of each.
struct UnitReference {
    const char* itsTableP;
    int itsMessageNumber;
};

constexpr UnitReference theUnitReferences[] = {
    {"M_ITEM", 202004},    {"M_COLINEITEM", 211042},  {"M_POLINEITEM", 211014}, {"M_BOMITEM", 211023},
    {"M_ITEMUOM", 202006}, {"M_TRANSACTION", 211015}, {"M_MO", 211041},
};
} // namespace

void BRUOM::BuildFieldMap(BRFieldMap& prmMap)
{
    BRUOMStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.UOMID, &theRecord.UOMSystemID, theRecord.Code, theRecord.Description,
                 &theRecord.Multiplier, &theRecord.CreationDate, &theRecord.ModificationDate});
}

// Conversion.

MCDouble BRUOM::Convert(const SQLNullableLong& prmTargetID)
{
    MCTRACE("BRUOM::Convert");
    if (GetID().Value() == prmTargetID.Value())
        return MCDouble(1.0);
    const MCEnvelope<BRUOM> theTargetE = GetByID(prmTargetID, GetDBConnect());
    if (theTargetE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    const BRUOMStruct& theTarget = theTargetE->Record();
    if (!(GetClassID() == theTargetE->GetClassID()))
        ThrowErr(OTHER_CLASS_CODE, MSG_OTHER_CLASS);
    if (Record().UOMSystemID == theTarget.UOMSystemID)
        return Quotient(MCDouble(Record().Multiplier), MCDouble(theTarget.Multiplier));
    const MCEnvelope<BRUOMSystem> theOwnSystemE = BRUOMSystem::GetByID(Record().UOMSystemID, GetDBConnect());
    const MCEnvelope<BRUOMSystem> theTargetSystemE = BRUOMSystem::GetByID(theTarget.UOMSystemID, GetDBConnect());
    if (theOwnSystemE.IsNull() || theTargetSystemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    const MCDouble theDenominator(theTargetSystemE->Record().Multiplier * theTarget.Multiplier);
    const MCDouble theNumerator(Record().Multiplier * theOwnSystemE->Record().Multiplier);
    return Quotient(theNumerator, theDenominator);
}

// A divisor that the tolerance turned into zero, or a factor beyond what a
// double holds, is refused: neither may reach a quantity.
MCDouble BRUOM::Quotient(const MCDouble& prmNumerator, const MCDouble& prmDenominator)
{
    if (static_cast<double>(prmDenominator) == 0.0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DIVISOR_BELOW_TOLERANCE);
    const double theQuotient = static_cast<double>(prmNumerator) / static_cast<double>(prmDenominator);
    if (!std::isfinite(theQuotient))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_FACTOR_TOO_LARGE);
    return MCDouble(theQuotient);
}

SQLNullableLong BRUOM::GetClassID()
{
    MCTRACE("BRUOM::GetClassID");
    const MCEnvelope<BRUOMSystem> theSystemE = BRUOMSystem::GetByID(Record().UOMSystemID, GetDBConnect());
    if (theSystemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return theSystemE->Record().UOMClassID;
}

bool BRUOM::IsLinkTo(const char* prmTableNameP)
{
    MCTRACE("BRUOM::IsLinkTo");
    const std::string theColumn = std::string(prmTableNameP) + ".UOMID";
    return FkIDExist(prmTableNameP, theColumn.c_str(), GetID());
}

// Validation.

void BRUOM::InternalPostValidation()
{
    MCTRACE("BRUOM::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    RefuseChangedID();
    if (!IDExist(BRUOMSystem::TABLE_NAME, "M_UOMSYSTEM.UOMSYSTEMID", Record().UOMSystemID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_SYSTEM);
    if (Record().Multiplier < MCDouble::GetTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MULTIPLIER_TOO_SMALL);
    ValidateOwnCode();
    if (IsMultiplierChanged() && IsUsedByBOMItem())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_USED_BY_BOM_ITEM);
}

// A change below the tolerance is no change.
bool BRUOM::IsMultiplierChanged()
{
    const BRUOMStruct* theSavedP = Saved();
    return !IsNew() && theSavedP != nullptr
           && std::fabs(Record().Multiplier - theSavedP->Multiplier) >= MCDouble::GetTolerance();
}

bool BRUOM::IsUsedByBOMItem()
{
    BRIterator<BRBOMItem> theLines(GetDBConnect());
    theLines.itsCondition = DBCondition("M_BOMITEM.UOMID");
    theLines.itsCondition.EqualID(GetID());
    return theLines.Next();
}

void BRUOM::InternalDeleteValidation()
{
    MCTRACE("BRUOM::InternalDeleteValidation");
    if (GetID().IsNull())
        MCASSERTTEXT("GetID() != INV_ID");
    const BRErrorHintScope theHint(*this);
    for (const UnitReference& theReference : theUnitReferences) {
        if (IsLinkTo(theReference.itsTableP))
            ThrowErr(BRErrObj::RULE_VIOLATION, theReference.itsMessageNumber);
    }
}
