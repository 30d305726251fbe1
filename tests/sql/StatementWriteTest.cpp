/*
 * Runs insert, update and delete statements against T_STMT and checks both the SQL text that a
 * statement holds and the rows it leaves. Writes go through the fixture's connection, while the
 * checks read through a separate client session, so CommittedRows commits first. A statement with
 * bound variables keeps its text and reads the variables again at each execution. One made only of
 * literals clears itself when it executes, so its table, assignments and condition must be given
 * again before the next run.
 */
#include "ODBCCursor.h"
#include "SQLBindingBuilders.h"
#include "SQLDeleteStatement.h"
#include "SQLInsertStatement.h"
#include "SQLTextBuilders.h"
#include "SQLUpdateStatement.h"
#include "StatementTestTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include <sqlext.h>

namespace {

class StatementWriteTest : public StatementTest {
protected:
    // Reads the next ID to hand out, not the last one used: after 41 and 42 are reserved it
    // returns "43\n". SetUp deletes the T_STMT row of M_SEQUENCE, so no counter exists until a
    // test or a reservation creates one.
    std::string CurVal()
    {
        return Database().RunClient("SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = 'T_STMT';");
    }
};

SQLULEN CursorType(const SQLStatement& prmStatement)
{
    // ODBC writes this attribute as a full SQLULEN, so a narrower variable would be overrun on a
    // 64-bit platform.
    SQLULEN theType = 0;
    SQLGetStmtAttr(ODBCHandleOf(prmStatement), SQL_ATTR_CURSOR_TYPE, &theType, SQL_IS_UINTEGER, nullptr);
    return theType;
}

// A driver batches the rows of a parameter array only on a cursor that does
// not scroll; selects keep their static cursor.
TEST_F(StatementWriteTest, StatementsThatReturnNoRowsRunOnAForwardOnlyCursor)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "reads the ODBC statement's cursor type";
    std::int32_t theID = 1;
    SQLInsertStatement theInsert(itsConnectionP.get());
    theInsert.AddTable("T_STMT");
    theInsert.BindInt("T_STMT.ID", &theID);
    theInsert.Execute();
    EXPECT_EQ(CursorType(theInsert), SQLULEN{SQL_CURSOR_FORWARD_ONLY});

    SQLUpdateStatement theUpdate(itsConnectionP.get());
    theUpdate.AddTable("T_STMT");
    theUpdate.SetInt("T_STMT.NUM", 2);
    // The condition is given without the word WHERE, which the statement adds when it builds its
    // text.
    theUpdate.GetWhereText() = "ID = ";
    SQLAppendBoundInt(theUpdate.GetWhereText(), &theID);
    theUpdate.Execute();
    EXPECT_EQ(CursorType(theUpdate), SQLULEN{SQL_CURSOR_FORWARD_ONLY});

    // The select runs on the same connection, so it finds row 1 although the insert is not yet
    // committed. It is also the contrast to the two writes: its cursor must read as static.
    StatementIDSelect theSelect(itsConnectionP.get());
    EXPECT_EQ(theSelect.FirstID(), 1);
    EXPECT_EQ(CursorType(theSelect.itsSelect), SQLULEN{SQL_CURSOR_STATIC});
}

// Each execution reserves a new ID; the statement keeps its prepared text.
TEST_F(StatementWriteTest, AnInsertWithParametersGetsANewReservedIDAtEachExecution)
{
    // With a stored ID of 40 and no M_SEQUENCE row, the first reservation has to start above the
    // highest ID in the table, which gives 41.
    Database().RunClient("INSERT INTO T_STMT (ID) VALUES (40);");
    SQLInsertStatement theInsert(itsConnectionP.get());
    char theText[20] = "first";
    theInsert.AddTable("T_STMT");
    theInsert.SetIdentityColumn("T_STMT.ID");
    theInsert.BindString("T_STMT.TXT", theText, sizeof theText);
    SQLNullableLong theFirstID, theSecondID;
    theInsert.ExecuteAndGetID(theFirstID);
    // The insert holds the address of the buffer, not a copy of "first", so overwriting the buffer
    // is enough to change what the next execution writes.
    std::strcpy(theText, "second");
    theInsert.ExecuteAndGetID(theSecondID);
    EXPECT_EQ(theFirstID.Value(), 41);
    EXPECT_EQ(theSecondID.Value(), 42);
    // The identity column comes last, as :2, although it was named before TXT was bound.
    EXPECT_EQ(std::string(theInsert.GetSQLText()), Database().Placeholders("INSERT INTO T_STMT (TXT,ID) VALUES (:1,:2)"));
    EXPECT_EQ(CommittedRows("ID, TXT", "ID > 40"), "41|first\n42|second\n");
    EXPECT_EQ(CurVal(), "43\n");
}

// An existing M_SEQUENCE row decides the ID: its value 500 is used as it stands, whatever the
// table holds. After the execution the assignments, the text and the identity column are all
// empty, so the caller learns the ID only through the argument of ExecuteAndGetID.
TEST_F(StatementWriteTest, AnInsertOfLiteralsWritesTheReservedIDAndClearsItself)
{
    Database().RunClient("INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES ('T_STMT', 500);");
    SQLInsertStatement theInsert(itsConnectionP.get());
    theInsert.AddTable("T_STMT");
    theInsert.SetIdentityColumn("T_STMT.ID");
    theInsert.SetString("T_STMT.TXT", "literal");
    theInsert.SetInt("T_STMT.NUM", 7);
    SQLNullableLong theID;
    theInsert.ExecuteAndGetID(theID);
    EXPECT_EQ(theID.Value(), 500);
    EXPECT_TRUE(theInsert.GetAssignments().empty());
    EXPECT_STREQ(theInsert.GetSQLText(), "");
    EXPECT_STREQ(theInsert.GetIdentityColumn(), "");
    EXPECT_EQ(CommittedRows("ID, TXT, NUM"), "500|literal|7\n");
}

// Parameters of every bound-value type, and the literals, read back as written.
TEST_F(StatementWriteTest, EveryParameterTypeAndEveryLiteralIsWritten)
{
    std::int32_t theID = 1, theLong = 42;
    char theText[] = "abc";
    std::uint32_t theUnsigned = 2000000000u;
    double theDouble = 2.5;
    std::time_t theTime = 1715000000;
    // The zero byte would end the value early if it were handled as a C string, and 0x27 is a
    // single quote. Both must come back, as 0100fe27.
    unsigned char theBytes[] = {0x01, 0x00, 0xFE, 0x27};
    SQLNullableLong theRef(77);
    {
        SQLInsertStatement theInsert(itsConnectionP.get());
        theInsert.AddTable("T_STMT");
        theInsert.BindInt("T_STMT.ID", &theID);
        theInsert.BindString("T_STMT.TXT", theText, sizeof theText);
        theInsert.BindLong("T_STMT.NUM", &theLong);
        theInsert.BindULong("T_STMT.UNUM", &theUnsigned);
        theInsert.BindDouble("T_STMT.DBL", &theDouble);
        theInsert.BindTime("T_STMT.TS", &theTime);
        theInsert.BindBinary("T_STMT.BIN", theBytes, sizeof theBytes);
        theInsert.BindNullableLong("T_STMT.REF", &theRef);
        theInsert.Execute();
    }
    // An indicator of 0 marks the value as present, so NUM reads back as 5. The SQLNullableLong
    // below is built without a value and is stored as NULL.
    SQLIntWithIndicator thePair{5, 0};
    SQLNullableLong theNoRef;
    SQLDateTime theDate(itsConnectionP.get());
    theDate.SetTime(theTime + 60);
    {
        SQLInsertStatement theInsert(itsConnectionP.get());
        // The first statement has already run and been destroyed, so reusing its bound variable
        // changes only the second row.
        theID = 2;
        theInsert.AddTable("T_STMT");
        theInsert.BindInt("T_STMT.ID", &theID);
        theInsert.BindNullableInt("T_STMT.NUM", &thePair);
        theInsert.BindNullableLong("T_STMT.REF", &theNoRef);
        theInsert.BindDate("T_STMT.TS", &theDate);
        theInsert.Execute();
    }
    {
        SQLInsertStatement theInsert(itsConnectionP.get());
        theInsert.AddTable("T_STMT");
        theInsert.SetLong("T_STMT.ID", 3);
        theInsert.SetString("T_STMT.TXT", "it's");
        theInsert.SetNull("T_STMT.NUM");
        theInsert.SetDouble("T_STMT.DBL", 0.125);
        theInsert.SetNullableLong("T_STMT.REF", SQLNullableLong());
        theInsert.SetTime("T_STMT.TS", theTime);
        theInsert.Execute();
    }
    // Binary columns are compared as lower-case hex because the databases name the conversion
    // differently. In the expected rows a NULL prints as nothing, except REF, which COALESCE turns
    // into -1. The time 1715000000 is 2024-05-06 12:53:20 in UTC, and row 2 is 60 seconds later.
    const std::string theHex = Database().IsPostgreSQL() ? "encode(BIN, 'hex')" : "lower(hex(BIN))";
    EXPECT_EQ(CommittedRows("ID, TXT, NUM, UNUM, DBL, TS, COALESCE(REF, -1), " + theHex),
              "1|abc|42|2000000000|2.5|2024-05-06 12:53:20|77|0100fe27\n"
              "2||5|||2024-05-06 12:54:20|-1|\n"
              "3|it's|||0.125|2024-05-06 12:53:20|-1|\n");
}

// The host's local date, as the database writes it.
std::string LocalToday()
{
    const std::time_t theNow = std::time(nullptr);
    std::tm theLocal{};
    localtime_r(&theNow, &theLocal);
    // Ten characters of date, such as 2024-05-06, and the terminating zero.
    char theToday[11];
    std::strftime(theToday, sizeof theToday, "%Y-%m-%d", &theLocal);
    return theToday;
}

// The value of SetNow can't be known in advance, so only its date is checked, against the local
// date read before and after the inserts. The fixed time of the second row is compared in full.
TEST_F(StatementWriteTest, TheCurrentTimeAndTheTimestampLiteralAreTheDatabasesForms)
{
    const std::string theDayBefore = LocalToday();
    SQLInsertStatement theInsert(itsConnectionP.get());
    const std::time_t theTime = 1715000000;
    theInsert.AddTable("T_STMT");
    theInsert.SetInt("T_STMT.ID", 1);
    theInsert.SetNow("T_STMT.TS");
    theInsert.Execute();
    // The first execution used only literals and cleared the statement, so the table has to be
    // added again.
    theInsert.AddTable("T_STMT");
    theInsert.SetInt("T_STMT.ID", 2);
    theInsert.SetTimeLiteral("T_STMT.TS", &theTime);
    theInsert.Execute();
    const std::string theDayAfter = LocalToday();
    // The 13 characters are "1|", the ten of the date and the blank before the time of day.
    const std::string theRows = CommittedRows("ID, TS");
    // Midnight may pass during the insert.
    const std::string theWritten = theRows.substr(0, 13);
    EXPECT_TRUE(theWritten == "1|" + theDayBefore + " " || theWritten == "1|" + theDayAfter + " ") << theRows;
    EXPECT_NE(theRows.find("\n2|2024-05-06 12:53:20\n"), std::string::npos) << theRows;
}

// Adds four rows with NUM ten times the ID. The base SetUp must run first, since it creates the
// table. The client inserts the rows, so they are there before a test's own transaction writes
// anything.
class StatementChangeTest : public StatementWriteTest {
protected:
    void SetUp() override
    {
        StatementWriteTest::SetUp();
        Database().RunClient("INSERT INTO T_STMT (ID, NUM) VALUES (1, 10), (2, 20), (3, 30), (4, 40);");
    }
};

TEST_F(StatementChangeTest, AnUpdateOfLiteralsWritesTheSetListAndClearsItself)
{
    SQLUpdateStatement theUpdate(itsConnectionP.get());
    theUpdate.AddTable("T_STMT");
    theUpdate.SetInt("T_STMT.NUM", 1);
    theUpdate.SetInt("T_STMT.REF", 2);
    SQLAppendInt(SQLAppendText(theUpdate.GetWhereText(), "T_STMT.ID = "), 3);
    // Building the text separately lets the test read it, because Execute empties it. The SET list
    // drops the table name from each column, while the condition stays as the caller wrote it.
    theUpdate.BuildText();
    EXPECT_STREQ(theUpdate.GetSQLText(), "UPDATE T_STMT SET NUM=1,REF=2 WHERE T_STMT.ID = 3");
    theUpdate.Execute();
    EXPECT_TRUE(theUpdate.GetAssignments().empty());
    EXPECT_STREQ(theUpdate.GetWhereText(), "");
    EXPECT_EQ(CommittedRows("ID, NUM, REF", "ID = 3"), "3|1|2\n");
}

// The parameters follow the placeholders of the text, whichever was bound first.
TEST_F(StatementChangeTest, AnUpdateWithParametersRunsAgainWithTheVariablesNewValues)
{
    SQLUpdateStatement theUpdate(itsConnectionP.get());
    std::int32_t theKey = 1, theValue = 100;
    theUpdate.AddTable("T_STMT");
    theUpdate.GetWhereText() += "ID = ";
    // The key is bound first and becomes :1, yet it stands after :2 in the text. If values were
    // passed in binding order to a driver that counts placeholders by position, the first run
    // would set NUM to 1 where ID is 100 and change no row.
    SQLAppendBoundInt(theUpdate.GetWhereText(), &theKey);
    theUpdate.BindInt("T_STMT.NUM", &theValue);
    theUpdate.Execute();
    theKey = 2;
    theValue = 200;
    theUpdate.Execute();
    EXPECT_EQ(std::string(theUpdate.GetSQLText()), Database().Placeholders("UPDATE T_STMT SET NUM=:2 WHERE ID = :1"));
    EXPECT_EQ(CommittedRows("ID, NUM"), "1|100\n2|200\n3|30\n4|40\n");
}

TEST_F(StatementChangeTest, ADeleteThroughAnInListAndADeleteOfNoRow)
{
    SQLDeleteStatement theDelete(itsConnectionP.get());
    theDelete.AddTable("T_STMT");
    theDelete.GetWhereText() += "ID";
    // The ID 99 has no row and is simply not matched, so rows 1 and 3 go and rows 2 and 4 stay.
    SQLAppendIdInList(theDelete.GetWhereText(), {1, 3, 99}, true, "ID");
    theDelete.Execute();
    EXPECT_STREQ(theDelete.GetTableList(), "") << "cleared after executing";
    theDelete.AddTable("T_STMT");
    theDelete.GetWhereText() += "ID = 1000";
    // Over ODBC a delete that matches no row can return SQL_NO_DATA, which must not be raised as
    // an error.
    EXPECT_NO_THROW(theDelete.Execute());
    EXPECT_EQ(CommittedRows("ID"), "2\n4\n");
}

// A quote or a semicolon in a value, bound or written as a literal, is stored as it is.
TEST_F(StatementChangeTest, QuotesAndSemicolonsAreStoredAsData)
{
    // Pasted unescaped into a statement, the quotes would end the literal, the DELETE would follow
    // as a statement of its own, and the dashes would comment out the rest.
    const char* const theValueP = "O'Brien'); DELETE FROM T_STMT; --";
    char theBuffer[64];
    std::strcpy(theBuffer, theValueP);
    SQLUpdateStatement theUpdate(itsConnectionP.get());
    theUpdate.AddTable("T_STMT");
    theUpdate.SetString("T_STMT.TXT", theValueP);
    theUpdate.GetWhereText() += "ID = 1";
    theUpdate.Execute();
    theUpdate.AddTable("T_STMT");
    theUpdate.BindString("T_STMT.TXT", theBuffer, sizeof theBuffer);
    theUpdate.GetWhereText() += "ID = 2";
    theUpdate.Execute();
    EXPECT_EQ(CommittedRows("ID, TXT", "TXT IS NOT NULL"),
              std::string("1|") + theValueP + "\n2|" + theValueP + "\n");
    // All four rows remain, so the DELETE inside the value never ran.
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM T_STMT;"), "4\n");
}

// GetText describes the statement without executing it. A bound assignment shows its placeholder
// and current value, as in :1 (5), a literal shows as written, and the values bound in the
// condition are listed after it.
TEST_F(StatementChangeTest, TheDetailedTextShowsTheAssignmentsAndTheWhereValues)
{
    SQLUpdateStatement theUpdate(itsConnectionP.get());
    std::int32_t theValue = 5, theKey = 2;
    theUpdate.AddTable("T_STMT");
    theUpdate.BindInt("T_STMT.NUM", &theValue);
    theUpdate.SetString("T_STMT.TXT", "x");
    theUpdate.GetWhereText() += "ID = ";
    SQLAppendBoundInt(theUpdate.GetWhereText(), &theKey);
    MCString theText;
    theUpdate.GetText(theText, false);
    EXPECT_EQ(std::string(theText),
              Database().Placeholders("UPDATE\nTABLE(S): T_STMT\nFIELDS ASSIGNATION:\n\tT_STMT.NUM = :1 (5)\n\tT_STMT.TXT = 'x'\n"
                                      "WHERE CLAUSE: ID = :2\nBINDED WHERE VARIABLES:\n\t2\n"));
}

} // namespace
