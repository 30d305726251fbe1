/*
 * Checks which settings ParseImportArguments fills from a command line. Each table case is parsed
 * into a new ImportSettings, and Changed turns the outcome into one text that is compared with the
 * expected one. An empty text therefore means that the listed settings kept their initial values.
 * The language switch has a test of its own, because its effect is looked for in the console
 * output and not in those settings.
 */
#include "ImportArguments.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The settings that differ from their initial values, in a fixed order.
std::string Changed(const ImportSettings& prmSettings)
{
    std::string text;
    // An empty value counts as unchanged, so the case "/errdir:" expects no entry at all, not
    // "errdir=;".
    const auto addText = [&](const char* prmNameP, const MCString& prmValue) {
        if (prmValue.Length() > 0)
            text += std::string(prmNameP) + "=" + prmValue.CStr() + ";";
    };
    const auto addFlag = [&](const char* prmNameP, bool prmValue) {
        if (prmValue)
            text += std::string(prmNameP) + ";";
    };
    // Entries follow the order of these calls, not that of the arguments: "-htmlschema" before
    // "/schema" still gives "schema;htmlschema;". Moving a call breaks the expected texts that
    // hold more than one entry.
    addText("config", prmSettings.itsConfigFileName);
    addText("format", prmSettings.itsFormatFileName);
    addText("data", prmSettings.itsDataFileName);
    addText("user", prmSettings.itsUserName);
    addText("dsn", prmSettings.itsDataSource);
    addText("errdir", prmSettings.itsErrorFilePath);
    addText("logdir", prmSettings.itsLogFilePath);
    addFlag("schema", prmSettings.itsSchemaMode);
    addFlag("htmlschema", prmSettings.itsHtmlSchemaMode);
    addFlag("definition", prmSettings.itsDefinitionMode);
    // The setting is negative, so "connect" appears once it has been turned off. The user, dsn and
    // DBTYPE cases expect that; the PSW and DB cases do not.
    addFlag("connect", !prmSettings.itsNoConnectionOptions);
    addFlag("noerrorondelete", prmSettings.itsNoErrorOnDelete);
    addFlag("nobatch", prmSettings.itsNoBatch);
    return text;
}

struct ArgumentsCase {
    std::vector<std::string> itsArguments;
    const char* itsChanged;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ArgumentsCase. A failed case then shows its arguments in readable form.
void PrintTo(const ArgumentsCase& prmCase, std::ostream* prmStreamP)
{
    for (const std::string& argument : prmCase.itsArguments)
        *prmStreamP << argument << ' ';
}

class ImportArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

// The cases expect a key to count wherever it stands in an argument and in either case:
// "xdata:d.txt" sets the data file, and "/username" gives the user "name" without a colon. One key
// wins per argument, as "/data:config:x" sets just the config file; for a repeated key the last
// argument wins.
TEST_P(ImportArgumentsTest, SettingsFilledByContainedKeys)
{
    std::vector<std::string> arguments{"quillon"};
    arguments.insert(arguments.end(), GetParam().itsArguments.begin(), GetParam().itsArguments.end());
    // The pointers lead into the strings of the vector above, so that vector must not grow or
    // change once this loop has run.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    ImportSettings settings;
    ParseImportArguments(static_cast<int>(argv.size()), argv.data(), settings);
    EXPECT_EQ(Changed(settings), GetParam().itsChanged);
}

// File and directory names keep their case (Linux file names are
// case-sensitive); user and data-source names are lower-cased.
INSTANTIATE_TEST_SUITE_P(
    Options, ImportArgumentsTest,
    ::testing::Values(
        ArgumentsCase{{"config:c.txt"}, "config=c.txt;"}, ArgumentsCase{{"-CONFIG:/Tmp/C.txt"}, "config=/Tmp/C.txt;"},
        ArgumentsCase{{"/format:F.txt"}, "format=F.txt;"}, ArgumentsCase{{"/DATA:Items.TXT"}, "data=Items.TXT;"},
        ArgumentsCase{{"xdata:d.txt"}, "data=d.txt;"}, ArgumentsCase{{"/data:config:x"}, "config=x;"},
        ArgumentsCase{{"data:a.txt", "data:b.txt"}, "data=b.txt;"}, ArgumentsCase{{"/SCHEMA"}, "schema;"},
        ArgumentsCase{{"-schema"}, "schema;"}, ArgumentsCase{{"/HtmlSchema"}, "htmlschema;"},
        ArgumentsCase{{"-htmlschema", "/schema"}, "schema;htmlschema;"},
        ArgumentsCase{{"/DEFINITION"}, "definition;"}, ArgumentsCase{{"-definition"}, "definition;"},
        ArgumentsCase{{"/USER:Scott"}, "user=scott;connect;"}, ArgumentsCase{{"/username"}, "user=name;connect;"},
        ArgumentsCase{{"/DSN:PlantDS"}, "dsn=plantds;connect;"}, ArgumentsCase{{"/dsn:x/user:y"}, "user=y;connect;"},
        ArgumentsCase{{"/DBTYPE:ODBC"}, "connect;"}, ArgumentsCase{{"/errdir:/Out"}, "errdir=/Out/;"},
        ArgumentsCase{{"/ERRDIR:/out/"}, "errdir=/out/;"}, ArgumentsCase{{"/errdir:c:\\out\\"}, "errdir=c:\\out\\;"},
        ArgumentsCase{{"/errdir:C:\\Out"}, "errdir=C:\\Out/;"}, ArgumentsCase{{"/errdir:\"/my dir\""}, "errdir=/my dir/;"},
        ArgumentsCase{{"/errdir:"}, ""}, ArgumentsCase{{"/LOGDIR:'/Logs'"}, "logdir=/Logs/;"},
        ArgumentsCase{{"/logdir: /logs/ "}, "logdir=/logs/;"}, ArgumentsCase{{"/noerrorondelete:true"}, "noerrorondelete;"},
        ArgumentsCase{{"/NoErrorOnDelete:TRUE"}, "noerrorondelete;"}, ArgumentsCase{{"/noerrorondelete:false"}, ""},
        ArgumentsCase{{"/noerrorondelete:"}, ""}, ArgumentsCase{{"/nobatch"}, "nobatch;"},
        ArgumentsCase{{"-NOBATCH"}, "nobatch;"}, ArgumentsCase{{"nobatchplease"}, "nobatch;"},
        ArgumentsCase{{"/psw:nobatch"}, "nobatch;"}, ArgumentsCase{{"/detect"}, ""}, ArgumentsCase{{"items.txt"}, ""},
        ArgumentsCase{{"/PSW:Secret"}, ""}, ArgumentsCase{{"/DB:Plant"}, ""},
        ArgumentsCase{{"data:d.txt", "/user:U", "/dsn:D", "/nobatch", "/errdir:e"},
                      "data=d.txt;user=u;dsn=d;errdir=e/;connect;nobatch;"}),
    [](const auto& prmInfo) { return "Case" + std::to_string(prmInfo.index); });

TEST(ImportArgumentsLanguageTest, LanguageIsSetAtOnceInUpperCase)
{
    std::string program = "quillon";
    std::string language = "/Language:fra";
    char* argv[] = {program.data(), language.data()};
    ImportSettings settings;
    ::testing::internal::CaptureStdout();
    ParseImportArguments(2, argv, settings);
    // This also ends the capture, so it comes before the checks, whose failure messages then reach
    // the real output.
    const std::string console = ::testing::internal::GetCapturedStdout();
    // A search and not a comparison, since more text may follow this line, such as the refusal of
    // a language without texts.
    EXPECT_NE(console.find("Setting language: FRA\n"), std::string::npos) << console;
    EXPECT_EQ(Changed(settings), "");
}

} // namespace
