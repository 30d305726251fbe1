/*
 * Checks, converts and writes the material lines of operation blocks together with their alternate
 * items. Setting a field raises change flags, and Validate runs the line's own rules before those
 * that need its process, which is reached through the owning block. Writing converts the quantity
 * first, then writes the row and last the alternates, because these carry the line's ID. The
 * owning block is a borrowed pointer, with a lookup by ID when it is unset. The checks throw their
 * refusals, and Validate turns them into false with the error kept in the error object.
 */
#include "BRBOMItem.h"

#include "BRCascadeDelete.h"
#include "BRClientContext.h"
#include "BRElementWrites.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BROperationBlock.h"
#include "BRProcess.h"
#include "BRUOM.h"
#include "DBTransaction.h"
#include "EffectivityPeriod.h"
#include "FieldValueChange.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLException.h"

#include "MCOREstring.h"

#include <algorithm>
#include <cstring>

namespace {
const auto theBRBOMItemRegistrar = BRObjectTypeRegistrar::Of<BRBOMItem>();

// The block of a line that another line's rule names; 100087 when it is gone.
MCEnvelope<BROperationBlock> BlockOfLine(BRBOMItem& prmRuleOwner, const BRBOMItem& prmLine)
{
    // The lookup uses the rule owner's connection and the error is raised on the rule owner, since
    // its Validate is the one that catches and keeps the refusal.
    MCEnvelope<BROperationBlock> theBlockE =
        BROperationBlock::GetByID(prmLine.GetOperationBlockID(), prmRuleOwner.GetDBConnect());
    if (theBlockE.IsNull())
        prmRuleOwner.ThrowErr(BRErrObj::RULE_VIOLATION, BRDBBaseObj::MSG_OBJECT_NOT_FOUND);
    return theBlockE;
}

// Refuses with the codes of the block's process and of the block.
[[noreturn]] void RefuseNamingBlock(BRBOMItem& prmRuleOwner, int prmMessageNumber, BROperationBlock& prmBlock)
{
    // The process is found by the ID in the block's record, so the message does not depend on the
    // block having been given an owner.
    const MCEnvelope<BRProcess> theProcessE =
        BRProcess::GetByID(prmBlock.Record().ProcessID, prmRuleOwner.GetDBConnect());
    if (theProcessE.IsNull())
        prmRuleOwner.ThrowErr(BRErrObj::RULE_VIOLATION, BRDBBaseObj::MSG_OBJECT_NOT_FOUND);
    prmRuleOwner.ThrowErr(BRErrObj::RULE_VIOLATION, prmMessageNumber, theProcessE->Record().Code,
                          prmBlock.Record().Code);
}
} // namespace

// SetBRFieldValue recognises a field by the member address bound here, so a member must stay bound
// to its own entry. ConvertUOM and the alternates can be reached by name but have no column in the
// line's row.
const BRColumns<BRBOMItem> BRBOMItem::COLUMNS = {
    {"BOMItemID", &BRBOMItem::itsBOMItemID, IDENTITY},
    {"ConvertUOM", &BRBOMItem::ConvertUOM, NO_COLUMN, Default(-1)},
    {"MulQtyUOM", &BRBOMItem::itsMulQtyUOM, QTY | Default(1.0)},
    {"Qty", &BRBOMItem::itsQty, QTY | FieldNote("> 0")},
    {"EffecStartDate", &BRBOMItem::itsEffecStartDate, FieldNote("<= EffectEndDate")},
    {"EffecEndDate", &BRBOMItem::itsEffecEndDate, FieldNote(">= EffectStartDate")},
    {"PctRequired", &BRBOMItem::itsPctRequired,
     FieldNote(">= 1 and <= 100. Must be 100 for a Production")},
    {"BOMItemType", &BRBOMItem::itsBOMItemType, VALUE_LIST},
    {"ConsumptionType", &BRBOMItem::itsConsumptionType, VALUE_LIST},
    {"MultipleItems", &BRBOMItem::itsMultipleItems},
    {"AltSelType", &BRBOMItem::itsAltSelType, VALUE_LIST},
    // Filled by the block that holds the line; clients neither see nor copy it.
    {"OperationBlockID", &BRBOMItem::itsOperationBlockID,
     HIDDEN | PARENT_REFERENCE | MANDATORY | Default(0) | KeyTo("OperationBlock", CASCADE_EXTERNAL.At(1))},
    {"UOMID", &BRBOMItem::itsUOMID, MANDATORY | References("UOM", Refuse(BRUOM::MSG_USED_BY_BOM_LINE).At(4))},
    {"ItemID", &BRBOMItem::itsItemID, MANDATORY | References("Item")},
    {BRBOMItem::BOM_ALT_ITEM_LIST, &BRBOMItem::itsBOMAltItemList, NO_COLUMN},
};

// An alternate that outlives its line, held or removed, no longer names it as its owner.
BRBOMItem::~BRBOMItem()
{
    // Both lists are walked because a removed alternate can still point at this line. The owner
    // comparison leaves alone an alternate that another line has taken over in the meantime.
    for (const auto* theListP : {&itsBOMAltItemList.Elements(), &itsBOMAltItemList.GetDeletedElements()}) {
        for (const MCEnvelope<BRAPIObj>& theElementE : *theListP) {
            const MCEnvelope<BRBOMAltItem> theAlternateE(theElementE);
            if (!theAlternateE.IsNull() && theAlternateE->GetOwnerLine() == this)
                theAlternateE->SetBOMItem(nullptr);
        }
    }
}

void BRBOMItem::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRBOMItem::OnReadVector");
    // The field map names its vectors in upper case.
    if (MCStrICmp(prmVectorNameP, BOM_ALT_ITEM_LIST) != 0 || GetID().IsNull() || BRClientContext::IsZQVClient()
        || !itsBOMAltItemList.Elements().empty())
        return;
    // Only a line with an ID and an empty list gets here. One alternate already held, even a newly
    // added one, is enough to stop the read, so stored rows are not appended to a list in use.
    BRIterator<BRBOMAltItem> theAlternates(GetDBConnect());
    theAlternates.itsCondition = DBCondition("M_BOMALTITEM.BOMITEMID");
    theAlternates.itsCondition.EqualID(GetID());
    while (theAlternates.Next()) {
        const MCEnvelope<BRBOMAltItem> theAlternateE = *theAlternates;
        theAlternateE->SetBOMItem(this);
        itsBOMAltItemList.AppendLoadedElement(theAlternateE);
    }
}

// A block found by its ID is not remembered: only the block that holds the
// line keeps the line from outliving it.
MCEnvelope<BROperationBlock> BRBOMItem::GetOperationBlock()
{
    MCTRACE("BRBOMItem::GetOperationBlock");
    // The owner comes first because a block that has no ID yet can be found in no other way.
    if (itsOperationBlockP != nullptr)
        return MCEnvelope<BROperationBlock>(itsOperationBlockP);
    return BROperationBlock::GetByID(itsOperationBlockID, GetDBConnect());
}

MCEnvelope<BRProcess> BRBOMItem::GetProcess()
{
    MCTRACE("BRBOMItem::GetProcess");
    const MCEnvelope<BROperationBlock> theBlockE = GetOperationBlock();
    return theBlockE.IsNull() ? MCEnvelope<BRProcess>() : theBlockE->GetProcess();
}

void BRBOMItem::DeleteAllBOMAltItem()
{
    MCTRACE("BRBOMItem::DeleteAllBOMAltItem()");
    DeleteChildren<BRBOMAltItem>(*this, "M_BOMALTITEM.BOMITEMID", BRCascade::EXTERNAL);
}

bool BRBOMItem::SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP)
{
    // The entry's buffer address identifies the field, so the tests below compare addresses and
    // need no field names.
    const void* theMemberP = prmEntry.GetLocalValueBufP();
    // Once itsEvalMO is raised, neither flag is looked at again until ClearEvalMO.
    if (itsEvalMO == 0) {
        // Any setting of a date counts, even to the value it holds.
        const bool theIsDate = theMemberP == &itsEffecStartDate || theMemberP == &itsEffecEndDate;
        const bool theIsCompared = theMemberP == &itsItemID || theMemberP == &itsUOMID || theMemberP == &itsQty
                                   || theMemberP == &itsBOMItemType || theMemberP == &itsConsumptionType;
        // Setting Qty from 2 to 2 raises nothing and from 2 to 3 raises itsEvalMO, while a date
        // raises it in both cases.
        if (theIsDate || (theIsCompared && FieldValueChange::Differs(prmEntry, prmValueP)))
            itsEvalMO = 1;
        else if (theMemberP == &itsPctRequired && FieldValueChange::Differs(prmEntry, prmValueP))
            itsPctRequiredChanged = 1;
    }
    // The base call stores the value and therefore comes last: after it the member would hold the
    // new value and Differs could no longer see a change.
    return BRTypedObject::SetBRFieldValue(prmEntry, prmValueP);
}

MCEnvelope<BRItem> BRBOMItem::Item()
{
    return BRItem::GetByID(itsItemID, GetDBConnect());
}

void BRBOMItem::ApplyUOMConversion()
{
    MCTRACE("BRBOMItem::ApplyUOMConversion");
    if (!itsUnitConversion.IsDue(*this))
        return;
    // A Qty of 24 in a unit with factor 12 becomes 2. The reset afterwards keeps the next write
    // from dividing that 2 again. When the item is missing the call throws before the reset, so
    // the conversion stays due.
    ConvertToMainUnit(*this, itsItemID, itsUOMID, itsMulQtyUOM, itsQty);
    itsUnitConversion.Reset();
}

void BRBOMItem::LoadAlternates()
{
    itsBOMAltItemList.Load(this);
}

void BRBOMItem::ConvertToMainUnit(BRDBBaseObj& prmObject, const SQLNullableLong& prmItemID,
                                  const SQLNullableLong& prmUOMID, double& prmMulQtyUOM, double& prmQty)
{
    // The item is checked before either reference is assigned, so a refusal leaves quantity and
    // factor as they were.
    const MCEnvelope<BRItem> theItemE = BRItem::GetByID(prmItemID, prmObject.GetDBConnect());
    if (theItemE.IsNull())
        prmObject.ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // The factor is stored first because the division on the next line uses it.
    prmMulQtyUOM = theItemE->ConvertUOM(prmUOMID);
    prmQty = theItemE->DivideByFactor(prmQty, MCDouble(prmMulQtyUOM));
}

bool BRBOMItem::Validate()
{
    MCTRACE("BRBOMItem::Validate");
    GetErrObj()->SetHint("%ld", static_cast<long>(GetID().Value()));
    try {
        if (EffectivityPeriod::IsInverted(itsEffecStartDate, itsEffecEndDate))
            ThrowErr(BRErrObj::RULE_VIOLATION, EffectivityPeriod::MSG_START_NOT_BEFORE_END);
        // Comparing with the tolerance instead of zero also refuses a quantity that is positive
        // only by a rounding remainder.
        if (itsQty < MCDouble::GetTolerance())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_QTY_NOT_POSITIVE);
        if (itsPctRequired < 1 || itsPctRequired > 100)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PCT_REQUIRED_OUT_OF_RANGE);
        // This follows the range check, so 50 on a production line becomes 100, while 0 or 101 has
        // already been refused.
        if (itsBOMItemType == PRODUCED)
            itsPctRequired = 100;
        if (itsItemID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_ITEM);
        if (itsUOMID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_UOM);
        if (itsMultipleItems != 0 && itsMultipleItems != 1)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MULTIPLE_ITEMS_NOT_FLAG);
        // An ID that is set can still name an item that no longer exists, hence a second check
        // with a message of its own.
        const MCEnvelope<BRItem> theItemE = Item();
        if (theItemE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ITEM_NOT_FOUND);
        CheckOwnRules(*theItemE.GetPtr());
        // A line without a block or process is judged by its own rules alone; the process rules
        // wait until it has one.
        const MCEnvelope<BRProcess> theProcessE = GetProcess();
        if (!theProcessE.IsNull())
            CheckProcessRules(*theProcessE.GetPtr(), *theItemE.GetPtr());
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        return false;
    }
    // Reached only when no rule refused the line. It stands outside the try block, so an error
    // thrown by the base check goes on to the caller.
    return BRTypedObject::Validate();
}

void BRBOMItem::CheckOwnRules(BRItem& prmItem)
{
    const char* theCodeP = prmItem.Record().Code;
    if (!prmItem.IsValidUOM(itsUOMID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_UOM_NOT_OF_ITEM, theCodeP);
    const bool theIsBought = prmItem.Record().ItemType == BRItem::ITEM_TYPE_BOUGHT;
    if (theIsBought && itsBOMItemType == CONSUMED_AS_LINKED_SUBASSEMBLY)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BOUGHT_ITEM_AS_SUBASSEMBLY, theCodeP);
    // OnReadVector reads no alternates for this client, so the rules about them have nothing to
    // work on.
    if (BRClientContext::IsZQVClient())
        return;
    // This load also serves CheckAlternates, which runs later in the same Validate and looks only
    // at what the list holds.
    itsBOMAltItemList.Load(this);
    if (itsBOMAltItemList.Elements().empty())
        return;
    // Only type 0 may have alternates: a production line (1) and a linked sub-assembly (2) are
    // both refused as soon as the list has one element.
    if (itsBOMItemType != CONSUMED)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ALTERNATES_NOT_CONSUMED, theCodeP);
    if (!theIsBought)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ALTERNATES_OF_ITEM_NOT_BOUGHT);
}

void BRBOMItem::CheckProcessRules(BRProcess& prmProcess, const BRItem& prmItem)
{
    // Validation changes the line here: a production line loses both dates, but only once its
    // process is known.
    if (itsBOMItemType == PRODUCED) {
        itsEffecStartDate = 0;
        itsEffecEndDate = 0;
        // When the process produces its own item, ConsumptionType 2 passes and 0 or 1 is refused.
        // By-products with another ItemID are not restricted here.
        if (itsItemID == prmProcess.Record().ItemID && itsConsumptionType != CONSUMPTION_OF_OWN_ITEM)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OWN_ITEM_CONSUMPTION_TYPE, prmItem.Record().Code);
    }
    if (BRClientContext::IsZQVClient())
        return;
    CheckSubassemblyRoutes();
    CheckAlternates();
}

// An item made as a linked sub-assembly cannot be produced on an alternative
// route, in whichever order its two lines are validated.
void BRBOMItem::CheckSubassemblyRoutes()
{
    if (itsBOMItemType == PRODUCED) {
        // Only a production whose block lies on an alternative route can conflict, so other lines
        // return before the query is made.
        const MCEnvelope<BROperationBlock> theBlockE = GetOperationBlock();
        if (theBlockE.IsNull() || theBlockE->Record().AltBlockRouteID.IsNull())
            return;
        BRIterator<BRBOMItem> theSubassemblies(GetDBConnect());
        theSubassemblies.itsCondition = DBCondition("M_BOMITEM.ITEMID").EqualID(itsItemID);
        theSubassemblies.itsCondition.And(
            DBCondition("M_BOMITEM.BOMITEMTYPE").EqualLong(CONSUMED_AS_LINKED_SUBASSEMBLY));
        // One linked use of the item is already a conflict, so the first row is enough; the
        // message names the block of that consuming line.
        if (theSubassemblies.Next()) {
            const MCEnvelope<BRBOMItem> theSubassemblyE = *theSubassemblies;
            const MCEnvelope<BROperationBlock> theOtherE = BlockOfLine(*this, *theSubassemblyE.GetPtr());
            RefuseNamingBlock(*this, MSG_ROUTE_PRODUCTION_OF_SUBASSEMBLY, *theOtherE.GetPtr());
        }
    } else if (itsBOMItemType == CONSUMED_AS_LINKED_SUBASSEMBLY) {
        // The same rule seen from the consuming side. Here every production has to be visited, as
        // those outside an alternative route are allowed and may come before one that is not.
        BRIterator<BRBOMItem> theProductions(GetDBConnect());
        theProductions.itsCondition = DBCondition("M_BOMITEM.ITEMID").EqualID(itsItemID);
        theProductions.itsCondition.And(DBCondition("M_BOMITEM.BOMITEMTYPE").EqualLong(PRODUCED));
        while (theProductions.Next()) {
            const MCEnvelope<BRBOMItem> theProductionE = *theProductions;
            const MCEnvelope<BROperationBlock> theOtherE = BlockOfLine(*this, *theProductionE.GetPtr());
            if (!theOtherE->Record().AltBlockRouteID.IsNull())
                RefuseNamingBlock(*this, MSG_SUBASSEMBLY_PRODUCED_ON_ROUTE, *theOtherE.GetPtr());
        }
    }
}

// The alternates as held: a failing one's error becomes the line's.
void BRBOMItem::CheckAlternates()
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsBOMAltItemList.Elements()) {
        BRDBBaseObj* theAlternateP = BRDBBaseObj::Of(theElementE);
        if (theAlternateP != nullptr && !theAlternateP->Validate())
            ThrowErr(*theAlternateP->GetErrObj());
    }
}

bool BRBOMItem::BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    MCTRACE("BRBOMItem::BRVectorAddElement");
    // Any other vector has no special handling and goes straight to the base class.
    if (prmVectorNameP == nullptr || MCStrICmp(prmVectorNameP, BOM_ALT_ITEM_LIST) != 0)
        return BRTypedObject::BRVectorAddElement(prmVectorNameP, prmElementE);
    // The type is checked by name before the element is converted to an alternate, because the
    // code below relies on its methods.
    if (prmElementE.IsNull() || std::strcmp(prmElementE->GetObjectName().CStr(), BRBOMAltItem::OBJECT_NAME) != 0) {
        MCASSERTTEXT("prmNewElement->GetObjectName() == BRBOMAltItem::GetObjectNameS()");
        return false;
    }
    const MCEnvelope<BRBOMAltItem> theAlternateE(prmElementE);
    try {
        // ID and owner are set before the alternate is validated, so that its rules can reach the
        // line. The owner pointer is what serves a line whose own ID is still null.
        theAlternateE->SetBOMItemID(GetID());
        theAlternateE->SetBOMItem(this);
        if (BRClientContext::Get() != BRClientContext::IMPORT_TOOL) {
            if (!theAlternateE->Validate())
                ThrowErr(*theAlternateE->GetErrObj());
            // An ID is drawn only after the alternate has passed its check, so a refused one uses
            // none up. An alternate that already has an ID keeps it.
            if (theAlternateE->GetID().IsNull())
                BRBaseObj::GetCacheMgr(GetDBConnect())->AssignIdentity(prmElementE, true);
            if (theAlternateE->GetID().IsNull())
                MCASSERTTEXT("newAltE->GetID() != INV_ID");
        }
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        return false;
    } catch (const SQLException& theError) {
        // A database failure is reported to the caller as a refusal with the database's text,
        // under the code ROW_GONE.
        GetErrObj()->SetText(theError.GetText());
        GetErrObj()->SetCode(BRErrObj::ROW_GONE);
        return false;
    } catch (...) {
        return false;
    }
    // The list is touched only from here on, so a failure up to this point leaves the line with
    // the alternates it had.
    if (!BRTypedObject::BRVectorAddElement(prmVectorNameP, prmElementE))
        return false;
    // The line must be checked again with the alternate in its list, because the rules on line
    // type and bought item apply only once the list is not empty.
    if (Validate())
        return true;
    // The count is one past the last index: with three alternates, index 2, the one just added, is
    // taken out. The error left by Validate tells the caller why.
    const int thePosition = itsBOMAltItemList.GetElementCount();
    if (thePosition < 1)
        MCASSERTTEXT("posi >= 1");
    else
        itsBOMAltItemList.DeleteElement(thePosition - 1);
    return false;
}

void BRBOMItem::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                             bool prmNoVectors)
{
    MCTRACE("BRBOMItem::GenericClone()");
    // The direct copy below is only for a full copy without vectors; all other combinations go
    // through the base class.
    if (!prmCopyAll || !prmNoVectors) {
        BRTypedObject::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
        return;
    }
    if (!prmExistingE.IsNull() && prmExistingE->GetObjectName() != GetObjectName())
        MCASSERTTEXT("prmUseExistingE->GetObjectName() == GetObjectName()");
    const MCEnvelope<BRAPIObj> theCloneE = prmExistingE.IsNull() ? Create(GetDBConnect()) : prmExistingE;
    if (theCloneE.IsNull())
        MCASSERTTEXT("!clonedBOME.IsNull()");
    // The cast is unchecked and relies on the existing object being of the same type, which the
    // name comparison above tests.
    auto& theClone = static_cast<BRBOMItem&>(*theCloneE.GetPtr());
    // Members are assigned directly and not through SetBRFieldValue, so the clone's change flags
    // are not raised. A new stored member has to be added here as well as to COLUMNS, or this kind
    // of copy loses it.
    theClone.itsBOMItemID = itsBOMItemID;
    theClone.itsUOMID = itsUOMID;
    theClone.itsItemID = itsItemID;
    theClone.itsOperationBlockID = itsOperationBlockID;
    theClone.itsMulQtyUOM = itsMulQtyUOM;
    theClone.itsQty = itsQty;
    theClone.itsEffecStartDate = itsEffecStartDate;
    theClone.itsEffecEndDate = itsEffecEndDate;
    theClone.itsPctRequired = itsPctRequired;
    theClone.itsBOMItemType = itsBOMItemType;
    theClone.itsConsumptionType = itsConsumptionType;
    theClone.itsMultipleItems = itsMultipleItems;
    theClone.itsAltSelType = itsAltSelType;
    theClone.itsUnitConversion.ConvertUOM() = itsUnitConversion.ConvertUOM();
    prmOutE = theCloneE;
}

bool BRBOMItem::Post()
{
    MCTRACE("BRBOMItem::Post");
    // The conversion must precede the write, or the row would hold a quantity in the given unit.
    ApplyUOMConversion();
    const bool thePosted = BRTypedObject::Post();
    // The alternates follow the line's row because each one written takes the line's ID, which a
    // new line may receive only from its insert.
    WriteAlternates();
    // From now on GetOperationBlock finds the block by its stored ID. PostUpdate, in contrast,
    // leaves the owner in place.
    itsOperationBlockP = nullptr;
    return thePosted;
}

bool BRBOMItem::PostUpdate(const DBCondition& prmCondition)
{
    MCTRACE("BRBOMItem::PostUpdate");
    ApplyUOMConversion();
    BRTypedObject::PostUpdate(prmCondition);
    WriteAlternates();
    return true;
}

// Added alternates are inserted, changed ones updated, removed ones deleted.
void BRBOMItem::WriteAlternates()
{
    // The callback puts the line's ID into the alternates being written, as one added to a new
    // line could not know it.
    WriteChangedRows(itsBOMAltItemList, "M_BOMALTITEM.BOMALTITEMID",
                     [this](BRBOMAltItem& prmAlternate) { prmAlternate.SetBOMItemID(GetID()); });
    if (!itsBOMAltItemList.HasDeletedElements() && !itsBOMAltItemList.IsCleared())
        return;
    // Each removed alternate is deleted by its own ID, which leaves the rows of the line's other
    // alternates alone.
    for (const MCEnvelope<BRAPIObj>& theRemovedE : itsBOMAltItemList.GetDeletedElements()) {
        DBCondition theRow("M_BOMALTITEM.BOMALTITEMID");
        theRow.EqualID(theRemovedE->GetID());
        DeleteChildren<BRBOMAltItem>(GetDBConnect(), theRow, BRCascade::EXTERNAL);
    }
}

void BRBOMItem::Absorb(BRBOMItem& prmLater)
{
    // Both quantities must be in the main unit before they are added: 24 in a unit of factor 12
    // counts as 2, and with 3 from the later line gives 5.
    ApplyUOMConversion();
    prmLater.ApplyUOMConversion();
    itsQty = MCDouble(itsQty + prmLater.itsQty);
    // An open end is stored as 0, which a plain maximum would treat as the earliest date. Ends 0
    // and 1000 therefore give 0, while 500 and 1000 give 1000.
    const bool theOpen = itsEffecEndDate == 0 || prmLater.itsEffecEndDate == 0;
    itsEffecEndDate = theOpen ? 0 : std::max(itsEffecEndDate, prmLater.itsEffecEndDate);
    // The members were assigned directly, past the field setter, so the line is marked as changed
    // by hand.
    SetModifiedFlag(true);
}

bool BRBOMItem::HasAlternates()
{
    // Held alternates answer without a query; the table is asked for a line whose list is empty,
    // perhaps because it was not read yet.
    return !itsBOMAltItemList.Elements().empty() || FkIDExist("M_BOMALTITEM", "M_BOMALTITEM.BOMITEMID", GetID());
}

// Outside a transaction scope, as when a block is checked before its post,
// the line stays changed for that post to write.
void BRBOMItem::WriteNow()
{
    if (DBTransaction::FindInnermost(GetDBConnect()) == nullptr)
        return;
    // A null ID means that the line has no row to update. Post also lets the owner go, so a caller
    // that still needs the block of a new line has to set it again.
    if (GetID().IsNull()) {
        Post();
        return;
    }
    DBCondition theRow("M_BOMITEM.BOMITEMID");
    theRow.EqualID(GetID());
    PostUpdate(theRow);
}

std::vector<MCEnvelope<BRBOMItem>> BRBOMItem::LinesOfBlockAsHeld()
{
    std::vector<MCEnvelope<BRBOMItem>> theLines;
    const MCEnvelope<BROperationBlock> theBlockE = GetOperationBlock();
    const BRFieldEntry* theListP =
        theBlockE.IsNull() ? nullptr : theBlockE->FindField(BROperationBlock::BOM_ITEM_LIST, false, false);
    // The buffer may be cast to a vector manager only for a vector field, so the type is tested
    // first.
    if (theListP != nullptr && theListP->GetType() == BRField::BR_VECTOR) {
        for (const MCEnvelope<BRAPIObj>& theLineE : static_cast<const BRVectorMgrBase*>(theListP->GetLocalValueBufP())->Elements())
            theLines.emplace_back(theLineE);
    }
    // The comparison is by object, not by ID: another object for the same row does not stand in
    // for this line, whose unsaved values the caller needs. The result thus always contains this
    // line.
    if (std::none_of(theLines.begin(), theLines.end(), [this](const auto& prmLineE) { return prmLineE.GetPtr() == this; }))
        theLines.emplace_back(this);
    return theLines;
}

std::function<void()> BRBOMItem::OwnerLinksRestorer()
{
    // Pointer and ID are restored together because GetOperationBlock uses one in place of the
    // other, and they must name the same block.
    return RestorerOf(itsOperationBlockP, itsOperationBlockID);
}
