/*
 * Runs the scenario in an EXPECT_EXIT child and reads its text back from result.txt, deleted first
 * so that no old result is returned.
 */
#include "FreshProcess.h"

#include "TestLogFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

std::string RunInFreshProcess(const std::string& prmFolder, const std::function<std::string()>& prmScenario)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string resultPath = prmFolder + "/result.txt";
    std::filesystem::remove(resultPath);
    // _Exit skips static destructors and atexit handlers, so stdio is flushed by hand.
    EXPECT_EXIT(
        {
            std::ofstream(resultPath) << prmScenario();
            std::fflush(nullptr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    return ReadTextFile(resultPath);
}
