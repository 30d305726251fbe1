// A process's alternative block group through the exports, as the C client
// (client/ProcessClient.c) keeps it: two routes side by side between a
// weighing and a cooling block, each route made apart and given its block
// before it joins the group; read back in a new session with its routes
// numbered and its blocks naming them; a route taken out leaves a group of
// one route, which goes with its routes, and the blocks name none.
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "ProcessClient.h"
#include "orvane.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Master data that the process refers to, parents before children: class, system, unit, item, then
// the two operations. The process itself is missing because the test creates it through the
// client. The last statement has no semicolon, so SetUp adds one.
constexpr char kRows[] =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (900481, 'ABCOUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (900481, 900481, 'ABCOUNT', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (900481, 900481, 'ABPC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (900481, 900481, 'ABBREAD', 0);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, STDRATEQTY, STDRATEDURATION, FIXEDDURATION, CAPACITYUSED,"
    " NUMBEROFLOTS, QTYEACHLOT) VALUES (900481, 'ABMIX', 0, 10, 600, 0, 1, 1, 0),"
    " (900482, 'ABOVEN', 1, 0, 0, 2400, 1, 1, 0)";

// Children first: a database that keeps its keys refuses the other order.
constexpr char kCleanUp[] =
    "DELETE FROM M_BOMITEM WHERE ITEMID = 900481;"
    " DELETE FROM M_OPRBLKOPR WHERE OPERATIONID BETWEEN 900481 AND 900482;"
    " DELETE FROM M_OPRBLKSUCCPRED WHERE PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE CODE = 'ABBREAD');"
    " UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 900481;"
    " DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE CODE = 'ABBREAD');"
    " DELETE FROM M_ALTBLOCKROUTE WHERE ALTBLOCKGROUPID IN (SELECT ALTBLOCKGROUPID FROM M_ALTBLOCKGROUP g"
    " JOIN M_PROCESS p ON p.PROCESSID = g.PROCESSID WHERE p.CODE = 'ABBREAD');"
    " DELETE FROM M_ALTBLOCKGROUP WHERE PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE CODE = 'ABBREAD');"
    " DELETE FROM M_PROCESS WHERE CODE = 'ABBREAD';"
    " DELETE FROM M_OPERATION WHERE OPERATIONID BETWEEN 900481 AND 900482;"
    " DELETE FROM M_ITEM WHERE ITEMID = 900481;"
    " DELETE FROM M_UOM WHERE UOMID = 900481; DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 900481;"
    " DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 900481;";

// Steps 1 to 4 the blocks WEIGH, GAS, WOOD and COOL, GAS and WOOD side by
// side; step 13 the group OVENS; steps 14 and 16 its routes of GAS and WOOD.
const std::vector<ProcessClientStep> kMade = {
    {0, "OperationBlockList", "OperationBlock", "Code=WEIGH|Multiplier=1|MultiplierType=0"},
    {0, "OperationBlockList", "OperationBlock", "Code=GAS|Multiplier=1|MultiplierType=0"},
    {0, "OperationBlockList", "OperationBlock", "Code=WOOD|Multiplier=1|MultiplierType=0"},
    {0, "OperationBlockList", "OperationBlock", "Code=COOL|Multiplier=1|MultiplierType=0"},
    {1, "OBOperationList", "OprBlkOpr", "OperationID=900481|Priority=1"},
    {2, "OBOperationList", "OprBlkOpr", "OperationID=900482|Priority=1"},
    {3, "OBOperationList", "OprBlkOpr", "OperationID=900482|Priority=1"},
    {4, "OBOperationList", "OprBlkOpr", "OperationID=900481|Priority=1"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#1|SuccID=#2"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#1|SuccID=#3"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#2|SuccID=#4"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#3|SuccID=#4"},
    {0, "AltBlockGroupList", "AltBlockGroup", "Code= OVENS |IsPermanent=1"},
    {PROCESS_CLIENT_APART, "", "AltBlockRoute", ""},
    {14, "AltOperationBlockList", "+", "#2"},
    {PROCESS_CLIENT_APART, "", "AltBlockRoute", ""},
    {16, "AltOperationBlockList", "+", "#3"},
    {13, "AltBlockRouteList", "+", "#14"},
    {13, "AltBlockRouteList", "+", "#16"},
};

// Runs against a process whose ID is only known once it is saved. The clean-up therefore finds the
// process and its blocks, groups and routes by the code ABBREAD, and the helpers take the ID as a
// parameter.
class AltBlockClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // Set before the client is used and put back to ODBC in TearDown, as the type is not part
        // of the login.
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        // The clean-up runs first so that rows left by an interrupted run do not collide with the
        // fixed IDs inserted after it.
        Database().RunClient(std::string(kCleanUp) + std::string(kRows) + ";");
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        Database().RunClient(kCleanUp);
    }

    std::string Rows(const std::string& prmSQL) { return Database().RunClient(prmSQL + ";"); }

    // Gives the process as the client prints it, or the report when the read fails; the report
    // then shows up in the failed comparison.
    std::string Read(std::int32_t prmID)
    {
        std::array<char, 4096> theText{};
        if (ProcessClientRead(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), itsReport.data(),
                              static_cast<int>(itsReport.size()))
            != 0)
            return itsReport.data();
        return theText.data();
    }

    // The database IDs of the blocks are assigned during the save, so the expected text of a read
    // has to look them up. The code is searched within one process, since another could use the
    // same one.
    std::string BlockID(std::int32_t prmProcessID, const char* prmCodeP)
    {
        const std::string theRow = Rows("SELECT OPERATIONBLOCKID FROM M_OPERATIONBLOCK WHERE CODE = '"
                                        + std::string(prmCodeP) + "' AND PROCESSID = " + std::to_string(prmProcessID));
        // The query result ends with a line break, which would spoil the expected text that the ID
        // is built into.
        return theRow.substr(0, theRow.find('\n'));
    }

    // Gives one line for each block on a route, with group code, permanence, route number, default
    // flag and block code. The inner joins leave out a route that no block names, so a line shows
    // that the block was linked as well as the route. Sorting by route number keeps the order
    // fixed.
    std::string RouteRows(std::int32_t prmID)
    {
        return Rows("SELECT g.CODE, g.ISPERMANENT, r.ALTROUTENUMBER, r.DEFAULTROUTE, b.CODE FROM M_ALTBLOCKGROUP g"
                    " JOIN M_ALTBLOCKROUTE r ON r.ALTBLOCKGROUPID = g.ALTBLOCKGROUPID JOIN M_OPERATIONBLOCK b"
                    " ON b.ALTBLOCKROUTEID = r.ALTBLOCKROUTEID WHERE g.PROCESSID = " + std::to_string(prmID)
                    + " ORDER BY r.ALTROUTENUMBER");
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
};

TEST_F(AltBlockClientTest, AGroupWithItsRoutesIsPostedReadAndTakenApart)
{
    std::int32_t theID = 0;
    // The '#' numbers in kMade count its steps from 1. Step 14 makes a route apart, step 15 adds
    // block #2 (GAS) to it, and step 18 puts the finished route into the group of step 13; steps
    // 16, 17 and 19 do the same for WOOD. The order matters, as a step can only refer to something
    // made before it.
    ASSERT_EQ(ProcessClientCreate(&itsLogin, "Code=ABBREAD|Description=Bread|ItemID=900481|MinimumQty=1|MaximumQty=100",
                                  kMade.data(), static_cast<int>(kMade.size()), &theID, itsReport.data(),
                                  static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    // All later queries use this ID, so the test stops here without one.
    ASSERT_GT(theID, 0);
    // The code loses its blanks; the routes are numbered in list order and
    // the first is the default.
    EXPECT_EQ(RouteRows(theID), "OVENS|1|1|1|GAS\nOVENS|1|2|0|WOOD\n");
    // The row check above looks at the tables; this one checks that the client rebuilds the same
    // group from them, each route number followed by the ID of its block.
    const std::string theRead = Read(theID);
    EXPECT_NE(theRead.find("altgroup OVENS|1:" + BlockID(theID, "GAS") + "|2:" + BlockID(theID, "WOOD") + "\n"),
              std::string::npos)
        << theRead;

    // The first step picks the stored group by its code, and the second has 1 as its parent, so it
    // removes route 2 from that group. The code is given without the blanks it was created with,
    // because it was stored that way.
    const std::vector<ProcessClientStep> theTakenOut = {
        {0, "AltBlockGroupList", nullptr, "Code=OVENS"},
        {1, "AltBlockRouteList", "-", "AltRouteNumber=2"},
    };
    // An empty field text leaves the process's own fields alone; the steps alone carry the change.
    ASSERT_EQ(ProcessClientChange(&itsLogin, theID, "", theTakenOut.data(), static_cast<int>(theTakenOut.size()),
                                  itsReport.data(), static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    const std::string theProcess = std::to_string(theID);
    // Only route 2 was taken out, but the group goes too, since a single route is no alternative.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ALTBLOCKGROUP WHERE PROCESSID = " + theProcess), "0\n");
    // Looks at the whole table: a route reaches its process only through its group, and that row
    // is gone. A count limited to the process would miss exactly the rows searched for here.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ALTBLOCKROUTE r WHERE NOT EXISTS (SELECT 1 FROM M_ALTBLOCKGROUP g"
                   " WHERE g.ALTBLOCKGROUPID = r.ALTBLOCKGROUPID)"),
              "0\n")
        << "no route names a deleted group";
    // The blocks themselves stay in the process; only their reference to a route has to be
    // cleared, or they would name rows that no longer exist.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_OPERATIONBLOCK WHERE ALTBLOCKROUTEID IS NOT NULL AND PROCESSID = "
                   + theProcess),
              "0\n");
    // A read after the change must not print the group either, so the rows and the client's view
    // agree.
    EXPECT_EQ(Read(theID).find("altgroup"), std::string::npos);
}

} // namespace
