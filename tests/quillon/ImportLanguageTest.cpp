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
    // A language without texts is a refused switch: its line, and no report
    // from the library that the program stops.
    const struct {
        const char* itsCode;
        std::string itsConsole;
    } cases[] = {
        {"enu", "Setting language: ENU\n"},
        {"fra", "Setting language: FRA\nError changing language to FRA. (BRSetLanguage)"},
        {"xyz", "Setting language: XYZ\n"
                "Error changing language to XYZ. (BRSetLanguage)Error changing locale to XYZ. (setlocale)"},
    };
    for (const auto& languageCase : cases) {
        SCOPED_TRACE(languageCase.itsCode);
        const std::string console = RunInFreshProcess(itsFolder.string(), [&] {
            const ConsoleCapture capture;
            SetImportLanguage(languageCase.itsCode);
            return capture.Text();
        });
        EXPECT_EQ(console, languageCase.itsConsole);
    }
}

} // namespace
