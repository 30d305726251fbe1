/*
 * Gives each test a temporary folder with its own import file and output files, and turns parsed
 * statements into comparable text. SetUp resets the shared ImportSettings object and opens its
 * three output streams in the folder; TearDown closes them, resets again and deletes the folder.
 * WriteImportFile has to come before ReadDefinitions, which parses the file it wrote. The text
 * functions read the output files while the streams are still open, so they flush first.
 */
#include "StatementTestSupport.h"

#include "DefinitionParser.h"
#include "ImportFileReader.h"
#include "ImportSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& prmFileName)
{
    std::ifstream file(prmFileName, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The settings keep the stream open during the test, so what was written may still sit in its
// buffer; reading without the flush could miss the last lines.
std::string Flushed(std::ofstream& prmStream, const std::string& prmFileName)
{
    prmStream.flush();
    return ReadFile(prmFileName);
}

// ImportSettings outlives the single test, so a setting that a test changes and that is not listed
// here has to be put back by the test itself.
void ResetSettings()
{
    ImportSettings& settings = ImportSettings::Get();
    settings.itsConfigFileName = "";
    settings.itsFormatFileName = "";
    settings.itsDataFileName = "";
    settings.itsForceCROnMemo = false;
    settings.itsShowLastCommentOnError = false;
    settings.itsNoBatch = false;
    settings.itsBatchSize = 25;
    settings.itsSummaryExclusions.clear();
    settings.itsLastComment = "";
}

// Optional parts appear only when set, which keeps expected texts short. A key is printed if
// either its field or its value is present, so a half-filled key still shows. Nested statements
// are described by recursion and add their source text in brackets.
void Describe(std::ostream& prmStream, const ImportStatement& prmStatement, bool prmNested)
{
    prmStream << '#' << prmStatement.itsNumber << ' ' << prmStatement.itsKind << ' '
              << prmStatement.itsDefinition.itsName << ':'
              << prmStatement.itsDefinition.itsObjectTypeName;
    if (prmStatement.itsVariableName.Len() > 0)
        prmStream << " var=" << prmStatement.itsVariableName;
    prmStream << " (";
    for (std::size_t index = 0; index < prmStatement.itsValues.size(); ++index)
        prmStream << (index > 0 ? "|" : "") << prmStatement.itsValues[index];
    prmStream << ')';
    if (prmStatement.itsKeyField1.Len() > 0 || prmStatement.itsKeyValue1.Len() > 0)
        prmStream << " key " << prmStatement.itsKeyField1 << '=' << prmStatement.itsKeyValue1;
    if (prmStatement.itsKeyField2.Len() > 0 || prmStatement.itsKeyValue2.Len() > 0)
        prmStream << ',' << prmStatement.itsKeyField2 << '=' << prmStatement.itsKeyValue2;
    if (prmStatement.itsBatch)
        prmStream << " batch";
    if (prmNested)
        prmStream << " [" << prmStatement.itsText << ']';
    for (const auto& [field, children] : prmStatement.itsNested) {
        prmStream << " {" << field << ':';
        for (const StatementEnvelope& child : children) {
            prmStream << ' ';
            Describe(prmStream, *child.GetPtr(), true);
            prmStream << ';';
        }
        prmStream << '}';
    }
}

}

void ImportFilesTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillonstmtXXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the pattern holds the real folder name
    // only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    itsFolder = pattern;
    itsImportFileName = itsFolder + "/import.txt";
    ResetSettings();
    ImportSettings& settings = ImportSettings::Get();
    settings.itsErrorFile.open(itsFolder + "/importERR.txt");
    settings.itsLogFile.open(itsFolder + "/importLOG.txt");
    settings.itsSummaryLog.open(itsFolder + "/summary.log");
}

void ImportFilesTest::TearDown()
{
    ImportSettings& settings = ImportSettings::Get();
    settings.itsErrorFile.close();
    settings.itsLogFile.close();
    settings.itsSummaryLog.close();
    ResetSettings();
    std::filesystem::remove_all(itsFolder);
}

void ImportFilesTest::WriteImportFile(const std::string& prmText)
{
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // anything reads the file.
    std::ofstream(itsImportFileName, std::ios::binary) << prmText;
    ImportSettings::Get().itsDataFileName = itsImportFileName.c_str();
}

DefinitionTable ImportFilesTest::ReadDefinitions()
{
    ImportFileReader reader;
    EXPECT_TRUE(reader.Open("", "", itsImportFileName.c_str()));
    DefinitionTable definitions;
    EXPECT_TRUE(ParseDefinitions(definitions, reader));
    return definitions;
}

std::string ImportFilesTest::ErrorFileText()
{
    return Flushed(ImportSettings::Get().itsErrorFile, itsFolder + "/importERR.txt");
}

std::string ImportFilesTest::ErrorRecords()
{
    const std::string text = ErrorFileText();
    const std::size_t data = text.find("[Data]\n");
    // Skips the 7 characters of "[Data]" and its line break. Without such a line the whole text is
    // returned, so an unexpected message still shows in the comparison.
    return data == std::string::npos ? text : text.substr(data + 7);
}

std::string ImportFilesTest::LogText()
{
    return Flushed(ImportSettings::Get().itsLogFile, itsFolder + "/importLOG.txt");
}

std::string ImportFilesTest::SummaryText()
{
    return Flushed(ImportSettings::Get().itsSummaryLog, itsFolder + "/summary.log");
}

std::string Describe(const ImportStatement& prmStatement)
{
    std::ostringstream text;
    Describe(text, prmStatement, false);
    return text.str();
}

std::string Describe(const StatementList& prmStatements)
{
    std::string text;
    for (const StatementEnvelope& statement : prmStatements)
        text += Describe(*statement.GetPtr()) + "\n";
    return text;
}
