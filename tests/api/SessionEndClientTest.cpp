// Work that would outlive its session, as the C client
// (client/SessionEndClient.c) attempts it on the program's database of the
// kind under test: what a roll-back hook asks of a session being closed, and
// an object of one session put into a vector of another's.
#include "ApiTestSession.h"
#include "SessionEndClient.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

class SessionEndClientTest : public DatabaseTest {
protected:
    void SetUp() override { BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC); }
    void TearDown() override
    {
        Database().RunClient("DELETE FROM T_TESTCHILD; DELETE FROM T_TESTPARENT;");
        BRSetDBMSType(BR_DBMS_ODBC);
    }

    ApiClientLogin Login() { return ClientLogin(Database()); }
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }

private:
    std::array<char, 1024> itsReport{};
};

class SessionEndHookTest : public SessionEndClientTest, public ::testing::WithParamInterface<SessionEndHookCall> {};

TEST_P(SessionEndHookTest, AHookGetsNothingOfTheSessionBeingClosed)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(SessionEndHookCallRefused(&theLogin, GetParam(), Report(), ReportSize()), 0) << Report();
}

INSTANTIATE_TEST_SUITE_P(Calls, SessionEndHookTest,
                         ::testing::Values(SESSION_END_NEW_OBJECT, SESSION_END_OBJECT_BY_ID, SESSION_END_FIND_FIRST,
                                           SESSION_END_TRANSACTION, SESSION_END_ZQV_LOCK, SESSION_END_ENGINE_LOCK,
                                           SESSION_END_PLAIN_RUN),
                         [](const ::testing::TestParamInfo<SessionEndHookCall>& prmInfo) {
                             return std::string(SessionEndHookCallName(prmInfo.param));
                         });

TEST_F(SessionEndClientTest, AnObjectOfAnotherSessionIsNoElement)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(SessionEndOtherSessionElement(&theLogin, Report(), ReportSize()), 0) << Report();
}

} // namespace
