// Reported work teams: a stored team with its resources, its delete with its
// MO step that takes its resource rows and the follow-ups of its end date
// along, and the removal of resource rows by team, by resource or both.
#include "BRHstWorkTeam.h"
#include "BRMOStep.h"
#include "ScheduleFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Shared ground for the tests below: two stored teams and three resource rows. HstRscRemovalTest
// derives from it too, so each removal case starts from the same three rows.
class HstWorkTeamTest : public ScheduleTest {
protected:
    // The numbers repeat across tables: 877001 is a team, a step and the mill, and 877002 a team,
    // a step and the lathe. Read each condition by its column name, not by its number.
    static constexpr std::int32_t REPORTED = 877001;
    static constexpr std::int32_t OTHER_REPORTED = 877002;

    // Team 877001 of step 10 on the mill and the lathe, ending 2027/01/05
    // 10:00; team 877002 of step 20 on the mill, ending at noon.
    void SetUp() override
    {
        // The clean-up is registered before anything is inserted, so it is already in place if a
        // later part of the set-up fails.
        const std::string theResources = "RESOURCEID BETWEEN 877001 AND 877002";
        RunAfterwards("DELETE FROM M_RSCMOSTEP WHERE " + theResources);
        RunAfterwards("DELETE FROM M_RSCSETUP WHERE " + theResources);
        RunAfterwards("DELETE FROM M_HSTRSC WHERE HSTWORKTEAMID BETWEEN 877001 AND 877002");
        // Teams are picked by their step here, so a team stored on either step under another ID is
        // covered as well.
        RemoveAfterwards("M_HSTWORKTEAM", "HSTWORKTEAMID", "MOSTEPID BETWEEN 877001 AND 877002", true);
        ScheduleTest::SetUp();
        // These rows refer to steps and resources, so they go in after the base set-up. DURATION
        // is in seconds and agrees with the dates: 06:00 to 10:00 is 4 x 3600 = 14400, 10:00 to
        // 12:00 is 7200.
        Rows("INSERT INTO M_HSTWORKTEAM (HSTWORKTEAMID, MOSTEPID, QTY, REJECTEDQTY, STARTDATE, ENDDATE, DURATION,"
             " TEAMSTATUS, TEAMNUMBER) VALUES"
             " (877001, 877001, 12, 1, '2027-01-05 06:00:00', '2027-01-05 10:00:00', 14400, 1, 1),"
             " (877002, 877002, 5, 0, '2027-01-05 10:00:00', '2027-01-05 12:00:00', 7200, 2, 1);"
             "INSERT INTO M_HSTRSC (HSTWORKTEAMID, RESOURCEID) VALUES (877001, 877001), (877001, 877002),"
             " (877002, 877001)");
    }

    MCEnvelope<BRHstWorkTeam> StoredTeam(std::int32_t prmID)
    {
        return BRHstWorkTeam::GetByID(SQLNullableLong(prmID), Session());
    }

    // Gives one "team|resource" line per row, each ended by a newline. The ORDER BY keeps the text
    // stable, so it can be compared whole with itsRowsLeft.
    std::string ResourceRows()
    {
        return Rows("SELECT HSTWORKTEAMID, RESOURCEID FROM M_HSTRSC WHERE HSTWORKTEAMID BETWEEN 877001 AND 877002"
                    " ORDER BY HSTWORKTEAMID, RESOURCEID");
    }
};

TEST_F(HstWorkTeamTest, AStoredTeamReadsItsRecordAndItsResourcesWithTheirTypes)
{
    // Gives the lathe a type other than the mill's 0, so a list that showed one type for both
    // links would fail. It has to run before the team is read.
    Rows("UPDATE M_RESOURCE SET RSCTYPE = 2 WHERE RESOURCEID = 877002");
    const MCEnvelope<BRHstWorkTeam> theTeamE = StoredTeam(REPORTED);
    ASSERT_FALSE(theTeamE.IsNull());
    const BRHstWorkTeamStruct& theTeam = theTeamE->Record();
    EXPECT_EQ(theTeam.MOStepID.Value(), STEP_10);
    EXPECT_DOUBLE_EQ(theTeam.Qty, 12.0);
    EXPECT_DOUBLE_EQ(theTeam.RejectedQty, 1.0);
    EXPECT_EQ(theTeam.StartDate, Date("2027/01/05 06:00:00"));
    EXPECT_EQ(theTeam.EndDate, Date("2027/01/05 10:00:00"));
    EXPECT_EQ(theTeam.Duration, 14400);
    EXPECT_EQ(theTeam.TeamStatus, 1);

    int theCount = 0;
    ASSERT_TRUE(theTeamE->BRVectorGetElementCount("ResourceList", theCount));
    std::vector<std::pair<std::int32_t, std::int32_t>> theResources;
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        const MCEnvelope<HstResourceLink> theLinkE = theTeamE->ResourceList().GetAt(theIndex);
        ASSERT_FALSE(theLinkE.IsNull());
        theResources.emplace_back(theLinkE->GetResourceID().Value(), theLinkE->GetResourceType());
        EXPECT_TRUE(theLinkE->GetRscModelListID().IsNull());
    }
    // Comparing the vectors checks the number of links and their order as well as the values: the
    // mill comes first, then the lathe.
    const std::vector<std::pair<std::int32_t, std::int32_t>> theExpected = {{MILL, 0}, {LATHE, 2}};
    EXPECT_EQ(theResources, theExpected);
}

TEST_F(HstWorkTeamTest, TheLogNamesTheMOAndTheStepsDescription)
{
    // Only step 10 gets a description. The other team's step has none to show, so its text ends
    // after the MO, without the separator.
    Rows("UPDATE M_MOSTEP SET DESCRIPTION = 'Milling' WHERE MOSTEPID = 877001");
    MCString theText;
    StoredTeam(REPORTED)->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "SC-MO | Milling");
    // The same string is passed again, so this also shows that the call replaces the earlier text
    // rather than adding to it.
    StoredTeam(OTHER_REPORTED)->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "SC-MO");
}

TEST_F(HstWorkTeamTest, AWholeCloneCarriesTheRecordTheNoteAndTheRemainingQuantityAndSetup)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = StoredTeam(REPORTED);
    ASSERT_FALSE(theTeamE.IsNull());
    theTeamE->Note().SetText("second shift", Session());
    // Both values differ from the -1 that a new team starts with, so a clone that kept its
    // defaults would be noticed. The fields are passed by address, so the variable types must fit
    // them: a double and a 32-bit integer.
    const double theRemainingQty = 3.0;
    const std::int32_t theRemainingSetup = 0;
    ASSERT_TRUE(theTeamE->SetBRFieldValue("RemainingQty", &theRemainingQty));
    ASSERT_TRUE(theTeamE->SetBRFieldValue("RemainingSetup", &theRemainingSetup));

    MCEnvelope<BRAPIObj> theCloneE;
    theTeamE->GenericClone(theCloneE, true, MCEnvelope<BRAPIObj>(), true);
    ASSERT_FALSE(theCloneE.IsNull());
    // The clone comes back as the base type. The cast is not checked at run time and relies on a
    // team being cloned as a team.
    auto& theClone = static_cast<BRHstWorkTeam&>(*theCloneE.GetPtr());
    EXPECT_EQ(theClone.GetID().Value(), REPORTED);
    EXPECT_DOUBLE_EQ(theClone.Record().Qty, 12.0);
    EXPECT_EQ(theClone.Record().EndDate, Date("2027/01/05 10:00:00"));
    EXPECT_STREQ(theClone.Note().GetText().CStr(), "second shift");
    double theQty = 0.0;
    // Starts at a value other than the expected 0, so a read that fills nothing cannot pass.
    std::int32_t theSetup = -1;
    ASSERT_TRUE(theClone.GetBRFieldValue("RemainingQty", &theQty, sizeof theQty));
    ASSERT_TRUE(theClone.GetBRFieldValue("RemainingSetup", &theSetup, sizeof theSetup));
    EXPECT_DOUBLE_EQ(theQty, 3.0);
    EXPECT_EQ(theSetup, 0);
}

TEST_F(HstWorkTeamTest, ANewTeamStartsWithoutRemainingQuantityOrSetupAndWithoutResources)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE(BRHstWorkTeam::Create(Session()));
    double theRemainingQty = 0.0;
    std::int32_t theRemainingSetup = 0;
    ASSERT_TRUE(theTeamE->GetBRFieldValue("RemainingQty", &theRemainingQty, sizeof theRemainingQty));
    ASSERT_TRUE(theTeamE->GetBRFieldValue("RemainingSetup", &theRemainingSetup, sizeof theRemainingSetup));
    EXPECT_DOUBLE_EQ(theRemainingQty, -1.0);
    EXPECT_EQ(theRemainingSetup, -1);
    // Starts at -1 because 0 is the expected count.
    int theCount = -1;
    ASSERT_TRUE(theTeamE->BRVectorGetElementCount("ResourceList", theCount));
    EXPECT_EQ(theCount, 0);
}

TEST_F(HstWorkTeamTest, TheDeleteWithItsStepLeavesTheCurrentSetups)
{
    // Both follow-ups carry 12:00, the end date of team 877002, on the mill it worked on.
    Rows("INSERT INTO M_RSCMOSTEP (MOSTEPID, RESOURCEID, FOLLOWUPDATE) VALUES (877002, 877001, '2027-01-05 12:00:00');"
         "INSERT INTO M_RSCSETUP (SETUPID, RESOURCEID, FOLLOWUPDATE) VALUES (877001, 877001, '2027-01-05 12:00:00')");
    const MCEnvelope<BRHstWorkTeam> theTeamE = StoredTeam(OTHER_REPORTED);
    ASSERT_FALSE(theTeamE.IsNull());
    // The step's delete takes its teams along while it is in process.
    const MCEnvelope<BRMOStep> theStepE = BRMOStep::GetByID(SQLNullableLong(STEP_20), Session());
    ASSERT_FALSE(theStepE.IsNull());
    ASSERT_TRUE(theStepE->SetInProcess(theStepE->GetID(), BRBaseObj::BR_DELETE));
    // The error is caught as text, so the step's in-process mark is cleared on the next line
    // before the result is judged.
    const std::string theError = ErrorInScope([&] { theTeamE->InternalDelete(false); });
    theStepE->ClearInProcess(theStepE->GetID());
    EXPECT_EQ(theError, "");

    EXPECT_EQ(Count("M_HSTWORKTEAM", "HSTWORKTEAMID = 877002"), "0\n");
    EXPECT_EQ(Count("M_RSCMOSTEP", "RESOURCEID = 877001"), "0\n");
    // The setup row stays although its date matches the team's end, while the step's follow-up row
    // above is gone.
    EXPECT_EQ(Count("M_RSCSETUP", "RESOURCEID = 877001"), "1\n");
}

// Which resource rows a removal by team, by resource or by both leaves.
struct HstRscRemovalCase {
    const char* itsName;
    // INV_ID here or in itsResource means that this side does not narrow the removal; with INV_ID
    // in both, nothing is removed.
    std::int32_t itsTeam;
    std::int32_t itsResource;
    const char* itsRowsLeft;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const HstRscRemovalCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// From the rows 877001|877001, 877001|877002 and 877002|877001, the team alone takes the first
// two, the resource alone the first and third, and both together just the first.
const HstRscRemovalCase theHstRscRemovalCases[] = {
    {"NeitherTeamNorResource", INV_ID, INV_ID, "877001|877001\n877001|877002\n877002|877001\n"},
    {"EveryResourceOfTheTeam", 877001, INV_ID, "877002|877001\n"},
    {"TheResourceOnEveryTeam", INV_ID, 877001, "877001|877002\n"},
    {"TheResourceOnTheTeam", 877001, 877001, "877001|877002\n877002|877001\n"},
};

class HstRscRemovalTest : public HstWorkTeamTest, public ::testing::WithParamInterface<HstRscRemovalCase> {};

TEST_P(HstRscRemovalTest, LeavesTheOtherRows)
{
    const HstRscRemovalCase& theCase = GetParam();
    // A newly created team is enough, since the rows to remove are named by the two arguments and
    // not by the object's own ID.
    const MCEnvelope<BRHstWorkTeam> theTeamE(BRHstWorkTeam::Create(Session()));
    EXPECT_EQ(ErrorInScope([&] {
                  theTeamE->DeleteHstRsc(SQLNullableLong(theCase.itsTeam), SQLNullableLong(theCase.itsResource));
              }),
              "");
    EXPECT_EQ(ResourceRows(), theCase.itsRowsLeft);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(HstRsc, HstRscRemovalTest, ::testing::ValuesIn(theHstRscRemovalCases),
                         [](const ::testing::TestParamInfo<HstRscRemovalCase>& prmInfo) { return prmInfo.param.itsName; });

} // namespace
