/*
 * Checks the functions that append literals, lists and ID conditions to SQL text, first by
 * comparing strings and then by running the text on a database. The builders extend the MCString
 * they are given and return it, so calls can be nested. Long ID lists are split into groups of
 * 254, and GroupSizes takes such a list apart again to verify the split. The database tests use a
 * table of the IDs 1 to 700, so that the count a query returns shows whether each group took part.
 */
#include "DatabaseFixture.h"
#include "MCStringText.h"
#include "ScopedLocale.h"
#include "SQLException.h"
#include "SQLTestQueries.h"
#include "SQLTextBuilders.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The IDs are consecutive, so a lost or repeated one shows up in GroupSize. prmLast must not be
// negative, since the cast would turn it into a huge size.
std::vector<std::int32_t> IDsFrom1To(std::int32_t prmLast)
{
    std::vector<std::int32_t> theIDs(static_cast<std::size_t>(prmLast));
    std::iota(theIDs.begin(), theIDs.end(), 1);
    return theIDs;
}

// The numbers of one group "(a,b,...)", checked to run from prmFirst.
std::size_t GroupSize(const std::string& prmGroup, std::int32_t prmFirst)
{
    std::size_t theCount = 0;
    std::size_t theStart = 0;
    while (theStart < prmGroup.size()) {
        // After the last number find returns npos, which min cuts to the end of the text. For
        // "255,256" the ends are 3 and 7, theStart then becomes 8, and the loop stops with a count
        // of 2.
        const std::size_t theEnd = std::min(prmGroup.find(',', theStart), prmGroup.size());
        EXPECT_EQ(prmGroup.substr(theStart, theEnd - theStart), std::to_string(prmFirst + static_cast<int>(theCount)));
        ++theCount;
        theStart = theEnd + 1;
    }
    return theCount;
}

// The sizes of the groups of an IN list written after "COL" with writeIn true.
std::vector<std::size_t> GroupSizes(const std::string& prmList)
{
    std::vector<std::size_t> theSizes;
    std::size_t thePosition = 0;
    // The number that the next group must start with. It runs on across groups: after a first
    // group of 254 it is 255.
    std::int32_t theNext = 1;
    const std::string theFirstOpening = " IN (";
    const std::string theLaterOpening = " OR COL IN (";
    while (thePosition < prmList.size()) {
        // The caller has already written the column before the first group. Each later group has
        // to name it again after OR.
        const std::string& theOpening = theSizes.empty() ? theFirstOpening : theLaterOpening;
        EXPECT_EQ(prmList.substr(thePosition, theOpening.size()), theOpening);
        const std::size_t theStart = thePosition + theOpening.size();
        // The groups hold only numbers and commas, so the first closing parenthesis ends the
        // group.
        const std::size_t theClose = prmList.find(')', theStart);
        theSizes.push_back(GroupSize(prmList.substr(theStart, theClose - theStart), theNext));
        theNext += static_cast<std::int32_t>(theSizes.back());
        thePosition = theClose + 1;
    }
    return theSizes;
}

TEST(TextBuilders, LiteralFormsAppendAndChain)
{
    MCString theText("A=");
    // The inner call returns the text it extended, so the outer one continues after "-5".
    SQLAppendText(SQLAppendInt(theText, -5), " AND B=");
    SQLAppendString(SQLAppendLong(theText, 2147483647), MCString(" AND C="));
    SQLAppendDouble(theText, 1.5);
    EXPECT_EQ(Text(theText), "A=-5 AND B=2147483647 AND C=1.5");

    const struct {
        double itsValue;
        const char* itsTextP;
    } theDoubles[] = {{0.1, "0.1"}, {-2.25, "-2.25"}, {1e20, "1e+20"}, {123456789012.5, "123456789012.5"}, {0, "0"}};
    // Doubles are written briefly but without losing digits: 0.1 shows no rounding tail, and
    // 123456789012.5 keeps its 13 digits, where printf's %g would stop at six.
    for (const auto& theCase : theDoubles) {
        MCString theDouble;
        EXPECT_EQ(Text(SQLAppendDouble(theDouble, theCase.itsValue)), theCase.itsTextP);
    }
}

// The database would read nan or inf as a column name: such a number is refused.
TEST(TextBuilders, ANumberThatIsNotFiniteIsRefused)
{
    for (const double theValue : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()}) {
        MCString theText("A=");
        const std::string theError = ThrownText<SQLException>([&] { SQLAppendDouble(theText, theValue); });
        EXPECT_NE(theError.find("not a finite number"), std::string::npos) << theError;
        // The refusal comes before anything is appended, so a caller that catches the exception
        // still has its text unchanged.
        EXPECT_EQ(Text(theText), "A=");
        EXPECT_THROW(SQLFormatDouble(theValue), SQLException);
    }
}

// A locale whose decimal point is "," and whose thousands separator is a blank
// (or "."): the SQL text keeps "." and no separator.
TEST(TextBuilders, DoublesKeepTheirPointInAnyLocale)
{
    // The printf family takes its decimal point from LC_NUMERIC. Written as 1234567,5 the number
    // would read as two values in an SQL list.
    const ScopedLocale theLocale(LC_NUMERIC, "fr_FR.utf8");
    if (!theLocale.IsSet())
        GTEST_SKIP() << "fr_FR.utf8 is not installed";
    MCString theText;
    EXPECT_EQ(Text(SQLAppendDouble(theText, 1234567.5)), "1234567.5");
    EXPECT_EQ(Text(SQLFormatDouble(-0.125)), "-0.125");
}

// Here -1 counts as null and is written as the word NULL after a blank, while 42 follows the
// equals sign directly. The ID list builder differs: it writes -1 as a number.
TEST(TextBuilders, NullableLongWritesNullWithALeadingBlank)
{
    MCString theNull("M_MO.MOID=");
    EXPECT_EQ(Text(SQLAppendNullableLong(theNull, SQLNullableLong(-1))), "M_MO.MOID= NULL");
    MCString theValue("M_MO.MOID=");
    EXPECT_EQ(Text(SQLAppendNullableLong(theValue, SQLNullableLong(42))), "M_MO.MOID=42");
}

// The literal is the value with each single quote doubled, inside one more pair. A value of two
// quotes therefore becomes six, and an empty value becomes a pair of quotes, not NULL.
TEST(TextBuilders, QuotedStringsDoubleEverySingleQuote)
{
    const struct {
        const char* itsValueP;
        const char* itsLiteralP;
    } theCases[] = {
        {"", "''"},
        {"abc", "'abc'"},
        {"O'HARA", "'O''HARA'"},
        {"''", "''''''"},
        {"x'; DROP TABLE M_ITEM; --", "'x''; DROP TABLE M_ITEM; --'"},
    };
    for (const auto& theCase : theCases) {
        MCString theText("CODE=");
        EXPECT_EQ(Text(SQLAppendQuotedString(theText, theCase.itsValueP)), std::string("CODE=") + theCase.itsLiteralP);
    }
}

// The comma depends on whether the text is still empty, so a caller can add items in a loop
// without treating the first one apart. On an empty list the separator adds nothing.
TEST(TextBuilders, ListItemsGetACommaOnlyAfterTheFirst)
{
    MCString theList;
    SQLAppendListItem(theList, MCString("M_ITEM.ITEMID"));
    EXPECT_EQ(Text(theList), "M_ITEM.ITEMID");
    SQLAppendListItemText(theList, "M_ITEM.CODE");
    EXPECT_EQ(Text(SQLAppendListSeparator(theList)), "M_ITEM.ITEMID,M_ITEM.CODE,");
    MCString theEmpty;
    EXPECT_EQ(Text(SQLAppendListSeparator(theEmpty)), "");
}

// The position counts from 1, and the item may be just a part of an entry: CODE is found in
// M_ITEM.CODE, and QTY inside SUM(M_ITEM.QTY). Two commas stand before QTY, so its position is 3.
TEST(TextBuilders, ListPositionCountsTheCommasBeforeTheItem)
{
    const MCString theList("M_ITEM.ITEMID,M_ITEM.CODE,SUM(M_ITEM.QTY)");
    EXPECT_EQ(SQLListPosition("M_ITEM.ITEMID", theList), 1);
    EXPECT_EQ(SQLListPosition("CODE", theList), 2);
    EXPECT_EQ(SQLListPosition("QTY", theList), 3);
}

// The list loses its leading blanks and commas but keeps the item itself, which is only copied
// out. A caller that walks the list has to remove the item before asking for the next one.
TEST(TextBuilders, FirstListItemSkipsLeadingBlanksAndCommas)
{
    MCString theList(" ,, A.X,B.Y");
    MCString theItem;
    EXPECT_TRUE(SQLFirstListItem(theList, theItem));
    EXPECT_EQ(Text(theItem), "A.X");
    EXPECT_EQ(Text(theList), "A.X,B.Y");

    MCString theLast("B.Y");
    EXPECT_TRUE(SQLFirstListItem(theLast, theItem));
    EXPECT_EQ(Text(theItem), "B.Y");

    MCString theEmpty(" , ");
    EXPECT_FALSE(SQLFirstListItem(theEmpty, theItem));
    // theItem still held "B.Y" from the call before, so this shows that it is emptied when no item
    // is found.
    EXPECT_EQ(Text(theItem), "");
}

// The cases lie around the limit: 255 IDs need a second group for one number, 600 split into 254,
// 254 and 92, and 762 is exactly three full groups, with no empty fourth one.
TEST(TextBuilders, IdListsAreGroupsOfAtMost254)
{
    const struct {
        std::int32_t itsCount;
        std::vector<std::size_t> itsGroups;
    } theCases[] = {
        {1, {1}}, {254, {254}}, {255, {254, 1}}, {600, {254, 254, 92}}, {762, {254, 254, 254}},
    };
    for (const auto& theCase : theCases) {
        MCString theText;
        SQLAppendIdInList(theText, IDsFrom1To(theCase.itsCount), true, "COL");
        EXPECT_EQ(GroupSizes(Text(theText)), theCase.itsGroups) << theCase.itsCount;
    }
}

// The first group starts with a blank and its parenthesis, to follow the caller's IN. Later groups
// write their own IN before that same blank, hence the two blanks in the expected text. No
// parentheses enclose the groups as a whole, so a caller that joins the condition to others with
// AND must add them.
TEST(TextBuilders, WithoutWriteInTheFirstGroupFollowsTheCallersIn)
{
    const std::vector<std::int32_t> theIDs = IDsFrom1To(256);
    MCString theText("COL IN");
    SQLAppendIdInList(theText, theIDs, false, "COL");
    const std::string theResult = Text(theText);
    EXPECT_EQ(theResult.substr(0, 10), "COL IN (1,");
    const std::string theEnd = ",253,254) OR COL IN  (255,256)";
    EXPECT_EQ(theResult.substr(theResult.size() - theEnd.size()), theEnd);
}

TEST(TextBuilders, EmptyAndNullableIdLists)
{
    // No database accepts "IN ()"; a NULL in the list is never equal to a value.
    MCString theEmpty("COL");
    SQLAppendIdInList(theEmpty, {}, true, "COL");
    EXPECT_EQ(Text(theEmpty), "COL IN (NULL)");
    MCString theEmptyAfterIn("COL IN");
    SQLAppendNullableIdInList(theEmptyAfterIn, {}, false, "COL");
    EXPECT_EQ(Text(theEmptyAfterIn), "COL IN (NULL)");

    MCString theNullable("COL");
    // Unlike in SQLAppendNullableLong, the -1 stays a number here, so the list compares the column
    // with -1 and not with NULL.
    SQLAppendNullableIdInList(theNullable, {SQLNullableLong(7), SQLNullableLong(-1), SQLNullableLong(9)}, true, "COL");
    EXPECT_EQ(Text(theNullable), "COL IN (7,-1,9)");
}

// Both tables are made anew for each test. The recursive query fills T_BUILDERIDS with 1 to 700,
// more than the 508 IDs that two groups can hold, so a list can need a third group and still match
// rows.
class TextBuildersDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        Database().RunClient("DROP TABLE IF EXISTS T_BUILDER; DROP TABLE IF EXISTS T_BUILDERIDS;"
                             "CREATE TABLE T_BUILDER (NAME VARCHAR(80), QTY DOUBLE PRECISION, DUE TIMESTAMP);"
                             "CREATE TABLE T_BUILDERIDS (ID INTEGER NOT NULL PRIMARY KEY);"
                             "WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N WHERE X < 700) "
                             "INSERT INTO T_BUILDERIDS (ID) SELECT X FROM N;");
        itsConnectionP = Database().Connect();
    }

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

// The literal reaches the database as data: the table is still there, and the
// value reads back as it was written.
TEST_F(TextBuildersDatabaseTest, AQuotedValueIsDataNeverSQL)
{
    // The path ends in a backslash. Where the database takes a backslash as an escape character,
    // as MySQL does by default, it would swallow the closing quote, so reading this value back
    // also covers that case.
    const char* const theValues[] = {"O'Brien", "x'); DROP TABLE T_BUILDERIDS; --", "a;b", "C:\\dir\\", "''"};
    for (const char* theValueP : theValues) {
        MCString theInsert("INSERT INTO T_BUILDER (NAME) VALUES (");
        SQLAppendText(SQLAppendQuotedString(theInsert, theValueP), ")");
        ExecuteText(*itsConnectionP, theInsert.CStr());
        // The value is quoted a second time as a search condition, so the row is found only if
        // both literals mean the same text.
        MCString theSelect("SELECT NAME FROM T_BUILDER WHERE NAME = ");
        SQLAppendQuotedString(theSelect, theValueP);
        EXPECT_EQ(QueryText(*itsConnectionP, theSelect.CStr()), theValueP);
    }
    // The client is another session and sees the five rows only after the commit.
    itsConnectionP->Commit();
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM T_BUILDER;"), "5\n");
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM T_BUILDERIDS;"), "700\n");
}

TEST_F(TextBuildersDatabaseTest, NumbersAndDatesAreWrittenAsLiteralsTheDatabaseReads)
{
    SQLDateTime theDue(itsConnectionP.get());
    theDue.SetFromText("2005/01/31 08:15:00", "%Y/%m/%d %H:%M:%S");
    MCString theInsert("INSERT INTO T_BUILDER (NAME, QTY, DUE) VALUES ('a', ");
    // The fraction .0625 is 1/16, which a double holds exactly, so the text read back can be
    // compared digit for digit.
    SQLAppendText(SQLAppendDouble(theInsert, -1234.0625), ", ");
    SQLAppendText(SQLAppendDate(theInsert, theDue), ")");
    ExecuteText(*itsConnectionP, theInsert.CStr());
    MCString theNullDate("INSERT INTO T_BUILDER (NAME, DUE) VALUES ('b', ");
    // A SQLDateTime that was never given a time is written as NULL, which the last check looks
    // for.
    SQLAppendText(SQLAppendDate(theNullDate, SQLDateTime(itsConnectionP.get())), ")");
    ExecuteText(*itsConnectionP, theNullDate.CStr());
    itsConnectionP->Commit();

    EXPECT_EQ(Database().RunClient("SELECT QTY FROM T_BUILDER WHERE NAME = 'a';"), "-1234.0625\n");
    EXPECT_EQ(Database().RunClient("SELECT DUE FROM T_BUILDER WHERE NAME = 'a';"), "2005-01-31 08:15:00\n");
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM T_BUILDER WHERE NAME = 'b' AND DUE IS NULL;"), "1\n");
}

// Each count needs the IDs of every group: if only the first group took effect, 255 and 600 would
// both give 254. The 800 IDs find 700 rows, since 701 to 800 are not in the table.
TEST_F(TextBuildersDatabaseTest, IdListsLongerThanOneGroupSelectEveryID)
{
    const struct {
        std::int32_t itsCount;
        const char* itsFoundP;
    } theCases[] = {{254, "254"}, {255, "255"}, {600, "600"}, {800, "700"}};
    for (const auto& theCase : theCases) {
        MCString theSelect("SELECT count(*) FROM T_BUILDERIDS WHERE ID");
        SQLAppendIdInList(theSelect, IDsFrom1To(theCase.itsCount), true, "ID");
        EXPECT_EQ(QueryText(*itsConnectionP, theSelect.CStr()), theCase.itsFoundP) << theCase.itsCount;
    }
    MCString theWithoutIn("SELECT count(*) FROM T_BUILDERIDS WHERE ID IN");
    SQLAppendIdInList(theWithoutIn, IDsFrom1To(600), false, "ID");
    EXPECT_EQ(QueryText(*itsConnectionP, theWithoutIn.CStr()), "600");
}

// The list is written as IN (NULL). A comparison with NULL is never true, so the condition holds
// for no row and the statement remains valid.
TEST_F(TextBuildersDatabaseTest, AnEmptyIdListIsValidSQLThatMatchesNothing)
{
    MCString theSelect("SELECT count(*) FROM T_BUILDERIDS WHERE ID");
    SQLAppendIdInList(theSelect, {}, true, "ID");
    EXPECT_EQ(QueryText(*itsConnectionP, theSelect.CStr()), "0");
    MCString theWithoutIn("SELECT count(*) FROM T_BUILDERIDS WHERE ID IN");
    SQLAppendNullableIdInList(theWithoutIn, {}, false, "ID");
    EXPECT_EQ(QueryText(*itsConnectionP, theWithoutIn.CStr()), "0");
}

TEST_F(TextBuildersDatabaseTest, DeleteWhereIdInDeletesEveryGroup)
{
    // An empty list must delete nothing. Leaving out the condition instead would empty the whole
    // table.
    SQLDeleteWhereIdIn("T_BUILDERIDS", "ID", {}, itsConnectionP.get());
    EXPECT_EQ(QueryText(*itsConnectionP, "SELECT count(*) FROM T_BUILDERIDS"), "700");

    std::vector<std::int32_t> theIDs = IDsFrom1To(600);
    // The ID 999 has no row and must not disturb the last group. Of the 700 rows the first 600 go,
    // which leaves 100, starting at 601.
    theIDs.push_back(999);
    SQLDeleteWhereIdIn("T_BUILDERIDS", "ID", theIDs, itsConnectionP.get());
    itsConnectionP->Commit();
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM T_BUILDERIDS;"), "100\n");
    EXPECT_EQ(Database().RunClient("SELECT min(ID) FROM T_BUILDERIDS;"), "601\n");
}

} // namespace
