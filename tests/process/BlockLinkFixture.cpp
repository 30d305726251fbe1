/*
 * Stores a small routing by SQL and assembles processes, links and groups in memory from its
 * blocks. Blocks are read from the database by ID, while the process, link or group around them is
 * new, so it holds just what the test passed in. NewProcess combines Block and Link, and Group
 * uses Block for its members. A refused addition is reported by EXPECT and the rest still runs, so
 * the returned object may then hold less than asked for.
 */
#include "BlockLinkFixture.h"

#include <string>

void BlockLinkRoutingTest::SetUp()
{
    const std::string theBlocks = "BETWEEN 741001 AND 741008";
    // Links are matched by process and also by either end, because a link made here can have no
    // process. All removals are registered before the base setup and the inserts below.
    RemoveAfterwards("M_OPRBLKSUCCPRED", "OPRBLKSUCCPREDID",
                     "PROCESSID = 741001 OR OPRBLKPREDID " + theBlocks + " OR OPRBLKSUCCID " + theBlocks);
    RemoveAfterwards("M_OPRBLKOPR", "OPERATIONBLOCKID", "OPERATIONBLOCKID " + theBlocks);
    // Blocks point at groups, routes and each other, as K does at its parent P. Clearing these
    // columns first lets the rows be deleted without regard to who names whom.
    RunAfterwards("UPDATE M_OPERATIONBLOCK SET INDVISOPRBLKID = NULL, ALTBLOCKROUTEID = NULL, PARENTOPRBLOCKID = NULL"
                  " WHERE OPERATIONBLOCKID " + theBlocks);
    RemoveAfterwards("M_BOMITEM", "BOMITEMID", "OPERATIONBLOCKID " + theBlocks);
    RemoveAfterwards("M_OPERATIONBLOCK", "OPERATIONBLOCKID", "OPERATIONBLOCKID " + theBlocks);
    RemoveAfterwards("M_INDVISOPRBLK", "INDVISOPRBLKID", "PROCESSID = 741001");
    // Routes are found through their group's process, so they have to go while the groups still
    // exist.
    RemoveAfterwards("M_ALTBLOCKROUTE", "ALTBLOCKROUTEID",
                     "ALTBLOCKGROUPID IN (SELECT ALTBLOCKGROUPID FROM M_ALTBLOCKGROUP WHERE PROCESSID = 741001)");
    RemoveAfterwards("M_ALTBLOCKGROUP", "ALTBLOCKGROUPID", "PROCESSID = 741001");
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID BETWEEN 741001 AND 741003");
    ProcessTest::SetUp();
    Rows("INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY, DEFAULTRANGE,"
         " ASPECTRATIO) VALUES (741001, 700004, 'ROUTING', 7, 0, 1, 0, 0, 100);"
         "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER) VALUES"
         " (741001, 741001, 'A', 1), (741002, 741001, 'B', 1), (741003, 741001, 'C', 1), (741004, 741001, 'D', 1),"
         " (741005, 741001, 'E', 1), (741006, 741001, 'P', 1), (741008, NULL, 'X', 1);"
         "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, PARENTOPRBLOCKID) VALUES"
         " (741007, 741001, 'K', 1, 741006);"
         "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
         " (741001, 'STANDARD', 0, 1, 0, 1), (741002, 'LOTS', 0, 3, 0, 1), (741003, 'BATCH', 2, 1, 0, 1)");
}

// The blocks go in before the links, because a link with a process is valid only if both its
// blocks belong to that process.
MCEnvelope<BRProcess> BlockLinkRoutingTest::NewProcess(
    std::initializer_list<std::int32_t> prmBlocks, std::initializer_list<std::pair<std::int32_t, std::int32_t>> prmLinks)
{
    const MCEnvelope<BRProcess> theProcessE(BRProcess::Create(Session()));
    for (const std::int32_t theBlock : prmBlocks)
        EXPECT_TRUE(theProcessE->BRVectorAddElement("OperationBlockList", MCEnvelope<BRAPIObj>(Block(theBlock))));
    for (const auto& [thePred, theSucc] : prmLinks)
        EXPECT_TRUE(theProcessE->BRVectorAddElement("OBPredSuccList", MCEnvelope<BRAPIObj>(Link(thePred, theSucc))))
            << ErrorText(*theProcessE.GetPtr());
    return theProcessE;
}

MCEnvelope<BROperationBlock> BlockLinkRoutingTest::Block(std::int32_t prmID)
{
    const MCEnvelope<BROperationBlock> theBlockE = BROperationBlock::GetByID(ID(prmID), Session());
    EXPECT_FALSE(theBlockE.IsNull()) << prmID;
    return theBlockE;
}

// The two ends are set through different field names, PredID and OprBlkSuccID; each is one of two
// names for its block ID.
MCEnvelope<BROprBlkSuccPred> BlockLinkRoutingTest::Link(std::int32_t prmPredID, std::int32_t prmSuccID)
{
    const MCEnvelope<BROprBlkSuccPred> theLinkE(BROprBlkSuccPred::Create(Session()));
    const SQLNullableLong thePred(prmPredID);
    const SQLNullableLong theSucc(prmSuccID);
    EXPECT_TRUE(theLinkE->SetBRFieldValue("PredID", &thePred));
    EXPECT_TRUE(theLinkE->SetBRFieldValue("OprBlkSuccID", &theSucc));
    return theLinkE;
}

// Members are added while the group has no process yet; SetProcess comes last and may be given
// null.
MCEnvelope<BRIndvisOprBlk> BlockLinkRoutingTest::Group(BRProcess* prmProcessP, const std::vector<std::int32_t>& prmMembers)
{
    const MCEnvelope<BRIndvisOprBlk> theGroupE(BRIndvisOprBlk::Create(Session()));
    for (const std::int32_t theMember : prmMembers)
        EXPECT_TRUE(theGroupE->BRVectorAddElement(BRIndvisOprBlk::MEMBER_LIST, MCEnvelope<BRAPIObj>(Block(theMember))))
            << ErrorText(*theGroupE.GetPtr());
    theGroupE->SetProcess(prmProcessP);
    return theGroupE;
}

// BeforePost reports a broken rule by throwing. The text is returned as a string of its own, so it
// outlives the caught error; exceptions of other types pass through to the test.
std::string BlockLinkRoutingTest::BeforePostError(BRIndvisOprBlk& prmGroup)
{
    try {
        prmGroup.BeforePost();
    } catch (const BRErrObj& prmError) {
        return prmError.GetText();
    }
    return "";
}
