// Jobs of the scheduling engine with a program playing the engine in its own
// process: started, watched, their messages read, stopped and released; jobs
// the engine never takes; the progress of each kind.
#include "EngineClient.h"
#include "EngineTestSupport.h"

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace {
// Runs the client side of the scheduling engine against a second process that acts as the engine
// on the same database. A test queues commands for that process first, because BRStartEngine does
// not return until the job is taken or its waits run out. The player then takes the job row,
// writes messages and progress and commits, and the client reads them through its handle. Answers
// come back in the order of the commands and have to be counted, since a leftover one would be
// read in place of the next. EngineJobTest adds start and message helpers, and ZQVEngineTest a
// client lock row.
constexpr int RUNNING = 1;
constexpr int STOP_REQUEST = 4;

// The word serves twice, as the kind in the player's take command and as the suffix of a test
// name, so it has to suit the player and also GoogleTest, which accepts letters, digits and
// underscores there.
std::string KindName(int prmKind)
{
    return PlayerKind(prmKind);
}

class EngineKindTest : public EngineDatabaseTest, public ::testing::WithParamInterface<int> {};

std::string KindCaseName(const ::testing::TestParamInfo<int>& prmInfo)
{
    return KindName(prmInfo.param);
}

// The engine's progress of a job of each kind, as the player writes it, and
// the percentage that it gives.
std::vector<std::string> SomeProgress(int prmKind, int& prmPercentage)
{
    // The percentages are fixed expectations and are not computed from the columns: level phase 7
    // of 14 gives 50, and one update of four in schedule phase 12 gives 50 + 50 / 4, cut to 62.
    switch (prmKind) {
    case BR_ENGINE_SCHEDULE:
        prmPercentage = 62;
        return {"progress PHASE 12", "progress UPDATECOUNT 1", "progress UPDATEEST 4"};
    case BR_ENGINE_LEVEL:
        prmPercentage = 50;
        return {"progress PHASE 7"};
    default:
        prmPercentage = 35;
        return {"progress PERCENTCOMPLETED 35"};
    }
}

TEST_P(EngineKindTest, AJobIsStartedWatchedStoppedAndReleasedWhileTheEngineWorks)
{
    const int theKind = GetParam();
    EnginePlayer thePlayer(Database());
    int thePercentage = 0;
    const std::vector<std::string> theProgress = SomeProgress(theKind, thePercentage);
    const char* const theMessages[] = {"Loading the plant", "Two orders will be late", "Results written"};
    // Texts and types repeat the three message commands below in the same order. A change on one
    // side needs the same change on the other, and in the count of 3 handed over in theJob.
    const int theTypes[] = {1, 2, 1};
    thePlayer.Send({"take " + KindName(theKind) + " 1", "message 1 Loading the plant",
                    "message 2 Two orders will be late", "message 1 Results written"});
    thePlayer.Send(theProgress);
    // Until the player commits, the client's connection does not see its writes, so the taken job,
    // the messages and the progress appear together.
    thePlayer.Send({"commit"});

    const std::vector<const char*> theArguments = ValidArguments(theKind);
    const std::string theNoFurtherMessage = MessageText(247008);
    // theJob holds plain pointers into theArguments and theNoFurtherMessage, so these locals have
    // to stay alive and unchanged until the watch returns.
    const EngineClientJob theJob{Session(),
                                 theKind,
                                 theArguments.data(),
                                 static_cast<int>(theArguments.size()),
                                 RUNNING,
                                 thePercentage,
                                 theMessages,
                                 theTypes,
                                 3,
                                 theNoFurtherMessage.c_str()};
    std::array<char, 1024> theReport{};
    EXPECT_EQ(EngineClientWatchJob(&theJob, theReport.data(), static_cast<int>(theReport.size())), 0)
        << theReport.data();
    EXPECT_EQ(thePlayer.Answer().rfind("took ", 0), 0u);
    // The answer to the take was read above. Three messages, the progress lines and the commit are
    // left, which for the schedule kind makes 4 + 3 = 7. They have to be read before the answer to
    // the await can be.
    thePlayer.Answers(4 + static_cast<int>(theProgress.size()));
    // The engine sees the stop request.
    thePlayer.Send({"await 4"});
    EXPECT_EQ(thePlayer.Answer(), "status 4");
}

// No player runs here, so nobody takes the row that the start writes. The start has to give up
// after its waits, report 508124 and remove its row again, which the equal row counts show.
TEST_P(EngineKindTest, AJobNeverTakenIsWithdrawnAfterTheWaits)
{
    const int theKind = GetParam();
    const std::string theRowsBefore = JobRowCount(theKind);
    const int theEngine = BRGetEngineHandle(Session(), theKind);
    ASSERT_GT(theEngine, 0) << LastAPIError();
    const std::vector<const char*> theArguments = ValidArguments(theKind);
    const auto theStart = std::chrono::steady_clock::now();
    EXPECT_EQ(BRStartEngine(theEngine, static_cast<int>(theArguments.size()), theArguments.data()), BR_FAILED);
    const auto theWaited = std::chrono::steady_clock::now() - theStart;
    EXPECT_EQ(LastAPIError(), MessageText(508124));
    // Ten waits between the status reads.
    EXPECT_GE(theWaited, std::chrono::milliseconds(10 * std::stoi(ENGINE_TEST_WAIT_MS)));
    EXPECT_EQ(JobRowCount(theKind), theRowsBefore);
    // The handle outlives the failed start: it answers with the no-job message 247004 and not with
    // 247010, the one for an unknown handle.
    EXPECT_EQ(BRGetEngineStatus(theEngine), -1);
    EXPECT_EQ(LastAPIError(), MessageText(247004));
    // The result is not checked, because the release of an engine without a job gives BR_FAILED
    // although it frees the handle.
    BRReleaseEngineHandle(theEngine);
}

TEST_F(EngineDatabaseTest, WithoutTheTestSettingAStartWaitsTenTimesASecond)
{
    // With the variable out of the environment for this scope, the start falls back to waits of
    // one second, so this test lasts at least ten seconds.
    const ScopedEnvironment theShippedWait("ORVANE_TEST_ENGINE_WAIT_MS", nullptr);
    const int theEngine = BRGetEngineHandle(Session(), BR_ENGINE_LEVEL);
    ASSERT_GT(theEngine, 0) << LastAPIError();
    const std::vector<const char*> theArguments = ValidArguments(BR_ENGINE_LEVEL);
    const auto theStart = std::chrono::steady_clock::now();
    EXPECT_EQ(BRStartEngine(theEngine, static_cast<int>(theArguments.size()), theArguments.data()), BR_FAILED);
    EXPECT_GE(std::chrono::steady_clock::now() - theStart, std::chrono::seconds(10));
    EXPECT_EQ(LastAPIError(), MessageText(508124));
    BRReleaseEngineHandle(theEngine);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EngineKindTest,
                         ::testing::Values(BR_ENGINE_SCHEDULE, BR_ENGINE_LEVEL, BR_ENGINE_RECOMMENDATION),
                         KindCaseName);

// The progress columns of a job as the engine wrote them, and the percentage.
struct ProgressCase {
    const char* itsName;
    int itsKind;
    // Player commands that are sent between the take and the commit. A column without a command
    // here keeps the value it has in the new job row.
    std::vector<std::string> itsProgress;
    int itsPercentage;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ProgressCase. Without it a failure would show the bytes of the object and not the name of the
// case.
void PrintTo(const ProgressCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class EngineProgressTest : public EngineDatabaseTest, public ::testing::WithParamInterface<ProgressCase> {};

// The progress is committed together with the take, so it is already in the row when the start
// returns, and a single read of the percentage is enough.
TEST_P(EngineProgressTest, GivesThePercentageOfTheEnginesColumns)
{
    const ProgressCase& theCase = GetParam();
    EnginePlayer thePlayer(Database());
    thePlayer.Send({"take " + KindName(theCase.itsKind) + " 1"});
    thePlayer.Send(theCase.itsProgress);
    thePlayer.Send({"commit"});
    const int theEngine = BRGetEngineHandle(Session(), theCase.itsKind);
    ASSERT_GT(theEngine, 0) << LastAPIError();
    const std::vector<const char*> theArguments = ValidArguments(theCase.itsKind);
    ASSERT_EQ(BRStartEngine(theEngine, static_cast<int>(theArguments.size()), theArguments.data()), BR_OK)
        << LastAPIError();
    EXPECT_EQ(BRGetEngineCompletionPercentage(theEngine), theCase.itsPercentage);
    EXPECT_EQ(BRReleaseEngineHandle(theEngine), BR_OK) << LastAPIError();
}

// The schedule values fit three spans, 0 to 10, 10 to 50 and 50 to 100. Loading 1 of 3 gives 10 /
// 3, cut to 3; computing 5 of 10 gives 10 + 40 / 2 = 30; updating 1 of 4 gives 62.5, cut to 62.
// Without an update estimate the last span adds nothing and the result stays 50. The level values
// fit the phase out of 14: 3 * 100 / 14 is cut to 21. A NULL column gives 0 and no failure.
INSTANTIATE_TEST_SUITE_P(
    Columns, EngineProgressTest,
    ::testing::Values(
        ProgressCase{"SchedulePhaseZero", BR_ENGINE_SCHEDULE,
                     {"progress PHASE 0", "progress LOADCOUNT 5", "progress LOADEST 10"}, 0},
        ProgressCase{"ScheduleLoading", BR_ENGINE_SCHEDULE,
                     {"progress PHASE 3", "progress LOADCOUNT 1", "progress LOADEST 3"}, 3},
        ProgressCase{"ScheduleComputingWithoutLoadEstimate", BR_ENGINE_SCHEDULE,
                     {"progress PHASE 9", "progress LOADEST 0", "progress COMPUTECOUNT 5", "progress COMPUTEEST 10",
                      "progress UPDATEEST 0"},
                     30},
        ProgressCase{"ScheduleUpdating", BR_ENGINE_SCHEDULE,
                     {"progress PHASE 12", "progress UPDATECOUNT 1", "progress UPDATEEST 4"}, 62},
        ProgressCase{"ScheduleUpdatingWithoutEstimates", BR_ENGINE_SCHEDULE, {"progress PHASE 12"}, 50},
        ProgressCase{"LevelPhaseSeven", BR_ENGINE_LEVEL, {"progress PHASE 7"}, 50},
        ProgressCase{"LevelPhaseThree", BR_ENGINE_LEVEL, {"progress PHASE 3"}, 21},
        ProgressCase{"LevelLastPhase", BR_ENGINE_LEVEL, {"progress PHASE 14"}, 100},
        ProgressCase{"LevelWithoutPhase", BR_ENGINE_LEVEL, {"progress PHASE NULL"}, 0},
        ProgressCase{"Recommendation", BR_ENGINE_RECOMMENDATION, {"progress PERCENTCOMPLETED 35"}, 35},
        ProgressCase{"RecommendationWithoutPercentage", BR_ENGINE_RECOMMENDATION,
                     {"progress PERCENTCOMPLETED NULL"}, 0}),
    [](const ::testing::TestParamInfo<ProgressCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// Helpers for tests that need a job already taken. The player must have its take command before
// StartedEngine is called, or the start waits in vain and fails.
class EngineJobTest : public EngineDatabaseTest {
protected:
    // A started engine of the kind whose job the player took.
    int StartedEngine(int prmKind)
    {
        const int theEngine = BRGetEngineHandle(Session(), prmKind);
        // EXPECT and not ASSERT, because GoogleTest's fatal checks return without a value and do
        // not compile in a function that returns int. A failed start is recorded and the handle
        // still goes back to the test.
        EXPECT_GT(theEngine, 0) << LastAPIError();
        const std::vector<const char*> theArguments = ValidArguments(prmKind);
        EXPECT_EQ(BRStartEngine(theEngine, static_cast<int>(theArguments.size()), theArguments.data()), BR_OK)
            << LastAPIError();
        return theEngine;
    }

    // The message that the engine reads next, or "-" with the next flag.
    static std::string Message(int prmEngine, int prmNext)
    {
        std::array<char, BR_ENGINE_MESSAGE_SIZE> theText{};
        int theType = 0;
        // A failure of whatever kind gives the dash, so a test that means the end of the messages
        // also has to check for message 247008. The type is asked for but dropped.
        if (BRGetEngineMessage(prmEngine, theText.data(), &theType, prmNext) != BR_OK)
            return "-";
        return theText.data();
    }
};

// The place in the messages is not kept per handle. Flag 0 goes back to the first message and flag
// 1 moves one on, whichever engine asks: after A1 the second engine reads B2, then the first reads
// A3, and the next step finds nothing. Flag 0 then gives B1.
TEST_F(EngineJobTest, AllEnginesShareOneMessageCursor)
{
    EnginePlayer thePlayer(Database());
    // The two takes serve the two starts in order, so the first engine gets the A messages and the
    // second the B messages.
    thePlayer.Send({"take schedule 1", "message 0 A1", "message 0 A2", "message 0 A3", "commit",
                    "take schedule 1", "message 0 B1", "message 0 B2", "message 0 B3", "commit"});
    const int theFirst = StartedEngine(BR_ENGINE_SCHEDULE);
    const int theSecond = StartedEngine(BR_ENGINE_SCHEDULE);
    EXPECT_EQ(Message(theFirst, 0), "A1");
    EXPECT_EQ(Message(theSecond, 1), "B2");
    EXPECT_EQ(Message(theFirst, 1), "A3");
    EXPECT_EQ(Message(theSecond, 1), "-");
    EXPECT_EQ(LastAPIError(), MessageText(247008));
    EXPECT_EQ(Message(theSecond, 0), "B1");
    // Two jobs with a take, three messages and a commit make 2 * 5 = 10 answers.
    thePlayer.Answers(10);
    for (const int theEngine : {theFirst, theSecond})
        EXPECT_EQ(BRReleaseEngineHandle(theEngine), BR_OK) << LastAPIError();
}

// Keywords are accepted in lower case and stored as codes: partialdelivery and mo both become 2.
// The one language argument fills both language columns.
TEST_F(EngineJobTest, AScheduleJobRowHoldsTheArgumentsAsTheEngineReadsThem)
{
    EnginePlayer thePlayer(Database());
    thePlayer.Send({"take schedule 1", "commit"});
    const int theEngine = BRGetEngineHandle(Session(), BR_ENGINE_SCHEDULE);
    ASSERT_GT(theEngine, 0) << LastAPIError();
    const char* const theArguments[] = {"/SCHTYPE:partialdelivery", "/PARTDELIVERYTYPE:mo", "/PARTDELIVERYID:17",
                                        "/LANGUAGE:FRA", "/STARTDATE:05/03/2024 06:30:00"};
    ASSERT_EQ(BRStartEngine(theEngine, 5, theArguments), BR_OK) << LastAPIError();
    // The answer is the word took, a space and the job's ID, so cutting five characters leaves the
    // ID for the queries below.
    const std::string theJob = thePlayer.Answer().substr(5);
    thePlayer.Answers(1);
    EXPECT_EQ(Database().RunClient("SELECT SCHTYPE, PARTDELIVERYTYPE, PARTDELIVERYID, TYPELANGUAGE, DBLANGUAGE "
                                   "FROM M_SCHMONITOR WHERE SCHMONITORID = " +
                                   theJob + ";"),
              "2|2|17|FRA|FRA\n");
    // The argument 05/03/2024 is read with the day first and stored as 5 March. The text is
    // searched for and not compared, so whatever the database prints around it does not matter.
    EXPECT_NE(Database().RunClient("SELECT STARTDATE FROM M_SCHMONITOR WHERE SCHMONITORID = " + theJob + ";")
                  .find("2024-03-05 06:30:00"),
              std::string::npos);
    EXPECT_EQ(BRReleaseEngineHandle(theEngine), BR_OK) << LastAPIError();
}

// With status 2 the stop gives BR_OK but leaves the row as it is. After the player has set 3, the
// same call writes the stop request, 4.
TEST_F(EngineJobTest, AStopAsksOnlyARunningOrPausedJobToStop)
{
    EnginePlayer thePlayer(Database());
    thePlayer.Send({"take level 2", "commit"});
    const int theEngine = StartedEngine(BR_ENGINE_LEVEL);
    thePlayer.Answers(2);
    EXPECT_EQ(BRStopEngine(theEngine), BR_OK) << LastAPIError();
    EXPECT_EQ(BRGetEngineStatus(theEngine), 2);
    thePlayer.Send({"jobstatus 3", "commit"});
    // Both answers are read before the stop, because the stop goes by the committed status. Asked
    // too early, it could still find 2 and write nothing.
    thePlayer.Answers(2);
    EXPECT_EQ(BRStopEngine(theEngine), BR_OK) << LastAPIError();
    EXPECT_EQ(BRGetEngineStatus(theEngine), STOP_REQUEST);
    EXPECT_EQ(BRReleaseEngineHandle(theEngine), BR_OK) << LastAPIError();
}

TEST_F(EngineJobTest, ADisconnectStopsTheSessionsJobsAndReleasesTheirHandles)
{
    EnginePlayer thePlayer(Database());
    thePlayer.Send({"take recommendation 1", "commit"});
    const int theEngine = StartedEngine(BR_ENGINE_RECOMMENDATION);
    thePlayer.Answers(2);
    ASSERT_EQ(BRDBDisconnect(Session()), BR_OK);
    // The number is no longer valid after the disconnect. 0 marks that no session is open, which
    // is also what the TearDown of ZQVEngineTest tests for.
    itsSession = 0;
    // The handle can no longer be asked, so the player reads the status from its own process. That
    // shows that the disconnect wrote the stop request to the database.
    thePlayer.Send({"await 4"});
    EXPECT_EQ(thePlayer.Answer(), "status 4");
    EXPECT_EQ(BRGetEngineStatus(theEngine), -1);
    EXPECT_EQ(LastAPIError(), MessageText(247010));
}
TEST_F(EngineJobTest, AStatusThatCannotBeReadFailsTheStart)
{
    if (Database().IsPostgreSQL())
        GTEST_SKIP() << "on PostgreSQL the polling session's open read holds the monitor table, so no other "
                        "process can take it away while the start waits";
    EnginePlayer thePlayer(Database());
    // Sent ahead because the start blocks this thread: the player has to take the monitor table
    // away while the start is waiting on the job's status.
    thePlayer.Send({"hidejobs level"});
    const int theEngine = BRGetEngineHandle(Session(), BR_ENGINE_LEVEL);
    ASSERT_GT(theEngine, 0) << LastAPIError();
    const std::vector<const char*> theArguments = ValidArguments(BR_ENGINE_LEVEL);
    EXPECT_EQ(BRStartEngine(theEngine, static_cast<int>(theArguments.size()), theArguments.data()), BR_FAILED);
    const std::string theReason = LastAPIError();
    // The failure must carry the reason of the failed read, which names the table, and not the
    // message for a job that nobody took.
    EXPECT_NE(theReason, MessageText(508124));
    EXPECT_NE(theReason.find("M_LVLMONITOR"), std::string::npos) << theReason;
    EXPECT_EQ(thePlayer.Answer(), "hidden");
    thePlayer.Send({"showjobs level"});
    EXPECT_EQ(thePlayer.Answer(), "shown");
    BRReleaseEngineHandle(theEngine);
}

TEST_F(EngineJobTest, AStopFailsOnlyWhenTheStopRequestCannotBeWritten)
{
    EnginePlayer thePlayer(Database());
    thePlayer.Send({"take schedule 1", "commit"});
    const int theEngine = StartedEngine(BR_ENGINE_SCHEDULE);
    EXPECT_EQ(thePlayer.Answers(2).rfind("took ", 0), 0u);
    // The engine holds the job row in a write of its own that it has not
    // committed: the client still reads the job running, but cannot write.
    thePlayer.Send({"jobstatus 3"});
    // Reading this answer first makes sure that the player's uncommitted write is in place before
    // the stop tries its own.
    EXPECT_EQ(thePlayer.Answer(), "status");
    EXPECT_EQ(BRStopEngine(theEngine), BR_FAILED);
    EXPECT_FALSE(LastAPIError().empty());
    thePlayer.Send({"commit"});
    EXPECT_EQ(thePlayer.Answer(), "committed");
    // The failed stop leaves job and handle usable: once the player has committed status 3, the
    // same call goes through and writes 4.
    EXPECT_EQ(BRStopEngine(theEngine), BR_OK) << LastAPIError();
    EXPECT_EQ(BRGetEngineStatus(theEngine), STOP_REQUEST);
    EXPECT_EQ(BRReleaseEngineHandle(theEngine), BR_OK) << LastAPIError();
}
// The ZQV client holds its lock row while it edits; a job takes it to the
// engine and a stop brings it back.
class ZQVEngineTest : public EngineJobTest {
protected:
    // The base SetUp comes first because the lock needs its session. A fatal failure here keeps
    // the test body from running, so a body can rely on exactly one client lock row.
    void SetUp() override
    {
        EngineJobTest::SetUp();
        BRSetContext(BR_CONTEXT_ZQV);
        ASSERT_EQ(BRZQVLock(Session()), BR_OK) << LastAPIError();
        ASSERT_EQ(ClientLockRows(), "1\n");
    }

    void TearDown() override
    {
        // The unlock needs the open session and therefore comes before the base TearDown. The
        // delete after it also clears lock rows that the player wrote for the engine.
        if (Session() != 0)
            BRZQVUnlock(Session());
        Database().RunClient("DELETE FROM M_LOCK;");
        EngineJobTest::TearDown();
    }
};

// The count of client rows goes 1, 0, 1: the start gives the row up and the stop takes it again.
// The release stops once more and must not add a second row.
TEST_F(ZQVEngineTest, TheLockGoesWithTheJobAndComesBackWithTheStop)
{
    EnginePlayer thePlayer(Database());
    thePlayer.Send({"take schedule 1", "commit"});
    const int theEngine = StartedEngine(BR_ENGINE_SCHEDULE);
    EXPECT_EQ(ClientLockRows(), "0\n");
    EXPECT_EQ(BRStopEngine(theEngine), BR_OK) << LastAPIError();
    EXPECT_EQ(ClientLockRows(), "1\n");
    EXPECT_EQ(BRReleaseEngineHandle(theEngine), BR_OK) << LastAPIError();
    EXPECT_EQ(ClientLockRows(), "1\n");
    thePlayer.Answers(2);
}

TEST_F(ZQVEngineTest, AJobNeverTakenGivesTheLockBack)
{
    const std::string theRowsBefore = JobRowCount(BR_ENGINE_RECOMMENDATION);
    const int theEngine = BRGetEngineHandle(Session(), BR_ENGINE_RECOMMENDATION);
    ASSERT_GT(theEngine, 0) << LastAPIError();
    const std::vector<const char*> theArguments = ValidArguments(BR_ENGINE_RECOMMENDATION);
    EXPECT_EQ(BRStartEngine(theEngine, static_cast<int>(theArguments.size()), theArguments.data()), BR_FAILED);
    EXPECT_EQ(LastAPIError(), MessageText(508124));
    EXPECT_EQ(ClientLockRows(), "1\n");
    EXPECT_EQ(JobRowCount(BR_ENGINE_RECOMMENDATION), theRowsBefore);
    BRReleaseEngineHandle(theEngine);
}

// A language alone lacks the schedule type, so the start is refused with 247003 and the client
// must still hold its row. No player is needed, as no job is written.
TEST_F(ZQVEngineTest, AStartWithRefusedArgumentsLeavesTheLockAlone)
{
    const int theEngine = BRGetEngineHandle(Session(), BR_ENGINE_SCHEDULE);
    ASSERT_GT(theEngine, 0) << LastAPIError();
    const char* const theArguments[] = {"/LANGUAGE:ENU"};
    EXPECT_EQ(BRStartEngine(theEngine, 1, theArguments), BR_FAILED);
    EXPECT_EQ(LastAPIError(), MessageText(247003));
    EXPECT_EQ(ClientLockRows(), "1\n");
    BRReleaseEngineHandle(theEngine);
}

TEST_F(ZQVEngineTest, AJobRowThatCannotBeWrittenLeavesTheClientItsLock)
{
    Database().RunClient("ALTER TABLE M_SCHMONITOR RENAME TO M_SCHMONITOR_GONE;");
    const int theEngine = BRGetEngineHandle(Session(), BR_ENGINE_SCHEDULE);
    // EXPECT and not ASSERT: leaving the test at this point would skip the rename further down and
    // keep the table away.
    EXPECT_GT(theEngine, 0) << LastAPIError();
    const std::vector<const char*> theArguments = ValidArguments(BR_ENGINE_SCHEDULE);
    EXPECT_EQ(BRStartEngine(theEngine, static_cast<int>(theArguments.size()), theArguments.data()), BR_FAILED);
    const std::string theReason = LastAPIError();
    Database().RunClient("ALTER TABLE M_SCHMONITOR_GONE RENAME TO M_SCHMONITOR;");
    EXPECT_NE(theReason.find("M_SCHMONITOR"), std::string::npos) << theReason;
    EXPECT_EQ(ClientLockRows(), "1\n");
    BRReleaseEngineHandle(theEngine);
}

// While the engine's own lock row exists, the stop succeeds but the client does not get its lock,
// so the count stays 0. The test then deletes that row in the engine's place, and the release
// tries again and brings the count to 1.
TEST_F(ZQVEngineTest, ALockRefusedWhileTheEnginesRowIsThereIsTakenByTheRelease)
{
    EnginePlayer thePlayer(Database());
    thePlayer.Send({"take schedule 1", "lockrow schedule"});
    const int theEngine = StartedEngine(BR_ENGINE_SCHEDULE);
    const std::string theAnswers = thePlayer.Answers(2);
    // The answers come back joined by line breaks, so the break in front of the word ties it to
    // the start of the second answer.
    EXPECT_NE(theAnswers.find("\nlocked "), std::string::npos) << theAnswers;
    EXPECT_EQ(ClientLockRows(), "0\n");
    EXPECT_EQ(BRStopEngine(theEngine), BR_OK) << LastAPIError();
    EXPECT_EQ(ClientLockRows(), "0\n");
    Database().RunClient("DELETE FROM M_LOCK WHERE ENGINE = 'SCH_SERVER';");
    EXPECT_EQ(BRReleaseEngineHandle(theEngine), BR_OK) << LastAPIError();
    EXPECT_EQ(ClientLockRows(), "1\n");
}
} // namespace
