// The quantities of a reported work team on the steps of RW-MO. The routing
// runs CUT (step 10), BORE (20), PAINT in two lots (steps 30 and 31) and PACK
// (40):
//
//                   +-> 30 --+
//   10 ---> 20 -----+        +--> 40
//                   +-> 31 --+
//
// The reported step's own quantities come first; then the other steps follow
// as the system parameters say: predecessors restarted for an over-rejection
// (107), steps downstream reduced after a short end (108) and increased after
// an over-production (109, 151), with the alternative steps of each changed
// step. The operations run as the team's post and delete run them.
#include "BRBaseObj.h"
#include "BRHstWorkTeam.h"
#include "ClientContextScope.h"
#include "DBMessage.h"
#include "ReportedWorkFixture.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The SQL strings of the tests below spell these ids out again, such as MOSTEPID = 878101 for step
// 10, so a changed constant has to be carried into those strings too.
constexpr std::int32_t STEP_10 = 878101;
constexpr std::int32_t STEP_20 = 878102;
constexpr std::int32_t STEP_30 = 878103;
constexpr std::int32_t STEP_31 = 878104;
constexpr std::int32_t STEP_40 = 878105;
constexpr std::int32_t CUT_BLOCK = ReportedWorkTest::CUT;
// The operations of the lots of PAINT: plain, or in lots of fixed size.
constexpr std::int32_t PLAIN = ReportedWorkTest::STANDARD;
constexpr std::int32_t IN_LOTS = ReportedWorkTest::LOTS;

class HstWorkTeamQtyTest : public ReportedWorkTest {
protected:
    // The five steps with prmQty to process each (the two lots half of it),
    // and their links.
    void StoreRouting(double prmQty = 100.0, std::int32_t prmPaintOperation = STANDARD)
    {
        // Each lot takes half, so that steps 30 and 31 together have what step 20 passes on: 50
        // and 50 of 100.
        const double theLot = prmQty / 2;
        // The values go by position: id, block, step number, total quantity, quantity to process,
        // then processed and rejected where given. To process starts equal to the total, so no
        // step has been worked on yet.
        StoreStep({STEP_10, CUT_BLOCK, 10, prmQty, prmQty});
        StoreStep({STEP_20, BORE, 20, prmQty, prmQty});
        // The operation is the last value of the row, so the ones before it have to be written out
        // to reach it. With LOTS a change fills or empties the lots one after the other; with
        // STANDARD it is shared between them.
        StoreStep({STEP_30, PAINT, 30, theLot, theLot, 0.0, 0.0, 1.0, 0.0, 3, prmPaintOperation});
        StoreStep({STEP_31, PAINT, 31, theLot, theLot, 0.0, 0.0, 1.0, 0.0, 3, prmPaintOperation});
        StoreStep({STEP_40, PACK, 40, prmQty, prmQty});
        // Predecessor first, successor second. Steps 10 and 20 lie on two paths to step 40,
        // through 30 and through 31, so a walk along the links that does not remember its steps
        // would meet them twice.
        StoreLink(STEP_10, STEP_20);
        StoreLink(STEP_20, STEP_30);
        StoreLink(STEP_20, STEP_31);
        StoreLink(STEP_30, STEP_40);
        StoreLink(STEP_31, STEP_40);
    }

    // What the team's post does to quantities: the step, then the cascade;
    // the warnings are read before the scope ends.
    std::string Report(BRHstWorkTeam& prmTeam, bool prmReverse = false)
    {
        // Warnings left by earlier work would otherwise be read as those of this report; one test
        // calls Report twice.
        BRBaseObj::ClearWarnings();
        return InScope([&] {
            // The excess links the two calls: above 0 the step made more than it had left, below 0
            // less. A report of 110 on 100 to process gives 10, one of 60 gives -40, and the
            // cascade gets that number with the same prmReverse.
            const double theExcess = prmTeam.UpdateMOStepQty(prmReverse);
            prmTeam.CascadeQuantitiesOfMOSteps(theExcess, prmReverse);
            itsWarnings = Warnings(prmTeam);
        });
    }

    std::vector<int> itsWarnings;

    // The message numbers of the warnings pending, of those the cascade gives.
    static std::vector<int> Warnings(BRHstWorkTeam& prmTeam)
    {
        std::vector<int> theNumbers;
        // Warnings with other numbers are passed over, so an empty result says that none of the
        // three came, not that the team has no warnings. A message pending twice is listed twice.
        for (const DBMessage* theMessageP : prmTeam.GetWarnings()) {
            for (const int theNumber : {BRHstWorkTeam::MSG_CASCADE_SKIPPED, BRHstWorkTeam::MSG_SUCCESSORS_REDUCED,
                                        BRHstWorkTeam::MSG_SUCCESSORS_INCREASED}) {
                if (HasMessage(theMessageP->GetText(), theNumber))
                    theNumbers.push_back(theNumber);
            }
        }
        return theNumbers;
    }
};

// The reported step's own quantities.
struct StepCase {
    const char* itsName;
    ReportedWorkTest::StepRow itsStep;
    // The team as stored before (its quantity 0 when new) and as reported now.
    double itsStoredQty;
    double itsQty;
    double itsRejected;
    // -1 stands for a remainder not stated, which is then worked out from the report; 0 ends the
    // step, and a positive value is taken over as it is.
    double itsRemainingQty;
    bool itsReverse;
    // What UpdateMOStepQty has to return. A first report of 30 on 100 to process gives 30 - 100 =
    // -70; taking 30 back with 70 to process gives -30 - 70 = -100.
    double itsExcess;
    std::string itsQuantities;
};

// GoogleTest prints a failed case through this operator; without it the bytes of the struct would
// be shown.
std::ostream& operator<<(std::ostream& prmOut, const StepCase& prmCase)
{
    return prmOut << prmCase.itsName;
}

class HstWorkTeamQtyStepTest : public HstWorkTeamQtyTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(HstWorkTeamQtyStepTest, MovesTheStepsQuantities)
{
    const StepCase& theCase = GetParam();
    StoreStep(theCase.itsStep);
    // A stored team makes the report a correction: the step moves by the difference from the
    // stored quantity, such as 10 to 6. A new team counts in full.
    const MCEnvelope<BRHstWorkTeam> theTeamE = theCase.itsStoredQty > 0.0
                                                   ? StoredTeam(REPORTED_TEAM, STEP_10, theCase.itsStoredQty)
                                                   : NewTeam(STEP_10, 0.0);
    ASSERT_FALSE(theTeamE.IsNull());
    theTeamE->Record().Qty = theCase.itsQty;
    theTeamE->Record().RejectedQty = theCase.itsRejected;
    SetField(*theTeamE.GetPtr(), "RemainingQty", theCase.itsRemainingQty);
    // Set beforehand so that the comparison has a defined value even if an error ends the scope
    // before the assignment.
    double theExcess = 0.0;
    EXPECT_EQ(InScope([&] { theExcess = theTeamE->UpdateMOStepQty(theCase.itsReverse); }), "");
    EXPECT_DOUBLE_EQ(theExcess, theCase.itsExcess);
    EXPECT_EQ(StepQuantities(STEP_10), theCase.itsQuantities);
}

// What is left to process falls by the change in quantity, but stays between 0 and what the total
// leaves. In the correction from 10 to 6 the step would reopen 4, yet 8 - 6 allows 2, giving
// 8|2|6|0. Rejects do not lower it: 30 good and 2 rejected of 100 leave 70. In the first case the
// step's row ends in 2, and 10 reported on 8 come back as an excess of (10 - 8) / 2 = 1.
INSTANTIATE_TEST_SUITE_P(
    UpdateMOStepQty, HstWorkTeamQtyStepTest,
    ::testing::Values(
        StepCase{"FirstReportBeyondWhatIsLeft", {STEP_10, CUT_BLOCK, 10, 8, 8, 0, 0, 2}, 0, 10, 0, -1, false, 1,
                 "8|0|10|0"},
        StepCase{"FirstReportOfPart", {STEP_10, CUT_BLOCK, 10, 100, 100}, 0, 30, 2, -1, false, -70, "100|70|30|2"},
        StepCase{"CorrectionDownReopensOnlyWhatTheTotalLeaves", {STEP_10, CUT_BLOCK, 10, 8, 0, 10}, 10, 6, 0, -1,
                 false, -4, "8|2|6|0"},
        StepCase{"StatedRemainderOfZeroEndsTheStep", {STEP_10, CUT_BLOCK, 10, 100, 100}, 0, 30, 0, 0, false, -70,
                 "100|0|30|0"},
        StepCase{"StatedRemainderIsTaken", {STEP_10, CUT_BLOCK, 10, 100, 100}, 0, 30, 0, 50, false, -70,
                 "100|50|30|0"},
        StepCase{"ReverseTakesTheWholeTeamBack", {STEP_10, CUT_BLOCK, 10, 100, 70, 30, 2}, 30, 30, 2, -1, true, -100,
                 "100|100|0|0"}),
    [](const ::testing::TestParamInfo<StepCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

TEST_F(HstWorkTeamQtyTest, TheStepTakesTheStatedSetupAndBatch)
{
    StoreStep({STEP_10, CUT_BLOCK, 10, 100, 100});
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 10.0);
    // Stated values are written to the step as they are, whatever quantity is reported.
    SetField(*theTeamE.GetPtr(), "RemainingSetup", std::int32_t{120});
    SetField(*theTeamE.GetPtr(), "InProcessBatchQty", std::int32_t{4});
    EXPECT_EQ(InScope([&] { theTeamE->UpdateMOStepQty(false); }), "");
    EXPECT_EQ(Lines("SELECT REMAININGSETUP, INPROCESSBATCHQTY FROM M_MOSTEP WHERE MOSTEPID = 878101"),
              std::vector<std::string>{"120|4"});
}

// The cascade after a report on step 10 (or 40), as the parameters say.
struct CascadeCase {
    const char* itsName;
    // Pairs of parameter number and value. The cases named Without depend on the parameter being
    // off when they do not set it.
    std::vector<std::pair<int, int>> itsParameters;
    std::int32_t itsStepID;
    double itsQty;
    double itsRejected;
    double itsRemainingQty;
    // Inputs of the team: over-reject, short-end flag, successor adjustment.
    double itsOverReject;
    std::int32_t itsAdjustShort;
    // A signed amount for the steps downstream, apart from the report's own excess: -20 takes step
    // 20 from 100 to 80 and each lot from 50 to 40, though step 10 stays open with 40 and 108 is
    // not set.
    double itsSuccessorAdjustment;
    std::int32_t itsPaintOperation;
    std::vector<std::string> itsToProcess;
};

std::ostream& operator<<(std::ostream& prmOut, const CascadeCase& prmCase)
{
    return prmOut << prmCase.itsName;
}

class HstWorkTeamQtyCascadeTest : public HstWorkTeamQtyTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(HstWorkTeamQtyCascadeTest, ChangesTheOtherSteps)
{
    const CascadeCase& theCase = GetParam();
    for (const auto& [theNumber, theValue] : theCase.itsParameters)
        SetSysParam(theNumber, theValue);
    StoreRouting(100.0, theCase.itsPaintOperation);
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(theCase.itsStepID, theCase.itsQty, theCase.itsRejected);
    BRHstWorkTeam& theTeam = *theTeamE.GetPtr();
    SetField(theTeam, "RemainingQty", theCase.itsRemainingQty);
    // At 0 these inputs ask for nothing: the cases with three zeros follow the excess alone.
    SetField(theTeam, "overReject", theCase.itsOverReject);
    SetField(theTeam, "adjustShort", theCase.itsAdjustShort);
    SetField(theTeam, "SuccessorAdjustment", theCase.itsSuccessorAdjustment);
    EXPECT_EQ(Report(theTeam), "");
    EXPECT_EQ(ToProcessOfSteps(), theCase.itsToProcess);
}

const std::vector<std::string> UNCHANGED_AFTER_10 = {"10|0", "20|100", "30|50", "31|50", "40|100"};

// An excess of 10 raises step 20 from 100 to 110 and each lot by 5; an open step 10 holds this
// back unless 151 is set. A short end at 60 passes -40 on and needs both a remainder of 0 and 108.
// In lots of fixed size the 93 fill step 30 with its full 50 and leave 43 for step 31. Of 5
// rejected on step 40, the over-reject of 3 restarts steps 10 and 20 at 103 and the lots at 51.5,
// while step 40 stays at 100.
INSTANTIATE_TEST_SUITE_P(
    CascadeQuantitiesOfMOSteps, HstWorkTeamQtyCascadeTest,
    ::testing::Values(
        CascadeCase{"OverProductionWithout109ChangesNoOtherStep", {}, STEP_10, 110, 0, -1, 0, 0, 0, PLAIN,
                    UNCHANGED_AFTER_10},
        CascadeCase{"OverProductionWith109RaisesTheStepsDownstream", {{109, 2}}, STEP_10, 110, 0, -1, 0, 0, 0,
                    PLAIN, {"10|0", "20|110", "30|55", "31|55", "40|110"}},
        CascadeCase{"OverProductionWhileOpenWaitsWithout151", {{109, 2}}, STEP_10, 110, 0, 5, 0, 0, 0, PLAIN,
                    {"10|5", "20|100", "30|50", "31|50", "40|100"}},
        CascadeCase{"OverProductionWhileOpenWith151", {{109, 2}, {151, 1}}, STEP_10, 110, 0, 5, 0, 0, 0, PLAIN,
                    {"10|5", "20|110", "30|55", "31|55", "40|110"}},
        CascadeCase{"ShortEndWith108ReducesTheStepsDownstream", {{108, 1}}, STEP_10, 60, 0, 0, 0, 0, 0, PLAIN,
                    {"10|0", "20|60", "30|30", "31|30", "40|60"}},
        CascadeCase{"ShortEndWithout108ChangesNothing", {}, STEP_10, 60, 0, 0, 0, 1, 0, PLAIN,
                    {"10|0", "20|100", "30|50", "31|50", "40|100"}},
        CascadeCase{"ShortEndLeftOpenChangesNothing", {{108, 2}}, STEP_10, 60, 0, -1, 0, 0, 0, PLAIN,
                    {"10|40", "20|100", "30|50", "31|50", "40|100"}},
        CascadeCase{"SuccessorAdjustmentReducesWithout108", {}, STEP_10, 60, 0, -1, 0, 0, -20, PLAIN,
                    {"10|40", "20|80", "30|40", "31|40", "40|80"}},
        CascadeCase{"LotsFillOneAfterTheOther", {{108, 2}}, STEP_10, 93, 0, 0, 0, 0, 0, IN_LOTS,
                    {"10|0", "20|93", "30|50", "31|43", "40|93"}},
        CascadeCase{"OverRejectRestartsThePredecessorsWith107At2", {{107, 2}}, STEP_40, 0, 5, -1, 3, 0, 0, PLAIN,
                    {"10|103", "20|103", "30|51.5", "31|51.5", "40|100"}},
        CascadeCase{"OverRejectWithout107LeavesThePredecessors", {}, STEP_40, 0, 5, -1, 3, 0, 0, PLAIN,
                    {"10|100", "20|100", "30|50", "31|50", "40|100"}}),
    [](const ::testing::TestParamInfo<CascadeCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// Two lots of 5 losing 7: the lot with the higher step number empties and
// passes the rest on; without lots of fixed size each lot loses half.
TEST_F(HstWorkTeamQtyTest, ALossAcrossTwoLotsEmptiesTheLaterLotFirst)
{
    SetSysParam(108, 2);
    for (const std::int32_t theOperation : {LOTS, STANDARD}) {
        // Both passes store the same ids, so the rows of the pass before have to go; the links go
        // first, as they refer to the steps.
        Rows("DELETE FROM M_MOSTEPSUCCPRED WHERE MOID = 878001");
        Rows("DELETE FROM M_MOSTEP WHERE MOID = 878001");
        StoreRouting(10.0, theOperation);
        const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 3.0);
        SetField(*theTeamE.GetPtr(), "RemainingQty", 0.0);
        EXPECT_EQ(Report(*theTeamE.GetPtr()), "");
        // In lots, step 31 gives up its 5 and step 30 the other 2, leaving 3 and 0. Shared evenly,
        // each lot loses 3.5 of its 5 and keeps 1.5.
        const std::vector<std::string> theExpected =
            theOperation == LOTS ? std::vector<std::string>{"10|0", "20|3", "30|3", "31|0", "40|3"}
                                 : std::vector<std::string>{"10|0", "20|3", "30|1.5", "31|1.5", "40|3"};
        EXPECT_EQ(ToProcessOfSteps(), theExpected) << (theOperation == LOTS ? "lots" : "standard");
    }
}

// A short end that the step's total does not explain is not passed on.
TEST_F(HstWorkTeamQtyTest, AShortEndBelowTheTotalWarnsAndLeavesTheStepsDownstream)
{
    SetSysParam(108, 2);
    StoreRouting();
    // Raises the total alone: after the report 60 processed and 40 to process make 100, which
    // falls short of 110. This gap is what brings the warning; with a matching total the same open
    // step passes nothing on and stays silent, as the posted case AnOpenStepPassesNothingOn shows.
    Rows("UPDATE M_MOSTEP SET TOTALQTY = 110 WHERE MOSTEPID = 878101");
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 60.0);
    EXPECT_EQ(Report(*theTeamE.GetPtr()), "");
    EXPECT_EQ(itsWarnings, std::vector<int>{212014});
    const std::vector<std::string> theExpected = {"10|40", "20|100", "30|50", "31|50", "40|100"};
    EXPECT_EQ(ToProcessOfSteps(), theExpected);
}

// Taking back rejects beyond the forecast of a step that has predecessors
// warns, and restarts nothing.
TEST_F(HstWorkTeamQtyTest, TakingBackRejectsBeyondTheForecastWarnsAndRestartsNothing)
{
    SetSysParam(107, 2);
    StoreRouting();
    // Step 40 gets 5 rejects against a forecast of 2, so 3 lie beyond it before the correction
    // from 5 to 1.
    Rows("UPDATE M_MOSTEP SET REJECTEDQTY = 5, FORECASTEDREJECT = 2 WHERE MOSTEPID = 878105");
    const MCEnvelope<BRHstWorkTeam> theTeamE = StoredTeam(REPORTED_TEAM, STEP_40, 0.0, 5.0);
    ASSERT_FALSE(theTeamE.IsNull());
    theTeamE->Record().RejectedQty = 1.0;
    // A new report with this over-reject and 107 at 2 restarts step 10 at 103, as the cascade case
    // shows; here step 10 has to stay at 100.
    SetField(*theTeamE.GetPtr(), "overReject", 3.0);
    EXPECT_EQ(Report(*theTeamE.GetPtr()), "");
    EXPECT_EQ(itsWarnings, std::vector<int>{212014});
    EXPECT_EQ(Lines("SELECT TOPROCESSQTY FROM M_MOSTEP WHERE MOSTEPID = 878101"), std::vector<std::string>{"100"});
}

TEST_F(HstWorkTeamQtyTest, ClientContextFourChangesNoRule)
{
    // The context lasts as long as this object, so it needs a name; an unnamed temporary would end
    // before the next line.
    const ClientContextScope theContext(4);
    SetSysParam(109, 2);
    StoreRouting();
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 110.0);
    EXPECT_EQ(Report(*theTeamE.GetPtr()), "");
    const std::vector<std::string> theExpected = {"10|0", "20|110", "30|55", "31|55", "40|110"};
    EXPECT_EQ(ToProcessOfSteps(), theExpected);
}

TEST_F(HstWorkTeamQtyTest, PredecessorsAreFoundThroughEveryPath)
{
    StoreRouting();
    const BRHstWorkTeam::StepLinks theLinks = BRHstWorkTeam::LinksOfMO(SQLNullableLong(MO), Session());
    std::vector<SQLNullableLong> thePredecessors;
    // Steps 10 and 20 are reached from step 40 through both lots, yet the expected list holds each
    // once; step 40 itself is not in it.
    BRHstWorkTeam::GetAllPred(SQLNullableLong(STEP_40), theLinks, thePredecessors);
    std::vector<std::int32_t> theIDs;
    for (const SQLNullableLong& theID : thePredecessors)
        theIDs.push_back(theID.Value());
    // The order in which the search finds the steps is not part of the rule, so it is removed
    // before comparing.
    std::sort(theIDs.begin(), theIDs.end());
    EXPECT_EQ(theIDs, (std::vector<std::int32_t>{STEP_10, STEP_20, STEP_30, STEP_31}));
    // The question is whether the first step lies before the second. Steps 30 and 31 stand side by
    // side, so neither precedes the other, and the links count in one direction only.
    EXPECT_TRUE(BRHstWorkTeam::IsAPredecessor(SQLNullableLong(STEP_10), SQLNullableLong(STEP_31), theLinks));
    EXPECT_FALSE(BRHstWorkTeam::IsAPredecessor(SQLNullableLong(STEP_30), SQLNullableLong(STEP_31), theLinks));
    EXPECT_FALSE(BRHstWorkTeam::IsAPredecessor(SQLNullableLong(STEP_40), SQLNullableLong(STEP_10), theLinks));
}

} // namespace

namespace {

// Step 20 realises the alternative step 878301 of route 878301, step 40 the
// alternative step 878303 of route 878302; both routes are of the group
// 878301, whose route 878302 also holds the alternative step 878302.
class HstWorkTeamQtyAlternativeTest : public HstWorkTeamQtyTest {
protected:
    // Call it after StoreRouting: the two updates at the end attach steps 20 and 40 to their
    // alternatives and would find no rows before.
    void StoreAlternatives()
    {
        // Group, routes and steps are inserted in the order in which they refer to each other.
        // Step 878303 has the multiplier 0.5 and so half the quantity, 50 instead of 100; route
        // 878302 is stored as not active.
        Rows("INSERT INTO M_ALTMOSTEPGROUP (ALTMOSTEPGROUPID, MOID, ALTMOSTYPE) VALUES (878301, 878001, 0);"
             "INSERT INTO M_ALTMOSTEPROUTE (ALTMOSTEPROUTEID, ALTMOSTEPGROUPID, ACTIVEROUTE) VALUES"
             " (878301, 878301, 1), (878302, 878301, 0);"
             "INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, ALTMOSTEPROUTEID,"
             " MULTIPLIER, MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY, STEPNUMBER, MOCODE) VALUES"
             " (878301, 878001, 878002, 878001, 878301, 1, 0, 100, 100, 20, 'RW-MO'),"
             " (878302, 878001, 878002, 878001, 878302, 1, 0, 100, 100, 20, 'RW-MO'),"
             " (878303, 878001, 878004, 878001, 878302, 0.5, 0, 50, 50, 40, 'RW-MO');"
             "UPDATE M_MOSTEP SET ALTMOSTEPID = 878301 WHERE MOSTEPID = 878102;"
             "UPDATE M_MOSTEP SET ALTMOSTEPID = 878303 WHERE MOSTEPID = 878105");
    }
};

// An over-production of 10 on step 10: every alternative step of the group
// gains its share of it, once although two changed steps reach the group.
TEST_F(HstWorkTeamQtyAlternativeTest, TheGroupOfAChangedStepFollowsOnce)
{
    SetSysParam(109, 2);
    StoreRouting();
    StoreAlternatives();
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 110.0);
    EXPECT_EQ(Report(*theTeamE.GetPtr()), "");
    // The excess of 10 gives 10 to each step with multiplier 1 and 5 to the one with 0.5. If the
    // group were followed for step 20 and again for step 40, 120, 120 and 60 would come out. The
    // steps of the route that is not active gain as well.
    const std::vector<std::string> theExpected = {"878301|110", "878302|110", "878303|55"};
    EXPECT_EQ(Lines("SELECT ALTMOSTEPID, TOPROCESSQTY FROM M_ALTMOSTEP WHERE MOID = 878001 ORDER BY ALTMOSTEPID"),
              theExpected);
}

// Unfinished predecessors of a count point are reported by teams of their
// own for what the count point has done: 30 good and 2 rejected of 100.
struct PredecessorCase {
    const char* itsName;
    int itsParameter126;
    // Written into COUNTPOINT of the operation block of step 40, not into the step: 1 makes it a
    // count point, 0 an ordinary step.
    std::int32_t itsCountPoint;
    // A team marked as generated reports no predecessors, so it does not set off further teams.
    bool itsAutoGenerated;
    std::vector<std::string> itsTeams;
    // What each step of the MO has processed afterwards.
    std::vector<std::string> itsProcessed;
};

std::ostream& operator<<(std::ostream& prmOut, const PredecessorCase& prmCase)
{
    return prmOut << prmCase.itsName;
}

const std::vector<std::string> NOTHING_REPORTED_BEFORE_40 = {"10|100", "20|20", "30|0", "31|0", "40|30"};

class HstWorkTeamQtyPredecessorTest : public HstWorkTeamQtyTest,
                                      public ::testing::WithParamInterface<PredecessorCase> {};

TEST_P(HstWorkTeamQtyPredecessorTest, ReportsTheUnfinishedPredecessors)
{
    const PredecessorCase& theCase = GetParam();
    SetSysParam(SysParamNumber("MOD_ReportPredecessors"), theCase.itsParameter126);
    StoreRouting();
    Rows("UPDATE M_OPERATIONBLOCK SET COUNTPOINT = " + std::to_string(theCase.itsCountPoint)
         + " WHERE OPERATIONBLOCKID = 878004");
    // Step 10 is completed with 100 and needs no team; step 20, set up next, has done 20 and needs
    // only the rest.
    Rows("UPDATE M_MOSTEP SET MOSTEPSTATUS = 6, TOPROCESSQTY = 0, PROCESSEDQTY = 100 WHERE MOSTEPID = 878101");
    Rows("UPDATE M_MOSTEP SET PROCESSEDQTY = 20, TOPROCESSQTY = 80 WHERE MOSTEPID = 878102");
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_40, 30.0, 2.0);
    theTeamE->SetAutoGenerated(theCase.itsAutoGenerated);
    EXPECT_EQ(InScope([&] {
                  theTeamE->UpdateMOStepQty(false);
                  theTeamE->ReportPredecessors();
              }),
              "");
    // The range ends before step 40, whose own team is not one of those made for predecessors.
    EXPECT_EQ(Lines("SELECT MOSTEPID, QTY FROM M_HSTWORKTEAM WHERE MOSTEPID BETWEEN 878101 AND 878104"
                    " ORDER BY MOSTEPID"),
              theCase.itsTeams);
    EXPECT_EQ(Lines("SELECT STEPNUMBER, PROCESSEDQTY FROM M_MOSTEP WHERE MOID = 878001 ORDER BY STEPNUMBER"),
              theCase.itsProcessed);
}

// Step 40 stands for 30 + 2 = 32, as a rejected piece also had to pass through the steps before.
// Step 20 lacks 32 - 20 = 12, each lot half of 32, which is 16, and step 10 with its 100 lacks
// nothing. The other cases each take away one condition: the parameter, the count point, or a team
// that is not generated.
INSTANTIATE_TEST_SUITE_P(
    ReportPredecessors, HstWorkTeamQtyPredecessorTest,
    ::testing::Values(PredecessorCase{"ByACountPoint", 1, 1, false, {"878102|12", "878103|16", "878104|16"},
                                      {"10|100", "20|32", "30|16", "31|16", "40|30"}},
                      PredecessorCase{"NotWithout126", 0, 1, false, {}, NOTHING_REPORTED_BEFORE_40},
                      PredecessorCase{"NotByAnOrdinaryStep", 1, 0, false, {}, NOTHING_REPORTED_BEFORE_40},
                      PredecessorCase{"NotByAGeneratedTeam", 1, 1, true, {}, NOTHING_REPORTED_BEFORE_40}),
    [](const ::testing::TestParamInfo<PredecessorCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

} // namespace

namespace {

// The cascade of a posted team with its warnings: a post keeps them for the
// client that saved the team.
struct PostedCascadeCase {
    const char* itsName;
    std::vector<std::pair<int, int>> itsParameters;
    double itsQty;
    double itsRemainingQty;
    std::vector<std::string> itsToProcess;
    std::vector<int> itsWarnings;
};

std::ostream& operator<<(std::ostream& prmOut, const PostedCascadeCase& prmCase)
{
    return prmOut << prmCase.itsName;
}

class HstWorkTeamQtyPostedTest : public HstWorkTeamQtyTest, public ::testing::WithParamInterface<PostedCascadeCase> {};

TEST_P(HstWorkTeamQtyPostedTest, WarnsAsTheParametersSay)
{
    const PostedCascadeCase& theCase = GetParam();
    for (const auto& [theNumber, theValue] : theCase.itsParameters)
        SetSysParam(theNumber, theValue);
    StoreRouting();
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, theCase.itsQty);
    SetField(*theTeamE.GetPtr(), "RemainingQty", theCase.itsRemainingQty);
    ASSERT_TRUE(theTeamE->Post(0)) << ErrorText(*theTeamE.GetPtr());
    // Read after the post has returned, which shows that the warnings outlive it.
    EXPECT_EQ(Warnings(*theTeamE.GetPtr()), theCase.itsWarnings);
    EXPECT_EQ(ToProcessOfSteps(), theCase.itsToProcess);
}

// The values 1 and 2 of parameters 108 and 109 change the steps alike; 1 adds a warning, 205050
// for an increase and 205049 for a reduction, and 2 gives none. In the last case both are set, but
// 60 of 100 without a stated remainder leaves step 10 open with 40, so neither applies.
INSTANTIATE_TEST_SUITE_P(
    Post, HstWorkTeamQtyPostedTest,
    ::testing::Values(PostedCascadeCase{"OverProductionWith109At1", {{109, 1}}, 110, -1,
                                        {"10|0", "20|110", "30|55", "31|55", "40|110"}, {205050}},
                      PostedCascadeCase{"OverProductionWith109At2", {{109, 2}}, 110, -1,
                                        {"10|0", "20|110", "30|55", "31|55", "40|110"}, {}},
                      PostedCascadeCase{"ShortEndWith108At1", {{108, 1}}, 60, 0,
                                        {"10|0", "20|60", "30|30", "31|30", "40|60"}, {205049}},
                      PostedCascadeCase{"ShortEndWith108At2", {{108, 2}}, 60, 0,
                                        {"10|0", "20|60", "30|30", "31|30", "40|60"}, {}},
                      PostedCascadeCase{"AnOpenStepPassesNothingOn", {{108, 2}, {109, 2}}, 60, -1,
                                        {"10|40", "20|100", "30|50", "31|50", "40|100"}, {}}),
    [](const ::testing::TestParamInfo<PostedCascadeCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// Taking an over-production back: the step gets its quantity to process
// back, while the steps downstream keep what they gained, with a warning
// that they were not adjusted.
TEST_F(HstWorkTeamQtyTest, DeletingAnOverProductionLeavesTheStepsDownstream)
{
    SetSysParam(109, 2);
    StoreRouting();
    const MCEnvelope<BRHstWorkTeam> theTeamE = NewTeam(STEP_10, 110.0);
    // Saving raises the steps downstream by 10 and, with 109 at 2, gives none of these warnings,
    // so the one found after the delete comes from the delete.
    ASSERT_EQ(Save(*theTeamE.GetPtr()), "");
    ASSERT_TRUE(theTeamE->Delete()) << ErrorText(*theTeamE.GetPtr());
    EXPECT_EQ(Warnings(*theTeamE.GetPtr()), std::vector<int>{212014});
    const std::vector<std::string> theExpected = {"10|100", "20|110", "30|55", "31|55", "40|110"};
    EXPECT_EQ(ToProcessOfSteps(), theExpected);
    // Giving 110 back to a step with nothing left to process stops at its total of 100, while
    // processed returns to 0.
    EXPECT_EQ(StepQuantities(STEP_10), "100|100|0|0");
}

} // namespace
