// Planned transactions of the fixture's item to peg to each other: receipts
// to come on a purchase-order line, deliveries on a customer-order line. The
// allocations the test makes are removed with the transactions.
#ifndef ALLOCATIONFIXTURE_H
#define ALLOCATIONFIXTURE_H

#include "BRFirmAllocation.h"
#include "BRTempAllocation.h"
#include "DBTransaction.h"
#include "TransactionFixture.h"

#include <string>

// The types of transaction that the allocation tests peg.
namespace AllocationTypes {
inline constexpr std::int32_t ADJUSTMENT = BRTransaction::TRN_ADJUSTMENT;
inline constexpr std::int32_t TO_RECEIVE = BRTransaction::TRN_TO_RECEIVE;
inline constexpr std::int32_t RECEIPT = BRTransaction::TRN_RECEIPT;
inline constexpr std::int32_t TO_DELIVER = BRTransaction::TRN_TO_DELIVER;
inline constexpr std::int32_t DELIVERY = BRTransaction::TRN_DELIVERY;
} // namespace AllocationTypes

class AllocationTest : public TransactionTest {
public:
    // What a stored allocation's quantity reads once the row is gone.
    static constexpr double GONE = -1.0;

protected:
    void SetUp() override;

    // A transaction of the type and quantity on the given day of March 2026,
    // posted without validation: receipts (to come) name the fixture's
    // purchase-order line, deliveries (to come) its customer-order line.
    MCEnvelope<BRTransaction> Planned(std::int32_t prmType, double prmQty, int prmDay = 4);
    // A new allocation between the two, not posted yet.
    template <class A>
    MCEnvelope<A> NewAllocation(const MCEnvelope<BRTransaction>& prmProductionE,
                                const MCEnvelope<BRTransaction>& prmConsumptionE, double prmQty,
                                std::int32_t prmType = 0)
    {
        MCEnvelope<A> theAllocationE(A::Create(Session()));
        auto& theRecord = theAllocationE->Record();
        theRecord.ProductionID = prmProductionE->GetID();
        theRecord.ConsumptionID = prmConsumptionE->GetID();
        theRecord.*A::TYPE_FIELD = prmType;
        theAllocationE->SetQty(prmQty);
        return theAllocationE;
    }
    MCEnvelope<BRFirmAllocation> NewFirm(const MCEnvelope<BRTransaction>& prmProductionE,
                                         const MCEnvelope<BRTransaction>& prmConsumptionE, double prmQty,
                                         std::int32_t prmType = 0)
    {
        return NewAllocation<BRFirmAllocation>(prmProductionE, prmConsumptionE, prmQty, prmType);
    }
    MCEnvelope<BRTempAllocation> NewTemp(const MCEnvelope<BRTransaction>& prmProductionE,
                                         const MCEnvelope<BRTransaction>& prmConsumptionE, double prmQty,
                                         std::int32_t prmType = 0)
    {
        return NewAllocation<BRTempAllocation>(prmProductionE, prmConsumptionE, prmQty, prmType);
    }
    // Posted by a client, with the allocation's rules.
    template <class A> static void PostAllocation(const MCEnvelope<A>& prmAllocationE)
    {
        ASSERT_TRUE(prmAllocationE->Post(0)) << ErrorText(*prmAllocationE.GetPtr());
    }

    // The column of the transaction as committed.
    double StoredTrnQty(const MCEnvelope<BRTransaction>& prmTransactionE, const char* prmColumnP);
    // The Qty of the allocation as committed; GONE when there is no row.
    double StoredQty(const MCEnvelope<BRFirmAllocation>& prmAllocationE)
    {
        return StoredAllocationQty("M_FIRMALLOCATION", "FIRMALLOCID", prmAllocationE->GetID());
    }
    double StoredQty(const MCEnvelope<BRTempAllocation>& prmAllocationE)
    {
        return StoredAllocationQty("M_TEMPALLOCATION", "TEMPALLOCID", prmAllocationE->GetID());
    }
    // The number of the fixture's allocations in the table, as committed.
    int AllocationCount(const char* prmTableP);

private:
    double StoredAllocationQty(const char* prmTableP, const char* prmIDColumnP, const SQLNullableLong& prmID);
};

#endif
