/*
 * Checks the configuration step and the copying of a section, using files written to a test
 * folder. A test puts the file names into the shared ImportSettings, opens a reader on them, runs
 * ReadConfiguration, and then compares the settings and the console text. As those settings
 * outlive a single case, table loops reset them wherever an earlier case could show through. Date
 * patterns are checked with an open session by a round trip through an Item field, and their
 * refusal without a session in a process of its own. CopySectionToStream gets no reader and is
 * driven by the file names in the settings alone.
 */
#include "DatabaseFixture.h"
#include "FreshProcess.h"
#include "ImportConfiguration.h"
#include "ImportFileReader.h"
#include "ImportFileTestSupport.h"
#include "ImportSettings.h"
#include "ToolSessionTest.h"
#include "orvane.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The settings that the [Config] step fills.
struct ConfiguredSettings {
    // These initial values have to match what ResetSettings assigns, for instance 25 for the batch
    // size. An empty {} in a case then means that the file changed nothing.
    std::string itsErrorFilePath;
    std::string itsLogFilePath;
    bool itsForceCROnMemo = false;
    char itsVariablePrefixChar = '\0';
    bool itsLogInfo = true;
    int itsBatchSize = 25;
    bool itsShowLastCommentOnError = false;

    // The defaulted comparison takes in a new member by itself, but CurrentSettings and PrintTo
    // list the members by hand and must be extended with it.
    bool operator==(const ConfiguredSettings&) const = default;
};

ConfiguredSettings CurrentSettings()
{
    const ImportSettings& settings = ImportSettings::Get();
    // The values are matched to the members by position, so their order must be that of the
    // declarations above.
    return {settings.itsErrorFilePath.CStr(), settings.itsLogFilePath.CStr(), settings.itsForceCROnMemo,
            settings.itsVariablePrefixChar,   settings.itsLogInfo,            settings.itsBatchSize,
            settings.itsShowLastCommentOnError};
}

// The prefix is written as a number because its initial value is a NUL character, which would not
// be visible; '$' shows as 36.
void PrintTo(const ConfiguredSettings& prmSettings, std::ostream* prmStreamP)
{
    *prmStreamP << "{errors '" << prmSettings.itsErrorFilePath << "', log '" << prmSettings.itsLogFilePath
                << "', CR " << prmSettings.itsForceCROnMemo << ", prefix " << int{prmSettings.itsVariablePrefixChar}
                << ", log info " << prmSettings.itsLogInfo << ", batch " << prmSettings.itsBatchSize
                << ", last comment " << prmSettings.itsShowLastCommentOnError << "}";
}

// Starts from the initial values and lets the case change just what it is about. The parameter is
// a plain function pointer, so the lambdas in the table cannot capture anything.
ConfiguredSettings With(void (*prmChange)(ConfiguredSettings&))
{
    ConfiguredSettings settings;
    prmChange(settings);
    return settings;
}

struct ConfigCase {
    const char* itsName;
    std::string itsFile;
    // Set before the step runs, as the command line would do. It wins over the file: with
    // BatchSize=7 the expected batch size is still 0.
    bool itsNoBatch;
    ConfiguredSettings itsSettings;
};

// Each file text stands beside the settings it should lead to. The value rules are shown by pairs
// of input and result, such as "12abc" giving 12 and "abc" giving the default of 25.
const ConfigCase theConfigCases[] = {
    {"no [Config] section", "[Format]\nDef=Item,Code\n[Data]\n", false, {}},
    {"no section at all", "LogInfo=false\n", false, {}},
    {"every key",
     "[Config]\nErrorFilePath=errors\nLogFilePath=logs\\\nForceCROnMemo=TRUE\nVariablePrefixChar=$\n"
     "LogInfo=false\nBatchSize=7\nShowLastCommentOnError=vrai\n[Format]\n",
     false, With([](ConfiguredSettings& prmSettings) {
         // The directory "errors" gains a closing slash, while "logs\" already ends in a separator
         // and keeps it. The word "vrai" counts as true.
         prmSettings = {"errors/", "logs\\", true, '$', false, 7, true};
     })},
    {"keys without regard to case", "[config]\nLOGFILEPATH=l/\nbatchsize=3\n", false,
     With([](ConfiguredSettings& prmSettings) {
         prmSettings.itsLogFilePath = "l/";
         prmSettings.itsBatchSize = 3;
     })},
    {"quoted directory", "[Config]\nErrorFilePath= \"c:\\errors\" \n", false,
     With([](ConfiguredSettings& prmSettings) { prmSettings.itsErrorFilePath = "c:\\errors/"; })},
    {"true only for true and VRAI", "[Config]\nLogInfo=yes\nForceCROnMemo=\"true\"\nShowLastCommentOnError=Vrai\n",
     false, With([](ConfiguredSettings& prmSettings) {
         // LogInfo starts as true, so "yes" has to turn it off: a word that is not recognised
         // means false and does not leave the value alone. The quoted "true" is not recognised
         // either, which is why itsForceCROnMemo stays false.
         prmSettings.itsLogInfo = false;
         prmSettings.itsShowLastCommentOnError = true;
     })},
    {"a zero batch size is the default", "[Config]\nBatchSize=0\n", false, {}},
    {"a batch size that is no number is the default", "[Config]\nBatchSize=abc\n", false, {}},
    {"a batch size too large for the setting is the default", "[Config]\nBatchSize=99999999999\n", false, {}},
    {"a batch size's leading number", "[Config]\nBatchSize= 12abc\n", false,
     With([](ConfiguredSettings& prmSettings) { prmSettings.itsBatchSize = 12; })},
    {"no batching wins", "[Config]\nBatchSize=7\n", true,
     With([](ConfiguredSettings& prmSettings) { prmSettings.itsBatchSize = 0; })},
    {"no batching without a [Config] section", "[Data]\n", true,
     With([](ConfiguredSettings& prmSettings) { prmSettings.itsBatchSize = 0; })},
    {"lines that are ignored",
     "LogInfo=false\n[Config]\nLogInfo\nVariablePrefixChar=$$\nUnknown=1\n=false\nLogInfo=\nLogInfo==false\n", false,
     {}},
    {"later pieces of a line are ignored", "[Config]\nLogInfo=false=true\n", false,
     With([](ConfiguredSettings& prmSettings) { prmSettings.itsLogInfo = false; })},
    {"the section ends at the next header", "[Config]\nLogInfo=false\n[Data]\nBatchSize=3\n[Config]\nBatchSize=4\n",
     false, With([](ConfiguredSettings& prmSettings) { prmSettings.itsLogInfo = false; })},
};

class ImportConfigurationTest : public ToolSessionTest {
protected:
    // Reads the configuration of a data file; returns the console text.
    std::string Configure(const std::string& prmFile, bool prmExpectedResult = true)
    {
        ImportSettings& settings = ImportSettings::Get();
        // The name is stored in the settings and passed to Open from there, so that both agree on
        // the file.
        settings.itsDataFileName = WriteFile("data.txt", prmFile).c_str();
        ImportFileReader reader;
        EXPECT_TRUE(reader.Open("", "", settings.itsDataFileName));
        // Begun after Open, so the text holds what the configuration step writes and nothing
        // earlier. It swaps the buffer of std::cout, so output that goes round std::cout is not
        // seen.
        const ConsoleCapture console;
        EXPECT_EQ(ReadConfiguration(reader), prmExpectedResult);
        // The text is copied out before the destructor of the capture gives std::cout its buffer
        // back.
        return console.Text();
    }

    // The text that a date field gives back after it was set in the session's date pattern.
    static std::string DateRoundTrip(const char* prmDateTextP)
    {
        // A handle of 0 means failure. The checks in this function are EXPECT and not ASSERT,
        // because GoogleTest's fatal assertions cannot be used in a function that returns a value.
        const int item = BRGetNewObjectHandle(theSession, "Item");
        EXPECT_NE(item, 0) << BRGetLastError(0);
        EXPECT_EQ(BRSetFieldValueAsDate(item, "ChangeOverDate", prmDateTextP), 0) << BRGetLastError(item);
        // Zeroed, so that a failed read gives back an empty text instead of stray bytes.
        char buffer[64] = {};
        EXPECT_EQ(BRGetFieldValueAsDate(item, "ChangeOverDate", buffer, sizeof buffer), 0);
        // Reached even when a check above has failed, since those do not leave the function.
        BRReleaseHandle(item);
        return buffer;
    }
};

TEST_F(ImportConfigurationTest, KeysFillTheSettings)
{
    for (const ConfigCase& configCase : theConfigCases) {
        SCOPED_TRACE(configCase.itsName);
        // The reset comes first because it also clears itsNoBatch, which the next line sets for
        // this case.
        ResetSettings();
        ImportSettings::Get().itsNoBatch = configCase.itsNoBatch;
        const std::string console = Configure(configCase.itsFile);
        EXPECT_EQ(CurrentSettings(), configCase.itsSettings);
        // The whole text is compared, so this also shows that unknown keys and unusable values are
        // passed over without a message.
        EXPECT_EQ(console, "Reading Configuration from:\t" + (itsFolder / "data.txt").string() + "\tDone.\n");
    }
}

TEST_F(ImportConfigurationTest, TheConfigFileIsNamedWhenThereIsOne)
{
    ImportSettings& settings = ImportSettings::Get();
    settings.itsConfigFileName = WriteFile("c.txt", "[Config]\nLogInfo=false\n").c_str();
    settings.itsDataFileName = WriteFile("d.txt", "[Data]\n").c_str();
    ImportFileReader reader;
    ASSERT_TRUE(reader.Open(settings.itsConfigFileName, "", settings.itsDataFileName));
    const ConsoleCapture console;
    EXPECT_TRUE(ReadConfiguration(reader));
    // With both files named, the message gives c.txt, whereas the cases that have a data file
    // alone expect data.txt.
    EXPECT_EQ(console.Text(), "Reading Configuration from:\t" + (itsFolder / "c.txt").string() + "\tDone.\n");
    EXPECT_FALSE(settings.itsLogInfo);
}

TEST_F(ImportConfigurationTest, TheReaderStandsAfterTheHeaderThatEndsTheSection)
{
    ImportSettings& settings = ImportSettings::Get();
    settings.itsDataFileName = WriteFile("data.txt", "[Config]\nLogInfo=false\n[Format] ; defs\nDef=Item,Code\n").c_str();
    ImportFileReader reader;
    ASSERT_TRUE(reader.Open("", "", settings.itsDataFileName));
    const ConsoleCapture console;
    ASSERT_TRUE(ReadConfiguration(reader));
    // The step has to read the next header to notice that its own section is over. That header is
    // then used up, and whoever reads on must rely on CurrentSection, as the next line is already
    // "Def=Item,Code".
    EXPECT_EQ(reader.CurrentSection(), SECTION_FORMAT);
    MCString line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_STREQ(line.CStr(), "Def=Item,Code");
}

TEST_F(ImportConfigurationTest, DateFormatSetsTheSessionPattern)
{
    const struct {
        const char* itsName;
        const char* itsFile;
        const char* itsDate;
    } cases[] = {
        {"the tool's default", "[Data]\n", "26-12-24 10:30:00"},
        {"quoted pattern", "[Config]\nDateFormat= \"%d.%m.%Y %H:%M\"\n", "24.12.2026 10:30"},
        {"pattern with blanks", "[Config]\nDateFormat=%Y/%m/%d %H:%M:%S\n", "2026/12/24 10:30:00"},
    };
    for (const auto& dateCase : cases) {
        SCOPED_TRACE(dateCase.itsName);
        Configure(dateCase.itsFile);
        // The text is written in the pattern of the case, so it comes back unchanged only if
        // setting and getting both use that pattern.
        EXPECT_EQ(DateRoundTrip(dateCase.itsDate), dateCase.itsDate);
    }
}

TEST_F(ImportConfigurationTest, LanguageIsSetAtOnce)
{
    const std::string console = Configure("[Config]\nLanguage=e\nLanguage=enu\n");
    // The one-letter code is expected to be passed over. The line break belongs to the search
    // text: without it, "Setting language: E" would also be found in the line for ENU.
    EXPECT_EQ(console.find("Setting language: E\n"), std::string::npos);
    EXPECT_NE(console.find("Setting language: ENU\n"), std::string::npos) << console;
    EXPECT_EQ(console.find("Error changing language to"), std::string::npos) << console;
}

TEST_F(ImportConfigurationTest, SummaryConfigNamesTheExcludedMessages)
{
    const struct {
        const char* itsName;
        const char* itsSummary;
        // A set, so neither the order nor a repetition of the numbers matters. A "#" without
        // digits after it adds nothing: "#13 #x #" gives just 13.
        std::set<int> itsExclusions;
    } cases[] = {
        {"two numbers in a line", "Keep out #101007 and #211004 please\n", {101007, 211004}},
        {"a line ending in #", "#\n#12#\n#13 #x #\n", {12, 13}},
        {"comments and blank lines skipped", "; #99\n\n  #7\n", {7}},
        {"a number too large for a message", "#99999999999 #5\n", {5}},
        {"empty file", "", {}},
    };
    for (const auto& summaryCase : cases) {
        SCOPED_TRACE(summaryCase.itsName);
        // Without this, the numbers of the case before, such as 12 and 13, could remain in the set
        // and spoil the comparison.
        ResetSettings();
        // Must be written before Configure runs, because that is when it is read, from the working
        // directory.
        WriteFile("summary.cfg", summaryCase.itsSummary);
        Configure("[Data]\n");
        EXPECT_EQ(ImportSettings::Get().itsSummaryExclusions, summaryCase.itsExclusions);
        // An empty summary.cfg still counts as present: it excludes nothing, but the summary is
        // written.
        EXPECT_FALSE(ImportSettings::Get().itsNoSummary);
    }
}

TEST_F(ImportConfigurationTest, WithoutSummaryConfigNoSummaryIsWritten)
{
    Configure("[Data]\n");
    EXPECT_TRUE(ImportSettings::Get().itsNoSummary);
    EXPECT_TRUE(ImportSettings::Get().itsSummaryExclusions.empty());
}

TEST_F(ImportConfigurationTest, SummaryConfigCommentsAreNoStatementComment)
{
    WriteFile("summary.cfg", ";summary comment\n#5\n");
    // The switch stands before the comment because comments are recorded only while it is on, and
    // it starts as off. The comment in summary.cfg must not replace the one recorded here.
    Configure("[Config]\nShowLastCommentOnError=true\n;config comment\n[Data]\n");
    EXPECT_STREQ(ImportSettings::Get().itsLastComment.CStr(), ";config comment");
}

// Without a session the library has no date patterns to set, and refuses.
class ImportConfigurationWithoutSessionTest : public ImportFileTest {};

TEST_F(ImportConfigurationWithoutSessionTest, ARefusedDateFormatStopsTheStep)
{
    const std::string data = WriteFile("data.txt", "[Config]\nDateFormat= \"%d\" \nLogInfo=false\n");
    // The outcome comes back as one string, so everything to be checked is put into that text
    // inside the lambda.
    const std::string result = RunInFreshProcess(itsFolder.string(), [&] {
        ImportSettings::Get().itsDataFileName = data.c_str();
        ImportFileReader reader;
        // The return type is deduced, so this has to be a std::string like the other return. The
        // text also makes a failed Open recognisable in the comparison.
        if (!reader.Open("", "", data.c_str()))
            return std::string("not opened");
        const ConsoleCapture console;
        const bool configured = ReadConfiguration(reader);
        return console.Text() + (configured ? "true" : "false") + (ImportSettings::Get().itsLogInfo ? " on" : " off");
    });
    // The "on" at the end shows that the step stopped at the refused line: LogInfo=false comes
    // after it and was not applied.
    EXPECT_EQ(result, "Reading Configuration from:\t" + data + "\tError in DateFormat (\"%d\")\nfalse on");
}

TEST_F(ImportConfigurationWithoutSessionTest, CopySectionTakesTheFirstOccurrenceAsRead)
{
    // Holds two [Format] sections, so that a copy running on to the second would show
    // "Other=Item,Code". The comments and blank lines are there to be left out.
    const std::string whole = "; file comment\n[Config] ; settings\n\n  LogInfo=false\n;note\n[Format]\nDef=Item,Code\n"
                              "[Data]\nINSERT Def 1\n[Format]\nOther=Item,Code\n";
    const struct {
        const char* itsName;
        std::string itsConfig;
        std::string itsFormat;
        std::string itsData;
        ImportSection itsSection;
        std::string itsCopy;
    } cases[] = {
        {"config", "", "", whole, SECTION_CONFIG, "[Config] ; settings\nLogInfo=false\n\n"},
        {"format, first occurrence only", "", "", whole, SECTION_FORMAT, "[Format]\nDef=Item,Code\n\n"},
        {"no such section", "", "", "[Format]\nDef=Item,Code\n", SECTION_CONFIG, "\n"},
        {"chained files", "[Config]\nBatchSize=3\n", "[Format]\nDef=Item,Code\n", "[Data]\n", SECTION_FORMAT,
         "[Format]\nDef=Item,Code\n\n"},
        {"a section over two files", "[Format]\nA=Item,Code\n", "B=Item,Code\n", "[Data]\n", SECTION_FORMAT,
         "[Format]\nA=Item,Code\nB=Item,Code\n\n"},
    };
    ImportSettings& settings = ImportSettings::Get();
    // Recording is switched on so that the check on itsLastComment means something: the copying
    // reads past ";note" and must still leave "kept" in place.
    settings.itsShowLastCommentOnError = true;
    for (const auto& copyCase : cases) {
        SCOPED_TRACE(copyCase.itsName);
        const auto nameOf = [&](const char* prmName, const std::string& prmText) {
            // An empty text becomes an empty name, which leaves that file out of the chain instead
            // of adding an empty file to it.
            return prmText.empty() ? MCString() : MCString(WriteFile(prmName, prmText).c_str());
        };
        settings.itsConfigFileName = nameOf("c.txt", copyCase.itsConfig);
        settings.itsFormatFileName = nameOf("f.txt", copyCase.itsFormat);
        settings.itsDataFileName = nameOf("d.txt", copyCase.itsData);
        settings.itsLastComment = "kept";
        std::ostringstream copy;
        CopySectionToStream(copy, copyCase.itsSection);
        // The lines come out trimmed and the header keeps its trailing text. One empty line closes
        // the copy, so a section that is not found gives just "\n".
        EXPECT_EQ(copy.str(), copyCase.itsCopy);
        EXPECT_STREQ(settings.itsLastComment.CStr(), "kept");
    }
}

TEST_F(ImportConfigurationWithoutSessionTest, CopySectionOfFilesThatCannotBeOpened)
{
    ImportSettings::Get().itsDataFileName = (itsFolder / "missing.txt").c_str();
    std::ostringstream copy;
    CopySectionToStream(copy, SECTION_FORMAT);
    // The same text as for a missing section: from the copy alone, a caller cannot tell the two
    // apart.
    EXPECT_EQ(copy.str(), "\n");
}

} // namespace
