// The alternative routes of an MO generated with its structure, for the MO
// fixture's routing with B and C as the two routes of one block group: the
// group, routes, alternative steps, their links and planned material row by
// row, with the default route and with a requested one; the type a group
// takes and keeps; the planned material of an alternative step made again;
// the ZQV client; a generation that fails leaves no row.
#include "AltTransaction.h"
#include "BRAltMOStepRoute.h"
#include "BRBOMItem.h"
#include "BRIndvisOprBlk.h"
#include "BROperationBlock.h"
#include "ClientContextScope.h"
#include "DBTransaction.h"
#include "GenerationFixture.h"
#include "MaterialFixture.h"

#include <cstdio>

namespace {

const std::string theGroups = "SELECT ALTBLOCKGROUPID, ALTMOSTYPE FROM M_ALTMOSTEPGROUP WHERE MOID = 760001"
                              " ORDER BY ALTMOSTEPGROUPID";
// "block route|active|group's block group" of the MO's routes.
const std::string theRoutes =
    "SELECT R.ALTBLOCKROUTEID, R.ACTIVEROUTE, G.ALTBLOCKGROUPID FROM M_ALTMOSTEPROUTE R, M_ALTMOSTEPGROUP G"
    " WHERE G.MOID = 760001 AND R.ALTMOSTEPGROUPID = G.ALTMOSTEPGROUPID ORDER BY R.ALTBLOCKROUTEID";
// "block|block route|operation|multiplier|total|to process|number|code|in set" of the alternative steps.
const std::string theAltSteps =
    "SELECT A.OPERATIONBLOCKID, R.ALTBLOCKROUTEID, A.OPERATIONID, A.MULTIPLIER, A.TOTALQTY, A.TOPROCESSQTY,"
    " A.STEPNUMBER, A.MOCODE, CASE WHEN A.INDVISMOSTEPID IS NULL THEN 0 ELSE 1 END FROM M_ALTMOSTEP A,"
    " M_ALTMOSTEPROUTE R WHERE A.MOID = 760001 AND R.ALTMOSTEPROUTEID = A.ALTMOSTEPROUTEID ORDER BY 1";
const std::string theStepLinks =
    "SELECT P.OPERATIONBLOCKID, S.OPERATIONBLOCKID FROM M_MOSTEPSUCCPRED L, M_MOSTEP P, M_MOSTEP S"
    " WHERE L.MOID = 760001 AND P.MOSTEPID = L.MOSTEPPREDID AND S.MOSTEPID = L.MOSTEPSUCCID ORDER BY 1, 2";
// "predecessor|successor" of the alternative links, each side as "alt <block>"
// for an alternative step, "step <block>" for an MO step.
const std::string theAltLinks =
    "SELECT CASE WHEN L.ALTMOSPREDID IS NULL THEN 'step ' ELSE 'alt ' END"
    " || CAST(COALESCE(AP.OPERATIONBLOCKID, SP.OPERATIONBLOCKID) AS VARCHAR(20)),"
    " CASE WHEN L.ALTMOSSUCCID IS NULL THEN 'step ' ELSE 'alt ' END"
    " || CAST(COALESCE(AS2.OPERATIONBLOCKID, SS.OPERATIONBLOCKID) AS VARCHAR(20))"
    " FROM M_ALTMOSSUCCPRED L LEFT JOIN M_ALTMOSTEP AP ON AP.ALTMOSTEPID = L.ALTMOSPREDID"
    " LEFT JOIN M_MOSTEP SP ON SP.MOSTEPID = L.MOSTEPPREDID LEFT JOIN M_ALTMOSTEP AS2 ON AS2.ALTMOSTEPID ="
    " L.ALTMOSSUCCID LEFT JOIN M_MOSTEP SS ON SS.MOSTEPID = L.MOSTEPSUCCID WHERE L.MOID = 760001 ORDER BY 1, 2";
// "block|item|uom|type|qty|consumption|pct|mulqty" of the alternative transactions.
const std::string theAltMaterial =
    "SELECT A.OPERATIONBLOCKID, T.ITEMID, T.UOMID, T.TRANSACTIONTYPE, T.QTY, T.CONSUMPTIONTYPE, T.PCTREQUIRED,"
    " T.MULQTYUOM FROM M_ALTTRANSACTION T, M_ALTMOSTEP A WHERE T.MOID = 760001 AND A.ALTMOSTEPID = T.ALTMOSTEPID"
    " ORDER BY 1, 2";
const std::string theMaterial =
    "SELECT S.OPERATIONBLOCKID, T.ITEMID, T.TRANSACTIONTYPE, T.QTY FROM M_TRANSACTION T, M_MOSTEP S"
    " WHERE T.MOID = 760001 AND S.MOSTEPID = T.MOSTEPID ORDER BY 1, 2";

class AltGenerationTest : public GenerationTest {
protected:
    void SetUp() override
    {
        GenerationTest::SetUp();
        StoreAltGroup();
    }

    // An element of the MO's AltMOStepRouteList that asks for the block route.
    static MCEnvelope<BRAPIObj> Request(DatabaseConnection* prmSessionP, std::int32_t prmBlockRouteID)
    {
        const MCEnvelope<BRAltMOStepRoute> theRouteE(BRAltMOStepRoute::Create(prmSessionP));
        theRouteE->SetAltBlockRouteID(SQLNullableLong(prmBlockRouteID));
        theRouteE->SetActiveRoute(1);
        return MCEnvelope<BRAPIObj>(theRouteE);
    }

    int RouteRequests(const MCEnvelope<BRMO>& prmMOE)
    {
        int theCount = -1;
        prmMOE->BRVectorGetElementCount("AltMOStepRouteList", theCount);
        return theCount;
    }

    std::string AltStepID(std::int32_t prmBlockID)
    {
        const std::string theID = Rows("SELECT ALTMOSTEPID FROM M_ALTMOSTEP WHERE MOID = 760001 AND OPERATIONBLOCKID = "
                                       + std::to_string(prmBlockID));
        return theID.substr(0, theID.find('\n'));
    }
};

TEST_F(AltGenerationTest, TheDefaultRouteRunsAndBothRoutesKeepTheirAlternativeSteps)
{
    const MCEnvelope<BRMO> theMOE = LoadMO();
    ASSERT_EQ(CommittedOrError(Session(), [&] { theMOE->GenerateMOStep(true); }), "");
    EXPECT_EQ(Table(theGroups), (std::vector<std::string>{"760001|0"}));
    EXPECT_EQ(Table(theRoutes), (std::vector<std::string>{"760001|1|760001", "760002|0|760001"}));
    EXPECT_EQ(Table(theAltSteps), (std::vector<std::string>{"760002|760001|760001|1|100|100|20|MO-1|0",
                                                           "760003|760002|760001|4|400|400|30|MO-1|0"}));
    // C's step lives on only as its alternative step.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"760001|10|100|100|0|-", "760002|20|100|100|0|760001",
                                                "760004|40|100|100|1|-", "760005|50|100|100|1|-"}));
    EXPECT_EQ(Table(theStepLinks), (std::vector<std::string>{"760001|760002", "760002|760004", "760004|760005"}));
    EXPECT_EQ(Table(theAltLinks), (std::vector<std::string>{"alt 760002|step 760004", "alt 760003|step 760004",
                                                           "step 760001|alt 760002", "step 760001|alt 760003"}));
    // Oil once a lot; paint 0.5 a batch of 4 of C's 400.
    EXPECT_EQ(Table(theAltMaterial), (std::vector<std::string>{"760002|760003|760001|5|6|1|100|1",
                                                              "760003|760004|760001|5|50|2|100|1"}));
    EXPECT_EQ(Table(theMaterial), (std::vector<std::string>{"760001|760002|5|200", "760002|760003|5|6",
                                                           "760004|760005|5|100", "760005|760001|7|100"}));
    EXPECT_EQ(RouteRequests(theMOE), 0) << "the default route was only wanted, never requested";
}

TEST_F(AltGenerationTest, ARequestedRouteRunsInsteadOfTheDefault)
{
    const MCEnvelope<BRMO> theMOE = LoadMO();
    ASSERT_TRUE(theMOE->BRVectorAddElement("AltMOStepRouteList", Request(Session(), ROUTE_C)));
    ASSERT_EQ(CommittedOrError(Session(), [&] { theMOE->GenerateMOStep(true); }), "");
    EXPECT_EQ(Table(theRoutes), (std::vector<std::string>{"760001|0|760001", "760002|1|760001"}));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"760001|10|100|100|0|-", "760003|30|400|400|0|760002",
                                                "760004|40|100|100|1|-", "760005|50|100|100|1|-"}));
    EXPECT_EQ(Table(theStepLinks), (std::vector<std::string>{"760001|760003", "760003|760004", "760004|760005"}));
    EXPECT_EQ(Table(theMaterial), (std::vector<std::string>{"760001|760002|5|200", "760003|760004|5|50",
                                                           "760004|760005|5|100", "760005|760001|7|100"}));
    EXPECT_EQ(RouteRequests(theMOE), 1) << "a client's request stays";
}

// A client's first save of a new MO makes the same rows. The default route
// it only wanted does not stay in its route list: a second save is not
// refused for it (230017, a route of a group the MO has no row of).
TEST_F(AltGenerationTest, ANewMOsFirstPostMakesItsAlternativeRoutes)
{
    const MCEnvelope<BRMO> theMOE(BRMO::Create(Session()));
    BRMOStruct& theMO = theMOE->Record();
    theMO.ItemID = ID(GEAR);
    theMO.ProcessID = ID(ROUTING);
    theMO.UOMID = ID(UNIT);
    theMO.ToProcessQty = 100.0;
    std::snprintf(theMO.Code, sizeof theMO.Code, "%s", "MO-2");
    ASSERT_EQ(CommittedOrError(Session(), [&] { EXPECT_TRUE(theMOE->Post(0)) << ErrorText(*theMOE.GetPtr()); }),
              "");
    const std::string theMOID = std::to_string(theMOE->GetID().Value());
    EXPECT_EQ(Table("SELECT R.ALTBLOCKROUTEID, R.ACTIVEROUTE FROM M_ALTMOSTEPROUTE R, M_ALTMOSTEPGROUP G WHERE"
                    " G.MOID = " + theMOID + " AND R.ALTMOSTEPGROUPID = G.ALTMOSTEPGROUPID ORDER BY 1"),
              (std::vector<std::string>{"760001|1", "760002|0"}));
    EXPECT_EQ(Table("SELECT OPERATIONBLOCKID FROM M_ALTMOSTEP WHERE MOID = " + theMOID + " ORDER BY 1"),
              (std::vector<std::string>{"760002", "760003"}));
    EXPECT_EQ(Table("SELECT OPERATIONBLOCKID FROM M_MOSTEP WHERE MOID = " + theMOID + " ORDER BY 1"),
              (std::vector<std::string>{"760001", "760002", "760004", "760005"}));
    EXPECT_EQ(MOTest::Count("M_ALTMOSSUCCPRED", "MOID = " + theMOID)
                  + MOTest::Count("M_ALTTRANSACTION", "MOID = " + theMOID),
              "4\n2\n");
    EXPECT_EQ(RouteRequests(theMOE), 0);
    theMOE->Record().Priority = 1;
    EXPECT_EQ(CommittedOrError(Session(), [&] { EXPECT_TRUE(theMOE->Post(0)) << ErrorText(*theMOE.GetPtr()); }),
              "");
}

// In memory, before anything is dropped: the steps of both routes get their
// alternative steps, those of the active route are marked.
TEST_F(AltGenerationTest, TheStepsOfTheActiveRouteAreMarked)
{
    const MCEnvelope<BRMO> theMOE = LoadMO();
    BRMO::BlockList theBlocks;
    BRMO::StepList theSteps;
    for (const std::int32_t theBlock : {A, B, C, D, E}) {
        theBlocks.push_back(BROperationBlock::GetByID(ID(theBlock), Session()));
        theSteps.push_back(theMOE->NewMOStep(*theBlocks.back().GetPtr()));
        theSteps.back()->Record().StepNumber = static_cast<std::int32_t>(theSteps.size()) * 10;
    }
    theMOE->AssignQuantity(theSteps, theBlocks, BRMO::LinkList());
    DBTransaction theScope(Session());
    ASSERT_EQ(BusinessError([&] { theMOE->GenerateAltMOStep(theSteps, theBlocks, BRMO::LinkList()); }), "");
    std::vector<std::string> theMarks;
    for (const MCEnvelope<BRMOStep>& theStepE : theSteps)
        theMarks.push_back(std::to_string(theStepE->IsOnActiveRoute())
                           + (theStepE->Record().AltMOStepID.IsNull() ? "-" : "+"));
    EXPECT_EQ(theMarks, (std::vector<std::string>{"0-", "1+", "0+", "0-", "0-"}));
    theScope.Rollback();
}

// A permanent block group makes a group of type 1; a group whose route the
// MO has fixed (2) keeps its type when the structure is generated again.
TEST_F(AltGenerationTest, AGroupTakesItsTypeFromThePermanentMarkOrFromTheMOsFormerGroup)
{
    // Without D's sub-assembly, whose linked MO would be pegged to the first
    // steps and offered again to the second.
    Rows("UPDATE M_ALTBLOCKGROUP SET ISPERMANENT = 1 WHERE ALTBLOCKGROUPID = 760001;"
         "DELETE FROM M_BOMITEM WHERE BOMITEMID = 760004");
    ASSERT_EQ(Generate(), "");
    EXPECT_EQ(Table(theGroups), (std::vector<std::string>{"760001|1"}));
    Rows("UPDATE M_ALTMOSTEPGROUP SET ALTMOSTYPE = 2 WHERE MOID = 760001");
    ASSERT_EQ(Generate(MO, false), "");
    EXPECT_EQ(Table(theGroups), (std::vector<std::string>{"760001|2", "760001|2"}));
}

// Made again for a stored alternative step of B: the oil row is reused with
// its quantity put right, a row no line asks for is deleted.
TEST_F(AltGenerationTest, MadeAgainTheAlternativeMaterialIsReusedOrDeleted)
{
    ASSERT_EQ(Generate(), "");
    const std::string theOilRow = Rows("SELECT ALTTRANSACTIONID FROM M_ALTTRANSACTION WHERE ITEMID = 760003");
    Rows("UPDATE M_ALTTRANSACTION SET QTY = 1 WHERE ITEMID = 760003;"
         "INSERT INTO M_ALTTRANSACTION (ALTTRANSACTIONID, ITEMID, UOMID, ALTMOSTEPID, MOID, MULQTYUOM, QTY,"
         " TRANSACTIONTYPE) VALUES (760009, 760002, 760001, " + AltStepID(B) + ", 760001, 1, 5, 5)");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const BRMO::StepList theSteps = {
        LoadStep(std::stoi(Rows("SELECT MOSTEPID FROM M_MOSTEP WHERE OPERATIONBLOCKID = 760002")))};
    const BRMO::BlockList theBlocks = {BROperationBlock::GetByID(ID(B), Session())};
    ASSERT_EQ(CommittedOrError(Session(), [&] {
                  theMOE->GenerateAltTransaction(theSteps, theBlocks, {BRBOMItem::GetByID(ID(B_OIL), Session())});
              }),
              "");
    EXPECT_EQ(Rows("SELECT ALTTRANSACTIONID FROM M_ALTTRANSACTION WHERE MOID = 760001"), theOilRow);
    EXPECT_EQ(Table(theAltMaterial), (std::vector<std::string>{"760002|760003|760001|5|6|1|100|1"}));
}

// A component line of 2 on an alternative step with 10 to process, 3 rejects
// forecast and 1 rejected: 2 x (10 + 2) in proportion, 2 once, 2 a batch of 4.
TEST_F(AltGenerationTest, TheAlternativeQuantityFollowsTheConsumptionType)
{
    ASSERT_EQ(Generate(), "");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(Session()));
    BRMOStepStruct& theStep = theStepE->Record();
    theStep.OperationBlockID = ID(A);
    theStep.AltMOStepID = ID(std::stoi(AltStepID(B)));
    theStep.ToProcessQty = 10;
    theStep.ForecastedReject = 3;
    theStep.RejectedQty = 1;
    theStep.Multiplier = 4;
    struct Case {
        std::int32_t itsConsumptionType;
        const char* itsQty;
    };
    for (const Case& theCase : {Case{0, "24"}, Case{1, "2"}, Case{2, "6"}}) {
        SCOPED_TRACE(theCase.itsConsumptionType);
        Rows("UPDATE M_BOMITEM SET CONSUMPTIONTYPE = " + std::to_string(theCase.itsConsumptionType)
             + " WHERE BOMITEMID = 760001");
        const MCEnvelope<BRBOMItem> theLineE = BRBOMItem::GetByID(ID(A_STEEL), Session());
        ASSERT_EQ(CommittedOrError(Session(), [&] {
                      theMOE->GenerateAltTransaction({theStepE}, {BROperationBlock::GetByID(ID(A), Session())},
                                                     {theLineE});
                  }),
                  "");
        EXPECT_EQ(Table("SELECT QTY, CONSUMPTIONTYPE FROM M_ALTTRANSACTION WHERE MOID = 760001"),
                  (std::vector<std::string>{std::string(theCase.itsQty) + "|"
                                            + std::to_string(theCase.itsConsumptionType)}));
    }
}

// Steps that already have alternative steps hand the new set on to them.
TEST_F(AltGenerationTest, AnIndivisibleSetIsNamedByTheAlternativeStepsOfItsSteps)
{
    ASSERT_EQ(Generate(), "");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    BRMO::StepList theSteps;
    for (const std::int32_t theBlock : {D, E}) {
        theSteps.push_back(LoadStep(std::stoi(Rows("SELECT MOSTEPID FROM M_MOSTEP WHERE OPERATIONBLOCKID = "
                                                   + std::to_string(theBlock)))));
        theSteps.back()->Record().AltMOStepID = ID(std::stoi(AltStepID(theBlock == D ? B : C)));
    }
    ASSERT_EQ(CommittedOrError(Session(), [&] {
                  theMOE->GenerateIndivis(theSteps, {BRIndvisOprBlk::GetByID(ID(GROUP), Session())});
              }),
              "");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ALTMOSTEP A WHERE A.MOID = 760001 AND A.INDVISMOSTEPID = (SELECT"
                   " MAX(I.INDVISMOSTEPID) FROM M_INDVISMOSTEP I WHERE I.MOID = 760001)"),
              "2\n");
    EXPECT_EQ(Count("M_INDVISMOSTEP"), "2\n");
}

TEST_F(AltGenerationTest, TheZQVClientGetsNoAlternativeRowsAndKeepsEveryStep)
{
    {
        const ClientContextScope theZQV(BRClientContext::ZQV_CLIENT);
        ASSERT_EQ(Generate(), "");
    }
    EXPECT_EQ(Steps(), (std::vector<std::string>{"760001|10|100|100|0|-", "760002|20|100|100|0|-",
                                                "760003|30|400|400|0|-", "760004|40|100|100|1|-",
                                                "760005|50|100|100|1|-"}));
    EXPECT_EQ(Count("M_ALTMOSTEPGROUP") + Count("M_ALTMOSTEP") + Count("M_ALTMOSSUCCPRED") + Count("M_ALTTRANSACTION"),
              "0\n0\n0\n0\n");
}

// A link to a block of the process that no list holds fails the generation
// once the alternative rows are posted: none of them stays.
TEST_F(AltGenerationTest, AFailedGenerationLeavesNoAlternativeRow)
{
    StoreLostLink();
    const MCEnvelope<BRMO> theMOE = LoadMO();
    EXPECT_NE(CommittedOrError(Session(), [&] { theMOE->GenerateMOStep(true); }), "");
    EXPECT_EQ(RouteRequests(theMOE), 0);
    EXPECT_EQ(Count("M_ALTMOSTEPGROUP") + MOTest::Count("M_ALTMOSTEPROUTE", "ALTBLOCKROUTEID IN (760001, 760002)")
                  + Count("M_ALTMOSTEP") + Count("M_ALTMOSSUCCPRED") + Count("M_ALTTRANSACTION") + Count("M_MOSTEP")
                  + Count("M_INDVISMOSTEP"),
              "0\n0\n0\n0\n0\n0\n0\n");
}

} // namespace
