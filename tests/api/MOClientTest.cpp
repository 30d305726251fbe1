// An MO and its steps written in SQL, read by ID through the exports as the C
// client (client/MOClient.c) reads them: every field, and the elements of
// every list, on the program's database of the kind under test.
#include "ApiTestSession.h"
#include "ClientSupport.h"
#include "MOClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The item CL-GEAR made by the MO CL-MO by the process CL-ROUTING, whose
// step 10 runs the block CUT with the operation CL-SAW, belongs to an
// indivisible set and has a scheduled work team, and whose step 20, written
// with NULL where a column may be NULL, follows it; the MO has a note.
constexpr std::int32_t CL_MO = 860001;
constexpr std::int32_t CL_STEP = 860001;
constexpr std::int32_t CL_BARE_STEP = 860002;

constexpr const char* CL_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (860001, 'CL-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (860001, 860001, 'CL-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (860001, 860001, 'CL-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (860001, 860001, 'CL-GEAR');"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY)"
    " VALUES (860001, 860001, 'CL-ROUTING', 1, 0, 1, 0);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE) VALUES"
    " (860001, 860001, 'CUT', 1, 0);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, CAPACITYUSED) VALUES (860001, 'CL-SAW', 1);"
    "INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (860001, 4, 'Rush');"
    "INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, DESCRIPTION, TOPROCESSQTY, PROCESSEDQTY, INPROCESSQTY,"
    " INITIALDATE, PLANNEDSTARTDATE, PLANNEDENDDATE, SCHSTARTDATE, SCHENDDATE, STATUSDATE, MOSTATUS, PRIORITY,"
    " CREATIONDATE, MODIFICATIONDATE, TOTALQTY, CREATEDBYRCM, MULQTYUOM, MODIFIABLEBYRCM, MINLEVELRELATEDQTY, NOTEID)"
    " VALUES (860001, 860001, 860001, 860001, 'CL-MO', 'Gears', 40, 10, 5, '2026-05-01 06:00:00',"
    " '2026-05-02 07:00:00', '2026-05-09 17:00:00', '2026-05-03 08:00:00', '2026-05-08 16:00:00',"
    " '2026-05-03 08:30:00', 4, 2, '2026-04-30 10:00:00', '2026-05-03 09:00:00', 50, 1, 1, 0, 2.5, 860001);"
    "INSERT INTO M_INDVISMOSTEP (INDVISMOSTEPID, MOID) VALUES (860001, 860001);"
    "INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, INDVISMOSTEPID, DESCRIPTION, MULTIPLIER,"
    " MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY, PROCESSEDQTY, REJECTEDQTY, FORECASTEDREJECT, REMAININGSETUP,"
    " FIRSTLOTENDDATE, PREVSCHSTARTDATE, PREVSCHENDDATE, LEVELEDSTARTDATE, LEVELEDENDDATE, PLANNEDSTARTDATE,"
    " PLANNEDENDDATE, SCHSTARTDATE, SCHENDDATE, STATUSDATE, MOSTEPSTATUS, CREATIONDATE, MODIFICATIONDATE,"
    " STEPNUMBER, MOCODE, SPECIFICOPR, GROUPSEQNUMBER, INPROCESSBATCHQTY) VALUES (860001, 860001, 860001, 860001,"
    " 860001, 'Cut to length', 2, 1, 50, 40, 10, 1, 0.5, 15, '2026-05-04 12:00:00', '2026-05-02 08:00:00',"
    " '2026-05-04 16:00:00', '2026-05-03 08:00:00', '2026-05-05 16:00:00', '2026-05-02 07:00:00',"
    " '2026-05-05 17:00:00', '2026-05-03 08:00:00', '2026-05-05 16:00:00', '2026-05-03 08:30:00', 3,"
    " '2026-04-30 10:00:00', '2026-05-03 09:00:00', 10, 'CL-MO', 1, 2, 3),"
    " (860002, 860001, NULL, NULL, NULL, NULL, 1, 0, 40, 40, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
    " NULL, NULL, NULL, NULL, 0, NULL, NULL, 20, 'CL-MO', 0, 0, 0);"
    "INSERT INTO M_MOSTEPSUCCPRED (MOSTEPSUCCPREDID, MOSTEPSUCCID, MOSTEPPREDID, MOID) VALUES"
    " (860001, 860002, 860001, 860001);"
    "INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, DURATION, SCHBATCHID, TEAMSTATUS)"
    " VALUES (860001, 860001, 40, '2026-05-03 08:00:00', '2026-05-05 16:00:00', 3600, NULL, 0);";

constexpr const char* CL_CLEAN_UP =
    "DELETE FROM M_SCHWORKTEAM WHERE SCHWORKTEAMID = 860001;"
    "DELETE FROM M_MOSTEPSUCCPRED WHERE MOSTEPSUCCPREDID = 860001;"
    "DELETE FROM M_MOSTEP WHERE MOSTEPID IN (860001, 860002);"
    "DELETE FROM M_INDVISMOSTEP WHERE INDVISMOSTEPID = 860001;"
    "DELETE FROM M_MO WHERE MOID = 860001; DELETE FROM M_NOTE WHERE NOTEID = 860001;"
    "DELETE FROM M_OPERATION WHERE OPERATIONID = 860001;"
    "DELETE FROM M_OPERATIONBLOCK WHERE OPERATIONBLOCKID = 860001; DELETE FROM M_PROCESS WHERE PROCESSID = 860001;"
    "DELETE FROM M_ITEM WHERE ITEMID = 860001; DELETE FROM M_UOM WHERE UOMID = 860001;"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 860001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 860001;";

class MOClientTest : public ClientScenarioTest {
protected:
    MOClientTest() : ClientScenarioTest(CL_ROWS, CL_CLEAN_UP) {}

    // What the client reads of the object; the report when it failed. The
    // follow-up date of a step is the day it is read: it reads "<today>".
    std::string Read(const char* prmTypeP, std::int32_t prmID)
    {
        std::vector<char> theText(16384);
        const ApiClientLogin theLogin = Login();
        if (MOClientRead(&theLogin, prmTypeP, prmID, theText.data(), static_cast<int>(theText.size()), Report(),
                         ReportSize())
            != 0)
            return Report();
        std::string theRead(theText.data());
        const std::string theFollowUp = "FOLLOWUPDATE=";
        const std::size_t theAt = theRead.find(theFollowUp);
        if (theAt != std::string::npos) {
            const std::size_t theValue = theAt + theFollowUp.size();
            theRead.replace(theValue, theRead.find('|', theValue) - theValue, "<today>");
        }
        return theRead;
    }
};

// The lists of an MO are requests of a client and the MO's own work: a stored
// MO holds none.
TEST_F(MOClientTest, AnMOIsReadWithEveryFieldAndList)
{
    EXPECT_EQ(Read("MO", CL_MO),
              "CODE=CL-MO|COLINEITEMID=-1|CONVERTUOM=-1|CREATEDBYRCM=1|CREATIONDATE=*|DESCRIPTION=Gears"
              "|INITIALDATE=01/05/2026 06:00:00|INPROCESSQTY=5|ITEMID=860001|LINKEDTOMOSTEPID=-1"
              "|MINLEVELRELATEDQTY=2.5|MODIFIABLEBYRCM=0|MODIFICATIONDATE=*|MOID=860001|MOSTATUS=4|MULQTYUOM=1"
              "|NOTE=Rush|PLANNEDENDDATE=09/05/2026 17:00:00|PLANNEDSTARTDATE=02/05/2026 07:00:00|PRIORITY=2"
              "|PROCESSEDQTY=10|PROCESSID=860001|SCHENDDATE=08/05/2026 16:00:00|SCHSTARTDATE=03/05/2026 08:00:00"
              "|STATUSDATE=03/05/2026 08:30:00|TOPROCESSQTY=40|TOTALQTY=50|UOMID=860001\n"
              "ALTMOSTEPGROUPLIST#0\nALTMOSTEPROUTELIST#0\n");
}

TEST_F(MOClientTest, EachStepIsReadWithEveryFieldAndItsScheduledTeams)
{
    EXPECT_EQ(Read("MOStep", CL_STEP),
              "ALTMOSTEPID=-1|CREATIONDATE=*|DESCRIPTION=Cut to length|FIRSTLOTENDDATE=04/05/2026 12:00:00"
              "|FOLLOWUPDATE=<today>|FORECASTEDREJECT=0.5|GROUPSEQNUMBER=2|INDVISMOSTEPID=860001"
              "|INPROCESSBATCHQTY=3|LEVELEDENDDATE=05/05/2026 16:00:00|LEVELEDSTARTDATE=03/05/2026 08:00:00"
              "|MACHINEID=-1|MOCODE=CL-MO|MODIFICATIONDATE=*|MOID=860001|MOSTEPGROUPID=-1|MOSTEPID=860001"
              "|MOSTEPSTATUS=3|MULTIPLIER=2|MULTIPLIERTYPE=1|NOTE=|OPERATIONBLOCKID=860001|OPERATIONID=860001"
              "|PLANNEDENDDATE=05/05/2026 17:00:00|PLANNEDSTARTDATE=02/05/2026 07:00:00"
              "|PREVSCHENDDATE=04/05/2026 16:00:00|PREVSCHSTARTDATE=02/05/2026 08:00:00|PROCESSEDQTY=10"
              "|REJECTEDQTY=1|REMAININGSETUP=15|SCHENDDATE=05/05/2026 16:00:00|SCHSTARTDATE=03/05/2026 08:00:00"
              "|SPECIFICOPR=1|STATUSDATE=03/05/2026 08:30:00|STEPNUMBER=10|TOPROCESSQTY=40|TOTALQTY=50\n"
              "SCHWORKTEAMLIST#1\n");
    // NULL columns read as no value: -1 for IDs and the remaining setup, no date.
    EXPECT_EQ(Read("MOStep", CL_BARE_STEP),
              "ALTMOSTEPID=-1|CREATIONDATE=|DESCRIPTION=|FIRSTLOTENDDATE=|FOLLOWUPDATE=<today>|FORECASTEDREJECT=0"
              "|GROUPSEQNUMBER=0|INDVISMOSTEPID=-1|INPROCESSBATCHQTY=0|LEVELEDENDDATE=|LEVELEDSTARTDATE="
              "|MACHINEID=-1|MOCODE=CL-MO|MODIFICATIONDATE=|MOID=860001|MOSTEPGROUPID=-1|MOSTEPID=860002"
              "|MOSTEPSTATUS=0|MULTIPLIER=1|MULTIPLIERTYPE=0|NOTE=|OPERATIONBLOCKID=-1|OPERATIONID=-1"
              "|PLANNEDENDDATE=|PLANNEDSTARTDATE=|PREVSCHENDDATE=|PREVSCHSTARTDATE=|PROCESSEDQTY=0|REJECTEDQTY=0"
              "|REMAININGSETUP=-1|SCHENDDATE=|SCHSTARTDATE=|SPECIFICOPR=0|STATUSDATE=|STEPNUMBER=20"
              "|TOPROCESSQTY=40|TOTALQTY=40\n"
              "SCHWORKTEAMLIST#0\n");
}


// The item MR-HOOK made by the process MR-ROUTING: CUT holds a routing of
// its own, the block TRIM, which consumes 0.2 of MR-WIRE a hook; CUT comes
// before BEND, which produces the hook.
constexpr const char* MR_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (860201, 'MR-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (860201, 860201, 'MR-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (860201, 860201, 'MR-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (860201, 860201, 'MR-HOOK', 0),"
    " (860202, 860201, 'MR-WIRE', 1);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY,"
    " ASPECTRATIO) VALUES (860201, 860201, 'MR-ROUTING', 2, 1, 0, 1, 0, 100);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
    " (860201, 'MR-BENDER', 0, 1, 0, 1);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE, PARENTOPRBLOCKID)"
    " VALUES (860201, 860201, 'CUT', 1, 0, NULL), (860202, 860201, 'TRIM', 1, 0, 860201),"
    " (860203, 860201, 'BEND', 1, 0, NULL);"
    "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
    " (860201, 860201, 1, 1, 0), (860201, 860202, 1, 1, 0), (860201, 860203, 1, 1, 0);"
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
    " (860201, 860201, 860202, 860202, 0.2, 100, 0, 0, 1, 0, 0),"
    " (860202, 860201, 860201, 860203, 1, 100, 1, 0, 1, 0, 0);"
    "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
    " (860201, 860201, 860201, 860203);";

class MOMicroRoutingClientTest : public ClientScenarioTest {
protected:
    MOMicroRoutingClientTest()
        : ClientScenarioTest(MR_ROWS, itsCleanUp.c_str())
    {
    }

    static const std::string itsCleanUp;
};

// The MO's steps follow the routing inside CUT, which the MO reads; the
// process keeps its own link from CUT to BEND, so that a change of it in the
// same transaction writes the routing as stored.
TEST_F(MOMicroRoutingClientTest, AProcessChangedAfterAnMOOfItInOneTransactionKeepsItsLinks)
{
    const ApiClientLogin theLogin = Login();
    std::int32_t theID = 0;
    ASSERT_EQ(MOClientCreateThenChangeProcess(&theLogin,
                                              "Code=MR-MO|ProcessID=860201|ItemID=860201|ToProcessQty=10"
                                              "|PlannedEndDate=12/05/2026 16:00:00",
                                              860201, "Description=Hooks", &theID, Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query("SELECT OPRBLKSUCCPREDID, OPRBLKPREDID, OPRBLKSUCCID FROM M_OPRBLKSUCCPRED WHERE PROCESSID = 860201"
                    " ORDER BY 1;"),
              "860201|860201|860203\n");
    EXPECT_EQ(Query("SELECT DESCRIPTION FROM M_PROCESS WHERE PROCESSID = 860201;"), "Hooks\n");
    EXPECT_EQ(Query("SELECT s.OPERATIONBLOCKID FROM M_MOSTEPSUCCPRED l JOIN M_MOSTEP p ON p.MOSTEPID = l.MOSTEPPREDID"
                    " JOIN M_MOSTEP s ON s.MOSTEPID = l.MOSTEPSUCCID WHERE p.MOID = " + std::to_string(theID)
                    + " AND p.OPERATIONBLOCKID = 860202;"),
              "860203\n");
}

// The item CP-HOOK made by the process CP-ROUTING: CUT consumes 0.2 of
// CP-WIRE a hook, then BEND produces the hook.
constexpr const char* CP_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (860101, 'CP-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (860101, 860101, 'CP-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (860101, 860101, 'CP-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (860101, 860101, 'CP-HOOK', 0),"
    " (860102, 860101, 'CP-WIRE', 1);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY,"
    " ASPECTRATIO) VALUES (860101, 860101, 'CP-ROUTING', 2, 1, 0, 1, 0, 100);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
    " (860101, 'CP-BENDER', 0, 1, 0, 1);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE) VALUES"
    " (860101, 860101, 'CUT', 1, 0), (860102, 860101, 'BEND', 1, 0);"
    "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
    " (860101, 860101, 1, 1, 0), (860101, 860102, 1, 1, 0);"
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
    " (860101, 860101, 860102, 860101, 0.2, 100, 0, 0, 1, 0, 0),"
    " (860102, 860101, 860101, 860102, 1, 100, 1, 0, 1, 0, 0);"
    "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
    " (860101, 860101, 860101, 860102);";

// What a scenario of the process numbered prmProcess leaves, children
// first: the MOs of its item with their steps and transactions, then the
// routing, the items and the unit, numbered as the process.
std::string RoutingCleanUp(int prmProcess, const std::string& prmItems, const std::string& prmLines,
                           const std::string& prmOperations)
{
    const std::string theID = std::to_string(prmProcess);
    const std::string theMOs = "(SELECT MOID FROM M_MO WHERE ITEMID = " + theID + ")";
    return "DELETE FROM M_TRANSACTION WHERE ITEMID IN " + prmItems + ";DELETE FROM M_MOSTEPSUCCPRED WHERE MOID IN "
           + theMOs + ";UPDATE M_MOSTEP SET INDVISMOSTEPID = NULL WHERE MOID IN " + theMOs
           + ";DELETE FROM M_MOSTEP WHERE MOID IN " + theMOs + ";DELETE FROM M_INDVISMOSTEP WHERE MOID IN " + theMOs
           + ";DELETE FROM M_MO WHERE ITEMID = " + theID + ";DELETE FROM M_OPRBLKSUCCPRED WHERE PROCESSID = " + theID
           + ";DELETE FROM M_BOMITEM WHERE BOMITEMID IN " + prmLines + ";DELETE FROM M_OPRBLKOPR WHERE OPERATIONID IN "
           + prmOperations + ";DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID = " + theID
           + ";DELETE FROM M_OPERATION WHERE OPERATIONID IN " + prmOperations
           + ";UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = " + theID + ";DELETE FROM M_PROCESS WHERE PROCESSID = "
           + theID + ";DELETE FROM M_ITEM WHERE ITEMID IN " + prmItems + ";DELETE FROM M_UOM WHERE UOMID = " + theID
           + ";DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = " + theID + ";DELETE FROM M_UOMCLASS WHERE UOMCLASSID = "
           + theID + ";";
}

const std::string MOMicroRoutingClientTest::itsCleanUp =
    RoutingCleanUp(860201, "(860201, 860202)", "(860201, 860202)", "(860201)");

const std::string CP_CLEAN_UP = RoutingCleanUp(860101, "(860101, 860102)", "(860101, 860102)", "(860101)");

class MOPostClientTest : public ClientScenarioTest {
protected:
    MOPostClientTest() : ClientScenarioTest(CP_ROWS, CP_CLEAN_UP.c_str()) {}

    // The fields of the text that the client read, in the order asked for.
    static std::string Fields(const std::string& prmRead, const std::vector<std::string>& prmNames)
    {
        std::string theFields;
        for (const std::string& theName : prmNames) {
            const std::size_t theAt = prmRead.find("|" + theName + "=");
            const std::size_t theValue = theAt == std::string::npos ? theAt : prmRead.find('=', theAt) + 1;
            theFields += theName + "="
                         + (theAt == std::string::npos
                                ? "?"
                                : prmRead.substr(theValue, prmRead.find_first_of("|\n", theValue) - theValue))
                         + ";";
        }
        return theFields;
    }

    std::string Read(const char* prmTypeP, std::int32_t prmID, const std::vector<std::string>& prmNames)
    {
        std::vector<char> theText(16384);
        const ApiClientLogin theLogin = Login();
        if (MOClientRead(&theLogin, prmTypeP, prmID, theText.data(), static_cast<int>(theText.size()), Report(),
                         ReportSize())
            != 0)
            return Report();
        return Fields("|" + std::string(theText.data()), prmNames);
    }

    // The MO's steps by block, each as the client reads it in a new session.
    std::string ReadSteps(std::int32_t prmMOID, const std::vector<std::string>& prmNames)
    {
        std::string theSteps;
        const std::string theIDs = Query("SELECT MOSTEPID FROM M_MOSTEP WHERE MOID = " + std::to_string(prmMOID)
                                         + " ORDER BY OPERATIONBLOCKID;");
        std::size_t theStart = 0;
        for (std::size_t theEnd = theIDs.find('\n'); theEnd != std::string::npos;
             theStart = theEnd + 1, theEnd = theIDs.find('\n', theStart))
            theSteps += Read("MOStep", std::stoi(theIDs.substr(theStart, theEnd - theStart)), prmNames) + "\n";
        return theSteps;
    }
};

// Posted, the MO gets a step of each block with their planned material; a
// later change of quantity and planned end reaches them; another session
// reads it all back. Its delete takes its steps, links and material along.
TEST_F(MOPostClientTest, AnMOIsPostedChangedAndReadBackInANewSession)
{
    const ApiClientLogin theLogin = Login();
    std::int32_t theID = 0;
    ASSERT_EQ(MOClientCreate(&theLogin,
                             "Code=CP-MO|ProcessID=860101|ItemID=860101|ToProcessQty=100"
                             "|PlannedEndDate=12/05/2026 16:00:00",
                             &theID, Report(), ReportSize()),
              0)
        << Report();
    const std::vector<std::string> theMOFields = {"CODE", "TOPROCESSQTY", "TOTALQTY", "MOSTATUS", "PLANNEDENDDATE"};
    const std::vector<std::string> theStepFields = {"OPERATIONBLOCKID", "STEPNUMBER", "TOPROCESSQTY", "MOSTEPSTATUS",
                                                    "PLANNEDENDDATE"};
    EXPECT_EQ(Read("MO", theID, theMOFields),
              "CODE=CP-MO;TOPROCESSQTY=100;TOTALQTY=100;MOSTATUS=0;PLANNEDENDDATE=12/05/2026 16:00:00;");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_MOSTEPSUCCPRED WHERE MOID = " + std::to_string(theID) + ";"), "1\n");
    const std::string theMaterial = "SELECT ITEMID, TRANSACTIONTYPE, CAST(ROUND(QTY * 1000) AS INTEGER) FROM"
                                    " M_TRANSACTION WHERE MOID = " + std::to_string(theID) + " ORDER BY ITEMID;";
    EXPECT_EQ(Query(theMaterial), "860101|7|100000\n860102|5|20000\n");

    ASSERT_EQ(MOClientChange(&theLogin, theID, "ToProcessQty=150|PlannedEndDate=14/05/2026 16:00:00", Report(),
                             ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Read("MO", theID, theMOFields),
              "CODE=CP-MO;TOPROCESSQTY=150;TOTALQTY=150;MOSTATUS=0;PLANNEDENDDATE=14/05/2026 16:00:00;");
    EXPECT_EQ(ReadSteps(theID, theStepFields),
              "OPERATIONBLOCKID=860101;STEPNUMBER=10;TOPROCESSQTY=150;MOSTEPSTATUS=0;"
              "PLANNEDENDDATE=14/05/2026 16:00:00;\n"
              "OPERATIONBLOCKID=860102;STEPNUMBER=20;TOPROCESSQTY=150;MOSTEPSTATUS=0;"
              "PLANNEDENDDATE=14/05/2026 16:00:00;\n");
    EXPECT_EQ(Query(theMaterial), "860101|7|150000\n860102|5|30000\n");

    ASSERT_EQ(ApiClientDestroyStored(&theLogin, "MO", theID, Report(), ReportSize()), 0) << Report();
    const std::string theMO = std::to_string(theID);
    for (const char* theTableP : {"M_MOSTEP", "M_MOSTEPSUCCPRED", "M_TRANSACTION"})
        EXPECT_EQ(Query("SELECT COUNT(*) FROM " + std::string(theTableP) + " WHERE MOID = " + theMO + ";"), "0\n")
            << theTableP;
}

// A new MO of CP-ROUTING posted by a session whose step-number increment is
// set by name: the save's answer, with the MO's error text when it fails.
int PostUnderIncrement(const TestDatabase& prmDatabase, const char* prmIncrementP, std::string& prmError)
{
    const int theSession = ConnectTestSession(prmDatabase);
    EXPECT_NE(theSession, 0) << LastAPIError();
    int theAnswer = BR_NOTHING_DONE;
    {
        const ParameterByName theIncrement(theSession, "MOD_StepIncrement");
        EXPECT_EQ(theIncrement.Set(prmIncrementP), BR_OK) << LastAPIError();
        const int theMO = BRGetNewObjectHandle(theSession, "MO");
        EXPECT_EQ(BRSetFieldValueAsString(theMO, "Code", "CP-MO5"), BR_OK);
        EXPECT_EQ(BRSetFieldValueAsLong(theMO, "ProcessID", 860101), BR_OK);
        EXPECT_EQ(BRSetFieldValueAsLong(theMO, "ItemID", 860101), BR_OK);
        EXPECT_EQ(BRSetFieldValueAsDouble(theMO, "ToProcessQty", 10.0), BR_OK);
        EXPECT_EQ(BRSetFieldValueAsDate(theMO, "PlannedEndDate", "12/05/2026 16:00:00"), BR_OK);
        theAnswer = BRSaveObject(theMO);
        prmError = theAnswer == BR_OK ? "" : BRGetLastError(theMO);
        BRReleaseHandle(theMO);
    }
    BRDBDisconnect(theSession);
    return theAnswer;
}

constexpr const char* CP_STEP_NUMBERS =
    "SELECT STEPNUMBER FROM M_MOSTEP WHERE MOID IN (SELECT MOID FROM M_MO WHERE ITEMID = 860101)"
    " ORDER BY OPERATIONBLOCKID;";

// The step-number increment, set by name, numbers the steps of the next MO
// that the session posts.
TEST_F(MOPostClientTest, StepIncrementSetByNameNumbersTheStepsOfTheSessionsNextMO)
{
    std::string theError;
    EXPECT_EQ(PostUnderIncrement(Database(), "5", theError), BR_OK) << theError;
    EXPECT_EQ(Query(CP_STEP_NUMBERS), "5\n10\n");
}

// An increment as large as an int numbers the first step; the second would
// pass the largest number, and the MO is refused instead of numbered by a
// sum that wrapped.
TEST_F(MOPostClientTest, AnIncrementThatWouldNumberAStepBeyondTheLargestIntRefusesTheMO)
{
    std::string theError;
    EXPECT_EQ(PostUnderIncrement(Database(), "2147483647", theError), BR_FAILED);
    EXPECT_EQ(theError, "ZENT [210050] The step-number increment (system parameter 55) of 2147483647 would number"
                        " the step after 2147483647 beyond the largest step number.");
    EXPECT_EQ(Query(CP_STEP_NUMBERS), "");
}

// The part LT-PART made by the process LT-ROUTING: CUT, an operation of
// three whole lots, consumes a bar of LT-STEEL a part and gives a LT-SCRAP;
// then PACK makes the part. Nothing on hand.
constexpr const char* LOT_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (860201, 'LT-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (860201, 860201, 'LT-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (860201, 860201, 'LT-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE, ONHANDQTY) VALUES (860201, 860201, 'LT-PART', 0, 0),"
    " (860202, 860201, 'LT-STEEL', 1, 0), (860203, 860201, 'LT-SCRAP', 1, 0);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY,"
    " ASPECTRATIO) VALUES (860201, 860201, 'LT-ROUTING', 2, 1, 0, 1, 0, 100);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, WHOLEQTYLOT, CAPACITYUSED) VALUES"
    " (860201, 'LT-CUTTER', 0, 3, 0, 1, 1), (860202, 'LT-PACKER', 0, 1, 0, 0, 1);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE) VALUES"
    " (860201, 860201, 'CUT', 1, 0), (860202, 860201, 'PACK', 1, 0);"
    "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
    " (860201, 860201, 1, 1, 0), (860202, 860202, 1, 1, 0);"
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
    " (860201, 860201, 860202, 860201, 1, 100, 0, 0, 1, 0, 0),"
    " (860202, 860201, 860203, 860201, 1, 100, 1, 0, 1, 0, 0),"
    " (860203, 860201, 860201, 860202, 1, 100, 1, 0, 1, 0, 0);"
    "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
    " (860201, 860201, 860201, 860202);";

const std::string LOT_CLEAN_UP =
    RoutingCleanUp(860201, "(860201, 860202, 860203)", "(860201, 860202, 860203)", "(860201, 860202)");

class MOLotClientTest : public ClientScenarioTest {
protected:
    MOLotClientTest() : ClientScenarioTest(LOT_ROWS, LOT_CLEAN_UP.c_str()) {}
};

// An MO of 10 cuts in lots of 4, 3 and 3. Two bars consumed and a scrap
// produced are reported on the last lot; then the MO falls to 1, which one
// lot covers. The second lot, which did nothing, goes; the last one stays
// with nothing left to do, and what was reported on it stays with it, the
// stock as the reports left it.
TEST_F(MOLotClientTest, ALotWithReportedWorkStaysWhenTheMOFalls)
{
    const ApiClientLogin theLogin = Login();
    std::int32_t theMO = 0;
    ASSERT_EQ(MOClientCreate(&theLogin,
                             "Code=LT-MO|ProcessID=860201|ItemID=860201|ToProcessQty=10"
                             "|PlannedEndDate=12/05/2026 16:00:00",
                             &theMO, Report(), ReportSize()),
              0)
        << Report();
    ASSERT_EQ(Numbers("SELECT TOTALQTY FROM M_MOSTEP WHERE MOID = " + std::to_string(theMO)
                      + " AND OPERATIONBLOCKID = 860201 ORDER BY STEPNUMBER;"),
              "4\n3\n3\n");
    const std::string theLots = Query("SELECT MOSTEPID FROM M_MOSTEP WHERE MOID = " + std::to_string(theMO)
                                      + " AND OPERATIONBLOCKID = 860201 ORDER BY STEPNUMBER DESC;");
    const std::string theStep = theLots.substr(0, theLots.find('\n'));
    const std::string theReport = "|UOMID=860201|TransactionDate=11/05/2026 08:00:00|MOID=" + std::to_string(theMO)
                                  + "|MOStepID=" + theStep;
    ASSERT_EQ(ApiClientSaveStored(&theLogin, "Transaction", 0,
                                  ("TransactionType=6|ItemID=860202|Qty=2" + theReport).c_str(), 0, Report(),
                                  ReportSize()),
              0)
        << Report();
    ASSERT_EQ(ApiClientSaveStored(&theLogin, "Transaction", 0,
                                  ("TransactionType=8|ItemID=860203|Qty=1" + theReport).c_str(), 0, Report(),
                                  ReportSize()),
              0)
        << Report();
    const std::string theStock = "SELECT ITEMID, ONHANDQTY FROM M_ITEM WHERE ITEMID IN (860202, 860203) ORDER BY ITEMID;";
    ASSERT_EQ(Numbers(theStock), "860202|-2\n860203|1\n");

    ASSERT_EQ(MOClientChange(&theLogin, theMO, "ToProcessQty=1", Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Numbers("SELECT MOSTEPID, TOPROCESSQTY FROM M_MOSTEP WHERE MOID = " + std::to_string(theMO)
                      + " AND OPERATIONBLOCKID = 860201 AND MOSTEPID = " + theStep + ";"),
              theStep + "|0\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_MOSTEP WHERE MOID = " + std::to_string(theMO)
                    + " AND OPERATIONBLOCKID = 860201;"),
              "2\n");
    EXPECT_EQ(Numbers("SELECT TRANSACTIONTYPE, ITEMID, QTY, MOSTEPID FROM M_TRANSACTION WHERE TRANSACTIONTYPE IN (6, 8)"
                      " AND ITEMID IN (860202, 860203) ORDER BY TRANSACTIONTYPE;"),
              "6|860202|2|" + theStep + "\n8|860203|1|" + theStep + "\n");
    EXPECT_EQ(Numbers(theStock), "860202|-2\n860203|1\n");
}

} // namespace
