// Session 0, the default connection, as a client meets it through orvane.h
// on the program's database of the kind under test: while a session is open
// the exports that take it build and find objects there, and every other
// export refuses it with the library's text; with every session closed there
// is no connection to use, and each call that would need one answers its
// failure with the library's text that says so and gives no handle.
#include "ApiTestSession.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Both texts are compared whole, so a change of wording in the library must be made here too. They
// tell two refusals apart: this one when no session is open, the next when one is open but the
// export does not take 0.
constexpr char kNoSessionText[] = "No session is open: session 0 has no connection to use.";
constexpr char kNotTakenText[] = "Session 0 is not taken here: give the number of an open session.";

// No session is opened here, because whether one is open is what the tests differ in. The kind of
// database is chosen before a test connects and set back to ODBC afterwards, so that a choice of
// Oracle does not reach the next test.
class SessionZeroClientTest : public DatabaseTest {
protected:
    void SetUp() override { BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC); }
    void TearDown() override { BRSetDBMSType(BR_DBMS_ODBC); }
};

TEST_F(SessionZeroClientTest, BuildsOnTheOpenSessionAndGoesWithIt)
{
    const int theSession = ConnectTestSession(Database());
    ASSERT_NE(theSession, 0) << LastAPIError();
    // Both objects are built with session 0 while theSession is open, so they belong to it:
    // closing it ends their handles, although its number was never given for them.
    const int theRoute = BRGetNewObjectHandle(0, "AltBlockRoute");
    const int theBlock = BRGetNewObjectHandle(0, "OperationBlock");
    EXPECT_NE(theRoute, 0) << LastAPIError();
    EXPECT_NE(theBlock, 0) << LastAPIError();
    EXPECT_EQ(BRDBDisconnect(theSession), BR_OK);
    EXPECT_EQ(BRGetObjectName(theRoute), nullptr) << "a handle of session 0 goes with the session";
    // Both handles are dead by now, and adding one to the other changes nothing.
    EXPECT_EQ(BRAddElementToVector(theRoute, "ALTOPERATIONBLOCKLIST", theBlock), BR_NOTHING_DONE);
}

// The ID of the object behind the handle; -1 for none.
std::int32_t IDOf(int prmHandle)
{
    // Unlike a check on the status, this turns a failed lookup into -1, so the comparison with the
    // expected ID fails and prints the library's reason.
    std::int32_t theID = -1;
    return BRGetObjectID(prmHandle, &theID) == BR_OK ? theID : -1;
}

TEST_F(SessionZeroClientTest, FindsByCodeOnTheOpenSessionAsByID)
{
    const char* const theCleanUp = "DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 900961;";
    // The delete runs before the insert as well as at the end, so a row left by a run that broke
    // off does not collide with the new one.
    Database().RunClient(std::string(theCleanUp) + "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (900961, 'SZCLASS');");
    const int theSession = ConnectTestSession(Database());
    ASSERT_NE(theSession, 0) << LastAPIError();
    EXPECT_EQ(IDOf(BRGetObjectHandleFromCode(0, "UOMClass", "szclass")), 900961) << LastAPIError();
    EXPECT_EQ(IDOf(BRGetObjectHandleFromId(0, "UOMClass", 900961)), 900961) << LastAPIError();
    // The same search with the session's own number is the measure: session 0 must find the same
    // object.
    EXPECT_EQ(IDOf(BRGetObjectHandleFromCode(theSession, "UOMClass", "szclass")), 900961) << LastAPIError();
    EXPECT_EQ(BRDBDisconnect(theSession), BR_OK);
    Database().RunClient(theCleanUp);
}

// A call with session 0 and the failure it answers.
struct SessionZeroCall {
    // It becomes part of the test's name, so it must be made of letters, digits or underscores and
    // be unique over both lists, which EveryCall joins.
    const char* itsNameP;
    // The exports return different integer types; widening them to 64 bits lets one table hold
    // them all.
    std::function<std::int64_t()> itsCallF;
    // The failure differs by export: 0, -1, BR_FAILED or BR_NOTHING_DONE.
    std::int64_t itsFailure;
};

// GoogleTest finds this by the argument's type and prints the name; without it a failure would
// show the bytes of the struct.
void PrintTo(const SessionZeroCall& prmCall, std::ostream* prmStreamP)
{
    *prmStreamP << prmCall.itsNameP;
}

std::string NameOf(const ::testing::TestParamInfo<SessionZeroCall>& prmInfo)
{
    return prmInfo.param.itsNameP;
}

// The calls capture nothing and run long after the tables are built, so the buffers they write to
// must live as long as the program.
std::array<char, BR_PARAM_VALUE_SIZE> theParameterValue{};
std::array<char, BR_ERROR_TEXT_SIZE> theErrorBuffer{};

// The exports that need the number of an open session.
const std::vector<SessionZeroCall> kRefusingCalls = {
    {"Disconnect", [] { return BRDBDisconnect(0); }, BR_NOTHING_DONE},
    {"Parameter", [] { return BRGetParameter(0, BR_PARAM_SYSTEM, "LANGUAGE", theParameterValue.data()); },
     BR_NOTHING_DONE},
    {"SetParameter", [] { return BRSetParameter(0, BR_PARAM_SYSTEM, "LANGUAGE", "ENU"); }, BR_NOTHING_DONE},
    {"FindFirst",
     [] {
         int theHandle = 0;
         return BRFindFirstObject(0, "Item", "", &theHandle);
     },
     0},
    {"ZQVLock", [] { return BRZQVLock(0); }, BR_FAILED},
    {"ZQVUnlock", [] { return BRZQVUnlock(0); }, BR_FAILED},
    {"EngineLock", [] { return BRCheckForEngineLock(0); }, -1},
    {"Transaction", [] { return BRBeginTransaction(0, BR_TRANSACTION_CLIENT); }, 0},
    {"WorkLabel", [] { return BRSetWorkLabel(0, 1); }, BR_NOTHING_DONE},
    {"RefusedWorkLabel", [] { return BRGetRefusedWorkLabel(0); }, -1},
    {"UniqueID", [] { return BRGetNextUniqueIDForTable(0, "M_ITEM", 1); }, -1},
    {"DeleteLog", [] { return BRDeleteLogRecords(0, nullptr); }, BR_NOTHING_DONE},
    {"Engine", [] { return BRGetEngineHandle(0, BR_ENGINE_SCHEDULE); }, 0},
    {"UsePlainSession", [] { return UseAPIDBSession("SZUSER", 0); }, 0},
};

// The exports that work on the default session.
const std::vector<SessionZeroCall> kDefaultSessionCalls = {
    {"NewRoute", [] { return BRGetNewObjectHandle(0, "AltBlockRoute"); }, 0},
    {"NewBlock", [] { return BRGetNewObjectHandle(0, "OperationBlock"); }, 0},
    {"ObjectById", [] { return BRGetObjectHandleFromId(0, "Item", 1); }, 0},
    {"ObjectByCode", [] { return BRGetObjectHandleFromCode(0, "Item", "BOLT"); }, 0},
    {"DestroyAll", [] { return BRDestroyAllObjects(0, "Item"); }, BR_NOTHING_DONE},
    {"RowCount",
     [] {
         // This export has no session argument and works on the default session by itself, as do
         // the others in this list that are given no leading 0.
         std::int32_t theCount = 0;
         return BRGetObjectDBCount("Item", "", &theCount);
     },
     BR_FAILED},
    {"SystemDate", [] { return static_cast<std::int64_t>(GetSystemDate()); }, 0},
    {"ConfirmMOs",
     [] {
         const std::int32_t theMO = 1;
         int theProgress = 0;
         return ConfirmMORcm(&theMO, 1, &theProgress);
     },
     0},
    {"BackupSchedule", [] { return BackupLastScheduleMOStep(); }, 0},
    {"PostSetupDuration", [] { return PostSetupDurationForSetup(1, 2, -1, 60, theErrorBuffer.data()); }, 0},
    {"DeleteSetupDuration", [] { return DeleteSetupDurationForSetup(1, 2, -1, theErrorBuffer.data()); }, 0},
    {"StopEngine", [] { return StopEngine(1); }, 0},
};

// With no session open both lists must fail alike. They are kept apart because with one open just
// the refusing calls still fail.
std::vector<SessionZeroCall> EveryCall()
{
    std::vector<SessionZeroCall> theCalls = kDefaultSessionCalls;
    theCalls.insert(theCalls.end(), kRefusingCalls.begin(), kRefusingCalls.end());
    return theCalls;
}

// Every session the client opened is closed again.
class NoSessionTest : public SessionZeroClientTest {
protected:
    // A session is opened and closed first, so the tests meet a library that has had a connection
    // and given it up, not one that never connected.
    void SetUp() override
    {
        SessionZeroClientTest::SetUp();
        const int theSession = ConnectTestSession(Database());
        ASSERT_NE(theSession, 0) << LastAPIError();
        ASSERT_EQ(BRDBDisconnect(theSession), BR_OK);
    }
};

// The base is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second one.
class NoSessionOpenTest : public NoSessionTest, public ::testing::WithParamInterface<SessionZeroCall> {};

TEST_P(NoSessionOpenTest, AnswersItsFailureWithTheLibrarysText)
{
    // The answer is dropped: what counts is the text asked for after the call under test.
    LastAPIError();
    theErrorBuffer.fill('\0');
    EXPECT_EQ(GetParam().itsCallF(), GetParam().itsFailure);
    EXPECT_EQ(LastAPIError(), kNoSessionText);
}

// This makes 26 tests, 12 from the default-session list and 14 from the refusing one. A call added
// to either list is tested here without further change.
INSTANTIATE_TEST_SUITE_P(Calls, NoSessionOpenTest, ::testing::ValuesIn(EveryCall()), NameOf);

TEST_F(NoSessionTest, TheSetupDurationsSayWhyInTheirBuffer)
{
    theErrorBuffer.fill('\0');
    EXPECT_EQ(PostSetupDurationForSetup(1, 2, -1, 60, theErrorBuffer.data()), 0);
    EXPECT_STREQ(theErrorBuffer.data(), kNoSessionText);
    // The buffer is emptied again, or the text left by the first export would pass for the second
    // one's.
    theErrorBuffer.fill('\0');
    EXPECT_EQ(DeleteSetupDurationForSetup(1, 2, -1, theErrorBuffer.data()), 0);
    EXPECT_STREQ(theErrorBuffer.data(), kNoSessionText);
}

// One session is open, and stays open through the call.
class SessionZeroRefusedTest : public SessionZeroClientTest, public ::testing::WithParamInterface<SessionZeroCall> {
protected:
    void SetUp() override
    {
        // The base comes first, because the kind of database must be set before the connection is
        // made.
        SessionZeroClientTest::SetUp();
        itsSession = ConnectTestSession(Database());
        ASSERT_NE(itsSession, 0) << LastAPIError();
    }

    void TearDown() override
    {
        // BR_OK here also shows that the refused call, a disconnect of session 0 among them, left
        // the open session alone.
        EXPECT_EQ(BRDBDisconnect(itsSession), BR_OK);
        SessionZeroClientTest::TearDown();
    }

    int itsSession = 0;
};

TEST_P(SessionZeroRefusedTest, AnswersItsFailureWithTheLibrarysText)
{
    LastAPIError();
    EXPECT_EQ(GetParam().itsCallF(), GetParam().itsFailure);
    EXPECT_EQ(LastAPIError(), kNotTakenText);
}

// The default-session calls are left out: with a session open they would do their work instead of
// refusing.
INSTANTIATE_TEST_SUITE_P(Calls, SessionZeroRefusedTest, ::testing::ValuesIn(kRefusingCalls), NameOf);

} // namespace
