// Condition texts from clients: what each reads as (its SQL form), and the
// texts that are refused rather than read in part.
#include "BRClientContext.h"
#include "ConditionProbe.h"
#include "DBCondition.h"
#include "MCOREdateexception.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// What one parse gave. itsSQL stays empty when the text was refused, so an empty string is not
// itself a reading.
struct ParseResult {
    bool itsOk = false;
    std::string itsSQL;
};

ParseResult Parse(const std::string& prmText)
{
    DBCondition theCondition;
    ParseResult theResult;
    // The probe is needed even though nothing is matched, because the field names and types come
    // from it.
    theCondition.ParseCondition(ConditionProbe::Create(), prmText.c_str(), theResult.itsOk);
    if (theResult.itsOk) {
        MCString theSQL;
        theCondition.AppendSQL(theSQL, true);
        theResult.itsSQL = theSQL.CStr();
    }
    return theResult;
}

// Switches the client context for one scope. The destructor puts the former value back even when
// the test leaves early or throws, so later tests do not run under the wrong client.
class ClientContext {
public:
    explicit ClientContext(int prmContext) : itsSaved(BRClientContext::Get()) { BRClientContext::Set(prmContext); }
    ~ClientContext() { BRClientContext::Set(itsSaved); }
    // A copy would restore the saved context a second time, at the end of its own life.
    ClientContext(const ClientContext&) = delete;
    ClientContext& operator=(const ClientContext&) = delete;

private:
    int itsSaved;
};

// itsName becomes part of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores.
struct ReadCase {
    const char* itsName;
    std::string itsText;
    std::string itsSQL;
};

// Googletest finds this overload by the argument's type and prints the condition text for a
// failing case instead of the object's raw bytes.
void PrintTo(const ReadCase& prmCase, std::ostream* prmStreamP) { *prmStreamP << prmCase.itsText; }

class ConditionTextReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ConditionTextReads, AsItsSQLForm)
{
    const ParseResult theResult = Parse(GetParam().itsText);
    EXPECT_TRUE(theResult.itsOk);
    EXPECT_EQ(theResult.itsSQL, GetParam().itsSQL);
}

// The expected SQL shows the grouping: QTY = 1 OR TOTAL = 2 AND COUNT = 3 nests the AND pair in
// parentheses of its own, while AND followed by OR stays flat and relies on SQL's precedence. An
// apostrophe is doubled in the text, becomes one in the value and is doubled again in the SQL, so
// a quote in a value cannot end the literal. Single quotes keep the case, while double quotes and
// bare words are upper-cased. The operator <> is written back as !=.
INSTANTIATE_TEST_SUITE_P(
    ConditionParser, ConditionTextReads,
    ::testing::Values(
        ReadCase{"OperatorAfterFieldAndValue", "qty>=5", "(QTY>=5)"},
        ReadCase{"BlanksAroundOperator", "QTY >= 5", "(QTY>=5)"},
        ReadCase{"OperatorAfterFieldBlankBeforeValue", "QTY>= 5", "(QTY>=5)"},
        ReadCase{"OneTrailingBlank", "QTY = 5 ", "(QTY=5)"},
        ReadCase{"SeveralBlanksCountAsOne", "  QTY   <   5", "(QTY<5)"},
        ReadCase{"TablePrefixDropped", "T_PROBE.QTY <> -3", "(QTY!=-3)"},
        ReadCase{"PlusSign", "TOTAL <= +7", "(TOTAL<=7)"},
        ReadCase{"QuotedTextKeepsItsCase", "code = 'ab c'", "(CODE='ab c')"},
        ReadCase{"UnquotedTextIsUpperCased", "CODE = abc", "(CODE='ABC')"},
        ReadCase{"DoubleQuotedTextIsUpperCased", "code = \"ab c\"", "(CODE='AB C')"},
        ReadCase{"Like", "CODE LIKE 'A%'", "(CODE LIKE 'A%')"},
        ReadCase{"AndInsideQuotes", "CODE = 'X AND Y'", "(CODE='X AND Y')"},
        ReadCase{"OrInsideQuotesThenAnd", "code = 'x OR y' and qty = 5", "(CODE='x OR y' AND (QTY=5))"},
        ReadCase{"DoubledApostropheIsOneApostrophe", "CODE = 'O''HARA'", "(CODE='O''HARA')"},
        ReadCase{"QuotedApostrophesAroundText", "CODE = '''ab'''", "(CODE='''ab''')"},
        ReadCase{"OnlyADoubledApostrophe", "CODE = ''''", "(CODE='''')"},
        ReadCase{"ApostropheInDoubleQuotes", "code = \"o'hara\" and qty = 1", "(CODE='O''HARA' AND (QTY=1))"},
        ReadCase{"InjectionStaysALiteral", "CODE = 'x'') OR (1=1'", "(CODE='x'') OR (1=1')"},
        ReadCase{"InjectionWithConnectorsStaysALiteral", "code = 'x'' OR ''1''=''1' and qty = 5",
                 "(CODE='x'' OR ''1''=''1' AND (QTY=5))"},
        ReadCase{"DoubleKeepsItsFraction", "PRICE = 2.5", "(PRICE=2.5)"},
        ReadCase{"QuantityInExponentForm", "AMOUNT > 1e3", "(AMOUNT>1000)"},
        ReadCase{"WholeNumberOnDouble", "PRICE = 3", "(PRICE=3)"},
        ReadCase{"ID", "PARENTID = 12", "(PARENTID=12)"},
        ReadCase{"NullIDIsNull", "PARENTID = -1", "(PARENTID IS  NULL)"},
        ReadCase{"NotNullIDIsNotNull", "PARENTID <> -1", "(PARENTID IS NOT  NULL)"},
        ReadCase{"AndThenOr", "QTY = 1 AND TOTAL = 2 OR COUNT = 3", "(QTY=1 AND (TOTAL=2) OR (COUNT=3))"},
        ReadCase{"OrThenAnd", "QTY = 1 OR TOTAL = 2 AND COUNT = 3", "(QTY=1 OR (TOTAL=2 AND (COUNT=3)))"},
        ReadCase{"BlanksBeforeAConnector", "QTY = 1    AND TOTAL = 2", "(QTY=1 AND (TOTAL=2))"},
        ReadCase{"OrOrAnd", "QTY = 1 OR TOTAL = 2 OR COUNT = 3 AND FLAG = 1",
                 "(QTY=1 OR (TOTAL=2) OR (COUNT=3 AND (FLAG=1)))"},
        ReadCase{"TokenOfFortyNine", "CODE = " + std::string(49, 'A'), "(CODE='" + std::string(49, 'A') + "')"}),
    [](const ::testing::TestParamInfo<ReadCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// Has no expected SQL, since a refused text yields none.
struct RefusedCase {
    const char* itsName;
    std::string itsText;
};

void PrintTo(const RefusedCase& prmCase, std::ostream* prmStreamP) { *prmStreamP << prmCase.itsText; }

class ConditionTextIsRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ConditionTextIsRefused, WithOkFalse)
{
    EXPECT_FALSE(Parse(GetParam().itsText).itsOk);
}

// Several cases sit just past one that is read: two trailing blanks against one, a token of 50
// characters against 49, and "QTY >=5" against "QTY>= 5". 99999999999 does not fit the 32-bit
// TOTAL. In O'HARA AND QTY = 1 the quote opens a literal that swallows the AND and never closes.
// One bad comparison refuses the whole text, wherever it stands.
INSTANTIATE_TEST_SUITE_P(
    ConditionParser, ConditionTextIsRefused,
    ::testing::Values(
        RefusedCase{"OperatorJoinedToValueAfterBlank", "QTY >=5"},
        RefusedCase{"TwoTrailingBlanks", "QTY = 5  "},
        RefusedCase{"FieldTheObjectLacks", "NOSUCH = 1"},
        RefusedCase{"QuotedNumber", "QTY = '5'"},
        RefusedCase{"WordOnInt", "QTY = TRUE"},
        RefusedCase{"FractionOnInt", "QTY = 2.5"},
        RefusedCase{"FractionOnID", "PARENTID = 1.5"},
        RefusedCase{"NumberTooLarge", "TOTAL = 99999999999"},
        RefusedCase{"CommaAsDecimalPoint", "PRICE = 2,5"},
        RefusedCase{"NotANumberOnDouble", "PRICE = NAN"},
        RefusedCase{"TrailingTextOnDouble", "AMOUNT = 1.5X"},
        RefusedCase{"BangEquals", "QTY != 5"},
        RefusedCase{"DoubleEquals", "QTY == 5"},
        RefusedCase{"ReversedOperator", "QTY => 5"},
        RefusedCase{"In", "QTY IN 5"},
        RefusedCase{"Is", "PARENTID IS NULL"},
        RefusedCase{"LikeOnInt", "QTY LIKE 5"},
        RefusedCase{"ExtraToken", "QTY = 5 6"},
        RefusedCase{"TextBeforeAConnector", "QTY = 1 X AND TOTAL = 2"},
        RefusedCase{"NoValue", "QTY ="},
        RefusedCase{"FieldOnly", "QTY"},
        RefusedCase{"Empty", ""},
        RefusedCase{"UnclosedQuote", "CODE = 'abc"},
        RefusedCase{"UnclosedQuoteSwallowingACondition", "CODE = O'HARA AND QTY = 1"},
        RefusedCase{"DanglingAnd", "QTY = 1 AND"},
        RefusedCase{"NothingAfterAnd", "QTY = 1 AND "},
        RefusedCase{"BadSecondComparison", "QTY = 1 OR NOSUCH = 2"},
        RefusedCase{"BadComparisonBetweenOrAndAnd", "QTY = 1 OR TOTAL == 2 AND COUNT = 3"},
        RefusedCase{"TokenOfFifty", "CODE = " + std::string(50, 'A')}),
    [](const ::testing::TestParamInfo<RefusedCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// The ZQV client may not put a single quote into a text value.
TEST(ConditionParser, ClientContextFourRefusesApostrophesInTextValues)
{
    // Stays in force until the end of this test, so each Parse below runs under it.
    const ClientContext theZQV(BRClientContext::ZQV_CLIENT);
    // Refused here although the same text reads under the context the other cases run in. The
    // refusal covers both kinds of quotes and also a comparison after OR.
    EXPECT_FALSE(Parse("CODE = 'O''HARA'").itsOk);
    EXPECT_FALSE(Parse("CODE = \"O'HARA\"").itsOk);
    EXPECT_FALSE(Parse("QTY = 1 OR CODE = \"O'HARA\"").itsOk);
    // Quoting as such is still accepted; only an apostrophe inside the value is not.
    const ParseResult thePlain = Parse("CODE = 'OHara'");
    EXPECT_TRUE(thePlain.itsOk);
    EXPECT_EQ(thePlain.itsSQL, "(CODE='OHara')");
}

// Unlike the other bad values, a date that does not fit raises an exception instead of setting the
// flag to false, so a caller of ParseCondition has to handle both. The first text lacks the time
// of day and the second has another order and separator.
TEST(ConditionParser, ADateMustFitItsPattern)
{
    EXPECT_THROW(Parse("DUEDATE < 2005/01/31"), MCDateException);
    EXPECT_THROW(Parse("DUEDATE < 31.01.2005"), MCDateException);
}

} // namespace
