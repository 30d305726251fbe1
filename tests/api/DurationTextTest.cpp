// Durations read from text with the unit words of the message texts.
#include "orvane.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Checks that BRStringToDuration adds up number-and-unit terms into seconds, both for short texts
// and for a very long one. Each case pairs a text with the expected answer and the expected
// seconds. A refused text still has expected seconds: the sum of the terms before the fault, so "1
// hours 2 fortnights" leaves 3600.
struct DurationCase {
    const char* itsText;
    int itsResult;
    std::int32_t itsSeconds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DurationCase.
void PrintTo(const DurationCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << '"' << prmCase.itsText << '"';
}

class DurationTextTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTextTest, ReadsTheTermsIntoSeconds)
{
    std::string theText = GetParam().itsText;
    // No case expects -7, so a call that leaves the output unwritten fails, even where 0 is
    // expected.
    std::int32_t theSeconds = -7;
    EXPECT_EQ(BRStringToDuration(theText.data(), &theSeconds), GetParam().itsResult);
    EXPECT_EQ(theSeconds, GetParam().itsSeconds);
}

// Signs, fractions and decimal exponents count: "+2 minutes 1e1 seconds" is 120 + 10 = 130.
// Hexadecimal numbers and the singular "hour" are refused. Cases are named by index because test
// names cannot hold spaces, so inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, DurationTextTest,
    ::testing::Values(DurationCase{"1 hours 30 minutes", BR_OK, 5400}, DurationCase{"2days", BR_OK, 172800},
                      DurationCase{"1.5 Minutes", BR_OK, 90}, DurationCase{"90", BR_NOTHING_DONE, 0},
                      DurationCase{"   ", BR_NOTHING_DONE, 0}, DurationCase{"1 hours 2 fortnights", BR_NOTHING_DONE, 3600},
                      DurationCase{"99999999999 weeks", BR_NOTHING_DONE, 0},
                      DurationCase{"2 days 4 hours 30 minutes", BR_OK, 189000},
                      DurationCase{"1 hour 30 minutes", BR_NOTHING_DONE, 0},
                      DurationCase{"0x10 minutes", BR_NOTHING_DONE, 0},
                      DurationCase{"1 hours 0X1p4 minutes", BR_NOTHING_DONE, 3600},
                      DurationCase{"+2 minutes 1e1 seconds", BR_OK, 130}),
    [](const ::testing::TestParamInfo<DurationCase>& prmInfo) { return "Case" + std::to_string(prmInfo.index); });

// A text of a million characters, as an import file's field may hold: every
// term counts, and a fault after the last but one is still found.
constexpr int LONG_TEXT_TERMS = 100000;

std::string LongText(const char* prmEndP)
{
    std::string theText;
    for (int theTerm = 0; theTerm < LONG_TEXT_TERMS; ++theTerm)
        theText += "1 seconds ";
    return theText + prmEndP;
}

TEST(LongDurationTextTest, EveryTermOfALongTextCountsAndALateFaultIsFound)
{
    const DurationCase theCases[] = {
        {"", BR_OK, LONG_TEXT_TERMS},
        {"1 weeks", BR_OK, LONG_TEXT_TERMS + 604800},
        {"1 fortnights", BR_NOTHING_DONE, LONG_TEXT_TERMS},
        {"+-1 seconds", BR_NOTHING_DONE, LONG_TEXT_TERMS},
        {"7", BR_NOTHING_DONE, LONG_TEXT_TERMS},
    };
    for (const DurationCase& theCase : theCases) {
        std::string theText = LongText(theCase.itsText);
        std::int32_t theSeconds = -7;
        EXPECT_EQ(BRStringToDuration(theText.data(), &theSeconds), theCase.itsResult) << theCase.itsText;
        EXPECT_EQ(theSeconds, theCase.itsSeconds) << theCase.itsText;
    }
}
} // namespace
