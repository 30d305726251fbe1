// What a reported team's resources do now: the step each follows, which
// decides whether the reported step is in process or interrupted and
// interrupts the steps they leave, and the setups they carry after the work.
#include "BRHstWorkTeam.h"
#include "FollowUpFixture.h"
#include "HstResourceLink.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

namespace {

// Each test builds a team in memory, stores the follow-ups or setups that its resources already
// have, and calls Report. The returned status is that of the reported step; FollowUps, StatusOf
// and CurrentSetups show what was written for the resources and for the steps they left.
class ResourceFollowUpTest : public FollowUpTest {
protected:
    // The end of the reported work. The tests place earlier follow-ups a day before it, at the
    // same moment or a day after it, and the outcome depends on that order.
    static constexpr const char* END = "2027/03/02 08:00:00";

    // A team that is never saved, of the step, ending at prmEndP, with the
    // resources and their types.
    MCEnvelope<BRHstWorkTeam> Team(std::int32_t prmStep, const char* prmEndP,
                                   std::initializer_list<std::pair<std::int32_t, std::int32_t>> prmResources)
    {
        MCEnvelope<BRHstWorkTeam> theTeamE(BRHstWorkTeam::Create(Session()));
        theTeamE->Record().MOStepID = SQLNullableLong(prmStep);
        theTeamE->Record().EndDate = Date(prmEndP);
        // The team has no stored rows to read, so its list is marked as loaded before the
        // resources are added by hand.
        theTeamE->ResourceList().SetLoaded(true);
        // The type goes with the resource's ID: the cases below use 0 for a machine, 1 for an
        // employee and 2 for a tool.
        for (const auto& [theID, theType] : prmResources)
            theTeamE->ResourceList().AddElement(HstResourceLink::Of(Session(), SQLNullableLong(theID), theType));
        return theTeamE;
    }

    // The status that the team's follow-ups give the step, its setups
    // written too; -1 when an error refused them.
    std::int32_t Report(BRHstWorkTeam& prmTeam, std::int32_t prmStep)
    {
        const MCEnvelope<BRMOStep> theStepE = Step(prmStep);
        // Stays -1 when the first update fails before it gives a status.
        std::int32_t theStatus = -1;
        const std::string theError = ErrorInScope([&] {
            // Both updates run in one scope, the follow-ups before the setups, and the team's own
            // end date is the date of the report.
            theStatus = prmTeam.UpdateRscMOStep(*theStepE.GetPtr(), prmTeam.Record().EndDate);
            prmTeam.UpdateRscSetup();
        });
        EXPECT_EQ(theError, "");
        // The error is asked again because the first update may have set a status before the
        // second one failed; the caller must not take that status for a result.
        return theError.empty() ? theStatus : -1;
    }

    void Following(std::int32_t prmStep, std::int32_t prmResource, const char* prmDateP)
    {
        // Stores directly that the resource has followed the step since the date, as an earlier
        // report would have left it.
        Rows("INSERT INTO M_RSCMOSTEP (MOSTEPID, RESOURCEID, FOLLOWUPDATE) VALUES (" + Text(prmStep) + ", "
             + Text(prmResource) + ", '" + prmDateP + "')");
    }
};

TEST_F(ResourceFollowUpTest, AResourceWithoutFollowUpsFollowsTheReportedStep)
{
    // The tool that milling needs is missing, but the qualified mill in the
    // first round settles the status.
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{MILL, 0}});
    EXPECT_EQ(Report(*theTeamE.GetPtr(), STEP_10), IN_PROCESS);
    EXPECT_EQ(FollowUps(), "948001|948001\n");
    // The new follow-up carries the team's end date, which later reports are compared with.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RSCMOSTEP WHERE RESOURCEID = 948001 AND FOLLOWUPDATE = '2027-03-02 08:00:00'"),
              "1\n");
}

TEST_F(ResourceFollowUpTest, AfterAQualifiedMachineAnUnqualifiedEmployeeInterruptsNothing)
{
    // The employee stands first in the list, yet the mill decides the status. Both get a
    // follow-up; the rows read step|resource, so 948001|948003 is step 10 followed by the
    // employee.
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{ANNA, 1}, {MILL, 0}});
    EXPECT_EQ(Report(*theTeamE.GetPtr(), STEP_10), IN_PROCESS);
    EXPECT_EQ(FollowUps(), "948001|948001\n948001|948003\n");
}

TEST_F(ResourceFollowUpTest, TheSameReportAgainKeepsTheRows)
{
    // Step, resource and date are those of the coming report, so the row must neither be doubled
    // nor be taken for another step's.
    Following(STEP_10, MILL, "2027-03-02 08:00:00");
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{MILL, 0}});
    EXPECT_EQ(Report(*theTeamE.GetPtr(), STEP_10), IN_PROCESS);
    EXPECT_EQ(FollowUps(), "948001|948001\n");
}

TEST_F(ResourceFollowUpTest, AMachineLeavingAStepInProcessInterruptsIt)
{
    // The mill's follow-up is a day older than the report, so it moves to step 10. Step 30 loses
    // its machine and goes from in process to 5, interrupted.
    Following(STEP_30, MILL, "2027-03-01 08:00:00");
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{MILL, 0}});
    EXPECT_EQ(Report(*theTeamE.GetPtr(), STEP_10), IN_PROCESS);
    EXPECT_EQ(FollowUps(), "948001|948001\n");
    EXPECT_EQ(StatusOf(STEP_30), "5\n");
}

TEST_F(ResourceFollowUpTest, AResourceReportedLaterElsewhereInterruptsTheReportedStep)
{
    // Here the stored follow-up is a day newer than the report. It wins: the mill stays on step
    // 30, step 10 gets no row and is itself interrupted.
    Following(STEP_30, MILL, "2027-03-03 08:00:00");
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{MILL, 0}});
    EXPECT_EQ(Report(*theTeamE.GetPtr(), STEP_10), INTERRUPTED);
    EXPECT_EQ(FollowUps(), "948003|948001\n");
    EXPECT_EQ(StatusOf(STEP_30), "3\n");
}

TEST_F(ResourceFollowUpTest, AResourceOfAnOperationSharingItFollowsTwoStepsAtOnce)
{
    Rows("UPDATE M_MOSTEP SET MOSTEPSTATUS = 3 WHERE MOSTEPID = " + Text(STEP_20));
    // The date equals the team's end. Neither report is later, so the mill keeps step 20 and gets
    // step 10 as well.
    Following(STEP_20, MILL, "2027-03-02 08:00:00");
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{MILL, 0}});
    EXPECT_EQ(Report(*theTeamE.GetPtr(), STEP_10), IN_PROCESS);
    EXPECT_EQ(FollowUps(), "948001|948001\n948002|948001\n");
    EXPECT_EQ(StatusOf(STEP_20), "3\n");
}

TEST_F(ResourceFollowUpTest, ALaterReportInterruptsWhateverTheSharingStepWasDoing)
{
    Rows("UPDATE M_MOSTEP SET MOSTEPSTATUS = 4 WHERE MOSTEPID = " + Text(STEP_20));
    // A day earlier than the report, so sharing no longer helps: the row on step 20 goes. Its
    // status 4 becomes 5 although it was not in process.
    Following(STEP_20, MILL, "2027-03-01 08:00:00");
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{MILL, 0}});
    EXPECT_EQ(Report(*theTeamE.GetPtr(), STEP_10), IN_PROCESS);
    EXPECT_EQ(FollowUps(), "948001|948001\n");
    EXPECT_EQ(StatusOf(STEP_20), "5\n");
}

// The status of step 10 from the resources a team reports.
struct FollowUpStatusCase {
    const char* itsName;
    std::int32_t itsResource;
    std::int32_t itsType;
    // The quantity left on step 10. It matters when a needed machine is absent: with 10 left the
    // step is interrupted, with 0 it is not.
    double itsToProcessQty;
    std::int32_t itsStatus;
};

void PrintTo(const FollowUpStatusCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// The tool appears twice with the same type, so the quantity alone turns 5 into 3. Machine 948005
// qualifies through its model, while 948002 does not qualify at all.
const FollowUpStatusCase theFollowUpStatusCases[] = {
    {"QualifiedMachine", 948001, 0, 10.0, 3},
    {"MachineOfAQualifiedModel", 948005, 0, 10.0, 3},
    {"MachineNotQualified", 948002, 0, 10.0, 5},
    {"NoMachineWhereOneIsNeeded", 948004, 2, 10.0, 5},
    {"NoMachineAndNothingLeftToProcess", 948004, 2, 0.0, 3},
    {"EmployeeWithoutTheMachine", 948003, 1, 10.0, 5},
};

class FollowUpStatusTest : public ResourceFollowUpTest, public ::testing::WithParamInterface<FollowUpStatusCase> {};

TEST_P(FollowUpStatusTest, GivesTheStepsStatus)
{
    const FollowUpStatusCase& theCase = GetParam();
    Rows("UPDATE M_MOSTEP SET TOPROCESSQTY = " + std::to_string(theCase.itsToProcessQty)
         + " WHERE MOSTEPID = " + Text(STEP_10));
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{theCase.itsResource, theCase.itsType}});
    EXPECT_EQ(Report(*theTeamE.GetPtr(), STEP_10), theCase.itsStatus);
    // The resource follows the step in each case, also in those where the step ends up
    // interrupted.
    EXPECT_EQ(FollowUps(), "948001|" + Text(theCase.itsResource) + "\n");
}

INSTANTIATE_TEST_SUITE_P(FollowUps, FollowUpStatusTest, ::testing::ValuesIn(theFollowUpStatusCases),
                         [](const ::testing::TestParamInfo<FollowUpStatusCase>& prmInfo) { return prmInfo.param.itsName; });

// A tool or an employee of the team leaves step 30, which it followed with
// or without a companion since the day before: the step is interrupted unless
// a resource that counts more (a machine, for an employee also a tool) still
// follows it.
struct FollowUpLeaveCase {
    const char* itsName;
    std::int32_t itsLeaver;
    std::int32_t itsLeaverType;
    // Another resource that follows step 30 and is not in the team, so it stays there; 0 for none.
    std::int32_t itsCompanion;
    const char* itsStatus;
};

void PrintTo(const FollowUpLeaveCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// A machine keeps the step going when the tool leaves, and a tool does so when the employee
// leaves. Alone, either of them leaves the step interrupted.
const FollowUpLeaveCase theFollowUpLeaveCases[] = {
    {"ToolAlone", 948004, 2, 0, "5\n"},
    {"ToolBesideAMachine", 948004, 2, 948002, "3\n"},
    {"EmployeeAlone", 948003, 1, 0, "5\n"},
    {"EmployeeBesideATool", 948003, 1, 948004, "3\n"},
};

class FollowUpLeaveTest : public ResourceFollowUpTest, public ::testing::WithParamInterface<FollowUpLeaveCase> {};

TEST_P(FollowUpLeaveTest, InterruptsTheStepLeft)
{
    const FollowUpLeaveCase& theCase = GetParam();
    Following(STEP_30, theCase.itsLeaver, "2027-03-01 08:00:00");
    if (theCase.itsCompanion != 0)
        Following(STEP_30, theCase.itsCompanion, "2027-03-01 08:00:00");
    // The mill is in the team to keep step 10 in process in each case, so the cases differ in the
    // status of step 30 alone.
    const MCEnvelope<BRHstWorkTeam> theTeamE =
        Team(STEP_10, END, {{MILL, 0}, {theCase.itsLeaver, theCase.itsLeaverType}});
    EXPECT_EQ(Report(*theTeamE.GetPtr(), STEP_10), IN_PROCESS);
    EXPECT_EQ(StatusOf(STEP_30), theCase.itsStatus);
    // One row is left for the leaver, on step 10: its follow-up moved and was not added to the old
    // one.
    EXPECT_EQ(Rows("SELECT MOSTEPID FROM M_RSCMOSTEP WHERE RESOURCEID = " + Text(theCase.itsLeaver)), "948001\n");
}

INSTANTIATE_TEST_SUITE_P(FollowUps, FollowUpLeaveTest, ::testing::ValuesIn(theFollowUpLeaveCases),
                         [](const ::testing::TestParamInfo<FollowUpLeaveCase>& prmInfo) {
                             return prmInfo.param.itsName;
                         });

// Current setups.

TEST_F(ResourceFollowUpTest, AMachineTakesTheSetupsOfTheBlockThatItsClassesLetItCarry)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{MILL, 0}});
    // Report is called for the setups it writes; its status is not looked at here. The setups read
    // setup|resource.
    Report(*theTeamE.GetPtr(), STEP_10);
    EXPECT_EQ(CurrentSetups(), "948001|948001\n");
}

TEST_F(ResourceFollowUpTest, TheResponseOfTheQualifyingMemberOverridesTheClass)
{
    // The first value is the setup class, and STATE says whether the member lets it be carried: 1
    // for class 948002, 0 for 948001. That turns the result round, from setup 948001 to 948003.
    Rows("INSERT INTO M_RSCMODELSETUPRSP (SETUPCLASSID, RSCMODELLISTID, STATE, USED) VALUES (948002, 948001, 1, 1),"
         " (948001, 948001, 0, 1)");
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{MILL, 0}});
    Report(*theTeamE.GetPtr(), STEP_10);
    EXPECT_EQ(CurrentSetups(), "948003|948001\n");
}

TEST_F(ResourceFollowUpTest, ACurrentSetupMovesOnOnlyForAReportEndingAfterIt)
{
    // The mill's setup is a day older than the team's end and is replaced. The saw's is a day
    // newer, so it survives the same report.
    Rows("INSERT INTO M_RSCSETUP (SETUPID, RESOURCEID, FOLLOWUPDATE) VALUES (948002, 948001, '2027-03-01 08:00:00'),"
         " (948002, 948005, '2027-03-03 08:00:00')");
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{MILL, 0}, {SAW, 0}});
    Report(*theTeamE.GetPtr(), STEP_10);
    EXPECT_EQ(CurrentSetups(), "948001|948001\n948002|948005\n");
    // The replacing setup takes the date of the report, not that of the row it replaced.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RSCSETUP WHERE RESOURCEID = 948001 AND FOLLOWUPDATE = '2027-03-02 08:00:00'"),
              "1\n");
}

// Employees never carry setups, tools only when system parameter 140 is 1.
struct FollowUpSetupCase {
    const char* itsName;
    // The value given to system parameter 140 before the report.
    std::int32_t itsParameter;
    std::int32_t itsResource;
    std::int32_t itsType;
    const char* itsSetups;
};

void PrintTo(const FollowUpSetupCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// The tool's two cases differ in the parameter alone, which shows that it decides. The employee is
// tried with the parameter at 1, where a tool would carry the setup.
const FollowUpSetupCase theFollowUpSetupCases[] = {
    {"ToolWithoutTheParameter", 0, 948004, 2, ""},
    {"ToolWithTheParameter", 1, 948004, 2, "948001|948004\n"},
    {"EmployeeWithTheParameter", 1, 948003, 1, ""},
};

class FollowUpSetupTest : public ResourceFollowUpTest, public ::testing::WithParamInterface<FollowUpSetupCase> {};

TEST_P(FollowUpSetupTest, CarriesTheSetups)
{
    const FollowUpSetupCase& theCase = GetParam();
    // Has to come before Report, which is where the setups are decided and written.
    SetSysParam(140, theCase.itsParameter);
    const MCEnvelope<BRHstWorkTeam> theTeamE = Team(STEP_10, END, {{theCase.itsResource, theCase.itsType}});
    Report(*theTeamE.GetPtr(), STEP_10);
    EXPECT_EQ(CurrentSetups(), theCase.itsSetups);
}

INSTANTIATE_TEST_SUITE_P(Setups, FollowUpSetupTest, ::testing::ValuesIn(theFollowUpSetupCases),
                         [](const ::testing::TestParamInfo<FollowUpSetupCase>& prmInfo) { return prmInfo.param.itsName; });

} // namespace
