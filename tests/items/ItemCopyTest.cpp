// The item's whole clone: the record with its identity, the new on-hand
// quantity and the note, but never the unit list.
#include "BRMemo.h"
#include "ItemFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ItemCopyTest : public ItemTest {};

TEST_F(ItemCopyTest, AWholeCloneCarriesTheRecordTheNewOnHandQuantityAndTheNote)
{
    MCEnvelope<BRItem> theItemE = NewItem("FLOUR", KG);
    std::strcpy(theItemE->Record().Description, "Wheat flour");
    theItemE->Record().MinimumLevel = 5.0;
    theItemE->Note().SetText("keep dry", Session());
    // Posted before it is cloned, so the identity that the clone must share is that of a stored
    // row.
    SavedItem(theItemE);
    const double theNewOnHand = 12.0;
    // NewOnHandQty has no column, so the clone can only get this value from the object itself, not
    // from the row.
    ASSERT_TRUE(theItemE->SetBRFieldValue("NewOnHandQty", &theNewOnHand));

    MCEnvelope<BRAPIObj> theCopyE;
    // The empty envelope names no target, so the clone must be an object of its own: another
    // pointer with the same ID.
    theItemE->GenericClone(theCopyE, true, MCEnvelope<BRAPIObj>(), true);
    const MCEnvelope<BRItem> theCloneE(theCopyE);
    ASSERT_FALSE(theCloneE.IsNull());
    EXPECT_NE(theCloneE.GetPtr(), theItemE.GetPtr());
    EXPECT_EQ(theCloneE->GetID(), theItemE->GetID());
    EXPECT_STREQ(theCloneE->Record().Description, "Wheat flour");
    EXPECT_EQ(theCloneE->Record().MinimumLevel, 5.0);
    EXPECT_EQ(theCloneE->GetNewOnHandQty(), theNewOnHand);
    EXPECT_EQ(theCloneE->Note().GetNoteID(), theItemE->Note().GetNoteID());
    // The clone has the note's ID; its text is loaded through that ID before it is compared.
    theCloneE->Note().Load(Session());
    EXPECT_STREQ(theCloneE->Note().GetText().CStr(), "keep dry");
}

TEST_F(ItemCopyTest, AWholeCloneLeavesTheUnitListBehind)
{
    MCEnvelope<BRItem> theItemE = NewItem("FLOUR", KG);
    AddUnit(*theItemE.GetPtr(), PC, 4.0);
    MCEnvelope<BRAPIObj> theCopyE;
    theItemE->GenericClone(theCopyE, true, MCEnvelope<BRAPIObj>(), true);
    // Starts at a value that is no count, so the 0 below must come from the call.
    int theUnits = -1;
    EXPECT_TRUE(theCopyE->BRVectorGetElementCount("UOMList", theUnits));
    EXPECT_EQ(theUnits, 0);
}

TEST_F(ItemCopyTest, AWholeCloneGoesIntoAGivenItem)
{
    const MCEnvelope<BRItem> theItemE = SavedItem(NewItem("FLOUR", KG));
    const MCEnvelope<BRAPIObj> theExistingE(BRItem::Create(Session()));
    MCEnvelope<BRAPIObj> theCopyE;
    theItemE->GenericClone(theCopyE, true, theExistingE, true);
    // The result is the given object itself, now with the source's ID and code, not a third item.
    EXPECT_EQ(theCopyE.GetPtr(), theExistingE.GetPtr());
    EXPECT_EQ(MCEnvelope<BRItem>(theCopyE)->GetID(), theItemE->GetID());
    EXPECT_STREQ(MCEnvelope<BRItem>(theCopyE)->Record().Code, "FLOUR");
}

TEST_F(ItemCopyTest, AnyOtherCloneGoesFieldByFieldWithoutTheIdentity)
{
    const MCEnvelope<BRItem> theItemE = SavedItem(NewItem("FLOUR", KG));
    MCEnvelope<BRAPIObj> theCopyE;
    // With false as second argument the clone is like a new item: code and unit come over, the ID
    // stays null.
    theItemE->GenericClone(theCopyE, false, MCEnvelope<BRAPIObj>(), true);
    const MCEnvelope<BRItem> theCloneE(theCopyE);
    ASSERT_FALSE(theCloneE.IsNull());
    EXPECT_TRUE(theCloneE->GetID().IsNull());
    EXPECT_STREQ(theCloneE->Record().Code, "FLOUR");
    EXPECT_EQ(theCloneE->Record().UOMID, SQLNullableLong(KG));
}

} // namespace
