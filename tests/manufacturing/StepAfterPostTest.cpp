// What follows the post of a stored step: its planned material rescaled,
// deleted or made again, its status and status date, the MO's status and
// planned dates, the production reported from outside at the last step, its
// group and its alternative route.
#include "BRTransaction.h"
#include "ClientContextScope.h"
#include "SQLSystemParameters.h"
#include "StepPostFixture.h"

#include <cstdint>
#include <string>

namespace {

// Planned consumption and production.
constexpr std::int32_t TO_CONSUME = BRTransaction::TRN_TO_CONSUME;
constexpr std::int32_t TO_PRODUCE = BRTransaction::TRN_TO_PRODUCE;

class StepAfterPostTest : public StepPostTest {
protected:
    // A forecast of the MO's step, written beside the library and counted on
    // its item.
    void StoreForecast(std::int32_t prmID, std::int32_t prmStepID, std::int32_t prmItemID, std::int32_t prmType,
                       double prmQty)
    {
        Rows("INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, MOSTEPID, MOID, QTY, MULQTYUOM, TRANSACTIONTYPE,"
             " CONSUMPTIONTYPE, PCTREQUIRED, TRANSACTIONDATE) VALUES (" + Text(prmID) + ", " + Text(prmItemID)
             + ", 760001, " + Text(prmStepID) + ", 760001, " + std::to_string(prmQty) + ", 1, " + Text(prmType)
             + ", 0, 100, '2030-01-01 00:00:00')");
        const std::string theColumn = prmType == TO_PRODUCE ? "TOPRODUCEQTY" : "TOCONSUMEQTY";
        Rows("UPDATE M_ITEM SET " + theColumn + " = COALESCE(" + theColumn + ", 0) + " + std::to_string(prmQty)
             + " WHERE ITEMID = " + Text(prmItemID));
    }
    double TransactionQty(std::int32_t prmID)
    {
        return std::stod(Rows("SELECT QTY FROM M_TRANSACTION WHERE TRANSACTIONID = " + Text(prmID)));
    }
    // The step saved by a client with prmToProcess left to process.
    std::string SaveToProcess(std::int32_t prmStepID, double prmToProcess)
    {
        const MCEnvelope<BRMOStep> theStepE = LoadStep(prmStepID);
        theStepE->Record().ToProcessQty = prmToProcess;
        return Save(*theStepE.GetPtr());
    }
};

TEST_F(StepAfterPostTest, ANewStepIsLeftToItsMO)
{
    const MCEnvelope<BRMOStep> theStepE = NewStep(200);
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(Count("M_TRANSACTION", "MOSTEPID = " + Text(theStepE->GetID().Value())), "0\n");
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID = " + Text(theStepE->GetID().Value())
                                    + " AND MOSTEPSTATUS = 0 AND STATUSDATE IS NULL"),
              "1\n");
    EXPECT_EQ(MORow("MOSTATUS"), "0\n");
}

// A client's new quantity rescales the forecasts; one that the shop floor
// reports leaves them to the reporting.
TEST_F(StepAfterPostTest, ANewQuantityToProcessRescalesTheForecastsUnlessTheShopFloorReportsIt)
{
    StoreForecast(760001, STEP_A, STEEL, TO_CONSUME, 200.0);
    ASSERT_EQ(SaveToProcess(STEP_A, 40.0), "");
    EXPECT_EQ(TransactionQty(760001), 80.0);
    EXPECT_EQ(StepRow(STEP_A, "MOSTEPSTATUS"), "0\n");
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_A);
    theStepE->SetFromHst(true);
    theStepE->Record().ToProcessQty = 20.0;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(TransactionQty(760001), 80.0);
}

// The first block's step completes alone: the MO is then partly done (7).
TEST_F(StepAfterPostTest, NothingLeftToProcessCompletesTheStepAndDeletesItsForecasts)
{
    StoreForecast(760001, STEP_A, STEEL, TO_CONSUME, 200.0);
    ASSERT_EQ(SaveToProcess(STEP_A, 0.0), "");
    EXPECT_EQ(StepRow(STEP_A, "MOSTEPSTATUS"), "6\n");
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID = 760101 AND STATUSDATE IS NOT NULL"), "1\n");
    EXPECT_EQ(Count("M_TRANSACTION", "MOSTEPID = 760101"), "0\n");
    EXPECT_EQ(MORow("MOSTATUS"), "7\n");
}

// From outside only the planned production goes with the completion: the
// planned consumptions stay for the reports that realise them.
TEST_F(StepAfterPostTest, FromOutsideACompletionDeletesOnlyThePlannedProduction)
{
    SetSysParam(SysParamNumber("MOD_ZQVClient"), 1);
    StoreForecast(760001, STEP_E, HUB, TO_CONSUME, 100.0);
    StoreForecast(760002, STEP_E, GEAR, TO_PRODUCE, 100.0);
    ASSERT_EQ(SaveToProcess(STEP_E, 0.0), "");
    EXPECT_EQ(StepRow(STEP_E, "MOSTEPSTATUS"), "6\n");
    EXPECT_EQ(Count("M_TRANSACTION", "TRANSACTIONID IN (760001, 760002)"), "1\n");
    EXPECT_EQ(Count("M_TRANSACTION", "TRANSACTIONID = 760001"), "1\n");
}

// A step that has something to process again gets its material again and
// resumes (5), unless it is interrupted (4).
TEST_F(StepAfterPostTest, AReopenedStepGetsItsMaterialAgainAndResumes)
{
    Rows("UPDATE M_MOSTEP SET TOPROCESSQTY = 0, MOSTEPSTATUS = 3 WHERE MOSTEPID = 760101");
    ASSERT_EQ(SaveToProcess(STEP_A, 5.0), "");
    EXPECT_EQ(StepRow(STEP_A, "MOSTEPSTATUS"), "5\n");
    EXPECT_EQ(Rows("SELECT ITEMID, TRANSACTIONTYPE FROM M_TRANSACTION WHERE MOSTEPID = 760101"), "760002|5\n");
    EXPECT_EQ(std::stod(Rows("SELECT QTY FROM M_TRANSACTION WHERE MOSTEPID = 760101")), 10.0);
}

TEST_F(StepAfterPostTest, AReopenedInterruptedStepStaysInterrupted)
{
    Rows("UPDATE M_MOSTEP SET TOPROCESSQTY = 0, MOSTEPSTATUS = 4, STATUSDATE = '2030-01-01 00:00:00'"
         " WHERE MOSTEPID = 760102");
    ASSERT_EQ(SaveToProcess(STEP_B, 5.0), "");
    EXPECT_EQ(StepRow(STEP_B, "MOSTEPSTATUS"), "4\n");
    EXPECT_EQ(Count("M_TRANSACTION", "MOSTEPID = 760102 AND ITEMID = 760003"), "1\n");
}

// Reported from outside, what the last step processed is produced.
TEST_F(StepAfterPostTest, FromOutsideTheLastStepReportsTheMOsProduction)
{
    SetSysParam(SysParamNumber("MOD_ZQVClient"), 1);
    for (const std::int32_t theStepID : {STEP_B, STEP_E}) {
        const MCEnvelope<BRMOStep> theStepE = LoadStep(theStepID);
        const std::time_t theFollowUp = PAST;
        ASSERT_TRUE(theStepE->SetBRFieldValue("FollowUpDate", &theFollowUp));
        theStepE->Record().ProcessedQty = 3.0;
        ASSERT_EQ(Save(*theStepE.GetPtr()), "") << theStepID;
        EXPECT_EQ(StepRow(theStepID, "MOSTEPSTATUS"), "3\n") << theStepID;
    }
    EXPECT_EQ(Count("M_TRANSACTION", "TRANSACTIONTYPE = 8 AND MOSTEPID = 760102"), "0\n");
    EXPECT_EQ(Rows("SELECT ITEMID, MOID FROM M_TRANSACTION WHERE TRANSACTIONTYPE = 8 AND MOSTEPID = 760105"),
              "760001|760001\n");
    EXPECT_EQ(std::stod(Rows("SELECT QTY FROM M_TRANSACTION WHERE TRANSACTIONTYPE = 8")), 3.0);
    EXPECT_EQ(Count("M_TRANSACTION", "TRANSACTIONTYPE = 8 AND TRANSACTIONDATE = '2023-11-14 22:13:20'"), "1\n");
}

// The ZQV client's last step keeps its planned end to itself, but its first
// step still gives an MO without a planned end one; with parameter 125 both
// reach the MO.
TEST_F(StepAfterPostTest, PlannedDatesFromOutsideReachTheMOThroughItsFirstAndLastSteps)
{
    const auto thePlan = [this](std::int32_t prmStepID, std::time_t prmStart, std::time_t prmEnd) {
        const MCEnvelope<BRMOStep> theStepE = LoadStep(prmStepID);
        theStepE->Record().PlannedStartDate = prmStart;
        theStepE->Record().PlannedEndDate = prmEnd;
        EXPECT_EQ(Save(*theStepE.GetPtr()), "") << prmStepID;
    };
    {
        const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
        thePlan(STEP_E, FUTURE, FUTURE + HOUR);
        EXPECT_EQ(LoadMO()->Record().PlannedEndDate, 0);
        thePlan(STEP_A, FUTURE - 2 * HOUR, FUTURE - HOUR);
        EXPECT_EQ(LoadMO()->Record().PlannedStartDate, 0);
        EXPECT_EQ(LoadMO()->Record().PlannedEndDate, FUTURE - 2 * HOUR);
        EXPECT_EQ(Count("M_MO", "MOID = 760001 AND PLANNEDENDDATE IS NOT NULL AND PLANNEDSTARTDATE IS NULL"), "1\n");
    }
    SetSysParam(SysParamNumber("MOD_ZQVInterface"), 1);
    thePlan(STEP_E, FUTURE + HOUR, FUTURE + 3 * HOUR);
    EXPECT_EQ(LoadMO()->Record().PlannedEndDate, FUTURE + 3 * HOUR);
    thePlan(STEP_A, FUTURE - 3 * HOUR, FUTURE - 2 * HOUR);
    EXPECT_EQ(LoadMO()->Record().PlannedStartDate, FUTURE - 3 * HOUR);
    EXPECT_EQ(Count("M_MO", "MOID = 760001 AND PLANNEDSTARTDATE IS NOT NULL"), "1\n");
    // The MO is posted by its step no longer.
    EXPECT_EQ(LoadMO()->GetPostContext(), 0);
}

// An unscheduled step's forecasts follow its planned end; a scheduled
// step's keep their dates.
TEST_F(StepAfterPostTest, ANewPlannedEndDatesTheForecastsOfAnUnscheduledStep)
{
    SetSysParam(SysParamNumber("MOD_ZQVInterface"), 1);
    StoreForecast(760001, STEP_A, STEEL, TO_CONSUME, 200.0);
    StoreForecast(760002, STEP_B, STEEL, TO_CONSUME, 100.0);
    Rows("UPDATE M_MOSTEP SET SCHSTARTDATE = '2030-01-01 08:00:00', SCHENDDATE = '2030-01-01 10:00:00'"
         " WHERE MOSTEPID = 760102");
    for (const std::int32_t theStepID : {STEP_A, STEP_B}) {
        const MCEnvelope<BRMOStep> theStepE = LoadStep(theStepID);
        theStepE->Record().PlannedEndDate = FUTURE + HOUR;
        ASSERT_EQ(Save(*theStepE.GetPtr()), "") << theStepID;
    }
    const auto theDateOf = [this](std::int32_t prmID) {
        return BRTransaction::GetByID(ID(prmID), Session())->Record().TransactionDate;
    };
    EXPECT_EQ(theDateOf(760001), FUTURE + HOUR);
    EXPECT_EQ(Count("M_TRANSACTION", "TRANSACTIONID = 760002 AND TRANSACTIONDATE = '2030-01-01 00:00:00'"), "1\n");
}

TEST_F(StepAfterPostTest, AClearedPlannedDateFromOutsideClearsTheSchedule)
{
    SetSysParam(SysParamNumber("MOD_ZQVInterface"), 1);
    Rows("UPDATE M_MOSTEP SET PLANNEDENDDATE = '2030-01-01 10:00:00', SCHSTARTDATE = '2030-01-01 08:00:00',"
         " SCHENDDATE = '2030-01-01 10:00:00' WHERE MOSTEPID = 760102");
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_B);
    theStepE->Record().PlannedEndDate = 0;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID = 760102 AND SCHSTARTDATE IS NULL AND SCHENDDATE IS NULL"), "1\n");
}

// A step dates its new status; the MO derives its own from its steps, and
// is completed with nothing left to process when every step is.
TEST_F(StepAfterPostTest, TheMOFollowsTheStatusesOfItsSteps)
{
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_B);
    theStepE->Record().MOStepStatus = 3;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_NE(theStepE->Record().StatusDate, 0);
    EXPECT_EQ(MORow("MOSTATUS"), "4\n");
    for (const std::int32_t theStepID : {STEP_A, STEP_B, STEP_C, STEP_D, STEP_E})
        ASSERT_EQ(SaveToProcess(theStepID, 0.0), "") << theStepID;
    EXPECT_EQ(MORow("MOSTATUS"), "9\n");
    EXPECT_EQ(MOQty("TOPROCESSQTY"), 0.0);
}

// A completed step leaves its group; the group goes with its last member.
TEST_F(StepAfterPostTest, ACompletedStepLeavesItsGroup)
{
    Rows("UPDATE M_MOSTEP SET MOSTEPGROUPID = 760001, GROUPSEQNUMBER = 1 WHERE MOSTEPID = 760101;"
         "UPDATE M_MOSTEP SET MOSTEPGROUPID = 760003, GROUPSEQNUMBER = 1 WHERE MOSTEPID = 760102;"
         "UPDATE M_MOSTEP SET MOSTEPGROUPID = 760003, GROUPSEQNUMBER = 2 WHERE MOSTEPID = 760103");
    ASSERT_EQ(SaveToProcess(STEP_A, 0.0), "");
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID = 760101 AND MOSTEPGROUPID IS NULL"), "1\n");
    EXPECT_EQ(Count("M_MOSTEPGROUP", "MOSTEPGROUPID = 760001"), "0\n");
    ASSERT_EQ(SaveToProcess(STEP_B, 0.0), "");
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID = 760102 AND MOSTEPGROUPID IS NULL"), "1\n");
    EXPECT_EQ(Count("M_MOSTEPGROUP", "MOSTEPGROUPID = 760003"), "1\n");
    EXPECT_EQ(StepRow(STEP_C, "MOSTEPGROUPID"), "760003\n");
}

// A step of an alternative route fixes the route when it starts; its
// alternative step follows what it has left to process.
TEST_F(StepAfterPostTest, AStartedStepFixesItsAlternativeRouteAndItsAlternativeStepFollowsIt)
{
    StoreAltRoute(100.0);
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_D);
    theStepE->Record().MOStepStatus = 3;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(Rows("SELECT ALTMOSTYPE FROM M_ALTMOSTEPGROUP WHERE ALTMOSTEPGROUPID = 760001"), "2\n");
    ASSERT_EQ(SaveToProcess(STEP_D, 0.0), "");
    EXPECT_EQ(std::stod(Rows("SELECT TOPROCESSQTY FROM M_ALTMOSTEP WHERE ALTMOSTEPID = 760001")), 0.0);
}

TEST_F(StepAfterPostTest, AReopenedStepGivesItsAlternativeStepItsQuantity)
{
    StoreAltRoute(0.0);
    Rows("UPDATE M_MOSTEP SET TOPROCESSQTY = 0, MOSTEPSTATUS = 3 WHERE MOSTEPID = 760104");
    ASSERT_EQ(SaveToProcess(STEP_D, 7.0), "");
    EXPECT_EQ(std::stod(Rows("SELECT TOPROCESSQTY FROM M_ALTMOSTEP WHERE ALTMOSTEPID = 760001")), 7.0);
}

} // namespace
