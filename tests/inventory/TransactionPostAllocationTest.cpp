// What the post and the delete of a planned transaction do to its pegs: stock
// newly allocated to a planned delivery replaces its temporary, then its firm
// allocations; a forecast that shrinks gives up its free part first, then its
// pegs; a deleted forecast takes its pegs along; a new planned production of
// an MO made for a customer line is pegged to the line's demand.
#include "DBTransaction.h"
#include "TransactionFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t SUPPLY_ID = 800101;
constexpr std::int32_t DEMAND_ID = 800102;

class TransactionPostAllocationTest : public TransactionTest {
protected:
    void SetUp() override
    {
        TransactionTest::SetUp();
        Database().RunClient("INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, LINENUMBER, ITEMID, UOMID, TOTALQTY,"
                             " TORECEIVEQTY, RECEIVEDQTY) VALUES (800001, 800001, 1, 800001, 800001, 1000, 0, 0);"
                             "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER,"
                             " TOTALQTY, TODELIVERQTY, DELIVEREDQTY, MTO, REQUESTEDDATE) VALUES (800001, 800001,"
                             " 800001, 800001, 1, 30, 0, 0, 0, '2026-03-01 00:00:00');");
        const std::string theTransactions = "SELECT TRANSACTIONID FROM M_TRANSACTION WHERE ITEMID BETWEEN 800001 AND"
                                            " 800002";
        RunAfterwards("DELETE FROM M_FIRMALLOCATION WHERE PRODUCTIONID IN (" + theTransactions
                      + ") OR CONSUMPTIONID IN (" + theTransactions + ");"
                      + "DELETE FROM M_TEMPALLOCATION WHERE PRODUCTIONID IN (" + theTransactions
                      + ") OR CONSUMPTIONID IN (" + theTransactions + ")");
    }

    // A stored transaction of the item with its counted quantities; the item
    // and the line are given what it counts.
    void StoreTransaction(std::int32_t prmID, std::int32_t prmType, double prmQty, double prmFirm, double prmTemp,
                          const std::string& prmLinkColumn, std::int32_t prmLink)
    {
        Database().RunClient(
            "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, " + prmLinkColumn
            + ", QTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, ORGFIRMALLOCQTY,"
              " TRANSACTIONTYPE, TRANSACTIONDATE, MULQTYUOM, PCTREQUIRED) VALUES ("
            + std::to_string(prmID) + ", 800001, 800001, " + std::to_string(prmLink) + ", " + std::to_string(prmQty)
            + ", 0, 0, " + std::to_string(prmFirm) + ", " + std::to_string(prmTemp) + ", 0, "
            + std::to_string(prmType) + ", '2026-03-04 00:00:00', 1, 0);");
    }

    void StoreAllocation(const char* prmTableP, std::int32_t prmID, double prmQty)
    {
        const std::string theTable = prmTableP;
        const std::string theKind = theTable == "M_FIRMALLOCATION" ? "FIRM" : "TEMP";
        Database().RunClient("INSERT INTO " + theTable + " (" + theKind + "ALLOCID, PRODUCTIONID, CONSUMPTIONID, "
                             + theKind + "ALLOCTYPE, QTY) VALUES (" + std::to_string(prmID) + ", "
                             + std::to_string(SUPPLY_ID) + ", " + std::to_string(DEMAND_ID) + ", 0, "
                             + std::to_string(prmQty) + ");");
    }

    // A planned receipt pegged to a planned delivery (or consumption) of 10,
    // temporarily with prmTemp and firmly with prmFirm.
    MCEnvelope<BRTransaction> PeggedDemand(std::int32_t prmType, double prmTemp, double prmFirm)
    {
        Database().RunClient("INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY) VALUES (800001,"
                             " 800001, 800001, 'MO-1', 0, 0);");
        StoreTransaction(SUPPLY_ID, BRTransaction::TRN_TO_RECEIVE, 20, prmFirm, prmTemp, "POLINEITEMID", 800001);
        StoreTransaction(DEMAND_ID, prmType, 10, prmFirm, prmTemp,
                         prmType == BRTransaction::TRN_TO_DELIVER ? "COLINEITEMID" : "MOID", 800001);
        Database().RunClient("UPDATE M_ITEM SET TORECEIVEQTY = 20, TODELIVERQTY = 10, TOCONSUMEQTY = 10 WHERE ITEMID"
                             " = 800001;"
                             "UPDATE M_POLINEITEM SET TORECEIVEQTY = 20 WHERE POLINEITEMID = 800001;"
                             "UPDATE M_COLINEITEM SET TODELIVERQTY = 10 WHERE COLINEITEMID = 800001;");
        if (prmTemp > 0)
            StoreAllocation("M_TEMPALLOCATION", 800101, prmTemp);
        if (prmFirm > 0)
            StoreAllocation("M_FIRMALLOCATION", 800101, prmFirm);
        const MCEnvelope<BRTransaction> theDemandE = BRTransaction::GetByID(SQLNullableLong(DEMAND_ID), Session());
        EXPECT_FALSE(theDemandE.IsNull());
        return theDemandE;
    }


    // The temporary and firm pegs' quantities, and the pegged totals of the
    // supply and of the demand (temporary, firm).
    // The pegs that name the fixture's transactions, 800101 onwards.
    std::vector<double> Pegs(const char* prmTableP)
    {
        return StoredNumbers(std::string("SELECT QTY FROM ") + prmTableP
                             + " WHERE PRODUCTIONID >= 800101 OR CONSUMPTIONID >= 800101");
    }
    std::vector<double> PeggedTotals()
    {
        return StoredNumbers("SELECT TEMPALLOCATIONQTY, FIRMALLOCATIONQTY FROM M_TRANSACTION WHERE TRANSACTIONID IN (800101,"
                       " 800102) ORDER BY TRANSACTIONID");
    }

    static void PostQuietly(const MCEnvelope<BRTransaction>& prmTransactionE)
    {
        ASSERT_TRUE(prmTransactionE->Post(BRBaseObj::SKIP_VALIDATIONS)) << ErrorText(*prmTransactionE.GetPtr());
    }
};

struct ShiftCase {
    const char* itsNameP;
    double itsGrowth;
    // The pegs before and after; an empty list when none is left.
    double itsTemp;
    double itsFirm;
    std::vector<double> itsTempAfter;
    std::vector<double> itsFirmAfter;
};

void PrintTo(const ShiftCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

const ShiftCase theShiftCases[] = {
    {"TemporaryPegShrinks", 4, 6, 3, {2}, {3}},
    {"TemporaryPegGoesFirmPegShrinks", 8, 6, 3, {}, {1}},
    {"BothPegsGo", 9, 6, 3, {}, {}},
};

class ShiftTable : public TransactionPostAllocationTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftTable, StockAllocatedToAPlannedDeliveryReplacesItsPegs)
{
    const ShiftCase& theCase = GetParam();
    const MCEnvelope<BRTransaction> theDemandE =
        PeggedDemand(BRTransaction::TRN_TO_DELIVER, theCase.itsTemp, theCase.itsFirm);
    theDemandE->SetInvFirmAllocQty(theCase.itsGrowth);
    PostQuietly(theDemandE);
    EXPECT_EQ(Pegs("M_TEMPALLOCATION"), theCase.itsTempAfter);
    EXPECT_EQ(Pegs("M_FIRMALLOCATION"), theCase.itsFirmAfter);
    const double theTemp = theCase.itsTempAfter.empty() ? 0.0 : theCase.itsTempAfter.front();
    const double theFirm = theCase.itsFirmAfter.empty() ? 0.0 : theCase.itsFirmAfter.front();
    EXPECT_EQ(PeggedTotals(), (std::vector<double>{theTemp, theFirm, theTemp, theFirm}));
    EXPECT_EQ(StoredNumbers("SELECT INVFIRMALLOCQTY FROM M_TRANSACTION WHERE TRANSACTIONID = 800102"),
              std::vector<double>{theCase.itsGrowth});
    EXPECT_EQ(StoredItemQty("FIRMALLOCATIONQTY"), theCase.itsGrowth);
}

INSTANTIATE_TEST_SUITE_P(Growths, ShiftTable, ::testing::ValuesIn(theShiftCases),
                         [](const ::testing::TestParamInfo<ShiftCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// Lowered from 10 to 4 with 2 pegged temporarily and 5 firmly: the free 3
// goes first, then the temporary peg, then 1 of the firm one.
TEST_F(TransactionPostAllocationTest, AShrinkingPlannedConsumptionGivesUpItsFreePartFirst)
{
    const MCEnvelope<BRTransaction> theDemandE = PeggedDemand(BRTransaction::TRN_TO_CONSUME, 2, 5);
    theDemandE->Record().Qty = 4;
    PostQuietly(theDemandE);
    EXPECT_EQ(Pegs("M_TEMPALLOCATION"), std::vector<double>{});
    EXPECT_EQ(Pegs("M_FIRMALLOCATION"), std::vector<double>{4});
    EXPECT_EQ(PeggedTotals(), (std::vector<double>{0, 4, 0, 4}));
    EXPECT_EQ(StoredItemQty("TOCONSUMEQTY"), 4.0);
}

TEST_F(TransactionPostAllocationTest, ADeletedForecastTakesItsPegsAlong)
{
    PeggedDemand(BRTransaction::TRN_TO_DELIVER, 2, 3);
    const MCEnvelope<BRTransaction> theSupplyE = BRTransaction::GetByID(SQLNullableLong(SUPPLY_ID), Session());
    ASSERT_FALSE(theSupplyE.IsNull());
    Delete(theSupplyE);
    EXPECT_EQ(Pegs("M_TEMPALLOCATION"), std::vector<double>{});
    EXPECT_EQ(Pegs("M_FIRMALLOCATION"), std::vector<double>{});
    EXPECT_EQ(PeggedTotals(), (std::vector<double>{0, 0}));
    EXPECT_EQ(StoredNumbers("SELECT TORECEIVEQTY FROM M_POLINEITEM WHERE POLINEITEMID = 800001"), std::vector<double>{0});
    EXPECT_EQ(StoredItemQty("TORECEIVEQTY"), 0.0);
}

// A forecast whose counters say it holds nothing still takes along the pegs
// of no quantity that name it: none is left naming a transaction that is gone.
TEST_F(TransactionPostAllocationTest, ADeletedForecastTakesAlongPegsOfNoQuantity)
{
    const MCEnvelope<BRTransaction> theDemandE = PeggedDemand(BRTransaction::TRN_TO_DELIVER, 0, 0);
    StoreAllocation("M_TEMPALLOCATION", 800101, 0);
    StoreAllocation("M_FIRMALLOCATION", 800101, 0);
    ASSERT_EQ(Pegs("M_TEMPALLOCATION"), std::vector<double>{0});
    Delete(theDemandE);
    EXPECT_EQ(Pegs("M_TEMPALLOCATION"), std::vector<double>{});
    EXPECT_EQ(Pegs("M_FIRMALLOCATION"), std::vector<double>{});
    EXPECT_EQ(StoredNumbers("SELECT COUNT(*) FROM M_TRANSACTION WHERE TRANSACTIONID = 800102"), std::vector<double>{0});
}

// A planned receipt of 10 on the PO line pegged firmly, 5 each, to two
// planned deliveries dated the 1st and the 3rd; it loses 7, by a receipt
// that consumes it or by a plain change. The firm pegs that are left, as
// "consumption: quantity".
class PlannedReceiptReductionTest : public TransactionPostAllocationTest {
protected:
    void SetUp() override
    {
        TransactionPostAllocationTest::SetUp();
        StoreTransaction(SUPPLY_ID, BRTransaction::TRN_TO_RECEIVE, 10, 10, 0, "POLINEITEMID", 800001);
        StoreTransaction(800102, BRTransaction::TRN_TO_DELIVER, 5, 5, 0, "COLINEITEMID", 800001);
        StoreTransaction(800103, BRTransaction::TRN_TO_DELIVER, 5, 5, 0, "COLINEITEMID", 800001);
        Database().RunClient(
            "UPDATE M_TRANSACTION SET TRANSACTIONDATE = '2026-03-01 00:00:00' WHERE TRANSACTIONID = 800102;"
            "UPDATE M_TRANSACTION SET TRANSACTIONDATE = '2026-03-03 00:00:00' WHERE TRANSACTIONID = 800103;"
            "INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, QTY) VALUES"
            " (800101, 800101, 800102, 0, 5), (800102, 800101, 800103, 0, 5);"
            "UPDATE M_ITEM SET TORECEIVEQTY = 10, TODELIVERQTY = 10, FIRMALLOCATIONQTY = 10 WHERE ITEMID = 800001;"
            "UPDATE M_POLINEITEM SET TORECEIVEQTY = 10 WHERE POLINEITEMID = 800001;"
            "UPDATE M_COLINEITEM SET TODELIVERQTY = 10 WHERE COLINEITEMID = 800001;");
    }

    std::vector<double> FirmPegs()
    {
        return StoredNumbers("SELECT CONSUMPTIONID, QTY FROM M_FIRMALLOCATION WHERE PRODUCTIONID = 800101"
                             " ORDER BY CONSUMPTIONID");
    }
};

// Consumed by a realization, the plan gives its pegs up from the earliest
// counterpart on.
TEST_F(PlannedReceiptReductionTest, AReceiptTakesThePegsOfTheEarliestDemandsFirst)
{
    const MCEnvelope<BRTransaction> theReceiptE = NewTransaction(BRTransaction::TRN_RECEIPT, 7);
    theReceiptE->Record().POLineItemID = 800001;
    Post(theReceiptE);
    EXPECT_EQ(StoredNumbers("SELECT QTY FROM M_TRANSACTION WHERE TRANSACTIONID = 800101"), std::vector<double>{3});
    EXPECT_EQ(FirmPegs(), (std::vector<double>{800103, 3}));
}

// Lowered by a plain change, from the latest on.
TEST_F(PlannedReceiptReductionTest, APlainChangeTakesThePegsOfTheLatestDemandsFirst)
{
    const MCEnvelope<BRTransaction> thePlanE = BRTransaction::GetByID(SQLNullableLong(SUPPLY_ID), Session());
    ASSERT_FALSE(thePlanE.IsNull());
    thePlanE->Record().Qty = 3;
    PostQuietly(thePlanE);
    EXPECT_EQ(FirmPegs(), (std::vector<double>{800102, 3}));
}

// An MO made for a customer line that still has 30 to deliver: its new
// planned production of 50 is pegged firmly, 30 of it, to the line's demand,
// which gives up the peg it had.
TEST_F(TransactionPostAllocationTest, ANewPlannedProductionIsPeggedToTheLineItsMOWasMadeFor)
{
    StoreTransaction(SUPPLY_ID, BRTransaction::TRN_TO_RECEIVE, 20, 5, 0, "POLINEITEMID", 800001);
    StoreTransaction(DEMAND_ID, BRTransaction::TRN_TO_DELIVER, 30, 5, 0, "COLINEITEMID", 800001);
    StoreAllocation("M_FIRMALLOCATION", 800101, 5);
    Database().RunClient("INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, COLINEITEMID) VALUES"
                         " (800001, 800001, 800001, 'MO-1', 0, 0, 800001);"
                         "UPDATE M_ITEM SET TORECEIVEQTY = 20, TODELIVERQTY = 30 WHERE ITEMID = 800001;"
                         "UPDATE M_POLINEITEM SET TORECEIVEQTY = 20 WHERE POLINEITEMID = 800001;"
                         "UPDATE M_COLINEITEM SET TODELIVERQTY = 30 WHERE COLINEITEMID = 800001;");
    const MCEnvelope<BRTransaction> thePlanE = NewTransaction(BRTransaction::TRN_TO_PRODUCE, 50);
    thePlanE->Record().MOID = 800001;
    Post(thePlanE);
    EXPECT_EQ(StoredNumbers("SELECT QTY, FIRMALLOCTYPE FROM M_FIRMALLOCATION WHERE PRODUCTIONID = "
                      + std::to_string(thePlanE->GetID().Value()) + " AND CONSUMPTIONID = 800102"),
              (std::vector<double>{30, 2}));
    EXPECT_EQ(Pegs("M_FIRMALLOCATION"), std::vector<double>{30});
    EXPECT_EQ(PeggedTotals(), (std::vector<double>{0, 0, 0, 30}));
    EXPECT_EQ(StoredNumbers("SELECT FIRMALLOCATIONQTY FROM M_TRANSACTION WHERE TRANSACTIONID = "
                      + std::to_string(thePlanE->GetID().Value())),
              std::vector<double>{30});
}

struct StockReleaseCase {
    const char* itsNameP;
    double itsOnHand;
    // What the demands of the 10th and of the 12th hold afterwards.
    double itsEarlier;
    double itsLater;
};

void PrintTo(const StockReleaseCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

const StockReleaseCase theStockReleaseCases[] = {
    {"StockLeftReleasesTheExcessLatestNeedFirst", 10, 2, 0},
    {"NoStockLeftReleasesAll", 5, 0, 0},
};

class ReleaseTable : public TransactionPostAllocationTest, public ::testing::WithParamInterface<StockReleaseCase> {};

// Two demands hold 4 and 3 of the stock for the 10th and the 12th; a
// delivery of 8 for a third line leaves less on hand than they hold.
TEST_P(ReleaseTable, StockThatFallsBelowWhatIsPromisedReleasesTheExcess)
{
    const StockReleaseCase& theCase = GetParam();
    Database().RunClient("INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY,"
                         " TODELIVERQTY, DELIVEREDQTY, MTO, REQUESTEDDATE) VALUES (800002, 800001, 800001, 800001, 2,"
                         " 30, 10, 0, 0, '2026-03-12 00:00:00'),"
                         " (800003, 800001, 800001, 800001, 3, 30, 0, 0, 0, '2026-03-01 00:00:00');"
                         "UPDATE M_COLINEITEM SET TODELIVERQTY = 10, REQUESTEDDATE = '2026-03-10 00:00:00' WHERE"
                         " COLINEITEMID = 800001;");
    StoreTransaction(SUPPLY_ID, BRTransaction::TRN_TO_DELIVER, 10, 0, 0, "COLINEITEMID", 800001);
    StoreTransaction(DEMAND_ID, BRTransaction::TRN_TO_DELIVER, 10, 0, 0, "COLINEITEMID", 800002);
    Database().RunClient("UPDATE M_TRANSACTION SET INVFIRMALLOCQTY = 4 WHERE TRANSACTIONID = 800101;"
                         "UPDATE M_TRANSACTION SET INVFIRMALLOCQTY = 3 WHERE TRANSACTIONID = 800102;"
                         "UPDATE M_ITEM SET TODELIVERQTY = 20, FIRMALLOCATIONQTY = 7, ONHANDQTY = "
                         + std::to_string(theCase.itsOnHand) + " WHERE ITEMID = 800001;");
    const MCEnvelope<BRTransaction> theDeliveryE = NewTransaction(BRTransaction::TRN_DELIVERY, 8);
    theDeliveryE->Record().COLineItemID = 800003;
    Post(theDeliveryE);
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), theCase.itsOnHand - 8);
    EXPECT_EQ(StoredNumbers("SELECT INVFIRMALLOCQTY FROM M_TRANSACTION WHERE TRANSACTIONID IN (800101, 800102) ORDER"
                            " BY TRANSACTIONID"),
              (std::vector<double>{theCase.itsEarlier, theCase.itsLater}));
    EXPECT_EQ(StoredItemQty("FIRMALLOCATIONQTY"), theCase.itsEarlier + theCase.itsLater);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, ReleaseTable, ::testing::ValuesIn(theStockReleaseCases),
                         [](const ::testing::TestParamInfo<StockReleaseCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// A made-to-order line delivered 6 of 20 from an MO whose production of 9
// is pegged 5 to the line's demand: the delivery taken back fills the peg to
// what the production has, 9, and allocates the other 2 from stock; stock
// newly allocated to the demand then replaces 2 of its peg.
TEST_F(TransactionPostAllocationTest, ADeliveryTakenBackReturnsToTheMadeToOrderPeg)
{
    // An item made to order has a process.
    Database().RunClient("INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, VALIDATED) VALUES (800001, 800001,"
                         " 'BOLT-MADE', 1);"
                         "UPDATE M_ITEM SET PROCESSID = 800001 WHERE ITEMID = 800001;"
                         "UPDATE M_COLINEITEM SET MTO = 1, TOTALQTY = 20, DELIVEREDQTY = 6, TODELIVERQTY = 10 WHERE"
                         " COLINEITEMID = 800001;"
                         "INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY,"
                         " COLINEITEMID) VALUES (800001, 800001, 800001, 800001, 'MO-1', 9, 0, 800001);"
                         "UPDATE M_COLINEITEM SET MOID = 800001 WHERE COLINEITEMID = 800001;"
                         "UPDATE M_ITEM SET ONHANDQTY = 4, TOPRODUCEQTY = 9, TODELIVERQTY = 10 WHERE ITEMID = 800001;");
    Database().RunClient("INSERT INTO M_MOSTEP (MOSTEPID, MOID, TOPROCESSQTY, PROCESSEDQTY) VALUES (800001, 800001,"
                         " 9, 0);");
    RunAfterwards("UPDATE M_TRANSACTION SET MOSTEPID = NULL WHERE ITEMID = 800001;"
                  "DELETE FROM M_MOSTEP WHERE MOSTEPID = 800001;"
                  "UPDATE M_MO SET PROCESSID = NULL WHERE MOID = 800001;"
                  "UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 800001;"
                  "DELETE FROM M_PROCESS WHERE PROCESSID = 800001");
    StoreTransaction(SUPPLY_ID, BRTransaction::TRN_TO_PRODUCE, 9, 5, 0, "MOID", 800001);
    Database().RunClient("UPDATE M_TRANSACTION SET MOSTEPID = 800001 WHERE TRANSACTIONID = 800101;");
    StoreTransaction(DEMAND_ID, BRTransaction::TRN_TO_DELIVER, 10, 5, 0, "COLINEITEMID", 800001);
    Database().RunClient("INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, QTY)"
                         " VALUES (800101, 800101, 800102, 2, 5);");
    StoreTransaction(800103, BRTransaction::TRN_DELIVERY, 6, 0, 0, "COLINEITEMID", 800001);
    const MCEnvelope<BRTransaction> theDeliveryE = BRTransaction::GetByID(SQLNullableLong(800103), Session());
    ASSERT_FALSE(theDeliveryE.IsNull());
    Delete(theDeliveryE);
    EXPECT_EQ(Pegs("M_FIRMALLOCATION"), std::vector<double>{7});
    EXPECT_EQ(PeggedTotals(), (std::vector<double>{0, 7, 0, 7}));
    EXPECT_EQ(StoredNumbers("SELECT INVFIRMALLOCQTY FROM M_TRANSACTION WHERE TRANSACTIONID = 800102"),
              std::vector<double>{2});
    EXPECT_EQ(StoredNumbers("SELECT DELIVEREDQTY FROM M_COLINEITEM WHERE COLINEITEMID = 800001"), std::vector<double>{0});
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 10.0);
    EXPECT_EQ(StoredItemQty("FIRMALLOCATIONQTY"), 2.0);
}

} // namespace
