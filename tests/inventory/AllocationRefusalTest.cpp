// What a firm or temporary allocation may not be: one table of the refused
// saves with their message numbers. A refused save writes nothing: no
// allocation row, no change to either transaction. In client context 4 a
// firm allocation's refusal carries no hint, a temporary one's does.
#include "AllocationFixture.h"
#include "BRClientContext.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

enum class Kind { FIRM, TEMP };
enum class Fault { NONE, NO_PRODUCTION, NO_CONSUMPTION };

struct RefusalCase {
    const char* itsNameP;
    Kind itsKind;
    std::int32_t itsProductionType;
    std::int32_t itsConsumptionType;
    double itsQty;
    std::int32_t itsAllocType;
    Fault itsFault;
    int itsContext;
    int itsMessage;
};

void PrintTo(const RefusalCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

using namespace AllocationTypes;
constexpr int ZQV = BRClientContext::ZQV_CLIENT;

const RefusalCase theRefusalCases[] = {
    {"FirmWithoutProduction", Kind::FIRM, TO_RECEIVE, TO_DELIVER, 2, 0, Fault::NO_PRODUCTION, 0, 220001},
    {"FirmWithoutConsumption", Kind::FIRM, TO_RECEIVE, TO_DELIVER, 2, 0, Fault::NO_CONSUMPTION, 0, 220002},
    {"FirmTypeAboveThree", Kind::FIRM, TO_RECEIVE, TO_DELIVER, 2, 4, Fault::NONE, 0, 220003},
    {"FirmTypeNotGiven", Kind::FIRM, TO_RECEIVE, TO_DELIVER, 2, -1, Fault::NONE, 0, 220003},
    {"FirmQtyZero", Kind::FIRM, TO_RECEIVE, TO_DELIVER, 0, 0, Fault::NONE, 0, 100006},
    {"FirmQtyBelowTolerance", Kind::FIRM, TO_RECEIVE, TO_DELIVER, 5e-7, 2, Fault::NONE, 0, 100006},
    {"FirmTwoSupplies", Kind::FIRM, TO_RECEIVE, TO_RECEIVE, 2, 0, Fault::NONE, 0, 205065},
    {"FirmTwoDemands", Kind::FIRM, TO_DELIVER, TO_DELIVER, 2, 0, Fault::NONE, 0, 205065},
    {"FirmDemandAsProduction", Kind::FIRM, TO_DELIVER, TO_RECEIVE, 2, 0, Fault::NONE, 0, 205065},
    {"FirmFromAReceipt", Kind::FIRM, RECEIPT, TO_DELIVER, 2, 0, Fault::NONE, 0, 205065},
    {"FirmFromAnAdjustment", Kind::FIRM, ADJUSTMENT, TO_DELIVER, 2, 0, Fault::NONE, 0, 205065},
    {"FirmToADelivery", Kind::FIRM, TO_RECEIVE, DELIVERY, 2, 0, Fault::NONE, 0, 205065},
    {"FirmMoreThanFree", Kind::FIRM, TO_RECEIVE, TO_DELIVER, 10.5, 0, Fault::NONE, 0, 220006},
    {"FirmInContextFour", Kind::FIRM, TO_RECEIVE, TO_RECEIVE, 2, 0, Fault::NONE, ZQV, 205065},
    {"TempWithoutProduction", Kind::TEMP, TO_RECEIVE, TO_DELIVER, 2, 0, Fault::NO_PRODUCTION, 0, 220001},
    {"TempWithoutConsumption", Kind::TEMP, TO_RECEIVE, TO_DELIVER, 2, 0, Fault::NO_CONSUMPTION, 0, 220002},
    {"TempTypeThree", Kind::TEMP, TO_RECEIVE, TO_DELIVER, 2, 3, Fault::NONE, 0, 220004},
    {"TempQtyZero", Kind::TEMP, TO_RECEIVE, TO_DELIVER, 0, 0, Fault::NONE, 0, 100006},
    {"TempInContextFour", Kind::TEMP, TO_RECEIVE, TO_DELIVER, 2, 3, Fault::NONE, ZQV, 220004},
};

class AllocationRefusalTest : public AllocationTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    void TearDown() override
    {
        BRClientContext::Set(itsContext);
        AllocationTest::TearDown();
    }

    // Saves the allocation as the case makes it and checks the refusal.
    template <class A> void ExpectRefused(const RefusalCase& prmCase, const char* prmCounterP, const char* prmTableP)
    {
        const MCEnvelope<BRTransaction> theProductionE = Planned(prmCase.itsProductionType, 10);
        const MCEnvelope<BRTransaction> theConsumptionE = Planned(prmCase.itsConsumptionType, 10);
        const MCEnvelope<A> theAllocationE =
            NewAllocation<A>(theProductionE, theConsumptionE, prmCase.itsQty, prmCase.itsAllocType);
        auto& theRecord = theAllocationE->Record();
        if (prmCase.itsFault == Fault::NO_PRODUCTION)
            theRecord.ProductionID = 999999001;
        if (prmCase.itsFault == Fault::NO_CONSUMPTION)
            theRecord.ConsumptionID = 999999001;
        const int theCount = AllocationCount(prmTableP);
        BRClientContext::Set(prmCase.itsContext);
        EXPECT_FALSE(theAllocationE->Post(0));
        BRClientContext::Set(itsContext);
        const std::string theText = ErrorText(*theAllocationE.GetPtr());
        EXPECT_TRUE(HasMessage(theText.c_str(), prmCase.itsMessage)) << theText;
        EXPECT_EQ(AllocationCount(prmTableP), theCount);
        EXPECT_DOUBLE_EQ(StoredTrnQty(theProductionE, prmCounterP), 0.0);
        EXPECT_DOUBLE_EQ(StoredTrnQty(theConsumptionE, prmCounterP), 0.0);
        ExpectHint(prmCase, theText);
    }

    // The hint names the type and the item; the firm allocation's none in
    // client context 4. Without a production there is no item to name.
    static void ExpectHint(const RefusalCase& prmCase, const std::string& prmText)
    {
        const bool theIsFirm = prmCase.itsKind == Kind::FIRM;
        const std::string theType = theIsFirm ? "Firm allocation: " : "Temporary allocation: ";
        const bool theHinted = !theIsFirm || prmCase.itsContext != BRClientContext::ZQV_CLIENT;
        EXPECT_EQ(prmText.find(theType) != std::string::npos, theHinted) << prmText;
        if (theHinted && prmCase.itsFault != Fault::NO_PRODUCTION) {
            EXPECT_NE(prmText.find(theType + "BOLT : "), std::string::npos) << prmText;
        }
    }

private:
    const int itsContext = BRClientContext::Get();
};

TEST_P(AllocationRefusalTest, IsRefusedWithItsMessageBeforeAnythingIsWritten)
{
    const RefusalCase& theCase = GetParam();
    if (theCase.itsKind == Kind::FIRM)
        ExpectRefused<BRFirmAllocation>(theCase, "FIRMALLOCATIONQTY", "M_FIRMALLOCATION");
    else
        ExpectRefused<BRTempAllocation>(theCase, "TEMPALLOCATIONQTY", "M_TEMPALLOCATION");
}

INSTANTIATE_TEST_SUITE_P(Cases, AllocationRefusalTest, ::testing::ValuesIn(theRefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

} // namespace
