// Firm and temporary allocations through the exports, as the C client
// (client/AllocationClient.c) creates, reads, changes and deletes them, on
// planned receipts and deliveries written beside the library; both
// transactions' allocation quantities follow each save and delete.
#include "AllocationClient.h"
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "orvane.h"

#include <array>
#include <string>
#include <utility>

namespace {

constexpr std::int32_t ITEM_ID = 900601;
// Planned receipts of 10 and 20, planned deliveries of 10 and 5.
constexpr std::int32_t RECEIPT_10 = 900601;
constexpr std::int32_t RECEIPT_20 = 900602;
constexpr std::int32_t DELIVERY_10 = 900603;
constexpr std::int32_t DELIVERY_5 = 900604;

const AllocationClientKind FIRM{"FirmAllocation", "FirmAllocType"};
const AllocationClientKind TEMP{"TempAllocation", "TempAllocType"};

const std::string CLIENT_TRANSACTIONS = "SELECT TRANSACTIONID FROM M_TRANSACTION WHERE ITEMID = 900601";

class AllocationClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        Database().RunClient(
            "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (900601, 'ACCOUNT');"
            "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (900601, 900601, 'ACUNITS', 1);"
            "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (900601, 900601, 'ACPC', 1);"
            "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, TODELIVERQTY,"
            " TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES (900601, 900601, 'ACWASHER', 0, 0, 0, 15, 30, 0, 0);"
            "INSERT INTO M_POLINEITEM (POLINEITEMID, ITEMID, UOMID, TOTALQTY, RECEIVEDQTY, TORECEIVEQTY)"
            " VALUES (900601, 900601, 900601, 30, 0, 30);"
            "INSERT INTO M_COLINEITEM (COLINEITEMID, ITEMID, UOMID, TOTALQTY, DELIVEREDQTY, TODELIVERQTY)"
            " VALUES (900601, 900601, 900601, 15, 0, 15);"
            + Planned(RECEIPT_10, 1, "POLINEITEMID", 10) + Planned(RECEIPT_20, 1, "POLINEITEMID", 20)
            + Planned(DELIVERY_10, 3, "COLINEITEMID", 10) + Planned(DELIVERY_5, 3, "COLINEITEMID", 5));
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        Database().RunClient("DELETE FROM M_FIRMALLOCATION WHERE CONSUMPTIONID IN (" + CLIENT_TRANSACTIONS
                             + "); DELETE FROM M_TEMPALLOCATION WHERE CONSUMPTIONID IN (" + CLIENT_TRANSACTIONS
                             + "); DELETE FROM M_TRANSACTION WHERE ITEMID = 900601; DELETE FROM M_COLINEITEM WHERE"
                               " ITEMID = 900601; DELETE FROM M_POLINEITEM WHERE ITEMID = 900601; DELETE FROM M_ITEM"
                               " WHERE ITEMID = 900601; DELETE FROM M_UOM WHERE UOMID = 900601; DELETE FROM"
                               " M_UOMSYSTEM WHERE UOMSYSTEMID = 900601; DELETE FROM M_UOMCLASS WHERE UOMCLASSID ="
                               " 900601;");
    }

    static std::string Planned(std::int32_t prmID, int prmType, const char* prmLineColumnP, double prmQty)
    {
        return "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, " + std::string(prmLineColumnP)
               + ", QTY, MULQTYUOM, ORGFIRMALLOCQTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY,"
                 " TEMPALLOCATIONQTY, TRANSACTIONDATE, PCTREQUIRED, TRANSACTIONTYPE, USERINFO, CREATIONDATE,"
                 " MODIFICATIONDATE, ALTERNATEITEM, LINKEDSUBASSEMBLY) VALUES ("
               + std::to_string(prmID) + ", 900601, 900601, 900601, " + std::to_string(prmQty)
               + ", 1, 0, 0, 0, 0, 0, '2026-03-04 00:00:00', 0, " + std::to_string(prmType)
               + ", 'client', '2026-03-01 00:00:00', '2026-03-01 00:00:00', 0, 0);";
    }

    // The firm and temporary allocation quantities of the transaction.
    std::pair<double, double> Pegged(std::int32_t prmID)
    {
        const std::string theRow = Database().RunClient("SELECT FIRMALLOCATIONQTY, TEMPALLOCATIONQTY FROM"
                                                        " M_TRANSACTION WHERE TRANSACTIONID = "
                                                        + std::to_string(prmID) + ";");
        const std::size_t theBar = theRow.find('|');
        return {std::stod(theRow.substr(0, theBar)), std::stod(theRow.substr(theBar + 1))};
    }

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
const Qtys NOTHING{0, 0};

TEST_F(AllocationClientTest, AFirmAllocationIsCreatedChangedRefusedAndDeleted)
{
    const AllocationClientPeg thePeg{RECEIPT_10, DELIVERY_10, 0, 4};
    std::int32_t theID = 0;
    ASSERT_EQ(AllocationClientCreate(&itsLogin, &FIRM, &thePeg, &theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read(FIRM, theID), "900601|900603|0|4|1\n");
    EXPECT_EQ(Pegged(RECEIPT_10), Qtys(4, 0));
    EXPECT_EQ(Pegged(DELIVERY_10), Qtys(4, 0));

    ASSERT_EQ(AllocationClientChange(&itsLogin, &FIRM, theID, 6, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read(FIRM, theID), "900601|900603|0|6|1\n");
    EXPECT_EQ(Pegged(RECEIPT_10), Qtys(6, 0));
    EXPECT_EQ(Pegged(DELIVERY_10), Qtys(6, 0));

    const AllocationClientPeg theTwoDemands{DELIVERY_5, DELIVERY_10, 0, 1};
    EXPECT_EQ(AllocationClientRefused(&itsLogin, &FIRM, &theTwoDemands, 205065, Report(), ReportSize()), 0)
        << Report();
    const AllocationClientPeg theTooMuch{RECEIPT_10, DELIVERY_10, 0, 5};
    EXPECT_EQ(AllocationClientRefused(&itsLogin, &FIRM, &theTooMuch, 220006, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Pegged(RECEIPT_10), Qtys(6, 0));
    EXPECT_EQ(Pegged(DELIVERY_5), NOTHING);

    ASSERT_EQ(AllocationClientDestroy(&itsLogin, &FIRM, theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Pegged(RECEIPT_10), NOTHING);
    EXPECT_EQ(Pegged(DELIVERY_10), NOTHING);
}

TEST_F(AllocationClientTest, ATemporaryAllocationIsCutToWhatIsFreeChangedRefusedAndDeleted)
{
    const AllocationClientPeg thePeg{RECEIPT_20, DELIVERY_5, 1, 8};
    std::int32_t theID = 0;
    ASSERT_EQ(AllocationClientCreate(&itsLogin, &TEMP, &thePeg, &theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read(TEMP, theID), "900602|900604|1|5|1\n") << "cut to the delivery's 5";
    EXPECT_EQ(Pegged(RECEIPT_20), Qtys(0, 5));
    EXPECT_EQ(Pegged(DELIVERY_5), Qtys(0, 5));

    ASSERT_EQ(AllocationClientChange(&itsLogin, &TEMP, theID, 3, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read(TEMP, theID), "900602|900604|1|3|1\n");
    EXPECT_EQ(Pegged(RECEIPT_20), Qtys(0, 3));
    EXPECT_EQ(Pegged(DELIVERY_5), Qtys(0, 3));

    const AllocationClientPeg theTypeThree{RECEIPT_20, DELIVERY_10, 3, 2};
    EXPECT_EQ(AllocationClientRefused(&itsLogin, &TEMP, &theTypeThree, 220004, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Pegged(DELIVERY_10), NOTHING);

    ASSERT_EQ(AllocationClientDestroy(&itsLogin, &TEMP, theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Pegged(RECEIPT_20), NOTHING);
    EXPECT_EQ(Pegged(DELIVERY_5), NOTHING);
}

} // namespace
