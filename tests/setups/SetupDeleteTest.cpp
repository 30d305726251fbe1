// A setup's delete: refused while an operation block needs it, else taking
// every row that names it; a failure on the way keeps everything. And its
// duplicate.
#include "SetupFixture.h"

#include "ClientContextScope.h"
#include "RenamedTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class SetupDeleteTest : public SetupTest {
protected:
    static constexpr std::int32_t OPERATION_ID = 910401;

    void SetUp() override
    {
        const std::string theOperation = "OPERATIONID = " + std::to_string(OPERATION_ID);
        // The default setups name the operation, so their removal is registered ahead of the
        // operation's own.
        RemoveAfterwards("M_DEFAULTSETUPS", "OPERATIONID", theOperation);
        RemoveAfterwards("M_OPERATION", "OPERATIONID", theOperation);
        SetupTest::SetUp();
        WriteResource();
    }

    // A setup with a note and a duration to another setup, which has one back.
    MCEnvelope<BRSetup> SetupWithRows(const char* prmCodeP)
    {
        // Saved first because a duration names the other setup by ID. For the same reason the way
        // back can be added only after the second setup is saved, which takes a second save of
        // this one. The outcome is two duration rows that name the returned setup, one on each
        // side.
        MCEnvelope<BRSetup> theOtherE = NewSetup("TSUPOTHER");
        EXPECT_TRUE(Saved(*theOtherE.GetPtr()));
        MCEnvelope<BRSetup> theSetupE = NewSetup(prmCodeP);
        theSetupE->Note().SetText("Blue paint", Session());
        AddDuration(*theSetupE.GetPtr(), theOtherE->GetID(), SQLNullableLong(INV_ID), 30);
        EXPECT_TRUE(Saved(*theSetupE.GetPtr()));
        AddDuration(*theOtherE.GetPtr(), theSetupE->GetID(), SQLNullableLong(RESOURCE_ID), 40);
        EXPECT_TRUE(Saved(*theOtherE.GetPtr()));
        itsOtherID = theOtherE->GetID();
        return theSetupE;
    }

    // Rows of every resource setup table that name the setup, written beside the library.
    void WriteResourceRows(const SQLNullableLong& prmSetupID)
    {
        // Left without its closing bracket, so that each insert can append the values of its own
        // further columns.
        const std::string theValues = " VALUES (" + Text(prmSetupID) + ", " + std::to_string(RESOURCE_ID);
        Rows("INSERT INTO M_RSCSETUP (SETUPID, RESOURCEID, FOLLOWUPDATE)" + theValues + ", CURRENT_TIMESTAMP)");
        Rows("INSERT INTO M_DEFRSCSETUP (SETUPID, RESOURCEID, DEFDURATIONFROM)" + theValues + ", 5)");
        Rows("INSERT INTO M_RSCSPECIFICSETUP (SETUPID, RESOURCEID)" + theValues + ")");
        WriteScheduledSetup(prmSetupID);
    }

    // How many rows name the setup, table by table, the note's row last.
    std::string Named(const SQLNullableLong& prmSetupID, const std::string& prmNoteID)
    {
        // Builds one digit a count, in the order of the table list, then durations, then the note.
        // "11111121" reads as one row in each of the six tables, two durations and one note;
        // without a block the sixth digit is 0, as in "11111021". Just the first character of each
        // count is kept, so the counts must stay below 10.
        std::string theText;
        for (const char* theTableP : {"M_SETUP", "M_RSCSETUP", "M_DEFRSCSETUP", "M_RSCSPECIFICSETUP", "M_SCHSETUP",
                                      "M_OPRBLKSETUP"})
            theText += Count(theTableP, "SETUPID", prmSetupID).substr(0, 1);
        const std::string theID = Text(prmSetupID);
        theText += Rows("SELECT COUNT(*) FROM M_SETUPDURATION WHERE SETUPFROMID = " + theID + " OR SETUPTOID = " + theID)
                       .substr(0, 1);
        return theText + Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTEID = " + prmNoteID).substr(0, 1);
    }

    std::string NoteOf(const SQLNullableLong& prmSetupID)
    {
        const std::string theNote = Rows("SELECT NOTEID FROM M_SETUP WHERE SETUPID = " + Text(prmSetupID));
        // Cuts the line break off, so the ID can be put into a condition and compared with
        // another. It has to be fetched before a delete, as it is read from the setup's own row.
        return theNote.substr(0, theNote.find('\n'));
    }

    SQLNullableLong itsOtherID;
};

TEST_F(SetupDeleteTest, ASetupThatABlockNeedsIsNotDeleted)
{
    MCEnvelope<BRSetup> theSetupE = SetupWithRows("TSUPNEEDED");
    WriteResourceRows(theSetupE->GetID());
    WriteBlockNeeding(theSetupE->GetID());
    const std::string theNote = NoteOf(theSetupE->GetID());
    EXPECT_FALSE(theSetupE->Delete());
    EXPECT_TRUE(HasMessage(*theSetupE.GetPtr(), BRSetup::MSG_NEEDED_BY_BLOCK)) << ErrorText(*theSetupE.GetPtr());
    EXPECT_NE(ErrorText(*theSetupE.GetPtr()).find("TSUPNEEDED"), std::string::npos) << "the hint names the setup";
    Session()->Commit();
    // The refusal must leave everything: the same eight counts as were written, the block's row
    // among them.
    EXPECT_EQ(Named(theSetupE->GetID(), theNote), "11111121");

    // The ZQV client is refused alike.
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    EXPECT_FALSE(theSetupE->Delete());
    EXPECT_TRUE(HasMessage(*theSetupE.GetPtr(), BRSetup::MSG_NEEDED_BY_BLOCK)) << ErrorText(*theSetupE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Named(theSetupE->GetID(), theNote), "11111121");
}

TEST_F(SetupDeleteTest, ADeleteTakesEveryRowThatNamesTheSetup)
{
    MCEnvelope<BRSetup> theSetupE = SetupWithRows("TSUPGONE");
    WriteResourceRows(theSetupE->GetID());
    const std::string theNote = NoteOf(theSetupE->GetID());
    // Proves that the rows exist beforehand; without it the zeros after the delete could come from
    // rows that were never written.
    ASSERT_EQ(Named(theSetupE->GetID(), theNote), "11111021");
    EXPECT_TRUE(theSetupE->Delete()) << ErrorText(*theSetupE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Named(theSetupE->GetID(), theNote), "00000000");
    EXPECT_EQ(Count("M_SETUP", "SETUPID", itsOtherID), "1\n") << "the other setup stays";
}

// A default setup of an operation is a default, not a need: it goes with the
// setup, and the operation stays.
TEST_F(SetupDeleteTest, AnOperationsDefaultSetupGoesWithTheSetup)
{
    MCEnvelope<BRSetup> theSetupE = SetupWithRows("TSUPDEFAULT");
    const std::string theOperation = std::to_string(OPERATION_ID);
    Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES ("
         + theOperation + ", 'TSUPOPR', 0, 1, 0, 1)");
    // One operation gets both setups as defaults, so the checks can tell a cascade that goes by
    // setup from one that clears all the operation's defaults.
    Rows("INSERT INTO M_DEFAULTSETUPS (OPERATIONID, SETUPID) VALUES (" + theOperation + ", "
         + Text(theSetupE->GetID()) + "), (" + theOperation + ", " + Text(itsOtherID) + ")");
    EXPECT_TRUE(theSetupE->Delete()) << ErrorText(*theSetupE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Count("M_DEFAULTSETUPS", "SETUPID", theSetupE->GetID()), "0\n");
    EXPECT_EQ(Count("M_DEFAULTSETUPS", "SETUPID", itsOtherID), "1\n") << "the other setup stays the operation's default";
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_OPERATION WHERE OPERATIONID = " + theOperation), "1\n");
    EXPECT_EQ(Count("M_SETUP", "SETUPID", theSetupE->GetID()), "0\n");
}

TEST_F(SetupDeleteTest, AFailureOfTheCascadeFailsTheDeleteAndKeepsEveryRow)
{
    MCEnvelope<BRSetup> theSetupE = SetupWithRows("TSUPKEPT");
    WriteResourceRows(theSetupE->GetID());
    const std::string theNote = NoteOf(theSetupE->GetID());
    {
        // With M_SCHSETUP renamed, the step of the delete that needs it fails. The inner block
        // ends the renaming before Named is called, because Named counts that table too.
        const RenamedTable theGone(Database(), *Session(), "M_SCHSETUP");
        EXPECT_FALSE(theSetupE->Delete());
        EXPECT_NE(ErrorText(*theSetupE.GetPtr()), "");
        // Undoes whatever the delete had already removed before it failed; the counts that follow
        // must equal those from before it.
        Session()->Rollback();
    }
    EXPECT_EQ(Named(theSetupE->GetID(), theNote), "11111021");
}

// The block's need refuses the delete before any cascade: whichever table of
// the cascade would fail, the user sees that need.
TEST_F(SetupDeleteTest, TheBlocksNeedIsWhatARefusedDeleteSays)
{
    MCEnvelope<BRSetup> theSetupE = SetupWithRows("TSUPFIRST");
    WriteResourceRows(theSetupE->GetID());
    WriteBlockNeeding(theSetupE->GetID());
    const std::string theNote = NoteOf(theSetupE->GetID());
    // One table is renamed at a time. If the delete reached the cascade before looking at the
    // block, the failure of that table would be reported in place of the block's need.
    for (const char* theTableP :
         {"M_DEFRSCSETUP", "M_RSCSETUP", "M_SETUPDURATION", "M_RSCSPECIFICSETUP", "M_SCHSETUP", "M_DEFAULTSETUPS"}) {
        const RenamedTable theGone(Database(), *Session(), theTableP);
        EXPECT_FALSE(theSetupE->Delete()) << theTableP;
        EXPECT_TRUE(HasMessage(*theSetupE.GetPtr(), BRSetup::MSG_NEEDED_BY_BLOCK))
            << theTableP << ": " << ErrorText(*theSetupE.GetPtr());
        // Ends the transaction of the refused delete, so the next table starts from the same rows.
        Session()->Rollback();
    }
    EXPECT_EQ(Named(theSetupE->GetID(), theNote), "11111121");
}

TEST_F(SetupDeleteTest, ADuplicateCopiesTheSetupWithItsOwnNoteButNoDurations)
{
    MCEnvelope<BRSetup> theSetupE = SetupWithRows("TSUPSOURCE");
    theSetupE->Record().GradationLevel = 2;
    ASSERT_TRUE(theSetupE->SetFieldValueAsString("DefDurationTo", "9"));
    ASSERT_TRUE(Saved(*theSetupE.GetPtr()));
    SQLNullableLong theCopyID;
    // The code is given in lower case and is expected as TSUPCOPY, so a duplicate's code is
    // converted like that of any saved setup.
    ASSERT_TRUE(theSetupE->DatabaseDuplicate("tsupcopy", theCopyID)) << ErrorText(*theSetupE.GetPtr());
    Session()->Commit();
    // In SQL, joining a null to a text gives null, so the null duration is turned into the word
    // NULL to keep the rest of the line. The join to M_NOTE means that a copy without a note would
    // return no row at all.
    const std::string theColumns = "SELECT CODE || '|' || SETUPCLASSID || '|' || GRADATIONLEVEL || '|' ||"
                                   " COALESCE(CAST(DEFDURATIONFROM AS VARCHAR(12)), 'NULL') || '|' || DEFDURATIONTO"
                                   " || '|' || NOTE FROM M_SETUP, M_NOTE WHERE M_NOTE.NOTEID = M_SETUP.NOTEID"
                                   " AND SETUPID = ";
    EXPECT_EQ(Rows(theColumns + Text(theCopyID)), "TSUPCOPY|910001|2|NULL|9|Blue paint\n");
    // The text is the same but the ID must differ: with a shared note, a change or delete on one
    // setup would reach the other.
    EXPECT_NE(NoteOf(theCopyID), NoteOf(theSetupE->GetID()));
    EXPECT_EQ(Durations(theCopyID), "");

    SQLNullableLong theRefusedID;
    // The first copy already holds this code, so the second duplicate has to be refused.
    EXPECT_FALSE(theSetupE->DatabaseDuplicate("TSUPCOPY", theRefusedID));
    EXPECT_TRUE(HasMessage(*theSetupE.GetPtr(), BRDBBaseObj::MSG_CODE_NOT_UNIQUE)) << ErrorText(*theSetupE.GetPtr());
    Session()->Rollback();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SETUP WHERE CODE = 'TSUPCOPY'"), "1\n");
    // Two notes are expected, the source's and the first copy's; a third would be left over from
    // the refused duplicate.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTE = 'Blue paint'"), "2\n");
}

} // namespace
