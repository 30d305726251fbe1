// The delete of reported work teams: what a team's post wrote is taken back
// (quantities, transactions, item counters, resource rows, follow-ups and
// current setups of its end date) except the resources' experience; the
// other teams of the step are numbered again, and the last team in status 0
// clears the step's remaining setup.
#include "ReportedTeamFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using HstWorkTeamDeleteTest = ReportedTeamTest;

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

TEST_F(HstWorkTeamDeleteTest, ADeleteTakesBackWhatThePostWroteButTheExperience)
{
    const auto theRows = [this] {
        return Snapshot{Steps(),        Transactions(), ItemCounters(),  Teams(),
                        ResourceRows(), FollowUps(),    CurrentSetups(), Experience()};
    };
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL, ANNA});
    ASSERT_EQ(Save(*theTeamE.GetPtr()), "");
    const Snapshot thePosted = theRows();
    EXPECT_EQ(thePosted.itsSteps, "871001|6.0|4.0|0.0|3\n871002|10.0|0.0|0.0|0\n871003|10.0|0.0|0.0|0\n");
    EXPECT_EQ(thePosted.itsTransactions, "871001|871002|5|12.0\n871001|871002|6|8.0\n871003|871001|7|10.0\n");
    EXPECT_EQ(thePosted.itsItems, "871001|0.0|0.0|10.0\n871002|92.0|12.0|0.0\n");
    EXPECT_EQ(thePosted.itsTeams, "871001|1|4.0|0.0|7200|0\n");
    EXPECT_EQ(thePosted.itsResourceRows, "871001|1|871001\n871001|1|871002\n");
    EXPECT_EQ(thePosted.itsFollowUps, "871001|871001\n871001|871002\n");
    EXPECT_EQ(thePosted.itsCurrentSetups, "871001|871001\n");
    EXPECT_EQ(thePosted.itsExperience, "871001|8200\n871002|7700\n871003|0\n");

    const MCEnvelope<BRHstWorkTeam> theStoredE = StoredTeam(theTeamE->GetID());
    ASSERT_FALSE(theStoredE.IsNull());
    ASSERT_EQ(Delete(*theStoredE.GetPtr()), "");
    const Snapshot theDeleted = theRows();
    // A step that has processed nothing any more is not started again.
    EXPECT_EQ(theDeleted.itsSteps, "871001|10.0|0.0|0.0|0\n871002|10.0|0.0|0.0|0\n871003|10.0|0.0|0.0|0\n");
    EXPECT_EQ(theDeleted.itsTransactions,
              "871001|871002|5|20.0\n871001|871002|6|8.0\n871001|871002|6|-8.0\n871003|871001|7|10.0\n");
    EXPECT_EQ(theDeleted.itsItems, "871001|0.0|0.0|10.0\n871002|100.0|20.0|0.0\n");
    EXPECT_EQ(theDeleted.itsTeams, "");
    EXPECT_EQ(theDeleted.itsResourceRows, "");
    EXPECT_EQ(theDeleted.itsFollowUps, "");
    EXPECT_EQ(theDeleted.itsCurrentSetups, "");
    EXPECT_EQ(theDeleted.itsExperience, thePosted.itsExperience);
}

// The mill follows step 10 since the team's end, Anna since another date,
// which a team ending elsewhere wrote: only the rows of the team's end go.
TEST_F(HstWorkTeamDeleteTest, OnlyTheFollowUpsAndSetupsOfTheTeamsEndDateGo)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL});
    ASSERT_EQ(Save(*theTeamE.GetPtr()), "");
    Rows("INSERT INTO M_RSCMOSTEP (MOSTEPID, RESOURCEID, FOLLOWUPDATE) VALUES (871001, 871002, '2026-03-02 09:00:00');"
         "INSERT INTO M_RSCSETUP (SETUPID, RESOURCEID, FOLLOWUPDATE) VALUES (871001, 871002, '2026-03-02 09:00:00')");
    const MCEnvelope<BRHstWorkTeam> theStoredE = StoredTeam(theTeamE->GetID());
    ASSERT_FALSE(theStoredE.IsNull());
    ASSERT_EQ(Delete(*theStoredE.GetPtr()), "");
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

    const MCEnvelope<BRHstWorkTeam> theFirstE = StoredTeam(theTeams.front()->GetID());
    ASSERT_FALSE(theFirstE.IsNull());
    ASSERT_EQ(Delete(*theFirstE.GetPtr()), "");
    EXPECT_EQ(Rows(theSetup), "30\n") << "another team in status 0 is left";
    EXPECT_EQ(Teams(), "871001|1|1.0|0.0|7200|0\n");

    const MCEnvelope<BRHstWorkTeam> theLastE = StoredTeam(theTeams.back()->GetID());
    ASSERT_FALSE(theLastE.IsNull());
    ASSERT_EQ(Delete(*theLastE.GetPtr()), "");
    EXPECT_EQ(Rows(theSetup), "\n");
}

} // namespace
