// A process's routing through the exports on the program's database of the
// kind under test: the elements that a client still holds after it has
// released the handle of their owner (client/HeldObjectClient.c) are saved
// and answer as elements of a live owner would, never through the owner that
// is gone; a block given its operation by ID joins an indivisible group
// straight away (client/ProcessClient.c).
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "HeldObjectClient.h"
#include "orvane.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr char kRows[] =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (900711, 'HOCOUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (900711, 900711, 'HOCOUNT', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (900711, 900711, 'HOPC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (900711, 900711, 'HOFLOUR', 1),"
    " (900712, 900711, 'HOBREAD', 0), (900713, 900711, 'HORYE', 1);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, STDRATEQTY, STDRATEDURATION, FIXEDDURATION, CAPACITYUSED,"
    " NUMBEROFLOTS, QTYEACHLOT) VALUES (900711, 'HOMIX', 0, 10, 600, 0, 1, 1, 0);";

// Steps 1 to 6 the blocks WEIGH, GAS, WOOD, COOL, PROOF and REST, GAS and
// WOOD side by side between WEIGH and COOL, PROOF and REST after COOL; step
// 19 WEIGH's flour line, step 20 rye its alternate; step 21 the indivisible
// group of PROOF and REST; step 24 the alternative group OVENS, steps 25 and
// 27 its routes of GAS and WOOD.
const std::vector<ProcessClientStep> kRouting = {
    {0, "OperationBlockList", "OperationBlock", "Code=WEIGH|Multiplier=1|MultiplierType=0"},
    {0, "OperationBlockList", "OperationBlock", "Code=GAS|Multiplier=1|MultiplierType=0"},
    {0, "OperationBlockList", "OperationBlock", "Code=WOOD|Multiplier=1|MultiplierType=0"},
    {0, "OperationBlockList", "OperationBlock", "Code=COOL|Multiplier=1|MultiplierType=0"},
    {0, "OperationBlockList", "OperationBlock", "Code=PROOF|Multiplier=1|MultiplierType=0"},
    {0, "OperationBlockList", "OperationBlock", "Code=REST|Multiplier=1|MultiplierType=0"},
    {1, "OBOperationList", "OprBlkOpr", "OperationID=900711|Priority=1"},
    {2, "OBOperationList", "OprBlkOpr", "OperationID=900711|Priority=1"},
    {3, "OBOperationList", "OprBlkOpr", "OperationID=900711|Priority=1"},
    {4, "OBOperationList", "OprBlkOpr", "OperationID=900711|Priority=1"},
    {5, "OBOperationList", "OprBlkOpr", "OperationID=900711|Priority=1"},
    {6, "OBOperationList", "OprBlkOpr", "OperationID=900711|Priority=1"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#1|SuccID=#2"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#1|SuccID=#3"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#2|SuccID=#4"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#3|SuccID=#4"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#4|SuccID=#5"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#5|SuccID=#6"},
    {1, "BOMItemList", "BOMItem", "ItemID=900711|UOMID=900711|Qty=4|PctRequired=100|BOMItemType=0"},
    {19, "BOMAltItemList", "BOMAltItem", "ItemID=900713|UOMID=900711|Qty=5|Priority=1"},
    {0, "IndivisibleList", "IndvisOprBlk", ""},
    {21, "IndivisOperationBlockList", "+", "#5"},
    {21, "IndivisOperationBlockList", "+", "#6"},
    {0, "AltBlockGroupList", "AltBlockGroup", "Code=OVENS|IsPermanent=1"},
    {PROCESS_CLIENT_APART, "", "AltBlockRoute", ""},
    {25, "AltOperationBlockList", "+", "#2"},
    {PROCESS_CLIENT_APART, "", "AltBlockRoute", ""},
    {27, "AltOperationBlockList", "+", "#3"},
    {24, "AltBlockRouteList", "+", "#25"},
    {24, "AltBlockRouteList", "+", "#27"},
};

constexpr char kProcessFields[] = "Code=HOBAKE|ItemID=900712|MinimumQty=1|MaximumQty=100";

// Children first: a database that keeps its keys refuses the other order.
constexpr char kCleanUp[] =
    "DELETE FROM M_BOMALTITEM WHERE BOMITEMID IN (SELECT BOMITEMID FROM M_BOMITEM WHERE ITEMID = 900711);"
    " DELETE FROM M_BOMITEM WHERE ITEMID IN (900711, 900712);"
    " DELETE FROM M_OPRBLKSUCCPRED WHERE PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE ITEMID = 900712);"
    " DELETE FROM M_OPRBLKOPR WHERE OPERATIONID = 900711;"
    " UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 900712;"
    " DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE ITEMID = 900712);"
    " DELETE FROM M_ALTBLOCKROUTE WHERE ALTBLOCKGROUPID IN (SELECT ALTBLOCKGROUPID FROM M_ALTBLOCKGROUP g"
    " JOIN M_PROCESS p ON p.PROCESSID = g.PROCESSID WHERE p.ITEMID = 900712);"
    " DELETE FROM M_ALTBLOCKGROUP WHERE PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE ITEMID = 900712);"
    " DELETE FROM M_INDVISOPRBLK WHERE PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE ITEMID = 900712);"
    " DELETE FROM M_PROCESS WHERE ITEMID = 900712;"
    " DELETE FROM M_OPERATION WHERE OPERATIONID = 900711;"
    " DELETE FROM M_ITEM WHERE ITEMID BETWEEN 900711 AND 900713;"
    " DELETE FROM M_UOM WHERE UOMID = 900711; DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 900711;"
    " DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 900711;";

class RoutingAnswerClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        Database().RunClient(std::string(kCleanUp) + kRows);
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        Database().RunClient(kCleanUp);
    }

    std::string Row(const std::string& prmSQL)
    {
        const std::string theRows = Database().RunClient(prmSQL + ";");
        return theRows.substr(0, theRows.find('\n'));
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
};

// One element held below its released owners, the path down to it from the
// stored process (a "<table:column>" names the ID that the column of the
// process's row of that table holds), and what its save answers.
struct HeldCase {
    const char* name;
    const char* path;
    int result;
};

std::ostream& operator<<(std::ostream& prmStream, const HeldCase& prmCase) { return prmStream << prmCase.name; }

class StoredOwnerGoneTest : public RoutingAnswerClientTest, public ::testing::WithParamInterface<HeldCase> {
protected:
    // The path with each "<table:column>" replaced by the ID it names.
    std::string Resolved(std::string prmPath, std::int32_t prmProcessID)
    {
        for (std::size_t theOpen = prmPath.find('<'); theOpen != std::string::npos; theOpen = prmPath.find('<')) {
            const std::size_t theColon = prmPath.find(':', theOpen);
            const std::size_t theClose = prmPath.find('>', theOpen);
            const std::string theTable = prmPath.substr(theOpen + 1, theColon - theOpen - 1);
            const std::string theColumn = prmPath.substr(theColon + 1, theClose - theColon - 1);
            prmPath.replace(theOpen, theClose - theOpen + 1,
                            Row("SELECT " + theColumn + " FROM " + theTable + " WHERE PROCESSID = "
                                + std::to_string(prmProcessID)));
        }
        return prmPath;
    }
};

TEST_P(StoredOwnerGoneTest, TheHeldElementSavesWithoutItsReleasedOwner)
{
    std::int32_t theID = 0;
    ASSERT_EQ(ProcessClientCreate(&itsLogin, kProcessFields, kRouting.data(), static_cast<int>(kRouting.size()),
                                  &theID, itsReport.data(), static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    const std::string thePath = Resolved(GetParam().path, theID);
    HeldObjectSave theSave{};
    ASSERT_EQ(HeldObjectSaveStoredPath(&itsLogin, "Process", theID, thePath.c_str(), &theSave, itsReport.data(),
                                       static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    EXPECT_EQ(theSave.result, GetParam().result) << theSave.text;
}

INSTANTIATE_TEST_SUITE_P(
    Elements, StoredOwnerGoneTest,
    ::testing::Values(
        HeldCase{"AltBlockGroup", "AltBlockGroupList:Code=OVENS", BR_OK},
        HeldCase{"AltBlockRoute", "AltBlockGroupList:Code=OVENS/AltBlockRouteList:AltRouteNumber=2", BR_OK},
        HeldCase{"OperationBlock", "OperationBlockList:Code=WEIGH", BR_OK},
        HeldCase{"OprBlkSuccPred", "OBPredSuccList:OprBlkSuccPredID=<M_OPRBLKSUCCPRED:MIN(OPRBLKSUCCPREDID)>", BR_OK},
        HeldCase{"IndvisOprBlk", "IndivisibleList:IndvisOprBlkID=<M_INDVISOPRBLK:INDVISOPRBLKID>", BR_OK},
        HeldCase{"IndivisibleMember",
                 "IndivisibleList:IndvisOprBlkID=<M_INDVISOPRBLK:INDVISOPRBLKID>/IndivisOperationBlockList:Code=PROOF",
                 BR_OK},
        HeldCase{"BOMItem", "OperationBlockList:Code=WEIGH/BOMItemList:ItemID=900711", BR_OK},
        HeldCase{"BOMAltItem", "OperationBlockList:Code=WEIGH/BOMItemList:ItemID=900711/BOMAltItemList:ItemID=900713",
                 BR_OK}),
    [](const ::testing::TestParamInfo<HeldCase>& prmInfo) { return std::string(prmInfo.param.name); });

struct NewHeldCase {
    const char* name;
    int step;
    int result;
};

std::ostream& operator<<(std::ostream& prmStream, const NewHeldCase& prmCase) { return prmStream << prmCase.name; }

class NewOwnerGoneTest : public RoutingAnswerClientTest, public ::testing::WithParamInterface<NewHeldCase> {};

TEST_P(NewOwnerGoneTest, TheHeldElementOfANewProcessAnswersWithoutIt)
{
    HeldObjectSave theSave{};
    ASSERT_EQ(HeldObjectSaveOfNewProcess(&itsLogin, kProcessFields, kRouting.data(), static_cast<int>(kRouting.size()),
                                         GetParam().step, &theSave, itsReport.data(),
                                         static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    EXPECT_EQ(theSave.result, GetParam().result) << theSave.text;
    EXPECT_EQ(Row("SELECT COUNT(*) FROM M_PROCESS WHERE CODE = 'HOBAKE'"), "0");
}

INSTANTIATE_TEST_SUITE_P(Elements, NewOwnerGoneTest,
                         ::testing::Values(NewHeldCase{"AltBlockGroup", 24, BR_OK},
                                           NewHeldCase{"AltBlockRoute", 25, BR_OK},
                                           NewHeldCase{"OprBlkSuccPred", 13, BR_OK},
                                           NewHeldCase{"IndvisOprBlk", 21, BR_OK},
                                           NewHeldCase{"OperationBlock", 1, BR_OK},
                                           NewHeldCase{"BOMItem", 19, BR_OK}),
                         [](const ::testing::TestParamInfo<NewHeldCase>& prmInfo) {
                             return std::string(prmInfo.param.name);
                         });

// Blocks given their operation by ID, added to an indivisible group without
// passing through the process's blocks: each makes its operation row first.
TEST_F(RoutingAnswerClientTest, ABlockGivenItsOperationByIDJoinsAnIndivisibleGroup)
{
    const std::vector<ProcessClientStep> theSteps = {
        {0, "IndivisibleList", "IndvisOprBlk", ""},
        {1, "IndivisOperationBlockList", "OperationBlock", "Code=PROOF|Multiplier=1|MultiplierType=0|OperationID=900711"},
        {1, "IndivisOperationBlockList", "OperationBlock", "Code=REST|Multiplier=1|MultiplierType=0|OperationID=900711"},
        {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#2|SuccID=#3"},
    };
    std::int32_t theID = 0;
    ASSERT_EQ(ProcessClientCreate(&itsLogin, kProcessFields, theSteps.data(), static_cast<int>(theSteps.size()),
                                  &theID, itsReport.data(), static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    EXPECT_EQ(Database().RunClient("SELECT b.CODE, o.OPERATIONID FROM M_OPERATIONBLOCK b JOIN M_OPRBLKOPR o"
                                   " ON o.OPERATIONBLOCKID = b.OPERATIONBLOCKID WHERE b.INDVISOPRBLKID IS NOT NULL"
                                   " AND b.PROCESSID = " + std::to_string(theID) + " ORDER BY b.CODE;"),
              "PROOF|900711\nREST|900711\n");
}

// The stored group as a client finds it, saved on both sides of an empty
// commit with nothing changed between; the rows given turn it as the case
// says first.
struct StoredGroupCase {
    const char* name;
    const char* rows;
    int result;
    const char* message;
};

std::ostream& operator<<(std::ostream& prmStream, const StoredGroupCase& prmCase) { return prmStream << prmCase.name; }

class StoredGroupSaveTest : public RoutingAnswerClientTest, public ::testing::WithParamInterface<StoredGroupCase> {};

// The group's validation checks the members it read with the process each
// time, and the session's objects all go with it: the process and the group
// do not keep each other alive (the sanitizer build's leak check).
TEST_P(StoredGroupSaveTest, BothSidesOfACommitAnswerAlike)
{
    std::int32_t theID = 0;
    ASSERT_EQ(ProcessClientCreate(&itsLogin, kProcessFields, kRouting.data(), static_cast<int>(kRouting.size()),
                                  &theID, itsReport.data(), static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    Database().RunClient(GetParam().rows);
    const std::string theGroupID =
        Row("SELECT INDVISOPRBLKID FROM M_INDVISOPRBLK WHERE PROCESSID = " + std::to_string(theID));
    const int theSession = ConnectTestSession(Database());
    ASSERT_NE(theSession, 0) << LastAPIError();
    const int theGroup = BRGetObjectHandleFromId(theSession, "IndvisOprBlk", std::stoi(theGroupID));
    ASSERT_NE(theGroup, 0) << LastAPIError();
    const int theFirst = BRSaveObject(theGroup);
    const std::string theFirstText = BRGetLastError(theGroup);
    EXPECT_EQ(BREndTransaction(BRBeginTransaction(theSession, BR_TRANSACTION_CLIENT), 1), BR_OK) << LastAPIError();
    const int theSecond = BRSaveObject(theGroup);
    const std::string theSecondText = BRGetLastError(theGroup);
    EXPECT_EQ(BRDBDisconnect(theSession), BR_OK);
    EXPECT_EQ(theFirst, GetParam().result) << theFirstText;
    EXPECT_EQ(theSecond, GetParam().result) << theSecondText;
    for (const std::string& theText : {theFirstText, theSecondText}) {
        if (*GetParam().message == '\0')
            EXPECT_EQ(theText, "");
        else
            EXPECT_NE(theText.find(GetParam().message), std::string::npos) << theText;
    }
}

// The same stored group that the client's process holds in its list of
// groups is no other group: its members are not refused as another's.
TEST_F(RoutingAnswerClientTest, AStoredGroupThatItsProcessHoldsToo)
{
    std::int32_t theID = 0;
    ASSERT_EQ(ProcessClientCreate(&itsLogin, kProcessFields, kRouting.data(), static_cast<int>(kRouting.size()),
                                  &theID, itsReport.data(), static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    const std::string theGroupID =
        Row("SELECT INDVISOPRBLKID FROM M_INDVISOPRBLK WHERE PROCESSID = " + std::to_string(theID));
    const int theSession = ConnectTestSession(Database());
    ASSERT_NE(theSession, 0) << LastAPIError();
    const int theProcess = BRGetObjectHandleFromId(theSession, "Process", theID);
    int theGroups = 0;
    EXPECT_EQ(BRGetElementCountOfVector(theProcess, "IndivisibleList", &theGroups), BR_OK);
    EXPECT_EQ(theGroups, 1);
    const int theGroup = BRGetObjectHandleFromId(theSession, "IndvisOprBlk", std::stoi(theGroupID));
    ASSERT_NE(theGroup, 0) << LastAPIError();
    EXPECT_EQ(BRSaveObject(theGroup), BR_OK) << BRGetLastError(theGroup);
    EXPECT_EQ(BRDBDisconnect(theSession), BR_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, StoredGroupSaveTest,
    ::testing::Values(StoredGroupCase{"OneChain", "", BR_OK, ""},
                      StoredGroupCase{"MemberRowWithoutRejectMultiplier",
                                      "UPDATE M_OPRBLKOPR SET USEOPRREJECTS = 0, REJECTMULTIPLIER = 0"
                                      " WHERE OPERATIONBLOCKID IN (SELECT OPERATIONBLOCKID FROM M_OPERATIONBLOCK"
                                      " WHERE INDVISOPRBLKID IS NOT NULL AND CODE = 'REST');",
                                      BR_FAILED, "[207034]"}),
    [](const ::testing::TestParamInfo<StoredGroupCase>& prmInfo) { return std::string(prmInfo.param.name); });

} // namespace
