// The rows that tie setups to resources: the class of a resource's current
// setup, and how the default durations of a resource are stored.
#include "SetupFixture.h"

#include "DBTransaction.h"
#include "DefRscSetup.h"
#include "RscSetup.h"

#include <gtest/gtest.h>

namespace {

class SetupTableRowsTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // The setup is put in the second class, so a class read from it (910002) cannot be
        // mistaken for the 910001 that a test sets by hand.
        WriteSetup(SETUP_ID, OTHER_CLASS_ID, "TSUPROW");
        WriteResource();
    }

    // The row is only filled in memory; a test that wants it stored must post it.
    MCEnvelope<RscSetup> CurrentSetup(std::int32_t prmSetupID)
    {
        MCEnvelope<RscSetup> theRowE(RscSetup::Create(Session()));
        theRowE->SetSetupID(SQLNullableLong(prmSetupID));
        theRowE->SetResourceID(SQLNullableLong(RESOURCE_ID));
        return theRowE;
    }

    static constexpr std::int32_t SETUP_ID = 910501;
};

TEST_F(SetupTableRowsTest, ACurrentSetupTakesTheClassOfItsSetupOnce)
{
    const MCEnvelope<RscSetup> theRowE = CurrentSetup(SETUP_ID);
    char theField[20] = {};
    ASSERT_TRUE(theRowE->GetFieldValueAsString("SetupClassID", theField, sizeof(theField)));
    EXPECT_STREQ(theField, "-1") << "not read before it is asked for";
    // The getter looks up the setup's class and keeps it in the row, as the field read after it
    // shows: "-1" before, "910002" now.
    EXPECT_EQ(theRowE->GetSetupClassID().Value(), OTHER_CLASS_ID);
    ASSERT_TRUE(theRowE->GetFieldValueAsString("SetupClassID", theField, sizeof(theField)));
    EXPECT_STREQ(theField, "910002");

    const MCEnvelope<RscSetup> theGivenE = CurrentSetup(SETUP_ID);
    // This is not the class of the setup, so getting it back proves that a class already set is
    // not looked up again.
    ASSERT_TRUE(theGivenE->SetFieldValueAsString("SetupClassID", "910001"));
    EXPECT_EQ(theGivenE->GetSetupClassID().Value(), CLASS_ID) << "a class set through the field is kept";
    // With no setup there is nothing to look up, and the class stays null without an error.
    EXPECT_TRUE(CurrentSetup(INV_ID)->GetSetupClassID().IsNull());
}

TEST_F(SetupTableRowsTest, ACurrentSetupOfASetupThatIsGoneIsRefusedWith100087)
{
    // No setup with ID 910599 is written here.
    const MCEnvelope<RscSetup> theRowE = CurrentSetup(910599);
    EXPECT_THROW(theRowE->GetSetupClassID(), BRErrObj);
    // The error is thrown to the caller and also left on the row itself.
    EXPECT_TRUE(HasMessage(*theRowE.GetPtr(), BRDBBaseObj::MSG_OBJECT_NOT_FOUND)) << ErrorText(*theRowE.GetPtr());
}

TEST_F(SetupTableRowsTest, CurrentAndDefaultRowsAreStoredAsGiven)
{
    MCEnvelope<RscSetup> theCurrentE = CurrentSetup(SETUP_ID);
    theCurrentE->SetFollowupDate(1773136800);
    const MCEnvelope<BRAPIObj> theDefaultE = DefRscSetup::Create(Session());
    // Only the setup and the resource are given; both durations stay unset and must arrive as
    // NULL, not as 0 or -1.
    ASSERT_TRUE(theDefaultE->SetFieldValueAsString("SetupID", "910501"));
    ASSERT_TRUE(theDefaultE->SetFieldValueAsString("ResourceID", "910101"));
    auto& theDefault = static_cast<DefRscSetup&>(*theDefaultE.GetPtr());
    // Both rows are posted in one transaction, and its commit comes before the tables are read.
    DBTransaction theScope(Session());
    ASSERT_TRUE(theCurrentE->Post());
    ASSERT_TRUE(theDefault.Post());
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Count("M_RSCSETUP", "SETUPID", SQLNullableLong(SETUP_ID)), "1\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_DEFRSCSETUP WHERE SETUPID = 910501 AND RESOURCEID = 910101"
                   " AND DEFDURATIONFROM IS NULL AND DEFDURATIONTO IS NULL"),
              "1\n")
        << "no default duration of its own is NULL";
}

} // namespace
