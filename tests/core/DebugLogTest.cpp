/*
 * Checks the debug log from the outside: the text of an error entry, the file, debugger and
 * console it reaches, and the outcome when the error log cannot be opened. Entries are either
 * built in memory by ErrorEntry or read back from a log file, and WithoutDate makes their text
 * comparable. Tests on the shared log call InitTestDebugLog first, while the LogStreamBuf tests
 * set up an MCDebugLog of their own in the folder of the current test. Tests that need a log not
 * yet initialised, or one that fails to open, do their logging in a separate process and judge its
 * returned string, its files or its exit code.
 */
#include "../../Common/morvaliscore/src/MCDebugLog.h"
#include "DebuggerOutputCapture.h"
#include "FreshProcess.h"
#include "MCOREdatetime.h"
#include "MCOREdebug.h"
#include "MCOREfatal.h"
#include "MessageBoxCapture.h"
#include "PlatformMessageBox.h"
#include "PlatformThread.h"
#include "ScopedEnvironment.h"
#include "TestLogFiles.h"
#include "TracedThread.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// Has to describe the same layout as theDate: the expression finds the date in an entry, and this
// pattern parses what was found.
constexpr const char* theDatePattern = "%Y/%m/%d %H:%M:%S";
const std::regex theDate(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})");

// The entry with its date replaced by "<date>".
std::string WithoutDate(const std::string& prmEntry)
{
    // Only the first date is replaced, so a second one in the entry would stay and make the
    // comparison fail.
    return std::regex_replace(prmEntry, theDate, "<date>", std::regex_constants::format_first_only);
}

// Collects the entry in a string stream, so the format can be compared without reading a log file.
std::string ErrorEntry(const char* prmFileP, int prmLine, const char* prmTextP, int prmNesting, bool prmDebugMark)
{
    std::ostringstream entry;
    MCWriteErrorEntry(entry, prmFileP, prmLine, prmTextP, prmNesting, prmDebugMark);
    return entry.str();
}

struct EntryCase {
    // With null the expected entry has no USER part and begins at DATE.
    const char* itsLogName;
    // The entry shows one less than this, and nothing for 0 or 1: 2 gives "(1)" and 3 gives "(2)".
    int itsNesting;
    const char* itsTextP;
    const char* itsFileP;
    // Puts DBG where the error text would start, even if there is no text: the third case gives
    // "DBGERROR: Broken", the fourth a bare "DBG".
    bool itsDebugMark;
    // The entry up to the thread line, with the date already replaced. The test appends the thread
    // line itself, since that depends on the thread it runs in.
    std::string itsExpectedStart;
};

// gtest finds this overload through the parameter's namespace and uses it to show the case in
// messages.
void PrintTo(const EntryCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsExpectedStart;
}

class ErrorEntryFormat : public ::testing::TestWithParam<EntryCase> {};

} // namespace

TEST_P(ErrorEntryFormat, WritesItsPartsInOrder)
{
    const EntryCase& entryCase = GetParam();
    const ScopedEnvironment logName("LOGNAME", entryCase.itsLogName);
    const std::string entry =
        ErrorEntry(entryCase.itsFileP, 12, entryCase.itsTextP, entryCase.itsNesting, entryCase.itsDebugMark);
    // This test sets no MCTRACE, so its thread is listed with "NO STACK!". The thread line follows
    // the expected start directly, in the fourth case even on the same line as "DBG".
    EXPECT_EQ(WithoutDate(entry), entryCase.itsExpectedStart + CallingThreadLine("NO STACK!") + "\n");
}

// A null file drops only the "(File: ...)" part, while a null text drops the whole ERROR line,
// even when a file is given.
INSTANTIATE_TEST_SUITE_P(
    Entries, ErrorEntryFormat,
    ::testing::Values(
        EntryCase{"alice", 1, "Broken", "unit.cpp", false, "USER : alice, DATE: <date>\nERROR: Broken (File: unit.cpp: 12)\n"},
        EntryCase{nullptr, 0, "Broken", "unit.cpp", false, "DATE: <date>\nERROR: Broken (File: unit.cpp: 12)\n"},
        EntryCase{nullptr, 2, "Broken", nullptr, true, "(1)DATE: <date>\nDBGERROR: Broken\n"},
        EntryCase{"bob", 3, nullptr, "unit.cpp", true, "(2)USER : bob, DATE: <date>\nDBG"},
        EntryCase{nullptr, 0, nullptr, nullptr, false, "DATE: <date>\n"}));

TEST(ErrorEntry, DatesItWithTheLocalStandardTime)
{
    // The clock is read before and after the entry is written, so the test needs no exact time:
    // the date in the entry has to lie between the two readings.
    const MCDateTime before = MCDateTime::LocalStandardNow();
    const std::string entry = ErrorEntry(nullptr, 0, nullptr, 0, false);
    const MCDateTime after = MCDateTime::LocalStandardNow();
    std::smatch date;
    // Stops the test here if no date is found, because the next step parses the match.
    ASSERT_TRUE(std::regex_search(entry, date, theDate)) << entry;
    const MCDateTime written(date.str().c_str(), theDatePattern, true);
    EXPECT_LE(before, written);
    EXPECT_LE(written, after);
}

TEST(DebugLog, ErrorEntryHoldsTheTracesOfEveryRegisteredThread)
{
    InitTestDebugLog();
    // Without LOGNAME the expected text has no USER part and does not depend on who runs the test.
    const ScopedEnvironment logName("LOGNAME", nullptr);
    // Created before the entry is logged, so that NewText leaves out what earlier tests wrote to
    // the same file.
    const FileTail errorLog(TestErrorLogPath());
    // The names are given from the outer to the inner call, but the entry lists the innermost
    // first: "Worker::Step < Worker::Run".
    const TracedThread worker("Worker::Run", "Worker::Step");
    MCTRACE("DebugLog::Caller");
    MCLogError("caller.cpp", 7, "Something broke", false);
    EXPECT_EQ(WithoutDate(errorLog.NewText()), "DATE: <date>\nERROR: Something broke (File: caller.cpp: 7)\n" +
                                                   CallingThreadLine("DebugLog::Caller") +
                                                   StackLineStart(worker.Id()) + "Worker::Step < Worker::Run\n\n");
}

TEST(DebugLog, DebuggerGetsALongLineInPiecesOfTheLineBuffer)
{
    InitTestDebugLog();
    const DebuggerOutputCapture debugger;
    // The 300 characters and the newline do not fit in one piece: the first takes 255, the second
    // the remaining 45 and the newline.
    MCGetDebugLogStream() << std::string(300, 'x') << '\n';
    ASSERT_EQ(debugger.Pieces().size(), 2u);
    EXPECT_EQ(debugger.Pieces()[0], std::string(255, 'x'));
    EXPECT_EQ(debugger.Pieces()[1], std::string(45, 'x') + "\n");
}

TEST(DebugLog, AMessageBoxIsAlsoAnErrorEntry)
{
    InitTestDebugLog();
    const FileTail errorLog(TestErrorLogPath());
    ::testing::internal::CaptureStderr();
    const int answer = PlatformMessageBox("Something to say", "A caption", PlatformBoxOkCancel);
    // Ends the capture before the first expectation, so that failure messages are not swallowed by
    // it.
    const std::string standardError = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, PlatformAnswerCancel);
    EXPECT_NE(standardError.find("[A caption] Something to say\n"), std::string::npos) << standardError;
    // In the log the caption becomes the start of the error text, while standard error shows it in
    // brackets.
    EXPECT_NE(errorLog.NewText().find("ERROR: A caption: Something to say\n"), std::string::npos);
}

TEST(DebugLog, KnowsItsDirectoryAndErrorFile)
{
    InitTestDebugLog();
    EXPECT_TRUE(MCIsDebugLogInitialised());
    EXPECT_EQ(MCGetDebugLogDirectory(), TestLogFolder());
    EXPECT_STREQ(MCGetErrorLogFileName(), "BRERROR.LOG");
}

// A log of its own, switched by hand from one file to another.
TEST(LogStreamBuf, SwitchingFilesLeavesAGoingToLine)
{
    const std::string folder = CurrentTestLogFolder();
    // Both files are opened for appending, so text left by an earlier run would end up in the
    // comparison below.
    std::filesystem::remove(folder + "/FIRST.LOG");
    std::filesystem::remove(folder + "/SECOND.LOG");
    MCDebugLog log;
    log.Init(folder.c_str(), "BRERROR.LOG");
    log.Buffer().SetOutput(MCLogToFile, std::ios_base::app, "FIRST.LOG");
    log.Stream() << "one" << std::endl;
    // With -1 the output keeps going to a file: "two" arrives in SECOND.LOG. The GOING TO line is
    // left in FIRST.LOG, the file being closed.
    log.Buffer().SetOutput(-1, std::ios_base::app, "SECOND.LOG");
    log.Stream() << "two" << std::endl;
    // Naming the file already in use is no switch: SECOND.LOG gets no GOING TO line, and "three"
    // follows "two".
    log.Buffer().SetOutput(MCLogToFile, std::ios_base::app, "SECOND.LOG");
    log.Stream() << "three" << std::endl;
    EXPECT_EQ(ReadTextFile(folder + "/FIRST.LOG"), "one\nGOING TO " + folder + "/SECOND.LOG\n");
    EXPECT_EQ(ReadTextFile(folder + "/SECOND.LOG"), "two\nthree\n");
}

TEST(LogStreamBuf, AnOutputModeWithoutAppendTruncates)
{
    const std::string folder = CurrentTestLogFolder();
    // The temporary stream is closed at the end of this statement, so the old contents are in the
    // file before the log opens it.
    std::ofstream(folder + "/OLD.LOG") << "old contents\n";
    MCDebugLog log;
    log.Init(folder.c_str(), "BRERROR.LOG");
    log.Buffer().SetOutput(MCLogToFile, std::ios_base::out, "OLD.LOG");
    log.Stream() << "new" << std::endl;
    EXPECT_EQ(ReadTextFile(folder + "/OLD.LOG"), "new\n");
}

TEST(DebuggerStreamBuf, HoldsItsCapacityBetween16And4096)
{
    // A piece is one character shorter than the capacity. 8 is raised to 16 and gives 15, 300 is
    // kept and gives 299, and 10000 is cut to 4096 and gives 4095.
    for (const auto& [capacity, pieceLength] : {std::pair<std::size_t, std::size_t>{8, 15}, {300, 299}, {10000, 4095}}) {
        const DebuggerOutputCapture debugger;
        MCDebuggerStreamBuf buffer(capacity);
        std::ostream stream(&buffer);
        // One character more than a piece holds pushes out exactly one full piece; the last
        // character is still in the buffer when the pieces are counted.
        stream << std::string(pieceLength + 1, 'y');
        ASSERT_EQ(debugger.Pieces().size(), 1u) << capacity;
        EXPECT_EQ(debugger.Pieces()[0], std::string(pieceLength, 'y')) << capacity;
    }
}

namespace {

struct RoutingCase {
    const char* itsRequestedP;  // MCOUTPUT
    const char* itsDaemonP;     // MDAEMON
    // In the cases below this is true exactly when MDAEMON is unset, whatever MCOUTPUT asks for.
    bool itsOnConsole;
};

// Also serves as a gtest case name, so it has to be unique and made of letters, digits and
// underscores, as in "LCD_console" or "unset_daemon".
std::string RoutingName(const RoutingCase& prmCase)
{
    return std::string(prmCase.itsRequestedP != nullptr ? prmCase.itsRequestedP : "unset") +
           (prmCase.itsDaemonP != nullptr ? "_daemon" : "_console");
}

std::string RoutingCaseName(const ::testing::TestParamInfo<RoutingCase>& prmInfo)
{
    return RoutingName(prmInfo.param);
}

void PrintTo(const RoutingCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << RoutingName(prmCase);
}

// gtest runs suites whose names end in DeathTest ahead of the others, so renaming this one would
// change the order.
class ErrorLogRoutingDeathTest : public ::testing::TestWithParam<RoutingCase> {};

} // namespace

// The first entry after the initialisation opens the error log for appending;
// MCOUTPUT's choice does not outlast it. Before the initialisation nothing is
// written anywhere.
TEST_P(ErrorLogRoutingDeathTest, FirstEntryGoesToTheErrorLogDestinations)
{
    const RoutingCase& routing = GetParam();
    const ScopedEnvironment requested("MCOUTPUT", routing.itsRequestedP);
    const ScopedEnvironment daemon("MDAEMON", routing.itsDaemonP);
    const std::string folder = CurrentTestLogFolder();
    const std::string errorLog = folder + "/BRERROR.LOG";
    const std::string console = folder + "/console.txt";
    // Has to survive at the start of the file, which shows that the log was opened for appending
    // and not truncated.
    std::ofstream(errorLog) << "an earlier entry\n";

    const std::string debuggerText = RunInFreshProcess(folder, [&] {
        // Sends the console output of the fresh process to a file that the test can read
        // afterwards.
        std::freopen(console.c_str(), "w", stdout);
        const DebuggerOutputCapture debugger;
        MCLogError("early.cpp", 1, "Before the initialisation", false);
        MCGetDebugLogStream() << "Dropped before the initialisation" << std::endl;
        InitDebugLogIn(folder);
        MCLogError("route.cpp", 2, "Routed entry", false);
        // Output to a file is buffered, so it is written out before the test reads console.txt.
        std::fflush(stdout);
        return debugger.Text();
    });

    const std::string line = "ERROR: Routed entry (File: route.cpp: 2)\n";
    const std::string logText = ReadTextFile(errorLog);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(logText.rfind("an earlier entry\n", 0), 0u) << logText;
    EXPECT_NE(logText.find(line), std::string::npos) << logText;
    EXPECT_EQ(logText.find("Before the initialisation"), std::string::npos) << logText;
    EXPECT_NE(debuggerText.find(line), std::string::npos) << debuggerText;
    EXPECT_EQ(debuggerText.find("Before the initialisation"), std::string::npos) << debuggerText;
    // Compares both ways: the entry must be on the console when expected and absent when not.
    EXPECT_EQ(ReadTextFile(console).find(line) != std::string::npos, routing.itsOnConsole);
}

INSTANTIATE_TEST_SUITE_P(Destinations, ErrorLogRoutingDeathTest,
                         ::testing::Values(RoutingCase{nullptr, nullptr, true}, RoutingCase{nullptr, "1", false},
                                           RoutingCase{"LCD", nullptr, true}, RoutingCase{"D", "1", false},
                                           RoutingCase{"lx", "1", false}),
                         RoutingCaseName);

// Inside the library an error log that cannot be opened fails the write: one
// box per entry, the entry still reaches the debugger, and the process goes on.
TEST(ErrorLogDeathTest, LibraryGoesOnWhenTheErrorLogCannotBeOpened)
{
    const std::string folder = CurrentTestLogFolder();
    const std::string missing = folder + "/no/such/folder";
    const std::string result = RunInFreshProcess(folder, [&] {
        const MessageBoxCapture boxes;
        const DebuggerOutputCapture debugger;
        InitDebugLogIn(missing);
        MCLogError("lost.cpp", 3, "First entry", false);
        MCLogError("lost.cpp", 4, "Second entry", false);
        std::string text;
        // The boxes come before the debugger text, so that the test can check them as a prefix of
        // the result.
        for (const CapturedBox& box : boxes.Boxes())
            text += box.itsCaption + "|" + box.itsText + "|" + std::to_string(box.itsStyle) + "\n";
        return text + debugger.Text();
    });
    const std::string box = "Error|The file: " + missing + "/BRERROR.LOG cannot be opened!|" +
                            std::to_string(PlatformBoxOk | PlatformBoxIconError) + "\n";
    // Two equal boxes in a row show that the second entry tries the file again and reports it
    // again.
    EXPECT_EQ(result.rfind(box + box, 0), 0u) << result;
    EXPECT_NE(result.find("ERROR: First entry (File: lost.cpp: 3)\n"), std::string::npos) << result;
    EXPECT_NE(result.find("ERROR: Second entry (File: lost.cpp: 4)\n"), std::string::npos) << result;
}

TEST(ErrorLogDeathTest, ImportToolEndsWhenTheErrorLogCannotBeOpened)
{
    // In this style the child process runs the test program anew up to the statement, instead of
    // continuing from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string missing = CurrentTestLogFolder() + "/no/such/folder";
    // The statement runs in the child only, so MCSetFatalEndsProcess does not change the setting
    // for later tests. Returning from it without an exit would fail the test.
    EXPECT_EXIT(
        {
            MCSetFatalEndsProcess(true);
            InitDebugLogIn(missing);
            MCLogError("lost.cpp", 3, "Entry", false);
        },
        ::testing::ExitedWithCode(1), "\\[Error\\] The file: .*/no/such/folder/BRERROR.LOG cannot be opened!");
}

TEST(ErrorLogDeathTest, ASymbolicLinkIsNotFollowed)
{
    const std::string folder = CurrentTestLogFolder();
    const std::string target = folder + "/target.txt";
    const std::string link = folder + "/BRERROR.LOG";
    std::ofstream(target) << "not a log\n";
    // Creating the link throws if the name is already taken, for instance by an earlier run.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(target, link);
    const std::string result = RunInFreshProcess(folder, [&] {
        const MessageBoxCapture boxes;
        InitDebugLogIn(folder);
        MCLogError("link.cpp", 5, "Entry", false);
        // Without a box the result is empty and the comparison below fails, instead of reading
        // past the end of the list.
        return boxes.Boxes().empty() ? std::string() : boxes.Boxes()[0].itsText;
    });
    EXPECT_EQ(result, "The file: " + link + " cannot be opened!");
    // The link is refused like a file that cannot be opened, and nothing is written through it to
    // the target.
    EXPECT_EQ(ReadTextFile(target), "not a log\n");
}
