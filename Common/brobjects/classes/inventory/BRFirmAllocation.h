// A firm allocation (M_FIRMALLOCATION): so much of a planned supply (the
// production: to receive or to produce) is promised to a planned demand (the
// consumption: to deliver or to consume). Each post and delete carries the
// change of its quantity into both transactions' FirmAllocationQty; a growing
// peg supersedes the temporary allocations of its transactions.
#ifndef BRFIRMALLOCATION_H
#define BRFIRMALLOCATION_H

#include "BRAllocation.h"

#include <cstdint>
#include <ctime>

struct BRFirmAllocationStruct {
    SQLNullableLong ProductionID;
    SQLNullableLong ConsumptionID;
    std::int32_t FirmAllocType = -1;
    double Qty = 0.0;
    SQLNullableLong FirmAllocID;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRFirmAllocation : public BRAllocation<BRFirmAllocation, BRFirmAllocationStruct> {
public:
    static constexpr char OBJECT_NAME[] = "FirmAllocation";
    static constexpr const char* TABLE_NAME = "M_FIRMALLOCATION";
    static constexpr int OBJECT_TYPE_ID = 30;
    static constexpr int TABLE_ID = 14;
    static constexpr SQLNullableLong BRFirmAllocationStruct::*ID_FIELD = &BRFirmAllocationStruct::FirmAllocID;
    static constexpr std::int32_t BRFirmAllocationStruct::*TYPE_FIELD = &BRFirmAllocationStruct::FirmAllocType;
    static constexpr int MSG_OBJECT_TYPE = 270007;
    static constexpr int MSG_BAD_TYPE = 220003;
    static constexpr int MSG_SAME_TYPE = 205065;
    static constexpr int MSG_MORE_THAN_FREE = 220006;
    // FirmAllocType: 2 pegs an MO's production to the customer line it was
    // made for, 3 a linked MO's production to the step that consumes it.
    static constexpr std::int32_t MAX_TYPE = 3;
    static constexpr std::int32_t MADE_TO_ORDER = 2;
    static constexpr std::int32_t LINKED_MO = 3;

    static const BRColumns<BRFirmAllocation> COLUMNS;

    // Both transactions exist and are a planned supply and a planned demand,
    // and the quantity fits into what each still has free.
    void InternalPostValidation() override;
    void AfterPost() override;
    // The item's code and the quantity; none in client context 4.
    void SetErrorHint() override;

    // Carries the change of Qty into both transactions and writes them; a
    // peg that grows takes the temporary allocations it supersedes.
    void UpdateTrnQty(bool prmDeleting);

private:
    void RefuseOtherThanSupplyAndDemand(const BRTransaction& prmProduction, const BRTransaction& prmConsumption);
    // The quantity of the transaction that is not pegged yet; this
    // allocation's own stored share counts as free.
    double FreeQty(const BRTransaction& prmTransaction);
    // Takes the growth off the temporary allocations between the same pair,
    // then those of the production, then those of the consumption; what is
    // left comes off the consumption's InvTempAllocQty.
    void ReduceSupersededAllocations(double prmGrowth, BRTransaction* prmConsumptionP);
    // Shrinks the temporary allocations that the condition selects, in the
    // order they come, by prmQty at most; what could not be taken is returned.
    double ShrinkTempAllocations(const DBCondition& prmCondition, double prmQty, bool prmAtMostOne);
};

#endif
