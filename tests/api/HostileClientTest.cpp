// The C client that keeps returned texts while it calls on and whose roll-back
// hooks call back into the library (client/HostileClient.c), and a client
// that ends its process with work open (client/ExitClient.c, in a process of
// its own), on the program's database of the kind under test.
#include "ApiTestSession.h"
#include "HostileClient.h"
#include "TestSubprocess.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

class HostileClientTest : public DatabaseTest {
protected:
    void SetUp() override { BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC); }
    void TearDown() override { BRSetDBMSType(BR_DBMS_ODBC); }

    ApiClientLogin Login() { return ClientLogin(Database()); }
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }

private:
    std::array<char, 1024> itsReport{};
};

TEST_F(HostileClientTest, AnObjectsErrorTextOutlivesTheObject)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(HostileErrorTextAfterRelease(&theLogin, Report(), ReportSize()), 0) << Report();
}

TEST_F(HostileClientTest, TheLibrarysErrorAndWarningTextsAreApart)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(HostileErrorAndWarningTextsApart(&theLogin, Report(), ReportSize()), 0) << Report();
}

class RollbackHookTest : public HostileClientTest, public ::testing::WithParamInterface<HostileHookCall> {};

std::string HookCallName(const ::testing::TestParamInfo<HostileHookCall>& prmInfo)
{
    constexpr std::array<const char*, 3> theNames{"Disconnects", "EndsTheTransaction", "SavesInVain"};
    return theNames[static_cast<std::size_t>(prmInfo.param)];
}

TEST_P(RollbackHookTest, CallsThatWouldReenterTheRollbackAnswerFailures)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(HostileRollbackHook(&theLogin, GetParam(), Report(), ReportSize()), 0) << Report();
}

INSTANTIATE_TEST_SUITE_P(Calls, RollbackHookTest,
                         ::testing::Values(HOSTILE_HOOK_DISCONNECTS, HOSTILE_HOOK_ENDS_TRANSACTION,
                                           HOSTILE_HOOK_SAVES_IN_VAIN),
                         HookCallName);

// A unit of measure for the items, and a negative on-hand quantity that
// warns instead of being refused or allowed silently.
constexpr std::int32_t UNIT = 870001;
constexpr const char* UNIT_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (870001, 'HOSTILE');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (870001, 870001, 'HOSTILE', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (870001, 870001, 'HST', 1);"
    "UPDATE M_SYSPARAM SET PARAMVALUE = '1' WHERE PARAMNUMBER = 57;";
// Children first, so that PostgreSQL's foreign keys let every row go.
constexpr const char* HOSTILE_CLEAN_UP = "DELETE FROM M_TRANSACTION; DELETE FROM M_ITEMUOM; DELETE FROM M_ITEM;"
                                 " DELETE FROM M_UOM; DELETE FROM M_UOMSYSTEM; DELETE FROM M_UOMCLASS;"
                                 " DELETE FROM T_TESTPARENT;"
                                 " UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 57;";

class ReturnedTextTest : public HostileClientTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        HostileClientTest::SetUp();
        Database().RunClient(UNIT_ROWS);
    }

    void TearDown() override
    {
        Database().RunClient(HOSTILE_CLEAN_UP);
        HostileClientTest::TearDown();
    }
};

TEST_P(ReturnedTextTest, OutlivesCallsOfEveryOtherExport)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(HostileTextOutlivesOtherCalls(&theLogin, GetParam(), UNIT, Report(), ReportSize()), 0) << Report();
}

INSTANTIATE_TEST_SUITE_P(Exports, ReturnedTextTest, ::testing::Range(0, HostileTextSourceCount()),
                         [](const ::testing::TestParamInfo<int>& prmInfo) -> std::string {
                             return HostileTextSourceName(prmInfo.param);
                         });

TEST_F(HostileClientTest, AProcessEndsCleanlyWithAClientTransactionOpen)
{
    TestSubprocess theClient(Database(), ORVANE_EXIT_CLIENT, {"EXIT-OPEN"});
    EXPECT_EQ(theClient.ReadAnswer(), "saved 0");
    EXPECT_EQ(theClient.Wait(), 0) << "the client's end read or wrote what it must not";
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM T_TESTPARENT WHERE CODE = 'EXIT-OPEN';"), "0\n")
        << "the open transaction's save was kept";
}

} // namespace
