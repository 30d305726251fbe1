/*
 * Checks a hash index that maps names to row numbers. The fixture stores each name in a deque,
 * hands the index a pointer to it with its position as the row, and turns the index's row order
 * back into names. The tests then cover the hash, the order within and between buckets, repeated
 * names and growth.
 */
#include "BRFieldIndex.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Names given rows in the order they are inserted.
class FieldIndexTest : public ::testing::Test {
protected:
    // The name is stored before the index sees it, so a refused duplicate still uses up a row, and
    // later rows keep matching their positions.
    bool Insert(const std::string& prmName)
    {
        itsNames.push_back(prmName);
        return itsIndex.Insert(itsNames.back().c_str(), itsNames.size() - 1);
    }

    std::vector<std::string> Order() const
    {
        std::vector<std::string> theNames;
        for (const std::size_t theRow : itsIndex.Order())
            theNames.push_back(itsNames[theRow]);
        return theNames;
    }

    // Stable addresses: the index keeps the names' pointers.
    std::deque<std::string> itsNames;
    BRFieldIndex itsIndex;
};

TEST_F(FieldIndexTest, HashWeighsEvenPositionsFifteenAndOddNineAsSignedBytes)
{
    EXPECT_EQ(BRFieldIndex::Hash("A"), 65u * 15);
    EXPECT_EQ(BRFieldIndex::Hash("AB"), 65u * 15 + 66 * 9);
    EXPECT_EQ(BRFieldIndex::Hash("BA"), 66u * 15 + 65 * 9);
    // A byte above 127 counts negative.
    EXPECT_EQ(BRFieldIndex::Hash("\xC3"), static_cast<std::uint32_t>(-61 * 15));
}

TEST_F(FieldIndexTest, ListsBucketByBucketAndEachChainFromItsHead)
{
    // "A" (975) and "AB" (1569) share bucket 51 of 66; "BA" (1575) is in bucket 57.
    Insert("BA");
    Insert("A");
    Insert("AB");
    // 975 and 1569 both leave 51 when divided by 66, and 1575 leaves 57. "AB" comes before "A"
    // because a later name goes to the head of its chain.
    EXPECT_EQ(Order(), (std::vector<std::string>{"AB", "A", "BA"}));
}

TEST_F(FieldIndexTest, ANamePresentAlreadyKeepsItsFirstRow)
{
    EXPECT_TRUE(Insert("CODE"));
    EXPECT_FALSE(Insert("CODE"));
    EXPECT_EQ(itsIndex.size(), 1u);
    // The second call offered row 1, but the index still answers with row 0.
    EXPECT_EQ(itsIndex.Find("CODE"), 0u);
    EXPECT_EQ(itsIndex.Find("code"), std::nullopt);
    EXPECT_EQ(itsIndex.Order(), std::vector<std::size_t>{0});
}

TEST_F(FieldIndexTest, GrowsPastThreeQuartersToTwiceTheBucketsPlusOne)
{
    for (int theIndex = 0; theIndex < 49; ++theIndex)
        Insert("FIELD" + std::to_string(theIndex));
    // Three quarters of 66 is 49.5, so 49 names fit and the 50th brings 2 * 66 + 1 = 133 buckets.
    // Three quarters of 133 is 99.75, so the 100th name brings 267.
    EXPECT_EQ(itsIndex.BucketCount(), 66u);
    Insert("FIELD49");
    EXPECT_EQ(itsIndex.BucketCount(), 133u);
    for (int theIndex = 50; theIndex < 100; ++theIndex)
        Insert("FIELD" + std::to_string(theIndex));
    EXPECT_EQ(itsIndex.BucketCount(), 267u);
    EXPECT_EQ(itsIndex.size(), 100u);
    for (int theIndex = 0; theIndex < 100; ++theIndex)
        EXPECT_EQ(itsIndex.Find(("FIELD" + std::to_string(theIndex)).c_str()), static_cast<std::size_t>(theIndex))
            << theIndex;
}

TEST_F(FieldIndexTest, AfterGrowthTheOrderStillFollowsTheBucketRule)
{
    for (int theIndex = 0; theIndex < 60; ++theIndex)
        Insert("F" + std::to_string(theIndex));
    std::size_t thePreviousBucket = 0;
    for (const std::string& theName : Order()) {
        // For example "F0" hashes to 70 * 15 + 48 * 9 = 1482, which is bucket 19 of 133. Names in
        // one chain give equal buckets, so the order may repeat a bucket but not go back.
        const std::size_t theBucket = (BRFieldIndex::Hash(theName.c_str()) & 0x7FFFFFFF) % itsIndex.BucketCount();
        EXPECT_GE(theBucket, thePreviousBucket) << theName;
        thePreviousBucket = theBucket;
    }
    EXPECT_EQ(Order().size(), 60u);
}

} // namespace
