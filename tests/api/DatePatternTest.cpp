// The date pattern of a session (BRSetDateFormat) gives every date of the
// session's objects its whole text: a pattern whose text can outgrow the text
// of a date field is refused, and the session keeps the pattern it had.
#include "ApiTestSession.h"
#include "ScopedLocale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <ostream>
#include <string>

namespace {

constexpr const char* LONG_PATTERN = "%A, %d %B %Y, %H:%M:%S";
// A Saturday in September: the month with the longest name.
constexpr const char* START_DATE = "13/09/2036 23:59:59";

class DatePatternTest : public KindSessionTest {
protected:
    void SetUp() override
    {
        KindSessionTest::SetUp();
        itsParent = BRGetNewObjectHandle(itsSession, "TestParent");
        ASSERT_EQ(BRSetFieldValueAsString(itsParent, "Code", "DP-PARENT"), BR_OK);
        ASSERT_EQ(BRSetFieldValueAsDate(itsParent, "StartDate", START_DATE), BR_OK) << BRGetLastError(itsParent);
        ASSERT_EQ(BRSaveObject(itsParent), BR_OK) << BRGetLastError(itsParent);
    }

    void TearDown() override
    {
        BRReleaseHandle(itsParent);
        KindSessionTest::TearDown();
        Query("DELETE FROM T_TESTPARENT WHERE CODE = 'DP-PARENT';");
    }

    // The date's text as both getters give it; their answer when it is not 0.
    std::string Read(const char* prmFieldP) { return Read(itsParent, prmFieldP); }

    static std::string Read(int prmHandle, const char* prmFieldP)
    {
        std::array<char, 64> theDate{};
        std::array<char, 64> theText{};
        const int theAnswer = BRGetFieldValueAsDate(prmHandle, prmFieldP, theDate.data(), theDate.size());
        EXPECT_EQ(BRGetFieldValueAsString(prmHandle, prmFieldP, theText.data(), theText.size()), theAnswer);
        EXPECT_STREQ(theText.data(), theDate.data());
        return theAnswer == BR_OK ? theDate.data() : "answer " + std::to_string(theAnswer);
    }

    int itsParent = 0;
};

// A pattern that fits in the locale it was set in can outgrow a date's text
// in one the client takes later: the date is then not read, rather than read
// as the null date's "".
TEST_F(DatePatternTest, ADateWhoseTextOutgrewItAfterALocaleChangeIsNotRead)
{
    ASSERT_EQ(BRSetDateFormat(itsSession, "%c"), BR_OK) << LastAPIError();
    ASSERT_NE(Read("StartDate"), "answer 1");
    const ScopedLocale theJapanese(LC_TIME, "ja_JP.UTF-8");
    if (!theJapanese.IsSet())
        GTEST_SKIP() << "the locale ja_JP.UTF-8 is not installed (scripts/setup installs it)";
    EXPECT_EQ(Read("StartDate"), "answer 1");
    EXPECT_THAT(LastAPIError(), ::testing::StartsWith("The date pattern %c can give a text of "));
}

// In ja_JP the first year of an era is written as a word: 令和元年 (from May
// 2019) is a byte wider than 令和18年, the widest of the other years.
constexpr const char* ERA_PATTERN = "%Ex%H:%M:%S";
constexpr const char* FIRST_YEAR_OF_AN_ERA = "08/06/2019 13:20:00";

TEST_F(DatePatternTest, APatternIsMeasuredOnTheFirstYearsOfEras)
{
    const ScopedLocale theJapanese(LC_TIME, "ja_JP.UTF-8");
    if (!theJapanese.IsSet())
        GTEST_SKIP() << "the locale ja_JP.UTF-8 is not installed (scripts/setup installs it)";
    EXPECT_EQ(BRSetDateFormat(itsSession, ERA_PATTERN), BR_FAILED);
    EXPECT_EQ(LastAPIError(), std::string("The date pattern ") + ERA_PATTERN
                                  + " can give a text of 30 characters, longer than the 29 that a date's text holds.");
    EXPECT_EQ(Read("StartDate"), START_DATE);
}

// The pattern fits in the C locale it was set in; in ja_JP, the date of the
// first year of an era outgrows a date's text and is not read, while the
// widest date of another year still is.
TEST_F(DatePatternTest, ADateWhoseOwnTextOutgrowsADatesTextIsNotRead)
{
    if (!ScopedLocale(LC_TIME, "ja_JP.UTF-8").IsSet())
        GTEST_SKIP() << "the locale ja_JP.UTF-8 is not installed (scripts/setup installs it)";
    const int theFirstYear = BRGetNewObjectHandle(itsSession, "TestParent");
    ASSERT_EQ(BRSetFieldValueAsDate(theFirstYear, "StartDate", FIRST_YEAR_OF_AN_ERA), BR_OK);
    ASSERT_EQ(BRSetDateFormat(itsSession, ERA_PATTERN), BR_OK) << LastAPIError();
    EXPECT_EQ(Read(theFirstYear, "StartDate"), "06/08/1913:20:00");
    {
        const ScopedLocale theJapanese(LC_TIME, "ja_JP.UTF-8");
        EXPECT_EQ(Read("StartDate"), "令和18年09月13日23:59:59");
        EXPECT_EQ(Read(theFirstYear, "StartDate"), "answer 1");
        EXPECT_EQ(LastAPIError(), std::string("The date pattern ") + ERA_PATTERN
                                      + " can give a text of 30 characters, longer than the 29 that a date's text"
                                        " holds.");
    }
    BRReleaseHandle(theFirstYear);
}

TEST_F(DatePatternTest, APatternWhoseTextCanOutgrowADatesTextIsRefused)
{
    const std::string theCreation = Read("CreationDate");
    ASSERT_EQ(theCreation.size(), std::string(START_DATE).size()) << theCreation;
    EXPECT_EQ(BRSetDateFormat(itsSession, LONG_PATTERN), BR_FAILED);
    EXPECT_EQ(LastAPIError(), std::string("The date pattern ") + LONG_PATTERN
                                  + " can give a text of 38 characters, longer than the 29 that a date's text holds.");
    EXPECT_EQ(Read("CreationDate"), theCreation);
    EXPECT_EQ(Read("StartDate"), START_DATE);
}

// Patterns at the edge: every field at its widest, in the C locale.
struct PatternCase {
    const char* itsName;
    const char* itsPattern;
    int itsAnswer;
    const char* itsStartDate;
};

void PrintTo(const PatternCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << '"' << prmCase.itsPattern << '"';
}

const PatternCase PATTERN_CASES[] = {
    {"TwentyNineCharacters", "%d %B %Y, %H:%M:%S%p", BR_OK, "13 September 2036, 23:59:59PM"},
    {"TheLocalesDateAndTime", "%c", BR_OK, "Sat Sep 13 23:59:59 2036"},
    {"ThirtyCharacters", "%d %B %Y, %H:%M:%S %p", BR_FAILED, START_DATE},
    {"BothLongNames", "%A %d %B %Y %H:%M", BR_FAILED, START_DATE},
    {"AWideField", "%30Y", BR_FAILED, START_DATE},
};

class DatePatternEdgeTest : public DatePatternTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(DatePatternEdgeTest, APatternIsTakenOnlyWhenItsWidestTextFits)
{
    EXPECT_EQ(BRSetDateFormat(itsSession, GetParam().itsPattern), GetParam().itsAnswer) << LastAPIError();
    EXPECT_EQ(Read("StartDate"), GetParam().itsStartDate);
}

INSTANTIATE_TEST_SUITE_P(Patterns, DatePatternEdgeTest, ::testing::ValuesIn(PATTERN_CASES),
                         [](const ::testing::TestParamInfo<PatternCase>& prmInfo) -> std::string {
                             return prmInfo.param.itsName;
                         });

} // namespace
