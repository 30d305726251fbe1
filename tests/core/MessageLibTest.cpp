/*
 * Checks the message library from its start through an ini file, over reading binary message
 * files, to formatting texts with arguments. The fixture writes both kinds of file into a test
 * folder, hooks the message box so that reports land in itsBoxes, and keeps fatal errors from
 * ending the process. The default library is shared by the whole process, so the fixture stops it
 * after each of its tests, and some tests stop it earlier to start afresh. Later tests cover
 * failed starts, language switches, open modes, path forms and the files that the build makes.
 */
#include "MessageLib.h"

#include "MCOREexception.h"
#include "MCOREfatal.h"
#include "PlatformMessageBox.h"
#include "ScopedEnvironment.h"
#include "ScopedLocale.h"
#include "TestLogFiles.h"
#include "TestMessageFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr const char* kFatalCaption = "Message Library Fatal Error";

struct Box {
    std::string itsCaption;
    std::string itsText;
};

// FormatMessageWithPrefix takes a va_list, so this wrapper turns ordinary arguments into one. The
// text is held in a variable because va_end has to run before the return.
MCString FormatWithPrefix(MessageLib& prmLibrary, int prmPrefixNumber, int prmNumber, ...)
{
    va_list args;
    va_start(args, prmNumber);
    MCString text = prmLibrary.FormatMessageWithPrefix(prmPrefixNumber, prmNumber, args);
    va_end(args);
    return text;
}

// Changes the directory of the whole process, so it has to be put back for later tests. The old
// path is saved in the initialiser, before the constructor body switches, and copying is disabled
// because a copy would restore it a second time.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::string& prmPath) : itsSaved(std::filesystem::current_path())
    {
        std::filesystem::current_path(prmPath);
    }
    ~ScopedCurrentDirectory() { std::filesystem::current_path(itsSaved); }
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

private:
    std::filesystem::path itsSaved;
};

class MessageLibTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Lets a test see what a fatal error reports and throws; with true the process would end,
        // as the death test below shows.
        MCSetFatalEndsProcess(false);
        // The hook captures this fixture, so TearDown has to remove it before the object goes. Its
        // parameters come as text then caption, the reverse of the members of Box.
        PlatformSetMessageBoxHook([this](const char* prmTextP, const char* prmCaptionP, unsigned) {
            itsBoxes.push_back({prmCaptionP, prmTextP});
            return static_cast<int>(PlatformAnswerOk);
        });
    }

    void TearDown() override
    {
        // Left running, the default library would still serve this test's texts to the next test
        // that starts enu.
        MessageLib::StopDefault();
        PlatformSetMessageBoxHook({});
    }

    // MsgFile.ini naming each language's file.
    std::string WriteIni(const std::vector<std::pair<std::string, std::string>>& prmLanguages)
    {
        std::string text = "[Language Files]\n";
        for (const auto& [language, file] : prmLanguages)
            text += language + " = " + file + "\n";
        return itsFiles.WriteFile("MsgFile.ini", text);
    }

    // Starts the default library on a single language file holding the bytes.
    MessageLib& StartOnBytes(const std::string& prmBytes)
    {
        const std::string ini = WriteIni({{"enu", itsFiles.WriteFile("msgenu.dat", prmBytes)}});
        // An ASSERT macro cannot be used here, since it returns without a value; throwing fails
        // the test and gives the library's own reason.
        if (!MessageLib::StartDefault("enu", ini.c_str()))
            throw std::runtime_error(std::string("cannot start: ") + MessageLib::LastStartError().CStr());
        return *MessageLib::GetDefault();
    }

    MessageLib& StartOn(const std::vector<TestMessageRecord>& prmRecords)
    {
        std::string bytes = TestMessageFiles::HeaderBytes();
        for (const TestMessageRecord& record : prmRecords)
            bytes += TestMessageFiles::RecordBytes(record);
        return StartOnBytes(bytes);
    }

    TestMessageFiles itsFiles;
    std::vector<Box> itsBoxes;
};

TEST_F(MessageLibTest, FirstRecordOfANumberWins)
{
    MessageLib& library = StartOn({{100001, "first"}, {100002, "other"}, {100001, "second"}});
    EXPECT_STREQ(library.GetMessageText(100001).CStr(), "first");
    EXPECT_STREQ(library.GetMessageText(100002).CStr(), "other");
}

TEST_F(MessageLibTest, RecordTextsAsStored)
{
    struct RecordCase {
        const char* itsName;
        std::string itsRecord;
        std::string itsExpected;
        bool itsReported;
    };
    // The longest text that is kept has 2047 bytes; 2048 is already refused, reported and read as
    // empty.
    const std::string longest(2047, 'a');
    const RecordCase cases[] = {
        {"zero length", TestMessageFiles::RecordBytes({100001, ""}), "", false},
        {"text up to its first NUL", TestMessageFiles::RecordBytes({100001, std::string("abc\0def", 7)}), "abc", false},
        {"longest text", TestMessageFiles::RecordBytes({100001, longest}), longest, false},
        {"one byte too long", TestMessageFiles::RecordBytes({100001, std::string(2048, 'b')}), "", true},
        {"far too long", TestMessageFiles::RecordBytes({100001, std::string(10001, 'c')}), "", true},
    };
    for (const RecordCase& recordCase : cases) {
        SCOPED_TRACE(recordCase.itsName);
        // Starting again in the same language keeps the open library, so without this stop each
        // case would see the first case's file.
        MessageLib::StopDefault();
        itsBoxes.clear();
        MessageLib& library = StartOnBytes(TestMessageFiles::HeaderBytes() + recordCase.itsRecord +
                                           TestMessageFiles::RecordBytes({100002, "after"}));
        EXPECT_EQ(library.GetMessageText(100001).CStr(), recordCase.itsExpected);
        // The record after an oversized one is still found.
        EXPECT_STREQ(library.GetMessageText(100002).CStr(), "after");
        if (!recordCase.itsReported) {
            EXPECT_TRUE(itsBoxes.empty());
            continue;
        }
        ASSERT_FALSE(itsBoxes.empty());
        EXPECT_EQ(itsBoxes.front().itsCaption, "MessageLib Fatal Error");
        EXPECT_EQ(itsBoxes.front().itsText, "Message #100001 is larger than MessageLib's read buffer...");
    }
}

TEST_F(MessageLibTest, DamagedEndOfFileReadsAsEmpty)
{
    const std::string good = TestMessageFiles::RecordBytes({100001, "good"});
    // Each damaged record follows a good one that must stay readable. Number and length take 8
    // bytes, so cutting at 6 leaves the length incomplete; the first case promises 10 bytes of
    // text and holds 3. The last needs its explicit size because the first byte is NUL.
    const std::pair<const char*, std::string> cases[] = {
        {"text cut short", TestMessageFiles::RecordBytes(100002, 10, "abc")},
        {"length cut short", TestMessageFiles::RecordBytes({100002, ""}).substr(0, 6)},
        {"negative length", TestMessageFiles::RecordBytes(100002, -5, "abcde")},
        {"number cut short", std::string("\x00\x01", 2)},
    };
    for (const auto& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        MessageLib::StopDefault();
        MessageLib& library = StartOnBytes(TestMessageFiles::HeaderBytes() + good + damaged);
        EXPECT_STREQ(library.GetMessageText(100001).CStr(), "good");
        EXPECT_STREQ(library.GetMessageText(100002).CStr(), "");
    }
}

TEST_F(MessageLibTest, UnknownAndEmptyMessagesFormatAsMissing)
{
    // An unknown number reads as an empty string, but formatting it, or a message whose stored
    // text is empty, gives kMissingMessageText instead.
    MessageLib& library = StartOn({{100001, ""}, {100002, "Known."}});
    EXPECT_STREQ(library.GetMessageText(999999).CStr(), "");
    EXPECT_STREQ(library.FormatMessage(999999).CStr(), MessageLib::kMissingMessageText);
    EXPECT_STREQ(library.FormatMessage(100001).CStr(), MessageLib::kMissingMessageText);
    EXPECT_STREQ(library.FormatMessage(100002).CStr(), "Known.");
}

TEST_F(MessageLibTest, FormatsWithArguments)
{
    MessageLib& library = StartOn({{226001, "Error: "}, {226004, "Cannot delete %s (%-3s of %.2s)."}});
    // %-3s pads 3 on the right to three places, which with the blank before "of" makes three
    // blanks; %.2s keeps the first two characters of 4.5.
    EXPECT_STREQ(library.FormatMessage(226004, "X", "3", "4.5").CStr(), "Cannot delete X (3   of 4.).");
    EXPECT_STREQ(FormatWithPrefix(library, 226001, 226004, "Y", "1", "2").CStr(), "Error: Cannot delete Y (1   of 2).");
}

// A stale or damaged file: texts whose conversions are not the arguments that
// the callers of their numbers pass (226001 none, 226002 two texts, 226004
// three; 999999 is no message of the system) are shown as they stand, never
// used as formats, and each is noted in the error log when the file is read.
TEST_F(MessageLibTest, TextsThatDoNotFitTheirArgumentsAreShownUnformatted)
{
    InitTestDebugLog();
    // Opened before the library starts, so that NewText returns what reading the file adds to the
    // log.
    const FileTail errorLog(TestErrorLogPath());
    // 226003 counts as unfit because "% f" is itself a conversion, with a blank as its flag. %n
    // would write through a pointer, and %*s takes a width besides its text.
    const std::vector<TestMessageRecord> unfit = {
        {226001, "%s%s%s"}, {226002, "%d of %s"}, {226003, "Disk 100% full"}, {226004, "%s and %s"},
        {226005, "%n"},     {226006, "%*s"},      {999999, "Unknown %s"},
    };
    std::vector<TestMessageRecord> records = unfit;
    records.push_back({226007, "Fits 100%%."});
    MessageLib& library = StartOn(records);
    // Taken before the first FormatMessage, so the notes can only come from reading the file.
    const std::string notes = errorLog.NewText();

    EXPECT_STREQ(library.FormatMessage(226001).CStr(), "%s%s%s");
    EXPECT_STREQ(library.FormatMessage(226002, "a", "b").CStr(), "%d of %s");
    EXPECT_STREQ(library.FormatMessage(226003).CStr(), "Disk 100% full");
    EXPECT_STREQ(library.FormatMessage(226004, "a", "b", "c").CStr(), "%s and %s");
    EXPECT_STREQ(library.FormatMessage(226005).CStr(), "%n");
    EXPECT_STREQ(library.FormatMessage(226006).CStr(), "%*s");
    EXPECT_STREQ(library.FormatMessage(999999).CStr(), "Unknown %s");
    EXPECT_STREQ(library.FormatMessage(226007).CStr(), "Fits 100%.");
    EXPECT_STREQ(library.GetMessageText(226001).CStr(), "%s%s%s");

    for (const TestMessageRecord& record : unfit)
        EXPECT_THAT(notes, HasSubstr("Message " + std::to_string(record.itsNumber) + " of ")) << record.itsText;
    // The note spells the conversions as letters, one for each argument: "sss" is three texts, and
    // "ds" below is a number followed by a text.
    EXPECT_THAT(notes, HasSubstr("Message 226001 of " + itsFiles.Path("msgenu.dat") +
                                 " is shown unformatted: its text takes \"sss\", but no argument is passed with it"));
    EXPECT_THAT(notes, HasSubstr("Message 226002 of " + itsFiles.Path("msgenu.dat") +
                                 " is shown unformatted: its text takes \"ds\", but \"ss\" is passed with it"));
    EXPECT_THAT(notes, Not(HasSubstr("Message 226007 ")));
}

TEST_F(MessageLibTest, LongFormattedTextIsCutToTheBuffer)
{
    MessageLib& library = StartOn({{226004, "<%s%s%s>"}});
    const std::string argument(5000, 'x');
    const MCString text = library.FormatMessage(226004, argument.c_str(), "", "");
    // The opening bracket and 2994 of the 5000 x's fill the 2995 characters kept; the closing
    // bracket is lost.
    EXPECT_EQ(text.Len(), 2995u);
    EXPECT_EQ(std::string(text.CStr()), "<" + argument.substr(0, 2994));
}

// The largest resident size that the process has had, in bytes.
long PeakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in units of 1024 bytes. The peak never falls, so a difference of two
    // readings shows how far it was raised between them.
    return usage.ru_maxrss * 1024L;
}

// A width of a billion in a message text: the formatted message keeps what
// fits its buffer, and making it takes no more memory than that.
TEST_F(MessageLibTest, HugeWidthsCostOnlyWhatIsKept)
{
    MessageLib& library = StartOn({{226004, "%s%-1500000000s%.1500000000s"}, {226002, "%1500000000s%s"}});
    const long peakBefore = PeakResidentBytes();
    // The left-aligned b is followed by its padding: 2 letters and 2993 blanks make 2995. In the
    // next text the padding comes before the a, so no letter is reached.
    EXPECT_EQ(std::string(library.FormatMessage(226004, "a", "b", "c").CStr()), "ab" + std::string(2993, ' '));
    EXPECT_EQ(std::string(library.FormatMessage(226002, "a", "b").CStr()), std::string(2995, ' '));
    EXPECT_LT(PeakResidentBytes() - peakBefore, 256L << 20);
}

TEST_F(MessageLibTest, LongFormattedTextIsCutBetweenCharacters)
{
    const ScopedLocale locale(LC_CTYPE, "en_US.UTF-8");
    ASSERT_TRUE(locale.IsSet());
    MessageLib& library = StartOn({{226004, "%s%s%s"}});
    std::string argument;
    for (int i = 0; i < 2000; ++i)
        argument += "\xC3\xA9";
    // The argument is 2000 characters of 2 bytes. The limit of 2995 would split one of them, so
    // the text ends at 2994 bytes, after 1497 whole characters.
    const MCString text = library.FormatMessage(226004, argument.c_str(), "", "");
    EXPECT_EQ(text.Len(), 2994u);
    EXPECT_EQ(std::string(text.CStr()), argument.substr(0, 2994));
}

TEST_F(MessageLibTest, MissingIniFileLeavesNoDefault)
{
    const std::string nowhere = itsFiles.Path("nowhere/MsgFile.ini");
    {
        const ScopedEnvironment variable("MSGLIBINI", nowhere.c_str());
        // An empty path makes the library take the ini file from MSGLIBINI; the block ends the
        // variable's setting before the explicit path is tried.
        EXPECT_FALSE(MessageLib::StartDefault("enu", ""));
    }
    EXPECT_FALSE(MessageLib::IsDefaultStarted());
    const std::string expected = "Environment variable for message lib is invalid: " + nowhere;
    EXPECT_EQ(MessageLib::LastStartError().CStr(), expected);
    ASSERT_EQ(itsBoxes.size(), 1u);
    EXPECT_EQ(itsBoxes[0].itsCaption, kFatalCaption);
    EXPECT_EQ(itsBoxes[0].itsText, expected + ": stopping program execution");

    EXPECT_FALSE(MessageLib::StartDefault("enu", nowhere.c_str()));
    EXPECT_EQ(MessageLib::LastStartError().CStr(),
              nowhere + " for message lib is not found in:" + std::filesystem::current_path().string());
    // A directly constructed library has no return value for the failure, so it throws where
    // StartDefault gives false.
    EXPECT_THROW(MessageLib library(nowhere.c_str()), MCException);
}

TEST_F(MessageLibTest, IniFileInTheCurrentDirectory)
{
    WriteIni({{"enu", itsFiles.WriteMessageFile("msgenu.dat", {{100001, "Here."}})}});
    const ScopedEnvironment variable("MSGLIBINI", nullptr);
    const ScopedCurrentDirectory directory(itsFiles.Folder());
    ASSERT_TRUE(MessageLib::StartDefault("enu", "")) << MessageLib::LastStartError();
    EXPECT_STREQ(MessageLib::GetDefault()->GetMessageText(100001).CStr(), "Here.");

    // StartDefault keeps a library already started in the same language, so it has to go before
    // the failed search can be tested.
    MessageLib::StopDefault();
    std::filesystem::remove(itsFiles.Path("MsgFile.ini"));
    EXPECT_FALSE(MessageLib::StartDefault("enu", ""));
    EXPECT_EQ(MessageLib::LastStartError().CStr(),
              "MsgFile.ini for message lib is not found in:" + std::filesystem::current_path().string());
}

TEST_F(MessageLibTest, LanguageThatCannotBeUsedKeepsTheCurrentOne)
{
    const std::string missingFile = itsFiles.Path("msgfra.dat");
    const std::string ini = WriteIni({{"enu", itsFiles.WriteMessageFile("msgenu.dat", {{100001, "English."}})},
                                      {"fra", missingFile}});
    const std::pair<const char*, std::string> cases[] = {
        {"", "Invalid (empty) language code"},
        {"xyz", "Can't get message file name associated to language code 'xyz'"},
        {"fra", "Can't open message file: " + missingFile},
    };
    MessageLib library(ini.c_str());
    // This also starts the default library in enu, which is why GetDefault can be used without a
    // check in the loop.
    ASSERT_TRUE(library.SetLanguage("enu"));
    for (const auto& [language, error] : cases) {
        SCOPED_TRACE(language);
        itsBoxes.clear();
        EXPECT_FALSE(library.SetLanguage(language));
        EXPECT_EQ(MessageLib::LastStartError().CStr(), error);
        EXPECT_STREQ(library.GetLanguage().CStr(), "enu");
        EXPECT_TRUE(library.IsOpen());
        EXPECT_STREQ(library.GetMessageText(100001).CStr(), "English.");
        EXPECT_FALSE(MessageLib::StartDefault(language, ini.c_str()));
        EXPECT_STREQ(MessageLib::GetDefault()->GetLanguage().CStr(), "enu");
        // Refused, not fatal: no report that the program stops.
        EXPECT_TRUE(itsBoxes.empty());
    }
}

TEST_F(MessageLibTest, DefaultThatCannotStartLeavesNone)
{
    const std::string ini = WriteIni({{"fra", itsFiles.WriteMessageFile("msgfra.dat", {{100001, "Français."}})}});
    EXPECT_FALSE(MessageLib::StartDefault("enu", ini.c_str()));
    EXPECT_FALSE(MessageLib::IsDefaultStarted());
    EXPECT_EQ(MessageLib::GetDefault(), nullptr);
    EXPECT_STREQ(MessageLib::LastStartError().CStr(), "Can't get message file name associated to language code 'enu'");
}

TEST_F(MessageLibTest, StartDefaultKeepsTheSameLanguageAndSwitchesToAnother)
{
    const std::string englishFile = itsFiles.WriteMessageFile("msgenu.dat", {{100001, "old English"}});
    const std::string ini = WriteIni(
        {{"enu", englishFile}, {"fra", itsFiles.WriteMessageFile("msgfra.dat", {{100001, "Français"}})}});
    ASSERT_TRUE(MessageLib::StartDefault("enu", ini.c_str()));
    MessageLib* const libraryP = MessageLib::GetDefault();

    // A new file replaces the old one; only a reopened library would see it.
    std::filesystem::rename(itsFiles.WriteMessageFile("msgenu.new", {{100001, "new English"}}), englishFile);
    EXPECT_TRUE(MessageLib::StartDefault("enu", ini.c_str()));
    EXPECT_STREQ(libraryP->GetMessageText(100001).CStr(), "old English");

    EXPECT_TRUE(MessageLib::StartDefault("fra", ini.c_str()));
    // A switch of language reuses the same object, so a pointer obtained from GetDefault earlier
    // stays valid.
    EXPECT_EQ(MessageLib::GetDefault(), libraryP);
    EXPECT_STREQ(libraryP->GetLanguage().CStr(), "fra");
    EXPECT_STREQ(libraryP->GetMessageText(100001).CStr(), "Français");

    // Coming back to enu opens its file afresh, and only now is the replaced file seen.
    EXPECT_TRUE(MessageLib::StartDefault("enu", ini.c_str()));
    EXPECT_STREQ(libraryP->GetMessageText(100001).CStr(), "new English");
}

// The texts are those of the file as it was read when the language was set:
// the file written over in place afterwards changes none of them.
TEST_F(MessageLibTest, TextsAreThoseOfTheFileWhenItWasRead)
{
    const std::string file = itsFiles.WriteMessageFile("msgenu.dat", {{100001, "First."}, {100002, "Second."}});
    MessageLib library(WriteIni({{"enu", file}}).c_str());
    ASSERT_TRUE(library.SetLanguage("enu"));
    EXPECT_STREQ(library.GetMessageText(100002).CStr(), "Second.");

    // The new file has the two records in the other order, so a library that kept only positions
    // and read texts later would return the wrong ones. The comparison confirms that the same path
    // was overwritten.
    ASSERT_EQ(itsFiles.WriteMessageFile("msgenu.dat", {{100002, "Changed."}, {100001, "Other."}}), file);
    EXPECT_STREQ(library.GetMessageText(100001).CStr(), "First.");
    EXPECT_STREQ(library.GetMessageText(100002).CStr(), "Second.");
    EXPECT_STREQ(library.FormatMessage(100002).CStr(), "Second.");
}

TEST_F(MessageLibTest, SettingALanguageStartsTheDefault)
{
    const std::string ini = WriteIni({{"enu", itsFiles.WriteMessageFile("msgenu.dat", {{100001, "Text."}})}});
    MessageLib library(ini.c_str());
    EXPECT_FALSE(MessageLib::IsDefaultStarted());
    ASSERT_TRUE(library.SetLanguage("enu"));
    ASSERT_TRUE(MessageLib::IsDefaultStarted());
    EXPECT_NE(MessageLib::GetDefault(), &library);
    EXPECT_STREQ(MessageLib::GetDefault()->GetLanguage().CStr(), "enu");
    EXPECT_STREQ(MessageLib::GetDefault()->GetMessageText(100001).CStr(), "Text.");
}

TEST_F(MessageLibTest, OpenModes)
{
    const std::string file = itsFiles.WriteMessageFile("msgenu.dat", {{100001, "Text."}});
    const std::string ini = WriteIni({{"enu", file}});
    MessageLib library(ini.c_str());
    ASSERT_TRUE(library.SetLanguage("enu"));
    EXPECT_FALSE(library.Open(3));

    EXPECT_TRUE(library.Open(MessageLib::kOpenAppend));
    // In append mode the existing record cannot be read, although it stays in the file: after
    // Close the size is still 4 bytes of header, 8 of number and length and 5 of text, 17 in all.
    EXPECT_STREQ(library.GetMessageText(100001).CStr(), "");
    EXPECT_TRUE(library.Close());
    EXPECT_STREQ(library.GetLanguage().CStr(), "");
    EXPECT_EQ(std::filesystem::file_size(file), 4u + 8u + 5u);

    ASSERT_TRUE(library.SetLanguage("enu"));
    // Create mode empties the file down to its header. SetLanguage comes first because Close has
    // cleared the language.
    EXPECT_TRUE(library.Open(MessageLib::kOpenCreate));
    EXPECT_TRUE(library.Close());
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, TestMessageFiles::HeaderBytes());

    EXPECT_FALSE(library.Close());
    // Close has also dropped the file name, so there is nothing to open again until a language is
    // set.
    EXPECT_THROW(library.Open(MessageLib::kOpenRead), MCException);
    EXPECT_STREQ(MessageLib::LastStartError().CStr(), "Invalid (empty) message file name");
}

TEST_F(MessageLibTest, PathsMayUseBackslashes)
{
    const std::string file = itsFiles.WriteMessageFile("msgenu.dat", {{100001, "Text."}});
    std::string windowsFile = file;
    // Only the last separator is changed, in the file named by the ini and then in the ini path
    // itself, so both ways to a file are covered.
    windowsFile.replace(windowsFile.rfind('/'), 1, "\\");
    std::string ini = WriteIni({{"enu", windowsFile}});
    ini.replace(ini.rfind('/'), 1, "\\");
    ASSERT_TRUE(MessageLib::StartDefault("enu", ini.c_str())) << MessageLib::LastStartError();
    EXPECT_STREQ(MessageLib::GetDefault()->GetMessageText(100001).CStr(), "Text.");
}

TEST(MessageLibDeathTest, ImportToolEndsOnAFatalError)
{
    // The setting is changed in the child process alone, so the tests that follow here keep
    // theirs. The fatal error ends the child with code 1 before the constructor can throw.
    EXPECT_EXIT(
        {
            MCSetFatalEndsProcess(true);
            MessageLib library("/nonexistent/MsgFile.ini");
        },
        ::testing::ExitedWithCode(1), "/nonexistent/MsgFile.ini for message lib is not found in:");
}

// The message files that the build makes, found as every program finds them.
TEST(BuiltMessageFiles, AreReadThroughMsglibini)
{
    ASSERT_NE(std::getenv("MSGLIBINI"), nullptr);
    ASSERT_TRUE(MessageLib::StartDefault("enu", "")) << MessageLib::LastStartError();
    MessageLib& library = *MessageLib::GetDefault();
    for (int number = 226001; number <= 226013; ++number)
        EXPECT_NE(library.GetMessageText(number).Len(), 0u) << number;
    EXPECT_STREQ(library.FormatMessage(226004, "plant", "orvane", "planner").CStr(),
                 "Connecting to database plant on data source orvane as planner... ");
    // This test has no fixture to stop the default library for it.
    MessageLib::StopDefault();
}

} // namespace
