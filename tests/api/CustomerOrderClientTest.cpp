// Customers, their cross references and their orders as the C client
// (client/OrderClient.c and the generic steps of ClientSupport.c)
// saves, changes, duplicates and deletes them on the program's database of
// the kind under test: an order's lines posted, changed, delivered, removed
// and deleted through its header's LineItemsList, read back in new sessions,
// and after each step the rows they leave as one table; a made-to-order line
// creating, renaming and removing its MO; refused saves rolling their client
// transaction back.
#include "OrderClientScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// The item KC-RAIL, made by the validated process KC-FORMING of one block
// that produces it, 100 of them in stock; KC-PLUG, bought. Both counted in
// KC-PC, of which KC-MILLI is a thousandth.
constexpr std::int32_t RAIL = 887001;
constexpr std::int32_t PLUG = 887002;

constexpr const char* KC_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (887001, 'KC-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (887001, 887001, 'KC-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (887001, 887001, 'KC-PC', 1),"
    " (887002, 887001, 'KC-MILLI', 0.001);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
    " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES"
    " (887001, 887001, 'KC-RAIL', 0, 100, 0, 0, 0, 0, 0, 0), (887002, 887001, 'KC-PLUG', 1, 0, 0, 0, 0, 0, 0, 0);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY, DEFAULTRANGE,"
    " ASPECTRATIO) VALUES (887001, 887001, 'KC-FORMING', 1, 1, 1, 0, 0, 100);"
    "UPDATE M_ITEM SET PROCESSID = 887001 WHERE ITEMID = 887001;"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE) VALUES"
    " (887001, 887001, 'KC-FORM', 1, 0);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
    " (887001, 'KC-FORMER', 0, 1, 0, 1);"
    "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
    " (887001, 887001, 1, 1, 0);"
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
    " (887001, 887001, 887001, 887001, 1, 100, 1, 0, 1, 0, 0);";

constexpr const char* KC_CUSTOMERS = "(SELECT CUSTOMERID FROM M_CUSTOMER WHERE CODE LIKE 'KC-%')";
const std::string KC_HEADERS = std::string("(SELECT COHEADERID FROM M_COHEADER WHERE CUSTOMERID IN ") + KC_CUSTOMERS
                               + ")";
const std::string KC_LINES = "(SELECT COLINEITEMID FROM M_COLINEITEM WHERE COHEADERID IN " + KC_HEADERS
                             + " OR ITEMID IN (887001, 887002))";
constexpr const char* KC_MOS = "(SELECT MOID FROM M_MO WHERE ITEMID = 887001)";
const std::string KC_TRANSACTIONS = "(SELECT TRANSACTIONID FROM M_TRANSACTION WHERE ITEMID IN (887001, 887002))";

// Children first, so that PostgreSQL's foreign keys let every row go; the
// parameters as the seed has them.
const std::string KC_CLEAN_UP =
    "DELETE FROM M_FIRMALLOCATION WHERE PRODUCTIONID IN " + KC_TRANSACTIONS + " OR CONSUMPTIONID IN "
    + KC_TRANSACTIONS + ";"
    "DELETE FROM M_TEMPALLOCATION WHERE PRODUCTIONID IN " + KC_TRANSACTIONS + " OR CONSUMPTIONID IN "
    + KC_TRANSACTIONS + ";"
    "DELETE FROM M_TRANSACTION WHERE ITEMID IN (887001, 887002);"
    "UPDATE M_MO SET COLINEITEMID = NULL WHERE ITEMID = 887001;"
    "UPDATE M_COLINEITEM SET MOID = NULL WHERE COLINEITEMID IN " + KC_LINES + ";"
    "DELETE FROM M_MOSTEPSUCCPRED WHERE MOID IN " + KC_MOS + ";"
    "DELETE FROM M_MOSTEP WHERE MOID IN " + KC_MOS + ";"
    "DELETE FROM M_INDVISMOSTEP WHERE MOID IN " + KC_MOS + ";"
    "DELETE FROM M_MO WHERE ITEMID = 887001;"
    "DELETE FROM M_COLINEITEM WHERE COLINEITEMID IN " + KC_LINES + ";"
    "DELETE FROM M_COHEADER WHERE COHEADERID IN " + KC_HEADERS + ";"
    "DELETE FROM M_CROSSREFCUST WHERE CUSTOMERID IN " + KC_CUSTOMERS + " OR ITEMID IN (887001, 887002);"
    "DELETE FROM M_CUSTOMER WHERE CODE LIKE 'KC-%';"
    "UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER IN (96, 102, 112, 113);"
    "DELETE FROM M_BOMITEM WHERE BOMITEMID = 887001; DELETE FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = 887001;"
    "DELETE FROM M_OPERATIONBLOCK WHERE OPERATIONBLOCKID = 887001; DELETE FROM M_OPERATION WHERE OPERATIONID = 887001;"
    "UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 887001; DELETE FROM M_PROCESS WHERE PROCESSID = 887001;"
    "DELETE FROM M_ITEM WHERE ITEMID IN (887001, 887002); DELETE FROM M_UOM WHERE UOMID IN (887001, 887002);"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 887001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 887001;";

// The parameter by which a made-to-order MO is coded after its order and line.
constexpr int MO_CODE_PARAM = 96;

// A line's fields: the item, in pieces, its number, total and dates.
std::string LineFields(std::int32_t prmItem, int prmNumber, int prmTotal, const char* prmRequestedP,
                       const char* prmConfirmedP = nullptr, bool prmMadeToOrder = false)
{
    return OrderLineFields(prmItem, 887001, prmNumber, prmTotal, prmRequestedP, prmConfirmedP)
           + (prmMadeToOrder ? "|MTO=1" : "");
}

class CustomerOrderClientTest : public OrderClientScenarioTest {
protected:
    CustomerOrderClientTest() : OrderClientScenarioTest(KC_ROWS, KC_CLEAN_UP.c_str()) {}

    std::int32_t NewCustomer(const std::string& prmCode) { return NewParty("Customer", prmCode); }

    // The line of the order's number.
    std::int32_t Line(const std::string& prmOrder, int prmNumber) { return OrderLine("CO", prmOrder, prmNumber); }

    // Every row that the saves touch, as one table: customers, cross
    // references, headers with their status and dates, lines with their
    // quantities, status and MO, the items' transactions but the MOs' (a
    // delivery whose line is gone kept as "no line"), the items' counters
    // and the MOs made for lines.
    std::string Table()
    {
        return "customers\n"
               + Query("SELECT CODE, COALESCE(NAME, '-') FROM M_CUSTOMER WHERE CODE LIKE 'KC-%' ORDER BY 1, 2;")
               + "cross references\n"
               + Query("SELECT c.CODE, x.CROSSREFCODE, x.ITEMID FROM M_CROSSREFCUST x JOIN M_CUSTOMER c"
                       " ON c.CUSTOMERID = x.CUSTOMERID WHERE c.CODE LIKE 'KC-%' ORDER BY 1, 2, 3;")
               + "headers\n"
               + Query("SELECT h.CODE, c.CODE, h.COHEADERSTATUS, COALESCE(CAST(h.REQUESTEDDATE AS VARCHAR(30)), '-'),"
                       " COALESCE(CAST(h.CONFIRMEDDATE AS VARCHAR(30)), '-') FROM M_COHEADER h JOIN M_CUSTOMER c"
                       " ON c.CUSTOMERID = h.CUSTOMERID WHERE c.CODE LIKE 'KC-%' ORDER BY 1, 2, 3, 4, 5;")
               + "lines\n"
               + Numbers("SELECT h.CODE, l.LINENUMBER, l.ITEMID, l.TOTALQTY, l.DELIVEREDQTY, l.TODELIVERQTY,"
                         " l.COLINEITEMSTATUS, l.MTO, COALESCE(m.CODE, '-') FROM M_COLINEITEM l JOIN M_COHEADER h"
                         " ON h.COHEADERID = l.COHEADERID LEFT JOIN M_MO m ON m.MOID = l.MOID WHERE l.COLINEITEMID IN "
                         + KC_LINES + " ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9;")
               + "transactions\n"
               + Numbers("SELECT COALESCE(h.CODE, '-'), COALESCE(CAST(l.LINENUMBER AS VARCHAR(10)), '-'),"
                         " CASE WHEN t.COLINEITEMID IS NULL THEN 'no line' ELSE 'line' END, t.ITEMID,"
                         " t.TRANSACTIONTYPE, t.QTY, CAST(t.TRANSACTIONDATE AS VARCHAR(30)) FROM M_TRANSACTION t"
                         " LEFT JOIN M_COLINEITEM l ON l.COLINEITEMID = t.COLINEITEMID LEFT JOIN M_COHEADER h"
                         " ON h.COHEADERID = l.COHEADERID WHERE t.ITEMID IN (887001, 887002) AND t.MOID IS NULL"
                         " ORDER BY 1, 2, 3, 4, 5, 6, 7;")
               + "items\n"
               + Numbers("SELECT ITEMID, ONHANDQTY, TODELIVERQTY, TOPRODUCEQTY FROM M_ITEM WHERE ITEMID IN"
                         " (887001, 887002) ORDER BY 1, 2, 3, 4;")
               + "MOs\n"
               + Numbers("SELECT CODE, TOPROCESSQTY, MOSTATUS FROM M_MO WHERE ITEMID = 887001 ORDER BY 1, 2, 3;");
    }

    // The stored header as a new session reads it: its status and dates,
    // then "number|total|to deliver|MTO" of each line of its LineItemsList,
    // in the order of their numbers.
    std::string ReadBack(std::int32_t prmID)
    {
        std::string theAll;
        if (!ReadStoredText("COHeader", prmID, theAll))
            return theAll;
        std::string theRead = FieldsOfLine(theAll.substr(0, theAll.find('\n')),
                                           {"CODE", "COHEADERSTATUS", "REQUESTEDDATE", "CONFIRMEDDATE"});
        static const std::regex LINE("LINEITEMSLIST: (.*)");
        std::vector<std::pair<int, std::string>> theLines;
        for (std::sregex_iterator theAt(theAll.begin(), theAll.end(), LINE), theEnd; theAt != theEnd; ++theAt) {
            const std::string theLine = (*theAt)[1].str();
            const std::string theNumber = FieldOfLine(theLine, "LINENUMBER");
            theLines.emplace_back(theNumber == "?" ? 0 : std::stoi(theNumber),
                                  theNumber + "|" + FieldOfLine(theLine, "TOTALQTY") + "|"
                                      + FieldOfLine(theLine, "TODELIVERQTY") + "|" + FieldOfLine(theLine, "MTO")
                                      + "\n");
        }
        std::sort(theLines.begin(), theLines.end());
        for (const auto& theLine : theLines)
            theRead += theLine.second;
        return theRead;
    }
};

TEST_F(CustomerOrderClientTest, AnOrderIsPostedChangedDeliveredAndDeletedWithItsCustomer)
{
    SetParameter(MO_CODE_PARAM, "1");
    const std::int32_t theShop = NewCustomer("KC-SHOP");
    ASSERT_NE(theShop, 0);

    // The shop's codes of both items, and the order KC-A1 of 20 rails, 100
    // plugs and 5 rails made to order, in one client transaction.
    const std::string theShopField = "|CustomerID=" + Decimal(theShop);
    const std::string theRailCode = "CrossRefCode=shop-rail|ItemID=887001" + theShopField;
    const std::string thePlugCode = "CrossRefCode=shop-plug|ItemID=887002" + theShopField;
    const std::string theOrder = "Code=KC-A1" + theShopField;
    const std::string theRails = LineFields(RAIL, 1, 20, "10/03/2026 08:00:00", "11/03/2026 08:00:00");
    const std::string thePlugs = LineFields(PLUG, 2, 100, "12/03/2026 08:00:00");
    const std::string theMade = LineFields(RAIL, 3, 5, "14/03/2026 08:00:00", "16/03/2026 08:00:00", true);
    const OrderClientLine theNewLines[] = {
        {0, theRails.c_str(), 0}, {0, thePlugs.c_str(), 0}, {0, theMade.c_str(), 0}};
    std::vector<OrderClientChange> thePosted = {{"CrossRefCust", 0, theRailCode.c_str(), nullptr, 0},
                                                      {"CrossRefCust", 0, thePlugCode.c_str(), nullptr, 0},
                                                      {"COHeader", 0, theOrder.c_str(), theNewLines, 3}};
    ASSERT_EQ(Save(thePosted), 0) << Report();
    const std::int32_t theHeader = thePosted[2].id;

    // The header asks for the latest of its lines' dates; each line plans
    // the delivery of its quantity at its confirmed date, else its requested
    // one; the made-to-order line has its MO, coded after order and line,
    // whose production the rails' counters show.
    EXPECT_EQ(ReadBack(theHeader), "CODE=KC-A1;COHEADERSTATUS=0;REQUESTEDDATE=14/03/2026 08:00:00;"
                                   "CONFIRMEDDATE=16/03/2026 08:00:00;\n1|20|20|0\n2|100|100|0\n3|5|5|1\n");
    const std::string theCodes = "customers\nKC-SHOP|Customer KC-SHOP\n"
                                 "cross references\nKC-SHOP|shop-plug|887002\nKC-SHOP|shop-rail|887001\n";
    EXPECT_EQ(Table(), theCodes + "headers\nKC-A1|KC-SHOP|0|2026-03-14 08:00:00|2026-03-16 08:00:00\n"
                       "lines\nKC-A1|1|887001|20|0|20|0|0|-\nKC-A1|2|887002|100|0|100|0|0|-\n"
                       "KC-A1|3|887001|5|0|5|0|1|KC-A1-3\n"
                       "transactions\nKC-A1|1|line|887001|3|20|2026-03-11 08:00:00\n"
                       "KC-A1|2|line|887002|3|100|2026-03-12 08:00:00\nKC-A1|3|line|887001|3|5|2026-03-16 08:00:00\n"
                       "items\n887001|100|25|5\n887002|0|100|0\nMOs\nKC-A1-3|5|0\n");

    // Line 1 grows to 25 rails, confirmed a day later; the plugs of line 2
    // go; line 4 asks for 60 plugs; the made-to-order line 3 becomes line 7.
    const std::string theMore = "TotalQty=25|ConfirmedDate=12/03/2026 08:00:00";
    const std::string theNewPlugs = LineFields(PLUG, 4, 60, "13/03/2026 08:00:00");
    const OrderClientLine theChanges[] = {
        {1, theMore.c_str(), 0}, {2, "", 1}, {0, theNewPlugs.c_str(), 0}, {3, "LineNumber=7", 0}};
    std::vector<OrderClientChange> theChanged = {{"COHeader", theHeader, "", theChanges, 4}};
    ASSERT_EQ(Save(theChanged), 0) << Report();
    EXPECT_EQ(ReadBack(theHeader), "CODE=KC-A1;COHEADERSTATUS=0;REQUESTEDDATE=14/03/2026 08:00:00;"
                                   "CONFIRMEDDATE=16/03/2026 08:00:00;\n1|25|25|0\n4|60|60|0\n7|5|5|1\n");
    const std::string theMadeLine = "KC-A1|7|887001|5|0|5|0|1|KC-A1-7\n";
    const std::string theOtherDeliveries =
        "KC-A1|4|line|887002|3|60|2026-03-13 08:00:00\nKC-A1|7|line|887001|3|5|2026-03-16 08:00:00\n";
    EXPECT_EQ(Table(), theCodes + "headers\nKC-A1|KC-SHOP|0|2026-03-14 08:00:00|2026-03-16 08:00:00\n"
                       "lines\nKC-A1|1|887001|25|0|25|0|0|-\nKC-A1|4|887002|60|0|60|0|0|-\n" + theMadeLine
                       + "transactions\nKC-A1|1|line|887001|3|25|2026-03-12 08:00:00\n" + theOtherDeliveries
                       + "items\n887001|100|30|5\n887002|0|60|0\nMOs\nKC-A1-7|5|0\n");

    // 10 rails delivered against line 1, then its total lowered to them.
    const std::string theDeliveryFields = "TransactionType=4|ItemID=887001|UOMID=887001|Qty=10"
                                    "|TransactionDate=09/03/2026 08:00:00|COLineItemID="
                                    + Decimal(Line("KC-A1", 1));
    std::vector<OrderClientChange> theDelivered = {{"Transaction", 0, theDeliveryFields.c_str(), nullptr, 0}};
    ASSERT_EQ(Save(theDelivered), 0) << Report();
    // Line 1 is partly delivered, and so the header; 15 rails are left to
    // deliver, 10 have left the stock.
    const std::string theDeliveryRow = "KC-A1|1|line|887001|4|10|2026-03-09 08:00:00\n";
    EXPECT_EQ(Table(), theCodes + "headers\nKC-A1|KC-SHOP|1|2026-03-14 08:00:00|2026-03-16 08:00:00\n"
                       "lines\nKC-A1|1|887001|25|10|15|1|0|-\nKC-A1|4|887002|60|0|60|0|0|-\n" + theMadeLine
                       + "transactions\nKC-A1|1|line|887001|3|15|2026-03-12 08:00:00\n" + theDeliveryRow
                       + theOtherDeliveries + "items\n887001|90|20|5\n887002|0|60|0\nMOs\nKC-A1-7|5|0\n");
    std::vector<OrderClientChange> theLowered = {{"COLineItem", Line("KC-A1", 1), "TotalQty=10", nullptr, 0}};
    ASSERT_EQ(Save(theLowered), 0) << Report();
    // The same post completes line 1 (status 2) and ends its planned delivery.
    EXPECT_EQ(Table(), theCodes + "headers\nKC-A1|KC-SHOP|1|2026-03-14 08:00:00|2026-03-16 08:00:00\n"
                       "lines\nKC-A1|1|887001|10|10|0|2|0|-\nKC-A1|4|887002|60|0|60|0|0|-\n" + theMadeLine
                       + "transactions\n" + theDeliveryRow + theOtherDeliveries
                       + "items\n887001|90|5|5\n887002|0|60|0\nMOs\nKC-A1-7|5|0\n");

    // The made-to-order line deleted, its MO with it.
    ASSERT_EQ(Destroy("COLineItem", Line("KC-A1", 7)), 0) << Report();
    // The header's dates are its remaining lines' latest.
    EXPECT_EQ(Table(), theCodes + "headers\nKC-A1|KC-SHOP|1|2026-03-13 08:00:00|2026-03-12 08:00:00\n"
                       "lines\nKC-A1|1|887001|10|10|0|2|0|-\nKC-A1|4|887002|60|0|60|0|0|-\n"
                       "transactions\n" + theDeliveryRow + "KC-A1|4|line|887002|3|60|2026-03-13 08:00:00\n"
                       "items\n887001|90|0|0\n887002|0|60|0\nMOs\n");

    // The customer deleted, its order and cross references with it.
    ASSERT_EQ(Destroy("Customer", theShop), 0) << Report();
    // The delivery stays, no longer naming a line.
    EXPECT_EQ(Table(), "customers\ncross references\nheaders\nlines\n"
                       "transactions\n-|-|no line|887001|4|10|2026-03-09 08:00:00\n"
                       "items\n887001|90|0|0\n887002|0|0|0\nMOs\n");
}

// A stored order KC-B1 of the shop with one line of 10 rails; each case
// saves a cross reference that passes, then a refused save in the same
// client transaction: neither is kept.
struct OrderRefusal {
    const char* itsName;
    const char* itsType;
    // 0: a new object; 1: the stored header.
    int itsStored;
    const char* itsFields;
    // A new line of the header, "" for none.
    const char* itsLine;
    int itsMessage;
};

const OrderRefusal ORDER_REFUSALS[] = {
    {"LineOfNoQuantity", "COHeader", 1, "", "ItemID=887001|UOMID=887001|LineNumber=2|TotalQty=0", 200014},
    {"BoughtItemMadeToOrder", "COHeader", 1, "", "ItemID=887002|UOMID=887001|LineNumber=2|TotalQty=4|MTO=1", 200009},
    {"LineNumberBeyondTheLast", "COHeader", 1, "", "ItemID=887002|UOMID=887001|LineNumber=100000|TotalQty=4", 200012},
    {"NegativeToDeliver", "COHeader", 1, "", "ItemID=887002|UOMID=887001|LineNumber=2|TotalQty=4|ToDeliverQty=-2",
     200016},
    {"HeaderStatusByTheClient", "COHeader", 1, "COHeaderStatus=1", "", 100010},
    {"HeaderOfNoCustomer", "COHeader", 0, "Code=KC-B2|CustomerID=887999", "", 100055},
    {"CustomerCodeInUse", "Customer", 0, "Code=kc-shop", "", 100020},
    {"CrossReferenceOfNoCustomer", "CrossRefCust", 0, "CrossRefCode=x-1|ItemID=887001|CustomerID=887999", "", 234001},
    {"CrossReferenceOfNoItem", "CrossRefCust", 0, "CrossRefCode=x-1|ItemID=887999", "", 100031},
};

void PrintTo(const OrderRefusal& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class CustomerOrderRefusalTest : public CustomerOrderClientTest, public ::testing::WithParamInterface<OrderRefusal> {
};

TEST_P(CustomerOrderRefusalTest, ARefusedSaveRollsItsTransactionBack)
{
    const OrderRefusal& theCase = GetParam();
    const std::int32_t theShop = NewCustomer("KC-SHOP");
    const std::string theShopField = "|CustomerID=" + Decimal(theShop);
    const std::string theOrder = "Code=KC-B1" + theShopField;
    const std::string theRails = LineFields(RAIL, 1, 10, "10/03/2026 08:00:00");
    const OrderClientLine theFirstLine[] = {{0, theRails.c_str(), 0}};
    std::vector<OrderClientChange> theStored = {{"COHeader", 0, theOrder.c_str(), theFirstLine, 1}};
    ASSERT_EQ(Save(theStored), 0) << Report();
    const std::string theBefore = Table();

    const std::string theGood = "CrossRefCode=shop-rail|ItemID=887001" + theShopField;
    std::string theFields = theCase.itsFields;
    if (std::string(theCase.itsType) == "CrossRefCust" && theFields.find("CustomerID") == std::string::npos)
        theFields += theShopField;
    const OrderClientLine theLine[] = {{0, theCase.itsLine, 0}};
    std::vector<OrderClientChange> theSaves = {
        {"CrossRefCust", 0, theGood.c_str(), nullptr, 0},
        {theCase.itsType, theCase.itsStored == 1 ? theStored[0].id : 0, theFields.c_str(), theLine,
         *theCase.itsLine == '\0' ? 0 : 1}};
    EXPECT_EQ(Save(theSaves, 1, theCase.itsMessage), 0) << Report();
    EXPECT_EQ(Table(), theBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, CustomerOrderRefusalTest, ::testing::ValuesIn(ORDER_REFUSALS),
                         [](const ::testing::TestParamInfo<OrderRefusal>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

// With cross references required (parameter 102 at 2), a customer that has
// some orders only the items they name; one without any orders any item.
TEST_F(CustomerOrderClientTest, CrossReferencesLimitTheItemsACustomerOrders)
{
    ExpectCrossReferencesLimitTheItems({"Customer", "CrossRefCust", "COHeader", "CO", "KC", 887001}, RAIL, PLUG, 200022);
}

// A header whose removed line cannot go (its MO is in process) is refused
// with that line's refusal, and nothing of its post stays.
TEST_F(CustomerOrderClientTest, AHeaderWhoseRemovedLineCannotGoIsRefused)
{
    const std::int32_t theShop = NewCustomer("KC-SHOP");
    const std::string theOrder = "Code=KC-D1|CustomerID=" + Decimal(theShop);
    const std::string theRails = LineFields(RAIL, 1, 10, "10/03/2026 08:00:00");
    const std::string theMade = LineFields(RAIL, 2, 5, "14/03/2026 08:00:00", "16/03/2026 08:00:00", true);
    const OrderClientLine theLines[] = {{0, theRails.c_str(), 0}, {0, theMade.c_str(), 0}};
    std::vector<OrderClientChange> theStored = {{"COHeader", 0, theOrder.c_str(), theLines, 2}};
    ASSERT_EQ(Save(theStored), 0) << Report();
    Query("UPDATE M_MO SET MOSTATUS = 5 WHERE ITEMID = 887001;");
    const std::string theBefore = Table();

    const OrderClientLine theRemoved[] = {{1, "", 1}, {2, "", 1}};
    std::vector<OrderClientChange> theSaves = {{"COHeader", theStored[0].id, "", theRemoved, 2}};
    EXPECT_EQ(Save(theSaves, 0, 200007), 0) << Report();
    EXPECT_EQ(Table(), theBefore);
}

// A line added and cleared away with the other lines before it was ever
// saved leaves nothing to delete: the header's post passes with the stored
// line gone.
TEST_F(CustomerOrderClientTest, ALineClearedBeforeItWasSavedIsLeftOut)
{
    const std::int32_t theShop = NewCustomer("KC-SHOP");
    const std::string theOrder = "Code=KC-C1|CustomerID=" + Decimal(theShop);
    const std::string theRails = LineFields(RAIL, 1, 10, "10/03/2026 08:00:00");
    const OrderClientLine theLines[] = {{0, theRails.c_str(), 0}};
    std::vector<OrderClientChange> theStored = {{"COHeader", 0, theOrder.c_str(), theLines, 1}};
    ASSERT_EQ(Save(theStored), 0) << Report();

    const std::string thePlugs = LineFields(PLUG, 2, 20, "11/03/2026 08:00:00");
    const OrderClientLine theCleared[] = {{0, thePlugs.c_str(), 0}, {0, "", ORDER_CLIENT_CLEARED}};
    std::vector<OrderClientChange> theSaves = {{"COHeader", theStored[0].id, "", theCleared, 2}};
    ASSERT_EQ(Save(theSaves), 0) << Report();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_COLINEITEM WHERE COHEADERID = " + Decimal(theStored[0].id) + ";"), "0\n");
}

// Two posts of one header in one open client transaction, each removing a
// line: both lines go with their planned deliveries once it commits.
TEST_F(CustomerOrderClientTest, EachPostInAnOpenTransactionDeletesTheLinesRemovedSince)
{
    const std::int32_t theShop = NewCustomer("KC-SHOP");
    const std::string theOrder = "Code=KC-G1|CustomerID=" + Decimal(theShop);
    const std::string theFirst = LineFields(RAIL, 1, 10, "10/03/2026 08:00:00");
    const std::string theSecond = LineFields(PLUG, 2, 20, "11/03/2026 08:00:00");
    const std::string theThird = LineFields(PLUG, 3, 30, "12/03/2026 08:00:00");
    const OrderClientLine theLines[] = {
        {0, theFirst.c_str(), 0}, {0, theSecond.c_str(), 0}, {0, theThird.c_str(), 0}};
    std::vector<OrderClientChange> theStored = {{"COHeader", 0, theOrder.c_str(), theLines, 3}};
    ASSERT_EQ(Save(theStored), 0) << Report();

    const OrderClientLine theFirstRemoved[] = {{1, "", 1}};
    const OrderClientLine theSecondRemoved[] = {{2, "", 1}};
    std::vector<OrderClientChange> theRemovals = {{"COHeader", theStored[0].id, "", theFirstRemoved, 1},
                                                          {"COHeader", theStored[0].id, "", theSecondRemoved, 1}};
    ASSERT_EQ(Save(theRemovals), 0) << Report();
    EXPECT_EQ(Table(), "customers\nKC-SHOP|Customer KC-SHOP\ncross references\n"
                       "headers\nKC-G1|KC-SHOP|0|2026-03-12 08:00:00|-\n"
                       "lines\nKC-G1|3|887002|30|0|30|0|0|-\n"
                       "transactions\nKC-G1|3|line|887002|3|30|2026-03-12 08:00:00\n"
                       "items\n887001|100|0|0\n887002|0|30|0\nMOs\n");
}

// A quantity given in a thousandth of a piece is converted into pieces once
// (ConvertUOM -1, the default): a later save that gives neither a quantity
// nor a unit keeps it; with ConvertUOM 0 a quantity is taken as given.
TEST_F(CustomerOrderClientTest, AClientsQuantityInAnotherUnitIsConvertedOnce)
{
    const std::int32_t theShop = NewCustomer("KC-SHOP");
    const std::string theOrder = "Code=KC-H1|CustomerID=" + Decimal(theShop);
    const OrderClientLine theLine[] = {
        {0, "ItemID=887001|UOMID=887002|LineNumber=1|TotalQty=5000|RequestedDate=10/03/2026 08:00:00", 0}};
    std::vector<OrderClientChange> theStored = {{"COHeader", 0, theOrder.c_str(), theLine, 1}};
    ASSERT_EQ(Save(theStored), 0) << Report();
    const std::string theRows = "SELECT l.TOTALQTY, l.TODELIVERQTY, t.QTY FROM M_COLINEITEM l JOIN M_TRANSACTION t"
                                " ON t.COLINEITEMID = l.COLINEITEMID WHERE l.ITEMID = 887001;";
    EXPECT_EQ(Numbers(theRows), "5|5|5\n");

    std::vector<OrderClientChange> thePriced = {{"COLineItem", Line("KC-H1", 1), "SalesPrice=3", nullptr, 0}};
    ASSERT_EQ(Save(thePriced), 0) << Report();
    EXPECT_EQ(Numbers(theRows), "5|5|5\n");

    std::vector<OrderClientChange> theAsGiven = {
        {"COLineItem", Line("KC-H1", 1), "ConvertUOM=0|TotalQty=8", nullptr, 0}};
    ASSERT_EQ(Save(theAsGiven), 0) << Report();
    EXPECT_EQ(Numbers(theRows), "8|8|8\n");
}

// A new line in a thousandth of a piece, so little that its planned
// delivery holds nothing and is refused (100039) after the post converted
// it. The client gives 5000 again in the same session: the retry converts
// it, as the refused post never happened.
TEST_F(CustomerOrderClientTest, ARefusedLineConvertsTheQuantityGivenAgain)
{
    const std::string theOrder = "Code=KC-H1|CustomerID=" + Decimal(NewCustomer("KC-SHOP"));
    std::vector<OrderClientChange> theStored = {{"COHeader", 0, theOrder.c_str(), nullptr, 0}};
    ASSERT_EQ(Save(theStored), 0) << Report();
    const std::string theLine = "COHeaderID=" + Decimal(theStored[0].id)
                                + "|ItemID=887002|UOMID=887002|LineNumber=1|TotalQty=0.0001"
                                  "|RequestedDate=10/03/2026 08:00:00";
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(ApiClientRetriedSave(&theLogin, "COLineItem", 0, theLine.c_str(), 100039, "TotalQty=5000", Report(),
                                   ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Numbers("SELECT l.TOTALQTY, l.TODELIVERQTY, l.MULQTYUOM, t.QTY FROM M_COLINEITEM l JOIN M_TRANSACTION t"
                      " ON t.COLINEITEMID = l.COLINEITEMID WHERE l.ITEMID = 887002;"),
              "5|5|1000|5\n");
    EXPECT_EQ(Numbers("SELECT TODELIVERQTY FROM M_ITEM WHERE ITEMID = 887002;"), "5\n");
}

// The client's post of a new requested date for the order is refused (its
// customer may not change, 100056); in the same session a line's later date
// raises the order's: that post of the order, by its line, leaves the other
// line's date as it was.
TEST_F(CustomerOrderClientTest, AnOrderPostedByItsLineAfterARefusedClientPostKeepsItsLinesDates)
{
    const std::string theOrder = "Code=KC-H1|CustomerID=" + Decimal(NewCustomer("KC-SHOP"));
    const std::string theFirst = OrderLineFields(PLUG, 887001, 1, 10, "10/03/2026 08:00:00", nullptr);
    const std::string theSecond = OrderLineFields(PLUG, 887001, 2, 10, "10/03/2026 08:00:00", nullptr);
    const OrderClientLine theLines[] = {{0, theFirst.c_str(), 0}, {0, theSecond.c_str(), 0}};
    std::vector<OrderClientChange> theStored = {{"COHeader", 0, theOrder.c_str(), theLines, 2}};
    ASSERT_EQ(Save(theStored), 0) << Report();
    const std::string theRefused =
        "RequestedDate=12/03/2026 08:00:00|CustomerID=" + Decimal(NewCustomer("KC-OTHER"));
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(ApiClientSavedAfterRefusal(&theLogin, "COHeader", theStored[0].id, theRefused.c_str(), 100056,
                                         "COLineItem", Line("KC-H1", 1), "RequestedDate=15/03/2026 08:00:00", Report(),
                                         ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query("SELECT 'H', CODE, REQUESTEDDATE FROM M_COHEADER WHERE COHEADERID = " + Decimal(theStored[0].id)
                    + " UNION ALL SELECT 'L', CAST(LINENUMBER AS VARCHAR(10)), REQUESTEDDATE FROM M_COLINEITEM WHERE COHEADERID = "
                    + Decimal(theStored[0].id) + " ORDER BY 1, 2;"),
              "H|KC-H1|2026-03-15 08:00:00\nL|1|2026-03-15 08:00:00\nL|2|2026-03-10 08:00:00\n");
}

// Duplicates, each in a session of its own: a cross reference becomes a new
// row of its own ID and the source stays; a customer takes its details but
// neither orders nor cross references; an order takes its lines, open, each
// with its planned delivery. A code in use makes no row.
TEST_F(CustomerOrderClientTest, DuplicatesAreNewRowsAndACodeInUseMakesNone)
{
    const std::int32_t theShop = NewCustomer("KC-SHOP");
    const std::string theRailCode = "CrossRefCode=shop-rail|ItemID=887001|CustomerID=" + Decimal(theShop);
    const std::string theOrder = "Code=KC-E1|CustomerID=" + Decimal(theShop);
    const std::string theRails = LineFields(RAIL, 1, 10, "10/03/2026 08:00:00", "11/03/2026 08:00:00");
    const std::string thePlugs = LineFields(PLUG, 2, 30, "12/03/2026 08:00:00");
    const OrderClientLine theLines[] = {{0, theRails.c_str(), 0}, {0, thePlugs.c_str(), 0}};
    std::vector<OrderClientChange> theStored = {{"CrossRefCust", 0, theRailCode.c_str(), nullptr, 0},
                                                      {"COHeader", 0, theOrder.c_str(), theLines, 2}};
    ASSERT_EQ(Save(theStored), 0) << Report();

    const OrderCopies theCopies = DuplicateOrderSide(
        {"Customer", "CrossRefCust", "COHeader", "CO", "KC", 887001},
        theStored[0].id, "shop-rail-2", theShop, "kc-shop-2", theStored[1].id, "KC-E2");
    EXPECT_EQ(Query("SELECT CODE, NAME FROM M_CUSTOMER WHERE CODE LIKE 'KC-%' ORDER BY 1, 2;"),
              "KC-SHOP|Customer KC-SHOP\nKC-SHOP-2|Customer KC-SHOP\n");
    EXPECT_EQ(Query("SELECT CROSSREFCUSTID, CROSSREFCODE, ITEMID, CUSTOMERID FROM M_CROSSREFCUST WHERE CUSTOMERID IN "
                    + std::string(KC_CUSTOMERS) + " ORDER BY 1, 2, 3, 4;"),
              Decimal(theStored[0].id) + "|shop-rail|887001|" + Decimal(theShop) + "\n"
                  + Decimal(theCopies.itsCrossReference)
                  + "|shop-rail-2|887001|" + Decimal(theShop) + "\n");
    // The order's copy has its lines, open, each with its planned delivery.
    EXPECT_EQ(Numbers("SELECT h.CODE, l.LINENUMBER, l.ITEMID, l.TOTALQTY, l.DELIVEREDQTY, l.TODELIVERQTY,"
                      " l.COLINEITEMSTATUS, t.TRANSACTIONTYPE, t.QTY, CAST(t.TRANSACTIONDATE AS VARCHAR(30))"
                      " FROM M_COLINEITEM l JOIN M_COHEADER h ON h.COHEADERID = l.COHEADERID JOIN M_TRANSACTION t"
                      " ON t.COLINEITEMID = l.COLINEITEMID WHERE h.CODE LIKE 'KC-%'"
                      " ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10;"),
              "KC-E1|1|887001|10|0|10|0|3|10|2026-03-11 08:00:00\nKC-E1|2|887002|30|0|30|0|3|30|2026-03-12 08:00:00\n"
              "KC-E2|1|887001|10|0|10|0|3|10|2026-03-11 08:00:00\nKC-E2|2|887002|30|0|30|0|3|30|2026-03-12 08:00:00\n");
    EXPECT_EQ(Numbers("SELECT ITEMID, TODELIVERQTY FROM M_ITEM WHERE ITEMID IN (887001, 887002) ORDER BY 1, 2;"),
              "887001|20\n887002|60\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_CROSSREFCUST WHERE CUSTOMERID = " + Decimal(theCopies.itsParty) + ";"),
              "0\n");
}

// The copy of an order asks for the latest dates of its lines, as the order
// it copies.
TEST_F(CustomerOrderClientTest, ADuplicatedOrderTakesTheDatesOfItsLines)
{
    const ApiClientLogin theLogin = Login();
    const std::int32_t theShop = NewCustomer("KC-SHOP");
    const std::string theOrder = "Code=KC-F1|CustomerID=" + Decimal(theShop);
    const std::string theRails = LineFields(RAIL, 1, 10, "10/03/2026 08:00:00", "11/03/2026 08:00:00");
    const std::string thePlugs = LineFields(PLUG, 2, 30, "12/03/2026 08:00:00");
    const OrderClientLine theLines[] = {{0, theRails.c_str(), 0}, {0, thePlugs.c_str(), 0}};
    std::vector<OrderClientChange> theStored = {{"COHeader", 0, theOrder.c_str(), theLines, 2}};
    ASSERT_EQ(Save(theStored), 0) << Report();
    std::int32_t theCopy = 0;
    ASSERT_EQ(ApiClientDuplicate(&theLogin, "COHeader", theStored[0].id, "KC-F2", &theCopy, Report(), ReportSize()), 0)
        << Report();

    EXPECT_EQ(ReadBack(theCopy), "CODE=KC-F2;COHEADERSTATUS=0;REQUESTEDDATE=12/03/2026 08:00:00;"
                                 "CONFIRMEDDATE=11/03/2026 08:00:00;\n1|10|10|0\n2|30|30|0\n");
}

} // namespace
