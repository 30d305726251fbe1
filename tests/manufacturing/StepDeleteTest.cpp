// An MO step's delete: never by a client; inside a larger delete it takes
// along what the engine, the levelling and the planners left on it, and
// what only names it as the cause of another step's constraint.
#include "CleanUpFixture.h"

namespace {

class StepDeleteTest : public CleanUpTest {};

TEST_F(StepDeleteTest, AClientCannotDeleteAStep)
{
    StoreWork(LONE_STEP, STEP_B, WORK, true);
    const std::string theWork = Work(LONE_STEP);
    const MCEnvelope<BRMOStep> theStepE = LoadStep(LONE_STEP);
    ASSERT_FALSE(theStepE.IsNull());
    EXPECT_FALSE(theStepE->Delete());
    EXPECT_TRUE(HasMessage(*theStepE.GetPtr(), BRMOStep::MSG_DELETE_REFUSED)) << ErrorText(*theStepE.GetPtr());
    EXPECT_NE(ErrorText(*theStepE.GetPtr()).find("MO-1-60"), std::string::npos) << ErrorText(*theStepE.GetPtr());
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID = " + Text(LONE_STEP)), "1\n");
    EXPECT_EQ(Work(LONE_STEP), theWork);
}

// The other step keeps its own work; only its constraint caused by the
// deleted step goes.
TEST_F(StepDeleteTest, AScheduledAndLevelledStepTakesItsWorkAlong)
{
    StoreWork(LONE_STEP, STEP_B, WORK, true);
    StoreWork(STEP_B, STEP_C, WORK + 2, true);
    ASSERT_EQ(Work(LONE_STEP), "1\n1\n2\n1\n2\n1\n1\n1\n1\n");
    ASSERT_EQ(Work(STEP_B), "1\n1\n3\n1\n3\n1\n1\n1\n1\n");

    ASSERT_EQ(DeleteStep(LONE_STEP), "");
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID = " + Text(LONE_STEP)), "0\n");
    EXPECT_EQ(Work(LONE_STEP), "0\n0\n0\n0\n0\n0\n0\n0\n0\n");
    EXPECT_EQ(Work(STEP_B), "1\n1\n2\n1\n2\n1\n1\n1\n1\n");
}

// The clean-ups that a completion shares: a step of the other MO keeps its
// work, the step its follow-up.
TEST_F(StepDeleteTest, TheCleanUpsTakeOnlyTheStepsRows)
{
    StoreWork(LONE_STEP, STEP_B, WORK, true);
    StoreWork(StepID(OTHER_MO, A), STEP_C, WORK + 2, true);
    const std::string theOthersWork = Work(StepID(OTHER_MO, A));
    const MCEnvelope<BRMOStep> theStepE = LoadStep(LONE_STEP);
    ASSERT_FALSE(theStepE.IsNull());
    {
        DBTransaction theScope(Session());
        theStepE->RemoveSchWorkTeams();
        theStepE->RemoveSchConstraints();
        theStepE->RemoveLvlWorkTeams();
        theStepE->RemoveLvlConstraints();
        theStepE->RemoveUserMOStepMoves();
        ASSERT_TRUE(theScope.Commit());
    }
    EXPECT_EQ(Work(LONE_STEP), "0\n0\n0\n0\n0\n1\n0\n1\n1\n") << "the follow-up and the reported team go only with the step";
    EXPECT_EQ(Work(StepID(OTHER_MO, A)), theOthersWork);
    EXPECT_EQ(Count("M_SCHCONSTRAINT", "MOSTEPID = " + Text(STEP_B)), "0\n");
}

// The group of the step's last member goes with it; a group that keeps a
// member stays.
TEST_F(StepDeleteTest, TheStepLeavesItsGroupWhichDecides)
{
    StoreGroup(760001, {LONE_STEP});
    StoreGroup(760002, {STEP_B, StepID(OTHER_MO, B)});
    ASSERT_EQ(DeleteStep(LONE_STEP), "");
    EXPECT_EQ(Count("M_MOSTEPGROUP", "MOSTEPGROUPID = 760001"), "0\n");

    StoreStep(LONE_STEP + 1, MO, B, 70);
    Rows("UPDATE M_MOSTEP SET MOSTEPGROUPID = 760002, GROUPSEQNUMBER = 3 WHERE MOSTEPID = " + Text(LONE_STEP + 1));
    ASSERT_EQ(DeleteStep(LONE_STEP + 1), "");
    EXPECT_EQ(Count("M_MOSTEPGROUP", "MOSTEPGROUPID = 760002"), "1\n");
    EXPECT_EQ(Membership(STEP_B), "760002|1\n");
}

} // namespace
