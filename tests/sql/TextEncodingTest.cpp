// The text that the databases hold: well-formed UTF-8 only, and where it is
// not, the first byte that is not.
#include "SQLTextEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// The expected value is a zero-based byte offset, and an empty optional means the whole text is
// well-formed.
struct EncodingCase {
    const char* itsName;
    const char* itsText;
    std::optional<std::size_t> itsFirstBadByte;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; a failure then shows the case's name.
void PrintTo(const EncodingCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class TextEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(TextEncodingTest, FindsTheFirstByteThatIsNotUTF8)
{
    EXPECT_EQ(FirstByteNotUTF8(GetParam().itsText), GetParam().itsFirstBadByte);
}

// A sequence that breaks off is reported at its lead byte, not where the break shows: "\xe2\x82 x"
// gives 0 although the blank stands at 2, and "BAD\xc3" gives 3, not the length 4. The names
// become parts of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextEncodingTest,
    ::testing::Values(EncodingCase{"Empty", "", std::nullopt}, EncodingCase{"Ascii", "Kilogram, 1000", std::nullopt},
                      EncodingCase{"TwoThreeAndFourBytes", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\xa7", std::nullopt},
                      EncodingCase{"LastCodePoint", "\xf4\x8f\xbf\xbf", std::nullopt},
                      EncodingCase{"LoneByteFF", "bad \xff end", 4}, EncodingCase{"LoneContinuation", "a\x80", 1},
                      EncodingCase{"CutAtTheEnd", "BAD\xc3", 3}, EncodingCase{"CutBeforeABlank", "\xe2\x82 x", 0},
                      EncodingCase{"OverlongSlash", "\xc0\xaf", 0}, EncodingCase{"OverlongThreeBytes", "\xe0\x80\xaf", 0},
                      EncodingCase{"Surrogate", "ok \xed\xa0\x80", 3}, EncodingCase{"BeyondU10FFFF", "\xf4\x90\x80\x80", 0},
                      EncodingCase{"LeadF5", "\xf5\x80\x80\x80", 0}),
    [](const ::testing::TestParamInfo<EncodingCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

} // namespace
