/*
 * Feeds small import files to the code that reads the [Format] section and compares the outcome as
 * text: the definition table, the console, the error file and the log. A table of cases drives one
 * parameterised test of ParseDefinitions. Further tests carry the definitions on into DataRun and
 * ParseDataAndImport, to check refused statements and the progress line. The definitions have to
 * be read first, because the data lines refer to them by name.
 */
#include "DataRun.h"
#include "DefinitionParser.h"
#include "ImportFileReader.h"
#include "ImportSettings.h"
#include "ScopedLocale.h"
#include "StatementTestSupport.h"

#include <algorithm>
#include <clocale>
#include <functional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One import file with the four texts that parsing it must produce. The members are filled by
// position in kFormatCases, so the order here and there must agree.
struct FormatCase {
    // Becomes the last part of the test's name, so GoogleTest wants it unique and made of letters,
    // digits and underscores only.
    const char* itsName;
    const char* itsImportFile;
    bool itsResult;
    std::string itsDefinitions;
    // "{file}" stands for the import file's name.
    std::string itsConsole;
    std::string itsErrorFile;
    std::string itsLog;
};

// GoogleTest finds this overload through the namespace of FormatCase; without it a failure would
// print the case as raw bytes.
void PrintTo(const FormatCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// A left-out line shows on the console and in the error file, while the result stays true and the
// log empty. Only the duplicate name gives false and writes to the log: "a" clashes with "A", so
// the table keeps the first one and the line for "b" is not reached. In LongNamesAreCut both names
// have 26 + 10 + 9 = 45 characters and keep the first 39.
const FormatCase kFormatCases[] = {
    {"DefinitionsInOrder",
     "[Format]\nA=Item:Code, Description\n B = UOM : Code ,Multiplier\n[Data]\nINSERT(A): x\n",
     true,
     "A=Item:Code|Description\nB=UOM:Code|Multiplier\n",
     "Parsing Definitions from:\t{file}\tDone.\n",
     "",
     ""},
    {"DuplicateNameWithoutRegardToCaseEndsTheImport",
     "[Format]\nA=Item:Code, Description\na=Resource:Code\nb=UOM:Code\n",
     false,
     "A=Item:Code|Description\n",
     "Parsing Definitions from:\t{file}\tDuplicate definition name: a\n",
     "",
     "Duplicate definition name: a\nAborting Import\n"},
    {"LineWithoutEqualSignIsLeftOut",
     "[Format]\nItem:Code\nA=Item:Code\n",
     true,
     "A=Item:Code\n",
     "Parsing Definitions from:\t{file}\tInvalid definition.  Unable to find \"=\". \nDone.\n",
     "\n[Format]\nItem:Code\nA=Item:Code\n\n[Data]\n;Invalid definition.  Unable to find \"=\". \n;Item:Code\n",
     ""},
    {"LineWithoutObjectNameIsLeftOut",
     "[Format]\nA=Item\nB=Item:Code\n",
     true,
     "B=Item:Code\n",
     "Parsing Definitions from:\t{file}\tCan't find the Object Name in definition A\nDone.\n",
     "\n[Format]\nA=Item\nB=Item:Code\n\n[Data]\n;Can't find the Object Name in definition A\n;A=Item\n",
     ""},
    {"LongNamesAreCut",
     "[Format]\nABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghi=abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI:Code\n",
     true,
     "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abc=abcdefghijklmnopqrstuvwxyz0123456789ABC:Code\n",
     "Parsing Definitions from:\t{file}\tDone.\n",
     "",
     ""},
    {"NoFormatSection", "[Data]\nINSERT(A): x\n", true, "", "Parsing Definitions from:\t{file}\t", "", ""},
};

// Turns the table into text so that one comparison covers names, types, fields and their order.
// The separator goes before each field but the first, as in "A=Item:Code|Description"; a
// definition without fields would end at the colon.
std::string Describe(const DefinitionTable& prmDefinitions)
{
    std::string text;
    for (const DefinitionRecord& definition : prmDefinitions) {
        text += std::string(definition.itsName) + "=" + definition.itsObjectTypeName.CStr() + ":";
        for (std::size_t index = 0; index < definition.itsFields.size(); ++index)
            text += std::string(index > 0 ? "|" : "") + definition.itsFields[index].CStr();
        text += "\n";
    }
    return text;
}

// Works on its own copy and replaces only the first placeholder, which is six characters long; a
// text without one comes back unchanged.
std::string WithFileName(std::string prmText, const std::string& prmFileName)
{
    const std::size_t position = prmText.find("{file}");
    if (position != std::string::npos)
        prmText.replace(position, 6, prmFileName);
    return prmText;
}

class DefinitionParsingTest : public ImportFilesTest, public ::testing::WithParamInterface<FormatCase> {
};

TEST_P(DefinitionParsingTest, FormatSectionBecomesTheTable)
{
    const FormatCase& testCase = GetParam();
    WriteImportFile(testCase.itsImportFile);
    ImportFileReader reader;
    ASSERT_TRUE(reader.Open("", "", itsImportFileName.c_str()));
    DefinitionTable definitions;

    ::testing::internal::CaptureStdout();
    // The capture ends before the first expectation, so that failure messages still reach the real
    // console.
    const bool result = ParseDefinitions(definitions, reader);
    const std::string console = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(result, testCase.itsResult);
    EXPECT_EQ(Describe(definitions), testCase.itsDefinitions);
    EXPECT_EQ(console, WithFileName(testCase.itsConsole, itsImportFileName));
    EXPECT_EQ(ErrorFileText(), testCase.itsErrorFile);
    EXPECT_EQ(LogText(), testCase.itsLog);
}

// The name function replaces the default numeric suffix, so a case reads
// Format/DefinitionParsingTest.FormatSectionBecomesTheTable/NoFormatSection.
INSTANTIATE_TEST_SUITE_P(Format, DefinitionParsingTest, ::testing::ValuesIn(kFormatCases),
                         [](const ::testing::TestParamInfo<FormatCase>& prmInfo) { return prmInfo.param.itsName; });

TEST(DefinitionNameTest, CutKeepsWholeCharactersOfAMultibyteLocale)
{
    // 38 one-byte characters, then one character of the two bytes C3 A9. A cut at 39 bytes falls
    // between those two, so UTF-8 keeps 38 bytes and a single-byte locale keeps C3. The literal is
    // split before "cd" because c and d are hex digits and would be read into the escape.
    const MCString name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ab\xC3\xA9" "cd";
    {
        // The block ends the UTF-8 locale before the second expectation, which needs a single-byte
        // one. A skip leaves the whole test, so that expectation is then not run either.
        const ScopedLocale utf8(LC_CTYPE, "en_US.UTF-8");
        if (!utf8.IsSet())
            GTEST_SKIP() << "the locale en_US.UTF-8 is not installed";
        EXPECT_EQ(DefinitionRecord::CutName(name), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ab");
    }
    EXPECT_EQ(DefinitionRecord::CutName(name), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ab\xC3")
        << "a single-byte locale cuts bytes";
}

using StatementValidationTest = ImportFilesTest;

TEST_F(StatementValidationTest, UnknownObjectTypesAndFieldsKeepTheirStatementsOutOfTheQueue)
{
    // Bad names an unknown type and Odd has one unknown field. Good differs from Item and Code
    // only in case and is accepted; the ".Anything" after Code draws no message in either
    // definition.
    WriteImportFile("[Format]\n"
                    "Bad=NoSuchType:Code\n"
                    "Odd=Item:Code.Anything, Nonsense\n"
                    "Good=item:code.Anything, description\n"
                    "[Data]\n");
    const DefinitionTable definitions = ReadDefinitions();
    StatementList queue;
    DataRun run(queue, definitions);
    // ReadLine returns true for the refused lines too: a bad definition costs its own statement,
    // not the run.
    for (const char* line : {"INSERT(Bad): x", "INSERT(Odd): x, y", "INSERT(Good): x, y"})
        ASSERT_TRUE(run.ReadLine(line));

    EXPECT_EQ(Describe(queue), "#2 1 Good:item (x|y) batch\n");
    EXPECT_EQ(LogText(), "\n** Command Execution: **\n" + std::string(37, '-') +
                             "\nInvalid object NoSuchType\nInvalid field in Odd: NONSENSE\n");
    EXPECT_EQ(ErrorRecords(), ";*ERROR: Not executed: Invalid object NoSuchType; not imported.\nINSERT(Bad): x\n\n"
                              ";*ERROR: Not executed: Invalid field in Odd: NONSENSE; not imported.\n"
                              "INSERT(Odd): x, y\n\n")
        << "a dropped statement stays in the error file, to be imported once corrected";
}

using DataSectionTest = ImportFilesTest;

TEST_F(DataSectionTest, RunReadsTheDataSectionAfterTheDefinitions)
{
    WriteImportFile("[Format]\nItemDef=Item:Code,Description\n[Data]\n"
                    "INSERT(ItemDef): A1, Hammer\nFROB(ItemDef): x\nINSERT(ItemDef): A2, Saw\n");
    ImportFileReader reader;
    ASSERT_TRUE(reader.Open("", "", itsImportFileName.c_str()));
    DefinitionTable definitions;
    StatementList queue;

    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(ParseDefinitions(definitions, reader));
    // Gets the same reader, so it goes on in the file where ParseDefinitions stopped.
    const bool result = ParseDataAndImport(queue, reader, definitions);
    const std::string console = ::testing::internal::GetCapturedStdout();

    EXPECT_FALSE(result) << "an unsupported command fails the run";
    EXPECT_TRUE(queue.empty()) << "every queued statement was executed";
    // The progress line's header comes once per process.
    const std::regex expected("Parsing Definitions from:\t(.*)\tDone.\n"
                              "Parsing Data and importing from:\t\\1\t(\n   % completed)?(\r[ 0-9]{3})+\r100\n"
                              "Done. \\(00:00:0[0-9]\\)\n");
    // The back-reference demands the first line's file name again in the second. The elapsed time
    // has to stay under ten seconds to match.
    EXPECT_TRUE(std::regex_match(console, expected)) << console;
}

// The percentages that the progress line wrote after each carriage return.
std::vector<int> ProgressPercentages(const std::string& prmConsole)
{
    std::vector<int> percentages;
    // Cuts the text at the first newline after the last carriage return, so that the closing
    // "Done." line never reaches stoi.
    std::istringstream steps(prmConsole.substr(0, prmConsole.find('\n', prmConsole.rfind('\r'))));
    std::string step;
    // Drops what stands before the first carriage return, which is heading text and not a number.
    std::getline(steps, step, '\r');
    while (std::getline(steps, step, '\r'))
        percentages.push_back(std::stoi(step));
    return percentages;
}

// A run of many lines writes each percentage once as the reader passes it,
// and 100 when it is done.
TEST_F(DataSectionTest, ProgressLineWritesEachPercentageOnce)
{
    std::string text = "[Format]\nItemDef=Item:Code,Description\n[Data]\n";
    for (int line = 0; line < 300; ++line)
        text += "FROB(ItemDef): x\n";
    WriteImportFile(text);
    ImportFileReader reader;
    ASSERT_TRUE(reader.Open("", "", itsImportFileName.c_str()));
    DefinitionTable definitions;
    StatementList queue;
    ASSERT_TRUE(ParseDefinitions(definitions, reader));

    ::testing::internal::CaptureStdout();
    ParseDataAndImport(queue, reader, definitions);
    const std::string console = ::testing::internal::GetCapturedStdout();

    const std::vector<int> percentages = ProgressPercentages(console);
    // Has to stop the test on failure, since back() and end() - 1 below need a vector that is not
    // empty.
    ASSERT_GE(percentages.size(), 3u) << console;
    EXPECT_EQ(percentages.back(), 100) << "the run shows itself done";
    const std::vector<int> passing(percentages.begin(), percentages.end() - 1);
    // With greater_equal the search stops at the first pair that does not rise, such as 7, 7 or 8,
    // 7; finding none proves a strictly rising row.
    EXPECT_TRUE(std::adjacent_find(passing.begin(), passing.end(), std::greater_equal<int>()) == passing.end())
        << "each percentage once, rising: " << console;
    EXPECT_GT(passing.size(), 50u) << "300 lines pass through most percentages: " << console;
}

}
