/*
 * Checks how SQLDateTime turns a time_t into a database's form and back. A date's kind, Oracle or
 * ODBC, is settled when it is made: by the connection passed in, by the date it copies, or else by
 * a connection made earlier in the test, with Oracle's form when there is none. The kind decides
 * the buffer layout and the literal, so connections are made before the dates that depend on them.
 * Times count as UTC, whatever the host's zone.
 */
#include "DatabaseConnection.h"
#include "SQLDateTime.h"
#include "SQLException.h"
#include "SQLTextBuilders.h"
#include "ThrownText.h"
#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Widens the bytes to int, so they compare with a plain list and print as numbers. The date must
// be of the Oracle kind, whose buffer length is read.
std::vector<int> OracleBytes(const SQLDateTime& prmDate)
{
    return std::vector<int>(prmDate.Buffer(), prmDate.Buffer() + SQLDateTime::ORACLE_BUFFER_LENGTH);
}

TEST(DateTimeValueTest, TimeZeroIsNullOfBothKinds)
{
    // A named time_t selects the constructor for times; a bare 0 would also convert to a
    // connection pointer.
    const std::time_t theZero = 0;
    const SQLDateTime theOracle(theZero);
    EXPECT_TRUE(theOracle.IsNull());
    EXPECT_STREQ(theOracle.GetLiteral(), "NULL");
    EXPECT_EQ(theOracle.GetTime(), 0);
    DatabaseConnection theConnection(true, SQLDBMS_ODBC, true);
    SQLDateTime theODBC(theZero);
    EXPECT_STREQ(theODBC.GetLiteral(), "NULL");
    EXPECT_STREQ(theODBC.Format("%Y"), "");
    theODBC.SetTime(946684800);
    theODBC.SetNull();
    EXPECT_TRUE(theODBC.IsNull());
    EXPECT_EQ(theODBC.GetTime(), 0);
}

TEST(DateTimeValueTest, OracleDateBytesAndLiterals)
{
    const std::time_t theMillennium = 946684800;
    const std::time_t theEve = 946684799;
    const SQLDateTime theFirst(theMillennium);
    const SQLDateTime theLast(theEve);
    // Century and year are stored plus 100, and hour, minute and second plus 1: 1999 gives 119,
    // 199 and 23:59:59 gives 24, 60, 60, while midnight gives 1, 1, 1.
    EXPECT_EQ(OracleBytes(theFirst), (std::vector<int>{120, 100, 1, 1, 1, 1, 1}));
    EXPECT_EQ(OracleBytes(theLast), (std::vector<int>{119, 199, 12, 31, 24, 60, 60}));
    EXPECT_STREQ(theLast.GetLiteral(), "'31/12/1999 23:59:59'");
    EXPECT_EQ(theFirst.GetTime(), theMillennium);
    EXPECT_EQ(theLast.GetTime(), theEve);
}

TEST(DateTimeValueTest, ODBCTimestampLiteral)
{
    DatabaseConnection theConnection(true, SQLDBMS_ODBC, true);
    const std::time_t theMillennium = 946684800;
    const SQLDateTime theDate(theMillennium);
    EXPECT_STREQ(theDate.GetLiteral(), "{ts '2000-01-01 00:00:00'}");
    std::tm theFields{};
    ASSERT_TRUE(theDate.GetFields(theFields));
    EXPECT_EQ(theFields.tm_year, 100);
    EXPECT_EQ(theFields.tm_mon, 0);
    EXPECT_EQ(theFields.tm_mday, 1);
}

// A literal is written only for a date the library can write whole: outside
// that range it is refused, never written empty (which Oracle reads as NULL).
TEST(DateTimeValueTest, ADateOutsideTheLiteralRangeIsRefused)
{
    const DatabaseConnection theODBC(false, SQLDBMS_ODBC, true);
    const DatabaseConnection theOracle(false, SQLDBMS_ORACLE, true);
    // The first time is one second past the last one accepted below, the second lies before 1970,
    // and the third needs a time_t wider than 32 bits.
    const struct {
        std::time_t itsTime;
        const char* itsShownP;
    } theCases[] = {{2147397248, "2038-01-18 03:14:08"}, {-86400, "1969-12-31 00:00:00"},
                    {4102444800, "2100-01-01 00:00:00"}};
    for (const DatabaseConnection* theConnectionP : {&theODBC, &theOracle}) {
        for (const auto& theCase : theCases) {
            SQLDateTime theDate(theConnectionP);
            theDate.SetTime(theCase.itsTime);
            const std::string theText = ThrownText<SQLException>([&] { theDate.GetLiteral(); });
            EXPECT_NE(theText.find(theCase.itsShownP), std::string::npos) << theText;
            EXPECT_NE(theText.find("cannot be written"), std::string::npos) << theText;
            // A refused date must leave the statement text as it was, so nothing may be appended
            // before the literal has been made.
            MCString theSQL("D=");
            EXPECT_THROW(SQLAppendDate(theSQL, theDate), SQLException);
            EXPECT_STREQ(theSQL, "D=");
        }
        SQLDateTime theLast(theConnectionP);
        theLast.SetTime(2147397247);
        EXPECT_NE(theLast.GetLiteral().Find("03:14:07"), MCNPOS) << theLast.GetLiteral();
    }
}

TEST(DateTimeValueTest, TimesRoundTripInEveryZone)
{
    const DatabaseConnection theODBC(false, SQLDBMS_ODBC, true);
    const DatabaseConnection theOracle(false, SQLDBMS_ORACLE, true);
    for (const char* theZoneP : {"UTC", "Asia/Kolkata", "Europe/Paris", "America/New_York"}) {
        ScopedTimeZone theZone(theZoneP);
        for (const DatabaseConnection* theConnectionP : {&theODBC, &theOracle}) {
            // 1711846800 is 2024-03-31 01:00:00 UTC, the instant Paris goes over to summer time,
            // where a conversion through local time could be an hour out. The list starts at 1
            // because 0 means null.
            for (const std::time_t theTime : {std::time_t{1}, std::time_t{981173106}, std::time_t{1711846800},
                                              std::time_t{2147397247}}) {
                SQLDateTime theDate(theConnectionP);
                theDate.SetTime(theTime);
                EXPECT_EQ(theDate.GetTime(), theTime) << theZoneP;
                EXPECT_EQ(SQLDateTime(theDate).GetTime(), theTime) << theZoneP;
            }
        }
    }
}

TEST(DateTimeValueTest, CopyKeepsItsKindAndBufferLengthFollowsTheLastMade)
{
    DatabaseConnection theODBCConnection(false, SQLDBMS_ODBC, true);
    const SQLDateTime theODBC(&theODBCConnection);
    EXPECT_EQ(SQLDateTime::BufferLength(), SQLDateTime::ODBC_BUFFER_LENGTH);
    DatabaseConnection theOracleConnection(true, SQLDBMS_ORACLE, true);
    const SQLDateTime theOracle(&theOracleConnection);
    EXPECT_EQ(SQLDateTime::BufferLength(), SQLDateTime::ORACLE_BUFFER_LENGTH);
    // BufferLength is static and follows each construction, copying included: here it goes back
    // from Oracle's length to ODBC's. Read it before a date of another kind is made.
    const SQLDateTime theCopy(theODBC);
    EXPECT_EQ(theCopy.DBMSIndex(), SQLDBMS_ODBC);
    EXPECT_EQ(SQLDateTime::BufferLength(), SQLDateTime::ODBC_BUFFER_LENGTH);
}

TEST(DateTimeValueTest, SetFromTextAndSameDay)
{
    DatabaseConnection theConnection(true, SQLDBMS_ODBC, true);
    SQLDateTime theDate(&theConnection);
    EXPECT_TRUE(theDate.SetFromText("", "%Y-%m-%d"));
    EXPECT_TRUE(theDate.SetFromText("2001-02-03 04:05:06", "%Y-%m-%d %H:%M:%S"));
    EXPECT_STREQ(theDate.Format("%d/%m/%Y"), "03/02/2001");
    EXPECT_FALSE(theDate.SetFromText("", "%Y-%m-%d"));
    EXPECT_FALSE(theDate.SetFromText("2001-02-30", "%Y-%m-%d")); // does not format back
    SQLDateTime theMorning(&theConnection);
    SQLDateTime theEvening(&theConnection);
    theMorning.SetFromText("2001-02-03 01:00:00", "%Y-%m-%d %H:%M:%S");
    theEvening.SetFromText("2001-02-03 23:00:00", "%Y-%m-%d %H:%M:%S");
    EXPECT_TRUE(theMorning.IsSameDay(theEvening));
    // Only 23 hours after theMorning, yet another day: calendar dates are compared, not the
    // distance in time.
    theEvening.SetFromText("2001-02-04 00:00:00", "%Y-%m-%d %H:%M:%S");
    EXPECT_FALSE(theMorning.IsSameDay(theEvening));
}

} // namespace
