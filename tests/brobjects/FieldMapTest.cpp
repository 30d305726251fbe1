/*
 * Checks a hash map of field entries keyed by field name. The fixture makes a descriptor for each
 * name, keeps it alive itself, and gives the map an entry that refers to it. Lookups and iteration
 * then return entry pointers, through which the tests check the bucket order, the refusal of
 * duplicates and growth.
 */
#include "BRFieldMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Descriptors and a map of entries without values, filled by name.
class FieldMapTest : public ::testing::Test {
protected:
    // Returns the map's pointer to the new entry, or null when the name is present already. The
    // descriptor stays in itsFields in either case.
    BRFieldEntry* Insert(const std::string& prmName)
    {
        itsFields.push_back(std::make_unique<BRField>(BRField::BR_INT, prmName.c_str(), 0, "", 4, ""));
        return itsMap.Insert(std::make_unique<BRFieldEntry>(nullptr, itsFields.back().get(), 0));
    }

    std::vector<std::string> Order() const
    {
        std::vector<std::string> theNames;
        for (const BRFieldEntry* theEntryP : itsMap)
            theNames.emplace_back(theEntryP->GetName());
        return theNames;
    }

    // Declared before the map so that it is destroyed after it: the entries point to these
    // descriptors. Holding them by unique_ptr keeps their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<BRField>> itsFields;
    BRFieldMap itsMap;
};

TEST_F(FieldMapTest, HashWeighsEvenPositionsFifteenAndOddNineAsSignedBytes)
{
    EXPECT_EQ(BRFieldMap::Hash("A"), 65u * 15);
    EXPECT_EQ(BRFieldMap::Hash("AB"), 65u * 15 + 66 * 9);
    EXPECT_EQ(BRFieldMap::Hash("BA"), 66u * 15 + 65 * 9);
    // A byte above 127 counts negative.
    EXPECT_EQ(BRFieldMap::Hash("\xC3"), static_cast<std::uint32_t>(-61 * 15));
}

TEST_F(FieldMapTest, IteratesBucketByBucketAndEachChainFromItsHead)
{
    // "A" (975) and "AB" (1569) share bucket 51 of 66; "BA" (1575) is in bucket 57.
    Insert("BA");
    Insert("A");
    Insert("AB");
    // The chain of bucket 51 lists "AB" first because it was inserted after "A"; bucket 57
    // follows.
    EXPECT_EQ(Order(), (std::vector<std::string>{"AB", "A", "BA"}));
}

TEST_F(FieldMapTest, ANamePresentAlreadyIsNotInserted)
{
    BRFieldEntry* theFirstP = Insert("CODE");
    EXPECT_EQ(Insert("CODE"), nullptr);
    EXPECT_EQ(itsMap.size(), 1u);
    EXPECT_EQ(itsMap.Find("CODE"), theFirstP);
    EXPECT_EQ(itsMap.Find("code"), nullptr);
}

TEST_F(FieldMapTest, GrowsPastThreeQuartersToTwiceTheBucketsPlusOne)
{
    for (int theIndex = 0; theIndex < 49; ++theIndex)
        Insert("FIELD" + std::to_string(theIndex));
    // 49 entries stay below 49.5, three quarters of 66. The 50th passes it and the map goes to 133
    // buckets; the 100th passes 99.75 and it goes to 267.
    EXPECT_EQ(itsMap.BucketCount(), 66u);
    Insert("FIELD49");
    EXPECT_EQ(itsMap.BucketCount(), 133u);
    for (int theIndex = 50; theIndex < 100; ++theIndex)
        Insert("FIELD" + std::to_string(theIndex));
    EXPECT_EQ(itsMap.BucketCount(), 267u);
    EXPECT_EQ(itsMap.size(), 100u);
    for (int theIndex = 0; theIndex < 100; ++theIndex)
        EXPECT_NE(itsMap.Find(("FIELD" + std::to_string(theIndex)).c_str()), nullptr) << theIndex;
}

TEST_F(FieldMapTest, AfterGrowthTheOrderStillFollowsTheBucketRule)
{
    for (int theIndex = 0; theIndex < 60; ++theIndex)
        Insert("F" + std::to_string(theIndex));
    std::size_t thePreviousBucket = 0;
    for (const BRFieldEntry* theEntryP : itsMap) {
        // The same rule as the map's own placing: "F1" hashes to 70 * 15 + 49 * 9 = 1491, which is
        // bucket 28 of 133.
        const std::size_t theBucket = (BRFieldMap::Hash(theEntryP->GetName()) & 0x7FFFFFFF) % itsMap.BucketCount();
        EXPECT_GE(theBucket, thePreviousBucket) << theEntryP->GetName();
        thePreviousBucket = theBucket;
    }
    // The loop above would not notice an entry lost in growth, since the rest would still be in
    // order; the count does.
    EXPECT_EQ(Order().size(), 60u);
}

} // namespace
