/*
 * Writes the rows a process's save needs around the base fixture's plant and takes them away
 * again. SetUp registers the cleanup, runs the base setup, and only then adds the rows that name
 * the base's unit and blocks. Tests load or build a process, add blocks and links to it in memory
 * and hand it to Posted, which saves and commits before SQL checks the result. Parameters changed
 * by SetParameter are remembered in itsSavedParameters, and TearDown puts them back before the
 * base teardown.
 */
#include "ProcessPostFixture.h"

#include "SQLSysParam.h"

#include <cstring>

void ProcessPostTest::SetUp()
{
    // The rows go from unit class to system to unit to item, since each names the one before it.
    // PPBUN cannot be written yet: its unit 700001 belongs to the base fixture.
    Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, CAPACITYUSED, OPRTYPE, STDRATEQTY, STDRATEDURATION, NUMBEROFLOTS,"
         " MAXPRLLWORKTEAM, WORKTEAMMINQTY, WORKTEAMLOTSIZE, REJECTMULTIPLIER) VALUES"
         " (745001, 'PPMIXING', 1, 0, 10, 3600, 1, 1, 1, 1, 1);"
         "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (745001, 'PPWEIGHT');"
         "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (745001, 745001, 'PPMETRIC', 1);"
         "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (745001, 745001, 'KG', 1);"
         "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (745001, 745001, 'PPCAKE', 0)");
    // Takes in the processes with PP codes, the two of the base fixture, and a process made for a
    // base item under another code.
    const std::string theProcesses = "PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE CODE LIKE 'PP%'"
                                     " OR PROCESSID BETWEEN 700001 AND 700002 OR ITEMID BETWEEN 700001 AND 700004)";
    const std::string theBlocks =
        "OPERATIONBLOCKID IN (SELECT OPERATIONBLOCKID FROM M_OPERATIONBLOCK WHERE " + theProcesses + ")";
    const std::string theItems = "ITEMID IN (SELECT ITEMID FROM M_ITEM WHERE CODE LIKE 'PP%')";
    RunAfterwards("UPDATE M_ITEM SET PROCESSID = NULL WHERE " + theItems);
    // Items and processes name each other. The statement above cuts the items' side; this one
    // moves the base processes back to BREAD, so that no base process holds on to a PP item.
    RunAfterwards("UPDATE M_PROCESS SET ITEMID = 700004 WHERE PROCESSID BETWEEN 700001 AND 700002");
    // Rows that refer to others are listed before the rows they refer to: transactions, steps,
    // MOs, then the rows of the blocks, the blocks, their groups and the processes.
    RunAfterwards("DELETE FROM M_TRANSACTION WHERE MOSTEPID BETWEEN 745001 AND 745009");
    RunAfterwards("DELETE FROM M_MOSTEP WHERE MOSTEPID BETWEEN 745001 AND 745009");
    RunAfterwards("DELETE FROM M_MO WHERE " + theProcesses);
    RunAfterwards("DELETE FROM M_OPRBLKOPR WHERE " + theBlocks);
    RunAfterwards("DELETE FROM M_OPRBLKSUCCPRED WHERE " + theProcesses);
    RunAfterwards("DELETE FROM M_BOMALTITEM WHERE BOMITEMID IN (SELECT BOMITEMID FROM M_BOMITEM WHERE " + theBlocks
                  + ")");
    RunAfterwards("DELETE FROM M_BOMITEM WHERE " + theBlocks);
    // Blocks can point at a parent block, an indivisible group and a route. With these cleared,
    // the deletes below meet no block that still names another.
    RunAfterwards("UPDATE M_OPERATIONBLOCK SET PARENTOPRBLOCKID = NULL, INDVISOPRBLKID = NULL, ALTBLOCKROUTEID = NULL"
                  " WHERE " + theProcesses);
    // MIX, BAKE and SHAPE are left to the base fixture, which owns them.
    RunAfterwards("DELETE FROM M_OPERATIONBLOCK WHERE " + theProcesses
                  + " AND OPERATIONBLOCKID NOT BETWEEN 700001 AND 700003");
    RunAfterwards("DELETE FROM M_INDVISOPRBLK WHERE " + theProcesses);
    RunAfterwards("DELETE FROM M_ALTBLOCKROUTE WHERE ALTBLOCKGROUPID IN (SELECT ALTBLOCKGROUPID FROM M_ALTBLOCKGROUP"
                  " WHERE " + theProcesses + ")");
    RunAfterwards("DELETE FROM M_ALTBLOCKGROUP WHERE " + theProcesses);
    RemoveAfterwards("M_PROCESS", "PROCESSID", "CODE LIKE 'PP%'", true);
    RemoveAfterwards("M_ITEM", "ITEMID", "CODE LIKE 'PP%'", true);
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID = 745001");
    RemoveAfterwards("M_UOM", "UOMID", "UOMID = 745001");
    RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID = 745001");
    RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID = 745001");
    ProcessTest::SetUp();
    // The rows that name the base fixture's unit and blocks come after them.
    Rows("INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES"
         " (745001, 700001, 1, 1), (745001, 700002, 1, 1);"
         "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
         " (745001, 700001, 700001, 700002);"
         "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (745002, 700001, 'PPBUN', 0)");
}

void ProcessPostTest::TearDown()
{
    // Goes backwards so that a parameter set twice ends at its first value: changed from 1 to 2
    // and then to 3, the list holds 1 and 2, and the loop writes 2, then 1.
    for (auto theSaved = itsSavedParameters.rbegin(); theSaved != itsSavedParameters.rend(); ++theSaved) {
        Rows("UPDATE M_SYSPARAM SET PARAMVALUE = '" + theSaved->second
             + "' WHERE PARAMNUMBER = " + std::to_string(theSaved->first));
        UpdateCachedParameter(theSaved->first, SQLPARAM_SYSTEM, MCString(theSaved->second.c_str()));
    }
    ProcessTest::TearDown();
}

MCEnvelope<BRProcess> ProcessPostTest::Load(std::int32_t prmProcessID)
{
    MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(prmProcessID), Session());
    EXPECT_FALSE(theProcessE.IsNull());
    return theProcessE;
}

MCEnvelope<BRProcess> ProcessPostTest::NewProcess(const char* prmCodeP, std::int32_t prmItemID)
{
    MCEnvelope<BRProcess> theProcessE(BRProcess::Create(Session()));
    std::strcpy(theProcessE->Record().Code, prmCodeP);
    // INV_ID leaves the item unset, which the cases of a process without item need.
    if (prmItemID != INV_ID) {
        EXPECT_TRUE(theProcessE->SetFieldValueAsString("ItemID", std::to_string(prmItemID).c_str()));
    }
    return theProcessE;
}

MCEnvelope<BROperationBlock> ProcessPostTest::AddBlock(BRProcess& prmProcess, const char* prmCodeP,
                                                       bool prmWithOperation, std::int32_t prmParentID)
{
    const MCEnvelope<BROperationBlock> theBlockE(BROperationBlock::Create(Session()));
    EXPECT_TRUE(theBlockE->SetFieldValueAsString("Code", prmCodeP));
    EXPECT_TRUE(theBlockE->SetFieldValueAsString("Multiplier", "1"));
    EXPECT_TRUE(theBlockE->SetFieldValueAsString("MultiplierType", "0"));
    if (prmWithOperation) {
        EXPECT_TRUE(theBlockE->SetFieldValueAsString("OperationID", std::to_string(MIXING).c_str()));
    }
    if (prmParentID != INV_ID) {
        EXPECT_TRUE(theBlockE->SetFieldValueAsString("ParentOprBlockID", std::to_string(prmParentID).c_str()));
    }
    EXPECT_TRUE(prmProcess.BRVectorAddElement(BRProcess::OPERATION_BLOCK_LIST, MCEnvelope<BRAPIObj>(theBlockE)))
        << ErrorText(prmProcess);
    return theBlockE;
}

void ProcessPostTest::AddLink(BRProcess& prmProcess, const SQLNullableLong& prmPredID, const SQLNullableLong& prmSuccID)
{
    const MCEnvelope<BRAPIObj> theLinkE = BROprBlkSuccPred::Create(Session());
    EXPECT_TRUE(theLinkE->SetBRFieldValue("OprBlkPredID", &prmPredID));
    EXPECT_TRUE(theLinkE->SetBRFieldValue("OprBlkSuccID", &prmSuccID));
    EXPECT_TRUE(prmProcess.BRVectorAddElement(BRProcess::OB_PRED_SUCC_LIST, theLinkE)) << ErrorText(prmProcess);
}

void ProcessPostTest::WriteMO()
{
    Rows("INSERT INTO M_MO (MOID, CODE, PROCESSID, ITEMID, UOMID) VALUES (745001, 'PPMO', 700001, 700004, 700001)");
}

bool ProcessPostTest::Posted(BRProcess& prmProcess)
{
    // The commit follows a refused post too, so rows that a refused save left in the transaction
    // would show up in the tests' counts.
    const bool thePosted = prmProcess.Post(0);
    Session()->Commit();
    return thePosted;
}

void ProcessPostTest::SetParameter(int prmNumber, const std::string& prmValue)
{
    // The old value has to be taken before the row and the cached value are both overwritten.
    itsSavedParameters.emplace_back(prmNumber, GetSysParamString(prmNumber).CStr());
    Rows("UPDATE M_SYSPARAM SET PARAMVALUE = '" + prmValue + "' WHERE PARAMNUMBER = " + std::to_string(prmNumber));
    UpdateCachedParameter(prmNumber, SQLPARAM_SYSTEM, MCString(prmValue.c_str()));
}
