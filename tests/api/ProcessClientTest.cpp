// Processes through the exports, as the C client (client/ProcessClient.c)
// keeps them, on the program's database of the kind under test: one written
// in SQL, read by ID with every vector of its routing; one made through the
// exports alone (blocks, links, BOM lines with alternates, an indivisible
// group, block setups and block operations), read back whole in a new
// session, changed and deleted.
#include "ProcessClient.h"
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "orvane.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class ProcessClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (900451, 'PCCLIENT');"
             "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (900451, 900451, 'PCCLIENT', "
             "1);"
             "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (900451, 900451, 'PCCLIENT', 1);"
             "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (900451, 900451, 'PCCLIENTDOUGH', 1),"
             " (900452, 900451, 'PCCLIENTCAKE', 0);"
             "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY,"
             " DEFAULTRANGE, ASPECTRATIO) VALUES (900451, 900452, 'PCCLIENTBAKE', 7, 0, 2, 20, 0, 100);"
             "INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (900451, 900451);"
             "INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES"
             " (900451, 900451, 'PCCLIENTALT', 0);"
             "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
             " (900451, 900451, 1, 1), (900452, 900451, 2, 0);"
             "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, PARENTOPRBLOCKID,"
             " INDVISOPRBLKID, ALTBLOCKROUTEID) VALUES"
             " (900451, 900451, 'KNEAD', 1, NULL, NULL, NULL), (900452, 900451, 'FOLD', 0.5, 900451, NULL, NULL),"
             " (900453, 900451, 'OVEN', 2, NULL, NULL, NULL), (900454, 900451, 'PROOF', 1, NULL, 900451, NULL),"
             " (900455, 900451, 'REST', 1, NULL, 900451, NULL), (900456, 900451, 'GAS', 1, NULL, NULL, 900451),"
             " (900457, 900451, 'WOOD', 1, NULL, NULL, 900452);"
             "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
             " (900451, 900451, 900451, 900454), (900452, 900451, 900454, 900455), (900453, 900451, 900455, 900453);"
             "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
             " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
             " (900451, 900451, 900451, 900451, 4, 100, 0, 0, 1, 0, 0),"
             " (900452, 900451, 900452, 900453, 1, 100, 1, 2, 1, 0, 0)");
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        Database().RunClient(
            "DELETE FROM M_BOMITEM WHERE BOMITEMID BETWEEN 900451 AND 900452;"
            " DELETE FROM M_OPRBLKSUCCPRED WHERE PROCESSID = 900451;"
            " DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID = 900451;"
            " DELETE FROM M_ALTBLOCKROUTE WHERE ALTBLOCKGROUPID = 900451;"
            " DELETE FROM M_ALTBLOCKGROUP WHERE PROCESSID = 900451;"
            " DELETE FROM M_INDVISOPRBLK WHERE PROCESSID = 900451;"
            " DELETE FROM M_PROCESS WHERE PROCESSID = 900451;"
            " DELETE FROM M_ITEM WHERE ITEMID BETWEEN 900451 AND 900452;"
            " DELETE FROM M_UOM WHERE UOMID = 900451; DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 900451;"
            " DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 900451;");
    }

    std::string Rows(const std::string& prmSQL) { return Database().RunClient(prmSQL + ";"); }

    std::string Read(std::int32_t prmID)
    {
        std::array<char, 4096> theText{};
        if (ProcessClientRead(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), itsReport.data(),
                              static_cast<int>(itsReport.size()))
            != 0)
            return itsReport.data();
        return WithSortedElements(theText.data());
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
};

TEST_F(ProcessClientTest, AProcessIsReadByIDWithItsRouting)
{
    EXPECT_EQ(Read(900451),
              "PCCLIENTBAKE|900452|2|20|0|7\n"
              "altgroup PCCLIENTALT|1:900456|2:900457\n"
              "block 900451|KNEAD|0|1|0|0\n"
              "block 900452|FOLD|900451|0.5|0|0\n"
              "block 900453|OVEN|0|2|0|0\n"
              "block 900456|GAS|0|1|0|900451\n"
              "block 900457|WOOD|0|1|0|900452\n"
              "group 900451|900454,900455\n"
              "line 900451|900451|4|0\n"
              "line 900453|900452|1|1\n"
              "link 900451|900454\n"
              "link 900454|900455\n"
              "link 900455|900453\n");
}


// The rows the process names: a unit class with kilograms, grams and pieces,
// flour, rye flour and salt as materials, bread as product, three operations
// and a setup of the oven.
constexpr char kWholeProcessRows[] =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (900471, 'PWMASS'), (900472, 'PWCOUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (900471, 900471, 'PWMETRIC', 1),"
    " (900472, 900472, 'PWCOUNT', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (900471, 900471, 'PWKG', 1),"
    " (900472, 900471, 'PWG', 0.001), (900473, 900472, 'PWPC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (900471, 900471, 'PWFLOUR', 1),"
    " (900472, 900471, 'PWRYE', 1), (900473, 900471, 'PWSALT', 1), (900474, 900473, 'PWBREAD', 0);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, STDRATEQTY, STDRATEDURATION, FIXEDDURATION, CAPACITYUSED)"
    " VALUES (900471, 'PWMIX', 0, 10, 600, 0, 1), (900472, 'PWREST', 1, 0, 0, 1800, 1),"
    " (900473, 'PWOVEN', 1, 0, 0, 2400, 1);"
    "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE) VALUES (900471, 'PWHEAT');"
    "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE) VALUES (900471, 900471, 'PWHOT'), (900472, 900471, 'PWWARM')";

// Children first: a database that keeps its keys refuses the other order.
// The copies' operations are those whose codes begin with their process's.
constexpr char kWholeProcessCleanUp[] =
    "DELETE FROM M_BOMALTITEM WHERE ITEMID BETWEEN 900471 AND 900474;"
    " DELETE FROM M_BOMITEM WHERE ITEMID BETWEEN 900471 AND 900474;"
    " DELETE FROM M_OPRBLKSETUP WHERE SETUPID BETWEEN 900471 AND 900472;"
    " DELETE FROM M_OPRBLKOPR WHERE OPERATIONID BETWEEN 900471 AND 900473 OR OPERATIONID IN"
    " (SELECT OPERATIONID FROM M_OPERATION WHERE CODE LIKE 'PWBREAD-%');"
    " DELETE FROM M_QUALTEAMLIST WHERE QUALIFIEDTEAMID = 900471; DELETE FROM M_QUALIFIEDTEAM WHERE QUALIFIEDTEAMID = 900471;"
    " DELETE FROM M_TOOLREQ WHERE TOOLREQID = 900471; DELETE FROM M_DEFAULTSETUPS WHERE OPERATIONID = 900471;"
    " DELETE FROM M_OPERATION WHERE CODE LIKE 'PWBREAD-%';"
    " DELETE FROM M_OPRBLKSUCCPRED WHERE PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE CODE LIKE 'PW%');"
    " UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID BETWEEN 900471 AND 900474;"
    " DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE CODE LIKE 'PW%');"
    " DELETE FROM M_INDVISOPRBLK WHERE PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE CODE LIKE 'PW%');"
    " DELETE FROM M_PROCESS WHERE CODE LIKE 'PW%';"
    " DELETE FROM M_SETUP WHERE SETUPID BETWEEN 900471 AND 900472;"
    " DELETE FROM M_SETUPCLASS WHERE SETUPCLASSID = 900471;"
    " DELETE FROM M_OPERATION WHERE OPERATIONID BETWEEN 900471 AND 900473;"
    " DELETE FROM M_ITEM WHERE ITEMID BETWEEN 900471 AND 900474;"
    " DELETE FROM M_UOM WHERE UOMID BETWEEN 900471 AND 900473;"
    " DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID BETWEEN 900471 AND 900472;"
    " DELETE FROM M_UOMCLASS WHERE UOMCLASSID BETWEEN 900471 AND 900472;";

// Steps 1 to 4 the blocks WEIGH, KNEAD, PROOF and BAKE, chained by links;
// KNEAD and PROOF an indivisible group; flour entered in grams with rye as
// its alternate, and salt; every block with its operation, BAKE with its
// setup. The process gives its last block, BAKE, the line that makes the bread.
const std::vector<ProcessClientStep> kWholeProcessMade = {
    {0, "OperationBlockList", "OperationBlock", "Code=WEIGH|Multiplier=1|MultiplierType=0|XPos=10|YPos=20"},
    {0, "OperationBlockList", "OperationBlock", "Code=KNEAD|Multiplier=1|MultiplierType=0|XPos=30|YPos=20"},
    {0, "OperationBlockList", "OperationBlock", "Code=PROOF|Multiplier=0.5|MultiplierType=0|XPos=50|YPos=20"},
    {0, "OperationBlockList", "OperationBlock", "Code=BAKE|Multiplier=1|MultiplierType=0|XPos=70|YPos=20"},
    {1, "OBOperationList", "OprBlkOpr", "OperationID=900471|Priority=1"},
    {2, "OBOperationList", "OprBlkOpr", "OperationID=900471|Priority=1|UseOprRejects=0|RejectMultiplier=1.5"},
    {3, "OBOperationList", "OprBlkOpr", "OperationID=900472|Priority=1"},
    {4, "OBOperationList", "OprBlkOpr", "OperationID=900473|Priority=1"},
    {4, "OBSetupList", "OprBlkSetup", "SetupID=900471"},
    {1, "BOMItemList", "BOMItem", "ItemID=900471|UOMID=900472|Qty=500|PctRequired=100|BOMItemType=0"},
    {10, "BOMAltItemList", "BOMAltItem", "ItemID=900472|UOMID=900472|Qty=600|Priority=1"},
    {1, "BOMItemList", "BOMItem", "ItemID=900473|UOMID=900471|Qty=0.01|PctRequired=100|BOMItemType=0"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#1|SuccID=#2"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#2|SuccID=#3"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#3|SuccID=#4"},
    {0, "IndivisibleList", "IndvisOprBlk", ""},
    {16, "IndivisOperationBlockList", "+", "#2"},
    {16, "IndivisOperationBlockList", "+", "#3"},
};

// A cooling block after BAKE takes over the bread; BAKE bakes longer and is
// heated warm; the salt doubles and the flour loses its alternate.
const std::vector<ProcessClientStep> kWholeProcessChanged = {
    {0, "OperationBlockList", nullptr, "Code=BAKE|Multiplier=2"},
    {0, "OperationBlockList", "OperationBlock", "Code=COOL|Multiplier=1|MultiplierType=0|XPos=90|YPos=20"},
    {2, "OBOperationList", "OprBlkOpr", "OperationID=900472|Priority=1"},
    {2, "BOMItemList", "BOMItem", "ItemID=900474|UOMID=900473|Qty=1|PctRequired=100|BOMItemType=1|ConsumptionType=2"},
    {1, "BOMItemList", "-", "ItemID=900474"},
    {1, "OBSetupList", "-", "SetupID=900471"},
    {1, "OBSetupList", "OprBlkSetup", "SetupID=900472"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#1|SuccID=#2"},
    {0, "OperationBlockList", nullptr, "Code=WEIGH"},
    {9, "BOMItemList", nullptr, "ItemID=900473|Qty=0.02"},
    {9, "BOMItemList", nullptr, "ItemID=900471"},
    {11, "BOMAltItemList", "-", "ItemID=900472"},
};

// The lines ProcessClientReadAll gives for the elements of PWBREAD, with the
// IDs named as the fixture names them and "~" for the fields checked apart.
std::string WholeBlock(const std::string& prmList, const std::string& prmActive, const std::string& prmCode,
                       const std::string& prmGroup, const std::string& prmMultiplier, const std::string& prmX)
{
    return prmList + ": ACTIVEOPERATIONID=" + prmActive + "|ALTBLOCKROUTEID=-1|CODE=" + prmCode
           + "|COUNTPOINT=0|CREATIONDATE=~|DUPLICATEOPR=0|INDVISOPRBLKID=" + prmGroup
           + "|MODIFICATIONDATE=*|MULTIPLIER=" + prmMultiplier + "|MULTIPLIERTYPE=0|NOTE=|OPERATIONBLOCKID=block:"
           + prmCode + "|OPERATIONID=-1|PARENTOPRBLOCKID=-1|PROCESSID=process:PWBREAD|REJECTCONSTANT=0"
           + "|REJECTMULTIPLIER=0|TASKMACROASSIGNED=0|USEOPRREJECTS=1|XPOS=" + prmX + "|YPOS=20\n";
}

std::string WholeOperationRow(const std::string& prmList, const std::string& prmBlock, const std::string& prmOperation,
                              const std::string& prmOwnRejects = "")
{
    return prmList + "/OBOPERATIONLIST: EFFECENDDATE=|EFFECSTARTDATE=|OPERATIONBLOCKID=block:" + prmBlock
           + "|OPERATIONID=" + prmOperation + "|PRIORITY=1|REJECTCONSTANT=0|REJECTMULTIPLIER="
           + (prmOwnRejects.empty() ? "0|USEOPRREJECTS=1" : prmOwnRejects + "|USEOPRREJECTS=0") + "\n";
}

std::string WholeLine(const std::string& prmBlock, const std::string& prmItem, const std::string& prmItemID,
                      const std::string& prmType, const std::string& prmFactor, const std::string& prmQty,
                      const std::string& prmUnit)
{
    return "OPERATIONBLOCKLIST/BOMITEMLIST: ALTSELTYPE=0|BOMITEMID=line:" + prmBlock + ">" + prmItem + "|BOMITEMTYPE="
           + prmType + "|CONSUMPTIONTYPE=" + (prmType == "1" ? "2" : "0")
           + "|CONVERTUOM=-1|EFFECENDDATE=|EFFECSTARTDATE="
           + "|ITEMID=" + prmItemID + "|MULQTYUOM=" + prmFactor + "|MULTIPLEITEMS=0|PCTREQUIRED=100|QTY=" + prmQty
           + "|UOMID=" + prmUnit + "\n";
}

std::string WholeLink(const std::string& prmPred, const std::string& prmSucc)
{
    return "OBPREDSUCCLIST: OPRBLKPREDID=block:" + prmPred + "|OPRBLKSUCCID=block:" + prmSucc
           + "|OPRBLKSUCCPREDID=link:" + prmPred + ">" + prmSucc + "|PREDID=block:" + prmPred
           + "|PROCESSID=process:PWBREAD|SUCCID=block:" + prmSucc + "\n";
}

std::string WholeProcess(const std::string& prmDescription, const std::string& prmMaximum, const std::string& prmCount)
{
    return "APPLYINPROCESS=0|APPLYTODO=0|ASPECTRATIO=80|CODE=PWBREAD|CREATIONDATE=*|DATETODO=01/01/1970 00:00:00"
           "|DEFAULTRANGE=0|DESCRIPTION=" + prmDescription + "|ITEMID=900474|KEEPOLDPROCESS=1|MAXIMUMQTY=" + prmMaximum
           + "|MINIMUMQTY=1|MODIFICATIONDATE=*|NEWCODE=|NEWDESCRIPTION=|NOTE=~|OLDCODE=|OLDDESCRIPTION="
           + "|OPRCOUNT=" + prmCount + "|PROCESSID=process:PWBREAD|USERINFO=<user>|VALIDATED=1|VALIDATEMO=0"
           + "|VALIDATEONLINE=0|VALIDATEROUTING=1\n";
}

// What the change leaves as it was: the group with its members and their
// operations, the first three links, WEIGH with its operation and its flour.
std::string WholeUnchanged()
{
    const std::string theMembers = "INDIVISIBLELIST/INDIVISOPERATIONBLOCKLIST";
    return WholeBlock(theMembers, "~", "KNEAD", "group:KNEAD-PROOF", "1", "30")
           + WholeBlock(theMembers, "~", "PROOF", "group:KNEAD-PROOF", "0.5", "50")
           + WholeOperationRow(theMembers, "KNEAD", "900471", "1.5") + WholeOperationRow(theMembers, "PROOF", "900472")
           + "INDIVISIBLELIST: INDVISOPRBLKID=group:KNEAD-PROOF|PROCESSID=process:PWBREAD\n"
           + WholeLink("WEIGH", "KNEAD") + WholeLink("KNEAD", "PROOF") + WholeLink("PROOF", "BAKE")
           + WholeBlock("OPERATIONBLOCKLIST", "900471", "WEIGH", "-1", "1", "10")
           + WholeOperationRow("OPERATIONBLOCKLIST", "WEIGH", "900471")
           + WholeLine("WEIGH", "PWFLOUR", "900471", "0", "1000", "0.5", "900472");
}

class ProcessClientWholeTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        Database().RunClient(std::string(kWholeProcessRows) + ";");
    }

    // The notes of the processes go after the processes that name them.
    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        std::string theNotes = "0";
        std::istringstream theNoteIDs(
            Rows("SELECT NOTEID FROM M_PROCESS WHERE CODE LIKE 'PW%' AND NOTEID IS NOT NULL"));
        for (std::string theNoteID; std::getline(theNoteIDs, theNoteID);)
            theNotes += theNoteID.empty() ? "" : ", " + theNoteID;
        Database().RunClient(std::string(kWholeProcessCleanUp) + " DELETE FROM M_NOTE WHERE NOTEID IN (" + theNotes
                             + ");");
    }

    std::string Rows(const std::string& prmSQL) { return Database().RunClient(prmSQL + ";"); }

    // Each row's first column, an ID of the kind, named by the rest of the row.
    void NameIDs(std::map<std::string, std::string>& prmNames, const std::string& prmKind, const std::string& prmSelect)
    {
        std::istringstream theRows(Rows(prmSelect));
        for (std::string theRow; std::getline(theRows, theRow);) {
            const std::size_t theBar = theRow.find('|');
            std::string theName = theRow.substr(theBar + 1);
            std::replace(theName.begin(), theName.end(), '|', '>');
            if (theBar != std::string::npos)
                prmNames[prmKind + theRow.substr(0, theBar)] = prmKind + theName;
        }
    }

    // The process of the fields with the steps of kWholeProcessMade, made
    // through the client; its ID, 0 when it was not made.
    std::int32_t MakeWholeProcess(const char* prmFieldsP)
    {
        std::int32_t theID = 0;
        EXPECT_EQ(ProcessClientCreate(&itsLogin, prmFieldsP, kWholeProcessMade.data(),
                                      static_cast<int>(kWholeProcessMade.size()), &theID, itsReport.data(),
                                      static_cast<int>(itsReport.size())),
                  0)
            << itsReport.data();
        return theID;
    }

    // The IDs that the library gave the process and its elements, by kind
    // and ID, named by the codes of what they are.
    std::map<std::string, std::string> IDNames(std::int32_t prmID)
    {
        const std::string theProcess = std::to_string(prmID);
        const std::string theBlocks = "SELECT OPERATIONBLOCKID FROM M_OPERATIONBLOCK WHERE PROCESSID = " + theProcess;
        std::map<std::string, std::string> theNames{{"process:" + theProcess, "process:PWBREAD"}};
        NameIDs(theNames, "block:",
                "SELECT OPERATIONBLOCKID, CODE FROM M_OPERATIONBLOCK WHERE PROCESSID = " + theProcess);
        NameIDs(theNames, "line:",
                "SELECT l.BOMITEMID, b.CODE, i.CODE FROM M_BOMITEM l JOIN M_OPERATIONBLOCK b ON b.OPERATIONBLOCKID ="
                " l.OPERATIONBLOCKID JOIN M_ITEM i ON i.ITEMID = l.ITEMID WHERE b.PROCESSID = " + theProcess);
        NameIDs(theNames, "alternate:",
                "SELECT a.BOMALTITEMID, i.CODE FROM M_BOMALTITEM a JOIN M_ITEM i ON i.ITEMID = a.ITEMID"
                " JOIN M_BOMITEM l ON l.BOMITEMID = a.BOMITEMID WHERE l.OPERATIONBLOCKID IN (" + theBlocks + ")");
        NameIDs(theNames, "link:",
                "SELECT l.OPRBLKSUCCPREDID, p.CODE, s.CODE FROM M_OPRBLKSUCCPRED l JOIN M_OPERATIONBLOCK p ON"
                " p.OPERATIONBLOCKID = l.OPRBLKPREDID JOIN M_OPERATIONBLOCK s ON s.OPERATIONBLOCKID = l.OPRBLKSUCCID"
                " WHERE l.PROCESSID = " + theProcess);
        NameIDs(theNames, "group:",
                "SELECT INDVISOPRBLKID, 'KNEAD-PROOF' FROM M_INDVISOPRBLK WHERE PROCESSID = " + theProcess);
        return theNames;
    }

    // The kind of ID that a field of the process's elements holds; "" for
    // those of rows the test wrote itself.
    static std::string KindOf(const std::string& prmField)
    {
        static const std::map<std::string, std::string> theKinds = {
            {"PROCESSID", "process:"},      {"OPERATIONBLOCKID", "block:"}, {"OPRBLKPREDID", "block:"},
            {"OPRBLKSUCCID", "block:"},     {"PREDID", "block:"},           {"SUCCID", "block:"},
            {"PARENTOPRBLOCKID", "block:"}, {"BOMITEMID", "line:"},         {"BOMALTITEMID", "alternate:"},
            {"OPRBLKSUCCPREDID", "link:"},  {"INDVISOPRBLKID", "group:"},
        };
        const auto theKind = theKinds.find(prmField);
        return theKind != theKinds.end() ? theKind->second : "";
    }

    // The process as a new session reads it, each ID field's value named as
    // IDNames names it, the user who made the process as <user>, the element
    // lines sorted.
    std::string Read(std::int32_t prmID, bool prmApart = true)
    {
        std::vector<char> theText(65536);
        if (ProcessClientReadAll(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), itsReport.data(),
                                 static_cast<int>(itsReport.size()))
            != 0)
            return itsReport.data();
        const std::map<std::string, std::string> theNames = IDNames(prmID);
        std::istringstream theLines(theText.data());
        std::string theNamed;
        for (std::string theLine; std::getline(theLines, theLine);)
            theNamed += Named(theLine, theNames, prmApart) + "\n";
        return WithSortedElements(theNamed);
    }

    // The fields that TheNoteBlockDatesAndMembersActiveOperationsAreKept
    // checks apart, by the path of their line ("" the process's own).
    static bool IsCheckedApart(const std::string& prmPath, const std::string& prmField)
    {
        const std::string theMembers = "INDIVISIBLELIST/INDIVISOPERATIONBLOCKLIST";
        return (prmPath.empty() && prmField == "NOTE")
               || ((prmPath == "OPERATIONBLOCKLIST" || prmPath == theMembers) && prmField == "CREATIONDATE")
               || (prmPath == theMembers && prmField == "ACTIVEOPERATIONID");
    }

    std::string Named(const std::string& prmLine, const std::map<std::string, std::string>& prmNames,
                      bool prmApart) const
    {
        const std::size_t theColon = prmLine.find(": ");
        const std::string thePath = theColon == std::string::npos ? "" : prmLine.substr(0, theColon);
        std::string theResult;
        std::istringstream thePairs(prmLine);
        for (std::string thePair; std::getline(thePairs, thePair, '|');) {
            // The first pair of an element's line follows its list's path and a blank.
            const std::size_t theEqual = thePair.find('=');
            if (theEqual != std::string::npos) {
                const std::string theField = thePair.substr(0, theEqual).substr(thePair.rfind(' ', theEqual) + 1);
                const std::string theValue = thePair.substr(theEqual + 1);
                const auto theName = prmNames.find(KindOf(theField) + theValue);
                if (theName != prmNames.end())
                    thePair = thePair.substr(0, theEqual + 1) + theName->second;
                else if (theField == "USERINFO" && !theValue.empty())
                    thePair = thePair.substr(0, theEqual + 1) + "<user>";
                else if (prmApart && IsCheckedApart(thePath, theField))
                    thePair = thePair.substr(0, theEqual + 1) + "~";
            }
            theResult += (theResult.empty() ? "" : "|") + thePair;
        }
        return theResult;
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
};

TEST_F(ProcessClientWholeTest, AProcessIsMadeReadChangedAndDeletedThroughTheExports)
{
    std::int32_t theID = 0;
    ASSERT_EQ(ProcessClientCreate(&itsLogin,
                                  "Code=PWBREAD|Description=Bread|ItemID=900474|MinimumQty=1|MaximumQty=200"
                                  "|AspectRatio=80|Note=Baked daily",
                                  kWholeProcessMade.data(), static_cast<int>(kWholeProcessMade.size()), &theID,
                                  itsReport.data(), static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    ASSERT_GT(theID, 0);
    // The flour and its alternate were entered in grams and are kept in kilograms.
    EXPECT_EQ(Read(theID),
              WithSortedElements(
                  WholeProcess("Bread", "200", "4") + WholeUnchanged()
                  + "OPERATIONBLOCKLIST/BOMITEMLIST/BOMALTITEMLIST: BOMALTITEMID=alternate:PWRYE"
                    "|BOMITEMID=line:WEIGH>PWFLOUR|CONVERTUOM=-1|EFFECENDDATE=|EFFECSTARTDATE=|ITEMID=900472"
                    "|MULQTYUOM=1000|PRIORITY=1|QTY=0.6|UOMID=900472\n"
                  + WholeLine("WEIGH", "PWSALT", "900473", "0", "1", "0.01", "900471")
                  + WholeBlock("OPERATIONBLOCKLIST", "900473", "BAKE", "-1", "1", "70")
                  + WholeOperationRow("OPERATIONBLOCKLIST", "BAKE", "900473")
                  + "OPERATIONBLOCKLIST/OBSETUPLIST: OPERATIONBLOCKID=block:BAKE|SETUPCLASSID=900471|SETUPID=900471\n"
                  + WholeLine("BAKE", "PWBREAD", "900474", "1", "1", "1", "900473")));

    ASSERT_EQ(ProcessClientChange(&itsLogin, theID, "Description=Rye bread|MaximumQty=300", kWholeProcessChanged.data(),
                                  static_cast<int>(kWholeProcessChanged.size()), itsReport.data(),
                                  static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    EXPECT_EQ(Read(theID),
              WithSortedElements(
                  WholeProcess("Rye bread", "300", "5") + WholeUnchanged()
                  + WholeLine("WEIGH", "PWSALT", "900473", "0", "1", "0.02", "900471")
                  + WholeBlock("OPERATIONBLOCKLIST", "900473", "BAKE", "-1", "2", "70")
                  + WholeOperationRow("OPERATIONBLOCKLIST", "BAKE", "900473")
                  + "OPERATIONBLOCKLIST/OBSETUPLIST: OPERATIONBLOCKID=block:BAKE|SETUPCLASSID=900471|SETUPID=900472\n"
                  + WholeLink("BAKE", "COOL") + WholeBlock("OPERATIONBLOCKLIST", "900472", "COOL", "-1", "1", "90")
                  + WholeOperationRow("OPERATIONBLOCKLIST", "COOL", "900472")
                  + WholeLine("COOL", "PWBREAD", "900474", "1", "1", "1", "900473")));

    ASSERT_EQ(ProcessClientDestroy(&itsLogin, theID, itsReport.data(), static_cast<int>(itsReport.size())), 0)
        << itsReport.data();
    const std::string theProcess = std::to_string(theID);
    const std::vector<std::pair<std::string, std::string>> theNamers = {
        {"M_PROCESS", "PROCESSID = " + theProcess},
        {"M_OPERATIONBLOCK", "PROCESSID = " + theProcess},
        {"M_OPRBLKSUCCPRED", "PROCESSID = " + theProcess},
        {"M_INDVISOPRBLK", "PROCESSID = " + theProcess},
        {"M_ITEM", "PROCESSID = " + theProcess},
        {"M_BOMITEM", "ITEMID BETWEEN 900471 AND 900474"},
        {"M_BOMALTITEM", "ITEMID BETWEEN 900471 AND 900474"},
        {"M_OPRBLKSETUP", "SETUPID BETWEEN 900471 AND 900472"},
        {"M_OPRBLKOPR", "OPERATIONID BETWEEN 900471 AND 900473"},
    };
    for (const auto& [theTable, theCondition] : theNamers)
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM " + theTable + " WHERE " + theCondition), "0\n") << theTable;
}

// The value of the field on the first line of the text that begins with the
// start and holds the other text; "" when there is none.
std::string FieldOfLine(const std::string& prmText, const std::string& prmStart, const std::string& prmHolds,
                        const std::string& prmField)
{
    std::istringstream theLines(prmText);
    for (std::string theLine; std::getline(theLines, theLine);) {
        if (theLine.rfind(prmStart, 0) != 0 || theLine.find(prmHolds) == std::string::npos)
            continue;
        const std::size_t theStart = theLine.find(prmField + "=");
        return theStart == std::string::npos
                   ? ""
                   : theLine.substr(theStart + prmField.size() + 1,
                                    theLine.find('|', theStart) - theStart - prmField.size() - 1);
    }
    return "";
}

// What the mixing operation needs besides: a team that may perform it, a
// tool and a setup by default.
constexpr char kWholeMixNeeds[] =
    "INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE, NUMBEREMPREQ, NUMBERTOOLSREQ) VALUES (900471, 'PWCREW', 1, 0);"
    "INSERT INTO M_QUALTEAMLIST (OPERATIONID, QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION, FIXEDDURATION,"
    " SETUPDURATION, CAPACITYUSED) VALUES (900471, 900471, 12, 600, 0, 300, 1);"
    "INSERT INTO M_TOOLREQ (TOOLREQID, OPERATIONID, NUMBERTOOLSREQ) VALUES (900471, 900471, 1);"
    "INSERT INTO M_DEFAULTSETUPS (OPERATIONID, SETUPID) VALUES (900471, 900471)";

// The copy repeats its source, IDs of its own named alike, but for its code
// and WEIGH, which asks for its own operation: a new one that starts from
// the defaults with the teams of the mixing but neither its tool nor its
// setup. Its BOM lines keep their stored quantities: the flour, entered in
// grams and stored in kilograms, is not converted a second time.
// A code in use gives no copy and leaves no row; the source stays as it was.
TEST_F(ProcessClientWholeTest, ADuplicateRepeatsItsSourceButForWhatItMakesOfItsOwn)
{
    std::int32_t theID = 0;
    ASSERT_EQ(ProcessClientCreate(&itsLogin, "Code=PWBREAD|Description=Bread|ItemID=900474|Note=Baked daily",
                                  kWholeProcessMade.data(), static_cast<int>(kWholeProcessMade.size()), &theID,
                                  itsReport.data(), static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    const std::vector<ProcessClientStep> theOwnOperation = {
        {0, "OperationBlockList", nullptr, "Code=WEIGH|DuplicateOpr=1"}};
    ASSERT_EQ(ProcessClientChange(&itsLogin, theID, "", theOwnOperation.data(), 1, itsReport.data(),
                                  static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    Rows(kWholeMixNeeds);
    const std::string theSource = Read(theID);
    const std::string theCounts = "SELECT COUNT(*) FROM M_PROCESS; SELECT COUNT(*) FROM M_OPERATION;"
                                  " SELECT COUNT(*) FROM M_OPERATIONBLOCK; SELECT COUNT(*) FROM M_BOMITEM;"
                                  " SELECT COUNT(*) FROM M_QUALTEAMLIST";
    const std::string theCountsBefore = Rows(theCounts);

    std::int32_t theCopyID = 0;
    EXPECT_EQ(ProcessClientDuplicate(&itsLogin, theID, "PWBREAD", 100020, &theCopyID, itsReport.data(),
                                     static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    EXPECT_EQ(Rows(theCounts), theCountsBefore);

    ASSERT_EQ(ProcessClientDuplicate(&itsLogin, theID, "PWBREAD-COPY", 0, &theCopyID, itsReport.data(),
                                     static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    EXPECT_EQ(Read(theID), theSource);
    const std::string theOwn = Rows("SELECT OPERATIONID FROM M_OPERATION WHERE CODE = 'PWBREAD-PWMIX'");
    ASSERT_FALSE(theOwn.empty());
    const std::string theOwnID = theOwn.substr(0, theOwn.size() - 1);
    // The new operation's reject multiplier, 1 by default, is the block's.
    std::string theExpected = Replaced(theSource, "|CODE=PWBREAD|", "|CODE=PWBREAD-COPY|");
    theExpected = Replaced(theExpected, "ACTIVEOPERATIONID=900471|ALTBLOCKROUTEID=-1|CODE=WEIGH|",
                           "ACTIVEOPERATIONID=" + theOwnID + "|ALTBLOCKROUTEID=-1|CODE=WEIGH|");
    theExpected = Replaced(theExpected, "OPERATIONBLOCKID=block:WEIGH|OPERATIONID=900471|PRIORITY=1|REJECTCONSTANT=0"
                                        "|REJECTMULTIPLIER=0|",
                           "OPERATIONBLOCKID=block:WEIGH|OPERATIONID=" + theOwnID
                               + "|PRIORITY=1|REJECTCONSTANT=0|REJECTMULTIPLIER=1|");
    EXPECT_EQ(Read(theCopyID), WithSortedElements(theExpected));
    EXPECT_EQ(FieldOfLine(Read(theCopyID, false), "APPLYINPROCESS=", "", "NOTE"), "Baked daily");
    EXPECT_NE(Rows("SELECT NOTEID FROM M_PROCESS WHERE PROCESSID = " + std::to_string(theCopyID)),
              Rows("SELECT NOTEID FROM M_PROCESS WHERE PROCESSID = " + std::to_string(theID)));

    const std::string theOwnRows =
        "SELECT o.CODE, o.OPRTYPE, o.STDRATEQTY, o.STDRATEDURATION, o.FIXEDDURATION, o.CAPACITYUSED,"
        " (SELECT COUNT(*) FROM M_TOOLREQ r WHERE r.OPERATIONID = o.OPERATIONID),"
        " (SELECT COUNT(*) FROM M_DEFAULTSETUPS d WHERE d.OPERATIONID = o.OPERATIONID) FROM M_OPERATION o"
        " WHERE o.CODE LIKE 'PW%' ORDER BY o.CODE";
    EXPECT_EQ(Rows(theOwnRows), "PWBREAD-PWMIX|0|0|0|0|1|0|0\nPWMIX|0|10|600|0|1|1|1\nPWOVEN|1|0|0|2400|1|0|0\n"
                                "PWREST|1|0|0|1800|1|0|0\n");
    EXPECT_EQ(Rows("SELECT o.CODE, t.QUALIFIEDTEAMID, t.PRODRATEQTY, t.PRODRATEDURATION, t.SETUPDURATION FROM"
                   " M_QUALTEAMLIST t JOIN M_OPERATION o ON o.OPERATIONID = t.OPERATIONID WHERE o.CODE LIKE 'PW%'"
                   " ORDER BY o.CODE"),
              "PWBREAD-PWMIX|900471|12|600|300\nPWMIX|900471|12|600|300\n");

    // A second copy finds the operation's code taken and numbers its own.
    std::int32_t theSecondID = 0;
    ASSERT_EQ(ProcessClientDuplicate(&itsLogin, theID, "PWBREAD-COPY2", 0, &theSecondID, itsReport.data(),
                                     static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    EXPECT_EQ(Rows("SELECT o.CODE FROM M_OPRBLKOPR r JOIN M_OPERATIONBLOCK b ON b.OPERATIONBLOCKID ="
                   " r.OPERATIONBLOCKID JOIN M_OPERATION o ON o.OPERATIONID = r.OPERATIONID WHERE b.CODE = 'WEIGH'"
                   " AND b.PROCESSID = " + std::to_string(theSecondID)),
              "PWBREAD-PWMIX-1\n");
}

// The process's note, the blocks' creation dates and the active operations of
// the members of its indivisible group, as a new session reads them.
TEST_F(ProcessClientWholeTest, TheNoteBlockDatesAndMembersActiveOperationsAreKept)
{
    const std::int32_t theID = MakeWholeProcess("Code=PWBREAD|ItemID=900474|Note=Baked daily");
    ASSERT_NE(theID, 0);
    const std::string theText = Read(theID, false);
    const std::string theBlocks = "OPERATIONBLOCKLIST: ";
    const std::string theMembers = "INDIVISIBLELIST/INDIVISOPERATIONBLOCKLIST: ";
    const auto theBlockField = [&theText](const std::string& prmList, const char* prmCode, const char* prmField) {
        return " " + FieldOfLine(theText, prmList, std::string("|CODE=") + prmCode + "|", prmField);
    };
    std::string theKept = "note " + FieldOfLine(theText, "APPLYINPROCESS=", "", "NOTE") + "|created";
    for (const char* theBlock : {"WEIGH", "BAKE"})
        theKept += theBlockField(theBlocks, theBlock, "CREATIONDATE");
    for (const char* theBlock : {"KNEAD", "PROOF"})
        theKept += theBlockField(theMembers, theBlock, "CREATIONDATE");
    theKept += "|active";
    for (const char* theBlock : {"KNEAD", "PROOF"})
        theKept += theBlockField(theMembers, theBlock, "ACTIVEOPERATIONID");
    EXPECT_EQ(theKept, "note Baked daily|created * * * *|active 900471 900472");
}

// The salt of WEIGH, kept in kilograms, changed in place to 500 grams and
// its process saved: the line is kept as 0.5 kilograms, as a new line in
// grams is; the flour line, whose quantity was not given again, stays.
TEST_F(ProcessClientWholeTest, ALineChangedToAnotherUnitInItsProcessIsConverted)
{
    const std::int32_t theID = MakeWholeProcess("Code=PWBREAD|ItemID=900474");
    ASSERT_NE(theID, 0);
    const std::vector<ProcessClientStep> theChange = {
        {0, "OperationBlockList", nullptr, "Code=WEIGH"},
        {1, "BOMItemList", nullptr, "ItemID=900473|UOMID=900472|Qty=500"},
        {1, "BOMItemList", nullptr, "ItemID=900471|PctRequired=100"},
    };
    ASSERT_EQ(ProcessClientChange(&itsLogin, theID, "", theChange.data(), static_cast<int>(theChange.size()),
                                  itsReport.data(), static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
    EXPECT_EQ(Rows("SELECT ITEMID, UOMID, CAST(ROUND(QTY * 1000) AS INTEGER), CAST(ROUND(MULQTYUOM) AS INTEGER)"
                   " FROM M_BOMITEM WHERE ITEMID IN (900471, 900473) ORDER BY ITEMID"),
              "900471|900472|500|1000\n900473|900472|500|1000\n");
}

// The rye that may replace the flour of WEIGH, kept as 0.6 kilograms from 600
// grams, changed in place and its process saved, one change after the other:
// each is kept in kilograms, as a new alternate is; the flour line stays.
TEST_F(ProcessClientWholeTest, AnAlternateChangedInItsProcessIsConverted)
{
    const std::int32_t theID = MakeWholeProcess("Code=PWBREAD|ItemID=900474");
    ASSERT_NE(theID, 0);
    struct AlternateChange {
        const char* itsFields;
        const char* itsStored;
    };
    const AlternateChange theChanges[] = {
        {"ItemID=900472|UOMID=900471|Qty=2", "900472|900471|2000|1\n"},
        {"ItemID=900472|UOMID=900472|Qty=700", "900472|900472|700|1000\n"},
        {"ItemID=900472|Qty=900", "900472|900472|900|1000\n"},
    };
    for (const AlternateChange& theChange : theChanges) {
        const std::vector<ProcessClientStep> theSteps = {
            {0, "OperationBlockList", nullptr, "Code=WEIGH"},
            {1, "BOMItemList", nullptr, "ItemID=900471"},
            {2, "BOMAltItemList", nullptr, theChange.itsFields},
        };
        ASSERT_EQ(ProcessClientChange(&itsLogin, theID, "", theSteps.data(), static_cast<int>(theSteps.size()),
                                      itsReport.data(), static_cast<int>(itsReport.size())),
                  0)
            << theChange.itsFields << ": " << itsReport.data();
        EXPECT_EQ(Rows("SELECT ITEMID, UOMID, CAST(ROUND(QTY * 1000) AS INTEGER), CAST(ROUND(MULQTYUOM) AS INTEGER)"
                       " FROM M_BOMALTITEM WHERE ITEMID = 900472"),
                  theChange.itsStored)
            << theChange.itsFields;
    }
    EXPECT_EQ(Rows("SELECT UOMID, CAST(ROUND(QTY * 1000) AS INTEGER) FROM M_BOMITEM WHERE ITEMID = 900471"),
              "900472|500\n");
}

// The rye alternate and the salt line of WEIGH, each held on one handle and
// changed twice in one session: to 700 grams, the process saved, then to 900,
// saved through the process or the element's own handle (which only
// validates), then the process saved once more, the saves alone or in one
// client transaction. The last change is kept in kilograms.
TEST_F(ProcessClientWholeTest, ALineOrAlternateChangedTwiceOnOneHandleIsConvertedEachTime)
{
    struct HeldChange {
        const char* itsName;
        std::vector<ProcessClientStep> itsPath;
        const char* itsTable;
        const char* itsItemID;
        int itsOwnSave;
        int itsInTransaction;
    };
    const ProcessClientStep theBlock = {0, "OperationBlockList", nullptr, "Code=WEIGH"};
    const ProcessClientStep theFlour = {1, "BOMItemList", nullptr, "ItemID=900471"};
    const ProcessClientStep theRye = {2, "BOMAltItemList", nullptr, "ItemID=900472|UOMID=900472|Qty=700"};
    const ProcessClientStep theSalt = {1, "BOMItemList", nullptr, "ItemID=900473|UOMID=900472|Qty=700"};
    const HeldChange theCases[] = {
        {"alternate, process saved", {theBlock, theFlour, theRye}, "M_BOMALTITEM", "900472", 0, 0},
        {"alternate, own handle saved", {theBlock, theFlour, theRye}, "M_BOMALTITEM", "900472", 1, 0},
        {"line, process saved", {theBlock, theSalt}, "M_BOMITEM", "900473", 0, 0},
        {"line, own handle saved", {theBlock, theSalt}, "M_BOMITEM", "900473", 1, 0},
        {"alternate, process saved in a transaction", {theBlock, theFlour, theRye}, "M_BOMALTITEM", "900472", 0, 1},
        {"alternate, own handle saved in a transaction", {theBlock, theFlour, theRye}, "M_BOMALTITEM", "900472", 1, 1},
        {"line, process saved in a transaction", {theBlock, theSalt}, "M_BOMITEM", "900473", 0, 1},
        {"line, own handle saved in a transaction", {theBlock, theSalt}, "M_BOMITEM", "900473", 1, 1},
    };
    for (const HeldChange& theCase : theCases) {
        const std::int32_t theID = MakeWholeProcess("Code=PWBREAD|ItemID=900474");
        ASSERT_NE(theID, 0);
        int theResults[3] = {-1, -1, -1};
        ASSERT_EQ(ProcessClientChangeHeldAgain(&itsLogin, theID, theCase.itsPath.data(),
                                               static_cast<int>(theCase.itsPath.size()), "Qty=900", theCase.itsOwnSave,
                                               theCase.itsInTransaction, theResults, itsReport.data(),
                                               static_cast<int>(itsReport.size())),
                  0)
            << theCase.itsName << ": " << itsReport.data();
        const std::string theStored =
            Rows(std::string("SELECT UOMID, CAST(ROUND(QTY * 1000) AS INTEGER), CAST(ROUND(MULQTYUOM) AS INTEGER)"
                             " FROM ")
                 + theCase.itsTable + " WHERE ITEMID = " + theCase.itsItemID);
        EXPECT_EQ(std::to_string(theResults[0]) + " " + std::to_string(theResults[1]) + " "
                      + std::to_string(theResults[2]) + " " + theStored,
                  "0 0 0 900472|900|1000\n")
            << theCase.itsName;
        ASSERT_EQ(ProcessClientDestroy(&itsLogin, theID, itsReport.data(), static_cast<int>(itsReport.size())), 0)
            << itsReport.data();
    }
}

} // namespace
