// A process's save over alternative block routes: every route produces what
// the first one does, within the quantity tolerance; a route without blocks
// leaves its group, and a group left with one route leaves the process with
// its rows; a parent's line moved down to a route reaches the other routes.
#include "BRAltBlockGroup.h"
#include "ProcessPostFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// BAKE (route 745001) and OVEN (route 745002, its own production line) are
// the two routes of the group ALT of BAKING, both after MIX.
class ProcessPostRoutesTest : public ProcessPostTest {
protected:
    static constexpr std::int32_t OVEN = 745004;

    void SetUp() override
    {
        ProcessPostTest::SetUp();
        Rows("INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES"
             " (745001, 700001, 'PPALT', 0);"
             "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
             " (745001, 745001, 1, 1), (745002, 745001, 2, 0);"
             "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, ALTBLOCKROUTEID) VALUES"
             " (745004, 700001, 'PPOVEN', 1, 745002);"
             "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 745001 WHERE OPERATIONBLOCKID = 700002;"
             "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES"
             " (745001, 745004, 1, 1);"
             "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
             " (745002, 700001, 700001, 745004)");
    }

    void WriteOvenProduction(const std::string& prmQty)
    {
        Rows("INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
             " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
             " (745002, 700001, 700004, 745004, " + prmQty + ", 100, 1, 2, 1, 0, 0)");
    }
};

struct RouteProductionCase {
    const char* itsName;
    const char* itsOvenQty;
    bool itsPasses;
};

void PrintTo(const RouteProductionCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class ProcessRouteProductionTest : public ProcessPostRoutesTest,
                                   public ::testing::WithParamInterface<RouteProductionCase> {};

TEST_P(ProcessRouteProductionTest, EveryRouteProducesWhatTheFirstDoes)
{
    const RouteProductionCase& theCase = GetParam();
    WriteOvenProduction(theCase.itsOvenQty);
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    const bool thePosted = Posted(*theBakingE.GetPtr());
    const std::string theText = ErrorText(*theBakingE.GetPtr());
    EXPECT_EQ(thePosted, theCase.itsPasses) << theText;
    if (!theCase.itsPasses) {
        EXPECT_TRUE(HasMessage(*theBakingE.GetPtr(), BRProcess::MSG_ROUTES_PRODUCE_DIFFERENTLY)) << theText;
        EXPECT_NE(theText.find("PPOVEN"), std::string::npos) << "the block that differs: " << theText;
    }
}

const RouteProductionCase theRouteProductionCases[] = {
    {"TheSameQuantity", "1", true},
    {"AQuantityWithinTheTolerance", "1.0000001", true},
    {"TwiceTheQuantity", "2", false},
};

INSTANTIATE_TEST_SUITE_P(Quantities, ProcessRouteProductionTest, ::testing::ValuesIn(theRouteProductionCases),
                         [](const ::testing::TestParamInfo<RouteProductionCase>& prmInfo) { return prmInfo.param.itsName; });

TEST_F(ProcessPostRoutesTest, ARouteWithoutItsProductionIsRefused)
{
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    EXPECT_FALSE(Posted(*theBakingE.GetPtr()));
    const std::string theText = ErrorText(*theBakingE.GetPtr());
    EXPECT_TRUE(HasMessage(*theBakingE.GetPtr(), BRProcess::MSG_ROUTES_PRODUCE_DIFFERENTLY)) << theText;
    EXPECT_NE(theText.find("PPOVEN"), std::string::npos) << "the route's first block: " << theText;
}

// Routes are compared before they are tidied: a route without blocks
// produces nothing, which only a routing not to be validated lets through.
TEST_F(ProcessPostRoutesTest, AGroupLeftWithOneRouteGoesWithItsRoutes)
{
    Rows("DELETE FROM M_OPRBLKSUCCPRED WHERE OPRBLKSUCCPREDID = 745002;"
         "DELETE FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = 745004;"
         "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = NULL WHERE OPERATIONBLOCKID = 745004;"
         "UPDATE M_OPERATIONBLOCK SET PROCESSID = 700002 WHERE OPERATIONBLOCKID = 745004");
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    const std::int32_t theFalse = 0;
    ASSERT_TRUE(theBakingE->SetBRFieldValue("ValidateRouting", &theFalse));
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    EXPECT_EQ(Count("M_ALTBLOCKGROUP", "ALTBLOCKGROUPID = 745001"), "0\n");
    EXPECT_EQ(Count("M_ALTBLOCKROUTE", "ALTBLOCKGROUPID = 745001"), "0\n");
    EXPECT_EQ(Rows("SELECT ALTBLOCKROUTEID FROM M_OPERATIONBLOCK WHERE OPERATIONBLOCKID = 700002"), "\n")
        << "its block stands on no route";
}

} // namespace
