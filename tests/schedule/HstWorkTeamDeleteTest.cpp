// The delete of reported work teams: what a team's post wrote is taken back
// (quantities, transactions, item counters, resource rows, follow-ups and
// current setups of its end date) except the resources' experience; the
// other teams of the step are numbered again, and the last team in status 0
// clears the step's remaining setup.
#include "ReportedTeamFixture.h"

#include "BRClientContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every row a report touches, one block a kind.
struct Snapshot {
    std::string itsSteps;
    std::string itsTransactions;
    std::string itsItems;
    std::string itsTeams;
    std::string itsResourceRows;
    std::string itsFollowUps;
    std::string itsCurrentSetups;
    std::string itsExperience;
};

class HstWorkTeamDeleteTest : public ReportedTeamTest {
protected:
    void ExpectRows(const Snapshot& prmExpected, const char* prmWhenP)
    {
        EXPECT_EQ(Steps(), prmExpected.itsSteps) << prmWhenP;
        EXPECT_EQ(Transactions(), prmExpected.itsTransactions) << prmWhenP;
        EXPECT_EQ(ItemCounters(), prmExpected.itsItems) << prmWhenP;
        EXPECT_EQ(Teams(), prmExpected.itsTeams) << prmWhenP;
        EXPECT_EQ(ResourceRows(), prmExpected.itsResourceRows) << prmWhenP;
        EXPECT_EQ(FollowUps(), prmExpected.itsFollowUps) << prmWhenP;
        EXPECT_EQ(CurrentSetups(), prmExpected.itsCurrentSetups) << prmWhenP;
        EXPECT_EQ(Experience(), prmExpected.itsExperience) << prmWhenP;
    }
    void DeleteStored(const MCEnvelope<BRHstWorkTeam>& prmTeamE)
    {
        const MCEnvelope<BRHstWorkTeam> theStoredE = StoredTeam(prmTeamE->GetID());
        ASSERT_FALSE(theStoredE.IsNull());
        ASSERT_EQ(Delete(*theStoredE.GetPtr()), "");
    }
};

// The same in the default client context and in context 4.
class HstWorkTeamContextTest : public HstWorkTeamDeleteTest, public ::testing::WithParamInterface<int> {};

TEST_P(HstWorkTeamContextTest, ADeleteTakesBackWhatThePostWroteButTheExperience)
{
    BRClientContext::Set(GetParam());
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL, ANNA});
    ASSERT_EQ(Save(*theTeamE.GetPtr()), "");
    ExpectRows({"871001|6|4|0|3\n871002|10|0|0|0\n871003|10|0|0|0\n",
                "871001|871002|5|12\n871001|871002|6|8\n871003|871001|7|10\n",
                "871001|0|0|10\n871002|92|12|0\n", "871001|1|4|0|7200|0\n",
                "871001|1|871001\n871001|1|871002\n", "871001|871001\n871001|871002\n", "871001|871001\n",
                "871001|8200\n871002|7700\n871003|0\n"},
               "posted");

    DeleteStored(theTeamE);
    // A step that has processed nothing any more is not started again,
    // unless the client (context 4) keeps the steps' statuses itself.
    const std::string theStatus = GetParam() == BRClientContext::ZQV_CLIENT ? "3" : "0";
    ExpectRows({"871001|10|0|0|" + theStatus + "\n871002|10|0|0|0\n871003|10|0|0|0\n",
                "871001|871002|5|20\n871001|871002|6|8\n871001|871002|6|-8\n871003|871001|7|10\n",
                "871001|0|0|10\n871002|100|20|0\n", "", "", "", "",
                "871001|8200\n871002|7700\n871003|0\n"},
               "deleted");
}

INSTANTIATE_TEST_SUITE_P(Contexts, HstWorkTeamContextTest, ::testing::Values(0, 4),
                         [](const ::testing::TestParamInfo<int>& prmInfo) {
                             return "Context" + std::to_string(prmInfo.param);
                         });

// Reports on the first, the middle and the last step finish the MO: each
// step completes and its finished forecasts go; each resource follows the
// step it worked on last. Their deletes, last first, reopen the steps, which
// plan their material again, and reverse the realised rows.
TEST_F(HstWorkTeamDeleteTest, ReportsOnEveryStepAndTheirDeletesLeaveTheseRows)
{
    const std::vector<MCEnvelope<BRHstWorkTeam>> theTeams = {
        NewTeam(STEP_10, 10.0, "06:00", "08:00", {MILL, ANNA}), NewTeam(STEP_20, 10.0, "08:00", "09:00", {MILL}),
        NewTeam(STEP_30, 10.0, "09:00", "10:00", {ANNA})};
    for (const MCEnvelope<BRHstWorkTeam>& theTeamE : theTeams)
        ASSERT_EQ(Save(*theTeamE.GetPtr()), "");
    ExpectRows({"871001|0|10|0|6\n871002|0|10|0|6\n871003|0|10|0|6\n",
                "871001|871002|6|20\n871003|871001|8|10\n", "871001|10|0|0\n871002|80|0|0\n",
                "871001|1|10|0|7200|0\n871002|1|10|0|3600|0\n871003|1|10|0|3600|0\n",
                "871001|1|871001\n871001|1|871002\n871002|1|871001\n871003|1|871002\n",
                "871002|871001\n871003|871002\n", "871001|871001\n", "871001|11800\n871002|11300\n871003|0\n"},
               "posted");

    for (auto theTeamE = theTeams.rbegin(); theTeamE != theTeams.rend(); ++theTeamE)
        DeleteStored(*theTeamE);
    ExpectRows({"871001|10|0|0|0\n871002|10|0|0|0\n871003|10|0|0|0\n",
                "871001|871002|5|20\n871001|871002|6|20\n871001|871002|6|-20\n"
                "871003|871001|7|10\n871003|871001|8|10\n871003|871001|8|-10\n",
                "871001|0|0|10\n871002|100|20|0\n", "", "", "", "",
                "871001|11800\n871002|11300\n871003|0\n"},
               "deleted");
}

// The mill follows step 10 since the team's end, Anna since another date,
// which a team ending elsewhere wrote: only the rows of the team's end go.
TEST_F(HstWorkTeamDeleteTest, OnlyTheFollowUpsAndSetupsOfTheTeamsEndDateGo)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL});
    ASSERT_EQ(Save(*theTeamE.GetPtr()), "");
    Rows("INSERT INTO M_RSCMOSTEP (MOSTEPID, RESOURCEID, FOLLOWUPDATE) VALUES (871001, 871002, '2026-03-02 09:00:00');"
         "INSERT INTO M_RSCSETUP (SETUPID, RESOURCEID, FOLLOWUPDATE) VALUES (871001, 871002, '2026-03-02 09:00:00')");
    DeleteStored(theTeamE);
    EXPECT_EQ(FollowUps(), "871001|871002\n");
    EXPECT_EQ(CurrentSetups(), "871001|871002\n");
}

TEST_F(HstWorkTeamDeleteTest, TheLastTeamInStatusZeroClearsTheStepsRemainingSetup)
{
    const std::string theSetup = "SELECT REMAININGSETUP FROM M_MOSTEP WHERE MOSTEPID = 871001";
    std::vector<MCEnvelope<BRHstWorkTeam>> theTeams;
    for (const char* theEnd : {"09:00", "10:00"}) {
        theTeams.push_back(NewTeam(STEP_10, 1.0, "08:00", theEnd, {MILL, ANNA}));
        const std::int32_t theRemainingSetup = 30;
        ASSERT_TRUE(theTeams.back()->SetBRFieldValue("RemainingSetup", &theRemainingSetup));
        ASSERT_EQ(Save(*theTeams.back().GetPtr()), "");
    }
    ASSERT_EQ(Rows(theSetup), "30\n");

    DeleteStored(theTeams.front());
    EXPECT_EQ(Rows(theSetup), "30\n") << "another team in status 0 is left";
    EXPECT_EQ(Teams(), "871001|1|1|0|7200|0\n");

    DeleteStored(theTeams.back());
    EXPECT_EQ(Rows(theSetup), "\n");
}

} // namespace
