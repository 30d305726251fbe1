// The records of the scheduling engine through the exports as the C client
// (client/SchClient.c) sees them: rows written in SQL as the engine writes
// them, levelled rows too, read back with every field and list; first posts
// of work teams and constraints of each type given, and each refusal with its
// message; a second post, a client's delete and any post of a batch refused.
#include "ApiTestSession.h"
#include "SchClient.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The step 10 of the MO SC-MO, scheduled by the engine in the batch 875001 as
// the team 875001 on the mill and the lathe, with the setup HOT on the mill;
// its step 20, and the constraint 875001 of step 10 caused by the item BOLT.
constexpr std::int32_t SC_TEAM = 875001;
constexpr std::int32_t SC_BATCH = 875001;
constexpr std::int32_t SC_CONSTRAINT = 875001;

constexpr const char* SC_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (875001, 'SC-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (875001, 875001, 'SC-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (875001, 875001, 'SC-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (875001, 875001, 'SC-BOLT');"
    "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (875001, 'SC-MILL', 0), (875002, 'SC-LATHE', 0);"
    "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, SCHSETUP, MCHSTATE, TOOLSTATE, SEQUENCENUMBER)"
    " VALUES (875001, 'SC-HEAT', 0, 0, 1, 0, 0);"
    "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE, GRADATIONLEVEL) VALUES (875001, 875001, 'SC-HOT', 0);"
    "INSERT INTO M_MOSTEP (MOSTEPID, STEPNUMBER, MOCODE) VALUES (875001, 10, 'SC-MO'), (875002, 20, 'SC-MO');"
    "INSERT INTO M_SCHBATCH (SCHBATCHID, STARTDATE, ENDDATE, QTY, NUMBEROFWORKTEAMS, NUMBEROFBATCHES, CREATIONDATE,"
    " MODIFICATIONDATE) VALUES (875001, '2027-01-04 06:00:00', '2027-01-04 14:00:00', 40, 1, 1,"
    " '2027-01-03 18:00:00', '2027-01-03 18:00:00');"
    "INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, DURATION, SCHBATCHID, TEAMSTATUS,"
    " CREATIONDATE, MODIFICATIONDATE) VALUES (875001, 875001, 40, '2027-01-04 06:00:00', '2027-01-04 14:00:00',"
    " 28800, 875001, 1, '2027-01-03 18:00:00', '2027-01-03 18:00:00');"
    "INSERT INTO M_SCHRSC (SCHWORKTEAMID, RESOURCEID) VALUES (875001, 875001), (875001, 875002);"
    "INSERT INTO M_SCHSETUP (SETUPID, RESOURCEID, SCHWORKTEAMID) VALUES (875001, 875001, 875001);"
    "INSERT INTO M_SCHCONSTRAINT (SCHCONSTRAINTID, MOSTEPID, RESOURCEID, ITEMID, CONSOFMOSTEPID, SCHCONSTRAINTTYPE,"
    " ADDITIONALDELAY, SEQUENCENUMBER, STARTDATE, CREATIONDATE, MODIFICATIONDATE) VALUES (875001, 875001, NULL,"
    " 875001, NULL, 7, 30, 2, '2027-01-04 06:00:00', '2027-01-03 18:00:00', '2027-01-03 18:00:00');"
    "INSERT INTO M_LVLWORKTEAM (LVLWORKTEAMID, MOSTEPID, RESOURCEID, STARTDATE, ENDDATE) VALUES (875001, 875001,"
    " 875002, '2027-01-04 07:00:00', '2027-01-04 15:00:00');"
    "INSERT INTO M_LVLCONSTRAINT (LVLCONSTRAINTID, MOSTEPID, RESOURCEID, CONSOFMOSTEPID, ITEMID, LVLCONSTRAINTTYPE,"
    " STARTDATE, ADDITIONALDELAY, SEQUENCENUMBER) VALUES (875001, 875001, 875002, 875002, 875001, 5,"
    " '2027-01-04 07:00:00', 15, 1);";

constexpr const char* SC_CLEAN_UP =
    "DELETE FROM M_LVLWORKTEAM WHERE LVLWORKTEAMID = 875001; DELETE FROM M_LVLCONSTRAINT WHERE LVLCONSTRAINTID = 875001;"
    "DELETE FROM M_SCHSETUP WHERE SETUPID = 875001;"
    "DELETE FROM M_SCHRSC WHERE RESOURCEID IN (875001, 875002);"
    "DELETE FROM M_SCHWORKTEAM WHERE MOSTEPID IN (875001, 875002);"
    "DELETE FROM M_SCHBATCH WHERE SCHBATCHID = 875001;"
    "DELETE FROM M_SCHCONSTRAINT WHERE MOSTEPID IN (875001, 875002);"
    "DELETE FROM M_MOSTEP WHERE MOSTEPID IN (875001, 875002);"
    "DELETE FROM M_SETUP WHERE SETUPID = 875001; DELETE FROM M_SETUPCLASS WHERE SETUPCLASSID = 875001;"
    "DELETE FROM M_RESOURCE WHERE RESOURCEID IN (875001, 875002);"
    "DELETE FROM M_ITEM WHERE ITEMID = 875001; DELETE FROM M_UOM WHERE UOMID = 875001;"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 875001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 875001;";

class SchClientTest : public ClientScenarioTest {
protected:
    SchClientTest() : ClientScenarioTest(SC_ROWS, SC_CLEAN_UP) {}

    std::string Read(const char* prmTypeP, std::int32_t prmID, const char* prmListP = nullptr,
                     const char* prmElementFieldP = nullptr)
    {
        std::vector<char> theText(8192);
        const ApiClientLogin theLogin = Login();
        if (SchClientRead(&theLogin, prmTypeP, prmID, prmListP, prmElementFieldP, theText.data(),
                          static_cast<int>(theText.size()), Report(), ReportSize())
            != 0)
            return Report();
        return WithSortedElements(theText.data());
    }

    std::string ReadRows(const char* prmTypeP, const char* prmConditionP)
    {
        std::vector<char> theText(8192);
        const ApiClientLogin theLogin = Login();
        if (SchClientReadRows(&theLogin, prmTypeP, prmConditionP, theText.data(), static_cast<int>(theText.size()),
                              Report(), ReportSize())
            != 0)
            return Report();
        return theText.data();
    }
};

TEST_F(SchClientTest, TheEnginesRowsAreReadWithEveryFieldAndList)
{
    EXPECT_EQ(Read("SchWorkTeam", SC_TEAM, "ResourceList", "Code"),
              "CREATIONDATE=*|DURATION=28800|ENDDATE=04/01/2027 14:00:00|MODIFICATIONDATE=*|MOSTEPID=875001"
              "|QTY=40|SCHBATCHID=875001|SCHWORKTEAMID=875001|STARTDATE=04/01/2027 06:00:00|TEAMSTATUS=1\n"
              "ResourceList: SC-LATHE\nResourceList: SC-MILL\n");
    EXPECT_EQ(ReadRows("SchSetup", "SchWorkTeamID = 875001"), "RESOURCEID=875001|SCHWORKTEAMID=875001|SETUPID=875001\n");
    EXPECT_EQ(Read("SchBatch", SC_BATCH, "SchWorkTeamList", "SchWorkTeamID"),
              "CREATIONDATE=*|ENDDATE=04/01/2027 14:00:00|MODIFICATIONDATE=*|NUMBEROFBATCHES=1|NUMBEROFWORKTEAMS=1"
              "|QTY=40|SCHBATCHID=875001|STARTDATE=04/01/2027 06:00:00\n"
              "SchWorkTeamList: 875001\n");
    EXPECT_EQ(Read("SchConstraint", SC_CONSTRAINT),
              "ADDITIONALDELAY=30|CONSOFMOSTEPID=-1|CONSTRAINTTYPE=7|CREATIONDATE=*|ITEMID=875001"
              "|MODIFICATIONDATE=*|MOSTEPID=875001|RESOURCEID=-1|SCHCONSTRAINTID=875001|SEQUENCENUMBER=2"
              "|STARTDATE=04/01/2027 06:00:00\n");
    EXPECT_EQ(ReadRows("LvlWorkTeam", "MOStepID = 875001"),
              "ENDDATE=04/01/2027 15:00:00|LVLWORKTEAMID=875001|MOSTEPID=875001|RESOURCEID=875002"
              "|STARTDATE=04/01/2027 07:00:00\n");
    EXPECT_EQ(ReadRows("LvlConstraint", "MOStepID = 875001"),
              "ADDITIONALDELAY=15|CONSOFMOSTEPID=875002|ITEMID=875001|LVLCONSTRAINTID=875001|LVLCONSTRAINTTYPE=5"
              "|MOSTEPID=875001|RESOURCEID=875002|SEQUENCENUMBER=1|STARTDATE=04/01/2027 07:00:00\n");
}

// A first post through the client: the fields set, and the message of the
// refusal (0: saved).
struct PostCase {
    const char* itsName;
    const char* itsTypeP;
    const char* itsFieldsP;
    int itsMessage;
};

void PrintTo(const PostCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

#define SC_TEAM_OF_STEP_20 "MOStepID=875002|StartDate=05/01/2027 06:00:00|EndDate=05/01/2027 08:00:00"
#define SC_STEP_10_FROM "MOStepID=875001|StartDate=05/01/2027 06:00:00|"

const PostCase thePostCases[] = {
    {"TeamInABatch", "SchWorkTeam", SC_TEAM_OF_STEP_20 "|Qty=5|Duration=7200|TeamStatus=1|SchBatchID=875001", 0},
    {"IdleTeam", "SchWorkTeam", SC_TEAM_OF_STEP_20 "|Qty=0|Duration=7200|TeamStatus=0", 0},
    {"TeamQuantityNegative", "SchWorkTeam", SC_TEAM_OF_STEP_20 "|Qty=-1|Duration=7200|TeamStatus=1", 216001},
    {"TeamWithoutDuration", "SchWorkTeam", SC_TEAM_OF_STEP_20 "|Qty=5|Duration=0|TeamStatus=1", 216002},
    {"TeamInAMissingBatch", "SchWorkTeam", SC_TEAM_OF_STEP_20 "|Qty=5|Duration=60|TeamStatus=1|SchBatchID=875999",
     216003},
    {"IdleTeamWithAQuantity", "SchWorkTeam", SC_TEAM_OF_STEP_20 "|Qty=5|Duration=60|TeamStatus=0", 216004},
    {"TeamOfAMissingStep", "SchWorkTeam", "MOStepID=875999|StartDate=05/01/2027 06:00:00|Duration=60|TeamStatus=1",
     100040},
    {"TeamWithoutStart", "SchWorkTeam", "MOStepID=875002|Qty=5|Duration=60|TeamStatus=1", 100053},
    {"ResourceConstraint", "SchConstraint", SC_STEP_10_FROM "ConstraintType=1|ResourceID=875002", 0},
    {"StepConstraint", "SchConstraint", SC_STEP_10_FROM "ConstraintType=4|ConsOfMOStepID=875002", 0},
    {"ItemConstraint", "SchConstraint", SC_STEP_10_FROM "ConstraintType=10|ItemID=875001|AdditionalDelay=0", 0},
    {"StepConstraint12", "SchConstraint", SC_STEP_10_FROM "ConstraintType=12|ConsOfMOStepID=875002", 0},
    {"ConstraintTypeOutside", "SchConstraint", SC_STEP_10_FROM "ConstraintType=13|ResourceID=875002", 215001},
    {"StepConstraintWithoutStep", "SchConstraint", SC_STEP_10_FROM "ConstraintType=12|ResourceID=875002", 215002},
    {"ConstraintDelayNegative", "SchConstraint", SC_STEP_10_FROM "ConstraintType=1|ResourceID=875002|AdditionalDelay=-5",
     215003},
    {"ConstraintOfAMissingStep", "SchConstraint", "MOStepID=875999|StartDate=05/01/2027 06:00:00|ConstraintType=1",
     100040},
    {"ResourceConstraintWithoutResource", "SchConstraint", SC_STEP_10_FROM "ConstraintType=3|ItemID=875001", 100052},
    {"ItemConstraintOfAMissingItem", "SchConstraint", SC_STEP_10_FROM "ConstraintType=6|ItemID=875999", 100031},
    {"ConstraintWithoutStart", "SchConstraint", "MOStepID=875001|ConstraintType=1|ResourceID=875002", 100053},
    {"AnyBatch", "SchBatch",
     "Qty=10|StartDate=05/01/2027 06:00:00|EndDate=05/01/2027 08:00:00|NumberOfWorkteams=1|NumberOfBatches=1", 100023},
};

class SchPostTest : public SchClientTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(SchPostTest, AFirstPostIsSavedOrRefusedWithItsMessage)
{
    const PostCase& theCase = GetParam();
    const ApiClientLogin theLogin = Login();
    if (theCase.itsMessage != 0) {
        EXPECT_EQ(SchClientRefusedSave(&theLogin, theCase.itsTypeP, 0, theCase.itsFieldsP, theCase.itsMessage, Report(),
                                       ReportSize()),
                  0)
            << Report();
        return;
    }
    std::int32_t theID = 0;
    ASSERT_EQ(SchClientCreate(&theLogin, theCase.itsTypeP, theCase.itsFieldsP, &theID, Report(), ReportSize()), 0)
        << Report();
    // Once stored, it is saved no more and deleted only by the library.
    EXPECT_EQ(SchClientRefusedSave(&theLogin, theCase.itsTypeP, theID, "", 100009, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(SchClientRefusedDestroy(&theLogin, theCase.itsTypeP, theID, 101003, Report(), ReportSize()), 0)
        << Report();
}

INSTANTIATE_TEST_SUITE_P(Cases, SchPostTest, ::testing::ValuesIn(thePostCases),
                         [](const ::testing::TestParamInfo<PostCase>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

// What the engine wrote is neither saved again nor deleted by a client.
TEST_F(SchClientTest, TheEnginesRowsAreNeitherSavedAgainNorDeleted)
{
    const ApiClientLogin theLogin = Login();
    for (const char* theTypeP : {"SchWorkTeam", "SchConstraint"}) {
        EXPECT_EQ(SchClientRefusedSave(&theLogin, theTypeP, 875001, "", 100009, Report(), ReportSize()), 0)
            << theTypeP << ": " << Report();
        EXPECT_EQ(SchClientRefusedDestroy(&theLogin, theTypeP, 875001, 101003, Report(), ReportSize()), 0)
            << theTypeP << ": " << Report();
    }
    EXPECT_EQ(SchClientRefusedSave(&theLogin, "SchBatch", SC_BATCH, "", 100023, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(SchClientRefusedDestroy(&theLogin, "SchBatch", SC_BATCH, 101003, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_SCHRSC WHERE SCHWORKTEAMID = 875001;"
                    "SELECT COUNT(*) FROM M_SCHSETUP WHERE SCHWORKTEAMID = 875001;"),
              "2\n1\n");
}

} // namespace
