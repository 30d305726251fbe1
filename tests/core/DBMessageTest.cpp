/*
 * Formats numbered messages through DBMessage against a small message file written for the test.
 * The fixture writes that file and an ini file naming it, then starts the default MessageLib,
 * which Format reads; TearDown stops it, so no library is left for the next test. The cases cover
 * the final period, missing texts, overlong texts, plain texts without a number, and copying.
 */
#include "DBMessage.h"

#include "MessageLib.h"
#include "TestMessageFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Texts with conversions take the numbers whose arguments the message source
// declares (226002 two texts, 226004 three): other texts are never formats.
const std::vector<TestMessageRecord> kRecords = {
    {226002, "Cannot delete %s (%s)."}, {100002, "Two periods.."}, {100003, "No period"},
    {100004, "."},                      {100005, ""},              {226004, "<%s%s%s>"},
};

class DBMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string file = itsFiles.WriteMessageFile("msgenu.dat", kRecords);
        const std::string ini = itsFiles.WriteFile("MsgFile.ini", "[Language Files]\nenu = " + file + "\n");
        // Throwing makes the test fail here, and its body does not run without a library.
        if (!MessageLib::StartDefault("enu", ini.c_str()))
            throw std::runtime_error(std::string("cannot start: ") + MessageLib::LastStartError().CStr());
    }

    void TearDown() override { MessageLib::StopDefault(); }

    TestMessageFiles itsFiles;
};

// Only one period goes: "Two periods.." keeps its first, and "." becomes empty without counting as
// a missing message.
TEST_F(DBMessageTest, FormatDropsOneFinalPeriod)
{
    const std::pair<int, const char*> cases[] = {
        {226002, "Cannot delete X (Y)"},
        {100002, "Two periods."},
        {100003, "No period"},
        {100004, ""},
    };
    for (const auto& [number, expected] : cases) {
        SCOPED_TRACE(number);
        DBMessage message;
        EXPECT_STREQ(message.Format(number, "X", "Y"), expected);
        EXPECT_STREQ(message.GetText(), expected);
        EXPECT_EQ(message.GetNumber(), number);
    }
}

TEST_F(DBMessageTest, UnknownAndEmptyMessagesGiveTheMissingText)
{
    for (const int number : {999999, 100005}) {
        SCOPED_TRACE(number);
        DBMessage message;
        EXPECT_STREQ(message.Format(number), MessageLib::kMissingMessageText);
        EXPECT_EQ(message.GetNumber(), number);
    }
}

TEST_F(DBMessageTest, WithoutDefaultLibrary)
{
    // TearDown stops the library once more, so a second stop has to be harmless.
    MessageLib::StopDefault();
    DBMessage message;
    EXPECT_STREQ(message.Format(100003), "Unable to open the message file");
    EXPECT_EQ(message.GetNumber(), 100003);
}

TEST_F(DBMessageTest, LongTextIsCutToTheBuffer)
{
    const std::string argument(5000, 'x');
    DBMessage message;
    message.Format(226004, argument.c_str(), "", "");
    // The opening "<" and 2982 of the 5000 letters make 2983 characters; the rest, with the
    // closing ">", is dropped.
    EXPECT_EQ(std::string(message.GetText()), "<" + argument.substr(0, 2982));
}

TEST_F(DBMessageTest, PlainTextHasNoNumber)
{
    DBMessage message;
    EXPECT_EQ(message.GetText(), nullptr);
    EXPECT_EQ(message.GetNumber(), -1);
    // Sets a number first, to show that SetText takes it back to -1. Plain text also keeps its
    // final period.
    message.Format(100003);
    message.SetText("Plain text.");
    EXPECT_STREQ(message.GetText(), "Plain text.");
    EXPECT_EQ(message.GetNumber(), -1);
    // A null text is stored as "", unlike the null that a new message returns.
    message.SetText(nullptr);
    EXPECT_STREQ(message.GetText(), "");
}

TEST_F(DBMessageTest, CopiesOwnTheirText)
{
    DBMessage original;
    original.Format(226002, "Y", "Z");
    const DBMessage copy(original);
    DBMessage assigned;
    assigned.SetText("before");
    assigned = original;
    original.SetText("changed");
    for (const DBMessage* messageP : {&copy, static_cast<const DBMessage*>(&assigned)}) {
        EXPECT_STREQ(messageP->GetText(), "Cannot delete Y (Z)");
        // Equal content is not enough: the addresses must differ, or a change to the original
        // could reach the copy.
        EXPECT_NE(messageP->GetText(), original.GetText());
        EXPECT_EQ(messageP->GetNumber(), 226002);
    }
    // Self-assignment must not lose the text before it has been copied.
    assigned = *&assigned;
    EXPECT_STREQ(assigned.GetText(), "Cannot delete Y (Z)");

    assigned = DBMessage();
    EXPECT_EQ(assigned.GetText(), nullptr);
    EXPECT_EQ(assigned.GetNumber(), -1);
}

} // namespace
