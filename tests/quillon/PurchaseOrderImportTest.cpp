// Suppliers, their cross references, their purchase orders and the
// recommendations made of them through an import file: orders with their
// lines as nested statements, posted, changed, received and deleted, with the
// rows they leave (suppliers, cross references and their defaults, headers
// with the status and dates their lines give them, lines, the planned
// receipts of lines and recommendations, the change recommendations and the
// items' counters); the refusals of a line, an order, a cross reference and
// two recommendations, each with its message, and an error file that,
// corrected, completes the import.
#include "QuillonImportSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The corrections: a quantity, a supplier that exists, a lead time that is
// not negative, a quantity, the quantity the line has to receive.
const std::vector<CorrectableRefusal> kPurchaseRefusals{
    {"@GETID(UOM, PC), 0, 2026-03-20", "[200014]",
     {"@GETID(UOM, PC), 0, 2026-03-20", "@GETID(UOM, PC), 3, 2026-03-20"}},
    {"R2, 999999", "[233001]", {"R2, 999999", "R2, @GETID(Supplier, BOLTCO)"}},
    {"BOLTCO), -1,", "[211039]", {"BOLTCO), -1,", "BOLTCO), 1,"}},
    {"NUT), 0, 2026-03-22", "[206003]", {"NUT), 0, 2026-03-22", "NUT), 12, 2026-03-22"}},
    {"P1-3), 25,", "[208001]", {"P1-3), 25,", "P1-3), 30,"}},
};

constexpr char kSuppliers[] = "SELECT CODE, NAME, CONTACT FROM M_SUPPLIER ORDER BY 1, 2, 3;";
constexpr char kCrossReferences[] =
    "SELECT s.CODE, x.CROSSREFCODE, i.CODE, x.DEFAULTSUPPLIER FROM M_CROSSREFSUP x JOIN M_SUPPLIER s"
    " ON s.SUPPLIERID = x.SUPPLIERID JOIN M_ITEM i ON i.ITEMID = x.ITEMID ORDER BY 1, 2, 3, 4;";
constexpr char kHeaders[] =
    "SELECT h.CODE, s.CODE, h.POHEADERSTATUS, COALESCE(CAST(h.REQUESTEDDATE AS VARCHAR(30)), '-'),"
    " COALESCE(CAST(h.CONFIRMEDDATE AS VARCHAR(30)), '-') FROM M_POHEADER h JOIN M_SUPPLIER s"
    " ON s.SUPPLIERID = h.SUPPLIERID ORDER BY 1, 2, 3, 4, 5;";
// Quantities in thousandths, as whole numbers: every database prints them alike.
constexpr char kPOLines[] =
    "SELECT h.CODE, l.LINENUMBER, i.CODE, CAST(ROUND(l.TOTALQTY * 1000) AS INTEGER),"
    " CAST(ROUND(l.RECEIVEDQTY * 1000) AS INTEGER), CAST(ROUND(l.TORECEIVEQTY * 1000) AS INTEGER),"
    " l.POLINEITEMSTATUS FROM M_POLINEITEM l JOIN M_POHEADER h ON h.POHEADERID = l.POHEADERID"
    " JOIN M_ITEM i ON i.ITEMID = l.ITEMID ORDER BY 1, 2, 3, 4, 5, 6, 7;";
constexpr char kLineTransactions[] =
    "SELECT h.CODE, l.LINENUMBER, t.TRANSACTIONTYPE, CAST(ROUND(t.QTY * 1000) AS INTEGER),"
    " CAST(t.TRANSACTIONDATE AS VARCHAR(30)) FROM M_TRANSACTION t JOIN M_POLINEITEM l"
    " ON l.POLINEITEMID = t.POLINEITEMID JOIN M_POHEADER h ON h.POHEADERID = l.POHEADERID ORDER BY 1, 2, 3, 4, 5;";
constexpr char kPurchaseRecommendations[] =
    "SELECT i.CODE, CAST(ROUND(r.QTY * 1000) AS INTEGER), r.APPLIED, CAST(ROUND(t.QTY * 1000) AS INTEGER),"
    " CAST(t.TRANSACTIONDATE AS VARCHAR(30)) FROM M_PURCHASERCM r JOIN M_ITEM i ON i.ITEMID = r.ITEMID"
    " JOIN M_TRANSACTION t ON t.PURCHASERCMID = r.PURCHASERCMID ORDER BY 1, 2, 3, 4, 5;";
// A change recommendation by its line ("header.number"), or by the label it
// kept of its deleted line.
constexpr char kChanges[] =
    "SELECT COALESCE(h.CODE || '.' || CAST(l.LINENUMBER AS VARCHAR(10)), c.DELETEDPOLITEM), c.APPLIED,"
    " CAST(ROUND(c.INITIALQTY * 1000) AS INTEGER), CAST(ROUND(c.RCMQTY * 1000) AS INTEGER) FROM M_POCHANGERCM c"
    " LEFT JOIN M_POLINEITEM l ON l.POLINEITEMID = c.POLINEITEMID LEFT JOIN M_POHEADER h"
    " ON h.POHEADERID = l.POHEADERID ORDER BY 1, 2, 3, 4;";
constexpr char kPurchaseItemCounters[] =
    "SELECT CODE, CAST(ROUND(TORECEIVEQTY * 1000) AS INTEGER), CAST(ROUND(ONHANDQTY * 1000) AS INTEGER)"
    " FROM M_ITEM ORDER BY 1, 2, 3;";

using PurchaseOrderImportTest = QuillonImportTest;

TEST_F(PurchaseOrderImportTest, OrdersArePostedChangedDeletedAndTheCorrectedErrorFileCompletes)
{
    const std::string errors = ImportRefused(ImportFileOfTests("purchaseorders.txt"), kPurchaseRefusals);

    EXPECT_EQ(Query(kSuppliers), "ACME|Acme fasteners|Ann Lee\nBOLTCO|Bolt company|\n");
    EXPECT_EQ(Query(kCrossReferences), "ACME|ACME-NUT-2|NUT|1\nBOLTCO|BOLTCO-BOLT|BOLT|1\n");
    // P1 is partly received and asks for the latest of its lines' dates:
    // requested 13 March, confirmed 16 March (line 3, as recommended); Q2,
    // its bolts cancelled, is its nuts' alone.
    EXPECT_EQ(Query(kHeaders), "P1|ACME|1|2026-03-13 08:00:00|2026-03-16 08:00:00\n"
                               "Q2|BOLTCO|0|2026-03-11 08:00:00|2026-03-11 12:00:00\n");
    EXPECT_EQ(Query(kPOLines), "P1|1|BOLT|120000|50000|70000|1\nP1|3|NUT|30000|0|30000|0\nQ2|2|NUT|15000|0|15000|0\n");
    // One planned receipt a line, of what is left to receive, at its
    // confirmed date, else its requested date; the receipt stays the line's.
    EXPECT_EQ(Query(kLineTransactions), "P1|1|1|70000|2026-03-12 08:00:00\nP1|1|2|50000|2026-03-09 08:00:00\n"
                                        "P1|3|1|30000|2026-03-16 08:00:00\nQ2|2|1|15000|2026-03-11 12:00:00\n");
    EXPECT_EQ(Query(kPurchaseRecommendations), "NUT|25000|0|25000|2026-03-19 08:00:00\n");
    EXPECT_EQ(Query(kChanges), "P1.3|1|20000|30000\nQ2.1|1|40000|0\n");
    EXPECT_EQ(Query(kPurchaseItemCounters), "BOLT|70000|50000\nNUT|70000|0\n");

    ImportCorrected(errors, kPurchaseRefusals, "purchaseorders-corrected");

    EXPECT_EQ(Query(kCrossReferences),
              "ACME|ACME-NUT-2|NUT|1\nBOLTCO|BOLTCO-BOLT|BOLT|1\nBOLTCO|BOLTCO-NUT|NUT|0\n");
    EXPECT_EQ(Query(kHeaders), "P1|ACME|1|2026-03-13 08:00:00|2026-03-16 08:00:00\n"
                               "Q2|BOLTCO|0|2026-03-11 08:00:00|2026-03-11 12:00:00\n"
                               "R1|ACME|0|2026-03-20 08:00:00|-\nR2|BOLTCO|0|2026-03-21 08:00:00|-\n");
    EXPECT_EQ(Query(kPOLines), "P1|1|BOLT|120000|50000|70000|1\nP1|3|NUT|30000|0|30000|0\nQ2|2|NUT|15000|0|15000|0\n"
                             "R1|1|BOLT|3000|0|3000|0\nR2|1|NUT|14000|0|14000|0\n");
    EXPECT_EQ(Query(kPurchaseRecommendations),
              "NUT|12000|0|12000|2026-03-20 08:00:00\nNUT|25000|0|25000|2026-03-19 08:00:00\n");
    EXPECT_EQ(Query(kChanges), "P1.3|0|30000|35000\nP1.3|1|20000|30000\nQ2.1|1|40000|0\n");
    EXPECT_EQ(Query(kPurchaseItemCounters), "BOLT|73000|50000\nNUT|96000|0\n");
}

// The example plant's suppliers and purchases: the steel works' sheet, the
// fastener trader's bolts, partly received, and nuts, raised by an update;
// the copper wire recommended for purchase, its receipt planned at its
// release date and the wire's lead time; the sheet recommended a day
// later, waiting.
TEST_F(PurchaseOrderImportTest, ThePlantBuysFromItsSuppliers)
{
    const QuillonRun run = Import(ExampleFile("plant.txt"));
    EXPECT_EQ(run.itsExitCode, 0) << run.itsOutput << ErrorFile("plant");

    EXPECT_EQ(Query(kSuppliers), "FASTENERS|Fasteners Ltd|\nSTEELWORKS|Steel Works|Mark Stone\n");
    EXPECT_EQ(Query(kCrossReferences), "FASTENERS|FL-BOLT-M8|BOLT-M8|1\nFASTENERS|FL-NUT-M8|NUT-M8|1\n"
                                       "STEELWORKS|SW-SHEET-2|STEEL-SHEET|1\n");
    EXPECT_EQ(Query(kHeaders), "PO-2001|STEELWORKS|0|2026-03-11 08:00:00|2026-03-12 08:00:00\n"
                               "PO-2002|FASTENERS|1|2026-03-10 08:00:00|2026-03-11 08:00:00\n");
    EXPECT_EQ(Query(kPOLines), "PO-2001|1|STEEL-SHEET|1000000|0|1000000|0\nPO-2002|1|BOLT-M8|500000|200000|300000|1\n"
                             "PO-2002|2|NUT-M8|600000|0|600000|0\n");
    EXPECT_EQ(Query(kLineTransactions), "PO-2001|1|1|1000000|2026-03-12 08:00:00\n"
                                        "PO-2002|1|1|300000|2026-03-10 08:00:00\n"
                                        "PO-2002|1|2|200000|2026-03-05 10:00:00\n"
                                        "PO-2002|2|1|600000|2026-03-11 08:00:00\n");
    EXPECT_EQ(Query(kPurchaseRecommendations), "COPPER-WIRE|200000|0|200000|2026-03-13 08:00:03\n");
    EXPECT_EQ(Query(kChanges), "PO-2001.1|0|1000000|1000000\n");
    EXPECT_EQ(Query("SELECT CODE, CAST(ROUND(TORECEIVEQTY * 1000) AS INTEGER) FROM M_ITEM WHERE TORECEIVEQTY <> 0"
                    " ORDER BY 1, 2;"),
              "BOLT-M8|300000\nCOPPER-WIRE|200000\nNUT-M8|600000\nSTEEL-SHEET|1000000\n");
}

} // namespace
