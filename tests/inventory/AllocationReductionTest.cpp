// How the allocations of a transaction shrink: in the order of their
// counterparts' dates, earliest or latest first, those held in the session
// and those stored alike; and a to-deliver newly covered by stock giving up
// its temporary allocations before its firm ones.
#include "AllocationFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

namespace {

// The three counterparts of the reduced transaction, by their day of March.
constexpr std::array<int, 3> theCounterpartDays = {3, 1, 5};
constexpr double PEG_QTY = 5.0;

enum class Side { DEMAND, SUPPLY };

struct ReductionCase {
    const char* itsNameP;
    int itsKind;
    Side itsSide;
    int itsMode;
    double itsQty;
    // Per counterpart, in the order of theCounterpartDays: whether its
    // allocation is held in the session only when the reduction runs.
    std::array<bool, 3> itsHeldInSession;
    // Per counterpart: the allocation's quantity afterwards, GONE when deleted.
    std::array<double, 3> itsExpected;
};

void PrintTo(const ReductionCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

constexpr double GONE = AllocationTest::GONE;
constexpr int FIRM = BRTransaction::FIRM_ALLOCATIONS;
constexpr int TEMP = BRTransaction::TEMP_ALLOCATIONS;
constexpr int EARLIEST = BRTransaction::EARLIEST_FIRST;
constexpr int LATEST = BRTransaction::LATEST_FIRST;

const ReductionCase theReductionCases[] = {
    {"FirmOfDemandEarliestFirst", FIRM, Side::DEMAND, EARLIEST, 7, {true, true, false}, {3, GONE, 5}},
    {"FirmOfDemandLatestFirst", FIRM, Side::DEMAND, LATEST, 7, {false, true, false}, {3, 5, GONE}},
    {"TempOfDemandEarliestFirst", TEMP, Side::DEMAND, EARLIEST, 7, {false, false, true}, {3, GONE, 5}},
    {"TempOfDemandLatestFirst", TEMP, Side::DEMAND, LATEST, 7, {true, false, true}, {3, 5, GONE}},
    {"FirmOfSupplyEarliestFirst", FIRM, Side::SUPPLY, EARLIEST, 12, {false, true, true}, {GONE, GONE, 3}},
    {"TempOfSupplyLatestFirst", TEMP, Side::SUPPLY, LATEST, 12, {true, false, false}, {GONE, 3, GONE}},
    {"MoreThanAllDeletesAll", FIRM, Side::DEMAND, LATEST, 40, {true, false, true}, {GONE, GONE, GONE}},
    {"WithinToleranceOfOneDeletesIt", TEMP, Side::DEMAND, EARLIEST, 5.0000004, {false, true, false}, {5, GONE, 5}},
};

// What an allocation's counterpart still holds of it.
double Left(double prmExpected)
{
    return prmExpected == GONE ? 0.0 : prmExpected;
}

class AllocationReductionTest : public AllocationTest, public ::testing::WithParamInterface<ReductionCase> {
protected:
    // The reduced transaction, pegged to three counterparts of distinct dates.
    struct Pegs {
        MCEnvelope<BRTransaction> itsReducedE;
        std::vector<MCEnvelope<BRTransaction>> itsCounterparts;
    };

    Pegs MakeTransactions(Side prmSide)
    {
        const bool theIsDemand = prmSide == Side::DEMAND;
        Pegs thePegs{Planned(theIsDemand ? BRTransaction::TRN_TO_DELIVER : BRTransaction::TRN_TO_RECEIVE, 20), {}};
        for (const int theDay : theCounterpartDays)
            thePegs.itsCounterparts.push_back(Planned(
                theIsDemand ? BRTransaction::TRN_TO_RECEIVE : BRTransaction::TRN_TO_DELIVER, 10, theDay));
        return thePegs;
    }

    // prmNew makes an allocation of PEG_QTY from a production to a consumption.
    template <class New>
    auto NewPegs(const Pegs& prmPegs, Side prmSide, New prmNew)
    {
        std::vector<decltype(prmNew(prmPegs.itsReducedE, prmPegs.itsReducedE))> theAllocations;
        for (const MCEnvelope<BRTransaction>& theCounterpartE : prmPegs.itsCounterparts)
            theAllocations.push_back(prmSide == Side::DEMAND ? prmNew(theCounterpartE, prmPegs.itsReducedE)
                                                             : prmNew(prmPegs.itsReducedE, theCounterpartE));
        return theAllocations;
    }

    // The stored allocations are committed first; the others are posted in
    // the scope of the reduction, which then commits.
    template <class A>
    void Reduce(const ReductionCase& prmCase, const Pegs& prmPegs, const std::vector<MCEnvelope<A>>& prmAllocations)
    {
        for (std::size_t theIndex = 0; theIndex < prmAllocations.size(); ++theIndex)
            if (!prmCase.itsHeldInSession[theIndex])
                PostAllocation(prmAllocations[theIndex]);
        DBTransaction theScope(Session());
        for (std::size_t theIndex = 0; theIndex < prmAllocations.size(); ++theIndex) {
            if (prmCase.itsHeldInSession[theIndex]) {
                prmAllocations[theIndex]->InternalPost(false, 0);
                ASSERT_FALSE(prmAllocations[theIndex]->ExistsInDB());
            }
        }
        const MCEnvelope<BRTransaction>& theReducedE = prmPegs.itsReducedE;
        theReducedE->DecreaseAllocation(prmCase.itsKind, prmCase.itsMode, prmCase.itsQty, theReducedE->GetID());
        ASSERT_TRUE(theScope.Commit());
    }

    template <class A>
    void ExpectRemaining(const ReductionCase& prmCase, const Pegs& prmPegs,
                         const std::vector<MCEnvelope<A>>& prmAllocations, const char* prmCounterP)
    {
        double theTotal = 0.0;
        for (std::size_t theIndex = 0; theIndex < prmAllocations.size(); ++theIndex) {
            const double theExpected = prmCase.itsExpected[theIndex];
            EXPECT_DOUBLE_EQ(StoredQty(prmAllocations[theIndex]), theExpected)
                << "the counterpart of March " << theCounterpartDays[theIndex];
            const double theLeft = Left(theExpected);
            EXPECT_DOUBLE_EQ(StoredTrnQty(prmPegs.itsCounterparts[theIndex], prmCounterP), theLeft);
            theTotal += theLeft;
        }
        EXPECT_DOUBLE_EQ(StoredTrnQty(prmPegs.itsReducedE, prmCounterP), theTotal);
    }
};

TEST_P(AllocationReductionTest, AllocationsShrinkInTheOrderOfTheirCounterpartsDates)
{
    const ReductionCase& theCase = GetParam();
    const Pegs thePegs = MakeTransactions(theCase.itsSide);
    if (theCase.itsKind == FIRM) {
        const auto theAllocations = NewPegs(thePegs, theCase.itsSide, [this](const auto& prmProductionE, const auto& prmConsumptionE) {
            return NewFirm(prmProductionE, prmConsumptionE, PEG_QTY);
        });
        Reduce(theCase, thePegs, theAllocations);
        ExpectRemaining(theCase, thePegs, theAllocations, "FIRMALLOCATIONQTY");
    } else {
        const auto theAllocations = NewPegs(thePegs, theCase.itsSide, [this](const auto& prmProductionE, const auto& prmConsumptionE) {
            return NewTemp(prmProductionE, prmConsumptionE, PEG_QTY);
        });
        Reduce(theCase, thePegs, theAllocations);
        ExpectRemaining(theCase, thePegs, theAllocations, "TEMPALLOCATIONQTY");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AllocationReductionTest, ::testing::ValuesIn(theReductionCases),
                         [](const ::testing::TestParamInfo<ReductionCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// A to-deliver whose InvFirmAllocQty grew gives the growth up from its
// temporary allocations, those held in the session first, then from its firm
// ones. (A firm allocation made after them would supersede the temporary
// ones: the firm one is stored first.)
struct GrowthCase {
    const char* itsNameP;
    double itsGrowth;
    // Temporary allocations of 3 (stored) and 2 (held), afterwards.
    std::array<double, 2> itsTemp;
    // The firm allocation of 4 afterwards.
    double itsFirm;
};

void PrintTo(const GrowthCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

const GrowthCase theGrowthCases[] = {
    {"WithinTheHeldTemporary", 1.5, {3, 0.5}, 4},
    {"AcrossTheTemporaries", 4, {1, GONE}, 4},
    {"IntoTheFirmOne", 7, {GONE, GONE}, 2},
    {"MoreThanAllNeverBelowZero", 30, {GONE, GONE}, GONE},
};

class AllocationGrowthTest : public AllocationTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(AllocationGrowthTest, TemporaryAllocationsGoBeforeTheFirmOne)
{
    const GrowthCase& theCase = GetParam();
    const MCEnvelope<BRTransaction> theDemandE = Planned(BRTransaction::TRN_TO_DELIVER, 20);
    const MCEnvelope<BRTransaction> theSupplyE = Planned(BRTransaction::TRN_TO_RECEIVE, 30);
    const MCEnvelope<BRFirmAllocation> theFirmE = NewFirm(theSupplyE, theDemandE, 4);
    const std::array<MCEnvelope<BRTempAllocation>, 2> theTemps = {NewTemp(theSupplyE, theDemandE, 3),
                                                                  NewTemp(theSupplyE, theDemandE, 2)};
    PostAllocation(theFirmE);
    PostAllocation(theTemps[0]);
    DBTransaction theScope(Session());
    theTemps[1]->InternalPost(false, 0);
    theDemandE->TakeInvFirmAllocGrowthOffAllocations(theCase.itsGrowth);
    ASSERT_TRUE(theScope.Commit());

    EXPECT_DOUBLE_EQ(StoredQty(theTemps[0]), theCase.itsTemp[0]);
    EXPECT_DOUBLE_EQ(StoredQty(theTemps[1]), theCase.itsTemp[1]);
    EXPECT_DOUBLE_EQ(StoredQty(theFirmE), theCase.itsFirm);
    const double theTemp = Left(theCase.itsTemp[0]) + Left(theCase.itsTemp[1]);
    for (const MCEnvelope<BRTransaction>& theTransactionE : {theDemandE, theSupplyE}) {
        EXPECT_DOUBLE_EQ(StoredTrnQty(theTransactionE, "TEMPALLOCATIONQTY"), theTemp);
        EXPECT_DOUBLE_EQ(StoredTrnQty(theTransactionE, "FIRMALLOCATIONQTY"), Left(theCase.itsFirm));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AllocationGrowthTest, ::testing::ValuesIn(theGrowthCases),
                         [](const ::testing::TestParamInfo<GrowthCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

} // namespace
