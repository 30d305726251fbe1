// Conditions evaluated against objects in memory.
#include "ConditionProbe.h"
#include "DBCondition.h"
#include "MCOREexception.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Googletest builds a new fixture for each test, so field values set on the probe in one test do
// not reach the next.
class ConditionMatch : public ::testing::Test {
protected:
    ConditionProbe& Probe() { return ConditionProbe::Of(itsProbeE); }

    // Takes at most 300 characters, because strcpy does not check the length against the 301 of
    // the array.
    void SetCode(const std::string& prmCode) { std::strcpy(Probe().itsCode, prmCode.c_str()); }

    // The same probe serves twice: its fields tell the parser which names and types are allowed,
    // and its values are what the condition is then matched against. A refused text is reported
    // with its wording, and the match still runs.
    bool MatchesText(const char* prmTextP)
    {
        DBCondition theCondition;
        bool theOk = false;
        theCondition.ParseCondition(itsProbeE, prmTextP, theOk);
        EXPECT_TRUE(theOk) << prmTextP;
        return theCondition.Matches(itsProbeE);
    }

    MCEnvelope<BRAPIObj> itsProbeE = ConditionProbe::Create();
};

TEST_F(ConditionMatch, LikeTakesPercentAsAnyRun)
{
    SetCode("AB");
    EXPECT_TRUE(MatchesText("CODE LIKE 'A%'"));
    EXPECT_TRUE(MatchesText("CODE LIKE '%B'"));
    EXPECT_TRUE(MatchesText("CODE LIKE '%'"));
    EXPECT_FALSE(MatchesText("CODE LIKE 'B%'"));
    EXPECT_FALSE(MatchesText("CODE LIKE 'a%'")) << "case-sensitive";
}

TEST_F(ConditionMatch, TextsCompareInByteOrder)
{
    SetCode("AB");
    // The shorter text sorts first when it is a prefix of the other, so 'AB' is greater than 'A'.
    EXPECT_TRUE(MatchesText("CODE > 'A'"));
    EXPECT_TRUE(MatchesText("CODE < 'B'"));
    EXPECT_TRUE(MatchesText("CODE >= 'AB'"));
    EXPECT_TRUE(MatchesText("CODE <= 'AB'"));
    EXPECT_FALSE(MatchesText("CODE < 'AB'"));
    // The first byte decides: 'A' is 65 and 'a' is 97.
    EXPECT_TRUE(MatchesText("CODE < 'a'")) << "upper case sorts before lower case";
    EXPECT_TRUE(MatchesText("CODE <> 'ab'"));
    EXPECT_FALSE(MatchesText("CODE = 'ab'"));
}

// A text is compared whole, however long.
TEST_F(ConditionMatch, LongTextsCompareWhole)
{
    const std::string theCode = std::string(250, 'X');
    SetCode(theCode);
    EXPECT_TRUE(DBCondition("T_PROBE.CODE").EqualString(theCode.c_str()).Matches(itsProbeE));
    // The probe holds 250 characters and the value is their first 199, so a comparison that
    // stopped at the shorter length would wrongly find them equal.
    EXPECT_FALSE(DBCondition("T_PROBE.CODE").EqualString(theCode.substr(0, 199).c_str()).Matches(itsProbeE));
}

TEST_F(ConditionMatch, NullIDsMatchIsNullAndNoComparison)
{
    // An ID of -1 stands for NULL. Comparing with it asks IS NULL or IS NOT NULL, while comparing
    // a NULL ID with a real value matches nothing, not even with "not equal".
    Probe().itsParentID = -1;
    EXPECT_TRUE(DBCondition("T_PROBE.PARENTID").EqualID(SQLNullableLong(-1)).Matches(itsProbeE));
    EXPECT_FALSE(DBCondition("T_PROBE.PARENTID").NotEqualID(SQLNullableLong(-1)).Matches(itsProbeE));
    EXPECT_FALSE(DBCondition("T_PROBE.PARENTID").NotEqualID(SQLNullableLong(5)).Matches(itsProbeE));
    // Taken as a plain number, -1 would satisfy both this and the next comparison, so the pair
    // shows that NULL is not compared as a number.
    EXPECT_FALSE(MatchesText("PARENTID < 5"));
    EXPECT_FALSE(MatchesText("PARENTID > -5"));
    // Listing -1 does not select NULL IDs, unlike EqualID with -1.
    EXPECT_FALSE(DBCondition("T_PROBE.PARENTID").InList({-1, 5}).Matches(itsProbeE));
    Probe().itsParentID = 5;
    EXPECT_FALSE(DBCondition("T_PROBE.PARENTID").EqualID(SQLNullableLong(-1)).Matches(itsProbeE));
    EXPECT_TRUE(DBCondition("T_PROBE.PARENTID").NotEqualID(SQLNullableLong(-1)).Matches(itsProbeE));
    EXPECT_TRUE(DBCondition("T_PROBE.PARENTID").EqualID(SQLNullableLong(5)).Matches(itsProbeE));
    EXPECT_TRUE(MatchesText("PARENTID < 6"));
}

TEST_F(ConditionMatch, InListsMatchTheirValuesOnly)
{
    Probe().itsParentID = 2;
    EXPECT_TRUE(DBCondition("T_PROBE.PARENTID").InList({1, 2}).Matches(itsProbeE));
    EXPECT_FALSE(DBCondition("T_PROBE.PARENTID").InList({1, 3}).Matches(itsProbeE));
    // An empty list matches nothing, rather than dropping the restriction.
    EXPECT_FALSE(DBCondition("T_PROBE.PARENTID").InList({}).Matches(itsProbeE));
    Probe().itsQty = 3;
    EXPECT_TRUE(DBCondition("T_PROBE.QTY").InList({3}).Matches(itsProbeE));
}

TEST_F(ConditionMatch, NumbersCompareByValue)
{
    Probe().itsPrice = 2.5;
    Probe().itsQty = 2;
    // Above the signed 32-bit maximum of 2147483647. Read as signed it would be -294967296, and
    // the COUNT comparison below would fail.
    Probe().itsCount = 4000000000u;
    Probe().itsFlag = 1;
    EXPECT_TRUE(MatchesText("PRICE = 2.5"));
    // Fails if the price is cut to a whole number before comparing, since 2.5 would become 2.
    EXPECT_FALSE(MatchesText("PRICE = 2"));
    EXPECT_TRUE(MatchesText("PRICE > 2"));
    EXPECT_TRUE(MatchesText("QTY = 2"));
    EXPECT_TRUE(MatchesText("COUNT > 2000000000")) << "unsigned values stay positive";
    EXPECT_TRUE(MatchesText("FLAG = 1"));
    Probe().itsLevel = {7, 0};
    EXPECT_TRUE(MatchesText("LVL = 7"));
    // The NULL state. Were the stored -1 compared as a value, it would differ from 7 and the
    // condition would match.
    Probe().itsLevel = {-1, -1};
    EXPECT_FALSE(MatchesText("LVL <> 7")) << "a NULL value compares with nothing";
}

TEST_F(ConditionMatch, DatesCompareBySeconds)
{
    // One second before the time in the texts below, so dropping the seconds or the time of day
    // would show.
    Probe().itsDueDate = MCDateTime("2005/01/31 07:59:59", "%Y/%m/%d %H:%M:%S", true).Value();
    EXPECT_TRUE(MatchesText("DUEDATE < \"2005/01/31 08:00:00\""));
    EXPECT_FALSE(MatchesText("DUEDATE > \"2005/01/31 08:00:00\""));
    EXPECT_TRUE(DBCondition("T_PROBE.DUEDATE")
                    .GreaterOrEqualDate(MCDateTime("2005/01/31 07:59:59", "%Y/%m/%d %H:%M:%S", true))
                    .Matches(itsProbeE));
}

// Parsed texts mean what the same comparisons mean in SQL: AND binds tighter.
TEST_F(ConditionMatch, AndBindsTighterThanOr)
{
    // Runs through all eight combinations of the three comparisons, one bit for each. With theBits
    // 4 only COUNT = 1 holds: the first text must match, whereas grouping the OR first would give
    // false. With theBits 1 only QTY = 1 holds: the second text must match, whereas (QTY OR TOTAL)
    // AND COUNT would not.
    for (int theBits = 0; theBits < 8; ++theBits) {
        const bool theQ = (theBits & 1) != 0, theT = (theBits & 2) != 0, theC = (theBits & 4) != 0;
        Probe().itsQty = theQ ? 1 : 0;
        Probe().itsTotal = theT ? 1 : 0;
        Probe().itsCount = theC ? 1 : 0;
        SCOPED_TRACE(theBits);
        EXPECT_EQ(MatchesText("QTY = 1 AND TOTAL = 1 OR COUNT = 1"), (theQ && theT) || theC);
        EXPECT_EQ(MatchesText("QTY = 1 OR TOTAL = 1 AND COUNT = 1"), theQ || (theT && theC));
        EXPECT_EQ(MatchesText("QTY = 1 OR TOTAL = 1 OR COUNT = 1"), theQ || theT || theC);
        EXPECT_EQ(MatchesText("QTY = 1 AND TOTAL = 1 AND COUNT = 1"), theQ && theT && theC);
    }
}

TEST_F(ConditionMatch, ProgrammingErrorsAreAssertions)
{
    // The lambda delays the call until ThrownText can catch the exception. The whole message is
    // compared, so rewording the asserted expression breaks this test.
    EXPECT_EQ(ThrownText<MCException>([&] { DBCondition("T_PROBE.NOSUCH").EqualLong(1).Matches(itsProbeE); }),
              "Assertion failed: \"fieldP != 0\"");
    EXPECT_EQ(ThrownText<MCException>([] { DBCondition("T_PROBE.QTY").EqualLong(1).Matches(MCEnvelope<BRAPIObj>()); }),
              "Assertion failed: \"!prmObjectE.IsNull()\"");
    EXPECT_EQ(ThrownText<MCException>([&] { DBCondition("T_PROBE.QTY").EqualString("1").Matches(itsProbeE); }),
              "Assertion failed: \"(\"Default assertion failed\", 0)\"");
}

} // namespace
