// What a post does beyond writing the row: a client's quantity converted into
// the item's main unit once, a realized transaction consuming its forecast,
// and a forecast brought to zero going.
#include "BRErrObj.h"
#include "DBTransaction.h"
#include "SQLSystemParameters.h"
#include "TransactionFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The tests post transactions of one item, mostly against one purchase order line, then compare
// the rows left with the counters on the item and on the line. These have to agree after each
// step: a plan that shrinks, goes or is replaced must move the planned quantity in both places,
// while realized quantities move the stock on hand. The item starts with 10 on hand, the base of
// the expected stock figures.
class TransactionPostTest : public TransactionTest {
protected:
    // Must match the line that SetUp inserts, where the same number is written out in the SQL.
    static constexpr std::int32_t PO_LINE_ID = 800001;

    void SetUp() override
    {
        TransactionTest::SetUp();
        Database().RunClient("INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, LINENUMBER, ITEMID, UOMID, TOTALQTY,"
                             " TORECEIVEQTY, RECEIVEDQTY) VALUES (800001, 800001, 1, 800001, 800001, 1000, 0, 0);");
        // The parameter row outlives a test, so it is put back to 0 for the tests that follow.
        RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 54");
    }

    // Returned unposted, so that a test can still set a reference or a remaining quantity before
    // the post that acts on them.
    MCEnvelope<BRTransaction> NewOfLine(std::int32_t prmType, double prmQty)
    {
        MCEnvelope<BRTransaction> theTransactionE = NewTransaction(prmType, prmQty);
        theTransactionE->Record().POLineItemID = PO_LINE_ID;
        return theTransactionE;
    }


    std::vector<double> StoredQtys(std::int32_t prmType)
    {
        // Ordered by ID so that the list can be compared as a whole; an empty list means no row of
        // the type is left.
        return StoredNumbers("SELECT QTY FROM M_TRANSACTION WHERE ITEMID = 800001 AND TRANSACTIONTYPE = " + std::to_string(prmType)
                       + " ORDER BY TRANSACTIONID");
    }

    // Changed as the writers of transactions change them.
    static void PostQuietly(const MCEnvelope<BRTransaction>& prmTransactionE)
    {
        // A failed ASSERT_TRUE leaves only this helper, not the calling test, whose later checks
        // still run and may fail as a consequence.
        ASSERT_TRUE(prmTransactionE->Post(BRBaseObj::SKIP_VALIDATIONS)) << ErrorText(*prmTransactionE.GetPtr());
    }
};

// A client's save with ConvertUOM -1 converts what the client gave, once.
TEST_F(TransactionPostTest, AQuantityAClientGaveIsConvertedOnceAndNeverAgain)
{
    // Created with 0, so the quantity to convert comes solely from the fields set as text below.
    const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, 0);
    ASSERT_TRUE(theAdjustmentE->SetFieldValueAsString("UOMID", std::to_string(DOZEN_UOM_ID).c_str()));
    ASSERT_TRUE(theAdjustmentE->SetFieldValueAsString("Qty", "2"));
    // Marks the values as given by a client before the post, which then converts them: 2 dozen
    // become 24.
    theAdjustmentE->SetSetByAPI();
    Post(theAdjustmentE);
    EXPECT_DOUBLE_EQ(theAdjustmentE->GetQty(), 24.0);
    // 10 on hand plus the converted 24.
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 34.0);

    // Saved again with a new reference only, then read and saved in another session.
    ASSERT_TRUE(theAdjustmentE->SetFieldValueAsString("Reference", "counted again"));
    // The quantity is untouched since the last post. Converted a second time, 24 would become 288.
    Post(theAdjustmentE);
    EXPECT_DOUBLE_EQ(theAdjustmentE->GetQty(), 24.0);
    // Declared before the object read through it, so the connection is destroyed after that
    // object.
    const std::unique_ptr<DatabaseConnection> theOtherP = Database().Connect();
    const MCEnvelope<BRTransaction> theReadE = BRTransaction::GetByID(theAdjustmentE->GetID(), theOtherP.get());
    ASSERT_FALSE(theReadE.IsNull());
    // Marked as a client's again, though only the reference is set: the mark alone must not
    // convert the stored 24 once more.
    theReadE->SetSetByAPI();
    ASSERT_TRUE(theReadE->SetFieldValueAsString("Reference", "and again"));
    ASSERT_TRUE(theReadE->Post(3)) << ErrorText(*theReadE.GetPtr());
    EXPECT_DOUBLE_EQ(theReadE->GetQty(), 24.0);
    EXPECT_EQ(StoredNumbers("SELECT QTY FROM M_TRANSACTION WHERE ITEMID = 800001"), std::vector<double>{24});
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 34.0);

    // A new quantity is the client's again.
    ASSERT_TRUE(theReadE->SetFieldValueAsString("Qty", "3"));
    ASSERT_TRUE(theReadE->Post(3)) << ErrorText(*theReadE.GetPtr());
    // 3 dozen make 36. The stock moves by the difference to the 24 already counted, 34 + 12 = 46.
    EXPECT_DOUBLE_EQ(theReadE->GetQty(), 36.0);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 46.0);
    theOtherP->Rollback();
}

struct RealizationCase {
    const char* itsNameP;
    // With 0 the received quantity is taken off the plan; with 2 the plan keeps its quantity
    // unless a remaining quantity is given.
    int itsKeepParameter;
    double itsPlanned;
    double itsReceived;
    // Below 0: none given.
    double itsRemainingQty;
    // The planned receipts afterwards, and whether the first is the one planned.
    std::vector<double> itsPlans;
    // Tells a plan that was changed from one that was replaced: with 25 received and 5 more
    // expected a plan of 5 exists, but under a new ID, so this is false.
    bool itsPlanKept;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const RealizationCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// Without a remaining quantity the plan keeps planned less received, 25 - 10 = 15, and goes when
// 30 exceed the 25. A given remaining quantity overrides that result: 0 removes the plan although
// 15 are outstanding, and 7 sets it to 7 even where the parameter would keep 25.
const RealizationCase theRealizationCases[] = {
    {"PartReceived", 0, 25, 10, -1, {15}, true},
    {"MoreThanPlannedReceived", 0, 25, 30, -1, {}, false},
    {"AllReceivedMoreExpected", 0, 25, 25, 5, {5}, false},
    {"PartReceivedNothingMoreExpected", 0, 25, 10, 0, {}, false},
    {"PartReceivedSomeMoreExpected", 0, 25, 10, 7, {7}, true},
    {"PlanKeptWithoutWhatRemains", 2, 25, 10, -1, {25}, true},
    {"PlanKeptButWhatRemainsGiven", 2, 25, 10, 7, {7}, true},
};

class RealizationTable : public TransactionPostTest, public ::testing::WithParamInterface<RealizationCase> {};

TEST_P(RealizationTable, AReceiptConsumesThePlannedReceiptOfItsLine)
{
    const RealizationCase& theCase = GetParam();
    // Set before either post, so that the receipt already meets the case's setting.
    SetSysParam(SysParamNumber("MOD_ProductionSide"), theCase.itsKeepParameter);
    const MCEnvelope<BRTransaction> thePlanE = NewOfLine(BRTransaction::TRN_TO_RECEIVE, theCase.itsPlanned);
    // A mark on the plan, by which the count below recognises a renewed plan that took over its
    // reference.
    std::strcpy(thePlanE->Record().Reference, "PO-7");
    Post(thePlanE);
    const MCEnvelope<BRTransaction> theReceiptE = NewOfLine(BRTransaction::TRN_RECEIPT, theCase.itsReceived);
    // A remaining quantity of 0 counts as given and differs from none, so only negative values
    // skip the field.
    if (theCase.itsRemainingQty >= 0.0) {
        ASSERT_TRUE(theReceiptE->SetFieldValueAsString("RemainingQty", std::to_string(theCase.itsRemainingQty).c_str()));
    }
    Post(theReceiptE);

    EXPECT_EQ(StoredQtys(BRTransaction::TRN_TO_RECEIVE), theCase.itsPlans);
    // Asks for the original ID, since the quantities alone cannot tell a kept plan from a renewed
    // one.
    const std::string thePlanned =
        "SELECT COUNT(*) FROM M_TRANSACTION WHERE TRANSACTIONID = " + std::to_string(thePlanE->GetID().Value());
    EXPECT_EQ(Database().RunClient(thePlanned + ";"), theCase.itsPlanKept ? "1\n" : "0\n");
    // A renewed plan keeps the line, the date and the reference.
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM M_TRANSACTION WHERE TRANSACTIONTYPE = 1 AND POLINEITEMID ="
                                   " 800001 AND REFERENCE = 'PO-7' AND TRANSACTIONDATE = '2026-03-04 00:00:00' AND"
                                   " FIRMALLOCATIONQTY = 0 AND TEMPALLOCATIONQTY = 0;"),
              std::to_string(theCase.itsPlans.size()) + "\n");
    // No case leaves more than one plan, so the first quantity is also the total expected on the
    // item and the line.
    const double thePlannedNow = theCase.itsPlans.empty() ? 0.0 : theCase.itsPlans.front();
    EXPECT_EQ(StoredItemQty("TORECEIVEQTY"), thePlannedNow);
    // Stock grows by the whole receipt, whatever becomes of the plan: receiving 30 against 25
    // gives 40.
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 10.0 + theCase.itsReceived);
    EXPECT_EQ(StoredNumbers("SELECT TORECEIVEQTY, RECEIVEDQTY FROM M_POLINEITEM WHERE POLINEITEMID = 800001"),
              (std::vector<double>{thePlannedNow, theCase.itsReceived}));
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Receipts, RealizationTable, ::testing::ValuesIn(theRealizationCases),
                         [](const ::testing::TestParamInfo<RealizationCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// A planned receipt that a receipt consumed stays in the session; a later
// change of it writes what it changes on its line and item, as any change.
TEST_F(TransactionPostTest, AConsumedPlanChangedLaterWritesItsLineAndItem)
{
    const MCEnvelope<BRTransaction> thePlanE = NewOfLine(BRTransaction::TRN_TO_RECEIVE, 25);
    Post(thePlanE);
    Post(NewOfLine(BRTransaction::TRN_RECEIPT, 10));
    ASSERT_EQ(StoredQtys(BRTransaction::TRN_TO_RECEIVE), std::vector<double>{15});
    // Fetched by ID in the session that posted the receipt, so the change below starts from the
    // plan as the receipt left it, with 15.
    const MCEnvelope<BRTransaction> theHeldE = BRTransaction::GetByID(thePlanE->GetID(), Session());
    ASSERT_FALSE(theHeldE.IsNull());
    // From 15 to 12: the line and the item must both follow by 3. Counting from the 25 first
    // posted would leave them wrong.
    theHeldE->Record().Qty = 12;
    Post(theHeldE);
    EXPECT_EQ(StoredQtys(BRTransaction::TRN_TO_RECEIVE), std::vector<double>{12});
    EXPECT_EQ(StoredNumbers("SELECT TORECEIVEQTY FROM M_POLINEITEM WHERE POLINEITEMID = 800001"),
              std::vector<double>{12});
    EXPECT_EQ(StoredItemQty("TORECEIVEQTY"), 12.0);
}

TEST_F(TransactionPostTest, AForecastBroughtToZeroGoesButARealizedReceiptStays)
{
    const MCEnvelope<BRTransaction> thePlanE = NewOfLine(BRTransaction::TRN_TO_RECEIVE, 6);
    Post(thePlanE);
    // A forecast at zero expects nothing more, so its row is deleted and the item's planned
    // quantity returns to 0.
    thePlanE->Record().Qty = 0;
    PostQuietly(thePlanE);
    EXPECT_EQ(StoredQtys(BRTransaction::TRN_TO_RECEIVE), std::vector<double>{});
    EXPECT_EQ(StoredItemQty("TORECEIVEQTY"), 0.0);

    const MCEnvelope<BRTransaction> theReceiptE = NewOfLine(BRTransaction::TRN_RECEIPT, 4);
    Post(theReceiptE);
    // The realized receipt keeps its row with quantity 0, while its 4 leave the stock again: 14
    // back to 10.
    theReceiptE->Record().Qty = 0;
    PostQuietly(theReceiptE);
    EXPECT_EQ(StoredQtys(BRTransaction::TRN_RECEIPT), std::vector<double>{0});
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 10.0);
}

// Consumptions of two steps of an MO, one on a block whose bill of material
// asks 40 percent of the item, one without a block.
TEST_F(TransactionPostTest, AConsumptionWithoutPlanLeavesAPlanOfWhatRemains)
{
    // Step 800001 names the operation block and so reaches the bill of material line with 40
    // percent; step 800002 has a NULL block and reaches none.
    Database().RunClient(
        "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY) VALUES (800001, 800001, 800001,"
        " 'MO-1', 0, 0);"
        "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID) VALUES (800001);"
        "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
        " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES (800001, 800001, 800001, 800001, 1, 40, 0, 0,"
        " 1, 0, 0);"
        "INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, TOPROCESSQTY, PROCESSEDQTY) VALUES (800001, 800001,"
        " 800001, 0, 0), (800002, 800001, NULL, 0, 0);");
    // The order matters: transactions let go of the steps before these are deleted, and the steps
    // go before the block they name.
    RunAfterwards("UPDATE M_TRANSACTION SET MOSTEPID = NULL WHERE ITEMID BETWEEN 800001 AND 800002;"
                  "DELETE FROM M_MOSTEP WHERE MOID = 800001; DELETE FROM M_BOMITEM WHERE BOMITEMID = 800001;"
                  "DELETE FROM M_OPERATIONBLOCK WHERE OPERATIONBLOCKID = 800001");
    for (const std::int32_t theStep : {800001, 800002}) {
        const MCEnvelope<BRTransaction> theConsumptionE = NewTransaction(BRTransaction::TRN_CONSUMPTION, 2);
        // Only the step is set; the MO's ID is expected to be filled in by the post.
        theConsumptionE->Record().MOStepID = theStep;
        // No plan exists for the step, so the post has to create one of 3 instead of reducing one.
        ASSERT_TRUE(theConsumptionE->SetFieldValueAsString("RemainingQty", "3"));
        Post(theConsumptionE);
        // The step names the MO.
        EXPECT_EQ(theConsumptionE->GetMOID(), SQLNullableLong(800001));
    }
    // Each step has its own plan of 3. The percentage is the bill of material's 40 for the first
    // and 100 for the step without a block.
    EXPECT_EQ(StoredNumbers("SELECT MOSTEPID, MOID, QTY, PCTREQUIRED FROM M_TRANSACTION WHERE ITEMID = 800001 AND"
                            " TRANSACTIONTYPE = 5 ORDER BY MOSTEPID"),
              (std::vector<double>{800001, 800001, 3, 40, 800002, 800001, 3, 100}));
    // Two plans of 3 make 6 to consume; two consumptions of 2 take the stock from 10 to 6.
    EXPECT_EQ(StoredItemQty("TOCONSUMEQTY"), 6.0);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 6.0);

    // A consumption brought to zero goes, and gives its stock back.
    const MCEnvelope<BRTransaction> theConsumptionE = NewTransaction(BRTransaction::TRN_CONSUMPTION, 1);
    theConsumptionE->Record().MOStepID = 800002;
    Post(theConsumptionE);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 5.0);
    theConsumptionE->Record().Qty = 0;
    PostQuietly(theConsumptionE);
    // Unlike the receipt brought to zero, which stays as a row of 0, the consumption's row is
    // gone, and the stock returns from 5 to 6.
    EXPECT_EQ(StoredNumbers("SELECT COUNT(*) FROM M_TRANSACTION WHERE TRANSACTIONID = "
                            + std::to_string(theConsumptionE->GetID().Value())),
              std::vector<double>{0});
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 6.0);
}

} // namespace
