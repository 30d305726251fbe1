// Switching an MO between the routes B and C of the fixture's block group:
// the steps of the route left go with their planned material, the route taken
// gets steps made from its alternative steps with material copied from the
// alternative transactions, links and sets are made again; the alternative
// rows stay. A step whose alternative step is gone fails the switch whole.
#include "BRAltMOStepRoute.h"
#include "GenerationFixture.h"

#include <string>
#include <vector>

namespace {

// "block|item|type|qty" of the MO's planned material.
const std::string theSwitchMaterial =
    "SELECT S.OPERATIONBLOCKID, T.ITEMID, T.TRANSACTIONTYPE, T.QTY FROM M_TRANSACTION T, M_MOSTEP S"
    " WHERE T.MOID = 760001 AND S.MOSTEPID = T.MOSTEPID ORDER BY 1, 2";
const std::string theSwitchLinks =
    "SELECT P.OPERATIONBLOCKID, S.OPERATIONBLOCKID FROM M_MOSTEPSUCCPRED L, M_MOSTEP P, M_MOSTEP S"
    " WHERE L.MOID = 760001 AND P.MOSTEPID = L.MOSTEPPREDID AND S.MOSTEPID = L.MOSTEPSUCCID ORDER BY 1, 2";
// "block route|active" of the MO's routes, then the type of its group.
const std::string theSwitchRoutes =
    "SELECT R.ALTBLOCKROUTEID, R.ACTIVEROUTE, G.ALTMOSTYPE FROM M_ALTMOSTEPROUTE R, M_ALTMOSTEPGROUP G"
    " WHERE G.MOID = 760001 AND R.ALTMOSTEPGROUPID = G.ALTMOSTEPGROUPID ORDER BY R.ALTBLOCKROUTEID";
const std::string theAlternatives =
    "SELECT (SELECT COUNT(*) FROM M_ALTMOSTEP WHERE MOID = 760001), (SELECT COUNT(*) FROM M_ALTTRANSACTION WHERE"
    " MOID = 760001), (SELECT COUNT(*) FROM M_ALTMOSTEPROUTE R, M_ALTMOSTEPGROUP G WHERE G.MOID = 760001 AND"
    " R.ALTMOSTEPGROUPID = G.ALTMOSTEPGROUPID)";

class RouteSwitchTest : public GenerationTest {
protected:
    void SetUp() override
    {
        GenerationTest::SetUp();
        StoreAltGroup();
        ASSERT_EQ(Generate(), "");
    }

    // The MO's copy of the block route.
    std::int32_t RouteID(std::int32_t prmBlockRouteID)
    {
        return std::stoi(Rows("SELECT R.ALTMOSTEPROUTEID FROM M_ALTMOSTEPROUTE R, M_ALTMOSTEPGROUP G WHERE G.MOID ="
                              " 760001 AND R.ALTMOSTEPGROUPID = G.ALTMOSTEPGROUPID AND R.ALTBLOCKROUTEID = "
                              + std::to_string(prmBlockRouteID)));
    }

    // A client's save of the MO asking to leave one block route for the other.
    std::string Switch(std::int32_t prmFromBlockRoute, std::int32_t prmToBlockRoute)
    {
        const std::int32_t theNewID = RouteID(prmToBlockRoute);
        const MCEnvelope<BRAltMOStepRoute> theRouteE(BRAltMOStepRoute::Create(Session()));
        const SQLNullableLong theRouteID = ID(theNewID);
        const SQLNullableLong theOldID = ID(RouteID(prmFromBlockRoute));
        const SQLNullableLong theGroupID =
            ID(std::stoi(Rows("SELECT ALTMOSTEPGROUPID FROM M_ALTMOSTEPROUTE WHERE ALTMOSTEPROUTEID = "
                              + std::to_string(theNewID))));
        EXPECT_TRUE(theRouteE->SetBRFieldValue("AltMOStepRouteID", &theRouteID));
        EXPECT_TRUE(theRouteE->SetBRFieldValue("AltMOStepGroupID", &theGroupID));
        const SQLNullableLong theBlockRouteID = ID(prmToBlockRoute);
        EXPECT_TRUE(theRouteE->SetBRFieldValue("AltBlockRouteID", &theBlockRouteID));
        EXPECT_TRUE(theRouteE->SetBRFieldValue("OldAltMOStepRouteID", &theOldID));
        const MCEnvelope<BRMO> theMOE = LoadMO();
        EXPECT_TRUE(theMOE->BRVectorAddElement("AltMOStepRouteList", MCEnvelope<BRAPIObj>(theRouteE)));
        return Save(*theMOE.GetPtr());
    }
};

TEST_F(RouteSwitchTest, TheStepsAndMaterialOfTheRouteTakenReplaceThoseOfTheRouteLeft)
{
    const std::vector<std::string> theAltRows = Table(theAlternatives);
    ASSERT_EQ(Steps(), (std::vector<std::string>{"760001|10|100|100|0|-", "760002|20|100|100|0|760001",
                                                 "760004|40|100|100|1|-", "760005|50|100|100|1|-"}));
    const std::string theStepB = Rows("SELECT MOSTEPID FROM M_MOSTEP WHERE MOID = 760001 AND OPERATIONBLOCKID = 760002");

    ASSERT_EQ(Switch(ROUTE_B, ROUTE_C), "");
    EXPECT_EQ(Steps(), (std::vector<std::string>{"760001|10|100|100|0|-", "760003|30|400|400|0|760002",
                                                 "760004|40|100|100|1|-", "760005|50|100|100|1|-"}));
    EXPECT_EQ(Table(theSwitchMaterial),
              (std::vector<std::string>{"760001|760002|5|200", "760003|760004|5|50", "760004|760005|5|100",
                                        "760005|760001|7|100"}));
    EXPECT_EQ(Table(theSwitchLinks),
              (std::vector<std::string>{"760001|760003", "760003|760004", "760004|760005"}));
    EXPECT_EQ(Table(theSwitchRoutes), (std::vector<std::string>{"760001|0|1", "760002|1|1"}));
    EXPECT_EQ(Table(theAlternatives), theAltRows);

    // And back: B has a step again, a new one, with its material copied anew.
    ASSERT_EQ(Switch(ROUTE_C, ROUTE_B), "");
    EXPECT_EQ(Steps(), (std::vector<std::string>{"760001|10|100|100|0|-", "760002|20|100|100|0|760001",
                                                 "760004|40|100|100|1|-", "760005|50|100|100|1|-"}));
    EXPECT_NE(Rows("SELECT MOSTEPID FROM M_MOSTEP WHERE MOID = 760001 AND OPERATIONBLOCKID = 760002"), theStepB);
    EXPECT_EQ(Table(theSwitchMaterial),
              (std::vector<std::string>{"760001|760002|5|200", "760002|760003|5|6", "760004|760005|5|100",
                                        "760005|760001|7|100"}));
    EXPECT_EQ(Table(theSwitchLinks),
              (std::vector<std::string>{"760001|760002", "760002|760004", "760004|760005"}));
    EXPECT_EQ(Table(theSwitchRoutes), (std::vector<std::string>{"760001|1|1", "760002|0|1"}));
    EXPECT_EQ(Table(theAlternatives), theAltRows);
}

// The MO in status 4 gives the new step status 3 and its own status date.
TEST_F(RouteSwitchTest, ANewStepTakesItsStatusFromTheMO)
{
    Rows("UPDATE M_MO SET MOSTATUS = 4, STATUSDATE = '2026-04-01 08:00:00' WHERE MOID = 760001");
    ASSERT_EQ(Switch(ROUTE_B, ROUTE_C), "");
    EXPECT_EQ(Rows("SELECT S.MOSTEPSTATUS FROM M_MOSTEP S, M_MO M WHERE S.MOID = 760001 AND S.OPERATIONBLOCKID = 760003"
                   " AND M.MOID = S.MOID AND S.STATUSDATE = M.STATUSDATE"),
              "3\n");
}

// The alternative step of B's step is gone: the switch fails on it and the
// MO keeps its steps, links, material and routes.
TEST_F(RouteSwitchTest, AStepWithoutItsAlternativeStepFailsTheSwitchWhole)
{
    Rows("UPDATE M_MOSTEP SET ALTMOSTEPID = 760999 WHERE MOID = 760001 AND OPERATIONBLOCKID = 760002");
    const std::vector<std::string> theSteps = Steps();
    const std::vector<std::string> theMaterial = Table(theSwitchMaterial);
    const std::vector<std::string> theLinks = Table(theSwitchLinks);
    const std::vector<std::string> theRoutes = Table(theSwitchRoutes);
    const std::string theError = Switch(ROUTE_B, ROUTE_C);
    EXPECT_TRUE(HasMessage(theError.c_str(), BRDBBaseObj::MSG_OBJECT_NOT_FOUND)) << theError;
    EXPECT_EQ(Steps(), theSteps);
    EXPECT_EQ(Table(theSwitchMaterial), theMaterial);
    EXPECT_EQ(Table(theSwitchLinks), theLinks);
    EXPECT_EQ(Table(theSwitchRoutes), theRoutes);
}

} // namespace
