// A fixed pseudo-random sequence of hostile calls of the C client
// (client/RefusalRandomClient.c) over every registered type and two sessions
// that close and open again, on the program's database of the kind under
// test: refused adds followed by releases, texts that no field can take, and
// session 0 with and without a session open. The sanitizer build finds no
// fault in it. ORVANE_RANDOM_CALLS sets a longer run by hand.
#include "ApiTestSession.h"
#include "RefusalRandomClient.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>

namespace {

constexpr unsigned int REFUSAL_RANDOM_SEED = 20261218U;
constexpr int REFUSAL_RANDOM_CALLS = 2000;

int CallsToMake()
{
    const char* theCallsP = std::getenv("ORVANE_RANDOM_CALLS");
    const int theCalls = theCallsP != nullptr ? std::atoi(theCallsP) : 0;
    return theCalls > 0 ? theCalls : REFUSAL_RANDOM_CALLS;
}

class RefusalRandomClientTest : public DatabaseTest {
protected:
    void SetUp() override { BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC); }
    void TearDown() override { BRSetDBMSType(BR_DBMS_ODBC); }
};

TEST_F(RefusalRandomClientTest, RefusedAddsAndSessionZeroLeaveNothingBehind)
{
    std::array<char, 1024> theReport{};
    RefusalRandomCounts theCounts{};
    const ApiClientLogin theLogin = ClientLogin(Database());
    const int theCalls = CallsToMake();
    EXPECT_EQ(RefusalRandomRun(&theLogin, REFUSAL_RANDOM_SEED, theCalls, &theCounts, theReport.data(),
                               static_cast<int>(theReport.size())),
              0)
        << theReport.data() << " (call " << theCounts.calls << ")";
    EXPECT_EQ(theCounts.calls, theCalls);
    EXPECT_GT(theCounts.refusedAdds, 0);
    EXPECT_GT(theCounts.sessionZeroCalls, 0);
    EXPECT_GT(theCounts.disconnects, 2);
    std::cout << "calls " << theCounts.calls << ", refused adds " << theCounts.refusedAdds
              << ", session 0 with no session " << theCounts.sessionZeroCalls << ", disconnects "
              << theCounts.disconnects << "\n";
}

} // namespace
