// A step's post before its row is written: what a client's save and every
// post refuse, the rules that client context 4 and parameters 125 and 149
// relax, and what the record gets (quantities, planned dates, completion,
// the operation mark, the group it joins).
#include "BRMOStepGroup.h"
#include "ClientContextScope.h"
#include "SQLSystemParameters.h"
#include "StepPostFixture.h"

#include <cstdint>
#include <functional>
#include <string>

namespace {

class StepPostRulesTest : public StepPostTest {};

// Each case saves a step of its own: a stored step of block B numbered after
// the fixture's (its other rows written first, %ID% standing for its ID), or
// a new one.
struct Refusal {
    const char* itsNameP;
    // True takes the record from NewStep, which has no row yet; itsRowsP is then not used.
    bool itsNewStep;
    int itsFlags;
    std::function<void(BRMOStepStruct&)> itsChange;
    int itsMessage;
    const char* itsRowsP = "";
};

constexpr bool STORED = false;
constexpr bool NEW = true;
// No flags: a client's save, which also meets the rules of every post.
constexpr int CLIENT = 0;
// Leaves the client's rules out, so the message can come only from a rule that every post runs.
constexpr int EVERY_POST = BRBaseObj::SKIP_EXTERNAL_VALIDATION;

// A case should break one rule only, or another rule's message may come first. That is why the
// indivisible step in a batch group changes just its description, its rows already being in
// conflict, and why 10 serves for the number clash: the cases' own numbers start at 101, so it
// belongs to a step of the fixture.
const Refusal theRefusals[] = {
    // A client's save of a stored step.
    {"block", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.OperationBlockID = MOTest::C; }, 210030},
    {"indivisible set", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.IndvisMOStepID = MOTest::SET; }, 210031},
    {"multiplier", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.Multiplier = 2.0; }, 210001},
    {"multiplier type", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.MultiplierType = 1; }, 210002},
    {"total quantity", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.TotalQty = 90.0; }, 200014},
    {"processed quantity", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.ProcessedQty = 5.0; }, 201015},
    {"rejected quantity", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.RejectedQty = 5.0; }, 210003},
    {"first lot end", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.FirstLotEndDate = StepPostTest::FUTURE; },
     210004},
    {"scheduled start", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.SchStartDate = StepPostTest::FUTURE; },
     100037},
    {"scheduled end", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.SchEndDate = StepPostTest::FUTURE; }, 100036},
    {"previous scheduled start", STORED, CLIENT,
     [](BRMOStepStruct& prmS) { prmS.PrevSchStartDate = StepPostTest::FUTURE; }, 210005},
    {"previous scheduled end", STORED, CLIENT,
     [](BRMOStepStruct& prmS) { prmS.PrevSchEndDate = StepPostTest::FUTURE; }, 210006},
    {"levelled start", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.LeveledStartDate = StepPostTest::FUTURE; },
     210007},
    {"levelled end", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.LeveledEndDate = StepPostTest::FUTURE; },
     210008},
    {"planned start while the dates are not both set", STORED, CLIENT,
     [](BRMOStepStruct& prmS) { prmS.PlannedStartDate = StepPostTest::FUTURE; }, 210010},
    {"planned end cleared", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.PlannedEndDate = 0; }, 210043,
     "UPDATE M_MOSTEP SET PLANNEDSTARTDATE = '2030-01-01 08:00:00', PLANNEDENDDATE = '2030-01-01 10:00:00'"
     " WHERE MOSTEPID = %ID%"},
    {"from one group to another", STORED, CLIENT,
     [](BRMOStepStruct& prmS) { prmS.MOStepGroupID = StepPostTest::BATCH; }, 210038,
     "UPDATE M_MOSTEP SET MOSTEPGROUPID = 760001, GROUPSEQNUMBER = 1 WHERE MOSTEPID = %ID%"},
    {"status change not allowed", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.MOStepStatus = 4; }, 100033},
    {"status outside 0 to 7", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.MOStepStatus = 8; }, 100034},
    {"interrupted without a later status date", STORED, CLIENT,
     [](BRMOStepStruct& prmS) {
         // Status 3 is stored first because a change from 0 to 4 is itself refused with 100033,
         // which would hide the rule on the date.
         prmS.MOStepStatus = 4;
         prmS.StatusDate = StepPostTest::PAST;
     },
     100001, "UPDATE M_MOSTEP SET MOSTEPSTATUS = 3 WHERE MOSTEPID = %ID%"},
    {"released without a later status date", STORED, CLIENT,
     [](BRMOStepStruct& prmS) {
         // The change from 0 to 1 is allowed as such; what is refused is a status date in the
         // past.
         prmS.MOStepStatus = 1;
         prmS.StatusDate = StepPostTest::PAST;
     },
     100001},
    {"new and released without a later status date", NEW, CLIENT,
     [](BRMOStepStruct& prmS) {
         prmS.MOStepStatus = 1;
         prmS.StatusDate = StepPostTest::PAST;
     },
     100001},
    // Every post of a stored step.
    {"MO", STORED, EVERY_POST, [](BRMOStepStruct& prmS) { prmS.MOID = MOTest::OTHER_MO; }, 210011},
    {"operation of a block with other steps", STORED, EVERY_POST,
     [](BRMOStepStruct& prmS) { prmS.OperationID = MOTest::STANDARD; }, 210044},
    {"group missing", STORED, EVERY_POST, [](BRMOStepStruct& prmS) { prmS.MOStepGroupID = 760999; }, 210040},
    {"indivisible step in a batch group", STORED, CLIENT, [](BRMOStepStruct& prmS) { prmS.Description[0] = 'X'; },
     240012,
     "UPDATE M_MOSTEP SET INDVISMOSTEPID = 760100, MOSTEPGROUPID = 760002, GROUPSEQNUMBER = 1 WHERE MOSTEPID = %ID%"},
    {"step number held by another step", STORED, EVERY_POST, [](BRMOStepStruct& prmS) { prmS.StepNumber = 10; },
     210018},
    // Every post of any step.
    {"no MO", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.MOID = INV_ID; }, 210012},
    {"no operation", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.OperationID = INV_ID; }, 210028},
    {"operation missing", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.OperationID = 760999; }, 210032},
    {"block missing", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.OperationBlockID = 760999; }, 210013},
    {"indivisible set missing", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.IndvisMOStepID = 760999; }, 210015},
    {"alternative step missing", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.AltMOStepID = 760999; }, 210039},
    {"group of a new step missing", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.MOStepGroupID = 760999; }, 210040},
    {"step number below 1", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.StepNumber = 0; }, 210017},
    {"batch quantity above the quantity to process", NEW, CLIENT,
     [](BRMOStepStruct& prmS) { prmS.InProcessBatchQty = 11; }, 210047},
    {"batch quantity negative", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.InProcessBatchQty = -1; }, 210047},
    {"group sequence negative", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.GroupSeqNumber = -1; }, 210041},
    {"multiplier zero", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.Multiplier = 0.0; }, 210021},
    {"total quantity zero", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.TotalQty = 0.0; }, 200014},
    // The batch rule comes first: no batch fits a negative quantity.
    {"quantity to process negative", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.ToProcessQty = -1.0; }, 210047},
    {"processed quantity negative", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.ProcessedQty = -1.0; }, 210023},
    {"rejected quantity negative", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.RejectedQty = -1.0; }, 210024},
    {"forecasted reject negative", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.ForecastedReject = -1.0; },
     210025},
    {"remaining setup below -1", NEW, CLIENT,
     [](BRMOStepStruct& prmS) {
         // -2 is the first value refused, as -1 is taken and stored as NULL.
         prmS.RemainingSetup.itsValue = -2;
         prmS.RemainingSetup.itsIndicator = 0;
     },
     210026},
    {"status outside 0 to 7 on every post", STORED, EVERY_POST, [](BRMOStepStruct& prmS) { prmS.MOStepStatus = -1; },
     100034},
    {"multiplier type outside 0 and 1", NEW, CLIENT, [](BRMOStepStruct& prmS) { prmS.MultiplierType = 2; }, 210027},
};

// All cases run in one test against the same MO, so a stored step stays for the later ones and
// each needs its own ID and number. The checks after the loop then prove that no refused change
// reached the table.
TEST_F(StepPostRulesTest, EachRuleRefusesTheSaveWithItsMessage)
{
    std::int32_t theStepID = 760150;
    // Raised before use, so the first case gets 101, above the fixture's numbers; a number already
    // held would bring up message 210018 in place of the case's own.
    std::int32_t theNumber = 100;
    int theStored = 0;
    for (const Refusal& theCase : theRefusals) {
        ++theStepID;
        ++theNumber;
        MCEnvelope<BRMOStep> theStepE;
        if (theCase.itsNewStep) {
            theStepE = NewStep(theNumber);
        } else {
            StoreStep(theStepID, MO, B, theNumber);
            // Counted for the row check at the end, which must expect these steps beside the
            // fixture's five.
            ++theStored;
            std::string theRows = theCase.itsRowsP;
            // Each search starts again at the front and ends because the ID put in holds no %ID%;
            // 4 is the length of that mark.
            for (auto thePos = theRows.find("%ID%"); thePos != std::string::npos; thePos = theRows.find("%ID%"))
                theRows.replace(thePos, 4, Text(theStepID));
            // Written before the step is loaded, so that the record and the row agree and only
            // itsChange differs.
            if (!theRows.empty())
                Rows(theRows);
            theStepE = LoadStep(theStepID);
        }
        // A failed load ends the whole test here, since the next line would use the null envelope.
        ASSERT_FALSE(theStepE.IsNull()) << theCase.itsNameP;
        theCase.itsChange(theStepE->Record());
        // Save gives the error's text, which is empty after a successful save; an unexpected
        // success therefore fails the message check as well.
        const std::string theError = Save(*theStepE.GetPtr(), theCase.itsFlags);
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theCase.itsNameP << ": " << theError;
    }
    // Five fixture steps plus one for each stored case; a new step that got through would raise
    // the count.
    EXPECT_EQ(Count("M_MOSTEP", "MOID = 760001"), Text(5 + theStored) + "\n") << "no new step is written";
    // The interrupted case put 3 in its row beforehand; the refused changes to 1, 4, 8 and -1 must
    // leave the other rows at 0. Another case that stores a status of its own needs a higher count
    // here.
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID > 760150 AND MOSTEPSTATUS <> 0"), "1\n") << "only the stored status 3";
}

TEST_F(StepPostRulesTest, ARefusalNamesTheStepByItsMOAndNumber)
{
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_B);
    theStepE->Record().Multiplier = 3.0;
    const std::string theError = Save(*theStepE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMOStep::MSG_MULTIPLIER_CHANGED)) << theError;
    // The name joins the MO's code, MO-1, and the step number, 20.
    EXPECT_NE(theError.find("MO step: MO-1-20"), std::string::npos) << theError;
}

// Reported quantities come in with either parameter or the ZQV client; planned
// dates not yet set only with parameter 125 or the ZQV client.
TEST_F(StepPostRulesTest, InterfaceClientsReportQuantitiesAndSetPlannedDates)
{
    struct Setting {
        const char* itsNameP;
        int itsParam;
        int itsContext;
        // Each setting has its own step, since 4 and 1 saved by an earlier one would be no change
        // for the next and prove nothing.
        std::int32_t itsStepID;
        bool itsDatesTaken;
    };
    const Setting theSettings[] = {
        {"parameter 125", SysParamNumber("MOD_ZQVInterface"), 0, STEP_B, true},
        {"parameter 149", SysParamNumber("MOD_ZQVClient"), 0, STEP_C, false},
        {"ZQV client", 0, BRClientContext::ZQV_CLIENT, STEP_D, true},
    };
    for (const Setting& theSetting : theSettings) {
        if (theSetting.itsParam != 0)
            SetSysParam(theSetting.itsParam, 1);
        {
            // The inner block ends the context before the parameter is put back and the row is
            // read.
            const ClientContextScope theContext(theSetting.itsContext);
            const MCEnvelope<BRMOStep> theStepE = LoadStep(theSetting.itsStepID);
            theStepE->Record().ProcessedQty = 4.0;
            theStepE->Record().RejectedQty = 1.0;
            EXPECT_EQ(Save(*theStepE.GetPtr()), "") << theSetting.itsNameP;
            // A second save, so that a refusal of the date cannot take the quantities with it; for
            // parameter 149 they stay stored as 4 and 1.
            theStepE->Record().PlannedStartDate = FUTURE;
            const std::string theError = Save(*theStepE.GetPtr());
            EXPECT_EQ(theError.empty(), theSetting.itsDatesTaken) << theSetting.itsNameP << ": " << theError;
            if (!theSetting.itsDatesTaken) {
                EXPECT_TRUE(HasMessage(theError.c_str(), BRMOStep::MSG_PLANNED_DATES_NOT_SET)) << theError;
            }
        }
        // Otherwise the next setting could pass because of this parameter and not its own.
        if (theSetting.itsParam != 0)
            SetSysParam(theSetting.itsParam, 0);
        EXPECT_EQ(StepQty(theSetting.itsStepID, "PROCESSEDQTY"), 4.0) << theSetting.itsNameP;
        EXPECT_EQ(StepQty(theSetting.itsStepID, "REJECTEDQTY"), 1.0) << theSetting.itsNameP;
    }
}

// From outside, the total is what is done and what is left, and it may be 0.
TEST_F(StepPostRulesTest, FromOutsideTheTotalFollowsTheReportedQuantities)
{
    SetSysParam(SysParamNumber("MOD_ZQVInterface"), 1);
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_B);
    // TotalQty is left at its stored 100; the post itself works out 30 + 60 = 90.
    theStepE->Record().ProcessedQty = 30.0;
    theStepE->Record().ToProcessQty = 60.0;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(StepQty(STEP_B, "TOTALQTY"), 90.0);
    EXPECT_EQ(StepQty(STEP_B, "TOPROCESSQTY"), 60.0);
    const MCEnvelope<BRMOStep> theNewE = NewStep(200);
    theNewE->Record().TotalQty = 0.0;
    EXPECT_EQ(Save(*theNewE.GetPtr()), "");
}

// Once both planned dates are set, a move keeps the step's duration (the end
// wins when both moved); dates from outside stay as given.
TEST_F(StepPostRulesTest, AMovedPlannedDateKeepsThePlannedDuration)
{
    // Both dates must be stored, as a planned start set while they are not is refused with 210010.
    Rows("UPDATE M_MOSTEP SET PLANNEDSTARTDATE = '2030-01-01 08:00:00', PLANNEDENDDATE = '2030-01-01 10:00:00'"
         " WHERE MOID = 760001");
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_B);
    const std::time_t theStart = theStepE->Record().PlannedStartDate;
    ASSERT_EQ(theStepE->Record().PlannedEndDate - theStart, 2 * HOUR);
    // In hours after theStart, the end moves from 2 to 5 and takes the start along from 0 to 3;
    // the duration stays at 2.
    theStepE->Record().PlannedEndDate = theStart + 5 * HOUR;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(theStepE->Record().PlannedStartDate, theStart + 3 * HOUR);
    // The saved record is used on: it now runs from hour 3 to 5, so setting the start back to 0
    // brings the end to 2.
    theStepE->Record().PlannedStartDate = theStart;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(theStepE->Record().PlannedEndDate, theStart + 2 * HOUR);
    // Taken alone, a start at hour 1 would give an end at 3; as the end moved too, it counts, and
    // 6 - 2 puts the start at 4, which is 12:00.
    theStepE->Record().PlannedStartDate = theStart + HOUR;
    theStepE->Record().PlannedEndDate = theStart + 6 * HOUR;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(theStepE->Record().PlannedStartDate, theStart + 4 * HOUR);
    EXPECT_EQ(StepRow(STEP_B, "PLANNEDSTARTDATE, PLANNEDENDDATE"), "2030-01-01 12:00:00|2030-01-01 14:00:00\n");

    SetSysParam(SysParamNumber("MOD_ZQVInterface"), 1);
    const MCEnvelope<BRMOStep> theOtherE = LoadStep(STEP_C);
    // Step C has the same stored dates, so theStart holds for it as well; its end moves to hour 5
    // and the start stays, giving 5 hours.
    theOtherE->Record().PlannedEndDate = theStart + 5 * HOUR;
    ASSERT_EQ(Save(*theOtherE.GetPtr()), "");
    EXPECT_EQ(theOtherE->Record().PlannedStartDate, theStart);
}

// The allowed changes apply to the status the client set; nothing left to
// process then completes the step.
TEST_F(StepPostRulesTest, NothingLeftToProcessCompletesTheStepWhateverStatusWasSet)
{
    const MCEnvelope<BRMOStep> theRefusedE = LoadStep(STEP_B);
    // Nothing is left, so the step would be completed, but the change from 0 to 5 is checked first
    // and refused.
    theRefusedE->Record().MOStepStatus = 5;
    theRefusedE->Record().ToProcessQty = 0.0;
    EXPECT_TRUE(HasMessage(Save(*theRefusedE.GetPtr()).c_str(), BRMOStep::MSG_STATUS_CHANGE));
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_C);
    // The change from 0 to 2 passes, and completion then replaces 2 by 6 in the same save.
    theStepE->Record().MOStepStatus = 2;
    theStepE->Record().ToProcessQty = 0.0;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(StepRow(STEP_C, "MOSTEPSTATUS"), "6\n");
    EXPECT_EQ(StepQty(STEP_C, "TOPROCESSQTY"), 0.0);
}

// A post of the MO's own that changes a step's total gives the step what is
// left of it to process.
TEST_F(StepPostRulesTest, ANewTotalGivesWhatIsLeftToProcess)
{
    Rows("UPDATE M_MOSTEP SET PROCESSEDQTY = 30, TOPROCESSQTY = 70 WHERE MOSTEPID = 760102");
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_B);
    // 80 in total less 30 done leaves 50. The flag on the save is needed, as a client may not
    // change the total.
    theStepE->Record().TotalQty = 80.0;
    ASSERT_EQ(Save(*theStepE.GetPtr(), BRBaseObj::SKIP_EXTERNAL_VALIDATION), "");
    EXPECT_EQ(StepQty(STEP_B, "TOTALQTY"), 80.0);
    EXPECT_EQ(StepQty(STEP_B, "TOPROCESSQTY"), 50.0);
    // 20 less 30 would be -10; the rest is held at 0, and with nothing left the step completes
    // with status 6.
    theStepE->Record().TotalQty = 20.0;
    ASSERT_EQ(Save(*theStepE.GetPtr(), BRBaseObj::SKIP_EXTERNAL_VALIDATION), "");
    EXPECT_EQ(StepQty(STEP_B, "TOPROCESSQTY"), 0.0);
    EXPECT_EQ(StepRow(STEP_B, "MOSTEPSTATUS"), "6\n");
}

// Only an operation that the step's block does not offer is specific; the
// ZQV client's steps are not marked.
TEST_F(StepPostRulesTest, AnOperationThatTheBlockDoesNotOfferIsSpecific)
{
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_A);
    // A's block offers STANDARD but not LOTS, so the mark goes to 1 here and back to 0 with the
    // next save.
    theStepE->Record().OperationID = ID(LOTS);
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(StepRow(STEP_A, "OPERATIONID, SPECIFICOPR"), "760002|1\n");
    theStepE->Record().OperationID = ID(STANDARD);
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(StepRow(STEP_A, "SPECIFICOPR"), "0\n");
    // Holds to the end of the test, so it covers the save below and must come after the two that
    // check the mark without it.
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    theStepE->Record().OperationID = ID(LOT_SIZE);
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(StepRow(STEP_A, "OPERATIONID, SPECIFICOPR"), "760003|0\n");
}

// A step joins a group through the group's post; it leaves one group before
// it joins another.
TEST_F(StepPostRulesTest, AStepJoinsAGroupAsItsNewMember)
{
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_A);
    theStepE->Record().MOStepGroupID = ID(SEQUENCE);
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(StepRow(STEP_A, "MOSTEPGROUPID, GROUPSEQNUMBER"), "760001|1\n");
    const MCEnvelope<BRMOStep> theOtherE = LoadStep(STEP_E);
    // E is put behind A, the member already there, and gets number 2.
    theOtherE->Record().MOStepGroupID = ID(SEQUENCE);
    ASSERT_EQ(Save(*theOtherE.GetPtr()), "");
    EXPECT_EQ(StepRow(STEP_E, "MOSTEPGROUPID, GROUPSEQNUMBER"), "760001|2\n");
    // The group renumbered its members as E joined, writing A's row again.
    const MCEnvelope<BRMOStep> theRenumberedE = LoadStep(STEP_A);
    theRenumberedE->Record().MOStepGroupID = INV_ID;
    // Leaving takes a save of its own, because a direct change from one group to another is
    // refused with 210038.
    ASSERT_EQ(Save(*theRenumberedE.GetPtr()), "");
    theRenumberedE->Record().MOStepGroupID = ID(OTHER_SEQUENCE);
    ASSERT_EQ(Save(*theRenumberedE.GetPtr()), "");
    EXPECT_EQ(StepRow(STEP_A, "MOSTEPGROUPID, GROUPSEQNUMBER"), "760003|1\n");
}

// A batch may hold all that is left, and nothing once nothing is left.
TEST_F(StepPostRulesTest, ABatchFitsWhatIsLeft)
{
    const MCEnvelope<BRMOStep> theStepE = NewStep(200);
    // Equal to NewStep's quantity to process, the largest batch allowed; 11 is refused in the
    // table.
    theStepE->Record().InProcessBatchQty = 10;
    EXPECT_EQ(Save(*theStepE.GetPtr()), "");
    Rows("UPDATE M_MOSTEP SET INPROCESSBATCHQTY = 2 WHERE MOSTEPID = 760102");
    const MCEnvelope<BRMOStep> theClosedE = LoadStep(STEP_B);
    // The stored batch of 2 is now more than the 0 left. The client's rules are skipped, so this
    // rule holds for every post.
    theClosedE->Record().ToProcessQty = 0.0;
    EXPECT_TRUE(HasMessage(Save(*theClosedE.GetPtr(), BRBaseObj::SKIP_EXTERNAL_VALIDATION).c_str(),
                           BRMOStep::MSG_BATCH_QTY));
    const MCEnvelope<BRMOStep> theEmptiedE = LoadStep(STEP_B);
    theEmptiedE->Record().ToProcessQty = 0.0;
    // Emptying the batch in the same save lets it through, and the step completes with status 6.
    theEmptiedE->Record().InProcessBatchQty = 0;
    ASSERT_EQ(Save(*theEmptiedE.GetPtr(), BRBaseObj::SKIP_EXTERNAL_VALIDATION), "");
    EXPECT_EQ(StepRow(STEP_B, "MOSTEPSTATUS, INPROCESSBATCHQTY"), "6|0\n");
}

TEST_F(StepPostRulesTest, ARemainingSetupOfMinusOneIsStoredAsNull)
{
    // A value is stored first, so the NULL found later must come from the save.
    Rows("UPDATE M_MOSTEP SET REMAININGSETUP = 30 WHERE MOSTEPID = 760102");
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_B);
    // Only the value is set; the indicator is left as loaded with the 30, so the post has to turn
    // -1 into NULL itself.
    theStepE->Record().RemainingSetup.itsValue = -1;
    ASSERT_EQ(Save(*theStepE.GetPtr()), "");
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID = 760102 AND REMAININGSETUP IS NULL"), "1\n");
}

} // namespace
