// What items reach through BOM lines: the process that owns a line, the
// line's row written under a condition, and the chains from an item's lines
// and alternates to the processes that use them.
#include "BRBOMAltItem.h"
#include "BRBOMItem.h"
#include "BRIterator.h"
#include "BRJoinIterator.h"
#include "BROperationBlock.h"
#include "BRProcess.h"
#include "DBTransaction.h"
#include "ProcessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each object gives one field, read by name, so the same helper serves codes, IDs and numbers.
// Sorting lets a test compare with a fixed list whatever order the rows came in. The order is that
// of text, so "10" would stand before "9" in an expected list.
template <class T>
std::vector<std::string> SortedCodes(const std::vector<MCEnvelope<T>>& prmObjects, const char* prmFieldP = "Code")
{
    std::vector<std::string> theCodes;
    for (const MCEnvelope<T>& theObjectE : prmObjects) {
        // Declared inside the loop, so the buffer starts empty for each object and no text of the
        // previous one carries over.
        char theText[256] = {};
        EXPECT_TRUE(theObjectE->GetFieldValueAsString(prmFieldP, theText, sizeof(theText)));
        theCodes.emplace_back(theText);
    }
    std::sort(theCodes.begin(), theCodes.end());
    return theCodes;
}

class BOMLineTest : public ProcessTest {
protected:
    // Runs a query for the one row with this ID and hands out the iterator's object. When no row
    // matches, Next fails and the caller gets an empty envelope, so the tests assert IsNull before
    // they use the line.
    MCEnvelope<BRBOMItem> Line(std::int32_t prmID)
    {
        BRIterator<BRBOMItem> theLines(Session());
        theLines.itsCondition = DBCondition("M_BOMITEM.BOMITEMID");
        theLines.itsCondition.EqualID(ID(prmID));
        return theLines.Next() ? *theLines : MCEnvelope<BRBOMItem>();
    }

    // A line without a process gives "none" instead of a null access, so one string comparison
    // covers both outcomes. The line itself must not be null.
    static std::string ProcessCode(const MCEnvelope<BRBOMItem>& prmLineE)
    {
        const MCEnvelope<BRProcess> theProcessE = prmLineE->GetProcess();
        return theProcessE.IsNull() ? "none" : theProcessE->Record().Code;
    }
};

// Two lines of different processes are read, so an answer that ignored the line's own block could
// not pass both checks.
TEST_F(BOMLineTest, GetProcessGivesTheProcessOfTheLinesBlock)
{
    const MCEnvelope<BRBOMItem> theBakedE = Line(BAKE_BREAD);
    ASSERT_FALSE(theBakedE.IsNull());
    EXPECT_EQ(ProcessCode(theBakedE), "BAKING");
    const MCEnvelope<BRBOMItem> theShapedE = Line(SHAPE_FLOUR);
    ASSERT_FALSE(theShapedE.IsNull());
    EXPECT_EQ(ProcessCode(theShapedE), "SHAPING");
    EXPECT_STREQ(theShapedE->GetOperationBlock()->Record().Code, "SHAPE");
}

// The line is only created in memory and never given a block ID, so there is nothing to look a
// block up by. Both calls must then give null rather than an error.
TEST_F(BOMLineTest, ALineOfNoStoredBlockHasNoProcess)
{
    const MCEnvelope<BRBOMItem> theLineE(BRBOMItem::Create(Session()));
    EXPECT_TRUE(theLineE->GetOperationBlock().IsNull());
    EXPECT_EQ(ProcessCode(theLineE), "none");
}

// Reaches the lines from the block's side, through its list, and not by a query of their own as
// Line does.
TEST_F(BOMLineTest, TheLinesOfABlockKnowTheirBlock)
{
    const MCEnvelope<BROperationBlock> theBlockE = BROperationBlock::GetByID(ID(MIX), Session());
    ASSERT_FALSE(theBlockE.IsNull());
    int theCount = 0;
    ASSERT_TRUE(theBlockE->BRVectorGetElementCount("BOMItemList", theCount));
    ASSERT_EQ(theCount, 2);
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        MCEnvelope<BRAPIObj> theElementE;
        ASSERT_TRUE(theBlockE->BRVectorGetElement(theElementE, "BOMItemList", theIndex));
        const MCEnvelope<BRBOMItem> theLineE(theElementE);
        // Compares the pointers, not the IDs: the line must lead back to the very block that holds
        // it, and a second object loaded for the same row would fail here.
        EXPECT_EQ(theLineE->GetOperationBlock().GetPtr(), theBlockE.GetPtr());
        EXPECT_EQ(ProcessCode(theLineE), "BAKING");
    }
}

TEST_F(BOMLineTest, TheAlternatesOfALineKnowTheirLine)
{
    const MCEnvelope<BRBOMItem> theLineE = Line(MIX_FLOUR);
    ASSERT_FALSE(theLineE.IsNull());
    int theCount = 0;
    ASSERT_TRUE(theLineE->BRVectorGetElementCount("BOMAltItemList", theCount));
    ASSERT_EQ(theCount, 2);
    std::vector<MCEnvelope<BRBOMAltItem>> theAlternates;
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        MCEnvelope<BRAPIObj> theElementE;
        ASSERT_TRUE(theLineE->BRVectorGetElement(theElementE, "BOMAltItemList", theIndex));
        // Kept beyond the loop because the checks on item IDs and priorities need the alternates
        // as a set.
        theAlternates.emplace_back(theElementE);
        EXPECT_EQ(theAlternates.back()->GetBOMItem().GetPtr(), theLineE.GetPtr());
    }
    // Each list is sorted by itself, so these two checks tell which item IDs and which priorities
    // occur, but not which priority goes with which item.
    EXPECT_EQ(SortedCodes(theAlternates, "ItemID"), (std::vector<std::string>{"700002", "700003"}));
    EXPECT_EQ(SortedCodes(theAlternates, "Priority"), (std::vector<std::string>{"1", "2"}));
    const MCEnvelope<BRBOMAltItem> theStrayE(BRBOMAltItem::Create(Session()));
    EXPECT_TRUE(theStrayE->GetBOMItem().IsNull()) << "an alternate of no line";
}

// A whole copy of an alternate carries its stored values and IDs, not its line.
TEST_F(BOMLineTest, AWholeCopyOfAnAlternateLeavesItsLineOut)
{
    const MCEnvelope<BRBOMItem> theLineE = Line(MIX_FLOUR);
    MCEnvelope<BRAPIObj> theElementE;
    ASSERT_TRUE(theLineE->BRVectorGetElement(theElementE, "BOMAltItemList", 0));
    const MCEnvelope<BRBOMAltItem> theAlternateE(theElementE);
    // The original has to hold its line first, otherwise the null owner of the copy below would
    // prove nothing.
    ASSERT_EQ(theAlternateE->GetOwnerLine(), theLineE.GetPtr());
    MCEnvelope<BRAPIObj> theCopyE;
    theAlternateE->GenericClone(theCopyE, true, MCEnvelope<BRAPIObj>(), true);
    const MCEnvelope<BRBOMAltItem> theCopyAltE(theCopyE);
    ASSERT_FALSE(theCopyAltE.IsNull());
    EXPECT_NE(theCopyAltE.GetPtr(), theAlternateE.GetPtr());
    EXPECT_EQ(theCopyAltE->GetID(), theAlternateE->GetID());
    EXPECT_EQ(theCopyAltE->GetItemID(), theAlternateE->GetItemID());
    EXPECT_EQ(theCopyAltE->GetPriority(), theAlternateE->GetPriority());
    // The owner pointer and the line are two different answers: the copy holds no pointer, yet
    // GetBOMItem still finds the line, because the copied BOMItemID names it.
    EXPECT_EQ(theCopyAltE->GetOwnerLine(), nullptr);
    EXPECT_EQ(theCopyAltE->GetBOMItem()->GetID(), ID(MIX_FLOUR)) << "its line found by BOMItemID";
}

TEST_F(BOMLineTest, PostUpdateWritesTheLineUnderTheCondition)
{
    const MCEnvelope<BRBOMItem> theLineE = BRBOMItem::GetByID(ID(MIX_YEAST), Session());
    ASSERT_FALSE(theLineE.IsNull());
    const double theQty = 0.75;
    ASSERT_TRUE(theLineE->SetBRFieldValue("Qty", &theQty));
    const SQLNullableLong theUnit(UNIT);
    ASSERT_TRUE(theLineE->SetBRFieldValue("UOMID", &theUnit));
    {
        // The inner block ends the transaction's scope before the final reads. Inside it the
        // stored quantity is still 0.5 after PostUpdate and changes to 0.75 only with Commit.
        DBTransaction theScope(Session());
        DBCondition theCondition("M_BOMITEM.BOMITEMID");
        theCondition.EqualID(ID(MIX_YEAST));
        EXPECT_TRUE(theLineE->PostUpdate(theCondition));
        EXPECT_EQ(Rows("SELECT QTY FROM M_BOMITEM WHERE BOMITEMID = 700002"), "0.5\n")
            << "written with the commit";
        ASSERT_TRUE(theScope.Commit());
    }
    // A range around 0.75 avoids an exact comparison of a floating-point column. The query names
    // no ID, so it would also show any other line that had received the new quantity.
    EXPECT_EQ(Rows("SELECT BOMITEMID FROM M_BOMITEM WHERE QTY > 0.74 AND QTY < 0.76"), "700002\n");
    EXPECT_EQ(Count("M_BOMITEM", "QTY = 2 AND BOMITEMID = 700001"), "1\n") << "the condition's line alone";
}

// As an item finds the processes of other items that use it.
TEST_F(BOMLineTest, AChainFromAnItemsLinesReachesTheProcessesThatUseIt)
{
    // Three queries are chained: lines of the item, the blocks of those lines, the processes of
    // those blocks. Each is passed to the next by address, so all of them stay in one scope until
    // the result is read, and only the last one is run.
    BRJoinIterator theLines{BRObjectType(BRBOMItem::OBJECT_NAME)};
    BRJoinIterator theBlocks{BRObjectType(BROperationBlock::OBJECT_NAME)};
    BRJoinIterator theProcesses{BRObjectType(BRProcess::OBJECT_NAME)};
    theLines = DBCondition("M_BOMITEM.ITEMID").EqualID(ID(FLOUR));
    theBlocks.SetJoinField(&theLines, "M_BOMITEM.OPERATIONBLOCKID", "M_OPERATIONBLOCK.OPERATIONBLOCKID");
    // Leaves out a process whose own item is flour, since the question is which other items use
    // it.
    theProcesses = DBCondition("M_PROCESS.ITEMID").NotEqualID(ID(FLOUR));
    theProcesses.SetJoinField(&theBlocks, "M_OPERATIONBLOCK.PROCESSID", "M_PROCESS.PROCESSID");
    std::vector<MCEnvelope<BRBaseObj>> theFound;
    EXPECT_TRUE(theProcesses.GetResultSet(theFound, Session()));
    // Flour is used by a line of the block MIX in BAKING and by the line SHAPE_FLOUR in SHAPING,
    // so the chain must end at these two, each listed once.
    EXPECT_EQ(SortedCodes(theFound), (std::vector<std::string>{"BAKING", "SHAPING"}));
}

// The same technique in one step: the condition on the alternates' item picks the rows of RYE, and
// their BOMITEMID leads to the lines. The line found is the one that can be replaced by rye,
// whatever item it carries itself.
TEST_F(BOMLineTest, AChainFromAnItemsAlternatesReachesTheirLines)
{
    BRJoinIterator theAlternates{BRObjectType(BRBOMAltItem::OBJECT_NAME)};
    BRJoinIterator theLines{BRObjectType(BRBOMItem::OBJECT_NAME)};
    theAlternates = DBCondition("M_BOMALTITEM.ITEMID").EqualID(ID(RYE));
    theLines.SetJoinField(&theAlternates, "M_BOMALTITEM.BOMITEMID", "M_BOMITEM.BOMITEMID");
    std::vector<MCEnvelope<BRAPIObj>> theFound;
    EXPECT_TRUE(theLines.GetResultSet(theFound, Session()));
    EXPECT_EQ(SortedCodes(theFound, "BOMItemID"), (std::vector<std::string>{"700001"}));
}

} // namespace
