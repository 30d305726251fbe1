/*
 * Keeps an item class and the class reference stored in its items in step. The item list has no
 * column in the class's row: membership lives in M_ITEM.ITEMCLASSID, so changing the list means
 * posting items. A post first validates the class and its listed items, and AfterPost then writes
 * the reference into the items, which needs the class's ID. Deleting a class clears the reference
 * in its items first. Both ways go through PostWithClass.
 */
#include "BRItemClass.h"

#include "BRErrorHintScope.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRObjectMgrConstants.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"


namespace {
// Nothing uses this constant by name; constructing it is what registers the type.
const auto theBRItemClassRegistrar = BRObjectTypeRegistrar::Of<BRItemClass>(BRItemClass::MSG_TYPE_NAME);

} // namespace

BRItemClass::BRItemClass()
{
    MCTRACE("BRItemClass::BRItemClass");
    InitAttributes();
}

const BRColumns<BRItemClass> BRItemClass::COLUMNS = {
    {"ItemClassID", &BRItemClassStruct::ItemClassID, IDENTITY},
    {"Code", &BRItemClassStruct::Code, MANDATORY},
    {"Description", &BRItemClassStruct::Description},
    {"CreationDate", &BRItemClassStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRItemClassStruct::ModificationDate},
    {"Note", &BRItemClass::Note, "NOTEID"},
    {"ItemList", &BRItemClass::itsItemList, NO_COLUMN, ElementsBy("M_ITEM.ITEMCLASSID")},
};

void BRItemClass::InitAttributes()
{
    MCTRACE("BRItemClass::InitAttributes");
    BRRecordTemplate::InitAttributes();
    // The note and the item list are members outside the record struct, so each needs its own
    // reset.
    ResetNote();
    itsItemList.ResetChanges(true);
    itsItemList.SetLoaded(false);
}

void BRItemClass::InternalPostValidation()
{
    MCTRACE("BRItemClass::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    // Null for a class that was never saved, which therefore has no earlier ID to compare.
    const auto* theSavedP = static_cast<const BRItemClassStruct*>(GetOldStruct());
    if (theSavedP != nullptr && !(theSavedP->ItemClassID == GetID()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ID_CHANGED);
    ValidateCode("M_ITEMCLASS.CODE", Current().Code, true, true);
    // An item not saved yet has no ID to look up.
    for (const MCEnvelope<BRAPIObj>& theItemE : itsItemList.Elements()) {
        if (BRItem::GetByID(theItemE->GetID(), GetDBConnect()).IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ITEM_NOT_FOUND);
    }
}

// Removed items are posted before listed ones, so an item found in both lists ends up with this
// class.
void BRItemClass::AfterPost()
{
    MCTRACE("BRItemClass::AfterPost");
    // An item removed before it was ever saved is not saved now.
    for (const MCEnvelope<BRAPIObj>& theItemE : itsItemList.GetDeletedElements()) {
        auto& theItem = static_cast<BRItem&>(*theItemE.GetPtr());
        if (!theItem.IsNew())
            PostWithClass(theItem, SQLNullableLong(INV_ID));
    }
    for (const MCEnvelope<BRAPIObj>& theItemE : itsItemList.Elements())
        PostWithClass(static_cast<BRItem&>(*theItemE.GetPtr()), GetID());
    DeleteEmptiedNote();
}

void BRItemClass::PostWithClass(BRItem& prmItem, const SQLNullableLong& prmClassID)
{
    prmItem.Record().ItemClassID = prmClassID;
    prmItem.InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
}

void BRItemClass::BeforeDelete()
{
    MCTRACE("BRItemClass::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    // The items are read from the database by their class reference, not from itsItemList, so
    // those missing from the list in memory are released too.
    BRIterator<BRItem> theItems(GetDBConnect());
    theItems.itsCondition = DBCondition("M_ITEM.ITEMCLASSID");
    theItems.itsCondition.EqualID(GetID());
    while (theItems.Next()) {
        const MCEnvelope<BRItem> theItemE = *theItems;
        // Has to be set before the post below, which is the update it applies to.
        theItemE->SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
        PostWithClass(*theItemE.GetPtr(), SQLNullableLong(INV_ID));
    }
}

bool BRItemClass::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRItemClass::DatabaseDuplicate()");
    MCASSERT(prmNewCodeP != nullptr && prmNewCodeP[0] != '\0');
    const MCEnvelope<BRAPIObj> theCopyE = Create(GetSession());
    auto& theCopy = static_cast<BRItemClass&>(*theCopyE.GetPtr());
    // Both arrays hold 251 bytes and start zeroed; the limit of 250 leaves the last byte for the
    // terminator.
    MCStrNCopy(theCopy.Current().Code, prmNewCodeP, sizeof(theCopy.Current().Code) - 1);
    MCStrNCopy(theCopy.Current().Description, Current().Description, sizeof(theCopy.Current().Description) - 1);
    return PostDuplicate(theCopy, prmNewID);
}

void BRItemClass::SetErrorHint()
{
    MCTRACE("BRItemClass::SetErrorHint()");
    FormatErrorHint(MSG_TYPE_NAME, "%s", Current().Code);
}

void BRItemClass::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRItemClass::GetObjectInfoToLog");
    prmText = Current().Code;
    // Code A1 with description Bolts gives "A1 | Bolts"; without a description it gives just "A1",
    // with no dangling separator.
    if (Current().Description[0] != '\0') {
        prmText += " | ";
        prmText += Current().Description;
    }
}
