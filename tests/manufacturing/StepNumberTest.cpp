// Step numbers along an MO's routing: predecessors first by the increment of
// parameter 55, numbers already given kept and skipped, a loop in the links
// ended; a free number between two steps; and an increment below 1 refused.
#include "MONavigationFixture.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Steps are listed by block, with 0 for a number still to be given. itsNumbers holds the expected
// numbers in the order of itsSteps, not along the routing: for StraightInAnyOrder the list is 3,
// 1, 2, so block 1's 10 stands second.
struct NumberingCase {
    const char* itsNameP;
    Pairs itsSteps; // block, number given
    Pairs itsLinks; // predecessor, successor
    std::vector<std::int32_t> itsNumbers;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberingCase; a failure then shows the case's name.
void PrintTo(const NumberingCase& prmCase, std::ostream* prmOutP)
{
    *prmOutP << prmCase.itsNameP;
}

class StepNumberingTest : public MONavigationTest, public testing::WithParamInterface<NumberingCase> {};

TEST_P(StepNumberingTest, NumbersTheStepsAlongTheRouting)
{
    // AssignStepNumber writes into this list, so it needs a name of its own to be read back.
    BRMO::StepList theSteps = Steps(GetParam().itsSteps);
    itsMOE->AssignStepNumber(theSteps, Links(GetParam().itsLinks));
    EXPECT_EQ(Numbers(theSteps), GetParam().itsNumbers);
}

// The expected numbers fit a walk back from each step without a successor, in list order,
// numbering predecessors first. TwoEnds starts at block 3: 1 gets 10, 3 gets 20, then 2 gets 30.
// With 10 and 30 given, blocks 1 and 3 get 20 and 40. A loop that leads on to an end is still
// numbered, but one without an end offers no start and stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Routings, StepNumberingTest,
    testing::Values(
        NumberingCase{"Empty", {}, {}, {}},
        NumberingCase{"StraightInAnyOrder", {{3, 0}, {1, 0}, {2, 0}}, {{1, 2}, {2, 3}}, {30, 10, 20}},
        NumberingCase{"BranchesJoin", {{4, 0}, {3, 0}, {2, 0}, {1, 0}}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}},
                      {40, 30, 20, 10}},
        NumberingCase{"TwoEnds", {{3, 0}, {2, 0}, {1, 0}}, {{1, 2}, {1, 3}}, {20, 30, 10}},
        NumberingCase{"LotsOfOneBlock", {{1, 0}, {2, 0}, {2, 0}, {3, 0}}, {{1, 2}, {2, 3}}, {10, 20, 30, 40}},
        NumberingCase{"GivenNumbersKeptAndSkipped", {{9, 10}, {1, 0}, {2, 30}, {3, 0}}, {{1, 3}}, {10, 20, 30, 40}},
        NumberingCase{"LoopInTheLinksEnds", {{1, 0}, {2, 0}, {3, 0}}, {{1, 2}, {2, 1}, {2, 3}}, {10, 20, 30}},
        NumberingCase{"LoopWithoutEndStaysUnnumbered", {{1, 0}, {2, 0}}, {{1, 2}, {2, 1}}, {0, 0}}),
    [](const testing::TestParamInfo<NumberingCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

TEST_F(MONavigationTest, TheIncrementOfTheParameterIsUsed)
{
    SetSysParam(SysParamNumber("MOD_StepIncrement"), 5);
    BRMO::StepList theSteps = Steps({{2, 0}, {1, 0}});
    itsMOE->AssignStepNumber(theSteps, Links({{1, 2}}));
    EXPECT_EQ(Numbers(theSteps), (std::vector<std::int32_t>{10, 5}));
}

TEST_F(MONavigationTest, TheHighestNumberIsCutToAMultipleOfTheIncrement)
{
    EXPECT_EQ(itsMOE->GetHighestStepNumber({}), 0);
    EXPECT_EQ(itsMOE->GetHighestStepNumber(Steps({{1, -20}, {2, 0}})), 0);
    // The highest is 37, wherever it stands in the list, and is cut to 37 / 10 * 10 = 30.
    EXPECT_EQ(itsMOE->GetHighestStepNumber(Steps({{1, 20}, {2, 37}, {3, 5}})), 30);
}

TEST_F(MONavigationTest, AnIncrementBelowOneIsRefusedWithoutNumbering)
{
    for (const int theIncrement : {0, -10}) {
        SetSysParam(SysParamNumber("MOD_StepIncrement"), theIncrement);
        BRMO::StepList theSteps = Steps({{1, 0}, {2, 0}});
        const BRMO::LinkList theLinks = Links({{1, 2}});
        EXPECT_TRUE(HasMessage(BusinessError([&] { itsMOE->AssignStepNumber(theSteps, theLinks); }).c_str(), 210049))
            << theIncrement;
        // The refusal comes before any number is given, so the list is as it was.
        EXPECT_EQ(Numbers(theSteps), (std::vector<std::int32_t>{0, 0}));
        EXPECT_TRUE(HasMessage(BusinessError([&] { itsMOE->GetHighestStepNumber(theSteps); }).c_str(), 210049));
        // 10 and 12 have only 11 between them and it is used, so a new number has to be formed
        // with the increment.
        const BRMO::StepList theFull = Steps({{1, 10}, {2, 11}, {3, 12}});
        EXPECT_TRUE(HasMessage(BusinessError([&] { itsMOE->GetNewStepNumber(theFull, 10, 12); }).c_str(), 210049));
    }
}

TEST_F(MONavigationTest, ANumberIsReadFromTheLeadingDigitsOfABlockCode)
{
    // Reading stops at the first character that is no digit, so 7A3 gives 7, and a sign is no
    // digit, so -5 gives 0. INT_MAX still fits; one more gives 0 instead of a wrapped number.
    const std::pair<const char*, int> theCases[] = {
        {"0040-CUT", 40}, {"12", 12}, {"7A3", 7}, {"CUT10", 0}, {"", 0}, {"-5", 0}, {"2147483647", INT_MAX},
        {"2147483648", 0}, {"99999999999999999999999999999999999", 0},
    };
    for (const auto& [theCodeP, theNumber] : theCases)
        EXPECT_EQ(BRMO::CreateStepNumberFromOBCode(theCodeP), theNumber) << theCodeP;
    EXPECT_EQ(BRMO::CreateStepNumberFromOBCode(nullptr), 0);
}

TEST_F(MONavigationTest, DuplicateNumbersAreFound)
{
    EXPECT_TRUE(BRMO::ValidateStepNumber({}));
    EXPECT_TRUE(BRMO::ValidateStepNumber(Steps({{1, 10}, {2, 20}, {3, 30}})));
    // The two 10s are not neighbours in the list, so comparing adjacent steps would miss them.
    EXPECT_FALSE(BRMO::ValidateStepNumber(Steps({{1, 10}, {2, 20}, {3, 10}})));
}

struct NewNumberCase {
    std::vector<std::int32_t> itsUsed;
    int itsLower;
    int itsUpper;
    int itsNumber;
};

TEST_F(MONavigationTest, ANewNumberLiesBetweenItsNeighboursWhenThereIsRoom)
{
    // Whole increments above the lower neighbour come first: between 10 and 40 that is 20, then
    // 30. When they are used the middle, 25, is tried, then 24, 26 and 23. Without room, or with
    // the neighbours reversed, the number follows the highest: 37 is cut to 30 and gives 40.
    // INT_MAX - 20 plus 10 is the upper neighbour itself, so the middle, INT_MAX - 15, is taken.
    const NewNumberCase theCases[] = {
        {{10, 40}, 10, 40, 20},
        {{10, 20, 40}, 10, 40, 30},
        {{10, 20, 30, 40}, 10, 40, 25},
        {{10, 20, 25, 30, 40}, 10, 40, 24},
        {{10, 20, 24, 25, 30, 40}, 10, 40, 26},
        {{10, 20, 24, 25, 26, 30, 40}, 10, 40, 23},
        {{10, 11, 12}, 10, 12, 20},
        {{10, 37}, 10, 12, 11},
        {{10, 11, 37}, 10, 12, 40},
        {{40, 50}, 50, 40, 60},
        // Neighbours near the largest int, whose sums an int cannot hold.
        {{INT_MAX - 7, INT_MAX}, INT_MAX - 7, INT_MAX, INT_MAX - 4},
        {{INT_MAX - 20, INT_MAX - 10}, INT_MAX - 20, INT_MAX - 10, INT_MAX - 15},
    };
    for (const NewNumberCase& theCase : theCases) {
        Pairs theSteps;
        for (const std::int32_t theNumber : theCase.itsUsed)
            theSteps.emplace_back(theNumber, theNumber);
        EXPECT_EQ(itsMOE->GetNewStepNumber(Steps(theSteps), theCase.itsLower, theCase.itsUpper), theCase.itsNumber)
            << theCase.itsLower << ".." << theCase.itsUpper << " after " << testing::PrintToString(theCase.itsUsed);
    }
}

} // namespace

namespace {

// The blocks of the fixture's routing with codes that begin with a number or
// a letter, numbered from their codes when parameter 125 or 135 says so.
TEST_F(MONavigationTest, NumbersComeFromTheBlocksCodesWhenAParameterSaysSo)
{
    Rows("UPDATE M_OPERATIONBLOCK SET CODE = '0010-A' WHERE OPERATIONBLOCKID = 760001;"
         "UPDATE M_OPERATIONBLOCK SET CODE = 'B' WHERE OPERATIONBLOCKID = 760002;"
         "UPDATE M_OPERATIONBLOCK SET CODE = '30C' WHERE OPERATIONBLOCKID = 760003;"
         "UPDATE M_OPERATIONBLOCK SET CODE = '40' WHERE OPERATIONBLOCKID = 760004;"
         "UPDATE M_OPERATIONBLOCK SET CODE = '40-E' WHERE OPERATIONBLOCKID = 760005");
    for (const int theParam : {SysParamNumber("MOD_ZQVInterface"), SysParamNumber("MOD_StepNumberFromCode")}) {
        // Both are cleared first so that each parameter is shown to be enough alone.
        SetSysParam(SysParamNumber("MOD_ZQVInterface"), 0);
        SetSysParam(SysParamNumber("MOD_StepNumberFromCode"), 0);
        SetSysParam(theParam, 1);
        // A fresh list for each parameter, as numbers given in the first pass would be kept in the
        // second.
        BRMO::StepList theSteps = Steps({{A, 0}, {B, 0}, {C, 0}, {D, 0}, {E, 0}});
        itsMOE->AssignStepNumber(theSteps, Links(BLOCK_LINKS));
        // A's code gives 10, B has none and takes the increment, C's gives 30;
        // D and E both give 40, which only the callers' check refuses.
        EXPECT_EQ(Numbers(theSteps), (std::vector<std::int32_t>{10, 20, 30, 40, 40})) << theParam;
        EXPECT_FALSE(BRMO::ValidateStepNumber(theSteps));
    }
}

} // namespace
