/*
 * Runs SQLSelectStatement against the table T_STMT and checks both directions of binding: result
 * columns into variables, and variables into the parameters of the WHERE text. A test adds tables
 * and columns, appends conditions to GetWhereText, then calls Execute and Fetch; the bound
 * variables are filled by Fetch, so they have to live as long as the select is used. Every test
 * starts with one row of values and one row of NULLs. StatementIDSelect shortens the tests that
 * only ask which ID a condition finds.
 */
#include "SQLBindingBuilders.h"
#include "SQLException.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "StatementTestTable.h"
#include "WallClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// The same moment as the TS literal inserted by SetUp; the two must be changed together, as must
// theRowBytes and the hex digits there.
const std::time_t theRowTime = WallClock(2024, 5, 6, 7, 8, 9);
// Holds a zero byte, so code that stops at a terminator instead of using the length would lose the
// last two bytes.
const unsigned char theRowBytes[] = {0x01, 0x00, 0xFE, 0x27};

class StatementSelectTest : public StatementTest {
protected:
    // The base SetUp has to run first, since the inserts need T_STMT and nothing here creates it.
    // Row 1 has a value in every column, with two trailing blanks in TXT; row 2 has only its ID,
    // which leaves the other columns NULL.
    void SetUp() override
    {
        StatementTest::SetUp();
        // PostgreSQL reads X'...' as a bit string, not as bytes, so it needs decode.
        const std::string theBytes = Database().IsPostgreSQL() ? "decode('0100fe27', 'hex')" : "X'0100FE27'";
        Database().RunClient("INSERT INTO T_STMT VALUES (1, 'abc  ', 42, 2000000000, 2.5, '2024-05-06 07:08:09', 77, "
                             + theBytes + "); INSERT INTO T_STMT (ID) VALUES (2);");
    }
};

// Every result-column bind, on a row of values and on a row of NULLs; the
// second execution reuses the prepared text with the variable's new value.
TEST_F(StatementSelectTest, EveryColumnTypeReadsValuesAndNulls)
{
    SQLSelectStatement theSelect(itsConnectionP.get());
    char theText[41] = "x";
    // The starting values differ from what the row should give, so a variable that is never
    // written shows up.
    std::int32_t theInt = 0, theLong = 0, theIntFromID = 123;
    const std::int32_t theIntDefault = -5, theLongDefault = -9;
    std::uint32_t theUnsigned = 0;
    const std::uint32_t theUnsignedDefault = 7;
    double theDouble = 0, theDoubleWithDefault = 0;
    const double theDoubleDefault = -1.5;
    SQLIntWithIndicator thePair;
    SQLDateTime theDate(itsConnectionP.get());
    SQLNullableLong theID;
    unsigned char theBytes[8] = {};
    std::time_t theTime = 1;
    theSelect.AddTable("T_STMT");
    theSelect.BindString("T_STMT.TXT", theText, sizeof theText);
    // The last argument points to the value that the variable gets for a NULL. BindDoubleDefault
    // takes it directly instead of through a pointer.
    theSelect.BindInt("T_STMT.NUM", &theInt, &theIntDefault);
    // One column may be bound more than once, each time to a variable of another type: NUM, REF,
    // DBL and TS all appear twice in this select.
    theSelect.BindNullableInt("T_STMT.NUM", &thePair);
    theSelect.BindULong("T_STMT.UNUM", &theUnsigned, &theUnsignedDefault);
    theSelect.BindLong("T_STMT.REF", &theLong, &theLongDefault);
    theSelect.BindDouble("T_STMT.DBL", &theDouble, &theDoubleDefault);
    theSelect.BindDoubleDefault("T_STMT.DBL", &theDoubleWithDefault, 8.25);
    theSelect.BindDate("T_STMT.TS", &theDate);
    theSelect.BindNullableLong("T_STMT.REF", &theID);
    theSelect.BindBinary("T_STMT.BIN", theBytes, sizeof theBytes);
    theSelect.BindTime("T_STMT.TS", &theTime);
    theSelect.BindIntFromNullableLong("T_STMT.REF", &theIntFromID);
    std::int32_t theKey = 1;
    theSelect.GetWhereText() += "T_STMT.ID = ";
    // Binds the address of theKey, not its value 1. That is why setting theKey to 2 further down
    // and executing again is enough to read the other row.
    SQLAppendBoundInt(theSelect.GetWhereText(), &theKey);

    theSelect.Execute();
    ASSERT_TRUE(theSelect.Fetch());
    // The column holds 'abc  '; the trailing blanks are cut when the text is read.
    EXPECT_STREQ(theText, "abc");
    EXPECT_EQ(theInt, 42);
    EXPECT_EQ(thePair.itsValue, 42);
    // The address of an indicator identifies the column bound with it; a plain number identifies a
    // column by its position.
    EXPECT_FALSE(theSelect.IsColumnNull(&thePair.itsIndicator));
    EXPECT_FALSE(theSelect.IsColumnNull(3));
    EXPECT_EQ(theUnsigned, 2000000000u);
    EXPECT_EQ(theLong, 77);
    EXPECT_EQ(theDouble, 2.5);
    EXPECT_EQ(theDoubleWithDefault, 2.5);
    EXPECT_EQ(theDate.GetTime(), theRowTime);
    EXPECT_EQ(theID.Value(), 77);
    EXPECT_FALSE(theID.IsNull());
    // Compares the 4 bytes of the value, not the whole buffer of 8.
    EXPECT_EQ(std::memcmp(theBytes, theRowBytes, sizeof theRowBytes), 0);
    // The long buffer is the caller's own array, not a copy: the pointers themselves are equal.
    EXPECT_EQ(theSelect.GetLongBuffer(), theBytes);
    EXPECT_EQ(theTime, theRowTime);
    EXPECT_EQ(theIntFromID, 77);
    EXPECT_FALSE(theSelect.Fetch());

    theKey = 2;
    // The first row left 77 here. Set back to 123, the variable shows below whether a NULL touches
    // it.
    theIntFromID = 123;
    theSelect.Execute();
    ASSERT_TRUE(theSelect.Fetch());
    EXPECT_STREQ(theText, "");
    EXPECT_EQ(theInt, theIntDefault);
    // This bind has no default argument: for a NULL the value becomes -1, and the indicator tells
    // that apart from a real -1.
    EXPECT_EQ(thePair.itsValue, -1);
    EXPECT_TRUE(theSelect.IsColumnNull(&thePair.itsIndicator));
    EXPECT_TRUE(theSelect.IsColumnNull(2)) << "a number names a column, never an indicator";
    EXPECT_TRUE(theSelect.IsColumnNull(3));
    EXPECT_EQ(theUnsigned, theUnsignedDefault);
    EXPECT_EQ(theLong, theLongDefault);
    EXPECT_EQ(theDouble, theDoubleDefault);
    EXPECT_EQ(theDoubleWithDefault, 8.25);
    EXPECT_TRUE(theDate.IsNull());
    EXPECT_TRUE(theID.IsNull());
    EXPECT_EQ(theTime, 0);
    EXPECT_EQ(theIntFromID, 123) << "a NULL leaves the int as it was";
    EXPECT_FALSE(theSelect.Fetch());
}

TEST_F(StatementSelectTest, NoRowGivesTheNullValues)
{
    SQLSelectStatement theSelect(itsConnectionP.get());
    // The 99 here and "left over" below must both be overwritten although Fetch returns false. A
    // caller that reads its variables after an empty result gets the defaults, not the values of
    // an earlier row.
    std::int32_t theCurVal = 99;
    const std::int32_t theZero = 0;
    char theName[20] = "left over";
    theSelect.AddTable("M_Sequence");
    theSelect.BindInt("M_Sequence.Curval", &theCurVal, &theZero);
    theSelect.BindString("M_Sequence.TableName", theName, sizeof theName);
    SQLAppendText(theSelect.GetWhereText(), "M_Sequence.TableName = 'NO SUCH TABLE'");
    theSelect.Execute();
    EXPECT_FALSE(theSelect.Fetch());
    EXPECT_EQ(theCurVal, 0);
    EXPECT_STREQ(theName, "");
}

// One parameter of each bound-value type finds the row of values.
TEST_F(StatementSelectTest, EveryParameterTypeMatchesItsColumn)
{
    char theText[] = "abc";
    std::int32_t theInt = 42, theLong = 77;
    std::uint32_t theUnsigned = 2000000000u;
    double theDouble = 2.5;
    // With the indicator at 0 the pair is sent as the value 42, not as NULL.
    SQLIntWithIndicator thePair{42, 0};
    SQLNullableLong theID(77);
    unsigned char theBytes[sizeof theRowBytes];
    std::memcpy(theBytes, theRowBytes, sizeof theBytes);
    std::time_t theTime = theRowTime;
    struct Case {
        const char* itsConditionP;
        void* itsDataP;
        SQLBoundType itsType;
        std::int32_t itsLength;
    };
    // Only the text gives its buffer size, 4 with the terminator; the types of fixed size pass -1.
    // RTRIM is needed because the stored text ends in blanks.
    const Case theCases[] = {
        {"RTRIM(TXT) = ", theText, SQLBOUND_TEXT, sizeof theText},
        {"NUM = ", &theInt, SQLBOUND_INT, -1},
        {"UNUM = ", &theUnsigned, SQLBOUND_ULONG, -1},
        {"DBL = ", &theDouble, SQLBOUND_DOUBLE, -1},
        {"REF = ", &theID, SQLBOUND_NULLABLELONG, -1},
        {"NUM = ", &thePair, SQLBOUND_INTINDICATOR, -1},
        {"TS = ", &theTime, SQLBOUND_TIME, -1},
        {"REF = ", &theLong, SQLBOUND_LONG, -1},
    };
    for (const Case& theCase : theCases) {
        // A new select for each case keeps its condition and its single parameter apart from the
        // other cases.
        StatementIDSelect theSelect(itsConnectionP.get());
        SQLWhereText& theWhere = theSelect.itsSelect.GetWhereText();
        theWhere += theCase.itsConditionP;
        // The call registers the variable with theWhere and returns the placeholder, which the
        // caller has to append itself. Both steps must go to the same text, or placeholder and
        // parameter no longer belong together.
        theWhere += SQLBindPlaceholder(theWhere, theCase.itsDataP, theCase.itsType, theCase.itsLength);
        EXPECT_EQ(theSelect.FirstID(), 1) << theCase.itsConditionP << theCase.itsType;
    }
}

TEST_F(StatementSelectTest, ALongBinaryParameterMatchesItsColumn)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "Oracle binds a long value only to write it into a column (OracleKindTest)";
    unsigned char theBytes[sizeof theRowBytes];
    std::memcpy(theBytes, theRowBytes, sizeof theBytes);
    StatementIDSelect theSelect(itsConnectionP.get());
    SQLWhereText& theWhere = theSelect.itsSelect.GetWhereText();
    theWhere += "BIN = ";
    // The length must be given, because the bytes contain a zero and have no terminator.
    theWhere += SQLBindPlaceholder(theWhere, theBytes, SQLBOUND_BINARY, sizeof theBytes);
    EXPECT_EQ(theSelect.FirstID(), 1);
}

TEST_F(StatementSelectTest, TheBindingBuildersFindTheRow)
{
    StatementIDSelect theSelect(itsConnectionP.get());
    std::int32_t theNumber = 42;
    std::uint32_t theUnsigned = 2000000000u;
    SQLNullableLong theID(77);
    SQLDateTime theDate(itsConnectionP.get());
    theDate.SetTime(theRowTime);
    SQLWhereText& theWhere = theSelect.itsSelect.GetWhereText();
    theWhere += "NUM = ";
    SQLAppendBoundInt(theWhere, &theNumber);
    theWhere += " AND UNUM = ";
    SQLAppendBoundULong(theWhere, &theUnsigned);
    theWhere += " AND REF = ";
    SQLAppendBoundNullableLong(theWhere, &theID);
    theWhere += " AND TS = ";
    SQLAppendBoundDate(theWhere, &theDate);
    theWhere += " AND RTRIM(TXT) = ";
    // The MCString is a temporary that is gone before FirstID executes the select, so its text has
    // to be kept until then. The other builders are given addresses of variables that live to the
    // end of the test.
    SQLAppendBoundString(theWhere, MCString("abc"));
    // Parameters are numbered in the order in which they were appended. Placeholders turns the :1
    // form into the one that the database under test expects.
    EXPECT_EQ(std::string(theWhere), Database().Placeholders("NUM = :1 AND UNUM = :2 AND REF = :3 AND TS = :4 AND RTRIM(TXT) = :5"));
    EXPECT_EQ(theSelect.FirstID(), 1);
}

TEST_F(StatementSelectTest, ATextWithoutAnOwnerBindsNothing)
{
    // This text stands alone and belongs to no select that could hold the parameter. The builder
    // then adds nothing, not even a placeholder, so the condition stays incomplete.
    SQLWhereText theText;
    std::int32_t theValue = 1;
    theText += "A = ";
    SQLAppendBoundInt(theText, &theValue);
    EXPECT_STREQ(theText, "A = ");
}

// A quote or a semicolon, bound or written as a literal, is data.
TEST_F(StatementSelectTest, QuotesAndSemicolonsReachTheDatabaseAsData)
{
    // Pasted into a literal without doubling its quote, this value would end the literal after the
    // O and leave the rest to be read as SQL.
    const char* const theValueP = "O'Brien'; DROP TABLE T_STMT; --";
    Database().RunClient("INSERT INTO T_STMT (ID, TXT) VALUES (3, 'O''Brien''; DROP TABLE T_STMT; --');");
    // Two ways to the same row: the first sends the value as a parameter, the second writes it
    // into the statement as a literal with its quotes doubled.
    const std::function<void(SQLWhereText&)> theForms[] = {
        [&](SQLWhereText& prmWhere) { SQLAppendBoundString(prmWhere, MCString(theValueP)); },
        [&](SQLWhereText& prmWhere) { SQLAppendQuotedString(prmWhere, MCString(theValueP)); },
    };
    for (const auto& theForm : theForms) {
        StatementIDSelect theSelect(itsConnectionP.get());
        SQLAppendText(theSelect.itsSelect.GetWhereText(), "TXT = ");
        theForm(theSelect.itsSelect.GetWhereText());
        EXPECT_EQ(theSelect.FirstID(), 3);
    }
    // The two rows of SetUp and the one added here: the table still exists and no row was lost.
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM T_STMT;"), "3\n");
}

// IDs of several groups of an IN list, joined by OR, in one select.
TEST_F(StatementSelectTest, AnInListLongerThanOneGroupSelectsFromEveryGroup)
{
    // Fills the table with the IDs 1 to 1100, without gaps, so that each ID in the list below has
    // its row.
    Database().RunClient("DELETE FROM T_STMT;"
                         "WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N WHERE X < 1100) "
                         "INSERT INTO T_STMT (ID) SELECT X FROM N;");
    std::vector<std::int32_t> theIDs;
    // Takes the odd IDs, enough for two full groups and 10 more. The largest is 4 *
    // SQL_IN_LIST_GROUP_SIZE + 19, so the 1100 rows suffice up to a group size of 270; a larger
    // one needs more rows above.
    for (std::int32_t theID = 1; theIDs.size() < 2 * SQL_IN_LIST_GROUP_SIZE + 10; theID += 2)
        theIDs.push_back(theID);
    SQLSelectStatement theSelect(itsConnectionP.get());
    std::int32_t theCount = 0, theLargest = 0;
    const std::int32_t theZero = 0;
    theSelect.AddTable("T_STMT");
    theSelect.BindInt("COUNT(*)", &theCount, &theZero);
    theSelect.BindInt("MAX(ID)", &theLargest, &theZero);
    MCString& theWhere = theSelect.GetWhereText();
    // The column stands before the first group here and is passed again as the last argument,
    // since each further group after an OR needs it too. The parentheses keep the joined groups
    // together as one condition.
    theWhere += "(ID";
    SQLAppendIdInList(theWhere, theIDs, true, "ID");
    theWhere += ")";
    theSelect.Execute();
    ASSERT_TRUE(theSelect.Fetch());
    // The count shows that no group was lost and that no even ID got in; the maximum shows that
    // the last group was reached.
    EXPECT_EQ(theCount, static_cast<std::int32_t>(theIDs.size()));
    EXPECT_EQ(theLargest, theIDs.back());
}

TEST_F(StatementSelectTest, AClearedSelectIsFilledAndBuiltAnew)
{
    SQLSelectStatement theSelect(itsConnectionP.get());
    std::int32_t theValue = 0;
    const std::int32_t theNone = -1;
    theSelect.AddTable("T_STMT");
    theSelect.BindInt("NUM", &theValue, &theNone);
    // Set only to see what Clear does with it: DISTINCT is dropped, while the NOWAIT setting on
    // the next line is kept.
    theSelect.SetDistinct();
    theSelect.SetNoWait(false);
    SQLAppendText(theSelect.GetWhereText(), "ID = 1");
    theSelect.Execute();
    ASSERT_TRUE(theSelect.Fetch());
    EXPECT_EQ(theValue, 42);

    // Tables, columns and conditions are all gone after this, so each has to be added again before
    // the next Execute.
    theSelect.Clear();
    EXPECT_STREQ(theSelect.GetSQLText(), "");
    EXPECT_FALSE(theSelect.IsDistinct());
    EXPECT_FALSE(theSelect.IsNoWait()) << "the NOWAIT flag survives a clear";
    theSelect.AddTable("T_STMT");
    theSelect.BindInt("REF", &theValue, &theNone);
    SQLAppendText(theSelect.GetWhereText(), "ID = 1");
    theSelect.Execute();
    // The built text holds nothing of the first use: no NUM, no DISTINCT and no second condition.
    EXPECT_STREQ(theSelect.GetSQLText(), "SELECT REF FROM T_STMT WHERE ID = 1");
    int theRows = 1;
    ASSERT_TRUE(theSelect.FetchRows(theRows));
    // theValue still held 42 from the first use, so 77 can only come from the new bind to REF.
    EXPECT_EQ(theValue, 77);
}

// A select without parameters is sent again as text at every execution.
TEST_F(StatementSelectTest, ASelectWithoutParametersRunsAgain)
{
    SQLSelectStatement theSelect(itsConnectionP.get());
    std::int32_t theCount = 0;
    const std::int32_t theZero = 0;
    theSelect.AddTable("T_STMT");
    theSelect.BindInt("COUNT(*)", &theCount, &theZero);
    theSelect.Execute();
    ASSERT_TRUE(theSelect.Fetch());
    EXPECT_EQ(theCount, 2);
    Database().RunClient("INSERT INTO T_STMT (ID) VALUES (9);");
    // A new transaction: SQLite reads from the snapshot of the open one.
    itsConnectionP->Commit();
    // No Clear and no new binds: the same select counts again into the same variable, and the
    // added row makes it 3.
    theSelect.Execute();
    ASSERT_TRUE(theSelect.Fetch());
    EXPECT_EQ(theCount, 3);
}

TEST_F(StatementSelectTest, ADatabaseErrorCarriesTheStatementText)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "checks the ODBC form of the message; the client's message and code: OracleKindTest";
    SQLSelectStatement theSelect(itsConnectionP.get());
    std::int32_t theValue = 0;
    const std::int32_t theNone = -1;
    theSelect.AddTable("T_NO_SUCH_TABLE");
    theSelect.BindInt("A", &theValue, &theNone);
    // The unknown table is noticed by the database at Execute, not when it is added, so only that
    // call stands in the try block.
    try {
        theSelect.Execute();
        // Reached only if Execute does not throw. It records a failure without throwing an
        // SQLException, so the handler below is not entered by mistake.
        ADD_FAILURE() << "no error";
    } catch (const SQLException& prmError) {
        EXPECT_EQ(std::string(prmError.GetStatementText()), "SELECT A FROM T_NO_SUCH_TABLE");
        EXPECT_NE(std::string(prmError.GetMessage()).find("(Error: "), std::string::npos) << prmError.what();
    }
}

} // namespace
