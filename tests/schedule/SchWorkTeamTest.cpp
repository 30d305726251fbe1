// Scheduled work teams: the checks of a first post, the refusal of a second
// post and of a client's delete, the library's own delete that takes the
// team's setups and resource rows along, the resources of a team, and the
// texts that name a team.
#include "BRClientContext.h"
#include "BRResource.h"
#include "BRSchWorkTeam.h"
#include "ClientContextScope.h"
#include "ScheduleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Puts scheduled work teams through their life: a first post checked rule by rule, the refusals
// once a team is stored, and the internal delete that clears its dependent rows. NewTeam gives a
// team that passes, and a test spoils one field of it, so that a refusal can be traced to that
// field. StoredTeam loads the fixture's team, which has two resource rows and one setup, and
// RowsOfTheTeam shows in one text whether those are still there. Client calls return false with a
// message on the object; internal calls raise and are read through ErrorInScope.
class SchWorkTeamTest : public ScheduleTest {
protected:
    // A team of step 10 that passes every check: 5 pieces in two hours.
    MCEnvelope<BRSchWorkTeam> NewTeam()
    {
        MCEnvelope<BRSchWorkTeam> theTeamE(BRSchWorkTeam::Create(Session()));
        BRSchWorkTeamStruct& theTeam = theTeamE->Record();
        theTeam.MOStepID = SQLNullableLong(STEP_10);
        theTeam.Qty = 5.0;
        theTeam.StartDate = Date("2027/01/05 06:00:00");
        theTeam.EndDate = Date("2027/01/05 08:00:00");
        // The two hours from 06:00 to 08:00 in seconds. The post does not hold it against the
        // dates: EndBeforeStart keeps this duration and still passes.
        theTeam.Duration = 7200;
        theTeam.TeamStatus = 1;
        return theTeamE;
    }

    MCEnvelope<BRSchWorkTeam> StoredTeam() { return BRSchWorkTeam::GetByID(SQLNullableLong(TEAM), Session()); }

    std::string RowsOfTheTeam()
    {
        // Three counts run together, each with its line end, in the order team, resource rows,
        // setups. The untouched fixture gives "1\n2\n1\n".
        return Count("M_SCHWORKTEAM", "SCHWORKTEAMID = 877001") + Count("M_SCHRSC", "SCHWORKTEAMID = 877001")
               + Count("M_SCHSETUP", "SCHWORKTEAMID = 877001");
    }
};

// A change of the valid team, and the message that refuses it (0: posted).
struct TeamCase {
    const char* itsName;
    // Works on the record of a team from NewTeam, so a field that a case does not mention keeps
    // its valid value.
    std::function<void(BRSchWorkTeamStruct&)> itsChange;
    int itsMessage;
};

void PrintTo(const TeamCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// Status 0 goes with a zero quantity and status 1 with zero or more; -1 and 2 are refused, with
// the same 216004 as an idle team that has a quantity. Slightly negative quantities pass as zero:
// -0.0000001 is posted and -0.00001 is refused, so the tolerance lies between the two. A batch may
// be left out, but one that is named must exist. The shortest duration that passes here is one
// second.
const TeamCase theTeamCases[] = {
    {"Valid", [](BRSchWorkTeamStruct&) {}, 0},
    {"IdleWithoutQuantity",
     [](BRSchWorkTeamStruct& prmTeam) {
         // Both fields have to change, because the valid team carries 5 pieces; the status alone
         // is the refused case IdleWithAQuantity.
         prmTeam.TeamStatus = 0;
         prmTeam.Qty = 0.0;
     },
     0},
    {"IdleWithAQuantity", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.TeamStatus = 0; }, 216004},
    {"WorkedWithoutQuantity", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.Qty = 0.0; }, 0},
    {"StatusNeverSet", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.TeamStatus = -1; }, 216004},
    {"StatusTwo", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.TeamStatus = 2; }, 216004},
    {"QuantityWithinTheTolerance", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.Qty = -0.0000001; }, 0},
    {"NegativeQuantity", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.Qty = -0.00001; }, 216001},
    {"NoStep", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.MOStepID = SQLNullableLong(INV_ID); }, 100040},
    {"MissingStep", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.MOStepID = SQLNullableLong(877999); }, 100040},
    {"NoStartDate", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.StartDate = 0; }, 100053},
    {"NegativeEndDate", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.EndDate = -60; }, 100068},
    {"EndBeforeStart", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.EndDate = prmTeam.StartDate - 3600; }, 0},
    {"NoDuration", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.Duration = 0; }, 216002},
    {"OneSecond", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.Duration = 1; }, 0},
    {"StoredBatch", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.SchBatchID = SQLNullableLong(877001); }, 0},
    {"MissingBatch", [](BRSchWorkTeamStruct& prmTeam) { prmTeam.SchBatchID = SQLNullableLong(877999); }, 216003},
};

class TeamValidationTest : public SchWorkTeamTest, public ::testing::WithParamInterface<TeamCase> {};

TEST_P(TeamValidationTest, AFirstPostAnswersAsTheRulesSay)
{
    const TeamCase& theCase = GetParam();
    MCEnvelope<BRSchWorkTeam> theTeamE = NewTeam();
    theCase.itsChange(theTeamE->Record());
    const bool thePosted = theTeamE->Post(0);
    // Team 877001 of the fixture works on the same step and is excluded, so a passed post shows as
    // exactly one row.
    const std::string theTeams = Count("M_SCHWORKTEAM", "MOSTEPID = 877001 AND SCHWORKTEAMID <> 877001");
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*theTeamE.GetPtr());
        EXPECT_EQ(theTeams, "1\n");
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*theTeamE.GetPtr(), theCase.itsMessage)) << ErrorText(*theTeamE.GetPtr());
    EXPECT_EQ(theTeams, "0\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, TeamValidationTest, ::testing::ValuesIn(theTeamCases),
                         [](const ::testing::TestParamInfo<TeamCase>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

// A refusal names the team by its step's MO code and number, outside client
// context 4.
TEST_F(SchWorkTeamTest, ARefusalNamesTheTeamByItsStep)
{
    MCEnvelope<BRSchWorkTeam> theTeamE = NewTeam();
    theTeamE->Record().Duration = 0;
    EXPECT_FALSE(theTeamE->Post(0));
    EXPECT_NE(ErrorText(*theTeamE.GetPtr()).find("Scheduled work team: SC-MO-10"), std::string::npos)
        << ErrorText(*theTeamE.GetPtr());

    // Set halfway through on purpose of order: the first refusal above has to be made before this
    // context applies, and the second team after it.
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    MCEnvelope<BRSchWorkTeam> theOtherE = NewTeam();
    theOtherE->Record().Duration = 0;
    EXPECT_FALSE(theOtherE->Post(0));
    EXPECT_TRUE(HasMessage(*theOtherE.GetPtr(), 216002));
    // The message number is the same in both contexts; just the line that names the team is absent
    // here.
    EXPECT_EQ(ErrorText(*theOtherE.GetPtr()).find("Scheduled work team:"), std::string::npos);
}

TEST_F(SchWorkTeamTest, AStoredTeamIsNeverPostedAgain)
{
    MCEnvelope<BRSchWorkTeam> theTeamE = StoredTeam();
    ASSERT_FALSE(theTeamE.IsNull());
    EXPECT_FALSE(theTeamE->Post(0));
    EXPECT_TRUE(HasMessage(*theTeamE.GetPtr(), 100009)) << ErrorText(*theTeamE.GetPtr());

    // A post without the validation is refused before the write.
    theTeamE->Record().Qty = 12.0;
    // The number differs from the 100009 above because the validation is skipped; a separate check
    // further on stops the write.
    EXPECT_TRUE(HasMessage(ErrorInScope([&] { theTeamE->InternalPost(false, 3); }).c_str(), 100023));
    // The cast gives a plain "40" whatever way the database prints the column's decimals.
    EXPECT_EQ(Rows("SELECT CAST(QTY AS INTEGER) FROM M_SCHWORKTEAM WHERE SCHWORKTEAMID = 877001"), "40\n");

    // Nor a team that a client posted first.
    MCEnvelope<BRSchWorkTeam> theNewE = NewTeam();
    ASSERT_TRUE(theNewE->Post(0)) << ErrorText(*theNewE.GetPtr());
    // The same object is posted twice without being loaded again, so the first post must have left
    // it marked as stored.
    EXPECT_FALSE(theNewE->Post(0));
    EXPECT_TRUE(HasMessage(*theNewE.GetPtr(), 100009)) << ErrorText(*theNewE.GetPtr());
}

TEST_F(SchWorkTeamTest, AClientsDeleteIsRefusedAndLeavesTheTeamWhole)
{
    MCEnvelope<BRSchWorkTeam> theTeamE = StoredTeam();
    ASSERT_FALSE(theTeamE.IsNull());
    EXPECT_FALSE(theTeamE->Delete());
    EXPECT_TRUE(HasMessage(*theTeamE.GetPtr(), 101003)) << ErrorText(*theTeamE.GetPtr());
    EXPECT_NE(ErrorText(*theTeamE.GetPtr()).find("Scheduled work team: SC-MO-10"), std::string::npos);
    // All three tables are counted, since a refusal that came after the dependent rows were
    // deleted would leave a team without its setup or resources.
    EXPECT_EQ(RowsOfTheTeam(), "1\n2\n1\n");
}

TEST_F(SchWorkTeamTest, TheLibrarysDeleteTakesTheSetupsAndResourceRowsAlong)
{
    MCEnvelope<BRSchWorkTeam> theTeamE = StoredTeam();
    ASSERT_FALSE(theTeamE.IsNull());
    EXPECT_EQ(ErrorInScope([&] { theTeamE->InternalDelete(false); }), "");
    EXPECT_EQ(RowsOfTheTeam(), "0\n0\n0\n");
    // The rows that tie the team to its resources go, while MILL and LATHE themselves stay for
    // other teams.
    EXPECT_EQ(Count("M_RESOURCE", "RESOURCEID IN (877001, 877002)"), "2\n");
}

TEST_F(SchWorkTeamTest, TheResourcesOfATeamAreItsResourceRowsReadOnce)
{
    MCEnvelope<BRSchWorkTeam> theTeamE = StoredTeam();
    ASSERT_FALSE(theTeamE.IsNull());
    std::vector<std::int32_t> theIDs = ElementIDs(*theTeamE.GetPtr(), "ResourceList");
    // Puts MILL (877001) before LATHE (877002), whatever order the rows were read in.
    std::sort(theIDs.begin(), theIDs.end());
    EXPECT_EQ(theIDs, (std::vector<std::int32_t>{MILL, LATHE}));
    // A second load that appended to the list would give 4 here.
    EXPECT_EQ(ElementIDs(*theTeamE.GetPtr(), "ResourceList").size(), 2U) << "read twice, loaded once";
    EXPECT_TRUE(ElementIDs(*NewTeam().GetPtr(), "ResourceList").empty());
}

// The resources that a client adds stay in memory: the post writes no row.
TEST_F(SchWorkTeamTest, AddedResourcesAreNotWritten)
{
    MCEnvelope<BRSchWorkTeam> theTeamE = NewTeam();
    const MCEnvelope<BRResource> theMillE = BRResource::GetByID(SQLNullableLong(MILL), Session());
    // The list holds elements of the base type, so the resource's envelope is converted first.
    ASSERT_TRUE(theTeamE->BRVectorAddElement("ResourceList", MCEnvelope<BRAPIObj>(theMillE)));
    ASSERT_TRUE(theTeamE->Post(0)) << ErrorText(*theTeamE.GetPtr());
    // The ID is taken from the team after its post, which is when a new team has one.
    EXPECT_EQ(Count("M_SCHRSC", "SCHWORKTEAMID = " + std::to_string(theTeamE->GetID().Value())), "0\n");
}

TEST_F(SchWorkTeamTest, AResourceThatCannotBeLoadedEndsTheRead)
{
    Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (877003, 'GONE', 0);"
         "INSERT INTO M_SCHRSC (SCHWORKTEAMID, RESOURCEID) VALUES (877001, 877003)");
    // Registered before the first assertion, so an early return from the test still leaves the
    // cleanup in place. The link row goes before the resource it names.
    RunAfterwards("DELETE FROM M_SCHRSC WHERE RESOURCEID = 877003; DELETE FROM M_RESOURCE WHERE RESOURCEID = 877003");
    MCEnvelope<BRSchWorkTeam> theTeamE = StoredTeam();
    ASSERT_FALSE(theTeamE.IsNull());
    // Deleted in the session's object manager: GetByID finds none.
    MCEnvelope<BRResource> theGoneE = BRResource::GetByID(SQLNullableLong(877003), Session());
    // The envelope is held to the end of the test, so the object marked as deleted stays alive
    // while the team's list is read.
    ASSERT_FALSE(theGoneE.IsNull());
    theGoneE->SetObjectModificationState(BRDBBaseObj::DELETED, true);
    int theCount = 0;
    // Asking for the count is enough to load the list. The failure arrives as a raised error and
    // not as a false result, so it is caught and turned into its text.
    const std::string theError = FromThrown<BRErrObj>(
        [&] { theTeamE->BRVectorGetElementCount("ResourceList", theCount); },
        [](const BRErrObj& prmError) { return std::string(prmError.GetText()); });
    EXPECT_TRUE(HasMessage(theError.c_str(), 100087)) << theError;
}

TEST_F(SchWorkTeamTest, TheLogTextIsTheStepAndTheQuantity)
{
    MCString theText;
    StoredTeam()->GetObjectInfoToLog(theText);
    // The quantity is written with six decimals, so 40 pieces read as 40.000000.
    EXPECT_EQ(std::string(theText.CStr()), "SC-MO.10 | 40.000000");
    MCEnvelope<BRSchWorkTeam> theNewE = NewTeam();
    // Without a step the quantity stands alone, with no bar before it.
    theNewE->Record().MOStepID = SQLNullableLong(INV_ID);
    theNewE->GetObjectInfoToLog(theText);
    EXPECT_EQ(std::string(theText.CStr()), "5.000000");
}

} // namespace
