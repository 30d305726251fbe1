/*
 * Checks what a failed assertion or a fatal error does to the error log, the message boxes and the
 * running program. Outside development a failure is logged and thrown as MCException; with
 * MCDEVENV set, the answers given to the boxes decide whether the program goes on.
 * MCSetFatalEndsProcess(true) makes the same events end the process, so it is called only in death
 * test children. FileTail reads what a test added to the log, and MessageBoxCapture supplies the
 * answers and keeps the boxes shown.
 */
#include "FreshProcess.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "MCOREfatal.h"
#include "MessageBoxCapture.h"
#include "PlatformMessageBox.h"
#include "PlatformThread.h"
#include "ScopedEnvironment.h"
#include "ScopedLocale.h"
#include "TestLogFiles.h"
#include "ThrownText.h"
#include "TracedThread.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr const char* theTestFileP = "assert_test.cpp";
// The style also carries the answer for a box that nobody answers. Here it is Ignore, so an
// unattended assertion lets the program go on.
constexpr unsigned theFirstBoxStyle =
    PlatformBoxAbortRetryIgnore | PlatformBoxIconError | PlatformBoxDismissedAs(PlatformAnswerIgnore);
// A box dismissed here counts as No, so a place is silenced for good only by an explicit Yes.
constexpr unsigned theSecondBoxStyle =
    PlatformBoxYesNo | PlatformBoxIconError | PlatformBoxDismissedAs(PlatformAnswerNo);
constexpr const char* theFirstCaptionP = "Abort = abort pgm, Retry = debug pgm, Ignore = continue pgm";
constexpr const char* theSecondCaptionP = "Ignore always ?";

// Gives the text of the MCException that the assertion throws. This suits the tests without
// MCDEVENV; with it a failed assertion may simply return, which is why those tests use Outcome.
std::string AssertionText(int prmLine, const char* prmExpressionP = "x")
{
    return ThrownText<MCException>([&] { MCAssertFailed(prmExpressionP, theTestFileP, prmLine); });
}

class Assertion : public ::testing::Test {
protected:
    void SetUp() override { InitTestDebugLog(); }

    const ScopedEnvironment itsNoUser{"LOGNAME", nullptr};
    // Made together with the fixture, before the test body runs, so its new text holds what this
    // test logs and not the entries of earlier tests.
    const FileTail itsErrorLog{TestErrorLogPath()};
};

} // namespace

TEST_F(Assertion, LogsTheReportAndThrowsItsFirst63Characters)
{
    // 300 digits, longer than both limits: the log keeps 256 characters of the expression and the
    // exception 63 characters of the whole message. The opening words and quote take 19 of these
    // 63, which leaves 44 for the expression and none for the closing quote.
    std::string expression;
    for (int i = 0; expression.size() < 300; ++i)
        expression += std::to_string(i % 10);
    MCTRACE("Assertion::Caller");
    EXPECT_EQ(AssertionText(42, expression.c_str()), "Assertion failed: \"" + expression.substr(0, 44));
    const std::string entry = itsErrorLog.NewText();
    EXPECT_NE(entry.find("\nERROR: Assertion failed: \"" + expression.substr(0, 256) + "\" (File: assert_test.cpp: 42)\n" +
                         "-> " + StackLineStart(PlatformThreadId()) + "Assertion::Caller\n\n"),
              std::string::npos)
        << entry;
    // Together with the match above this places the cut at exactly 256: one more character of the
    // expression must not appear.
    EXPECT_EQ(entry.find(expression.substr(0, 257)), std::string::npos);
}

TEST_F(Assertion, MacroReportsTheExpressionFileAndLine)
{
    const int value = 1;
    // The assertion has to stay on the line directly below this one, or the expected line number
    // is wrong.
    const int line = __LINE__ + 1;
    const std::string thrown = ThrownText<MCException>([&] { MCASSERT(value == 2); });
    EXPECT_EQ(thrown, "Assertion failed: \"value == 2\"");
    EXPECT_NE(itsErrorLog.NewText().find("ERROR: Assertion failed: \"value == 2\" (File: " + std::string(__FILE__) +
                                         ": " + std::to_string(line) + ")\n"),
              std::string::npos);
}

TEST_F(Assertion, DefaultAssertionHasItsOwnText)
{
    // The macro asserts a comma expression whose value is 0, so it fails whenever it is reached,
    // and the text of that expression carries the message into the report.
    EXPECT_EQ(ThrownText<MCException>([] { MCDEFAULTASSERT(); }),
              "Assertion failed: \"(\"Default assertion failed\", 0)\"");
}

TEST_F(Assertion, CutsNeverSplitAMultiByteCharacter)
{
    const ScopedLocale utf8(LC_CTYPE, "en_US.UTF-8");
    if (!utf8.IsSet())
        GTEST_SKIP() << "en_US.UTF-8 is not installed";
    std::string expression = "a";
    while (expression.size() < 300)
        expression += "\xC3\xA9";
    // The expression is one "a" and then characters of two bytes, so whole characters end at odd
    // lengths. The exception has room for 44 bytes but takes 43, and the log has room for 256 but
    // takes 255; one byte more would be half a character.
    EXPECT_EQ(AssertionText(43, expression.c_str()), "Assertion failed: \"" + expression.substr(0, 43));
    EXPECT_NE(itsErrorLog.NewText().find("\"" + expression.substr(0, 255) + "\" (File: "), std::string::npos);
}

TEST_F(Assertion, AThrownFailureIsNotIgnoredLater)
{
    EXPECT_FALSE(AssertionText(44).empty());
    // Throwing must not mark the place as ignored, so the same file and line throws again below.
    EXPECT_FALSE(MCIsAssertIgnored(theTestFileP, 44));
    EXPECT_FALSE(AssertionText(44).empty());
}

TEST_F(Assertion, AFatalReportThrowsLikeAnyOther)
{
    // The last argument marks the report as fatal. Its text is used as given, without the
    // "Assertion failed" words and quotes that MCAssertFailed adds.
    EXPECT_EQ(ThrownText<MCException>([] { MCReportAssertion(theTestFileP, 45, "Pool is out of memory", true); }),
              "Pool is out of memory");
    EXPECT_NE(itsErrorLog.NewText().find("ERROR: Pool is out of memory (File: assert_test.cpp: 45)\n"),
              std::string::npos);
}

TEST(FatalError, InsideTheLibraryShowsTheBoxAndThrows)
{
    const MessageBoxCapture boxes;
    EXPECT_EQ(ThrownText<MCException>([] { MCFatalError("Setup Error", "Nothing to read"); }), "Nothing to read");
    // Exactly one box is shown before the throw. The caption appears only there, as the exception
    // carries just the text.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].itsCaption, "Setup Error");
    EXPECT_EQ(boxes.Boxes()[0].itsText, "Nothing to read");
    EXPECT_EQ(boxes.Boxes()[0].itsStyle, PlatformBoxOk | PlatformBoxIconError);
}

TEST(FatalErrorDeathTest, EndsTheImportTool)
{
    // The threadsafe style starts the test program anew for the child instead of going on from a
    // fork of a process that may have other threads. The switch set in the child does not reach
    // the tests that follow here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MCSetFatalEndsProcess(true);
            MCFatalError("Setup Error", "Nothing to read");
        },
        ::testing::ExitedWithCode(1), "\\[Setup Error\\] Nothing to read");
}

// With MCDEVENV a failed assertion is shown and the program goes on. The
// environment is read at the first report, so each case runs in a fresh process.
class DeveloperAssertionDeathTest : public ::testing::Test {
protected:
    const ScopedEnvironment itsDevelopment{"MCDEVENV", "1"};
    // A daemon shows no boxes, so MDAEMON is removed for the tests that expect them; the daemon
    // test sets it again for itself.
    const ScopedEnvironment itsNoDaemon{"MDAEMON", nullptr};
    const ScopedEnvironment itsNoUser{"LOGNAME", nullptr};
};

namespace {

// Writes one line for each box in the order shown, so comparing the text checks the number, the
// order and the styles of the boxes together. BoxLines builds the expected line and must keep the
// same form.
std::string BoxesText(const MessageBoxCapture& prmBoxes)
{
    std::string text;
    for (const CapturedBox& box : prmBoxes.Boxes())
        text += box.itsCaption + "|" + std::to_string(box.itsStyle) + "\n";
    return text;
}

// Runs a failing assertion and says whether it threw.
std::string Outcome(const char* prmFileP, int prmLine)
{
    try {
        MCAssertFailed("x", prmFileP, prmLine);
    } catch (const MCException& prmError) {
        return std::string("threw: ") + prmError.what() + "\n";
    }
    return "went on\n";
}

std::string BoxLines(const char* prmCaptionP, unsigned prmStyle)
{
    return std::string(prmCaptionP) + "|" + std::to_string(prmStyle) + "\n";
}

} // namespace

TEST_F(DeveloperAssertionDeathTest, IgnoreAlwaysSilencesThatPlaceOnly)
{
    const std::string folder = CurrentTestLogFolder();
    const std::string result = RunInFreshProcess(folder, [&] {
        InitDebugLogIn(folder);
        const FileTail errorLog(folder + "/BRERROR.LOG");
        std::string text;
        {
            // The answers are used in the order of the boxes: Ignore for the first, then Yes to
            // the question whether to ignore always. Only the pair of them silences the place.
            const MessageBoxCapture boxes({PlatformAnswerIgnore, PlatformAnswerYes});
            text += Outcome(theTestFileP, 7);
            text += BoxesText(boxes);
            text += "ignored: " + std::to_string(MCIsAssertIgnored(theTestFileP, 7)) + "\n";
        }
        const std::string firstEntries = errorLog.NewText();
        {
            const MessageBoxCapture boxes;
            text += Outcome(theTestFileP, 7);
            text += BoxesText(boxes);
            // The new text is counted from the moment the tail was made, so it equals the earlier
            // reading only if the silenced assertion wrote nothing more.
            text += "logged again: " + std::to_string(errorLog.NewText() != firstEntries) + "\n";
            text += Outcome("ASSERT_TEST.CPP", 7);
            text += BoxesText(boxes);
        }
        return text;
    });
    EXPECT_EQ(result, "went on\n" + BoxLines(theFirstCaptionP, theFirstBoxStyle) +
                          BoxLines(theSecondCaptionP, theSecondBoxStyle) + "ignored: 1\n" + "went on\n" +
                          "logged again: 0\n" + "went on\n" + BoxLines(theFirstCaptionP, theFirstBoxStyle) +
                          BoxLines(theSecondCaptionP, theSecondBoxStyle));
}

TEST_F(DeveloperAssertionDeathTest, TheDialogShowsTheEntryMarkedForDebugging)
{
    const std::string folder = CurrentTestLogFolder();
    const std::string result = RunInFreshProcess(folder, [&] {
        InitDebugLogIn(folder);
        const MessageBoxCapture boxes({PlatformAnswerNo});
        MCTRACE("Developer::Caller");
        MCAssertFailed("x == 1", theTestFileP, 8);
        return boxes.Boxes().at(0).itsText;
    });
    // The whole text has to match. The box shows the entry with DBGERROR where the log file has
    // ERROR, followed by the call stack with its thread number and an empty line.
    const std::regex expected("DATE: [0-9/]+ [0-9:]+\nDBGERROR: Assertion failed: \"x == 1\" \\(File: assert_test.cpp: 8\\)\n"
                              "-> Stack \\[TID #[0-9]+\\] Developer::Caller\n\n");
    EXPECT_TRUE(std::regex_match(result, expected)) << result;
}

TEST_F(DeveloperAssertionDeathTest, RetryAndDismissedBoxesGoOn)
{
    const std::string folder = CurrentTestLogFolder();
    const std::string result = RunInFreshProcess(folder, [&] {
        InitDebugLogIn(folder);
        std::string text;
        {
            // Retry goes on after a single box; the question whether to ignore always is not
            // asked.
            const MessageBoxCapture boxes({PlatformAnswerRetry});
            text += Outcome(theTestFileP, 9);
            text += BoxesText(boxes);
        }
        // Without a hook the boxes go to standard error and are dismissed.
        text += Outcome(theTestFileP, 10);
        // The dismissed first box counts as Ignore, so the program went on; the dismissed second
        // counts as No, so the place is not silenced and 0 is expected.
        text += "ignored: " + std::to_string(MCIsAssertIgnored(theTestFileP, 10)) + "\n";
        return text;
    });
    EXPECT_EQ(result, "went on\n" + BoxLines(theFirstCaptionP, theFirstBoxStyle) + "went on\nignored: 0\n");
}

TEST_F(DeveloperAssertionDeathTest, AbortInsideTheLibraryEndsTheOperationOnly)
{
    const std::string folder = CurrentTestLogFolder();
    const std::string result = RunInFreshProcess(folder, [&] {
        InitDebugLogIn(folder);
        const MessageBoxCapture boxes({PlatformAnswerAbort});
        return Outcome(theTestFileP, 11);
    });
    // Abort does not end the process here: it throws, so the caller loses only the operation it
    // was in.
    EXPECT_EQ(result, "threw: Assertion failed: \"x\"\n");
}

TEST_F(DeveloperAssertionDeathTest, AbortEndsTheImportTool)
{
    // With the switch set, the same answer ends the process by SIGABRT. The empty pattern accepts
    // whatever is written to standard error.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MCSetFatalEndsProcess(true);
            const MessageBoxCapture boxes({PlatformAnswerAbort});
            MCAssertFailed("x", theTestFileP, 12);
        },
        ::testing::KilledBySignal(SIGABRT), "");
}

TEST_F(DeveloperAssertionDeathTest, ADaemonShowsNothingAndGoesOn)
{
    // Set before the child process starts, over the value the fixture removed. The result has no
    // box lines between "went on" and "logged", yet the entry is in the log.
    const ScopedEnvironment daemon("MDAEMON", "1");
    const std::string folder = CurrentTestLogFolder();
    const std::string result = RunInFreshProcess(folder, [&] {
        InitDebugLogIn(folder);
        const FileTail errorLog(folder + "/BRERROR.LOG");
        const MessageBoxCapture boxes;
        std::string text = Outcome(theTestFileP, 13);
        text += BoxesText(boxes);
        const bool logged = errorLog.NewText().find("ERROR: Assertion failed: \"x\" (File: assert_test.cpp: 13)") !=
                            std::string::npos;
        return text + "logged: " + std::to_string(logged) + "\n";
    });
    EXPECT_EQ(result, "went on\nlogged: 1\n");
}

// An assertion that fails while the first one's dialog is up is reported nested.
TEST_F(DeveloperAssertionDeathTest, ANestedReportCarriesItsDepth)
{
    const std::string folder = CurrentTestLogFolder();
    const std::string result = RunInFreshProcess(folder, [&] {
        InitDebugLogIn(folder);
        const FileTail errorLog(folder + "/BRERROR.LOG");
        std::vector<std::string> boxTexts;
        // Only the first box raises the inner assertion; without this test on the size each
        // further box would raise another and the nesting would not end. The second text kept is
        // therefore that of the inner assertion.
        PlatformSetMessageBoxHook([&boxTexts](const char* prmTextP, const char*, unsigned prmStyle) {
            boxTexts.emplace_back(prmTextP);
            if (boxTexts.size() == 1)
                MCAssertFailed("inner", "nested.cpp", 2);
            return PlatformDismissedAnswer(prmStyle);
        });
        MCAssertFailed("outer", "nested.cpp", 1);
        // The hook refers to boxTexts, so it has to go before that vector does.
        PlatformSetMessageBoxHook({});
        return errorLog.NewText() + "BOX\n" + boxTexts.at(1);
    });
    EXPECT_EQ(result.rfind("DATE: ", 0), 0u) << result;
    // The outer entry starts plainly with DATE, while the inner one has its depth in front, in the
    // log as well as in its box.
    const std::size_t inner = result.find("\n(1)DATE: ");
    ASSERT_NE(inner, std::string::npos) << result;
    EXPECT_NE(result.find("ERROR: Assertion failed: \"inner\" (File: nested.cpp: 2)", inner), std::string::npos);
    EXPECT_NE(result.find("BOX\n(1)DATE: "), std::string::npos) << result;
}

TEST_F(DeveloperAssertionDeathTest, AFatalReportThrowsInsideTheLibrary)
{
    const std::string folder = CurrentTestLogFolder();
    const std::string result = RunInFreshProcess(folder, [&] {
        InitDebugLogIn(folder);
        const MessageBoxCapture boxes;
        const std::string text = ThrownText<MCException>([] { MCReportAssertion(theTestFileP, 14, "Pool empty", true); });
        return text + "\n" + BoxesText(boxes);
    });
    // Both boxes are dismissed, which lets an ordinary assertion go on, but a fatal report throws
    // all the same.
    EXPECT_EQ(result, "Pool empty\n" + BoxLines(theFirstCaptionP, theFirstBoxStyle) +
                          BoxLines(theSecondCaptionP, theSecondBoxStyle));
}

TEST_F(DeveloperAssertionDeathTest, AFatalReportEndsTheImportToolAfterThePrompt)
{
    // The child reads its standard input from /dev/null, so the "Press return" prompt meets the
    // end of the file at once instead of waiting for a key.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::freopen("/dev/null", "r", stdin);
            MCSetFatalEndsProcess(true);
            const MessageBoxCapture boxes;
            MCReportAssertion(theTestFileP, 15, "Pool empty", true);
        },
        ::testing::ExitedWithCode(1), "\nPress return\n");
}
