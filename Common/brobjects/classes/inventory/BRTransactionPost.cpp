// What happens around the write of a transaction: the record normalised
// before it, the forecast that a realized transaction consumes, the
// allocations of a changed forecast, and the counters after it.
#include "BRTransaction.h"

#include "BRBOMItem.h"
#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRFirmAllocation.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRMOStep.h"
#include "BRTempAllocation.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLNullIndicator.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <algorithm>

namespace {
constexpr std::int32_t CONSUMED_BY_REALIZATION = 1;
constexpr std::int32_t CONSUMED_ITEM_LINE = 0;
constexpr std::int32_t DEFAULT_PCT_REQUIRED = 100;

bool IsAboveZero(double prmQty)
{
    return MCDouble::IsGreater(prmQty, 0.0);
}

// The forecast that a realized type consumes, and the forecast that a
// realized type left over renews.
std::int32_t ForecastTypeOf(std::int32_t prmRealizedType)
{
    return prmRealizedType - 1;
}

// One step of the reduction of a forecast: the part it takes, at most its
// amount, out of what is still to remove.
double TakeFrom(double prmAmount, double& prmReduction)
{
    if (!IsAboveZero(prmAmount) || !IsAboveZero(prmReduction))
        return 0.0;
    const double theTaken = MCDouble::IsGreater(prmReduction, prmAmount) ? prmAmount : prmReduction;
    prmReduction = MCDouble(prmReduction - theTaken);
    return theTaken;
}
} // namespace

void BRTransaction::BeforePost()
{
    MCTRACE("BRTransaction::BeforePost");
    const BRErrorHintScope theHint(*this);
    BRTransactionStruct& theRecord = Current();
    const std::int32_t theType = theRecord.TransactionType;
    if ((theType == TRN_CONSUMPTION || theType == TRN_PRODUCTION) && theRecord.MOID.IsNull())
        TakeMOOfStep();
    if (itsUnitConversion.IsDue(*this))
        ConvertToMainUOM();
    if (IsNew() && (theType == TRN_TO_DELIVER || theType == TRN_TO_CONSUME) && IsZeroQty(theRecord.OrgFirmAllocQty)) {
        const double theAllocated = theRecord.InvFirmAllocQty + theRecord.FirmAllocationQty;
        if (IsAboveZero(theAllocated))
            theRecord.OrgFirmAllocQty = MCDouble(theAllocated);
    }
    if (theRecord.ConsumptionType.itsValue == -1)
        SQLSetNullIndicator(theRecord.ConsumptionType.itsIndicator);
}

void BRTransaction::TakeMOOfStep()
{
    Current().MOID = CountedMOStep().Record().MOID;
}

// The unit factor is found again for a new transaction or a changed unit;
// the quantities given in UOMID become quantities in the main unit.
void BRTransaction::ConvertToMainUOM()
{
    BRTransactionStruct& theRecord = Current();
    const BRTransactionStruct* theSavedP = Saved();
    if (IsNew() || theSavedP == nullptr || !(theSavedP->UOMID == theRecord.UOMID))
        theRecord.MulQtyUOM = Item().ConvertUOM(theRecord.UOMID);
    const MCDouble theFactor(theRecord.MulQtyUOM);
    theRecord.Qty = Item().DivideByFactor(theRecord.Qty, theFactor);
    theRecord.FirmAllocationQty = Item().DivideByFactor(theRecord.FirmAllocationQty, theFactor);
    itsRemainingQty = Item().DivideByFactor(itsRemainingQty, theFactor);
    itsUnitConversion.Reset();
}

void BRTransaction::AfterPost()
{
    MCTRACE("BRTransaction::AfterPost");
    if (GetInvFirmAllocQty() < 0.0)
        MCASSERTTEXT("GetInvFirmAllocQty() >= 0.0");
    if (GetInvTempAllocQty() < 0.0)
        MCASSERTTEXT("GetInvTempAllocQty() >= 0.0");
    if (GetFirmAllocationQty() < 0.0)
        MCASSERTTEXT("GetFirmAllocationQty() >= 0.0");
    if (GetTempAllocationQty() < 0.0)
        MCASSERTTEXT("GetTempAllocationQty() >= 0.0");
    if (!BRClientContext::IsZQVInterface()) {
        if (IsForecastedType() && GetQty() < 0.0)
            MCASSERTTEXT("!IsForecastedType() || GetQty() >= 0.0");
    } else if (IsForecastedType() && GetTransactionType() != TRN_TO_RECEIVE && GetQty() < 0.0) {
        MCASSERTTEXT("!(IsForecastedType() && (GetTransactionType() != TRN_TO_RECEIVE)) || GetQty() >= 0.0");
    }
    const BRTransactionStruct* theSavedP = Saved();
    const std::int32_t theType = GetTransactionType();
    MCEnvelope<BRTransaction> theConsumedE;
    if (theSavedP == nullptr) {
        if (theType == TRN_RECEIPT || theType == TRN_DELIVERY || theType == TRN_CONSUMPTION
            || theType == TRN_PRODUCTION)
            theConsumedE = ConsumeForecast();
    } else {
        const double theOldQty = theSavedP->Qty;
        ShiftInvFirmAllocation();
        if (IsZeroQty(GetQty()) && theType != TRN_RECEIPT && theType != TRN_DELIVERY) {
            InternalDelete(false);
        } else {
            if (IsForecastedType())
                ReduceForecast(MCDouble(theOldQty - GetQty()));
            if (theType == TRN_TO_DELIVER || theType == TRN_TO_CONSUME)
                Current().OrgFirmAllocQty = MCDouble(GetFirmAllocationQty() + GetInvFirmAllocQty());
            SetObjectModificationState(MODIFIED, false);
            LinkInCacheMgr(false, true);
        }
    }
    ChangeItemQty(false);
    // The counters that the consumed forecast changed in memory are written
    // now; its later changes write their own.
    if (!theConsumedE.IsNull())
        theConsumedE->itsRealizationUpdate = false;
    DeleteEmptiedNote();
}

// Realization.

MCEnvelope<BRTransaction> BRTransaction::ConsumeForecast()
{
    const std::int32_t theType = GetTransactionType();
    if (theType == TRN_RECEIPT || theType == TRN_PRODUCTION)
        itsAllocationUpdate = true;
    const MCEnvelope<BRTransaction> theForecastE = FindForecast();
    if (theType == TRN_CONSUMPTION || theType == TRN_PRODUCTION)
        UpdateAltMOSType(2);
    itsRealizationUpdate = true;
    if (!theForecastE.IsNull())
        ApplyRealization(*theForecastE.GetPtr());
    else if (IsAboveZero(itsRemainingQty))
        PostFollowUpForecast();
    return theForecastE;
}

// A receipt consumes the planned receipt of its PO line (not one of a
// recommendation), a delivery that of its CO line, a consumption or a
// production the planned row of its step and item.
MCEnvelope<BRTransaction> BRTransaction::FindForecast()
{
    const BRTransactionStruct& theRecord = Current();
    BRIterator<BRTransaction> theForecasts(GetDBConnect());
    DBCondition& theCondition = theForecasts.itsCondition;
    theCondition = DBCondition("M_TRANSACTION.TRANSACTIONTYPE");
    theCondition.EqualLong(ForecastTypeOf(theRecord.TransactionType));
    switch (theRecord.TransactionType) {
    case TRN_RECEIPT:
        theCondition.And(DBCondition("M_TRANSACTION.POLINEITEMID").EqualID(theRecord.POLineItemID));
        theCondition.And(DBCondition("M_TRANSACTION.PURCHASERCMID").EqualID(SQLNullableLong(INV_ID)));
        break;
    case TRN_DELIVERY:
        theCondition.And(DBCondition("M_TRANSACTION.COLINEITEMID").EqualID(theRecord.COLineItemID));
        break;
    default:
        theCondition.And(DBCondition("M_TRANSACTION.ITEMID").EqualID(theRecord.ItemID));
        theCondition.And(DBCondition("M_TRANSACTION.MOSTEPID").EqualID(theRecord.MOStepID));
        break;
    }
    if (!theForecasts.Next())
        return {};
    MCEnvelope<BRTransaction> theForecastE = *theForecasts;
    if (theForecasts.Next())
        MCASSERTTEXT("!iter.Next()");
    return theForecastE;
}

void BRTransaction::ApplyRealization(BRTransaction& prmForecast)
{
    prmForecast.itsRealizationUpdate = true;
    prmForecast.itsAllocationUpdate = itsAllocationUpdate;
    prmForecast.itsReductionMode = CONSUMED_BY_REALIZATION;
    double theRest = MCDouble(prmForecast.GetQty() - GetQty());
    if (MCDouble::IsLess(theRest, 0.0))
        theRest = 0.0;
    if (IsAboveZero(itsRemainingQty)) {
        if (IsZeroQty(theRest)) {
            // The forecast is used up but more is expected: a new forecast
            // of what remains takes its place, without its allocations.
            const MCEnvelope<BRTransaction> theRenewedE = NewForecastFrom(prmForecast, prmForecast.GetTransactionType());
            theRenewedE->Current().PctRequired = prmForecast.Current().PctRequired;
            prmForecast.Note().Load(GetDBConnect());
            theRenewedE->Note().SetText(prmForecast.Note().GetText().CStr(), GetDBConnect());
            prmForecast.itsRemainingQty = 0.0;
            prmForecast.InternalDelete(false);
            theRenewedE->InternalPost(false, SKIP_VALIDATIONS);
            return;
        }
        theRest = itsRemainingQty;
    } else if (IsZeroQty(itsRemainingQty)) {
        theRest = 0.0;
    }
    if (GetSysParamInt(SysParamNumber("MOD_ProductionSide")) == 2 && MCDouble::IsLess(itsRemainingQty, 0.0))
        return;
    if (IsZeroQty(theRest)) {
        prmForecast.itsRemainingQty = 0.0;
        prmForecast.InternalDelete(false);
        return;
    }
    prmForecast.Current().Qty = MCDouble(theRest);
    prmForecast.InternalPost(false, SKIP_VALIDATIONS);
}

MCEnvelope<BRTransaction> BRTransaction::NewForecastFrom(const BRTransaction& prmSource, std::int32_t prmType)
{
    MCEnvelope<BRTransaction> theForecastE(Create(GetDBConnect()));
    if (theForecastE.IsNull())
        MCASSERTTEXT("!newTrnE.IsNull()");
    BRTransaction& theForecast = *theForecastE.GetPtr();
    const BRTransactionStruct& theSource = prmSource.Current();
    BRTransactionStruct& theRecord = theForecast.Current();
    theRecord.ItemID = theSource.ItemID;
    theRecord.UOMID = theSource.UOMID;
    theRecord.MulQtyUOM = theSource.MulQtyUOM;
    theRecord.MOStepID = theSource.MOStepID;
    theRecord.POLineItemID = theSource.POLineItemID;
    theRecord.COLineItemID = theSource.COLineItemID;
    theRecord.PurchaseRcmID = theSource.PurchaseRcmID;
    theRecord.MOID = theSource.MOID;
    std::copy(std::begin(theSource.Reference), std::end(theSource.Reference), std::begin(theRecord.Reference));
    theRecord.ConsumptionType = theSource.ConsumptionType;
    theRecord.TransactionDate = theSource.TransactionDate;
    theRecord.TransactionType = prmType;
    theRecord.Qty = MCDouble(itsRemainingQty);
    theForecast.itsReductionMode = CONSUMED_BY_REALIZATION;
    theForecast.itsAllocationUpdate = itsAllocationUpdate;
    return theForecastE;
}

// Nothing was planned, but more is expected: a forecast of what remains.
void BRTransaction::PostFollowUpForecast()
{
    const std::int32_t theType = ForecastTypeOf(GetTransactionType());
    const MCEnvelope<BRTransaction> theForecastE = NewForecastFrom(*this, theType);
    if (theType == TRN_TO_CONSUME)
        theForecastE->Current().PctRequired = FollowUpPctRequired();
    theForecastE->InternalPost(false, SKIP_VALIDATIONS);
}

// The share that the bill of material of the step's block asks of the item.
std::int32_t BRTransaction::FollowUpPctRequired()
{
    BRIterator<BRBOMItem> theLines(GetDBConnect());
    theLines.itsCondition = DBCondition("M_BOMITEM.BOMITEMTYPE");
    theLines.itsCondition.EqualLong(CONSUMED_ITEM_LINE);
    theLines.itsCondition.And(DBCondition("M_BOMITEM.ITEMID").EqualID(GetItemID()));
    theLines.itsCondition.And(
        DBCondition("M_BOMITEM.OPERATIONBLOCKID").EqualID(CountedMOStep().Record().OperationBlockID));
    if (!theLines.Next())
        return DEFAULT_PCT_REQUIRED;
    return (*theLines)->GetPctRequired();
}

// Changes of an existing forecast.

// Stock newly allocated to a planned delivery replaces its pegs to supply:
// the growth is taken off its temporary, then its firm, allocations.
void BRTransaction::ShiftInvFirmAllocation()
{
    const BRTransactionStruct* theSavedP = Saved();
    if (itsAllocationUpdate || GetTransactionType() != TRN_TO_DELIVER || !IsZeroQty(GetQty() - theSavedP->Qty))
        return;
    const double theGrowth = MCDouble(GetInvFirmAllocQty() - theSavedP->InvFirmAllocQty);
    if (IsAboveZero(theGrowth))
        TakeInvFirmAllocGrowthOffAllocations(theGrowth);
}

// What a forecast lost is taken off its allocations in an order that keeps
// the pegs that matter: a forecast consumed by a realization gives up its
// stock first, one changed otherwise its unallocated part first.
void BRTransaction::ReduceForecast(double prmReduction)
{
    if (!IsAboveZero(prmReduction))
        return;
    BRTransactionStruct& theRecord = Current();
    const double theFree = MCDouble(Saved()->Qty - theRecord.InvTempAllocQty - theRecord.InvFirmAllocQty
                                    - theRecord.TempAllocationQty - theRecord.FirmAllocationQty);
    const std::int32_t theMode = itsReductionMode == CONSUMED_BY_REALIZATION ? EARLIEST_FIRST : LATEST_FIRST;
    double theReduction = prmReduction;
    const auto theInvTemp = [&] {
        theRecord.InvTempAllocQty = MCDouble(theRecord.InvTempAllocQty - TakeFrom(theRecord.InvTempAllocQty, theReduction));
    };
    const auto theInvFirm = [&] {
        theRecord.InvFirmAllocQty = MCDouble(theRecord.InvFirmAllocQty - TakeFrom(theRecord.InvFirmAllocQty, theReduction));
    };
    const auto theUnallocated = [&] { TakeFrom(theFree, theReduction); };
    const auto thePegs = [&](std::int32_t prmKind, double prmAmount) {
        const double theTaken = TakeFrom(prmAmount, theReduction);
        if (theTaken == 0.0)
            return;
        GetCacheMgr(GetDBConnect())->AddObject(MCEnvelope<BRAPIObj>(this), false, true);
        DecreaseAllocation(prmKind, theMode, theTaken, GetID());
    };
    const auto theTemporary = [&] { thePegs(TEMP_ALLOCATIONS, theRecord.TempAllocationQty); };
    const auto theFirm = [&] { thePegs(FIRM_ALLOCATIONS, theRecord.FirmAllocationQty); };
    const bool theIsDemand = theRecord.TransactionType == TRN_TO_DELIVER || theRecord.TransactionType == TRN_TO_CONSUME;
    const bool theRealized = itsReductionMode == CONSUMED_BY_REALIZATION;
    if (theIsDemand && theRealized) {
        theInvTemp(); theInvFirm(); theUnallocated(); theTemporary(); theFirm();
    } else if (theIsDemand) {
        theUnallocated(); theTemporary(); theInvTemp(); theFirm(); theInvFirm();
    } else if (theRealized) {
        theFirm(); theTemporary(); theUnallocated();
    } else {
        theUnallocated(); theTemporary(); theFirm();
    }
}

void BRTransaction::AfterDelete()
{
    MCTRACE("BRTransaction::AfterDelete");
    DeleteAllocations();
    ChangeItemQty(true);
    BRNotedRecord::AfterDelete();
}

// A forecast's pegs go with it: a demand's as consumption, a supply's as
// production. Every one goes, a peg of no quantity too, so that none is
// left naming a transaction that is gone.
void BRTransaction::DeleteAllocations()
{
    const std::int32_t theType = Current().TransactionType;
    if (theType == TRN_TO_DELIVER || theType == TRN_TO_CONSUME) {
        BRFirmAllocation::DeleteCons(GetID(), GetDBConnect(), itsAllocationUpdate);
        BRTempAllocation::DeleteCons(GetID(), GetDBConnect(), itsAllocationUpdate);
    } else if (theType == TRN_TO_RECEIVE || theType == TRN_TO_PRODUCE) {
        BRFirmAllocation::DeleteProd(GetID(), GetDBConnect(), itsAllocationUpdate);
        BRTempAllocation::DeleteProd(GetID(), GetDBConnect(), itsAllocationUpdate);
    }
}
