/*
 * Checks an alternate item of a BOM line, brings its quantity into the item's main unit and writes
 * it. Validate goes from the alternate's own fields to its item and then to its neighbours on the
 * line and in the block. Both ways of saving convert the quantity first, and a conversion once
 * done is reset so that it is not repeated. The line is reached through a pointer that it sets
 * itself; after Post has cleared that pointer, the line is looked up by BOMItemID.
 */
#include "BRBOMAltItem.h"

#include "BRBOMItem.h"
#include "BRItem.h"
#include "BRObjectTypeRegistrar.h"
#include "EffectivityPeriod.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <algorithm>

namespace {
const auto theBRBOMAltItemRegistrar = BRObjectTypeRegistrar::Of<BRBOMAltItem>();
} // namespace

const BRColumns<BRBOMAltItem> BRBOMAltItem::COLUMNS = {
    {"BOMAltItemID", &BRBOMAltItem::itsBOMAltItemID, IDENTITY},
    {"ConvertUOM", &BRBOMAltItem::ConvertUOM, NO_COLUMN, Default(-1)},
    {"Priority", &BRBOMAltItem::itsPriority},
    {"EffecStartDate", &BRBOMAltItem::itsEffecStartDate, FieldNote("<= EffectEndDate")},
    {"EffecEndDate", &BRBOMAltItem::itsEffecEndDate, FieldNote(">= EffectStartDate")},
    {"Qty", &BRBOMAltItem::itsQty, QTY | FieldNote("> 0")},
    {"MulQtyUOM", &BRBOMAltItem::itsMulQtyUOM, QTY | Default(1.0)},
    {"BOMItemID", &BRBOMAltItem::itsBOMItemID, MANDATORY | References(BRBOMItem::OBJECT_NAME)},
    {"ItemID", &BRBOMAltItem::itsItemID, MANDATORY | References("Item")},
    {"UOMID", &BRBOMAltItem::itsUOMID, MANDATORY | References("UOM")},
};

MCEnvelope<BRBOMItem> BRBOMAltItem::GetBOMItem()
{
    MCTRACE("BRBOMAltItem::GetBOMItem");
    // The line in memory comes before the stored one, so the rules see its changes that are not
    // yet written.
    if (itsBOMItemP != nullptr)
        return MCEnvelope<BRBOMItem>(itsBOMItemP);
    return BRBOMItem::GetByID(itsBOMItemID, GetDBConnect());
}

bool BRBOMAltItem::SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP)
{
    // A value that the base class refuses changes nothing, so the line is left alone.
    if (!BRTypedObject::SetBRFieldValue(prmEntry, prmValueP))
        return false;
    // Once its process is written the line lets go of its alternates and reads
    // them again on next use: reading them now gives it back this one, so the
    // change is written with the line.
    if (itsBOMItemP != nullptr)
        itsBOMItemP->LoadAlternates();
    return true;
}

void BRBOMAltItem::ApplyUOMConversion()
{
    MCTRACE("BRBOMAltItem::ApplyUOMConversion");
    if (!itsUnitConversion.IsDue(*this))
        return;
    BRBOMItem::ConvertToMainUnit(*this, itsItemID, itsUOMID, itsMulQtyUOM, itsQty);
    // Without the reset, a second save could convert a quantity that is already in the main unit.
    itsUnitConversion.Reset();
}

void BRBOMAltItem::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll,
                                const MCEnvelope<BRAPIObj>& prmExistingE, bool prmNoVectors)
{
    MCTRACE("BRBOMAltItem::GenericClone()");
    if (!prmCopyAll) {
        BRTypedObject::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
        return;
    }
    // The cast below is unchecked, so an object of another type has to be stopped here.
    if (!prmExistingE.IsNull() && prmExistingE->GetObjectName() != GetObjectName())
        MCASSERTTEXT("prmUseExistingE->GetObjectName() == GetObjectName()");
    const MCEnvelope<BRAPIObj> theCloneE = prmExistingE.IsNull() ? Create(GetDBConnect()) : prmExistingE;
    auto& theClone = static_cast<BRBOMAltItem&>(*theCloneE.GetPtr());
    // The fields are assigned directly, without SetBRFieldValue, so no line is asked to load its
    // alternates. A new stored field has to be added to this list by hand, or a full copy loses
    // it.
    theClone.itsBOMAltItemID = itsBOMAltItemID;
    theClone.itsBOMItemID = itsBOMItemID;
    theClone.itsItemID = itsItemID;
    theClone.itsPriority = itsPriority;
    theClone.itsUOMID = itsUOMID;
    theClone.itsMulQtyUOM = itsMulQtyUOM;
    theClone.itsQty = itsQty;
    theClone.itsEffecStartDate = itsEffecStartDate;
    theClone.itsEffecEndDate = itsEffecEndDate;
    // The conversion object is built with the addresses of its own alternate's Qty and UOMID, so
    // the flag alone is copied and not the whole object.
    theClone.itsUnitConversion.ConvertUOM() = itsUnitConversion.ConvertUOM();
    prmOutE = theCloneE;
}

bool BRBOMAltItem::Validate()
{
    MCTRACE("BRBOMAltItem::Validate");
    try {
        if (EffectivityPeriod::IsInverted(itsEffecStartDate, itsEffecEndDate))
            ThrowErr(BRErrObj::RULE_VIOLATION, EffectivityPeriod::MSG_START_NOT_BEFORE_END);
        // The limit is the tolerance and not 0: besides 0 and negative values, a positive quantity
        // too small to tell from 0 is refused.
        if (itsQty < MCDouble::GetTolerance())
            ThrowErr(BRErrObj::RULE_VIOLATION, BRBOMItem::MSG_QTY_NOT_POSITIVE);
        if (itsItemID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, BRBOMItem::MSG_NO_ITEM);
        if (itsUOMID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, BRBOMItem::MSG_NO_UOM);
        const MCEnvelope<BRItem> theItemE = BRItem::GetByID(itsItemID, GetDBConnect());
        if (theItemE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, BRBOMItem::MSG_ITEM_NOT_FOUND);
        // The code is read from the item's record, so the item must stay held until
        // CheckAmongAlternates has used it for its messages.
        const char* theCodeP = theItemE->Record().Code;
        if (!theItemE->IsValidUOM(itsUOMID))
            ThrowErr(BRErrObj::RULE_VIOLATION, BRBOMItem::MSG_UOM_NOT_OF_ITEM, theCodeP);
        if (theItemE->Record().ItemType != BRItem::ITEM_TYPE_BOUGHT)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ITEM_NOT_BOUGHT);
        CheckAmongAlternates(theCodeP);
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        return false;
    }
    // The base class comes last, so it is not reached by an alternate that broke one of the rules
    // above.
    return BRTypedObject::Validate();
}

// Without a line, neither its item nor its neighbours are known: these rules
// then have nothing to compare with.
void BRBOMAltItem::CheckAmongAlternates(const char* prmCodeP)
{
    const MCEnvelope<BRBOMItem> theLineE = GetBOMItem();
    if (theLineE.IsNull())
        return;
    if (itsItemID == theLineE->GetItemID())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINES_OWN_ITEM);
    // An overlap is searched for in all lines of the block, whereas a priority has to be unique
    // just within this line.
    if (OverlapsInBlock(*theLineE.GetPtr()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OVERLAPS_IN_BLOCK, prmCodeP);
    if (SharesPriority(*theLineE.GetPtr()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PRIORITY_TAKEN, prmCodeP);
}

// The same alternate item elsewhere in the block in a period that meets this
// one; an end of 0 is open.
bool BRBOMAltItem::OverlapsInBlock(BRBOMItem& prmLine)
{
    for (const MCEnvelope<BRBOMItem>& theLineE : prmLine.LinesOfBlockAsHeld()) {
        for (const MCEnvelope<BRAPIObj>& theElementE : theLineE->HeldAlternates()) {
            const auto* theOtherP = dynamic_cast<const BRBOMAltItem*>(theElementE.GetPtr());
            // The alternate leaves itself out by address, which also works for a new one whose ID
            // is still null.
            if (theOtherP == nullptr || theOtherP == this || !(theOtherP->itsItemID == itsItemID))
                continue;
            // Both ends count as part of a period. With this one from 10 to 20, another from 20 to
            // 30 overlaps, since 10 <= 30 and 20 >= 20; one from 21 to 30 does not. A start of 0
            // needs no case of its own, because it lies before any later date.
            const bool theStartsBeforeItsEnd =
                theOtherP->itsEffecEndDate == 0 || itsEffecStartDate <= theOtherP->itsEffecEndDate;
            const bool theEndsAfterItsStart = itsEffecEndDate == 0 || itsEffecEndDate >= theOtherP->itsEffecStartDate;
            if (theStartsBeforeItsEnd && theEndsAfterItsStart)
                return true;
        }
    }
    return false;
}

bool BRBOMAltItem::SharesPriority(BRBOMItem& prmLine) const
{
    const auto& theAlternates = prmLine.HeldAlternates();
    return std::any_of(theAlternates.begin(), theAlternates.end(), [this](const MCEnvelope<BRAPIObj>& prmOtherE) {
        const auto* theOtherP = dynamic_cast<const BRBOMAltItem*>(prmOtherE.GetPtr());
        // Periods play no part here: two alternates of a line that both keep the initial priority
        // 0 clash even if their dates never meet.
        return theOtherP != nullptr && theOtherP != this && theOtherP->itsPriority == itsPriority;
    });
}

bool BRBOMAltItem::Post()
{
    MCTRACE("BRBOMAltItem::Post");
    // Conversion has to come before the write, or the row would hold the quantity in the unit it
    // was given in.
    ApplyUOMConversion();
    const bool thePosted = BRTypedObject::Post();
    itsBOMItemP = nullptr;
    return thePosted;
}

// The owner stays set here, unlike in Post, so later field changes still reach the line through
// SetBRFieldValue.
bool BRBOMAltItem::PostUpdate(const DBCondition& prmCondition)
{
    MCTRACE("BRBOMAltItem::PostUpdate");
    ApplyUOMConversion();
    BRTypedObject::PostUpdate(prmCondition);
    return true;
}

std::function<void()> BRBOMAltItem::OwnerLinksRestorer()
{
    // GetBOMItem prefers the pointer while the row stores the ID, so both are covered together and
    // keep naming the same line.
    return RestorerOf(itsBOMItemP, itsBOMItemID);
}
