// The structure queries of a process over the routing FLOW of BREAD: the
// parent block PACK with its micro-routing WRAP and LABEL, the block SIFT with
// a line of FLOUR effective in the first half of 2026 and an open line of
// YEAST, and the blocks LOOP1 and LOOP2 that name each other as parent.
#include "BRProcess.h"
#include "ProcessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Asks a process without any links for its blocks, parents, terminal blocks and BOM lines, and
// compares the answers with rows that SetUp inserts before loading it. Most tests first collect
// the blocks with GetAllOperationBlocks and, where lines are wanted, hand that list to
// GetAllBomItems together with a date. IDs and LineIDs reduce the results to numbers, which the
// tests sort where the order is not what they check.
class StructureTest : public ProcessTest {
protected:
    static constexpr std::int32_t FLOW = 700003;
    static constexpr std::int32_t PACK = 700010;
    static constexpr std::int32_t WRAP = 700011;
    static constexpr std::int32_t LABEL = 700012;
    static constexpr std::int32_t SIFT = 700013;
    static constexpr std::int32_t LOOP1 = 700014;
    static constexpr std::int32_t LOOP2 = 700015;
    // The BOM lines have their own table, so their ids may repeat those of PACK and WRAP. Both
    // lines belong to SIFT.
    static constexpr std::int32_t SIFT_FLOUR = 700010;
    static constexpr std::int32_t SIFT_YEAST = 700011;

    void SetUp() override
    {
        ProcessTest::SetUp();
        // LOOP1 names 700015 as its parent and LOOP2 names 700014, which closes a circle that any
        // walk up the parents has to survive. The line of YEAST has null dates and is therefore
        // open at both ends.
        Rows("INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY, "
             "DEFAULTRANGE, ASPECTRATIO) VALUES (700003, 700004, 'FLOW', 6, 0, 1, 0, 0, 100);INSERT INTO "
             "M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, PARENTOPRBLOCKID) VALUES (700010, "
             "700003, 'PACK', 1, NULL), (700011, 700003, 'WRAP', 1, 700010), (700012, 700003, 'LABEL', 1, 700010), "
             "(700013, 700003, 'SIFT', 1, NULL), (700014, 700003, 'LOOP1', 1, 700015), (700015, 700003, 'LOOP2', 1, "
             "700014);INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, "
             "BOMITEMTYPE, CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE, EFFECSTARTDATE, EFFECENDDATE) VALUES "
             "(700010, 700001, 700001, 700013, 1, 100, 0, 0, 1, 0, 0, '2026-01-01 00:00:00', '2026-06-30 00:00:00'), "
             "(700011, 700001, 700002, 700013, 1, 100, 0, 0, 1, 0, 0, NULL, NULL)");
        itsFlowE = BRProcess::GetByID(ID(FLOW), Session());
        ASSERT_FALSE(itsFlowE.IsNull());
    }

    static std::vector<std::int32_t> IDs(const BRProcess::BlockList& prmBlocks)
    {
        std::vector<std::int32_t> theIDs;
        for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks)
            theIDs.push_back(theBlockE.IsNull() ? -1 : theBlockE->GetID().Value());
        return theIDs;
    }
    static std::vector<std::int32_t> LineIDs(const BRProcess::BOMItemList& prmLines)
    {
        std::vector<std::int32_t> theIDs;
        for (const MCEnvelope<BRBOMItem>& theLineE : prmLines)
            theIDs.push_back(theLineE->GetID().Value());
        return theIDs;
    }
    // The date starts at 0, so a read that fails without writing leaves a value that the later
    // check against 0 catches.
    static std::time_t DateOf(BRAPIObj& prmLine, const char* prmFieldP)
    {
        std::time_t theDate = 0;
        EXPECT_TRUE(prmLine.GetBRFieldValue(prmFieldP, &theDate, static_cast<int>(sizeof(theDate))));
        return theDate;
    }

    MCEnvelope<BRProcess> itsFlowE;
};

TEST_F(StructureTest, AllBlocksAreTheBlocksOfTheProcessInTheirOrder)
{
    BRProcess::BlockList theBlocks;
    itsFlowE->GetAllOperationBlocks(theBlocks);
    std::vector<std::int32_t> theIDs = IDs(theBlocks);
    std::sort(theIDs.begin(), theIDs.end());
    EXPECT_EQ(theIDs, (std::vector<std::int32_t>{PACK, WRAP, LABEL, SIFT, LOOP1, LOOP2}));
    // The lists of the two calls are compared unsorted, so the order must repeat as well as the
    // contents.
    BRProcess::BlockList theAgain;
    itsFlowE->GetAllOperationBlocks(theAgain);
    EXPECT_EQ(IDs(theAgain), IDs(theBlocks)) << "the same list each time";
}

TEST_F(StructureTest, AParentIsABlockThatAnotherBlockNames)
{
    // PACK and SIFT have a null parent, yet a null id must not match them and pass for a parent.
    EXPECT_FALSE(itsFlowE->IsParentOB(SQLNullableLong()));
    EXPECT_TRUE(itsFlowE->IsParentOB(ID(PACK)));
    EXPECT_FALSE(itsFlowE->IsParentOB(ID(WRAP)));
    EXPECT_FALSE(itsFlowE->IsParentOB(ID(SIFT)));
}

// Without links every block ends the routing; a block of a micro-routing
// does so as its parent does, and parents that name each other end the walk.
TEST_F(StructureTest, WithoutLinksEveryBlockIsTerminal)
{
    BRProcess::BlockList theBlocks;
    itsFlowE->GetAllOperationBlocks(theBlocks);
    for (const std::int32_t theBlock : {PACK, WRAP, LABEL, SIFT, LOOP1, LOOP2})
        EXPECT_TRUE(itsFlowE->IsTerminal(ID(theBlock))) << theBlock;
    EXPECT_EQ(itsFlowE->GetNumberOfPred(ID(SIFT)), 0);
    EXPECT_EQ(itsFlowE->GetNumberOfSucc(ID(SIFT)), 0);
}

TEST_F(StructureTest, TheLinesOfTheBlocksAreThoseEffectiveAtTheDate)
{
    BRProcess::BlockList theBlocks;
    itsFlowE->GetAllOperationBlocks(theBlocks);
    BRProcess::BOMItemList theLines;
    // The date 0 switches the date filter off: the line of FLOUR is returned although its period
    // begins long after time 0.
    itsFlowE->GetAllBomItems(theLines, theBlocks, 0);
    std::vector<std::int32_t> theIDs = LineIDs(theLines);
    std::sort(theIDs.begin(), theIDs.end());
    ASSERT_EQ(theIDs, (std::vector<std::int32_t>{SIFT_FLOUR, SIFT_YEAST}));
    // The order of the lines is not assumed, so FLOUR is picked by its id. Its bounds are then
    // read from the line itself, which spares the test any assumption about the time zone.
    const MCEnvelope<BRBOMItem> theFlourE = theLines[0]->GetID().Value() == SIFT_FLOUR ? theLines[0] : theLines[1];
    const std::time_t theStart = DateOf(*theFlourE.GetPtr(), "EffecStartDate");
    const std::time_t theEnd = DateOf(*theFlourE.GetPtr(), "EffecEndDate");
    ASSERT_LT(0, theStart);
    ASSERT_LT(theStart, theEnd);
    struct Case {
        std::time_t itsDate;
        std::vector<std::int32_t> itsLines;
    };
    // Both bounds are inclusive. One second before the start or one second after the end leaves
    // only YEAST, and as the end is midnight at the start of 30 June, FLOUR is already gone for
    // the rest of that day. Each call must also replace the contents of theLines, or the lines of
    // the previous case would remain.
    for (const Case& theCase : {Case{theStart, {SIFT_FLOUR, SIFT_YEAST}}, Case{theStart - 1, {SIFT_YEAST}},
                                Case{theEnd, {SIFT_FLOUR, SIFT_YEAST}}, Case{theEnd + 1, {SIFT_YEAST}}}) {
        itsFlowE->GetAllBomItems(theLines, theBlocks, theCase.itsDate);
        theIDs = LineIDs(theLines);
        std::sort(theIDs.begin(), theIDs.end());
        EXPECT_EQ(theIDs, theCase.itsLines) << theCase.itsDate - theStart;
    }
}

// Gives one line of SIFT the block id of LOOP1 and then collects the lines again. Both must come
// back with the id of SIFT, so the stamp follows the block whose list holds the line and not the
// value stored in it before.
TEST_F(StructureTest, EachLineIsStampedWithItsBlock)
{
    const MCEnvelope<BROperationBlock> theSiftE = itsFlowE->FindOpBlock(ID(SIFT));
    ASSERT_FALSE(theSiftE.IsNull());
    MCEnvelope<BRAPIObj> theStrayE;
    ASSERT_TRUE(theSiftE->BRVectorGetElement(theStrayE, BROperationBlock::BOM_ITEM_LIST, 0));
    const SQLNullableLong theOther(LOOP1);
    ASSERT_TRUE(theStrayE->SetBRFieldValue("OperationBlockID", &theOther));
    BRProcess::BOMItemList theLines;
    itsFlowE->GetAllBomItems(theLines, BRProcess::BlockList{theSiftE}, 0);
    ASSERT_EQ(theLines.size(), 2U);
    for (const MCEnvelope<BRBOMItem>& theLineE : theLines) {
        SQLNullableLong theBlockID;
        ASSERT_TRUE(theLineE->GetBRFieldValue("OperationBlockID", &theBlockID, static_cast<int>(sizeof(theBlockID))));
        EXPECT_EQ(theBlockID.Value(), SIFT);
    }
}

TEST_F(StructureTest, ABlockIsFoundByItsID)
{
    const MCEnvelope<BROperationBlock> theWrapE = itsFlowE->FindOpBlock(ID(WRAP));
    ASSERT_FALSE(theWrapE.IsNull());
    EXPECT_STREQ(theWrapE->Record().Code, "WRAP");
    // The search is limited to the blocks of this process, and an id it does not find gives a null
    // envelope.
    EXPECT_TRUE(itsFlowE->FindOpBlock(ID(MIX)).IsNull()) << "a block of another process";
    EXPECT_TRUE(itsFlowE->FindOpBlock(ID(799999)).IsNull());
}

// With no predecessor and no successor the chain has nowhere to go, but the block asked for is
// still part of the result, so the list is not empty.
TEST_F(StructureTest, AnUnlinkedBlockFormsAGroupAlone)
{
    BRProcess::BlockList theMembers;
    itsFlowE->GetPotentialGroupMembers(theMembers, ID(SIFT));
    EXPECT_EQ(IDs(theMembers), (std::vector<std::int32_t>{SIFT}));
}

} // namespace
