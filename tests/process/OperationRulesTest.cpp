// Which operations a save accepts and which it refuses, with the message of
// the first rule broken; a refused operation writes no row.
#include "OperationFixture.h"

#include "DefaultSetups.h"
#include "QualTeamListLink.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

// Declared ahead because the two types need each other: the case has a function that takes the
// test, and the test's base class is built on the case.
class OperationRulesTest;

// One operation type, one change to an otherwise valid operation, and the message expected from
// the save.
struct OperationRuleCase {
    const char* itsNameP;
    std::int32_t itsOprType;
    // Gets the test as well as the operation, since adding a team or a setup goes through the
    // helpers of the fixture.
    void (*itsChangeP)(OperationRulesTest& prmTest, BROperation& prmOperation);
    int itsMessage; // 0: saved
    // The value for MOD_TeamCapacity. Left out in most cases, which keeps the parameter as it is;
    // the two cases about capacities of the teams' own set it to 1.
    int itsTeamCapacityParam = 0;
};

// Lets GoogleTest show a failed case by its name instead of by the bytes of the struct.
void PrintTo(const OperationRuleCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// The helpers are public because the lambdas of the cases call them from outside the class.
class OperationRulesTest : public OperationTest, public ::testing::WithParamInterface<OperationRuleCase> {
public:
    // A failed assertion leaves just this helper. The test itself goes on to the post, with the
    // failure already recorded.
    void AddTeam(BROperation& prmOperation, std::int32_t prmTeamID, std::int32_t prmRateQty,
                 std::int32_t prmRateDuration, std::int32_t prmFixedDuration = 0, std::int32_t prmCapacity = 1)
    {
        ASSERT_TRUE(prmOperation.BRVectorAddElement(
            "QualTeamList", NewTeamLink(prmTeamID, prmRateQty, prmRateDuration, prmFixedDuration, prmCapacity)));
    }
    void AddSetup(BROperation& prmOperation, std::int32_t prmSetupID)
    {
        ASSERT_TRUE(prmOperation.BRVectorAddElement("DefaultSetupsList", NewDefaultSetup(prmSetupID)));
    }
};

// Short names for the case lists. The lambdas there are not members of the fixture, so they could
// reach its constants just by the qualified name.
constexpr std::int32_t STANDARD = BROperation::OPR_STANDARD;
constexpr std::int32_t DURATION = BROperation::OPR_DURATION;
constexpr std::int32_t BATCHING = BROperation::OPR_SYNCH_BATCHING;
constexpr std::int32_t HANDS_TEAM = OperationTest::HANDS;
constexpr std::int32_t OVENS_TEAM = OperationTest::OVENS;
constexpr std::int32_t RED_SETUP = OperationTest::RED;
constexpr std::int32_t BLUE_SETUP = OperationTest::BLUE;
constexpr std::int32_t LARGE_SETUP = OperationTest::LARGE;

// Every case starts from the valid operation of NewOperation, applies its change and posts.
// Because the start is valid, a refusal can be put down to the change, and the message number
// tells which rule caught it.
TEST_P(OperationRulesTest, AnOperationIsSavedOrRefusedWithItsMessage)
{
    const OperationRuleCase& theCase = GetParam();
    // Set before the operation is built and posted. Cases with 0 rely on the parameter being 0
    // already, which TearDown restores after a test that set it.
    if (theCase.itsTeamCapacityParam != 0)
        SetSysParam(SysParamNumber("MOD_TeamCapacity"), theCase.itsTeamCapacityParam);
    MCEnvelope<BROperation> theOperationE = NewOperation("OPTRULE", theCase.itsOprType);
    theCase.itsChangeP(*this, *theOperationE.GetPtr());
    const bool thePosted = Posted(*theOperationE.GetPtr());
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*theOperationE.GetPtr());
        // The exact code and the count of 1 show that the save wrote the operation once.
        EXPECT_EQ(Count("M_OPERATION", "CODE = 'OPTRULE'"), "1\n");
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*theOperationE.GetPtr(), theCase.itsMessage)) << ErrorText(*theOperationE.GetPtr());
    // Searches by the prefix, as a case may have changed the code: "OPT,1" would be missed by a
    // search for OPTRULE.
    EXPECT_EQ(Count("M_OPERATION", "CODE LIKE 'OPT%'"), "0\n");
    // Looks for the links by team, since without an operation row there is no operation id to
    // search by. Links written before the refusal would be found here.
    EXPECT_EQ(Count("M_QUALTEAMLIST", "QUALIFIEDTEAMID BETWEEN 743001 AND 743003"), "0\n");
}

// Opens a lambda whose body is the block that follows in each case, with t for the test and o for
// the operation. Many bodies use just one of the two and some are empty, hence the unused marks.
// It captures nothing, so it converts to the function pointer in the case.
#define CHANGE []([[maybe_unused]] OperationRulesTest & t, [[maybe_unused]] BROperation & o)

// Values the record itself must not hold, whatever the teams are. Flags are tried on both sides of
// 0 and 1, with 2 and with -1. In LotsBothWays neither value is out of range: 3 lots and 10 for
// each lot are refused because the two ways of splitting are given together.
INSTANTIATE_TEST_SUITE_P(
    RefusedRanges, OperationRulesTest,
    ::testing::Values(
        OperationRuleCase{"OprTypeOutOfRange", STANDARD, CHANGE { o.Record().OprType = 3; }, 213021},
        OperationRuleCase{"DelayTypeOutOfRange", STANDARD, CHANGE { o.Record().DelayType = 4; }, 213022},
        OperationRuleCase{"SaveSetupNotAFlag", STANDARD, CHANGE { o.Record().SaveSetup = 2; }, 213023},
        OperationRuleCase{"CycleTypeRateNotAFlag", STANDARD, CHANGE { o.Record().CycleTypeRate = -1; }, 213024},
        OperationRuleCase{"CountPointNotAFlag", STANDARD, CHANGE { o.Record().CountPoint = 2; }, 207073},
        OperationRuleCase{"NegativeQtyEachLot", STANDARD, CHANGE { o.Record().QtyEachLot = -1; }, 213026},
        OperationRuleCase{"NoLots", STANDARD, CHANGE { o.Record().NumberOfLots = 0; }, 213027},
        OperationRuleCase{"LotsBothWays", STANDARD,
                          CHANGE {
                              o.Record().NumberOfLots = 3;
                              o.Record().QtyEachLot = 10;
                          },
                          213028},
        OperationRuleCase{"NoCode", STANDARD, CHANGE { o.Record().Code[0] = '\0'; }, 100019},
        OperationRuleCase{"CodeWithAComma", STANDARD, CHANGE { std::strcpy(o.Record().Code, "OPT,1"); }, 100021},
        OperationRuleCase{"NegativePerishability", STANDARD, CHANGE { o.Record().PerishBetweenOpr = -1; }, 212005}),
    [](const ::testing::TestParamInfo<OperationRuleCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

// Times, transfer lots, parallel teams and rejects, tried against the type that uses them. A rate
// with a quantity of 10 but no duration gets the same message as no rate at all.
// BatchingWithoutTeam removes element 0, the PRESSERS link that NewOperation added and the sole
// one there. A transfer percentage needs a lot quantity above 0 and up to 100: 101 is refused here
// and 100 is among the saved cases.
INSTANTIATE_TEST_SUITE_P(
    RefusedTimes, OperationRulesTest,
    ::testing::Values(
        OperationRuleCase{"RateQtyWithoutDuration", STANDARD, CHANGE { o.Record().StdRateDuration = 0; }, 213002},
        OperationRuleCase{"StandardWithoutRateOrTeam", STANDARD,
                          CHANGE {
                              o.Record().StdRateQty = 0;
                              o.Record().StdRateDuration = 0;
                          },
                          213002},
        OperationRuleCase{"DurationWithoutFixedDuration", DURATION, CHANGE { o.Record().FixedDuration = 0; }, 213013},
        OperationRuleCase{"BatchingWithoutTeam", BATCHING,
                          CHANGE { ASSERT_TRUE(o.BRVectorDeleteElement("QualTeamList", 0)); }, 213004},
        OperationRuleCase{"BatchingTransferLotOfTwo", BATCHING, CHANGE { o.Record().TransferLotQty = 2; }, 213005},
        OperationRuleCase{"BatchingWithoutCapacity", BATCHING, CHANGE { o.Record().CapacityUsed = 0; }, 213015},
        OperationRuleCase{"TransferPercentageNotAFlag", STANDARD, CHANGE { o.Record().TransferPercentage = 2; },
                          213039},
        OperationRuleCase{"TransferPercentageOfNothing", STANDARD,
                          CHANGE { o.Record().TransferPercentage = 1; }, 213040},
        OperationRuleCase{"TransferPercentageAbove100", STANDARD,
                          CHANGE {
                              o.Record().TransferPercentage = 1;
                              o.Record().TransferLotQty = 101;
                          },
                          213040},
        OperationRuleCase{"DurationWithParallelTeams", DURATION, CHANGE { o.Record().MaxPrllWorkTeam = 2; }, 213007},
        OperationRuleCase{"NoParallelTeam", STANDARD, CHANGE { o.Record().MaxPrllWorkTeam = 0; }, 213009},
        OperationRuleCase{"NoTeamMinimum", STANDARD, CHANGE { o.Record().WorkTeamMinQty = 0; }, 213010},
        OperationRuleCase{"NoTeamLotSize", STANDARD, CHANGE { o.Record().WorkTeamLotSize = 0; }, 213011},
        OperationRuleCase{"RejectMultiplierBelowOne", STANDARD, CHANGE { o.Record().RejectMultiplier = 0.99; },
                          213012},
        OperationRuleCase{"NegativeRejectConstant", STANDARD, CHANGE { o.Record().RejectConstant = -0.01; }, 213042}),
    [](const ::testing::TestParamInfo<OperationRuleCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

// Each list breaks a single rule. TeamTwice has different rates, 1 and 2 in 60 seconds, so the
// team alone makes the duplicate. HANDS in a batching operation has the times of PRESSERS, 4 in
// 600, which leaves the lacking machine as the reason. OVENS with 900 seconds differs from the 600
// of PRESSERS and is refused; with the parameter at 1 the times may differ, and the capacity of -1
// is what is refused. RED twice is also two setups of one class, yet it is reported as a
// duplicate. Id 743999 has no row in the fixture.
INSTANTIATE_TEST_SUITE_P(
    RefusedLists, OperationRulesTest,
    ::testing::Values(
        OperationRuleCase{"TeamTwice", STANDARD,
                          CHANGE {
                              t.AddTeam(o, HANDS_TEAM, 1, 60);
                              t.AddTeam(o, HANDS_TEAM, 2, 60);
                          },
                          213001},
        OperationRuleCase{"TeamMissing", STANDARD, CHANGE { t.AddTeam(o, 743999, 1, 60); }, 213019},
        OperationRuleCase{"StandardTeamWithoutRateQty", STANDARD, CHANGE { t.AddTeam(o, HANDS_TEAM, 0, 60); }, 213017},
        OperationRuleCase{"StandardTeamWithoutRateDuration", STANDARD, CHANGE { t.AddTeam(o, HANDS_TEAM, 5, 0); },
                          213016},
        OperationRuleCase{"DurationTeamWithoutFixedDuration", DURATION, CHANGE { t.AddTeam(o, HANDS_TEAM, 5, 60); },
                          213014},
        OperationRuleCase{"BatchingTeamWithoutMachine", BATCHING, CHANGE { t.AddTeam(o, HANDS_TEAM, 4, 600); },
                          214009},
        OperationRuleCase{"BatchingTeamsOfOtherTimes", BATCHING, CHANGE { t.AddTeam(o, OVENS_TEAM, 4, 900); },
                          213020},
        OperationRuleCase{"BatchingTeamWithoutOwnCapacity", BATCHING,
                          CHANGE { t.AddTeam(o, OVENS_TEAM, 4, 900, 0, -1); }, 213049, 1},
        OperationRuleCase{"BatchingSavingSetups", BATCHING, CHANGE { o.Record().SaveSetup = 1; }, 213050},
        OperationRuleCase{"SetupTwice", STANDARD,
                          CHANGE {
                              t.AddSetup(o, RED_SETUP);
                              t.AddSetup(o, RED_SETUP);
                          },
                          219031},
        OperationRuleCase{"TwoSetupsOfOneClass", STANDARD,
                          CHANGE {
                              t.AddSetup(o, RED_SETUP);
                              t.AddSetup(o, BLUE_SETUP);
                          },
                          219032},
        // The setup is loaded before its row is looked for.
        OperationRuleCase{"SetupMissing", STANDARD, CHANGE { t.AddSetup(o, 743999); }, 100087}),
    [](const ::testing::TestParamInfo<OperationRuleCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

INSTANTIATE_TEST_SUITE_P(
    Saved, OperationRulesTest,
    ::testing::Values(
        OperationRuleCase{"Standard", STANDARD, CHANGE {}, 0},
        OperationRuleCase{"Duration", DURATION, CHANGE {}, 0},
        OperationRuleCase{"Batching", BATCHING, CHANGE {}, 0},
        OperationRuleCase{"StandardByItsTeamAlone", STANDARD,
                          CHANGE {
                              o.Record().StdRateQty = 0;
                              o.Record().StdRateDuration = 0;
                              t.AddTeam(o, HANDS_TEAM, 5, 60);
                          },
                          0},
        OperationRuleCase{"DurationByItsTeamAlone", DURATION,
                          CHANGE {
                              o.Record().FixedDuration = 0;
                              t.AddTeam(o, HANDS_TEAM, 0, 0, 120);
                          },
                          0},
        OperationRuleCase{"BatchingTeamsOfTheSameTimes", BATCHING, CHANGE { t.AddTeam(o, OVENS_TEAM, 4, 600); }, 0},
        OperationRuleCase{"BatchingTeamsWithCapacitiesOfTheirOwn", BATCHING,
                          CHANGE { t.AddTeam(o, OVENS_TEAM, 4, 900, 0, 3); }, 0, 1},
        OperationRuleCase{"RejectMultiplierWithinTheTolerance", STANDARD,
                          CHANGE { o.Record().RejectMultiplier = 0.9999995; }, 0},
        OperationRuleCase{"RejectConstantWithinTheTolerance", STANDARD,
                          CHANGE { o.Record().RejectConstant = -0.0000005; }, 0},
        OperationRuleCase{"TransferPercentageOf100", STANDARD,
                          CHANGE {
                              o.Record().TransferPercentage = 1;
                              o.Record().TransferLotQty = 100;
                          },
                          0},
        OperationRuleCase{"SetupsOfTwoClasses", STANDARD,
                          CHANGE {
                              t.AddSetup(o, RED_SETUP);
                              t.AddSetup(o, LARGE_SETUP);
                          },
                          0}),
    [](const ::testing::TestParamInfo<OperationRuleCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

#undef CHANGE

} // namespace
