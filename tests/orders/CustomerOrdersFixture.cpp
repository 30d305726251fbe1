#include "CustomerOrdersFixture.h"

#include <string>

namespace {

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
    const std::string theCustomers = "CUSTOMERID IN (SELECT CUSTOMERID FROM M_CUSTOMER WHERE CUSTOMERID = 800001"
                                     " OR CODE LIKE 'GARAGE%' OR CODE = 'SHOP')";
    const std::string theHeaders = "COHEADERID IN (SELECT COHEADERID FROM M_COHEADER WHERE " + theCustomers + ")";
    const std::string theLines = "COLINEITEMID IN (SELECT COLINEITEMID FROM M_COLINEITEM WHERE " + theHeaders
                                 + " OR ITEMID BETWEEN 800001 AND 800002)";
    RemoveAfterwards("M_FIRMALLOCATION", "FIRMALLOCID",
                     "CONSUMPTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE " + theLines + ")");
    RemoveAfterwards("M_TRANSACTION", "TRANSACTIONID", theLines, true);
    RunAfterwards("UPDATE M_MO SET COLINEITEMID = NULL WHERE " + theLines);
    RunAfterwards("UPDATE M_COLINEITEM SET MOID = NULL WHERE " + theLines);
    RemoveAfterwards("M_COLINEITEM", "COLINEITEMID", theLines, true);
    RemoveAfterwards("M_COHEADER", "COHEADERID", theHeaders, true);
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
