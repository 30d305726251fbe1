// What a process's save writes besides its row: the item made for a process
// without one, the production line, the kept fields, the new blocks and
// links, the percentages carried to the MOs' consumptions and the count
// points of micro-routings.
#include "BRIndvisOprBlk.h"
#include "BROprBlkOpr.h"
#include "DBMessage.h"
#include "ProcessPostFixture.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class ProcessPostWritesTest : public ProcessPostTest {
protected:
    // One line per production, with the quantity times ten as a whole number: 1 reads as 10 and
    // 1.5 would read as 15, whatever way the database prints decimals. A block without production
    // gives an empty string.
    std::string ProductionLinesOf(std::int32_t prmBlockID)
    {
        return Rows("SELECT ITEMID, UOMID, CAST(QTY * 10 AS INTEGER) FROM M_BOMITEM WHERE BOMITEMTYPE = 1 AND OPERATIONBLOCKID = "
                    + std::to_string(prmBlockID));
    }
};

// A failed post leaves the process in memory unvalidated and without a count
// of its blocks; the stored row keeps both, and a reload reads them again.
TEST_F(ProcessPostWritesTest, AFailedPostLeavesTheCountAndValidationAtZeroInMemoryOnly)
{
    // The row starts with values other than 0, so that the zeros expected in memory can only come
    // from the failed post.
    Rows("UPDATE M_PROCESS SET VALIDATED = 1, OPRCOUNT = 2 WHERE PROCESSID = 700001");
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    ASSERT_EQ(theBakingE->Record().Validated, 1);
    // The quote in the code is the only change, and the post is expected to fail on it.
    std::strcpy(theBakingE->Record().Code, "BAK'ING");
    EXPECT_FALSE(Posted(*theBakingE.GetPtr()));
    EXPECT_EQ(theBakingE->Record().OprCount, 0);
    EXPECT_EQ(theBakingE->Record().Validated, 0);
    EXPECT_EQ(Rows("SELECT OPRCOUNT, VALIDATED FROM M_PROCESS WHERE PROCESSID = 700001"), "2|1\n");
    // A connection of its own makes the reload read the stored row and not the object this session
    // still holds. It is declared before the reloaded process and so outlives it.
    const std::unique_ptr<DatabaseConnection> theReaderP = Database().Connect(false);
    const MCEnvelope<BRProcess> theReloadedE = BRProcess::GetByID(ID(BAKING), theReaderP.get());
    ASSERT_FALSE(theReloadedE.IsNull());
    EXPECT_EQ(theReloadedE->Record().OprCount, 2);
    EXPECT_EQ(theReloadedE->Record().Validated, 1);
    theReaderP->Rollback();
}

TEST_F(ProcessPostWritesTest, AStoredProcessKeepsItsCountsAndValidation)
{
    // Posted without a change. The fixture stores the count 2 and validation 0, so the 1 expected
    // below is set by the save itself once the routing has passed.
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    EXPECT_EQ(Rows("SELECT OPRCOUNT, VALIDATED FROM M_PROCESS WHERE PROCESSID = 700001"), "2|1\n");
    EXPECT_EQ(ProductionLinesOf(BAKE), "700004|700001|10\n") << "its production line stays the only one";
    EXPECT_EQ(Rows("SELECT PROCESSID FROM M_ITEM WHERE ITEMID = 700004"), "700001\n")
        << "an item without default process takes the validated one";
}

TEST_F(ProcessPostWritesTest, ANewProcessIsWrittenWithItsBlocksLinksAndProductionLine)
{
    const MCEnvelope<BRProcess> theProcessE = NewProcess("PPROLLS", BUN);
    const MCEnvelope<BROperationBlock> theShapeE = AddBlock(*theProcessE.GetPtr(), "PPSHAPE");
    const MCEnvelope<BROperationBlock> theBakeE = AddBlock(*theProcessE.GetPtr(), "PPBAKE");
    // The link is made from IDs the blocks already have before the save; the query below finds the
    // same IDs in the stored link.
    AddLink(*theProcessE.GetPtr(), theShapeE->GetID(), theBakeE->GetID());
    ASSERT_TRUE(Posted(*theProcessE.GetPtr())) << ErrorText(*theProcessE.GetPtr());
    const std::string theID = std::to_string(theProcessE->GetID().Value());
    EXPECT_EQ(Rows("SELECT ITEMID, OPRCOUNT, VALIDATED FROM M_PROCESS WHERE PROCESSID = " + theID), "745002|2|1\n");
    EXPECT_EQ(Count("M_OPERATIONBLOCK", "PROCESSID = " + theID), "2\n");
    // Two of the four rows are the fixture's, for MIX and BAKE; the other two belong to the new
    // blocks.
    EXPECT_EQ(Count("M_OPRBLKOPR", "OPERATIONID = 745001"), "4\n") << "each new block with its operation";
    EXPECT_EQ(Rows("SELECT OPRBLKPREDID, OPRBLKSUCCID FROM M_OPRBLKSUCCPRED WHERE PROCESSID = " + theID),
              std::to_string(theShapeE->GetID().Value()) + "|" + std::to_string(theBakeE->GetID().Value()) + "\n");
    EXPECT_EQ(ProductionLinesOf(theBakeE->GetID().Value()), "745002|700001|10\n")
        << "the terminal block makes one of the item in its unit";
    EXPECT_EQ(ProductionLinesOf(theShapeE->GetID().Value()), "");
    EXPECT_EQ(Rows("SELECT PROCESSID FROM M_ITEM WHERE ITEMID = 745002"), theID + "\n");
}

TEST_F(ProcessPostWritesTest, ARoutingWithoutProductionGetsItOnItsTerminalBlock)
{
    // Takes away the only production of BREAD, the line on BAKE. The save has to write it again on
    // the block no other follows, and not on MIX.
    Rows("DELETE FROM M_BOMITEM WHERE BOMITEMID = 700003");
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    EXPECT_EQ(ProductionLinesOf(BAKE), "700004|700001|10\n");
    EXPECT_EQ(ProductionLinesOf(MIX), "");
}

TEST_F(ProcessPostWritesTest, AProductionBeforeTheEndIsOnlyWarnedAbout)
{
    // Moves the production line from BAKE to MIX, so the routing still has exactly one production
    // but not on its last block.
    Rows("UPDATE M_BOMITEM SET OPERATIONBLOCKID = 700001 WHERE BOMITEMID = 700003");
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    // The texts are joined so that the checks depend on neither the number of warnings nor their
    // order.
    std::string theWarnings;
    for (DBMessage* theWarningP : theBakingE->GetWarnings())
        theWarnings += theWarningP->GetText();
    EXPECT_NE(theWarnings.find("[207077]"), std::string::npos) << theWarnings;
    EXPECT_NE(theWarnings.find("BAKING"), std::string::npos) << theWarnings;
    EXPECT_EQ(ProductionLinesOf(MIX), "700004|700001|10\n");
    EXPECT_EQ(ProductionLinesOf(BAKE), "") << "no second production";
}

TEST_F(ProcessPostWritesTest, ARoutingNotToBeValidatedIsStoredAsNotValidated)
{
    // MIX loses its operation, which a validated routing would be refused for. With validation off
    // the save passes, and the blocks are still counted: 2.
    Rows("DELETE FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = 700001");
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    const std::int32_t theFalse = 0;
    ASSERT_TRUE(theBakingE->SetBRFieldValue("ValidateRouting", &theFalse));
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    EXPECT_EQ(Rows("SELECT OPRCOUNT, VALIDATED FROM M_PROCESS WHERE PROCESSID = 700001"), "2|0\n");
    // A lone line break is one row whose column is null: BREAD is there but has no default
    // process.
    EXPECT_EQ(Rows("SELECT PROCESSID FROM M_ITEM WHERE ITEMID = 700004"), "\n")
        << "an item takes no process as default that is not validated";
}

TEST_F(ProcessPostWritesTest, ANewProcessWithoutItemGetsAnItemMadeForIt)
{
    SetParameter(SysParamNumber("MOD_CreateProcessItem"), "1");
    SetParameter(SysParamNumber("MOD_NewItemUOM"), "KG");
    // Occupies the code PPMADE, so the item made for the process has to take another one,
    // PPMADE-1.
    Rows("INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (745003, 700001, 'PPMADE', 0)");
    const MCEnvelope<BRProcess> theProcessE = NewProcess("PPMADE", INV_ID);
    const MCEnvelope<BROperationBlock> theBlockE = AddBlock(*theProcessE.GetPtr(), "PPKNEAD");
    ASSERT_TRUE(Posted(*theProcessE.GetPtr())) << ErrorText(*theProcessE.GetPtr());
    const std::string theID = std::to_string(theProcessE->GetID().Value());
    // The result ends in a line break, which is cut off wherever the ID goes into a query or an
    // expected row.
    const std::string theItemID = Rows("SELECT ITEMID FROM M_PROCESS WHERE PROCESSID = " + theID);
    EXPECT_EQ(Rows("SELECT CODE, RCMTYPE, UOMID, PROCESSID FROM M_ITEM WHERE ITEMID = "
                   + theItemID.substr(0, theItemID.size() - 1)),
              "PPMADE-1|2|745001|" + theID + "\n")
        << "the code of the process, made unique";
    // The item written above has no description, so the one row counted is the item the save made.
    EXPECT_EQ(Count("M_ITEM", "CODE LIKE 'PPMADE%' AND DESCRIPTION IS NOT NULL AND DESCRIPTION <> ''"), "1\n");
    EXPECT_EQ(Rows("SELECT ITEMID, UOMID, CAST(QTY * 10 AS INTEGER) FROM M_BOMITEM WHERE BOMITEMTYPE = 1 AND OPERATIONBLOCKID = "
                   + std::to_string(theBlockE->GetID().Value())),
              theItemID.substr(0, theItemID.size() - 1) + "|745001|10\n")
        << "the only block produces the new item";
}

TEST_F(ProcessPostWritesTest, ANewPercentageOfAConsumedLineReachesTheMOsConsumptions)
{
    WriteMO();
    // Three transactions on one step of MIX, each at 100 percent. The second differs from the
    // first in its item, YEAST, and the third in its type, so each shows one condition that keeps
    // a row from being changed.
    Rows("INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID) VALUES (745001, 745001, 700001);"
         "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, MOSTEPID, MOID, QTY, PCTREQUIRED, TRANSACTIONTYPE,"
         " MULQTYUOM) VALUES (745001, 700001, 700001, 745001, 745001, 4, 100, 5, 1),"
         " (745002, 700002, 700001, 745001, 745001, 1, 100, 5, 1), (745003, 700001, 700001, 745001, 745001, 4, 100, 6, 1)");
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    // MIX is fetched by its ID and not from BAKING's list. The test therefore relies on the
    // session handing out the same block that BAKING saves; a separate copy would lose the new
    // percentage.
    const MCEnvelope<BROperationBlock> theMixE = BROperationBlock::GetByID(ID(MIX), Session());
    MCEnvelope<BRAPIObj> theFlourE;
    // Element 0 is taken to be the line of FLOUR. Were it YEAST, transaction 745002 would change
    // instead and the check below would fail.
    ASSERT_TRUE(theMixE->BRVectorGetElement(theFlourE, BROperationBlock::BOM_ITEM_LIST, 0));
    ASSERT_TRUE(theFlourE->SetFieldValueAsString("PctRequired", "60"));
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    EXPECT_EQ(Rows("SELECT TRANSACTIONID, PCTREQUIRED FROM M_TRANSACTION WHERE MOSTEPID = 745001 ORDER BY TRANSACTIONID"),
              "745001|60\n745002|100\n745003|100\n")
        << "only the to-consume transaction of the line's item";
}

TEST_F(ProcessPostWritesTest, TheFirstBlocksOfTheMicroRoutingOfACountPointBecomeCountPoints)
{
    // Set before BAKING is loaded, so that the parent of the two new blocks is a count point when
    // the save looks at them.
    Rows("UPDATE M_OPERATIONBLOCK SET COUNTPOINT = 1 WHERE OPERATIONBLOCKID = 700002");
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    const MCEnvelope<BROperationBlock> theFirstE = AddBlock(*theBakingE.GetPtr(), "PPHEAT", true, BAKE);
    const MCEnvelope<BROperationBlock> theNextE = AddBlock(*theBakingE.GetPtr(), "PPBROWN", true, BAKE);
    // The link makes PPHEAT the first and PPBROWN the last block under BAKE. PPHEAT takes over the
    // count point, and PPBROWN the production line.
    AddLink(*theBakingE.GetPtr(), theFirstE->GetID(), theNextE->GetID());
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    EXPECT_EQ(Rows("SELECT CODE, COUNTPOINT FROM M_OPERATIONBLOCK WHERE PROCESSID = 700001 AND CODE LIKE 'PP%'"
                   " ORDER BY CODE DESC"),
              "PPHEAT|1\nPPBROWN|0\n");
    // MIX, BAKE and the two new blocks: a parent counts along with the blocks below it.
    EXPECT_EQ(Rows("SELECT OPRCOUNT FROM M_PROCESS WHERE PROCESSID = 700001"), "4\n");
    EXPECT_EQ(ProductionLinesOf(BAKE), "") << "the parent's lines went down to its micro-routing";
    EXPECT_EQ(ProductionLinesOf(theNextE->GetID().Value()), "700004|700001|10\n");
}

TEST_F(ProcessPostWritesTest, AnIndivisibleGroupIsWrittenWithItsMembers)
{
    const MCEnvelope<BRProcess> theProcessE = NewProcess("PPGROUPED", BUN);
    const MCEnvelope<BRAPIObj> theGroupE = BRIndvisOprBlk::Create(Session());
    ASSERT_TRUE(theProcessE->BRVectorAddElement(BRProcess::INDIVISIBLE_LIST, theGroupE)) << ErrorText(*theProcessE.GetPtr());
    // Keeps hold of the members, whose IDs are needed for the link and for the production check.
    std::vector<MCEnvelope<BROperationBlock>> theMembers;
    for (const char* theCodeP : {"PPROLL", "PPFOLD"}) {
        // Built by hand because AddBlock would put the block into the process's own list, while a
        // member has to go into the group's. The operation is added as a row for the same reason
        // as there: without one, a validated routing is refused.
        const MCEnvelope<BROperationBlock> theBlockE(BROperationBlock::Create(Session()));
        ASSERT_TRUE(theBlockE->SetFieldValueAsString("Code", theCodeP));
        ASSERT_TRUE(theBlockE->SetFieldValueAsString("Multiplier", "1"));
        ASSERT_TRUE(theBlockE->SetFieldValueAsString("MultiplierType", "0"));
        const MCEnvelope<BRAPIObj> theRowE = BROprBlkOpr::Create(Session());
        const SQLNullableLong theOperationID(MIXING);
        const std::int32_t thePriority = 1;
        ASSERT_TRUE(theRowE->SetBRFieldValue("OperationID", &theOperationID));
        ASSERT_TRUE(theRowE->SetBRFieldValue("Priority", &thePriority));
        ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, theRowE))
            << ErrorText(*theBlockE.GetPtr());
        ASSERT_TRUE(theGroupE->BRVectorAddElement(BRIndvisOprBlk::MEMBER_LIST, MCEnvelope<BRAPIObj>(theBlockE)))
            << static_cast<BRIndvisOprBlk&>(*theGroupE.GetPtr()).GetErrObj()->GetText();
        // PPROLL becomes element 0 and PPFOLD element 1, so the link below makes PPFOLD the
        // terminal block, where the production line is expected.
        theMembers.push_back(theBlockE);
    }
    AddLink(*theProcessE.GetPtr(), theMembers[0]->GetID(), theMembers[1]->GetID());
    ASSERT_TRUE(Posted(*theProcessE.GetPtr())) << ErrorText(*theProcessE.GetPtr());
    const std::string theID = std::to_string(theProcessE->GetID().Value());
    const std::string theGroupID = std::to_string(theGroupE->GetID().Value());
    // Neither block was added to the process directly, so the count of 2 shows that the save
    // reaches the members through their group.
    EXPECT_EQ(Rows("SELECT OPRCOUNT, VALIDATED FROM M_PROCESS WHERE PROCESSID = " + theID), "2|1\n")
        << "the members count";
    EXPECT_EQ(Rows("SELECT PROCESSID FROM M_INDVISOPRBLK WHERE INDVISOPRBLKID = " + theGroupID), theID + "\n");
    // Both rows carry the process's ID and the group's, although the test set neither on a block.
    // Sorted by code, PPFOLD comes before PPROLL.
    EXPECT_EQ(Rows("SELECT CODE, INDVISOPRBLKID FROM M_OPERATIONBLOCK WHERE PROCESSID = " + theID + " ORDER BY CODE"),
              "PPFOLD|" + theGroupID + "\nPPROLL|" + theGroupID + "\n");
    EXPECT_EQ(ProductionLinesOf(theMembers[1]->GetID().Value()), "745002|700001|10\n");
}

TEST_F(ProcessPostWritesTest, ARemovedLinkLeavesItsRow)
{
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    const std::int32_t theFalse = 0;
    // Without the link MIX and BAKE stand apart and the routing has two ends, so it is saved
    // without validation.
    ASSERT_TRUE(theBakingE->SetBRFieldValue("ValidateRouting", &theFalse));
    ASSERT_TRUE(theBakingE->BRVectorDeleteElement(BRProcess::OB_PRED_SUCC_LIST, 0)) << ErrorText(*theBakingE.GetPtr());
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    // Taking the link out of the list deletes its stored row, while both blocks it joined stay.
    EXPECT_EQ(Count("M_OPRBLKSUCCPRED", "PROCESSID = 700001"), "0\n");
    EXPECT_EQ(Count("M_OPERATIONBLOCK", "PROCESSID = 700001"), "2\n");
}

TEST_F(ProcessPostWritesTest, AnEmptiedNoteLeavesItsRow)
{
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    // An empty text stands for no note: the save deletes the note's row and clears the reference
    // in the process, which the two checks below look at separately.
    theBakingE->Note().SetText("", Session());
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    EXPECT_EQ(Count("M_NOTE", "NOTEID = 700001"), "0\n");
    EXPECT_EQ(Rows("SELECT NOTEID FROM M_PROCESS WHERE PROCESSID = 700001"), "\n");
    EXPECT_EQ(Count("M_NOTE", "NOTEID = 700002"), "1\n") << "the note of MIX stays";
}

TEST_F(ProcessPostWritesTest, AStoredLinkIsNeverChangedInPlace)
{
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    MCEnvelope<BRAPIObj> theLinkE;
    ASSERT_TRUE(theBakingE->BRVectorGetElement(theLinkE, BRProcess::OB_PRED_SUCC_LIST, 0));
    // SHAPE is a stored block, but of SHAPING, so the changed link would reach into another
    // process.
    const SQLNullableLong theShape(SHAPE);
    ASSERT_TRUE(theLinkE->SetBRFieldValue("OprBlkPredID", &theShape));
    EXPECT_FALSE(Posted(*theBakingE.GetPtr()));
    // The test fixes no particular message, only that the refusal gives a reason and that the
    // stored link still runs from MIX to BAKE.
    EXPECT_NE(ErrorText(*theBakingE.GetPtr()), "");
    EXPECT_EQ(Rows("SELECT OPRBLKPREDID, OPRBLKSUCCID FROM M_OPRBLKSUCCPRED WHERE PROCESSID = 700001"),
              "700001|700002\n");
}

} // namespace
