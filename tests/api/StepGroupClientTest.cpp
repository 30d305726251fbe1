// Groups of MO steps, their links, user moves of steps and the copy of an MO
// through the exports, as the C clients (client/StepGroupClient.c and the
// generic steps of ClientSupport.c and SchClient.c) keep and read them, on
// the program's database of the kind under test.
#include "ApiTestSession.h"
#include "ClientSupport.h"
#include "MOClient.h"
#include "SchClient.h"
#include "StepGroupClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The item SG-HOOK made by the process SG-ROUTING of the blocks CUT and BEND,
// which the routing leaves unordered, both run by the operation SG-PRESS; the
// machine SG-MACHINE is a member of the operation's qualified team, the
// machine SG-IDLE is not.
constexpr std::int32_t SG_ITEM = 863001;
constexpr std::int32_t SG_MACHINE = 863001;
constexpr std::int32_t SG_IDLE = 863002;

constexpr const char* SG_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (863001, 'SG-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (863001, 863001, 'SG-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (863001, 863001, 'SG-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (863001, 863001, 'SG-HOOK', 0),"
    " (863002, 863001, 'SG-WIRE', 1);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY,"
    " ASPECTRATIO) VALUES (863001, 863001, 'SG-ROUTING', 2, 1, 0, 1, 0, 100);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
    " (863001, 'SG-PRESS', 0, 1, 0, 1);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE) VALUES"
    " (863001, 863001, 'CUT', 1, 0), (863002, 863001, 'BEND', 1, 0);"
    "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
    " (863001, 863001, 1, 1, 0), (863001, 863002, 1, 1, 0);"
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
    " (863001, 863001, 863002, 863001, 0.2, 100, 0, 0, 1, 0, 0),"
    " (863002, 863001, 863001, 863002, 1, 100, 1, 0, 1, 0, 0);"
    "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (863001, 'SG-MACHINE', 0), (863002, 'SG-IDLE', 0);"
    "INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE) VALUES (863001, 'SG-PRESSES');"
    "INSERT INTO M_QUALTEAMLIST (OPERATIONID, QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION, FIXEDDURATION,"
    " SETUPDURATION) VALUES (863001, 863001, 1, 60, 0, 0);"
    "INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, QUALIFIEDTEAMID, RESOURCEID) VALUES (863001, 863001, 863001);";

// Every group that a test saves carries this description.
constexpr const char* SG_DESCRIPTION = "SG-CLIENT";
constexpr const char* SG_MOS = "(SELECT MOID FROM M_MO WHERE ITEMID = 863001)";
constexpr const char* SG_GROUPS = "(SELECT MOSTEPGROUPID FROM M_MOSTEPGROUP WHERE DESCRIPTION = 'SG-CLIENT')";

// Children first, so that PostgreSQL's foreign keys let every row go; the
// parameters and the object log as they were.
const std::string SG_CLEAN_UP =
    std::string("DELETE FROM M_USERMOSTEPMOVE WHERE MOSTEPID IN (SELECT MOSTEPID FROM M_MOSTEP WHERE MOID IN ")
    + SG_MOS + ");DELETE FROM M_MOSTEPGROUPSP WHERE MOSTEPGROUPPREDID IN " + SG_GROUPS
    + " OR MOSTEPGROUPSUCCID IN " + SG_GROUPS + ";UPDATE M_MOSTEP SET MOSTEPGROUPID = NULL WHERE MOID IN " + SG_MOS
    + ";DELETE FROM M_MOSTEPGROUP WHERE DESCRIPTION = 'SG-CLIENT';"
      "DELETE FROM M_TRANSACTION WHERE ITEMID IN (863001, 863002);DELETE FROM M_MOSTEPSUCCPRED WHERE MOID IN "
    + SG_MOS + ";UPDATE M_MOSTEP SET INDVISMOSTEPID = NULL WHERE MOID IN " + SG_MOS
    + ";DELETE FROM M_MOSTEP WHERE MOID IN " + SG_MOS + ";DELETE FROM M_INDVISMOSTEP WHERE MOID IN " + SG_MOS
    + ";DELETE FROM M_MO WHERE ITEMID = 863001;"
      "DELETE FROM M_OBJECTSLOG WHERE TABLENAME = 'M_MO';"
      "UPDATE M_LOGTABLECFG SET TABLEACTION = 0 WHERE TABLENAME = 'M_MO';"
      "UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 56;"
      "UPDATE M_SYSPARAM SET PARAMVALUE = '2147483647' WHERE PARAMNUMBER = 67;"
      "DELETE FROM M_RSCMODELLIST WHERE RSCMODELLISTID = 863001; DELETE FROM M_QUALTEAMLIST WHERE OPERATIONID = 863001;"
      "DELETE FROM M_QUALIFIEDTEAM WHERE QUALIFIEDTEAMID = 863001;"
      "DELETE FROM M_RESOURCE WHERE RESOURCEID IN (863001, 863002);"
      "DELETE FROM M_BOMITEM WHERE BOMITEMID IN (863001, 863002); DELETE FROM M_OPRBLKOPR WHERE OPERATIONID = 863001;"
      "DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID = 863001; DELETE FROM M_OPERATION WHERE OPERATIONID = 863001;"
      "UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 863001; DELETE FROM M_PROCESS WHERE PROCESSID = 863001;"
      "DELETE FROM M_ITEM WHERE ITEMID IN (863001, 863002); DELETE FROM M_UOM WHERE UOMID = 863001;"
      "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 863001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 863001;";

// The refusals that the scenarios meet.
constexpr int MSG_GROUP_LOOP = 240020;
constexpr int MSG_PAIR_LINKED = 245002;
constexpr int MSG_CODE_NOT_UNIQUE = 100020;
constexpr int MSG_RESOURCE_NOT_QUALIFIED = 550408;
constexpr int MSG_PAST_LIMIT_DATE = 550406;
constexpr int CODE_WIDTH_PARAM = 56;
constexpr int LIMIT_DATE_PARAM = 67;

// Two MOs of SG-HOOK posted through the client, each with its steps CUT and
// BEND.
class StepGroupClientTest : public ClientScenarioTest {
protected:
    StepGroupClientTest() : ClientScenarioTest(SG_ROWS, SG_CLEAN_UP.c_str()) {}

    void SetUp() override
    {
        ClientScenarioTest::SetUp();
        const ApiClientLogin theLogin = Login();
        for (const char* theCodeP : {"SG-MO-1", "SG-MO-2"}) {
            std::int32_t theID = 0;
            ASSERT_EQ(MOClientCreate(&theLogin,
                                     (std::string("Code=") + theCodeP
                                      + "|ProcessID=863001|ItemID=863001|ToProcessQty=100"
                                        "|PlannedEndDate=12/05/2026 16:00:00")
                                         .c_str(),
                                     &theID, Report(), ReportSize()),
                      0)
                << Report();
            itsMOs.push_back(theID);
        }
    }

    // The clean-up wrote the parameters back; the process reads them so again.
    void TearDown() override
    {
        ClientScenarioTest::TearDown();
        BRRefreshParameter(CODE_WIDTH_PARAM, BR_PARAM_SYSTEM, "0");
        BRRefreshParameter(LIMIT_DATE_PARAM, BR_PARAM_SYSTEM, "2147483647");
    }

    // The MO's step of the block (863001 CUT, 863002 BEND).
    std::int32_t Step(std::size_t prmMO, std::int32_t prmBlockID)
    {
        const std::string theID = Query("SELECT MOSTEPID FROM M_MOSTEP WHERE MOID = " + std::to_string(itsMOs.at(prmMO))
                                        + " AND OPERATIONBLOCKID = " + std::to_string(prmBlockID) + ";");
        return theID.empty() ? 0 : std::stoi(theID);
    }

    // A new group of SG_DESCRIPTION with the code and the steps as members; its ID.
    std::int32_t NewGroup(const std::string& prmCode, const std::vector<std::int32_t>& prmSteps)
    {
        const ApiClientLogin theLogin = Login();
        std::int32_t theID = 0;
        const std::string theFields = "Code=" + prmCode + "|Description=" + SG_DESCRIPTION + "|MOStepGroupType=1";
        EXPECT_EQ(StepGroupClientSave(&theLogin, &theID, theFields.c_str(), prmSteps.data(),
                                      static_cast<int>(prmSteps.size()), 0, Report(), ReportSize()),
                  0)
            << Report();
        return theID;
    }

    // "group|number" of the step's row, -1 for no group.
    std::string Membership(std::int32_t prmStepID)
    {
        return Query("SELECT COALESCE(MOSTEPGROUPID, -1), GROUPSEQNUMBER FROM M_MOSTEP WHERE MOSTEPID = "
                     + std::to_string(prmStepID) + ";");
    }

    // "pred>succ" of each stored link of the groups, by link ID.
    std::string Links()
    {
        return Query(std::string("SELECT MOSTEPGROUPSPID, MOSTEPGROUPPREDID, MOSTEPGROUPSUCCID FROM M_MOSTEPGROUPSP"
                                 " WHERE MOSTEPGROUPPREDID IN ")
                     + SG_GROUPS + " OR MOSTEPGROUPSUCCID IN " + SG_GROUPS + " ORDER BY MOSTEPGROUPSPID;");
    }

    // What the client reads of the object in a new session, with the element
    // field of each element of the list; the report when it failed.
    std::string Read(const char* prmTypeP, std::int32_t prmID, const char* prmListP, const char* prmFieldP)
    {
        std::vector<char> theText(16384);
        const ApiClientLogin theLogin = Login();
        if (SchClientRead(&theLogin, prmTypeP, prmID, prmListP, prmFieldP, theText.data(),
                          static_cast<int>(theText.size()), Report(), ReportSize())
            != 0)
            return Report();
        return theText.data();
    }

    // The rows of the type that the condition selects, as the client reads them.
    std::string ReadRows(const char* prmTypeP, const std::string& prmCondition)
    {
        std::vector<char> theText(16384);
        const ApiClientLogin theLogin = Login();
        if (SchClientReadRows(&theLogin, prmTypeP, prmCondition.c_str(), theText.data(),
                              static_cast<int>(theText.size()), Report(), ReportSize())
            != 0)
            return Report();
        return theText.data();
    }

    // The fields of each line of the text in the order asked for, a line
    // each, the lines sorted: rows are read in no order.
    static std::string Fields(const std::string& prmText, const std::vector<std::string>& prmNames)
    {
        std::vector<std::string> theLines;
        std::size_t theStart = 0;
        for (std::size_t theEnd = prmText.find('\n'); theEnd != std::string::npos;
             theStart = theEnd + 1, theEnd = prmText.find('\n', theStart)) {
            const std::string theLine = "|" + prmText.substr(theStart, theEnd - theStart) + "|";
            std::string theFields;
            for (const std::string& theName : prmNames) {
                const std::size_t theAt = theLine.find("|" + theName + "=");
                const std::size_t theValue = theAt + theName.size() + 2;
                theFields += theName + "="
                             + (theAt == std::string::npos ? "?"
                                                           : theLine.substr(theValue, theLine.find('|', theValue)
                                                                                          - theValue))
                             + ";";
            }
            theLines.push_back(theFields + "\n");
        }
        std::sort(theLines.begin(), theLines.end());
        std::string theText;
        for (const std::string& theLine : theLines)
            theText += theLine;
        return theText;
    }

    // The lines of the object's list as the client reads them in a new session.
    std::string ListOf(const char* prmTypeP, std::int32_t prmID, const char* prmListP, const char* prmFieldP)
    {
        const std::string theRead = Read(prmTypeP, prmID, prmListP, prmFieldP);
        return theRead.substr(theRead.find('\n') + 1);
    }

    std::vector<std::int32_t> itsMOs;
};

// A blank code becomes the group's ID padded to the code width; the members,
// of both MOs, hold the group's ID from the first save on, numbered in list
// order, and a new session reads them in that order.
TEST_F(StepGroupClientTest, ANewGroupOfStepsOfTwoMOsTakesItsCodeFromItsIDAndHoldsItsMembers)
{
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(StepGroupClientSetCodeWidth(&theLogin, "7", Report(), ReportSize()), 0) << Report();
    const std::int32_t theCutOf2 = Step(1, 863001);
    const std::int32_t theBendOf1 = Step(0, 863002);
    const std::int32_t theGroup = NewGroup("", {theCutOf2, theBendOf1});
    ASSERT_NE(theGroup, 0);
    char theCode[24];
    std::snprintf(theCode, sizeof theCode, "%07d", static_cast<int>(theGroup));
    EXPECT_EQ(Membership(theCutOf2), std::to_string(theGroup) + "|1\n");
    EXPECT_EQ(Membership(theBendOf1), std::to_string(theGroup) + "|2\n");
    EXPECT_EQ(Read("MOStepGroup", theGroup, "MOStepList", "MOStepID"),
              "CODE=" + std::string(theCode)
                  + "|CREATIONDATE=*|DESCRIPTION=SG-CLIENT|EXCLUSIVEGROUP=0|INDIVISIBLE=0|MODIFICATIONDATE=*"
                    "|MOSTEPGROUPID="
                  + std::to_string(theGroup) + "|MOSTEPGROUPTYPE=1|OPERATIONID=-1|RESOURCEID=-1\n" + "MOStepList: "
                  + std::to_string(theCutOf2) + "\nMOStepList: " + std::to_string(theBendOf1) + "\n");
    EXPECT_EQ(Fields(Read("MOStep", theBendOf1, nullptr, nullptr), {"MOSTEPGROUPID", "GROUPSEQNUMBER"}),
              "MOSTEPGROUPID=" + std::to_string(theGroup) + ";GROUPSEQNUMBER=2;\n");

    // Changed: a member leaves, the other is numbered again; a code is kept.
    std::int32_t theID = theGroup;
    const std::int32_t theRemaining[] = {theBendOf1};
    ASSERT_EQ(StepGroupClientSave(&theLogin, &theID, "Description=SG-CLIENT|Code=SG-KEPT", theRemaining, 1, 0, Report(),
                                  ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Membership(theCutOf2), "-1|0\n");
    EXPECT_EQ(Membership(theBendOf1), std::to_string(theGroup) + "|1\n");
    EXPECT_EQ(Query("SELECT CODE FROM M_MOSTEPGROUP WHERE MOSTEPGROUPID = " + std::to_string(theGroup) + ";"), "SG-KEPT\n");

    // A second group may not take a code that a group holds.
    std::int32_t theNew = 0;
    EXPECT_EQ(StepGroupClientSave(&theLogin, &theNew, "Code=SG-KEPT|Description=SG-CLIENT", nullptr, 0,
                                  MSG_CODE_NOT_UNIQUE, Report(), ReportSize()),
              0)
        << Report();

    ASSERT_EQ(ApiClientDestroyStored(&theLogin, "MOStepGroup", theGroup, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Membership(theBendOf1), "-1|0\n");
}

// Groups over the steps of both MOs linked in a chain: a link that closes a
// loop is refused, a stored link saved again, alone or with its group, passes
// unchanged, a second link of a pair is refused; a link is changed and
// deleted, and a deleted group takes its links along.
TEST_F(StepGroupClientTest, GroupsAreLinkedSavedAgainChangedAndDeleted)
{
    const ApiClientLogin theLogin = Login();
    const std::int32_t theFirst = NewGroup("SG-FIRST", {Step(0, 863001), Step(1, 863002)});
    const std::int32_t theSecond = NewGroup("SG-SECOND", {Step(1, 863001)});
    const std::int32_t theThird = NewGroup("SG-THIRD", {Step(0, 863002)});
    ASSERT_NE(theThird, 0);
    std::int32_t theFirstLink = 0;
    std::int32_t theSecondLink = 0;
    ASSERT_EQ(StepGroupClientLink(&theLogin, theFirst, &theFirstLink, theFirst, theSecond, 0, Report(), ReportSize()),
              0)
        << Report();
    ASSERT_EQ(
        StepGroupClientLink(&theLogin, theSecond, &theSecondLink, theSecond, theThird, 0, Report(), ReportSize()), 0)
        << Report();
    const std::string theChain = std::to_string(theFirstLink) + "|" + std::to_string(theFirst) + "|" + std::to_string(theSecond) + "\n"
                                 + std::to_string(theSecondLink) + "|" + std::to_string(theSecond) + "|" + std::to_string(theThird) + "\n";
    ASSERT_EQ(Links(), theChain);

    std::int32_t theLoop = 0;
    EXPECT_EQ(StepGroupClientLink(&theLogin, theThird, &theLoop, theThird, theFirst, MSG_GROUP_LOOP, Report(),
                                  ReportSize()),
              0)
        << Report();
    // Both ends of a link read it in their list of links.
    EXPECT_EQ(ListOf("MOStepGroup", theSecond, "MOStepGroupSPList", "MOStepGroupSPID"),
              "MOStepGroupSPList: " + std::to_string(theFirstLink) + "\nMOStepGroupSPList: " + std::to_string(theSecondLink) + "\n");

    std::int32_t theGroupID = theSecond;
    EXPECT_EQ(StepGroupClientSave(&theLogin, &theGroupID, "", nullptr, 0, 0, Report(), ReportSize()), 0) << Report();
    const std::string theOwnPair = "MOStepGroupPredID=" + std::to_string(theFirst) + "|MOStepGroupSuccID=" + std::to_string(theSecond);
    EXPECT_EQ(ApiClientSaveStored(&theLogin, "MOStepGroupSP", theFirstLink, theOwnPair.c_str(), 0, Report(),
                                  ReportSize()),
              0)
        << "the link set to its own pair: " << Report();
    std::int32_t theTwin = 0;
    EXPECT_EQ(StepGroupClientLink(&theLogin, theFirst, &theTwin, theFirst, theSecond, MSG_PAIR_LINKED, Report(),
                                  ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Links(), theChain);

    // Turned round, the second link would close a loop with the first.
    EXPECT_EQ(StepGroupClientLink(&theLogin, theSecond, &theSecondLink, theSecond, theFirst, MSG_GROUP_LOOP, Report(),
                                  ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Links(), theChain);
    // A group writes only the links it made or saved itself: a stored link
    // changes on its own.
    ASSERT_EQ(ApiClientSaveStored(&theLogin, "MOStepGroupSP", theFirstLink,
                                  ("MOStepGroupSuccID=" + std::to_string(theThird)).c_str(), 0, Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Links(), std::to_string(theFirstLink) + "|" + std::to_string(theFirst) + "|" + std::to_string(theThird) + "\n" + std::to_string(theSecondLink)
                           + "|" + std::to_string(theSecond) + "|" + std::to_string(theThird) + "\n");

    ASSERT_EQ(ApiClientDestroyStored(&theLogin, "MOStepGroupSP", theSecondLink, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Links(), std::to_string(theFirstLink) + "|" + std::to_string(theFirst) + "|" + std::to_string(theThird) + "\n");
    ASSERT_EQ(ApiClientDestroyStored(&theLogin, "MOStepGroup", theFirst, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Links(), "");
    EXPECT_EQ(Membership(Step(0, 863001)), "-1|0\n");
    EXPECT_EQ(Membership(Step(1, 863002)), "-1|0\n");
    EXPECT_EQ(Membership(Step(1, 863001)), std::to_string(theSecond) + "|1\n");
}

// A group deleted and its former member put into a new group in one
// transaction: the commit writes the member's new group after that group's
// row, and the old group goes.
TEST_F(StepGroupClientTest, AMemberOfADeletedGroupJoinsANewGroupInTheSameTransaction)
{
    const ApiClientLogin theLogin = Login();
    const std::int32_t theCut = Step(0, 863001);
    const std::int32_t theBend = Step(1, 863002);
    const std::int32_t theOld = NewGroup("SG-OLD", {theCut, theBend});
    ASSERT_NE(theOld, 0);
    std::int32_t theNew = 0;
    const std::int32_t theMembers[] = {theBend};
    ASSERT_EQ(StepGroupClientRegroup(&theLogin, theOld, "Code=SG-NEW|Description=SG-CLIENT|MOStepGroupType=1",
                                     theMembers, 1, &theNew, Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query("SELECT CODE FROM M_MOSTEPGROUP WHERE DESCRIPTION = 'SG-CLIENT';"), "SG-NEW\n");
    EXPECT_EQ(Membership(theBend), std::to_string(theNew) + "|1\n");
    EXPECT_EQ(Membership(theCut), "-1|0\n");
}

// A step has one move at a time: a new move of the step replaces its earlier
// one; a move to a resource outside the operation's qualified teams and one
// past the limit date of the schedule are refused; a move is deleted.
TEST_F(StepGroupClientTest, UserMovesAreKeptOneAStepAndDeleted)
{
    const ApiClientLogin theLogin = Login();
    const std::int32_t theCut = Step(0, 863001);
    const std::int32_t theBend = Step(1, 863002);
    const auto theFields = [](std::int32_t prmStep, std::int32_t prmResource, const char* prmDateP) {
        return "MOStepID=" + std::to_string(prmStep) + "|ResourceID=" + std::to_string(prmResource) + "|NewDate=" + prmDateP;
    };
    std::int32_t theFirst = 0;
    std::int32_t theOther = 0;
    std::int32_t theLater = 0;
    ASSERT_EQ(SchClientCreate(&theLogin, "UserMOStepMove", theFields(theCut, SG_MACHINE, "04/05/2026 08:00:00").c_str(),
                              &theFirst, Report(), ReportSize()),
              0)
        << Report();
    ASSERT_EQ(SchClientCreate(&theLogin, "UserMOStepMove", theFields(theBend, SG_MACHINE, "05/05/2026 08:00:00").c_str(),
                              &theOther, Report(), ReportSize()),
              0)
        << Report();
    ASSERT_EQ(SchClientCreate(&theLogin, "UserMOStepMove", theFields(theCut, SG_MACHINE, "06/05/2026 08:00:00").c_str(),
                              &theLater, Report(), ReportSize()),
              0)
        << Report();
    const std::string theMoves = "MOSTEPID IN (" + std::to_string(theCut) + ", " + std::to_string(theBend) + ")";
    EXPECT_EQ(Query("SELECT USERMOSTEPMOVEID FROM M_USERMOSTEPMOVE WHERE " + theMoves + " ORDER BY MOSTEPID;"),
              std::to_string(theCut < theBend ? theLater : theOther) + "\n" + std::to_string(theCut < theBend ? theOther : theLater) + "\n");
    EXPECT_EQ(Fields(Read("UserMOStepMove", theLater, nullptr, nullptr), {"MOSTEPID", "RESOURCEID", "NEWDATE"}),
              "MOSTEPID=" + std::to_string(theCut) + ";RESOURCEID=863001;NEWDATE=06/05/2026 08:00:00;\n");

    EXPECT_EQ(SchClientRefusedSave(&theLogin, "UserMOStepMove", 0,
                                   theFields(theBend, SG_IDLE, "05/05/2026 08:00:00").c_str(),
                                   MSG_RESOURCE_NOT_QUALIFIED, Report(), ReportSize()),
              0)
        << Report();
    // Scheduled after the limit date and moved to a date after it too.
    const std::string theLimit = "1000000000";
    Query("UPDATE M_SYSPARAM SET PARAMVALUE = '" + theLimit + "' WHERE PARAMNUMBER = 67;"
          "UPDATE M_MOSTEP SET SCHSTARTDATE = '2026-05-04 08:00:00', SCHENDDATE = '2026-05-04 12:00:00'"
          " WHERE MOSTEPID = " + std::to_string(theBend) + ";");
    BRRefreshParameter(LIMIT_DATE_PARAM, BR_PARAM_SYSTEM, theLimit.c_str());
    EXPECT_EQ(SchClientRefusedSave(&theLogin, "UserMOStepMove", 0,
                                   theFields(theBend, SG_MACHINE, "05/05/2026 08:00:00").c_str(), MSG_PAST_LIMIT_DATE,
                                   Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_USERMOSTEPMOVE WHERE " + theMoves + ";"), "2\n");

    ASSERT_EQ(ApiClientDestroyStored(&theLogin, "UserMOStepMove", theLater, Report(), ReportSize()), 0) << Report();
    ASSERT_EQ(ApiClientDestroyStored(&theLogin, "UserMOStepMove", theOther, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_USERMOSTEPMOVE WHERE " + theMoves + ";"), "0\n");
}

// The copy of an MO under a new code, read back in a new session with steps
// of its own from the process, and the object log's row of its creation; a
// copy under a blank code takes one made from its ID; a copy under a code that
// an MO holds is refused and leaves nothing.
TEST_F(StepGroupClientTest, AnMOIsDuplicatedReadBackAndLogged)
{
    Query("DELETE FROM M_LOGTABLECFG WHERE TABLENAME = 'M_MO';"
          "INSERT INTO M_LOGTABLECFG (TABLENAME, TABLEACTION) VALUES ('M_MO', 7);");
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(MOClientChange(&theLogin, itsMOs[0], "Description=Hooks", Report(), ReportSize()), 0)
        << Report();
    std::int32_t theCopy = 0;
    ASSERT_EQ(ApiClientDuplicate(&theLogin, "MO", itsMOs[0], "SG-MO-COPY", &theCopy, Report(), ReportSize()), 0)
        << Report();

    std::vector<char> theText(16384);
    ASSERT_EQ(MOClientRead(&theLogin, "MO", theCopy, theText.data(), static_cast<int>(theText.size()), Report(),
                           ReportSize()),
              0)
        << Report();
    const std::string theMO = theText.data();
    EXPECT_EQ(Fields(theMO.substr(0, theMO.find('\n') + 1),
                     {"CODE", "DESCRIPTION", "ITEMID", "PROCESSID", "TOTALQTY", "TOPROCESSQTY", "MOSTATUS"}),
              "CODE=SG-MO-COPY;DESCRIPTION=Hooks;ITEMID=863001;PROCESSID=863001;TOTALQTY=100;TOPROCESSQTY=100;"
              "MOSTATUS=0;\n");
    EXPECT_EQ(Fields(ReadRows("MOStep", "MOID = " + std::to_string(theCopy)),
                     {"OPERATIONBLOCKID", "MOCODE", "OPERATIONID", "TOPROCESSQTY"}),
              "OPERATIONBLOCKID=863001;MOCODE=SG-MO-COPY;OPERATIONID=863001;TOPROCESSQTY=100;\n"
              "OPERATIONBLOCKID=863002;MOCODE=SG-MO-COPY;OPERATIONID=863001;TOPROCESSQTY=100;\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_MOSTEP WHERE MOID = " + std::to_string(itsMOs[0]) + ";"), "2\n")
        << "the source keeps its own steps";
    EXPECT_EQ(Query("SELECT OBJECTNAME, OBJECTINFO, TABLEACTION FROM M_OBJECTSLOG WHERE TABLENAME = 'M_MO'"
                    " AND OBJECTID = " + std::to_string(theCopy) + ";"),
              "MO: |SG-MO-COPY | Hooks|1\n");

    // Through the plain export, a blank code becomes one made from the copy's ID.
    std::int32_t theBlank = 0;
    ASSERT_EQ(StepGroupClientCopyMO(&theLogin, itsMOs[1], "", &theBlank, Report(), ReportSize()), 0) << Report();
    const std::string theBlankMO = Read("MO", theBlank, nullptr, nullptr);
    const std::string theCode = Fields(theBlankMO.substr(0, theBlankMO.find('\n') + 1), {"CODE"});
    EXPECT_NE(theCode.find(std::to_string(theBlank)), std::string::npos) << theCode;
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_MOSTEP WHERE MOID = " + std::to_string(theBlank) + ";"), "2\n");

    EXPECT_EQ(ApiClientRefusedDuplicate(&theLogin, "MO", itsMOs[0], "SG-MO-2", MSG_CODE_NOT_UNIQUE, Report(),
                                        ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_MO WHERE ITEMID = 863001;"), "4\n");
}

} // namespace
