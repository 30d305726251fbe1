// A code look-up by a client (BRGetObjectHandleFromCode) costs time in
// proportion to the length of the code, however long the code is, on the
// program's database of the kind under test.
#include "ApiTestSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

namespace {

// The processor time that this thread has used. A loaded machine takes the
// processor away from a look-up that spans several time slices while one of
// a tenth of its length fits in one: measured on the clock, the ratio of the
// two grows with the load.
std::chrono::nanoseconds ThreadTime()
{
    timespec theTime{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &theTime);
    return std::chrono::seconds(theTime.tv_sec) + std::chrono::nanoseconds(theTime.tv_nsec);
}

class CodeLookupCostTest : public KindSessionTest {
protected:
    // The cheapest of a few look-ups of an item under a code of that many
    // letters, which no item has.
    std::chrono::nanoseconds CheapestLookUp(std::size_t prmLength)
    {
        const std::string theCode(prmLength, 'Q');
        auto theCheapest = std::chrono::nanoseconds::max();
        for (int theRun = 0; theRun < 3; ++theRun) {
            const auto theStart = ThreadTime();
            EXPECT_EQ(BRGetObjectHandleFromCode(itsSession, "Item", theCode.c_str()), 0) << LastAPIError();
            theCheapest = std::min(theCheapest, ThreadTime() - theStart);
        }
        return theCheapest;
    }
};

// Ten times the code costs about ten times the time; a cost that grew with
// the square of the length would make it a hundred times.
TEST_F(CodeLookupCostTest, TenTimesTheCodeCostsAboutTenTimesTheTime)
{
    CheapestLookUp(1000);
    const auto theShort = CheapestLookUp(56000);
    const auto theLong = CheapestLookUp(560000);
    // The figures of every run, in the test's XML result.
    RecordProperty("short_s", std::to_string(std::chrono::duration<double>(theShort).count()));
    RecordProperty("long_s", std::to_string(std::chrono::duration<double>(theLong).count()));
    RecordProperty("ratio", std::to_string(std::chrono::duration<double>(theLong) / theShort));
    EXPECT_LT(theLong, 30 * theShort) << "56,000 letters: " << std::chrono::duration<double>(theShort).count()
                                      << " s, 560,000 letters: " << std::chrono::duration<double>(theLong).count()
                                      << " s";
}

} // namespace
