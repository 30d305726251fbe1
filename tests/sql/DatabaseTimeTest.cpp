#include "DatabaseFixture.h"
#include "SQLDateTime.h"
#include "SQLTestQueries.h"
#include "SQLTransaction.h"
#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

class DatabaseTimeTest : public DatabaseTest {};

// The host's local wall clock now, counted as UTC.
std::time_t LocalWallClock()
{
    const std::time_t theNow = std::time(nullptr);
    std::tm theFields{};
    localtime_r(&theNow, &theFields);
    return timegm(&theFields);
}

// Each reading of the database lies between the host's readings before and
// after it; a second either way for a database that rounds to the second.
TEST_F(DatabaseTimeTest, AgreesWithTheHostsLocalWallClockInEveryZone)
{
    for (const char* theZoneP : {"UTC", "Asia/Tokyo", "America/New_York", "Australia/Adelaide"}) {
        ScopedTimeZone theZone(theZoneP);
        auto theConnectionP = Database().Connect();
        const std::time_t theBefore = LocalWallClock();
        const std::time_t theDefaultTime = GetDatabaseTime(nullptr).Value();
        const std::time_t theSessionTime = GetDatabaseTime(theConnectionP.get()).Value();
        const std::time_t theAfter = LocalWallClock();
        for (const std::time_t theDatabaseTime : {theDefaultTime, theSessionTime}) {
            EXPECT_GE(theDatabaseTime, theBefore - 1) << theZoneP;
            EXPECT_LE(theDatabaseTime, theAfter + 1) << theZoneP;
        }
    }
}

// Rules that compare with the database's now read it inside long transactions:
// it must be the time of the statement, not of the transaction's start.
TEST_F(DatabaseTimeTest, MovesOnInsideAnOpenTransaction)
{
    auto theConnectionP = Database().Connect();
    SQLTransaction theTransaction(theConnectionP.get());
    ExecuteText(*theConnectionP, "INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (904, 1, 'd')");
    const std::time_t theFirst = GetDatabaseTime(theConnectionP.get()).Value();
    ASSERT_NE(theFirst, 0);
    ASSERT_LE(theFirst, LocalWallClock() + 1) << "the database's clock runs ahead of the host's";
    // Once the host's clock has passed the first reading, so has the database's.
    while (LocalWallClock() <= theFirst)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GT(GetDatabaseTime(theConnectionP.get()).Value(), theFirst);
    EXPECT_TRUE(SQLTransaction::AnyOpen(theConnectionP.get()));
    EXPECT_EQ(QueryText(*theConnectionP, "SELECT count(*) FROM M_NOTE WHERE NOTEID = 904"), "1");
    theTransaction.Rollback();
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM M_NOTE WHERE NOTEID = 904;"), "0\n");
}

TEST_F(DatabaseTimeTest, IsZeroWithoutAConnection)
{
    EXPECT_EQ(DatabaseConnection::GetDefault(), nullptr);
    EXPECT_EQ(GetDatabaseTime().Value(), 0);
}

// The literal of an ODBC value is read by both databases as the same date.
TEST_F(DatabaseTimeTest, LiteralsRoundTripThroughTheDatabase)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "checks the ODBC date literal; Oracle's: OracleKindTest";
    auto theConnectionP = Database().Connect();
    const std::time_t theTime = 946684799;
    const SQLDateTime theDate(theTime);
    ASSERT_EQ(theDate.DBMSIndex(), Database().DBMSIndex());
    EXPECT_STREQ(theDate.GetLiteral(), "{ts '1999-12-31 23:59:59'}");
    ExecuteText(*theConnectionP,
                std::string("INSERT INTO M_OBJECTSLOG (TABLENAME, MODIFICATIONDATE, OBJECTNAME, OBJECTID, OBJECTINFO, "
                            "STATUS, TABLEACTION) VALUES ('M_ITEM', ")
                    + theDate.GetLiteral().CStr() + ", 'Item', 1, '', 0, 1)");
    const std::string theStored = QueryText(*theConnectionP, "SELECT MODIFICATIONDATE FROM M_OBJECTSLOG");
    EXPECT_EQ(theStored.substr(0, 19), "1999-12-31 23:59:59");
    SQLDateTime theRead(theConnectionP.get());
    EXPECT_TRUE(theRead.SetFromText(theStored.substr(0, 19).c_str(), "%Y-%m-%d %H:%M:%S"));
    EXPECT_EQ(theRead.GetTime(), theTime);
    EXPECT_EQ(QueryText(*theConnectionP, std::string("SELECT count(*) FROM M_OBJECTSLOG WHERE MODIFICATIONDATE = ")
                                             + theDate.GetLiteral().CStr()),
              "1");
}

} // namespace
