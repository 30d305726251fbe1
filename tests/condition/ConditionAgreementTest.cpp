// The same condition selects the same rows in the database as it matches
// among those rows read into objects, on every database kind; and where SQL
// and the evaluation in memory differ by design, the difference is written
// down per database.
#include "ConditionDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One case of text: upper case throughout.
const std::vector<std::string> theRows{
    "(1, 'AB', 1, 2.5, '2005-01-31 07:59:59', NULL, 3)",
    "(2, 'ABC', 2, 2.0, '2005-01-31 08:00:00', 1, NULL)",
    "(3, 'B', 3, -1.5, '2006-01-01 00:00:00', 1, 0)",
    "(4, 'O''BRIEN', 4, 0, NULL, 2, 0)",
    "(5, 'X AND Y', 5, 100, '2004-12-31 23:59:59', 3, 7)",
    "(6, 'A%C', 3, 2.5, NULL, NULL, NULL)",
    "(7, '" + std::string(250, 'X') + "', 7, 1, NULL, 5, 1)",
};

// Parses against a new probe object and needs no fixture, so the captureless lambdas in the case
// table can call it.
DBCondition Text(const char* prmTextP) { return ParsedFor(ConditionProbe::Create(), prmTextP); }

// Takes the slashed form that the parsed conditions use too, while the rows above are written with
// dashes.
MCDateTime At(const char* prmTextP) { return MCDateTime(prmTextP, "%Y/%m/%d %H:%M:%S", true); }

// OneTo(3) gives 1, 2, 3; zero or less gives an empty list.
std::vector<std::int32_t> OneTo(std::int32_t prmLast)
{
    std::vector<std::int32_t> theValues;
    for (std::int32_t theValue = 1; theValue <= prmLast; ++theValue)
        theValues.push_back(theValue);
    return theValues;
}

// The condition is held as a function, so it is built when its test runs and not while the cases
// are being registered, during static initialization.
struct AgreementCase {
    const char* itsName;
    std::function<DBCondition()> itsCondition;
    // The rows expected from the database and from memory alike. Vectors compare element by
    // element, so the IDs stand in ascending order.
    std::vector<int> itsIDs;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// raw bytes instead of its name.
void PrintTo(const AgreementCase& prmCase, std::ostream* prmStreamP) { *prmStreamP << prmCase.itsName; }

class ConditionAgreement : public ConditionDatabaseTest, public ::testing::WithParamInterface<AgreementCase> {};

// Each side is compared with the written list rather than with the other side, so an error that
// both share still fails. One condition object serves both, and its WHERE text is added to any
// failure message.
TEST_P(ConditionAgreement, DatabaseAndMemorySelectTheSameRows)
{
    InsertRows(theRows);
    const DBCondition theCondition = GetParam().itsCondition();
    SCOPED_TRACE(WhereText(theCondition));
    EXPECT_EQ(SelectedIDs(theCondition), GetParam().itsIDs);
    EXPECT_EQ(MatchedIDs(theCondition), GetParam().itsIDs);
}

// The IDs come in as variadic arguments because braces do not shield commas from the preprocessor:
// {2, 3} arrives as two arguments and is joined again by __VA_ARGS__.
#define TEXT_CASE(name, text, ...) AgreementCase{name, [] { return Text(text); }, __VA_ARGS__}

// Rows 1 and 6 have a null PARENTID. Comparing with the ID -1 asks for null, so "= -1" gives 1 and
// 6, while "<> 1" leaves both out, as SQL does. In a list, -1 finds no null row: {-1, 2} gives row
// 4 alone. AND binds tighter than OR: "QTY = 3 OR QTY = 2 AND CODE = 'ABC'" gives 3 and 6 by the
// first part and 2 by the second, where reading from left to right would leave only 2. The list of
// 300 values covers every QTY, which run from 1 to 7.
INSTANTIATE_TEST_SUITE_P(
    ConditionDatabase, ConditionAgreement,
    ::testing::Values(
        TEXT_CASE("TextEqual", "CODE = 'AB'", {1}),
        TEXT_CASE("TextNotEqual", "CODE <> 'AB'", {2, 3, 4, 5, 6, 7}),
        TEXT_CASE("TextLess", "CODE < 'B'", {1, 2, 6}),
        TEXT_CASE("TextGreater", "CODE > 'AB'", {2, 3, 4, 5, 7}),
        TEXT_CASE("TextGreaterOrEqual", "CODE >= 'B'", {3, 4, 5, 7}),
        TEXT_CASE("TextLessOrEqual", "CODE <= 'ABC'", {1, 2, 6}),
        TEXT_CASE("TextWithAndInside", "CODE = 'X AND Y'", {5}),
        TEXT_CASE("TextWithApostropheInDoubleQuotes", "CODE = \"O'BRIEN\"", {4}),
        TEXT_CASE("DoubledApostropheIsOneApostrophe", "CODE = 'O''BRIEN'", {4}),
        TEXT_CASE("LikePrefix", "CODE LIKE 'A%'", {1, 2, 6}),
        TEXT_CASE("LikeSuffix", "CODE LIKE '%C'", {2, 6}),
        TEXT_CASE("LikeInner", "CODE LIKE '%AND%'", {5}),
        TEXT_CASE("LikeAnything", "CODE LIKE '%'", {1, 2, 3, 4, 5, 6, 7}),
        TEXT_CASE("IntEqual", "QTY = 3", {3, 6}),
        TEXT_CASE("IntNotEqual", "QTY <> 3", {1, 2, 4, 5, 7}),
        TEXT_CASE("IntLess", "QTY < 3", {1, 2}),
        TEXT_CASE("IntGreater", "QTY > 3", {4, 5, 7}),
        TEXT_CASE("IntGreaterOrEqual", "QTY >= 4", {4, 5, 7}),
        TEXT_CASE("IntLessOrEqual", "QTY <= 2", {1, 2}),
        TEXT_CASE("DoubleEqual", "PRICE = 2.5", {1, 6}),
        TEXT_CASE("DoubleGreater", "PRICE > 2", {1, 5, 6}),
        TEXT_CASE("DoubleLess", "PRICE < 0", {3}),
        TEXT_CASE("IDEqual", "PARENTID = 1", {2, 3}),
        TEXT_CASE("IDNotEqualLeavesNullOut", "PARENTID <> 1", {4, 5, 7}),
        TEXT_CASE("IDIsNull", "PARENTID = -1", {1, 6}),
        TEXT_CASE("IDIsNotNull", "PARENTID <> -1", {2, 3, 4, 5, 7}),
        TEXT_CASE("IDLess", "PARENTID < 3", {2, 3, 4}),
        TEXT_CASE("IDGreater", "PARENTID > 2", {5, 7}),
        TEXT_CASE("NullableEqual", "LVL = 0", {3, 4}),
        TEXT_CASE("NullableNotEqualLeavesNullOut", "LVL <> 0", {1, 5, 7}),
        TEXT_CASE("NullableGreater", "LVL > 2", {1, 5}),
        TEXT_CASE("DateLess", "DUEDATE < \"2005/01/31 08:00:00\"", {1, 5}),
        TEXT_CASE("DateGreaterOrEqual", "DUEDATE >= \"2005/01/31 08:00:00\"", {2, 3}),
        TEXT_CASE("DateEqual", "DUEDATE = \"2005/01/31 08:00:00\"", {2}),
        TEXT_CASE("DateNotEqualLeavesNullOut", "DUEDATE <> \"2005/01/31 08:00:00\"", {1, 3, 5}),
        TEXT_CASE("AndThenOr", "QTY = 1 AND CODE = 'AB' OR QTY = 3", {1, 3, 6}),
        TEXT_CASE("OrThenAnd", "QTY = 3 OR QTY = 2 AND CODE = 'ABC'", {2, 3, 6}),
        TEXT_CASE("TwoAndGroups", "QTY = 3 AND CODE = 'B' OR QTY = 2 AND PRICE = 2", {2, 3}),
        TEXT_CASE("QuotedOrThenOr", "CODE = 'X AND Y' OR QTY = 1", {1, 5}),
        AgreementCase{"EqualNullID", [] { return DBCondition("T_PROBE.PARENTID").EqualID(SQLNullableLong(-1)); },
                      {1, 6}},
        AgreementCase{"NotEqualNullID", [] { return DBCondition("T_PROBE.PARENTID").NotEqualID(SQLNullableLong(-1)); },
                      {2, 3, 4, 5, 7}},
        AgreementCase{"EqualID", [] { return DBCondition("T_PROBE.PARENTID").EqualID(SQLNullableLong(1)); }, {2, 3}},
        AgreementCase{"NotEqualID", [] { return DBCondition("T_PROBE.PARENTID").NotEqualID(SQLNullableLong(1)); },
                      {4, 5, 7}},
        AgreementCase{"InList", [] { return DBCondition("T_PROBE.PARENTID").InList({1, 3}); }, {2, 3, 5}},
        AgreementCase{"InListWithNull",
                      [] { return DBCondition("T_PROBE.PARENTID").InIDs({SQLNullableLong(-1), SQLNullableLong(2)}); },
                      {4}},
        AgreementCase{"EmptyInList", [] { return DBCondition("T_PROBE.PARENTID").InList({}); }, {}},
        AgreementCase{"InListOfThreeHundred", [] { return DBCondition("T_PROBE.QTY").InList(OneTo(300)); },
                      {1, 2, 3, 4, 5, 6, 7}},
        AgreementCase{"LongText", [] { return DBCondition("T_PROBE.CODE").EqualString(std::string(250, 'X').c_str()); },
                      {7}},
        AgreementCase{"TextWithApostrophe", [] { return DBCondition("T_PROBE.CODE").EqualString("O'BRIEN"); }, {4}},
        AgreementCase{"LongEqual", [] { return DBCondition("T_PROBE.QTY").EqualLong(3); }, {3, 6}},
        AgreementCase{"LongNotEqual", [] { return DBCondition("T_PROBE.QTY").NotEqualLong(3); }, {1, 2, 4, 5, 7}},
        AgreementCase{"LongGreater", [] { return DBCondition("T_PROBE.QTY").GreaterLong(3); }, {4, 5, 7}},
        AgreementCase{"LongLess", [] { return DBCondition("T_PROBE.QTY").LessLong(3); }, {1, 2}},
        AgreementCase{"DateGreaterOrEqualInCode",
                      [] { return DBCondition("T_PROBE.DUEDATE").GreaterOrEqualDate(At("2005/01/31 08:00:00")); },
                      {2, 3}},
        AgreementCase{"DateLessOrEqualInCode",
                      [] { return DBCondition("T_PROBE.DUEDATE").LessOrEqualDate(At("2005/01/31 08:00:00")); },
                      {1, 2, 5}},
        AgreementCase{"DateNotEqualInCode",
                      [] { return DBCondition("T_PROBE.DUEDATE").NotEqualDate(At("2005/01/31 08:00:00")); },
                      {1, 3, 5}},
        AgreementCase{"TreeInCode",
                      [] {
                          // The chain's result is dropped and the named object returned, so this
                          // relies on And and Or changing the object they are called on. It reads
                          // (QTY = 3 AND PARENTID = 1) OR CODE = 'AB': row 3 meets the first part,
                          // row 6 has QTY 3 but a null parent, and row 1 comes in by its code.
                          DBCondition theCondition("T_PROBE.QTY");
                          theCondition.EqualLong(3)
                              .And(DBCondition("T_PROBE.PARENTID").EqualID(SQLNullableLong(1)))
                              .Or(DBCondition("T_PROBE.CODE").EqualString("AB"));
                          return theCondition;
                      },
                      {1, 3}}),
    [](const ::testing::TestParamInfo<AgreementCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// SQL's "_" is any one character; the matcher in memory takes it as itself.
TEST_F(ConditionDatabaseTest, LikeUnderscoreIsAnyCharacterInSQLButItselfInMemory)
{
    // The two codes differ only in the middle character, the one that the underscore stands for.
    InsertRows({"(1, 'A_C', 1, 0, NULL, NULL, NULL)", "(2, 'ABC', 1, 0, NULL, NULL, NULL)"});
    const DBCondition theCondition = Parsed("CODE LIKE 'A_C'");
    EXPECT_EQ(SelectedIDs(theCondition), (std::vector<int>{1, 2}));
    EXPECT_EQ(MatchedIDs(theCondition), (std::vector<int>{1}));
}

// The matcher in memory also takes "*", "?" and "[a-z]" as wildcards, which
// SQL's LIKE compares as themselves.
TEST_F(ConditionDatabaseTest, LikeMatcherWildcardsAreLiteralInSQL)
{
    InsertRows({"(1, 'A*', 1, 0, NULL, NULL, NULL)", "(2, 'AB', 1, 0, NULL, NULL, NULL)"});
    // SQL finds only the row that really holds an asterisk; in memory "A*" is any text starting
    // with A, so both rows match.
    const DBCondition theStar = Parsed("CODE LIKE 'A*'");
    EXPECT_EQ(SelectedIDs(theStar), (std::vector<int>{1}));
    EXPECT_EQ(MatchedIDs(theStar), (std::vector<int>{1, 2}));
    // No row holds the text "A[A-C]" itself, so SQL finds none. In memory the brackets stand for
    // one character from A to C, which fits "AB" but not "A*".
    const DBCondition theRange = Parsed("CODE LIKE 'A[A-C]'");
    EXPECT_EQ(SelectedIDs(theRange), (std::vector<int>{}));
    EXPECT_EQ(MatchedIDs(theRange), (std::vector<int>{2}));
}

// SQLite's LIKE ignores the case of ASCII letters; the matcher in memory does not.
TEST_F(ConditionDatabaseTest, SQLiteLikeIgnoresCaseButMemoryDoesNot)
{
    if (Database().IsPostgreSQL())
        GTEST_SKIP() << "PostgreSQL's LIKE keeps case";
    // The same text in both cases, so whichever rows come back show whether case counted.
    InsertRows({"(1, 'abc', 1, 0, NULL, NULL, NULL)", "(2, 'ABC', 1, 0, NULL, NULL, NULL)"});
    const DBCondition theCondition = Parsed("CODE LIKE 'a%'");
    EXPECT_EQ(SelectedIDs(theCondition), (std::vector<int>{1, 2}));
    EXPECT_EQ(MatchedIDs(theCondition), (std::vector<int>{1}));
}

// Counterpart of the SQLite test above, with the same rows and pattern: here the database too
// leaves out "ABC". Each run skips one of the two, by the kind of database.
TEST_F(ConditionDatabaseTest, PostgreSQLLikeKeepsCaseAsMemoryDoes)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "SQLite's LIKE ignores case";
    InsertRows({"(1, 'abc', 1, 0, NULL, NULL, NULL)", "(2, 'ABC', 1, 0, NULL, NULL, NULL)"});
    const DBCondition theCondition = Parsed("CODE LIKE 'a%'");
    EXPECT_EQ(SelectedIDs(theCondition), (std::vector<int>{1}));
    EXPECT_EQ(MatchedIDs(theCondition), (std::vector<int>{1}));
}

// Equality keeps case on both databases and in memory.
TEST_F(ConditionDatabaseTest, EqualityKeepsCaseEverywhere)
{
    InsertRows({"(1, 'abc', 1, 0, NULL, NULL, NULL)", "(2, 'ABC', 1, 0, NULL, NULL, NULL)"});
    // An equality is checked apart from LIKE because SQLite treats the two differently: its LIKE
    // would find both rows here, its "=" finds one.
    const DBCondition theCondition = Parsed("CODE = 'abc'");
    EXPECT_EQ(SelectedIDs(theCondition), (std::vector<int>{1}));
    EXPECT_EQ(MatchedIDs(theCondition), (std::vector<int>{1}));
}

// Memory orders texts by their bytes: every upper-case letter before every
// lower-case one.
const std::vector<std::string> theMixedCaseRows{"(1, 'B', 1, 0, NULL, NULL, NULL)",
                                               "(2, 'a', 1, 0, NULL, NULL, NULL)"};

// "B" is byte 66 and "a" is byte 97, so "B" is less than "a" and row 1 is selected. Row 2 equals
// the bound and stays out. In alphabetical order the result would be empty.
TEST_F(ConditionDatabaseTest, SQLiteOrdersTextsByBytesAsMemoryDoes)
{
    if (Database().IsPostgreSQL())
        GTEST_SKIP() << "PostgreSQL orders by the database's collation";
    InsertRows(theMixedCaseRows);
    const DBCondition theCondition = Parsed("CODE < 'a'");
    EXPECT_EQ(SelectedIDs(theCondition), (std::vector<int>{1}));
    EXPECT_EQ(MatchedIDs(theCondition), (std::vector<int>{1}));
}

// Splits the PostgreSQL runs by the database's collation: of the two tests below, one runs and the
// other is skipped.
class PostgreSQLCollation : public ConditionDatabaseTest {
protected:
    // Asks a PostgreSQL system catalog, so callers must first have made sure that the database is
    // of that kind.
    bool CollatesByBytes()
    {
        const std::string theCollation
            = Database().RunClient("SELECT datcollate FROM pg_database WHERE datname = current_database();");
        // The client's output is compared whole, with the line end that follows the value. C and
        // POSIX are two names for plain byte order.
        return theCollation == "C\n" || theCollation == "POSIX\n";
    }
};

TEST_F(PostgreSQLCollation, ByteCollationOrdersTextsAsMemoryDoes)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "SQLite orders texts by bytes";
    if (!CollatesByBytes())
        GTEST_SKIP() << "the database has a linguistic collation";
    InsertRows(theMixedCaseRows);
    const DBCondition theCondition = Parsed("CODE < 'a'");
    EXPECT_EQ(SelectedIDs(theCondition), (std::vector<int>{1}));
    EXPECT_EQ(MatchedIDs(theCondition), (std::vector<int>{1}));
}

// A linguistic collation puts "a" before "B" whatever their case. Neither row is then less than
// "a": "B" comes after it and "a" equals it. Memory still goes by bytes and selects row 1, so the
// two sides are expected to differ.
TEST_F(PostgreSQLCollation, LinguisticCollationOrdersLettersBeforeCaseUnlikeMemory)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "SQLite orders texts by bytes";
    if (CollatesByBytes())
        GTEST_SKIP() << "the database collates by bytes";
    InsertRows(theMixedCaseRows);
    const DBCondition theCondition = Parsed("CODE < 'a'");
    EXPECT_EQ(SelectedIDs(theCondition), (std::vector<int>{}));
    EXPECT_EQ(MatchedIDs(theCondition), (std::vector<int>{1}));
}

// Texts from a client stay literals whatever they hold.
TEST_F(ConditionDatabaseTest, TextValuesNeverBecomeSQL)
{
    // Row 2 holds x') OR (1=1 with a single quote, doubled only for the INSERT. Row 3 holds what
    // ODBC or a database might interpret: a parameter marker, an escape clause in braces and a
    // backslash just before the closing quote.
    InsertRows({"(1, 'A', 1, 0, NULL, NULL, NULL)", "(2, 'x'') OR (1=1', 1, 0, NULL, NULL, NULL)",
                "(3, 'what? {fn NOW()} \\', 1, 0, NULL, NULL, NULL)"});
    // If the quote ended the literal early, the rest would read as OR (1=1) and select all three
    // rows; finding row 2 alone shows that it stayed text.
    const DBCondition theInjection = Parsed("CODE = 'x'') OR (1=1'");
    EXPECT_EQ(SelectedIDs(theInjection), (std::vector<int>{2})) << "the literal's doubled quote is one quote";
    EXPECT_EQ(MatchedIDs(theInjection), (std::vector<int>{2}));
    // EqualString takes the value itself and not a literal, so the quote is written once here.
    EXPECT_EQ(SelectedIDs(DBCondition("T_PROBE.CODE").EqualString("x') OR (1=1")), (std::vector<int>{2}));
    // The question mark must not be counted as a parameter, nor {fn NOW()} be replaced by a time;
    // either would keep row 3 from being found.
    EXPECT_EQ(SelectedIDs(DBCondition("T_PROBE.CODE").EqualString("what? {fn NOW()} \\")), (std::vector<int>{3}));
    EXPECT_EQ(MatchedIDs(DBCondition("T_PROBE.CODE").EqualString("what? {fn NOW()} \\")), (std::vector<int>{3}));
}

} // namespace
