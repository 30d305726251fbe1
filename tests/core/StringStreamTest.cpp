/*
 * Checks that MCStringStream formats like a standard output stream while collecting the text in an
 * MCString of its own. Str() gives access to that string, so its length, capacity and growth can
 * be checked between writes.
 */
#include "MCOREstring.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <string>

TEST(StringStream, CollectsEverythingWrittenIntoOneString)
{
    MCStringStream stream;
    stream << "MO " << 42 << ':' << std::setw(5) << 3.5 << ", " << MCString("done");
    // setw(5) pads 3.5 to two spaces and three characters: 6 + 5 + 2 + 4 = 17.
    EXPECT_STREQ(stream.Str().CStr(), "MO 42:  3.5, done");
    EXPECT_EQ(stream.Str().Len(), 17u);
}

TEST(StringStream, StartsEmptyWithoutABuffer)
{
    MCStringStream stream;
    EXPECT_EQ(stream.Str().Len(), 0u);
    EXPECT_EQ(stream.Str().Capacity(), 0u);
    EXPECT_STREQ(stream.Str().CStr(), "");
}

TEST(StringStream, StrIsTheStringInsideTheStream)
{
    MCStringStream stream;
    // Taken before anything is written; later text must show through this same reference, and
    // flush must neither clear it nor fail.
    const MCString& text = stream.Str();
    stream << "a";
    stream.flush();
    EXPECT_TRUE(stream.good());
    stream << "b";
    EXPECT_EQ(&text, &stream.Str());
    EXPECT_STREQ(text.CStr(), "ab");
}

TEST(StringStream, GrowsByTheStringRule)
{
    MCStringStream stream;
    // 15 characters and the terminator just fill 16 bytes; one more doubles the buffer to 32.
    stream << std::string(15, 'x');
    EXPECT_EQ(stream.Str().Capacity(), 16u);
    stream << 'y';
    EXPECT_EQ(stream.Str().Capacity(), 32u);
    const std::string longText(1000, 'z');
    stream << longText;
    EXPECT_EQ(stream.Str().Len(), 1016u);
    // 1016 characters and a terminator need 1017 bytes, more than twice 32, so the capacity is the
    // next multiple of 16.
    EXPECT_EQ(stream.Str().Capacity(), 1024u);
    EXPECT_EQ(std::string(stream.Str().CStr()), std::string(15, 'x') + "y" + longText);
}

TEST(StringStream, KeepsNulCharacters)
{
    MCStringStream stream;
    stream << 'a' << '\0' << 'b';
    EXPECT_EQ(stream.Str().Len(), 3u);
    // Both strings are given their length, as a plain C string would end at the NUL.
    EXPECT_EQ(std::string(stream.Str().CStr(), 3), std::string("a\0b", 3));
}
