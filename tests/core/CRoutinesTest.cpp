/*
 * Exercises C-style support routines: wildcard matching, text and number helpers, counted memory
 * blocks, error stops, growing arrays, files, moments and a bounded formatter. Much of what they
 * use belongs to the whole process: the block count, the error callback, the locale, the
 * environment and the origin year. The tests therefore compare the block count before and after,
 * and scoped objects put back the locale and the environment. The stop tests install a callback
 * that records its calls and read them together with the exception and the standard error text.
 */
#include "MCOREclib.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "MCOREfatal.h"
#include "FreshProcess.h"
#include "ScopedEnvironment.h"
#include "ScopedLocale.h"
#include "ScopedTimeZone.h"
#include "TestLogFiles.h"
#include "ThrownText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// What the error callback received, call by call.
struct CallbackCall {
    // The text before its arguments are filled in, such as "CHUNK:%d"; the message holds it with
    // them, such as "CHUNK:1000001".
    std::string format;
    std::string message;
    bool hasStack;
    int depth;
};

// The callback is a plain function with no room for data of its own, so its record and its answer
// are globals, which SetUp resets for each test.
std::vector<CallbackCall> theCallbackCalls;
int theCallbackAnswer = 0;

int RecordingCallback(const char* prmFormatP, const char* prmStackP, int prmDepth, va_list prmArgs)
{
    char message[256];
    std::vsnprintf(message, sizeof message, prmFormatP, prmArgs);
    // The record keeps copies of the texts, as it is read after the callback has returned. The
    // message is cut at 255 characters, far more than these tests need.
    theCallbackCalls.push_back({prmFormatP, message, prmStackP != nullptr, prmDepth});
    return theCallbackAnswer;
}

// Installs the recording callback for one test and removes it after.
class StopHandler : public ::testing::Test {
protected:
    void SetUp() override
    {
        theCallbackCalls.clear();
        theCallbackAnswer = 0;
        mcseterrcallback(RecordingCallback);
    }
    void TearDown() override { mcseterrcallback(nullptr); }

    // With MDAEMON the header is not printed, and with MGODEVSITE development errors are reported.
    // Both start unset, so a test turns on only what it is about.
    ScopedEnvironment itsNoDaemon{"MDAEMON", nullptr};
    ScopedEnvironment itsNoDevSite{"MGODEVSITE", nullptr};
};

// What one stop left: the text of its MCException and what it wrote to the standard error stream.
struct StopOutcome {
    std::string error;
    std::string standardError;
};

template <class F>
StopOutcome RunStop(F&& prmCall)
{
    // The capture has to begin before the call and is read after the exception has been caught,
    // since a stop writes its report first and then throws.
    testing::internal::CaptureStderr();
    std::string error = ThrownText<MCException>(prmCall);
    return {std::move(error), testing::internal::GetCapturedStderr()};
}

std::string Format(std::size_t prmSize, const char* prmFormatP, ...)
{
    // One byte more than the size that the formatter is told. The last '#' must survive, which
    // shows a write past the end by even one byte.
    std::vector<char> buffer(prmSize + 1, '#');
    va_list args;
    va_start(args, prmFormatP);
    const int length = mcvsnfmt(buffer.data(), prmFormatP, prmSize, args);
    va_end(args);
    EXPECT_EQ(buffer[prmSize], '#') << "wrote past the size";
    // With size 0 not even the terminating zero is written, so the buffer holds no text that could
    // be read.
    if (prmSize == 0)
        return "";
    EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(buffer.data()));
    return buffer.data();
}

// What the C library writes, whole.
template <typename T>
std::string CLibraryText(const char* prmFormatP, T prmValue)
{
    const int length = std::snprintf(nullptr, 0, prmFormatP, prmValue);
    // The first call only measures. The second writes the text into a string of that length, and
    // its terminating zero falls on the one that the string already has.
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, prmFormatP, prmValue);
    return text;
}

// Runs the work on a thread of its own and gives its result, or nothing when
// it has not finished in time. The thread is detached, so that work that does
// not end fails the test instead of holding up the whole program.
template <class F>
auto FinishedWithin(std::chrono::seconds prmTime, F prmWork) -> std::optional<decltype(prmWork())>
{
    using Result = decltype(prmWork());
    // The detached thread may outlive this function, so it shares the promise and has its own copy
    // of the work. The work itself must hold copies too, not references to the caller's variables.
    auto resultP = std::make_shared<std::promise<Result>>();
    std::future<Result> result = resultP->get_future();
    std::thread([resultP, prmWork] { resultP->set_value(prmWork()); }).detach();
    // A future taken from a promise does not wait when it is destroyed, so giving up here returns
    // at once.
    if (result.wait_for(prmTime) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

std::string Trimmed(const char* prmTextP, char* (*prmTrimP)(char*))
{
    // The routines change the text in place, so they get a copy; the result is copied into a new
    // string before that one goes away.
    std::string text(prmTextP);
    return prmTrimP(text.data());
}

} // namespace

TEST(CRoutines, WildcardMatch)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool ignoreCase;
        bool matches;
    };
    // A pattern has to cover the whole text. For "*AB?" on "ABCABD" the first AB leaves "ABD"
    // over, so the star must take "ABC" and try again. An unfinished class such as "[A-" and a
    // lone "]" match nothing here, and two stars work like one.
    for (const Case& c : {Case{"REPORT.TXT", "*.TXT", false, true}, Case{"report.txt", "*.TXT", true, true},
                          Case{"report.txt", "*.TXT", false, false}, Case{"A", "[A-C]", false, true},
                          Case{"D", "[A-C]", false, false}, Case{"AB", "A?", false, true},
                          Case{"A", "A*", false, true}, Case{"", "*", false, true}, Case{"", "", false, true},
                          Case{"AB", "A", false, false}, Case{"A", "AB", false, false},
                          Case{"ABCABD", "*AB?", false, true}, Case{"ABC", "*X*", false, false},
                          Case{"A", "[A-", false, false}, Case{"A", "]", false, false},
                          Case{"B1", "[A-C][0-9]", false, true}, Case{"A", "**", false, true}}) {
        EXPECT_EQ(mcstrptn(c.text, c.pattern, c.ignoreCase), c.matches)
            << c.text << " ~ " << c.pattern << " ignoreCase " << c.ignoreCase;
    }
}

TEST(CRoutines, WildcardMatchWithoutCaseFreesItsCopies)
{
    // Matching without case works on counted copies, so an unchanged count shows that they were
    // freed.
    const int blocks = mcmemnbm();
    EXPECT_TRUE(mcstrptn("item-07", "ITEM-0?", true));
    EXPECT_EQ(mcmemnbm(), blocks);
}

TEST(CRoutines, WildcardStepsOverMultiByteCharacters)
{
    const ScopedLocale locale(LC_CTYPE, "en_US.UTF-8");
    ASSERT_TRUE(locale.IsSet());
    // One "?" takes both bytes of the accented letter; taken byte by byte, the three characters of
    // the pattern would not cover these five bytes.
    EXPECT_TRUE(mcstrptn("\xC3\xA9t\xC3\xA9", "?t?", false));
    EXPECT_FALSE(mcstrptn("\xC3\xA9", "[A-Z]", false));
}

// "\xC3\xA8" is e grave, "\xC3\xA9" e acute, "\xE2\x82\xAC" the euro sign: the
// same first byte must not make two characters equal.
TEST(CRoutines, WildcardComparesWholeMultiByteCharacters)
{
    const ScopedLocale locale(LC_CTYPE, "en_US.UTF-8");
    ASSERT_TRUE(locale.IsSet());
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // The literals before "5" are split because a hexadecimal escape takes in every hexadecimal
    // digit that follows it. The two currency signs differ only in their third byte, and a
    // character cut after its first byte does not match the whole one.
    for (const Case& c : {Case{"\xC3\xA8", "\xC3\xA9", false}, Case{"\xC3\xA9", "\xC3\xA9", true},
                          Case{"caf\xC3\xA8", "caf\xC3\xA9", false}, Case{"caf\xC3\xA9", "*\xC3\xA9", true},
                          Case{"caf\xC3\xA8", "*\xC3\xA9", false}, Case{"\xC3\xA9t\xC3\xA9", "\xC3\xA9*", true},
                          Case{"\xC3\xA8t\xC3\xA9", "\xC3\xA9*", false}, Case{"\xE2\x82\xAC" "5", "\xE2\x82\xAC?", true},
                          Case{"\xE2\x82\xAD" "5", "\xE2\x82\xAC?", false}, Case{"a\xC3\xA9", "a\xC3", false},
                          Case{"a\xC3", "a\xC3\xA9", false}, Case{"x\xC3\xA9y\xC3\xA8z", "*\xC3\xA8?", true}}) {
        EXPECT_EQ(mcstrptn(c.text, c.pattern, false), c.matches) << c.text << " ~ " << c.pattern;
    }
}

// Patterns of many stars against long texts: a client LIKE pattern must not
// stall the process. The same match took minutes when each star tried every
// split of the text again; the bound is far above what a linear walk needs.
TEST(CRoutines, WildcardMatchWithManyStarsEnds)
{
    struct Case {
        std::string text;
        std::string pattern;
        bool matches;
    };
    const std::string as(100, 'a');
    const std::vector<Case> cases = {{as, "*a*a*a*a*a*a*a*a*a*a*b", false}, {as + "b", "*a*a*a*a*a*a*a*a*a*a*b", true},
                                     {as, "*?*?*?*?*?*?*?*?*?*?*?*b", false}, {as, "*a*a*a*a*a*a*a*a*a*a*", true},
                                     {std::string(2000, 'a'), "*" + std::string(500, 'a') + "b", false}};
    for (const Case& c : cases) {
        // The case is captured by copy, as the thread may still be running after the loop has
        // moved on.
        const std::optional<bool> matched =
            FinishedWithin(std::chrono::seconds(20), [c] { return mcstrptn(c.text.c_str(), c.pattern.c_str(), false); });
        ASSERT_TRUE(matched.has_value()) << c.pattern;
        EXPECT_EQ(*matched, c.matches) << c.pattern;
    }
}

TEST(CRoutines, BlankTrimming)
{
    // mcstrcab trims both ends, mcstrctb only the right one, and mcrmvbl takes out the blanks
    // between letters as well. A text of blanks alone becomes empty.
    EXPECT_EQ(Trimmed("  AB  ", mcstrcab), "AB");
    EXPECT_EQ(Trimmed("  AB  ", mcstrctb), "  AB");
    EXPECT_EQ(Trimmed("    ", mcstrcab), "");
    EXPECT_EQ(Trimmed("", mcstrcab), "");
    EXPECT_EQ(Trimmed("A B C", mcrmvbl), "ABC");
    EXPECT_EQ(Trimmed("  ", mcrmvbl), "");
    std::string text = "xxAxx";
    // With 0 as the last argument only the leading x's go; those at the end stay.
    EXPECT_STREQ(mcstrcac(text.data(), 'x', 0), "Axx");
}

TEST(CRoutines, CharacterSearch)
{
    const char* text = "abcabc";
    EXPECT_EQ(mcstrstr(text, "ca"), text + 2);
    EXPECT_EQ(mcstrstr(text, "x"), nullptr);
    EXPECT_EQ(mcstrchr(text, 'c'), text + 2);
    EXPECT_EQ(mcstrchr(text, 'x'), nullptr);
    EXPECT_EQ(mcstrnxt(text), text + 1);

    const ScopedLocale locale(LC_CTYPE, "en_US.UTF-8");
    ASSERT_TRUE(locale.IsSet());
    const char* wide = "\xC3\xA9\xC3\xA9x";
    EXPECT_EQ(mcstrnxt(wide), wide + 2);
    // The two bytes do occur at offset 1, but as the end of one character and the start of the
    // next, so this is no match. The search has to step by whole characters.
    EXPECT_EQ(mcstrstr(wide, "\xA9\xC3"), nullptr);
    EXPECT_EQ(mcstrstr(wide, "x"), wide + 4);
}

TEST(CRoutines, StrDupCountsItsBlock)
{
    const int blocks = mcmemnbm();
    char* copyP = mcstrdup("copy me");
    ASSERT_NE(copyP, nullptr);
    EXPECT_STREQ(copyP, "copy me");
    // The copy is a counted block, so it is given back with mcmemfre; a plain free would leave the
    // count one too high.
    EXPECT_EQ(mcmemnbm(), blocks + 1);
    mcmemfre(copyP);
    EXPECT_EQ(mcmemnbm(), blocks);
    EXPECT_EQ(mcstrdup(nullptr), nullptr);
}

TEST(CRoutines, AtofReadsADotInEveryLocale)
{
    EXPECT_DOUBLE_EQ(mcatof("3.25"), 3.25);
    const ScopedLocale comma(LC_NUMERIC, "fr_FR.UTF-8");
    ASSERT_TRUE(comma.IsSet()) << "run scripts/setup to generate fr_FR.UTF-8";
    // Makes sure that the comma is really in force. A conversion that followed the locale would
    // stop at the point and read "3.25" as 3.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_DOUBLE_EQ(mcatof("3.25"), 3.25);
    EXPECT_DOUBLE_EQ(mcatof("-0.5e2"), -50.0);
    // 102 characters, to show that a number with many digits is read through to its value and not
    // refused or cut short.
    const std::string longText = "1." + std::string(100, '5');
    EXPECT_NEAR(mcatof(longText.c_str()), 1.5555555555, 1e-9);
}

TEST(CRoutines, SetLocaleSetsTheCharacterTypes)
{
    // mcsetlocale changes the locale of the whole process; this object puts the character types
    // back when the test ends.
    const ScopedLocale restore(LC_CTYPE, "C");
    ASSERT_NE(mcsetlocale("en_US.UTF-8"), nullptr);
    EXPECT_GT(MB_CUR_MAX, 1u);
    EXPECT_EQ(mcsetlocale("no_SUCH.locale"), nullptr);
    // Only the character types change. Numbers keep the point as their decimal sign.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(CRoutines, SetLocaleTakesTheThreeLetterCodeOfALanguage)
{
    const ScopedLocale restore(LC_CTYPE, "C");
    // The three-letter code is accepted in capitals and in small letters, and leads to the UTF-8
    // locale of the language; an unknown code gives null.
    ASSERT_NE(mcsetlocale("FRA"), nullptr);
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "fr_FR.UTF-8");
    ASSERT_NE(mcsetlocale("jpn"), nullptr);
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "ja_JP.UTF-8");
    EXPECT_EQ(mcsetlocale("XYZ"), nullptr);
}

TEST(CRoutines, CountedAllocation)
{
    const int blocks = mcmemnbm();
    // A request for no bytes gives null and is not counted, so the count below rises only by the
    // next block.
    EXPECT_EQ(mcmemmlc(nullptr, 0), nullptr);
    void* blockP = mcmemmlc(nullptr, 16);
    ASSERT_NE(blockP, nullptr);
    EXPECT_EQ(mcmemnbm(), blocks + 1);
    std::memset(blockP, 'a', 16);
    // Growing keeps the content and the count, as one block takes the place of another. Asking for
    // size 0 further down frees the block and lowers the count.
    blockP = mcmemrlc(blockP, 64);
    ASSERT_NE(blockP, nullptr);
    EXPECT_EQ(static_cast<char*>(blockP)[15], 'a');
    EXPECT_EQ(mcmemnbm(), blocks + 1);
    EXPECT_EQ(mcmemrlc(blockP, 0), nullptr);
    EXPECT_EQ(mcmemnbm(), blocks);
    mcmemfre(nullptr);
    EXPECT_EQ(mcmemnbm(), blocks);
}

TEST_F(StopHandler, DevelopmentErrorsAreIgnoredElsewhere)
{
    // Reallocating null is a development error, but without MGODEVSITE it is not reported and the
    // block is simply allocated.
    void* blockP = mcmemrlc(nullptr, 8);
    ASSERT_NE(blockP, nullptr);
    mcmemfre(blockP);
    EXPECT_TRUE(theCallbackCalls.empty());
}

TEST_F(StopHandler, FreeingWithNoCountedBlockReportsNBALL)
{
    // The report comes only when the count falls below zero, so the test needs a count of 0 at its
    // start, with no block left over from an earlier test.
    ASSERT_EQ(mcmemnbm(), 0);
    const ScopedEnvironment devSite("MGODEVSITE", "1");
    // This block comes from malloc and was never counted, so freeing it takes the count from 0 to
    // -1. The counted block at the end is released with the plain free and so raises the count by
    // one again.
    mcmemfre(std::malloc(4));
    ASSERT_EQ(theCallbackCalls.size(), 1u);
    EXPECT_EQ(theCallbackCalls[0].format, "NBALL");
    EXPECT_FALSE(theCallbackCalls[0].hasStack);
    EXPECT_EQ(theCallbackCalls[0].depth, 1);
    // Brings the count back to 0 for what follows.
    std::free(mcmemmlc(nullptr, 1));
}

TEST_F(StopHandler, ReallocatingNothingReportsAndAllocates)
{
    const ScopedEnvironment devSite("MGODEVSITE", "1");
    const int blocks = mcmemnbm();
    void* blockP = mcmemrlc(nullptr, 8);
    ASSERT_NE(blockP, nullptr);
    EXPECT_EQ(mcmemnbm(), blocks + 1);
    ASSERT_EQ(theCallbackCalls.size(), 1u);
    EXPECT_EQ(theCallbackCalls[0].format, "== NULL");
    mcmemfre(blockP);
}

TEST_F(StopHandler, ADevelopmentSiteStopsWhenTheCallbackSaysSo)
{
    const ScopedEnvironment devSite("MGODEVSITE", "1");
    // An answer other than 0 turns the development error into a stop; with 0 the routine goes on,
    // as in the tests above.
    theCallbackAnswer = 1;
    const StopOutcome outcome = RunStop([] { mcerrdev("CHUNK:%d", -4); });
    EXPECT_THAT(outcome.error, HasSubstr("CHUNK:-4"));
    EXPECT_THAT(outcome.standardError, StartsWith("\rSYS ERR : CHUNK:-4\nSTACK = NO STACK\n"));
    // Asked first, then told as for every stop.
    ASSERT_EQ(theCallbackCalls.size(), 2u);
    EXPECT_EQ(theCallbackCalls[1].message, "CHUNK:-4");
}

TEST_F(StopHandler, FatalErrorsThrowInsideTheLibrary)
{
    // The two values lie just outside the range of a two-digit year. The callback answers 0 here
    // and the stop still happens: a fatal error does not depend on the answer, and the callback is
    // called once for each.
    for (const int year : {100, -1}) {
        const StopOutcome outcome = RunStop([year] { mcsetorg(year); });
        EXPECT_THAT(outcome.error, HasSubstr("ORGINV"));
        EXPECT_THAT(outcome.standardError, StartsWith("\rSYS ERR : ORGINV\nSTACK = NO STACK\n"));
    }
    ASSERT_EQ(theCallbackCalls.size(), 2u);
    EXPECT_EQ(theCallbackCalls[0].format, "ORGINV");
    EXPECT_EQ(theCallbackCalls[0].depth, 1);
    EXPECT_EQ(theCallbackCalls[1].depth, 1);
}

TEST_F(StopHandler, AFatalErrorGoesToTheErrorLogWithTheCallTrace)
{
    InitTestDebugLog();
    const FileTail errorLog(TestErrorLogPath());
    // Puts a name on the call trace, which the log entry must then contain.
    MCTRACE("CRoutines::SetOrigin");
    EXPECT_THAT(RunStop([] { mcsetorg(100); }).error, HasSubstr("ORGINV"));
    const std::string entry = errorLog.NewText();
    EXPECT_THAT(entry, HasSubstr("ERROR: ORGINV (File: "));
    EXPECT_THAT(entry, HasSubstr("CRoutines::SetOrigin"));
}

TEST_F(StopHandler, ErrorsWithoutHeaderAndQuietDaemons)
{
    const StopOutcome plain = RunStop([] { mcerrnoh("plain %s", "text"); });
    EXPECT_THAT(plain.error, HasSubstr("plain text"));
    EXPECT_THAT(plain.standardError, StartsWith("\nplain text"));
    EXPECT_THAT(plain.standardError, Not(HasSubstr("SYS ERR")));
    const ScopedEnvironment daemon("MDAEMON", "1");
    // For a daemon the header is missing from standard error, but the exception is still thrown
    // and the callback still called, which makes two calls in all.
    const StopOutcome quiet = RunStop([] { mcerrfat("quiet"); });
    EXPECT_THAT(quiet.error, HasSubstr("quiet"));
    EXPECT_THAT(quiet.standardError, Not(HasSubstr("SYS ERR")));
    EXPECT_EQ(theCallbackCalls.size(), 2u);
}

namespace {

int NestingCallback(const char* prmFormatP, const char*, int, va_list)
{
    // Only the outer error raises another; without this test the callback would call itself
    // through mcerrfat without end.
    if (std::strcmp(prmFormatP, "outer") == 0)
        mcerrfat("inner");
    return 1;
}

} // namespace

TEST_F(StopHandler, ANestedStopShowsItsDepth)
{
    mcseterrcallback(NestingCallback);
    const StopOutcome nested = RunStop([] { mcerrfat("outer"); });
    // The inner stop throws out of the callback, so its text arrives here and the outer stop never
    // throws its own.
    EXPECT_THAT(nested.error, HasSubstr("inner"));
    EXPECT_THAT(nested.standardError, StartsWith("\rSYS ERR : outer\nSTACK = NO STACK\n"
                                                 "\rSYS ERR : (2) inner\nSTACK = NO STACK\n"));
    // The depth must be back at its start although an exception left through two levels. A depth
    // of 1 is not shown, so "again" has no number in front.
    const StopOutcome next = RunStop([] { mcerrfat("again"); });
    EXPECT_THAT(next.standardError, StartsWith("\rSYS ERR : again\nSTACK = NO STACK\n"));
}

// The report is made once per process, so it runs in a process of its own.
TEST_F(StopHandler, ExitReportsLeftBlocksOnceOnADevelopmentSite)
{
    const ScopedEnvironment devSite("MGODEVSITE", "1");
    const ScopedEnvironment leaks("NBMLC", "1");
    // The child records its callback calls in its own memory, so they come back as text: the block
    // count, a colon, then each message in brackets.
    const std::string reports = RunInFreshProcess(TestLogFolder("mcexit"), [] {
        void* blockP = mcmemmlc(nullptr, 8);
        const int blocks = mcmemnbm();
        mcexit();
        mcexit();
        mcmemfre(blockP);
        std::string text = std::to_string(blocks) + ":";
        for (const CallbackCall& call : theCallbackCalls)
            text += "[" + call.message + "]";
        return text;
    });
    ASSERT_FALSE(reports.empty());
    // The child may start with blocks that this process already holds, so the expected number is
    // read from the result itself. One message after two calls to mcexit shows that the second
    // reports nothing.
    const std::string blocks = reports.substr(0, reports.find(':'));
    EXPECT_EQ(reports, blocks + ":[NBMLC = " + blocks + "]");
}

TEST(CRoutinesDeathTest, TheToolEndsOnAFatalError)
{
    // The settings are made inside the child and end with it. MDAEMON keeps the report off
    // standard error, and the exit code of 1 is what counts.
    EXPECT_EXIT(
        {
            setenv("MDAEMON", "1", 1);
            MCSetFatalEndsProcess(true);
            mcsetorg(100);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(CRoutines, ChunkArrayGrowsByItsChunk)
{
    const int blocks = mcmemnbm();
    MCChunkArray array;
    // A chunk of 0 selects the default of 10, and nothing is allocated until the first element is
    // added.
    mcchkini(&array, 0);
    EXPECT_EQ(array.itsChunk, 10);
    EXPECT_EQ(array.itsCount, 0);
    EXPECT_EQ(array.itsElementsP, nullptr);
    for (int i = 0; i < 25; ++i)
        mcchkadd(&array, &i, sizeof i);
    EXPECT_EQ(array.itsCount, 25);
    // Room is added ten elements at a time, so 25 elements need three chunks, which makes 30.
    EXPECT_EQ(array.itsCapacity, 30);
    const int* elementsP = static_cast<const int*>(array.itsElementsP);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(elementsP[i], i);
    // However often it has grown, the array owns a single counted block. Freeing gives it back and
    // empties the array but keeps the chunk.
    EXPECT_EQ(mcmemnbm(), blocks + 1);
    mcchkfre(&array);
    EXPECT_EQ(array.itsCount, 0);
    EXPECT_EQ(array.itsCapacity, 0);
    EXPECT_EQ(array.itsChunk, 10);
    EXPECT_EQ(array.itsElementsP, nullptr);
    EXPECT_EQ(mcmemnbm(), blocks);
}

TEST_F(StopHandler, ChunkArrayChecksItsChunk)
{
    const ScopedEnvironment devSite("MGODEVSITE", "1");
    MCChunkArray array;
    // A chunk this large is a development error: it is reported, but as the callback answers 0,
    // mcchkini returns.
    mcchkini(&array, 1000001);
    ASSERT_EQ(theCallbackCalls.size(), 1u);
    EXPECT_EQ(theCallbackCalls[0].message, "CHUNK:1000001");
    MCChunkArray uninitialised;
    const int element = 1;
    // An array has to go through mcchkini before elements are added. Without that, adding stops
    // with CHKNUL.
    EXPECT_THAT(RunStop([&] { mcchkadd(&uninitialised, &element, sizeof element); }).error, HasSubstr("CHKNUL"));
}

// Adds a file path to the stop handler set-up, since a file that must open and does not is a stop.
class TempFile : public StopHandler {
protected:
    void SetUp() override
    {
        StopHandler::SetUp();
        // The process ID and the test name keep runs that go on at the same time from using the
        // same file. What an earlier run left is removed before the test.
        itsPath = std::filesystem::temp_directory_path() /
                  ("mcopnfic-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove(itsPath);
    }
    void TearDown() override
    {
        std::filesystem::remove(itsPath);
        StopHandler::TearDown();
    }

    std::filesystem::path itsPath;
};

TEST_F(TempFile, OpensAndClosesFiles)
{
    std::FILE* fileP = nullptr;
    ASSERT_TRUE(mcopnfic(itsPath.c_str(), "w", true, &fileP));
    ASSERT_NE(fileP, nullptr);
    std::fputs("line", fileP);
    // Closing takes the address of the pointer so that it can set it to null, which makes the
    // second close below harmless.
    mcclofic(&fileP);
    EXPECT_EQ(fileP, nullptr);
    mcclofic(&fileP);
    std::ifstream in(itsPath);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "line");
}

TEST_F(TempFile, AMissingFileFailsOrIsFatal)
{
    std::FILE* fileP = nullptr;
    // The third argument says whether a failure is fatal. With false it is only returned and the
    // pointer stays null; with true it stops with the path and the mode in the text.
    EXPECT_FALSE(mcopnfic(itsPath.c_str(), "r", false, &fileP));
    EXPECT_EQ(fileP, nullptr);
    EXPECT_THAT(RunStop([&] { mcopnfic(itsPath.c_str(), "r", true, &fileP); }).error,
                HasSubstr("OPEN : " + itsPath.string() + " r"));
}

class Moments : public ::testing::Test {
protected:
    // Moments are counted from the start of the origin year, so each test sets 1986 before it
    // turns a moment into a date.
    void SetUp() override { mcsetorg(86); }

    ScopedTimeZone itsZone{"Europe/Paris"};
};

TEST_F(Moments, MomentOneIsTheFirstSecondOfTheOriginYear)
{
    // Counting starts at 1, because 0 means no moment. One minute after the origin is therefore
    // 61, and one day after it is 86401.
    EXPECT_STREQ(mcmmtstr(1), "1986.01.01 00:00:00");
    EXPECT_STREQ(mcmmtstr(61), "1986.01.01 00:01:00");
    EXPECT_STREQ(mcMomentToString(86400 + 1, "%d/%m/%Y"), "02/01/1986");
}

TEST_F(Moments, DaylightSavingTimeCountsAsWallClock)
{
    // 1 July 1986 is 181 days after the origin; Paris was on summer time.
    EXPECT_STREQ(mcmmtstr(181 * 86400 + 1), "1986.07.01 00:00:00");
    // The hour is shown as counted: 13 hours into the day reads 13:00, with no hour added for
    // summer time.
    EXPECT_STREQ(mcmmtstr(181 * 86400 + 3600 * 13 + 1), "1986.07.01 13:00:00");
}

TEST_F(Moments, MomentZeroHasNoFields)
{
    std::tm fields{};
    // A value that must be overwritten: it shows that moment 0 clears the fields and does not
    // leave them untouched.
    fields.tm_year = 99;
    mcmmttm(0, &fields);
    EXPECT_EQ(fields.tm_year, 0);
    EXPECT_EQ(fields.tm_mday, 0);
    EXPECT_EQ(fields.tm_hour, 0);
}

TEST_F(Moments, NowIsTheLocalWallClock)
{
    std::time_t before = 0;
    MCMoment now = 0;
    // Repeats until the clock shows the same second before and after the reading, so that both
    // values belong to the same second.
    do {
        before = std::time(nullptr);
        now = mctmplcl(true);
    } while (std::time(nullptr) != before);
    std::tm expected{};
    localtime_r(&before, &expected);
    std::tm fields{};
    mcmmttm(now, &fields);
    EXPECT_EQ(fields.tm_year, expected.tm_year);
    EXPECT_EQ(fields.tm_yday, expected.tm_yday);
    EXPECT_EQ(fields.tm_hour, expected.tm_hour);
    EXPECT_EQ(fields.tm_min, expected.tm_min);
    EXPECT_EQ(fields.tm_sec, expected.tm_sec);

    const MCMoment minute = mctmplcl(false);
    // Moment 1 is a full minute, so whole minutes leave no remainder once 1 is taken off.
    EXPECT_EQ((minute - 1) % 60, 0);
    EXPECT_LE(minute, mctmplcl(true));
    EXPECT_GT(minute + 60, now);
}

TEST(CRoutines, MomentsRoundDownToTheirMinute)
{
    // The rounding counts from 1, not from 0: 60 is still the last second of the first minute and
    // gives 1, while 61 opens the next minute and stays.
    const std::vector<std::pair<MCMoment, MCMoment>> cases = {{1, 1}, {2, 1}, {60, 1}, {61, 61}, {120, 61}, {121, 121}};
    for (const auto& [moment, rounded] : cases)
        EXPECT_EQ(mcmmtmin(moment), rounded) << moment;
}

TEST(CRoutines, DateTextsRotateOverSixBuffers)
{
    std::tm fields{};
    fields.tm_year = 86;
    fields.tm_mday = 1;
    std::set<const char*> buffers;
    const char* firstP = prndat(&fields, "%Y");
    buffers.insert(firstP);
    for (int i = 0; i < 5; ++i)
        buffers.insert(prndat(&fields, "%Y"));
    EXPECT_EQ(buffers.size(), 6u);
    // The seventh call gets the first buffer again and writes over it, so the old pointer now
    // reads "01". A returned text is good only until six more calls have been made.
    EXPECT_EQ(prndat(&fields, "%m"), firstP);
    EXPECT_STREQ(firstP, "01");
    // Ten years and nine blanks make 49 characters, which do not fit a buffer; the result is then
    // empty, not cut.
    EXPECT_STREQ(prndat(&fields, "%Y %Y %Y %Y %Y %Y %Y %Y %Y %Y"), "");
}

TEST(CRoutines, FormatterConversions)
{
    struct Case {
        std::string actual;
        const char* expected;
    };
    const int number = 42;
    // Where the formatter has rules of its own: %b writes VRAI for any value but 0 and follows
    // width and precision as a text does, so "%.2b" of 0 gives "FA". A null text is written as
    // NULL, and %p as & with the decimal address. A conversion it does not know is shown inside
    // FMT INV and the rest of the format goes on.
    const std::vector<Case> cases = {
        {Format(64, "%b/%b", 1, 0), "VRAI/FAUX"},
        {Format(64, "[%-6b][%6b][%.2b]", 7, 0, 0), "[VRAI  ][  FAUX][FA]"},
        {Format(64, "%s|%5s|%-3s|", static_cast<const char*>(nullptr), "ab", "c"), "NULL|   ab|c  |"},
        {Format(64, "%d %5d %-4d| %+d %i", number, number, number, number, -3), "42    42 42  | +42 -3"},
        {Format(64, "%*d|%-*d|%.*f", 4, 7, 3, 8, 2, 3.14159), "   7|8  |3.14"},
        {Format(64, "%ld %hd %lu", 1234567890123L, 7, 4000000000UL), "1234567890123 7 4000000000"},
        {Format(64, "%x %X %o %#x %u", 255, 255, 8, 16, 5u), "ff FF 10 0x10 5"},
        {Format(64, "%.3f %e %g %E %G", 3.14159, 1.5, 0.25, 2.0, 1e20), "3.142 1.500000e+00 0.25 2.000000E+00 1E+20"},
        {Format(64, "%c%c", 'o', 'k'), "ok"},
        {Format(64, "100%%"), "100%"},
        {Format(64, "%p", reinterpret_cast<void*>(16)), "&16"},
        {Format(64, "a%qb"), "aFMT INV (%q)b"},
        {Format(64, "a%5.2zb"), "aFMT INV (%5.2z)b"},
        {Format(64, "cut %"), "cut FMT INV (%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(CRoutines, FormatterNeverWritesThroughAnArgument)
{
    int count = -7;
    // %n writes nothing, neither to the text nor through the pointer, but it does use up its
    // argument; otherwise %d would take the pointer in place of the 5.
    EXPECT_EQ(Format(64, "a%nb%d", &count, 5), "ab5");
    EXPECT_EQ(count, -7);
}

TEST(CRoutines, FormatterStaysWithinItsSize)
{
    // The size includes the terminating zero, so 5 leaves room for four characters.
    EXPECT_EQ(Format(5, "abcdefgh"), "abcd");
    EXPECT_EQ(Format(5, "%s", "abcdefgh"), "abcd");
    EXPECT_EQ(Format(5, "%b%b", 1, 1), "VRAI");
    EXPECT_EQ(Format(1, "abc"), "");
    EXPECT_EQ(Format(0, "abc"), "");
    EXPECT_EQ(Format(8, "%200d", 1).size(), 7u);
}

// Only what fits is made, yet it is what the C library writes: widths and
// precisions far beyond the size place the padding, the sign, the prefix and
// the zeros where the whole text has them.
TEST(CRoutines, FormatterKeepsTheStartOfTheWholeText)
{
    std::vector<std::pair<std::string, std::function<std::string(std::size_t)>>> cases;
    // The value keeps its own type through auto, as it is passed on to variable arguments, where
    // it must fit the conversion. Each entry pairs the whole text of the C library with a function
    // that formats the same value for a given size.
    const auto add = [&cases](const char* prmFormatP, auto prmValue) {
        cases.emplace_back(CLibraryText(prmFormatP, prmValue),
                           [prmFormatP, prmValue](std::size_t prmSize) { return Format(prmSize, prmFormatP, prmValue); });
    };
    for (const char* formatP : {"%5200d", "%-5200d|", "%05200d", "%+.5000d", "%5200.5000d", "% 05200d", "%-+5200.5000d|",
                                "%#05200x", "%#.5000o", "%.0d"}) {
        // A negative number shows where the sign goes between padding and zeros. Zero is the case
        // where "%.0d" writes no digit at all.
        add(formatP, -42);
        add(formatP, 0);
    }
    for (const char* formatP : {"%.5000f", "%5200.5000f", "%05200.2f", "%-05200f|", "%.5000e", "%+05200.5000E", "%#.5000g",
                                "%.5000g", "%5200.5000G"}) {
        add(formatP, -2.5);
        // A value with 301 digits before the point, so the text is long even without the width.
        // Infinity further down has no digits and must not be filled with zeros.
        add(formatP, 1e300);
        add(formatP, 1.0 / 3);
        add(formatP, std::numeric_limits<double>::infinity());
    }
    for (const char* formatP : {"%5200s", "%-5200s|", "%.5000s", "%5200.1s", "%05200s"})
        add(formatP, "ab");
    for (const char* formatP : {"%5200ls", "%-5200.1ls|", "%.1ls"})
        add(formatP, L"ab");
    add("%5200c", 'x');
    add("%5200ld", 1234567890123L);
    add("%05200lu", 4000000000UL);
    for (const auto& [whole, format] : cases) {
        // Size 1 leaves room for the terminating zero alone, and the last two sizes hold the whole
        // text, once exactly and once with space to spare. In between, the result must be the
        // first size - 1 characters.
        for (const std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{9}, std::size_t{64}, std::size_t{2000},
                                       whole.size() + 1, whole.size() + 8})
            ASSERT_EQ(format(size), whole.substr(0, size - 1)) << "size " << size << " of " << whole.substr(0, 80);
    }
}

// A format text from outside could ask for a billion bytes of padding or of
// zeros: making them costs minutes and gigabytes; keeping only what fits, almost
// nothing.
TEST(CRoutines, FormatterWorkIsBoundedByItsSize)
{
    const std::optional<std::vector<std::string>> texts = FinishedWithin(std::chrono::seconds(20), [] {
        return std::vector<std::string>{
            Format(64, "%1500000000d", 5),        Format(64, "%-1500000000d|", 5),  Format(64, "%01500000000d", -5),
            Format(64, "%.1500000000d", 7),       Format(64, "%.1500000000f", 2.5), Format(64, "%.1500000000e", 1.0),
            Format(64, "%1500000000s", "ab"),     Format(64, "%*d", 1500000000, 1), Format(64, "%.*f", 1500000000, 0.5),
            Format(64, "%99999999999999999999d", 1), Format(64, "%1500000000ls", L"ab")};
    });
    ASSERT_TRUE(texts.has_value());
    // 63 is what size 64 leaves beside the terminating zero. A right-aligned value never comes
    // into view, so only blanks are seen.
    const std::string spaces(63, ' ');
    // In the order of the calls. Zeros come after a sign, so "%01500000000d" of -5 gives the minus
    // and 62 zeros, and digits before a long precision are kept, as in "2.5" and 60 zeros. A width
    // too large for an int still gives blanks.
    const std::vector<std::string> expected = {spaces,
                                               "5" + spaces.substr(1),
                                               "-" + std::string(62, '0'),
                                               std::string(63, '0'),
                                               "2.5" + std::string(60, '0'),
                                               "1." + std::string(61, '0'),
                                               spaces,
                                               spaces,
                                               "0.5" + std::string(60, '0'),
                                               spaces,
                                               spaces};
    EXPECT_EQ(*texts, expected);
}
