// Lot splitting on the routing of the MO fixture: which blocks are split,
// the lots of a fixed number and of a fixed size with their remainder lot,
// the lot shares of the fixed per-lot material, and what a change of the
// MO's quantity does to existing lot steps.
#include "BRClientContext.h"
#include "BROperation.h"
#include "BROperationBlock.h"
#include "ClientContextScope.h"
#include "MOFixture.h"

#include <algorithm>

namespace {

class LotSplitTest : public MOTest {
protected:
    static constexpr std::int32_t FIRST_CASE_MO = 760003;

    struct Lot {
        double itsQty;
        double itsShare;
        bool itsNew;
    };

    // The operation's lots, in the database and in the session's copy.
    void SetLots(std::int32_t prmOperationID, int prmNumberOfLots, int prmQtyEachLot, bool prmWhole)
    {
        Rows("UPDATE M_OPERATION SET NUMBEROFLOTS = " + std::to_string(prmNumberOfLots) + ", QTYEACHLOT = "
             + std::to_string(prmQtyEachLot) + ", WHOLEQTYLOT = " + (prmWhole ? "1" : "0")
             + " WHERE OPERATIONID = " + std::to_string(prmOperationID));
        BROperationStruct& theOperation = BROperation::GetByID(ID(prmOperationID), Session())->Record();
        theOperation.NumberOfLots = prmNumberOfLots;
        theOperation.QtyEachLot = prmQtyEachLot;
        theOperation.WholeQtyLot = prmWhole ? 1 : 0;
    }

    // An MO of each case's quantity with its steps, from FIRST_CASE_MO on;
    // every row is written before the session reads any. The first MO's ID.
    template <class C, std::size_t N>
    std::int32_t StoreCaseMOs(const C (&prmCases)[N])
    {
        std::int32_t theMOID = FIRST_CASE_MO;
        for (const C& theCase : prmCases) {
            StoreMO(theMOID, theCase.itsQty, "MO-" + std::to_string(theMOID));
            StoreSteps(theMOID, theCase.itsQty);
            ++theMOID;
        }
        return FIRST_CASE_MO;
    }

    BRMO::StepList Steps(std::int32_t prmMOID)
    {
        BRMO::StepList theSteps;
        for (const std::int32_t theBlock : {A, B, C, D, E})
            theSteps.push_back(LoadStep(StepID(prmMOID, theBlock)));
        return theSteps;
    }

    static MCEnvelope<BROperationBlock> Block(std::int32_t prmBlockID, DatabaseConnection* prmSessionP)
    {
        return BROperationBlock::GetByID(SQLNullableLong(prmBlockID), prmSessionP);
    }

    // The block's lot steps in the vector, in vector order.
    static std::vector<Lot> LotsOf(const BRMO::StepList& prmSteps, std::int32_t prmBlockID)
    {
        std::vector<Lot> theLots;
        for (const MCEnvelope<BRMOStep>& theStepE : prmSteps)
            if (theStepE->Record().OperationBlockID == SQLNullableLong(prmBlockID))
                theLots.push_back({theStepE->Record().ToProcessQty, theStepE->GetLotShare(), theStepE->GetID().IsNull()});
        return theLots;
    }

    static void ExpectLots(const std::vector<Lot>& prmActual, const std::vector<Lot>& prmExpected)
    {
        ASSERT_EQ(prmActual.size(), prmExpected.size());
        for (std::size_t theIndex = 0; theIndex < prmExpected.size(); ++theIndex) {
            SCOPED_TRACE("lot " + std::to_string(theIndex + 1));
            EXPECT_NEAR(prmActual[theIndex].itsQty, prmExpected[theIndex].itsQty, 1e-6);
            EXPECT_NEAR(prmActual[theIndex].itsShare, prmExpected[theIndex].itsShare, 1e-6);
            EXPECT_EQ(prmActual[theIndex].itsNew, prmExpected[theIndex].itsNew);
        }
    }
};

// At generation only B (three lots) and C (lots of 40) are split: A runs one
// lot, D and E form an indivisible group and E makes the process's item. On
// a change a block already split is taken again whatever its operation.
// The ZQV client's generation splits nothing.
TEST_F(LotSplitTest, TheBlocksToSplit)
{
    StoreMO();
    StoreSteps();
    struct Case {
        const char* itsNameP;
        bool itsOnModification;
        int itsContext;
        bool itsSecondStepOfA;
        std::vector<std::int32_t> itsSelected;
    };
    const Case theCases[] = {
        {"generation", false, 0, false, {B, C}},
        {"generation by the ZQV client", false, BRClientContext::ZQV_CLIENT, false, {}},
        {"a change", true, 0, false, {B, C}},
        {"a change with A in two steps", true, 0, true, {A, B, C}},
        {"a change by the ZQV client", true, BRClientContext::ZQV_CLIENT, true, {A, B, C}},
    };
    const MCEnvelope<BRMO> theMOE = LoadMO();
    BRMO::BlockList theBlocks;
    for (const std::int32_t theBlock : {A, B, C, D, E})
        theBlocks.push_back(Block(theBlock, Session()));
    for (const Case& theCase : theCases) {
        SCOPED_TRACE(theCase.itsNameP);
        const ClientContextScope theContext(theCase.itsContext);
        BRMO::StepList theSteps = Steps(MO);
        if (theCase.itsSecondStepOfA)
            theSteps.push_back(theMOE->NewMOStep(*theBlocks.front().GetPtr()));
        BRMO::BlockList theSelected;
        theMOE->GetOperationBlockToSplit(theBlocks, theSelected, theCase.itsOnModification, theSteps);
        std::vector<std::int32_t> theIDs;
        for (const MCEnvelope<BROperationBlock>& theBlockE : theSelected)
            theIDs.push_back(theBlockE->GetID().Value());
        EXPECT_EQ(theIDs, theCase.itsSelected);
    }
}

// Block B runs in a number of lots, block C in lots of a size.
TEST_F(LotSplitTest, LotsByNumberOrBySizeWithTheirRemainder)
{
    struct Case {
        const char* itsNameP;
        double itsQty;
        std::int32_t itsOperation;
        int itsNumberOfLots;
        int itsQtyEachLot;
        bool itsWhole;
        std::vector<Lot> itsLots;
    };
    const double theThird = 10.0 / 3.0;
    const Case theCases[] = {
        {"three lots of 10", 10, LOTS, 3, 0, false,
         {{theThird, 1.0 / 3, false}, {theThird, 1.0 / 3, true}, {theThird, 1.0 / 3, true}}},
        {"three whole lots of 10", 10, LOTS, 3, 0, true, {{4, 0.4, false}, {3, 0.3, true}, {3, 0.3, true}}},
        {"three whole lots of 2", 2, LOTS, 3, 0, true, {{1, 0.5, false}, {1, 0.5, true}}},
        {"lots of 4 in 10", 10, LOT_SIZE, 1, 4, false, {{4, 0.4, false}, {4, 0.4, true}, {2, 0.2, true}}},
        {"a hair above two lots", 10.00001, LOT_SIZE, 1, 5, false, {{5, 0.5, false}, {5, 0.5, true}}},
        {"a single lot", 3, LOT_SIZE, 1, 4, false, {{3, 1, false}}},
    };
    std::int32_t theMOID = StoreCaseMOs(theCases);
    for (const Case& theCase : theCases) {
        SCOPED_TRACE(theCase.itsNameP);
        SetLots(theCase.itsOperation, theCase.itsNumberOfLots, theCase.itsQtyEachLot, theCase.itsWhole);
        const std::int32_t theBlock = theCase.itsOperation == LOTS ? B : C;
        const MCEnvelope<BRMO> theMOE = LoadMO(theMOID);
        BRMO::StepList theSteps = Steps(theMOID);
        EXPECT_EQ(theMOE->PerformLotSplitting(Block(theBlock, Session()), theSteps, false),
                  theCase.itsLots.size() > 1);
        ExpectLots(LotsOf(theSteps, theBlock), theCase.itsLots);
        EXPECT_FALSE(theMOE->IsLotSplit());
        ++theMOID;
    }
}

// On a change, a third lot step that two whole units no longer need gets
// share 0 and marks the MO.
TEST_F(LotSplitTest, AChangeDropsALotNoLongerNeeded)
{
    StoreMO(MO, 2);
    StoreSteps(MO, 2);
    StoreStep(760201, MO, B, 21, 0, 2);
    StoreStep(760202, MO, B, 22, 0, 2);
    SetLots(LOTS, 3, 0, true);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    BRMO::StepList theSteps = Steps(MO);
    theSteps.push_back(LoadStep(760201));
    theSteps.push_back(LoadStep(760202));
    EXPECT_FALSE(theMOE->PerformLotSplitting(Block(B, Session()), theSteps, true));
    ExpectLots(LotsOf(theSteps, B), {{1, 0.5, false}, {1, 0.5, false}, {2, 0, false}});
    EXPECT_TRUE(theMOE->IsLotSplit());
}

// An MO whose quantity fell from 12 to 6, with three lot steps of 4: the
// first two cover it, the third is closed: one that processed 1 keeps it as
// its total and has nothing left to do, one that processed nothing marks
// the MO for its removal.
TEST_F(LotSplitTest, ASmallerQuantityClosesTheLotsLeftOver)
{
    struct Case {
        const char* itsNameP;
        double itsProcessed;
        double itsTotal;
        double itsToProcess;
        bool itsLotSplit;
    };
    const Case theCases[] = {
        {"the third lot processed 1", 1, 1, 0, false},
        {"the third lot processed nothing", 0, 4, 4, true},
    };
    std::int32_t theMOID = FIRST_CASE_MO;
    for (const Case& theCase : theCases) {
        StoreMO(theMOID, 12, "MO-" + std::to_string(theMOID));
        StoreSteps(theMOID, 4);
        const std::int32_t theSecond = StepID(theMOID, C) + 50;
        StoreStep(theSecond, theMOID, C, 31, 0, 4);
        StoreStep(theSecond + 1, theMOID, C, 32, 0, 4);
        Rows("UPDATE M_MOSTEP SET MULTIPLIER = 1 WHERE OPERATIONBLOCKID = " + std::to_string(C) + " AND MOID = "
             + std::to_string(theMOID) + "; UPDATE M_MOSTEP SET PROCESSEDQTY = " + std::to_string(theCase.itsProcessed)
             + " WHERE MOSTEPID = " + std::to_string(theSecond + 1));
        ++theMOID;
    }
    SetLots(LOT_SIZE, 1, 4, false);
    theMOID = FIRST_CASE_MO;
    for (const Case& theCase : theCases) {
        SCOPED_TRACE(theCase.itsNameP);
        const std::int32_t theSecond = StepID(theMOID, C) + 50;
        const MCEnvelope<BRMO> theMOE = LoadMO(theMOID);
        theMOE->ReloadStruct(false);
        theMOE->Record().ToProcessQty = 6;
        theMOE->Record().TotalQty = 6;
        BRMO::StepList theSteps = Steps(theMOID);
        theSteps.push_back(LoadStep(theSecond + 1));
        theSteps.push_back(LoadStep(theSecond));
        EXPECT_FALSE(theMOE->PerformLotSplitting(Block(C, Session()), theSteps, true));
        ExpectLots(LotsOf(theSteps, C), {{4, 4.0 / 6, false}, {theCase.itsToProcess, 0, false}, {2, 2.0 / 6, false}});
        const BRMOStepStruct& theClosed = theSteps[5]->Record();
        EXPECT_NEAR(theClosed.TotalQty, theCase.itsTotal, 1e-6);
        EXPECT_EQ(theMOE->IsLotSplit(), theCase.itsLotSplit);
        ++theMOID;
    }
}

// A grown quantity gets new lot steps numbered behind the highest step, one
// after the other.
TEST_F(LotSplitTest, AGrownQuantityAddsLotsNumberedBehindTheHighest)
{
    StoreMO(MO, 4);
    StoreSteps(MO, 4);
    Rows("UPDATE M_MOSTEP SET MULTIPLIER = 1 WHERE OPERATIONBLOCKID = " + std::to_string(C));
    SetLots(LOT_SIZE, 1, 4, false);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->ReloadStruct(false);
    theMOE->Record().ToProcessQty = 10;
    theMOE->Record().TotalQty = 10;
    BRMO::StepList theSteps = Steps(MO);
    EXPECT_TRUE(theMOE->PerformLotSplitting(Block(C, Session()), theSteps, true));
    ExpectLots(LotsOf(theSteps, C), {{4, 0.4, false}, {4, 0.4, true}, {2, 0.2, true}});
    ASSERT_EQ(theSteps.size(), 7U);
    EXPECT_EQ(theSteps[5]->Record().StepNumber, 60);
    EXPECT_EQ(theSteps[6]->Record().StepNumber, 70);
}

// A block that no longer runs in lots keeps its first step; the others are
// no longer needed.
TEST_F(LotSplitTest, WithoutLotsTheExtraStepsAreDropped)
{
    StoreMO();
    StoreSteps();
    StoreStep(760201, MO, A, 11);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    BRMO::StepList theSteps = Steps(MO);
    theSteps.push_back(LoadStep(760201));
    EXPECT_FALSE(theMOE->PerformLotSplitting(Block(A, Session()), theSteps, true));
    ExpectLots(LotsOf(theSteps, A), {{100, 1, false}, {100, 0, false}});
    EXPECT_TRUE(theMOE->IsLotSplit());
}

} // namespace
