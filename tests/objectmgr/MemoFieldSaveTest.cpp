/*
 * Checks how a memo field keeps its text in a row of M_NOTE while the owner's row holds only the
 * NOTEID. ParentWithNote sets a text and posts the owner, which saves the note along with it;
 * Reloaded then gives an owner that knows the note's ID but has not read its text. From there the
 * tests change, empty, delete, copy or roll back the note and compare the memo's answers with the
 * stored rows. The last test looks at the object type behind the table.
 */
#include "BRMemo.h"
#include "BRObjectTypeRegistry.h"
#include "DBTransaction.h"
#include "NoteObject.h"
#include "SessionObjectTest.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Longer than any single buffer a driver or the library moves a text in, with
// a quote and trailing blanks that must come back as they went.
std::string LongText()
{
    // The size is tested before each line is added, so the text has at least 70000 characters,
    // plus the two blanks. The running line number makes a lost or swapped piece show up in the
    // comparison.
    std::string theText;
    for (int theLine = 0; theText.size() < 70000; ++theLine)
        theText += "line " + std::to_string(theLine) + ": it's a note\n";
    return theText + "  ";
}

class MemoFieldSaveTest : public SessionObjectTest {
protected:
    // Uses EXPECT because GoogleTest allows ASSERT only in functions that return void; after a
    // failed post the caller still gets the parent and goes on.
    MCEnvelope<TestParent> ParentWithNote(const char* prmCode, const std::string& prmText)
    {
        MCEnvelope<TestParent> theParentE = NewParent(prmCode);
        theParentE->Note().SetText(prmText.c_str(), Session());
        EXPECT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
        return theParentE;
    }

    // A null NOTEID is read as -1, so "names no note" gives a definite text to compare.
    std::string NoteColumnOf(const MCEnvelope<TestParent>& prmParentE)
    {
        return Rows("SELECT COALESCE(NOTEID, -1) FROM T_TESTPARENT WHERE PARENTID = "
                    + std::to_string(prmParentE->GetID().Value()));
    }

    std::string NoteCount() { return Rows("SELECT COUNT(*) FROM M_NOTE"); }

    // The parent's own delete: its row and its note go with the save.
    void DeleteWithItsNote(const MCEnvelope<TestParent>& prmParentE)
    {
        ASSERT_TRUE(prmParentE->Delete()) << ErrorText(*prmParentE.GetPtr());
    }
};

TEST_F(MemoFieldSaveTest, ALongMemoSurvivesTheRoundTripThroughItsOwner)
{
    const std::string theText = LongText();
    const MCEnvelope<TestParent> theParentE = ParentWithNote("MEMO", theText);
    MCEnvelope<TestParent> theReadE = Reloaded(theParentE);
    EXPECT_FALSE(theReadE->Note().GetNoteID().IsNull()) << "the row names its note";
    // Checked before the length and the value are asked for, as those calls may load the text.
    EXPECT_FALSE(theReadE->Note().IsLoaded()) << "the text is read only when asked for";
    int theLength = 0;
    ASSERT_TRUE(theReadE->GetBRFieldLength("Note", theLength));
    EXPECT_EQ(theLength, static_cast<int>(theText.size()));
    BRMemo theMemo;
    ASSERT_TRUE(theReadE->GetBRFieldValue("Note", &theMemo, 0));
    // Built with the explicit length, so the comparison covers the text to its last blank.
    EXPECT_EQ(std::string(theMemo.GetText().CStr(), theMemo.GetText().Len()), theText);
    EXPECT_EQ(Rows("SELECT NOTELENGTH FROM M_NOTE"), std::to_string(theText.size()) + "\n");
}

TEST_F(MemoFieldSaveTest, AChangedTextUpdatesTheSameRowAndTheSameTextWritesNothing)
{
    // Reloaded first, so the change starts from a memo that knows its row only by the ID.
    MCEnvelope<TestParent> theParentE = Reloaded(ParentWithNote("MEMO", "first"));
    const SQLNullableLong theNoteID = theParentE->Note().GetNoteID();
    theParentE->Note().SetText("second", Session());
    ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    EXPECT_EQ(theParentE->Note().GetNoteID(), theNoteID);
    EXPECT_EQ(Rows("SELECT NOTE FROM M_NOTE"), "second\n");

    // Setting the text it already has leaves the memo unmodified, so Save has nothing to do and
    // returns false.
    theParentE->Note().SetText("second", Session());
    EXPECT_FALSE(theParentE->Note().IsModified());
    EXPECT_FALSE(theParentE->Note().Save(Session()));
}

TEST_F(MemoFieldSaveTest, AnEmptiedMemoLosesItsRowAfterTheOwnerNoLongerNamesIt)
{
    MCEnvelope<TestParent> theParentE = Reloaded(ParentWithNote("MEMO", "to go"));
    {
        // One scope holds the owner's update and the note's delete, so a failure cannot leave the
        // owner naming a row that is gone.
        DBTransaction theScope(Session());
        theParentE->Note().SetText("", Session());
        // The memo gives up its ID as soon as it is emptied, yet DeleteNote below still removes
        // the right row, so the memo must remember which one it had.
        EXPECT_TRUE(theParentE->Note().GetNoteID().IsNull());
        EXPECT_FALSE(theParentE->Note().Save(Session())) << "an emptied memo writes nothing";
        // Deleted after the owner's update, as a reference to the row needs.
        ASSERT_TRUE(theParentE->Note().DeleteNote(Session(), false));
        // This post writes the null NOTEID into the owner's row, which the -1 after the commit
        // confirms.
        ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
        ASSERT_TRUE(theScope.Commit());
    }
    EXPECT_EQ(NoteColumnOf(theParentE), "-1\n");
    EXPECT_EQ(NoteCount(), "0\n");
}

TEST_F(MemoFieldSaveTest, TheNoteGoesWithItsOwnersDelete)
{
    // Uses the long text, so the delete is also tried on a note far larger than the short ones.
    MCEnvelope<TestParent> theParentE = Reloaded(ParentWithNote("MEMO", LongText()));
    const SQLNullableLong theNoteID = theParentE->Note().GetNoteID();
    DeleteWithItsNote(theParentE);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM T_TESTPARENT"), "0\n");
    EXPECT_EQ(NoteCount(), "0\n");
    EXPECT_EQ(theParentE->Note().GetNoteID(), theNoteID) << "the memo keeps naming the row it had";
}

TEST_F(MemoFieldSaveTest, ARolledBackScopeKeepsTheNote)
{
    MCEnvelope<TestParent> theParentE = Reloaded(ParentWithNote("MEMO", "kept"));
    {
        DBTransaction theScope(Session());
        // The delete itself succeeds; only the roll-back of the surrounding scope brings the row
        // back.
        ASSERT_TRUE(theParentE->Note().DeleteNote(Session(), true));
        theScope.Rollback();
    }
    EXPECT_EQ(NoteCount(), "1\n");
}

TEST_F(MemoFieldSaveTest, ACopyGetsANoteRowOfItsOwn)
{
    const MCEnvelope<TestParent> theSourceE = Reloaded(ParentWithNote("SRC", "shared text"));
    MCEnvelope<BRAPIObj> theCopyE;
    // The clone comes back as a plain BRAPIObj and is then taken over into an envelope of its real
    // type.
    theSourceE->GenericClone(theCopyE, false, MCEnvelope<BRAPIObj>(), true);
    ASSERT_FALSE(theCopyE.IsNull());
    MCEnvelope<TestParent> theCopyParentE(theCopyE);
    // The copy needs a code of its own because the column has a unique key.
    std::strcpy(theCopyParentE->Record().Code, "COPY");
    // The copy carries the text but no ID and counts as modified, so its post inserts a second
    // row. With a shared row, deleting one owner would take the other's note away.
    EXPECT_TRUE(theCopyParentE->Note().GetNoteID().IsNull());
    EXPECT_TRUE(theCopyParentE->Note().IsModified());
    ASSERT_TRUE(theCopyParentE->Post(0)) << ErrorText(*theCopyParentE.GetPtr());
    EXPECT_NE(theCopyParentE->Note().GetNoteID(), theSourceE->Note().GetNoteID());
    EXPECT_EQ(Rows("SELECT NOTE FROM M_NOTE ORDER BY NOTEID"), "shared text\nshared text\n");
}

TEST_F(MemoFieldSaveTest, TheTextIsReadOnce)
{
    const MCEnvelope<TestParent> theParentE = ParentWithNote("MEMO", "as stored");
    BRMemo theMemo;
    // This memo stands alone: it has no owner and knows nothing but the ID of the stored note.
    theMemo.SetNoteID(Reloaded(theParentE)->Note().GetNoteID());
    ASSERT_TRUE(theMemo.Load(Session()));
    // Changes the row behind the memo's back, with a length that fits the new seven-letter text. A
    // second read would therefore be noticed.
    Database().RunClient("UPDATE M_NOTE SET NOTE = 'changed', NOTELENGTH = 7;");
    // False here means that nothing was read, not that the load failed; the text from the first
    // load stays.
    EXPECT_FALSE(theMemo.Load(Session()));
    EXPECT_STREQ(theMemo.GetText().CStr(), "as stored");
}

TEST(NoteObjectTest, IsAGenericObjectOfItsTable)
{
    // Built from its type name alone and without a session, which is why this test needs no
    // fixture and the new object has no ID.
    const MCEnvelope<BRAPIObj> theNoteE = BRAPIObj::ConstructNewObject("NoteObject", nullptr);
    ASSERT_FALSE(theNoteE.IsNull());
    EXPECT_EQ(theNoteE->GetObjectType(), NoteObject::Type());
    EXPECT_FALSE(theNoteE->IsKindOfBRBaseObj());
    EXPECT_TRUE(theNoteE->GetID().IsNull());
    // The table functions belong to BRDBBaseObj, so the generic pointer is cast down to it. The
    // cast is unchecked and relies on NoteObject deriving from that class.
    EXPECT_STREQ(static_cast<BRDBBaseObj*>(theNoteE.GetPtr())->GetTableName(), "M_NOTE");
    EXPECT_EQ(static_cast<BRDBBaseObj*>(theNoteE.GetPtr())->GetObjectTypeID(), 107);
    EXPECT_STREQ(static_cast<BRDBBaseObj*>(theNoteE.GetPtr())->GetIdentityColumnName().CStr(), "M_NOTE.NOTEID");
}

} // namespace
