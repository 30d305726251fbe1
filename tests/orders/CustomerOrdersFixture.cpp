#include "CustomerOrdersFixture.h"

#include <string>

namespace {

// Null gives the bare word NULL; "2026/03/01 08:00:00" gives '2026-03-01 08:00:00' with its
// quotes, so callers add none.
std::string Timestamp(const char* prmTextP)
{
    if (prmTextP == nullptr)
        return "NULL";
    std::string theText = std::string("'") + prmTextP + "'";
    for (char& theChar : theText) {
        if (theChar == '/')
            theChar = '-';
    }
    return theText;
}

} // namespace

void CustomerOrdersTest::SetUp()
{
    // The conditions nest as text: lines are found through headers, headers through customers, so
    // a removal finds its rows only while the parents still stand. The codes catch customers with
    // other IDs, such as GARAGE2 or a second SHOP.
    const std::string theCustomers = "CUSTOMERID IN (SELECT CUSTOMERID FROM M_CUSTOMER WHERE CUSTOMERID = 800001"
                                     " OR CODE LIKE 'GARAGE%' OR CODE = 'SHOP')";
    const std::string theHeaders = "COHEADERID IN (SELECT COHEADERID FROM M_COHEADER WHERE " + theCustomers + ")";
    const std::string theItems = "ITEMID BETWEEN 800001 AND 800002";
    const std::string theLines = "COLINEITEMID IN (SELECT COLINEITEMID FROM M_COLINEITEM WHERE " + theHeaders
                                 + " OR " + theItems + ")";
    const std::string theMOs = "MOID IN (SELECT MOID FROM M_MO WHERE " + theItems + ")";
    const std::string theTransactions = "TRANSACTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE " + theLines
                                        + " OR " + theMOs + " OR " + theItems + ")";
    // An allocation can name a transaction as consumption or as production, so both columns are
    // searched.
    RemoveAfterwards("M_FIRMALLOCATION", "FIRMALLOCID",
                     "CONSUMPTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE " + theTransactions
                         + ") OR PRODUCTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE " + theTransactions
                         + ")");
    RemoveAfterwards("M_TRANSACTION", "TRANSACTIONID", theTransactions, true);
    // An MO and its line point at each other, so neither is simply the child; both links are
    // cleared before either row goes. The item and its process are parted likewise below.
    RunAfterwards("UPDATE M_MO SET COLINEITEMID = NULL WHERE " + theItems);
    RunAfterwards("UPDATE M_COLINEITEM SET MOID = NULL WHERE " + theLines);
    RemoveAfterwards("M_COLINEITEM", "COLINEITEMID", theLines, true);
    RemoveAfterwards("M_COHEADER", "COHEADERID", theHeaders, true);
    RemoveAfterwards("M_MOSTEP", "MOSTEPID", theMOs, true);
    RemoveAfterwards("M_MO", "MOID", theItems, true);
    RunAfterwards("UPDATE M_ITEM SET PROCESSID = NULL WHERE " + theItems);
    RemoveAfterwards("M_PROCESS", "PROCESSID", theItems, true);
    RemoveAfterwards("M_CROSSREFCUST", "CROSSREFCUSTID", theCustomers);
    RemoveAfterwards("M_CUSTOMER", "CUSTOMERID", theCustomers, true);
    OrdersTest::SetUp();
}

SQLNullableLong CustomerOrdersTest::StoreHeader(const char* prmCodeP, std::int32_t prmStatus,
                                                const char* prmStatusDateP, const char* prmRequestedP,
                                                const char* prmConfirmedP, std::int32_t prmCustomerID)
{
    const std::int32_t theID = itsNextID++;
    Rows("INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, CONFIRMEDDATE, STATUSDATE,"
         " COHEADERSTATUS) VALUES ("
         + std::to_string(theID) + ", " + std::to_string(prmCustomerID) + ", '" + prmCodeP + "', "
         + Timestamp(prmRequestedP) + ", " + Timestamp(prmConfirmedP) + ", " + Timestamp(prmStatusDateP) + ", "
         + std::to_string(prmStatus) + ")");
    return SQLNullableLong(theID);
}

SQLNullableLong CustomerOrdersTest::StoreLine(const SQLNullableLong& prmHeaderID, const LineRow& prmLine)
{
    const std::int32_t theID = itsNextID++;
    // Delivered and to deliver add up to the total of 10: status 1 gives 4 and 6. Any status but 0
    // and 1 counts as all delivered.
    const char* const theDelivered = prmLine.itsStatus == 0 ? "0" : prmLine.itsStatus == 1 ? "4" : "10";
    const char* const theToDeliver = prmLine.itsStatus == 0 ? "10" : prmLine.itsStatus == 1 ? "6" : "0";
    Rows("INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, MULQTYUOM, TOTALQTY,"
         " DELIVEREDQTY, TODELIVERQTY, REQUESTEDDATE, CONFIRMEDDATE, STATUSDATE, COLINEITEMSTATUS, SALESPRICE,"
         " PRIORITY, MTO, FLAG) VALUES ("
         + std::to_string(theID) + ", " + Text(prmHeaderID) + ", 800001, 800001, " + std::to_string(prmLine.itsNumber)
         + ", 1, 10, " + theDelivered + ", " + theToDeliver + ", " + Timestamp(prmLine.itsRequestedP) + ", "
         + Timestamp(prmLine.itsConfirmedP) + ", " + Timestamp(prmLine.itsStatusDateP) + ", "
         + std::to_string(prmLine.itsStatus) + ", 0, 0, 0, 0)");
    return SQLNullableLong(theID);
}

SQLNullableLong CustomerOrdersTest::StoreMadeToOrder(const SQLNullableLong& prmLineID, const char* prmCodeP)
{
    // The process has a fixed ID, so a test inserts it once, however many MOs it stores.
    // GoogleTest builds a new fixture object for each test, which resets the flag.
    if (!itsProcessStored) {
        Rows("INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY, DEFAULTRANGE,"
             " ASPECTRATIO) VALUES (800001, 800001, 'BOLT-MADE', 0, 1, 1, 0, 0, 100);"
             "UPDATE M_ITEM SET PROCESSID = 800001 WHERE ITEMID = 800001");
        itsProcessStored = true;
    }
    const std::int32_t theID = itsNextID++;
    // The MO takes the line's ID, then the UPDATE writes the MO's ID back and sets MTO, which
    // StoreLine left 0. The line must be stored already, or the UPDATE changes nothing.
    Rows("INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, COLINEITEMID, CODE, TOPROCESSQTY, PROCESSEDQTY,"
         " INPROCESSQTY, TOTALQTY, MULQTYUOM, MOSTATUS, PRIORITY, CREATEDBYRCM, MODIFIABLEBYRCM, MINLEVELRELATEDQTY,"
         " STATUSDATE) VALUES ("
         + std::to_string(theID) + ", 800001, 800001, 800001, " + Text(prmLineID) + ", '" + prmCodeP
         + "', 10, 0, 0, 10, 1, 0, 0, 0, 0, 0, '2030-01-07 08:00:00');"
           "UPDATE M_COLINEITEM SET MTO = 1, MOID = "
         + std::to_string(theID) + " WHERE COLINEITEMID = " + Text(prmLineID));
    return SQLNullableLong(theID);
}
