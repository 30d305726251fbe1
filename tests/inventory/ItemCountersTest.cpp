// What the posts and deletes of transactions move on their item: each type
// its own counter, the change since the last post rather than the whole
// quantity, and a delete taking back what the post added.
#include "BRClientContext.h"
#include "BRErrObj.h"
#include "DBTransaction.h"
#include "SQLSystemParameters.h"
#include "TransactionFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <ostream>
#include <string>

namespace {

// The counters that transactions keep: the item's, then those of the PO line,
// the CO line and the MO that the transactions name, in the order of their columns.
struct CounterColumn {
    const char* itsTableP;
    const char* itsKeyP;
    const char* itsColumnP;
};
constexpr std::array<CounterColumn, 13> theCounterColumns = {{
    {"M_ITEM", "ITEMID", "ONHANDQTY"},
    {"M_ITEM", "ITEMID", "TORECEIVEQTY"},
    {"M_ITEM", "ITEMID", "TODELIVERQTY"},
    {"M_ITEM", "ITEMID", "TOCONSUMEQTY"},
    {"M_ITEM", "ITEMID", "TOPRODUCEQTY"},
    {"M_ITEM", "ITEMID", "FIRMALLOCATIONQTY"},
    {"M_ITEM", "ITEMID", "TEMPALLOCATIONQTY"},
    {"M_POLINEITEM", "POLINEITEMID", "TORECEIVEQTY"},
    {"M_POLINEITEM", "POLINEITEMID", "RECEIVEDQTY"},
    {"M_COLINEITEM", "COLINEITEMID", "TODELIVERQTY"},
    {"M_COLINEITEM", "COLINEITEMID", "DELIVEREDQTY"},
    {"M_MO", "MOID", "TOPROCESSQTY"},
    {"M_MO", "MOID", "PROCESSEDQTY"},
}};
using Counters = std::array<double, 13>;

// The counters as set up: 10 on hand, the MO with 20 to make, nothing else.
constexpr Counters theInitialCounters = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0};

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

//                                item: on hand, to receive, to deliver, to consume, to produce, firm, temp;
//                                PO line: to receive, received; CO line: to deliver, delivered; MO: to process, processed
const CounterCase theCounterCases[] = {
    {"AdjustmentUp", BRTransaction::TRN_ADJUSTMENT, Link::NONE, 5, 0, 0, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"AdjustmentDown", BRTransaction::TRN_ADJUSTMENT, Link::NONE, -4, 0, 0, {-4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"ToReceive", BRTransaction::TRN_TO_RECEIVE, Link::PO_LINE, 7, 0, 0, {0, 7, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0}},
    {"Receipt", BRTransaction::TRN_RECEIPT, Link::PO_LINE, 6, 0, 0, {6, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0}},
    {"ReceiptWithoutPOLine", BRTransaction::TRN_RECEIPT, Link::NONE, 6, 0, 0, {}},
    {"ToDeliver", BRTransaction::TRN_TO_DELIVER, Link::CO_LINE, 8, 3, 2, {0, 0, 8, 0, 0, 3, 2, 0, 0, 8, 0, 0, 0}},
    {"Delivery", BRTransaction::TRN_DELIVERY, Link::CO_LINE, 4, 0, 0, {-4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0}},
    {"DeliveryWithoutCOLine", BRTransaction::TRN_DELIVERY, Link::NONE, 4, 0, 0, {}},
    {"ToConsume", BRTransaction::TRN_TO_CONSUME, Link::MO, 9, 1, 0.5, {0, 0, 0, 9, 0, 1, 0.5, 0, 0, 0, 0, 0, 0}},
    {"Consumption", BRTransaction::TRN_CONSUMPTION, Link::MO, 3, 0, 0, {-3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"ConsumptionWithoutMO", BRTransaction::TRN_CONSUMPTION, Link::NONE, 3, 0, 0, {}},
    {"ToProduce", BRTransaction::TRN_TO_PRODUCE, Link::MO, 11, 0, 0, {0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 11, 0}},
    {"Production", BRTransaction::TRN_PRODUCTION, Link::MO, 2, 0, 0, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
    {"ProductionWithoutMO", BRTransaction::TRN_PRODUCTION, Link::NONE, 2, 0, 0, {}},
};

class ItemCountersTest : public TransactionTest {
protected:
    static constexpr std::int32_t LINK_ID = 800001;
    // An MO of another item, for which BOLT is a by-product.
    static constexpr std::int32_t OTHER_MO_ID = 800002;

    void SetUp() override
    {
        TransactionTest::SetUp();
        Database().RunClient(
            "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, TODELIVERQTY,"
            " TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES (800002, 800001, 'NUT', 0, 0, 0, 0, 0, 0, 0);"
            "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, LINENUMBER, ITEMID, UOMID, TOTALQTY, TORECEIVEQTY,"
            " RECEIVEDQTY) VALUES (800001, 800001, 1, 800001, 800001, 1000, 0, 0);"
            "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, TODELIVERQTY,"
            " DELIVEREDQTY, MTO, REQUESTEDDATE) VALUES (800001, 800001, 800001, 800001, 1, 1000, 0, 0, 0,"
            " '2026-03-01 00:00:00');"
            "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY) VALUES (800001, 800001, 800001,"
            " 'MO-1', 20, 0), (800002, 800002, 800001, 'MO-2', 20, 0);");
        RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 149");
    }

    double StoredQty(const CounterColumn& prmCounter, std::int32_t prmID = LINK_ID)
    {
        const std::string theText =
            Database().RunClient(std::string("SELECT ") + prmCounter.itsColumnP + " FROM " + prmCounter.itsTableP
                                 + " WHERE " + prmCounter.itsKeyP + " = " + std::to_string(prmID) + ";");
        return std::stod(theText);
    }

    Counters StoredCounters()
    {
        Counters theCounters{};
        for (std::size_t theIndex = 0; theIndex < theCounterColumns.size(); ++theIndex)
            theCounters[theIndex] = StoredQty(theCounterColumns[theIndex]);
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
            theRecord.POLineItemID = LINK_ID;
        else if (prmCase.itsLink == Link::CO_LINE)
            theRecord.COLineItemID = LINK_ID;
        else if (prmCase.itsLink == Link::MO)
            theRecord.MOID = LINK_ID;
        return theTransactionE;
    }

    // Deleted as the writers of transactions delete them, realized ones too:
    // "" when it went, else why not (the delete rolled back).
    static std::string Deleted(const MCEnvelope<BRTransaction>& prmTransactionE)
    {
        DBTransaction theScope(prmTransactionE->GetDBConnect());
        try {
            prmTransactionE->InternalDelete(false);
        } catch (const BRErrObj& prmError) {
            theScope.Rollback();
            return prmError.GetText() != nullptr ? prmError.GetText() : "refused";
        } catch (const std::exception& prmError) {
            theScope.Rollback();
            return prmError.what();
        } catch (...) {
            theScope.Rollback();
            return "a database error";
        }
        return theScope.Commit() ? "" : "not committed";
    }
};

class ItemCounterTable : public ItemCountersTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(ItemCounterTable, ThePostAddsToTheCountersOfItsTypeAndTheDeleteTakesItBack)
{
    const CounterCase& theCase = GetParam();
    const MCEnvelope<BRTransaction> theTransactionE = NewCase(theCase);
    Post(theTransactionE);
    EXPECT_EQ(StoredCounters(), Plus(theInitialCounters, theCase.itsChange));
    EXPECT_EQ(Deleted(theTransactionE), "");
    EXPECT_EQ(StoredCounters(), theInitialCounters);
}

INSTANTIATE_TEST_SUITE_P(EveryType, ItemCounterTable, ::testing::ValuesIn(theCounterCases),
                         [](const ::testing::TestParamInfo<CounterCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// Each step's counters, as the table of counters gives them.
TEST_F(ItemCountersTest, PlannedAndRealizedProductionOfTheMOKeepItsCountersInStep)
{
    const MCEnvelope<BRTransaction> thePlanE = NewCase({"", BRTransaction::TRN_TO_PRODUCE, Link::MO, 11, 0, 0, {}});
    Post(thePlanE);
    EXPECT_EQ(StoredCounters(), Plus(theInitialCounters, {0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 11, 0}));
    thePlanE->Record().Qty = 6;
    Post(thePlanE);
    EXPECT_EQ(StoredCounters(), Plus(theInitialCounters, {0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 6, 0}));
    // The production consumes 4 of the plan.
    const MCEnvelope<BRTransaction> theMadeE = NewCase({"", BRTransaction::TRN_PRODUCTION, Link::MO, 4, 0, 0, {}});
    Post(theMadeE);
    const MCEnvelope<BRTransaction> theRestE = BRTransaction::GetByID(thePlanE->GetID(), Session());
    ASSERT_FALSE(theRestE.IsNull());
    EXPECT_EQ(theRestE->GetQty(), 2.0);
    EXPECT_EQ(StoredCounters(), Plus(theInitialCounters, {4, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 2, 4}));
    EXPECT_EQ(Deleted(theRestE), "");
    EXPECT_EQ(StoredCounters(), Plus(theInitialCounters, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(Deleted(theMadeE), "");
    EXPECT_EQ(StoredCounters(), theInitialCounters);
}

TEST_F(ItemCountersTest, AReceiptAndADeliveryCountOnTheirLinesAndConsumeTheirPlans)
{
    const MCEnvelope<BRTransaction> theToReceiveE =
        NewCase({"", BRTransaction::TRN_TO_RECEIVE, Link::PO_LINE, 7, 0, 0, {}});
    Post(theToReceiveE);
    const MCEnvelope<BRTransaction> theToDeliverE =
        NewCase({"", BRTransaction::TRN_TO_DELIVER, Link::CO_LINE, 8, 0, 0, {}});
    Post(theToDeliverE);
    EXPECT_EQ(StoredCounters(), Plus(theInitialCounters, {0, 7, 8, 0, 0, 0, 0, 7, 0, 8, 0, 0, 0}));
    const MCEnvelope<BRTransaction> theReceiptE = NewCase({"", BRTransaction::TRN_RECEIPT, Link::PO_LINE, 3, 0, 0, {}});
    Post(theReceiptE);
    const MCEnvelope<BRTransaction> theDeliveryE =
        NewCase({"", BRTransaction::TRN_DELIVERY, Link::CO_LINE, 5, 0, 0, {}});
    Post(theDeliveryE);
    EXPECT_EQ(StoredCounters(), Plus(theInitialCounters, {-2, 4, 3, 0, 0, 0, 0, 4, 3, 3, 5, 0, 0}));
    // Taking a realization back leaves the plan as it became.
    EXPECT_EQ(Deleted(theReceiptE), "");
    EXPECT_EQ(Deleted(theDeliveryE), "");
    EXPECT_EQ(StoredCounters(), Plus(theInitialCounters, {0, 4, 3, 0, 0, 0, 0, 4, 0, 3, 0, 0, 0}));
    for (const auto& thePlanE : {theToReceiveE, theToDeliverE}) {
        const MCEnvelope<BRTransaction> theRestE = BRTransaction::GetByID(thePlanE->GetID(), Session());
        ASSERT_FALSE(theRestE.IsNull());
        EXPECT_EQ(Deleted(theRestE), "");
    }
    EXPECT_EQ(StoredCounters(), theInitialCounters);
}

TEST_F(ItemCountersTest, WhatTheMOStillHasToMakeNeverFallsBelowZero)
{
    // A planned production of 10 that the MO counted before it was cut to 3.
    Database().RunClient("UPDATE M_MO SET TOPROCESSQTY = 3 WHERE MOID = 800001;"
                         "UPDATE M_ITEM SET TOPRODUCEQTY = 10 WHERE ITEMID = 800001;"
                         "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, MOID, QTY, INVFIRMALLOCQTY,"
                         " INVTEMPALLOCQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, ORGFIRMALLOCQTY, TRANSACTIONTYPE,"
                         " TRANSACTIONDATE, MULQTYUOM) VALUES (800001, 800001, 800001, 800001, 10, 0, 0, 0, 0, 0, 7,"
                         " '2026-03-04 00:00:00', 1);");
    const MCEnvelope<BRTransaction> thePlanE = BRTransaction::GetByID(SQLNullableLong(800001), Session());
    ASSERT_FALSE(thePlanE.IsNull());
    EXPECT_EQ(Deleted(thePlanE), "");
    EXPECT_EQ(StoredQty({"M_MO", "MOID", "TOPROCESSQTY"}), 0.0);
    EXPECT_EQ(StoredQty({"M_ITEM", "ITEMID", "TOPRODUCEQTY"}), 0.0);
}

TEST_F(ItemCountersTest, AByProductCountsOnItsItemButNotOnTheMO)
{
    for (const std::int32_t theType : {BRTransaction::TRN_TO_PRODUCE, BRTransaction::TRN_PRODUCTION}) {
        const MCEnvelope<BRTransaction> theTransactionE = NewTransaction(theType, 5);
        theTransactionE->Record().MOID = OTHER_MO_ID;
        Post(theTransactionE);
        EXPECT_EQ(StoredQty({"M_MO", "MOID", "TOPROCESSQTY"}, OTHER_MO_ID), 20.0) << theType;
        EXPECT_EQ(StoredQty({"M_MO", "MOID", "PROCESSEDQTY"}, OTHER_MO_ID), 0.0) << theType;
        EXPECT_EQ(Deleted(theTransactionE), "");
    }
    EXPECT_EQ(StoredCounters(), theInitialCounters);
}

struct StepCase {
    const char* itsNameP;
    int itsInterfaceQuantities;
    int itsInterfaceMOQuantities;
    int itsContext;
    // What the MO has to make after a planned production of 11 on its step.
    double itsToProcessQty;
};

void PrintTo(const StepCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

const StepCase theStepCases[] = {
    {"CountedByTheMO", 0, 0, 0, 31},
    {"InterfaceQuantities", 1, 0, 0, 40},
    {"InterfaceMOQuantities", 0, 1, 0, 40},
    {"ZQVClient", 0, 0, BRClientContext::ZQV_CLIENT, 40},
};

// Where interface quantities are kept, or the ZQV client writes, the MO has
// as much to make as the step of its planned production.
class MOStepCounterTable : public ItemCountersTest, public ::testing::WithParamInterface<StepCase> {
protected:
    void SetUp() override
    {
        ItemCountersTest::SetUp();
        Database().RunClient("INSERT INTO M_MOSTEP (MOSTEPID, MOID, TOPROCESSQTY, PROCESSEDQTY) VALUES (800001, 800001,"
                             " 40, 0);");
        RunAfterwards("UPDATE M_TRANSACTION SET MOSTEPID = NULL WHERE ITEMID BETWEEN 800001 AND 800002;"
                      "DELETE FROM M_MOSTEP WHERE MOID BETWEEN 800001 AND 800002");
    }
};

TEST_P(MOStepCounterTable, APlannedProductionSetsWhatTheMOHasToMake)
{
    const StepCase& theCase = GetParam();
    SetSysParam(SysParamNumber("MOD_ZQVInterface"), theCase.itsInterfaceQuantities);
    SetSysParam(SysParamNumber("MOD_ZQVClient"), theCase.itsInterfaceMOQuantities);
    const MCEnvelope<BRTransaction> thePlanE = NewCase({"", BRTransaction::TRN_TO_PRODUCE, Link::MO, 11, 0, 0, {}});
    thePlanE->Record().MOStepID = 800001;
    const int theContext = BRClientContext::Get();
    BRClientContext::Set(theCase.itsContext);
    const bool thePosted = thePlanE->Post(BRBaseObj::SKIP_VALIDATIONS);
    BRClientContext::Set(theContext);
    ASSERT_TRUE(thePosted) << ErrorText(*thePlanE.GetPtr());
    EXPECT_EQ(StoredQty({"M_MO", "MOID", "TOPROCESSQTY"}), theCase.itsToProcessQty);
    EXPECT_EQ(StoredQty({"M_ITEM", "ITEMID", "TOPRODUCEQTY"}), 11.0);
}

INSTANTIATE_TEST_SUITE_P(Parameters, MOStepCounterTable, ::testing::ValuesIn(theStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& prmInfo) {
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
    const std::string theError = Deleted(theProductionE);
    EXPECT_NE(theError.find("GetToProduceQty() >= 0.0"), std::string::npos) << theError;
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
        SetSysParam(SysParamNumber("MOD_NegativeQty"), theCase.itsParameter);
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
