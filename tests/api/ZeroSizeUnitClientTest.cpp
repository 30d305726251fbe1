// A unit whose size is 0 in the database (written there by hand or by an
// older version) as the C client's saves (ApiClientSaveStored) meet it on the
// program's database of the kind under test: each save that converts a
// quantity given in grams into the item's main unit of size 0 is refused with
// the divisor's message, and leaves no row and the item's quantities as they
// were.
#include "ApiTestSession.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// ZS-DUST is counted in ZS-NONE, whose size is 0; ZS-G is a gram of the same
// system.
constexpr const char* ZS_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (893001, 'ZS-WEIGHT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (893001, 893001, 'ZS-METRIC', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (893001, 893001, 'ZS-NONE', 0),"
    " (893002, 893001, 'ZS-G', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
    " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES"
    " (893001, 893001, 'ZS-DUST', 1, 10, 0, 0, 0, 0, 0, 0);"
    "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (893001, 'ZS-BUYER');"
    "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, STATUSDATE, COHEADERSTATUS) VALUES"
    " (893001, 893001, 'ZS-CO', '2027-03-01 08:00:00', '2027-02-01 08:00:00', 0);"
    "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (893001, 'ZS-SELLER');"
    "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE, STATUSDATE, POHEADERSTATUS) VALUES"
    " (893001, 893001, 'ZS-PO', '2027-03-01 08:00:00', '2027-02-01 08:00:00', 0);";

constexpr const char* ZS_CLEAN_UP =
    "DELETE FROM M_TRANSACTION WHERE ITEMID = 893001; DELETE FROM M_COLINEITEM WHERE ITEMID = 893001;"
    "DELETE FROM M_POLINEITEM WHERE ITEMID = 893001; DELETE FROM M_COHEADER WHERE COHEADERID = 893001;"
    "DELETE FROM M_POHEADER WHERE POHEADERID = 893001; DELETE FROM M_CUSTOMER WHERE CUSTOMERID = 893001;"
    "DELETE FROM M_SUPPLIER WHERE SUPPLIERID = 893001; DELETE FROM M_ITEM WHERE ITEMID = 893001;"
    "DELETE FROM M_UOM WHERE UOMID IN (893001, 893002); DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 893001;"
    "DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 893001;";

constexpr int MSG_DIVISOR_BELOW_TOLERANCE = 202009;

struct GramSave {
    const char* itsNameP;
    const char* itsTypeP;
    const char* itsFieldsP;
};

void PrintTo(const GramSave& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class ZeroSizeUnitClientTest : public ClientScenarioTest, public ::testing::WithParamInterface<GramSave> {
protected:
    ZeroSizeUnitClientTest() : ClientScenarioTest(ZS_ROWS, ZS_CLEAN_UP) {}
};

TEST_P(ZeroSizeUnitClientTest, AQuantityInGramsIsRefusedWithTheDivisorsMessage)
{
    const std::string theItem = "SELECT ONHANDQTY, TODELIVERQTY, TORECEIVEQTY FROM M_ITEM WHERE ITEMID = 893001;";
    const std::string theBefore = Numbers(theItem);
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ApiClientSaveStored(&theLogin, GetParam().itsTypeP, 0, GetParam().itsFieldsP,
                                  MSG_DIVISOR_BELOW_TOLERANCE, Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Numbers("SELECT (SELECT COUNT(*) FROM M_COLINEITEM WHERE ITEMID = 893001),"
                      " (SELECT COUNT(*) FROM M_POLINEITEM WHERE ITEMID = 893001),"
                      " (SELECT COUNT(*) FROM M_TRANSACTION WHERE ITEMID = 893001) FROM M_ITEM WHERE ITEMID = 893001;"),
              "0|0|0\n");
    EXPECT_EQ(Numbers(theItem), theBefore);
    EXPECT_EQ(theBefore, "10|0|0\n");
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ZeroSizeUnitClientTest,
    ::testing::Values(
        GramSave{"CustomerOrderLine", "COLineItem",
                 "COHeaderID=893001|ItemID=893001|UOMID=893002|TotalQty=5|RequestedDate=01/03/2027 08:00:00"},
        GramSave{"PurchaseOrderLine", "POLineItem",
                 "POHeaderID=893001|ItemID=893001|UOMID=893002|TotalQty=5|RequestedDate=01/03/2027 08:00:00"},
        GramSave{"Adjustment", "Transaction",
                 "TransactionType=0|ItemID=893001|UOMID=893002|Qty=5|TransactionDate=01/03/2025 08:00:00"}),
    [](const ::testing::TestParamInfo<GramSave>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

} // namespace
