#include "MCOREdateexception.h"
#include "MCOREdatetime.h"
#include "ScopedLocale.h"
#include "ScopedTimeZone.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* theFullPattern = "%Y/%m/%d %H:%M:%S";
constexpr const char* theLengthError = "Invalid date specified for the date format !";

// The text of the MCDateException that parsing throws, or "" when it parses.
std::string ParseError(const char* prmTextP, const char* prmPatternP, bool prmValidate)
{
    return ThrownText<MCDateException>([&] { MCDateTime(prmTextP, prmPatternP, prmValidate); });
}

bool ThrowsAssertion(const std::function<void()>& prmCall, const char* prmAssertionP)
{
    return ThrownText<MCException>(prmCall).find(prmAssertionP) != std::string::npos;
}

struct ZoneCase {
    const char* zone;
    const char* text;
    std::int32_t seconds;
    const char* formatted;
};

void PrintTo(const ZoneCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.zone << ' ' << prmCase.text;
}

class DateTimeInZone : public ::testing::TestWithParam<ZoneCase> {};

// Local wall-clock fields count as UTC; fields in daylight-saving time count
// one hour less.
TEST_P(DateTimeInZone, ParsesLocalFieldsAsUtc)
{
    const ZoneCase& zoneCase = GetParam();
    ScopedTimeZone zone(zoneCase.zone);
    const MCDateTime date(zoneCase.text, theFullPattern, true);
    EXPECT_EQ(date.Value(), zoneCase.seconds);
    EXPECT_STREQ(date.Format(theFullPattern), zoneCase.formatted);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, DateTimeInZone,
    ::testing::Values(ZoneCase{"UTC", "2001/02/03 04:05:06", 981173106, "2001/02/03 04:05:06"},
                      ZoneCase{"Asia/Tokyo", "2001/02/03 04:05:06", 981173106, "2001/02/03 04:05:06"},
                      ZoneCase{"Europe/Berlin", "2001/02/03 04:05:06", 981173106, "2001/02/03 04:05:06"},
                      ZoneCase{"America/Sao_Paulo", "2001/02/03 04:05:06", 981169506, "2001/02/03 03:05:06"},
                      ZoneCase{"Australia/Sydney", "2001/02/03 04:05:06", 981169506, "2001/02/03 03:05:06"},
                      ZoneCase{"Europe/Berlin", "2001/07/01 12:00:00", 993985200, "2001/07/01 11:00:00"}),
    [](const ::testing::TestParamInfo<ZoneCase>& prmInfo) {
        std::string name = prmInfo.param.zone + std::to_string(prmInfo.index);
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    });

// The remaining parse cases run east of UTC, so that a missing zone shift shows.
class DateTimeParse : public ::testing::Test {
protected:
    ScopedTimeZone itsZone{"Asia/Tokyo"};
};

struct ParseCase {
    const char* text;
    const char* pattern;
    bool validate;
    std::int32_t seconds;
};

TEST_F(DateTimeParse, AcceptedTexts)
{
    const ParseCase cases[] = {
        {"2001/02/03", "%Y/%m/%d", true, 981158400},
        {"  2001/02/03", "%Y/%m/%d", true, 981158400},      // leading blanks skipped
        {"2001-02-03", "%Y/%m/%d", true, 981158400},        // separators not compared
        {"03.02.2001", "%d.%m.%Y", true, 981158400},
        {"99/01/02", "%y/%m/%d", true, 915235200},          // two-digit year 99 is 1999
        {"70/01/01 00:00:00", "%y/%m/%d %H:%M:%S", true, 0}, // 70 is 1970
        {"2037/12/31 23:59:59", theFullPattern, true, 2145916799},
        {"2001/13/01", "%Y/%m/%d", false, 1009843200},      // normalised to January 2002
        {"2001/02/03 24:00:00", theFullPattern, false, 981244800},
        {"2001/xx/03", "%Y/%m/%d", true, 978480000},        // unreadable month stays January
        {"99", "%y", false, 915062400},                     // day 0 of January 1999
        {"03%022001", "%d%%%m%Y", true, 981158400},         // "%%" takes one character
        {nullptr, theFullPattern, true, 0},
        {"", "", true, 0},
        {"   ", "", true, 0},
    };
    for (const ParseCase& parseCase : cases) {
        SCOPED_TRACE(parseCase.text != nullptr ? parseCase.text : "(null)");
        EXPECT_EQ(MCDateTime(parseCase.text, parseCase.pattern, parseCase.validate).Value(), parseCase.seconds);
    }
}

struct RefusedCase {
    const char* text;
    const char* pattern;
    bool validate;
    const char* error;
};

TEST_F(DateTimeParse, RefusedTexts)
{
    const RefusedCase cases[] = {
        {"2001/2/3", "%Y/%m/%d", true, theLengthError},
        {"2001/02/033", "%Y/%m/%d", false, theLengthError},
        {"", "%Y", false, theLengthError},
        {"2001/13/01", "%Y/%m/%d", true, "2001/13/01"},
        {" 2001/00/01", "%Y/%m/%d", true, " 2001/00/01"}, // the text as given
        {"2001/02/00", "%Y/%m/%d", true, "2001/02/00"},
        {"2001/02/32", "%Y/%m/%d", true, "2001/02/32"},
        {"2001/02/03 24:00:00", theFullPattern, true, "2001/02/03 24:00:00"},
        {"2001/02/03 23:60:00", theFullPattern, true, "2001/02/03 23:60:00"},
        {"2001/02/03 23:59:60", theFullPattern, true, "2001/02/03 23:59:60"},
        {"69", "%y", false, "69"}, // 2069
        {"1969/12/31", "%Y/%m/%d", false, "1969/12/31"},
        {"2038/01/01", "%Y/%m/%d", false, "2038/01/01"},
        {"2001", "%Y", true, "2001"}, // the day stays 0
        // Normalised past either end of the valid range.
        {"2037/99/01", "%Y/%m/%d", false, "2037/99/01"},
        {"1970/01/00", "%Y/%m/%d", false, "1970/01/00"},
    };
    for (const RefusedCase& refusedCase : cases) {
        SCOPED_TRACE(refusedCase.text);
        EXPECT_EQ(ParseError(refusedCase.text, refusedCase.pattern, refusedCase.validate), refusedCase.error);
    }
}

TEST_F(DateTimeParse, UnknownConversionFailsTheDefaultAssertion)
{
    EXPECT_TRUE(ThrowsAssertion([] { MCDateTime("2001", "%j%Y", false); }, "(\"Default assertion failed\", 0)"));
}

TEST(DateException, IsAnMCExceptionWithDateZero)
{
    try {
        throw MCDateException("2001/13/01");
    } catch (const MCException& prmError) {
        EXPECT_STREQ(prmError.what(), "2001/13/01");
        const auto* dateErrorP = dynamic_cast<const MCDateException*>(&prmError);
        ASSERT_NE(dateErrorP, nullptr);
        EXPECT_EQ(dateErrorP->Date().Value(), 0);
    }
}

TEST(DateTimeFormat, ReadsTheValueAsUtcInAnyZone)
{
    ScopedTimeZone zone("America/Sao_Paulo");
    EXPECT_STREQ(MCDateTime::MinValue.Format(theFullPattern), "1970/01/01 00:00:00");
    EXPECT_STREQ(MCDateTime::MaxValue.Format(theFullPattern), "2038/01/18 03:14:07");
    EXPECT_STREQ(MCDateTime(981173106).Format("%d.%m.%y"), "03.02.01");
}

// The text's own length tells an empty text from one that did not fit.
TEST(DateTimeFormat, TextLongerThanTheBufferGivesEmpty)
{
    const MCDateTime date(981173106);
    EXPECT_STREQ(date.Format("%Y/%m/%d %H:%M:%S -%H:%M:%S"), "2001/02/03 04:05:06 -04:05:06");
    EXPECT_STREQ(date.Format("%Y/%m/%d %H:%M:%S --%H:%M:%S"), "");
    EXPECT_EQ(date.TextLength("%Y/%m/%d %H:%M:%S --%H:%M:%S"), 30u);
    EXPECT_EQ(date.TextLength(""), 0u);
    EXPECT_EQ(date.TextLength("%9999Y"), MCDateTime::LONGEST_MEASURED_TEXT);
}

// Each conversion counts at its widest over the values a date holds: the
// longest names, both halves of the day, and numbers without padding at their
// longest; a width that no text holds counts as more than any buffer.
TEST(DateTimeFormat, WidestTextCountsEveryFieldAtItsWidest)
{
    const ScopedLocale locale(LC_TIME, "C");
    const std::vector<std::pair<const char*, std::size_t>> cases = {
        {"", 0},
        {theFullPattern, 19},
        {"%A, %d %B %Y, %H:%M:%S", 38},
        {"%a %b %e %p", 13},
        {"%-d.%-m.%-y %-H", 11},
        {"%j %s %Z %%", 20},
        {"%c", 24},
        {"%10A|", 11},
    };
    for (const auto& [pattern, widest] : cases)
        EXPECT_EQ(MCDateTime::WidestText(pattern), widest) << pattern;
    EXPECT_GT(MCDateTime::WidestText("%999Y"), MCDateTime::LONGEST_FORMAT_TEXT);
}

// An era's first year, which ja_JP writes as a word (平成元年 from 8 January
// 1989, 令和元年 from May 2019), is wider than any other year of the range.
TEST(DateTimeFormat, WidestTextCountsTheFirstYearsOfEras)
{
    const ScopedLocale locale(LC_TIME, "ja_JP.UTF-8");
    if (!locale.IsSet())
        GTEST_SKIP() << "the locale ja_JP.UTF-8 is not installed (scripts/setup installs it)";
    EXPECT_EQ(MCDateTime::WidestText("%EY"), 12u);
    EXPECT_EQ(MCDateTime::WidestText("%Ex%H:%M:%S"), 30u);
    EXPECT_EQ(MCDateTime(600220800).TextLength("%EY"), 12u);
}

// A pattern whose widest text fits gives every date its whole text.
TEST(DateTimeFormat, APatternWhoseWidestTextFitsFormatsEveryDate)
{
    const ScopedLocale locale(LC_TIME, "C");
    const char* patternP = "%d %B %Y, %H:%M:%S%p";
    ASSERT_EQ(MCDateTime::WidestText(patternP), MCDateTime::LONGEST_FORMAT_TEXT);
    EXPECT_STREQ(MCDateTime(2104963199).Format(patternP), "13 September 2036, 23:59:59PM");
    EXPECT_STREQ(MCDateTime(0).Format(patternP), "01 January 1970, 00:00:00AM");
}

TEST(DateTimeFormat, ThirtyOneCallsReuseTheFirstBuffer)
{
    const MCDateTime date(981173106);
    const char* firstP = date.Format("%Y");
    std::set<const char*> buffers{firstP};
    for (int call = 2; call <= 30; ++call)
        buffers.insert(date.Format("%m"));
    EXPECT_EQ(buffers.size(), 30u);
    EXPECT_STREQ(firstP, "2001");

    EXPECT_EQ(date.Format("%d"), firstP);
    EXPECT_STREQ(firstP, "03");
}

TEST(DateTimeFormat, StreamWritesTheFullPattern)
{
    std::ostringstream stream;
    stream << MCDateTime(981173106);
    EXPECT_EQ(stream.str(), "2001/02/03 04:05:06");
}

TEST(DateTimeValue, ConstantsAndOrdering)
{
    EXPECT_EQ(MCDateTime::MinValue.Value(), 0);
    EXPECT_EQ(MCDateTime::MaxValue.Value(), 2147397247);
    EXPECT_EQ(MCDateTime().Value(), 0);
    EXPECT_LT(MCDateTime(60), MCDateTime(61));
    EXPECT_EQ(MCDateTime(MCDateTime::MaxValue.Value()), MCDateTime::MaxValue);
}

TEST(DateTimeValue, SecondsOutsideTheRangeFailTheAssertion)
{
    EXPECT_TRUE(ThrowsAssertion([] { MCDateTime(MCDateTime::MaxValue.Value() + 1); }, "uTCTime_ <= maximum.uTCTime_"));
    EXPECT_TRUE(ThrowsAssertion([] { MCDateTime(-1); }, "uTCTime_ >= minimum.uTCTime_"));
}

// Only a developer who lets a failed assertion go on (MCDEVENV; MDAEMON so
// that no box is asked) gets a value outside the range; it formats as "".
// Run in a fresh process: the report reads the environment once.
TEST(DateTimeValueDeathTest, ValueAboveTheRangeFormatsEmpty)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto formatAboveRange = [] {
        setenv("MCDEVENV", "1", 1);
        setenv("MDAEMON", "1", 1);
        const MCDateTime date(MCDateTime::MaxValue.Value() + 1);
        std::cerr << date.Value() << " '" << date.Format(theFullPattern) << "'";
        std::exit(0);
    };
    EXPECT_EXIT(formatAboveRange(), ::testing::ExitedWithCode(0), "2147397248 ''");
}

// The current local standard time counted as UTC: the zone's standard offset
// whether or not daylight saving is in effect (between them, New York and
// Sydney have it on every day of the year).
TEST(DateTimeNow, LocalStandardTimeIgnoresDaylightSaving)
{
    const struct {
        const char* zone;
        std::int64_t standardOffset;
    } cases[] = {{"UTC", 0}, {"Asia/Tokyo", 9 * 3600}, {"America/New_York", -5 * 3600},
                 {"Australia/Sydney", 10 * 3600}};
    for (const auto& zoneCase : cases) {
        SCOPED_TRACE(zoneCase.zone);
        ScopedTimeZone zone(zoneCase.zone);
        const std::int64_t before = std::time(nullptr);
        const std::int64_t now = MCDateTime::LocalStandardNow().Value();
        const std::int64_t after = std::time(nullptr);
        EXPECT_GE(now, before + zoneCase.standardOffset);
        EXPECT_LE(now, after + zoneCase.standardOffset);
    }
}

TEST(Date, Constants)
{
    EXPECT_EQ(MCDate::Origin.Days(), 693537);
    EXPECT_EQ(MCDate::Origin.Days(), MCDate::DayNumber(1, 1, 1899));
    EXPECT_EQ(MCDate::NullValue.Days(), 0);
    EXPECT_EQ(MCDate::MaxValue.Days(), 2147483647);
    EXPECT_EQ(MCDate::Offset18991230.Days(), 363);
    EXPECT_EQ(MCDate::DayNumber(1, 1, 1970) - MCDate::DayNumber(30, 12, 1899), 25569);
}

// Every day from 1899 to 2100, leap days and the century rules included,
// against the standard library's calendar.
TEST(Date, DayNumbersFollowTheCalendar)
{
    using namespace std::chrono;
    const sys_days origin = year{1899} / January / 1;
    const sys_days last = year{2100} / December / 31;
    for (sys_days day = origin; day <= last; day += days{1}) {
        const year_month_day date{day};
        const int number = MCDate::DayNumber(static_cast<int>(static_cast<unsigned>(date.day())),
                                             static_cast<int>(static_cast<unsigned>(date.month())),
                                             static_cast<int>(date.year()));
        ASSERT_EQ(number - MCDate::Origin.Days(), (day - origin).count()) << static_cast<int>(date.year()) << '/'
                                                                          << static_cast<unsigned>(date.month()) << '/'
                                                                          << static_cast<unsigned>(date.day());
    }
}

} // namespace
