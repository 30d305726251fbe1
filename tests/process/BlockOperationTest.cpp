// A block's operation row as an object: its values when new, the change flag
// that tells the process its MOs need a look, and its copies.
#include "BROprBlkOpr.h"
#include "ProcessFixture.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

class BlockOperationTest : public ProcessTest {
protected:
    // Each call gives a separate, unposted row that still has the values set at creation, which
    // the tests below take as their starting point.
    MCEnvelope<BROprBlkOpr> NewRow()
    {
        MCEnvelope<BROprBlkOpr> theRowE(BROprBlkOpr::Create(Session()));
        EXPECT_FALSE(theRowE.IsNull());
        return theRowE;
    }
};

// Two different defaults are at work: the object itself starts with the flag on, while the default
// reported for the field is 0. Starting theDefault at -1 shows that the 0 was really written by
// the call.
TEST_F(BlockOperationTest, ANewRowTakesItsRejectsFromTheOperationThoughClientsAreToldFalse)
{
    const MCEnvelope<BROprBlkOpr> theRowE = NewRow();
    EXPECT_TRUE(theRowE->UsesOprRejects());
    std::int32_t theDefault = -1;
    theRowE->GetBRFieldDefaultValue("UseOprRejects", &theDefault);
    EXPECT_EQ(theDefault, 0);
    EXPECT_DOUBLE_EQ(theRowE->GetRejectMultiplier(), 1.0);
    EXPECT_FALSE(theRowE->IsIDBased());
    EXPECT_TRUE(theRowE->GetID().IsNull());
}

TEST_F(BlockOperationTest, TheChangeFlagRisesOnADifferentValueOnly)
{
    const MCEnvelope<BROprBlkOpr> theRowE = NewRow();
    // A new row already has no start date, the flag 1 and the multiplier 1.0, so setting these
    // again changes nothing and must leave the flag down.
    const std::time_t theNoDate = 0;
    ASSERT_TRUE(theRowE->SetBRFieldValue("EffecStartDate", &theNoDate));
    const std::int32_t theSameFlag = 1;
    ASSERT_TRUE(theRowE->SetBRFieldValue("UseOprRejects", &theSameFlag));
    const double theSameMultiplier = 1.0;
    ASSERT_TRUE(theRowE->SetBRFieldValue("RejectMultiplier", &theSameMultiplier));
    const std::int32_t thePriority = 4;
    ASSERT_TRUE(theRowE->SetBRFieldValue("Priority", &thePriority));
    EXPECT_FALSE(theRowE->IsEvalMO()) << "the values it held, and the priority";
    const std::time_t theStart = 1767225600;
    ASSERT_TRUE(theRowE->SetBRFieldValue("EffecStartDate", &theStart));
    EXPECT_TRUE(theRowE->IsEvalMO());
    // Lowered again so that the last check can only be met by the change of RejectConstant.
    theRowE->ClearEvalMO();
    const double theConstant = 0.5;
    ASSERT_TRUE(theRowE->SetBRFieldValue("RejectConstant", &theConstant));
    EXPECT_TRUE(theRowE->IsEvalMO());
}

TEST_F(BlockOperationTest, AWholeCopyCarriesEveryStoredValueButNotTheFlag)
{
    const MCEnvelope<BROprBlkOpr> theRowE = NewRow();
    ASSERT_TRUE(theRowE->SetFieldValueAsString("OperationID", "700001"));
    ASSERT_TRUE(theRowE->SetFieldValueAsString("OperationBlockID", "700002"));
    ASSERT_TRUE(theRowE->SetFieldValueAsString("Priority", "3"));
    // Differs from the 1 of a new row, so the copy's value must come from the original, and it
    // also raises the change flag.
    ASSERT_TRUE(theRowE->SetFieldValueAsString("UseOprRejects", "0"));
    // The original's flag has to be up, otherwise the lowered flag of the copy would show nothing.
    ASSERT_TRUE(theRowE->IsEvalMO());
    MCEnvelope<BRAPIObj> theCopyE;
    theRowE->GenericClone(theCopyE, true, MCEnvelope<BRAPIObj>(), true);
    ASSERT_FALSE(theCopyE.IsNull());
    const MCEnvelope<BROprBlkOpr> theCopyRowE(theCopyE);
    EXPECT_NE(theCopyRowE.GetPtr(), theRowE.GetPtr());
    EXPECT_EQ(theCopyRowE->GetOperationID(), ID(700001));
    EXPECT_EQ(theCopyRowE->GetOperationBlockID(), ID(700002));
    EXPECT_EQ(theCopyRowE->GetPriority(), 3);
    EXPECT_FALSE(theCopyRowE->UsesOprRejects());
    EXPECT_FALSE(theCopyRowE->IsEvalMO());
}

} // namespace
