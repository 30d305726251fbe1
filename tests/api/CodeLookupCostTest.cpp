// A code look-up by a client (BRGetObjectHandleFromCode) costs time in
// proportion to the length of the code, however long the code is, on the
// program's database of the kind under test.
#include "ApiTestSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

class CodeLookupCostTest : public KindSessionTest {
protected:
    // The fastest of a few look-ups of an item under a code of that many
    // letters, which no item has: the runs that a loaded machine slows down
    // count for nothing.
    std::chrono::steady_clock::duration FastestLookUp(std::size_t prmLength)
    {
        const std::string theCode(prmLength, 'Q');
        auto theFastest = std::chrono::steady_clock::duration::max();
        for (int theRun = 0; theRun < 3; ++theRun) {
            const auto theStart = std::chrono::steady_clock::now();
            EXPECT_EQ(BRGetObjectHandleFromCode(itsSession, "Item", theCode.c_str()), 0) << LastAPIError();
            theFastest = std::min(theFastest, std::chrono::steady_clock::now() - theStart);
        }
        return theFastest;
    }
};

// Ten times the code costs about ten times the time; a cost that grew with
// the square of the length would make it a hundred times.
TEST_F(CodeLookupCostTest, TenTimesTheCodeCostsAboutTenTimesTheTime)
{
    FastestLookUp(1000);
    const auto theShort = FastestLookUp(56000);
    const auto theLong = FastestLookUp(560000);
    EXPECT_LT(theLong, 30 * theShort) << "56,000 letters: " << std::chrono::duration<double>(theShort).count()
                                      << " s, 560,000 letters: " << std::chrono::duration<double>(theLong).count()
                                      << " s";
}

} // namespace
