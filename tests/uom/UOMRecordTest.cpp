// What the three unit types add to the framework's records: their clones, the class's note,
// the object-log text, the error hint and the refusal of a changed ID.
#include "BRErrObj.h"
#include "DBTransaction.h"
#include "MessageLib.h"
#include "UOMFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Rows are built top down with the UOMTest helpers: SaveSystem takes a saved class and SaveUnit a
// saved system. Session() does the saving, while Reader() and Rows() look at the result from
// outside that session, so a check made through them can't be satisfied by an object still held in
// memory.
class UOMRecordTest : public UOMTest {};

// The second argument of GenericClone decides the outcome. With true, as here, the ID comes along
// with the fields; with false the field-by-field test further down expects a null ID.
TEST_F(UOMRecordTest, AWholeCloneCopiesTheRecordWithItsIdentity)
{
    const MCEnvelope<BRUOMClass> theClassE = SaveClass("WEIGHT");
    const MCEnvelope<BRUOM> theUnitE = SaveUnit(SaveSystem(theClassE, "METRIC", 2.5), "KG", 1000.0);

    MCEnvelope<BRAPIObj> theCopyE;
    // The empty third envelope leaves it to the clone to create the target, which is handed back
    // in theCopyE as a BRAPIObj.
    theUnitE->GenericClone(theCopyE, true, MCEnvelope<BRAPIObj>(), true);
    const MCEnvelope<BRUOM> theUnitCopyE(theCopyE);
    ASSERT_FALSE(theUnitCopyE.IsNull());
    // Without this check a clone that merely handed back the same object would pass every
    // comparison below.
    EXPECT_NE(theUnitCopyE.GetPtr(), theUnitE.GetPtr());
    EXPECT_EQ(theUnitCopyE->GetID(), theUnitE->GetID());
    EXPECT_STREQ(theUnitCopyE->Record().Code, "KG");
    EXPECT_EQ(theUnitCopyE->Record().Multiplier, 1000.0);
    EXPECT_EQ(theUnitCopyE->Record().CreationDate, theUnitE->Record().CreationDate);

    // Into an object that is there already.
    const MCEnvelope<BRAPIObj> theExistingE(BRUOMSystem::Create(Session()));
    // The system was saved as a temporary inside the SaveUnit call, so it is fetched again through
    // the unit's UOMSystemID.
    const MCEnvelope<BRUOMSystem> theSystemE = BRUOMSystem::GetByID(theUnitE->Record().UOMSystemID, Session());
    // theCopyE still holds the unit's copy from above. The call must replace it with theExistingE
    // instead of creating another object.
    theSystemE->GenericClone(theCopyE, true, theExistingE, true);
    EXPECT_EQ(theCopyE.GetPtr(), theExistingE.GetPtr());
    EXPECT_EQ(MCEnvelope<BRUOMSystem>(theCopyE)->GetID(), theSystemE->GetID());
    EXPECT_EQ(MCEnvelope<BRUOMSystem>(theCopyE)->Record().Multiplier, 2.5);
}

TEST_F(UOMRecordTest, AWholeCloneOfAClassCarriesItsNote)
{
    MCEnvelope<BRUOMClass> theClassE(BRUOMClass::Create(Session()));
    std::strcpy(theClassE->Record().Code, "WEIGHT");
    theClassE->Note().SetText("kilograms and pounds", Session());
    ASSERT_TRUE(theClassE->Post(0)) << ErrorText(*theClassE.GetPtr());

    MCEnvelope<BRAPIObj> theCopyE;
    theClassE->GenericClone(theCopyE, true, MCEnvelope<BRAPIObj>(), true);
    const MCEnvelope<BRUOMClass> theClassCopyE(theCopyE);
    ASSERT_FALSE(theClassCopyE.IsNull());
    EXPECT_EQ(theClassCopyE->GetID(), theClassE->GetID());
    // Checked before the comparison, because two missing note IDs would prove nothing about the
    // clone.
    EXPECT_FALSE(theClassCopyE->Note().GetNoteID().IsNull());
    EXPECT_EQ(theClassCopyE->Note().GetNoteID(), theClassE->Note().GetNoteID());
    // Loading through the copy shows that the note ID it carries leads to the stored text.
    theClassCopyE->Note().Load(Session());
    EXPECT_STREQ(theClassCopyE->Note().GetText().CStr(), "kilograms and pounds");
}

// A class's note: read back with the class on another session, given up with
// the post once emptied, taken along by the delete.
TEST_F(UOMRecordTest, AClassesNoteLivesAndGoesWithItsRow)
{
    MCEnvelope<BRUOMClass> theClassE(BRUOMClass::Create(Session()));
    std::strcpy(theClassE->Record().Code, "WEIGHT");
    theClassE->Note().SetText("kilograms and pounds", Session());
    ASSERT_TRUE(theClassE->Post(0)) << ErrorText(*theClassE.GetPtr());
    // Taken now because the note is emptied later, and theNoteRows must go on asking for this
    // first note.
    const SQLNullableLong theNoteID = theClassE->Note().GetNoteID();
    ASSERT_FALSE(theNoteID.IsNull());
    const std::string theNoteRows = "SELECT COUNT(*) FROM M_NOTE WHERE NOTEID = " + std::to_string(theNoteID.Value());
    const std::string theClassNote =
        "SELECT NOTEID FROM M_UOMCLASS WHERE UOMCLASSID = " + std::to_string(theClassE->GetID().Value());

    const MCEnvelope<BRUOMClass> theReadE = BRUOMClass::GetByID(theClassE->GetID(), Reader());
    ASSERT_FALSE(theReadE.IsNull());
    EXPECT_EQ(theReadE->Note().GetNoteID(), theNoteID);
    theReadE->Note().Load(Reader());
    EXPECT_STREQ(theReadE->Note().GetText().CStr(), "kilograms and pounds");

    // Setting an empty text is not enough by itself: the post that follows is what clears NOTEID
    // in the class row and removes the note row.
    theClassE->Note().SetText("", Session());
    ASSERT_TRUE(theClassE->Post(0)) << ErrorText(*theClassE.GetPtr());
    // One empty line is expected: the class row is still selected, but its NOTEID is NULL.
    EXPECT_EQ(Rows(theClassNote), "\n") << "the row names no note";
    EXPECT_EQ(Rows(theNoteRows), "0\n") << "the emptied note's row is gone";

    // The first note is gone by now, so the class gets a second one for the delete to take along.
    // Its ID has to be read anew after the post.
    theClassE->Note().SetText("metric only", Session());
    ASSERT_TRUE(theClassE->Post(0)) << ErrorText(*theClassE.GetPtr());
    const SQLNullableLong theNewNoteID = theClassE->Note().GetNoteID();
    ASSERT_FALSE(theNewNoteID.IsNull());
    const std::string theNewNoteRows =
        "SELECT COUNT(*) FROM M_NOTE WHERE NOTEID = " + std::to_string(theNewNoteID.Value());
    // Counting 1 here gives the 0 after the delete its meaning; a note that was never written
    // would count 0 as well.
    ASSERT_EQ(Rows(theNewNoteRows), "1\n");
    ASSERT_TRUE(theClassE->Delete()) << ErrorText(*theClassE.GetPtr());
    EXPECT_EQ(Rows(theNewNoteRows), "0\n") << "the note goes with its class";
}

TEST_F(UOMRecordTest, AnyOtherCloneGoesFieldByFieldAndKeepsTheTargetsIdentity)
{
    const MCEnvelope<BRUOM> theUnitE = SaveUnit(SaveSystem(SaveClass("WEIGHT"), "METRIC", 1.0), "KG", 1000.0);
    MCEnvelope<BRAPIObj> theCopyE;
    theUnitE->GenericClone(theCopyE, false, MCEnvelope<BRAPIObj>(), true);
    const MCEnvelope<BRUOM> theUnitCopyE(theCopyE);
    ASSERT_FALSE(theUnitCopyE.IsNull());
    // The clone created this target itself, so the identity it keeps is a null ID, although the
    // source unit was saved and has one.
    EXPECT_TRUE(theUnitCopyE->GetID().IsNull());
    EXPECT_STREQ(theUnitCopyE->Record().Code, "KG");
    EXPECT_EQ(theUnitCopyE->Record().Multiplier, 1000.0);
}

TEST_F(UOMRecordTest, TheLogTextIsTheCodeAndADescriptionWhenThereIsOne)
{
    // The unit is never posted, so INV_ID can stand in for a system: the log text needs only the
    // record's fields.
    const MCEnvelope<BRUOM> theUnitE = NewUnit(SQLNullableLong(INV_ID), "KG", 1000.0);
    MCString theText;
    theUnitE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "KG");
    std::strcpy(theUnitE->Record().Description, "Kilogram");
    // theText still holds "KG" from the first call. The text must be replaced, since appending
    // would give "KGKG | Kilogram".
    theUnitE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "KG | Kilogram");
}

// The hint names the object's type and code after the refusal.
TEST_F(UOMRecordTest, ARefusalEndsWithTheTypeAndTheCode)
{
    const MCEnvelope<BRUOMClass> theClassE = SaveClass("WEIGHT");
    // The pointers are borrowed from the envelopes below, which must stay alive until the loop has
    // ended.
    struct Case {
        BRBaseObj* itsObjectP;
        int itsTypeMessage;
        const char* itsCode;
    };
    const MCEnvelope<BRUOMSystem> theSystemE = NewSystem(SQLNullableLong(INV_ID), "NOCLASS", 1.0);
    const MCEnvelope<BRUOM> theUnitE = NewUnit(SQLNullableLong(INV_ID), "NOSYSTEM", 1.0);
    const MCEnvelope<BRUOMClass> theBadClassE(BRUOMClass::Create(Session()));
    // The class has no parent to be missing, so it is refused for the comma in its code instead.
    std::strcpy(theBadClassE->Record().Code, "A,B");
    for (const Case& theCase : {Case{theSystemE.GetPtr(), BRUOMSystem::MSG_OBJECT_TYPE, "NOCLASS"},
                                Case{theUnitE.GetPtr(), BRUOM::MSG_OBJECT_TYPE, "NOSYSTEM"},
                                Case{theBadClassE.GetPtr(), BRUOMClass::MSG_OBJECT_TYPE, "A,B"}}) {
        EXPECT_FALSE(theCase.itsObjectP->Post(0));
        // For the first case the hint is two line breaks, the message text of
        // BRUOMSystem::MSG_OBJECT_TYPE and then "NOCLASS".
        const std::string theHint = "\n\n" + std::string(MessageLib::GetDefault()->GetMessageText(theCase.itsTypeMessage).CStr())
                                    + theCase.itsCode;
        const std::string theText = ErrorText(*theCase.itsObjectP);
        // Must come before the subtraction below: sizes are unsigned, so a text shorter than the
        // hint would wrap to a huge position and make substr throw.
        ASSERT_GE(theText.size(), theHint.size()) << theText;
        EXPECT_EQ(theText.substr(theText.size() - theHint.size()), theHint) << theText;
        // The pending hint is static, not part of the object. It has to be empty after each
        // refusal, or it could turn up in the next object's error.
        EXPECT_STREQ(BRDBBaseObj::GetPendingErrorHint().CStr(), "");
    }
}

// Not reachable through the exports, where the identity field is read-only.
TEST_F(UOMRecordTest, AnObjectWhoseIDWasChangedIsRefused)
{
    // Saved in one transaction, the rows carry one date: what refuses is the
    // changed ID, not the other row's later date.
    DBTransaction theScope(Session());
    const MCEnvelope<BRUOMClass> theClassE = SaveClass("WEIGHT");
    const MCEnvelope<BRUOMClass> theOtherClassE = SaveClass("LENGTH");
    const MCEnvelope<BRUOMSystem> theSystemE = SaveSystem(theClassE, "METRIC", 1.0);
    const MCEnvelope<BRUOMSystem> theOtherSystemE = SaveSystem(theOtherClassE, "SI", 1.0);
    const MCEnvelope<BRUOM> theUnitE = SaveUnit(theSystemE, "KG", 1000.0);
    const MCEnvelope<BRUOM> theOtherUnitE = SaveUnit(theSystemE, "G", 1.0);
    ASSERT_TRUE(theScope.Commit());
    // Each object is paired with the ID of another saved row of its own type, so the refusal can't
    // come from an ID that doesn't exist.
    const std::pair<BRBaseObj*, SQLNullableLong> theCases[] = {
        {theClassE.GetPtr(), theOtherClassE->GetID()},
        {theSystemE.GetPtr(), theOtherSystemE->GetID()},
        {theUnitE.GetPtr(), theOtherUnitE->GetID()},
    };
    for (const auto& [theObjectP, theOtherID] : theCases) {
        // Changes the object in memory only; the post is what has to notice that the ID is no
        // longer the one it was saved under.
        theObjectP->SetID(theOtherID);
        EXPECT_FALSE(theObjectP->Post(0));
        EXPECT_NE(ErrorText(*theObjectP).find("[100009]"), std::string::npos) << ErrorText(*theObjectP);
    }
}

TEST_F(UOMRecordTest, ADeletedUnitIsNoLongerFoundByID)
{
    const MCEnvelope<BRUOM> theUnitE = SaveUnit(SaveSystem(SaveClass("WEIGHT"), "METRIC", 1.0), "KG", 1000.0);
    const SQLNullableLong theID = theUnitE->GetID();
    // Shows that the lookup works before the delete, so the null results afterwards are due to the
    // delete.
    EXPECT_FALSE(BRUOM::GetByID(theID, Session()).IsNull());
    ASSERT_TRUE(theUnitE->Delete()) << ErrorText(*theUnitE.GetPtr());
    EXPECT_TRUE(BRUOM::GetByID(theID, Session()).IsNull());
    // The session that deleted the unit could answer from its own objects; the reader session
    // confirms that the row is gone from the database.
    EXPECT_TRUE(BRUOM::GetByID(theID, Reader()).IsNull());
}

// Saves inside one transaction are written at its commit: a system still
// finds the class saved before it, and a unit that system.
TEST_F(UOMRecordTest, ObjectsSavedEarlierInTheTransactionExistForTheNextSave)
{
    // Has to be opened before the first save, so that all three saves wait for the same commit.
    DBTransaction theScope(Session());
    const MCEnvelope<BRUOMSystem> theSystemE = SaveSystem(SaveClass("WEIGHT"), "METRIC", 1.0);
    // The returned envelope is dropped at once, yet the unit must still be written at the commit.
    SaveUnit(theSystemE, "KG", 1000.0);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_UOMCLASS"), "0\n") << "a save writes nothing before the commit";
    ASSERT_TRUE(theScope.Commit());
    // The inner joins give a line only if all three rows were written and each refers to its
    // parent's ID. A wrong link would leave the result empty.
    EXPECT_EQ(Rows("SELECT u.CODE, s.CODE, c.CODE FROM M_UOM u JOIN M_UOMSYSTEM s ON s.UOMSYSTEMID = u.UOMSYSTEMID"
                   " JOIN M_UOMCLASS c ON c.UOMCLASSID = s.UOMCLASSID"),
              "KG|METRIC|WEIGHT\n");
}

} // namespace
