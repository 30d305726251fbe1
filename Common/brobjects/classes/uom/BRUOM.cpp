/*
 * Computes conversion factors between units and guards the unit records that these factors rest
 * on. A conversion loads the target unit, checks through both unit systems that the classes match,
 * and has Quotient divide the multipliers. Validation refuses multipliers too small to divide by,
 * and changes to one that BOM lines already use.
 */
#include "BRUOM.h"

#include "BRBaseMemIterator.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "BRObjectTypeRegistry.h"
#include "BRUOMSystem.h"
#include "MCOREdebug.h"

#include <cmath>

namespace {
const auto theBRUOMRegistrar = BRObjectTypeRegistrar::Of<BRUOM>();
} // namespace

const BRColumns<BRUOM> BRUOM::COLUMNS = {
    {"UOMID", &BRUOMStruct::UOMID, IDENTITY},
    {"UOMSystemID", &BRUOMStruct::UOMSystemID, MANDATORY | References(BRUOMSystem::OBJECT_NAME, CASCADE_INTERNAL.At(1))},
    {"Code", &BRUOMStruct::Code, MANDATORY},
    {"Description", &BRUOMStruct::Description},
    {"Multiplier", &BRUOMStruct::Multiplier, QTY | MANDATORY | FieldNote("> 0.0")},
    {"CreationDate", &BRUOMStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRUOMStruct::ModificationDate},
};

// Conversion.

MCDouble BRUOM::Convert(const SQLNullableLong& prmTargetID)
{
    MCTRACE("BRUOM::Convert");
    // Decided on the IDs alone, before any read, so a unit converts to itself without its system
    // being looked up.
    if (GetID().Value() == prmTargetID.Value())
        return MCDouble(1.0);
    const MCEnvelope<BRUOM> theTargetE = GetByID(prmTargetID, GetDBConnect());
    if (theTargetE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    const BRUOMStruct& theTarget = theTargetE->Record();
    // GetClassID reads each unit's system, so a missing system already raises here, ahead of the
    // shortcut below.
    if (!(GetClassID() == theTargetE->GetClassID()))
        ThrowErr(OTHER_CLASS_CODE, MSG_OTHER_CLASS);
    // Within one system the system's multiplier would cancel out, so the units' own suffice: 1000
    // against 10 gives a factor of 100.
    if (Record().UOMSystemID == theTarget.UOMSystemID)
        return Quotient(MCDouble(Record().Multiplier), MCDouble(theTarget.Multiplier));
    const MCEnvelope<BRUOMSystem> theOwnSystemE = BRUOMSystem::GetByID(Record().UOMSystemID, GetDBConnect());
    const MCEnvelope<BRUOMSystem> theTargetSystemE = BRUOMSystem::GetByID(theTarget.UOMSystemID, GetDBConnect());
    if (theOwnSystemE.IsNull() || theTargetSystemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // Each side is unit multiplier times system multiplier: an own unit of 2 in a system of 3,
    // against a target of 4 in a system of 0.5, gives 6 / 2 = 3.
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

// Validation.

void BRUOM::InternalPostValidation()
{
    MCTRACE("BRUOM::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    RefuseChangedID();
    if (!IDExist(BRUOMSystem::TABLE_NAME, "M_UOMSYSTEM.UOMSYSTEMID", Record().UOMSystemID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_SYSTEM);
    // Zero and negative values fail here too; a value equal to the tolerance passes.
    if (Record().Multiplier < MCDouble::GetTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MULTIPLIER_TOO_SMALL);
    ValidateOwnCode();
    // A BOM line keeps its own factor to the item's main unit, which a new multiplier would leave
    // out of date. The lines are queried only when the multiplier has changed.
    if (IsMultiplierChanged() && IsUsedByBOMItem())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_USED_BY_BOM_ITEM);
}

// A change below the tolerance is no change.
bool BRUOM::IsMultiplierChanged()
{
    // A new unit, or one with no saved record to compare with, counts as unchanged.
    const BRUOMStruct* theSavedP = Saved();
    return !IsNew() && theSavedP != nullptr
           && std::fabs(Record().Multiplier - theSavedP->Multiplier) >= MCDouble::GetTolerance();
}

// The BOM lines sit above the units: they are read by their type's name.
bool BRUOM::IsUsedByBOMItem()
{
    // One matching line settles the answer, so Next is called just once.
    BRBaseMemIterator theLines(GetObjectTypeIDByName("BOMItem"), GetDBConnect());
    theLines.itsCondition = DBCondition("M_BOMITEM.UOMID");
    theLines.itsCondition.EqualID(GetID());
    return theLines.Next();
}
