// A resource's record: every field stored and read back, its defaults, its
// text in the object log and its look-up by ID.
#include "ResourceFixture.h"

#include "MCOREstring.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The expected numbers repeat those in SetEveryNumber, so a value changed there must be changed
// here too. They are mostly distinct, which helps to show two columns that have been swapped.
TEST_F(ResourceTest, EveryFieldReadsBackAsStoredWithTheWholeLocation)
{
    MCEnvelope<BRResource> theResourceE = NewResource("TRS1");
    BRResourceStruct& theRecord = theResourceE->Record();
    std::strcpy(theRecord.Name, "Press one");
    // This makes 2000 characters, 1999 times L and a closing Z, so losing even the last character
    // shows in the comparison.
    const std::string theLocation = std::string(1999, 'L') + "Z";
    std::strcpy(theRecord.Location, theLocation.c_str());
    SetEveryNumber(theRecord);
    theResourceE->Note().SetText("resource note", Session());
    ASSERT_TRUE(Saved(*theResourceE.GetPtr()));

    const MCEnvelope<BRResource> theReadE = Reread(theResourceE->GetID());
    ASSERT_FALSE(theReadE.IsNull());
    const BRResourceStruct& theRead = theReadE->Record();
    EXPECT_STREQ(theRead.Code, "TRS1");
    EXPECT_STREQ(theRead.Name, "Press one");
    EXPECT_EQ(std::string(theRead.Location), theLocation);
    EXPECT_EQ(theRead.TechnologyID.Value(), 17);
    // These three IDs were never set; they must come back as null and not as 0.
    EXPECT_TRUE(theRead.WorkCenterID.IsNull());
    EXPECT_TRUE(theRead.CalendarID.IsNull());
    EXPECT_TRUE(theRead.RscModelID.IsNull());
    EXPECT_DOUBLE_EQ(theRead.HourlyStdCost, 12.5);
    EXPECT_EQ(theRead.DynamicBuffer, 3);
    EXPECT_DOUBLE_EQ(theRead.LossWeight, 0.5);
    EXPECT_EQ(theRead.Experience, 4);
    EXPECT_EQ(theRead.RscType, 0);
    EXPECT_EQ(theRead.BatchingMaxCap, 9);
    EXPECT_EQ(theRead.BatchingMinCap, 2);
    EXPECT_DOUBLE_EQ(theRead.SetupWeight, 2.25);
    EXPECT_DOUBLE_EQ(theRead.GradationWeight, 3.5);
    EXPECT_DOUBLE_EQ(theRead.SetupProdRatio, 0.75);
    EXPECT_EQ(theRead.LevelConstraint, 0);
    EXPECT_EQ(theRead.ToolUse, 2);
    EXPECT_EQ(theRead.ToolMaxUse, 40);
    EXPECT_EQ(theRead.ToolRework, 6);
    EXPECT_EQ(theRead.ToolSchConstraint, 0);
    EXPECT_EQ(theRead.ToolActive, 0);
    EXPECT_EQ(theRead.InfiniteCapacity, 1);
    // The test sets no creation date, so a value other than 0 shows that it was filled in on the
    // way to the database or back.
    EXPECT_NE(theRead.CreationDate, 0);
    theReadE->Note().Load(Session());
    EXPECT_STREQ(theReadE->Note().GetText().CStr(), "resource note");
}

// Asking for INV_ID gives a new object without an ID instead of a null envelope. Its type is -1,
// which is why NewResource sets a type of its own.
TEST_F(ResourceTest, ANewResourceHasTheDefaults)
{
    const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(SQLNullableLong(INV_ID), Session());
    ASSERT_FALSE(theResourceE.IsNull());
    const BRResourceStruct& theRecord = theResourceE->Record();
    EXPECT_TRUE(theResourceE->GetID().IsNull());
    EXPECT_EQ(theRecord.RscType, -1);
    EXPECT_DOUBLE_EQ(theRecord.LossWeight, 1.0);
    EXPECT_DOUBLE_EQ(theRecord.SetupWeight, 1.0);
    EXPECT_DOUBLE_EQ(theRecord.GradationWeight, 1.0);
    EXPECT_EQ(theRecord.BatchingMaxCap, 1);
    EXPECT_EQ(theRecord.BatchingMinCap, 1);
    EXPECT_EQ(theRecord.LevelConstraint, 1);
    EXPECT_EQ(theRecord.ToolSchConstraint, 1);
    EXPECT_EQ(theRecord.ToolActive, 1);
    EXPECT_EQ(theRecord.InfiniteCapacity, 0);
    // The first object is still held, so its address cannot be reused: different pointers mean
    // that each call makes its own object and none is shared through the cache.
    EXPECT_NE(theResourceE.GetPtr(), BRResource::GetByID(SQLNullableLong(INV_ID), Session()).GetPtr());
}

// Unlike INV_ID, an ordinary ID that has no row gives a null envelope, which callers must test
// before they use it.
TEST_F(ResourceTest, AnIDWithoutARowGivesNoResource)
{
    EXPECT_TRUE(BRResource::GetByID(SQLNullableLong(999999001), Session()).IsNull());
}

TEST_F(ResourceTest, ToolReworkTakesParameter136OnceTheResourceHasItsSession)
{
    // The number is looked up by name, but the fixture puts back only 78 and 136, so the cleanup
    // relies on the name standing for 136.
    SetParameter(SysParamNumber("MOD_ToolRework"), 5);
    const MCEnvelope<BRResource> theResourceE(BRResource::Create(Session()));
    // The parameter is already 5, yet Create leaves the field at 0; it is InitAttributes that
    // takes the value over.
    EXPECT_EQ(theResourceE->Record().ToolRework, 0);
    theResourceE->InitAttributes();
    EXPECT_EQ(theResourceE->Record().ToolRework, 5);
}

TEST_F(ResourceTest, TheLogTextIsTheCodeAndTheNameWhenThereIsOne)
{
    const MCEnvelope<BRResource> theResourceE = NewResource("TRS2");
    MCString theText;
    theResourceE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "TRS2");
    std::strcpy(theResourceE->Record().Name, "Lathe");
    // The same string is passed again, so the exact match also shows that the call replaces the
    // old text and does not append to it.
    theResourceE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "TRS2 | Lathe");
}

} // namespace
