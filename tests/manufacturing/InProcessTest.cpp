// The MO's quantity in process, moved by each change of a step's processed or
// rejected quantity: on the first blocks as far as the furthest of them has
// started, on the last step as units finish, on any later step as units are
// rejected.
#include "SQLSystemParameters.h"
#include "StepPostFixture.h"

#include <cstdint>
#include <string>

namespace {

class InProcessTest : public StepPostTest {
protected:
    // The MO with prmInProcessQty in process and the step, both read, the
    // step holding the MO.
    void Prepare(std::int32_t prmStepID, double prmInProcessQty)
    {
        itsMOE = LoadMO();
        itsMOE->Record().InProcessQty = prmInProcessQty;
        itsStepE = LoadStep(prmStepID);
        // The step as read is the state before the change.
        itsStepE->SaveOldStruct();
        itsStepE->SetMO(itsMOE);
    }
    double InProcess() const { return itsMOE->Record().InProcessQty; }

    MCEnvelope<BRMOStep> itsStepE;
};

TEST_F(InProcessTest, AStepAloneInItsMOLeavesNothingInProcess)
{
    StoreMO(OTHER_MO, 20.0, "MO-2");
    StoreStep(760201, OTHER_MO, A, 10);
    itsMOE = LoadMO(OTHER_MO);
    itsMOE->Record().InProcessQty = 5.0;
    itsStepE = LoadStep(760201);
    itsStepE->SaveOldStruct();
    itsStepE->SetMO(itsMOE);
    itsStepE->Record().ProcessedQty = 3.0;
    EXPECT_TRUE(itsStepE->UpdateMOInProcessQty());
    EXPECT_EQ(InProcess(), 0.0);
}

// B and C both start the MO once A's links are gone: the MO has started as
// far as the further of them.
TEST_F(InProcessTest, ParallelFirstBlocksCountOnlyBeyondTheFurthestOfThem)
{
    Rows("DELETE FROM M_MOSTEPSUCCPRED WHERE MOSTEPPREDID = 760101;"
         "UPDATE M_MOSTEP SET MULTIPLIER = 1 WHERE MOSTEPID = 760103;"
         "UPDATE M_MOSTEP SET PROCESSEDQTY = 10 WHERE MOSTEPID = 760102");
    Prepare(STEP_C, 10.0);
    itsStepE->Record().ProcessedQty = 6.0;
    EXPECT_FALSE(itsStepE->UpdateMOInProcessQty()) << "6 does not pass the 10 of B";
    EXPECT_EQ(InProcess(), 10.0);
    itsStepE->Record().ProcessedQty = 15.0;
    EXPECT_TRUE(itsStepE->UpdateMOInProcessQty());
    EXPECT_EQ(InProcess(), 15.0);
}

TEST_F(InProcessTest, AFirstBlockThatGoesBackGoesDownToTheFurthestOtherOnly)
{
    Rows("DELETE FROM M_MOSTEPSUCCPRED WHERE MOSTEPPREDID = 760101;"
         "UPDATE M_MOSTEP SET MULTIPLIER = 1, PROCESSEDQTY = 15 WHERE MOSTEPID = 760103;"
         "UPDATE M_MOSTEP SET PROCESSEDQTY = 10 WHERE MOSTEPID = 760102");
    Prepare(STEP_C, 15.0);
    itsStepE->Record().ProcessedQty = 4.0;
    EXPECT_TRUE(itsStepE->UpdateMOInProcessQty());
    EXPECT_EQ(InProcess(), 10.0);
}

// A's second lot counts together with the first; the other first block,
// C with its multiplier of 4, has started 48 / 4 = 12.
TEST_F(InProcessTest, TheLotsOfAFirstBlockCountTogether)
{
    Rows("DELETE FROM M_MOSTEPSUCCPRED WHERE MOSTEPPREDID = 760101;"
         "UPDATE M_MOSTEP SET PROCESSEDQTY = 48 WHERE MOSTEPID = 760103;"
         "UPDATE M_MOSTEP SET PROCESSEDQTY = 10 WHERE MOSTEPID = 760101");
    StoreStep(760106, MO, A, 15);
    Prepare(760106, 12.0);
    itsStepE->Record().ProcessedQty = 5.0;
    EXPECT_TRUE(itsStepE->UpdateMOInProcessQty());
    EXPECT_EQ(InProcess(), 15.0);
}

TEST_F(InProcessTest, RejectsLeaveTheProcessAfterTheFirstStepOnly)
{
    Rows("UPDATE M_MOSTEP SET MULTIPLIER = 2 WHERE MOSTEPID = 760102");
    Prepare(STEP_B, 30.0);
    itsStepE->Record().RejectedQty = 4.0;
    EXPECT_TRUE(itsStepE->UpdateMOInProcessQty());
    EXPECT_EQ(InProcess(), 28.0);
    Prepare(STEP_A, 30.0);
    itsStepE->Record().RejectedQty = 4.0;
    EXPECT_FALSE(itsStepE->UpdateMOInProcessQty());
    EXPECT_EQ(InProcess(), 30.0);
    // A middle step's processed quantity moves nothing.
    Prepare(STEP_D, 30.0);
    itsStepE->Record().ProcessedQty = 4.0;
    EXPECT_FALSE(itsStepE->UpdateMOInProcessQty());
}

TEST_F(InProcessTest, TheLastStepsFinishedAndRejectedUnitsLeaveTheProcess)
{
    Prepare(STEP_E, 25.0);
    itsStepE->Record().ProcessedQty = 8.0;
    itsStepE->Record().RejectedQty = 2.0;
    EXPECT_TRUE(itsStepE->UpdateMOInProcessQty());
    EXPECT_EQ(InProcess(), 15.0);
}

TEST_F(InProcessTest, TheLastStepNeverTakesTheMOBelowZero)
{
    Prepare(STEP_E, 7.0);
    itsStepE->Record().ProcessedQty = 8.0;
    itsStepE->Record().RejectedQty = 2.0;
    EXPECT_TRUE(itsStepE->UpdateMOInProcessQty());
    EXPECT_EQ(InProcess(), 0.0);
}

// Through the posts of a client that reports quantities: the first step
// starts the MO, the last one finishes it.
TEST_F(InProcessTest, ReportedProgressOnTheFirstMiddleAndLastStepsReachesTheStoredMO)
{
    SetSysParam(SysParamNumber("MOD_ZQVClient"), 1);
    const auto theReport = [this](std::int32_t prmStepID, double prmProcessed, double prmRejected) {
        const MCEnvelope<BRMOStep> theStepE = LoadStep(prmStepID);
        theStepE->Record().ProcessedQty = prmProcessed;
        theStepE->Record().RejectedQty = prmRejected;
        EXPECT_EQ(Save(*theStepE.GetPtr()), "") << prmStepID;
    };
    theReport(STEP_A, 30.0, 0.0);
    EXPECT_EQ(MOQty("INPROCESSQTY"), 30.0);
    theReport(STEP_B, 20.0, 5.0);
    EXPECT_EQ(MOQty("INPROCESSQTY"), 25.0);
    theReport(STEP_E, 10.0, 0.0);
    EXPECT_EQ(MOQty("INPROCESSQTY"), 15.0);
}

} // namespace
