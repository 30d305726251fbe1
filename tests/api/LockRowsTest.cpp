// The lock-row exports through a C client (client/LockClient.c), the engine's
// lock row written by the program that plays the engine, and two client
// processes racing for the ZQV lock.
#include "ApiTestSession.h"
#include "LockClient.h"
#include "TestSubprocess.h"
#include "orvane.h"

#include <array>
#include <memory>
#include <string>

namespace {

class LockRowsTest : public DatabaseTest {
protected:
    ApiClientLogin Login() { return ClientLogin(Database()); }

    int LockRowCount() { return std::stoi(Database().RunClient("SELECT COUNT(*) FROM M_LOCK;")); }

    std::array<char, 1024> itsReport{};
};

TEST_F(LockRowsTest, ZQVLockIsTakenOnceInItsContextAndGivenBack)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(LockClientZQVLockCycle(&theLogin, itsReport.data(), static_cast<int>(itsReport.size())), 0)
        << itsReport.data();
    EXPECT_EQ(LockRowCount(), 0);
}

TEST_F(LockRowsTest, AnEngineRowRefusesTheZQVLockAndOutlivesItsUnlock)
{
    TestSubprocess theEngine(Database(), EnginePlayerProgram(), {"lockrow", "schedule"});
    ASSERT_EQ(theEngine.ReadAnswer().rfind("locked ", 0), 0u);
    ASSERT_EQ(theEngine.Wait(), 0);
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(LockClientEngineRowBlocks(&theLogin, itsReport.data(), static_cast<int>(itsReport.size())), 0)
        << itsReport.data();
    EXPECT_EQ(Database().RunClient("SELECT ENGINE FROM M_LOCK;"), "SCH_SERVER\n");
}

// Both clients wait in their read; one write to each releases them together.
// Never do both take the lock. A round may have no winner: on PostgreSQL the
// table lock is asked without waiting, and the database's own maintenance
// (autovacuum, after the rounds' inserts and deletes) may hold a conflicting
// lock for a moment.
TEST_F(LockRowsTest, OfTwoClientsReleasedTogetherAtMostOneTakesTheLock)
{
    constexpr int ROUNDS = 50;
    std::array<std::unique_ptr<TestSubprocess>, 2> theClients;
    for (std::unique_ptr<TestSubprocess>& theClientP : theClients) {
        theClientP = std::make_unique<TestSubprocess>(Database(), ORVANE_LOCK_RACE_CLIENT, std::vector<std::string>{});
        ASSERT_EQ(theClientP->ReadAnswer(), "ready");
    }
    BRSetDBMSType(BR_DBMS_ODBC);
    const int theSession = ConnectTestSession(Database());
    ASSERT_NE(theSession, 0) << LastAPIError();
    int theWonRounds = 0;
    for (int theRound = 0; theRound < ROUNDS; ++theRound) {
        for (std::unique_ptr<TestSubprocess>& theClientP : theClients)
            theClientP->WriteLine("lock");
        const std::array<std::string, 2> theAnswers{theClients[0]->ReadAnswer(), theClients[1]->ReadAnswer()};
        const int theWinners = (theAnswers[0] == "0" ? 1 : 0) + (theAnswers[1] == "0" ? 1 : 0);
        EXPECT_LE(theWinners, 1) << "round " << theRound << ": " << theAnswers[0] << " and " << theAnswers[1];
        theWonRounds += theWinners == 1 ? 1 : 0;
        for (int theClient = 0; theClient < 2; ++theClient) {
            if (theAnswers[theClient] == "0") {
                theClients[theClient]->WriteLine("unlock");
                EXPECT_EQ(theClients[theClient]->ReadAnswer(), "0");
            }
        }
        ASSERT_EQ(BRCheckForEngineLock(theSession), 0) << "round " << theRound;
    }
    BRDBDisconnect(theSession);
    EXPECT_GT(theWonRounds, ROUNDS / 2);
    for (std::unique_ptr<TestSubprocess>& theClientP : theClients)
        EXPECT_EQ(theClientP->Wait(), 0);
}

} // namespace
