/*
 * Checks that a nullable long keeps its value, null indicator and indicator kind in step, and that
 * indicator words are read by the kind then in force. The kind is process-wide: tests set it
 * directly or through a scoped DatabaseConnection. A value picks the kind up when it is built or
 * assigned and keeps it until the next assignment.
 */
#include "DatabaseConnection.h"
#include "SQLNullIndicator.h"
#include "SQLNullableLong.h"

#include <gtest/gtest.h>

namespace {

// Restores the process-wide indicator kind after a test changed it.
class NullableValueTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so the ODBC kind or the unknown kind 7 does not leak into
    // the next test.
    void TearDown() override { SQLSetIndicatorKind(SQLDBMS_ORACLE); }
};

TEST_F(NullableValueTest, DefaultIsTheNullIDUnderBothKinds)
{
    const SQLNullableLong theID;
    EXPECT_EQ(theID.Value(), -1);
    EXPECT_TRUE(theID.IsNull());
    for (const int theKind : {SQLDBMS_ORACLE, SQLDBMS_ODBC}) {
        SQLSetIndicatorKind(theKind);
        EXPECT_TRUE(SQLIsNullIndicator(theID.Indicator())) << theKind;
    }
}

TEST_F(NullableValueTest, AssignmentSetsTheIndicatorFromTheValue)
{
    SQLSetIndicatorKind(SQLDBMS_ODBC);
    SQLNullableLong theID(5);
    EXPECT_FALSE(SQLIsNullIndicator(theID.Indicator()));
    // Zero is an ordinary value; -1 is the one that turns the indicator to null.
    theID.Assign(0);
    EXPECT_FALSE(SQLIsNullIndicator(theID.Indicator()));
    theID = -1;
    EXPECT_TRUE(SQLIsNullIndicator(theID.Indicator()));
    EXPECT_TRUE(theID.IsNull());
}

TEST_F(NullableValueTest, KindFollowsTheDefaultConnectionAtEachAssignment)
{
    SQLNullableLong theID(1);
    EXPECT_EQ(theID.DBMSIndex(), SQLDBMS_ORACLE);
    {
        DatabaseConnection theConnection(true, SQLDBMS_ODBC, true);
        // Opening the connection leaves an existing value alone. Its kind moves at the next
        // Assign.
        EXPECT_EQ(theID.DBMSIndex(), SQLDBMS_ORACLE);
        theID.Assign(2);
        EXPECT_EQ(theID.DBMSIndex(), SQLDBMS_ODBC);
        EXPECT_EQ(SQLNullableLong().DBMSIndex(), SQLDBMS_ODBC);
    }
    // The connection ended with its block, so this assignment picks up the Oracle kind again.
    theID.Assign(3);
    EXPECT_EQ(theID.DBMSIndex(), SQLDBMS_ORACLE);
}

TEST_F(NullableValueTest, CopiesTakeAllThreeWordsAndComparisonTakesTheValue)
{
    SQLNullableLong theSource;
    {
        DatabaseConnection theConnection(true, SQLDBMS_ODBC, true);
        theSource.Assign(42);
    }
    SQLNullableLong theCopy(7);
    // The ODBC connection is gone by now, so the ODBC kind expected below can come from the source
    // alone, not from the kind in force.
    theCopy = theSource;
    EXPECT_EQ(theCopy.Value(), 42);
    EXPECT_EQ(theCopy.DBMSIndex(), SQLDBMS_ODBC);
    EXPECT_EQ(theCopy.Indicator(), theSource.Indicator());
    EXPECT_TRUE(theCopy == SQLNullableLong(42));
    EXPECT_FALSE(theCopy == SQLNullableLong(43));
}

TEST_F(NullableValueTest, IndicatorsReadPerKind)
{
    struct Case {
        SQLIndicator itsWord;
        bool itsOracleNull;
        bool itsODBCNull;
    };
    // The Oracle kind reads the low 16 bits as a signed number, so 0xFFFF is -1, and it takes -2
    // for null as well. The ODBC kind takes -1 over the whole word.
    const Case theCases[] = {
        {-1, true, true},
        {0, false, false},
        {0xFFFF, true, false}, // Oracle's 16-bit -1 with clear high bits
        {-2, true, false},
        {5, false, false},
    };
    for (const Case& theCase : theCases) {
        SQLSetIndicatorKind(SQLDBMS_ORACLE);
        EXPECT_EQ(SQLIsNullIndicator(theCase.itsWord), theCase.itsOracleNull) << theCase.itsWord;
        SQLSetIndicatorKind(SQLDBMS_ODBC);
        EXPECT_EQ(SQLIsNullIndicator(theCase.itsWord), theCase.itsODBCNull) << theCase.itsWord;
    }
}

TEST_F(NullableValueTest, AnUnknownKindLeavesIndicatorsAlone)
{
    SQLSetIndicatorKind(7);
    SQLIndicator theWord = 3;
    SQLSetNullIndicator(theWord);
    EXPECT_EQ(theWord, 3);
    SQLSetNotNullIndicator(theWord);
    EXPECT_EQ(theWord, 3);
    EXPECT_FALSE(SQLIsNullIndicator(-1));
    // The same two calls under a known kind now write -1 and 0, so the 3 kept above was due to the
    // kind.
    SQLSetIndicatorKind(SQLDBMS_ODBC);
    SQLSetNullIndicator(theWord);
    EXPECT_EQ(theWord, -1);
    SQLSetNotNullIndicator(theWord);
    EXPECT_EQ(theWord, 0);
}

} // namespace
