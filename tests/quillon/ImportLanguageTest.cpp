#include "FreshProcess.h"
#include "ImportFileTestSupport.h"
#include "ImportRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ImportLanguageTest : public ImportFileTest {};

// In a process of its own: a language that the message library takes stays for the process.
TEST_F(ImportLanguageTest, TheCodeIsUpperCasedAndEachRefusalSaid)
{
    // The library reports a language it has no messages for on the console too, between the two.
    const struct {
        const char* itsCode;
        std::string itsFirstLine;
        std::string itsEnd;
    } cases[] = {
        {"enu", "Setting language: ENU\n", "Setting language: ENU\n"},
        {"fra", "Setting language: FRA\n", "\nError changing language to FRA. (BRSetLanguage)"},
        {"xyz", "Setting language: XYZ\n",
         "Error changing language to XYZ. (BRSetLanguage)Error changing locale to XYZ. (setlocale)"},
    };
    for (const auto& languageCase : cases) {
        SCOPED_TRACE(languageCase.itsCode);
        const std::string console = RunInFreshProcess(itsFolder.string(), [&] {
            const ConsoleCapture capture;
            SetImportLanguage(languageCase.itsCode);
            return capture.Text();
        });
        EXPECT_TRUE(console.starts_with(languageCase.itsFirstLine)) << console;
        EXPECT_TRUE(console.ends_with(languageCase.itsEnd)) << console;
    }
}

} // namespace
