/*
 * Pins down how MCString manages its buffer, searches, trims, compares and reports errors, and
 * then the free text functions beside it. Capacity is checked along with content, since growth and
 * reuse of the buffer are part of the behaviour. Searching, trimming and case mapping depend on
 * the LC_CTYPE locale: the plain tests expect a single-byte locale, while those on StringInUtf8
 * run under en_US.UTF-8 and show that a multi-byte character is handled whole. Positions and
 * lengths count bytes in both.
 */
#include "MCOREexception.h"
#include "MCOREstring.h"
#include "ScopedLocale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace {

// "é" in UTF-8: a lead byte and a continuation byte.
constexpr const char* theEAcute = "\xC3\xA9";

// Copies by Len() and not up to the first NUL, so comparisons also see embedded NULs and a wrong
// length.
std::string Text(const MCString& prmText)
{
    return std::string(prmText.CStr(), prmText.Len());
}

// GoogleTest builds a new fixture for each test, so the locale member is set up before SetUp
// checks it. A failed ASSERT in SetUp keeps the test body from running, where a missing locale
// would otherwise give misleading failures.
class StringInUtf8 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(itsLocale.IsSet()) << "run scripts/setup to generate en_US.UTF-8"; }

    ScopedLocale itsLocale{LC_CTYPE, "en_US.UTF-8"};
};

} // namespace

TEST(String, DefaultStringOwnsNoBufferAndReadsAsEmpty)
{
    const MCString text;
    EXPECT_EQ(text.Len(), 0u);
    EXPECT_EQ(text.Capacity(), 0u);
    ASSERT_NE(text.CStr(), nullptr);
    EXPECT_STREQ(text.CStr(), "");
}

TEST(String, CapacityGrowsInWholeBlocksOf16)
{
    struct Case {
        std::string text;
        std::uint32_t capacity;
    };
    // The capacity includes the terminator: (length / 16 + 1) * 16. So 15 characters fit in 16,
    // but 16 characters need 32, and 47 and 48 straddle the next limit.
    const std::vector<Case> cases = {
        {"", 16}, {"abc", 16}, {std::string(15, 'x'), 16}, {std::string(16, 'x'), 32}, {std::string(47, 'x'), 48},
        {std::string(48, 'x'), 64}};
    for (const Case& c : cases) {
        const MCString text(c.text.c_str());
        EXPECT_EQ(text.Len(), c.text.size());
        EXPECT_EQ(text.Capacity(), c.capacity) << "length " << c.text.size();
        EXPECT_EQ(Text(text), c.text);
    }
}

TEST(String, NullTextBuildsTheEmptyString)
{
    // The cast selects the constructor from text. Unlike the default constructor, it allocates a
    // block even when there is nothing to store.
    const MCString text(static_cast<const char*>(nullptr));
    EXPECT_EQ(text.Len(), 0u);
    EXPECT_EQ(text.Capacity(), 16u);
    EXPECT_STREQ(text.CStr(), "");
}

TEST(String, AppendingPastTheCapacityAllocatesTheNextBlock)
{
    MCString text(std::string(15, 'a').c_str());
    ASSERT_EQ(text.Capacity(), 16u);
    text.Append('b');
    EXPECT_EQ(text.Len(), 16u);
    EXPECT_EQ(text.Capacity(), 32u);
    EXPECT_EQ(Text(text), std::string(15, 'a') + "b");
}

// Appended a character at a time, a text is copied into a new buffer each
// time it doubles, not each 16 characters.
TEST(String, AppendingPastTheCapacityAtLeastDoublesIt)
{
    MCString text;
    std::vector<std::uint32_t> capacities;
    for (int i = 0; i < 1000; ++i) {
        text.Append('x');
        if (capacities.empty() || capacities.back() != text.Capacity())
            capacities.push_back(text.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::uint32_t>{16, 32, 64, 128, 256, 512, 1024}));
    MCString appended("ab");
    // 22 characters and the terminator need 23 bytes, so doubling 16 to 32 is enough.
    appended.Append(std::string(20, 'c').c_str());
    EXPECT_EQ(appended.Capacity(), 32u);
    // 122 characters need 123 bytes; twice 32 is too small, so the length's own block of 128 wins.
    appended.Append(std::string(100, 'd').c_str());
    EXPECT_EQ(appended.Capacity(), 128u) << "the length's block when that is more than twice";
    appended.Append("e");
    EXPECT_EQ(appended.Capacity(), 128u);
    // 133 characters need 134 bytes. Their block would be 144, but doubling 128 gives 256, and the
    // larger value is taken.
    appended.Append(std::string(10, 'f').c_str());
    EXPECT_EQ(appended.Capacity(), 256u);
}

// What keeps a code look-up linear in the code's length: a quoted literal of
// 560,000 letters, built a character at a time, is copied into a new buffer
// once per doubling, not once per 16 letters (35,000 times).
TEST(String, ALongTextAppendedACharacterAtATimeIsCopiedOncePerDoubling)
{
    constexpr std::uint32_t theLength = 560000;
    MCString text;
    std::string expected;
    int copies = 0;
    for (std::uint32_t i = 0; i < theLength; ++i) {
        const char letter = static_cast<char>('a' + i % 26);
        const std::uint32_t capacity = text.Capacity();
        text.Append(letter);
        expected += letter;
        // A changed capacity stands for a new buffer, so the first allocation, from 0 to 16,
        // counts as well.
        copies += text.Capacity() != capacity ? 1 : 0;
    }
    // The capacities run from 2^4 to 2^20, which is 17 values; 560000 lies between 2^19 = 524288
    // and 2^20 = 1048576.
    EXPECT_EQ(copies, 17) << "the first buffer of 16, then one per doubling up to 2^20";
    EXPECT_EQ(text.Capacity(), 1u << 20);
    EXPECT_EQ(Text(text), expected);
}

TEST(String, BufferNeverShrinks)
{
    MCString text(std::string(40, 'a').c_str());
    ASSERT_EQ(text.Capacity(), 48u);
    // Assigning a shorter text writes into the existing buffer, and trimming keeps it too.
    text = "short";
    EXPECT_EQ(Text(text), "short");
    EXPECT_EQ(text.Capacity(), 48u);
    text.TrimLeft("s");
    EXPECT_EQ(Text(text), "hort");
    EXPECT_EQ(text.Capacity(), 48u);
}

TEST(String, CopyOfAnEmptyStringTakesABuffer)
{
    const MCString empty;
    // Capacity 0 belongs to the default constructor; a copy allocates even when its source has no
    // buffer.
    const MCString copy(empty);
    EXPECT_EQ(copy.Len(), 0u);
    EXPECT_EQ(copy.Capacity(), 16u);
    EXPECT_STREQ(copy.CStr(), "");
}

TEST(String, CopiesAreIndependent)
{
    MCString original("abc");
    const MCString copy(original);
    original.Append("def");
    EXPECT_EQ(Text(copy), "abc");
    EXPECT_EQ(Text(original), "abcdef");
    MCString assigned;
    assigned = original;
    // Changing the source after the assignment would show in the other string if the two shared a
    // buffer.
    original.ToUpper();
    EXPECT_EQ(Text(assigned), "abcdef");
}

TEST(String, SelfAssignmentKeepsTheText)
{
    MCString text("keep me");
    const MCString& alias = text;
    // The operator gets its own object as source, so releasing or clearing the buffer before
    // copying would lose the text.
    text = alias;
    EXPECT_EQ(Text(text), "keep me");
}

TEST(String, AssigningAPartOfItsOwnTextWorks)
{
    MCString text("prefix-rest");
    // The source points into the target's own buffer, 7 bytes in, just behind "prefix-". The text
    // has to be moved while source and destination may overlap.
    text = text.CStr() + 7;
    EXPECT_EQ(Text(text), "rest");
    MCString small("ab");
    // The 32 characters no longer fit in the 16 bytes, so this assignment has to grow the buffer.
    small = (std::string(small.CStr()) + std::string(30, 'c')).c_str();
    EXPECT_EQ(small.Len(), 32u);
}

TEST(String, MoveLeavesTheSourceEmpty)
{
    MCString source("moved text");
    MCString target(std::move(source));
    EXPECT_EQ(Text(target), "moved text");
    // Callers may go on using a moved-from MCString: it reads as empty and CStr() still returns a
    // valid text.
    EXPECT_EQ(source.Len(), 0u);
    EXPECT_STREQ(source.CStr(), "");
    MCString other("x");
    other = std::move(target);
    EXPECT_EQ(Text(other), "moved text");
}

TEST(String, SubStringTakesTheAvailablePart)
{
    struct Case {
        std::uint32_t pos;
        std::uint32_t len;
        const char* expected;
    };
    const MCString text("ABCDE");
    // A start equal to the length is allowed and gives an empty string, and a count past the end
    // is cut: from position 1, 100 becomes 4. Even the empty results own a 16-byte block.
    for (const Case& c : {Case{2, MCNPOS, "CDE"}, Case{5, 1, ""}, Case{0, 2, "AB"}, Case{1, 100, "BCDE"},
                          Case{4, 0, ""}}) {
        const MCString part = text.SubString(c.pos, c.len);
        EXPECT_EQ(Text(part), c.expected) << c.pos << "," << c.len;
        EXPECT_EQ(part.Capacity(), 16u);
    }
}

TEST(String, SubStringBeyondTheLengthIsOutOfRange)
{
    const MCString text("ABCDE");
    // The first start past the end; 5, the length itself, is still accepted.
    EXPECT_THROW(text.SubString(6), std::out_of_range);
    EXPECT_THROW(MCString().SubString(1), std::out_of_range);
}

TEST(String, SubStringEndsAtAnEmbeddedNul)
{
    MCString text("ab");
    // Appending a single character counts a NUL like any other, so this builds five bytes with the
    // NUL at position 2.
    text.Append('\0');
    text.Append("cd");
    ASSERT_EQ(text.Len(), 5u);
    // SubString copies as C text and stops at the NUL, although Len() is 5. Starting at 3, behind
    // the NUL, it reaches the rest.
    EXPECT_EQ(Text(text.SubString(0)), "ab");
    EXPECT_EQ(Text(text.SubString(3)), "cd");
}

TEST(String, AppendTakesAPartOfTheOtherString)
{
    struct Case {
        std::uint32_t pos;
        std::uint32_t count;
        const char* expected;
    };
    const MCString source("ABCDE");
    // The same limits as for SubString: position 5 of "ABCDE" adds nothing, and counts beyond the
    // end take what is left.
    for (const Case& c : {Case{3, 10, "xDE"}, Case{5, 1, "x"}, Case{0, MCNPOS, "xABCDE"}, Case{1, 2, "xBC"}}) {
        MCString text("x");
        text.Append(source, c.pos, c.count);
        EXPECT_EQ(Text(text), c.expected) << c.pos << "," << c.count;
    }
}

TEST(String, AppendFromBeyondTheOtherLengthChangesNothing)
{
    MCString text("x");
    // The range check must come before any change, so text and capacity are as before once the
    // exception is caught.
    EXPECT_THROW(text.Append(MCString("ABCDE"), 6, 10), std::out_of_range);
    EXPECT_EQ(Text(text), "x");
    EXPECT_EQ(text.Capacity(), 16u);
}

TEST(String, AppendRepeatsACharacter)
{
    MCString text("ab");
    text.Append('-', 3);
    EXPECT_EQ(Text(text), "ab---");
    text += 'c';
    text += "de";
    text += MCString("fg");
    EXPECT_EQ(Text(text), "ab---cdefg");
}

TEST(String, AppendingNothingToADefaultStringGivesItABuffer)
{
    MCString text;
    // Even an append of zero characters allocates the first block, so a default string loses its
    // capacity of 0 here.
    text.Append(MCString("ABC"), 0, 0);
    EXPECT_EQ(text.Len(), 0u);
    EXPECT_EQ(text.Capacity(), 16u);
    EXPECT_STREQ(text.CStr(), "");
    MCString other;
    other.Append('z', 0);
    EXPECT_EQ(other.Capacity(), 16u);
    EXPECT_STREQ(other.CStr(), "");
}

TEST(String, AppendCountsANulByte)
{
    MCString text("a");
    text.Append('\0', 2);
    // The new text goes behind the counted length and not at the first NUL, giving 1 + 2 + 1 = 4
    // bytes.
    text.Append("b");
    EXPECT_EQ(text.Len(), 4u);
    EXPECT_EQ(Text(text), std::string("a\0\0b", 4));
}

TEST(String, AppendingItselfWhileGrowingKeepsBothCopies)
{
    MCString text(std::string(15, 'q').c_str());
    // 30 characters do not fit in 16 bytes, so the buffer is replaced while it is also the source.
    // The old one must stay alive until both copies are made.
    text.Append(text);
    EXPECT_EQ(Text(text), std::string(30, 'q'));
    text += text;
    EXPECT_EQ(Text(text), std::string(60, 'q'));
    EXPECT_EQ(text.Capacity(), 64u);
    // From 60 to 65 characters the 64 bytes overflow again, this time with a source range in the
    // middle of the old buffer.
    text.Append(text, 50, 5);
    EXPECT_EQ(Text(text), std::string(65, 'q'));
}

TEST(String, ALengthOfTheNoPositionValueIsALengthError)
{
    MCString text("a");
    // 1 + (MCNPOS - 1) is MCNPOS itself, which no length may equal, because searches return it for
    // "not found". The next line goes one beyond, and both throw before the text changes.
    EXPECT_THROW(text.Append('x', MCNPOS - 1), std::length_error);
    EXPECT_THROW(text.Append('x', MCNPOS), std::length_error);
    EXPECT_EQ(Text(text), "a");
}

TEST(String, ConcatenationBuildsANewString)
{
    const MCString left("left-");
    EXPECT_EQ(Text(left + MCString("right")), "left-right");
    EXPECT_EQ(Text(left + "text"), "left-text");
    // A null right side counts as empty text; the cast picks the overload for C strings.
    EXPECT_EQ(Text(left + static_cast<const char*>(nullptr)), "left-");
    EXPECT_EQ(Text(left), "left-");
}

TEST(String, FindLocatesTextsAndCharacters)
{
    const MCString text("ABAB");
    EXPECT_EQ(text.Find("B"), 1u);
    // The second argument is where the search starts, but the result still counts from the
    // beginning of the text.
    EXPECT_EQ(text.Find("B", 2), 3u);
    EXPECT_EQ(text.Find("AB", 1), 2u);
    EXPECT_EQ(text.Find(MCString("BA")), 1u);
    EXPECT_EQ(text.Find('B'), 1u);
    EXPECT_EQ(text.Find('B', 2), 3u);
    // 4 is the length of the text: a permitted start with nothing left to find.
    EXPECT_EQ(text.Find('A', 4), MCNPOS);
    EXPECT_EQ(text.FindLast('A'), 2u);
    EXPECT_EQ(text.FindLast('C'), MCNPOS);
}

TEST(String, FindReportsNoPosition)
{
    const MCString text("ABAB");
    // An empty pattern is never found, unlike in std::string, where find returns the start
    // position.
    EXPECT_EQ(text.Find(""), MCNPOS);
    EXPECT_EQ(text.Find(static_cast<const char*>(nullptr)), MCNPOS);
    EXPECT_EQ(text.Find("C"), MCNPOS);
    EXPECT_EQ(text.Find('C'), MCNPOS);
    // The terminator is not part of the searched text.
    EXPECT_EQ(text.Find('\0'), MCNPOS);
    EXPECT_EQ(text.Find("ab"), MCNPOS);
    EXPECT_EQ(MCString().Find("A"), MCNPOS);
    EXPECT_EQ(MCString("").Find('A'), MCNPOS);
    // MCNPOS is accepted as a start and finds nothing, so the result of a failed search can be
    // passed on without tripping the assertion.
    EXPECT_EQ(text.Find("A", MCNPOS), MCNPOS);
    EXPECT_EQ(text.Find('A', MCNPOS), MCNPOS);
}

TEST(String, SearchFromBeyondTheTextFailsTheAssertion)
{
    const MCString text("ABAB");
    // The message carries the asserted condition as source text, so rewording that condition in
    // MCString means changing this literal too.
    const char* expression = "prmPos == MCNPOS || prmPos <= strlen(str)";
    EXPECT_THAT([&] { text.Find("A", 5); }, ThrowsMessage<MCException>(HasSubstr(expression)));
    EXPECT_THAT([&] { text.Find('A', 5); }, ThrowsMessage<MCException>(HasSubstr(expression)));
    EXPECT_THAT([&] { text.FindFirstNotOf(" ", 5); }, ThrowsMessage<MCException>(HasSubstr(expression)));
    EXPECT_THAT([&] { text.FindLastNotOf(" ", 5); }, ThrowsMessage<MCException>(HasSubstr(expression)));
    // The last permitted start, one before the failing 5: no exception, just no match.
    EXPECT_EQ(text.Find("B", 4), MCNPOS);
}

TEST(String, FindFirstAndLastNotOfASet)
{
    const MCString text("  AB  ");
    EXPECT_EQ(text.FindFirstNotOf(" "), 2u);
    // The set is a list of single characters: both spaces and the A at 2 are skipped, leaving the
    // B at 3.
    EXPECT_EQ(text.FindFirstNotOf(" A"), 3u);
    EXPECT_EQ(text.FindFirstNotOf(" ", 4), MCNPOS);
    EXPECT_EQ(text.FindLastNotOf(" "), 3u);
    // FindLastNotOf begins at the given position and goes backwards: from 2 it meets the A at
    // once, from 1 only spaces.
    EXPECT_EQ(text.FindLastNotOf(" ", 2), 2u);
    EXPECT_EQ(text.FindLastNotOf(" ", 1), MCNPOS);
    // An empty or null set gives MCNPOS, though every character lies outside it.
    EXPECT_EQ(text.FindFirstNotOf(""), MCNPOS);
    EXPECT_EQ(text.FindLastNotOf(nullptr), MCNPOS);
    EXPECT_EQ(MCString("   ").FindFirstNotOf(" "), MCNPOS);
    EXPECT_EQ(MCString().FindLastNotOf(" "), MCNPOS);
}

TEST(String, TrimRemovesTheCharactersOfTheSet)
{
    struct Case {
        const char* text;
        const char* right;
        const char* left;
    };
    // Each text is trimmed on both sides separately, so the table also shows that the other end
    // and inner spaces stay.
    for (const Case& c : {Case{"AB  ", "AB", "AB  "}, Case{"   ", "", ""}, Case{"  AB", "  AB", "AB"},
                          Case{"AB", "AB", "AB"}, Case{" A B ", " A B", "A B "}, Case{"", "", ""}}) {
        MCString right(c.text);
        right.TrimRight(" ");
        EXPECT_EQ(Text(right), c.right) << '"' << c.text << '"';
        MCString left(c.text);
        left.TrimLeft(" ");
        EXPECT_EQ(Text(left), c.left) << '"' << c.text << '"';
    }
}

TEST(String, TrimFromAPosition)
{
    MCString right("AB  CD  ");
    // Going back from 3, the spaces at 3 and 2 are dropped, and with them everything behind the
    // position, so "CD" goes too.
    right.TrimRight(" ", 3);
    EXPECT_EQ(Text(right), "AB");
    MCString left("  AB");
    // Starting at 1, the first character to keep is the A at 2; all before it is removed,
    // including the space at 0.
    left.TrimLeft(" ", 1);
    EXPECT_EQ(Text(left), "AB");
    MCString untouched("xy");
    // With an empty or null set there is nothing to trim.
    untouched.TrimLeft("", 0);
    untouched.TrimRight(nullptr);
    EXPECT_EQ(Text(untouched), "xy");
}

TEST(String, TrimFromBeyondTheLengthFailsTheAssertion)
{
    MCString text("AB");
    // The two methods assert different conditions, as the position that stands for "whole text" is
    // MCNPOS on the right and 0 on the left. Both check before they change anything.
    EXPECT_THAT([&] { text.TrimRight(" ", 3); },
                ThrowsMessage<MCException>(HasSubstr("prmPos == MCNPOS || prmPos <= Len()")));
    EXPECT_THAT([&] { text.TrimLeft(" ", 3); }, ThrowsMessage<MCException>(HasSubstr("prmPos == 0 || prmPos <= Len()")));
    EXPECT_EQ(Text(text), "AB");
}

TEST(String, CaseChangesAndComparisons)
{
    MCString text("Mixed Case 1");
    text.ToUpper();
    EXPECT_EQ(Text(text), "MIXED CASE 1");
    text.ToLower();
    EXPECT_EQ(Text(text), "mixed case 1");
    MCString empty;
    empty.ToUpper();
    // Case mapping of a default string must not allocate.
    EXPECT_EQ(empty.Capacity(), 0u);

    const MCString abc("ABC");
    // The second argument set to true ignores case.
    EXPECT_TRUE(abc.IsEqual("abc", true));
    EXPECT_FALSE(abc.IsEqual("abc", false));
    EXPECT_TRUE(abc.IsEqual(MCString("aBc"), true));
    EXPECT_FALSE(abc.IsEqual(MCString("aBc"), false));
    EXPECT_TRUE(abc.IsEqual(MCString("ABC"), false));
    EXPECT_FALSE(abc.IsEqual("ABCD", true));
    EXPECT_FALSE(abc.IsEqual("AB", false));
    // A null text equals an empty string, even one without a buffer.
    EXPECT_TRUE(MCString().IsEqual(static_cast<const char*>(nullptr), false));
    EXPECT_TRUE(abc == "ABC");
    EXPECT_TRUE(abc == MCString("ABC"));
}

TEST(String, OrderIsByUnsignedBytesThenLength)
{
    EXPECT_TRUE(MCString("abc") < MCString("abd"));
    EXPECT_TRUE(MCString("ab") < MCString("abc"));
    EXPECT_FALSE(MCString("abc") < MCString("ab"));
    // 0xE9 is 233 and z is 122. Compared as signed char, 0xE9 would be negative and sort first.
    EXPECT_TRUE(MCString("\xE9") > MCString("z"));
    EXPECT_FALSE(MCString("same") < MCString("same"));
    EXPECT_TRUE(MCString() < MCString("a"));

    // The map relies on operator< being a strict order; it lists the names by bytes, a prefix
    // before the longer text.
    std::map<MCString, int> byName{{MCString("b"), 2}, {MCString("\xE9"), 3}, {MCString("a"), 1}, {MCString("ab"), 4}};
    std::vector<std::string> order;
    for (const auto& [name, value] : byName)
        order.push_back(Text(name));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "ab", "b", "\xE9"}));
}

TEST(String, WritesToAStream)
{
    std::ostringstream stream;
    stream << MCString("one") << ' ' << MCString();
    EXPECT_EQ(stream.str(), "one ");
}

TEST_F(StringInUtf8, SearchNeverMatchesInsideACharacter)
{
    const MCString text((std::string("a") + theEAcute + "b").c_str());
    // The bytes are a, C3, A9, b. A9 is present at index 2, but only as the second half of a
    // character.
    EXPECT_EQ(text.Find("\xA9"), MCNPOS);
    EXPECT_EQ(text.Find('\xA9'), MCNPOS);
    EXPECT_EQ(text.Find(theEAcute), 1u);
    // Positions stay byte counts in UTF-8 as well: 1 for the a and 2 for the é put the b at 3.
    EXPECT_EQ(text.Find("b"), 3u);
    // A start inside a character starts at the next one.
    const MCString twice((std::string(theEAcute) + theEAcute).c_str());
    // These two bytes do stand side by side, at 1 and 2, but they straddle two characters.
    EXPECT_EQ(twice.Find("\xA9\xC3"), MCNPOS);
    EXPECT_EQ(twice.Find(theEAcute, 1), 2u);
}

TEST(String, SingleByteLocaleSearchesEveryByte)
{
    const MCString text((std::string("a") + theEAcute + "b").c_str());
    // The same bytes as in the UTF-8 test, but here each byte is a character of its own, so A9 is
    // found at 2.
    EXPECT_EQ(text.Find("\xA9"), 2u);
    EXPECT_EQ(text.Find('\xA9'), 2u);
}

TEST_F(StringInUtf8, TrimAndFindNotOfNeverCutACharacter)
{
    MCString text((std::string(theEAcute) + "  ").c_str());
    // Trimming byte by byte would also take A9, which is in the set, and leave a lone lead byte.
    text.TrimRight(" \xA9");
    EXPECT_EQ(Text(text), theEAcute);
    MCString leading((std::string(theEAcute) + "x").c_str());
    leading.TrimLeft("\xC3");
    EXPECT_EQ(Text(leading), std::string(theEAcute) + "x");
    const MCString mixed((std::string(" ") + theEAcute + " ").c_str());
    // The set contains both bytes of é, yet é still counts as outside it: only single-byte
    // characters are matched against a set.
    EXPECT_EQ(mixed.FindFirstNotOf(" \xC3\xA9"), 1u);
    // The result is the character's first byte, 1, and not its last byte at 2.
    EXPECT_EQ(mixed.FindLastNotOf(" \xC3\xA9"), 1u);
}

TEST_F(StringInUtf8, CaseMappingLeavesMultiByteCharactersAlone)
{
    MCString text((std::string("a") + theEAcute + "z").c_str());
    text.ToUpper();
    EXPECT_EQ(Text(text), std::string("A") + theEAcute + "Z");
    EXPECT_EQ(Text(MCToUpperCopy(MCString((std::string(theEAcute) + "q").c_str()))), std::string(theEAcute) + "Q");
    EXPECT_TRUE(MCString((std::string("x") + theEAcute).c_str()).IsEqual((std::string("X") + theEAcute).c_str(), true));
    // É against é: ignoring case covers single-byte letters only, so these two differ.
    EXPECT_FALSE(MCString("\xC3\x89").IsEqual(theEAcute, true));
}

TEST(StringText, ToUpperCopyLeavesTheOriginal)
{
    const MCString original("object Type");
    const MCString key = MCToUpperCopy(original);
    EXPECT_EQ(Text(key), "OBJECT TYPE");
    EXPECT_EQ(Text(original), "object Type");
}

TEST(StringText, StrICmpComparesWithoutCase)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Only the sign of the result is compared, so the size of the number is left open. Null reads
    // as empty text, and bytes compare as unsigned, which puts 0xE9 after z.
    for (const Case& c : {Case{"abc", "ABC", 0}, Case{"abc", "abd", -1}, Case{"b", "A", 1}, Case{"ab", "abc", -1},
                          Case{"abc", "AB", 1}, Case{"", "", 0}, Case{"", "a", -1}, Case{nullptr, "", 0},
                          Case{"\xE9", "z", 1}}) {
        const int order = MCStrICmp(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << (c.a ? c.a : "(null)") << " / " << c.b;
    }
}

TEST_F(StringInUtf8, StrICmpComparesMultiByteCharactersExactly)
{
    const std::string lower = std::string("d") + theEAcute + "j";
    const std::string upper = std::string("D") + theEAcute + "J";
    // d and j match without regard to case, and é has the same bytes on both sides.
    EXPECT_EQ(MCStrICmp(lower.c_str(), upper.c_str()), 0);
    EXPECT_NE(MCStrICmp(theEAcute, "\xC3\x89"), 0);
    // Multi-byte against single-byte: by the first bytes.
    EXPECT_GT(MCStrICmp(theEAcute, "z"), 0);
    // A text that ends first is the smaller, as in a single-byte locale.
    EXPECT_LT(MCStrICmp("ab", "abc"), 0);
    EXPECT_GT(MCStrICmp(lower.c_str(), "D"), 0);
}

TEST(StringText, StrUpperAndLowerWorkInPlace)
{
    // An array and not a pointer to a literal, because the functions write into the text they are
    // given and return that same pointer.
    char text[] = "Hello, World 42";
    EXPECT_EQ(MCStrUpper(text), text);
    EXPECT_STREQ(text, "HELLO, WORLD 42");
    EXPECT_EQ(MCStrLower(text), text);
    EXPECT_STREQ(text, "hello, world 42");
}

TEST(StringText, StrNCopyPadsWithNuls)
{
    char buffer[8];
    // The X bytes reveal which part of the buffer a call has written.
    std::memset(buffer, 'X', sizeof buffer);
    // A count of 6 writes seven bytes: three letters, padding up to the count, and a terminator.
    // The eighth byte stays X.
    MCStrNCopy(buffer, "abc", 6);
    EXPECT_EQ(std::string(buffer, 7), std::string("abc\0\0\0\0", 7));
    EXPECT_EQ(buffer[7], 'X');

    // The count excludes the terminator, so the destination needs count + 1 bytes, here 5.
    MCStrNCopy(buffer, "abcdefgh", 4);
    EXPECT_STREQ(buffer, "abcd");
    // Null is copied like empty text: three bytes of padding and the terminator.
    MCStrNCopy(buffer, nullptr, 3);
    EXPECT_EQ(std::string(buffer, 4), std::string(4, '\0'));
}

TEST_F(StringInUtf8, StrNCopyNeverSplitsACharacter)
{
    char buffer[4];
    const std::string text = std::string("a") + theEAcute;
    // Two bytes would take the a and only half of é, so é is left out and its place is filled with
    // NUL.
    MCStrNCopy(buffer, text.c_str(), 2);
    EXPECT_EQ(std::string(buffer, 3), std::string("a\0\0", 3));
    // With three bytes é fits whole, and the terminator takes the last byte of the buffer.
    MCStrNCopy(buffer, text.c_str(), 3);
    EXPECT_EQ(std::string(buffer, 4), text + '\0');
}

TEST(StringText, FormatStringFormatsAndCuts)
{
    EXPECT_EQ(Text(MCFormatString("%d-%s-%.2f", 5, "x", 1.5)), "5-x-1.50");
    EXPECT_EQ(Text(MCFormatString("\n%s%s", "a", "b")), "\nab");
    const std::string longText(2000, 'y');
    // Longer output is cut without an error to 1023 characters, which with the terminator makes
    // 1024 bytes.
    EXPECT_EQ(MCFormatString("%s", longText.c_str()).Len(), 1023u);
    MCString result("old");
    // This form replaces the old content of the string instead of appending to it.
    MCFormatString(result, "%03d", 7);
    EXPECT_EQ(Text(result), "007");
}
