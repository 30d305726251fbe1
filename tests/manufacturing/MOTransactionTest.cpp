// The planned material of a whole MO: a new MO's steps get one forecast a BOM
// line; run again after a change, the MO's stored forecasts are reused with
// their IDs, and the generated ones that no line claimed are gone while the
// others stay.
#include "MaterialFixture.h"

#include <algorithm>
#include <cstring>

namespace {

class MOTransactionTest : public MaterialTest {
protected:
    using StepList = std::vector<MCEnvelope<BRMOStep>>;

    MCEnvelope<BRMO> MO() { return BRMO::GetByID(SQLNullableLong(MO_ID), Session()); }

    std::vector<MCEnvelope<BROperationBlock>> Blocks()
    {
        return {BROperationBlock::GetByID(SQLNullableLong(CUT), Session()),
                BROperationBlock::GetByID(SQLNullableLong(ASSEMBLE), Session())};
    }

    std::vector<MCEnvelope<BRBOMItem>> Lines()
    {
        return {Line(STEEL_LINE), Line(FRAME_LINE), Line(WIDGET_LINE)};
    }

    std::string Generate(const MCEnvelope<BRMO>& prmMOE, const StepList& prmSteps, bool prmNewMO)
    {
        return InScope([&] { prmMOE->GenerateTransaction(prmSteps, Blocks(), Lines(), prmNewMO); });
    }

    // The MO's rows, each "id|step|item|type|qty" (without the ID unless
    // prmWithID), sorted as texts: IDs may come from anywhere.
    std::vector<std::string> SortedRows(bool prmWithID = true)
    {
        return Sorted(StoredTransactions(prmWithID));
    }

    static std::vector<std::string> Sorted(std::vector<std::string> prmRows)
    {
        std::sort(prmRows.begin(), prmRows.end());
        return prmRows;
    }

    // The ID of the MO's only row of that step, item and type.
    std::string RowID(std::int32_t prmStepID, std::int32_t prmItemID, std::int32_t prmType)
    {
        const std::string theText = Rows("SELECT TRANSACTIONID FROM M_TRANSACTION WHERE MOSTEPID = "
                                         + std::to_string(prmStepID) + " AND ITEMID = " + std::to_string(prmItemID)
                                         + " AND TRANSACTIONTYPE = " + std::to_string(prmType));
        return Number(std::stod(theText));
    }
};

// A new step of the list is posted first and gets its material with the others.
TEST_F(MOTransactionTest, ANewMOsStepsGetOneForecastALine)
{
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID = 830001");
    Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
         " (830001, 'SAW', 0, 1, 0, 1)");
    const MCEnvelope<BRMOStep> theNewE(BRMOStep::Create(Session()));
    BRMOStepStruct& theNew = theNewE->Record();
    theNew.MOID = MO_ID;
    theNew.OperationBlockID = CUT;
    theNew.OperationID = 830001;
    theNew.MOStepStatus = 0;
    theNew.Multiplier = 1;
    theNew.ToProcessQty = 5;
    theNew.TotalQty = 5;
    theNew.StepNumber = 15;
    std::strcpy(theNew.MOCode, "MO-W");
    ASSERT_EQ(Generate(MO(), {Step(CUT_STEP), theNewE, Step(ASSEMBLE_STEP)}, true), "");
    ASSERT_FALSE(theNewE->GetID().IsNull());
    const std::string theNewStep = Number(theNewE->GetID().Value());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_MOSTEP WHERE MOSTEPID = " + theNewStep), "1\n");
    EXPECT_EQ(SortedRows(false), Sorted({"830001|830002|5|30", "830002|830001|7|10", "830002|830003|5|10",
                                         theNewStep + "|830002|5|15"}));
    EXPECT_EQ(Rows("SELECT LINKEDSUBASSEMBLY FROM M_TRANSACTION WHERE ITEMID = 830003 AND TRANSACTIONTYPE = 5"), "1\n");
}

// Only the blocks given make material, and only for steps with something to process.
TEST_F(MOTransactionTest, AStepWithNothingToProcessOrABlockLeftOutGetsNothing)
{
    const MCEnvelope<BRMOStep> theAssembleE = Step(ASSEMBLE_STEP);
    theAssembleE->Record().ToProcessQty = 0;
    ASSERT_EQ(Generate(MO(), {Step(CUT_STEP), theAssembleE}, true), "");
    EXPECT_EQ(StoredTransactions(false), std::vector<std::string>{"830001|830002|5|30"});
}

TEST_F(MOTransactionTest, RunAgainAfterTheQuantityChangedTheRowsAreReusedOrRemoved)
{
    ASSERT_EQ(Generate(MO(), {Step(CUT_STEP), Step(ASSEMBLE_STEP)}, true), "");
    const std::string theSteel = RowID(CUT_STEP, STEEL, 5);
    // A step without a block and a step left out of the list, both of the MO.
    Rows("INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, MULTIPLIER, TOPROCESSQTY, PROCESSEDQTY, REJECTEDQTY,"
         " FORECASTEDREJECT, STEPNUMBER, MOCODE) VALUES (830003, 830001, NULL, 1, 10, 0, 0, 0, 30, 'MO-W'),"
         " (830004, 830001, 830001, 1, 10, 0, 0, 0, 40, 'MO-W')");
    StoreTransaction(830201, CUT_STEP, STEEL, 5, 9);   // a second steel row of CUT: gone
    StoreTransaction(830202, CUT_STEP, ALLOY, 5, 9);   // no line of CUT makes it: stays
    StoreTransaction(830203, ASSEMBLE_STEP, FRAME, 5, 9); // not flagged as a sub-assembly: stays
    StoreTransaction(830204, 830003, STEEL, 5, 9);     // its step has no block: gone
    StoreTransaction(830205, 830004, STEEL, 5, 9);     // its step is not in the list: stays
    const MCEnvelope<BRMOStep> theCutE = Step(CUT_STEP);
    const MCEnvelope<BRMOStep> theAssembleE = Step(ASSEMBLE_STEP);
    theCutE->Record().ToProcessQty = 20;
    theAssembleE->Record().ToProcessQty = 0;
    ASSERT_EQ(Generate(MO(), {theCutE, theAssembleE, Step(830003)}, false), "");
    EXPECT_EQ(SortedRows(), Sorted({"830202|830001|830004|5|9", "830203|830002|830003|5|9", "830205|830004|830002|5|9",
                                    theSteel + "|830001|830002|5|60"}));
}

// Linked MOs that no step takes again: one not started goes, a started one
// stays as an MO of its own, its code marked with its ID.
TEST_F(MOTransactionTest, LinkedMOsNoLongerWantedGoOrAreDetached)
{
    RunAfterwards("UPDATE M_MO SET LINKEDTOMOSTEPID = NULL WHERE ITEMID = 830003");
    Rows("INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, INPROCESSQTY, TOTALQTY,"
         " MULQTYUOM, MOSTATUS, STATUSDATE, LINKEDTOMOSTEPID) VALUES"
         " (830006, 830002, 830003, 830001, 'MO-W.1', 10, 0, 0, 10, 1, 0, '2026-04-01 00:00:00', 830002),"
         " (830007, 830002, 830003, 830001, 'MO-W.2', 10, 2, 0, 12, 1, 4, '2026-04-01 00:00:00', 830002)");
    const MCEnvelope<BRMOStep> theAssembleE = Step(ASSEMBLE_STEP);
    theAssembleE->Record().ToProcessQty = 0;
    ASSERT_EQ(Generate(MO(), {Step(CUT_STEP), theAssembleE}, false), "");
    EXPECT_EQ(Rows("SELECT MOID, CODE, CASE WHEN LINKEDTOMOSTEPID IS NULL THEN 0 ELSE 1 END FROM M_MO WHERE MOID IN"
                   " (830006, 830007)"),
              "830007|MO-W.2-830007|0\n");
}

// A leftover row of a step whose block no longer exists cannot be judged:
// the generation fails and writes nothing.
TEST_F(MOTransactionTest, ALeftoverRowOfAStepWithAMissingBlockIsRefused)
{
    Rows("INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, MULTIPLIER, TOPROCESSQTY, PROCESSEDQTY, REJECTEDQTY,"
         " FORECASTEDREJECT, STEPNUMBER, MOCODE) VALUES (830003, 830001, 839999, 1, 10, 0, 0, 0, 30, 'MO-W')");
    StoreTransaction(830201, 830003, STEEL, 5, 9);
    const std::string theError = Generate(MO(), {Step(CUT_STEP), Step(ASSEMBLE_STEP), Step(830003)}, false);
    EXPECT_TRUE(HasMessage(theError.c_str(), 100087)) << theError;
    EXPECT_EQ(StoredTransactions(true), std::vector<std::string>{"830201|830003|830002|5|9"});
}

TEST_F(MOTransactionTest, TheSameQuantityAgainChangesNoRow)
{
    ASSERT_EQ(Generate(MO(), {Step(CUT_STEP), Step(ASSEMBLE_STEP)}, true), "");
    const std::vector<std::string> theFirst = SortedRows();
    ASSERT_EQ(theFirst.size(), 3U);
    ASSERT_EQ(Generate(MO(), {Step(CUT_STEP), Step(ASSEMBLE_STEP)}, false), "");
    EXPECT_EQ(SortedRows(), theFirst);
}

// An MO that gets a quantity again recomputes a fixed per-lot row that still
// holds the line's quantity; one that only grows keeps it.
TEST_F(MOTransactionTest, AnMOThatHadNothingToProcessRecomputesItsFixedRows)
{
    Rows("UPDATE M_BOMITEM SET CONSUMPTIONTYPE = 1 WHERE BOMITEMID = 830001");
    struct Case {
        const char* itsNameP;
        double itsStoredQty;
        double itsQty;
    };
    const Case theCases[] = {
        {"from 0 to 10", 0, 1.5},
        {"from 5 to 10", 5, 3},
    };
    for (const Case& theCase : theCases) {
        SCOPED_TRACE(theCase.itsNameP);
        Rows("DELETE FROM M_TRANSACTION WHERE MOID = 830001;"
             "UPDATE M_MO SET TOPROCESSQTY = " + Number(theCase.itsStoredQty) + " WHERE MOID = 830001");
        StoreTransaction(830201, CUT_STEP, STEEL, 5, 3, ", CONSUMPTIONTYPE", ", 1");
        const MCEnvelope<BRMO> theMOE = MO();
        theMOE->ReloadStruct(false);
        theMOE->Record().ToProcessQty = 10;
        const MCEnvelope<BRMOStep> theCutE = Step(CUT_STEP);
        theCutE->SetLotShare(0.5);
        ASSERT_EQ(InScope([&] { theMOE->GenerateTransaction({theCutE}, {Blocks()[0]}, {Line(STEEL_LINE)}, false); }),
                  "");
        EXPECT_EQ(StoredTransactions(true), std::vector<std::string>{"830201|830001|830002|5|" + Number(theCase.itsQty)});
        Rows("DELETE FROM M_TRANSACTION WHERE MOID = 830001");
    }
}

} // namespace
