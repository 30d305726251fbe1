// An MO's alternative rows through the exports, as the C client
// (client/AltMOStepClient.c) sees them: a stored alternative step is read,
// takes new planned dates and a note, refuses every other change and its
// delete; the save of a new route, link or alternative transaction only
// validates it and writes no row.
#include "AltMOStepClient.h"
#include "ApiTestSession.h"
#include "MOClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The MO CL-ALT-MO of CL-ALT-GEAR by the process CL-ALT-ROUTING, whose block
// group offers the routes of blocks P and Q; the MO's copy of the group, its
// route of P (active) and its route of Q, and the alternative step of Q.
constexpr std::int32_t CL_ALT_STEP = 862001;

// Parents come before the rows that refer to them. The alternative step belongs to route 862002,
// the one that is not active, and has neither planned dates nor a note, so the first test can tell
// what its save has added. The MO and the step both stand at 30, the quantity that the refused
// changes are checked against.
constexpr const char* CL_ALT_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (862001, 'CL-ALT-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (862001, 862001, 'CL-ALT-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (862001, 862001, 'CL-ALT-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (862001, 862001, 'CL-ALT-GEAR');"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY)"
    " VALUES (862001, 862001, 'CL-ALT-ROUTING', 1, 0, 1, 0);"
    "INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES (862001, 862001, 'P-OR-Q', 0);"
    "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
    " (862001, 862001, 1, 1), (862002, 862001, 2, 0);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, ALTBLOCKROUTEID, CODE, MULTIPLIER, MULTIPLIERTYPE)"
    " VALUES (862001, 862001, 862001, 'P', 1, 0), (862002, 862001, 862002, 'Q', 1, 0);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, CAPACITYUSED) VALUES (862001, 'CL-ALT-PRESS', 1);"
    "INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, INPROCESSQTY, MOSTATUS,"
    " PRIORITY, TOTALQTY, CREATEDBYRCM, MULQTYUOM, MODIFIABLEBYRCM, MINLEVELRELATEDQTY) VALUES (862001, 862001,"
    " 862001, 862001, 'CL-ALT-MO', 30, 0, 0, 0, 0, 30, 0, 1, 0, 0);"
    "INSERT INTO M_ALTMOSTEPGROUP (ALTMOSTEPGROUPID, ALTBLOCKGROUPID, MOID, ALTMOSTYPE) VALUES"
    " (862001, 862001, 862001, 0);"
    "INSERT INTO M_ALTMOSTEPROUTE (ALTMOSTEPROUTEID, ALTMOSTEPGROUPID, ALTBLOCKROUTEID, ACTIVEROUTE) VALUES"
    " (862001, 862001, 862001, 1), (862002, 862001, 862002, 0);"
    "INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, ALTMOSTEPROUTEID, DESCRIPTION,"
    " MULTIPLIER, MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY, CREATIONDATE, MODIFICATIONDATE, STEPNUMBER, MOCODE)"
    " VALUES (862001, 862001, 862002, 862001, 862002, 'Press', 1, 0, 30, 30, '2026-04-30 10:00:00',"
    " '2026-05-03 09:00:00', 10, 'CL-ALT-MO');";

// Children go before parents. The note needs a detour: only the step's NOTEID tells which note
// belongs here, and the step refers to it, so the step must be deleted first. The note is
// therefore marked with the length -862001 while the link still exists, and deleted by that mark
// once the step is gone. The first statements clear steps, links and transactions of the MO that
// CL_ALT_ROWS does not insert.
constexpr const char* CL_ALT_CLEAN_UP =
    "DELETE FROM M_MOSTEPSUCCPRED WHERE MOID = 862001; DELETE FROM M_TRANSACTION WHERE MOID = 862001;"
    "DELETE FROM M_MOSTEP WHERE MOID = 862001;"
    "UPDATE M_NOTE SET NOTELENGTH = -862001 WHERE NOTEID IN (SELECT NOTEID FROM M_ALTMOSTEP WHERE MOID = 862001);"
    "DELETE FROM M_ALTMOSTEP WHERE ALTMOSTEPID = 862001; DELETE FROM M_NOTE WHERE NOTELENGTH = -862001;"
    "DELETE FROM M_ALTMOSTEPROUTE WHERE ALTMOSTEPGROUPID = 862001;"
    "DELETE FROM M_ALTMOSTEPGROUP WHERE ALTMOSTEPGROUPID = 862001;"
    "DELETE FROM M_MO WHERE MOID = 862001; DELETE FROM M_OPERATION WHERE OPERATIONID = 862001;"
    "DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID = 862001;"
    "DELETE FROM M_ALTBLOCKROUTE WHERE ALTBLOCKGROUPID = 862001;"
    "DELETE FROM M_ALTBLOCKGROUP WHERE ALTBLOCKGROUPID = 862001; DELETE FROM M_PROCESS WHERE PROCESSID = 862001;"
    "DELETE FROM M_ITEM WHERE ITEMID = 862001; DELETE FROM M_UOM WHERE UOMID = 862001;"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 862001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 862001;";

class AltMOStepClientTest : public ClientScenarioTest {
protected:
    AltMOStepClientTest() : ClientScenarioTest(CL_ALT_ROWS, CL_ALT_CLEAN_UP) {}

    // What the client reads of the step in a new session; the report when it failed.
    std::string Read()
    {
        std::vector<char> theText(8192);
        // A login of its own makes the read independent of the session that saved, so what it
        // shows must have been stored.
        const ApiClientLogin theLogin = Login();
        if (MOClientRead(&theLogin, "AltMOStep", CL_ALT_STEP, theText.data(), static_cast<int>(theText.size()),
                         Report(), ReportSize())
            != 0)
            return Report();
        return theText.data();
    }
};

// Changes just the fields a step may take, and then compares the full text of the step, so an
// unwanted change to another field shows as well.
TEST_F(AltMOStepClientTest, AStepTakesNewDatesAndANoteAndIsReadBackInANewSession)
{
    const ApiClientLogin theLogin = Login();
    const char* theFieldsP = "PlannedStartDate=04/05/2026 07:00:00|PlannedEndDate=05/05/2026 17:00:00"
                             "|Note=Spare press";
    // The 0 after the fields says that no refusal is expected; the next test passes the expected
    // message number in the same place. The call returns 0 when the outcome is the expected one.
    EXPECT_EQ(AltMOStepClientSave(&theLogin, CL_ALT_STEP, theFieldsP, 0, Report(), ReportSize()), 0) << Report();
    // The fields come in alphabetical order. Creation and modification date read as '*', so the
    // text does not depend on when the save ran. INDVISMOSTEPID was not inserted and reads as -1.
    EXPECT_EQ(Read(), "ALTMOSTEPID=862001|ALTMOSTEPROUTEID=862002|CREATIONDATE=*|DESCRIPTION=Press"
                      "|INDVISMOSTEPID=-1|MOCODE=CL-ALT-MO|MODIFICATIONDATE=*|MOID=862001|MULTIPLIER=1"
                      "|MULTIPLIERTYPE=0|NOTE=Spare press|OPERATIONBLOCKID=862002|OPERATIONID=862001"
                      "|PLANNEDENDDATE=05/05/2026 17:00:00|PLANNEDSTARTDATE=04/05/2026 07:00:00|STEPNUMBER=10"
                      "|TOPROCESSQTY=30|TOTALQTY=30\n");
}

TEST_F(AltMOStepClientTest, EveryOtherChangeAndTheDeleteAreRefused)
{
    const ApiClientLogin theLogin = Login();
    struct Case {
        const char* itsFieldsP;
        int itsMessage;
    };
    // Each case changes one field to a value that differs from the stored one, and each has its
    // own message number. Block 862001 and route 862001 do exist, so those two are refused as
    // changes and not for naming an unknown row.
    const Case theCases[] = {
        {"Description=Big press", 230006}, {"ToProcessQty=20", 230003},   {"StepNumber=20", 230008},
        {"OperationBlockID=862001", 210030}, {"AltMOStepRouteID=862001", 210037}, {"Multiplier=2", 210001},
    };
    // EXPECT_EQ lets the loop go on after a failure, and the printed fields tell which case it
    // was.
    for (const Case& theCase : theCases)
        EXPECT_EQ(AltMOStepClientSave(&theLogin, CL_ALT_STEP, theCase.itsFieldsP, theCase.itsMessage, Report(),
                                      ReportSize()),
                  0)
            << theCase.itsFieldsP << ": " << Report();
    EXPECT_EQ(AltMOStepClientRefusedDelete(&theLogin, CL_ALT_STEP, Report(), ReportSize()), 0) << Report();
    // Shows that the step survived the delete and that three of the fields tried above kept their
    // values. The cast makes the quantity print as 30 without decimals on either database.
    EXPECT_EQ(Query("SELECT DESCRIPTION, STEPNUMBER, CAST(TOPROCESSQTY AS INTEGER) FROM M_ALTMOSTEP"
                    " WHERE ALTMOSTEPID = 862001;"),
              "Press|10|30\n");
}

// These types are validated on save but not stored, so a result of 0 means only that the fields
// were accepted; the row counts at the end prove that nothing was written.
TEST_F(AltMOStepClientTest, ASaveOfAPlainAlternativeRowOnlyValidatesIt)
{
    const ApiClientLogin theLogin = Login();
    struct Case {
        const char* itsTypeP;
        const char* itsFieldsP;
        int itsMessage;
    };
    // The first route is accepted with a group and a block route that exist. The next two swap in
    // 862009, an ID that CL_ALT_ROWS does not insert, once for the group and once for the block
    // route, and each gets its own message. The remaining types are accepted with references to
    // the inserted rows.
    const Case theCases[] = {
        {"AltMOStepRoute", "AltMOStepGroupID=862001|AltBlockRouteID=862002|ActiveRoute=1", 0},
        {"AltMOStepRoute", "AltMOStepGroupID=862009|AltBlockRouteID=862002", 230017},
        {"AltMOStepRoute", "AltMOStepGroupID=862001|AltBlockRouteID=862009", 232005},
        {"AltMOStepGroup", "AltBlockGroupID=862001|MOID=862001|AltMOSType=2", 0},
        {"AltMOSSuccPred", "AltMOSPredID=862001|MOID=862001", 0},
        {"AltTransaction", "ItemID=862001|UOMID=862001|AltMOStepID=862001|MOID=862001|Qty=30|TransactionType=7", 0},
    };
    for (const Case& theCase : theCases)
        EXPECT_EQ(AltMOStepClientValidate(&theLogin, theCase.itsTypeP, theCase.itsFieldsP, theCase.itsMessage,
                                          Report(), ReportSize()),
                  0)
            << theCase.itsTypeP << " " << theCase.itsFieldsP << ": " << Report();
    // The four counts come back one to a line: the two routes and the one group inserted by
    // CL_ALT_ROWS, then no links and no transactions. A written row would raise one of them.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_ALTMOSTEPROUTE WHERE ALTMOSTEPGROUPID = 862001;"
                    "SELECT COUNT(*) FROM M_ALTMOSTEPGROUP WHERE MOID = 862001;"
                    "SELECT COUNT(*) FROM M_ALTMOSSUCCPRED WHERE MOID = 862001;"
                    "SELECT COUNT(*) FROM M_ALTTRANSACTION WHERE MOID = 862001;"),
              "2\n1\n0\n0\n");
}

// A route request names this MO's active route and another stored route of
// its group as that route's row holds it (a request that does is switched by
// the MO's save); any other is refused with 201090 and the routes stay as
// they were.
TEST_F(AltMOStepClientTest, ARouteRequestNamesAStoredRouteOfTheGroup)
{
    // Sorting by the first column, the route ID, makes the result comparable as plain text.
    constexpr const char* theRoutes = "SELECT ALTMOSTEPROUTEID, ALTBLOCKROUTEID, ACTIVEROUTE FROM M_ALTMOSTEPROUTE"
                                      " WHERE ALTMOSTEPGROUPID = 862001 ORDER BY 1;";
    // The state that CL_ALT_ROWS inserts: route 862001 active, route 862002 not.
    constexpr const char* theUnchanged = "862001|862001|1\n862002|862002|0\n";
    // Each case spoils one field and keeps the others valid, so the refusal has a single cause.
    // IDs 0 and 2147483647, the ends of the non-negative 32-bit range, name no stored route. The
    // third case names the stored route 862002 but with block route 862001, while its row holds
    // 862002.
    const struct {
        const char* itsNameP;
        const char* itsFieldsP;
        int itsAnswer;
        const char* itsRows;
    } theCases[] = {
        {"route 0", "AltMOStepRouteID=0|AltMOStepGroupID=862001|AltBlockRouteID=862002|OldAltMOStepRouteID=862001",
         BR_FAILED, theUnchanged},
        {"route INT32_MAX",
         "AltMOStepRouteID=2147483647|AltMOStepGroupID=862001|AltBlockRouteID=862002|OldAltMOStepRouteID=862001",
         BR_FAILED, theUnchanged},
        {"the block route of the other route",
         "AltMOStepRouteID=862002|AltMOStepGroupID=862001|AltBlockRouteID=862001|OldAltMOStepRouteID=862001",
         BR_FAILED, theUnchanged},
    };
    for (const auto& theCase : theCases) {
        int theAnswer = -1;
        std::vector<char> theError(2048);
        const ApiClientLogin theLogin = Login();
        // The return value tells whether the client could carry out the request at all, and
        // theAnswer what the library replied. Without the first the second means nothing, hence
        // the ASSERT.
        ASSERT_EQ(AltMOStepClientRouteRequest(&theLogin, 862001, theCase.itsFieldsP, &theAnswer, theError.data(),
                                              static_cast<int>(theError.size()), Report(), ReportSize()),
                  0)
            << theCase.itsNameP << ": " << Report();
        EXPECT_EQ(theAnswer, theCase.itsAnswer) << theCase.itsNameP << ": " << theError.data();
        // The message is looked for only where a refusal is expected, so a case with another
        // answer can join the table without changing the loop.
        if (theCase.itsAnswer == BR_FAILED) {
            // Searching with the brackets keeps the digits from matching inside a longer number.
            EXPECT_NE(std::string(theError.data()).find("[201090]"), std::string::npos)
                << theCase.itsNameP << ": " << theError.data();
        }
        // Compared after each case and not once at the end, so a changed route points to the
        // request that caused it.
        EXPECT_EQ(Query(theRoutes), theCase.itsRows) << theCase.itsNameP;
    }
}

} // namespace
