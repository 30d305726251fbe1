// The C client (client/ApiClient.c, compiled as C, using only orvane.h) run
// against the program's database.
#include "ApiClient.h"
#include "ApiTestSession.h"
#include "orvane.h"

#include <array>

namespace {
// Runs the scenarios of the C client one per test, each on a fresh login to the fixture's
// database. A scenario does its own checking in C and returns 0 when all went as it expects;
// otherwise the test fails and prints what the client wrote into the shared report buffer. The
// tests here only choose the arguments, such as the code to save under or a second database.
class ApiClientTest : public DatabaseTest {
protected:
    ApiClientLogin Login() { return ClientLogin(Database()); }

    // Zeroed for each test, so it prints as an empty string when a client fails without writing a
    // reason.
    std::array<char, 1024> itsReport{};
};

TEST_F(ApiClientTest, SetsAndReadsEveryKindOfFieldByName)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ApiClientFieldRoundTrip(&theLogin, itsReport.data(), static_cast<int>(itsReport.size())), 0)
        << itsReport.data();
}

TEST_F(ApiClientTest, SavesAndReadsBackByIdAndCodeInANewSession)
{
    const ApiClientLogin theLogin = Login();
    // The code comes from the caller and differs from the C-DEL- and C-MEMO that other tests here
    // pass, which keeps their objects apart.
    EXPECT_EQ(ApiClientSaveRoundTrip(&theLogin, "C-SAVED", itsReport.data(), static_cast<int>(itsReport.size())), 0)
        << itsReport.data();
}

TEST_F(ApiClientTest, AnswersBadInputWithItsFailureResult)
{
    const ApiClientLogin theLogin = Login();
    // The 0 is the scenario's verdict on the answers it got, not the library's answer to the bad
    // input.
    EXPECT_EQ(ApiClientBadInput(&theLogin, itsReport.data(), static_cast<int>(itsReport.size())), 0)
        << itsReport.data();
}
TEST_F(ApiClientTest, WalksObjectsThatSatisfyACondition)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ApiClientIterate(&theLogin, itsReport.data(), static_cast<int>(itsReport.size())), 0) << itsReport.data();
}

TEST_F(ApiClientTest, GroupsSavesInClientTransactions)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ApiClientTransactions(&theLogin, itsReport.data(), static_cast<int>(itsReport.size())), 0)
        << itsReport.data();
}

TEST_F(ApiClientTest, ReadsAndChangesVectorFields)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ApiClientVectors(&theLogin, itsReport.data(), static_cast<int>(itsReport.size())), 0)
        << itsReport.data();
}

TEST_F(ApiClientTest, ReadsNotificationsInOrderThroughThePlainFunctions)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ApiClientNotifications(&theLogin, itsReport.data(), static_cast<int>(itsReport.size())), 0)
        << itsReport.data();
}

TEST_F(ApiClientTest, KeepsTwoSessionsOnTwoDatabasesApart)
{
    // Skipped before any login is made, since the test means nothing unless the two logins reach
    // different databases.
    if (Database().IsOracle())
        GTEST_SKIP() << "the Oracle kind reaches one file through its stand-in client";
    const ApiClientLogin theFirst = Login();
    // Copies the user, password and data source, so the two logins differ in the database alone.
    ApiClientLogin theSecond = theFirst;
    // The login keeps only this pointer, so the string behind it has to outlive the client call
    // below.
    theSecond.database = Database().SecondDatabase().c_str();
    EXPECT_EQ(ApiClientTwoDatabases(&theFirst, &theSecond, itsReport.data(), static_cast<int>(itsReport.size())), 0)
        << itsReport.data();
}

TEST_F(ApiClientTest, DestroysObjectsThroughTheirRules)
{
    // The test child's refusal of its delete while it has grandchildren.
    constexpr const char* theRefusalP = "The child still has grandchildren.";
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ApiClientDestroy(&theLogin, "C-DEL-", theRefusalP, itsReport.data(),
                               static_cast<int>(itsReport.size())),
              0)
        << itsReport.data();
}

TEST_F(ApiClientTest, WritesAndReadsALongMemo)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ApiClientMemo(&theLogin, "C-MEMO", itsReport.data(), static_cast<int>(itsReport.size())), 0)
        << itsReport.data();
}
} // namespace
