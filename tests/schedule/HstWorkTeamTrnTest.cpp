// The transactions of a reported work team on step 10 of RW-MO (100 to
// process): its material STEEL (to consume 100 a step) and its product PART
// (to produce 200) realised in proportion to the report, the forecasts
// brought to what is left, reduced reports giving back to the pegs, the
// step coming back to nothing, and a completed step whose corrections follow
// its realised rows. The operations run as the team's post and delete run
// them (the team's post and delete where these give the case), on the step
// as it was before the report.
#include "BRFirmAllocation.h"
#include "BRTransaction.h"
#include "ClientContextScope.h"
#include "ReportedWorkFixture.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t STEP = 878101;
constexpr std::int32_t TO_CONSUME = 878101;
constexpr std::int32_t TO_PRODUCE = 878102;

class HstWorkTeamTrnTest : public ReportedWorkTest {
protected:
    // Step 10 with what was processed before the report, and its forecasts
    // as they stand then: material and product in the step's proportion.
    void StoreReportedStep(double prmProcessed, bool prmWholeProduct = false, bool prmWholeMaterial = false)
    {
        StepRow theStep;
        theStep.itsID = STEP;
        theStep.itsProcessed = prmProcessed;
        theStep.itsToProcess = 100.0 - prmProcessed;
        StoreStep(theStep);
        StoreTransaction(TO_CONSUME, STEP, STEEL, BRTransaction::TRN_TO_CONSUME, 100.0 - prmProcessed,
                         prmWholeMaterial);
        StoreTransaction(TO_PRODUCE, STEP, PART, BRTransaction::TRN_TO_PRODUCE, 2 * (100.0 - prmProcessed),
                         prmWholeProduct);
        if (prmProcessed == 0.0)
            return;
        // What the earlier report of the team realised, at the work's dates.
        StoreTransaction(878131, STEP, STEEL, BRTransaction::TRN_CONSUMPTION, prmProcessed);
        StoreTransaction(878132, STEP, PART, BRTransaction::TRN_PRODUCTION, 2 * prmProcessed);
        Rows("UPDATE M_TRANSACTION SET TRANSACTIONDATE = '2026-06-01 08:00:00' WHERE TRANSACTIONID = 878131");
        Rows("UPDATE M_TRANSACTION SET TRANSACTIONDATE = '2026-06-01 12:00:00' WHERE TRANSACTIONID = 878132");
        Rows("UPDATE M_MO SET PROCESSEDQTY = " + std::to_string(2 * prmProcessed) + " WHERE MOID = 878001");
    }

    std::vector<std::string> ItemCounters()
    {
        return Lines("SELECT CODE, ONHANDQTY, TOCONSUMEQTY, TOPRODUCEQTY FROM M_ITEM WHERE ITEMID BETWEEN 878001 AND "
                     "878003 ORDER BY ITEMID");
    }
};

// A first report of 10 good on the step, by the setting of the material side.
struct FirstReportCase {
    const char* itsName;
    int itsParameter54;
    std::vector<std::string> itsTransactions;
    std::vector<std::string> itsItems;
};

std::ostream& operator<<(std::ostream& prmOut, const FirstReportCase& prmCase)
{
    return prmOut << prmCase.itsName;
}

class HstWorkTeamTrnFirstReportTest : public HstWorkTeamTrnTest,
                                      public ::testing::WithParamInterface<FirstReportCase> {};

TEST_P(HstWorkTeamTrnFirstReportTest, RealisesItsShareAndLeavesTheRestForecast)
{
    const FirstReportCase& theCase = GetParam();
    SetSysParam(SysParamNumber("MOD_ProductionSide"), theCase.itsParameter54);
    StoreReportedStep(0.0);
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP, 10.0);
    EXPECT_EQ(Save(*theTeamE.GetPtr()), "");
    EXPECT_EQ(StepTransactions(STEP), theCase.itsTransactions);
    EXPECT_EQ(ItemCounters(), theCase.itsItems);
}

INSTANTIATE_TEST_SUITE_P(
    Parameter54, HstWorkTeamTrnFirstReportTest,
    ::testing::Values(
        FirstReportCase{"MaterialConsumedFromItsForecast", 0,
                        {"5|878002|90|0|planned", "6|878002|10|0|start", "7|878001|180|0|planned",
                         "8|878001|20|0|end"},
                        {"RW-PART|20|1000|980", "RW-STEEL|990|990|1000", "RW-OIL|1000|1000|1000"}},
        FirstReportCase{"MaterialForecastOnlyRescaled", 1,
                        {"5|878002|90|0|planned", "7|878001|180|0|planned", "8|878001|20|0|end"},
                        {"RW-PART|20|1000|980", "RW-STEEL|1000|990|1000", "RW-OIL|1000|1000|1000"}},
        FirstReportCase{"MaterialLeftAlone", 2,
                        {"5|878002|100|0|planned", "7|878001|180|0|planned", "8|878001|20|0|end"},
                        {"RW-PART|20|1000|980", "RW-STEEL|1000|1000|1000", "RW-OIL|1000|1000|1000"}}),
    [](const ::testing::TestParamInfo<FirstReportCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// The team's transactions are the same for the ZQV client. (The step that
// the team's post writes follows the client's interface rules of its own.)
TEST_F(HstWorkTeamTrnTest, ClientContextFourChangesNoRule)
{
    const ClientContextScope theContext(4);
    StoreReportedStep(0.0);
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP, 10.0);
    EXPECT_EQ(InScope([&] { theTeamE->CreateTransaction(false); }), "");
    const std::vector<std::string> theExpected = {"5|878002|90|0|planned", "6|878002|10|0|start",
                                                  "7|878001|180|0|planned", "8|878001|20|0|end"};
    EXPECT_EQ(StepTransactions(STEP), theExpected);
}

// A whole-quantity product goes in full with the first report of good
// quantity; a report without good quantity leaves it planned. Whole-quantity
// material goes in full with the first report, or only goes with parameter
// 54 at 1.
struct WholeQuantityCase {
    const char* itsName;
    int itsParameter54;
    bool itsWholeMaterial;
    double itsGood;
    double itsRejected;
    std::vector<std::string> itsTransactions;
};

std::ostream& operator<<(std::ostream& prmOut, const WholeQuantityCase& prmCase)
{
    return prmOut << prmCase.itsName;
}

class HstWorkTeamTrnWholeTest : public HstWorkTeamTrnTest, public ::testing::WithParamInterface<WholeQuantityCase> {};

TEST_P(HstWorkTeamTrnWholeTest, GoesOnlyWithTheReportThatRealisesIt)
{
    const WholeQuantityCase& theCase = GetParam();
    SetSysParam(SysParamNumber("MOD_ProductionSide"), theCase.itsParameter54);
    StoreReportedStep(0.0, !theCase.itsWholeMaterial, theCase.itsWholeMaterial);
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP, theCase.itsGood, theCase.itsRejected);
    EXPECT_EQ(Save(*theTeamE.GetPtr()), "");
    EXPECT_EQ(StepTransactions(STEP), theCase.itsTransactions);
}

INSTANTIATE_TEST_SUITE_P(
    WholeQuantity, HstWorkTeamTrnWholeTest,
    ::testing::Values(
        WholeQuantityCase{"GoodQuantityRealisesTheProduct", 0, false, 10.0, 0.0,
                          {"5|878002|90|0|planned", "6|878002|10|0|start", "8|878001|200|1|end"}},
        WholeQuantityCase{"RejectsOnlyKeepTheProductPlanned", 0, false, 0.0, 2.0,
                          {"5|878002|100|0|planned", "6|878002|2|0|start", "7|878001|200|1|planned"}},
        WholeQuantityCase{"NothingReportedKeepsItAll", 0, false, 0.0, 0.0,
                          {"5|878002|100|0|planned", "7|878001|200|1|planned"}},
        WholeQuantityCase{"MaterialRealisedInFull", 0, true, 10.0, 0.0,
                          {"6|878002|100|1|start", "7|878001|180|0|planned", "8|878001|20|0|end"}},
        WholeQuantityCase{"MaterialOnlyGoesWith54At1", 1, true, 10.0, 0.0,
                          {"7|878001|180|0|planned", "8|878001|20|0|end"}}),
    [](const ::testing::TestParamInfo<WholeQuantityCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

TEST_F(HstWorkTeamTrnTest, NoChangeAtTheStepsRemainderChangesNothing)
{
    StoreReportedStep(10.0);
    const MCEnvelope<BRHstWorkTeam> theTeamE = StoredTeam(REPORTED_TEAM, STEP, 10.0);
    ASSERT_FALSE(theTeamE.IsNull());
    SetField(*theTeamE.GetPtr(), "RemainingQty", 90.0);
    const std::vector<std::string> theBefore = StepTransactions(STEP);
    EXPECT_EQ(InScope([&] { theTeamE->CreateTransaction(false); }), "");
    EXPECT_EQ(StepTransactions(STEP), theBefore);
}

TEST_F(HstWorkTeamTrnTest, AStepWithNothingToProcessRefusesAReport)
{
    StepRow theStep;
    theStep.itsID = STEP;
    theStep.itsToProcess = 0.0;
    StoreStep(theStep);
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP, 10.0);
    EXPECT_NE(InScope([&] { theTeamE->CreateTransaction(false); }), "");
    EXPECT_EQ(Count("M_TRANSACTION", "MOSTEPID = 878101"), "0");
}

TEST_F(HstWorkTeamTrnTest, AMissingStepIsRefused)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(878199, 10.0);
    EXPECT_TRUE(HasMessage(InScope([&] { theTeamE->CreateTransaction(false); }).c_str(), 100040));
}

// A report reduced from 10 to 6 on a forecast of the step that a linked MO
// pegs: material that the MO's production feeds, or the product that the
// step of another MO consumes.
struct PegCase {
    const char* itsName;
    // The step's forecast pegged, and the other MO's transaction with its
    // quantity, first firm allocation, stock allocation and pegged part.
    std::int32_t itsForecastID;
    std::int32_t itsItemID;
    std::int32_t itsOtherType;
    double itsOtherQty;
    double itsOtherOrgFirmAlloc;
    double itsOtherInvFirmAlloc;
    std::vector<std::string> itsPegged;
    std::string itsPegQty;
};

std::ostream& operator<<(std::ostream& prmOut, const PegCase& prmCase)
{
    return prmOut << prmCase.itsName;
}

class HstWorkTeamTrnPegTest : public HstWorkTeamTrnTest, public ::testing::WithParamInterface<PegCase> {};

TEST_P(HstWorkTeamTrnPegTest, AReducedReportGivesBackToThePeg)
{
    const PegCase& theCase = GetParam();
    constexpr std::int32_t OTHER = 878111;
    StoreReportedStep(10.0);
    const std::string theForecast = std::to_string(theCase.itsForecastID);
    Rows("UPDATE M_TRANSACTION SET FIRMALLOCATIONQTY = 30 WHERE TRANSACTIONID = " + theForecast);
    const bool theMaterial = theCase.itsForecastID == TO_CONSUME;
    if (theMaterial)
        Rows("UPDATE M_TRANSACTION SET ORGFIRMALLOCQTY = 50 WHERE TRANSACTIONID = " + theForecast);
    StepRow theHubStep;
    theHubStep.itsID = 878201;
    theHubStep.itsMOID = HUB_MO;
    StoreStep(theHubStep);
    StoreTransaction(OTHER, 878201, theCase.itsItemID, theCase.itsOtherType, theCase.itsOtherQty, false,
                     theCase.itsOtherOrgFirmAlloc, theCase.itsOtherInvFirmAlloc, 30.0, HUB_MO);
    StorePeg(878001, theMaterial ? OTHER : TO_PRODUCE, theMaterial ? TO_CONSUME : OTHER, BRFirmAllocation::LINKED_MO,
             30.0);
    Rows("UPDATE M_ITEM SET FIRMALLOCATIONQTY = 30, ONHANDQTY = 100 WHERE ITEMID = "
         + std::to_string(theCase.itsItemID));
    const MCEnvelope<BRHstWorkTeam> theTeamE = StoredTeam(REPORTED_TEAM, STEP, 10.0);
    ASSERT_FALSE(theTeamE.IsNull());
    SetField(*theTeamE.GetPtr(), "Qty", 6.0);
    EXPECT_EQ(Save(*theTeamE.GetPtr()), "");
    const std::vector<std::string> theTransactions = {"5|878002|94|0|planned", "6|878002|-4|0|start",
                                                      "6|878002|10|0|start",   "7|878001|188|0|planned",
                                                      "8|878001|-8|0|end",     "8|878001|20|0|end"};
    EXPECT_EQ(StepTransactions(STEP), theTransactions);
    EXPECT_EQ(Lines("SELECT TRANSACTIONID, QTY, ORGFIRMALLOCQTY, INVFIRMALLOCQTY, FIRMALLOCATIONQTY FROM"
                    " M_TRANSACTION WHERE TRANSACTIONID IN (" + theForecast + ", 878111) ORDER BY TRANSACTIONID"),
              theCase.itsPegged);
    EXPECT_EQ(Lines("SELECT QTY FROM M_FIRMALLOCATION WHERE FIRMALLOCID = 878001"),
              std::vector<std::string>{theCase.itsPegQty});
}

// The material: the peg takes back what the MO's production still has free
// (1), the stock allocated to the material the rest (3); the material's post
// makes its first allocation what it now holds. The product: the demand's
// stock allocation gives the 4 back to the peg.
INSTANTIATE_TEST_SUITE_P(
    LinkedMO, HstWorkTeamTrnPegTest,
    ::testing::Values(PegCase{"MaterialBackToThePegThenToStock", TO_CONSUME, ReportedWorkTest::STEEL,
                              BRTransaction::TRN_TO_PRODUCE, 31.0, 0.0, 0.0,
                              {"878101|94|34|3|31", "878111|31|0|0|31"}, "31"},
                      PegCase{"ProductBackFromTheDemandsStock", TO_PRODUCE, ReportedWorkTest::PART,
                              BRTransaction::TRN_TO_CONSUME, 60.0, 50.0, 20.0,
                              {"878102|188|0|0|34", "878111|60|50|16|34"}, "34"}),
    [](const ::testing::TestParamInfo<PegCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// The only team of the step taken back: the step comes back to nothing, and
// the whole-quantity rows realised are taken back by their negatives, dated
// at the team's start, which renew their forecasts.
TEST_F(HstWorkTeamTrnTest, TakingTheOnlyTeamBackReversesTheWholeQuantityRows)
{
    // Both forecasts were whole quantities, used up by the first report.
    StoreReportedStep(10.0);
    Rows("DELETE FROM M_TRANSACTION WHERE TRANSACTIONID IN (878101, 878102)");
    Rows("UPDATE M_TRANSACTION SET CONSUMPTIONTYPE = 1, QTY = 100 WHERE TRANSACTIONID = 878131");
    Rows("UPDATE M_TRANSACTION SET CONSUMPTIONTYPE = 1, QTY = 200 WHERE TRANSACTIONID = 878132");
    Rows("UPDATE M_MO SET PROCESSEDQTY = 200 WHERE MOID = 878001");
    const MCEnvelope<BRHstWorkTeam> theTeamE = StoredTeam(REPORTED_TEAM, STEP, 10.0);
    ASSERT_FALSE(theTeamE.IsNull());
    EXPECT_EQ(Delete(*theTeamE.GetPtr()), "");
    const std::vector<std::string> theExpected = {"5|878002|100|1|start", "6|878002|-100|1|start",
                                                  "6|878002|100|1|start", "7|878001|200|1|start",
                                                  "8|878001|-200|1|start", "8|878001|200|1|end"};
    EXPECT_EQ(StepTransactions(STEP), theExpected);
}

// A completed step with 40 good and 10 rejected reported, and the rows they
// realised: 50 STEEL in two rows, 5 OIL taken whole, 80 PART.
class HstWorkTeamTrnCompletedTest : public HstWorkTeamTrnTest {
protected:
    void SetUp() override
    {
        HstWorkTeamTrnTest::SetUp();
        StepRow theStep;
        theStep.itsID = STEP;
        theStep.itsToProcess = 0.0;
        theStep.itsProcessed = 40.0;
        theStep.itsRejected = 10.0;
        theStep.itsStatus = MOS_COMPLETED;
        StoreStep(theStep);
        StoreTransaction(878121, STEP, STEEL, BRTransaction::TRN_CONSUMPTION, 30.0);
        StoreTransaction(878122, STEP, STEEL, BRTransaction::TRN_CONSUMPTION, 20.0);
        StoreTransaction(878123, STEP, OIL, BRTransaction::TRN_CONSUMPTION, 5.0, true);
        StoreTransaction(878124, STEP, PART, BRTransaction::TRN_PRODUCTION, 80.0);
        Rows("UPDATE M_TRANSACTION SET TRANSACTIONDATE = '2026-05-20 00:00:00' WHERE MOSTEPID = 878101");
        Rows("UPDATE M_MO SET PROCESSEDQTY = 80 WHERE MOID = 878001");
    }
};

// A correction follows what each item already has on the step: 4 more good
// and 1 rejected of the 50 reported; the whole OIL stays as it is.
TEST_F(HstWorkTeamTrnCompletedTest, ACorrectionFollowsTheRealisedRows)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = StoredTeam(REPORTED_TEAM, STEP, 40.0, 10.0);
    ASSERT_FALSE(theTeamE.IsNull());
    SetField(*theTeamE.GetPtr(), "Qty", 44.0);
    SetField(*theTeamE.GetPtr(), "RejectedQty", 11.0);
    EXPECT_EQ(Save(*theTeamE.GetPtr()), "");
    const std::vector<std::string> theExpected = {"6|878002|20|0|planned", "6|878002|30|0|planned",
                                                  "6|878002|5|0|start",     "6|878003|5|1|planned",
                                                  "8|878001|80|0|planned",  "8|878001|8|-1|end"};
    EXPECT_EQ(StepTransactions(STEP), theExpected);
}

// The only team taken back: nothing stays reported, so every item is taken
// back in full, the whole OIL too.
TEST_F(HstWorkTeamTrnCompletedTest, TakingTheOnlyTeamBackTakesEveryItemBack)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = StoredTeam(REPORTED_TEAM, STEP, 40.0, 10.0);
    ASSERT_FALSE(theTeamE.IsNull());
    EXPECT_EQ(Delete(*theTeamE.GetPtr()), "");
    const std::vector<std::string> theExpected = {"6|878002|20|0|planned", "6|878002|30|0|planned",
                                                  "6|878002|-50|0|start",   "6|878003|5|1|planned",
                                                  "6|878003|-5|1|start",    "8|878001|80|0|planned",
                                                  "8|878001|-80|-1|end"};
    EXPECT_EQ(StepTransactions(STEP), theExpected);
}

} // namespace
