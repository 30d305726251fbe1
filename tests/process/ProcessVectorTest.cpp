// The structure vectors of a process: read once from the rows, blocks added
// with their ID at once, and the changes that are not available yet refused
// with their texts.
#include "BRProcess.h"
#include "MCOREexception.h"
#include "ProcessFixture.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the tests a stored process to load, blocks to add to it, and ways to read its lists. Lists
// are addressed by field name and elements by an index from zero.
class ProcessVectorTest : public ProcessTest {
protected:
    // Within a session repeated calls give the same object, so lists already read and blocks
    // already added stay with it.
    MCEnvelope<BRProcess> Baking() { return BRProcess::GetByID(ID(BAKING), Session()); }

    static int CountOf(BRAPIObj& prmOwner, const char* prmFieldP)
    {
        // Starting at -1 keeps a count that was never filled in apart from an empty list, which
        // gives 0.
        int theCount = -1;
        EXPECT_TRUE(prmOwner.BRVectorGetElementCount(prmFieldP, theCount)) << prmFieldP;
        return theCount;
    }
    static std::vector<std::string> Codes(const BRProcess::BlockList& prmBlocks)
    {
        // The codes keep the order of the list, so comparing them checks the order of the blocks
        // too.
        std::vector<std::string> theCodes;
        for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks)
            theCodes.emplace_back(theBlockE->Record().Code);
        return theCodes;
    }
    // A block that passes its own rules, as one a process adopts must.
    MCEnvelope<BROperationBlock> NewBlock(const char* prmCodeP)
    {
        // The block starts without ID or process; it gets both when a process adds it.
        const MCEnvelope<BROperationBlock> theBlockE(BROperationBlock::Create(Session()));
        EXPECT_TRUE(theBlockE->SetFieldValueAsString("Code", prmCodeP));
        EXPECT_TRUE(theBlockE->SetFieldValueAsString("Multiplier", "1"));
        EXPECT_TRUE(theBlockE->SetFieldValueAsString("MultiplierType", "0"));
        return theBlockE;
    }
};

// A process that was never stored still answers for all five lists: each call succeeds with a
// count of 0 and does not fail for lack of rows.
TEST_F(ProcessVectorTest, ANewProcessReadsNoElement)
{
    const MCEnvelope<BRProcess> theProcessE(BRProcess::Create(Session()));
    for (const char* theFieldP :
         {BRProcess::OPERATION_BLOCK_LIST, BRProcess::OB_PRED_SUCC_LIST, BRProcess::INDIVISIBLE_LIST,
          BRProcess::ALT_BLOCK_GROUP_LIST, BRProcess::INTERNAL_OB_LIST})
        EXPECT_EQ(CountOf(*theProcessE.GetPtr(), theFieldP), 0) << theFieldP;
}

TEST_F(ProcessVectorTest, TheBlocksAreReadWithTheirFieldsAndWithoutChangesForTheMOs)
{
    // The values are written before the process is loaded, since its lists are read just once.
    // XPOS 12 and YPOS 34 differ so that exchanged columns would show.
    Rows("UPDATE M_OPERATIONBLOCK SET PARENTOPRBLOCKID = 700001, XPOS = 12, YPOS = 34, MULTIPLIERTYPE = 1, "
         "DUPLICATEOPR = 1, COUNTPOINT = 1, MULTIPLIER = 2.5 WHERE OPERATIONBLOCKID = 700002");
    const MCEnvelope<BRProcess> theProcessE = Baking();
    ASSERT_EQ(CountOf(*theProcessE.GetPtr(), BRProcess::OPERATION_BLOCK_LIST), 2);
    BRProcess::BlockList theBlocks;
    theProcessE->GetAllOperationBlocks(theBlocks);
    EXPECT_EQ(Codes(theBlocks), (std::vector<std::string>{"MIX", "BAKE"}));
    // This refers to an object held by theBlocks, so the list must outlive it. Index 1 is BAKE
    // because the order was checked just above.
    const BROperationBlock& theBake = *theBlocks[1].GetPtr();
    const BROperationBlockStruct& theRecord = theBake.Record();
    EXPECT_EQ(theRecord.OperationBlockID.Value(), BAKE);
    EXPECT_EQ(theRecord.ProcessID.Value(), BAKING);
    EXPECT_EQ(theRecord.ParentOprBlockID.Value(), MIX);
    EXPECT_TRUE(theRecord.IndvisOprBlkID.IsNull());
    EXPECT_TRUE(theRecord.AltBlockRouteID.IsNull());
    EXPECT_DOUBLE_EQ(theRecord.Multiplier, 2.5);
    EXPECT_EQ(theRecord.XPos, 12);
    EXPECT_EQ(theRecord.YPos, 34);
    EXPECT_EQ(theRecord.MultiplierType, 1);
    EXPECT_EQ(theRecord.DuplicateOpr, 1);
    EXPECT_EQ(theRecord.CountPoint, 1);
    // Filling a block's fields from its row must not count as a change; otherwise merely loading a
    // process would mark its blocks as changed for the MOs.
    for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks)
        EXPECT_FALSE(theBlockE->GetEvalMO()) << theBlockE->Record().Code;
}

// The three structure lists are read together, whichever is asked first.
TEST_F(ProcessVectorTest, TheLinksAskedFirstReadTheBlocksInTheSamePass)
{
    const MCEnvelope<BRProcess> theProcessE = Baking();
    // Asking for the links, of which there are none, also reads the blocks. The row written next
    // comes too late, so the count stays at 2 and does not become 3.
    EXPECT_EQ(CountOf(*theProcessE.GetPtr(), BRProcess::OB_PRED_SUCC_LIST), 0);
    Rows("INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER) VALUES (700009, 700001, 'LATE', "
         "1)");
    EXPECT_EQ(CountOf(*theProcessE.GetPtr(), BRProcess::OPERATION_BLOCK_LIST), 2)
        << "read before the new row was written";
}

TEST_F(ProcessVectorTest, ABlockAddedHasItsIDAndItsProcessAtOnce)
{
    const MCEnvelope<BRProcess> theProcessE = Baking();
    const MCEnvelope<BROperationBlock> theBlockE = NewBlock("COOL");
    ASSERT_TRUE(theBlockE->GetID().IsNull());
    // The lower-case name reaches the same list as OPERATION_BLOCK_LIST, as the count of 3 below
    // shows.
    ASSERT_TRUE(theProcessE->BRVectorAddElement("operationblocklist", MCEnvelope<BRAPIObj>(theBlockE)))
        << ErrorText(*theProcessE.GetPtr());
    EXPECT_FALSE(theBlockE->GetID().IsNull()) << "an ID before the process is posted";
    EXPECT_EQ(theBlockE->Record().ProcessID.Value(), BAKING);
    // The link works both ways: the block answers with the very process object that adopted it,
    // not with a second one of the same ID.
    EXPECT_EQ(theBlockE->GetProcess().GetPtr(), theProcessE.GetPtr());
    // Adding a block marks the process as changed for its MOs, whereas the refused changes in the
    // tests below leave this flag off.
    EXPECT_TRUE(theProcessE->GetValidateMO());
    EXPECT_EQ(CountOf(*theProcessE.GetPtr(), BRProcess::OPERATION_BLOCK_LIST), 3);
    EXPECT_EQ(Count("M_OPERATIONBLOCK", "CODE = 'COOL'"), "0\n") << "written only with the process";
}

TEST_F(ProcessVectorTest, AnotherTypeOfElementIsNoBlock)
{
    const MCEnvelope<BRProcess> theProcessE = Baking();
    // A wrong element type throws instead of returning false, and it does so before the list or
    // the flag is touched.
    EXPECT_NE(ThrownText<MCException>([&] {
                  theProcessE->BRVectorAddElement(BRProcess::OPERATION_BLOCK_LIST, BRBOMItem::Create(Session()));
              }),
              "");
    EXPECT_EQ(CountOf(*theProcessE.GetPtr(), BRProcess::OPERATION_BLOCK_LIST), 2);
    EXPECT_FALSE(theProcessE->GetValidateMO());
}

TEST_F(ProcessVectorTest, RemovingABlockIsRefusedUntilItsLinksCanGoWithIt)
{
    const MCEnvelope<BRProcess> theProcessE = Baking();
    // With two blocks the valid indexes are 0 and 1, so 2 is just past the end. That call returns
    // false without a message, while the refusal of index 0 returns false with one. The
    // out-of-range call comes first because the error text must still be empty afterwards.
    EXPECT_FALSE(theProcessE->BRVectorDeleteElement(BRProcess::OPERATION_BLOCK_LIST, 2)) << "out of range";
    EXPECT_EQ(ErrorText(*theProcessE.GetPtr()), "");
    EXPECT_FALSE(theProcessE->BRVectorDeleteElement(BRProcess::OPERATION_BLOCK_LIST, 0));
    EXPECT_TRUE(HasMessage(*theProcessE.GetPtr(), BRProcess::MSG_BLOCK_REMOVAL_UNAVAILABLE))
        << ErrorText(*theProcessE.GetPtr());
    EXPECT_EQ(CountOf(*theProcessE.GetPtr(), BRProcess::OPERATION_BLOCK_LIST), 2);
    EXPECT_FALSE(theProcessE->GetValidateMO());
}

TEST_F(ProcessVectorTest, InternalOBListIsTheListOfAllBlocks)
{
    const MCEnvelope<BRProcess> theProcessE = Baking();
    BRProcess::BlockList theBlocks;
    theProcessE->GetAllOperationBlocks(theBlocks);
    ASSERT_EQ(CountOf(*theProcessE.GetPtr(), BRProcess::INTERNAL_OB_LIST), static_cast<int>(theBlocks.size()));
    for (std::size_t theIndex = 0; theIndex < theBlocks.size(); ++theIndex) {
        MCEnvelope<BRAPIObj> theElementE;
        ASSERT_TRUE(theProcessE->BRVectorGetElement(theElementE, "internaloblist", static_cast<int>(theIndex)));
        // Pointers are compared, since the internal list must give out the same objects and not
        // equal copies.
        EXPECT_EQ(theElementE.GetPtr(), theBlocks[theIndex].GetPtr());
    }
    MCEnvelope<BRAPIObj> thePastE;
    // An index equal to the size, or below zero, returns false and does not throw, so a caller may
    // loop until the first false.
    EXPECT_FALSE(
        theProcessE->BRVectorGetElement(thePastE, BRProcess::INTERNAL_OB_LIST, static_cast<int>(theBlocks.size())));
    EXPECT_FALSE(theProcessE->BRVectorGetElement(thePastE, BRProcess::INTERNAL_OB_LIST, -1));
}

// Read from memory, the routing is the process's own: a block changed
// through the copy is changed in the process.
TEST_F(ProcessVectorTest, TheRoutingInMemorySharesTheProcesssObjects)
{
    const MCEnvelope<BRProcess> theProcessE = Baking();
    BRVectorMgr<BROperationBlock> theBlocks;
    BRVectorMgrByName theLinks("OprBlkSuccPred");
    BRVectorMgrByName theGroups("IndvisOprBlk");
    // The last argument chooses the source: false takes the routing from memory, true asks for the
    // stored one.
    theProcessE->GetRouting(theBlocks, theLinks, theGroups, false);
    ASSERT_EQ(theBlocks.Elements().size(), 2U);
    BRProcess::BlockList theHeld;
    theProcessE->GetAllOperationBlocks(theHeld);
    EXPECT_EQ(theBlocks.Elements()[0].GetPtr(), theHeld[0].GetPtr());
    EXPECT_EQ(theBlocks.Elements()[1].GetPtr(), theHeld[1].GetPtr());

    BRVectorMgr<BROperationBlock> theStored;
    theProcessE->GetRouting(theStored, theLinks, theGroups, true);
    ASSERT_EQ(theStored.Elements().size(), 2U);
    // Even the stored routing gives back objects the session already holds, so changing a block
    // obtained this way changes the loaded process as well.
    EXPECT_EQ(theStored.Elements()[0].GetPtr(), theHeld[0].GetPtr()) << "the session's objects first";
}

} // namespace
