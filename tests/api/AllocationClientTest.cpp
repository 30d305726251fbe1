// Firm and temporary allocations through the exports, as the C client
// (client/AllocationClient.c) creates, reads, changes and deletes them, on
// planned receipts and deliveries written beside the library; both
// transactions' allocation quantities follow each save and delete.
#include "AllocationClient.h"
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "PlannedTransactionRows.h"
#include "orvane.h"

#include <array>
#include <string>
#include <utility>

namespace {

// The rows' IDs: planned receipts of 10 and 20, planned deliveries of 10 and 5.
constexpr std::int32_t ITEM_ID = 900601;
// These must match the transactions that PlannedTransactionRows(ITEM_ID, "AC") writes; the first
// has the same number as the item.
constexpr std::int32_t RECEIPT_10 = 900601;
constexpr std::int32_t RECEIPT_20 = 900602;
constexpr std::int32_t DELIVERY_10 = 900603;
constexpr std::int32_t DELIVERY_5 = 900604;

const AllocationClientKind FIRM{"FirmAllocation", "FirmAllocType"};
const AllocationClientKind TEMP{"TempAllocation", "TempAllocType"};

// Each test starts from freshly written transactions with nothing allocated and removes them
// afterwards, so the quantities expected in one test do not depend on another.
class AllocationClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The database type is set apart from the login, so it is chosen before the first client
        // call, and TearDown puts ODBC back for whatever runs next.
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        Database().RunClient(PlannedTransactionRows(ITEM_ID, "AC"));
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        Database().RunClient(PlannedTransactionCleanUp(ITEM_ID));
    }

    // The firm and temporary allocation quantities of the transaction.
    std::pair<double, double> Pegged(std::int32_t prmID)
    {
        const std::string theRow = Database().RunClient("SELECT FIRMALLOCATIONQTY, TEMPALLOCATIONQTY FROM"
                                                        " M_TRANSACTION WHERE TRANSACTIONID = "
                                                        + std::to_string(prmID) + ";");
        // The row comes back as text such as "4|0", firm quantity first. std::stod stops at the
        // line end after the second number and throws when there is no number to read, which fails
        // the test.
        const std::size_t theBar = theRow.find('|');
        return {std::stod(theRow.substr(0, theBar)), std::stod(theRow.substr(theBar + 1))};
    }

    // Returns the report in place of the row when the client fails, so a failed comparison prints
    // the reason.
    std::string Read(const AllocationClientKind& prmKind, std::int32_t prmID)
    {
        std::array<char, 256> theText{};
        if (AllocationClientRead(&itsLogin, &prmKind, prmID, theText.data(), static_cast<int>(theText.size()),
                                 Report(), ReportSize())
            != 0)
            return Report();
        return theText.data();
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

using Qtys = std::pair<double, double>;
// The tests compare these pairs exactly, which works because the quantities are whole numbers that
// a double holds without rounding.
const Qtys NOTHING{0, 0};

TEST_F(AllocationClientTest, AFirmAllocationIsCreatedChangedRefusedAndDeleted)
{
    // The receipt is the supply and the delivery the demand, followed by the allocation type and
    // the quantity; the read below gives them back in the same order.
    const AllocationClientPeg thePeg{RECEIPT_10, DELIVERY_10, 0, 4};
    std::int32_t theID = 0;
    ASSERT_EQ(AllocationClientCreate(&itsLogin, &FIRM, &thePeg, &theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read(FIRM, theID), "900601|900603|0|4|1\n");
    EXPECT_EQ(Pegged(RECEIPT_10), Qtys(4, 0));
    EXPECT_EQ(Pegged(DELIVERY_10), Qtys(4, 0));

    // The 6 replaces the 4 and is not added to it: both transactions show 6 afterwards, not 10.
    ASSERT_EQ(AllocationClientChange(&itsLogin, &FIRM, theID, 6, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read(FIRM, theID), "900601|900603|0|6|1\n");
    EXPECT_EQ(Pegged(RECEIPT_10), Qtys(6, 0));
    EXPECT_EQ(Pegged(DELIVERY_10), Qtys(6, 0));

    // Both ends are deliveries, so there is no supply to allocate from.
    const AllocationClientPeg theTwoDemands{DELIVERY_5, DELIVERY_10, 0, 1};
    EXPECT_EQ(AllocationClientRefused(&itsLogin, &FIRM, &theTwoDemands, 205065, Report(), ReportSize()), 0)
        << Report();
    // The receipt and the delivery hold 10 each and 6 are already allocated, so 4 are free and a
    // request for 5 is refused. A firm allocation is not cut to fit, unlike the temporary one in
    // the next test.
    const AllocationClientPeg theTooMuch{RECEIPT_10, DELIVERY_10, 0, 5};
    EXPECT_EQ(AllocationClientRefused(&itsLogin, &FIRM, &theTooMuch, 220006, Report(), ReportSize()), 0) << Report();
    // The refused requests must leave no trace: the receipt still shows the 6 of the accepted
    // change, and DELIVERY_5, named only in a refused request, shows nothing.
    EXPECT_EQ(Pegged(RECEIPT_10), Qtys(6, 0));
    EXPECT_EQ(Pegged(DELIVERY_5), NOTHING);

    ASSERT_EQ(AllocationClientDestroy(&itsLogin, &FIRM, theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Pegged(RECEIPT_10), NOTHING);
    EXPECT_EQ(Pegged(DELIVERY_10), NOTHING);
}

TEST_F(AllocationClientTest, ATemporaryAllocationIsCutToWhatIsFreeChangedRefusedAndDeleted)
{
    // Asks for 8 where the receipt has 20 but the delivery only 5, so the smaller side sets the
    // result of 5.
    const AllocationClientPeg thePeg{RECEIPT_20, DELIVERY_5, 1, 8};
    std::int32_t theID = 0;
    ASSERT_EQ(AllocationClientCreate(&itsLogin, &TEMP, &thePeg, &theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read(TEMP, theID), "900602|900604|1|5|1\n") << "cut to the delivery's 5";
    // The second number of the pair is the temporary quantity; the firm one stays 0 throughout
    // this test.
    EXPECT_EQ(Pegged(RECEIPT_20), Qtys(0, 5));
    EXPECT_EQ(Pegged(DELIVERY_5), Qtys(0, 5));

    ASSERT_EQ(AllocationClientChange(&itsLogin, &TEMP, theID, 3, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read(TEMP, theID), "900602|900604|1|3|1\n");
    EXPECT_EQ(Pegged(RECEIPT_20), Qtys(0, 3));
    EXPECT_EQ(Pegged(DELIVERY_5), Qtys(0, 3));

    // Type 3 is the reason for this refusal: the quantity of 2 would fit both transactions, and
    // DELIVERY_10 is still free.
    const AllocationClientPeg theTypeThree{RECEIPT_20, DELIVERY_10, 3, 2};
    EXPECT_EQ(AllocationClientRefused(&itsLogin, &TEMP, &theTypeThree, 220004, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Pegged(DELIVERY_10), NOTHING);

    ASSERT_EQ(AllocationClientDestroy(&itsLogin, &TEMP, theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Pegged(RECEIPT_20), NOTHING);
    EXPECT_EQ(Pegged(DELIVERY_5), NOTHING);
}

} // namespace
