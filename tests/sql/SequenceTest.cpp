/*
 * Tests how blocks of IDs are reserved in M_SEQUENCE, whose CURVAL holds the next free ID of a
 * table. Reservations go through itsSequenceP, obtained from the main connection: on PostgreSQL it
 * is a child that commits by itself, on SQLite the reservation belongs to the main connection's
 * transaction. Tests that run on both therefore commit itsConnectionP before they read CURVAL back
 * with the client. Tests of behaviour that differs skip themselves on the other database.
 */
#include "DatabaseFixture.h"
#include "SQLException.h"
#include "SQLTestQueries.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Gives each test a new connection and its sequence connection, after the rows and tables left by
// earlier tests are removed.
class SequenceTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The tests of one program share its database: each starts from the seeded rows.
        Database().RunClient("DELETE FROM M_SEQUENCE WHERE TABLENAME NOT IN ('M_SYSPARAM', 'M_INTERPARAM', 'M_NOTE');"
                             "DROP TABLE IF EXISTS T_WIDGET; DROP TABLE IF EXISTS T_EMPTY;");
        itsConnectionP = Database().Connect();
        itsSequenceP = itsConnectionP->GetSequenceConnection();
    }

    // The name is compared as written, so it must be in upper case like the stored names. The
    // result keeps the client's line end, hence the "\n" in the expected texts.
    std::string CurVal(const char* prmTableP)
    {
        return Database().RunClient(std::string("SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = '") + prmTableP + "';");
    }

    std::string CurValAfterARolledBackReservation();

    std::unique_ptr<DatabaseConnection> itsConnectionP;
    // Not owned: it comes from itsConnectionP and is not deleted here.
    DatabaseConnection* itsSequenceP = nullptr;
};

TEST_F(SequenceTest, ReservesABlockFromCurVal)
{
    Database().RunClient("INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES ('M_ITEM', 100);");
    // The call returns the old CURVAL as the first ID and moves CURVAL past the block: 5 from 100
    // gives 100 to 104 and leaves 105, where the next block starts. The table name matches in any
    // case.
    EXPECT_EQ(itsSequenceP->GetNextSequenceNumber("m_item", 5).Value(), 100);
    itsConnectionP->Commit();
    EXPECT_EQ(CurVal("M_ITEM"), "105\n");
    EXPECT_EQ(itsSequenceP->GetNextSequenceNumber("M_Item", 1).Value(), 105);
}

// A table without a row gets one: its IDs start above those already in the table.
TEST_F(SequenceTest, ATableWithoutARowStartsAboveItsLargestID)
{
    Database().RunClient("CREATE TABLE T_WIDGET (WIDGETID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10));"
                         "INSERT INTO T_WIDGET VALUES (7, 'a'), (41, 'b');"
                         "CREATE TABLE T_EMPTY (EMPTYID INTEGER NOT NULL PRIMARY KEY);");
    struct Case {
        const char* itsTableP;
        std::int32_t itsFirst;
        const char* itsCurValP;
    };
    // The largest WIDGETID is 41, so the block of 3 is 42 to 44 and CURVAL becomes 45. An empty
    // table and a name without a table both start at 1 and leave 4.
    const Case theCases[] = {
        {"t_widget", 42, "45\n"},
        {"T_EMPTY", 1, "4\n"},
        {"T_NOSUCHTABLE", 1, "4\n"},
    };
    for (const Case& theCase : theCases) {
        EXPECT_EQ(itsSequenceP->GetNextSequenceNumber(theCase.itsTableP, 3).Value(), theCase.itsFirst)
            << theCase.itsTableP;
        itsConnectionP->Commit();
        EXPECT_EQ(CurVal(MCToUpperCopy(theCase.itsTableP)), theCase.itsCurValP) << theCase.itsTableP;
    }
}

TEST_F(SequenceTest, ReleaseGivesBackOnlyWhenNoOneReservedSince)
{
    Database().RunClient("INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES ('M_ITEM', 100);");
    const std::int32_t theFirst = itsSequenceP->GetNextSequenceNumber("M_ITEM", 50).Value();
    // The second argument is the end of the block as reserved, the third the first ID not used.
    // CURVAL is still 150, so it goes back to 103 and the IDs 100 to 102 stay taken.
    EXPECT_TRUE(itsConnectionP->ReleaseSequenceNumbers("M_ITEM", theFirst + 50, theFirst + 3));
    itsConnectionP->Commit();
    EXPECT_EQ(CurVal("M_ITEM"), "103\n");

    const std::int32_t theNext = itsSequenceP->GetNextSequenceNumber("M_ITEM", 50).Value();
    itsConnectionP->Commit();
    // Plays another session that reserves 10 IDs: CURVAL goes from 153 to 163. The release expects
    // 153, so it returns false and changes nothing; going back to 103 would hand out the other
    // session's IDs again.
    Database().RunClient("UPDATE M_SEQUENCE SET CURVAL = CURVAL + 10 WHERE TABLENAME = 'M_ITEM';");
    EXPECT_FALSE(itsConnectionP->ReleaseSequenceNumbers("M_ITEM", theNext + 50, theNext));
    itsConnectionP->Commit();
    EXPECT_EQ(CurVal("M_ITEM"), "163\n");
}

// M_ITEM's CURVAL after a reservation of 5 from 100 inside a transaction that
// rolls back.
std::string SequenceTest::CurValAfterARolledBackReservation()
{
    Database().RunClient("INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES ('M_ITEM', 100);");
    // Gives the transaction a change of its own. The count of 0 after the roll-back proves that
    // the transaction was really undone, whatever happened to CURVAL.
    ExecuteText(*itsConnectionP, "INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (904, 1, 'd')");
    EXPECT_EQ(itsSequenceP->GetNextSequenceNumber("M_ITEM", 5).Value(), 100);
    itsConnectionP->Rollback();
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM M_NOTE WHERE NOTEID = 904;"), "0\n");
    return CurVal("M_ITEM");
}

TEST_F(SequenceTest, PostgreSQLReservationCommitsOnTheChildAtOnce)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "SQLite reserves inside the transaction (SQLiteReservationJoinsTheTransaction)";
    EXPECT_EQ(CurValAfterARolledBackReservation(), "105\n");
}

// No child on SQLite: the roll-back gives the block back.
TEST_F(SequenceTest, SQLiteReservationJoinsTheTransaction)
{
    if (Database().IsPostgreSQL())
        GTEST_SKIP() << "PostgreSQL reserves on the child (PostgreSQLReservationCommitsOnTheChildAtOnce)";
    EXPECT_EQ(CurValAfterARolledBackReservation(), "100\n");
}

// The reservation is one statement that waits for a row another session holds
// at most the lock time-out, then fails with the lock error.
TEST_F(SequenceTest, PostgreSQLWaitsForALockedRowAtMostTheLockTimeOut)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "SQLite reserves inside the connection's own transaction, with its busy time-out";
    Database().RunClient("INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES ('M_ITEM', 100);");
    const std::unique_ptr<DatabaseConnection> theOtherP = Database().Connect(false, true);
    // Setting CURVAL to itself locks the row without changing it; the lock lasts until theOtherP
    // rolls back.
    ExecuteText(*theOtherP, "UPDATE M_SEQUENCE SET CURVAL = CURVAL WHERE TABLENAME = 'M_ITEM'");
    const auto theStart = std::chrono::steady_clock::now();
    try {
        itsSequenceP->GetNextSequenceNumber("M_ITEM", 5);
        FAIL() << "the locked row was reserved";
    } catch (const SQLException& prmError) {
        EXPECT_TRUE(prmError.IsLockTimeout()) << prmError.what();
    }
    // A lower bound only: it shows that the statement waited for the lock instead of failing at
    // once.
    EXPECT_GE(std::chrono::steady_clock::now() - theStart, std::chrono::milliseconds(1500));
    theOtherP->Rollback();
    // The sequence connection is usable after the error, and the failed attempt took no IDs: the
    // block still starts at 100.
    EXPECT_EQ(itsSequenceP->GetNextSequenceNumber("M_ITEM", 5).Value(), 100);
    EXPECT_EQ(CurVal("M_ITEM"), "105\n");
}

// Its commit need not wait for the disk: a durable commit of rows that use the
// IDs flushes the log up to the reservation.
TEST_F(SequenceTest, PostgreSQLReservesOnAChildThatCommitsAsynchronously)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "SQLite has no child: the reservation commits with the connection";
    EXPECT_EQ(QueryText(*itsSequenceP, "SHOW synchronous_commit"), "off");
    EXPECT_EQ(QueryText(*itsConnectionP, "SHOW synchronous_commit"), "on");
}

TEST_F(SequenceTest, ARangeThatWouldOverflowIsRefused)
{
    Database().RunClient("INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES ('M_ITEM', 2147483600);");
    // 2147483600 + 50 is 2147483650, 3 above the largest 32-bit signed integer. The refusal must
    // leave CURVAL as it was, which the last line checks.
    EXPECT_THROW(itsSequenceP->GetNextSequenceNumber("M_ITEM", 50), SQLException);
    itsConnectionP->Rollback();
    EXPECT_EQ(CurVal("M_ITEM"), "2147483600\n");
}

} // namespace
