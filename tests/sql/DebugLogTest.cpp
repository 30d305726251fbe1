/*
 * Checks when SQLException writes to the debug log, running each log case in a child process. The
 * parent makes a temporary folder and names it in an environment variable; the child goes through
 * the fixture and test body again, finds that folder, sets the log's own variables and builds
 * exceptions. Its exit code tells whether the log was in the expected state, and the parent then
 * looks at what is left in the folder. The splitting of long debug output is checked without a
 * child.
 */
#include "DebuggerOutputCapture.h"
#include "SQLDebugLog.h"
#include "SQLException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The log reads its environment once per process: each case runs in a fresh
// one, which finds the test's folder through the environment.
class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This style starts the test program anew for the child, so SetUp and the lines before
        // EXPECT_EXIT run there too.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (const char* theFolderP = std::getenv("ORVANE_SQLLOG_TEST_FOLDER"); theFolderP != nullptr) {
            itsFolder = theFolderP;
        } else {
            // mkdtemp writes the chosen name over the X's, so it needs a writable string, and
            // itsFolder is copied from it afterwards.
            std::string theTemplate = (std::filesystem::temp_directory_path() / "orvane-sqllog.XXXXXX").string();
            ASSERT_NE(::mkdtemp(theTemplate.data()), nullptr);
            itsFolder = theTemplate;
            itsOwnsFolder = true;
            ::setenv("ORVANE_SQLLOG_TEST_FOLDER", itsFolder.c_str(), 1);
        }
        itsLog = itsFolder + "/SQLLibDBG.txt";
    }

    void TearDown() override
    {
        // The variable goes with the folder: left set, it would send the next test in this process
        // to a folder that no longer exists.
        if (itsOwnsFolder) {
            ::unsetenv("ORVANE_SQLLOG_TEST_FOLDER");
            std::filesystem::remove_all(itsFolder);
        }
    }

    std::string LogText() const
    {
        std::ifstream theFile(itsLog);
        std::stringstream theText;
        theText << theFile.rdbuf();
        return theText.str();
    }

    // Building the exception is enough to write the entry; nothing is thrown. The log is expected
    // to hold the text with the bound value.
    static SQLException StatementError(const char* prmMessageP)
    {
        return SQLException(prmMessageP, 1, "SELECT A FROM T", "SELECT A FROM T\n  ? = 5", "42000", SQLVENDOR_SQLITE);
    }

    std::string itsFolder;
    std::string itsLog;
    // Stays false in the child, which must leave the folder for the parent to read.
    bool itsOwnsFolder = false;
};

TEST_F(DebugLogTest, StatementErrorsAreWrittenWhenSwitchedOn)
{
    std::ofstream(itsLog) << "an older log\n";
    EXPECT_EXIT(
        {
            ::setenv("SQLLIBDBG", "", 1);
            ::setenv("ZENTROVALOGFILES", itsFolder.c_str(), 1);
            StatementError("first");
            SQLException("without a statement", 0, "SELECT 1");
            StatementError("second");
            std::exit(SQLDebugLogActive() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    const std::string theText = LogText();
    EXPECT_EQ(theText.find("an older log"), std::string::npos);
    const auto theFirst = theText.find("SQLException: SELECT A FROM T\n  ? = 5\n");
    ASSERT_NE(theFirst, std::string::npos) << theText;
    // A second hit after the first shows that later errors are added, although the older log was
    // replaced.
    EXPECT_NE(theText.find("SQLException: ", theFirst + 1), std::string::npos) << theText;
    EXPECT_EQ(theText.find("SELECT 1"), std::string::npos) << theText;
}

TEST_F(DebugLogTest, NothingIsWrittenWhenSwitchedOff)
{
    EXPECT_EXIT(
        {
            ::unsetenv("SQLLIBDBG");
            ::setenv("ZENTROVALOGFILES", itsFolder.c_str(), 1);
            StatementError("first");
            std::exit(SQLDebugLogActive() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    // The folder was given, so the missing switch alone keeps the file from being made.
    EXPECT_FALSE(std::filesystem::exists(itsLog));
}

TEST_F(DebugLogTest, TheEnvironmentIsReadOnce)
{
    // The first query fixes the answer: switching on afterwards changes neither the answer nor the
    // folder.
    EXPECT_EXIT(
        {
            ::unsetenv("SQLLIBDBG");
            ::setenv("ZENTROVALOGFILES", itsFolder.c_str(), 1);
            const bool theBefore = SQLDebugLogActive();
            ::setenv("SQLLIBDBG", "1", 1);
            StatementError("after the switch");
            std::exit(!theBefore && !SQLDebugLogActive() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_FALSE(std::filesystem::exists(itsLog));
}

TEST_F(DebugLogTest, CTextsAreWrittenAsOneEntry)
{
    // A null first text counts as empty, and the line break comes only after the second text.
    EXPECT_EXIT(
        {
            ::setenv("SQLLIBDBG", "1", 1);
            ::setenv("ZENTROVALOGFILES", itsFolder.c_str(), 1);
            SQLDebugLogWriteText("first ", "second");
            SQLDebugLogWriteText(nullptr, "only the second");
            std::exit(SQLDebugLogActive() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    const std::string theText = LogText();
    EXPECT_NE(theText.find(" first second\n"), std::string::npos) << theText;
    EXPECT_NE(theText.find(" only the second\n"), std::string::npos) << theText;
}

TEST(SQLDebugOutputTest, LongTextsGoInPiecesOf255Characters)
{
    const std::string theText = std::string(255, 'a') + std::string(255, 'b') + "c";
    DebuggerOutputCapture theCapture;
    SQLDebugOutput(theText.c_str());
    // 255 + 255 + 1 characters make three pieces, the last holding just the c.
    ASSERT_EQ(theCapture.Pieces().size(), 3u);
    EXPECT_EQ(theCapture.Pieces()[0], std::string(255, 'a'));
    EXPECT_EQ(theCapture.Pieces()[2], "c");
    EXPECT_EQ(theCapture.Text(), theText);
    SQLDebugOutput("");
    EXPECT_EQ(theCapture.Pieces().size(), 3u) << "an empty text sends nothing";
}

// A link in place of the log is not followed, and the log then stays off.
TEST_F(DebugLogTest, ASymbolicLinkIsNotFollowed)
{
    const std::string theTarget = itsFolder + "/target.txt";
    // The child runs these lines too; making the link a second time would throw, as it is already
    // there.
    if (!std::filesystem::is_symlink(itsLog)) {
        std::ofstream(theTarget) << "keep\n";
        std::filesystem::create_symlink(theTarget, itsLog);
    }
    EXPECT_EXIT(
        {
            ::setenv("SQLLIBDBG", "1", 1);
            ::setenv("ZENTROVALOGFILES", itsFolder.c_str(), 1);
            StatementError("through a link");
            std::exit(SQLDebugLogActive() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    std::ifstream theFile(theTarget);
    std::string theLine;
    std::getline(theFile, theLine);
    EXPECT_EQ(theLine, "keep");
}

} // namespace
