/*
 * Checks the thin layer over the operating system: loading shared libraries, message boxes, debug
 * output, thread ids and sleeping, log files and interrupt handling. The tests are independent of
 * each other, but the hooks for boxes and debug output outlive the test that sets them, so such a
 * test clears its hook before it checks the result. Captured standard error shows whether a hook
 * really replaced the default output.
 */
#include "PlatformDebug.h"
#include "PlatformLibrary.h"
#include "PlatformLogFile.h"
#include "PlatformMessageBox.h"
#include "PlatformSignals.h"
#include "PlatformThread.h"
#include "TestLogFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>

TEST(PlatformLibrary, WindowsNamesBecomeSharedObjectNames)
{
    // The ending is matched in any letter case and replaced by .so, with lib put in front. A name
    // without it stays as it is, and so does ".dll", which has nothing before the ending.
    const std::pair<const char*, const char*> names[] = {
        {"MCAssert.dll", "libMCAssert.so"}, {"OCIW32.DLL", "libOCIW32.so"}, {"OCI.Dll", "libOCI.so"},
        {"libsqlite3.so.0", "libsqlite3.so.0"}, {".dll", ".dll"},           {"", ""},
    };
    for (const auto& [name, fileName] : names)
        EXPECT_EQ(PlatformLibrary::FileName(name), fileName) << name;
}

TEST(PlatformLibrary, LoadsByNameFromTheLoadersPath)
{
    const PlatformLibrary library("sqlite3.DLL");
    ASSERT_TRUE(library.IsLoaded());
    using Version = const char* (*)();
    const auto versionP = reinterpret_cast<Version>(library.Symbol("sqlite3_libversion"));
    ASSERT_NE(versionP, nullptr);
    EXPECT_EQ(std::string(versionP()).rfind("3.", 0), 0u);
    EXPECT_EQ(library.Symbol("NoSuchFunction"), nullptr);
}

TEST(PlatformLibrary, AMissingLibraryIsEmpty)
{
    // The cast gives the null the type of the other entries; a bare nullptr would leave the list
    // without one common type.
    for (const char* nameP : {"MCAssert.dll", "", static_cast<const char*>(nullptr)}) {
        const PlatformLibrary library(nameP);
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_EQ(library.Symbol("MCAssertBox"), nullptr);
    }
}

TEST(PlatformMessageBox, ADismissedBoxGivesTheAnswerThatGoesOn)
{
    // Without a hook the box answers itself. Icon bits do not change the answer, while
    // PlatformBoxDismissedAs replaces the usual one, turning Cancel into OK in the sixth row.
    const std::pair<unsigned, int> answers[] = {
        {PlatformBoxOk, PlatformAnswerOk},
        {PlatformBoxOkCancel | PlatformBoxIconError, PlatformAnswerCancel},
        {PlatformBoxAbortRetryIgnore, PlatformAnswerIgnore},
        {PlatformBoxYesNoCancel, PlatformAnswerCancel},
        {PlatformBoxYesNo | PlatformBoxIconWarning, PlatformAnswerNo},
        {PlatformBoxOkCancel | PlatformBoxDismissedAs(PlatformAnswerOk), PlatformAnswerOk},
        {PlatformBoxYesNo | PlatformBoxDismissedAs(PlatformAnswerYes), PlatformAnswerYes},
    };
    for (const auto& [style, answer] : answers) {
        EXPECT_EQ(PlatformDismissedAnswer(style), answer) << style;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(PlatformMessageBox("Text", "Caption", style), answer) << style;
        EXPECT_EQ(::testing::internal::GetCapturedStderr().find("[Caption] Text\n"), 0u);
    }
}

TEST(PlatformMessageBox, AHookReplacesTheBox)
{
    std::string seen;
    PlatformSetMessageBoxHook([&seen](const char* prmTextP, const char* prmCaptionP, unsigned prmStyle) {
        seen = std::string(prmCaptionP) + "|" + prmTextP + "|" + std::to_string(prmStyle);
        return static_cast<int>(PlatformAnswerRetry);
    });
    ::testing::internal::CaptureStderr();
    const int answer = PlatformMessageBox("Text", nullptr, PlatformBoxAbortRetryIgnore);
    PlatformSetMessageBoxHook({});
    EXPECT_EQ(answer, PlatformAnswerRetry);
    // The null caption reaches the hook as an empty string, so nothing stands before the first
    // bar; 2 is the style passed.
    EXPECT_EQ(seen, "|Text|2");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(PlatformDebug, OutputGoesToStandardErrorUnlessHooked)
{
    ::testing::internal::CaptureStderr();
    PlatformDebugOutput("to the debugger\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to the debugger\n");
    std::string hooked;
    PlatformSetDebugOutputHook([&hooked](const char* prmTextP) { hooked += prmTextP; });
    ::testing::internal::CaptureStderr();
    PlatformDebugOutput("hooked");
    PlatformSetDebugOutputHook({});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(hooked, "hooked");
}

// Without a debugger the break is skipped; a SIGTRAP would end the test program.
TEST(PlatformDebug, ABreakWithoutADebuggerGoesOn)
{
    if (PlatformIsDebuggerAttached())
        GTEST_SKIP() << "runs under a debugger";
    PlatformDebugBreak();
}

TEST(PlatformThread, EachThreadHasItsOwnId)
{
    const std::uint32_t mainId = PlatformThreadId();
    std::uint32_t otherId = mainId;
    std::thread([&otherId] { otherId = PlatformThreadId(); }).join();
    EXPECT_EQ(PlatformThreadId(), mainId);
    EXPECT_NE(otherId, mainId);
    // On Linux the first thread's id equals the process id.
    EXPECT_EQ(mainId, static_cast<std::uint32_t>(getpid()));
}

TEST(PlatformThread, SleepsAtLeastTheTimeAsked)
{
    const auto start = std::chrono::steady_clock::now();
    PlatformSleep(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST(PlatformLogFile, AppendsOrTruncatesAndNeverFollowsALink)
{
    const std::string folder = CurrentTestLogFolder();
    const std::string path = folder + "/plain.log";
    const std::string link = folder + "/link.log";
    std::ofstream(path) << "first\n";
    // A link left by an earlier run has to go, because create_symlink throws if the name exists.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(path, link);

    PlatformLogFileBuf file;
    std::ostream stream(&file);
    ASSERT_TRUE(file.Open(path.c_str(), true));
    // std::endl flushes, so the text is in the file when it is read back by its path.
    stream << "second" << std::endl;
    EXPECT_EQ(ReadTextFile(path), "first\nsecond\n");
    ASSERT_TRUE(file.Open(path.c_str(), false));
    stream << "third" << std::endl;
    EXPECT_EQ(ReadTextFile(path), "third\n");
    // Opening the link fails, and the file opened before is closed by the attempt, while the
    // link's target keeps its text.
    EXPECT_FALSE(file.Open(link.c_str(), true));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadTextFile(path), "third\n");
}

TEST(PlatformSignalsDeathTest, InterruptsPrintTheLineAndTheRunGoesOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test matches standard error only, so standard output is directed there first. One
    // line is expected for each of the three signals, and exit code 0 shows that the last
    // statement was reached after them.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            PlatformInstallInterruptHandlers("Please wait for the completion of the operations!");
            for (const int signal : {SIGINT, SIGTERM, SIGHUP})
                std::raise(signal);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^(Please wait for the completion of the operations!\n){3}$");
}
