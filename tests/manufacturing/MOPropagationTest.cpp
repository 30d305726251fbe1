// What a post of a stored MO carries to its steps, their forecasts, its
// alternative steps and its linked MOs: a new quantity, new planned dates,
// a new status; compared with the rows as another session reads them.
#include "BRAltMOStep.h"
#include "BRClientContext.h"
#include "BROperation.h"
#include "BRTransaction.h"
#include "ClientContextScope.h"
#include "GenerationFixture.h"
#include "MaterialFixture.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// In seconds, the unit in which the dates of the records are moved: 2 * DAY turns 10 March 08:00
// into 12 March 08:00.
constexpr std::time_t DAY = 24 * 60 * 60;

// The MO posted inside a transaction of the session, as the rules of other
// objects post it; the text of the error that ends it, "" when it is
// committed.
std::string PostMO(DatabaseConnection* prmSessionP, const MCEnvelope<BRMO>& prmMOE)
{
    // InternalPost reports failure by what it throws, not by a return value, so CommittedOrError
    // turns the outcome into text that a test can compare with "".
    return CommittedOrError(prmSessionP,
                            [&prmMOE] { prmMOE->InternalPost(false, BRBaseObj::SKIP_EXTERNAL_VALIDATION); });
}

// A test changes the stored rows by SQL, loads the MO in the session, changes its record and posts
// it, then reads the results back through Reader(). The SQL has to come before the load, because
// the record holds what the row held when it was read.
class MOPropagationTest : public MONavigationTest {
protected:
    // The MO linked to step D of MO, its forecasts: STEEL on A, GEAR on E,
    // counted on their items.
    static constexpr std::int32_t LINKED_MO = OTHER_MO;
    // These numbers are also used for MOs and items; here they are keys of M_TRANSACTION.
    static constexpr std::int32_t STEEL_FORECAST = 760001;
    static constexpr std::int32_t GEAR_FORECAST = 760002;

    void SetUp() override
    {
        // The base rows must exist first: an UPDATE of a row that is not there changes nothing and
        // raises no error, so the settings below would be lost without notice.
        MONavigationTest::SetUp();
        // Both parameters start at 0, so that a new quantity is passed on to the steps. Tests of
        // the interface set MOD_ZQVInterface to 1 themselves.
        SetSysParam(SysParamNumber("MOD_SuccessorQty"), 0);
        SetSysParam(SysParamNumber("MOD_ZQVInterface"), 0);
        // Registered before the link is made further down, so that the linked MO lets go of step D
        // even when SetUp stops half way.
        RunAfterwards("UPDATE M_MO SET LINKEDTOMOSTEPID = NULL WHERE ITEMID BETWEEN 760001 AND 760005");
        // With no rejects and a single lot, a step's quantity is the MO's quantity times the
        // step's multiplier and nothing else: 150 gives 150 on B and 600 on C. The lot tests
        // change the number of lots again.
        Rows("UPDATE M_OPRBLKOPR SET REJECTMULTIPLIER = 1, REJECTCONSTANT = 0 WHERE OPERATIONBLOCKID BETWEEN 760001"
             " AND 760005;"
             "UPDATE M_OPERATION SET NUMBEROFLOTS = 1, QTYEACHLOT = 0 WHERE OPERATIONID BETWEEN 760001 AND 760003");
        StoreMO(MO, 100.0);
        StoreSteps(MO, 100.0);
        StoreMO(LINKED_MO, 100.0, "MO-1.1");
        // The link can only be made now, as step D is stored by StoreSteps and the linked MO by
        // the StoreMO before this.
        Rows("UPDATE M_MO SET LINKEDTOMOSTEPID = " + std::to_string(STEP_D) + " WHERE MOID = "
             + std::to_string(LINKED_MO));
        // Two of STEEL for each of the 100 gears, and the gears themselves on the last step. The
        // tests rely on this ratio of 2 to 1 when they work out the forecasts of another quantity.
        StoreForecast(STEEL_FORECAST, STEP_A, STEEL, BRTransaction::TRN_TO_CONSUME, 200.0);
        StoreForecast(GEAR_FORECAST, STEP_E, GEAR, BRTransaction::TRN_TO_PRODUCE, 100.0);
        // Forecasts inserted by SQL pass by the business objects, so the totals on the items are
        // set by hand to agree with them: 200 to consume, 100 to produce.
        Rows("UPDATE M_ITEM SET TOCONSUMEQTY = 200 WHERE ITEMID = 760002;"
             "UPDATE M_ITEM SET TOPRODUCEQTY = 100 WHERE ITEMID = 760001");
    }

    // Stores the row for MO, whichever step is given, with nothing allocated and a unit factor of
    // 1. It leaves the item's total alone; a caller that adds a forecast must update M_ITEM as
    // well.
    void StoreForecast(std::int32_t prmID, std::int32_t prmStepID, std::int32_t prmItemID, std::int32_t prmType,
                       double prmQty)
    {
        Rows("INSERT INTO M_TRANSACTION (TRANSACTIONID, MOID, MOSTEPID, ITEMID, UOMID, MULQTYUOM, QTY,"
             " TRANSACTIONTYPE, TRANSACTIONDATE, ORGFIRMALLOCQTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY,"
             " FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, PCTREQUIRED, ALTERNATEITEM, LINKEDSUBASSEMBLY) VALUES ("
             + std::to_string(prmID) + ", " + std::to_string(MO) + ", " + std::to_string(prmStepID) + ", "
             + std::to_string(prmItemID) + ", 760001, 1, " + std::to_string(prmQty) + ", " + std::to_string(prmType)
             + ", '2026-04-10 00:00:00', 0, 0, 0, 0, 0, 100, 0, 0)");
    }

    std::string Post(const MCEnvelope<BRMO>& prmMOE) { return PostMO(Session(), prmMOE); }

    // The committed rows, as a session that has not seen them before reads them.
    BRMOStepStruct StoredStep(std::int32_t prmStepID)
    {
        // Reader() is not the session that posts, so a change that was never committed does not
        // show up here. A missing row fails the test but gives an empty record, which lets the
        // remaining checks run without using a null envelope.
        const MCEnvelope<BRMOStep> theStepE = BRMOStep::GetByID(ID(prmStepID), Reader());
        EXPECT_FALSE(theStepE.IsNull()) << prmStepID;
        return theStepE.IsNull() ? BRMOStepStruct() : theStepE->Record();
    }
    BRMOStruct StoredMO(std::int32_t prmMOID)
    {
        const MCEnvelope<BRMO> theMOE = BRMO::GetByID(ID(prmMOID), Reader());
        EXPECT_FALSE(theMOE.IsNull()) << prmMOID;
        return theMOE.IsNull() ? BRMOStruct() : theMOE->Record();
    }
    double StoredQty(std::int32_t prmTransactionID)
    {
        const MCEnvelope<BRTransaction> theTransactionE = BRTransaction::GetByID(ID(prmTransactionID), Reader());
        EXPECT_FALSE(theTransactionE.IsNull()) << prmTransactionID;
        // No test expects a negative quantity, so a missing forecast cannot pass for a stored one,
        // not even for one of 0.
        return theTransactionE.IsNull() ? -1.0 : theTransactionE->Record().Qty;
    }

    // Writes the statuses straight to the rows, so no rule of a step's post runs and steps can be
    // put in a mix of states. Call it before LoadMO.
    void SetStepStatuses(const std::map<std::int32_t, std::int32_t>& prmStatuses)
    {
        for (const auto& [theStepID, theStatus] : prmStatuses)
            Rows("UPDATE M_MOSTEP SET MOSTEPSTATUS = " + std::to_string(theStatus)
                 + " WHERE MOSTEPID = " + std::to_string(theStepID));
    }

    static constexpr std::int32_t STEPS[] = {STEP_A, STEP_B, STEP_C, STEP_D, STEP_E};
};

TEST_F(MOPropagationTest, ANewQuantityReachesTheStepsTheirForecastsAndNothingElse)
{
    const MCEnvelope<BRMO> theMOE = LoadMO();
    // Both quantities are raised by the same 50, so that total and remaining quantity of every
    // step are expected to be equal.
    theMOE->Record().ToProcessQty = 150.0;
    theMOE->Record().TotalQty = 150.0;
    ASSERT_EQ(Post(theMOE), "");

    // C's multiplier is 4.
    const std::map<std::int32_t, double> theExpected = {
        {STEP_A, 150.0}, {STEP_B, 150.0}, {STEP_C, 600.0}, {STEP_D, 150.0}, {STEP_E, 150.0}};
    for (const auto& [theStepID, theQty] : theExpected) {
        SCOPED_TRACE(theStepID);
        const BRMOStepStruct theStep = StoredStep(theStepID);
        EXPECT_NEAR(theStep.TotalQty, theQty, 1e-6);
        EXPECT_NEAR(theStep.ToProcessQty, theQty, 1e-6);
        EXPECT_EQ(theStep.MOStepStatus, 0);
    }
    // 200 for 100 gears becomes 300 for 150.
    EXPECT_NEAR(StoredQty(STEEL_FORECAST), 300.0, 1e-6);
    EXPECT_NEAR(StoredQty(GEAR_FORECAST), 150.0, 1e-6);
    const BRMOStruct theMO = StoredMO(MO);
    EXPECT_EQ(theMO.MOStatus, 0);
    EXPECT_NEAR(theMO.ToProcessQty, 150.0, 1e-6);
    // Growth stops at the MO: the linked MO keeps its 100. Only a quantity of 0 is expected to
    // reach it, as the test of the completed MO shows.
    EXPECT_NEAR(StoredMO(LINKED_MO).ToProcessQty, 100.0, 1e-6);
    // Asked of the posted object itself: the 50 has been used up, so a second post of the same
    // envelope has no difference left to pass on.
    EXPECT_EQ(theMOE->GetToProcessQtyDelta(), 0.0);
}

// Parameter 125 and the ZQV client take quantities as the client reports
// them: a change of quantity alone reaches no step.
TEST_F(MOPropagationTest, AnInterfaceLeavesTheStepQuantitiesAlone)
{
    struct Case {
        const char* itsName;
        int itsParam125;
        int itsContext;
    };
    // Each case switches on one of the two conditions and leaves the other off, so that each has
    // to be enough by itself.
    const Case theCases[] = {{"parameter 125", 1, 0}, {"ZQV client", 0, BRClientContext::ZQV_CLIENT}};
    for (const Case& theCase : theCases) {
        SCOPED_TRACE(theCase.itsName);
        SetSysParam(SysParamNumber("MOD_ZQVInterface"), theCase.itsParam125);
        // Lives for one turn of the loop, so the client context of one case does not reach the
        // next.
        const ClientContextScope theContext(theCase.itsContext);
        const MCEnvelope<BRMO> theMOE = LoadMO();
        // Added, not set to 150: the first case commits 150, and the same value again would be no
        // change at all in the second case.
        theMOE->Record().ToProcessQty += 50.0;
        ASSERT_EQ(Post(theMOE), "");
        // Step 760103 is C, whose multiplier of 4 puts it outside the range; the other four must
        // still stand at 100.
        EXPECT_EQ(Count("M_MOSTEP", "MOID = 760001 AND TOTALQTY BETWEEN 99.99 AND 100.01"
                                    " AND TOPROCESSQTY BETWEEN 99.99 AND 100.01 AND MOSTEPID <> 760103"),
                  "4\n");
        EXPECT_EQ(Count("M_TRANSACTION", "TRANSACTIONID = 760001 AND QTY BETWEEN 199.99 AND 200.01"), "1\n");
    }
}

TEST_F(MOPropagationTest, AQuantityOfZeroCompletesTheMOAndItsStepsAndEmptiesTheLinkedMO)
{
    // The MO and its steps are put at work, with batches in process, so that the completed
    // statuses and the emptied batches checked below can only come from the post.
    Rows("UPDATE M_MO SET MOSTATUS = 4 WHERE MOID = 760001;"
         "UPDATE M_MOSTEP SET MOSTEPSTATUS = 3, INPROCESSBATCHQTY = 2 WHERE MOID = 760001");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    // TotalQty stays as it was: nothing left to process is enough to complete the MO.
    theMOE->Record().ToProcessQty = 0.0;
    ASSERT_EQ(Post(theMOE), "");

    const BRMOStruct theMO = StoredMO(MO);
    EXPECT_EQ(theMO.MOStatus, MO_COMPLETED);
    EXPECT_NE(theMO.StatusDate, 0);
    for (const std::int32_t theStepID : STEPS) {
        SCOPED_TRACE(theStepID);
        const BRMOStepStruct theStep = StoredStep(theStepID);
        EXPECT_NEAR(theStep.ToProcessQty, 0.0, 1e-6);
        EXPECT_EQ(theStep.MOStepStatus, MOS_COMPLETED);
        EXPECT_EQ(theStep.InProcessBatchQty, 0) << "no batch beyond nothing left";
        // The steps take the very date of the MO, not a time of their own, so the two can be
        // compared for equality.
        EXPECT_EQ(theStep.StatusDate, theMO.StatusDate);
    }
    // Unlike a change from 100 to 150, the change to 0 goes down to the linked MO.
    EXPECT_NEAR(StoredMO(LINKED_MO).ToProcessQty, 0.0, 1e-6);
}

TEST_F(MOPropagationTest, AReopenedMOGetsItsQuantitiesAndStatusSevenBack)
{
    // The forecasts are deleted as well, so those counted at the end must have been created by the
    // post and not just updated.
    Rows("UPDATE M_MO SET MOSTATUS = 9, TOPROCESSQTY = 0 WHERE MOID = 760001;"
         "UPDATE M_MOSTEP SET MOSTEPSTATUS = 6, TOPROCESSQTY = 0 WHERE MOID = 760001;"
         "DELETE FROM M_TRANSACTION WHERE MOID = 760001");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->Record().ToProcessQty = 5.0;
    theMOE->Record().TotalQty = 5.0;
    ASSERT_EQ(Post(theMOE), "");

    EXPECT_EQ(StoredMO(MO).MOStatus, 7);
    EXPECT_NEAR(StoredStep(STEP_A).ToProcessQty, 5.0, 1e-6);
    // 5 times C's multiplier of 4.
    EXPECT_NEAR(StoredStep(STEP_C).ToProcessQty, 20.0, 1e-6);
    for (const std::int32_t theStepID : STEPS)
        EXPECT_EQ(StoredStep(theStepID).MOStepStatus, 5) << theStepID;
    // The forecasts are made again: STEEL 2 a gear on A, the gear on E.
    EXPECT_EQ(Count("M_TRANSACTION", "MOSTEPID = 760101 AND ITEMID = 760002 AND TRANSACTIONTYPE = 5"
                                     " AND QTY BETWEEN 9.99 AND 10.01"),
              "1\n");
    EXPECT_EQ(Count("M_TRANSACTION", "MOSTEPID = 760105 AND ITEMID = 760001 AND TRANSACTIONTYPE = 7"
                                     " AND QTY BETWEEN 4.99 AND 5.01"),
              "1\n");
}

// B runs in three whole lots: an MO of 3 has B in three lot steps of 1,
// one of 2 in two.
class MOLotPropagationTest : public MOPropagationTest {
protected:
    static constexpr std::int32_t SECOND_LOT = 760201;
    static constexpr std::int32_t THIRD_LOT = 760202;
    static constexpr std::int32_t OIL_FORECAST = 760003;

    // The first lot of B is the step 760102 that SetUp stored; prmLots names the others, so a
    // quantity of 3 needs two IDs and a quantity of 2 needs one. The forecasts stored by SetUp are
    // not scaled down.
    void StoreLots(double prmMOQty, std::initializer_list<std::int32_t> prmLots)
    {
        // The order of the updates matters. The one over all steps gives B the whole quantity,
        // with 3.0 for example A 3, C 12 and B 3, and the last one brings B's first lot back to 1.
        Rows("UPDATE M_OPERATION SET NUMBEROFLOTS = 3, WHOLEQTYLOT = 1 WHERE OPERATIONID = 760002;"
             "UPDATE M_MO SET TOPROCESSQTY = " + std::to_string(prmMOQty) + ", TOTALQTY = " + std::to_string(prmMOQty)
             + " WHERE MOID = 760001;"
             "UPDATE M_MOSTEP SET TOTALQTY = " + std::to_string(prmMOQty) + " * MULTIPLIER, TOPROCESSQTY = "
             + std::to_string(prmMOQty) + " * MULTIPLIER WHERE MOID = 760001;"
             "UPDATE M_MOSTEP SET TOTALQTY = 1, TOPROCESSQTY = 1 WHERE MOSTEPID = 760102");
        std::int32_t theNumber = 21;
        for (const std::int32_t theLot : prmLots) {
            // Each extra lot gets the same neighbours as the first, A before it and D after it,
            // since the lots of B run side by side.
            StoreStep(theLot, MO, B, theNumber++, 0, 1.0);
            StoreStepLink(MO, STEP_A, theLot);
            StoreStepLink(MO, theLot, STEP_D);
        }
    }

    std::string BLots(const std::string& prmWhat)
    {
        // Sorted by ID, so the stored lot 760102 comes first. Each row ends in a line break, with
        // bars between its columns.
        return Rows("SELECT " + prmWhat + " FROM M_MOSTEP WHERE OPERATIONBLOCKID = 760002 ORDER BY MOSTEPID");
    }
};

TEST_F(MOLotPropagationTest, AShrunkQuantityDeletesALotNoLongerNeededWithItsLinksAndForecasts)
{
    StoreLots(3.0, {SECOND_LOT, THIRD_LOT});
    // The lot that has to go carries a forecast, so deleting it also has to deal with a row that
    // refers to it.
    StoreForecast(OIL_FORECAST, THIRD_LOT, OIL, BRTransaction::TRN_TO_CONSUME, 2.0);
    Rows("UPDATE M_ITEM SET TOCONSUMEQTY = 2 WHERE ITEMID = 760003");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->Record().ToProcessQty = 2.0;
    theMOE->Record().TotalQty = 2.0;
    ASSERT_EQ(Post(theMOE), "");

    // The remaining lots keep their IDs and their quantity of 1: the MO shrinks by dropping a lot,
    // not by spreading 2 over three.
    EXPECT_EQ(BLots("MOSTEPID, CAST(TOTALQTY AS INTEGER), CAST(TOPROCESSQTY AS INTEGER)"),
              "760102|1|1\n760201|1|1\n");
    EXPECT_EQ(Count("M_MOSTEPSUCCPRED", "MOSTEPPREDID = 760202 OR MOSTEPSUCCID = 760202"), "0\n");
    // The surviving extra lot still has its two links, one from A and one to D.
    EXPECT_EQ(Count("M_MOSTEPSUCCPRED", "MOSTEPPREDID = 760201 OR MOSTEPSUCCID = 760201"), "2\n");
    EXPECT_EQ(Count("M_TRANSACTION", "MOSTEPID = 760202"), "0\n");
    EXPECT_FALSE(theMOE->IsLotSplit());
}

TEST_F(MOLotPropagationTest, AGrownQuantityAddsALotWithItsForecastAndLinksTheStepsAgain)
{
    StoreLots(2.0, {SECOND_LOT});
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->Record().ToProcessQty = 3.0;
    theMOE->Record().TotalQty = 3.0;
    ASSERT_EQ(Post(theMOE), "");

    // The IDs are left out because the new lot gets its ID during the post.
    EXPECT_EQ(BLots("CAST(TOTALQTY AS INTEGER), CAST(TOPROCESSQTY AS INTEGER)"), "1|1\n1|1\n1|1\n");
    // The new lot's share of the six litres of oil a run of B takes.
    EXPECT_EQ(Count("M_TRANSACTION", "ITEMID = 760003 AND TRANSACTIONTYPE = 5 AND QTY BETWEEN 1.99 AND 2.01 AND"
                                     " MOSTEPID IN (SELECT MOSTEPID FROM M_MOSTEP WHERE OPERATIONBLOCKID = 760002"
                                     " AND MOSTEPID NOT IN (760102, 760201))"),
              "1\n");
    // Every lot of B follows A and comes before D; C and E keep their links.
    EXPECT_EQ(Rows("SELECT p.OPERATIONBLOCKID, s.OPERATIONBLOCKID, COUNT(*) FROM M_MOSTEPSUCCPRED l JOIN M_MOSTEP p"
                   " ON p.MOSTEPID = l.MOSTEPPREDID JOIN M_MOSTEP s ON s.MOSTEPID = l.MOSTEPSUCCID WHERE l.MOID = 760001"
                   " GROUP BY p.OPERATIONBLOCKID, s.OPERATIONBLOCKID ORDER BY 1, 2"),
              "760001|760002|3\n760001|760003|1\n760002|760004|3\n760003|760004|1\n760004|760005|1\n");
}

// F, a block of the process with no step of its own, lies on the inactive route.
TEST_F(MOPropagationTest, AnAlternativeStepOfAnInactiveRouteGetsItsShareOfANewQuantity)
{
    // Gone before the route's group, which the fixture's route removes.
    RunAfterwards("DELETE FROM M_ALTTRANSACTION WHERE ALTMOSTEPID = 760002;"
                  "DELETE FROM M_ALTMOSTEP WHERE ALTMOSTEPID = 760002;"
                  "DELETE FROM M_ALTMOSTEPROUTE WHERE ALTMOSTEPROUTEID = 760002;"
                  "DELETE FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = 760006");
    StoreAltRoute(100.0);
    // F has a multiplier of 4 like C, and its alternative step starts at 400 for an MO of 100.
    Rows("INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE)"
         " VALUES (760006, 760001, 'F', 4, 0);"
         "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY) VALUES (760001, 760006, 1)");
    // The route goes in before the step that names it. It joins the group that StoreAltRoute
    // stored, with ACTIVEROUTE 0.
    Rows("INSERT INTO M_ALTMOSTEPROUTE (ALTMOSTEPROUTEID, ALTMOSTEPGROUPID, ACTIVEROUTE) VALUES (760002, 760001, 0);"
         "INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, ALTMOSTEPROUTEID, DESCRIPTION,"
         " MULTIPLIER, MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY, STEPNUMBER, MOCODE) VALUES (760002, 760001, 760006,"
         " 760001, 760002, 'F ALT', 4, 0, 400, 400, 35, 'MO-1')");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->Record().ToProcessQty = 150.0;
    theMOE->Record().TotalQty = 150.0;
    ASSERT_EQ(Post(theMOE), "");

    const MCEnvelope<BRAltMOStep> theInactiveE = BRAltMOStep::GetByID(ID(760002), Reader());
    ASSERT_FALSE(theInactiveE.IsNull());
    // 150 times F's multiplier of 4.
    EXPECT_NEAR(theInactiveE->Record().TotalQty, 600.0, 1e-6);
    EXPECT_NEAR(theInactiveE->Record().ToProcessQty, 600.0, 1e-6);
    // The step number does not depend on the quantity and must survive the update.
    EXPECT_EQ(theInactiveE->Record().StepNumber, 35);
    const MCEnvelope<BRAltMOStep> theActiveE = BRAltMOStep::GetByID(ID(ALT_STEP), Reader());
    ASSERT_FALSE(theActiveE.IsNull());
    EXPECT_NEAR(theActiveE->Record().ToProcessQty, 150.0, 1e-6);
    // The placeholder of the inactive route's step is never written.
    EXPECT_EQ(Count("M_MOSTEP", "MOID = 760001"), "5\n");
}

TEST_F(MOPropagationTest, MovedPlannedEndDateMovesTheStepsAndTheLinkedMO)
{
    // E is left out and keeps no planned dates, to show what a move does to a step that has none.
    // A to D share their dates, so A's record can stand for all four later.
    Rows("UPDATE M_MO SET PLANNEDSTARTDATE = '2026-03-01 08:00:00', PLANNEDENDDATE = '2026-03-10 08:00:00'"
         " WHERE MOID IN (760001, 760002);"
         "UPDATE M_MOSTEP SET PLANNEDSTARTDATE = '2026-03-02 08:00:00', PLANNEDENDDATE = '2026-03-03 08:00:00'"
         " WHERE MOSTEPID <> 760105 AND MOID = 760001");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    // Copies of the records, taken before the post, because the post may change the loaded
    // objects.
    const BRMOStepStruct theBefore = LoadStep(STEP_A)->Record();
    const BRMOStruct theLinkedBefore = LoadMO(LINKED_MO)->Record();
    theMOE->Record().PlannedEndDate += 2 * DAY;
    ASSERT_EQ(Post(theMOE), "");

    for (const std::int32_t theStepID : {STEP_A, STEP_B, STEP_C, STEP_D}) {
        SCOPED_TRACE(theStepID);
        const BRMOStepStruct theStep = StoredStep(theStepID);
        // The steps move by the distance the MO's end moved, not to the new end: 2 March becomes 4
        // March and 3 March becomes 5 March.
        EXPECT_EQ(theStep.PlannedStartDate, theBefore.PlannedStartDate + 2 * DAY);
        EXPECT_EQ(theStep.PlannedEndDate, theBefore.PlannedEndDate + 2 * DAY);
    }
    // With no date of its own to move, E gets the MO's new end, 12 March 08:00, and still has no
    // start.
    const BRMOStepStruct theUndated = StoredStep(STEP_E);
    EXPECT_EQ(theUndated.PlannedStartDate, 0);
    EXPECT_EQ(theUndated.PlannedEndDate, theMOE->Record().PlannedEndDate);
    const BRMOStruct theLinked = StoredMO(LINKED_MO);
    // Only the end of the MO was changed, yet the linked MO moves as a whole, from 1 to 3 March
    // and from 10 to 12 March.
    EXPECT_EQ(theLinked.PlannedStartDate, theLinkedBefore.PlannedStartDate + 2 * DAY);
    EXPECT_EQ(theLinked.PlannedEndDate, theLinkedBefore.PlannedEndDate + 2 * DAY);
}

TEST_F(MOPropagationTest, AClearedPlannedStartDateClearsTheDatesOfStepsNotCompleted)
{
    Rows("UPDATE M_MO SET PLANNEDSTARTDATE = '2026-03-01 08:00:00', PLANNEDENDDATE = '2026-03-10 08:00:00'"
         " WHERE MOID IN (760001, 760002);"
         "UPDATE M_MOSTEP SET PLANNEDSTARTDATE = '2026-03-02 08:00:00', PLANNEDENDDATE = '2026-03-03 08:00:00',"
         " SCHSTARTDATE = '2026-03-02 09:00:00', SCHENDDATE = '2026-03-03 09:00:00' WHERE MOID = 760001");
    // The one completed step, whose dates are history and must stay.
    SetStepStatuses({{STEP_E, MOS_COMPLETED}});
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const BRMOStepStruct theCompletedBefore = LoadStep(STEP_E)->Record();
    const std::time_t theLinkedEnd = LoadMO(LINKED_MO)->Record().PlannedEndDate;
    // 0 stands for no date.
    theMOE->Record().PlannedStartDate = 0;
    ASSERT_EQ(Post(theMOE), "");

    for (const std::int32_t theStepID : {STEP_A, STEP_B, STEP_C, STEP_D}) {
        SCOPED_TRACE(theStepID);
        const BRMOStepStruct theStep = StoredStep(theStepID);
        EXPECT_EQ(theStep.PlannedStartDate, 0);
        EXPECT_EQ(theStep.SchStartDate, 0);
        EXPECT_EQ(theStep.SchEndDate, 0);
        // The planned end is the one date that stays. All steps were stored with the same dates,
        // so that of E serves for comparison.
        EXPECT_EQ(theStep.PlannedEndDate, theCompletedBefore.PlannedEndDate);
    }
    const BRMOStepStruct theCompleted = StoredStep(STEP_E);
    EXPECT_EQ(theCompleted.PlannedStartDate, theCompletedBefore.PlannedStartDate);
    EXPECT_EQ(theCompleted.SchStartDate, theCompletedBefore.SchStartDate);
    // The linked MO loses its start too.
    const BRMOStruct theLinked = StoredMO(LINKED_MO);
    EXPECT_EQ(theLinked.PlannedStartDate, 0);
    EXPECT_EQ(theLinked.PlannedEndDate, theLinkedEnd);
}

TEST_F(MOPropagationTest, AnInterruptedMOReleasesItsStepsNotStartedAndInterruptsTheStarted)
{
    // One step for each case: completed, the statuses 0, 1 and 2 of steps not started, and 3 of a
    // started one.
    SetStepStatuses({{STEP_A, MOS_COMPLETED}, {STEP_B, 1}, {STEP_C, 2}, {STEP_D, 3}, {STEP_E, 0}});
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const std::time_t theCompletedDate = LoadStep(STEP_A)->Record().StatusDate;
    theMOE->Record().MOStatus = 6;
    ASSERT_EQ(Post(theMOE), "");

    const BRMOStruct theMO = StoredMO(MO);
    EXPECT_NE(theMO.StatusDate, 0);
    // Statuses 0 and 2 both go to 1, which 1 already is; the started D goes from 3 to 4, and the
    // completed A is left alone.
    const std::map<std::int32_t, std::int32_t> theExpected = {
        {STEP_A, MOS_COMPLETED}, {STEP_B, 1}, {STEP_C, 1}, {STEP_D, 4}, {STEP_E, 1}};
    for (const auto& [theStepID, theStatus] : theExpected) {
        SCOPED_TRACE(theStepID);
        const BRMOStepStruct theStep = StoredStep(theStepID);
        EXPECT_EQ(theStep.MOStepStatus, theStatus);
        // B gets the new date too, although its status is 1 before and after. Only the completed
        // step keeps its old date.
        EXPECT_EQ(theStep.StatusDate, theStepID == STEP_A ? theCompletedDate : theMO.StatusDate);
    }
}

// A released MO whose status date moves dates its released steps, also where
// parameter 125 leaves the quantities to the client and nothing else is posted.
TEST_F(MOPropagationTest, ANewStatusDateOfAReleasedMODatesItsReleasedSteps)
{
    SetSysParam(SysParamNumber("MOD_ZQVInterface"), 1);
    Rows("UPDATE M_MO SET MOSTATUS = 2 WHERE MOID = 760001");
    SetStepStatuses({{STEP_A, 1}, {STEP_B, 1}});
    const MCEnvelope<BRMO> theMOE = LoadMO();
    // A day ahead, so that a step dated with the current time by the post could not be taken for
    // one that got the MO's date.
    const std::time_t theDate = BRBaseObj::GetCurrentDate().Value() + DAY;
    theMOE->Record().StatusDate = theDate;
    ASSERT_EQ(Post(theMOE), "");

    for (const std::int32_t theStepID : STEPS) {
        const bool theReleased = theStepID == STEP_A || theStepID == STEP_B;
        // Compares two truths, so it fails both when a released step misses the date and when
        // another step gets it.
        EXPECT_EQ(StoredStep(theStepID).StatusDate == theDate, theReleased) << theStepID;
    }
}

// A post of the MO started by one of its steps leaves the steps' statuses to
// that step.
TEST_F(MOPropagationTest, AStepBeingPostedKeepsTheStatusesOfTheSteps)
{
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_B);
    // Marks B as being posted without posting it, which is the state the MO's post finds when the
    // step has started it.
    ASSERT_TRUE(theStepE->SetInProcess(theStepE->GetID(), BRBaseObj::BR_POST));
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->Record().MOStatus = 2;
    const std::string theError = Post(theMOE);
    // The mark is taken off before the result is checked, because a failing ASSERT leaves the test
    // at once and would leave B marked.
    theStepE->ClearInProcess(theStepE->GetID());
    ASSERT_EQ(theError, "");

    for (const std::int32_t theStepID : STEPS)
        EXPECT_EQ(StoredStep(theStepID).MOStepStatus, 0) << theStepID;
    // Only the steps are spared: the MO's own new status is stored.
    EXPECT_EQ(StoredMO(MO).MOStatus, 2);
}

TEST_F(MOPropagationTest, HoldingAnMOHoldsItsLinkedMOsNotStartedAndReleasingItReleasesThem)
{
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->Record().MOStatus = 10;
    ASSERT_EQ(Post(theMOE), "");
    EXPECT_EQ(StoredMO(LINKED_MO).MOStatus, 10);
    for (const std::int32_t theStepID : STEPS)
        EXPECT_EQ(StoredStep(theStepID).MOStepStatus, 7) << theStepID;
    // Ends the transaction in which the reader saw the held rows, so that it can see the next
    // commit.
    Reader()->Rollback();

    // The same envelope is posted again, so this also shows that an MO can go on being used after
    // its hold.
    theMOE->Record().MOStatus = 0;
    ASSERT_EQ(Post(theMOE), "");
    const MCEnvelope<BRMO> theLinkedE = BRMO::GetByID(ID(LINKED_MO), Reader());
    // The reader has loaded this MO before, so the row is read again instead of relying on the
    // record from the first look.
    theLinkedE->ReloadStruct(true);
    EXPECT_EQ(theLinkedE->Record().MOStatus, 0);
}

TEST_F(MOPropagationTest, AStartedLinkedMORefusesTheHoldAndNothingIsWritten)
{
    Rows("UPDATE M_MO SET MOSTATUS = 4 WHERE MOID = 760002");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->Record().MOStatus = 10;
    // A new quantity goes along with the hold, to show that the refusal stops the whole post and
    // not just the change of status.
    theMOE->Record().ToProcessQty = 150.0;
    EXPECT_TRUE(HasMessage(Post(theMOE).c_str(), BRMO::MSG_RELATED_MO_IN_PROCESS));

    // Every level is checked, from the MO and the linked MO to a step and its forecast: none may
    // keep a part of the refused post.
    EXPECT_EQ(StoredMO(MO).MOStatus, 0);
    EXPECT_EQ(StoredMO(LINKED_MO).MOStatus, 4);
    EXPECT_NEAR(StoredStep(STEP_A).ToProcessQty, 100.0, 1e-6);
    EXPECT_EQ(StoredStep(STEP_A).MOStepStatus, 0);
    EXPECT_NEAR(StoredQty(STEEL_FORECAST), 200.0, 1e-6);
}

// An MO of the MO fixture's routing generated with B and C as the two routes
// of one block group: B, the default, is active; C's step is an alternative
// step with its planned material.
class MOAltPropagationTest : public GenerationTest {
protected:
    // The block group must be in place before a test calls Generate, which makes the alternative
    // steps from it.
    void SetUp() override
    {
        GenerationTest::SetUp();
        StoreAltGroup();
    }

    // "block|item|consumption type|qty" of the alternative steps' planned material.
    std::vector<std::string> AltMaterial()
    {
        // Covers active and inactive routes alike, so B's material is listed here too, although B
        // also has a step of the MO itself.
        return Table("SELECT A.OPERATIONBLOCKID, T.ITEMID, T.CONSUMPTIONTYPE, T.QTY FROM M_ALTTRANSACTION T,"
                     " M_ALTMOSTEP A WHERE T.MOID = 760001 AND A.ALTMOSTEPID = T.ALTMOSTEPID ORDER BY 1, 2");
    }
};

TEST_F(MOAltPropagationTest, ANewQuantityReachesTheInactiveRouteAndItsPlannedMaterial)
{
    ASSERT_EQ(Generate(), "");
    // B's oil once a lot, C's paint half a litre a batch of 4.
    ASSERT_EQ(AltMaterial(), (std::vector<std::string>{"760002|760003|1|6", "760003|760004|2|50"}));
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->Record().ToProcessQty = 150.0;
    ASSERT_EQ(PostMO(Session(), theMOE), "");

    // C's multiplier is 4; the step of B stays the MO's own.
    EXPECT_EQ(Table("SELECT A.OPERATIONBLOCKID, A.TOTALQTY, A.TOPROCESSQTY, R.ACTIVEROUTE FROM M_ALTMOSTEP A,"
                    " M_ALTMOSTEPROUTE R WHERE A.MOID = 760001 AND R.ALTMOSTEPROUTEID = A.ALTMOSTEPROUTEID ORDER BY 1"),
              (std::vector<std::string>{"760002|150|150|1", "760003|600|600|0"}));
    // There is no row for block 760003: the post must not turn C's alternative step into a step of
    // the MO.
    EXPECT_EQ(Table("SELECT OPERATIONBLOCKID, TOPROCESSQTY FROM M_MOSTEP WHERE MOID = 760001 ORDER BY 1"),
              (std::vector<std::string>{"760001|150", "760002|150", "760004|150", "760005|150"}));
    // The paint follows the batches, 600 / 4 * 0.5 = 75. The oil is taken once a lot, so it stays
    // at 6 for the larger quantity.
    EXPECT_EQ(AltMaterial(), (std::vector<std::string>{"760002|760003|1|6", "760003|760004|2|75"}));
}

} // namespace
