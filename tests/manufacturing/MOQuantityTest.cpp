// Step quantities from the MO's quantity, the blocks' multipliers and the
// rejects of the active operation rows; in successor mode from what the
// most demanding successor must start with.
#include "BRBOMItem.h"
#include "BRIndvisOprBlk.h"
#include "BROperationBlock.h"
#include "MONavigationFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the total, to-process and forecasted reject quantities that an MO writes into its steps.
// The quantity tests store the MO and any reject figures, load the MO and its blocks, have the MO
// make new steps from those blocks, and then call AssignQuantity, ComputeTotalQty or
// ComputeSplitQty and compare the step records. System parameter 36 selects the mode: SetUp puts
// it at 0, and the successor-mode tests set it to 1 before they load anything. The last test hands
// lists of the same kinds to CleanAllMOStepV, which shortens them in place.
class MOQuantityTest : public MONavigationTest {
protected:
    void SetUp() override
    {
        MONavigationTest::SetUp();
        SetSysParam(36, 0);
        SetSysParam(37, 0);
        // A multiplier of 1 with a constant of 0 forecasts no reject, so rejects appear only in
        // the tests that call SetReject.
        Rows("UPDATE M_OPRBLKOPR SET REJECTMULTIPLIER = 1, REJECTCONSTANT = 0 WHERE OPERATIONBLOCKID BETWEEN 760001"
             " AND 760005");
    }

    void SetReject(std::int32_t prmBlockID, double prmMultiplier, double prmConstant)
    {
        Rows("UPDATE M_OPRBLKOPR SET REJECTMULTIPLIER = " + std::to_string(prmMultiplier) + ", REJECTCONSTANT = "
             + std::to_string(prmConstant) + " WHERE OPERATIONBLOCKID = " + std::to_string(prmBlockID));
    }

    // Keeps the order of the IDs. NewSteps keeps it too, so the step at an index belongs to the
    // block at that index, and the expected tables rely on this.
    BRMO::BlockList Blocks(const std::vector<std::int32_t>& prmIDs)
    {
        BRMO::BlockList theBlocks;
        for (const std::int32_t theID : prmIDs)
            theBlocks.push_back(BROperationBlock::GetByID(ID(theID), Session()));
        return theBlocks;
    }

    // A new step of each block for the MO.
    BRMO::StepList NewSteps(BRMO& prmMO, const BRMO::BlockList& prmBlocks)
    {
        BRMO::StepList theSteps;
        for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks)
            theSteps.push_back(prmMO.NewMOStep(*theBlockE.GetPtr()));
        return theSteps;
    }

    struct Quantities {
        double itsTotal;
        double itsToProcess;
        double itsForecastedReject;
    };

    static std::vector<Quantities> QuantitiesOf(const BRMO::StepList& prmSteps)
    {
        std::vector<Quantities> theQuantities;
        // The values must come in the order in which Quantities declares its members, as the
        // initialisation goes by position.
        for (const MCEnvelope<BRMOStep>& theStepE : prmSteps)
            theQuantities.push_back({theStepE->Record().TotalQty, theStepE->Record().ToProcessQty,
                                     theStepE->Record().ForecastedReject});
        return theQuantities;
    }
};

TEST_F(MOQuantityTest, EachStepGetsTheMOQuantityTimesItsMultiplier)
{
    StoreMO(MO, 100.0);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const BRMO::BlockList theBlocks = Blocks({A, B, C, D, E});
    BRMO::StepList theSteps = NewSteps(*theMOE.GetPtr(), theBlocks);
    // This step is made with INV_ID instead of one of the listed blocks, so AssignQuantity has no
    // block to compute it from and must leave its total of 7 alone.
    const MCEnvelope<BRMOStep> theHandMadeE = Step(INV_ID);
    theHandMadeE->Record().TotalQty = 7.0;
    theSteps.push_back(theHandMadeE);
    theMOE->AssignQuantity(theSteps, theBlocks, Links(BLOCK_LINKS));
    const std::vector<double> theTotals = {100, 100, 400, 100, 100, 7};
    for (std::size_t theIndex = 0; theIndex < theSteps.size(); ++theIndex) {
        EXPECT_DOUBLE_EQ(theSteps[theIndex]->Record().TotalQty, theTotals[theIndex]) << theIndex;
        // The five steps with a block have everything still to process. The hand-made step at
        // index 5 was given only a total, so its quantity to process stays 0.
        EXPECT_DOUBLE_EQ(theSteps[theIndex]->Record().ToProcessQty, theIndex < 5 ? theTotals[theIndex] : 0.0);
        EXPECT_DOUBLE_EQ(theSteps[theIndex]->Record().ForecastedReject, 0.0) << theIndex;
    }
}

struct StepQtyCase {
    const char* itsNameP;
    std::int32_t itsMultiplierType;
    double itsMultiplier;
    double itsProcessed;
    std::int32_t itsStatus;
    double itsFactor;
    double itsTotal;
    double itsToProcess;
};

TEST_F(MOQuantityTest, AStepsQuantitiesFollowItsMultiplierAndProgress)
{
    // With an MO quantity of 100, type 0 gives 100 * 4 = 400 and type 1 gives the multiplier
    // itself, 5. Progress is taken off the total: 400 - 150 = 250, while 400 - 450 stops at 0
    // instead of going negative. The factor scales the total, 400 * 0.25 = 100.
    const StepQtyCase theCases[] = {
        {"proportional", 0, 4, 0, 0, 1.0, 400, 400},
        {"fixed quantity", 1, 5, 0, 0, 1.0, 5, 5},
        {"partly processed", 0, 4, 150, 3, 1.0, 400, 250},
        {"processed beyond the total", 0, 4, 450, 3, 1.0, 400, 0},
        {"completed keeps what it had", 0, 4, 100, 6, 1.0, 400, 7},
        {"a lot's share", 0, 4, 0, 0, 0.25, 100, 100},
    };
    StoreMO(MO, 100.0);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const BRMO::BlockList theBlocks = Blocks({C});
    for (const StepQtyCase& theCase : theCases) {
        const MCEnvelope<BRMOStep> theStepE = theMOE->NewMOStep(*theBlocks.front().GetPtr());
        BRMOStepStruct& theStep = theStepE->Record();
        theStep.MultiplierType = theCase.itsMultiplierType;
        theStep.Multiplier = theCase.itsMultiplier;
        theStep.ProcessedQty = theCase.itsProcessed;
        theStep.MOStepStatus = theCase.itsStatus;
        // The 7 is a marker that no computed case yields. Status 6 must leave it untouched
        // although the total is still recomputed to 400; the other cases must overwrite it.
        theStep.ToProcessQty = 7;
        theMOE->ComputeTotalQty(*theStepE.GetPtr(), theBlocks, theCase.itsFactor);
        EXPECT_DOUBLE_EQ(theStep.TotalQty, theCase.itsTotal) << theCase.itsNameP;
        EXPECT_DOUBLE_EQ(theStep.ToProcessQty, theCase.itsToProcess) << theCase.itsNameP;
    }
}

TEST_F(MOQuantityTest, ARestartedMOGivesEveryStepItsQuantityToProcess)
{
    StoreMO(MO, 100.0);
    // The row says nothing is left to process, while the loaded object is given 30 below. That
    // difference between the stored and the current quantity is what makes this a restarted MO.
    Rows("UPDATE M_MO SET TOPROCESSQTY = 0 WHERE MOID = 760001");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->Record().ToProcessQty = 30;
    const BRMO::BlockList theBlocks = Blocks({C});
    const MCEnvelope<BRMOStep> theStepE = theMOE->NewMOStep(*theBlocks.front().GetPtr());
    theStepE->Record().MOStepStatus = 6;
    theStepE->Record().ProcessedQty = 400;
    // The total still comes from the MO's 100: 100 * 4 * 0.5 = 200. The quantity to process comes
    // from the restarted 30: 30 * 4 * 0.5 = 60. Neither status 6 nor the 400 already processed
    // holds it back.
    theMOE->ComputeTotalQty(*theStepE.GetPtr(), theBlocks, 0.5);
    EXPECT_DOUBLE_EQ(theStepE->Record().TotalQty, 200.0);
    EXPECT_DOUBLE_EQ(theStepE->Record().ToProcessQty, 60.0);
    // A split takes the given 45 as it is, without multiplier or factor, for both the total and
    // the quantity to process.
    theMOE->ComputeSplitQty(*theStepE.GetPtr(), theBlocks.front(), 45, 2);
    EXPECT_DOUBLE_EQ(theStepE->Record().TotalQty, 45.0);
    EXPECT_DOUBLE_EQ(theStepE->Record().ToProcessQty, 45.0);
}

TEST_F(MOQuantityTest, TheForecastedRejectSharesTheConstantAmongTheLots)
{
    // Set before the block is loaded, since the forecast uses the figures of the block's operation
    // row.
    SetReject(C, 1.1, 4);
    StoreMO(MO, 25.0);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const BRMO::BlockList theBlocks = Blocks({C});
    const MCEnvelope<BRMOStep> theStepE = theMOE->NewMOStep(*theBlocks.front().GetPtr());
    theMOE->ComputeTotalQty(*theStepE.GetPtr(), theBlocks, 1.0);
    EXPECT_DOUBLE_EQ(theStepE->Record().ToProcessQty, 100.0);
    // The step processes 25 * 4 = 100. The multiplier adds 100 * (1.1 - 1) = 10 and the constant
    // adds 4, which makes 14. The comparison needs a tolerance because 1.1 has no exact binary
    // form.
    EXPECT_NEAR(theStepE->Record().ForecastedReject, 14.0, 1e-6);
    // With two lots the multiplier's part is still 10 for a quantity of 100, but each lot bears
    // only half of the constant: 10 + 4 / 2 = 12.
    theMOE->ComputeSplitQty(*theStepE.GetPtr(), theBlocks.front(), 100, 2);
    EXPECT_DOUBLE_EQ(theStepE->Record().TotalQty, 100.0);
    EXPECT_NEAR(theStepE->Record().ForecastedReject, 12.0, 1e-6);
}

TEST_F(MOQuantityTest, InSuccessorModeAStepCoversItsMostDemandingSuccessor)
{
    SetSysParam(36, 1);
    SetReject(B, 1.1, 0);
    StoreMO(MO, 100.0);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const BRMO::BlockList theBlocks = Blocks({A, B, C, D, E});
    BRMO::StepList theSteps = NewSteps(*theMOE.GetPtr(), theBlocks);
    theMOE->AssignQuantity(theSteps, theBlocks, Links(BLOCK_LINKS));
    // B turns out 100 and forecasts 100 * 0.1 = 10 rejects, so it must start with 110, and A
    // before it has to deliver those 110. C's 400 does not raise A further, because its multiplier
    // of 4 turns 100 into 400. B's own total stays 100, with the 10 shown as its reject.
    const std::vector<Quantities> theExpected = {
        {110, 110, 0}, {100, 100, 10}, {400, 400, 0}, {100, 100, 0}, {100, 100, 0}};
    const std::vector<Quantities> theQuantities = QuantitiesOf(theSteps);
    ASSERT_EQ(theQuantities.size(), theExpected.size());
    for (std::size_t theIndex = 0; theIndex < theExpected.size(); ++theIndex) {
        EXPECT_NEAR(theQuantities[theIndex].itsTotal, theExpected[theIndex].itsTotal, 1e-6) << theIndex;
        EXPECT_NEAR(theQuantities[theIndex].itsToProcess, theExpected[theIndex].itsToProcess, 1e-6) << theIndex;
        EXPECT_NEAR(theQuantities[theIndex].itsForecastedReject, theExpected[theIndex].itsForecastedReject, 1e-6)
            << theIndex;
    }
}

TEST_F(MOQuantityTest, InSuccessorModeALoopInTheLinksEndsTheWalk)
{
    SetSysParam(36, 1);
    StoreMO(MO, 100.0);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const BRMO::BlockList theBlocks = Blocks({A, B, D});
    BRMO::StepList theSteps = NewSteps(*theMOE.GetPtr(), theBlocks);
    // B and D are each other's successor, so following the links from A never reaches an end by
    // itself. The walk has to stop at the repeated block, and every step still gets the plain 100.
    theMOE->AssignQuantity(theSteps, theBlocks, Links({{A, B}, {B, D}, {D, B}}));
    for (const MCEnvelope<BRMOStep>& theStepE : theSteps)
        EXPECT_DOUBLE_EQ(theStepE->Record().TotalQty, 100.0);
}

TEST_F(MOQuantityTest, StepsOfAnInactiveRouteLeaveTheListsWithWhatBelongsToTheirBlock)
{
    StoreMO();
    StoreSteps();
    StoreAltRoute(100);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    for (const bool theActive : {true, false}) {
        Rows(std::string("UPDATE M_ALTMOSTEPROUTE SET ACTIVEROUTE = ") + (theActive ? "1" : "0")
             + " WHERE ALTMOSTEPROUTEID = 760001");
        Session()->Commit();
        // The lists are built anew in each pass because CleanAllMOStepV removes entries from the
        // lists it is given.
        BRMO::StepList theSteps;
        for (const std::int32_t theStepID : {STEP_A, STEP_B, STEP_C, STEP_D, STEP_E})
            theSteps.push_back(LoadStep(theStepID));
        BRMO::BlockList theBlocks = Blocks({A, B, C, D, E});
        BRMO::LinkList theLinks = Links(BLOCK_LINKS);
        BRMO::GroupList theGroups = {BRIndvisOprBlk::GetByID(ID(GROUP), Session())};
        // A null envelope would count as an entry too, so the size check at the end of the pass
        // means something only if the group was really found.
        ASSERT_FALSE(theGroups.front().IsNull());
        BRMO::BOMLineList theLines;
        for (const std::int32_t theLineID : {A_STEEL, B_OIL, C_PAINT, D_HUB, E_GEAR})
            theLines.push_back(BRBOMItem::GetByID(ID(theLineID), Session()));
        theMOE->CleanAllMOStepV(theSteps, theBlocks, theLinks, theGroups, theLines);
        // Collects what is left in one row of IDs: the steps by their block, the blocks, the links
        // by their successor, then the BOM lines. The expected values below follow the same order.
        std::vector<std::int32_t> theLeft;
        for (const MCEnvelope<BRMOStep>& theStepE : theSteps)
            theLeft.push_back(theStepE->Record().OperationBlockID.Value());
        for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks)
            theLeft.push_back(theBlockE->GetID().Value());
        for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : theLinks)
            theLeft.push_back(theLinkE->GetSuccID().Value());
        for (const MCEnvelope<BRBOMItem>& theLineE : theLines)
            theLeft.push_back(theLineE->GetID().Value());
        // With the route inactive, step D goes and takes along block D, the D_HUB line and each
        // link that touches D. That includes the link to E, so only the links to B and C remain.
        // The group disappears as well.
        const std::vector<std::int32_t> theExpected =
            theActive ? std::vector<std::int32_t>{A, B, C, D, E, A, B, C, D, E, B, C, D, D, E,
                                                  A_STEEL, B_OIL, C_PAINT, D_HUB, E_GEAR}
                      : std::vector<std::int32_t>{A, B, C, E, A, B, C, E, B, C, A_STEEL, B_OIL, C_PAINT, E_GEAR};
        EXPECT_EQ(theLeft, theExpected) << theActive;
        EXPECT_EQ(theGroups.size(), theActive ? 1U : 0U);
    }
    BRMO::StepList theSteps = {Step(D)};
    // An alternate step ID that cannot be resolved raises message 100087. The other lists are
    // empty, so the error depends on the step alone.
    theSteps.front()->Record().AltMOStepID = 769999;
    BRMO::BlockList theBlocks;
    BRMO::LinkList theLinks;
    BRMO::GroupList theGroups;
    BRMO::BOMLineList theLines;
    EXPECT_TRUE(HasMessage(
        BusinessError([&] { theMOE->CleanAllMOStepV(theSteps, theBlocks, theLinks, theGroups, theLines); }).c_str(),
        100087));
}

} // namespace
