/*
 * Maps the unit system record to columns and validates it in a fixed order: unchanged ID, existing
 * class, large enough multiplier, then the code. The code takes two steps, the inherited check
 * first and then IsCodeTakenInClass, because two systems may share a code when their classes
 * differ.
 */
#include "BRUOMSystem.h"

#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRUOMClass.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

namespace {
const auto theBRUOMSystemRegistrar = BRObjectTypeRegistrar::Of<BRUOMSystem>();
} // namespace

const BRColumns<BRUOMSystem> BRUOMSystem::COLUMNS = {
    {"UOMSystemID", &BRUOMSystemStruct::UOMSystemID, IDENTITY},
    {"UOMClassID", &BRUOMSystemStruct::UOMClassID, MANDATORY | References(BRUOMClass::OBJECT_NAME, CASCADE_INTERNAL.At(1))},
    {"Code", &BRUOMSystemStruct::Code, MANDATORY},
    {"Description", &BRUOMSystemStruct::Description},
    {"Multiplier", &BRUOMSystemStruct::Multiplier, QTY | MANDATORY | FieldNote("> 0.0")},
    {"CreationDate", &BRUOMSystemStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRUOMSystemStruct::ModificationDate},
};

void BRUOMSystem::InternalPostValidation()
{
    MCTRACE("BRUOMSystem::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    RefuseChangedID();
    if (!IDExist(BRUOMClass::TABLE_NAME, "M_UOMCLASS.UOMCLASSID", Record().UOMClassID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_CLASS);
    // BRUOM::Convert multiplies and divides by this value, so zero and negative values are refused
    // here as well.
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
    // Decides whether another system with the same code counts as a clash: one in a different
    // class does not, nor does one that GetByID no longer finds.
    const auto theInClass = [this](const SQLNullableLong& prmOtherID) {
        const MCEnvelope<BRUOMSystem> theOtherE = GetByID(prmOtherID, GetDBConnect());
        return !theOtherE.IsNull() && theOtherE->Record().UOMClassID == Record().UOMClassID;
    };
    return IsCodeTaken("M_UOMSYSTEM.CODE", theUpperCode.CStr(), theInClass);
}
