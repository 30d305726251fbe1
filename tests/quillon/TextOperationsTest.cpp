/*
 * Checks the text helpers that cut, trim, compare, search and count, mostly with tables of inputs
 * and expected results run through one loop per test. The splitting tests go through a small
 * wrapper that turns the pieces into standard strings, and named modes choose how quotes and
 * function calls are treated. Besides ordinary input, the tables cover empty texts, unclosed
 * quotes and calls, and UTF-8 bytes. One test feeds the splitter texts of a megabyte and more. The
 * expected values fix exact behaviour at the edges, so a change in a helper shows up as a named
 * case.
 */
#include "QuillonException.h"
#include "ScopedLocale.h"
#include "TextOperations.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// Copies the pieces into std::string so that gtest can compare and print whole vectors. Without a
// mode all three flags are false, and the text is cut at every separator. An exception from
// SplitArguments passes through to the caller.
std::vector<std::string> Split(const std::string& prmText, char prmSeparator, SplitMode prmMode = {})
{
    std::vector<MCString> pieces;
    SplitArguments(pieces, prmText.c_str(), prmSeparator, prmMode);
    return {pieces.begin(), pieces.end()};
}

// The flags go by position: the first respects quotes, the second keeps function calls whole, and
// the third treats the second piece as possibly quoted. Reordering the members of SplitMode would
// silently change what these constants mean.
constexpr SplitMode theQuoteAware{true, false, false};
constexpr SplitMode theFunctionAware{false, true, false};
constexpr SplitMode theValueList{true, true, false};
constexpr SplitMode theQuotedSecond{false, false, true};

// One row of the table: a text, where and how to cut it, and the pieces expected in order.
struct SplitCase {
    const char* itsText;
    char itsSeparator;
    SplitMode itsMode;
    std::vector<std::string> itsPieces;
};

// Empty pieces count between separators but not at the end: "a,,b" gives three pieces, "a," gives
// one, and "," alone gives one empty piece. A blank text gives none.
TEST(TextOperations, SplitArgumentsCutsAsTheModeSays)
{
    // With quote handling, a quoted piece before a separator keeps both quotes, while one that
    // ends the text after another piece is expected without its closing quote: z,"x,y" gives z and
    // "x,y. Function handling protects commas inside GETID and GETFIELD in either case, nested
    // calls included, but a bare parenthesis protects nothing, so (a,b) is cut in two.
    const SplitCase cases[] = {
        {"a, b ,c", ',', {}, {"a", "b", "c"}},
        {"a,,b", ',', {}, {"a", "", "b"}},
        {"a,", ',', {}, {"a"}},
        {"", ',', {}, {}},
        {" \t ", ',', {}, {}},
        {",", ',', {}, {""}},
        {"Key = Value = more", '=', {}, {"Key", "Value", "more"}},
        {"ID\tCode\tName", '\t', {}, {"ID", "Code", "Name"}},
        // Without quote handling a quoted comma cuts.
        {"\"x,y\",z", ',', {}, {"\"x", "y\"", "z"}},
        {"\"x,y\",z", ',', theQuoteAware, {"\"x,y\"", "z"}},
        {"z,\"x,y\"", ',', theQuoteAware, {"z", "\"x,y"}},
        {"\"", ',', theQuoteAware, {"\""}},
        {"\"\"\"", ',', theQuoteAware, {"\"\"\""}},
        // A quote that never closes runs to the end of the text and keeps its last character.
        {"\"unterminated, quote", ',', theQuoteAware, {"\"unterminated, quote"}},
        {"\"KG", ',', theQuoteAware, {"\"KG"}},
        {"a\"b", ',', theQuoteAware, {"a\"b"}},
        {"a\"b, c\"", ',', theQuoteAware, {"a\"b, c"}},
        {"GETFIELD(Item, Code),5", ',', theFunctionAware, {"GETFIELD(Item, Code)", "5"}},
        {"getid(Item, GETFIELD(Uom, Code)),x", ',', theFunctionAware, {"getid(Item, GETFIELD(Uom, Code))", "x"}},
        {"GETID(Item, A)", ',', theFunctionAware, {"GETID(Item, A)"}},
        {"(a,b)", ',', theFunctionAware, {"(a", "b)"}},
        {"1,\"a,b\",GETID(Item, \"c\"),2", ',', theValueList, {"1", "\"a,b\"", "GETID(Item, \"c\")", "2"}},
        {"Def,\"text, with comma\"", ',', theQuotedSecond, {"Def", "text, with comma"}},
        {"Def,\"\"\"two\"", ',', theQuotedSecond, {"Def", "two"}},
        {"Def, unquoted", ',', theQuotedSecond, {"Def", "unquoted"}},
        {"Def,\"", ',', theQuotedSecond, {"Def", ""}},
        // UTF-8 text passes through whole.
        {"\xC3\xA9t\xC3\xA9, \xE6\x97\xA5", ',', {}, {"\xC3\xA9t\xC3\xA9", "\xE6\x97\xA5"}},
    };
    // The trace adds the case's text to a failure, which would otherwise show only the shared line
    // of the check.
    for (const SplitCase& splitCase : cases) {
        SCOPED_TRACE(splitCase.itsText);
        EXPECT_EQ(Split(splitCase.itsText, splitCase.itsSeparator, splitCase.itsMode), splitCase.itsPieces);
    }
}

TEST(TextOperations, SplitArgumentsAppendsToWhatTheListHolds)
{
    // The list already holds one piece, so the quoted text counts as the second one and loses its
    // quotes. The position is thus counted over the whole list, not over this call's text alone.
    std::vector<MCString> pieces{"Def"};
    SplitArguments(pieces, "\"a,b\"", ',', theQuotedSecond);
    EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.end()), (std::vector<std::string>{"Def", "a,b"}));
}

TEST(TextOperations, SplitArgumentsRefusesAnUnclosedFunctionCall)
{
    // The message quotes the text from the unclosed call onwards: for the second case it starts at
    // GETFIELD and leaves out the "x, " before it. That case also closes one of its two
    // parentheses, which is not enough.
    const struct {
        const char* itsText;
        const char* itsMessage;
    } cases[] = {
        {"GETID(Item, A,5",
         "String too complex, do not use ',' and '  ' all at the same time. (GETID(Item, A,5)"},
        {"x, GETFIELD(Item, (A),5",
         "String too complex, do not use ',' and '  ' all at the same time. (GETFIELD(Item, (A),5)"},
    };
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.itsText);
        // The exception is caught by hand because its message is checked as well; ADD_FAILURE
        // covers the case where nothing is thrown.
        try {
            Split(refusal.itsText, ',', theValueList);
            ADD_FAILURE() << "no exception";
        } catch (const QuillonException& prmException) {
            EXPECT_STREQ(prmException.GetMessage().CStr(), refusal.itsMessage);
        }
    }
}

// No time limit is asserted. A splitter that rescans the rest of the text at each separator would
// show itself by running far too long on these inputs.
TEST(TextOperations, SplitArgumentsStaysLinearOnLongHostileTexts)
{
    const std::size_t megabyte = 1 << 20;
    // Repeating "a," up to 1048576 characters gives 524288 pieces, and the megabyte of blanks
    // behind the last comma adds none.
    std::string manyPieces;
    for (std::size_t i = 0; manyPieces.size() < megabyte; ++i)
        manyPieces += "a,";
    manyPieces += std::string(megabyte, ' ');
    EXPECT_EQ(Split(manyPieces, ',', theValueList).size(), megabyte / 2);

    // The call opens a megabyte of parentheses that never close, followed by half a megabyte of
    // commas, so the end of the text is reached with the call still open.
    const std::string openCall = "GETID(" + std::string(megabyte, '(') + std::string(megabyte / 2, ',');
    EXPECT_THROW(Split(openCall, ',', theValueList), QuillonException);

    // Each inner "()" closes at once, but the outer call closes with the very last character. All
    // commas therefore lie inside it, and one piece comes back.
    std::string closingLate = "GETID(";
    for (std::size_t i = 0; closingLate.size() < megabyte; ++i)
        closingLate += "(),";
    closingLate += ")";
    EXPECT_EQ(Split(closingLate, ',', theValueList).size(), 1u);

    EXPECT_EQ(Split(std::string(megabyte, '"'), ',', theQuoteAware).size(), 1u);
}

TEST(TextOperations, TrimAndStripQuotes)
{
    // Trim removes spaces and tabs at both ends. StripQuotes removes spaces and both kinds of
    // quotes, however mixed, but stops at a tab, and it returns a text made up of nothing but
    // quotes and spaces unchanged.
    const struct {
        const char* itsText;
        const char* itsTrimmed;
        const char* itsStripped;
    } cases[] = {
        {"", "", ""},
        {" \t ", "", "\t"},
        {" \t a b \t", "a b", "\t a b \t"},
        {" \"abc\" ", "\"abc\"", "abc"},
        {"'\"abc' ", "'\"abc'", "abc"},
        {"\" ' \"", "\" ' \"", "\" ' \""},
        {"a\"b\"c", "a\"b\"c", "a\"b\"c"},
        {"\"\xC3\xA9\"", "\"\xC3\xA9\"", "\xC3\xA9"},
    };
    for (const auto& textCase : cases) {
        SCOPED_TRACE(textCase.itsText);
        EXPECT_STREQ(Trim(textCase.itsText).CStr(), textCase.itsTrimmed);
        EXPECT_STREQ(StripQuotes(textCase.itsText).CStr(), textCase.itsStripped);
    }
}

TEST(TextOperations, CompareNoCaseAndIsInList)
{
    // With the third argument set, the check asks whether the first text contains the second, not
    // the reverse: "ItemCode" contains "code", but "Cod" does not contain "Code". An empty text is
    // contained in any of these. Case folding leaves the accented letters apart.
    const struct {
        const char* itsText;
        const char* itsOther;
        bool itsEqual;
        bool itsContains;
    } cases[] = {
        {"Code", "CODE", true, true},
        {"ItemCode", "code", false, true},
        {"Cod", "Code", false, false},
        {"", "", true, true},
        {"abc", "", false, true},
        {"[DATA] Value [Format]", "[format]", false, true},
        {"\xC3\xA9", "\xC3\x89", false, false},
    };
    for (const auto& textCase : cases) {
        SCOPED_TRACE(std::string(textCase.itsText) + " / " + textCase.itsOther);
        EXPECT_EQ(CompareNoCase(textCase.itsText, textCase.itsOther), textCase.itsEqual);
        EXPECT_EQ(CompareNoCase(textCase.itsText, textCase.itsOther, true), textCase.itsContains);
    }
    // An entry has to match as a whole, so "proc" does not find PROCESS.
    const std::vector<MCString> list{"PROCESS", "Mo"};
    EXPECT_TRUE(IsInList(list, "mo"));
    EXPECT_TRUE(IsInList(list, "process"));
    EXPECT_FALSE(IsInList(list, "proc"));
    EXPECT_FALSE(IsInList({}, ""));
}

TEST(TextOperations, ContainsDelimitedWordFindsWholeItemsOnly)
{
    // A hit inside a longer item must not end the search: in ItemCode, CodeName, Code the word
    // appears twice as part of an item before it stands alone. An empty word is not found.
    const struct {
        const char* itsText;
        const char* itsWord;
        bool itsFound;
    } cases[] = {
        {"ID\tCode\tName", "Code", true},
        {"ID\tCODE\tName", "code", true},
        {"Code", "Code", true},
        {"Code\tName", "Code", true},
        {"ID\tCode", "Code", true},
        {"ItemCode", "Code", false},
        {"CodeName", "Code", false},
        {"ItemCode\tCodeName", "Code", false},
        {"ItemCode\tCodeName\tCode", "Code", true},
        {"CodeCode\tx", "Code", false},
        {"", "Code", false},
        {"ID\tCode", "", false},
        {"ID\t\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", true},
    };
    for (const auto& textCase : cases) {
        SCOPED_TRACE(std::string(textCase.itsText) + " / " + textCase.itsWord);
        EXPECT_EQ(ContainsDelimitedWord(textCase.itsText, textCase.itsWord, '\t'), textCase.itsFound);
    }
}

TEST(TextOperations, CountOfCountsSingleByteMembersOnly)
{
    // Each character of the text that belongs to the set counts, so the nested call gives 4: two
    // opening and two closing parentheses. The last case looks for the second byte of a two-byte
    // letter, which must not count as a character of its own.
    const struct {
        const char* itsSet;
        const char* itsText;
        int itsCount;
    } cases[] = {
        {"()", "GETID(Item, GETFIELD(a, b))", 4},
        {"()", "", 0},
        {"", "abc", 0},
        {"\xA9", "\xC3\xA9", 0},
    };
    // The multibyte case depends on a UTF-8 character type, so the test stops if the locale could
    // not be set.
    const ScopedLocale utf8(LC_CTYPE, "C.UTF-8");
    ASSERT_TRUE(utf8.IsSet());
    for (const auto& countCase : cases) {
        SCOPED_TRACE(countCase.itsText);
        EXPECT_EQ(CountOf(countCase.itsSet, countCase.itsText), countCase.itsCount);
    }
}

} // namespace
