/*
 * Prepares and clears the data for tests of customer-order lines and reads back what their posts
 * caused. SetUp registers the clean-up first, then inserts a customer with the order A17, three
 * items and a process for the first of them, and only then starts the base class's session;
 * TearDown runs the other way round. NewLine makes a line for that order which the test posts
 * itself, and the other helpers query the tables for the resulting demands, item counters and MOs.
 * The inserted rows use IDs from 851001 up, and the clean-up conditions select by the same IDs, so
 * the two must be changed together.
 */
#include "COLineFixture.h"

#include "BRTransaction.h"
#include "MCOREdatetime.h"
#include "MCOREdouble.h"

namespace {
// These strings are built from one another and are initialised from top to bottom, so each must
// stay below those it uses.
const std::string theItems = "ITEMID BETWEEN 851001 AND 851003";
const std::string theOrders = "COHEADERID IN (SELECT COHEADERID FROM M_COHEADER WHERE CUSTOMERID = 851001)";
// Covers a line with a test item in any order as well as any line in the test customer's orders.
const std::string theLines =
    "COLINEITEMID IN (SELECT COLINEITEMID FROM M_COLINEITEM WHERE " + theItems + " OR " + theOrders + ")";
const std::string theMOs = "MOID IN (SELECT MOID FROM M_MO WHERE " + theItems + ")";
// A whole SELECT and not a condition like the others, so it needs parentheses and an IN where it
// is used.
const std::string theTransactions = "SELECT TRANSACTIONID FROM M_TRANSACTION WHERE " + theItems + " OR " + theLines
                                    + " OR " + theMOs;
} // namespace

void COLineTest::SetUp()
{
    // The flag belongs to the class and outlives the test, so its old value is kept for TearDown.
    itsWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    // Sets back the four parameters named here; a test that changes another one has to restore it
    // itself.
    RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER IN (96, 102, 112, 113)");
    // Lines point to MOs and MOs to lines, so this link is cut before rows of either table are
    // removed.
    RunAfterwards("UPDATE M_COLINEITEM SET MOID = NULL WHERE " + theLines);
    // An allocation joins two transactions, and it has to go if either of them is a test's. From
    // here the calls lead from rows that refer to others down to the rows referred to.
    RemoveAfterwards("M_FIRMALLOCATION", "FIRMALLOCID",
                     "PRODUCTIONID IN (" + theTransactions + ") OR CONSUMPTIONID IN (" + theTransactions + ")");
    RemoveAfterwards("M_TEMPALLOCATION", "TEMPALLOCID",
                     "PRODUCTIONID IN (" + theTransactions + ") OR CONSUMPTIONID IN (" + theTransactions + ")");
    RemoveAfterwards("M_TRANSACTION", "TRANSACTIONID", "TRANSACTIONID IN (" + theTransactions + ")", true);
    RemoveAfterwards("M_COLINEITEM", "COLINEITEMID", theLines, true);
    RemoveAfterwards("M_MOSTEPSUCCPRED", "MOSTEPSUCCPREDID", theMOs);
    RemoveAfterwards("M_MOSTEP", "MOSTEPID", theMOs, true);
    RemoveAfterwards("M_INDVISMOSTEP", "INDVISMOSTEPID", theMOs);
    RemoveAfterwards("M_MO", "MOID", theItems, true);
    RemoveAfterwards("M_COHEADER", "COHEADERID", theOrders, true);
    RemoveAfterwards("M_CROSSREFCUST", "CROSSREFCUSTID", theItems + " OR CUSTOMERID = 851001");
    RemoveAfterwards("M_CUSTOMER", "CUSTOMERID", "CUSTOMERID = 851001");
    RemoveAfterwards("M_BOMITEM", "BOMITEMID", "BOMITEMID = 851001");
    RemoveAfterwards("M_OPRBLKOPR", "OPERATIONBLOCKID", "OPERATIONBLOCKID = 851001");
    RemoveAfterwards("M_OPERATIONBLOCK", "OPERATIONBLOCKID", "PROCESSID = 851001", true);
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID = 851001", true);
    // Item and process refer to each other, so the item lets go of its process before that is
    // removed.
    RunAfterwards("UPDATE M_ITEM SET PROCESSID = NULL WHERE " + theItems);
    RemoveAfterwards("M_PROCESS", "PROCESSID", "PROCESSID = 851001", true);
    RemoveAfterwards("M_ITEM", "ITEMID", theItems, true);
    // A third unit, of another class, is made by the tests that need it.
    RemoveAfterwards("M_UOM", "UOMID", "UOMID BETWEEN 851001 AND 851003");
    RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID BETWEEN 851001 AND 851002");
    RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID BETWEEN 851001 AND 851002");
    // Parents come before the rows that refer to them. The item GEAR gets its PROCESSID by an
    // UPDATE, because the process needs the item to exist first.
    Database().RunClient(
        "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (851001, 'COUNT');"
        "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (851001, 851001, 'UNITS', 1);"
        "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (851001, 851001, 'PC', 1),"
        " (851002, 851001, 'MILLI', 0.001);"
        "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
        " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES"
        " (851001, 851001, 'GEAR', 0, 0, 0, 0, 0, 0, 0, 0), (851002, 851001, 'WASHER', 1, 0, 0, 0, 0, 0, 0, 0),"
        " (851003, 851001, 'SPRING', 0, 0, 0, 0, 0, 0, 0, 0);"
        "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY, DEFAULTRANGE,"
        " ASPECTRATIO) VALUES (851001, 851001, 'GEAR-MADE', 1, 1, 1, 0, 0, 100);"
        "UPDATE M_ITEM SET PROCESSID = 851001 WHERE ITEMID = 851001;"
        "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE)"
        " VALUES (851001, 851001, 'TURN', 1, 0);"
        "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
        " (851001, 'TURNING', 0, 1, 0, 1);"
        "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
        " (851001, 851001, 1, 1, 0);"
        "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
        " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
        " (851001, 851001, 851001, 851001, 1, 100, 1, 0, 1, 0, 0);"
        "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (851001, 'TRADER');"
        "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, CONFIRMEDDATE, STATUSDATE,"
        " COHEADERSTATUS, MODIFICATIONDATE) VALUES (851001, 851001, 'A17', '2026-03-01 08:00:00', NULL,"
        " '2026-02-01 08:00:00', 0, '2026-02-01 08:00:00');");
    // Comes after the inserts, so the session starts with the rows in place.
    SessionTest::SetUp();
}

void COLineTest::TearDown()
{
    SessionTest::TearDown();
    MCDouble::SetStarted(itsWasStarted);
}

std::time_t COLineTest::Date(const char* prmTextP)
{
    return MCDateTime(prmTextP, "%Y/%m/%d %H:%M:%S", true).Value();
}

void COLineTest::SetSysParam(int prmNumber, const std::string& prmValue)
{
    // An UPDATE, so the parameter's row must already exist; a number without one changes nothing.
    Rows("UPDATE M_SYSPARAM SET PARAMVALUE = '" + prmValue + "' WHERE PARAMNUMBER = " + std::to_string(prmNumber));
}

MCEnvelope<BRCOLineItem> COLineTest::NewLine(double prmQty, std::int32_t prmItemID, bool prmMTO)
{
    MCEnvelope<BRCOLineItem> theLineE(BRCOLineItem::Create(Session()));
    BRCOLineItemStruct& theLine = theLineE->Record();
    theLine.COHeaderID = ORDER;
    theLine.ItemID = prmItemID;
    theLine.UOMID = PC;
    theLine.TotalQty = prmQty;
    theLine.RequestedDate = Date("2026/03/10 08:00:00");
    theLine.MTO = prmMTO ? 1 : 0;
    return theLineE;
}

std::string COLineTest::Demands(const BRCOLineItem& prmLine)
{
    // Quantities are shown in thousandths and rounded, so 2.5 reads 2500 and the noise of
    // floating-point numbers stays out of the compared text.
    return Rows("SELECT TRANSACTIONTYPE, CAST(ROUND(QTY * 1000) AS INTEGER) FROM M_TRANSACTION WHERE COLINEITEMID = "
                + std::to_string(prmLine.GetID().Value()) + " AND TRANSACTIONTYPE = 3 ORDER BY TRANSACTIONID");
}

std::time_t COLineTest::DemandDate(const BRCOLineItem& prmLine)
{
    const std::string theID = Rows("SELECT TRANSACTIONID FROM M_TRANSACTION WHERE TRANSACTIONTYPE = 3 AND COLINEITEMID = "
                                   + std::to_string(prmLine.GetID().Value()));
    // A line without a demand gives 0. The check must come first, since std::stol throws on an
    // empty text.
    if (theID.empty())
        return 0;
    // The conversion stops at the first character that is not a digit, so of several demands only
    // the first row's ID is used.
    const MCEnvelope<BRTransaction> theDemandE = BRTransaction::GetByID(std::stol(theID), Reader());
    return theDemandE.IsNull() ? 0 : theDemandE->GetTransactionDate();
}

std::string COLineTest::ItemCounter(const char* prmColumnP, std::int32_t prmItemID)
{
    // The column's name goes into the query as it stands and must be a numeric column of M_ITEM,
    // such as TODELIVERQTY. A counter of 5 reads 5000.
    return Rows(std::string("SELECT CAST(ROUND(") + prmColumnP + " * 1000) AS INTEGER) FROM M_ITEM WHERE ITEMID = "
                + std::to_string(prmItemID));
}

std::string COLineTest::MOs(std::int32_t prmItemID)
{
    // Sorted by code for a stable order; the last column tells which line an MO belongs to.
    return Rows("SELECT CODE, CAST(ROUND(TOPROCESSQTY * 1000) AS INTEGER), COLINEITEMID FROM M_MO WHERE ITEMID = "
                + std::to_string(prmItemID) + " ORDER BY CODE");
}
