// The decimal precision that a client sets or refreshes through orvane.h is a
// number of decimals that a double holds, so that the quantity tolerance stays
// a margin: neither nothing nor larger than every quantity.
#include "ApiTestSession.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int PRECISION = SysParamNumber("MOD_DecimalPrecision");

// The smallest and largest 32-bit numbers, precisions whose tolerance would
// be infinite or nothing, one decimal beyond either end, a number beyond 32
// bits, which reads as the largest, and texts that hold no number (which
// would read as 0 decimals, a tolerance of 1).
const char* const REFUSED_PRECISIONS[] = {"-2147483648", "-400", "-1",  "16", "400",
                                          "2147483647",  "99999999999", "abc", ""};

std::string Refusal(const std::string& prmValue)
{
    return "The decimal precision cannot be " + prmValue
           + ": it is a number of decimals from 0 to 15, the digits that a double holds.";
}

class DecimalPrecisionTest : public KindSessionTest {
protected:
    void TearDown() override
    {
        BRRefreshParameter(PRECISION, BR_PARAM_SYSTEM, "6");
        BRChangeDecimalPrecision();
        KindSessionTest::TearDown();
    }

    std::string StoredPrecision()
    {
        return Query("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = " + std::to_string(PRECISION) + ";");
    }
};

TEST_F(DecimalPrecisionTest, APrecisionThatNoDoubleHoldsIsNotSet)
{
    const ParameterByName thePrecision(itsSession, "MOD_DecimalPrecision");
    for (const char* theValueP : REFUSED_PRECISIONS) {
        SCOPED_TRACE(theValueP);
        EXPECT_EQ(thePrecision.Set(theValueP), BR_NOTHING_DONE);
        EXPECT_EQ(LastAPIError(), Refusal(theValueP));
        EXPECT_EQ(StoredPrecision(), "6\n");
    }
    for (const char* theValueP : {"0", "15"}) {
        EXPECT_EQ(thePrecision.Set(theValueP), BR_OK) << LastAPIError();
        EXPECT_EQ(StoredPrecision(), std::string(theValueP) + "\n");
    }
}

// A refused precision leaves the tolerance of the stored one, 1e-06.
TEST_F(DecimalPrecisionTest, APrecisionThatNoDoubleHoldsIsNotRefreshedAndLeavesTheTolerance)
{
    for (const char* theValueP : REFUSED_PRECISIONS) {
        SCOPED_TRACE(theValueP);
        EXPECT_EQ(BRRefreshParameter(PRECISION, BR_PARAM_SYSTEM, theValueP), BR_FAILED);
        EXPECT_EQ(LastAPIError(), Refusal(theValueP));
        EXPECT_EQ(BRChangeDecimalPrecision(), BR_OK);
        EXPECT_EQ(KeptQuantity(itsSession, 0.0004), 0.0004);
        EXPECT_EQ(KeptQuantity(itsSession, 0.0000004), 0.0);
    }
    EXPECT_EQ(BRRefreshParameter(PRECISION, BR_PARAM_SYSTEM, "3"), BR_OK);
    EXPECT_EQ(BRChangeDecimalPrecision(), BR_OK);
    EXPECT_EQ(KeptQuantity(itsSession, 0.0004), 0.0);
    EXPECT_EQ(KeptQuantity(itsSession, 0.004), 0.004);
}

} // namespace
