// Reported work teams as the C client (client/HstWorkTeamClient.c and the
// generic steps of ClientSupport.c) reports, changes and deletes them on the
// program's database of the kind under test: reports on the first, a middle
// and the last step of an MO with their resources, read back in new
// sessions, and after each change the rows they leave as one table; refused
// reports roll their client transaction back.
#include "ApiTestSession.h"
#include "ClientSupport.h"
#include "HstWorkTeamClient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// The MO HW-MO of 10 HW-PART by the steps CUT (10), PAINT (20) and PACK
// (30), linked in that order: CUT consumes 2 HW-STEEL a part (20 planned),
// PACK produces the part (10 planned). HW-MILL is a machine, HW-ANNA an
// employee and HW-DRILL a tool, none with a calendar: a team's duration is
// the span of its work. CUT needs the setup HW-RED of a machine state.
constexpr std::int32_t CUT = 886001;
constexpr std::int32_t PAINT = 886002;
constexpr std::int32_t PACK = 886003;
constexpr std::int32_t MILL = 886001;
constexpr std::int32_t ANNA = 886002;
constexpr std::int32_t DRILL = 886003;

constexpr const char* HW_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (886001, 'HW-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (886001, 886001, 'HW-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (886001, 886001, 'HW-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
    " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES"
    " (886001, 886001, 'HW-PART', 0, 0, 0, 0, 0, 0, 0, 10),"
    " (886002, 886001, 'HW-STEEL', 1, 100, 0, 0, 0, 0, 20, 0);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED) VALUES (886001, 886001, 'HW-PROC', 3, 1);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, COUNTPOINT) VALUES"
    " (886001, 886001, 'HW-CUT', 1, 0), (886002, 886001, 'HW-PAINT', 1, 0), (886003, 886001, 'HW-PACK', 1, 0);"
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
    " (886001, 886001, 886002, 886001, 2, 100, 0, 0, 1, 0, 0),"
    " (886002, 886001, 886001, 886003, 1, 100, 1, 0, 1, 0, 0);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED, TRANSFERDELAY,"
    " TRANSFERLOTQTY) VALUES (886001, 'HW-WORK', 0, 1, 0, 1, 0, 0);"
    "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE, CALENDARID, EXPERIENCE) VALUES"
    " (886001, 'HW-MILL', 0, NULL, 1000), (886002, 'HW-ANNA', 1, NULL, 500), (886003, 'HW-DRILL', 2, NULL, 0);"
    "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, SCHSETUP, MCHSTATE, TOOLSTATE, SEQUENCENUMBER)"
    " VALUES (886001, 'HW-COLOUR', 0, 0, 1, 0, 0);"
    "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE, GRADATIONLEVEL) VALUES (886001, 886001, 'HW-RED', 0);"
    "INSERT INTO M_OPRBLKSETUP (OPERATIONBLOCKID, SETUPID) VALUES (886001, 886001);"
    "INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, INPROCESSQTY, TOTALQTY,"
    " MULQTYUOM, MOSTATUS, STATUSDATE) VALUES"
    " (886001, 886001, 886001, 886001, 'HW-MO', 10, 0, 0, 10, 1, 4, '2026-03-01 00:00:00');"
    "INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, MULTIPLIER, TOTALQTY, TOPROCESSQTY,"
    " PROCESSEDQTY, REJECTEDQTY, FORECASTEDREJECT, MOSTEPSTATUS, STEPNUMBER, MOCODE, STATUSDATE) VALUES"
    " (886001, 886001, 886001, 886001, 1, 10, 10, 0, 0, 0, 0, 10, 'HW-MO', '2026-03-01 00:00:00'),"
    " (886002, 886001, 886002, 886001, 1, 10, 10, 0, 0, 0, 0, 20, 'HW-MO', '2026-03-01 00:00:00'),"
    " (886003, 886001, 886003, 886001, 1, 10, 10, 0, 0, 0, 0, 30, 'HW-MO', '2026-03-01 00:00:00');"
    "INSERT INTO M_MOSTEPSUCCPRED (MOSTEPSUCCPREDID, MOSTEPSUCCID, MOSTEPPREDID, MOID) VALUES"
    " (886001, 886002, 886001, 886001), (886002, 886003, 886002, 886001);"
    "INSERT INTO M_TRANSACTION (TRANSACTIONID, MOID, MOSTEPID, ITEMID, UOMID, MULQTYUOM, QTY, TRANSACTIONTYPE,"
    " TRANSACTIONDATE, CONSUMPTIONTYPE, ORGFIRMALLOCQTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY,"
    " TEMPALLOCATIONQTY, PCTREQUIRED, ALTERNATEITEM, LINKEDSUBASSEMBLY) VALUES"
    " (886001, 886001, 886001, 886002, 886001, 1, 20, 5, '2026-03-02 06:00:00', 0, 0, 0, 0, 0, 0, 100, 0, 0),"
    " (886002, 886001, 886003, 886001, 886001, 1, 10, 7, '2026-03-03 14:00:00', 0, 0, 0, 0, 0, 0, 100, 0, 0);";

// Children first, so that PostgreSQL's foreign keys let every row go.
constexpr const char* HW_CLEAN_UP =
    "DELETE FROM M_RSCMOSTEP WHERE RESOURCEID BETWEEN 886001 AND 886003 OR MOSTEPID BETWEEN 886001 AND 886003;"
    "DELETE FROM M_RSCSETUP WHERE RESOURCEID BETWEEN 886001 AND 886003;"
    "DELETE FROM M_HSTRSC WHERE RESOURCEID BETWEEN 886001 AND 886003 OR HSTWORKTEAMID IN"
    " (SELECT HSTWORKTEAMID FROM M_HSTWORKTEAM WHERE MOSTEPID BETWEEN 886001 AND 886003);"
    "DELETE FROM M_FIRMALLOCATION WHERE PRODUCTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE MOID = 886001)"
    " OR CONSUMPTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE MOID = 886001);"
    "DELETE FROM M_TRANSACTION WHERE MOID = 886001 OR ITEMID BETWEEN 886001 AND 886002;"
    "DELETE FROM M_HSTWORKTEAM WHERE MOSTEPID BETWEEN 886001 AND 886003;"
    "DELETE FROM M_MOSTEPSUCCPRED WHERE MOID = 886001; DELETE FROM M_MOSTEP WHERE MOID = 886001;"
    "DELETE FROM M_MO WHERE MOID = 886001; DELETE FROM M_BOMITEM WHERE BOMITEMID BETWEEN 886001 AND 886002;"
    "DELETE FROM M_OPRBLKSETUP WHERE OPERATIONBLOCKID BETWEEN 886001 AND 886003;"
    "DELETE FROM M_SETUP WHERE SETUPID = 886001; DELETE FROM M_SETUPCLASS WHERE SETUPCLASSID = 886001;"
    "DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID = 886001; DELETE FROM M_OPERATION WHERE OPERATIONID = 886001;"
    "DELETE FROM M_PROCESS WHERE PROCESSID = 886001; DELETE FROM M_RESOURCE WHERE RESOURCEID BETWEEN 886001 AND 886003;"
    "DELETE FROM M_ITEM WHERE ITEMID BETWEEN 886001 AND 886002; DELETE FROM M_UOM WHERE UOMID = 886001;"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 886001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 886001;";

// What the tests read of each report in a new session.
const std::vector<std::string> TEAM_FIELDS = {"MOSTEPID", "QTY",       "REJECTEDQTY", "STARTDATE",
                                              "ENDDATE",  "DURATION",  "TEAMNUMBER",  "TEAMSTATUS"};

// The fields of a report: its step, quantities and the span of its work on
// 2026-03-02 (hours:minutes).
std::string Fields(std::int32_t prmStep, int prmQty, int prmRejected, const char* prmStartP, const char* prmEndP)
{
    return "MOStepID=" + std::to_string(prmStep) + "|Qty=" + std::to_string(prmQty) + "|RejectedQty=" + std::to_string(prmRejected)
           + "|StartDate=02/03/2026 " + prmStartP + ":00|EndDate=02/03/2026 " + prmEndP + ":00";
}

class HstWorkTeamClientTest : public ClientScenarioTest {
protected:
    HstWorkTeamClientTest() : ClientScenarioTest(HW_ROWS, HW_CLEAN_UP) {}

    // The parameters that a test set, as they were, in the database and in
    // the process: the last set first, so that the first value stays.
    void TearDown() override
    {
        for (auto theFormer = itsFormerParameters.rbegin(); theFormer != itsFormerParameters.rend(); ++theFormer) {
            const auto& [theNumber, theValue] = *theFormer;
            Query("UPDATE M_SYSPARAM SET PARAMVALUE = '" + theValue + "' WHERE PARAMNUMBER = " + std::to_string(theNumber) + ";");
            BRRefreshParameter(theNumber, BR_PARAM_SYSTEM, theValue.c_str());
        }
        ClientScenarioTest::TearDown();
    }

    // The system parameter set, in the database and in the process.
    void SetParameter(int prmNumber, const std::string& prmValue)
    {
        const std::string theWhere = " WHERE PARAMNUMBER = " + std::to_string(prmNumber) + ";";
        std::string theFormer = Query("SELECT PARAMVALUE FROM M_SYSPARAM" + theWhere);
        theFormer.erase(theFormer.find_last_not_of('\n') + 1);
        itsFormerParameters.emplace_back(prmNumber, theFormer);
        Query("UPDATE M_SYSPARAM SET PARAMVALUE = '" + prmValue + "'" + theWhere);
        BRRefreshParameter(prmNumber, BR_PARAM_SYSTEM, prmValue.c_str());
    }

    // Every row that a report touches, as one table: the steps' quantities
    // and status, the MO's transactions, the items' counters, the teams and
    // their resources, the resources' experience, follow-ups and current
    // setups.
    std::string Table()
    {
        return "steps\n"
               + Numbers("SELECT STEPNUMBER, TOPROCESSQTY, PROCESSEDQTY, REJECTEDQTY, MOSTEPSTATUS FROM M_MOSTEP"
                         " WHERE MOID = 886001 ORDER BY STEPNUMBER;")
               + "transactions\n"
               + Numbers("SELECT s.STEPNUMBER, t.ITEMID, t.TRANSACTIONTYPE, t.QTY FROM M_TRANSACTION t JOIN M_MOSTEP s"
                         " ON s.MOSTEPID = t.MOSTEPID WHERE t.MOID = 886001 ORDER BY 1, 3, 4;")
               + "items\n"
               + Numbers("SELECT ITEMID, ONHANDQTY, TOCONSUMEQTY, TOPRODUCEQTY FROM M_ITEM WHERE ITEMID BETWEEN"
                         " 886001 AND 886002 ORDER BY ITEMID;")
               + "teams\n"
               + Numbers("SELECT s.STEPNUMBER, t.TEAMNUMBER, t.QTY, t.REJECTEDQTY, t.DURATION, t.TEAMSTATUS FROM"
                         " M_HSTWORKTEAM t JOIN M_MOSTEP s ON s.MOSTEPID = t.MOSTEPID WHERE s.MOID = 886001"
                         " ORDER BY 1, 2;")
               + "M_HSTRSC\n"
               + Query("SELECT s.STEPNUMBER, t.TEAMNUMBER, r.RESOURCEID FROM M_HSTRSC r JOIN M_HSTWORKTEAM t"
                       " ON t.HSTWORKTEAMID = r.HSTWORKTEAMID JOIN M_MOSTEP s ON s.MOSTEPID = t.MOSTEPID"
                       " WHERE s.MOID = 886001 ORDER BY 1, 2, 3;")
               + "experience\n"
               + Numbers("SELECT RESOURCEID, EXPERIENCE FROM M_RESOURCE WHERE RESOURCEID BETWEEN 886001 AND 886003"
                         " ORDER BY RESOURCEID;")
               + "follow-ups\n"
               + Query("SELECT MOSTEPID, RESOURCEID FROM M_RSCMOSTEP WHERE RESOURCEID BETWEEN 886001 AND 886003"
                       " ORDER BY RESOURCEID, MOSTEPID;")
               + "setups\n"
               + Query("SELECT SETUPID, RESOURCEID FROM M_RSCSETUP WHERE RESOURCEID BETWEEN 886001 AND 886003"
                       " ORDER BY RESOURCEID, SETUPID;");
    }

    // The stored team as a new session reads it: the fields asked for, then
    // "resource|type" of each element of its ResourceList.
    std::string ReadBack(std::int32_t prmID)
    {
        std::string theAll;
        if (!ReadStoredText("HstWorkTeam", prmID, theAll))
            return theAll;
        std::string theRead = FieldsOfLine(theAll.substr(0, theAll.find('\n')), TEAM_FIELDS);
        static const std::regex RESOURCE("RESOURCELIST: (.*)");
        for (std::sregex_iterator theAt(theAll.begin(), theAll.end(), RESOURCE), theEnd; theAt != theEnd; ++theAt) {
            const std::string theLine = (*theAt)[1].str();
            theRead += FieldOfLine(theLine, "RESOURCEID") + "|" + FieldOfLine(theLine, "RESOURCETYPE") + "\n";
        }
        return theRead;
    }

    int Save(std::vector<HstWorkTeamClientReport>& prmReports, int prmRefusedAt = -1, int prmMessage = 0)
    {
        const ApiClientLogin theLogin = Login();
        return HstWorkTeamClientSave(&theLogin, prmReports.data(), static_cast<int>(prmReports.size()), prmRefusedAt,
                                     prmMessage, Report(), ReportSize());
    }

    int Destroy(std::int32_t prmID)
    {
        const ApiClientLogin theLogin = Login();
        return ApiClientDestroyStored(&theLogin, "HstWorkTeam", prmID, Report(), ReportSize());
    }

    std::vector<std::pair<int, std::string>> itsFormerParameters;
};

const HstWorkTeamClientResource MILL_AND_ANNA[] = {{MILL, 0}, {ANNA, 1}};
const HstWorkTeamClientResource THE_MILL[] = {{MILL, 0}};
const HstWorkTeamClientResource ANNA_AND_DRILL[] = {{ANNA, 1}, {DRILL, 2}};
const HstWorkTeamClientResource THE_DRILL[] = {{DRILL, 2}};

TEST_F(HstWorkTeamClientTest, ReportsOnTheFirstMiddleAndLastStepAreChangedAndDeleted)
{
    const std::string theBefore = Table();
    std::vector<HstWorkTeamClientReport> theReports = {
        {0, "", MILL_AND_ANNA, 2, 0}, {0, "", THE_MILL, 1, 0}, {0, "", ANNA_AND_DRILL, 2, 0}};
    const std::string theCut = Fields(CUT, 4, 1, "08:00", "10:00");
    const std::string thePaint = Fields(PAINT, 3, 0, "10:00", "11:00");
    const std::string thePack = Fields(PACK, 2, 0, "11:00", "12:00");
    theReports[0].fields = theCut.c_str();
    theReports[1].fields = thePaint.c_str();
    theReports[2].fields = thePack.c_str();
    ASSERT_EQ(Save(theReports), 0) << Report();

    // Read back in new sessions: the spans of work on no calendar are the
    // durations; each team is its step's first.
    EXPECT_EQ(ReadBack(theReports[0].id), "MOSTEPID=886001;QTY=4;REJECTEDQTY=1;STARTDATE=02/03/2026 08:00:00;"
                                          "ENDDATE=02/03/2026 10:00:00;DURATION=7200;TEAMNUMBER=1;TEAMSTATUS=0;\n"
                                          "886001|0\n886002|1\n");
    EXPECT_EQ(ReadBack(theReports[1].id), "MOSTEPID=886002;QTY=3;REJECTEDQTY=0;STARTDATE=02/03/2026 10:00:00;"
                                          "ENDDATE=02/03/2026 11:00:00;DURATION=3600;TEAMNUMBER=1;TEAMSTATUS=0;\n"
                                          "886001|0\n");
    EXPECT_EQ(ReadBack(theReports[2].id), "MOSTEPID=886003;QTY=2;REJECTEDQTY=0;STARTDATE=02/03/2026 11:00:00;"
                                          "ENDDATE=02/03/2026 12:00:00;DURATION=3600;TEAMNUMBER=1;TEAMSTATUS=0;\n"
                                          "886002|1\n886003|2\n");
    // Each step processed what its team made and has the rest to process;
    // the cut realised 2 of steel a part made or rejected (type 6) and
    // plans 2 for each part left (type 5); the pack realised its 2 parts
    // (type 8). Each resource gained its teams' durations and follows the
    // step it worked on last; the mill keeps the cut's setup.
    EXPECT_EQ(Table(), "steps\n10|6|4|1|5\n20|7|3|0|5\n30|8|2|0|3\n"
                       "transactions\n10|886002|5|12\n10|886002|6|10\n30|886001|7|8\n30|886001|8|2\n"
                       "items\n886001|2|0|8\n886002|90|12|0\n"
                       "teams\n10|1|4|1|7200|0\n20|1|3|0|3600|0\n30|1|2|0|3600|0\n"
                       "M_HSTRSC\n10|1|886001\n10|1|886002\n20|1|886001\n30|1|886002\n30|1|886003\n"
                       "experience\n886001|11800\n886002|11300\n886003|3600\n"
                       "follow-ups\n886002|886001\n886003|886002\n886003|886003\n"
                       "setups\n886001|886001\n");

    // The cut made 6 and rejected none; the drill took Anna's place, Anna
    // losing the team's duration and the drill gaining it.
    std::vector<HstWorkTeamClientReport> theChange = {{theReports[0].id, "Qty=6|RejectedQty=0", THE_DRILL, 1, ANNA}};
    ASSERT_EQ(Save(theChange), 0) << Report();
    EXPECT_EQ(ReadBack(theReports[0].id), "MOSTEPID=886001;QTY=6;REJECTEDQTY=0;STARTDATE=02/03/2026 08:00:00;"
                                          "ENDDATE=02/03/2026 10:00:00;DURATION=7200;TEAMNUMBER=1;TEAMSTATUS=0;\n"
                                          "886001|0\n886003|2\n");
    const std::string theChanged = "steps\n10|4|6|0|5\n20|7|3|0|5\n";
    const std::string theCutRealised = "transactions\n10|886002|5|8\n10|886002|6|2\n10|886002|6|10\n";
    const std::string theTeamsBeforePack = "teams\n10|1|6|0|7200|0\n20|1|3|0|3600|0\n";
    const std::string theResourcesBeforePack = "M_HSTRSC\n10|1|886001\n10|1|886003\n20|1|886001\n";
    const std::string theExperience = "experience\n886001|11800\n886002|4100\n886003|10800\n";
    EXPECT_EQ(Table(), theChanged + "30|8|2|0|3\n" + theCutRealised + "30|886001|7|8\n30|886001|8|2\n"
                           + "items\n886001|2|0|8\n886002|88|8|0\n" + theTeamsBeforePack
                           + "30|1|2|0|3600|0\n" + theResourcesBeforePack + "30|1|886002\n30|1|886003\n"
                           + theExperience + "follow-ups\n886002|886001\n886003|886002\n886003|886003\n"
                           + "setups\n886001|886001\n");

    // The pack's delete gives the step back its quantity and status and
    // reverses its realised parts (type 8); its resources' follow-ups go,
    // their experience stays.
    ASSERT_EQ(Destroy(theReports[2].id), 0) << Report();
    const std::string thePackTakenBack = "30|886001|7|10\n30|886001|8|-2\n30|886001|8|2\n";
    EXPECT_EQ(Table(), theChanged + "30|10|0|0|0\n" + theCutRealised + thePackTakenBack
                           + "items\n886001|0|0|10\n886002|88|8|0\n" + theTeamsBeforePack
                           + theResourcesBeforePack + theExperience + "follow-ups\n886002|886001\n"
                           + "setups\n886001|886001\n");

    // With every report deleted the rows are as before, but for the
    // reversed realised rows and the experience, which a delete leaves.
    ASSERT_EQ(Destroy(theReports[1].id), 0) << Report();
    ASSERT_EQ(Destroy(theReports[0].id), 0) << Report();
    EXPECT_EQ(Table(), "steps\n10|10|0|0|0\n20|10|0|0|0\n30|10|0|0|0\n"
                       "transactions\n10|886002|5|20\n10|886002|6|-12\n10|886002|6|2\n10|886002|6|10\n"
                           + thePackTakenBack + "items\n886001|0|0|10\n886002|100|20|0\n"
                           + "teams\nM_HSTRSC\n" + theExperience + "follow-ups\nsetups\n");
    EXPECT_NE(theBefore.find("experience\n886001|1000\n886002|500\n886003|0\n"), std::string::npos) << theBefore;
}

// A good report on the cut, then a refused one in the same client
// transaction: neither is kept.
TEST_F(HstWorkTeamClientTest, ARefusedReportRollsItsTransactionBack)
{
    const struct {
        const char* itsFields;
        const HstWorkTeamClientResource* itsResources;
        int itsMessage;
    } theCases[] = {
        {"MOStepID=886001|Qty=1|StartDate=02/03/2026 12:00:00|EndDate=02/03/2026 10:00:00", THE_MILL, 212004},
        {"MOStepID=886001|Qty=1|RejectedQty=-1|StartDate=02/03/2026 10:00:00|EndDate=02/03/2026 12:00:00", THE_MILL,
         212003},
        {"MOStepID=886001|Qty=1|TeamStatus=3|StartDate=02/03/2026 10:00:00|EndDate=02/03/2026 12:00:00", THE_MILL,
         212002},
        {"MOStepID=886001|Qty=1|StartDate=02/03/2037 10:00:00|EndDate=02/03/2037 12:00:00", THE_MILL, 212006},
    };
    const std::string theBefore = Table();
    const std::string theGood = Fields(CUT, 2, 0, "08:00", "09:00");
    for (const auto& theCase : theCases) {
        std::vector<HstWorkTeamClientReport> theReports = {{0, theGood.c_str(), THE_MILL, 1, 0},
                                                           {0, theCase.itsFields, theCase.itsResources, 1, 0}};
        EXPECT_EQ(Save(theReports, 1, theCase.itsMessage), 0) << Report();
        EXPECT_EQ(Table(), theBefore) << theCase.itsMessage;
    }
    const HstWorkTeamClientResource theMissing[] = {{886999, 0}};
    std::vector<HstWorkTeamClientReport> theReports = {{0, theGood.c_str(), THE_MILL, 1, 0},
                                                       {0, theGood.c_str(), theMissing, 1, 0}};
    EXPECT_EQ(Save(theReports, 1, 212010), 0) << Report();
    EXPECT_EQ(Table(), theBefore);
}

// The paint reports 5 while the cut has processed nothing: by parameter 77
// at 1 the report passes (with a warning), at 2 it is refused and its
// client transaction rolled back.
TEST_F(HstWorkTeamClientTest, AReportBeyondThePredecessorPassesOrIsRefusedByParameter77)
{
    const std::string thePaint = Fields(PAINT, 5, 0, "10:00", "11:00");
    const std::string theTeams = "SELECT COUNT(*) FROM M_HSTWORKTEAM WHERE MOSTEPID = 886002;";
    SetParameter(77, "2");
    const std::string theBefore = Table();
    std::vector<HstWorkTeamClientReport> theRefused = {{0, thePaint.c_str(), THE_MILL, 1, 0}};
    EXPECT_EQ(Save(theRefused, 0, 212007), 0) << Report();
    EXPECT_EQ(Table(), theBefore);

    SetParameter(77, "1");
    std::vector<HstWorkTeamClientReport> theWarned = {{0, thePaint.c_str(), THE_MILL, 1, 0}};
    ASSERT_EQ(Save(theWarned), 0) << Report();
    EXPECT_EQ(Query(theTeams), "1\n");
    EXPECT_EQ(Numbers("SELECT PROCESSEDQTY FROM M_MOSTEP WHERE MOSTEPID = 886002;"), "5\n");
}

// A resource's experience near the largest int (a value its setter takes)
// grows by the duration of a report up to what it holds, instead of wrapping.
TEST_F(HstWorkTeamClientTest, ExperienceGrowsUpToTheLargestIntWithoutWrapping)
{
    Query("UPDATE M_RESOURCE SET EXPERIENCE = 2147483000 WHERE RESOURCEID = 886001;");
    const std::string theCut = Fields(CUT, 2, 0, "08:00", "09:00");
    std::vector<HstWorkTeamClientReport> theReports = {{0, theCut.c_str(), THE_MILL, 1, 0}};
    ASSERT_EQ(Save(theReports), 0) << Report();
    EXPECT_EQ(Numbers("SELECT EXPERIENCE FROM M_RESOURCE WHERE RESOURCEID = 886001;"), "2147483647\n");
}

} // namespace
