// Rows written beside the library for tests of allocations: one item with its
// unit, a purchase-order line and a customer-order line (under a customer
// order of its own), and four planned transactions on them: receipts of 10
// (ID base) and 20 (base + 1), deliveries of 10 (base + 2) and 5 (base + 3).
// Every row takes the ID base; the codes start with the prefix.
#ifndef PLANNEDTRANSACTIONROWS_H
#define PLANNEDTRANSACTIONROWS_H

#include <string>

// Builds the INSERT for one transaction. Only its own ID takes the offset; item, unit and order
// line share the base. prmLineColumnP names the column that receives the line's ID, so one
// statement serves both kinds of line, and the line column that is not named gets no value.
inline std::string PlannedTransactionRow(int prmBase, int prmOffset, int prmType, const char* prmLineColumnP,
                                         int prmQty)
{
    const std::string theBase = std::to_string(prmBase);
    // With base 500, offset 2, type 3, COLINEITEMID and quantity 10, the values begin 502, 500,
    // 500, 500, 10, 1: the transaction, item, unit and customer-order line, then QTY and
    // MULQTYUOM. The five allocation quantities after them start at 0.
    return "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, " + std::string(prmLineColumnP)
           + ", QTY, MULQTYUOM, ORGFIRMALLOCQTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY,"
             " TEMPALLOCATIONQTY, TRANSACTIONDATE, PCTREQUIRED, TRANSACTIONTYPE, USERINFO, CREATIONDATE,"
             " MODIFICATIONDATE, ALTERNATEITEM, LINKEDSUBASSEMBLY) VALUES ("
           + std::to_string(prmBase + prmOffset) + ", " + theBase + ", " + theBase + ", " + theBase + ", "
           + std::to_string(prmQty) + ", 1, 0, 0, 0, 0, 0, '2026-03-04 00:00:00', 0, " + std::to_string(prmType)
           + ", 'tester', '2026-03-01 00:00:00', '2026-03-01 00:00:00', 0, 0);";
}

// Returns the whole set as one string of statements, to be run in order: each row comes after the
// rows whose IDs it names. Sets that exist together need bases at least four apart, since the
// transactions use base to base + 3. The prefix goes between single quotes unchanged, so it must
// not contain one.
inline std::string PlannedTransactionRows(int prmBase, const std::string& prmPrefix)
{
    const std::string theBase = std::to_string(prmBase);
    // The totals on the item and the lines match the transactions: 10 + 20 gives 30 to receive, 10
    // + 5 gives 15 to deliver. Change a quantity below and these must change with it.
    return "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (" + theBase + ", '" + prmPrefix + "COUNT');"
           "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (" + theBase + ", " + theBase
           + ", '" + prmPrefix + "UNITS', 1);"
             "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (" + theBase + ", " + theBase + ", '"
           + prmPrefix + "PC', 1);"
             "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, TODELIVERQTY,"
             " TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES (" + theBase + ", " + theBase + ", '" + prmPrefix
           + "WASHER', 0, 0, 0, 15, 30, 0, 0);"
             "INSERT INTO M_POLINEITEM (POLINEITEMID, ITEMID, UOMID, TOTALQTY, RECEIVEDQTY, TORECEIVEQTY) VALUES ("
           + theBase + ", " + theBase + ", " + theBase + ", 30, 0, 30);"
             "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (" + theBase + ", '" + prmPrefix + "SHOP');"
             "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, STATUSDATE, COHEADERSTATUS) VALUES ("
           + theBase + ", " + theBase + ", '" + prmPrefix + "CO', '2026-03-01 00:00:00', '2026-02-01 00:00:00', 0);"
             "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, DELIVEREDQTY,"
             " TODELIVERQTY, REQUESTEDDATE) VALUES ("
           + theBase + ", " + theBase + ", " + theBase + ", " + theBase + ", 1, 15, 0, 15, '2026-03-01 00:00:00');"
           + PlannedTransactionRow(prmBase, 0, 1, "POLINEITEMID", 10) + PlannedTransactionRow(prmBase, 1, 1, "POLINEITEMID", 20)
           + PlannedTransactionRow(prmBase, 2, 3, "COLINEITEMID", 10) + PlannedTransactionRow(prmBase, 3, 3, "COLINEITEMID", 5);
}

// The rows above gone, the allocations of the planned receipts first.
inline std::string PlannedTransactionCleanUp(int prmBase)
{
    const std::string theBase = std::to_string(prmBase);
    // For base 500 this covers 500 and 501, the two receipts; allocations are found by the receipt
    // they draw on, not by the delivery.
    const std::string theReceipts =
        " WHERE PRODUCTIONID BETWEEN " + theBase + " AND " + std::to_string(prmBase + 1) + ";";
    // Deletes run from the dependent rows up to the unit class, the reverse of the inserts.
    // Transactions and order lines are picked by item, so those a test added for this item go too.
    return "DELETE FROM M_FIRMALLOCATION" + theReceipts + "DELETE FROM M_TEMPALLOCATION" + theReceipts
           + "DELETE FROM M_TRANSACTION WHERE ITEMID = " + theBase + "; DELETE FROM M_COLINEITEM WHERE ITEMID = "
           + theBase + "; DELETE FROM M_COHEADER WHERE COHEADERID = " + theBase
           + "; DELETE FROM M_CUSTOMER WHERE CUSTOMERID = " + theBase + "; DELETE FROM M_POLINEITEM WHERE ITEMID = " + theBase + "; DELETE FROM M_ITEM WHERE ITEMID = "
           + theBase + "; DELETE FROM M_UOM WHERE UOMID = " + theBase + "; DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = "
           + theBase + "; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = " + theBase + ";";
}

#endif
