// The machine that a client reports at an MO step: the machine follows the
// step from the reported date, takes the setups of the step's block, and the
// step's status follows unless nothing is left to process.
#include "FollowUpFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class MachineStatusTest : public FollowUpTest {
protected:
    // Step 10 with the machine reported at 2027/03/02 08:00, in status 0.
    MCEnvelope<BRMOStep> Reported(std::int32_t prmMachine)
    {
        const MCEnvelope<BRMOStep> theStepE = Step(STEP_10);
        SQLNullableLong theMachine(prmMachine);
        std::time_t theDate = Date("2027/03/02 08:00:00");
        EXPECT_TRUE(theStepE->SetBRFieldValue("MachineID", &theMachine));
        EXPECT_TRUE(theStepE->SetBRFieldValue("FollowUpDate", &theDate));
        theStepE->Record().MOStepStatus = 0;
        return theStepE;
    }
};

// The step's status and the setups a reported machine leaves, with system
// parameter 140 deciding on tools.
struct MachineReportCase {
    const char* itsName;
    std::int32_t itsMachine;
    std::int32_t itsParameter;
    double itsToProcessQty;
    std::int32_t itsStatus;
    const char* itsSetups;
};

void PrintTo(const MachineReportCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

const MachineReportCase theMachineReportCases[] = {
    {"QualifiedMachine", 948001, 0, 10.0, 3, "948001|948001\n"},
    {"MachineNotQualified", 948002, 0, 10.0, 5, "948001|948002\n"},
    {"NothingLeftToProcess", 948002, 0, 0.0, 0, "948001|948002\n"},
    {"ToolWithoutTheParameter", 948004, 0, 10.0, 5, ""},
    {"ToolWithTheParameter", 948004, 1, 10.0, 5, "948001|948004\n"},
};

class MachineCaseTest : public MachineStatusTest, public ::testing::WithParamInterface<MachineReportCase> {};

TEST_P(MachineCaseTest, FollowsTheStep)
{
    const MachineReportCase& theCase = GetParam();
    SetSysParam(140, theCase.itsParameter);
    const MCEnvelope<BRMOStep> theStepE = Reported(theCase.itsMachine);
    theStepE->Record().ToProcessQty = theCase.itsToProcessQty;
    EXPECT_EQ(ErrorInScope([&] { theStepE->UpdateMachineStatus(); }), "");
    EXPECT_EQ(theStepE->Record().MOStepStatus, theCase.itsStatus);
    EXPECT_EQ(FollowUps(), "948001|" + Text(theCase.itsMachine) + "\n");
    EXPECT_EQ(CurrentSetups(), theCase.itsSetups);
    // The step itself is left to its caller to write.
    EXPECT_EQ(StatusOf(STEP_10), "3\n");
}

INSTANTIATE_TEST_SUITE_P(Machines, MachineCaseTest, ::testing::ValuesIn(theMachineReportCases),
                         [](const ::testing::TestParamInfo<MachineReportCase>& prmInfo) { return prmInfo.param.itsName; });

TEST_F(MachineStatusTest, AMachineLeavingAnotherStepInterruptsIt)
{
    Rows("INSERT INTO M_RSCMOSTEP (MOSTEPID, RESOURCEID, FOLLOWUPDATE) VALUES (948003, 948001, '2027-03-01 08:00:00')");
    const MCEnvelope<BRMOStep> theStepE = Reported(MILL);
    EXPECT_EQ(ErrorInScope([&] { theStepE->UpdateMachineStatus(); }), "");
    EXPECT_EQ(theStepE->Record().MOStepStatus, IN_PROCESS);
    EXPECT_EQ(FollowUps(), "948001|948001\n");
    EXPECT_EQ(StatusOf(STEP_30), "5\n");
}

TEST_F(MachineStatusTest, AMachineThatIsNoResourceIsRefused)
{
    const MCEnvelope<BRMOStep> theStepE = Reported(948999);
    EXPECT_TRUE(
        HasMessage(ErrorInScope([&] { theStepE->UpdateMachineStatus(); }).c_str(), BRDBBaseObj::MSG_OBJECT_NOT_FOUND));
    EXPECT_EQ(FollowUps(), "");
}

} // namespace
