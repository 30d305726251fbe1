// The rules of a reported work team before it is written: one table of
// cases, each a change to a valid report of 4 on step 10 from 08:00 to
// 10:00 by the mill, with the message it raises (0: none), in the default
// client context and in context 4, which changes no rule; then the rules
// that need a stored team, the clock or a warning.
#include "BRClientContext.h"
#include "DBMessage.h"
#include "DatabaseConnection.h"
#include "HstResourceLink.h"
#include "ReportedTeamFixture.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

void SetQty(BRHstWorkTeam& prmTeam, const char* prmFieldP, double prmValue)
{
    // ASSERT_TRUE leaves only this helper, not the test that called it, so after a field that
    // cannot be set the test still goes on.
    ASSERT_TRUE(prmTeam.SetBRFieldValue(prmFieldP, &prmValue)) << prmFieldP;
}

void SetInt(BRHstWorkTeam& prmTeam, const char* prmFieldP, std::int32_t prmValue)
{
    ASSERT_TRUE(prmTeam.SetBRFieldValue(prmFieldP, &prmValue)) << prmFieldP;
}

void AddMachine(BRHstWorkTeam& prmTeam, std::int32_t prmResourceID)
{
    // Added without a check here, so a resource that does not exist or an empty id gets into the
    // list and is left for the validation to find.
    prmTeam.ResourceList().AddElement(HstResourceLink::Of(prmTeam.GetDBConnect(), SQLNullableLong(prmResourceID), 0));
}

struct RuleCase {
    const char* itsName;
    // System parameters, and rows changed beside the library, before the check.
    std::vector<std::pair<int, int>> itsParams;
    std::string itsSQL;
    // A plain function pointer: the lambdas of the table can be stored here because they capture
    // nothing, so a case has to hold its values as constants.
    void (*itsChange)(BRHstWorkTeam&);
    int itsMessage;
    // A part of the message's text, for a message that names a step.
    const char* itsTextP = "";
};

void PrintTo(const RuleCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// Step 20, the count point, with a team of its own, having processed
// prmProcessed; with prmOtherTeam, step 30 has a team of 2 too.
std::string CountPointProcessed(int prmProcessed, bool prmOtherTeam = false)
{
    const std::string theTeam = "INSERT INTO M_HSTWORKTEAM (HSTWORKTEAMID, MOSTEPID, QTY, REJECTEDQTY, STARTDATE,"
                                " ENDDATE, DURATION, TEAMSTATUS, TEAMNUMBER) VALUES ";
    // The team's quantity of 1 and the step's processed quantity are set apart: the check wants a
    // team on the count point, else 212012, and compares with what the step has processed, else
    // 212013.
    std::string theSQL = theTeam + "(871901, 871002, 1, 0, '2026-03-01 08:00:00', '2026-03-01 09:00:00', 3600, 0, 1);"
                         "UPDATE M_MOSTEP SET PROCESSEDQTY = " + std::to_string(prmProcessed)
                         + " WHERE MOSTEPID = 871002";
    // With 5 processed, a report of 4 alone would fit; the 2 of this team on step 30 bring it to
    // 6, which is beyond.
    if (prmOtherTeam)
        theSQL += ";" + theTeam + "(871902, 871003, 2, 0, '2026-03-01 08:00:00', '2026-03-01 09:00:00', 3600, 0, 1)";
    return theSQL;
}

// The status runs from 0 to 2, as the cases with 3 and -1 are refused; the cases named Done leave
// it as NewTeam sets it.
constexpr std::int32_t STATUS_IN_PROCESS = 1;
constexpr std::int32_t STATUS_FREED = 2;

// Limits are pinned from both sides: an end at the start passes and one a second before fails; a
// quantity of -0.0000005 is tolerated and -0.01 is not. Parameter 77 at 2 refuses 4 on step 30
// while step 20 has processed nothing, and lets it pass once step 20 has 4. With 128 at 1 the same
// 4 are held against the count point: 3 processed there refuse it, 4 let it pass.
const RuleCase theRuleCases[] = {
    {"AReportWithinItsBoundsPasses", {}, "", [](BRHstWorkTeam&) {}, 0},
    {"AnEndAtTheStartPasses", {}, "", [](BRHstWorkTeam& prmT) { prmT.Record().EndDate = prmT.Record().StartDate; }, 0},
    {"AnEndASecondBeforeTheStart", {}, "",
     [](BRHstWorkTeam& prmT) { prmT.Record().EndDate = prmT.Record().StartDate - 1; }, 212004},
    {"NoEnd", {}, "", [](BRHstWorkTeam& prmT) { prmT.Record().EndDate = 0; }, 212004},
    {"NoStart", {}, "", [](BRHstWorkTeam& prmT) { prmT.Record().StartDate = 0; }, 212011},
    {"StatusThree", {}, "", [](BRHstWorkTeam& prmT) { prmT.Record().TeamStatus = 3; }, 212002},
    {"StatusBelowZero", {}, "", [](BRHstWorkTeam& prmT) { prmT.Record().TeamStatus = -1; }, 212002},
    {"NoQtyPasses", {}, "", [](BRHstWorkTeam& prmT) { prmT.Record().Qty = 0.0; }, 0},
    {"ANegativeQtyWithinTheTolerancePasses", {}, "", [](BRHstWorkTeam& prmT) { prmT.Record().Qty = -0.0000005; }, 0},
    {"ANegativeQty", {}, "", [](BRHstWorkTeam& prmT) { prmT.Record().Qty = -0.01; }, 100006},
    {"InProcessWithoutRemainingQtyPasses", {}, "",
     [](BRHstWorkTeam& prmT) {
         prmT.Record().TeamStatus = STATUS_IN_PROCESS;
         // Without a stated remainder the batch is measured against what the step has to process:
         // 6 passes here, 11 is refused further down.
         SetInt(prmT, "InProcessBatchQty", 6);
     },
     0},
    {"InProcessBatchBeyondTheRemainingQty", {}, "",
     [](BRHstWorkTeam& prmT) {
         prmT.Record().TeamStatus = STATUS_IN_PROCESS;
         // One below the batch of 6, so the stated remainder sets the limit although the step
         // itself would allow 6.
         SetQty(prmT, "RemainingQty", 5.0);
         SetInt(prmT, "InProcessBatchQty", 6);
     },
     212015},
    {"InProcessWithANegativeRemainingQty", {}, "",
     [](BRHstWorkTeam& prmT) {
         prmT.Record().TeamStatus = STATUS_IN_PROCESS;
         // -1 stands for a quantity not stated, so the negative value has to be another one.
         SetQty(prmT, "RemainingQty", -2.0);
     },
     212008},
    {"DoneWithARemainingQty", {}, "", [](BRHstWorkTeam& prmT) { SetQty(prmT, "RemainingQty", 3.0); }, 212008},
    {"ResourcesFreedWithNothingRemainingPasses", {}, "",
     [](BRHstWorkTeam& prmT) {
         prmT.Record().TeamStatus = STATUS_FREED;
         SetQty(prmT, "RemainingQty", 0.0);
     },
     0},
    {"DoneWithoutRemainingSetupPasses", {}, "", [](BRHstWorkTeam& prmT) { SetInt(prmT, "RemainingSetup", -1); }, 0},
    {"DoneWithANegativeRemainingSetup", {}, "", [](BRHstWorkTeam& prmT) { SetInt(prmT, "RemainingSetup", -2); },
     212009},
    {"InProcessWithNoRemainingSetupPasses", {}, "",
     [](BRHstWorkTeam& prmT) {
         prmT.Record().TeamStatus = STATUS_IN_PROCESS;
         SetInt(prmT, "RemainingSetup", 0);
     },
     0},
    {"InProcessWithARemainingSetup", {}, "",
     [](BRHstWorkTeam& prmT) {
         prmT.Record().TeamStatus = STATUS_IN_PROCESS;
         // A team in process can state no setup as left, so 0 passes in the case before and 30
         // does not.
         SetInt(prmT, "RemainingSetup", 30);
     },
     212009},
    {"ABatchBeyondWhatTheStepHasToProcess", {}, "", [](BRHstWorkTeam& prmT) { SetInt(prmT, "InProcessBatchQty", 11); },
     212015},
    {"ARemainingQtyOnACompletedStep", {}, "UPDATE M_MOSTEP SET MOSTEPSTATUS = 6 WHERE MOSTEPID = 871001",
     [](BRHstWorkTeam& prmT) {
         // A team that is done would be refused with 212008 for the remainder itself, and the case
         // would not show the rule of the completed step.
         prmT.Record().TeamStatus = STATUS_IN_PROCESS;
         SetQty(prmT, "RemainingQty", 2.0);
     },
     212001},
    {"ARemainingSetupOnACompletedStep", {}, "UPDATE M_MOSTEP SET MOSTEPSTATUS = 6 WHERE MOSTEPID = 871001",
     [](BRHstWorkTeam& prmT) { SetInt(prmT, "RemainingSetup", 5); }, 212001},
    {"NegativeRejects", {}, "", [](BRHstWorkTeam& prmT) { prmT.Record().RejectedQty = -1.0; }, 212003},
    {"ANegativeDuration", {}, "", [](BRHstWorkTeam& prmT) { prmT.Record().Duration = -1; }, 212005},
    {"ANegativeOverReject", {}, "", [](BRHstWorkTeam& prmT) { SetQty(prmT, "overReject", -1.0); }, 100112},
    {"AMissingResource", {}, "", [](BRHstWorkTeam& prmT) { AddMachine(prmT, 871999); }, 212010},
    {"AMissingStep", {}, "", [](BRHstWorkTeam& prmT) { prmT.Record().MOStepID = SQLNullableLong(871999); }, 100040},
    {"BeyondThePredecessorsRefused", {{77, 2}}, "",
     [](BRHstWorkTeam& prmT) { prmT.Record().MOStepID = SQLNullableLong(871003); }, 212007},
    {"BeyondThePredecessorsUnchecked", {{77, 0}}, "",
     [](BRHstWorkTeam& prmT) { prmT.Record().MOStepID = SQLNullableLong(871003); }, 0},
    {"WithinThePredecessorsPasses", {{77, 2}},
     "UPDATE M_MOSTEP SET PROCESSEDQTY = 4, REJECTEDQTY = 1 WHERE MOSTEPID = 871002",
     [](BRHstWorkTeam& prmT) { prmT.Record().MOStepID = SQLNullableLong(871003); }, 0},
    {"AFirstStepHasNoPredecessorsToExceed", {{77, 2}}, "", [](BRHstWorkTeam&) {}, 0},
    {"ACountPointIsNotRefused", {{77, 2}}, "",
     [](BRHstWorkTeam& prmT) { prmT.Record().MOStepID = SQLNullableLong(871002); }, 0},
    {"ACountPointIsNotCheckedWithParameter126", {{77, 2}, {126, 1}}, "",
     [](BRHstWorkTeam& prmT) { prmT.Record().MOStepID = SQLNullableLong(871002); }, 0},
    {"ACountPointBeforeWithoutReport", {{128, 1}}, "",
     [](BRHstWorkTeam& prmT) { prmT.Record().MOStepID = SQLNullableLong(871003); }, 212012, "count-point step 20"},
    {"BeyondWhatACountPointBeforeProcessed", {{128, 1}}, CountPointProcessed(3),
     [](BRHstWorkTeam& prmT) { prmT.Record().MOStepID = SQLNullableLong(871003); }, 212013, "count-point step 20"},
    {"WithinWhatACountPointBeforeProcessed", {{128, 1}}, CountPointProcessed(4),
     [](BRHstWorkTeam& prmT) { prmT.Record().MOStepID = SQLNullableLong(871003); }, 0},
    {"TheStepsOtherTeamsCountAgainstACountPointBefore", {{128, 1}},
     CountPointProcessed(5, true),
     [](BRHstWorkTeam& prmT) { prmT.Record().MOStepID = SQLNullableLong(871003); }, 212013},
    {"ACountPointAfterIsNotChecked", {{128, 1}}, "", [](BRHstWorkTeam&) {}, 0},
};

class HstWorkTeamRuleTest : public ReportedTeamTest,
                            public ::testing::WithParamInterface<std::tuple<RuleCase, int>> {};

TEST_P(HstWorkTeamRuleTest, RaisesItsMessage)
{
    const auto& [theCase, theContext] = GetParam();
    // Parameters and rows are changed before the team is built and checked, since the rules depend
    // on both.
    for (const auto& [theNumber, theValue] : theCase.itsParams)
        SetSysParam(theNumber, theValue);
    if (!theCase.itsSQL.empty())
        Rows(theCase.itsSQL);
    BRClientContext::Set(theContext);
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL});
    theCase.itsChange(*theTeamE.GetPtr());
    const std::string theError = ErrorInScope([&] { theTeamE->InternalPostValidation(); });
    if (theCase.itsMessage == 0)
        EXPECT_EQ(theError, "");
    else
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theError;
    EXPECT_NE(theError.find(theCase.itsTextP), std::string::npos) << theError;
}

// Each case runs in context 0 and again in context 4 with the same expectation, which is how the
// table shows that context 4 changes no rule.
INSTANTIATE_TEST_SUITE_P(
    Rules, HstWorkTeamRuleTest, ::testing::Combine(::testing::ValuesIn(theRuleCases), ::testing::Values(0, 4)),
    [](const ::testing::TestParamInfo<std::tuple<RuleCase, int>>& prmInfo) {
        // Test names within a suite have to be unique and each case comes twice, so the context is
        // part of the name, as in NoEnd_Context4.
        return std::string(std::get<0>(prmInfo.param).itsName) + "_Context" + std::to_string(std::get<1>(prmInfo.param));
    });

using HstWorkTeamRulesTest = ReportedTeamTest;

TEST_F(HstWorkTeamRulesTest, ARefusedSaveWritesNothingAndNamesTheTeamInItsHint)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL});
    theTeamE->Record().RejectedQty = -1.0;
    const std::string theError = Save(*theTeamE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRHstWorkTeam::MSG_NEGATIVE_REJECTED)) << theError;
    EXPECT_NE(theError.find("Reported work team: RP-MO-10:0"), std::string::npos) << theError;
    // The team and its resources lie in two tables; a refusal that came after the first write
    // could leave a row in one of them, so both are counted.
    EXPECT_EQ(Count("M_HSTWORKTEAM", "MOSTEPID BETWEEN 871001 AND 871003"), "0\n");
    EXPECT_EQ(Count("M_HSTRSC", "RESOURCEID BETWEEN 871001 AND 871003"), "0\n");
}

TEST_F(HstWorkTeamRulesTest, ExceedingThePredecessorsOnlyWarnsWithParameter77At1)
{
    // At 1 the excess over the predecessors is a warning and the save succeeds; at 2, as in the
    // table, the same report of 4 on step 30 is refused.
    SetSysParam(SysParamNumber("MOD_PredecessorQtyCheck"), 1);
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_30, 4.0, "08:00", "10:00", {MILL});
    EXPECT_EQ(Save(*theTeamE.GetPtr()), "");
    std::vector<std::string> theWarnings;
    for (DBMessage* theWarningP : theTeamE->GetWarnings())
        theWarnings.emplace_back(theWarningP->GetText());
    // The next line takes the first element, which must not be done on an empty list; the size
    // also shows that no other warning came.
    ASSERT_EQ(theWarnings.size(), 1U);
    EXPECT_TRUE(HasMessage(theWarnings.front().c_str(), BRHstWorkTeam::MSG_BEYOND_PREDECESSOR)) << theWarnings.front();
}

TEST_F(HstWorkTeamRulesTest, AStoredTeamKeepsItsStep)
{
    // The row goes in beside the library, so that the team is read back with step 10 as its stored
    // step before the change.
    Rows("INSERT INTO M_HSTWORKTEAM (HSTWORKTEAMID, MOSTEPID, QTY, REJECTEDQTY, STARTDATE, ENDDATE, DURATION,"
         " TEAMSTATUS, TEAMNUMBER) VALUES (871001, 871001, 4, 0, '2026-03-02 08:00:00', '2026-03-02 10:00:00', 7200,"
         " 0, 1)");
    const MCEnvelope<BRHstWorkTeam> theTeamE = StoredTeam(SQLNullableLong(871001));
    ASSERT_FALSE(theTeamE.IsNull());
    theTeamE->Record().MOStepID = SQLNullableLong(STEP_20);
    const std::string theError = Save(*theTeamE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRHstWorkTeam::MSG_STEP_CHANGED)) << theError;
    EXPECT_EQ(Count("M_HSTWORKTEAM", "MOSTEPID = 871001"), "1\n");
}

TEST_F(HstWorkTeamRulesTest, AStoredTeamKeepsItsID)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL});
    // The save gives the team its stored id; without it there would be no earlier id for the
    // changed one to differ from.
    ASSERT_EQ(Save(*theTeamE.GetPtr()), "");
    theTeamE->SetID(SQLNullableLong(MISSING));
    const std::string theError = ErrorInScope([&] { theTeamE->InternalPostValidation(); });
    EXPECT_TRUE(HasMessage(theError.c_str(), BRHstWorkTeam::MSG_ID_CHANGED)) << theError;
}

TEST_F(HstWorkTeamRulesTest, EmptyAndRepeatedResourcesAreDroppedTheLastOfEqualsStaying)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL});
    AddMachine(*theTeamE.GetPtr(), INV_ID);
    AddResource(*theTeamE.GetPtr(), ANNA);
    // With this the list holds MILL, an empty id, ANNA and MILL again. Keeping the last of equals
    // gives ANNA, MILL; keeping the first would give MILL, ANNA, so the expected order tells the
    // two apart.
    AddResource(*theTeamE.GetPtr(), MILL);
    ASSERT_EQ(ErrorInScope([&] { theTeamE->InternalPostValidation(); }), "");
    std::vector<std::int32_t> theResources;
    for (const MCEnvelope<BRAPIObj>& theElementE : theTeamE->ResourceList().Elements())
        theResources.push_back(static_cast<const HstResourceLink&>(*theElementE.GetPtr()).GetResourceID().Value());
    EXPECT_EQ(theResources, (std::vector<std::int32_t>{ANNA, MILL}));
}

// The end may lie parameter 58 seconds beyond the database's time; the
// second after is refused. The clock may turn between the reading and the
// check: a pass is then tried again.
TEST_F(HstWorkTeamRulesTest, TheEndMayReachTheDatabaseTimeAndParameter58ButNotBeyond)
{
    constexpr int MARGIN = 3600;
    SetSysParam(SysParamNumber("MOD_FutureSeconds"), MARGIN);
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL});
    // At the limit no retry is needed: if the clock moves on before the check, the limit moves on
    // too and the end still lies within it.
    theTeamE->Record().EndDate = GetDatabaseTime(Session()).Value() + MARGIN;
    EXPECT_EQ(ErrorInScope([&] { theTeamE->InternalPostValidation(); }), "");
    std::string theError;
    // An end one second beyond the limit is within it as soon as the clock has moved on by one,
    // and the check then passes. The loop stops at the first refusal and gives up after 5 tries,
    // which leaves theError empty and fails the expectation.
    for (int theTry = 0; theTry < 5 && theError.empty(); ++theTry) {
        theTeamE->Record().EndDate = GetDatabaseTime(Session()).Value() + MARGIN + 1;
        theError = ErrorInScope([&] { theTeamE->InternalPostValidation(); });
    }
    EXPECT_TRUE(HasMessage(theError.c_str(), BRHstWorkTeam::MSG_END_TOO_LATE)) << theError;
}

TEST_F(HstWorkTeamRulesTest, AMarginBeyondTheLatestDateStopsAtIt)
{
    // -1 does not put the limit one second before the database's time: the far later end below
    // still passes.
    SetSysParam(SysParamNumber("MOD_FutureSeconds"), -1);
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 4.0, "08:00", "10:00", {MILL});
    // The largest signed 32-bit number, as seconds since 1970 a moment in January 2038, is the
    // last end accepted.
    theTeamE->Record().EndDate = 2147483647;
    EXPECT_EQ(ErrorInScope([&] { theTeamE->InternalPostValidation(); }), "");
    // One second more does not fit 32 bits, so the end has to be held in a wider type up to the
    // check; cut to 32 bits it would turn negative and could not be refused as too late.
    theTeamE->Record().EndDate = 2147483648LL;
    const std::string theError = ErrorInScope([&] { theTeamE->InternalPostValidation(); });
    EXPECT_TRUE(HasMessage(theError.c_str(), BRHstWorkTeam::MSG_END_TOO_LATE)) << theError;
}

} // namespace
