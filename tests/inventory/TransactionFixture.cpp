/*
 * Writes a small stock world with plain SQL, then lets tests act on it through library objects on
 * the session and read the outcome back with SQL. SetUp inserts the rows, registers their clean-up
 * and only then runs the base set-up; TearDown works in the reverse order. NewTransaction only
 * fills a record in memory, which a test may change further before handing it to Post or Delete.
 * The helpers that read or set quantities and parameters go through Database(), not through the
 * session's objects.
 */
#include "TransactionFixture.h"

#include "DBTransaction.h"
#include "MCOREdouble.h"

#include <cstring>
#include <sstream>
#include <string>

void TransactionTest::SetUp()
{
    // Saved before it is overwritten, so that TearDown can put back whatever value an earlier test
    // left.
    itsWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    // Parents come before the rows that name them: class, system, units, item. The item starts
    // with 10 on hand and 0 in the other quantity columns, so a test reads a posting's effect as
    // the difference from these.
    Database().RunClient(
        "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (800001, 'COUNT');"
        "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (800001, 800001, 'UNITS', 1);"
        "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800001, 800001, 'PC', 1),"
        " (800002, 800001, 'DOZEN', 12);"
        "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, TODELIVERQTY,"
        " TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES (800001, 800001, 'BOLT', 10, 0, 0, 0, 0, 0, 0);"
        "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (800001, 'SHOP');"
        "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, STATUSDATE, COHEADERSTATUS) VALUES"
        " (800001, 800001, 'CO-1', '2026-03-01 00:00:00', '2026-02-01 00:00:00', 0);"
        "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (800001, 'ACME');"
        "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE, STATUSDATE, POHEADERSTATUS) VALUES"
        " (800001, 800001, 'PO-1', '2026-03-01 00:00:00', '2026-02-01 00:00:00', 0);");
    const std::string theItems = "ITEMID BETWEEN 800001 AND 800002";
    // Both parameters return to '0', not to a value read beforehand. A test that changes another
    // number through SetSysParam has to arrange its own reset.
    RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER IN (57, 125)");
    RemoveAfterwards("M_TRANSACTION", "TRANSACTIONID", theItems, true);
    // A customer line names the MO made for it: lines go first.
    RemoveAfterwards("M_COLINEITEM", "COLINEITEMID", theItems, true);
    // The customer order 800001 of the tests' customer-order lines.
    RemoveAfterwards("M_COHEADER", "COHEADERID", "COHEADERID = 800001", true);
    RemoveAfterwards("M_CUSTOMER", "CUSTOMERID", "CUSTOMERID = 800001", true);
    RemoveAfterwards("M_MO", "MOID", theItems, true);
    RemoveAfterwards("M_POLINEITEM", "POLINEITEMID", theItems, true);
    // The purchase order 800001 of the tests' purchase-order lines.
    RemoveAfterwards("M_POHEADER", "POHEADERID", "POHEADERID = 800001", true);
    RemoveAfterwards("M_SUPPLIER", "SUPPLIERID", "SUPPLIERID = 800001", true);
    RemoveAfterwards("M_ITEM", "ITEMID", theItems, true);
    // One ID more than the two units inserted above, so a unit 800003 added by a test goes too.
    RemoveAfterwards("M_UOM", "UOMID", "UOMID BETWEEN 800001 AND 800003");
    RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID BETWEEN 800001 AND 800002");
    RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID BETWEEN 800001 AND 800002");
    // Code added above this line can't count on anything the base set-up prepares.
    SessionTest::SetUp();
}

void TransactionTest::TearDown()
{
    // The base tear-down still runs with the started flag set; the saved value returns after it.
    SessionTest::TearDown();
    MCDouble::SetStarted(itsWasStarted);
}

MCEnvelope<BRTransaction> TransactionTest::NewTransaction(std::int32_t prmType, double prmQty)
{
    MCEnvelope<BRTransaction> theTransactionE(BRTransaction::Create(Session()));
    BRTransactionStruct& theRecord = theTransactionE->Record();
    theRecord.ItemID = ITEM_ID;
    theRecord.UOMID = UOM_ID;
    theRecord.Qty = prmQty;
    // The factor fits the item's own unit. A test that switches UOMID to the dozen gets no other
    // factor from here.
    theRecord.MulQtyUOM = 1.0;
    theRecord.TransactionType = prmType;
    theRecord.TransactionDate = MCDateTime("2026/03/04 00:00:00", "%Y/%m/%d %H:%M:%S", true).Value();
    return theTransactionE;
}

void TransactionTest::Post(const MCEnvelope<BRTransaction>& prmTransactionE)
{
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(prmTransactionE->Post(3)) << ErrorText(*prmTransactionE.GetPtr());
}

void TransactionTest::Delete(const MCEnvelope<BRTransaction>& prmTransactionE)
{
    DBTransaction theScope(Session());
    // An error text ends the helper here, before the commit is reached.
    ASSERT_EQ(ErrorOf([&] { prmTransactionE->InternalDelete(false); }), "");
    ASSERT_TRUE(theScope.Commit());
}

double TransactionTest::StoredItemQty(const char* prmColumnP, std::int32_t prmItemID)
{
    const std::string theText = Database().RunClient(std::string("SELECT ") + prmColumnP
                                                     + " FROM M_ITEM WHERE ITEMID = " + std::to_string(prmItemID) + ";");
    // Text that doesn't start with a number makes std::stod throw, which fails the test instead of
    // passing as 0.
    return std::stod(theText);
}

void TransactionTest::SetItemQty(const char* prmColumnP, double prmQty)
{
    // std::to_string writes six decimals: 2.5 becomes 2.500000, and 0.0000004 becomes 0.000000.
    Database().RunClient(std::string("UPDATE M_ITEM SET ") + prmColumnP + " = " + std::to_string(prmQty)
                         + " WHERE ITEMID = 800001;");
}

void TransactionTest::SetSysParam(int prmNumber, int prmValue)
{
    Database().RunClient("UPDATE M_SYSPARAM SET PARAMVALUE = '" + std::to_string(prmValue)
                         + "' WHERE PARAMNUMBER = " + std::to_string(prmNumber) + ";");
}

// Flattens the result: rows "1|2.5" and "3|4" give 1, 2.5, 3, 4, so the caller must know the
// column count. The semicolon is added here. No rows give an empty vector.
std::vector<double> TransactionTest::StoredNumbers(const std::string& prmSQL)
{
    std::vector<double> theNumbers;
    std::istringstream theText(Database().RunClient(prmSQL + ";"));
    for (std::string theRow; std::getline(theText, theRow, '\n');) {
        std::istringstream theColumns(theRow);
        // An empty column before another one makes std::stod throw, while an empty last column
        // yields no value and shortens the result.
        for (std::string theValue; std::getline(theColumns, theValue, '|');)
            theNumbers.push_back(std::stod(theValue));
    }
    return theNumbers;
}
