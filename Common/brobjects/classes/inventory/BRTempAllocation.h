// A temporary allocation (M_TEMPALLOCATION): a provisional peg of part of a
// planned supply to part of a planned demand, as the scheduling engine
// proposes them; a firm peg between the same transactions supersedes it. An
// allocation larger than either side has free is cut down, without an error,
// before its quantity reaches both transactions' TempAllocationQty.
#ifndef BRTEMPALLOCATION_H
#define BRTEMPALLOCATION_H

#include "BRAllocation.h"

#include <cstdint>
#include <ctime>

struct BRTempAllocationStruct {
    SQLNullableLong ProductionID;
    SQLNullableLong ConsumptionID;
    std::int32_t TempAllocType = -1;
    double Qty = 0.0;
    SQLNullableLong TempAllocID;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRTempAllocation : public BRAllocation<BRTempAllocation, BRTempAllocationStruct> {
public:
    static constexpr char OBJECT_NAME[] = "TempAllocation";
    static constexpr const char* TABLE_NAME = "M_TEMPALLOCATION";
    static constexpr int OBJECT_TYPE_ID = 96;
    static constexpr int TABLE_ID = 15;
    static constexpr SQLNullableLong BRTempAllocationStruct::*ID_FIELD = &BRTempAllocationStruct::TempAllocID;
    static constexpr std::int32_t BRTempAllocationStruct::*TYPE_FIELD = &BRTempAllocationStruct::TempAllocType;
    static constexpr int MSG_OBJECT_TYPE = 270031;
    static constexpr int MSG_BAD_TYPE = 220004;
    static constexpr std::int32_t MAX_TYPE = 2;

    static const BRColumns<BRTempAllocation> COLUMNS;

    void InternalPostValidation() override;
    // Cuts the quantity down to what both transactions have free, then
    // carries the change into them.
    void AfterPost() override;
    // The item's code and the quantity, in every client context.
    void SetErrorHint() override;

    // Carries the change of Qty into both transactions' TempAllocationQty,
    // writing each as soon as it changed.
    void UpdateTrnQty(bool prmDeleting);

private:
    void ClampToFreeQty();
    // What the transaction has not allocated yet; this allocation's own stored
    // share counts as free.
    double FreeQty(const BRTransaction& prmTransaction);
    void ChangeTransaction(const SQLNullableLong& prmID, double prmChange, bool prmIsConsumption);
};

#endif
