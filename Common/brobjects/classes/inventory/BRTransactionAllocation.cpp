// The allocations of a transaction that shrink when it can no longer carry
// them: in the order of their counterparts' dates, or, for a demand newly
// covered by stock, temporary ones before firm ones.
#include "BRCOLineItem.h"
#include "BRFirmAllocation.h"
#include "BRMOStep.h"
#include "BRTempAllocation.h"
#include "BRTransaction.h"

#include <algorithm>
#include <vector>

namespace {
// The allocations of type A whose column names the transaction: those held in
// the session and not written yet first, then the stored ones.
template <class A>
std::vector<MCEnvelope<A>> AllocationsOf(DatabaseConnection* prmSessionP, const char* prmColumnP,
                                         const SQLNullableLong& prmTransactionID)
{
    BRIterator<A> theAllocations(prmSessionP);
    theAllocations.itsCondition = DBCondition(MCString(A::TABLE_NAME) + "." + prmColumnP);
    theAllocations.itsCondition.EqualID(prmTransactionID);
    std::vector<MCEnvelope<A>> theFound;
    while (theAllocations.Next())
        theFound.push_back(*theAllocations);
    std::stable_partition(theFound.begin(), theFound.end(),
                          [](const MCEnvelope<A>& prmAllocationE) { return !prmAllocationE->ExistsInDB(); });
    return theFound;
}

// Takes prmQty off the allocations in turn until it is used up; what is left
// when they run out is returned.
template <class A>
double TakeOffInTurn(const std::vector<MCEnvelope<A>>& prmAllocations, double prmQty, bool prmFollowUp)
{
    double theRest = prmQty;
    for (const MCEnvelope<A>& theAllocationE : prmAllocations) {
        if (theRest <= MCDouble::GetTolerance())
            break;
        theAllocationE->SetFollowUp(prmFollowUp);
        theRest = MCDouble(theRest - theAllocationE->TakeOff(theRest));
    }
    return std::max(theRest, 0.0);
}

template <class A>
void DecreaseInDateOrder(BRTransaction& prmTransaction, bool prmIsDemand, bool prmEarliestFirst, double prmQty,
                         const SQLNullableLong& prmTransactionID)
{
    DatabaseConnection* const theSessionP = prmTransaction.GetDBConnect();
    std::vector<MCEnvelope<A>> theAllocations =
        AllocationsOf<A>(theSessionP, prmIsDemand ? "CONSUMPTIONID" : "PRODUCTIONID", prmTransactionID);
    std::vector<std::pair<std::time_t, MCEnvelope<A>>> theDated;
    for (const MCEnvelope<A>& theAllocationE : theAllocations) {
        const SQLNullableLong& theCounterpartID =
            prmIsDemand ? theAllocationE->GetProductionID() : theAllocationE->GetConsumptionID();
        const MCEnvelope<BRTransaction> theCounterpartE = BRTransaction::GetByID(theCounterpartID, theSessionP);
        if (theCounterpartE.IsNull())
            prmTransaction.ThrowErr(BRErrObj::RULE_VIOLATION, BRDBBaseObj::MSG_OBJECT_NOT_FOUND);
        theDated.emplace_back(theCounterpartE->GetTransactionDate(), theAllocationE);
    }
    std::stable_sort(theDated.begin(), theDated.end(), [prmEarliestFirst](const auto& prmA, const auto& prmB) {
        return prmEarliestFirst ? prmA.first < prmB.first : prmB.first < prmA.first;
    });
    theAllocations.clear();
    for (const auto& theEntry : theDated)
        theAllocations.push_back(theEntry.second);
    TakeOffInTurn(theAllocations, prmQty, prmTransaction.IsAllocationUpdate());
}

// The demands of the item that hold stock on hand: those of an MO step or of
// a customer-order line with an InvFirmAllocQty.
std::vector<MCEnvelope<BRTransaction>> DemandsHoldingStock(DatabaseConnection* prmSessionP,
                                                           const SQLNullableLong& prmItemID)
{
    BRIterator<BRTransaction> theTransactions(prmSessionP);
    DBCondition theLinked("M_TRANSACTION.MOSTEPID");
    theLinked.NotEqualID(SQLNullableLong(INV_ID));
    theLinked.Or(DBCondition("M_TRANSACTION.COLINEITEMID").NotEqualID(SQLNullableLong(INV_ID)));
    theTransactions.itsCondition = DBCondition("M_TRANSACTION.ITEMID");
    theTransactions.itsCondition.EqualID(prmItemID).And(theLinked);
    std::vector<MCEnvelope<BRTransaction>> theDemands;
    while (theTransactions.Next()) {
        const MCEnvelope<BRTransaction> theTransactionE = *theTransactions;
        if (theTransactionE->GetInvFirmAllocQty() != 0.0)
            theDemands.push_back(theTransactionE);
    }
    return theDemands;
}
} // namespace

void BRTransaction::DecreaseAllocation(int prmKind, int prmMode, double prmQty,
                                       const SQLNullableLong& prmTransactionID)
{
    MCTRACE("BRTransaction::DecreaseAllocation");
    const std::int32_t theType = GetTransactionType();
    const bool theIsDemand = theType == TRN_TO_DELIVER || theType == TRN_TO_CONSUME;
    if (!theIsDemand && theType != TRN_TO_RECEIVE && theType != TRN_TO_PRODUCE)
        MCASSERTTEXT("false");
    const bool theEarliestFirst = prmMode == EARLIEST_FIRST;
    if (prmKind == FIRM_ALLOCATIONS)
        DecreaseInDateOrder<BRFirmAllocation>(*this, theIsDemand, theEarliestFirst, prmQty, prmTransactionID);
    else
        DecreaseInDateOrder<BRTempAllocation>(*this, theIsDemand, theEarliestFirst, prmQty, prmTransactionID);
}

void BRTransaction::TakeInvFirmAllocGrowthOffAllocations(double prmGrowth)
{
    MCTRACE("BRTransaction::TakeInvFirmAllocGrowthOffAllocations");
    const double theRest =
        TakeOffInTurn(AllocationsOf<BRTempAllocation>(GetDBConnect(), "CONSUMPTIONID", GetID()), prmGrowth, false);
    TakeOffInTurn(AllocationsOf<BRFirmAllocation>(GetDBConnect(), "CONSUMPTIONID", GetID()), theRest, false);
}

void BRTransaction::AdjustInvFirmAllocQty(double prmAdjustQty)
{
    MCTRACE("BRTransaction::AdjustInvFirmAllocQty");
    const double theTolerance = MCDouble::GetTolerance();
    if (!(prmAdjustQty > theTolerance))
        MCASSERTTEXT("prmAdjustQty > 0");
    std::vector<std::pair<std::time_t, MCEnvelope<BRTransaction>>> theDemands;
    for (const MCEnvelope<BRTransaction>& theDemandE : DemandsHoldingStock(GetDBConnect(), GetItemID()))
        theDemands.emplace_back(theDemandE->NeedDate(), theDemandE);
    std::stable_sort(theDemands.begin(), theDemands.end(),
                     [](const auto& prmA, const auto& prmB) { return prmB.first < prmA.first; });
    double theRemaining = prmAdjustQty;
    for (const auto& theEntry : theDemands) {
        if (theRemaining < theTolerance)
            break;
        BRTransaction& theDemand = *theEntry.second.GetPtr();
        const double theHeld = theDemand.GetInvFirmAllocQty();
        const double thePart = theRemaining - theHeld > theTolerance ? theHeld : theRemaining;
        theRemaining = MCDouble(theRemaining - thePart);
        theDemand.SetInvFirmAllocQty(theHeld - thePart);
        if (!IsBeingPosted(theDemand.GetID(), TABLE_ID))
            theDemand.InternalPost(false, 0);
    }
    if (theRemaining >= theTolerance)
        MCASSERTTEXT("prmAdjustQty == 0.0");
}

// When the demand is needed: the end of its MO step (as scheduled, else as
// planned), or the date of its customer-order line (as confirmed, else as
// requested).
std::time_t BRTransaction::NeedDate()
{
    if (!Current().MOStepID.IsNull()) {
        const BRMOStepStruct& theStep = MOStep().Record();
        return theStep.SchEndDate > 0 ? theStep.SchEndDate : theStep.PlannedEndDate;
    }
    const BRCOLineItemStruct& theLine = COLineItem().Record();
    return theLine.ConfirmedDate > 0 ? theLine.ConfirmedDate : theLine.RequestedDate;
}
