/*
 * Builds the rows a purchase-order line test starts from, on top of the base orders fixture, and
 * gives the tests helpers to create, receive and read back lines. SetUp registers the clean-up
 * before it inserts anything, with rows that name others ahead of the rows they name. A test takes
 * an unposted line from NewLine and posts it itself; Receive then books a receipt and swaps in the
 * reloaded line. The read-back helpers return query rows as text, so expectations are whole
 * strings such as "10000\n".
 */
#include "POLineFixture.h"

#include "BRTransaction.h"
#include "MCOREdatetime.h"
#include "MCOREdouble.h"

void POLineTest::SetUp()
{
    // The flag is static, shared by all tests of the process, so its former value is kept for
    // TearDown to put back.
    itsWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER IN (56, 102, 114, 115, 125)");
    // The rows that name PAIR go before it.
    RemoveAfterwards("M_POCHANGERCM", "POCHANGERCMID", "POCHANGERCMID BETWEEN 800001 AND 800009");
    // Chosen by item, because the posts of a test create these rows under IDs not known here.
    RemoveAfterwards("M_TRANSACTION", "TRANSACTIONID", "ITEMID BETWEEN 800001 AND 800002", true);
    RemoveAfterwards("M_POLINEITEM", "POLINEITEMID", "ITEMID BETWEEN 800001 AND 800002", true);
    RemoveAfterwards("M_UOM", "UOMID", "UOMID = 800002");
    OrdersTest::SetUp();
    // The counters start at 0 since the tests compare absolute values: one line of 10 pieces must
    // show 10000 thousandths.
    Database().RunClient("INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800002, 800001, 'PAIR', 2);"
                         "UPDATE M_ITEM SET ONHANDQTY = 0, TORECEIVEQTY = 0, TODELIVERQTY = 0, FIRMALLOCATIONQTY = 0,"
                         " TEMPALLOCATIONQTY = 0, TOCONSUMEQTY = 0, TOPRODUCEQTY = 0 WHERE ITEMID BETWEEN 800001 AND"
                         " 800002;"
                         "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE, STATUSDATE,"
                         " POHEADERSTATUS) VALUES (800001, 800001, 'PO-A', '2026-03-01 08:00:00',"
                         " '2026-02-01 08:00:00', 0)");
}

void POLineTest::AddUnitOfAnotherClass()
{
    // Unit, system, class: each row names the next one, so it has to go before it.
    RemoveAfterwards("M_UOM", "UOMID", "UOMID = 800003");
    RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID = 800002");
    RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID = 800002");
    Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (800002, 'MASS');"
         "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (800002, 800002, 'METRIC', 1);"
         "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800003, 800002, 'KG', 1)");
}

void POLineTest::TearDown()
{
    OrdersTest::TearDown();
    MCDouble::SetStarted(itsWasStarted);
}

std::time_t POLineTest::Date(const char* prmTextP)
{
    return MCDateTime(prmTextP, "%Y/%m/%d %H:%M:%S", true).Value();
}

void POLineTest::SetSysParam(int prmNumber, const std::string& prmValue)
{
    // The clean-up in SetUp resets five parameter numbers; a test that sets another one has to
    // extend that list.
    Rows("UPDATE M_SYSPARAM SET PARAMVALUE = '" + prmValue + "' WHERE PARAMNUMBER = " + std::to_string(prmNumber));
}

MCEnvelope<BRPOLineItem> POLineTest::NewLine(double prmQty)
{
    MCEnvelope<BRPOLineItem> theLineE(BRPOLineItem::Create(Session()));
    BRPOLineItemStruct& theLine = theLineE->Record();
    theLine.POHeaderID = ORDER;
    theLine.ItemID = BOLT;
    theLine.UOMID = PIECE;
    // Fixed, so a second line on the same order needs another number before its post.
    theLine.LineNumber = 1;
    theLine.TotalQty = prmQty;
    theLine.RequestedDate = Date("2026/03/10 08:00:00");
    return theLineE;
}

void POLineTest::Receive(MCEnvelope<BRPOLineItem>& prmLineE, double prmQty, const char* prmDateP)
{
    // ID and session are read first because the envelope is replaced at the end.
    const SQLNullableLong theLineID = prmLineE->GetID();
    DatabaseConnection* const theSessionP = prmLineE->GetDBConnect();
    MCEnvelope<BRTransaction> theReceiptE(BRTransaction::Create(theSessionP));
    BRTransactionStruct& theReceipt = theReceiptE->Record();
    theReceipt.ItemID = prmLineE->Record().ItemID;
    theReceipt.UOMID = PIECE;
    theReceipt.POLineItemID = theLineID;
    theReceipt.TransactionType = BRTransaction::TRN_RECEIPT;
    theReceipt.TransactionDate = Date(prmDateP);
    theReceipt.Qty = prmQty;
    ASSERT_TRUE(theReceiptE->Post(0)) << ErrorText(*theReceiptE.GetPtr());
    // The receipt changed the stored line, not this object. Unsaved changes in the old envelope
    // are dropped here, so callers make theirs after Receive.
    prmLineE = BRPOLineItem::GetByID(theLineID, theSessionP);
    ASSERT_FALSE(prmLineE.IsNull());
}

std::string POLineTest::PlannedReceipts(const BRPOLineItem& prmLine)
{
    // ROUND comes before CAST so that a quantity held as 5.9999999 reads 6000 and not 5999.
    return Rows("SELECT CAST(ROUND(QTY * 1000) AS INTEGER), ITEMID FROM M_TRANSACTION WHERE TRANSACTIONTYPE = 1 AND"
                " POLINEITEMID = "
                + std::to_string(prmLine.GetID().Value()) + " ORDER BY TRANSACTIONID");
}

std::string POLineTest::ItemCounter(const char* prmColumnP, std::int32_t prmItemID)
{
    return Rows(std::string("SELECT CAST(ROUND(") + prmColumnP + " * 1000) AS INTEGER) FROM M_ITEM WHERE ITEMID = "
                + std::to_string(prmItemID));
}

std::string POLineTest::LineRow(const SQLNullableLong& prmID, const char* prmColumnsP)
{
    // A line that is gone gives an empty string, which the tests use to prove a delete.
    return Rows(std::string("SELECT ") + prmColumnsP + " FROM M_POLINEITEM WHERE POLINEITEMID = "
                + std::to_string(prmID.Value()));
}
