/*
 * Checks that a record packed into compressed form unpacks to the same bytes. RoundTrip does both
 * steps, and the tests feed it hand-made runs of zeros and random data.
 */
#include "BRPackedRecord.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

// The output starts filled with 0xA5, so a byte that Unpack fails to write, a zero above all,
// shows up as a difference.
std::vector<unsigned char> RoundTrip(const std::vector<unsigned char>& prmBytes)
{
    BRPackedRecord theRecord;
    theRecord.Pack(prmBytes.data(), prmBytes.size());
    std::vector<unsigned char> theOut(prmBytes.size(), 0xA5);
    theRecord.Unpack(theOut.data(), theOut.size());
    return theOut;
}

// Each pair is a count and a byte: {3, 0}, {1, 2} gives 0, 0, 0, 2.
std::vector<unsigned char> Bytes(std::initializer_list<std::pair<std::size_t, unsigned char>> prmRuns)
{
    std::vector<unsigned char> theBytes;
    for (const auto& [theCount, theByte] : prmRuns)
        theBytes.insert(theBytes.end(), theCount, theByte);
    return theBytes;
}

TEST(PackedRecordTest, EveryShapeOfZeroRunsUnpacksToTheSameBytes)
{
    const std::vector<std::pair<std::string, std::vector<unsigned char>>> theCases{
        {"one zero", Bytes({{1, 0}})},
        {"one byte", Bytes({{1, 7}})},
        {"all zeros, a run past one count byte", Bytes({{3100, 0}})},
        {"no zeros", Bytes({{300, 0xFF}})},
        {"zero runs too short to count", Bytes({{1, 1}, {3, 0}, {1, 2}, {1, 0}, {2, 3}})},
        {"leading and trailing runs", Bytes({{40, 0}, {5, 'x'}, {200, 0}})},
        {"a record: numbers, a short text, long empty texts",
         Bytes({{8, 0}, {3, 0xFF}, {1, 0x7F}, {12, 'A'}, {2001, 0}, {4, 0x40}, {251, 0}, {1, 1}})},
    };
    for (const auto& [theName, theBytes] : theCases)
        EXPECT_EQ(RoundTrip(theBytes), theBytes) << theName;
}

TEST(PackedRecordTest, RandomRecordsWithSparseBytesUnpackUnchanged)
{
    // The fixed seed gives the same records on each run, so a failing round can be repeated.
    std::mt19937 theRandom(76);
    for (int theRound = 0; theRound < 200; ++theRound) {
        std::vector<unsigned char> theBytes(1 + theRandom() % 4000, 0);
        // A density of 1 draws every byte at random; with 8 about one byte in eight is drawn and
        // the others are zero, which makes long runs.
        const unsigned theDensity = 1 + theRandom() % 8;
        for (unsigned char& theByte : theBytes)
            theByte = theRandom() % theDensity == 0 ? static_cast<unsigned char>(theRandom()) : 0;
        ASSERT_EQ(RoundTrip(theBytes), theBytes) << "round " << theRound;
    }
}

TEST(PackedRecordTest, AnEmptyRecordKeepsNothingUntilPackedAndAfterClear)
{
    BRPackedRecord theRecord;
    EXPECT_TRUE(theRecord.IsEmpty());
    const std::vector<unsigned char> theBytes(64, 0);
    theRecord.Pack(theBytes.data(), theBytes.size());
    // Even a record of nothing but zeros counts as kept once it is packed; only Clear empties it
    // again.
    EXPECT_FALSE(theRecord.IsEmpty());
    theRecord.Clear();
    EXPECT_TRUE(theRecord.IsEmpty());
}

} // namespace
