// The engine exports as a client sees them: handles, the arguments of a start,
// and what an engine without a job or an unknown handle answers.
#include "ApiTestSession.h"
#include "EngineTestSupport.h"

#include <array>
#include <string>
#include <vector>

namespace {
// Checks the answers of the engine exports that need no program playing the engine. The tests get
// a handle, call an export in a state where it has to fail, and compare both the returned value
// and the text from LastAPIError with the expected message. Two messages tell the states apart:
// 247004 for a known handle without a job and 247010 for a handle that names no engine. Starts
// with refused arguments are also checked against the number of job rows, which must not change.
class EngineTest : public EngineDatabaseTest {};

// Handle numbers go up by one with each engine. The refused kinds 3 and -1 lie between the two
// good requests, so a second handle of theFirst + 1 shows that they used no number.
TEST_F(EngineTest, AKindOutsideTheThreeIsRefusedWithoutUsingAHandleNumber)
{
    const int theFirst = BRGetEngineHandle(Session(), BR_ENGINE_SCHEDULE);
    ASSERT_GT(theFirst, 0) << LastAPIError();
    EXPECT_EQ(BRGetEngineHandle(Session(), 3), 0);
    EXPECT_EQ(LastAPIError(), MessageText(247009));
    EXPECT_EQ(BRGetEngineHandle(Session(), -1), 0);
    EXPECT_EQ(LastAPIError(), MessageText(247009));
    const int theSecond = BRGetEngineHandle(Session(), BR_ENGINE_RECOMMENDATION);
    EXPECT_EQ(theSecond, theFirst + 1);
    // A session number that was not opened is refused as well; only the 0 is checked here, not the
    // message.
    EXPECT_EQ(BRGetEngineHandle(987654, BR_ENGINE_LEVEL), 0);
    for (const int theEngine : {theFirst, theSecond})
        BRReleaseEngineHandle(theEngine);
}

// An export given a handle that names no engine, and what it answers.
struct UnknownHandleCase {
    const char* itsName;
    // The pointer takes a handle and nothing else, so exports with more parameters need a small
    // wrapper such as StartWithoutArguments or FirstMessage.
    int (*itsCall)(int prmEngine);
    int itsResult;
};

void PrintTo(const UnknownHandleCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class UnknownEngineHandleTest : public EngineDatabaseTest, public ::testing::WithParamInterface<UnknownHandleCase> {};

TEST_P(UnknownEngineHandleTest, AnswersTheFailureValueWithTheUnknownHandleMessage)
{
    const int theReleased = BRGetEngineHandle(Session(), BR_ENGINE_LEVEL);
    ASSERT_GT(theReleased, 0) << LastAPIError();
    BRReleaseEngineHandle(theReleased);
    // Zero, a negative number, a handle that was valid until its release, and a number beyond
    // those given out must all be answered alike.
    for (const int theEngine : {0, -3, theReleased, theReleased + 1000}) {
        // Read and dropped, so that a message left by an earlier call, such as the release of the
        // engine without a job, is not taken for the answer of the call below.
        LastAPIError();
        EXPECT_EQ(GetParam().itsCall(theEngine), GetParam().itsResult) << "engine " << theEngine;
        EXPECT_EQ(LastAPIError(), MessageText(247010)) << "engine " << theEngine;
    }
}

// The missing arguments do not matter here: the expected message is the one for the handle, so the
// handle has to be checked before the arguments.
int StartWithoutArguments(int prmEngine)
{
    return BRStartEngine(prmEngine, 0, nullptr);
}

// Flag 0 asks for the first message. Text and type are dropped, as the callers want the result and
// the message it leaves.
int FirstMessage(int prmEngine)
{
    std::array<char, BR_ENGINE_MESSAGE_SIZE> theText{};
    int theType = 0;
    return BRGetEngineMessage(prmEngine, theText.data(), &theType, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, UnknownEngineHandleTest,
    ::testing::Values(UnknownHandleCase{"Release", &BRReleaseEngineHandle, BR_FAILED},
                      UnknownHandleCase{"Start", &StartWithoutArguments, BR_FAILED},
                      UnknownHandleCase{"Stop", &BRStopEngine, BR_FAILED},
                      UnknownHandleCase{"Status", &BRGetEngineStatus, -1},
                      UnknownHandleCase{"CompletionPercentage", &BRGetEngineCompletionPercentage, -1},
                      UnknownHandleCase{"Message", &FirstMessage, BR_FAILED}),
    [](const ::testing::TestParamInfo<UnknownHandleCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// The handle is valid throughout, so status, percentage, message and stop all give 247004. After
// the release the same status call gives 247010, which shows that the handle has gone even though
// the release reported a failure.
TEST_F(EngineTest, AnEngineWithoutAJobAnswersEveryQuestionWithTheNoJobMessage)
{
    const int theEngine = BRGetEngineHandle(Session(), BR_ENGINE_SCHEDULE);
    ASSERT_GT(theEngine, 0) << LastAPIError();
    EXPECT_EQ(BRGetEngineStatus(theEngine), -1);
    EXPECT_EQ(LastAPIError(), MessageText(247004));
    EXPECT_EQ(BRGetEngineCompletionPercentage(theEngine), -1);
    EXPECT_EQ(LastAPIError(), MessageText(247004));
    EXPECT_EQ(FirstMessage(theEngine), BR_FAILED);
    EXPECT_EQ(LastAPIError(), MessageText(247004));
    EXPECT_EQ(BRStopEngine(theEngine), BR_FAILED);
    EXPECT_EQ(LastAPIError(), MessageText(247004));
    // Releasing stops first: the stop's failure is the release's result, and
    // the handle is gone all the same.
    EXPECT_EQ(BRReleaseEngineHandle(theEngine), BR_FAILED);
    EXPECT_EQ(LastAPIError(), MessageText(247004));
    EXPECT_EQ(BRGetEngineStatus(theEngine), -1);
    EXPECT_EQ(LastAPIError(), MessageText(247010));
}

// A start whose arguments are refused before anything is written.
struct RefusedStartCase {
    const char* itsName;
    int itsKind;
    // The cases are built long before the tests run, so the pointers must refer to text that
    // lasts, as string literals do.
    std::vector<const char*> itsArguments;
    int itsMessage;
};

void PrintTo(const RefusedStartCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class RefusedStartTest : public EngineDatabaseTest, public ::testing::WithParamInterface<RefusedStartCase> {};

TEST_P(RefusedStartTest, FailsWithTheArgumentsMessageAndWritesNoJob)
{
    const RefusedStartCase& theCase = GetParam();
    const std::string theRowsBefore = JobRowCount(theCase.itsKind);
    const int theEngine = BRGetEngineHandle(Session(), theCase.itsKind);
    ASSERT_GT(theEngine, 0) << LastAPIError();
    EXPECT_EQ(BRStartEngine(theEngine, static_cast<int>(theCase.itsArguments.size()), theCase.itsArguments.data()),
              BR_FAILED);
    EXPECT_EQ(LastAPIError(), MessageText(theCase.itsMessage));
    EXPECT_EQ(JobRowCount(theCase.itsKind), theRowsBefore);
    // The refused start leaves the handle in place but without a job: -1 together with 247004, as
    // before the start.
    EXPECT_EQ(BRGetEngineStatus(theEngine), -1);
    EXPECT_EQ(LastAPIError(), MessageText(247004));
    BRReleaseEngineHandle(theEngine);
}

// Fills the list up to the limit and adds one more: BR_ENGINE_START_ARGUMENTS - 1 copies of the
// language, then the schedule type as the last text that is read, then prmLastP one place beyond
// it.
std::vector<const char*> FiftyIgnoredThen(const char* prmLastP)
{
    std::vector<const char*> theArguments(BR_ENGINE_START_ARGUMENTS - 1, "/LANGUAGE:FRA");
    theArguments.push_back("/SCHTYPE:PARTIALDELIVERY");
    theArguments.push_back(prmLastP);
    return theArguments;
}

// The cases also fix the order of the checks for a partial delivery: the type first (247003), then
// the delivery type (247001), then the ID (247002). An ID of 0 and an empty start date count as
// missing. In the last case a start that read the 51st text would accept the delivery type and
// fail for the missing ID with 247002, so 247001 shows that it was ignored.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedStartTest,
    ::testing::Values(
        RefusedStartCase{"ScheduleWithoutType", BR_ENGINE_SCHEDULE, {"/LANGUAGE:ENU"}, 247003},
        RefusedStartCase{"ScheduleWithAnUnknownType", BR_ENGINE_SCHEDULE, {"/SCHTYPE:WEEKLY"}, 247003},
        RefusedStartCase{"ScheduleTypeWithoutTheSlash", BR_ENGINE_SCHEDULE, {"SCHTYPE:COMPLETE"}, 247003},
        RefusedStartCase{"PartialDeliveryWithoutDeliveryType",
                         BR_ENGINE_SCHEDULE,
                         {"/SCHTYPE:PartialDelivery", "/PARTDELIVERYID:17"},
                         247001},
        RefusedStartCase{"PartialDeliveryWithAnUnknownDeliveryType",
                         BR_ENGINE_SCHEDULE,
                         {"/SCHTYPE:PARTIALDELIVERY", "/PARTDELIVERYTYPE:ITEM", "/PARTDELIVERYID:17"},
                         247001},
        RefusedStartCase{"PartialDeliveryWithoutID",
                         BR_ENGINE_SCHEDULE,
                         {"/SCHTYPE:PARTIALDELIVERY", "/PARTDELIVERYTYPE:mo"},
                         247002},
        RefusedStartCase{"PartialDeliveryWithIDZero",
                         BR_ENGINE_SCHEDULE,
                         {"/SCHTYPE:PARTIALDELIVERY", "/PARTDELIVERYTYPE:MO", "/PARTDELIVERYID:0"},
                         247002},
        RefusedStartCase{"LevelWithoutStartDate", BR_ENGINE_LEVEL, {"/LASTUPDATE:01/02/2024 08:00:00"}, 247005},
        RefusedStartCase{"LevelWithAnEmptyStartDate", BR_ENGINE_LEVEL, {"/STARTDATE:"}, 247005},
        RefusedStartCase{"RecommendationWithoutStartDate",
                         BR_ENGINE_RECOMMENDATION,
                         {"/ENDDATE:01/03/2024 00:00:00", "/RCMTYPE:COMPLETE"},
                         247005},
        RefusedStartCase{"RecommendationWithoutEndDate",
                         BR_ENGINE_RECOMMENDATION,
                         {"/STARTDATE:01/02/2024 00:00:00", "/RCMTYPE:COMPLETE"},
                         247006},
        RefusedStartCase{"RecommendationWithoutType",
                         BR_ENGINE_RECOMMENDATION,
                         {"/STARTDATE:01/02/2024 00:00:00", "/ENDDATE:01/03/2024 00:00:00"},
                         247007},
        RefusedStartCase{"RecommendationWithAnUnknownType",
                         BR_ENGINE_RECOMMENDATION,
                         {"/STARTDATE:01/02/2024 00:00:00", "/ENDDATE:01/03/2024 00:00:00", "/RCMTYPE:SALES"},
                         247007},
        // The 50th text is read, the 51st is not: its delivery type is never seen.
        RefusedStartCase{"AFiftyFirstArgumentIsIgnored", BR_ENGINE_SCHEDULE,
                         FiftyIgnoredThen("/PARTDELIVERYTYPE:MO"), 247001}),
    [](const ::testing::TestParamInfo<RefusedStartCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// The start date is present, so the start does not fail for a missing one but for its form:
// 2024-02-01 is not written like the dates with slashes that the other cases use. The wording is
// left open, and just a text and an unchanged row count are required.
TEST_F(EngineTest, ADateThatDoesNotFitTheSessionsPatternFailsTheStartWithItsText)
{
    const int theEngine = BRGetEngineHandle(Session(), BR_ENGINE_LEVEL);
    ASSERT_GT(theEngine, 0) << LastAPIError();
    const std::string theRowsBefore = JobRowCount(BR_ENGINE_LEVEL);
    const char* const theArguments[] = {"/STARTDATE:2024-02-01"};
    EXPECT_EQ(BRStartEngine(theEngine, 1, theArguments), BR_FAILED);
    EXPECT_FALSE(LastAPIError().empty());
    EXPECT_EQ(JobRowCount(BR_ENGINE_LEVEL), theRowsBefore);
    BRReleaseEngineHandle(theEngine);
}
} // namespace
