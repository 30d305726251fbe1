// The post of reported work teams: the duration on the calendar of the
// team's employee, the resources' rows and experience, the numbers of the
// step's teams, the step's status and the follow-ups and current setups of
// the resources; a change of the team moves the experience by the change
// and releases the resources taken off.
#include "ReportedTeamFixture.h"

#include "BRResource.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using HstWorkTeamPostTest = ReportedTeamTest;

TEST_F(HstWorkTeamPostTest, ANewTeamWritesItsResourcesExperienceFollowUpsAndSetups)
{
    // Anna's calendar pauses from 10:00 to 10:30: the team worked 3.5 hours.
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "12:00", {MILL, ANNA});
    // Post first, then read the tables: every check below is on stored rows, not on the object.
    ASSERT_EQ(Save(*theTeamE.GetPtr()), "");

    // 08:00 to 12:00 is 14400 seconds, less the pause of 1800, which gives 12600.
    EXPECT_EQ(Teams(), "871001|1|4|0|12600|0\n");
    EXPECT_EQ(ResourceRows(), "871001|1|871001\n871001|1|871002\n");
    // The full duration is added to each resource: the mill goes from 1000 to 13600 and Anna from
    // 500 to 13100. The drill was not in the team and stays at 0.
    EXPECT_EQ(Experience(), "871001|13600\n871002|13100\n871003|0\n");
    EXPECT_EQ(FollowUps(), "871001|871001\n871001|871002\n");
    // Only the mill gets a current setup; Anna, the employee, has a follow-up but no setup row.
    EXPECT_EQ(CurrentSetups(), "871001|871001\n");
    EXPECT_EQ(Rows("SELECT MOSTEPSTATUS FROM M_MOSTEP WHERE MOSTEPID = 871001"), "3\n");
}

TEST_F(HstWorkTeamPostTest, ATeamWithoutEmployeeTakesTheWholeSpanAndAnInstantTakesAMinute)
{
    // Without an employee there is no calendar to take a pause from, so the same span as in the
    // test above counts in full, 14400 seconds instead of 12600.
    const MCEnvelope<BRHstWorkTeam> theSpanE = NewTeam(STEP_10, 1.0, "08:00", "12:00", {MILL});
    ASSERT_EQ(Save(*theSpanE.GetPtr()), "");
    // Start and end are equal. The start is moved back to 12:59 and the duration becomes 60, so
    // the end stays as reported.
    const MCEnvelope<BRHstWorkTeam> theInstantE = NewTeam(STEP_10, 1.0, "13:00", "13:00", {DRILL});
    ASSERT_EQ(Save(*theInstantE.GetPtr()), "");
    const MCEnvelope<BRHstWorkTeam> theGivenE = NewTeam(STEP_10, 1.0, "14:00", "15:00", {ANNA});
    // A duration that is already set is kept, although the span is a whole hour.
    theGivenE->Record().Duration = 100;
    ASSERT_EQ(Save(*theGivenE.GetPtr()), "");

    EXPECT_EQ(Rows("SELECT TEAMNUMBER, STARTDATE, ENDDATE, DURATION FROM M_HSTWORKTEAM WHERE MOSTEPID = 871001"
                   " ORDER BY TEAMNUMBER"),
              "1|2026-03-02 08:00:00|2026-03-02 12:00:00|14400\n"
              "2|2026-03-02 12:59:00|2026-03-02 13:00:00|60\n"
              "3|2026-03-02 14:00:00|2026-03-02 15:00:00|100\n");
    // Each resource worked in one team: 1000 + 14400 for the mill, 500 + 100 for Anna and 0 + 60
    // for the drill.
    EXPECT_EQ(Experience(), "871001|15400\n871002|600\n871003|60\n");
}

TEST_F(HstWorkTeamPostTest, TheTeamsOfAStepAreNumberedByStartThenEndAndAgainAfterADelete)
{
    // Saved in the reverse of the expected order, so each new team takes number 1 and pushes the
    // earlier ones up. The last two share their start and differ only in their end.
    const char* const theSpans[][2] = {{"10:00", "11:00"}, {"08:00", "09:00"}, {"08:00", "08:30"}};
    std::vector<MCEnvelope<BRHstWorkTeam>> theTeams;
    for (const auto& theSpan : theSpans) {
        theTeams.push_back(NewTeam(STEP_20, 1.0, theSpan[0], theSpan[1], {MILL}));
        ASSERT_EQ(Save(*theTeams.back().GetPtr()), "");
    }
    const std::string theNumbers = "SELECT STARTDATE, ENDDATE, TEAMNUMBER FROM M_HSTWORKTEAM WHERE MOSTEPID = 871002"
                                   " ORDER BY STARTDATE, ENDDATE";
    EXPECT_EQ(Rows(theNumbers), "2026-03-02 08:00:00|2026-03-02 08:30:00|1\n"
                                "2026-03-02 08:00:00|2026-03-02 09:00:00|2\n"
                                "2026-03-02 10:00:00|2026-03-02 11:00:00|3\n");

    // The team saved last ends at 08:30 and has number 1, so its delete must move both others
    // down, from 2 to 1 and from 3 to 2.
    const MCEnvelope<BRHstWorkTeam> theFirstE = StoredTeam(theTeams.back()->GetID());
    ASSERT_FALSE(theFirstE.IsNull());
    ASSERT_EQ(Delete(*theFirstE.GetPtr()), "");
    EXPECT_EQ(Rows(theNumbers), "2026-03-02 08:00:00|2026-03-02 09:00:00|1\n"
                                "2026-03-02 10:00:00|2026-03-02 11:00:00|2\n");
}

TEST_F(HstWorkTeamPostTest, AChangedDurationMovesTheExperienceOfTheKeptResourcesByTheChange)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL, ANNA});
    // Given by hand, so that neither the span nor the calendar decides the amounts: 1000 + 100 and
    // 500 + 100.
    theTeamE->Record().Duration = 100;
    ASSERT_EQ(Save(*theTeamE.GetPtr()), "");
    EXPECT_EQ(Experience(), "871001|1100\n871002|600\n871003|0\n");

    const MCEnvelope<BRHstWorkTeam> theStoredE = StoredTeam(theTeamE->GetID());
    ASSERT_FALSE(theStoredE.IsNull());
    // The kept resources gain only the difference of 60, from 1100 to 1160 and from 600 to 660.
    // The drill joins with this post and gains the whole 160.
    theStoredE->Record().Duration = 160;
    AddResource(*theStoredE.GetPtr(), DRILL);
    ASSERT_EQ(Save(*theStoredE.GetPtr()), "");

    EXPECT_EQ(Experience(), "871001|1160\n871002|660\n871003|160\n");
    EXPECT_EQ(ResourceRows(), "871001|1|871001\n871001|1|871002\n871001|1|871003\n");
}

// The mill leaves the team: it loses the team's duration, its resource row,
// its current setups of the team's end and its follow-ups of the step.
TEST_F(HstWorkTeamPostTest, AResourceTakenOffLosesTheDurationAndItsRowsOfTheTeam)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL, ANNA});
    theTeamE->Record().Duration = 3000;
    ASSERT_EQ(Save(*theTeamE.GetPtr()), "");
    ASSERT_EQ(CurrentSetups(), "871001|871001\n");
    ASSERT_EQ(FollowUps(), "871001|871001\n871001|871002\n");

    // Loaded again by its ID, so that the change starts from the stored team and not from the
    // object that was just posted.
    const MCEnvelope<BRHstWorkTeam> theStoredE = StoredTeam(theTeamE->GetID());
    ASSERT_FALSE(theStoredE.IsNull());
    int theCount = 0;
    ASSERT_TRUE(theStoredE->BRVectorGetElementCount("ResourceList", theCount));
    ASSERT_EQ(theCount, 2);
    // The delete below goes by position, so the test first makes sure that position 0 is the mill.
    ASSERT_EQ(theStoredE->ResourceList().GetAt(0)->GetResourceID().Value(), MILL);
    ASSERT_TRUE(theStoredE->ResourceList().DeleteElement(0));
    ASSERT_EQ(Save(*theStoredE.GetPtr()), "");

    // The mill had 4000 after the first post and loses the 3000 again; Anna keeps her 3500.
    EXPECT_EQ(Experience(), "871001|1000\n871002|3500\n871003|0\n");
    EXPECT_EQ(ResourceRows(), "871001|1|871002\n");
    // The mill had the only setup row, so none is left; of the two follow-ups Anna's remains.
    EXPECT_EQ(CurrentSetups(), "");
    EXPECT_EQ(FollowUps(), "871001|871002\n");
}

TEST_F(HstWorkTeamPostTest, AResourceTakenOffATeamThatFreedItsResourcesHasNoExperienceLeft)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL, ANNA});
    theTeamE->Record().Duration = 100;
    ASSERT_EQ(Save(*theTeamE.GetPtr()), "");
    const MCEnvelope<BRHstWorkTeam> theStoredE = StoredTeam(theTeamE->GetID());
    ASSERT_FALSE(theStoredE.IsNull());
    ASSERT_TRUE(theStoredE->ResourceList().DeleteElement(0));
    // The status changes in the same post that takes the mill off, which is the combination under
    // test.
    theStoredE->Record().TeamStatus = BRHstWorkTeam::STATUS_RESOURCES_FREED;
    ASSERT_EQ(Save(*theStoredE.GetPtr()), "");
    // Taking the duration off would leave the mill 1100 - 100 = 1000. With this status it ends at
    // 0 instead, while Anna, who stays, keeps her 600.
    EXPECT_EQ(Experience(), "871001|0\n871002|600\n871003|0\n");
}

// With parameter 107 at 2 a team's post counts the rejects beyond what the
// step still expected to reject.
TEST_F(HstWorkTeamPostTest, TheOverRejectIsWhatTheStepDidNotExpectToReject)
{
    SetSysParam(SysParamNumber("MOD_OverReject"), 2);
    // The step still expects its forecast less what it has rejected, but not less than nothing. In
    // the first case that is 3 - 1 = 2, so 5 rejects are 3 too many; in the second 1 - 4 is below
    // zero, so all 5 count.
    const struct {
        std::int32_t itsStepID;
        double itsForecast;
        double itsRejected;
        double itsOverReject;
    } theCases[] = {{STEP_20, 3.0, 1.0, 3.0}, {STEP_30, 1.0, 4.0, 5.0}};
    for (const auto& theCase : theCases) {
        Rows("UPDATE M_MOSTEP SET FORECASTEDREJECT = " + std::to_string(theCase.itsForecast) + ", REJECTEDQTY = "
             + std::to_string(theCase.itsRejected) + " WHERE MOSTEPID = " + std::to_string(theCase.itsStepID));
        const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(theCase.itsStepID, 1.0, "08:00", "10:00", {MILL});
        theTeamE->Record().RejectedQty = 5.0;
        // Runs this stage alone, without a full post, because the result is read from the object's
        // field and not from a table.
        EXPECT_EQ(ErrorInScope([&] { theTeamE->BeforePost(); }), "");
        // No case expects -1, so a field that was not filled in would show.
        double theOverReject = -1.0;
        ASSERT_TRUE(theTeamE->GetBRFieldValue("overReject", &theOverReject, sizeof theOverReject));
        EXPECT_DOUBLE_EQ(theOverReject, theCase.itsOverReject) << theCase.itsForecast << " " << theCase.itsRejected;
    }
}

TEST_F(HstWorkTeamPostTest, TheCascadeTakesTheStepsFromTheHighestStepNumberDown)
{
    std::vector<MCEnvelope<BRMOStep>> theSteps;
    // Neither ascending nor descending, so the expected order can only come from the sort.
    for (const std::int32_t theID : {STEP_10, STEP_30, STEP_20})
        theSteps.push_back(BRMOStep::GetByID(SQLNullableLong(theID), Session()));
    // Used as the sort's comparison, IsLaterStep must be a strict order: true when the first step
    // has the higher number, false for equal ones.
    std::sort(theSteps.begin(), theSteps.end(), BRHstWorkTeam::IsLaterStep);
    std::vector<std::int32_t> theNumbers;
    for (const MCEnvelope<BRMOStep>& theStepE : theSteps)
        theNumbers.push_back(theStepE->Record().StepNumber);
    EXPECT_EQ(theNumbers, (std::vector<std::int32_t>{30, 20, 10}));
}

} // namespace
