// The MRP-load record caches: the look-up by ID, the conversions into
// business objects, and the readers, which take their database path while
// the MRP-load flag is false, its only value.
#include "BRBOMAltItem.h"
#include "BRItem.h"
#include "BRMRPLoad.h"
#include "BROperation.h"
#include "BRProcess.h"
#include "MCOREdouble.h"
#include "MCOREexception.h"
#include "ProcessFixture.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps two pieces of process-wide state from leaking between tests: the started flag of MCDouble,
// under which the snapped quantities are expected, and the MRP process list.
class MrpCacheTest : public ProcessTest {
protected:
    void SetUp() override
    {
        ProcessTest::SetUp();
        // The former state is saved before it is changed, so TearDown gives back what it found and
        // not a fixed value.
        itsWasStarted = MCDouble::IsStarted();
        MCDouble::SetStarted(true);
    }
    void TearDown() override
    {
        MCDouble::SetStarted(itsWasStarted);
        // The list holds plain pointers, and a test may push the address of a record on its own
        // stack. Left in place, such a pointer would dangle for whichever test reads the list
        // next.
        BRMRPLoad::GetMRPProcessList().clear();
        ProcessTest::TearDown();
    }

    bool itsWasStarted = false;
};

TEST_F(MrpCacheTest, ARecordIsFoundByItsIDAndAMissingOneFailsTheAssertion)
{
    MRPOperation theFirst;
    theFirst.OperationID = ID(10);
    MRPOperation theSecond;
    theSecond.OperationID = ID(20);
    MRPOperation theThird;
    theThird.OperationID = ID(30);
    // The records stand in ascending order of ID, 10, 20, 30. Keep that order when adding one,
    // since the missing IDs below are chosen by their place in it.
    const std::vector<MRPOperation*> theList{&theFirst, &theSecond, &theThird};
    for (MRPOperation* theRecordP : theList)
        EXPECT_EQ(MRPFindByID(theList, theRecordP->OperationID), theRecordP);
    // The three misses fall below the first record, between two records and above the last: 5, 15
    // and 35 against 10, 20 and 30.
    for (const std::int32_t theMissing : {5, 15, 35}) {
        // A miss is an exception and not a null result, so callers of MRPFindByID need no null
        // check but must ask for IDs that are in the list.
        EXPECT_NE(ThrownText<MCException>([&] {
                      MRPFindByID(theList, ID(theMissing));
                  }).find("localObject->GetID() == prmID"),
                  std::string::npos)
            << theMissing;
    }
}

TEST_F(MrpCacheTest, AProcessRecordBecomesAProcessWithItsQuantitiesSnapped)
{
    MRPProcess theRecord;
    theRecord.ProcessID = ID(123);
    theRecord.ItemID = ID(BREAD);
    // Small enough to count as nothing: 1e-9 arrives in the process as exactly 0.0, while the 40.0
    // below passes through unchanged.
    theRecord.MinimumQty = 1e-9;
    theRecord.MaximumQty = 40.0;
    // DefaultRange is carried over as a flag, so any detail beyond zero or not is lost: 7 becomes
    // 1.
    theRecord.DefaultRange = 7;
    const MCEnvelope<BRProcess> theProcessE = theRecord.ConvertTOBRProcess(Session());
    ASSERT_FALSE(theProcessE.IsNull());
    EXPECT_EQ(theProcessE->GetID().Value(), 123);
    EXPECT_EQ(theProcessE->Record().ItemID.Value(), BREAD);
    EXPECT_EQ(theProcessE->Record().MinimumQty, 0.0);
    EXPECT_DOUBLE_EQ(theProcessE->Record().MaximumQty, 40.0);
    EXPECT_EQ(theProcessE->Record().DefaultRange, 1);
}

TEST_F(MrpCacheTest, TheRecordsOfBlocksLinesAlternatesOperationsAndItemsBecomeTheirObjects)
{
    // The record types share no conversion, so each has its own call here. The values differ from
    // field to field where they can, so that two fields swapped in a conversion would show.
    MRPOperationBlock theBlock;
    theBlock.OperationBlockID = ID(41);
    theBlock.ProcessID = ID(BAKING);
    theBlock.IndvisOprBlkID = ID(42);
    theBlock.AltBlockRouteID = ID(43);
    theBlock.Multiplier = 2.5;
    theBlock.MultiplierType = 1;
    const MCEnvelope<BROperationBlock> theBlockE = theBlock.ConvertTOBROperationBlock(Session());
    EXPECT_EQ(theBlockE->GetID().Value(), 41);
    EXPECT_EQ(theBlockE->Record().ProcessID.Value(), BAKING);
    EXPECT_EQ(theBlockE->Record().IndvisOprBlkID.Value(), 42);
    EXPECT_EQ(theBlockE->Record().AltBlockRouteID.Value(), 43);
    EXPECT_DOUBLE_EQ(theBlockE->Record().Multiplier, 2.5);
    EXPECT_EQ(theBlockE->Record().MultiplierType, 1);

    MRPBOMItem theLine;
    theLine.BOMItemID = ID(51);
    theLine.ItemID = ID(FLOUR);
    theLine.UOMID = ID(UNIT);
    theLine.OperationBlockID = ID(41);
    // Snapped like the quantities of a process: 1e-8 is expected back as exactly 0.0, whereas
    // MulQtyUOM is an ordinary factor.
    theLine.Qty = 1e-8;
    theLine.MulQtyUOM = 3.0;
    theLine.EffecStartDate = 1000;
    theLine.EffecEndDate = 2000;
    theLine.PctRequired = 80;
    theLine.BOMItemType = 2;
    theLine.ConsumptionType = 1;
    const MCEnvelope<BRBOMItem> theLineE = theLine.ConvertTOBRBOMItem(Session());
    char theText[64] = {};
    // Reads a field by name as text. The buffer is shared by all calls, so the value is returned
    // as a string of its own before the next call overwrites it.
    const auto theField = [&](BRAPIObj& prmObject, const char* prmNameP) {
        EXPECT_TRUE(prmObject.GetFieldValueAsString(prmNameP, theText, sizeof(theText))) << prmNameP;
        return std::string(theText);
    };
    EXPECT_EQ(theLineE->GetID().Value(), 51);
    EXPECT_EQ(theField(*theLineE.GetPtr(), "ItemID"), "700001");
    EXPECT_EQ(theField(*theLineE.GetPtr(), "UOMID"), "700001");
    EXPECT_EQ(theField(*theLineE.GetPtr(), "PctRequired"), "80");
    EXPECT_EQ(theField(*theLineE.GetPtr(), "BOMItemType"), "2");
    EXPECT_EQ(theField(*theLineE.GetPtr(), "ConsumptionType"), "1");
    // Starting at -1.0 makes sure that the 0.0 compared below was written by the read and is not
    // the variable's first value.
    double theQty = -1.0;
    ASSERT_TRUE(theLineE->GetBRFieldValue("Qty", &theQty, static_cast<int>(sizeof(theQty))));
    EXPECT_EQ(theQty, 0.0) << "snapped";
    // The date is read in its binary form, a time_t whose size goes with the call, and has to come
    // back as the 2000 put into the record.
    std::time_t theEnd = 0;
    ASSERT_TRUE(theLineE->GetBRFieldValue("EffecEndDate", &theEnd, static_cast<int>(sizeof(theEnd))));
    EXPECT_EQ(theEnd, 2000);

    MRPBOMAltItem theAlternate;
    theAlternate.BOMAltItemID = ID(61);
    theAlternate.BOMItemID = ID(51);
    theAlternate.ItemID = ID(RYE);
    theAlternate.Priority = 3;
    const MCEnvelope<BRBOMAltItem> theAlternateE = theAlternate.ConvertTOBRBOMAltItem(Session());
    EXPECT_EQ(theAlternateE->GetID().Value(), 61);
    EXPECT_EQ(theField(*theAlternateE.GetPtr(), "ItemID"), "700003");
    EXPECT_EQ(theField(*theAlternateE.GetPtr(), "Priority"), "3");

    MRPOperation theOperation;
    theOperation.OperationID = ID(71);
    theOperation.RejectMultiplier = 1.5;
    theOperation.OprType = 2;
    // WholeQtyLot is reduced to a flag, 9 becoming 1, while NumberOfLots beside it is a true count
    // and keeps its 4.
    theOperation.WholeQtyLot = 9;
    theOperation.NumberOfLots = 4;
    const MCEnvelope<BROperation> theOperationE = theOperation.ConvertTOBROperation(Session());
    EXPECT_EQ(theOperationE->GetID().Value(), 71);
    EXPECT_DOUBLE_EQ(theOperationE->Record().RejectMultiplier, 1.5);
    EXPECT_EQ(theOperationE->Record().OprType, 2);
    EXPECT_EQ(theOperationE->Record().WholeQtyLot, 1);
    EXPECT_EQ(theOperationE->Record().NumberOfLots, 4);

    MRPItem theItem;
    theItem.ItemID = ID(81);
    theItem.UOMID = ID(UNIT);
    theItem.ProcessID = ID(BAKING);
    theItem.ItemType = 1;
    // UseUp is a flag as well: 5 becomes 1. ItemType and ChangeOverDate keep their values.
    theItem.UseUp = 5;
    theItem.ChangeOverDate = 3000;
    const MCEnvelope<BRItem> theItemE = theItem.ConvertTOBRItem(Session());
    EXPECT_EQ(theItemE->GetID().Value(), 81);
    EXPECT_EQ(theItemE->Record().ProcessID.Value(), BAKING);
    EXPECT_EQ(theItemE->Record().ItemType, 1);
    EXPECT_EQ(theItemE->Record().UseUp, 1);
    EXPECT_EQ(theItemE->Record().ChangeOverDate, 3000);
}

// A cached record of the process that differs from its rows is not read.
TEST_F(MrpCacheTest, TheReadersTakeTheirDatabasePath)
{
    // The rest of the test means something only while the flag is false, so a change of that ends
    // the test here and not in a puzzling count.
    ASSERT_FALSE(BRMRPLoad::IsActive());
    MRPProcess theRecord;
    theRecord.ProcessID = ID(BAKING);
    // The cached record claims five blocks where the database has two, so the sizes below tell
    // which source was read.
    theRecord.OperationBlocks.resize(5);
    // The list keeps the address of a local record; the fixture's TearDown empties the list for
    // that reason.
    BRMRPLoad::GetMRPProcessList().push_back(&theRecord);
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(BAKING), Session());
    BRProcess::BlockList theBlocks;
    theProcessE->GetAllOperationBlocks(theBlocks);
    ASSERT_EQ(theBlocks.size(), 2U);
    EXPECT_EQ(theBlocks[0]->GetID().Value(), MIX);
    BRVectorMgr<BROperationBlock> theRouting;
    BRVectorMgrByName theLinks("OprBlkSuccPred");
    BRVectorMgrByName theGroups("IndvisOprBlk");
    // GetRouting fills three managers in one call: blocks, links and groups. The size of the first
    // again has to be the database's 2 and not the record's 5.
    theProcessE->GetRouting(theRouting, theLinks, theGroups, true);
    EXPECT_EQ(theRouting.Elements().size(), 2U);
}

} // namespace
