// Scheduling batches are read only: every post and delete is refused, the
// library's own included, with the batch's ID as the hint in every client
// context; a batch lists its work teams.
#include "BRClientContext.h"
#include "BRSchBatch.h"
#include "BRSchWorkTeam.h"
#include "ClientContextScope.h"
#include "ScheduleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Tries to write and to remove scheduling batches through both doors, the client's Post and Delete
// and the library's InternalPost and InternalDelete, and then counts the rows to see that nothing
// changed. The client calls answer false and leave their message on the object, while the internal
// ones raise an error that ErrorInScope turns into text. The refusals run once per client context,
// which has to be set before the batch is created or read. The list tests use the plain fixture
// and look at the link from the other side, from the teams that carry a batch's ID.
class SchBatchTest : public ScheduleTest, public ::testing::WithParamInterface<int> {
protected:
    MCEnvelope<BRSchBatch> StoredBatch() { return BRSchBatch::GetByID(SQLNullableLong(BATCH), Session()); }

    static bool EndsWith(const std::string& prmText, const std::string& prmEnd)
    {
        // The length is compared first: for a text shorter than the ending the subtraction would
        // wrap round to a huge position, and compare would throw.
        return prmText.size() >= prmEnd.size() && prmText.compare(prmText.size() - prmEnd.size(), prmEnd.size(), prmEnd) == 0;
    }
};

// In client context 4 as in any other.
TEST_P(SchBatchTest, ANewBatchIsRefusedWithItsIDAsTheHint)
{
    const ClientContextScope theContext(GetParam());
    MCEnvelope<BRSchBatch> theBatchE(BRSchBatch::Create(Session()));
    // Record() is taken by reference, so the assignments below fill the batch itself and not a
    // copy.
    BRSchBatchStruct& theBatch = theBatchE->Record();
    theBatch.Qty = 10.0;
    theBatch.StartDate = Date("2027/01/05 06:00:00");
    theBatch.EndDate = Date("2027/01/05 08:00:00");
    theBatch.NumberOfWorkteams = 2;
    theBatch.NumberOfBatches = 1;
    EXPECT_FALSE(theBatchE->Post(0));
    EXPECT_TRUE(HasMessage(*theBatchE.GetPtr(), 100023)) << ErrorText(*theBatchE.GetPtr());
    // A batch that was never stored has no ID of its own, so the hint shows -1; the stored batch
    // further down shows 877001.
    EXPECT_TRUE(EndsWith(ErrorText(*theBatchE.GetPtr()), "\nSchBatch: ID: -1")) << ErrorText(*theBatchE.GetPtr());
    // The start date stands in for the ID, which the refused batch never got. Count gives the
    // number with a line end, hence "0\n".
    EXPECT_EQ(Count("M_SCHBATCH", "STARTDATE = '2027-01-05 06:00:00'"), "0\n");
    EXPECT_TRUE(HasMessage(ErrorInScope([&] { theBatchE->InternalPost(false, 3); }).c_str(), 100023));
    EXPECT_EQ(Count("M_SCHBATCH", "STARTDATE = '2027-01-05 06:00:00'"), "0\n");
}

TEST_P(SchBatchTest, AStoredBatchIsNeitherPostedNorDeleted)
{
    const ClientContextScope theContext(GetParam());
    MCEnvelope<BRSchBatch> theBatchE = StoredBatch();
    ASSERT_FALSE(theBatchE.IsNull());
    EXPECT_FALSE(theBatchE->Post(0));
    EXPECT_TRUE(HasMessage(*theBatchE.GetPtr(), 100023)) << ErrorText(*theBatchE.GetPtr());
    EXPECT_FALSE(theBatchE->Delete());
    EXPECT_TRUE(HasMessage(*theBatchE.GetPtr(), 101003)) << ErrorText(*theBatchE.GetPtr());
    EXPECT_TRUE(EndsWith(ErrorText(*theBatchE.GetPtr()), "\nSchBatch: ID: 877001")) << ErrorText(*theBatchE.GetPtr());
    const std::string theCascade = ErrorInScope([&] { theBatchE->InternalDelete(false); });
    EXPECT_TRUE(HasMessage(theCascade.c_str(), 101003)) << theCascade;
    EXPECT_EQ(Count("M_SCHBATCH", "SCHBATCHID = 877001"), "1\n");
    // The team row is counted too, since a delete that failed halfway could have left the batch
    // but taken its team.
    EXPECT_EQ(Count("M_SCHWORKTEAM", "SCHBATCHID = 877001"), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Contexts, SchBatchTest, ::testing::Values(0, BRClientContext::ZQV_CLIENT),
                         [](const ::testing::TestParamInfo<int>& prmInfo) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs each to be unique; 0 becomes Context0.
                             return "Context" + std::to_string(prmInfo.param);
                         });

using SchBatchListTest = ScheduleTest;

TEST_F(SchBatchListTest, ABatchListsTheTeamsThatNameIt)
{
    // Team 877002 names the batch and 877003 has NULL there. With the fixture's team 877001, two
    // of the three teams belong in the list.
    Rows("INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, DURATION, SCHBATCHID,"
         " TEAMSTATUS) VALUES (877002, 877002, 40, '2027-01-04 14:00:00', '2027-01-04 16:00:00', 7200, 877001, 1),"
         " (877003, 877002, 0, '2027-01-04 16:00:00', '2027-01-04 17:00:00', 3600, NULL, 0)");
    MCEnvelope<BRSchBatch> theBatchE = BRSchBatch::GetByID(SQLNullableLong(BATCH), Session());
    ASSERT_FALSE(theBatchE.IsNull());
    std::vector<std::int32_t> theIDs = ElementIDs(*theBatchE.GetPtr(), "SchWorkTeamList");
    // Sorted so that the comparison does not depend on the order in which the list was read.
    std::sort(theIDs.begin(), theIDs.end());
    EXPECT_EQ(theIDs, (std::vector<std::int32_t>{877001, 877002}));
    EXPECT_TRUE(ElementIDs(*BRSchBatch::Create(Session()).GetPtr(), "SchWorkTeamList").empty());
}

// A team that names a stored batch passes the batch check.
TEST_F(SchBatchListTest, ATeamOfAStoredBatchIsPosted)
{
    MCEnvelope<BRSchWorkTeam> theTeamE(BRSchWorkTeam::Create(Session()));
    BRSchWorkTeamStruct& theTeam = theTeamE->Record();
    theTeam.MOStepID = SQLNullableLong(STEP_20);
    theTeam.SchBatchID = SQLNullableLong(BATCH);
    theTeam.Qty = 3.0;
    theTeam.StartDate = Date("2027/01/05 06:00:00");
    theTeam.Duration = 60;
    theTeam.TeamStatus = 1;
    ASSERT_TRUE(theTeamE->Post(0)) << ErrorText(*theTeamE.GetPtr());
    // One row is the fixture's team and the other is the team just posted.
    EXPECT_EQ(Count("M_SCHWORKTEAM", "SCHBATCHID = 877001"), "2\n");
}

} // namespace
