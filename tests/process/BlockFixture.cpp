/*
 * Writes the operations, setups and setup classes that block tests need into the database, and
 * builds blocks and their rows as objects in memory. SetUp has to run before the builders are of
 * use, because the IDs they put into rows name what it inserts. The builders post nothing and
 * attach nothing: a test adds the returned rows to a block itself and reads the block's lists back
 * through Element and CountOf. Failed steps are reported by EXPECT, so a helper still returns its
 * object and the test goes on.
 */
#include "BlockFixture.h"

#include "BROprBlkOpr.h"
#include "BROprBlkSetup.h"
#include "DatabaseConnection.h"
#include "SQLSysParam.h"

void BlockTest::SetUp()
{
    // The base comes first, since the blocks changed by the UPDATE below are not inserted here.
    ProcessTest::SetUp();
    Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED, COUNTPOINT,"
         " REJECTMULTIPLIER, REJECTCONSTANT) VALUES (700051, 'BLK-KNEAD', 0, 1, 0, 1, 1, 1.5, 2),"
         " (700052, 'BLK-REST', 0, 1, 0, 1, 0, 1, 0);"
         "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE) VALUES (700051, 'BLK-OVEN'), (700052, 'BLK-COOLER');"
         "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE) VALUES (700051, 700051, 'BLK-WARM'),"
         " (700052, 700051, 'BLK-HOT'), (700053, 700052, 'BLK-COLD');"
         "UPDATE M_OPERATIONBLOCK SET MULTIPLIERTYPE = 0 WHERE OPERATIONBLOCKID BETWEEN 700001 AND 700003");
    // The deletions list rows that name others before the rows they name: a block's setup and
    // operation rows, then setups, setup classes and operations. Block rows are picked by setup or
    // operation ID, which also covers those of blocks whose IDs are known only after a post.
    RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 143");
    RunAfterwards("DELETE FROM M_OPRBLKSETUP WHERE SETUPID BETWEEN 700051 AND 700053");
    RunAfterwards("DELETE FROM M_OPRBLKOPR WHERE OPERATIONID BETWEEN 700051 AND 700052");
    RunAfterwards("DELETE FROM M_SETUP WHERE SETUPID BETWEEN 700051 AND 700053");
    RunAfterwards("DELETE FROM M_SETUPCLASS WHERE SETUPCLASSID BETWEEN 700051 AND 700052");
    RunAfterwards("DELETE FROM M_OPERATION WHERE OPERATIONID BETWEEN 700051 AND 700052");
}

MCEnvelope<BROperationBlock> BlockTest::Block(std::int32_t prmID)
{
    MCEnvelope<BROperationBlock> theBlockE = BROperationBlock::GetByID(ID(prmID), Session());
    EXPECT_FALSE(theBlockE.IsNull());
    return theBlockE;
}

// The process is set directly in the record, the other values through their fields. The block gets
// no ID here and is not yet in the list of any process object.
MCEnvelope<BROperationBlock> BlockTest::NewBlock()
{
    MCEnvelope<BROperationBlock> theBlockE(BROperationBlock::Create(Session()));
    theBlockE->Record().ProcessID = ID(BAKING);
    EXPECT_TRUE(theBlockE->SetFieldValueAsString("Code", "PROOF"));
    EXPECT_TRUE(theBlockE->SetFieldValueAsString("Multiplier", "1"));
    EXPECT_TRUE(theBlockE->SetFieldValueAsString("MultiplierType", "0"));
    return theBlockE;
}

// SetBRFieldValue receives the address of a value, so the variable's type has to suit the field:
// nullable for an ID, a plain integer for the priority.
MCEnvelope<BRAPIObj> BlockTest::OperationRow(std::int32_t prmOperationID, std::int32_t prmPriority)
{
    const MCEnvelope<BRAPIObj> theRowE = BROprBlkOpr::Create(Session());
    const SQLNullableLong theOperationID(prmOperationID);
    EXPECT_TRUE(theRowE->SetBRFieldValue("OperationID", &theOperationID));
    EXPECT_TRUE(theRowE->SetBRFieldValue("Priority", &prmPriority));
    return theRowE;
}

MCEnvelope<BRAPIObj> BlockTest::SetupRow(std::int32_t prmSetupID)
{
    const MCEnvelope<BRAPIObj> theRowE = BROprBlkSetup::Create(Session());
    const SQLNullableLong theSetupID(prmSetupID);
    EXPECT_TRUE(theRowE->SetBRFieldValue("SetupID", &theSetupID));
    return theRowE;
}

// The consumption type follows from the item alone, not from prmType: a line of BREAD gets the
// type for the own item, a line of any other item gets 0.
MCEnvelope<BRAPIObj> BlockTest::Line(std::int32_t prmItemID, std::int32_t prmType, double prmQty,
                                     std::time_t prmStart, std::time_t prmEnd)
{
    const MCEnvelope<BRAPIObj> theLineE = BRBOMItem::Create(Session());
    const SQLNullableLong theItemID(prmItemID);
    const SQLNullableLong theUnitID(UNIT);
    const std::int32_t theShare = 100;
    // A production of the process's own item is consumed as a linked sub-assembly.
    const std::int32_t theConsumptionType = prmItemID == BREAD ? BRBOMItem::CONSUMPTION_OF_OWN_ITEM : 0;
    EXPECT_TRUE(theLineE->SetBRFieldValue("ItemID", &theItemID));
    EXPECT_TRUE(theLineE->SetBRFieldValue("UOMID", &theUnitID));
    EXPECT_TRUE(theLineE->SetBRFieldValue("Qty", &prmQty));
    EXPECT_TRUE(theLineE->SetBRFieldValue("PctRequired", &theShare));
    EXPECT_TRUE(theLineE->SetBRFieldValue("BOMItemType", &prmType));
    EXPECT_TRUE(theLineE->SetBRFieldValue("ConsumptionType", &theConsumptionType));
    EXPECT_TRUE(theLineE->SetBRFieldValue("EffecStartDate", &prmStart));
    EXPECT_TRUE(theLineE->SetBRFieldValue("EffecEndDate", &prmEnd));
    return theLineE;
}

MCEnvelope<BRAPIObj> BlockTest::Element(BROperationBlock& prmBlock, const char* prmListP, int prmIndex)
{
    MCEnvelope<BRAPIObj> theElementE;
    EXPECT_TRUE(prmBlock.BRVectorGetElement(theElementE, prmListP, prmIndex));
    return theElementE;
}

int BlockTest::CountOf(BROperationBlock& prmBlock, const char* prmListP)
{
    // Starts at -1 so that a count that was never filled in cannot pass for an empty list.
    int theCount = -1;
    EXPECT_TRUE(prmBlock.BRVectorGetElementCount(prmListP, theCount));
    return theCount;
}

// Committed at once, outside any transaction of the test. SetUp registers a reset for parameter
// 143 only, so a test that sets another number has to restore it itself.
void BlockTest::SetParameter(int prmNumber, int prmValue)
{
    SetSysParamInt(prmNumber, prmValue);
    Session()->Commit();
}
