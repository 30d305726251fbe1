/*
 * Gives a test run its own log folder and reads back what was logged there. RunFolder creates the
 * folder once and publishes its path in the environment, so later calls and child processes reuse
 * it. The process that created it removes it through an exit handler.
 */
#include "TestLogFiles.h"

#include "MCOREdebug.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

constexpr const char* theRunVariableP = "ORVANE_TEST_LOG_RUN";

pid_t theOwnerPid = 0;

void RemoveRunFolder()
{
    // A forked child inherits both the exit handler and this pid, so the comparison keeps it from
    // deleting the folder its parent still uses.
    if (getpid() != theOwnerPid)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(std::getenv(theRunVariableP), ignored);
}

std::string RunFolder()
{
    if (const char* runP = std::getenv(theRunVariableP))
        return runP;
    const char* baseP = std::getenv("ZENTROVALOGFILES");
    const std::string run = std::string(baseP != nullptr ? baseP : "/tmp") + "/run-" + std::to_string(getpid());
    std::filesystem::create_directories(run);
    setenv(theRunVariableP, run.c_str(), 1);
    theOwnerPid = getpid();
    std::atexit(RemoveRunFolder);
    return run;
}

} // namespace

std::string TestLogFolder(const std::string& prmSubFolder)
{
    const std::string folder = prmSubFolder.empty() ? RunFolder() : RunFolder() + "/" + prmSubFolder;
    std::filesystem::create_directories(folder);
    return folder;
}

std::string CurrentTestLogFolder()
{
    const ::testing::TestInfo* testP = ::testing::UnitTest::GetInstance()->current_test_info();
    return TestLogFolder(std::string(testP->test_suite_name()) + "." + testP->name());
}

void InitDebugLogIn(const std::string& prmFolder)
{
    MCInitDebugLog(prmFolder.c_str(), "BRDEBUG.LOG", "BRMONIT.LOG", "BRERROR.LOG");
}

void InitTestDebugLog()
{
    InitDebugLogIn(TestLogFolder());
}

std::string TestErrorLogPath()
{
    return TestLogFolder() + "/BRERROR.LOG";
}

std::string ReadTextFile(const std::string& prmPath)
{
    std::ifstream file(prmPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// itsPath is declared before itsStart, so it is already filled when the size is read; a missing
// file gives start 0.
FileTail::FileTail(std::string prmPath) : itsPath(std::move(prmPath)), itsStart(ReadTextFile(itsPath).size())
{
}

std::string FileTail::NewText() const
{
    const std::string text = ReadTextFile(itsPath);
    // From 100 bytes at the start to 130 now, the last 30 are returned; a file that shrank gives
    // "".
    return text.size() > itsStart ? text.substr(itsStart) : "";
}
