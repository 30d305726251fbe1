/*
 * Stores the item BREAD with two processes, BAKING and SHAPING, and lists the clean-up for them
 * before the base set-up runs. Tests compare exact row counts with this data, so a row added here
 * changes what they expect. The clean-up is given as conditions that select by owner, so it also
 * reaches rows that a test adds to these items and processes. New blocks are made separately, in
 * memory, for tests that need one without a row.
 */
#include "ProcessFixture.h"

void ProcessTest::SetUp()
{
    Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (700001, 'COUNT');"
         "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (700001, 700001, 'PIECES', 1);"
         "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (700001, 700001, 'PC', 1);"
         "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (700001, 700001, 'FLOUR', 1),"
         " (700002, 700001, 'YEAST', 1), (700003, 700001, 'RYE', 1), (700004, 700001, 'BREAD', 0);"
         "INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (700001, 5, 'Daily'), (700002, 4, 'Slow');"
         "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, DESCRIPTION, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY,"
         " DEFAULTRANGE, ASPECTRATIO, NOTEID) VALUES"
         " (700001, 700004, 'BAKING', 'Loaves', 2, 0, 10, 500, 1, 80, 700001),"
         " (700002, 700004, 'SHAPING', NULL, 1, 0, 1, 0, 0, 100, NULL);"
         "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, NOTEID) VALUES"
         " (700001, 700001, 'MIX', 1, 700002), (700002, 700001, 'BAKE', 1, NULL), (700003, 700002, 'SHAPE', 1, NULL);"
         "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
         " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
         " (700001, 700001, 700001, 700001, 2, 100, 0, 0, 1, 0, 0),"
         " (700002, 700001, 700002, 700001, 0.5, 100, 0, 0, 1, 0, 0),"
         " (700003, 700001, 700004, 700002, 1, 100, 1, 2, 1, 0, 0),"
         " (700004, 700001, 700001, 700003, 3, 100, 0, 0, 1, 0, 0);"
         "INSERT INTO M_BOMALTITEM (BOMALTITEMID, BOMITEMID, ITEMID, PRIORITY, UOMID, MULQTYUOM, QTY) VALUES"
         " (700001, 700001, 700003, 1, 700001, 1, 2.5), (700002, 700001, 700002, 2, 700001, 1, 4)");
    // A test may take a process from its item; the fixture's processes stay its own.
    const std::string theItems = "ITEMID BETWEEN 700001 AND 700004";
    // Each condition is nested in the next: processes select blocks, and blocks select lines. A
    // process is found by its item or by its ID.
    const std::string theProcesses = "PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE " + theItems
                                     + " OR PROCESSID BETWEEN 700001 AND 700002)";
    const std::string theBlocks = "OPERATIONBLOCKID IN (SELECT OPERATIONBLOCKID FROM M_OPERATIONBLOCK WHERE "
                                  + theProcesses + ")";
    const std::string theLines = "BOMITEMID IN (SELECT BOMITEMID FROM M_BOMITEM WHERE " + theItems + " OR "
                                 + theBlocks + ")";
    // An item can name its default process while the process names its item. Clearing the item's
    // side first breaks the circle, so that the processes can go before the items.
    RunAfterwards("UPDATE M_ITEM SET PROCESSID = NULL WHERE " + theItems);
    RemoveAfterwards("M_MO", "MOID", theItems + " OR " + theProcesses);
    RemoveAfterwards("M_BOMALTITEM", "BOMALTITEMID", theItems + " OR " + theLines);
    // Lines go before blocks, and blocks before processes: the conditions look through those
    // tables, and would no longer find the lines once their blocks were gone.
    RemoveAfterwards("M_BOMITEM", "BOMITEMID", theLines);
    RemoveAfterwards("M_OPERATIONBLOCK", "OPERATIONBLOCKID", theBlocks, true);
    RemoveAfterwards("M_PROCESS", "PROCESSID", theProcesses, true);
    RemoveAfterwards("M_ITEM", "ITEMID", theItems, true);
    RemoveAfterwards("M_UOM", "UOMID", "UOMID = 700001");
    RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID = 700001");
    RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID = 700001");
    // Last, because processes and blocks name these notes.
    RemoveAfterwards("M_NOTE", "NOTEID", "NOTEID BETWEEN 700001 AND 700002");
    SessionTest::SetUp();
}

// The block is created in the session with the fields set here, and is neither posted nor given a
// process; the caller adds it to one. A field that cannot be set fails the test, but the block is
// still returned.
MCEnvelope<BROperationBlock> ProcessTest::NewBlock(const char* prmCodeP)
{
    const MCEnvelope<BROperationBlock> theBlockE(BROperationBlock::Create(Session()));
    EXPECT_TRUE(theBlockE->SetFieldValueAsString("Code", prmCodeP));
    EXPECT_TRUE(theBlockE->SetFieldValueAsString("Multiplier", "1"));
    EXPECT_TRUE(theBlockE->SetFieldValueAsString("MultiplierType", "0"));
    return theBlockE;
}
