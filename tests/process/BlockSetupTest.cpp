// A block setup on its own: the setup it names must exist, and it carries the
// class of that setup whatever it held before.
#include "BlockFixture.h"
#include "BROprBlkSetup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BlockSetupTest : public BlockTest {
protected:
    MCEnvelope<BROprBlkSetup> Row(std::int32_t prmSetupID) { return MCEnvelope<BROprBlkSetup>(SetupRow(prmSetupID)); }
};

TEST_F(BlockSetupTest, AValidRowCarriesTheClassOfItsSetup)
{
    const MCEnvelope<BROprBlkSetup> theRowE = Row(COLD);
    theRowE->SetSetupClassID(ID(OVEN));
    ASSERT_TRUE(theRowE->Validate()) << ErrorText(*theRowE.GetPtr());
    EXPECT_EQ(theRowE->GetSetupClassID(), ID(COOLER));
    EXPECT_STREQ(theRowE->GetSetupCode().CStr(), "BLK-COLD");
}

TEST_F(BlockSetupTest, ARowWithoutSetupIsRefusedBeforeAnythingElse)
{
    const MCEnvelope<BROprBlkSetup> theRowE(BROprBlkSetup::Create(Session()));
    try {
        theRowE->Validate();
        ADD_FAILURE() << "a row without setup passed";
    } catch (const BRErrObj& theError) {
        EXPECT_TRUE(HasMessage(theError.GetText(), BROprBlkSetup::MSG_NO_SUCH_SETUP)) << theError.GetText();
    }
}

TEST_F(BlockSetupTest, ARowOfASetupThatDoesNotExistIsRefused)
{
    const MCEnvelope<BROprBlkSetup> theRowE = Row(799999);
    EXPECT_FALSE(theRowE->Validate());
    EXPECT_TRUE(HasMessage(*theRowE.GetPtr(), BROprBlkSetup::MSG_NO_SUCH_SETUP)) << ErrorText(*theRowE.GetPtr());
}

// Two setups of one class are each valid; only the block refuses the pair.
TEST_F(BlockSetupTest, TwoSetupsOfOneClassAreEachValid)
{
    EXPECT_TRUE(Row(WARM)->Validate());
    EXPECT_TRUE(Row(HOT)->Validate());
}

} // namespace
