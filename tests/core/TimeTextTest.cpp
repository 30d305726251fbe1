/*
 * Checks the texts of elapsed and absolute times, the shift to a zone's standard time and the
 * splitting of paths, mostly with tables of cases that feed one parameterised test each. The
 * suites number their cases by position, so a row added in the middle renames those after it.
 * ElapsedText and FormatTime return pointers into buffers they share and reuse, so a text that is
 * to be kept for long must be copied.
 */
#include "MCOREpath.h"
#include "MCOREtimetext.h"
#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct ElapsedCase {
    std::int64_t itsSeconds;
    const char* itsText;
};

void PrintTo(const ElapsedCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsSeconds << " s";
}

class ElapsedTextTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTextTest, Text)
{
    EXPECT_STREQ(ElapsedText(GetParam().itsSeconds), GetParam().itsText);
}

// The days appear from 86400 seconds on: 90061 is 86400 + 3661, so one day and 01:01:01. A
// negative value is written as its magnitude with a single minus in front, before the days if
// there are any.
INSTANTIATE_TEST_SUITE_P(Cases, ElapsedTextTest,
                         ::testing::Values(ElapsedCase{0, "00:00:00"}, ElapsedCase{3725, "01:02:05"},
                                           ElapsedCase{86399, "23:59:59"}, ElapsedCase{86400, "1 days, 00:00:00"},
                                           ElapsedCase{90061, "1 days, 01:01:01"}, ElapsedCase{-5, "-00:00:05"},
                                           ElapsedCase{-90061, "-1 days, 01:01:01"}),
                         [](const auto& prmInfo) { return "Case" + std::to_string(prmInfo.index); });

struct FormatCase {
    std::int64_t itsTime;
    const char* itsPattern;
    const char* itsText;
};

void PrintTo(const FormatCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsTime << " with " << prmCase.itsPattern;
}

class FormatTimeTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTimeTest, Text)
{
    EXPECT_STREQ(FormatTime(GetParam().itsTime, GetParam().itsPattern), GetParam().itsText);
}

// Times are accepted from 0 up to 2147397247, which is one day (86400) below the largest signed
// 32-bit number; a second more, or -1, gives an empty text. So does the last case, whose result
// would have 7 * 4 + 6 = 34 characters: it is not cut short.
INSTANTIATE_TEST_SUITE_P(Cases, FormatTimeTest,
                         ::testing::Values(FormatCase{-1, "%Y", ""}, FormatCase{0, "%Y/%m/%d %H:%M:%S", "1970/01/01 00:00:00"},
                                           FormatCase{1700000000, "%y%m%d%H%M", "2311142213"},
                                           FormatCase{2147397247, "%Y/%m/%d %H:%M:%S", "2038/01/18 03:14:07"},
                                           FormatCase{2147397248, "%Y", ""},
                                           FormatCase{0, "%Y %Y %Y %Y %Y %Y %Y", ""}),
                         [](const auto& prmInfo) { return "Case" + std::to_string(prmInfo.index); });

// A result stays valid for 30 further calls of either function, not 31.
TEST(TimeTextTest, ResultsRotateThroughThirtyBuffers)
{
    const char* firstP = FormatTime(0, "%Y");
    // With the first call these 29 use all thirty buffers once. Both signs take part, so a
    // negative time that used up a second buffer would show here as a firstP overwritten too
    // early.
    for (int call = 0; call < 29; ++call)
        ElapsedText(call % 2 == 0 ? 1 : -1);
    EXPECT_STREQ(firstP, "1970");
    // Comes round to the first buffer again, so the old pointer now reads the new text.
    ElapsedText(3725);
    EXPECT_STREQ(firstP, "01:02:05");
}

struct TextZoneCase {
    const char* itsZone;
    std::int64_t itsTime;
    // Seconds to add to UTC, positive to the east of it.
    std::int64_t itsShift;
};

void PrintTo(const TextZoneCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsZone << " at " << prmCase.itsTime;
}

class LocalStandardTimeTest : public ::testing::TestWithParam<TextZoneCase> {};

// The zone's standard offset, in winter and in summer alike.
TEST_P(LocalStandardTimeTest, ShiftIsTheStandardOffset)
{
    // A named object, because the zone has to stay set until the conversion below is done; a
    // temporary would end with its own statement.
    const ScopedTimeZone zone(GetParam().itsZone);
    EXPECT_EQ(LocalStandardTime(GetParam().itsTime) - GetParam().itsTime, GetParam().itsShift);
}

constexpr std::int64_t kJanuary = 1705000000;  // 2024-01-11
constexpr std::int64_t kJuly = 1720000000;     // 2024-07-03

// The zone strings count the offset westwards, so CET-1 is one hour ahead of UTC (3600) and EST5
// five hours behind (-18000). In July both zones have daylight time, and a shift that followed the
// wall clock would give 7200 and -14400 instead.
INSTANTIATE_TEST_SUITE_P(Zones, LocalStandardTimeTest,
                         ::testing::Values(TextZoneCase{"UTC0", kJanuary, 0}, TextZoneCase{"CET-1CEST,M3.5.0,M10.5.0/3", kJanuary, 3600},
                                           TextZoneCase{"CET-1CEST,M3.5.0,M10.5.0/3", kJuly, 3600},
                                           TextZoneCase{"EST5EDT,M3.2.0,M11.1.0", kJuly, -18000},
                                           TextZoneCase{"JST-9", kJuly, 32400}),
                         [](const auto& prmInfo) { return "Case" + std::to_string(prmInfo.index); });

struct PathCase {
    const char* itsPath;
    const char* itsDirectory;
    const char* itsBaseName;
    const char* itsExtension;
};

void PrintTo(const PathCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << '"' << prmCase.itsPath << '"';
}

class SplitPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SplitPathTest, Parts)
{
    const MCPathParts parts = SplitPath(GetParam().itsPath);
    EXPECT_STREQ(parts.itsDirectory.CStr(), GetParam().itsDirectory);
    EXPECT_STREQ(parts.itsBaseName.CStr(), GetParam().itsBaseName);
    EXPECT_STREQ(parts.itsExtension.CStr(), GetParam().itsExtension);
}

// The directory ends with the last separator of either kind and keeps it. The extension starts at
// the first dot after that, so data.1.txt splits into data and .1.txt, the dot in dir.old does not
// count, and .hidden is all extension. The three parts joined give the path again.
INSTANTIATE_TEST_SUITE_P(Cases, SplitPathTest,
                         ::testing::Values(PathCase{"c:\\import\\items.txt", "c:\\import\\", "items", ".txt"},
                                           PathCase{"items", "", "items", ""},
                                           PathCase{"c:\\dir.old\\data.1.txt", "c:\\dir.old\\", "data", ".1.txt"},
                                           PathCase{"\\items.txt", "\\", "items", ".txt"},
                                           PathCase{"/tmp/run.d/items.TXT", "/tmp/run.d/", "items", ".TXT"},
                                           PathCase{"a/b\\c.x", "a/b\\", "c", ".x"},
                                           PathCase{"dir/", "dir/", "", ""}, PathCase{"", "", "", ""},
                                           PathCase{".hidden", "", "", ".hidden"}),
                         [](const auto& prmInfo) { return "Case" + std::to_string(prmInfo.index); });

} // namespace
