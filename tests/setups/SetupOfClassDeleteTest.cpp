// A setup class and its setups: the class counts them again after a setup's
// row is gone, and its delete takes each setup through the setup's own
// delete, so that a setup's refusal refuses the class's delete.
#include "SetupFixture.h"

#include "BRSetupClass.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two saved setups in one class, with one dependent row each way: a duration that starts at the
// second and ends at the first, and a resource's specific setup that names the first.
class SetupOfClassDeleteTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        WriteResource();
        itsFirstE = NewSetup("TSUPFIRST");
        // The first setup must be saved before the second is filled, because the second's duration
        // needs its ID.
        ASSERT_TRUE(Saved(*itsFirstE.GetPtr()));
        itsSecondE = NewSetup("TSUPSECOND");
        AddDuration(*itsSecondE.GetPtr(), itsFirstE->GetID(), SQLNullableLong(RESOURCE_ID), 20);
        ASSERT_TRUE(Saved(*itsSecondE.GetPtr()));
        Rows("INSERT INTO M_RSCSPECIFICSETUP (SETUPID, RESOURCEID) VALUES (" + Text(itsFirstE->GetID()) + ", "
             + std::to_string(RESOURCE_ID) + ")");
    }

    MCEnvelope<BRSetupClass> TheClass() { return BRSetupClass::GetByID(SQLNullableLong(CLASS_ID), Session()); }
    // Four counts, one a line: the class, its setups, the durations from the second setup and the
    // specific rows of the first. Untouched this is "1\n2\n1\n1\n".
    std::string Left()
    {
        return Rows("SELECT COUNT(*) FROM M_SETUPCLASS WHERE SETUPCLASSID = 910001")
               + Rows("SELECT COUNT(*) FROM M_SETUP WHERE SETUPCLASSID = 910001")
               + Rows("SELECT COUNT(*) FROM M_SETUPDURATION WHERE SETUPFROMID = " + Text(itsSecondE->GetID()))
               + Rows("SELECT COUNT(*) FROM M_RSCSPECIFICSETUP WHERE SETUPID = " + Text(itsFirstE->GetID()));
    }

    MCEnvelope<BRSetup> itsFirstE;
    MCEnvelope<BRSetup> itsSecondE;
};

TEST_F(SetupOfClassDeleteTest, AClassCountsItsSetupsAgainOnceASetupsRowIsGone)
{
    EXPECT_EQ(Rows("SELECT STATECOUNT FROM M_SETUPCLASS WHERE SETUPCLASSID = 910001"), "2\n");
    // The duration goes before the setup that it names.
    Rows("DELETE FROM M_SETUPDURATION WHERE SETUPFROMID = " + Text(itsSecondE->GetID()));
    Rows("DELETE FROM M_SETUP WHERE SETUPID = " + Text(itsSecondE->GetID()));
    MCEnvelope<BRSetupClass> theClassE = BRSetupClass::GetByID(SQLNullableLong(CLASS_ID), Reader());
    ASSERT_FALSE(theClassE.IsNull());
    // Nothing in the class is changed; the post alone brings the count from 2 down to 1.
    EXPECT_TRUE(theClassE->Post(0)) << ErrorText(*theClassE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(Rows("SELECT STATECOUNT FROM M_SETUPCLASS WHERE SETUPCLASSID = 910001"), "1\n");
}

TEST_F(SetupOfClassDeleteTest, AClassIsNotDeletedWhileOneOfItsSetupsRefuses)
{
    // Only the second setup is needed by a block. The first could be deleted by itself, so the
    // full counts at the end show that the refusal keeps it as well.
    WriteBlockNeeding(itsSecondE->GetID());
    MCEnvelope<BRSetupClass> theClassE = TheClass();
    ASSERT_FALSE(theClassE.IsNull());
    EXPECT_FALSE(theClassE->Delete());
    EXPECT_TRUE(HasMessage(*theClassE.GetPtr(), BRSetup::MSG_NEEDED_BY_BLOCK)) << ErrorText(*theClassE.GetPtr());
    // Committed although the delete failed, so that anything it had removed and not taken back
    // would show in Left.
    Session()->Commit();
    EXPECT_EQ(Left(), "1\n2\n1\n1\n");
}

TEST_F(SetupOfClassDeleteTest, AClassIsDeletedWithItsSetupsAndTheirRows)
{
    MCEnvelope<BRSetupClass> theClassE = TheClass();
    ASSERT_FALSE(theClassE.IsNull());
    EXPECT_TRUE(theClassE->Delete()) << ErrorText(*theClassE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Left(), "0\n0\n0\n0\n");
}

} // namespace
