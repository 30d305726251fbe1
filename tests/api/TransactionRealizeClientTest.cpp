// Receipts that a C client (client/TransactionRealizeClient.c) books against
// the planned receipt of a purchase-order line, on the program's database of
// the kind under test: the plan shrinks, goes or is renewed, and the item and
// the line count what came in.
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "TransactionRealizeClient.h"
#include "orvane.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Books receipts against one planned receipt of 25 and follows how three records move together:
// the plan's transaction, the item's counters and the order line's counters. SetUp writes them in
// agreement, Received books through the C client and returns the new ID, and Plans and Counters
// then read the outcome in SQL, past the client. The steps of a test build on each other, so its
// expected figures are running totals. Quantities are compared in the item's own unit, whichever
// unit the receipt was booked in.
constexpr std::int32_t TR_CLIENT_ITEM = 930001;
constexpr std::int32_t TR_CLIENT_UNIT = 930001;
// Has the multiplier 12 against 1 for the item's unit, so one of it counts as 12.
constexpr std::int32_t TR_CLIENT_DOZEN = 930002;
constexpr std::int32_t TR_CLIENT_LINE = 930001;
// The planned receipt written by SetUp, a transaction of type 1; the receipts booked against it
// read back as type 2.
constexpr std::int32_t TR_CLIENT_PLAN = 930001;
constexpr const char* TR_CLIENT_DATE = "04/03/2026 00:00:00";

class TransactionRealizeClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        // The 25 stands in four places that must agree: the item's TORECEIVEQTY, the line's
        // TOTALQTY and TORECEIVEQTY, and the plan's QTY. The last statement has no semicolon, as
        // Rows adds it.
        Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (930001, 'TRCLIENTCOUNT');"
             "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (930001, 930001,"
             " 'TRCLIENTUNITS', 1);"
             "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (930001, 930001, 'TRCLIENTPC', 1);"
             "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (930002, 930001, 'TRCLIENTDOZEN', 12);"
             "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
             " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES (930001, 930001, 'TRCLIENTBOLT', 0, 0,"
             " 0, 0, 25, 0, 0);"
             "INSERT INTO M_POHEADER (POHEADERID, CODE) VALUES (930001, 'TRCLIENTPO');"
             "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, ITEMID, UOMID, LINENUMBER, MULQTYUOM, TOTALQTY,"
             " RECEIVEDQTY, TORECEIVEQTY) VALUES (930001, 930001, 930001, 930001, 1, 1, 25, 0, 25);"
             "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, POLINEITEMID, QTY, ORGFIRMALLOCQTY,"
             " INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, PCTREQUIRED, TRANSACTIONTYPE,"
             " TRANSACTIONDATE, MULQTYUOM, ALTERNATEITEM, LINKEDSUBASSEMBLY) VALUES (930001, 930001, 930001, 930001,"
             " 25, 0, 0, 0, 0, 0, 0, 1, '2026-03-01 00:00:00', 1, 0, 0)");
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        // Transactions go first and by item, which also takes the booked receipts and a renewed
        // plan, whose IDs are not known here.
        Rows("DELETE FROM M_TRANSACTION WHERE ITEMID = 930001; DELETE FROM M_POLINEITEM WHERE POLINEITEMID = 930001;"
             " DELETE FROM M_POHEADER WHERE POHEADERID = 930001; DELETE FROM M_ITEM WHERE ITEMID = 930001;"
             " DELETE FROM M_UOM WHERE UOMID IN (930001, 930002); DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 930001;"
             " DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 930001");
    }

    std::string Rows(const std::string& prmSQL) { return Database().RunClient(prmSQL + ";"); }

    // Books one receipt in the given unit. With -1 as the remaining quantity the plan falls by
    // what came in, 25 to 15 after 10; a figure such as 5 states what is still expected. A fatal
    // assertion cannot be used in a function that returns a value, so the callers check that the
    // ID is above 0.
    std::int32_t Received(std::int32_t prmUnit, double prmQty, double prmRemainingQty)
    {
        const TransactionRealizeReceipt theReceipt{TR_CLIENT_ITEM, prmUnit,         TR_CLIENT_LINE,
                                                   prmQty,         prmRemainingQty, TR_CLIENT_DATE};
        std::int32_t theID = 0;
        EXPECT_EQ(TransactionRealizeClientReceive(&itsLogin, &theReceipt, &theID, Report(), ReportSize()), 0)
            << Report();
        return theID;
    }

    // Gives the client's text, which here ends without a line break, or the report if the read
    // fails.
    std::string Read(std::int32_t prmID)
    {
        std::array<char, 256> theText{};
        if (TransactionRealizeClientRead(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), Report(),
                                         ReportSize())
            != 0)
            return Report();
        return theText.data();
    }

    // The numbers of the rows, row after row.
    std::vector<double> Numbers(const std::string& prmSQL)
    {
        // Rows and columns end up in one flat list: "10|15" gives 10 and 15, and no rows give an
        // empty list. A column that is not a number makes std::stod throw, which fails the test.
        std::vector<double> theNumbers;
        std::istringstream theText(Rows(prmSQL));
        for (std::string theValue; std::getline(theText, theValue, '\n');) {
            std::istringstream theRow(theValue);
            for (std::string theColumn; std::getline(theRow, theColumn, '|');)
                theNumbers.push_back(std::stod(theColumn));
        }
        return theNumbers;
    }
    // The quantities of the planned receipts of the item.
    std::vector<double> Plans()
    {
        // The query sets no order, which does not matter while the tests expect at most one plan.
        return Numbers("SELECT QTY FROM M_TRANSACTION WHERE TRANSACTIONTYPE = 1 AND ITEMID = 930001");
    }
    // On hand and to receive of the item, received and to receive of the line.
    std::vector<double> Counters()
    {
        // The item's pair comes before the line's. The two pairs match in these tests because this
        // line is the item's only source of receipts.
        std::vector<double> theCounters = Numbers("SELECT ONHANDQTY, TORECEIVEQTY FROM M_ITEM WHERE ITEMID = 930001");
        for (const double theValue :
             Numbers("SELECT RECEIVEDQTY, TORECEIVEQTY FROM M_POLINEITEM WHERE POLINEITEMID = 930001"))
            theCounters.push_back(theValue);
        return theCounters;
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

TEST_F(TransactionRealizeClientTest, AReceiptConsumesThePlannedReceiptOfItsLine)
{
    // 10 of the 25 arrive, so the plan keeps its row and drops to 15, and both pairs of counters
    // read 10 and 15.
    const std::int32_t thePart = Received(TR_CLIENT_UNIT, 10, -1);
    ASSERT_GT(thePart, 0);
    EXPECT_EQ(Read(thePart), "2|10.000|930001");
    EXPECT_EQ(Read(TR_CLIENT_PLAN), "1|15.000|930001");
    EXPECT_EQ(Counters(), (std::vector<double>{10, 15, 10, 15}));

    // The rest arrives, and more is still expected: the used-up plan gives
    // way to a new one of what remains.
    ASSERT_GT(Received(TR_CLIENT_UNIT, 15, 5), 0);
    // Checked by ID as well as by quantity, since a plan merely set to 5 would pass the next line
    // but keep its old row.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_TRANSACTION WHERE TRANSACTIONID = 930001"), "0\n");
    EXPECT_EQ(Plans(), std::vector<double>{5});
    // 10 and 15 make 25 received; the 5 to receive comes from the new plan.
    EXPECT_EQ(Counters(), (std::vector<double>{25, 5, 25, 5}));

    // A dozen more than planned closes the plan.
    const std::int32_t theDozen = Received(TR_CLIENT_DOZEN, 1, -1);
    ASSERT_GT(theDozen, 0);
    // The dozen brings 12 against a plan of 5. What is left stops at 0 and does not fall to -7,
    // while the received count takes the full 12: 25 + 12 = 37.
    EXPECT_EQ(Plans(), std::vector<double>{});
    EXPECT_EQ(Counters(), (std::vector<double>{37, 0, 37, 0}));
}

TEST_F(TransactionRealizeClientTest, AReceiptInAnotherUnitSavedAgainKeepsItsQuantity)
{
    // Two dozen are 24 in the item's unit, which leaves 1 of the 25 planned.
    const std::int32_t theID = Received(TR_CLIENT_DOZEN, 2, -1);
    ASSERT_GT(theID, 0);
    EXPECT_EQ(Read(theID), "2|24.000|930001");
    EXPECT_EQ(TransactionRealizeClientSaveAgain(&itsLogin, theID, "counted again", Report(), ReportSize()), 0)
        << Report();
    // The stored quantity is already converted, so a second conversion at the save would turn 24
    // into 288.
    EXPECT_EQ(Read(theID), "2|24.000|930001");
    // The second save must not book the receipt again either: plan and counters still show a
    // single receipt of 24.
    EXPECT_EQ(Plans(), std::vector<double>{1});
    EXPECT_EQ(Counters(), (std::vector<double>{24, 1, 24, 1}));
}

} // namespace
