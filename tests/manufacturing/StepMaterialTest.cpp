// The forecast transactions of one MO step: their quantities by the kind of
// BOM line and its consumption type, their dates, what is reused and what is
// left alone, and their rescaling when the step's quantity changes.
#include "MaterialFixture.h"

#include "MCOREdatetime.h"
#include "SQLSystemParameters.h"

#include <algorithm>
#include <sstream>

namespace {

std::time_t Date(const char* prmTextP)
{
    return MCDateTime(prmTextP, "%Y/%m/%d %H:%M:%S", true).Value();
}

class StepMaterialTest : public MaterialTest {
protected:
    // Stays empty; passed where GenerateTransaction wants a list of linked MOs.
    BRVectorMgr<BRMO> itsNoLinkedMOs;

    // The MO's transaction of the highest ID, as another session reads it.
    MCEnvelope<BRTransaction> Latest()
    {
        // Finds the row just made only as long as new rows get higher IDs than the MO's existing
        // ones. Without any transaction the result is no number and std::stoi throws.
        const std::string theID = Rows("SELECT MAX(TRANSACTIONID) FROM M_TRANSACTION WHERE MOID = 830001");
        return Stored(std::stoi(theID));
    }

    // The transaction as another session reads it now.
    MCEnvelope<BRTransaction> Stored(std::int32_t prmID)
    {
        // Ends the reader's current transaction, so that the read after it sees what the test's
        // session has committed since.
        Reader()->Commit();
        return BRTransaction::GetByID(SQLNullableLong(prmID), Reader());
    }

    // Counts over all steps of the MO, so a row written to the wrong step is noticed as well.
    std::int32_t StoredCount() { return std::stoi(Rows("SELECT COUNT(*) FROM M_TRANSACTION WHERE MOID = 830001")); }

    // A BOM line of the item on CUT.
    void StoreLine(std::int32_t prmID, std::int32_t prmItemID, std::int32_t prmLineType, std::int32_t prmConsumption,
                   double prmQty)
    {
        // PCTREQUIRED is fixed at 75, which is the value that the cases with a consuming
        // transaction expect back.
        std::ostringstream theSQL;
        theSQL << "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
               << " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES (" << prmID << ", 830001, "
               << prmItemID << ", 830001, " << prmQty << ", 75, " << prmLineType << ", " << prmConsumption
               << ", 1, 0, 0)";
        Rows(theSQL.str());
    }
};

TEST_F(StepMaterialTest, EachKindOfLineGivesItsTransaction)
{
    struct Case {
        const char* itsNameP;
        std::int32_t itsLineType;
        std::int32_t itsConsumption;
        double itsLineQty;
        // For a consuming line the quantity processed is ToProcessQty plus the forecast reject not
        // yet used up, never less than ToProcessQty. With 10, 2 and 0 that is 12, times 3 per unit
        // gives 36; with 10, 1 and 2 it stays 10 and gives 30. A product line leaves the reject
        // out.
        double itsToProcess;
        double itsForecastedReject;
        double itsRejected;
        // The batch size for lines of consumption type 2. The units are divided by it, rounded to
        // whole batches and multiplied by the line's quantity: 10 / 4 = 2.5 gives 3 batches and 6
        // when rounded up, 2 batches and 4 when rounded down. With the reject, 12 / 4 is exactly
        // 3.
        double itsMultiplier;
        // Applies to the fixed quantities of consumption type 1, which do not depend on the step's
        // quantity: 8 * 0.25 = 2, although 10 units are to be processed.
        double itsLotShare;
        int itsRounding;
        // The scheduled end goes before the planned end, and with both at 0 the date falls back to
        // the status date. The first case has both and takes the scheduled one, the second has
        // only the planned one.
        std::time_t itsSchEnd;
        std::time_t itsPlannedEnd;
        std::int32_t itsType;
        double itsQty;
        std::int32_t itsPctRequired;
        std::int32_t itsLinked;
        std::time_t itsDate;
    };
    const std::time_t theSch = Date("2026/04/20 00:00:00");
    const std::time_t thePlanned = Date("2026/04/15 00:00:00");
    const std::time_t theStatus = Date("2026/04/01 00:00:00");
    const Case theCases[] = {
        {"component with its forecast reject", 0, 0, 3, 10, 2, 0, 1, 1.0, 0, theSch, thePlanned, 5, 36, 75, 0, theSch},
        {"product", 1, 0, 1, 10, 2, 0, 1, 1.0, 0, 0, thePlanned, 7, 10, 0, 0, thePlanned},
        {"reject beyond its forecast adds nothing", 0, 0, 3, 10, 1, 2, 1, 1.0, 0, 0, 0, 5, 30, 75, 0, theStatus},
        {"linked sub-assembly", 2, 0, 2, 10, 0, 0, 1, 1.0, 0, 0, 0, 5, 20, 75, 1, theStatus},
        {"batches rounded up", 1, 2, 2, 10, 0, 0, 4, 1.0, 1, 0, 0, 7, 6, 0, 0, theStatus},
        {"batches rounded down", 1, 2, 2, 10, 0, 0, 4, 1.0, 3, 0, 0, 7, 4, 0, 0, theStatus},
        {"consumed batches count the reject", 0, 2, 1, 10, 2, 0, 4, 1.0, 1, 0, 0, 5, 3, 75, 0, theStatus},
        {"a lot's share of a fixed quantity", 0, 1, 8, 10, 0, 0, 1, 0.25, 0, 0, 0, 5, 2, 75, 0, theStatus},
    };
    // STEEL, a sub-assembly in one case, is in stock for it: no linked MO.
    std::string theSpan = Rows("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = 119");
    // The query result ends with a line break, which must not get into the value that is written
    // back.
    theSpan.erase(theSpan.find_last_not_of('\n') + 1);
    // Registered before the parameter is changed, so the old value returns even if an assertion
    // ends the test early.
    RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '" + theSpan + "' WHERE PARAMNUMBER = 119");
    SetSysParam(SysParamNumber("MOD_StockCoverSpan"), 86400);
    // The sub-assembly case needs 20 pieces of STEEL. Ample stock keeps the case to the
    // transaction itself, without an MO made for the shortage.
    Rows("UPDATE M_ITEM SET ONHANDQTY = 1000 WHERE ITEMID = 830002");
    std::int32_t theLineID = 830010;
    for (const Case& theCase : theCases) {
        SCOPED_TRACE(theCase.itsNameP);
        // Each case gets a BOM line of its own, with IDs from 830011 on, so no case works on the
        // line of another.
        StoreLine(++theLineID, STEEL, theCase.itsLineType, theCase.itsConsumption, theCase.itsLineQty);
        SetSysParam(37, theCase.itsRounding);
        const MCEnvelope<BRMOStep> theStepE = Step(CUT_STEP);
        BRMOStepStruct& theStep = theStepE->Record();
        // Every case sets all of these fields, zeros included, so that no value is carried over
        // from the case before, even if the session hands out the same step object again.
        theStep.ToProcessQty = theCase.itsToProcess;
        theStep.ForecastedReject = theCase.itsForecastedReject;
        theStep.RejectedQty = theCase.itsRejected;
        theStep.Multiplier = theCase.itsMultiplier;
        theStep.SchEndDate = theCase.itsSchEnd;
        theStep.PlannedEndDate = theCase.itsPlannedEnd;
        theStepE->SetLotShare(theCase.itsLotShare);
        // InScope gives back the error text, empty on success. The row is looked up only after the
        // scope has ended, because Latest reads through another session.
        ASSERT_EQ(InScope([&] { theStepE->GenerateTransactionForBOMItem(Line(theLineID)); }), "");
        const MCEnvelope<BRTransaction> theMadeE = Latest();
        ASSERT_FALSE(theMadeE.IsNull());
        const BRTransactionStruct& theMade = theMadeE->Record();
        EXPECT_EQ(theMade.TransactionType, theCase.itsType);
        EXPECT_NEAR(theMade.Qty, theCase.itsQty, 1e-9);
        EXPECT_EQ(theMade.PctRequired, theCase.itsPctRequired);
        EXPECT_EQ(theMade.LinkedSubAssembly, theCase.itsLinked);
        EXPECT_EQ(theMade.ConsumptionType.itsValue, theCase.itsConsumption);
        EXPECT_EQ(theMade.TransactionDate, theCase.itsDate);
        EXPECT_EQ(theMade.MOStepID, SQLNullableLong(CUT_STEP));
        EXPECT_EQ(theMade.MOID, SQLNullableLong(MO_ID));
        EXPECT_EQ(theMade.UOMID, SQLNullableLong(830001));
        EXPECT_EQ(theMade.ItemID, SQLNullableLong(STEEL));
    }
}

// A per-batch line on a step without a batch size has no quantity: refused
// before anything is divided or written.
TEST_F(StepMaterialTest, ABatchLineOnAStepWithoutMultiplierIsRefused)
{
    StoreLine(830010, STEEL, 0, 2, 1);
    const MCEnvelope<BRMOStep> theStepE = Step(CUT_STEP);
    // The batch size divides the step's quantity for this line's consumption type, so 0 has to be
    // caught before the calculation.
    theStepE->Record().Multiplier = 0.0;
    EXPECT_NE(InScope([&] { theStepE->GenerateTransactionForBOMItem(Line(830010)); }), "");
    EXPECT_EQ(StoredCount(), 0);
}

TEST_F(StepMaterialTest, AStepOfAMissingMOIsRefused)
{
    // The step is created in memory instead of loaded, because it must name an MO, 839999, that
    // has no row.
    const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(Session()));
    theStepE->Record().MOID = 839999;
    theStepE->Record().ToProcessQty = 5;
    const std::string theError = InScope([&] { theStepE->GenerateTransactionForBOMItem(Line(STEEL_LINE)); });
    EXPECT_TRUE(HasMessage(theError.c_str(), 100087)) << theError;
    EXPECT_EQ(StoredCount(), 0);
}

// The step's row for the line is taken over with its ID, date and type; the
// others stay in the candidates; a row on an alternate is rescaled by the
// alternate's quantity.
TEST_F(StepMaterialTest, TheFittingRowIsReusedAndTakenOutOfTheCandidates)
{
    struct Case {
        const char* itsNameP;
        std::int32_t itsItemID;
        std::int32_t itsAlternate;
        // The line asks for 3 steel per unit, so 10 units need 30. The alternate takes 4 alloy for
        // 3 steel: 30 * 4 / 3 = 40.
        double itsQty;
    };
    const Case theCases[] = {
        {"the line's item", STEEL, 0, 30},
        {"an alternate: 4 alloy for 3 steel", ALLOY, 1, 40},
    };
    std::int32_t theID = 830100;
    for (const Case& theCase : theCases) {
        SCOPED_TRACE(theCase.itsNameP);
        const std::string theAlternate = std::to_string(theCase.itsAlternate);
        // Each of the two other rows differs from the fitting one in one respect: the first
        // belongs to another step, the second is a production (type 7) instead of a consumption
        // (type 5). All start with quantity 7, so a new quantity shows that the row was
        // recomputed.
        const std::int32_t theOtherStep = StoreTransaction(++theID, ASSEMBLE_STEP, theCase.itsItemID, 5, 7);
        const std::int32_t theProduced = StoreTransaction(++theID, CUT_STEP, theCase.itsItemID, 7, 7);
        const std::int32_t theFitting =
            StoreTransaction(++theID, CUT_STEP, theCase.itsItemID, 5, 7, ", CONSUMPTIONTYPE", ", 0");
        // The range works because the three IDs were given out one after another. All three rows
        // get the same mark, so it cannot be what tells the fitting row from the others.
        Rows("UPDATE M_TRANSACTION SET ALTERNATEITEM = " + theAlternate + " WHERE TRANSACTIONID BETWEEN "
             + std::to_string(theOtherStep) + " AND " + std::to_string(theFitting));
        BRVectorMgr<BRTransaction> theCandidates;
        for (const std::int32_t theCandidate : {theOtherStep, theProduced, theFitting})
            theCandidates.AppendLoadedElement(
                MCEnvelope<BRAPIObj>(BRTransaction::GetByID(SQLNullableLong(theCandidate), Session())));
        const std::int32_t theCountBefore = StoredCount();
        const MCEnvelope<BRMOStep> theStepE = Step(CUT_STEP);
        ASSERT_EQ(InScope([&] { theStepE->GenerateTransaction(Line(STEEL_LINE), itsNoLinkedMOs, theCandidates, false); }), "");
        EXPECT_EQ(StoredCount(), theCountBefore) << "no new row";
        // Only the reused row leaves the list, and the others keep their order. A caller can
        // therefore treat what remains in the candidates as rows that no line has claimed.
        ASSERT_EQ(theCandidates.GetElementCount(), 2);
        EXPECT_EQ(theCandidates.GetAt(0)->GetID(), SQLNullableLong(theOtherStep));
        EXPECT_EQ(theCandidates.GetAt(1)->GetID(), SQLNullableLong(theProduced));
        const MCEnvelope<BRTransaction> theReusedE = Stored(theFitting);
        EXPECT_NEAR(theReusedE->Record().Qty, theCase.itsQty, 1e-9);
        // The percentage is taken from the BOM line, not kept from the reused row.
        EXPECT_EQ(theReusedE->Record().PctRequired, 90);
        EXPECT_EQ(theReusedE->Record().ItemID, SQLNullableLong(theCase.itsItemID));
    }
}

// A fixed quantity already in place is not written again unless forced; a
// forced one takes the lot's share, also on an alternate.
TEST_F(StepMaterialTest, AFixedQuantityInPlaceIsRecomputedOnlyWhenForced)
{
    Rows("UPDATE M_BOMITEM SET CONSUMPTIONTYPE = 1 WHERE BOMITEMID = 830001");
    struct Case {
        const char* itsNameP;
        std::int32_t itsItemID;
        bool itsForce;
        // The line's fixed quantity is 3 and the lot's share 0.5. Unforced, the row keeps 3
        // although the share would give 1.5; forced, it becomes 3 * 0.5 = 1.5, and on the
        // alternate 1.5 * 4 / 3 = 2.
        double itsQty;
    };
    const Case theCases[] = {
        {"in place", STEEL, false, 3},
        {"forced", STEEL, true, 1.5},
        {"forced on an alternate", ALLOY, true, 2},
    };
    std::int32_t theID = 830100;
    for (const Case& theCase : theCases) {
        SCOPED_TRACE(theCase.itsNameP);
        const std::int32_t theRowID = StoreTransaction(++theID, CUT_STEP, theCase.itsItemID, 5, 3,
                                                       ", CONSUMPTIONTYPE", ", 1");
        // The steel rows are marked as alternates too and still come out at 1.5, so the rescaling
        // depends on the item being another than the line's, not on this mark alone.
        Rows("UPDATE M_TRANSACTION SET ALTERNATEITEM = 1 WHERE TRANSACTIONID = " + std::to_string(theRowID));
        BRVectorMgr<BRTransaction> theCandidates;
        theCandidates.AppendLoadedElement(
            MCEnvelope<BRAPIObj>(BRTransaction::GetByID(SQLNullableLong(theRowID), Session())));
        const MCEnvelope<BRMOStep> theStepE = Step(CUT_STEP);
        theStepE->SetLotShare(0.5);
        ASSERT_EQ(InScope([&] { theStepE->GenerateTransaction(Line(STEEL_LINE), itsNoLinkedMOs, theCandidates, theCase.itsForce); }),
                  "");
        // The row is claimed in every case, also when its quantity is left as it is; otherwise it
        // would look like a leftover to the caller.
        EXPECT_EQ(theCandidates.GetElementCount(), 0);
        EXPECT_NEAR(Stored(theRowID)->Record().Qty, theCase.itsQty, 1e-9);
        Rows("DELETE FROM M_TRANSACTION WHERE TRANSACTIONID = " + std::to_string(theRowID));
    }
}

TEST_F(StepMaterialTest, AStartedStepKeepsItsFixedQuantities)
{
    // A processed quantity above 0 makes the step a started one. Both updates come before the step
    // and the row are loaded, so the objects see them.
    Rows("UPDATE M_BOMITEM SET CONSUMPTIONTYPE = 1 WHERE BOMITEMID = 830001;"
         "UPDATE M_MOSTEP SET PROCESSEDQTY = 1 WHERE MOSTEPID = 830001");
    const std::int32_t theRowID = StoreTransaction(830101, CUT_STEP, STEEL, 5, 7, ", CONSUMPTIONTYPE", ", 1");
    BRVectorMgr<BRTransaction> theCandidates;
    theCandidates.AppendLoadedElement(
        MCEnvelope<BRAPIObj>(BRTransaction::GetByID(SQLNullableLong(theRowID), Session())));
    const MCEnvelope<BRMOStep> theStepE = Step(CUT_STEP);
    ASSERT_EQ(InScope([&] { theStepE->GenerateTransaction(Line(STEEL_LINE), itsNoLinkedMOs, theCandidates, true); }), "");
    // Unlike a quantity already in place, the row of a started step is not even taken out of the
    // candidates, and the force flag, set here, changes neither that nor the quantity 7.
    EXPECT_EQ(theCandidates.GetElementCount(), 1);
    EXPECT_EQ(StoredTransactions(true), std::vector<std::string>{"830101|830001|830002|5|7"});
}

TEST_F(StepMaterialTest, TheSingleLineEntryNeverReusesARow)
{
    // This row fits the line in step, item, type and consumption type, so GenerateTransaction
    // would reuse it if it were among its candidates. The entry for a single line takes no
    // candidates and adds a second row with 3 * 10 = 30.
    StoreTransaction(830101, CUT_STEP, STEEL, 5, 7, ", CONSUMPTIONTYPE", ", 0");
    const MCEnvelope<BRMOStep> theStepE = Step(CUT_STEP);
    ASSERT_EQ(InScope([&] { theStepE->GenerateTransactionForBOMItem(Line(STEEL_LINE)); }), "");
    std::vector<std::string> theRows = StoredTransactions(false);
    // Sorted as text, so the row with 30 comes before the one with 7.
    std::sort(theRows.begin(), theRows.end());
    EXPECT_EQ(theRows, (std::vector<std::string>{"830001|830002|5|30", "830001|830002|5|7"}));
}

// Doubling the step's quantity doubles its forecasts but the fixed ones; a
// step that had nothing to scale from, or has nothing now, leaves them.
TEST_F(StepMaterialTest, TheStepsForecastsFollowItsQuantity)
{
    struct Case {
        const char* itsNameP;
        double itsStoredQty;
        double itsNewQty;
        // The new quantity of a row is its old one times new over stored step quantity: 7 * 20 /
        // 10 = 14 and 7 * 5 / 10 = 3.5. A 0 on either side leaves the 7, which avoids a division
        // by 0 and keeps the forecasts from being wiped out.
        double itsScaled;
    };
    const Case theCases[] = {
        {"doubled", 10, 20, 14},
        {"halved", 10, 5, 3.5},
        {"nothing to scale from", 0, 20, 7},
        {"nothing to process", 10, 0, 7},
    };
    std::int32_t theStepID = 830010;
    for (const Case& theCase : theCases) {
        SCOPED_TRACE(theCase.itsNameP);
        // A step of its own, so that it is read with its stored quantity.
        ++theStepID;
        const std::string theStep = std::to_string(theStepID);
        Rows("INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, MULTIPLIER, TOPROCESSQTY, PROCESSEDQTY,"
             " REJECTEDQTY, FORECASTEDREJECT, STEPNUMBER, MOCODE) VALUES (" + theStep + ", 830001, 830001, 1, "
             + std::to_string(theCase.itsStoredQty) + ", 0, 0, 0, 30, 'MO-W')");
        // Ten times the step's ID leaves room for the three rows of each case without a clash:
        // step 830011 gets 8300110 to 8300112, the next one starts at 8300120.
        const std::int32_t theFirst = theStepID * 10;
        StoreTransaction(theFirst, theStepID, STEEL, 5, 7, ", CONSUMPTIONTYPE", ", 0");
        // The one row with a fixed quantity (consumption type 1). It must stay at 7 in every case,
        // while the consumed steel and the produced widget follow the step.
        StoreTransaction(theFirst + 1, theStepID, FRAME, 5, 7, ", CONSUMPTIONTYPE", ", 1");
        StoreTransaction(theFirst + 2, theStepID, WIDGET, 7, 7);
        BRVectorMgr<BRTransaction> theRows;
        for (const std::int32_t theID : {theFirst, theFirst + 1, theFirst + 2})
            theRows.AppendLoadedElement(MCEnvelope<BRAPIObj>(BRTransaction::GetByID(SQLNullableLong(theID), Session())));
        const MCEnvelope<BRMOStep> theStepE = Step(theStepID);
        // Changed only in memory. The scaling needs the old quantity as well, which is the one the
        // step was read with, so the step must be loaded before this line.
        theStepE->Record().ToProcessQty = theCase.itsNewQty;
        ASSERT_EQ(InScope([&] { theStepE->UpdateTrnQty(theRows); }), "");
        std::vector<std::string> theExpected;
        // The rows are compared in the order of their items, 830001, 830002, 830003, without
        // sorting; a new item in this test has to be put in at its place.
        for (const std::string& theRow : {"|830001|7|" + Number(theCase.itsScaled),
                                          "|830002|5|" + Number(theCase.itsScaled), std::string("|830003|5|7")})
            theExpected.push_back(theStep + theRow);
        EXPECT_EQ(StoredTransactions(false, theStepID), theExpected);
    }
}

} // namespace
