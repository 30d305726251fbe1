/*
 * Checks how fetched values reach the caller's variables and how time parameters are taken from
 * them, without a database. The tests play the driver: they write a value and its indicator where
 * a column points, run the conversion, then look at the caller's variable. Columns and parameters
 * keep pointers to those variables, so the variables have to outlive them.
 */
#include "SQLBoundValues.h"
#include "SQLNullIndicator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The driver's part, for the columns: write a value and its indicator.
class BoundValuesTest : public ::testing::Test {
protected:
    // The indicator kind is set by a free function and so outlasts the test object; TearDown puts
    // the Oracle kind in place for whatever runs next.
    void SetUp() override { SQLSetIndicatorKind(SQLDBMS_ODBC); }
    void TearDown() override { SQLSetIndicatorKind(SQLDBMS_ORACLE); }
};

TEST_F(BoundValuesTest, TextLosesItsTrailingBlanksAndReadsEmptyWhenNull)
{
    struct Case {
        const char* itsFetchedP;
        SQLIndicator itsIndicator;
        const char* itsExpectedP;
    };
    // The indicator is the fetched length, or -1 for NULL. The "stale" row shows that text left in
    // the buffer is cleared on NULL.
    const Case theCases[] = {
        {"AB   ", 5, "AB"}, {"A B", 3, "A B"}, {"   ", 3, ""}, {"", 0, ""}, {"stale", -1, ""},
    };
    for (const Case& theCase : theCases) {
        char theBuffer[16];
        std::strcpy(theBuffer, theCase.itsFetchedP);
        // The column works on theBuffer itself, so the blanks are cut in place.
        SQLBoundColumn theColumn(SQLBOUND_TEXT, theBuffer, sizeof theBuffer, SQLDBMS_ODBC);
        *theColumn.IndicatorP() = theCase.itsIndicator;
        theColumn.ConvertAfterFetch(true);
        EXPECT_STREQ(theBuffer, theCase.itsExpectedP) << '"' << theCase.itsFetchedP << '"';
    }
}

TEST_F(BoundValuesTest, AfterTheEndOfDataEveryColumnHoldsItsNullValue)
{
    // Each variable starts with a value that differs from its null value, so a column that was
    // skipped would show. The int output is the exception: it is expected to keep its 33.
    std::int32_t theInt = 5;
    double theDouble = 1.5;
    SQLDateTime theDate(static_cast<const DatabaseConnection*>(nullptr));
    theDate.SetTime(946684800);
    SQLNullableLong theID(12);
    SQLIntWithIndicator thePair{7, 0};
    std::time_t theTime = 99;
    std::int32_t theIntOutput = 33;

    std::vector<SQLBoundColumn> theColumns;
    theColumns.emplace_back(SQLBOUND_INT, &theInt, 0, SQLDBMS_ODBC);
    // Replaces the value a NULL gives this column, here -7.
    theColumns.back().SetNullDefault(std::int32_t{-7});
    theColumns.emplace_back(SQLBOUND_DOUBLE, &theDouble, 0, SQLDBMS_ODBC);
    theColumns.back().SetNullDefault(0.25);
    theColumns.emplace_back(SQLBOUND_DATETIME, &theDate, 0, SQLDBMS_ODBC);
    theColumns.emplace_back(SQLBOUND_NULLABLELONG, &theID, 0, SQLDBMS_ODBC);
    theColumns.emplace_back(SQLBOUND_INTINDICATOR, &thePair, 0, SQLDBMS_ODBC);
    theColumns.push_back(SQLBoundColumn::ForTime(&theTime, SQLDBMS_ODBC));
    theColumns.push_back(SQLBoundColumn::ForInt(&theIntOutput, SQLDBMS_ODBC));
    // False says that no row was fetched; the columns then take their null values although no
    // indicator was set.
    SQLConvertFetchedColumns(theColumns, false);

    EXPECT_EQ(theInt, -7);
    EXPECT_EQ(theDouble, 0.25);
    EXPECT_TRUE(theDate.IsNull());
    EXPECT_EQ(theID.Value(), -1);
    EXPECT_TRUE(SQLIsNullIndicator(theID.Indicator()));
    EXPECT_EQ(thePair.itsValue, -1);
    EXPECT_TRUE(SQLIsNullIndicator(thePair.itsIndicator));
    EXPECT_EQ(theTime, 0);
    EXPECT_EQ(theIntOutput, 33); // an int output is left alone on NULL
}

// Nine columns are pushed without a reserve, so the vector moves its elements as it grows. The
// pointers from Output() are taken only after the last push.
TEST_F(BoundValuesTest, ConvertingColumnsHandTheirValueOnAndSurviveTheArrayGrowing)
{
    std::time_t theTimes[8] = {};
    std::int32_t theInt = 0;
    std::vector<SQLBoundColumn> theColumns;
    theColumns.push_back(SQLBoundColumn::ForInt(&theInt, SQLDBMS_ODBC));
    for (std::time_t& theTime : theTimes)
        theColumns.push_back(SQLBoundColumn::ForTime(&theTime, SQLDBMS_ODBC));

    // The driver writes into the internal values the columns still point to.
    SQLNullableLong* theIDP = static_cast<SQLNullableLong*>(theColumns[0].Output());
    *theIDP->ValueP() = 42;
    *theIDP->IndicatorP() = 0;
    // Column 0 is the int, so column i serves theTimes[i - 1]: column 1 gets 946684801, which is
    // expected in theTimes[0].
    for (std::size_t i = 1; i < theColumns.size(); ++i) {
        auto* theDateP = static_cast<SQLDateTime*>(theColumns[i].Output());
        theDateP->SetTime(946684800 + static_cast<std::time_t>(i));
    }
    SQLConvertFetchedColumns(theColumns, true);
    EXPECT_EQ(theInt, 42);
    for (std::size_t i = 0; i < std::size(theTimes); ++i)
        EXPECT_EQ(theTimes[i], 946684801 + static_cast<std::time_t>(i));
}

TEST_F(BoundValuesTest, ATimeParameterCarriesTheCallersTimeAndEachCopyOwnsItsDate)
{
    // The parameter keeps the address of theTime, and each refresh reads it again: 946684800 gives
    // a date, 0 gives NULL. A parameter of another type has no time value.
    std::time_t theTime = 946684800;
    std::vector<SQLBindVariable> theParameters;
    theParameters.emplace_back(SQLBOUND_TIME, &theTime, -1);
    theParameters.emplace_back(SQLBOUND_INT, nullptr, -1);
    EXPECT_EQ(theParameters[1].TimeValue(), nullptr);
    SQLRefreshTimeParameters(theParameters);
    ASSERT_NE(theParameters[0].TimeValue(), nullptr);
    EXPECT_EQ(theParameters[0].TimeValue()->GetTime(), 946684800);
    EXPECT_FALSE(SQLIsNullIndicator(theParameters[0].TimeValue()->Indicator()));

    // The copy has a date of its own, so the second refresh, which turns the original to NULL,
    // leaves the copy at 946684800.
    const SQLBindVariable theCopy = theParameters[0];
    EXPECT_NE(theCopy.TimeValue(), theParameters[0].TimeValue());
    theTime = 0;
    SQLRefreshTimeParameters(theParameters);
    EXPECT_TRUE(theParameters[0].TimeValue()->IsNull());
    EXPECT_EQ(theCopy.TimeValue()->GetTime(), 946684800);
}

} // namespace
