/*
 * Checks that WriteNote, ReadNote and DeleteNote keep long texts whole, tell new notes from
 * replaced ones and pass database errors on. The fixture's helpers wrap the calls on one
 * connection and check their answers on the way. Most work stays uncommitted until the roll-back
 * in TearDown; CommittedRow commits first, so that the client's separate session can see the row.
 */
#include "DatabaseFixture.h"
#include "RenamedTable.h"
#include "SQLException.h"
#include "SQLNote.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

class NoteTest : public DatabaseTest {
protected:
    void SetUp() override { itsConnectionP = Database().Connect(); }

    void TearDown() override { itsConnectionP->Rollback(); }

    // The stored length and the text's length in bytes, as another session
    // sees them once the connection commits.
    std::string CommittedRow(std::int32_t prmNoteID)
    {
        itsConnectionP->Commit();
        // Bytes are counted, not characters: the two-byte letter in LongText would otherwise make
        // the text one shorter than the stored length.
        const std::string theBytes = Database().IsPostgreSQL() ? "octet_length(NOTE)" : "length(CAST(NOTE AS BLOB))";
        return Database().RunClient("SELECT NOTELENGTH, " + theBytes + " FROM M_NOTE WHERE NOTEID = "
                                    + std::to_string(prmNoteID) + ";");
    }

    // INV_ID asks for a new note, while the ID of an existing one replaces its text. The ID comes
    // back both as the result and through the first argument, and the two must agree.
    SQLNullableLong Write(const std::string& prmText, const SQLNullableLong& prmNoteID = INV_ID)
    {
        SQLNullableLong theResultID;
        const SQLNullableLong theReturnedID =
            WriteNote(theResultID, MCString(prmText.c_str()), prmNoteID, itsConnectionP.get());
        EXPECT_EQ(theReturnedID, theResultID);
        return theResultID;
    }

    // The note's text; "<none>" when ReadNote answers false.
    std::string Read(const SQLNullableLong& prmNoteID)
    {
        // The marker also shows that ReadNote leaves the caller's text alone when it answers
        // false.
        MCString theText("<none>");
        const bool theFound = ReadNote(theText, prmNoteID, itsConnectionP.get());
        EXPECT_EQ(theFound, std::string(theText.CStr()) != "<none>");
        return theText.CStr();
    }

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

// prmLength bytes: far more than one text buffer of a row or of a driver's
// default fetch, with quotes, a two-byte character and blanks at both ends.
std::string LongText(std::size_t prmLength, std::size_t prmFirstLetter)
{
    std::string theText = "  it's \"quoted\" caf\u00e9 ";
    // Letters fill the text up to two bytes short of the length, and the closing blanks make up
    // the rest: 19998 + 2 = 20000. The opening part takes 22 bytes, so the length is exact from 24
    // up. Another first letter shifts the whole run, so that texts differ in content as well as
    // length.
    for (std::size_t theIndex = prmFirstLetter; theText.size() < prmLength - 2; ++theIndex)
        theText += static_cast<char>('a' + theIndex % 26);
    return theText + "  ";
}

TEST_F(NoteTest, ALongNoteIsWrittenReadReplacedAndDeleted)
{
    const std::string theText = LongText(20000, 0);
    // Read before the write, CURVAL is the ID that the next note will get; the client's output
    // ends in a line break, hence the one added below.
    const std::string theNextID = Database().RunClient("SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = 'M_NOTE';");
    const SQLNullableLong theID = Write(theText);
    EXPECT_EQ(std::to_string(theID.Value()) + "\n", theNextID);
    EXPECT_EQ(Read(theID), theText);
    EXPECT_EQ(CommittedRow(theID), "20000|20000\n");

    // A shorter text must leave no tail of the old one, and the longer text after it must not be
    // cut to the earlier size.
    const std::string theShorter = LongText(9000, 1);
    EXPECT_EQ(Write(theShorter, theID), theID);
    EXPECT_EQ(Read(theID), theShorter);
    EXPECT_EQ(CommittedRow(theID), "9000|9000\n");

    const std::string theLonger = LongText(30000, 2);
    EXPECT_EQ(Write(theLonger, theID), theID);
    EXPECT_EQ(Read(theID), theLonger);

    EXPECT_TRUE(DeleteNote(theID, itsConnectionP.get()));
    EXPECT_EQ(Read(theID), "<none>");
    EXPECT_EQ(CommittedRow(theID), "");
}

TEST_F(NoteTest, EachNewNoteGetsItsOwnRow)
{
    const SQLNullableLong theFirstID = Write("first");
    const SQLNullableLong theSecondID = Write("second");
    EXPECT_NE(theFirstID, theSecondID);
    EXPECT_EQ(Read(theFirstID), "first");
    EXPECT_EQ(Read(theSecondID), "second");
}

TEST_F(NoteTest, AnEmptyNoteHasARowButReadsAsNoText)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "Oracle keeps an empty value as NULL";
    const SQLNullableLong theID = Write("");
    EXPECT_FALSE(theID.IsNull());
    EXPECT_EQ(Read(theID), "<none>");
    // ReadNote's answer is the same for an empty note and a missing one; only the row itself, with
    // length 0, tells them apart.
    EXPECT_EQ(CommittedRow(theID), "0|0\n");
}

TEST_F(NoteTest, NoRowReadsAsNoTextAndInvalidIDsDeleteNothing)
{
    const SQLNullableLong theID = Write("kept");
    EXPECT_EQ(Read(SQLNullableLong(INV_ID)), "<none>");
    EXPECT_EQ(Read(SQLNullableLong(theID.Value() + 1)), "<none>");
    EXPECT_FALSE(DeleteNote(INV_ID, itsConnectionP.get()));
    EXPECT_EQ(Read(theID), "kept");
}

// The default connection serves a null connection.
TEST_F(NoteTest, ANullConnectionIsTheDefaultOne)
{
    SQLNullableLong theID;
    WriteNote(theID, "on the default connection", INV_ID, nullptr);
    MCString theText;
    ASSERT_TRUE(ReadNote(theText, theID, nullptr));
    EXPECT_STREQ(theText.CStr(), "on the default connection");
    EXPECT_TRUE(DeleteNote(theID, nullptr));
}

// A note that cannot be stored, read or deleted is never taken as done.
TEST_F(NoteTest, ADatabaseErrorReachesTheCaller)
{
    // The note is written while the table still has its name, so that replacing, reading and
    // deleting below use a real ID and fail only because M_NOTE is gone.
    const SQLNullableLong theID = Write("before");
    const RenamedTable theGone(Database(), *itsConnectionP, "M_NOTE");
    MCString theText("unchanged");
    SQLNullableLong theResultID;
    EXPECT_THROW(WriteNote(theResultID, LongText(5000, 0).c_str(), INV_ID, itsConnectionP.get()), SQLException);
    EXPECT_THROW(WriteNote(theResultID, "after", theID, itsConnectionP.get()), SQLException);
    EXPECT_THROW(ReadNote(theText, theID, itsConnectionP.get()), SQLException);
    EXPECT_THROW(DeleteNote(theID, itsConnectionP.get()), SQLException);
    EXPECT_STREQ(theText.CStr(), "unchanged");
}

} // namespace
