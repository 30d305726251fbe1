// Stock allocated to demands given back when the stock falls: the demands of
// the item that hold stock give it up latest need first, an MO step's demand
// needed when its step ends (as scheduled, else as planned), a customer
// line's when the line is due (as confirmed, else as requested).
#include "AllocationFixture.h"
#include "MCOREexception.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct StockCase {
    const char* itsNameP;
    // Days of March 2026; 0 for none.
    int itsConfirmedDay;
    int itsRequestedDay;
    int itsScheduledEndDay;
    int itsPlannedEndDay;
    double itsReleased;
    // What the customer line's demand (4 at first) and the step's (5) hold afterwards.
    double itsLineDemand;
    double itsStepDemand;
};

void PrintTo(const StockCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

const StockCase theStockCases[] = {
    {"TheStepEndingLaterGivesFirst", 10, 20, 12, 1, 6, 3, 0},
    {"TheLineRequestedLaterGivesFirst", 0, 14, 12, 20, 6, 0, 3},
    {"TheLinePlannedLaterGivesFirst", 10, 1, 0, 9, 6, 0, 3},
    {"ALittleFromTheLatestOnly", 10, 20, 12, 1, 2, 4, 3},
    {"AllTheyHold", 10, 20, 12, 1, 9, 0, 0},
};

std::string DateOf(int prmDay)
{
    return prmDay == 0 ? "NULL" : "'2026-03-" + std::string(prmDay < 10 ? "0" : "") + std::to_string(prmDay) + " 00:00:00'";
}

class AllocationStockReleaseTest : public AllocationTest, public ::testing::WithParamInterface<StockCase> {
protected:
    static constexpr std::int32_t STEP_ID = 800001;

    void SetUp() override
    {
        RemoveAfterwards("M_TRANSACTION", "TRANSACTIONID", "MOSTEPID = 800001");
        RemoveAfterwards("M_MOSTEP", "MOSTEPID", "MOSTEPID = 800001");
        AllocationTest::SetUp();
        Database().RunClient("INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE) VALUES (800001, 800001, 800001, 'MO-1');"
                             "INSERT INTO M_MOSTEP (MOSTEPID, MOID, STEPNUMBER) VALUES (800001, 800001, 10);");
    }

    void Dates(const StockCase& prmCase)
    {
        Database().RunClient("UPDATE M_COLINEITEM SET CONFIRMEDDATE = " + DateOf(prmCase.itsConfirmedDay)
                             + ", REQUESTEDDATE = " + DateOf(prmCase.itsRequestedDay)
                             + " WHERE COLINEITEMID = 800001; UPDATE M_MOSTEP SET SCHENDDATE = "
                             + DateOf(prmCase.itsScheduledEndDay) + ", PLANNEDENDDATE = "
                             + DateOf(prmCase.itsPlannedEndDay) + " WHERE MOSTEPID = 800001;");
    }

    MCEnvelope<BRTransaction> LineDemand()
    {
        MCEnvelope<BRTransaction> theDemandE = NewTransaction(AllocationTypes::TO_DELIVER, 10);
        theDemandE->Record().COLineItemID = 800001;
        theDemandE->SetInvFirmAllocQty(4);
        Post(theDemandE);
        return theDemandE;
    }

    MCEnvelope<BRTransaction> StepDemand()
    {
        MCEnvelope<BRTransaction> theDemandE = NewTransaction(BRTransaction::TRN_TO_CONSUME, 10);
        BRTransactionStruct& theRecord = theDemandE->Record();
        theRecord.MOStepID = STEP_ID;
        theRecord.MOID = 800001;
        theRecord.PctRequired = 100;
        theRecord.ConsumptionType.itsValue = 0;
        theDemandE->SetInvFirmAllocQty(5);
        Post(theDemandE);
        return theDemandE;
    }

    // Released from the item's demands through an adjustment of the item, in
    // a scope of the test's own.
    void Release(double prmQty)
    {
        const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, -1);
        DBTransaction theScope(Session());
        theAdjustmentE->AdjustInvFirmAllocQty(prmQty);
        ASSERT_TRUE(theScope.Commit());
    }
};

TEST_P(AllocationStockReleaseTest, TheDemandNeededLatestGivesUpItsStockFirst)
{
    const StockCase& theCase = GetParam();
    Dates(theCase);
    const MCEnvelope<BRTransaction> theLineE = LineDemand();
    const MCEnvelope<BRTransaction> theStepE = StepDemand();
    const double theItemAllocated = StoredItemQty("FIRMALLOCATIONQTY");
    Release(theCase.itsReleased);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theLineE, "INVFIRMALLOCQTY"), theCase.itsLineDemand);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theStepE, "INVFIRMALLOCQTY"), theCase.itsStepDemand);
    EXPECT_DOUBLE_EQ(StoredItemQty("FIRMALLOCATIONQTY"), theItemAllocated - theCase.itsReleased);
}

INSTANTIATE_TEST_SUITE_P(Cases, AllocationStockReleaseTest, ::testing::ValuesIn(theStockCases),
                         [](const ::testing::TestParamInfo<StockCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

TEST_F(AllocationTest, ReleasingMoreStockThanTheDemandsHoldIsAnInternalError)
{
    MCEnvelope<BRTransaction> theDemandE = NewTransaction(AllocationTypes::TO_DELIVER, 10);
    theDemandE->Record().COLineItemID = 800001;
    theDemandE->SetInvFirmAllocQty(4);
    Post(theDemandE);
    const MCEnvelope<BRTransaction> theAdjustmentE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, -1);
    DBTransaction theScope(Session());
    EXPECT_THROW(theAdjustmentE->AdjustInvFirmAllocQty(5), MCException);
    EXPECT_THROW(theAdjustmentE->AdjustInvFirmAllocQty(0), MCException);
    ASSERT_TRUE(theScope.Rollback());
}

} // namespace
