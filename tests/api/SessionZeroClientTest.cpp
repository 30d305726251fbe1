// Session 0, the default connection, as a client meets it through orvane.h
// on the program's database of the kind under test: while a session is open
// it builds objects there; with every session closed there is no connection
// to use, and each call that would need one answers its failure with a text
// and gives no handle.
#include "ApiTestSession.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace {

class SessionZeroClientTest : public DatabaseTest {
protected:
    void SetUp() override { BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC); }
    void TearDown() override { BRSetDBMSType(BR_DBMS_ODBC); }
};

TEST_F(SessionZeroClientTest, BuildsOnTheOpenSessionAndGoesWithIt)
{
    const int theSession = ConnectTestSession(Database());
    ASSERT_NE(theSession, 0) << LastAPIError();
    const int theRoute = BRGetNewObjectHandle(0, "AltBlockRoute");
    const int theBlock = BRGetNewObjectHandle(0, "OperationBlock");
    EXPECT_NE(theRoute, 0) << LastAPIError();
    EXPECT_NE(theBlock, 0) << LastAPIError();
    EXPECT_EQ(BRDBDisconnect(theSession), BR_OK);
    EXPECT_EQ(BRGetObjectName(theRoute), nullptr) << "a handle of session 0 goes with the session";
    EXPECT_EQ(BRAddElementToVector(theRoute, "ALTOPERATIONBLOCKLIST", theBlock), BR_NOTHING_DONE);
}

// A call with session 0 and the failure it answers.
struct SessionZeroCall {
    const char* itsNameP;
    std::function<std::int64_t()> itsCallF;
    std::int64_t itsFailure;
};

void PrintTo(const SessionZeroCall& prmCall, std::ostream* prmStreamP)
{
    *prmStreamP << prmCall.itsNameP;
}

// Every session the client opened is closed again.
class NoSessionOpenTest : public SessionZeroClientTest, public ::testing::WithParamInterface<SessionZeroCall> {
protected:
    void SetUp() override
    {
        SessionZeroClientTest::SetUp();
        const int theSession = ConnectTestSession(Database());
        ASSERT_NE(theSession, 0) << LastAPIError();
        ASSERT_EQ(BRDBDisconnect(theSession), BR_OK);
    }
};

TEST_P(NoSessionOpenTest, AnswersItsFailureWithAText)
{
    LastAPIError();
    EXPECT_EQ(GetParam().itsCallF(), GetParam().itsFailure);
    EXPECT_NE(LastAPIError(), "");
}

std::array<char, BR_PARAM_VALUE_SIZE> theParameterValue{};

INSTANTIATE_TEST_SUITE_P(
    Calls, NoSessionOpenTest,
    ::testing::Values(
        SessionZeroCall{"NewRoute", [] { return BRGetNewObjectHandle(0, "AltBlockRoute"); }, 0},
        SessionZeroCall{"NewBlock", [] { return BRGetNewObjectHandle(0, "OperationBlock"); }, 0},
        SessionZeroCall{"ObjectById", [] { return BRGetObjectHandleFromId(0, "Item", 1); }, 0},
        SessionZeroCall{"DestroyAll", [] { return BRDestroyAllObjects(0, "Item"); }, BR_NOTHING_DONE},
        SessionZeroCall{"RowCount",
                        [] {
                            std::int32_t theCount = 0;
                            return BRGetObjectDBCount("Item", "", &theCount);
                        },
                        BR_FAILED},
        SessionZeroCall{"Parameter",
                        [] { return BRGetParameter(0, BR_PARAM_SYSTEM, "LANGUAGE", theParameterValue.data()); },
                        BR_NOTHING_DONE},
        SessionZeroCall{"SystemDate", [] { return static_cast<std::int64_t>(GetSystemDate()); }, 0},
        SessionZeroCall{"Engine", [] { return BRGetEngineHandle(0, BR_ENGINE_SCHEDULE); }, 0},
        SessionZeroCall{"ConfirmMOs",
                        [] {
                            const std::int32_t theMO = 1;
                            int theProgress = 0;
                            return ConfirmMORcm(&theMO, 1, &theProgress);
                        },
                        0},
        SessionZeroCall{"BackupSchedule", [] { return BackupLastScheduleMOStep(); }, 0}),
    [](const ::testing::TestParamInfo<SessionZeroCall>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

} // namespace
