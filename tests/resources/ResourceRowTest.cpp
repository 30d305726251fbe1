// The rows that name resources as new generic objects, and a scheduled work
// team found by its ID.
#include "ResourceFixture.h"

#include "BRSchWorkTeam.h"
#include "HstRsc.h"
#include "RscMOStep.h"
#include "RscSequence.h"
#include "SchRsc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Registers the removal of its rows from the dependent ones upwards: first the rows that name the
// team, then the team, then the step that the team refers to.
class ResourceRowTest : public ResourceTest {
protected:
    void SetUp() override
    {
        RemoveAfterwards("M_SCHRSC", "SCHWORKTEAMID", "SCHWORKTEAMID = " + std::to_string(TEAM_ID));
        RemoveAfterwards("M_SCHWORKTEAM", "SCHWORKTEAMID", "SCHWORKTEAMID = " + std::to_string(TEAM_ID));
        RemoveAfterwards("M_MOSTEP", "MOSTEPID", "MOSTEPID = " + std::to_string(STEP_ID));
        ResourceTest::SetUp();
    }

    static constexpr std::int32_t TEAM_ID = 900391;
    static constexpr std::int32_t STEP_ID = 900392;
};

// A new row starts with null IDs, and its sequence number of 0 lies below the first one a post
// gives, which is 1.
TEST_F(ResourceRowTest, NewRowsHoldNoIDsUntilTheCallerFillsThem)
{
    const MCEnvelope<SchRsc> theSchRscE(SchRsc::Create(Session()));
    EXPECT_TRUE(theSchRscE->GetSchWorkTeamID().IsNull());
    const MCEnvelope<RscSequence> theSequenceE(RscSequence::Create(Session()));
    EXPECT_TRUE(theSequenceE->GetResourceID().IsNull());
    EXPECT_EQ(theSequenceE->GetSequenceNumber(), 0);
    const MCEnvelope<BRAPIObj> theHstRscE = HstRsc::Create(Session());
    // Masking with MANDATORY leaves 0 for an optional field: a history row may lack its resource,
    // while an RscMOStep row must name one.
    EXPECT_EQ(theHstRscE->GetBRFieldFlagsMask("ResourceID") & BRFieldEntry::MANDATORY, 0U);
    const MCEnvelope<BRAPIObj> theFollowUpE = RscMOStep::Create(Session());
    EXPECT_NE(theFollowUpE->GetBRFieldFlagsMask("ResourceID") & BRFieldEntry::MANDATORY, 0U);
}

TEST_F(ResourceRowTest, AScheduledWorkTeamIsFoundByItsIDOnly)
{
    // The step is inserted first because the team's row names it.
    Rows("INSERT INTO M_MOSTEP (MOSTEPID) VALUES (" + std::to_string(STEP_ID) + ");"
         " INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, DURATION, TEAMSTATUS) VALUES ("
         + std::to_string(TEAM_ID) + ", " + std::to_string(STEP_ID) + ", 4, 60, 1)");
    const MCEnvelope<BRSchWorkTeam> theTeamE = BRSchWorkTeam::GetByID(SQLNullableLong(TEAM_ID), Session());
    ASSERT_FALSE(theTeamE.IsNull());
    EXPECT_EQ(theTeamE->Record().MOStepID.Value(), STEP_ID);
    EXPECT_EQ(theTeamE->Record().Duration, 60);
    // TEAM_ID + 1 is 900392, the same number as STEP_ID, which the team's row holds as its step. A
    // look-up that matched on the step would find the team and fail here.
    EXPECT_TRUE(BRSchWorkTeam::GetByID(SQLNullableLong(TEAM_ID + 1), Session()).IsNull());
}

} // namespace
