/*
 * Checks how ImportFileReader turns up to three files into one stream of cleaned lines, each with
 * the section it belongs to. Most checks go through ReadAll, which drains a reader into pairs of
 * line and section, and ReadFiles, which opens the files first. Lines beyond the length limit do
 * not appear in that stream and are collected from the reader afterwards. Comments leave their
 * trace in the shared ImportSettings, so that test sets the settings anew for each case.
 */
#include "ImportFileReader.h"
#include "ImportFileTestSupport.h"
#include "ImportSettings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using SectionLines = std::vector<std::pair<std::string, ImportSection>>;

SectionLines ReadAll(ImportFileReader& prmReader)
{
    SectionLines lines;
    MCString line;
    // The section is asked for after the line has been read, so a header is paired with the
    // section it opens and not with the one it ends.
    while (prmReader.ReadLine(line))
        lines.emplace_back(std::string(line.CStr(), line.Len()), prmReader.CurrentSection());
    // The failed read at the end must also empty the line, so that a caller does not take the last
    // one for a new one.
    EXPECT_EQ(line.Len(), 0u);
    // The end stays the end.
    EXPECT_FALSE(prmReader.ReadLine(line));
    return lines;
}

SectionLines ReadFiles(const std::string& prmConfig, const std::string& prmFormat, const std::string& prmData)
{
    ImportFileReader reader;
    // A failed Open is reported but does not stop the function, as a fatal assertion is not
    // possible where a value is returned.
    EXPECT_TRUE(reader.Open(prmConfig.c_str(), prmFormat.c_str(), prmData.c_str()));
    return ReadAll(reader);
}

class ImportFileReaderTest : public ImportFileTest {};

TEST_F(ImportFileReaderTest, LinesAreCleanedAndHeadersSetTheSection)
{
    const struct {
        const char* itsName;
        // A std::string and not a C string, because one case holds NUL bytes and gives its length
        // explicitly. Those bytes are expected to act as blanks: "a\0b" reads as "a b", and a NUL
        // before ";" still leaves a comment line.
        std::string itsBytes;
        // A header is found anywhere in a line, so the INSERT line that quotes "[Format]" changes
        // the section from there on. With two names in one line the kind decides and not the
        // place: "x [data] y [config]" gives SECTION_CONFIG.
        SectionLines itsLines;
    } cases[] = {
        {"sections", "Key=before\n[Config]\nBatchSize=5\n[FORMAT]\nDef=Item,Code\n[data]\nINSERT Def 1\n",
         {{"Key=before", SECTION_NONE},
          {"[Config]", SECTION_CONFIG},
          {"BatchSize=5", SECTION_CONFIG},
          {"[FORMAT]", SECTION_FORMAT},
          {"Def=Item,Code", SECTION_FORMAT},
          {"[data]", SECTION_DATA},
          {"INSERT Def 1", SECTION_DATA}}},
        {"comments and blank lines", "\n   \n\t; comment\n;\n[Data]\n  \t x ; not a comment\n\n",
         {{"[Data]", SECTION_DATA}, {"x ; not a comment", SECTION_DATA}}},
        {"header with trailing text", "[CONFIG] ; our settings\nLogInfo=false\n",
         {{"[CONFIG] ; our settings", SECTION_CONFIG}, {"LogInfo=false", SECTION_CONFIG}}},
        {"first header kind wins", "x [data] y [config]\n", {{"x [data] y [config]", SECTION_CONFIG}}},
        {"data line naming a section", "[Data]\nINSERT Def \"[Format]\"\nINSERT Def 2\n",
         {{"[Data]", SECTION_DATA}, {"INSERT Def \"[Format]\"", SECTION_FORMAT}, {"INSERT Def 2", SECTION_FORMAT}}},
        {"header missing its bracket", "[Data\nx\n", {{"[Data", SECTION_NONE}, {"x", SECTION_NONE}}},
        {"line ends", "a\r\nb\rc\r\n\r\n\r\n;c\r\nd\n\re\r",
         {{"a", SECTION_NONE}, {"b", SECTION_NONE}, {"c", SECTION_NONE}, {"d", SECTION_NONE}, {"e", SECTION_NONE}}},
        {"only carriage returns", "[Config]\rBatchSize=5\r[Data]\rINSERT Def 1\r",
         {{"[Config]", SECTION_CONFIG},
          {"BatchSize=5", SECTION_CONFIG},
          {"[Data]", SECTION_DATA},
          {"INSERT Def 1", SECTION_DATA}}},
        {"NUL bytes", std::string("a\0b\n\0;c\n\0\0\n[Da\0ta]\n", 18),
         {{"a b", SECTION_NONE}, {"[Da ta]", SECTION_NONE}}},
        {"invalid UTF-8", "\xFF\xFE[data]\xC3\n", {{"\xFF\xFE[data]\xC3", SECTION_DATA}}},
    };
    for (const auto& fileCase : cases) {
        SCOPED_TRACE(fileCase.itsName);
        EXPECT_EQ(ReadFiles("", "", WriteFile("import.txt", fileCase.itsBytes)), fileCase.itsLines);
    }
}

TEST_F(ImportFileReaderTest, TheThreeFilesAreOneStream)
{
    // No line end at the end of this file: its last line must still stay apart from the "[Format]"
    // that starts the next one.
    const std::string config = WriteFile("c.txt", "[Config]\nLogInfo=false");
    const std::string format = WriteFile("f.txt", "[Format]\nDef=Item,Code\n");
    // Has no header of its own, so its line takes the section in force when the file before it
    // ended, or SECTION_NONE if it is read first.
    const std::string data = WriteFile("d.txt", "INSERT Def 1\n");
    // A name in the test folder for which no file is created.
    const std::string missing = (itsFolder / "missing.txt").string();
    const struct {
        const char* itsName;
        std::string itsConfig;
        std::string itsFormat;
        std::string itsData;
        SectionLines itsLines;
    } cases[] = {
        {"all three, the last file's section from the header before it",
         config,
         format,
         data,
         {{"[Config]", SECTION_CONFIG},
          {"LogInfo=false", SECTION_CONFIG},
          {"[Format]", SECTION_FORMAT},
          {"Def=Item,Code", SECTION_FORMAT},
          {"INSERT Def 1", SECTION_FORMAT}}},
        {"empty names left out", "", format, data, {{"[Format]", SECTION_FORMAT}, {"Def=Item,Code", SECTION_FORMAT},
                                                    {"INSERT Def 1", SECTION_FORMAT}}},
        {"a name given twice is read twice", data, "", data, {{"INSERT Def 1", SECTION_NONE},
                                                              {"INSERT Def 1", SECTION_NONE}}},
        {"a later file that cannot be opened ends the stream", config, missing, data,
         {{"[Config]", SECTION_CONFIG}, {"LogInfo=false", SECTION_CONFIG}}},
    };
    for (const auto& chainCase : cases) {
        SCOPED_TRACE(chainCase.itsName);
        // When a later file cannot be opened, Open still succeeds and the stream just ends there;
        // the data file after the missing one is not read.
        EXPECT_EQ(ReadFiles(chainCase.itsConfig, chainCase.itsFormat, chainCase.itsData), chainCase.itsLines);
    }
}

TEST_F(ImportFileReaderTest, OpenNeedsTheFirstNamedFile)
{
    const std::string data = WriteFile("d.txt", "x\n");
    ImportFileReader reader;
    EXPECT_FALSE(reader.Open("", "", ""));
    // A first file that is missing is not skipped in favour of the data file, although that one
    // could be read.
    EXPECT_FALSE(reader.Open((itsFolder / "missing.txt").c_str(), "", data.c_str()));
    EXPECT_TRUE(reader.Open("", "", data.c_str()));
    // A directory exists under its name but does not count as a file to read.
    EXPECT_FALSE(reader.Open(itsFolder.c_str(), "", ""));
    // A later directory ends the stream.
    ASSERT_TRUE(reader.Open(data.c_str(), itsFolder.c_str(), data.c_str()));
    // The line appears once although the data file is named twice, because the directory between
    // them ends the stream. The extra parentheses keep the preprocessor from splitting the
    // argument at the comma inside the braces.
    EXPECT_EQ(ReadAll(reader), (SectionLines{{"x", SECTION_NONE}}));
}

// A long line is one line: read whole up to the limit, refused whole beyond it,
// and never cut into lines that a parser would read.
TEST_F(ImportFileReaderTest, LongLinesAreReadWholeOrRefusedWhole)
{
    const std::size_t limit = ImportFileReader::kMaxLineLength;
    const struct {
        const char* itsName;
        std::size_t itsLength;
        const char* itsLineEnd;
        bool itsRefused;
    } cases[] = {
        {"beyond the old 4095-byte piece", 4096, "\n", false},
        {"a long comment", 10000, "\r", false},
        {"at the limit", limit, "\r\n", false},
        {"one byte beyond", limit + 1, "\n", true},
        {"beyond, ended by a carriage return", limit + 70000, "\r", true},
        {"beyond, without a line end", limit + 5000, "", true},
    };
    for (const auto& lengthCase : cases) {
        SCOPED_TRACE(lengthCase.itsName);
        // The length of 10000 marks the comment case, so a new case must not reuse it by chance.
        std::string line = lengthCase.itsLength == 10000 ? ";" : "";
        // The letters run through the alphabet by position, so a piece that is lost or doubled
        // shows up as a difference unless its length is a multiple of 26.
        while (line.size() < lengthCase.itsLength)
            line.push_back(static_cast<char>('a' + line.size() % 26));
        const std::string file = WriteFile("long.txt", "first\n" + line + lengthCase.itsLineEnd + "next\n");
        ImportFileReader reader;
        ASSERT_TRUE(reader.Open("", "", file.c_str()));
        SectionLines expected{{"first", SECTION_NONE}};
        // A long comment yields neither a line nor a refusal; it is dropped like a short one.
        if (!lengthCase.itsRefused && line[0] != ';')
            expected.emplace_back(line, SECTION_NONE);
        // Without a line end, the next line is part of the refused one.
        if (*lengthCase.itsLineEnd != '\0')
            expected.emplace_back("next", SECTION_NONE);
        const SectionLines lines = ReadAll(reader);
        ASSERT_EQ(lines.size(), expected.size());
        // Compared inside EXPECT_TRUE so that a failure does not print lines as long as the limit.
        EXPECT_TRUE(lines == expected);
        const std::vector<RefusedLine> refused = reader.TakeRefusedLines();
        ASSERT_EQ(refused.size(), lengthCase.itsRefused ? 1u : 0u);
        if (lengthCase.itsRefused) {
            EXPECT_STREQ(refused[0].itsFileName.CStr(), file.c_str());
            // The line "first" is number 1, so the long one is number 2.
            EXPECT_EQ(refused[0].itsLineNumber, 2);
            // Only the first 60 bytes are kept with the refusal, so the full text needs
            // CopyRefusedLine below.
            EXPECT_EQ(std::string(refused[0].itsStart.CStr()), line.substr(0, 60));
            // The error file gets it whole, to its line end.
            std::ostringstream copy;
            EXPECT_TRUE(CopyRefusedLine(refused[0], copy));
            // The line end itself is not copied. Without one, the long line runs on into "next"
            // and ends there, so the copy is four bytes longer than the line.
            const std::string whole = line + (*lengthCase.itsLineEnd != '\0' ? "" : "next");
            EXPECT_TRUE(copy.str() == whole) << copy.str().size() << " bytes";
        }
        // Taking the refused lines also empties the list, so a second call must not report them
        // again.
        EXPECT_TRUE(reader.TakeRefusedLines().empty());
    }
}

TEST_F(ImportFileReaderTest, CommentsAreRecordedOnlyWhenAsked)
{
    const std::string data = WriteFile("d.txt", ";first\nA\n; second \n\nB\n");
    const struct {
        bool itsShowLastComment;
        // Passed as the second argument of ReadLine; when true, it suppresses recording even
        // though the setting asks for it.
        bool itsNoRecording;
        const char* itsAfterA;
        const char* itsAfterB;
    } cases[] = {
        {true, false, ";first", "; second "},
        {true, true, "kept", "kept"},
        {false, false, "kept", "kept"},
    };
    for (const auto& commentCase : cases) {
        SCOPED_TRACE(testing::Message() << commentCase.itsShowLastComment << commentCase.itsNoRecording);
        ImportSettings& settings = ImportSettings::Get();
        settings.itsShowLastCommentOnError = commentCase.itsShowLastComment;
        // A known text, so that a case without recording can show that nothing was written.
        settings.itsLastComment = "kept";
        ImportFileReader reader;
        ASSERT_TRUE(reader.Open("", "", data.c_str()));
        MCString line;
        ASSERT_TRUE(reader.ReadLine(line, commentCase.itsNoRecording));
        // The comment is recorded while ReadLine passes over it on its way to "A". It keeps its
        // semicolon and, as "; second " shows, its trailing blank.
        EXPECT_STREQ(settings.itsLastComment.CStr(), commentCase.itsAfterA);
        ASSERT_TRUE(reader.ReadLine(line, commentCase.itsNoRecording));
        EXPECT_STREQ(line.CStr(), "B");
        EXPECT_STREQ(settings.itsLastComment.CStr(), commentCase.itsAfterB);
    }
}

TEST_F(ImportFileReaderTest, PositionAndRemainingSizeFollowTheCurrentFile)
{
    const std::string first = WriteFile("c.txt", "[Config]\nLogInfo=true\n");
    const std::string second = WriteFile("d.txt", "[Data]\nINSERT Def 1\n");
    ImportFileReader reader;
    // Asking before a file is open is allowed and gives 0.
    EXPECT_EQ(reader.GetRemainingSize(0, true), 0);
    ASSERT_TRUE(reader.Open(first.c_str(), "", second.c_str()));
    EXPECT_EQ(reader.GetPosition(), 0);
    // "[Config]" with its line end takes 9 bytes and "LogInfo=true" 13, which makes 22.
    EXPECT_EQ(reader.GetRemainingSize(0, true), 22);
    MCString line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(reader.GetPosition(), 9);
    EXPECT_EQ(reader.GetRemainingSize(reader.GetPosition(), true), 13);
    // With false, the size is counted from the read position and not from the start given: 22 - 9
    // = 13, despite the 0.
    EXPECT_EQ(reader.GetRemainingSize(0, false), 13);
    // A start beyond the end gives 0 and not a negative size.
    EXPECT_EQ(reader.GetRemainingSize(100, true), 0);
    // Measuring leaves the read position where it was.
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_STREQ(line.CStr(), "LogInfo=true");
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_STREQ(line.CStr(), "[Data]");
    // Positions start anew with each file: "[Data]" and its line end are 7 bytes into d.txt. The
    // size of 20 below is likewise that of d.txt alone.
    EXPECT_EQ(reader.GetPosition(), 7);
    EXPECT_EQ(reader.GetRemainingSize(0, true), 20);
    while (reader.ReadLine(line)) {
    }
    // Once the stream has ended, both values are 0 again, as they were before Open.
    EXPECT_EQ(reader.GetPosition(), 0);
    EXPECT_EQ(reader.GetRemainingSize(0, true), 0);
}

} // namespace
