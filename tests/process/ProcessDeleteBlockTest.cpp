// A block taken out of its process's OperationBlockList: asked first whether
// it may go, it leaves with its links and its places on alternative routes;
// one released from an indivisible group is recorded as removed, so that the
// post deletes its row. And a new process let go with its blocks is gone.
#include "BRAltBlockGroup.h"
#include "BRAltBlockRoute.h"
#include "BRFieldEntry.h"
#include "BRObjectMgrConstants.h"
#include "BRVectorMgrBase.h"
#include "BlockLinkFixture.h"
#include "RenamedTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tests read the process's vectors in memory and the tables side by side. A removal shows at
// once in the vectors, while the row counts stay until a post, and these tests make none.
class ProcessDeleteBlockTest : public BlockLinkRoutingTest {
protected:
    // ROUTING gets the links A-B, B-C and C-D.
    void SetUp() override
    {
        // The link rows name process 741001 and four of its blocks, so they can go in only after
        // the base set-up has run.
        BlockLinkRoutingTest::SetUp();
        Rows("INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
             " (741001, 741001, 741001, 741002), (741002, 741001, 741002, 741003), (741003, 741001, 741003, 741004)");
    }

    MCEnvelope<BRProcess> Routing()
    {
        const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(ROUTING), Session());
        EXPECT_FALSE(theProcessE.IsNull());
        return theProcessE;
    }

    // Gives the process's own vector, not a copy, so a later call sees what a removal has changed.
    // The cast is unchecked: prmNameP has to name a field whose local value is a vector.
    static BRVectorMgrBase& Vector(BRProcess& prmProcess, const char* prmNameP)
    {
        const BRFieldEntry* theEntryP = prmProcess.FindField(prmNameP, false, false);
        EXPECT_NE(theEntryP, nullptr) << prmNameP;
        return *static_cast<BRVectorMgrBase*>(theEntryP->GetLocalValueBufP());
    }

    // The position of the block in OperationBlockList; -1 when it is not there.
    static int IndexOf(BRProcess& prmProcess, std::int32_t prmBlockID)
    {
        // The position holds only until the list changes. A test that removes several blocks has
        // to ask again before each removal.
        BRVectorMgrBase& theBlocks = Vector(prmProcess, BRProcess::OPERATION_BLOCK_LIST);
        for (int theIndex = 0; theIndex < theBlocks.GetElementCount(); ++theIndex) {
            MCEnvelope<BRAPIObj> theBlockE;
            theBlocks.GetElement(theBlockE, theIndex);
            if (theBlockE->GetID() == ID(prmBlockID))
                return theIndex;
        }
        return -1;
    }

    // The links held, as "pred-succ" by block code.
    static std::vector<std::string> Links(BRProcess& prmProcess)
    {
        std::vector<std::string> theLinks;
        BRVectorMgrBase& theVector = Vector(prmProcess, BRProcess::OB_PRED_SUCC_LIST);
        for (int theIndex = 0; theIndex < theVector.GetElementCount(); ++theIndex) {
            MCEnvelope<BRAPIObj> theElementE;
            theVector.GetElement(theElementE, theIndex);
            // The link's two block IDs are cut down to short numbers: 741001 and 741002 become
            // "1-2", the link from A to B. The order is that of the vector, and the tests compare
            // it exactly.
            const auto& theLink = static_cast<const BROprBlkSuccPred&>(*theElementE.GetPtr());
            theLinks.push_back(std::to_string(theLink.GetPredID().Value() - 741000) + "-"
                               + std::to_string(theLink.GetSuccID().Value() - 741000));
        }
        return theLinks;
    }

    static bool IsRecordedRemoved(BRProcess& prmProcess, std::int32_t prmBlockID)
    {
        // Leaving the list and being recorded as removed are two things: a block added new leaves
        // without a record. So this looks among the deleted elements and compares IDs.
        const auto& theRemoved = Vector(prmProcess, BRProcess::OPERATION_BLOCK_LIST).GetDeletedElements();
        return std::any_of(theRemoved.begin(), theRemoved.end(), [&](const MCEnvelope<BRAPIObj>& prmBlockE) {
            return prmBlockE->GetID() == ID(prmBlockID);
        });
    }


    // Blocks first, then links, one count to a line: "7\n3\n" is the untouched routing with its
    // seven blocks and three links.
    std::string StoredRows()
    {
        return Count("M_OPERATIONBLOCK", "PROCESSID = 741001") + Count("M_OPRBLKSUCCPRED", "PROCESSID = 741001");
    }
};

TEST_F(ProcessDeleteBlockTest, ABlockLeavesWithItsLinksAndNothingIsWrittenBeforeThePost)
{
    const MCEnvelope<BRProcess> theProcessE = Routing();
    // IndexOf answers -1 for a block that is not there, so the assertion keeps a bad index from
    // reaching the removal.
    const int theIndex = IndexOf(*theProcessE.GetPtr(), B);
    ASSERT_GE(theIndex, 0);
    // Held from before the removal, so that the block's own lists can still be read once the
    // process has let it go.
    const MCEnvelope<BROperationBlock> theBlockE = Block(B);
    // The name is in lower case on purpose of the check: the same list must be found as by
    // OPERATION_BLOCK_LIST, which the following lines read.
    ASSERT_TRUE(theProcessE->BRVectorDeleteElement("operationblocklist", theIndex)) << ErrorText(*theProcessE.GetPtr());
    EXPECT_EQ(IndexOf(*theProcessE.GetPtr(), B), -1);
    EXPECT_TRUE(IsRecordedRemoved(*theProcessE.GetPtr(), B)) << "its row goes with the post";
    EXPECT_EQ(Links(*theProcessE.GetPtr()), std::vector<std::string>{"3-4"});
    // B, block 2, stands in two of the three links, 1-2 and 2-3. Both must be recorded as removed,
    // while 3-4 does not touch it and stays.
    EXPECT_EQ(Vector(*theProcessE.GetPtr(), BRProcess::OB_PRED_SUCC_LIST).GetDeletedElements().size(), 2U)
        << "the stored links go with the post";
    // A successful removal sets this flag on the process. The refused and failed removals further
    // down must leave it unset.
    EXPECT_TRUE(theProcessE->GetValidateMO());
    // Starts at -1 so that the 0 expected below must come from the call and not from the initial
    // value.
    int theCount = -1;
    ASSERT_TRUE(theBlockE->BRVectorGetElementCount(BROperationBlock::OB_OPERATION_LIST, theCount));
    EXPECT_EQ(theCount, 0) << "the block's lists are emptied";
    EXPECT_EQ(StoredRows(), "7\n3\n");
}

// One refused removal: which block is asked for, and the number of the message that the process
// must then hold.
struct RefusalCase {
    const char* itsName;
    std::int32_t itsBlock;
    // Set in memory: the block is a member of an indivisible group.
    bool itsInGroup;
    int itsMessage;
};

// GoogleTest finds this overload through the parameter's type and prints its text for a failing
// case, instead of the bytes of the struct.
void PrintTo(const RefusalCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << "block " << prmCase.itsBlock << (prmCase.itsInGroup ? " in a group" : "");
}

// The first two blocks are not in ROUTING's list, so the process itself finds the reason. B is in
// the list, and its refusal carries a message number of BROperationBlock.
const RefusalCase theRefusalCases[] = {
    {"ABlockOfNoProcess", BlockLinkRoutingTest::X, false, BRProcess::MSG_BLOCK_NOT_IN_LIST},
    {"ABlockOfAnotherProcess", BlockLinkRoutingTest::OTHER_BLOCK, false, BRProcess::MSG_BLOCK_NOT_IN_LIST},
    {"AMemberOfAnIndivisibleGroup", BlockLinkRoutingTest::B, true, BROperationBlock::MSG_IN_INDIVISIBLE_GROUP},
};

// TEST_P needs a fixture that also has the parameter interface. Deriving from the plain fixture
// keeps its helpers and its three links.
class BlockRemovalRefusalTest : public ProcessDeleteBlockTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BlockRemovalRefusalTest, TheRefusalIsInTheProcessAndNothingChanges)
{
    const RefusalCase& theCase = GetParam();
    const MCEnvelope<BRProcess> theProcessE = Routing();
    ASSERT_EQ(Vector(*theProcessE.GetPtr(), BRProcess::OPERATION_BLOCK_LIST).GetElementCount(), 7);
    const MCEnvelope<BROperationBlock> theBlockE = Block(theCase.itsBlock);
    // Only the record in memory changes, and no group 741009 is stored here: an ID that is not
    // null is enough to make B a member. It works because Block(B) gives the same object that the
    // process's list holds.
    if (theCase.itsInGroup)
        theBlockE->Record().IndvisOprBlkID = ID(741009);
    // Asked by ID and not by index, since a block that is missing from the list has no index to
    // give.
    EXPECT_FALSE(theProcessE->DeleteOperationBlock(ID(theCase.itsBlock)));
    EXPECT_TRUE(HasMessage(*theProcessE.GetPtr(), theCase.itsMessage)) << ErrorText(*theProcessE.GetPtr());
    EXPECT_EQ(theProcessE->GetErrObj()->GetCode(), BRErrObj::RULE_VIOLATION);
    // A refusal must come before any link is touched. Both sides are checked: the three links are
    // still held, and none is recorded as removed.
    EXPECT_EQ(Links(*theProcessE.GetPtr()), (std::vector<std::string>{"1-2", "2-3", "3-4"}));
    EXPECT_TRUE(Vector(*theProcessE.GetPtr(), BRProcess::OB_PRED_SUCC_LIST).GetDeletedElements().empty());
    EXPECT_FALSE(theProcessE->GetValidateMO());
    EXPECT_EQ(Vector(*theProcessE.GetPtr(), BRProcess::OPERATION_BLOCK_LIST).GetElementCount(), 7);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Refusals, BlockRemovalRefusalTest, ::testing::ValuesIn(theRefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& prmInfo) { return prmInfo.param.itsName; });

// A database error while the block empties its lists leaves the block and
// its links in the process.
TEST_F(ProcessDeleteBlockTest, ADatabaseErrorKeepsTheBlock)
{
    const MCEnvelope<BRProcess> theProcessE = Routing();
    const int theIndex = IndexOf(*theProcessE.GetPtr(), B);
    ASSERT_GE(theIndex, 0);
    {
        // With M_OPRBLKSETUP renamed, the block cannot read its setups, and emptying its lists
        // ends in a database error instead of a refusal by rule.
        const RenamedTable theGone(Database(), *Session(), "M_OPRBLKSETUP");
        EXPECT_FALSE(theProcessE->BRVectorDeleteElement(BRProcess::OPERATION_BLOCK_LIST, theIndex));
        // Rolled back while theGone still lives, so the transaction of the failed statement has
        // ended before the destructor of theGone runs.
        Session()->Rollback();
    }
    // The code tells a database error from a refusal, which has RULE_VIOLATION.
    EXPECT_EQ(theProcessE->GetErrObj()->GetCode(), BRErrObj::ROW_GONE);
    EXPECT_NE(ErrorText(*theProcessE.GetPtr()), "");
    // The same index as before, not just some index: the block must not have been taken out and
    // put back at the end.
    EXPECT_EQ(IndexOf(*theProcessE.GetPtr(), B), theIndex);
    EXPECT_EQ(Links(*theProcessE.GetPtr()), (std::vector<std::string>{"1-2", "2-3", "3-4"}));
    EXPECT_FALSE(theProcessE->GetValidateMO());
}

TEST_F(ProcessDeleteBlockTest, AnIndexOutsideTheListRemovesNothing)
{
    const MCEnvelope<BRProcess> theProcessE = Routing();
    // The list has seven blocks at 0 to 6, so -1 and 7 are the nearest indexes outside it on
    // either side.
    for (const int theIndex : {-1, 7})
        EXPECT_FALSE(theProcessE->BRVectorDeleteElement(BRProcess::OPERATION_BLOCK_LIST, theIndex)) << theIndex;
    // A bad index is answered by false alone. Unlike a refusal it leaves no message in the
    // process, so a caller cannot count on finding a text.
    EXPECT_EQ(ErrorText(*theProcessE.GetPtr()), "");
    EXPECT_EQ(Vector(*theProcessE.GetPtr(), BRProcess::OPERATION_BLOCK_LIST).GetElementCount(), 7);
    EXPECT_FALSE(theProcessE->GetValidateMO());
}

TEST_F(ProcessDeleteBlockTest, ABlockLeavesItsAlternativeRoute)
{
    // Route 741001 gets B and C, route 741002 gets D. The rows are stored before the process is
    // loaded, so that its group and routes are read with them.
    Rows("INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES (741001, 741001, 'ALT', 1);"
         "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
         " (741001, 741001, 1, 1), (741002, 741001, 2, 0);"
         "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 741001 WHERE OPERATIONBLOCKID IN (741002, 741003);"
         "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 741002 WHERE OPERATIONBLOCKID = 741004");
    const MCEnvelope<BRProcess> theProcessE = Routing();
    MCEnvelope<BRAPIObj> theGroupE;
    ASSERT_TRUE(theProcessE->BRVectorGetElement(theGroupE, BRProcess::ALT_BLOCK_GROUP_LIST, 0));
    // The route objects are kept across the removal, so the later checks show that the routes in
    // memory have let the block go, without loading them again.
    const std::vector<MCEnvelope<BRAltBlockRoute>> theRoutes = MCEnvelope<BRAltBlockGroup>(theGroupE)->Routes();
    ASSERT_EQ(theRoutes.size(), 2U);
    const auto theCodes = [](BRAltBlockRoute& prmRoute) {
        std::vector<std::string> theCodes;
        for (const MCEnvelope<BROperationBlock>& theBlockE : prmRoute.Blocks())
            theCodes.emplace_back(theBlockE->Record().Code);
        // Sorted because the test asks which blocks a route holds, not in what order it lists
        // them.
        std::sort(theCodes.begin(), theCodes.end());
        return theCodes;
    };
    ASSERT_EQ(theCodes(*theRoutes[0].GetPtr()), (std::vector<std::string>{"B", "C"}));

    ASSERT_TRUE(theProcessE->BRVectorDeleteElement(BRProcess::OPERATION_BLOCK_LIST, IndexOf(*theProcessE.GetPtr(), C)))
        << ErrorText(*theProcessE.GetPtr());
    EXPECT_EQ(theCodes(*theRoutes[0].GetPtr()), std::vector<std::string>{"B"});
    EXPECT_EQ(theCodes(*theRoutes[1].GetPtr()), std::vector<std::string>{"D"}) << "the other route keeps its block";
    // The tie is cut from both ends: the route no longer lists C, and C no longer names the route.
    EXPECT_TRUE(Block(C)->Record().AltBlockRouteID.IsNull());
}

// A released member rejoins the list as an added element, but its row is
// stored: unlike a block added new, its removal is recorded.
TEST_F(ProcessDeleteBlockTest, AMemberReleasedFromItsGroupIsRecordedRemoved)
{
    // D and E become the members of one group, and a fourth link, D-E, is stored between them,
    // inside the group.
    Rows("INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (741001, 741001);"
         "UPDATE M_OPERATIONBLOCK SET INDVISOPRBLKID = 741001 WHERE OPERATIONBLOCKID IN (741004, 741005);"
         "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
         " (741004, 741001, 741004, 741005)");
    const MCEnvelope<BRProcess> theProcessE = Routing();
    // Removing the group from its list releases D and E into OperationBlockList. Nothing is
    // posted, so their rows still name group 741001.
    ASSERT_TRUE(theProcessE->BRVectorDeleteElement(BRProcess::INDIVISIBLE_LIST, 0)) << ErrorText(*theProcessE.GetPtr());
    const MCEnvelope<BROperationBlock> theMemberE = Block(E);
    // The released member remembers the group it came from and is marked for an update before its
    // delete. Both marks must be gone after its removal, as checked at the end.
    ASSERT_EQ(theMemberE->GetPrevIndvisOprBlkID().Value(), 741001);
    ASSERT_EQ(theMemberE->GetSpecialBehavior(), BRObjectMgr_UPDATE_BEFORE_DELETE);
    const MCEnvelope<BROperationBlock> theNewE = NewBlock("FRESH");
    ASSERT_TRUE(theProcessE->BRVectorAddElement(BRProcess::OPERATION_BLOCK_LIST, MCEnvelope<BRAPIObj>(theNewE)))
        << ErrorText(*theProcessE.GetPtr());

    // E is stored and must be recorded; FRESH has no row and must not be. The new block has an ID
    // before any post, so both can be looked up alike.
    for (const auto& [theBlockE, theRecorded] : {std::pair{theMemberE, true}, std::pair{theNewE, false}}) {
        const std::int32_t theID = theBlockE->GetID().Value();
        ASSERT_TRUE(theProcessE->BRVectorDeleteElement(BRProcess::OPERATION_BLOCK_LIST, IndexOf(*theProcessE.GetPtr(), theID)))
            << ErrorText(*theProcessE.GetPtr());
        EXPECT_EQ(IsRecordedRemoved(*theProcessE.GetPtr(), theID), theRecorded) << theBlockE->Record().Code;
    }
    EXPECT_TRUE(theMemberE->GetPrevIndvisOprBlkID().IsNull());
    EXPECT_EQ(theMemberE->GetSpecialBehavior(), BRObjectMgr_NORMAL);
    // Link 4-5 has left with E. The other three do not touch it and stay in their order.
    EXPECT_EQ(Links(*theProcessE.GetPtr()), (std::vector<std::string>{"1-2", "2-3", "3-4"}));
}

// The blocks do not keep a new process alive: let go, it is gone, and they,
// new or stored, know it.
TEST_F(ProcessDeleteBlockTest, ANewProcessLetGoWithItsBlocksIsGone)
{
    // Created outside the inner scope, so that the block outlives the process and can be asked
    // about it afterwards.
    const MCEnvelope<BROperationBlock> theNewE = NewBlock("LOOSE");
    {
        const MCEnvelope<BRProcess> theProcessE = NewProcess({A, B}, {{A, B}});
        ASSERT_TRUE(theProcessE->BRVectorAddElement(BRProcess::OPERATION_BLOCK_LIST, MCEnvelope<BRAPIObj>(theNewE)))
            << ErrorText(*theProcessE.GetPtr());
        ASSERT_EQ(theNewE->GetProcess().GetPtr(), theProcessE.GetPtr());
        // The block points to its process, yet the count stays at 1. If that pointer counted,
        // process and blocks would hold each other and the process would not go at the end of this
        // scope.
        EXPECT_EQ(theProcessE->GetUsageCount(), 1) << "only the test holds the process";
    }
    // The new process gave them its ID, none.
    for (const MCEnvelope<BROperationBlock>& theBlockE : {theNewE, Block(A), Block(B)})
        EXPECT_TRUE(theBlockE->GetProcess().IsNull()) << theBlockE->Record().Code;
}

} // namespace
