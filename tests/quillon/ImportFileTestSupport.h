// Import files written by a test into a folder of its own, which is also the
// working directory while the test runs (summary.cfg is read from there), and
// the settings that the reader and the configuration touch, reset around it.
#ifndef IMPORTFILETESTSUPPORT_H
#define IMPORTFILETESTSUPPORT_H

#include "ImportSettings.h"
#include "TestLogFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

// What the console shows while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() : itsSavedP(std::cout.rdbuf(itsText.rdbuf())) {}
    ~ConsoleCapture() { std::cout.rdbuf(itsSavedP); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    std::string Text() const { return itsText.str(); }

private:
    std::ostringstream itsText;
    std::streambuf* itsSavedP;
};

class ImportFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        itsSavedDirectory = std::filesystem::current_path();
        // The run's own folder, which a fresh child process of the test finds too.
        itsFolder = std::filesystem::path(CurrentTestLogFolder()) / "files";
        std::filesystem::remove_all(itsFolder);
        std::filesystem::create_directories(itsFolder);
        std::filesystem::current_path(itsFolder);
        ResetSettings();
    }

    void TearDown() override
    {
        ResetSettings();
        std::filesystem::current_path(itsSavedDirectory);
        std::filesystem::remove_all(itsFolder);
    }

    // Writes the bytes as they stand (no line-end translation); returns the file's name.
    std::string WriteFile(const std::string& prmName, const std::string& prmBytes) const
    {
        std::ofstream(itsFolder / prmName, std::ios::binary) << prmBytes;
        return (itsFolder / prmName).string();
    }

    static void ResetSettings()
    {
        ImportSettings& settings = ImportSettings::Get();
        settings.itsConfigFileName = "";
        settings.itsFormatFileName = "";
        settings.itsDataFileName = "";
        settings.itsErrorFilePath = "";
        settings.itsLogFilePath = "";
        settings.itsBatchSize = 25;
        settings.itsLogInfo = true;
        settings.itsForceCROnMemo = false;
        settings.itsShowLastCommentOnError = false;
        settings.itsVariablePrefixChar = '\0';
        settings.itsNoBatch = false;
        settings.itsNoSummary = false;
        settings.itsSummaryExclusions.clear();
        settings.itsLastComment = "";
    }

    std::filesystem::path itsFolder;

private:
    std::filesystem::path itsSavedDirectory;
};

#endif
