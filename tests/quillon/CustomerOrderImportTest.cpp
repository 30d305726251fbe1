// Customers, their cross references and their orders through an import
// file: orders with their lines as nested statements, posted, changed and
// deleted, with the rows they leave (customers, cross references, headers
// with the status and dates their lines give them, lines, their planned
// deliveries, the made-to-order MOs and the items' counters); the refusals
// of a line, an order and a cross reference, each with its message, and an
// error file that, corrected, completes the import.
#include "QuillonImportSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The corrections: a quantity, the plugs bought rather than made, a line
// number of the order's range, a customer that exists.
const std::vector<CorrectableRefusal> kOrderRefusals{
    {"@GETID(UOM, PC), 0, 2026-03-20", "[200014]",
     {"@GETID(UOM, PC), 0, 2026-03-20", "@GETID(UOM, PC), 3, 2026-03-20"}},
    {"2026-03-21 08:00, , 1", "[200009]", {"2026-03-21 08:00, , 1", "2026-03-21 08:00, , 0"}},
    {"100000, @GETID", "[200012]", {"100000, @GETID", "9, @GETID"}},
    {"R4, 999999", "[100055]", {"R4, 999999", "R4, @GETID(Customer, DIY)"}},
    {"@GETID(Item, PLUG), 999999", "[234001]", {"@GETID(Item, PLUG), 999999", "@GETID(Item, PLUG), @GETID(Customer, DIY)"}},
};

// The parameter by which a made-to-order MO is coded after its order and line.
constexpr char kMOCodeParameter[] = "96";

constexpr char kCustomers[] =
    "SELECT CODE, NAME, CONTACT FROM M_CUSTOMER ORDER BY 1, 2, 3;";
constexpr char kCrossReferences[] =
    "SELECT c.CODE, x.CROSSREFCODE, i.CODE FROM M_CROSSREFCUST x JOIN M_CUSTOMER c ON c.CUSTOMERID = x.CUSTOMERID"
    " JOIN M_ITEM i ON i.ITEMID = x.ITEMID ORDER BY 1, 2, 3;";
constexpr char kHeaders[] =
    "SELECT h.CODE, c.CODE, h.COHEADERSTATUS, COALESCE(CAST(h.REQUESTEDDATE AS VARCHAR(30)), '-'),"
    " COALESCE(CAST(h.CONFIRMEDDATE AS VARCHAR(30)), '-') FROM M_COHEADER h JOIN M_CUSTOMER c"
    " ON c.CUSTOMERID = h.CUSTOMERID ORDER BY 1, 2, 3, 4, 5;";
// Quantities in thousandths, as whole numbers: every database prints them alike.
constexpr char kCustomerOrderLines[] =
    "SELECT h.CODE, l.LINENUMBER, i.CODE, CAST(ROUND(l.TOTALQTY * 1000) AS INTEGER),"
    " CAST(ROUND(l.TODELIVERQTY * 1000) AS INTEGER), l.COLINEITEMSTATUS, l.MTO, COALESCE(m.CODE, '-')"
    " FROM M_COLINEITEM l JOIN M_COHEADER h ON h.COHEADERID = l.COHEADERID JOIN M_ITEM i ON i.ITEMID = l.ITEMID"
    " LEFT JOIN M_MO m ON m.MOID = l.MOID ORDER BY 1, 2, 3, 4, 5, 6, 7, 8;";
constexpr char kDeliveries[] =
    "SELECT h.CODE, l.LINENUMBER, t.TRANSACTIONTYPE, CAST(ROUND(t.QTY * 1000) AS INTEGER),"
    " CAST(t.TRANSACTIONDATE AS VARCHAR(30)) FROM M_TRANSACTION t JOIN M_COLINEITEM l"
    " ON l.COLINEITEMID = t.COLINEITEMID JOIN M_COHEADER h ON h.COHEADERID = l.COHEADERID ORDER BY 1, 2, 3, 4, 5;";
constexpr char kMOs[] =
    "SELECT m.CODE, CAST(ROUND(m.TOPROCESSQTY * 1000) AS INTEGER), m.MOSTATUS, COALESCE(h.CODE, '-'),"
    " COALESCE(CAST(l.LINENUMBER AS VARCHAR(10)), '-') FROM M_MO m LEFT JOIN M_COLINEITEM l"
    " ON l.COLINEITEMID = m.COLINEITEMID LEFT JOIN M_COHEADER h ON h.COHEADERID = l.COHEADERID"
    " ORDER BY 1, 2, 3, 4, 5;";
constexpr char kCustomerOrderItemCounters[] =
    "SELECT CODE, CAST(ROUND(TODELIVERQTY * 1000) AS INTEGER), CAST(ROUND(TOPRODUCEQTY * 1000) AS INTEGER)"
    " FROM M_ITEM ORDER BY 1, 2, 3;";

class CustomerOrderImportTest : public QuillonImportTest {
protected:
    void TearDown() override
    {
        if (!itsFormer.empty())
            Query(std::string("UPDATE M_SYSPARAM SET PARAMVALUE = '") + itsFormer + "' WHERE PARAMNUMBER = "
                  + kMOCodeParameter + ";");
        QuillonImportTest::TearDown();
    }

    // What the database holds of the parameter is what the import's session
    // reads when it connects.
    void CodeMOsAfterTheirLines()
    {
        itsFormer = Query(std::string("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = ") + kMOCodeParameter
                          + ";");
        itsFormer.erase(itsFormer.find_last_not_of('\n') + 1);
        Query(std::string("UPDATE M_SYSPARAM SET PARAMVALUE = '1' WHERE PARAMNUMBER = ") + kMOCodeParameter + ";");
    }

    std::string itsFormer;
};

TEST_F(CustomerOrderImportTest, OrdersArePostedChangedDeletedAndTheCorrectedErrorFileCompletes)
{
    CodeMOsAfterTheirLines();
    const std::string errors = ImportRefused(ImportFileOfTests("customerorders.txt"), kOrderRefusals);

    EXPECT_EQ(Query(kCustomers), "DIY|DIY market north|Ann Lee\nHARDWARE|Hardware store|\n");
    EXPECT_EQ(Query(kCrossReferences), "DIY|DIY-RAIL-2|RAIL\nHARDWARE|HW-RAIL|RAIL\n");
    // A1 asks for the latest of its lines' dates: requested 14 March, confirmed 16 March (line 7);
    // B2, its first line gone, asks for the latest of the other two.
    EXPECT_EQ(Query(kHeaders), "A1|HARDWARE|0|2026-03-14 08:00:00|2026-03-16 08:00:00\n"
                               "B2|DIY|0|2026-03-15 08:00:00|2026-03-17 08:00:00\n");
    // Line 7, once line 3, keeps its MO, renamed after it; B2's lines took
    // their MOs' codes along: line 3's MO is B2-3, line 1 went with its MO.
    EXPECT_EQ(Query(kCustomerOrderLines), "A1|1|RAIL|25000|25000|0|0|-\nA1|4|PLUG|60000|60000|0|0|-\n"
                             "A1|7|RAIL|5000|5000|0|1|A1-7\nB2|2|PLUG|40000|40000|0|0|-\n"
                             "B2|3|RAIL|2000|2000|0|1|B2-3\n");
    // One planned delivery a line, at its confirmed date, else its requested date.
    EXPECT_EQ(Query(kDeliveries), "A1|1|3|25000|2026-03-12 08:00:00\nA1|4|3|60000|2026-03-13 08:00:00\n"
                                  "A1|7|3|5000|2026-03-16 08:00:00\nB2|2|3|40000|2026-03-11 12:00:00\n"
                                  "B2|3|3|2000|2026-03-17 08:00:00\n");
    EXPECT_EQ(Query(kMOs), "A1-7|5000|0|A1|7\nB2-3|2000|0|B2|3\n");
    EXPECT_EQ(Query(kCustomerOrderItemCounters), "PLUG|100000|0\nRAIL|32000|7000\n");

    ImportCorrected(errors, kOrderRefusals, "customerorders-corrected");

    EXPECT_EQ(Query(kCrossReferences), "DIY|DIY-PLUG|PLUG\nDIY|DIY-RAIL-2|RAIL\nHARDWARE|HW-RAIL|RAIL\n");
    EXPECT_EQ(Query(kHeaders), "A1|HARDWARE|0|2026-03-14 08:00:00|2026-03-16 08:00:00\n"
                               "B2|DIY|0|2026-03-15 08:00:00|2026-03-17 08:00:00\nR1|DIY|0|2026-03-20 08:00:00|-\n"
                               "R2|DIY|0|2026-03-21 08:00:00|-\nR3|HARDWARE|0|2026-03-22 08:00:00|-\n"
                               "R4|DIY|0|2026-03-23 08:00:00|-\n");
    EXPECT_EQ(Query(kCustomerOrderLines), "A1|1|RAIL|25000|25000|0|0|-\nA1|4|PLUG|60000|60000|0|0|-\n"
                             "A1|7|RAIL|5000|5000|0|1|A1-7\nB2|2|PLUG|40000|40000|0|0|-\nB2|3|RAIL|2000|2000|0|1|B2-3\n"
                             "R1|1|RAIL|3000|3000|0|0|-\nR2|1|PLUG|12000|12000|0|0|-\n"
                             "R3|9|PLUG|14000|14000|0|0|-\nR4|1|PLUG|16000|16000|0|0|-\n");
    EXPECT_EQ(Query(kCustomerOrderItemCounters), "PLUG|142000|0\nRAIL|35000|7000\n");
}

} // namespace
