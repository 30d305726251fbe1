// A fixed pseudo-random sequence of calls of the C client
// (client/RandomCallClient.c) over every registered type and two sessions,
// with disconnects and a roll-back hook that makes new work on the session
// rolled back, on the program's database of the kind under test: nothing a
// session gave outlives it, and the sanitizer build finds no fault in it.
#include "ApiTestSession.h"
#include "RandomCallClient.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr unsigned int RANDOM_CALL_SEED = 20261217U;
constexpr int RANDOM_CALL_COUNT = 3000;

class RandomCallClientTest : public DatabaseTest {
protected:
    void SetUp() override { BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC); }
    void TearDown() override { BRSetDBMSType(BR_DBMS_ODBC); }
};

TEST_F(RandomCallClientTest, NothingOutlivesItsSession)
{
    std::array<char, 1024> theReport{};
    RandomCallCounts theCounts{};
    const ApiClientLogin theLogin = ClientLogin(Database());
    EXPECT_EQ(RandomCallRun(&theLogin, RANDOM_CALL_SEED, RANDOM_CALL_COUNT, &theCounts, theReport.data(),
                            static_cast<int>(theReport.size())),
              0)
        << theReport.data() << " (call " << theCounts.calls << ")";
    EXPECT_EQ(theCounts.calls, RANDOM_CALL_COUNT);
    EXPECT_EQ(theCounts.typesMade, theCounts.types) << "a new object of every registered type";
    EXPECT_GT(theCounts.disconnects, 2);
    EXPECT_GT(theCounts.hookCalls, 0);
}

} // namespace
