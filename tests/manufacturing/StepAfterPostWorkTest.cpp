// What a step's post does to the work around it: a completed step dates
// itself by its reported work and leaves no schedule, levelling or move
// behind, a cleared planned start drops the schedule, successors are
// released after the transfer delay, and a machine reported from outside
// follows the step.
#include "CleanUpFixture.h"
#include "ClientContextScope.h"
#include "SQLSystemParameters.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace {

class StepAfterPostWorkTest : public CleanUpTest {
protected:
    // The step saved by a client with prmToProcess left to process.
    std::string SaveToProcess(std::int32_t prmStepID, double prmToProcess)
    {
        const MCEnvelope<BRMOStep> theStepE = LoadStep(prmStepID);
        theStepE->Record().ToProcessQty = prmToProcess;
        return Save(*theStepE.GetPtr());
    }
    std::time_t StoredStatusDate(std::int32_t prmStepID)
    {
        const MCEnvelope<BRMOStep> theStepE = BRMOStep::GetByID(ID(prmStepID), Reader());
        return theStepE.IsNull() ? -1 : theStepE->Record().StatusDate;
    }
    std::string StatusOf(std::int32_t prmStepID)
    {
        return Rows("SELECT MOSTEPSTATUS FROM M_MOSTEP WHERE MOSTEPID = " + Text(prmStepID));
    }
};

// The reported team ended at 2026-05-01 09:00; follow-ups and reported work
// stay with the completed step.
TEST_F(StepAfterPostWorkTest, ACompletedScheduledAndLevelledStepLeavesItsWorkBehind)
{
    StoreWork(STEP_A, STEP_B, WORK, true);
    ASSERT_EQ(SaveToProcess(STEP_A, 0.0), "");
    EXPECT_EQ(Work(STEP_A), "0\n0\n0\n0\n0\n1\n0\n1\n1\n");
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID = 760101 AND MOSTEPSTATUS = 6 AND STATUSDATE = '2026-05-01 09:00:00'"),
              "1\n");
}

// Only its user moves go with a step that was never scheduled nor levelled.
TEST_F(StepAfterPostWorkTest, ACompletedStepNeverScheduledKeepsTheEnginesRows)
{
    StoreWork(STEP_A, STEP_B, WORK, false);
    ASSERT_EQ(SaveToProcess(STEP_A, 0.0), "");
    EXPECT_EQ(Work(STEP_A), "1\n1\n2\n1\n2\n1\n0\n1\n1\n");
}

TEST_F(StepAfterPostWorkTest, AClearedPlannedStartDropsTheSchedule)
{
    StoreWork(STEP_A, STEP_B, WORK, true);
    Rows("UPDATE M_MOSTEP SET PLANNEDSTARTDATE = '2026-05-04 08:00:00' WHERE MOSTEPID = 760101");
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_A);
    theStepE->Record().PlannedStartDate = 0;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(Work(STEP_A), "0\n0\n0\n1\n2\n1\n1\n1\n1\n");
}

// D's operation takes an hour to reach the next step: E is released then.
TEST_F(StepAfterPostWorkTest, ACompletedStepReleasesItsSuccessorAfterTheTransferDelay)
{
    RunAfterwards("UPDATE M_OPERATION SET TRANSFERDELAY = NULL WHERE OPERATIONID = 760001");
    Rows("UPDATE M_OPERATION SET TRANSFERDELAY = 3600 WHERE OPERATIONID = 760001;"
         "UPDATE M_MOSTEP SET PROCESSEDQTY = 10, TOTALQTY = 110 WHERE MOSTEPID = 760104");
    ASSERT_EQ(SaveToProcess(STEP_D, 0.0), "");
    EXPECT_EQ(StatusOf(STEP_E), "1\n");
    EXPECT_EQ(StoredStatusDate(STEP_E) - StoredStatusDate(STEP_D), 3600);
}

// PRESS is qualified for STANDARD, the operation of A: the step is in
// process and the machine follows it.
TEST_F(StepAfterPostWorkTest, AMachineReportedFromOutsideFollowsTheStep)
{
    SetSysParam(SysParamNumber("MOD_ZQVClient"), 1);
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_A);
    const SQLNullableLong theMachine(PRESS);
    ASSERT_TRUE(theStepE->SetBRFieldValue("MachineID", &theMachine));
    theStepE->Record().ProcessedQty = 5.0;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(StatusOf(STEP_A), "3\n");
    EXPECT_EQ(Count("M_RSCMOSTEP", "MOSTEPID = 760101 AND RESOURCEID = 760001"), "1\n");
    // Only a machine is reported on.
    const MCEnvelope<BRMOStep> theOtherE = LoadStep(STEP_B);
    const SQLNullableLong theWorker(WORKER);
    ASSERT_TRUE(theOtherE->SetBRFieldValue("MachineID", &theWorker));
    EXPECT_TRUE(HasMessage(Save(*theOtherE.GetPtr()).c_str(), BRMOStep::MSG_NOT_A_MACHINE));
}

} // namespace
