/*
 * Checks how MCDouble treats magnitudes below its tolerance: stores turn them into 0, and
 * comparisons take values that close together as equal. The started flag and the tolerance are
 * static and shared by all tests in the process, so the fixture sets both before a test and puts
 * them back after it. Results are read through Stored as plain doubles, which makes EXPECT_EQ
 * exact instead of subject to the tolerance being tested.
 */
#include "MCOREdouble.h"
#include "MCOREexception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace {

// The library as its entry leaves it: started, with the default tolerance.
class StartedDouble : public ::testing::Test {
protected:
    void SetUp() override
    {
        MCDouble::SetStarted(true);
        MCDouble::SetTolerance(1e-06);
    }
    // Restores the state that StartsUnstartedWithTheDefaultTolerance expects, so that test does
    // not depend on the order of the tests.
    void TearDown() override
    {
        MCDouble::SetStarted(false);
        MCDouble::SetTolerance(1e-06);
    }
};

double Stored(const MCDouble& prmValue)
{
    return static_cast<double>(prmValue);
}

} // namespace

TEST(Double, StartsUnstartedWithTheDefaultTolerance)
{
    EXPECT_FALSE(MCDouble::IsStarted());
    EXPECT_EQ(MCDouble::GetTolerance(), 1e-06);
}

TEST(Double, NothingIsSnappedBeforeTheLibraryStarts)
{
    EXPECT_EQ(Stored(MCDouble(5e-07)), 5e-07);
    // Stored while snapping is off, so it still holds 5e-07 when the library starts below.
    const MCDouble small(5e-07);
    MCDouble::SetStarted(true);
    // A copy is a store: it snaps once the library has started.
    EXPECT_EQ(Stored(MCDouble(small)), 0.0);
    // This test does not use the fixture, so it has to reset the flag itself.
    MCDouble::SetStarted(false);
}

TEST_F(StartedDouble, StoresSnapMagnitudesBelowTheTolerance)
{
    struct Case {
        double given;
        double stored;
    };
    // The tolerance itself is the first magnitude kept: 1e-06 stays, 9.99e-07 becomes 0.
    for (const Case& c : {Case{5e-07, 0.0}, Case{-5e-07, 0.0}, Case{1e-06, 1e-06}, Case{-1e-06, -1e-06},
                          Case{9.99e-07, 0.0}, Case{2.5, 2.5}, Case{-0.0, 0.0}}) {
        const double stored = Stored(MCDouble(c.given));
        EXPECT_EQ(stored, c.stored) << c.given;
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs a check of its own.
        EXPECT_FALSE(std::signbit(stored) && c.stored == 0.0) << "snapped to -0.0 from " << c.given;
    }
}

TEST_F(StartedDouble, AssignmentAndNormalizeSnap)
{
    MCDouble value(1.0);
    value = 3e-07;
    EXPECT_EQ(Stored(value), 0.0);
    value = MCDouble(2.0);
    EXPECT_EQ(Stored(value), 2.0);
    // Stopping the library lets 4e-07 be stored unsnapped, which leaves Normalize something to do.
    MCDouble::SetStarted(false);
    MCDouble kept(4e-07);
    MCDouble::SetStarted(true);
    kept.Normalize();
    EXPECT_EQ(Stored(kept), 0.0);
}

TEST_F(StartedDouble, ComparisonsAllowForTheTolerance)
{
    const MCDouble one(1.0);
    // 1.0000005 is 5e-07 away, within the tolerance, and counts as equal; 1.000002 is 2e-06 away
    // and counts as different.
    EXPECT_TRUE(one == MCDouble(1.0000005));
    EXPECT_TRUE(one < MCDouble(1.000002));
    EXPECT_FALSE(one < MCDouble(1.0000005));
    EXPECT_TRUE(one >= MCDouble(1.0000005));
    EXPECT_FALSE(one >= MCDouble(1.000002));
    EXPECT_TRUE(MCDouble(1.000002) > one);
    EXPECT_FALSE(MCDouble(1.0000005) > one);
    EXPECT_TRUE(MCDouble(1.0000005) <= one);
    EXPECT_FALSE(MCDouble(1.000002) <= one);
    EXPECT_FALSE(one != MCDouble(1.0000005));
    EXPECT_TRUE(one != MCDouble(1.000002));
}

TEST_F(StartedDouble, MixedComparisonsUseTheToleranceToo)
{
    const MCDouble one(1.0);
    EXPECT_TRUE(one == 1.0000005);
    EXPECT_TRUE(1.0000005 == one);
    EXPECT_FALSE(one != 1.0000005);
    EXPECT_FALSE(one < 1.0000005);
    EXPECT_FALSE(1.0000005 > one);
    EXPECT_TRUE(one <= 1);
    EXPECT_TRUE(one >= 1);
    EXPECT_TRUE(0 < one);
    EXPECT_TRUE(MCDouble(-2e-06) < 0);
}

TEST_F(StartedDouble, ArithmeticResultsAreSnapped)
{
    EXPECT_EQ(Stored(MCDouble(1.0000004) - MCDouble(1.0)), 0.0);
    EXPECT_EQ(Stored(MCDouble(1.0000004) - 1.0), 0.0);
    EXPECT_EQ(Stored(1.0 - MCDouble(1.0000004)), 0.0);
    // Both factors are large enough to be stored unchanged, but their product of 5e-07 is snapped.
    EXPECT_EQ(Stored(MCDouble(0.001) * MCDouble(0.0005)), 0.0);
    EXPECT_EQ(Stored(MCDouble(3e-07) + 4e-07), 0.0);
    EXPECT_EQ(Stored(MCDouble(2.0) + MCDouble(0.5)), 2.5);
    EXPECT_EQ(Stored(MCDouble(6.0) * 2), 12.0);
    EXPECT_EQ(Stored(MCDouble(1e-05) / 100), 0.0);
    EXPECT_EQ(Stored(MCDouble(7.0) / MCDouble(2.0)), 3.5);
    EXPECT_EQ(Stored(-MCDouble(2.5)), -2.5);
    MCDouble total(1.0);
    total += 0.5;
    // Leaves 1.5 - 1.4999996 = 4e-07, which is below the tolerance.
    total -= 1.4999996;
    EXPECT_EQ(Stored(total), 0.0);
    total = 3.0;
    total *= 2.0;
    total /= 4.0;
    EXPECT_EQ(Stored(total), 1.5);
}

TEST_F(StartedDouble, DivisionByZeroFailsTheAssertion)
{
    EXPECT_THAT([] { return MCDouble(1.0) / MCDouble(0.0); },
                ThrowsMessage<MCException>(HasSubstr("prmDivisor != 0")));
    // The divisor is snapped to 0 when it is stored.
    EXPECT_THAT([] { return MCDouble(1.0) / MCDouble(5e-07); },
                ThrowsMessage<MCException>(HasSubstr("prmDivisor != 0")));
    MCDouble value(1.0);
    EXPECT_THROW(value /= 0.0, MCException);
    // The assertion fails before the value is changed, so it still holds 1.0.
    EXPECT_EQ(Stored(value), 1.0);
}

TEST_F(StartedDouble, AChangedToleranceHoldsForLaterStoresAndComparisons)
{
    const MCDouble before(0.0004);
    MCDouble::SetTolerance(1e-03);
    // A new tolerance does not touch values already stored, and reading one does not snap it.
    EXPECT_EQ(Stored(before), 0.0004);
    EXPECT_EQ(Stored(MCDouble(0.0004)), 0.0);
    // Both values exceed 1e-03 and are stored unchanged, but they differ by only 0.0003 and so
    // compare as equal.
    EXPECT_TRUE(MCDouble(0.0015) == MCDouble(0.0012));
    EXPECT_FALSE(MCDouble(0.0012) < MCDouble(0.0015));
}
