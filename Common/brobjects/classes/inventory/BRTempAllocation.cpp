/*
 * Books a provisional peg between a production and a consumption into the totals of both. A post
 * first cuts the quantity to what the two transactions have free, then works out the change since
 * the last post and adds it to each transaction in turn. Deletion takes the same path through
 * UpdateTrnQty, with its flag set. The order matters, because the change is derived from whatever
 * quantity the record holds at that moment.
 */
#include "BRTempAllocation.h"

#include "BRObjectTypeRegistrar.h"

#include <algorithm>

namespace {
const auto theBRTempAllocationRegistrar = BRObjectTypeRegistrar::Of<BRTempAllocation>();
} // namespace

const BRColumns<BRTempAllocation> BRTempAllocation::COLUMNS = {
    {"TempAllocID", &BRTempAllocationStruct::TempAllocID, IDENTITY},
    {"ProductionID", &BRTempAllocationStruct::ProductionID,
     MANDATORY | References(BRTransaction::OBJECT_NAME)},
    {"ConsumptionID", &BRTempAllocationStruct::ConsumptionID,
     MANDATORY | References(BRTransaction::OBJECT_NAME)},
    {"CreationDate", &BRTempAllocationStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRTempAllocationStruct::ModificationDate},
    {"TempAllocType", &BRTempAllocationStruct::TempAllocType, VALUE_LIST | Default(-1)},
    {"Qty", &BRTempAllocationStruct::Qty, QTY | MANDATORY | FieldNote("> 0.0")},
};

void BRTempAllocation::InternalPostValidation()
{
    MCTRACE("BRTempAllocation::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    ValidateRecord();
}

void BRTempAllocation::AfterPost()
{
    MCTRACE("BRTempAllocation::AfterPost");
    ClampToFreeQty();
    const BRErrorHintScope theHint(*this);
    UpdateTrnQty(false);
}

void BRTempAllocation::ClampToFreeQty()
{
    const double theConsumptionFree = FreeQty(*LoadTransaction(GetConsumptionID()).GetPtr());
    const double theProductionFree = FreeQty(*LoadTransaction(GetProductionID()).GetPtr());
    // With Qty 10, 6 free on the consumption and 8 on the production, the first test fails (4 is
    // over the tolerance) and Qty becomes 6, the smaller of the two.
    if (GetQty() - theConsumptionFree <= QTY_EPSILON && GetQty() - theProductionFree <= QTY_EPSILON)
        return;
    const double theFree = std::min(theConsumptionFree, theProductionFree);
    // A transaction that is already over-allocated has a negative free quantity; at -2 the peg
    // drops to 0.0 instead of turning negative.
    SetQty(theFree < -QTY_EPSILON ? 0.0 : theFree);
}

double BRTempAllocation::FreeQty(const BRTransaction& prmTransaction)
{
    // TempAllocationQty already contains this allocation's stored share, so a repost has to add it
    // back. With Qty 10, 3 firm and 4 temporary that are all its own, 10 - 3 - 4 + 4 leaves 7
    // free, not 3.
    return prmTransaction.GetQty() - prmTransaction.GetFirmAllocationQty() - prmTransaction.GetTempAllocationQty()
           - prmTransaction.GetInvTempAllocQty() - prmTransaction.GetInvFirmAllocQty() + SavedQty();
}

void BRTempAllocation::SetErrorHint()
{
    MCTRACE("BRTempAllocation::SetErrorHint");
    SetPendingErrorHint(MSG_OBJECT_TYPE, HintDetails().CStr());
}

void BRTempAllocation::UpdateTrnQty(bool prmDeleting)
{
    MCTRACE("BRTempAllocation::UpdateTrnQty");
    const double theChange = QtyChange(prmDeleting);
    // A new record's type starts at -1, outside this range, so a type must be set before the
    // quantity is booked.
    if (!IsTypeInRange())
        MCASSERTTEXT("TempAllocType >= 0 && TempAllocType <= 2");
    ChangeTransaction(GetProductionID(), theChange, false);
    ChangeTransaction(GetConsumptionID(), theChange, true);
}

// A transaction that is being deleted is left alone. A follow-up release
// stays reserved for the consumption, against stock on hand.
void BRTempAllocation::ChangeTransaction(const SQLNullableLong& prmID, double prmChange, bool prmIsConsumption)
{
    if (IsBeingDeleted(prmID, BRTransaction::TABLE_ID))
        return;
    const MCEnvelope<BRTransaction> theTransactionE = LoadTransaction(prmID);
    BRTransactionStruct& theRecord = theTransactionE->Record();
    AddNotBelowZero(theRecord.TempAllocationQty, prmChange,
                    prmIsConsumption ? "trnCsmE->GetTempAllocationQty() >= MCDouble(0.0)"
                                     : "trnPrdE->GetTempAllocationQty() >= MCDouble(0.0)");
    if (prmIsConsumption && GetFollowUp()) {
        // A follow-up only turns a released peg into a reservation, so the change may not be a
        // growth here.
        if (prmChange > 0.0)
            MCASSERTTEXT("adjQty <= 0.0");
        // Releasing 4 gives a change of -4: TempAllocationQty falls by 4 and InvTempAllocQty rises
        // by 4. FreeQty subtracts both, so the consumption's free quantity stays the same.
        AddNotBelowZero(theRecord.InvTempAllocQty, -prmChange, "trnCsmE->GetInvTempAllocQty() >= MCDouble(0.0)");
    }
    PostUnlessPosting(*theTransactionE.GetPtr());
}
