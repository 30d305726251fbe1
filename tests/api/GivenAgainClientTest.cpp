// A quantity that the C client (client/GivenAgainClient.c) gives in grams of
// an item kept in kilograms, on one handle saved three times: 5000 g, then
// another field only, then 7000 g. Each save stores what the client gave in
// kilograms, whether the saves run alone or inside one client transaction,
// and on the handle held throughout or on one read again by ID: 5, 5 (never
// converted a second time), 7. A stored quantity is not converted either
// when a change of it was refused. On the program's database of the kind
// under test.
#include "ApiTestSession.h"
#include "GivenAgainClient.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>

namespace {

// GA-FLOUR is kept in GA-KG, 1000 GA-G, and milled by GA-MILLING in one block;
// an order of each kind to take lines.
constexpr const char* GA_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (893101, 'GA-MASS');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (893101, 893101, 'GA-METRIC', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (893101, 893101, 'GA-KG', 1000),"
    " (893102, 893101, 'GA-G', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
    " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES"
    " (893101, 893101, 'GA-FLOUR', 0, 0, 0, 0, 0, 0, 0, 0);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY,"
    " ASPECTRATIO) VALUES (893101, 893101, 'GA-MILLING', 1, 1, 0, 1, 0, 100);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
    " (893101, 'GA-MILL', 0, 1, 0, 1);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE) VALUES"
    " (893101, 893101, 'GRIND', 1, 0);"
    "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
    " (893101, 893101, 1, 1, 0);"
    "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (893101, 'GA-BAKERY');"
    "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, STATUSDATE, COHEADERSTATUS) VALUES"
    " (893101, 893101, 'GA-CO', '2027-03-01 08:00:00', '2027-02-01 08:00:00', 0);"
    "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (893101, 'GA-MILL');"
    "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE, STATUSDATE, POHEADERSTATUS) VALUES"
    " (893101, 893101, 'GA-PO', '2027-03-01 08:00:00', '2027-02-01 08:00:00', 0);";

constexpr const char* GA_CLEAN_UP =
    "DELETE FROM M_TRANSACTION WHERE ITEMID = 893101;"
    "DELETE FROM M_MOSTEP WHERE MOID IN (SELECT MOID FROM M_MO WHERE ITEMID = 893101);"
    "DELETE FROM M_MO WHERE ITEMID = 893101;"
    "DELETE FROM M_COLINEITEM WHERE ITEMID = 893101; DELETE FROM M_POLINEITEM WHERE ITEMID = 893101;"
    "DELETE FROM M_COHEADER WHERE COHEADERID = 893101; DELETE FROM M_POHEADER WHERE POHEADERID = 893101;"
    "DELETE FROM M_CUSTOMER WHERE CUSTOMERID = 893101; DELETE FROM M_SUPPLIER WHERE SUPPLIERID = 893101;"
    "DELETE FROM M_OPRBLKOPR WHERE OPERATIONID = 893101; DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID = 893101;"
    "DELETE FROM M_OPERATION WHERE OPERATIONID = 893101; DELETE FROM M_PROCESS WHERE PROCESSID = 893101;"
    "DELETE FROM M_ITEM WHERE ITEMID = 893101; DELETE FROM M_UOM WHERE UOMID IN (893101, 893102);"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 893101; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 893101;";

constexpr const char* GRAMS = "UOMID=893102|";

// An object of a type that converts a client's quantity: its first fields
// (the quantity in grams), a change of another field, the quantity field and
// what a post of a new quantity needs besides, where it is stored, and the
// stock the item then has.
struct GivenObject {
    const char* itsNameP;
    const char* itsTypeP;
    const char* itsFirstP;
    const char* itsOtherP;
    const char* itsQtyFieldP;
    const char* itsWithQtyP;
    const char* itsTableP;
    const char* itsIdColumnP;
    const char* itsOnHandP;
};

const GivenObject theObjects[] = {
    {"Adjustment", "Transaction",
     "TransactionType=0|ItemID=893101|UOMID=893102|Qty=5000|TransactionDate=01/03/2025 08:00:00|Reference=GA-1",
     "Reference=GA-2", "Qty", "|Reference=GA-3", "M_TRANSACTION", "TRANSACTIONID", "7"},
    {"PurchaseOrderLine", "POLineItem",
     "POHeaderID=893101|ItemID=893101|UOMID=893102|TotalQty=5000|RequestedDate=01/03/2027 08:00:00",
     "PurchasePrice=3", "TotalQty", "", "M_POLINEITEM", "POLINEITEMID", "0"},
    {"CustomerOrderLine", "COLineItem",
     "COHeaderID=893101|ItemID=893101|UOMID=893102|TotalQty=5000|RequestedDate=01/03/2027 08:00:00",
     "SalesPrice=3", "TotalQty", "", "M_COLINEITEM", "COLINEITEMID", "0"},
    {"MO", "MO",
     "Code=GA-MO|ProcessID=893101|ItemID=893101|UOMID=893102|ToProcessQty=5000|PlannedEndDate=12/05/2027 16:00:00",
     "Priority=3", "ToProcessQty", "", "M_MO", "MOID", "0"},
};

struct Way {
    const char* itsNameP;
    GivenAgainWay itsWay;
};

const Way theWays[] = {
    {"Alone", GIVEN_AGAIN_ALONE},
    {"InClientTransaction", GIVEN_AGAIN_IN_TRANSACTION},
    {"ReadByIDInClientTransaction", GIVEN_AGAIN_READ_BY_ID},
};

void PrintTo(const GivenObject& prmObject, std::ostream* prmStreamP)
{
    *prmStreamP << prmObject.itsNameP;
}

void PrintTo(const Way& prmWay, std::ostream* prmStreamP)
{
    *prmStreamP << prmWay.itsNameP;
}

using GivenAgainCase = std::tuple<GivenObject, Way>;

class GivenAgainClientTest : public ClientScenarioTest, public ::testing::WithParamInterface<GivenAgainCase> {
protected:
    GivenAgainClientTest() : ClientScenarioTest(GA_ROWS, GA_CLEAN_UP) {}
};

TEST_P(GivenAgainClientTest, EachQuantityGivenInGramsIsStoredInKilogramsOnce)
{
    const auto& [theObject, theWay] = GetParam();
    // Read again by ID, the object's unit is set again with the quantity.
    const std::string theUnit = theWay.itsWay == GIVEN_AGAIN_READ_BY_ID ? GRAMS : "";
    const std::string theChanged = theUnit + theObject.itsQtyFieldP + "=7000" + theObject.itsWithQtyP;
    const std::array<const char*, 2> theAgain = {theObject.itsOtherP, theChanged.c_str()};
    std::array<double, 3> theQuantities{};
    std::int32_t theID = 0;
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(GivenAgainClientSave(&theLogin, theObject.itsTypeP, theObject.itsFirstP, theAgain.data(),
                                   static_cast<int>(theAgain.size()), theWay.itsWay, theObject.itsQtyFieldP,
                                   theQuantities.data(), &theID, Report(), ReportSize()),
              0)
        << Report();
    std::ostringstream theSaved;
    theSaved << theQuantities[0] << "|" << theQuantities[1] << "|" << theQuantities[2];
    EXPECT_EQ(theSaved.str(), "5|5|7") << "the quantity after each save";
    EXPECT_EQ(Numbers(std::string("SELECT ") + theObject.itsQtyFieldP + ", MULQTYUOM FROM " + theObject.itsTableP
                      + " WHERE " + theObject.itsIdColumnP + " = " + std::to_string(theID) + ";"),
              "7|1000\n");
    EXPECT_EQ(Numbers("SELECT ONHANDQTY FROM M_ITEM WHERE ITEMID = 893101;"),
              std::string(theObject.itsOnHandP) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Objects, GivenAgainClientTest,
                         ::testing::Combine(::testing::ValuesIn(theObjects), ::testing::ValuesIn(theWays)),
                         [](const ::testing::TestParamInfo<GivenAgainCase>& prmInfo) {
                             return std::string(std::get<0>(prmInfo.param).itsNameP) + "_"
                                    + std::get<1>(prmInfo.param).itsNameP;
                         });

// A stored object whose change to 7000 g the client's post refuses before it
// converts anything, saved again in the same session with another field
// only: the refusal put the record back to its row, so the 5 kg stored are
// not taken for grams.
struct RefusedChange {
    const GivenObject* itsObjectP;
    // What the post refuses, with its message, besides the new quantity.
    const char* itsRefusedP;
    int itsMessageNumber;
};

void PrintTo(const RefusedChange& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsObjectP->itsNameP;
}

class RefusedGivenClientTest : public ClientScenarioTest, public ::testing::WithParamInterface<RefusedChange> {
protected:
    RefusedGivenClientTest() : ClientScenarioTest(GA_ROWS, GA_CLEAN_UP) {}
};

TEST_P(RefusedGivenClientTest, ARefusedQuantityLeavesTheStoredOneToTheNextSave)
{
    const GivenObject& theObject = *GetParam().itsObjectP;
    double theQuantity = 0.0;
    std::int32_t theID = 0;
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(GivenAgainClientSave(&theLogin, theObject.itsTypeP, theObject.itsFirstP, nullptr, 0, GIVEN_AGAIN_ALONE,
                                   theObject.itsQtyFieldP, &theQuantity, &theID, Report(), ReportSize()),
              0)
        << Report();
    const std::string theRefused =
        std::string(theObject.itsQtyFieldP) + "=7000" + theObject.itsWithQtyP + "|" + GetParam().itsRefusedP;
    ASSERT_EQ(ApiClientRetriedSave(&theLogin, theObject.itsTypeP, theID, theRefused.c_str(),
                                   GetParam().itsMessageNumber, theObject.itsOtherP, Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Numbers(std::string("SELECT ") + theObject.itsQtyFieldP + ", MULQTYUOM FROM " + theObject.itsTableP
                      + " WHERE " + theObject.itsIdColumnP + " = " + std::to_string(theID) + ";"),
              "5|1000\n");
}

constexpr int MSG_ADJUSTMENT_DATE_CHANGED = 205026;
constexpr int MSG_LINE_STATUS_CHANGED = 100010;

INSTANTIATE_TEST_SUITE_P(
    Objects, RefusedGivenClientTest,
    ::testing::Values(RefusedChange{&theObjects[0], "TransactionDate=02/03/2025 08:00:00", MSG_ADJUSTMENT_DATE_CHANGED},
                      RefusedChange{&theObjects[1], "POLineItemStatus=2", MSG_LINE_STATUS_CHANGED},
                      RefusedChange{&theObjects[2], "COLineItemStatus=2", MSG_LINE_STATUS_CHANGED}),
    [](const ::testing::TestParamInfo<RefusedChange>& prmInfo) {
        return std::string(prmInfo.param.itsObjectP->itsNameP);
    });

// What a type describes as ConvertUOM's default is what its new object
// starts with: -1, for every type that converts a client's quantity.
TEST(ConvertUOMDefault, IsMinusOneForEveryTypeThatConverts)
{
    for (const char* theType : {"Transaction", "POLineItem", "COLineItem", "MO", "BOMItem", "BOMAltItem"}) {
        char theDefault[16] = "unset";
        BRGetFieldDefaultValueAsString(theType, "ConvertUOM", theDefault, static_cast<int>(sizeof theDefault));
        EXPECT_STREQ(theDefault, "-1") << theType;
    }
}

} // namespace
