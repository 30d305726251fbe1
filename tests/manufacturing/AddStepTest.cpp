// New MO steps: made from an operation block with the MO's code, dates and a
// first status that keeps the MO's status; made by hand and added in front
// of a step of the same MO with its link, its dates from the successor's.
#include "BROperationBlock.h"
#include "DBTransaction.h"
#include "MONavigationFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from one stored MO with its steps and works through the same loaded MO object,
// which both makes steps (NewMOStep) and adds them (AddMOStep).
class AddStepTest : public MONavigationTest {
protected:
    void SetUp() override
    {
        MONavigationTest::SetUp();
        StoreMO();
        StoreSteps();
        // Loaded last, because the MO and step rows have to exist before they can be read.
        itsStoredMOE = LoadMO();
    }

    MCEnvelope<BROperationBlock> Block(std::int32_t prmBlockID)
    {
        // An EXPECT and not an ASSERT: gtest's fatal checks return without a value, which a helper
        // that returns an envelope cannot do.
        const MCEnvelope<BROperationBlock> theBlockE = BROperationBlock::GetByID(ID(prmBlockID), Session());
        EXPECT_FALSE(theBlockE.IsNull()) << prmBlockID;
        return theBlockE;
    }

    // A step made by hand for the MO, as a client gives it.
    MCEnvelope<BRMOStep> HandMadeStep(std::int32_t prmNumber, std::time_t prmStart = 0, std::time_t prmEnd = 0)
    {
        // The multiplier of 3 differs on purpose from the 1 that the stored row is expected to
        // hold, so a test can see that AddMOStep does not simply keep what the client gave.
        const MCEnvelope<BRMOStep> theStepE = Step(B, prmNumber);
        BRMOStepStruct& theStep = theStepE->Record();
        theStep.MOID = MO;
        theStep.OperationID = LOTS;
        theStep.Multiplier = 3;
        theStep.ToProcessQty = 12;
        theStep.MOStepStatus = 0;
        theStep.PlannedStartDate = prmStart;
        theStep.PlannedEndDate = prmEnd;
        return theStepE;
    }

    // The business error of the addition; its work committed when there is none.
    std::string Add(const MCEnvelope<BRMOStep>& prmStepE, std::int32_t prmSuccID)
    {
        // Opened before the call, so that whatever AddMOStep wrote before it failed is undone by
        // the rollback. The counts of the failing cases rely on this.
        DBTransaction theScope(Session());
        const std::string theError = BusinessError([&] { itsStoredMOE->AddMOStep(prmStepE, ID(prmSuccID)); });
        if (theError.empty())
            theScope.Commit();
        else
            theScope.Rollback();
        return theError;
    }

    MCEnvelope<BRMO> itsStoredMOE;
};

TEST_F(AddStepTest, ANewStepTakesWhatItsBlockAndItsMOGiveIt)
{
    // Two different values, set in memory only, so that a planned end and a status date taken from
    // the wrong field would show.
    itsStoredMOE->Record().PlannedEndDate = 1'780'000'000;
    itsStoredMOE->Record().StatusDate = 1'770'000'000;
    const MCEnvelope<BRMOStep> theStepE = itsStoredMOE->NewMOStep(*Block(C).GetPtr());
    const BRMOStepStruct& theStep = theStepE->Record();
    EXPECT_TRUE(theStepE->GetID().IsNull());
    EXPECT_STREQ(theStep.MOCode, "MO-1");
    EXPECT_EQ(theStep.MOID, ID(MO));
    EXPECT_EQ(theStep.OperationBlockID, ID(C));
    EXPECT_EQ(theStep.OperationID, ID(LOT_SIZE));
    EXPECT_DOUBLE_EQ(theStep.Multiplier, 4.0);
    EXPECT_EQ(theStep.MultiplierType, 0);
    EXPECT_EQ(theStep.PlannedEndDate, 1'780'000'000);
    EXPECT_EQ(theStep.StatusDate, 1'770'000'000);
    // The planned start, number and total quantity stay at 0: NewMOStep copies only the planned
    // end and the status date, and leaves numbering and quantities to its caller.
    EXPECT_EQ(theStep.PlannedStartDate, 0);
    EXPECT_EQ(theStep.StepNumber, 0);
    EXPECT_DOUBLE_EQ(theStep.TotalQty, 0.0);
}

TEST_F(AddStepTest, ABlockWithoutOperationRowsGivesAStepWithoutOperation)
{
    Rows("DELETE FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = 760005");
    Session()->Commit();
    EXPECT_TRUE(itsStoredMOE->NewMOStep(*Block(E).GetPtr())->Record().OperationID.IsNull());
}

TEST_F(AddStepTest, ANewStepsStatusKeepsTheMOsStatus)
{
    // The MO's status, then the expected first status of its step. Only 2, 3, 6 and 10 give
    // something other than 0, namely 1, 2, 1 and 7.
    const std::pair<std::int32_t, std::int32_t> theCases[] = {
        {0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 0}, {6, 1}, {7, 0}, {8, 0}, {9, 0}, {10, 7},
    };
    for (const auto& [theMOStatus, theStepStatus] : theCases) {
        itsStoredMOE->Record().MOStatus = theMOStatus;
        EXPECT_EQ(itsStoredMOE->NewMOStep(*Block(A).GetPtr())->Record().MOStepStatus, theStepStatus) << theMOStatus;
    }
}

TEST_F(AddStepTest, AStepMadeByHandComesBeforeItsSuccessor)
{
    Rows("UPDATE M_MOSTEP SET PLANNEDSTARTDATE = '2026-03-02 10:00:00' WHERE MOSTEPID = 760104");
    Session()->Commit();
    // Read back through the step instead of computed here, so the expected dates need no
    // conversion of the SQL timestamp.
    const std::time_t theSuccStart = LoadStep(STEP_D)->Record().PlannedStartDate;
    // With a start of 0 the successor would have no date to derive from, and the date checks below
    // would prove nothing.
    ASSERT_NE(theSuccStart, 0);
    const MCEnvelope<BRMOStep> theStepE = HandMadeStep(35);
    ASSERT_EQ(Add(theStepE, STEP_D), "");
    const BRMOStepStruct& theStep = theStepE->Record();
    ASSERT_FALSE(theStepE->GetID().IsNull());
    // The new step ends when its successor starts and lasts 60 seconds: a successor at 10:00:00
    // gives 09:59:00 to 10:00:00.
    EXPECT_EQ(theStep.PlannedStartDate, theSuccStart - 60);
    EXPECT_EQ(theStep.PlannedEndDate, theSuccStart);
    EXPECT_NE(theStep.StatusDate, 0);
    const std::string theStepID = std::to_string(theStepE->GetID().Value());
    // The stored row has no block and a multiplier of 1 instead of the 3 given, so its total
    // equals the 12 to process. Its code comes from the MO.
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID = " + theStepID + " AND MOID = 760001 AND STEPNUMBER = 35"
                                " AND OPERATIONBLOCKID IS NULL AND MULTIPLIER = 1 AND TOTALQTY = 12"
                                " AND TOPROCESSQTY = 12 AND MOCODE = 'MO-1'"),
              "1\n");
    EXPECT_EQ(Count("M_MOSTEPSUCCPRED", "MOID = 760001 AND MOSTEPSUCCID = 760104 AND MOSTEPPREDID = " + theStepID),
              "1\n");
    // The links that ended at the successor stay: it gains a predecessor.
    EXPECT_EQ(Count("M_MOSTEPSUCCPRED", "MOSTEPSUCCID = 760104"), "3\n");
    // The five links of the stored steps and the new one; none was replaced.
    EXPECT_EQ(Count("M_MOSTEPSUCCPRED", "MOID = 760001"), "6\n");
}

TEST_F(AddStepTest, AHandMadeStepsDatesFollowWhatItWasGiven)
{
    constexpr std::time_t T = 1'780'000'000;
    struct Case {
        std::int32_t itsNumber;
        std::time_t itsStart;
        std::time_t itsEnd;
        std::int32_t itsSuccID;
        std::time_t itsExpectedStart;
        std::time_t itsExpectedEnd;
    };
    // With no date given and none to take from STEP_E, both stay 0. A single date gives the other
    // one 60 seconds away, and two given dates are kept, here 600 seconds apart. The numbers
    // differ because the steps pile up on one MO, where a number already in use is refused.
    const Case theCases[] = {
        {31, 0, 0, STEP_E, 0, 0},
        {32, T, 0, STEP_E, T, T + 60},
        {33, 0, T, STEP_E, T - 60, T},
        {34, T, T + 600, STEP_E, T, T + 600},
    };
    for (const Case& theCase : theCases) {
        const MCEnvelope<BRMOStep> theStepE = HandMadeStep(theCase.itsNumber, theCase.itsStart, theCase.itsEnd);
        ASSERT_EQ(Add(theStepE, theCase.itsSuccID), "") << theCase.itsNumber;
        EXPECT_EQ(theStepE->Record().PlannedStartDate, theCase.itsExpectedStart) << theCase.itsNumber;
        EXPECT_EQ(theStepE->Record().PlannedEndDate, theCase.itsExpectedEnd) << theCase.itsNumber;
    }
}

TEST_F(AddStepTest, AnAdditionThatCannotBeMadeLeavesNoRowBehind)
{
    // The second MO gets steps of its own, so that the successor of the second case is a real row
    // and is refused only for belonging to another MO.
    StoreMO(OTHER_MO, 50.0, "MO-2");
    StoreSteps(OTHER_MO, 50.0);
    const std::pair<std::int32_t, std::int32_t> theCases[] = {
        {30, STEP_D},                   // the number of the step of block C
        {35, StepID(OTHER_MO, D)},      // a successor of another MO
        {35, 769999},                   // a successor that does not exist
    };
    for (const auto& [theNumber, theSuccID] : theCases) {
        const std::string theError = Add(HandMadeStep(theNumber), theSuccID);
        // The number 30 alone marks the duplicate case with its own message; both successor cases
        // share the other one.
        EXPECT_TRUE(HasMessage(theError.c_str(), theNumber == 30 ? 210018 : 100087)) << theSuccID << ": " << theError;
    }
    // Five steps and five links for each of the two MOs, as they were stored.
    EXPECT_EQ(Count("M_MOSTEP", "MOID IN (760001, 760002)"), "10\n");
    EXPECT_EQ(Count("M_MOSTEPSUCCPRED", "MOID IN (760001, 760002)"), "10\n");
}

TEST_F(AddStepTest, AStepInFrontOfAnAlternativeRouteFixesItsGroupOnce)
{
    StoreAltRoute(100);
    // The second addition meets a group that the first has already fixed; it must succeed too and
    // leave the type at 2.
    for (const std::int32_t theNumber : {35, 36}) {
        ASSERT_EQ(Add(HandMadeStep(theNumber), STEP_D), "") << theNumber;
        EXPECT_EQ(Count("M_ALTMOSTEPGROUP", "ALTMOSTEPGROUPID = 760001 AND ALTMOSTYPE = 2"), "1\n") << theNumber;
    }
}

} // namespace
