/*
 * Pegs part of a planned supply firmly to a planned demand and keeps the counters of both
 * transactions in step. Validation limits the quantity to what is still free on each side.
 * UpdateTrnQty then carries the change into the transactions, after a post through AfterPost and
 * before a delete through the base class. Growth also pushes back temporary allocations of the
 * same transactions, and this must happen before the consumption is posted, because it can change
 * one of its counters.
 */
#include "BRFirmAllocation.h"

#include "BRObjectTypeRegistrar.h"
#include "BRTempAllocation.h"

#include <algorithm>
#include <cmath>

namespace {
const auto theBRFirmAllocationRegistrar = BRObjectTypeRegistrar::Of<BRFirmAllocation>();

// Alternative step groups are fixed once a planned transaction of one of their
// steps is pegged firmly.
constexpr std::int32_t FIXED_ALT_MOS_TYPE = 2;

bool IsSupply(std::int32_t prmType)
{
    return prmType == BRTransaction::TRN_TO_RECEIVE || prmType == BRTransaction::TRN_TO_PRODUCE;
}

bool IsDemand(std::int32_t prmType)
{
    return prmType == BRTransaction::TRN_TO_DELIVER || prmType == BRTransaction::TRN_TO_CONSUME;
}
} // namespace

const BRColumns<BRFirmAllocation> BRFirmAllocation::COLUMNS = {
    {"FirmAllocID", &BRFirmAllocationStruct::FirmAllocID, IDENTITY},
    {"ProductionID", &BRFirmAllocationStruct::ProductionID,
     MANDATORY | References(BRTransaction::OBJECT_NAME)},
    {"ConsumptionID", &BRFirmAllocationStruct::ConsumptionID,
     MANDATORY | References(BRTransaction::OBJECT_NAME)},
    {"CreationDate", &BRFirmAllocationStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRFirmAllocationStruct::ModificationDate},
    {"FirmAllocType", &BRFirmAllocationStruct::FirmAllocType, VALUE_LIST | Default(-1)},
    {"Qty", &BRFirmAllocationStruct::Qty, QTY | MANDATORY | FieldNote("> 0.0")},
};

void BRFirmAllocation::InternalPostValidation()
{
    MCTRACE("BRFirmAllocation::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    ValidateRecord();
    const MCEnvelope<BRTransaction> theConsumptionE = LoadTransaction(GetConsumptionID());
    const MCEnvelope<BRTransaction> theProductionE = LoadTransaction(GetProductionID());
    RefuseOtherThanSupplyAndDemand(*theProductionE.GetPtr(), *theConsumptionE.GetPtr());
    // The smaller of the two free quantities is the limit; a surplus within the epsilon is let
    // through as rounding.
    if (GetQty() - FreeQty(*theConsumptionE.GetPtr()) > QTY_EPSILON || GetQty() - FreeQty(*theProductionE.GetPtr()) > QTY_EPSILON)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MORE_THAN_FREE);
}

// Only a planned supply can be promised, and only to a planned demand: a
// realized or an adjusting row, or a pair of the wrong way round, would keep
// counters that no rule of the transactions takes back.
void BRFirmAllocation::RefuseOtherThanSupplyAndDemand(const BRTransaction& prmProduction,
                                                      const BRTransaction& prmConsumption)
{
    if (!IsSupply(prmProduction.GetTransactionType()) || !IsDemand(prmConsumption.GetTransactionType()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SAME_TYPE);
}

// The transaction's counter already includes this allocation as last stored, so that quantity is
// added back. With a quantity of 100, 60 pegged firmly, 20 of it by this allocation, and 10 in
// InvFirmAllocQty, the allocation may be as large as 100 - 60 - 10 + 20 = 50.
double BRFirmAllocation::FreeQty(const BRTransaction& prmTransaction)
{
    return prmTransaction.GetQty() - prmTransaction.GetFirmAllocationQty() - prmTransaction.GetInvFirmAllocQty()
           + SavedQty();
}

void BRFirmAllocation::AfterPost()
{
    MCTRACE("BRFirmAllocation::AfterPost");
    const BRErrorHintScope theHint(*this);
    UpdateTrnQty(false);
}

void BRFirmAllocation::SetErrorHint()
{
    MCTRACE("BRFirmAllocation::SetErrorHint");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", HintDetails().CStr());
}

void BRFirmAllocation::UpdateTrnQty(bool prmDeleting)
{
    MCTRACE("BRFirmAllocation::UpdateTrnQty");
    // Signed: going from 20 to 50 gives 30, deleting an allocation of 50 gives -50.
    const double theChange = QtyChange(prmDeleting);
    const bool theProductionGone = IsBeingDeleted(GetProductionID(), BRTransaction::TABLE_ID);
    const bool theConsumptionGone = IsBeingDeleted(GetConsumptionID(), BRTransaction::TABLE_ID);
    if (!IsTypeInRange())
        MCASSERTTEXT("FirmAllocType >= 0 && FirmAllocType <= 3");
    MCEnvelope<BRTransaction> theProductionE;
    MCEnvelope<BRTransaction> theConsumptionE;
    // A transaction that is itself being deleted is neither loaded nor posted; its envelope stays
    // null, and the steps below test for that.
    if (!theProductionGone) {
        theProductionE = LoadTransaction(GetProductionID());
        AddNotBelowZero(theProductionE->Record().FirmAllocationQty, theChange,
                        "trnPrdE->GetFirmAllocationQty() >= MCDouble(0.0)");
    }
    if (!theConsumptionGone) {
        theConsumptionE = LoadTransaction(GetConsumptionID());
        BRTransactionStruct& theConsumption = theConsumptionE->Record();
        AddNotBelowZero(theConsumption.FirmAllocationQty, theChange, "trnCsmE->GetFirmAllocationQty() >= MCDouble(0.0)");
        if (GetFollowUp()) {
            if (theChange > 0.0)
                MCASSERTTEXT("adjQty <= 0.0");
            // What the peg releases moves to the other counter: releasing 20 takes
            // FirmAllocationQty from 50 to 30 and InvFirmAllocQty from 10 to 30. Their sum is
            // unchanged, so FreeQty does not offer the released part to other allocations.
            AddNotBelowZero(theConsumption.InvFirmAllocQty, -theChange, "trnCsmE->GetInvFirmAllocQty() >= MCDouble(0.0)");
        }
    }
    // Only growth displaces temporary allocations and fixes step groups; a smaller or deleted
    // allocation goes straight on to the posts.
    if (theChange > QTY_EPSILON) {
        if (GetFollowUp())
            MCASSERTTEXT("!itsFollowUp");
        ReduceSupersededAllocations(theChange, theConsumptionE.GetPtr());
        if (!theProductionE.IsNull() && theProductionE->GetFirmAllocationQty() > QTY_EPSILON
            && theProductionE->GetTransactionType() == BRTransaction::TRN_TO_PRODUCE)
            theProductionE->UpdateAltMOSType(FIXED_ALT_MOS_TYPE);
        if (!theConsumptionE.IsNull() && theConsumptionE->GetFirmAllocationQty() > QTY_EPSILON
            && theConsumptionE->GetTransactionType() == BRTransaction::TRN_TO_CONSUME)
            theConsumptionE->UpdateAltMOSType(FIXED_ALT_MOS_TYPE);
    }
    if (!theConsumptionE.IsNull()) {
        // Set ahead of the post, so that the flag is already up when the consumption is written.
        if (GetFollowUp())
            theConsumptionE->SetAllocationUpdate(true);
        PostUnlessPosting(*theConsumptionE.GetPtr());
    }
    if (!theProductionE.IsNull()) {
        // Changed before the post below, which stores it together with the new counter.
        if (Record().FirmAllocType == LINKED_MO)
            theProductionE->Record().LinkedSubAssembly = 1;
        PostUnlessPosting(*theProductionE.GetPtr());
    }
}

void BRFirmAllocation::ReduceSupersededAllocations(double prmGrowth, BRTransaction* prmConsumptionP)
{
    DBCondition theSamePair("M_TEMPALLOCATION.PRODUCTIONID");
    theSamePair.EqualID(GetProductionID());
    DBCondition theConsumption("M_TEMPALLOCATION.CONSUMPTIONID");
    theConsumption.EqualID(GetConsumptionID());
    theSamePair.And(theConsumption);
    // The temporary peg between the same two transactions gives way first, and only the remainder
    // goes on. If growth is 30 and that peg holds 10, 20 is left to find.
    const double theGrowth = ShrinkTempAllocations(theSamePair, prmGrowth, true);
    DBCondition theProduction("M_TEMPALLOCATION.PRODUCTIONID");
    theProduction.EqualID(GetProductionID());
    // Both sides are relieved of the same remainder separately, so what the production's pegs give
    // up is not deducted from the consumption's share.
    ShrinkTempAllocations(theProduction, theGrowth, false);
    const double theRest = ShrinkTempAllocations(theConsumption, theGrowth, false);
    if (prmConsumptionP == nullptr || theRest < MCDouble::GetTolerance())
        return;
    double& theInvTempAllocQty = prmConsumptionP->Record().InvTempAllocQty;
    // The cap keeps the counter from going below zero: a rest of 8 against 5 leaves 0. The
    // caller's post of the consumption stores the result.
    theInvTempAllocQty = MCDouble(theInvTempAllocQty - std::min(theRest, theInvTempAllocQty));
}

double BRFirmAllocation::ShrinkTempAllocations(const DBCondition& prmCondition, double prmQty, bool prmAtMostOne)
{
    BRIterator<BRTempAllocation> theAllocations(GetDBConnect());
    theAllocations.itsCondition = prmCondition;
    double theRest = prmQty;
    if (prmAtMostOne) {
        if (theAllocations.Next())
            theRest = MCDouble(theRest - (*theAllocations)->TakeOff(theRest));
        // At most one temporary allocation may join the same pair; a second is an internal error.
        if (theAllocations.Next())
            MCASSERTTEXT("!iter.Next()");
        return theRest;
    }
    // The rest is tested before Next, so no further allocation is fetched once nothing is owed. A
    // rest of 20 against allocations of 12 and 15 deletes the first and cuts the second to 7;
    // whatever the allocations cannot cover is returned.
    while (std::fabs(theRest) >= MCDouble::GetTolerance() && theAllocations.Next())
        theRest = MCDouble(theRest - (*theAllocations)->TakeOff(theRest));
    return theRest;
}
