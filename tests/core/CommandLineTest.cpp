/*
 * Builds argument vectors by hand and checks what MCCommandLine makes of them: the program name,
 * the raw arguments and the parsed entries with their kind, name and value. Look-ups then search
 * those entries by name, with or without regard to case, and give a text or a number. ArgVector
 * owns the texts behind the char** and so stays in scope while a command line is built from it.
 * Refused input shows as a thrown MCException, whose text and call trace are searched for the
 * expected parts. The last test times MCSleep.
 */
#include "MCORECommandLine.h"
#include "MCOREexception.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// An argument vector that owns its texts, program name first.
class ArgVector {
public:
    // The pointers refer into the strings of itsTexts, so the texts must be complete before the
    // first pointer is taken and must not be changed or added to afterwards.
    ArgVector(std::initializer_list<const char*> prmTexts) : itsTexts(prmTexts.begin(), prmTexts.end())
    {
        // Taken by reference: a copy would die at the end of each pass and leave its pointer
        // dangling.
        for (std::string& text : itsTexts)
            itsPointers.push_back(text.data());
        // Ends the array as argv ends in main. It is not part of Count(), and it makes Values()
        // point to a real element even when the list is empty.
        itsPointers.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(itsTexts.size()); }
    char** Values() { return itsPointers.data(); }

private:
    std::vector<std::string> itsTexts;
    std::vector<char*> itsPointers;
};

// The call trace that an assertion inside prmCall recorded.
template <class F>
std::string ContextOfThrown(F&& prmCall)
{
    return FromThrown<MCException>(prmCall, [](const MCException& prmError) { return prmError.Context().CStr(); });
}

// One argument and the entry expected from it; name and value are "" where the kind carries none.
struct ArgumentCase {
    char argDelimiter;
    char valueDelimiter;
    const char* text;
    int kind;
    const char* name;
    const char* value;
};

// The leading delimiter is decisive: without it the whole argument is plain text, even if it holds
// a value separator, as in "DB:PLANT". With it, a separator makes a name and value, though either
// may be empty, and no separator makes a switch.
TEST(CommandLine, ParseArgumentKinds)
{
    const ArgumentCase cases[] = {
        {'/', ':', "/DB:PLANT", MCCommandLineArgument::NameValue, "DB", "PLANT"},
        {'/', ':', "/DB:", MCCommandLineArgument::NameValue, "DB", ""},
        {'/', ':', "/DB:A:B", MCCommandLineArgument::NameValue, "DB", "A:B"}, // the first separator splits
        {'/', ':', "/:X", MCCommandLineArgument::NameValue, "", "X"},
        {'/', ':', "/NOWAIT", MCCommandLineArgument::Switch, "NOWAIT", ""},
        {'/', ':', "/", MCCommandLineArgument::Switch, "", ""},
        {'/', ':', "FILE.TXT", MCCommandLineArgument::PlainText, "FILE.TXT", ""},
        {'/', ':', "DB:PLANT", MCCommandLineArgument::PlainText, "DB:PLANT", ""},
        {'/', ':', "", MCCommandLineArgument::None, "", ""},
        {'-', '=', "-DB=PLANT", MCCommandLineArgument::NameValue, "DB", "PLANT"},
        {'-', '=', "-v", MCCommandLineArgument::Switch, "v", ""},
        {'-', '=', "/DB=PLANT", MCCommandLineArgument::PlainText, "/DB=PLANT", ""},
        {'-', ':', "-DB:PLANT", MCCommandLineArgument::NameValue, "DB", "PLANT"},
    };
    for (const ArgumentCase& argumentCase : cases) {
        SCOPED_TRACE(std::string(1, argumentCase.argDelimiter) + argumentCase.valueDelimiter + " " +
                     argumentCase.text);
        ArgVector args{"prog", argumentCase.text};
        const MCCommandLine commandLine(args.Count(), args.Values(), argumentCase.argDelimiter,
                                        argumentCase.valueDelimiter, true);
        // Even an empty argument yields an entry, of kind None. The check has to stop the test
        // here, since front() on an empty vector is undefined.
        ASSERT_EQ(commandLine.GetParsedArguments().size(), 1u);
        const MCCommandLineArgument& argument = commandLine.GetParsedArguments().front();
        EXPECT_EQ(argument.GetKind(), argumentCase.kind);
        EXPECT_STREQ(argument.GetName().CStr(), argumentCase.name);
        EXPECT_STREQ(argument.GetValue().CStr(), argumentCase.value);
    }
}

TEST(CommandLine, KeepsProgramNameAndArgumentsInOrder)
{
    // The empty text in the middle must keep its place, so that index 2 means the same argument in
    // both the raw and the parsed list.
    ArgVector args{"quillon", "/DB:PLANT", "FILE.TXT", "", "/NOWAIT"};
    const MCCommandLine commandLine(args.Count(), args.Values(), '/', ':', false);
    EXPECT_STREQ(commandLine.GetAppName().CStr(), "quillon");

    const std::vector<MCString>& raw = commandLine.GetRawArguments();
    ASSERT_EQ(raw.size(), 4u);
    EXPECT_STREQ(raw[0].CStr(), "/DB:PLANT");
    EXPECT_STREQ(raw[1].CStr(), "FILE.TXT");
    EXPECT_STREQ(raw[2].CStr(), "");
    EXPECT_STREQ(raw[3].CStr(), "/NOWAIT");

    const std::vector<MCCommandLineArgument>& parsed = commandLine.GetParsedArguments();
    ASSERT_EQ(parsed.size(), 4u);
    EXPECT_EQ(parsed[0].GetKind(), MCCommandLineArgument::NameValue);
    EXPECT_EQ(parsed[1].GetKind(), MCCommandLineArgument::PlainText);
    EXPECT_EQ(parsed[2].GetKind(), MCCommandLineArgument::None);
    EXPECT_EQ(parsed[3].GetKind(), MCCommandLineArgument::Switch);
}

TEST(CommandLine, OnlyTheProgramName)
{
    ArgVector args{"dummy_exec_name"};
    const MCCommandLine commandLine(args.Count(), args.Values(), '/', ':', false);
    EXPECT_STREQ(commandLine.GetAppName().CStr(), "dummy_exec_name");
    EXPECT_TRUE(commandLine.GetRawArguments().empty());
    EXPECT_TRUE(commandLine.GetParsedArguments().empty());
    // The program name is kept apart from the arguments, so a look-up by name does not find it.
    EXPECT_FALSE(commandLine.ArgPresent("dummy_exec_name"));
}

TEST(CommandLine, EmptyVectorGivesNoProgramName)
{
    ArgVector args{};
    // With a count of 0 not even the first pointer, here the terminating null, may be taken as a
    // program name.
    const MCCommandLine commandLine(0, args.Values(), '/', ':', false);
    EXPECT_STREQ(commandLine.GetAppName().CStr(), "");
    EXPECT_TRUE(commandLine.GetParsedArguments().empty());
}

struct LookupCase {
    bool caseSensitive;
    const char* name;
    bool present;
    const char* textValue;
};

TEST(CommandLine, TextLookUp)
{
    // The two DB entries differ only in case: "db" finds PLANT when case is ignored, because that
    // entry comes first, but SECOND when case counts. The final empty text gives an entry without
    // a name, which a search for "" must not match.
    ArgVector args{"prog", "/DB:PLANT", "/NOWAIT", "FILE.TXT", "/db:SECOND", ""};
    const LookupCase cases[] = {
        {false, "db", true, "PLANT"}, // the first of two with the same name
        {false, "Db", true, "PLANT"},
        {true, "DB", true, "PLANT"},
        {true, "db", true, "SECOND"},
        {true, "Db", false, "default"},
        {false, "nowait", true, ""}, // a switch has no value
        {true, "nowait", false, "default"},
        {false, "file.txt", true, ""}, // plain texts are found by their whole text
        {false, "USER", false, "default"},
        {false, "", false, "default"}, // an empty entry is never present
    };
    for (const LookupCase& lookupCase : cases) {
        SCOPED_TRACE(std::string(lookupCase.caseSensitive ? "case-sensitive " : "any case ") + lookupCase.name);
        const MCCommandLine commandLine(args.Count(), args.Values(), '/', ':', lookupCase.caseSensitive);
        EXPECT_EQ(commandLine.ArgPresent(lookupCase.name), lookupCase.present);
        // The default stands in only for an absent name. A switch that is present gives "", so the
        // text "default" tells the two apart.
        EXPECT_STREQ(commandLine.GetArg(lookupCase.name, MCString("default")).CStr(), lookupCase.textValue);
    }
}

TEST(CommandLine, DefaultOfTextLookUpMayBeEmpty)
{
    ArgVector args{"prog", "/DB:PLANT"};
    const MCCommandLine anyCase(args.Count(), args.Values(), '/', ':', false);
    EXPECT_STREQ(anyCase.GetArg("db", "").CStr(), "PLANT");
    // Here "db" does not match "DB", so the empty result is the default and not a value that was
    // found.
    const MCCommandLine exactCase(args.Count(), args.Values(), '/', ':', true);
    EXPECT_STREQ(exactCase.GetArg("db", "").CStr(), "");
}

TEST(CommandLine, NumberLookUp)
{
    const struct {
        const char* argument;
        int expected;
    } cases[] = {
        {"/M:1", 5},     // N absent: the default
        {"/N", 0},       // a switch reads as 0
        {"/N:12abc", 12}, // atoi stops at the first non-digit
        {"/N:-7", -7},
        {"/N:", 0},
        {"/N:abc", 0},
    };
    for (const auto& numberCase : cases) {
        SCOPED_TRACE(numberCase.argument);
        ArgVector args{"prog", numberCase.argument};
        const MCCommandLine commandLine(args.Count(), args.Values(), '/', ':', false);
        // The int default selects the numeric look-up. No other case expects 5, so that result can
        // only mean that N was absent: "/N:abc" is present and gives 0.
        EXPECT_EQ(commandLine.GetArg("N", 5), numberCase.expected);
    }
}

TEST(CommandLine, ArgumentCopiesAreIndependent)
{
    MCCommandLineArgument original("DB", "PLANT", MCCommandLineArgument::NameValue);
    MCCommandLineArgument copy(original);
    MCCommandLineArgument assigned;
    EXPECT_EQ(assigned.GetKind(), MCCommandLineArgument::None);
    assigned = original;
    // Overwrites the source after both copies were made; texts shared with it would now show up as
    // changed in the loop below.
    original = MCCommandLineArgument();
    for (const MCCommandLineArgument* argumentP : {&copy, &assigned}) {
        EXPECT_EQ(argumentP->GetKind(), MCCommandLineArgument::NameValue);
        EXPECT_STREQ(argumentP->GetName().CStr(), "DB");
        EXPECT_STREQ(argumentP->GetValue().CStr(), "PLANT");
    }
    EXPECT_EQ(original.GetKind(), MCCommandLineArgument::None);
    EXPECT_STREQ(original.GetName().CStr(), "");
}

TEST(CommandLine, RefusesBlankOrNulDelimiters)
{
    const struct {
        char argDelimiter;
        char valueDelimiter;
        const char* assertion;
    } cases[] = {
        {' ', ':', "ArgDelimiter != ' '"},   {'\t', ':', "ArgDelimiter != '\\t'"},
        {'\0', ':', "ArgDelimiter != 0"},    {'/', ' ', "ValueDelimiter != ' '"},
        {'/', '\t', "ValueDelimiter != '\\t'"}, {'/', '\0', "ValueDelimiter != 0"},
    };
    for (const auto& delimiterCase : cases) {
        SCOPED_TRACE(delimiterCase.assertion);
        ArgVector args{"prog", "/DB:PLANT"};
        // Kept as a callable because it runs twice, once for the text of the exception and once
        // for its call trace.
        const auto construct = [&] {
            MCCommandLine(args.Count(), args.Values(), delimiterCase.argDelimiter, delimiterCase.valueDelimiter,
                          false);
        };
        EXPECT_NE(ThrownText<MCException>(construct).find(delimiterCase.assertion), std::string::npos);
        EXPECT_NE(ContextOfThrown(construct).find("MCCommandLine::MCCommandLine"), std::string::npos);
    }
}

TEST(CommandLine, RefusesAMissingVector)
{
    ArgVector args{"prog"};
    // The count of 1 promises an argument that a null vector cannot supply. The second check turns
    // this round: a real vector with a negative count.
    EXPECT_NE(ThrownText<MCException>([] { MCCommandLine(1, nullptr, '/', ':', false); }).find("ArgValues != 0"),
              std::string::npos);
    EXPECT_NE(ThrownText<MCException>([&] { MCCommandLine(-1, args.Values(), '/', ':', false); }).find("ArgCount >= 0"),
              std::string::npos);
}

TEST(CommandLine, ParsesOnlyOnce)
{
    ArgVector args{"prog", "/DB:PLANT"};
    MCCommandLine commandLine(args.Count(), args.Values(), '/', ':', false);
    // The constructor has already parsed and set the program name to "prog", so the assertion that
    // the name is still empty fails.
    const auto parseAgain = [&] { commandLine.ParseCommandLine(); };
    EXPECT_NE(ThrownText<MCException>(parseAgain).find("AppName == \"\""), std::string::npos);
    EXPECT_NE(ContextOfThrown(parseAgain).find("MCCommandLine::ParseCommandLine"), std::string::npos);
    // Two refused attempts have left the single entry alone; a repeated parse would have added to
    // it or replaced it.
    EXPECT_EQ(commandLine.GetParsedArguments().size(), 1u);
}

TEST(Sleep, WaitsAtLeastTheGivenTime)
{
    // A steady clock is not moved by changes to the system time. Only the lower bound is tested,
    // as a sleep may last longer under load.
    const auto start = std::chrono::steady_clock::now();
    MCSleep(50);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

} // namespace
