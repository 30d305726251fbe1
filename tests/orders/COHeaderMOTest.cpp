// A changed order code renames the MOs of the order's made-to-order lines
// when system parameter 96 asks for MO codes made of the order's code and the
// line number; the MOs of other orders, and all MOs without the parameter,
// keep their codes.
#include "CustomerOrdersFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const ORDERED = "2026/03/01 08:00:00";
const char* const WANTED = "2026/03/10 08:00:00";

class COHeaderMOTest : public CustomerOrdersTest {
protected:
    void SetUp() override
    {
        CustomerOrdersTest::SetUp();
        RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 96");
    }

    void SetCodesFromOrders(bool prmOn)
    {
        Rows(std::string("UPDATE M_SYSPARAM SET PARAMVALUE = '") + (prmOn ? "1" : "0") + "' WHERE PARAMNUMBER = 96");
    }

    // The order A100 with its lines 3 and 5 made to order, line 1 not; the
    // order Z9 with its line 1 made to order.
    SQLNullableLong StoreOrders()
    {
        const SQLNullableLong theHeaderID = StoreHeader("A100", 0, ORDERED, WANTED);
        StoreLine(theHeaderID, {1, 0, ORDERED, WANTED});
        StoreMadeToOrder(StoreLine(theHeaderID, {3, 0, ORDERED, WANTED}), "A100-3");
        StoreMadeToOrder(StoreLine(theHeaderID, {5, 0, ORDERED, WANTED}), "SPARE");
        const SQLNullableLong theOtherID = StoreHeader("Z9", 0, ORDERED, WANTED);
        StoreMadeToOrder(StoreLine(theOtherID, {1, 0, ORDERED, WANTED}), "Z9-1");
        return theHeaderID;
    }

    std::string Renamed(const SQLNullableLong& prmHeaderID, const char* prmCodeP)
    {
        const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(prmHeaderID);
        MCStrNCopy(theHeaderE->Record().Code, prmCodeP, sizeof(theHeaderE->Record().Code) - 1);
        return Save(*theHeaderE.GetPtr());
    }

    std::string MOCodes() { return Rows("SELECT CODE FROM M_MO ORDER BY MOID"); }
};

TEST_F(COHeaderMOTest, TheMOsOfTheMadeToOrderLinesTakeTheNewCode)
{
    const SQLNullableLong theHeaderID = StoreOrders();
    SetCodesFromOrders(true);

    EXPECT_EQ(Renamed(theHeaderID, "b200"), "");

    EXPECT_EQ(MOCodes(), "B200-3\nB200-5\nZ9-1\n");
}

TEST_F(COHeaderMOTest, WithoutTheParameterTheMOsKeepTheirCodes)
{
    const SQLNullableLong theHeaderID = StoreOrders();

    EXPECT_EQ(Renamed(theHeaderID, "B200"), "");

    EXPECT_EQ(Rows("SELECT CODE FROM M_COHEADER ORDER BY CODE"), "B200\nZ9\n");
    EXPECT_EQ(MOCodes(), "A100-3\nSPARE\nZ9-1\n");
}

TEST_F(COHeaderMOTest, AMadeToOrderLineWithoutItsMORefusesTheNewCode)
{
    const SQLNullableLong theHeaderID = StoreOrders();
    Rows("UPDATE M_COLINEITEM SET MTO = 1 WHERE LINENUMBER = 1 AND COHEADERID = " + Text(theHeaderID));
    SetCodesFromOrders(true);

    const std::string theError = Renamed(theHeaderID, "B200");

    EXPECT_TRUE(HasMessage(theError.c_str(), 100087)) << theError;
    EXPECT_EQ(Rows("SELECT CODE FROM M_COHEADER ORDER BY CODE"), "A100\nZ9\n");
    EXPECT_EQ(MOCodes(), "A100-3\nSPARE\nZ9-1\n");
}

} // namespace
