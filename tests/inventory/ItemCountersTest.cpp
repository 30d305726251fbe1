// What the posts and deletes of transactions move on their item: each type
// its own counter, the change since the last post rather than the whole
// quantity, and a delete taking back what the post added.
#include "BRClientContext.h"
#include "BRErrObj.h"
#include "TransactionFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace {

// The item's counters in the order of their columns.
constexpr std::array<const char*, 7> theCounterColumns = {"ONHANDQTY",    "TORECEIVEQTY",      "TODELIVERQTY",
                                                          "TOCONSUMEQTY", "TOPRODUCEQTY",      "FIRMALLOCATIONQTY",
                                                          "TEMPALLOCATIONQTY"};
using Counters = std::array<double, 7>;

// The counters of the item as set up: 10 on hand, nothing else.
constexpr Counters theInitialCounters = {10, 0, 0, 0, 0, 0, 0};

enum class Link { NONE, PO_LINE, CO_LINE, MO };

struct CounterCase {
    const char* itsNameP;
    std::int32_t itsType;
    Link itsLink;
    double itsQty;
    double itsInvFirmAllocQty;
    double itsInvTempAllocQty;
    // What the post adds to each counter.
    Counters itsChange;
};

void PrintTo(const CounterCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP << " (type " << prmCase.itsType << ", Qty " << prmCase.itsQty << ")";
}

const CounterCase theCounterCases[] = {
    {"AdjustmentUp", BRTransaction::TRN_ADJUSTMENT, Link::NONE, 5, 0, 0, {5, 0, 0, 0, 0, 0, 0}},
    {"AdjustmentDown", BRTransaction::TRN_ADJUSTMENT, Link::NONE, -4, 0, 0, {-4, 0, 0, 0, 0, 0, 0}},
    {"ToReceive", BRTransaction::TRN_TO_RECEIVE, Link::PO_LINE, 7, 0, 0, {0, 7, 0, 0, 0, 0, 0}},
    {"Receipt", BRTransaction::TRN_RECEIPT, Link::PO_LINE, 6, 0, 0, {6, 0, 0, 0, 0, 0, 0}},
    {"ReceiptWithoutPOLine", BRTransaction::TRN_RECEIPT, Link::NONE, 6, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
    {"ToDeliver", BRTransaction::TRN_TO_DELIVER, Link::CO_LINE, 8, 3, 2, {0, 0, 8, 0, 0, 3, 2}},
    {"Delivery", BRTransaction::TRN_DELIVERY, Link::CO_LINE, 4, 0, 0, {-4, 0, 0, 0, 0, 0, 0}},
    {"DeliveryWithoutCOLine", BRTransaction::TRN_DELIVERY, Link::NONE, 4, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
    {"ToConsume", BRTransaction::TRN_TO_CONSUME, Link::MO, 9, 1, 0.5, {0, 0, 0, 9, 0, 1, 0.5}},
    {"Consumption", BRTransaction::TRN_CONSUMPTION, Link::MO, 3, 0, 0, {-3, 0, 0, 0, 0, 0, 0}},
    {"ConsumptionWithoutMO", BRTransaction::TRN_CONSUMPTION, Link::NONE, 3, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
    {"ToProduce", BRTransaction::TRN_TO_PRODUCE, Link::MO, 11, 0, 0, {0, 0, 0, 0, 11, 0, 0}},
    {"Production", BRTransaction::TRN_PRODUCTION, Link::MO, 2, 0, 0, {2, 0, 0, 0, 0, 0, 0}},
    {"ProductionWithoutMO", BRTransaction::TRN_PRODUCTION, Link::NONE, 2, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
};

class ItemCountersTest : public TransactionTest {
protected:
    void SetUp() override
    {
        TransactionTest::SetUp();
        Database().RunClient("INSERT INTO M_POLINEITEM (POLINEITEMID, ITEMID, UOMID) VALUES (800001, 800001, 800001);"
                             "INSERT INTO M_COLINEITEM (COLINEITEMID, ITEMID, UOMID) VALUES (800001, 800001, 800001);"
                             "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE) VALUES (800001, 800001, 800001, 'MO-1');");
    }

    Counters StoredCounters()
    {
        Counters theCounters{};
        for (std::size_t theIndex = 0; theIndex < theCounterColumns.size(); ++theIndex)
            theCounters[theIndex] = StoredItemQty(theCounterColumns[theIndex]);
        return theCounters;
    }

    static Counters Plus(const Counters& prmCounters, const Counters& prmChange)
    {
        Counters theSum = prmCounters;
        for (std::size_t theIndex = 0; theIndex < theSum.size(); ++theIndex)
            theSum[theIndex] += prmChange[theIndex];
        return theSum;
    }

    MCEnvelope<BRTransaction> NewCase(const CounterCase& prmCase)
    {
        MCEnvelope<BRTransaction> theTransactionE = NewTransaction(prmCase.itsType, prmCase.itsQty);
        BRTransactionStruct& theRecord = theTransactionE->Record();
        theRecord.InvFirmAllocQty = prmCase.itsInvFirmAllocQty;
        theRecord.InvTempAllocQty = prmCase.itsInvTempAllocQty;
        if (prmCase.itsLink == Link::PO_LINE)
            theRecord.POLineItemID = 800001;
        else if (prmCase.itsLink == Link::CO_LINE)
            theRecord.COLineItemID = 800001;
        else if (prmCase.itsLink == Link::MO)
            theRecord.MOID = 800001;
        return theTransactionE;
    }
};

class ItemCounterTable : public ItemCountersTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(ItemCounterTable, ThePostAddsToTheCounterOfItsTypeAndTheDeleteTakesItBack)
{
    const CounterCase& theCase = GetParam();
    const MCEnvelope<BRTransaction> theTransactionE = NewCase(theCase);
    Post(theTransactionE);
    EXPECT_EQ(StoredCounters(), Plus(theInitialCounters, theCase.itsChange));
    Delete(theTransactionE);
    EXPECT_EQ(StoredCounters(), theInitialCounters);
}

INSTANTIATE_TEST_SUITE_P(EveryType, ItemCounterTable, ::testing::ValuesIn(theCounterCases),
                         [](const ::testing::TestParamInfo<CounterCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

TEST_F(ItemCountersTest, ANewAdjustmentMovesTheStockOnceOnly)
{
    const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, 5);
    Post(theAdjustmentE);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 15.0);
    const MCEnvelope<BRItem> theItemE = BRItem::GetByID(SQLNullableLong(ITEM_ID), Session());
    ASSERT_FALSE(theItemE.IsNull());
    EXPECT_EQ(theItemE->Record().OnHandQty, 15.0);

    std::strcpy(theAdjustmentE->Record().Reference, "counted again");
    Post(theAdjustmentE);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 15.0);
    EXPECT_EQ(theItemE->Record().OnHandQty, 15.0);
}

TEST_F(ItemCountersTest, AChangedAdjustmentMovesTheStockByTheDifference)
{
    const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, 5);
    Post(theAdjustmentE);
    theAdjustmentE->Record().Qty = 2;
    Post(theAdjustmentE);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 12.0);
    // A change below the tolerance is no change.
    theAdjustmentE->Record().Qty = 2 + 4e-7;
    Post(theAdjustmentE);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 12.0);
}

TEST_F(ItemCountersTest, AnAdjustmentReadInAnotherSessionMovesTheStockByTheDifference)
{
    const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, 5);
    Post(theAdjustmentE);
    const std::unique_ptr<DatabaseConnection> theOtherP = Database().Connect();
    const MCEnvelope<BRTransaction> theReadE = BRTransaction::GetByID(theAdjustmentE->GetID(), theOtherP.get());
    ASSERT_FALSE(theReadE.IsNull());
    theReadE->Record().Qty = 8;
    Post(theReadE);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 18.0);
    theOtherP->Rollback();
}

TEST_F(ItemCountersTest, ADeletedAdjustmentTakesItsQuantityBack)
{
    const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, 5);
    Post(theAdjustmentE);
    Delete(theAdjustmentE);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 10.0);
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM M_TRANSACTION;"), "0\n");
}

TEST_F(ItemCountersTest, ADemandMovesTheAllocationCountersByTheirChangesAlone)
{
    const MCEnvelope<BRTransaction> theDemandE = NewTransaction(BRTransaction::TRN_TO_DELIVER, 8);
    theDemandE->Record().COLineItemID = 800001;
    theDemandE->Record().InvFirmAllocQty = 3;
    Post(theDemandE);
    theDemandE->Record().InvFirmAllocQty = 5;
    theDemandE->Record().InvTempAllocQty = 1;
    Post(theDemandE);
    EXPECT_EQ(StoredItemQty("TODELIVERQTY"), 8.0);
    EXPECT_EQ(StoredItemQty("FIRMALLOCATIONQTY"), 5.0);
    EXPECT_EQ(StoredItemQty("TEMPALLOCATIONQTY"), 1.0);
}

TEST_F(ItemCountersTest, APlannedConsumptionMovedToAnotherItemTakesItsQuantitiesAlong)
{
    Database().RunClient("INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
                         " TOCONSUMEQTY) VALUES (800002, 800001, 'NUT', 0, 0, 0, 0);");
    const MCEnvelope<BRTransaction> theDemandE = NewTransaction(BRTransaction::TRN_TO_CONSUME, 9);
    theDemandE->Record().MOID = 800001;
    theDemandE->Record().InvFirmAllocQty = 2;
    theDemandE->Record().InvTempAllocQty = 1;
    Post(theDemandE);
    theDemandE->SetItemID(SQLNullableLong(800002));
    Post(theDemandE);
    EXPECT_EQ(StoredCounters(), theInitialCounters);
    EXPECT_EQ(StoredItemQty("TOCONSUMEQTY", 800002), 9.0);
    EXPECT_EQ(StoredItemQty("FIRMALLOCATIONQTY", 800002), 2.0);
    EXPECT_EQ(StoredItemQty("TEMPALLOCATIONQTY", 800002), 1.0);
}

TEST_F(ItemCountersTest, ACounterThatWouldTurnNegativeRefusesTheDelete)
{
    // A planned production whose quantity the item never counted; of no MO,
    // since a client may not delete the planned production of an MO's own item.
    Database().RunClient("INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, QTY, INVFIRMALLOCQTY,"
                         " INVTEMPALLOCQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, ORGFIRMALLOCQTY, TRANSACTIONTYPE,"
                         " TRANSACTIONDATE, MULQTYUOM) VALUES (800001, 800001, 800001, 5, 0, 0, 0, 0, 0, 7,"
                         " '2026-03-04 00:00:00', 1);");
    const MCEnvelope<BRTransaction> theProductionE = BRTransaction::GetByID(SQLNullableLong(800001), Session());
    ASSERT_FALSE(theProductionE.IsNull());
    EXPECT_FALSE(theProductionE->Delete());
    EXPECT_NE(ErrorText(*theProductionE.GetPtr()).find("GetToProduceQty() >= 0.0"), std::string::npos)
        << ErrorText(*theProductionE.GetPtr());
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM M_TRANSACTION;"), "1\n");
    EXPECT_EQ(StoredItemQty("TOPRODUCEQTY"), 0.0);
}

TEST_F(ItemCountersTest, ANegativeStockIsRefusedOnlyWhileTheParameterSaysSo)
{
    struct Case {
        int itsParameter;
        bool itsAccepted;
    };
    for (const Case theCase : {Case{2, false}, Case{0, true}, Case{1, true}}) {
        SetSysParam(BRTransaction::PARAM_NEGATIVE_STOCK, theCase.itsParameter);
        SetItemQty("ONHANDQTY", 10);
        const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, -12);
        EXPECT_EQ(theAdjustmentE->Post(3), theCase.itsAccepted) << theCase.itsParameter;
        if (theCase.itsAccepted) {
            EXPECT_EQ(StoredItemQty("ONHANDQTY"), -2.0) << theCase.itsParameter;
            Delete(theAdjustmentE);
        } else {
            const std::string theError = ErrorText(*theAdjustmentE.GetPtr());
            EXPECT_NE(theError.find("205043"), std::string::npos) << theError;
            EXPECT_NE(theError.find("below zero"), std::string::npos) << theError;
            EXPECT_EQ(StoredItemQty("ONHANDQTY"), 10.0);
            EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM M_TRANSACTION;"), "0\n");
        }
    }
}

// A refusal while the record is prepared names the transaction by its item,
// quantity and date; the ZQV client gets it without that hint.
TEST_F(ItemCountersTest, ARefusalOfTheConversionCarriesTheHintExceptForTheZQVClient)
{
    // A unit of a class that the item is not counted in.
    Database().RunClient(
        "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (800002, 'WEIGHT');"
        "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (800002, 800002, 'METRIC', 1);"
        "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800003, 800002, 'KG', 1);");
    const int theContext = BRClientContext::Get();
    for (const int theClient : {0, BRClientContext::ZQV_CLIENT}) {
        BRClientContext::Set(theClient);
        const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, 2);
        theAdjustmentE->Record().UOMID = 800003;
        const bool theConverted = theAdjustmentE->SetFieldValueAsString("ConvertUOM", "1");
        const bool thePosted = theAdjustmentE->Post(3);
        BRClientContext::Set(theContext);
        ASSERT_TRUE(theConverted);
        EXPECT_FALSE(thePosted) << theClient;
        const std::string theError = ErrorText(*theAdjustmentE.GetPtr());
        const bool theHinted = theError.find("Transaction: BOLT : 2.000000 : 2026/03/04 00:00:00") != std::string::npos;
        EXPECT_NE(theError.find("202002"), std::string::npos) << theError;
        EXPECT_EQ(theHinted, theClient != BRClientContext::ZQV_CLIENT) << theError;
        EXPECT_EQ(StoredItemQty("ONHANDQTY"), 10.0);
    }
}

TEST_F(ItemCountersTest, TheLogNamesTheItemOnceItIsAtHand)
{
    const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, 5);
    MCString theText;
    theAdjustmentE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "5.000000 | Adjustment");
    Post(theAdjustmentE);
    theAdjustmentE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "5.000000 | BOLT | Adjustment");
}

TEST_F(ItemCountersTest, AQuantityInAnotherUnitIsCountedInTheMainUnitWhenConversionIsAsked)
{
    const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, 2);
    theAdjustmentE->Record().UOMID = DOZEN_UOM_ID;
    ASSERT_TRUE(theAdjustmentE->SetFieldValueAsString("ConvertUOM", "1"));
    Post(theAdjustmentE);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 34.0);
    EXPECT_DOUBLE_EQ(theAdjustmentE->GetQty(), 24.0);
    EXPECT_DOUBLE_EQ(theAdjustmentE->Record().MulQtyUOM, 1.0 / 12.0);
}

TEST_F(ItemCountersTest, AQuantityIsTakenAsGivenUnlessConversionIsAsked)
{
    const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, 2);
    theAdjustmentE->Record().UOMID = DOZEN_UOM_ID;
    Post(theAdjustmentE);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 12.0);
    EXPECT_EQ(theAdjustmentE->Record().MulQtyUOM, 1.0);
}

} // namespace
