// Two faults of purchase-order lines met through quillon, each in one
// session: a line deleted by a statement of its own in the import of
// purchaseorders.txt leaves its order asking for the line's date; a receipt of a line
// saved in the same batch as its order is refused as a client's change of
// the received quantity.
#include "QuillonImportSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kOrderFile = "[Config]\nBatchSize=10\nVariablePrefixChar=@\nDateFormat=%Y-%m-%d %H:%M\n\n"
                               "[Format]\nUnitClassDef=UOMClass:Code\nUnitSystemDef=UOMSystem:UOMClassID,Code,Multiplier\n"
                               "UnitDef=UOM:UOMSystemID,Code,Multiplier\nItemDef=Item:Code,Description,UOMID,ItemType\n"
                               "SupplierDef=Supplier:Code,Name\nOrderDef=POHeader:Code,SupplierID\n"
                               "LineDef=POLineItem:LineNumber,ItemID,UOMID,TotalQty,RequestedDate,Description\n"
                               "ReceiptDef=Transaction:Reference,TransactionType,ItemID,UOMID,Qty,TransactionDate,"
                               "POLineItemID\n\n"
                               "[Data]\nCOUNT=INSERT(UnitClassDef): COUNT\nPIECES=INSERT(UnitSystemDef): @COUNT, PIECES, 1\n"
                               "INSERT(UnitDef): @PIECES, PC, 1\nINSERT(ItemDef): BOLT, Bolt, @GETID(UOM, PC), 1\n"
                               "INSERT(SupplierDef): ACME, Acme\nINSERT(OrderDef): P1, @GETID(Supplier, ACME)\n"
                               "M_INSERT(LineItemsList, LineDef): 1, @GETID(Item, BOLT), @GETID(UOM, PC), 10, 2026-03-10 08:00, P1-1\n"
                               "M_INSERT(LineItemsList, LineDef): 2, @GETID(Item, BOLT), @GETID(UOM, PC), 20, 2026-03-15 08:00, P1-2\n";

using PurchaseOrderFaultTest = QuillonImportTest;

// purchaseorders.txt with P1's line 4 asking for 15 March: once the line is
// deleted, P1 asks for the latest date of its other lines, 13 March.
TEST_F(PurchaseOrderFaultTest, ADeletedLineNoLongerGivesItsOrderItsDate)
{
    const std::string file = Replaced(ReadWholeFile(ImportFileOfTests("purchaseorders.txt")),
                                         {{"60, 2026-03-12 08:00, , P1-4", "60, 2026-03-15 08:00, , P1-4"}});
    ImportText("later.txt", file);
    EXPECT_EQ(Query("SELECT CODE, CAST(REQUESTEDDATE AS VARCHAR(30)) FROM M_POHEADER WHERE CODE = 'P1';"),
              "P1|2026-03-13 08:00:00\n");
}

TEST_F(PurchaseOrderFaultTest, AReceiptInTheBatchOfItsOrderIsImported)
{
    const QuillonRun run = ImportText("received.txt", kOrderFile + "INSERT(ReceiptDef): GR-1, 2, @GETID(Item, BOLT),"
                                                                   " @GETID(UOM, PC), 4, 2026-03-05 10:00,"
                                                                   " @GETID(POLineItem, Description, P1-1)\n");
    EXPECT_EQ(run.itsExitCode, 0) << run.itsOutput << ErrorFile("received");
    EXPECT_EQ(Query("SELECT LINENUMBER, CAST(RECEIVEDQTY AS INTEGER) FROM M_POLINEITEM ORDER BY 1;"), "1|4\n2|0\n");
}

} // namespace
