/*
 * Checks field descriptors, the entries made from them and the table that holds a class's
 * descriptors. A descriptor takes its default as a number or a text, which must suit its kind, and
 * gives it back as text. Names are stored in upper case, so lookups can ignore letter case.
 */
#include "BRFieldEntry.h"
#include "BRFieldTable.h"
#include "MCOREexception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string DefaultText(const BRField& prmField)
{
    return prmField.GetDefaultAsString().CStr();
}

TEST(FieldTest, DefaultsReadAsTextByTheirKind)
{
    EXPECT_EQ(DefaultText(BRField(BRField::BR_BOOL, "Flag", 0, "", 4, "")), "FALSE");
    EXPECT_EQ(DefaultText(BRField(BRField::BR_BOOL, "Flag", 1, "", 4, "")), "TRUE");
    EXPECT_EQ(DefaultText(BRField(BRField::BR_DATETIME, "When", 0, "", 4, "")), "0");
    EXPECT_EQ(DefaultText(BRField(BRField::BR_ID, "ItemID", -1, "", 4, "")), "-1");
    // A whole number is accepted as the default of a double and reads back with six decimals; the
    // reverse, a double for an integer field, is refused in the next test.
    EXPECT_EQ(DefaultText(BRField(BRField::BR_DOUBLE, "Rate", 1, "", 4, "")), "1.000000");
    EXPECT_EQ(DefaultText(BRField(BRField::BR_QTY, "Qty", 2.5, "", 4, "")), "2.500000");
    // -1 becomes the largest 32-bit unsigned value, 4294967295.
    EXPECT_EQ(DefaultText(BRField(BRField::BR_ULONG, "Size", -1, "", 4, "")), "4294967295");
    EXPECT_EQ(DefaultText(BRField(BRField::BR_STRING, "Code", "ABC", "", 21, "")), "ABC");
    EXPECT_EQ(DefaultText(BRField(BRField::BR_VECTOR, "Lines", 0, "", 4, "Line")), "");
}

TEST(FieldTest, ADefaultOfTheWrongKindIsAnAssertionAndLeavesNone)
{
    // The three mismatches are a number for a text, a text for a number, and a double for an
    // integer.
    EXPECT_THROW(BRField(BRField::BR_STRING, "Code", 5, "", 21, ""), MCException);
    EXPECT_THROW(BRField(BRField::BR_INT, "Count", "5", "", 4, ""), MCException);
    EXPECT_THROW(BRField(BRField::BR_INT, "Count", 5.0, "", 4, ""), MCException);
}

TEST(FieldTest, TheNameIsStoredInUpperCaseAndComparedInAnyCase)
{
    const BRField theField(BRField::BR_ID, "ItemID", -1, "", 4, "");
    EXPECT_STREQ(theField.GetName(), "ITEMID");
    EXPECT_TRUE(theField.IsNamed("itemid"));
    EXPECT_TRUE(theField.IsNamed("ItemID"));
    EXPECT_FALSE(theField.IsNamed("Item"));
    // An empty name is an error of the caller, not just a name that does not match.
    EXPECT_THROW(theField.IsNamed(""), MCException);
}

TEST(FieldTest, SkipTablePrefixKeepsWhatFollowsTheFirstPoint)
{
    EXPECT_STREQ(SkipTablePrefix("CODE"), "CODE");
    EXPECT_STREQ(SkipTablePrefix("M_ITEM.CODE"), "CODE");
    // Only the part up to the first point is dropped, so later points stay in the name.
    EXPECT_STREQ(SkipTablePrefix("A.B.C"), "B.C");
}

TEST(FieldTest, ABooleanEntryAlwaysHasAValueList)
{
    const BRField theBoolean(BRField::BR_BOOL, "Active", 1, "", 4, "");
    const BRField theInteger(BRField::BR_INT, "Count", 0, "", 4, "");
    // The two entries are built alike except for their descriptors, so the flag follows from the
    // boolean kind.
    EXPECT_TRUE(BRFieldEntry(nullptr, &theBoolean, 0).HasFlag(BRFieldEntry::VALUE_LIST));
    EXPECT_FALSE(BRFieldEntry(nullptr, &theInteger, 0).HasFlag(BRFieldEntry::VALUE_LIST));
}

TEST(FieldTest, AClassTableHoldsOneHundredDescriptorsAndNoMore)
{
    BRFieldTable theTable;
    for (int theIndex = 0; theIndex < 100; ++theIndex) {
        const std::string theName = "F" + std::to_string(theIndex);
        ASSERT_NE(theTable.Add(std::make_unique<BRField>(BRField::BR_INT, theName.c_str(), 0, "", 4, "")), nullptr);
    }
    EXPECT_EQ(theTable.Count(), 100u);
    // The 101st descriptor throws, and the table keeps the 100 it has.
    EXPECT_THROW(theTable.Add(std::make_unique<BRField>(BRField::BR_INT, "F100", 0, "", 4, "")), MCException);
    EXPECT_EQ(theTable.Count(), 100u);
    theTable.DeleteAll();
    EXPECT_EQ(theTable.Count(), 0u);
}

} // namespace
