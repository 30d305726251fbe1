// Suppliers, the codes under which they sell the items (cross references),
// purchase orders and the recommendations made of them, as the C client
// (client/OrderClient.c and the generic steps of ClientSupport.c) saves,
// changes, duplicates and deletes them on the program's database of the kind
// under test: an order's lines posted, changed, received, removed and deleted
// through its header's LineItemsList, and after each step the rows they leave
// as one table; purchase recommendations and PO change recommendations
// posted, applied and deleted; refused saves rolling their client transaction
// back.
#include "OrderClientScenario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The bolts KP-BOLT, delivered a day (86400 seconds) after an order is
// released, and the nuts KP-NUT, both bought and counted in KP-PC.
constexpr std::int32_t BOLT = 888001;
constexpr std::int32_t NUT = 888002;

constexpr const char* KP_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (888001, 'KP-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (888001, 888001, 'KP-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (888001, 888001, 'KP-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
    " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY, LEADTIME) VALUES"
    " (888001, 888001, 'KP-BOLT', 1, 0, 0, 0, 0, 0, 0, 0, 86400),"
    " (888002, 888001, 'KP-NUT', 1, 0, 0, 0, 0, 0, 0, 0, 0);";

constexpr const char* KP_ITEMS = "(888001, 888002)";
constexpr const char* KP_SUPPLIERS = "(SELECT SUPPLIERID FROM M_SUPPLIER WHERE CODE LIKE 'KP-%')";
const std::string KP_HEADERS = std::string("(SELECT POHEADERID FROM M_POHEADER WHERE SUPPLIERID IN ") + KP_SUPPLIERS
                               + ")";
const std::string KP_LINES = "(SELECT POLINEITEMID FROM M_POLINEITEM WHERE POHEADERID IN " + KP_HEADERS
                             + " OR ITEMID IN " + KP_ITEMS + ")";
const std::string KP_TRANSACTIONS = std::string("(SELECT TRANSACTIONID FROM M_TRANSACTION WHERE ITEMID IN ") + KP_ITEMS
                                    + ")";

// Children first, so that PostgreSQL's foreign keys let every row go; the
// parameters as the seed has them.
const std::string KP_CLEAN_UP =
    "DELETE FROM M_FIRMALLOCATION WHERE PRODUCTIONID IN " + KP_TRANSACTIONS + " OR CONSUMPTIONID IN "
    + KP_TRANSACTIONS + ";"
    "DELETE FROM M_TEMPALLOCATION WHERE PRODUCTIONID IN " + KP_TRANSACTIONS + " OR CONSUMPTIONID IN "
    + KP_TRANSACTIONS + ";"
    "DELETE FROM M_TRANSACTION WHERE ITEMID IN " + KP_ITEMS + ";"
    "DELETE FROM M_POCHANGERCM WHERE POLINEITEMID IN " + KP_LINES + " OR DELETEDPOLITEM LIKE 'KP-%';"
    "DELETE FROM M_PURCHASERCM WHERE ITEMID IN " + KP_ITEMS + ";"
    "DELETE FROM M_POLINEITEM WHERE POLINEITEMID IN " + KP_LINES + ";"
    "DELETE FROM M_POHEADER WHERE POHEADERID IN " + KP_HEADERS + ";"
    "DELETE FROM M_CROSSREFSUP WHERE SUPPLIERID IN " + KP_SUPPLIERS + " OR ITEMID IN " + KP_ITEMS + ";"
    "DELETE FROM M_SUPPLIER WHERE CODE LIKE 'KP-%';"
    "UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER IN (102, 114, 115, 125);"
    "DELETE FROM M_ITEM WHERE ITEMID IN " + KP_ITEMS + "; DELETE FROM M_UOM WHERE UOMID = 888001;"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 888001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 888001;";

// A line's fields: the item, in pieces, its number, total and dates.
std::string LineFields(std::int32_t prmItem, int prmNumber, int prmTotal, const char* prmRequestedP,
                       const char* prmConfirmedP = nullptr)
{
    return OrderLineFields(prmItem, 888001, prmNumber, prmTotal, prmRequestedP, prmConfirmedP);
}

class PurchaseOrderClientTest : public OrderClientScenarioTest {
protected:
    PurchaseOrderClientTest() : OrderClientScenarioTest(KP_ROWS, KP_CLEAN_UP.c_str()) {}

    std::int32_t NewSupplier(const std::string& prmCode) { return NewParty("Supplier", prmCode); }

    // The line of the order's number.
    std::int32_t Line(const std::string& prmOrder, int prmNumber) { return OrderLine("PO", prmOrder, prmNumber); }

    // Suppliers, their cross references (default or not), the headers with
    // their status and dates, and the lines with their quantities and status.
    std::string Orders()
    {
        return "suppliers\n"
               + Query("SELECT CODE, COALESCE(NAME, '-') FROM M_SUPPLIER WHERE CODE LIKE 'KP-%' ORDER BY 1, 2;")
               + "cross references\n"
               + Query("SELECT s.CODE, x.CROSSREFCODE, x.ITEMID, x.DEFAULTSUPPLIER FROM M_CROSSREFSUP x"
                       " JOIN M_SUPPLIER s ON s.SUPPLIERID = x.SUPPLIERID WHERE s.CODE LIKE 'KP-%'"
                       " ORDER BY 1, 2, 3, 4;")
               + "headers\n"
               + Query("SELECT h.CODE, s.CODE, h.POHEADERSTATUS, COALESCE(CAST(h.REQUESTEDDATE AS VARCHAR(30)), '-'),"
                       " COALESCE(CAST(h.CONFIRMEDDATE AS VARCHAR(30)), '-') FROM M_POHEADER h JOIN M_SUPPLIER s"
                       " ON s.SUPPLIERID = h.SUPPLIERID WHERE h.POHEADERID IN " + KP_HEADERS
                       + " ORDER BY 1, 2, 3, 4, 5;")
               + "lines\n"
               + Numbers("SELECT h.CODE, l.LINENUMBER, l.ITEMID, l.TOTALQTY, l.RECEIVEDQTY, l.TORECEIVEQTY,"
                         " l.POLINEITEMSTATUS FROM M_POLINEITEM l JOIN M_POHEADER h ON h.POHEADERID = l.POHEADERID"
                         " WHERE l.POLINEITEMID IN " + KP_LINES + " ORDER BY 1, 2, 3, 4, 5, 6, 7;");
    }

    // The items' transactions, each with the line or recommendation that
    // owns it ("none" once its line is gone) and its source reference; the
    // recommendations, a change recommendation named by its line ("header.number")
    // or by the label it kept of its deleted line; the items' counters.
    std::string Plans()
    {
        return "transactions\n"
               + Numbers("SELECT COALESCE(h.CODE, '-'), COALESCE(CAST(l.LINENUMBER AS VARCHAR(10)), '-'),"
                         " CASE WHEN t.POLINEITEMID IS NOT NULL THEN 'line' WHEN t.PURCHASERCMID IS NOT NULL"
                         " THEN 'rcm' ELSE 'none' END, t.ITEMID, t.TRANSACTIONTYPE, t.QTY,"
                         " CAST(t.TRANSACTIONDATE AS VARCHAR(30)), COALESCE(NULLIF(t.SOURCEREFCODE, ''), '-') FROM M_TRANSACTION t"
                         " LEFT JOIN M_POLINEITEM l ON l.POLINEITEMID = t.POLINEITEMID LEFT JOIN M_POHEADER h"
                         " ON h.POHEADERID = l.POHEADERID WHERE t.ITEMID IN " + std::string(KP_ITEMS)
                         + " ORDER BY 1, 2, 3, 4, 5, 6, 7, 8;")
               + "recommendations\n"
               + Numbers("SELECT ITEMID, QTY, APPLIED, CAST(ORDERRELEASEDATE AS VARCHAR(30)) FROM M_PURCHASERCM"
                         " WHERE ITEMID IN " + std::string(KP_ITEMS) + " ORDER BY 1, 2, 3, 4;")
               + "change recommendations\n"
               + Numbers("SELECT COALESCE(h.CODE || '.' || CAST(l.LINENUMBER AS VARCHAR(10)), c.DELETEDPOLITEM),"
                         " CASE WHEN c.POLINEITEMID IS NULL THEN 'no line' ELSE 'line' END, c.APPLIED,"
                         " c.INITIALQTY, c.RCMQTY FROM M_POCHANGERCM c LEFT JOIN M_POLINEITEM l"
                         " ON l.POLINEITEMID = c.POLINEITEMID LEFT JOIN M_POHEADER h ON h.POHEADERID = l.POHEADERID"
                         " WHERE c.POLINEITEMID IN " + KP_LINES + " OR c.DELETEDPOLITEM LIKE 'KP-%'"
                         " ORDER BY 1, 2, 3, 4, 5;")
               + "items\n"
               + Numbers("SELECT ITEMID, ONHANDQTY, TORECEIVEQTY FROM M_ITEM WHERE ITEMID IN " + std::string(KP_ITEMS)
                         + " ORDER BY 1, 2, 3;");
    }
};

TEST_F(PurchaseOrderClientTest, AnOrderIsPostedChangedReceivedAndDeletedWithItsSupplier)
{
    const std::int32_t theAcme = SaveNew("Supplier", "Code= kp-acme |Name=Acme");
    ASSERT_NE(theAcme, 0);

    // Acme's codes of both items, and the order KP-P1 of 100 bolts and 50
    // nuts, in one client transaction.
    const std::string theAcmeField = "|SupplierID=" + Decimal(theAcme);
    const std::string theBoltCode = "CrossRefCode=acme-bolt|ItemID=888001|LeadTime=2|Cost=0.5" + theAcmeField;
    const std::string theNutCode = "CrossRefCode=acme-nut|ItemID=888002" + theAcmeField;
    const std::string theOrder = "Code=KP-P1" + theAcmeField;
    const std::string theBolts = LineFields(BOLT, 1, 100, "10/03/2026 08:00:00", "11/03/2026 08:00:00");
    const std::string theNuts = LineFields(NUT, 2, 50, "12/03/2026 08:00:00");
    const OrderClientLine theNewLines[] = {{0, theBolts.c_str(), 0}, {0, theNuts.c_str(), 0}};
    std::vector<OrderClientChange> thePosted = {{"CrossRefSup", 0, theBoltCode.c_str(), nullptr, 0},
                                                {"CrossRefSup", 0, theNutCode.c_str(), nullptr, 0},
                                                {"POHeader", 0, theOrder.c_str(), theNewLines, 2}};
    ASSERT_EQ(Save(thePosted), 0) << Report();
    const std::int32_t theHeader = thePosted[2].id;

    // The supplier's code trimmed and upper-cased; the first code of each
    // item its default. The header asks for the latest of its lines' dates;
    // each line plans the receipt of its quantity at its confirmed date,
    // else its requested one.
    EXPECT_EQ(Orders(), "suppliers\nKP-ACME|Acme\ncross references\nKP-ACME|acme-bolt|888001|1\n"
                        "KP-ACME|acme-nut|888002|1\n"
                        "headers\nKP-P1|KP-ACME|0|2026-03-12 08:00:00|2026-03-11 08:00:00\n"
                        "lines\nKP-P1|1|888001|100|0|100|0\nKP-P1|2|888002|50|0|50|0\n");
    EXPECT_EQ(Plans(), "transactions\nKP-P1|1|line|888001|1|100|2026-03-11 08:00:00|-\n"
                       "KP-P1|2|line|888002|1|50|2026-03-12 08:00:00|-\n"
                       "recommendations\nchange recommendations\nitems\n888001|0|100\n888002|0|50\n");

    // Acme renamed; a second supplier of bolts becomes their default.
    const std::int32_t theBoltCo = NewSupplier("KP-BOLTCO");
    const std::string theDefault = "CrossRefCode=boltco-bolt|ItemID=888001|DefaultSupplier=1|SupplierID="
                                   + Decimal(theBoltCo);
    std::vector<OrderClientChange> theSuppliers = {{"Supplier", theAcme, "Name=Acme fasteners", nullptr, 0},
                                                   {"CrossRefSup", 0, theDefault.c_str(), nullptr, 0}};
    ASSERT_EQ(Save(theSuppliers), 0) << Report();
    const std::string theSupplierRows = "suppliers\nKP-ACME|Acme fasteners\nKP-BOLTCO|Supplier KP-BOLTCO\n"
                                        "cross references\nKP-ACME|acme-bolt|888001|0\nKP-ACME|acme-nut|888002|1\n"
                                        "KP-BOLTCO|boltco-bolt|888001|1\n";

    // Line 1 grows to 120 bolts, confirmed two days later; the nuts of line
    // 2 go; line 3 asks for 30 nuts.
    const std::string theNewNuts = LineFields(NUT, 3, 30, "14/03/2026 08:00:00");
    const OrderClientLine theChanges[] = {{1, "TotalQty=120|ConfirmedDate=13/03/2026 08:00:00", 0},
                                          {2, "", 1},
                                          {0, theNewNuts.c_str(), 0}};
    std::vector<OrderClientChange> theChanged = {{"POHeader", theHeader, "", theChanges, 3}};
    ASSERT_EQ(Save(theChanged), 0) << Report();
    EXPECT_EQ(Orders(), theSupplierRows + "headers\nKP-P1|KP-ACME|0|2026-03-14 08:00:00|2026-03-13 08:00:00\n"
                                          "lines\nKP-P1|1|888001|120|0|120|0\nKP-P1|3|888002|30|0|30|0\n");
    EXPECT_EQ(Plans(), "transactions\nKP-P1|1|line|888001|1|120|2026-03-13 08:00:00|-\n"
                       "KP-P1|3|line|888002|1|30|2026-03-14 08:00:00|-\n"
                       "recommendations\nchange recommendations\nitems\n888001|0|120\n888002|0|30\n");

    // 70 bolts received against line 1: the line and its header are partly
    // received, 50 bolts are still planned.
    const std::string theReceipt = "TransactionType=2|ItemID=888001|UOMID=888001|Qty=70"
                                   "|TransactionDate=09/03/2026 08:00:00|POLineItemID="
                                   + Decimal(Line("KP-P1", 1));
    std::vector<OrderClientChange> theReceived = {{"Transaction", 0, theReceipt.c_str(), nullptr, 0}};
    ASSERT_EQ(Save(theReceived), 0) << Report();
    const std::string theReceiptRow = "KP-P1|1|line|888001|2|70|2026-03-09 08:00:00|-\n";
    EXPECT_EQ(Orders(), theSupplierRows + "headers\nKP-P1|KP-ACME|1|2026-03-14 08:00:00|2026-03-13 08:00:00\n"
                                          "lines\nKP-P1|1|888001|120|70|50|1\nKP-P1|3|888002|30|0|30|0\n");
    EXPECT_EQ(Plans(), "transactions\nKP-P1|1|line|888001|1|50|2026-03-13 08:00:00|-\n" + theReceiptRow
                           + "KP-P1|3|line|888002|1|30|2026-03-14 08:00:00|-\n"
                             "recommendations\nchange recommendations\nitems\n888001|70|50\n888002|0|30\n");

    // Its total lowered to what came: the same post completes line 1 and
    // ends its planned receipt.
    std::vector<OrderClientChange> theLowered = {{"POLineItem", Line("KP-P1", 1), "TotalQty=70", nullptr, 0}};
    ASSERT_EQ(Save(theLowered), 0) << Report();
    EXPECT_EQ(Orders(), theSupplierRows + "headers\nKP-P1|KP-ACME|1|2026-03-14 08:00:00|2026-03-13 08:00:00\n"
                                          "lines\nKP-P1|1|888001|70|70|0|2\nKP-P1|3|888002|30|0|30|0\n");

    // Line 3 recommended 40 nuts two days later, stored, then applied; a
    // recommendation to cancel it waits.
    const std::string theNutLine = "POLineItemID=" + Decimal(Line("KP-P1", 3));
    const std::string theMore = theNutLine + "|InitialQty=30|InitialDate=14/03/2026 08:00:00|RcmQty=40"
                                             "|RcmDate=16/03/2026 08:00:00";
    std::vector<OrderClientChange> theRecommended = {{"POChangeRcm", 0, theMore.c_str(), nullptr, 0}};
    ASSERT_EQ(Save(theRecommended), 0) << Report();
    std::vector<OrderClientChange> theApplied = {{"POChangeRcm", theRecommended[0].id, "Applied=1", nullptr, 0}};
    ASSERT_EQ(Save(theApplied), 0) << Report();
    const std::string theCancel = theNutLine + "|InitialQty=40|InitialDate=16/03/2026 08:00:00|RcmQty=0"
                                               "|RcmDate=16/03/2026 08:00:00";
    std::vector<OrderClientChange> theCancelled = {{"POChangeRcm", 0, theCancel.c_str(), nullptr, 0}};
    ASSERT_EQ(Save(theCancelled), 0) << Report();
    EXPECT_EQ(Orders(), theSupplierRows + "headers\nKP-P1|KP-ACME|1|2026-03-14 08:00:00|2026-03-16 08:00:00\n"
                                          "lines\nKP-P1|1|888001|70|70|0|2\nKP-P1|3|888002|40|0|40|0\n");
    EXPECT_EQ(Plans(), "transactions\n" + theReceiptRow + "KP-P1|3|line|888002|1|40|2026-03-16 08:00:00|-\n"
                           "recommendations\nchange recommendations\nKP-P1.3|line|0|40|0\nKP-P1.3|line|1|30|40\n"
                           "items\n888001|70|0\n888002|0|40\n");

    // Line 3 deleted: its planned receipt with it, its cancel applied and
    // keeping its label, the other recommendation deleted; the header is
    // the received line's alone.
    ASSERT_EQ(Destroy("POLineItem", Line("KP-P1", 3)), 0) << Report();
    EXPECT_EQ(Orders(), theSupplierRows + "headers\nKP-P1|KP-ACME|2|2026-03-10 08:00:00|2026-03-13 08:00:00\n"
                                          "lines\nKP-P1|1|888001|70|70|0|2\n");
    EXPECT_EQ(Plans(), "transactions\n" + theReceiptRow + "recommendations\nchange recommendations\n"
                           "KP-P1.3|no line|1|40|0\nitems\n888001|70|0\n888002|0|0\n");

    // Acme deleted, its order and codes with it; the receipt stays, naming
    // its order and line in its source reference.
    ASSERT_EQ(Destroy("Supplier", theAcme), 0) << Report();
    EXPECT_EQ(Orders(), "suppliers\nKP-BOLTCO|Supplier KP-BOLTCO\ncross references\nKP-BOLTCO|boltco-bolt|888001|1\n"
                        "headers\nlines\n");
    EXPECT_EQ(Plans(), "transactions\n-|-|none|888001|2|70|2026-03-09 08:00:00|KP-P1:1\n"
                       "recommendations\nchange recommendations\nKP-P1.3|no line|1|40|0\n"
                       "items\n888001|70|0\n888002|0|0\n");
}

// A recommendation plans its receipt at its release date and the item's
// lead time; it may be applied, and deleting it takes its planned receipt
// with it, applied or not, as no line took the receipt over.
TEST_F(PurchaseOrderClientTest, RecommendationsArePostedAppliedAndDeletedWithTheirReceipts)
{
    std::vector<OrderClientChange> thePosted = {
        {"PurchaseRcm", 0, "ItemID=888001|Qty=10|RequestedDate=20/03/2026 08:00:00|OrderReleaseDate=18/03/2026 08:00:00",
         nullptr, 0},
        {"PurchaseRcm", 0, "ItemID=888002|Qty=25|RequestedDate=20/03/2026 08:00:00|OrderReleaseDate=18/03/2026 08:00:00",
         nullptr, 0}};
    ASSERT_EQ(Save(thePosted), 0) << Report();
    EXPECT_EQ(Plans(), "transactions\n-|-|rcm|888001|1|10|2026-03-19 08:00:00|-\n"
                       "-|-|rcm|888002|1|25|2026-03-18 08:00:00|-\n"
                       "recommendations\n888001|10|0|2026-03-18 08:00:00\n888002|25|0|2026-03-18 08:00:00\n"
                       "change recommendations\nitems\n888001|0|10\n888002|0|25\n");

    std::vector<OrderClientChange> theApplied = {{"PurchaseRcm", thePosted[0].id, "Applied=1", nullptr, 0}};
    ASSERT_EQ(Save(theApplied), 0) << Report();
    EXPECT_EQ(Plans(), "transactions\n-|-|rcm|888001|1|10|2026-03-19 08:00:00|-\n"
                       "-|-|rcm|888002|1|25|2026-03-18 08:00:00|-\n"
                       "recommendations\n888001|10|1|2026-03-18 08:00:00\n888002|25|0|2026-03-18 08:00:00\n"
                       "change recommendations\nitems\n888001|0|10\n888002|0|25\n");

    ASSERT_EQ(Destroy("PurchaseRcm", thePosted[1].id), 0) << Report();
    ASSERT_EQ(Destroy("PurchaseRcm", thePosted[0].id), 0) << Report();
    EXPECT_EQ(Plans(), "transactions\nrecommendations\nchange recommendations\nitems\n888001|0|0\n888002|0|0\n");
}

// A stored order KP-B1 of Acme with one line of 10 bolts, a recommendation
// of 5 nuts and a change recommendation of the line; each case saves a
// cross reference that passes, then a refused save in the same client
// transaction: neither is kept.
struct PurchaseRefusal {
    const char* itsName;
    const char* itsType;
    // 0: a new object; 1: the stored header; 2: its line; 3: the
    // recommendation; 4: the change recommendation.
    int itsStored;
    const char* itsFields;
    // A new line of the header, "" for none.
    const char* itsLine;
    int itsMessage;
};

const PurchaseRefusal PURCHASE_REFUSALS[] = {
    {"SupplierCodeInUse", "Supplier", 0, "Code=kp-acme", "", 100020},
    {"SupplierOfNoCode", "Supplier", 0, "Code=  ", "", 100019},
    {"CrossReferenceOfNoSupplier", "CrossRefSup", 0, "CrossRefCode=x-1|ItemID=888002|SupplierID=888999", "", 233001},
    {"CrossReferenceOfNoItem", "CrossRefSup", 0, "CrossRefCode=x-1|ItemID=888999", "", 100031},
    {"NegativeCost", "CrossRefSup", 0, "CrossRefCode=x-1|ItemID=888002|Cost=-0.01", "", 211040},
    {"LotSizeWithoutLeadTime", "CrossRefSup", 0, "CrossRefCode=x-1|ItemID=888002|LeadTimeLotSize=10", "", 211002},
    {"CrossReferenceCodeWithAComma", "CrossRefSup", 0, "CrossRefCode=x,1|ItemID=888002", "", 100021},
    {"HeaderOfNoSupplier", "POHeader", 0, "Code=KP-B2|SupplierID=888999", "", 233001},
    {"LineOfNoQuantity", "POHeader", 1, "", "ItemID=888002|UOMID=888001|LineNumber=2|TotalQty=0", 200014},
    {"LineNumberBeyondTheLast", "POHeader", 1, "", "ItemID=888002|UOMID=888001|LineNumber=100000|TotalQty=4", 200012},
    {"LineNumberTaken", "POHeader", 1, "", "ItemID=888002|UOMID=888001|LineNumber=1|TotalQty=4", 200011},
    {"LineStatusByTheClient", "POLineItem", 2, "POLineItemStatus=1", "", 100010},
    {"ReceivedByTheClient", "POLineItem", 2, "ReceivedQty=3", "", 204001},
    {"RecommendationOfNoQuantity", "PurchaseRcm", 0, "ItemID=888001|Qty=0", "", 206003},
    {"RecommendationOfNoItem", "PurchaseRcm", 0, "ItemID=888999|Qty=5", "", 211034},
    {"RecommendationChanged", "PurchaseRcm", 3, "Qty=7", "", 206004},
    {"ChangeOfNoLine", "POChangeRcm", 0,
     "POLineItemID=888999|InitialQty=10|InitialDate=11/03/2026 08:00:00|RcmQty=12|RcmDate=11/03/2026 08:00:00", "",
     208007},
    {"ChangeOfAnotherQuantity", "POChangeRcm", 0,
     "InitialQty=5|InitialDate=11/03/2026 08:00:00|RcmQty=12|RcmDate=11/03/2026 08:00:00", "", 208001},
    {"ChangeOfNothing", "POChangeRcm", 0,
     "InitialQty=10|InitialDate=11/03/2026 08:00:00|RcmQty=10|RcmDate=11/03/2026 08:00:00", "", 208008},
    {"ChangeOfNoInitialDate", "POChangeRcm", 0, "InitialQty=10|RcmQty=12|RcmDate=11/03/2026 08:00:00", "", 208002},
    {"NegativeChange", "POChangeRcm", 0,
     "InitialQty=10|InitialDate=11/03/2026 08:00:00|RcmQty=-1|RcmDate=11/03/2026 08:00:00", "", 208004},
    {"ChangeEditedUnapplied", "POChangeRcm", 4, "RcmQty=14", "", 208003},
};

void PrintTo(const PurchaseRefusal& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class PurchaseRefusalTest : public PurchaseOrderClientTest, public ::testing::WithParamInterface<PurchaseRefusal> {
protected:
    // The fields of the case, with the stored supplier, or line for a new
    // change recommendation, when the case names none.
    std::string FieldsOf(const PurchaseRefusal& prmCase, std::int32_t prmSupplier, std::int32_t prmLine)
    {
        std::string theFields = prmCase.itsFields;
        const std::string theType = prmCase.itsType;
        if (theType == "CrossRefSup" && theFields.find("SupplierID") == std::string::npos)
            theFields += "|SupplierID=" + Decimal(prmSupplier);
        if (theType == "POChangeRcm" && prmCase.itsStored == 0 && theFields.find("POLineItemID") == std::string::npos)
            theFields += "|POLineItemID=" + Decimal(prmLine);
        return theFields;
    }
};

TEST_P(PurchaseRefusalTest, ARefusedSaveRollsItsTransactionBack)
{
    const PurchaseRefusal& theCase = GetParam();
    const std::int32_t theAcme = NewSupplier("KP-ACME");
    const std::string theOrder = "Code=KP-B1|SupplierID=" + Decimal(theAcme);
    const std::string theBolts = LineFields(BOLT, 1, 10, "10/03/2026 08:00:00", "11/03/2026 08:00:00");
    const OrderClientLine theFirstLine[] = {{0, theBolts.c_str(), 0}};
    std::vector<OrderClientChange> theStored = {
        {"POHeader", 0, theOrder.c_str(), theFirstLine, 1},
        {"PurchaseRcm", 0, "ItemID=888002|Qty=5|RequestedDate=20/03/2026 08:00:00|OrderReleaseDate=18/03/2026 08:00:00",
         nullptr, 0}};
    ASSERT_EQ(Save(theStored), 0) << Report();
    const std::int32_t theLine = Line("KP-B1", 1);
    const std::string theChange = "POLineItemID=" + Decimal(theLine)
                                  + "|InitialQty=10|InitialDate=11/03/2026 08:00:00|RcmQty=12"
                                    "|RcmDate=12/03/2026 08:00:00";
    const std::int32_t theChangeID = SaveNew("POChangeRcm", theChange);
    const std::string theBefore = Orders() + Plans();

    const std::int32_t theStoredIDs[] = {0, theStored[0].id, theLine, theStored[1].id, theChangeID};
    const std::string theGood = "CrossRefCode=acme-nut|ItemID=888002|SupplierID=" + Decimal(theAcme);
    const std::string theFields = FieldsOf(theCase, theAcme, theLine);
    const OrderClientLine theNewLine[] = {{0, theCase.itsLine, 0}};
    std::vector<OrderClientChange> theSaves = {
        {"CrossRefSup", 0, theGood.c_str(), nullptr, 0},
        {theCase.itsType, theStoredIDs[theCase.itsStored], theFields.c_str(), theNewLine,
         *theCase.itsLine == '\0' ? 0 : 1}};
    EXPECT_EQ(Save(theSaves, 1, theCase.itsMessage), 0) << Report();
    EXPECT_EQ(Orders() + Plans(), theBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, PurchaseRefusalTest, ::testing::ValuesIn(PURCHASE_REFUSALS),
                         [](const ::testing::TestParamInfo<PurchaseRefusal>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

// With cross references required (parameter 102 at 2), a supplier that has
// some is ordered only the items they name; one without any, any item.
TEST_F(PurchaseOrderClientTest, CrossReferencesLimitTheItemsOrderedOfASupplier)
{
    ExpectCrossReferencesLimitTheItems({"Supplier", "CrossRefSup", "POHeader", "PO", "KP", 888001}, BOLT, NUT, 204008);
}

// An item's default cross reference cannot go while the item has another;
// once it is the item's only one, it can.
TEST_F(PurchaseOrderClientTest, TheDefaultCrossReferenceGoesLast)
{
    const std::int32_t theAcme = NewSupplier("KP-ACME");
    const std::int32_t theBoltCo = NewSupplier("KP-BOLTCO");
    const std::int32_t theFirst =
        SaveNew("CrossRefSup", "CrossRefCode=acme-bolt|ItemID=888001|SupplierID=" + Decimal(theAcme));
    const std::int32_t theSecond =
        SaveNew("CrossRefSup", "CrossRefCode=boltco-bolt|ItemID=888001|SupplierID=" + Decimal(theBoltCo));
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ApiClientRefusedDestroy(&theLogin, "CrossRefSup", theFirst, 235002, Report(), ReportSize()), 0)
        << Report();
    ASSERT_EQ(Destroy("CrossRefSup", theSecond), 0) << Report();
    ASSERT_EQ(Destroy("CrossRefSup", theFirst), 0) << Report();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_CROSSREFSUP WHERE ITEMID = 888001;"), "0\n");
}

// A client that changes a stored line it took through its header's list
// gets the line's stored quantity back at every restore of the header, and
// the header's save then stores nothing of the changes given up; a change
// saved inside the client's transaction is what a later restore goes back to.
TEST_F(PurchaseOrderClientTest, EveryRestoreOfTheHeaderGivesUpTheChangesOfItsLines)
{
    const std::string theOrder = "Code=KP-R1|SupplierID=" + Decimal(NewSupplier("KP-ACME"));
    const std::string theBolts = LineFields(BOLT, 1, 3, "10/03/2026 08:00:00");
    const OrderClientLine theLines[] = {{0, theBolts.c_str(), 0}};
    std::vector<OrderClientChange> theStored = {{"POHeader", 0, theOrder.c_str(), theLines, 1}};
    ASSERT_EQ(Save(theStored), 0) << Report();
    const std::string theStoredTotal = "SELECT TOTALQTY FROM M_POLINEITEM WHERE POLINEITEMID = "
                                       + Decimal(Line("KP-R1", 1)) + ";";

    const int theSession = ConnectTestSession(Database());
    ASSERT_NE(theSession, 0) << LastAPIError();
    const int theHeader = BRGetObjectHandleFromId(theSession, "POHeader", theStored[0].id);
    int theLine = 0;
    int theDelivered = 1;
    ASSERT_EQ(BRGetVectorElement(theHeader, "LineItemsList", 0, &theLine, &theDelivered), BR_OK);
    const auto theTotal = [&theLine] {
        double theValue = -1.0;
        EXPECT_EQ(BRGetFieldValueAsDouble(theLine, "TotalQty", &theValue), BR_OK);
        return theValue;
    };
    for (const double theGiven : {8.0, 6.0, 5.0}) {
        ASSERT_EQ(BRSetFieldValueAsDouble(theLine, "TotalQty", theGiven), BR_OK) << BRGetLastError(theLine);
        EXPECT_EQ(BRRestoreObject(theHeader), BR_OK);
        EXPECT_EQ(theTotal(), 3.0) << "after " << theGiven;
    }
    ASSERT_EQ(BRSaveObject(theHeader), BR_OK) << BRGetLastError(theHeader);
    EXPECT_EQ(Numbers(theStoredTotal), "3\n");

    const int theTransaction = BRBeginTransaction(theSession, BR_TRANSACTION_CLIENT);
    ASSERT_NE(theTransaction, 0) << LastAPIError();
    ASSERT_EQ(BRSetFieldValueAsDouble(theLine, "TotalQty", 7.0), BR_OK);
    ASSERT_EQ(BRSaveObject(theHeader), BR_OK) << BRGetLastError(theHeader);
    ASSERT_EQ(BRSetFieldValueAsDouble(theLine, "TotalQty", 9.0), BR_OK);
    EXPECT_EQ(BRRestoreObject(theHeader), BR_OK);
    EXPECT_EQ(theTotal(), 7.0);
    ASSERT_EQ(BRSaveObject(theHeader), BR_OK) << BRGetLastError(theHeader);
    ASSERT_EQ(BREndTransaction(theTransaction, 1), BR_OK) << LastAPIError();
    EXPECT_EQ(Numbers(theStoredTotal), "7\n");
    EXPECT_EQ(BRDBDisconnect(theSession), BR_OK);
}

// A new order whose save the client's roll-back undid is new again with the
// line the client gave it: its next save stores both once, with the line's
// planned receipt, on every database kind.
TEST_F(PurchaseOrderClientTest, ANewOrderWhoseSaveWasRolledBackIsStoredWithItsLineByItsNextSave)
{
    const std::int32_t theSupplier = NewSupplier("KP-ACME");
    const int theSession = ConnectTestSession(Database());
    ASSERT_NE(theSession, 0) << LastAPIError();
    const int theHeader = BRGetNewObjectHandle(theSession, "POHeader");
    ASSERT_EQ(BRSetFieldValueAsString(theHeader, "Code", "KP-N1"), BR_OK);
    ASSERT_EQ(BRSetFieldValueAsLong(theHeader, "SupplierID", theSupplier), BR_OK);
    const int theLine = BRGetNewObjectHandle(theSession, "POLineItem");
    for (const auto& [theField, theValue] : {std::pair{"ItemID", "888001"}, std::pair{"UOMID", "888001"},
                                             std::pair{"LineNumber", "1"}, std::pair{"TotalQty", "4"},
                                             std::pair{"RequestedDate", "10/03/2026 08:00:00"}})
        ASSERT_EQ(BRSetFieldValueAsString(theLine, theField, theValue), BR_OK) << theField;
    ASSERT_EQ(BRAddElementToVector(theHeader, "LineItemsList", theLine), BR_OK) << BRGetLastError(theHeader);
    const int theTransaction = BRBeginTransaction(theSession, BR_TRANSACTION_CLIENT);
    ASSERT_NE(theTransaction, 0) << LastAPIError();
    ASSERT_EQ(BRSaveObject(theHeader), BR_OK) << BRGetLastError(theHeader);
    ASSERT_EQ(BREndTransaction(theTransaction, 0), BR_OK) << LastAPIError();
    std::int32_t theID = 0;
    EXPECT_EQ(BRGetObjectID(theHeader, &theID), BR_FAILED) << "no ID after the roll-back";
    int theCount = -1;
    EXPECT_EQ(BRGetElementCountOfVector(theHeader, "LineItemsList", &theCount), BR_OK);
    EXPECT_EQ(theCount, 1);

    ASSERT_EQ(BRSaveObject(theHeader), BR_OK) << BRGetLastError(theHeader);
    EXPECT_EQ(Orders(), "suppliers\nKP-ACME|Supplier KP-ACME\ncross references\n"
                        "headers\nKP-N1|KP-ACME|0|2026-03-10 08:00:00|-\nlines\nKP-N1|1|888001|4|0|4|0\n");
    EXPECT_EQ(Plans(), "transactions\nKP-N1|1|line|888001|1|4|2026-03-10 08:00:00|-\n"
                       "recommendations\nchange recommendations\nitems\n888001|0|4\n888002|0|0\n");
    EXPECT_EQ(BRDBDisconnect(theSession), BR_OK);
}

// Duplicates, each in a session of its own: a cross reference becomes a new
// row of its own ID and the source stays; a supplier takes its details but
// neither orders nor cross references; an order takes its lines with
// nothing received, each with its planned receipt of its whole quantity. A
// code in use makes no row.
TEST_F(PurchaseOrderClientTest, DuplicatesAreNewRowsAndACodeInUseMakesNone)
{
    const std::int32_t theAcme = SaveNew("Supplier", "Code=KP-ACME|Name=Acme|Contact=Ann Lee|Address=1 Quay");
    const std::string theBoltCode = "CrossRefCode=acme-bolt|ItemID=888001|LeadTime=2|SupplierID=" + Decimal(theAcme);
    const std::string theOrder = "Code=KP-E1|SupplierID=" + Decimal(theAcme);
    const std::string theBolts = LineFields(BOLT, 1, 100, "10/03/2026 08:00:00", "11/03/2026 08:00:00");
    const std::string theNuts = LineFields(NUT, 2, 30, "12/03/2026 08:00:00");
    const OrderClientLine theLines[] = {{0, theBolts.c_str(), 0}, {0, theNuts.c_str(), 0}};
    std::vector<OrderClientChange> theStored = {{"CrossRefSup", 0, theBoltCode.c_str(), nullptr, 0},
                                                {"POHeader", 0, theOrder.c_str(), theLines, 2}};
    ASSERT_EQ(Save(theStored), 0) << Report();
    const std::string theReceipt = "TransactionType=2|ItemID=888001|UOMID=888001|Qty=40"
                                   "|TransactionDate=09/03/2026 08:00:00|POLineItemID="
                                   + Decimal(Line("KP-E1", 1));
    std::vector<OrderClientChange> theReceived = {{"Transaction", 0, theReceipt.c_str(), nullptr, 0}};
    ASSERT_EQ(Save(theReceived), 0) << Report();

    const OrderCopies theCopies = DuplicateOrderSide(
        {"Supplier", "CrossRefSup", "POHeader", "PO", "KP", 888001},
        theStored[0].id, "acme-bolt-2", theAcme, "kp-acme-2", theStored[1].id, "KP-E2");

    EXPECT_EQ(Query("SELECT CODE, NAME, CONTACT, ADDRESS FROM M_SUPPLIER WHERE CODE LIKE 'KP-%' ORDER BY 1;"),
              "KP-ACME|Acme|Ann Lee|1 Quay\nKP-ACME-2|Acme|Ann Lee|1 Quay\n");
    EXPECT_EQ(Query("SELECT CROSSREFSUPID, CROSSREFCODE, ITEMID, SUPPLIERID, LEADTIME FROM M_CROSSREFSUP WHERE ITEMID ="
                    " 888001 ORDER BY 1, 2, 3, 4, 5;"),
              Decimal(theStored[0].id) + "|acme-bolt|888001|" + Decimal(theAcme) + "|2\n"
                  + Decimal(theCopies.itsCrossReference)
                  + "|acme-bolt-2|888001|" + Decimal(theAcme) + "|2\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_CROSSREFSUP WHERE SUPPLIERID = " + Decimal(theCopies.itsParty) + ";"),
              "0\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_POHEADER WHERE SUPPLIERID = " + Decimal(theCopies.itsParty) + ";"),
              "0\n");
    // The order's copy has its lines, open and nothing received, each with
    // its planned receipt.
    EXPECT_EQ(Numbers("SELECT h.CODE, l.LINENUMBER, l.ITEMID, l.TOTALQTY, l.RECEIVEDQTY, l.TORECEIVEQTY,"
                      " l.POLINEITEMSTATUS, t.QTY, CAST(t.TRANSACTIONDATE AS VARCHAR(30)) FROM M_POLINEITEM l"
                      " JOIN M_POHEADER h ON h.POHEADERID = l.POHEADERID JOIN M_TRANSACTION t"
                      " ON t.POLINEITEMID = l.POLINEITEMID AND t.TRANSACTIONTYPE = 1 WHERE h.CODE LIKE 'KP-%'"
                      " ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9;"),
              "KP-E1|1|888001|100|40|60|1|60|2026-03-11 08:00:00\nKP-E1|2|888002|30|0|30|0|30|2026-03-12 08:00:00\n"
              "KP-E2|1|888001|100|0|100|0|100|2026-03-11 08:00:00\nKP-E2|2|888002|30|0|30|0|30|2026-03-12 08:00:00\n");
    EXPECT_EQ(Numbers("SELECT ITEMID, TORECEIVEQTY FROM M_ITEM WHERE ITEMID IN (888001, 888002) ORDER BY 1, 2;"),
              "888001|160\n888002|60\n");
}

} // namespace
