// What follows the write of a customer-order line: its one planned delivery,
// the MO of a line made to order with the peg of its production, and the
// header's status and dates; the line's delete and its copy.
#include "BRCOHeader.h"
#include "BRCOLineItem.h"
#include "BRErrorHintScope.h"
#include "BRFirmAllocation.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRProcess.h"
#include "BRTempAllocation.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <optional>
#include <string>

namespace {
constexpr std::int32_t CO_ORDINARY_PEG = 0;

// The first firm allocation of the demand, of the production and the type
// when they are given; empty when there is none.
MCEnvelope<BRFirmAllocation> FirstPegOfDemand(DatabaseConnection* prmSessionP, const SQLNullableLong& prmConsumptionID,
                                      const std::optional<SQLNullableLong>& prmProductionID)
{
    BRIterator<BRFirmAllocation> thePegs(prmSessionP);
    thePegs.itsCondition = DBCondition("M_FIRMALLOCATION.CONSUMPTIONID").EqualID(prmConsumptionID);
    if (prmProductionID) {
        thePegs.itsCondition.And(DBCondition("M_FIRMALLOCATION.PRODUCTIONID").EqualID(*prmProductionID));
        thePegs.itsCondition.And(
            DBCondition("M_FIRMALLOCATION.FIRMALLOCTYPE").EqualLong(BRFirmAllocation::MADE_TO_ORDER));
    }
    if (!thePegs.Next())
        return MCEnvelope<BRFirmAllocation>();
    return *thePegs;
}

// Zero when it falls below nothing.
double OpenQtyNotBelowZero(double prmQty)
{
    return prmQty < -QtyTolerance() ? 0.0 : static_cast<double>(MCDouble(prmQty));
}
} // namespace

// The post.

void BRCOLineItem::AfterPost()
{
    MCTRACE("BRCOLineItem::AfterPost");
    Item();
    const BRCOLineItemStruct& theRecord = Record();
    const std::optional<BRCOLineItemStruct> theSaved =
        Saved() != nullptr ? std::optional<BRCOLineItemStruct>(*Saved()) : std::nullopt;
    EvaluateHeaderWhenChanged();
    SQLNullableLong theToDeliverID(INV_ID);
    if (!theSaved) {
        theToDeliverID = NewPlanned(theRecord.TotalQty, true);
        if (theRecord.MTO != 0)
            CreateMO(theToDeliverID);
    } else {
        const BRCOLineItemStruct& theOld = *theSaved;
        const bool theWasMTO = theOld.MTO != 0;
        const bool theIsMTO = theRecord.MTO != 0;
        const bool theConfirmedChanged = theOld.ConfirmedDate != theRecord.ConfirmedDate;
        const bool theTotalChanged = IsChangedQty(theRecord.TotalQty, theOld.TotalQty);
        if (theConfirmedChanged)
            MovePlanned(theToDeliverID);
        if (theIsMTO && !theWasMTO)
            CreateMO(theToDeliverID);
        if (!theIsMTO && theWasMTO)
            DetachMO(theToDeliverID);
        if (theIsMTO && theWasMTO && theConfirmedChanged)
            MoveMOEnd(theOld);
        if (theTotalChanged || IsChangedQty(theRecord.ToDeliverQty, theOld.ToDeliverQty)) {
            const MCEnvelope<BRTransaction> theDemandE = UpdatePlanned(theToDeliverID);
            if (!theDemandE.IsNull())
                ShrinkFirstPeg(*theDemandE.GetPtr());
        }
        if (theIsMTO && theWasMTO && theTotalChanged)
            UpdateMOQty(theOld, theToDeliverID);
        if (theRecord.Priority != theOld.Priority && !theRecord.MOID.IsNull()) {
            const MCEnvelope<BRMO> theMOE = LoadMO();
            theMOE->Record().Priority = theRecord.Priority;
            theMOE->InternalPost(false, SKIP_VALIDATIONS);
        }
        if (itsItemChanged != 0)
            ReplaceToDeliverOfItem(theToDeliverID);
        if (theIsMTO && theRecord.LineNumber != theOld.LineNumber && GetSysParamInt(SysParamNumber("MOD_MOCodeFromCOLine")) != 0)
            RenameMO();
    }
    itsItemChanged = 0;
    DeleteEmptiedNote();
    ReleaseHeader();
}

// The MO made for the line; its own post builds its steps and transactions,
// and the production is pegged to the line's demand as it is counted.
void BRCOLineItem::CreateMO(SQLNullableLong& prmToDeliverID)
{
    MCTRACE("BRCOLineItem::CreateMO");
    const BRCOLineItemStruct& theRecord = Record();
    const MCEnvelope<BRMO> theMOE(BRMO::Create(GetDBConnect()));
    MCASSERT(!theMOE.IsNull());
    BRMOStruct& theMO = theMOE->Record();
    theMO.COLineItemID = GetID();
    theMO.ItemID = theRecord.ItemID;
    theMO.UOMID = theRecord.UOMID;
    theMO.MulQtyUOM = theRecord.MulQtyUOM;
    const MCEnvelope<BRProcess> theProcessE = Item().GetDefaultProcessID(theRecord.TotalQty);
    theMO.ProcessID = !theProcessE.IsNull() ? theProcessE->GetID() : Item().Record().ProcessID;
    MCString theCode;
    bool theCodeUsed = false;
    if (GetSysParamInt(SysParamNumber("MOD_MOCodeFromCOLine")) != 0) {
        theCode = MOCode();
        theCodeUsed = !theMOE->GetIDWithCode("M_MO.CODE", theCode.CStr()).IsNull();
        if (!theCodeUsed)
            MCStrNCopy(theMO.Code, theCode.CStr(), sizeof(theMO.Code) - 1);
    }
    theMO.TotalQty = MCDouble(theRecord.TotalQty);
    theMO.ToProcessQty = MCDouble(theRecord.TotalQty);
    theMO.PlannedEndDate = theRecord.ConfirmedDate;
    theMO.MOStatus = MO_NOT_STARTED;
    theMO.StatusDate = GetCurrentDate().Value();
    theMO.Priority = theRecord.Priority;
    if (Saved() != nullptr)
        ReleaseAllocationsForMO(prmToDeliverID);
    if (prmToDeliverID.IsNull())
        prmToDeliverID = GetToDeliverID();
    theMOE->InternalPost(false, 0);
    if (theCodeUsed)
        LogWarning(MSG_MO_CODE_USED, theCode.CStr(), static_cast<long>(theMOE->GetID().Value()));
    SetMOID(theMOE->GetID());
}

// A line that becomes made to order gives up the allocations of its demand,
// so that the new MO's production can be pegged to it.
void BRCOLineItem::ReleaseAllocationsForMO(SQLNullableLong& prmToDeliverID)
{
    if (prmToDeliverID.IsNull())
        prmToDeliverID = GetToDeliverID();
    if (prmToDeliverID.IsNull())
        return;
    BRFirmAllocation::DeleteCons(prmToDeliverID, GetDBConnect(), false);
    BRTempAllocation::DeleteCons(prmToDeliverID, GetDBConnect(), false);
    const MCEnvelope<BRTransaction> theDemandE = LoadTransaction(prmToDeliverID);
    theDemandE->SetInvFirmAllocQty(0.0);
    theDemandE->Record().InvTempAllocQty = 0.0;
    theDemandE->InternalPost(false, SKIP_VALIDATIONS);
}

// The MO stays, made for no line; its peg to the line's demand becomes an
// ordinary one.
void BRCOLineItem::DetachMO(SQLNullableLong& prmToDeliverID)
{
    MCTRACE("BRCOLineItem::DetachMO");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->RemoveMTO();
    theMOE->InternalPost(false, SKIP_VALIDATIONS);
    if (prmToDeliverID.IsNull())
        prmToDeliverID = GetToDeliverID();
    const SQLNullableLong theProductionID = theMOE->GetSchProductionID();
    if (!prmToDeliverID.IsNull() && !theProductionID.IsNull()) {
        const MCEnvelope<BRFirmAllocation> thePegE = FirstPegOfDemand(GetDBConnect(), prmToDeliverID, theProductionID);
        if (!thePegE.IsNull()) {
            thePegE->Record().FirmAllocType = CO_ORDINARY_PEG;
            thePegE->InternalPost(false, 0);
        }
    }
    SetMOID(SQLNullableLong(INV_ID));
}

// The MO's planned end follows the confirmed date: set, cleared, or moved by
// the same span while it is planned.
void BRCOLineItem::MoveMOEnd(const BRCOLineItemStruct& prmSaved)
{
    const std::time_t theConfirmed = Record().ConfirmedDate;
    const MCEnvelope<BRMO> theMOE = LoadMO();
    std::time_t& theEnd = theMOE->Record().PlannedEndDate;
    if (theConfirmed == 0)
        theEnd = 0;
    else if (prmSaved.ConfirmedDate == 0)
        theEnd = theConfirmed;
    else if (theEnd > 0)
        theEnd += theConfirmed - prmSaved.ConfirmedDate;
    theMOE->InternalPost(false, SKIP_VALIDATIONS);
}

void BRCOLineItem::ShrinkFirstPeg(BRTransaction& prmToDeliver)
{
    const BRCOLineItemStruct& theRecord = Record();
    const double theOnHand = prmToDeliver.GetInvFirmAllocQty();
    if (prmToDeliver.GetFirmAllocationQty() + theOnHand - theRecord.TotalQty <= QtyTolerance())
        return;
    const MCEnvelope<BRFirmAllocation> thePegE = FirstPegOfDemand(GetDBConnect(), prmToDeliver.GetID(), std::nullopt);
    if (thePegE.IsNull())
        return;
    if (theRecord.TotalQty - theOnHand < QtyTolerance()) {
        thePegE->InternalDelete(false);
        return;
    }
    thePegE->Record().Qty = MCDouble(theRecord.TotalQty - theRecord.DeliveredQty - theOnHand);
    thePegE->InternalPost(false, 0);
}

// The MO makes what the new total leaves to process; a grown total grows the
// peg of its production to the line's demand, or makes one.
void BRCOLineItem::UpdateMOQty(const BRCOLineItemStruct& prmSaved, const SQLNullableLong& prmToDeliverID)
{
    MCTRACE("BRCOLineItem::UpdateMOQty");
    const BRCOLineItemStruct& theRecord = Record();
    const MCEnvelope<BRMO> theMOE = LoadMO();
    BRMOStruct& theMO = theMOE->Record();
    theMO.ToProcessQty = OpenQtyNotBelowZero(theRecord.TotalQty - theMO.ProcessedQty);
    theMOE->InternalPost(false, 0);
    const double theGrowth = theRecord.TotalQty - prmSaved.TotalQty;
    if (theGrowth <= QtyTolerance() || prmToDeliverID.IsNull())
        return;
    const SQLNullableLong theProductionID = theMOE->GetSchProductionID();
    MCEnvelope<BRFirmAllocation> thePegE = FirstPegOfDemand(GetDBConnect(), prmToDeliverID, theProductionID);
    if (!thePegE.IsNull()) {
        thePegE->Record().Qty = MCDouble(thePegE->Record().Qty + theGrowth);
    } else {
        thePegE = MCEnvelope<BRFirmAllocation>(BRFirmAllocation::Create(GetDBConnect()));
        MCASSERT(!thePegE.IsNull());
        BRFirmAllocationStruct& thePeg = thePegE->Record();
        thePeg.Qty = MCDouble(theRecord.TotalQty - theRecord.DeliveredQty - theMO.ProcessedQty);
        thePeg.FirmAllocType = BRFirmAllocation::MADE_TO_ORDER;
        thePeg.ProductionID = theProductionID;
        thePeg.ConsumptionID = prmToDeliverID;
    }
    thePegE->InternalPost(false, 0);
}

// The MO of a line made to order starts over on the new item, whether or
// not the line had a delivery left to plan.
void BRCOLineItem::ReplaceToDeliverOfItem(SQLNullableLong& prmToDeliverID)
{
    MCTRACE("BRCOLineItem::ReplaceToDeliverOfItem");
    ReplacePlannedOfItem(prmToDeliverID);
    if (Record().MTO == 0)
        return;
    const MCEnvelope<BRMO> theMOE = LoadMO();
    BRMOStruct& theMO = theMOE->Record();
    theMO.ItemID = Record().ItemID;
    theMO.ProcessID = Item().Record().ProcessID;
    theMO.PlannedStartDate = 0;
    theMO.PlannedEndDate = 0;
    theMO.SchStartDate = 0;
    theMO.SchEndDate = 0;
    theMOE->InternalPost(false, 0);
}

void BRCOLineItem::RenameMO()
{
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const MCString theCode = MOCode();
    MCStrNCopy(theMOE->Record().Code, theCode.CStr(), sizeof(theMOE->Record().Code) - 1);
    theMOE->InternalPost(false, 0);
}

// A code beyond the MO's code field is cut to it.
MCString BRCOLineItem::MOCode()
{
    return MCFormatString("%s%c%d", Header().Record().Code, '-', Record().LineNumber);
}

void BRCOLineItem::SetMOID(const SQLNullableLong& prmMOID)
{
    Record().MOID = prmMOID;
    SetObjectModificationState(MODIFIED, false);
    LinkInCacheMgr(false, true);
}

// The delete.

void BRCOLineItem::BeforeDelete()
{
    MCTRACE("BRCOLineItem::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    if (Record().MTO != 0)
        ReleaseMO();
    DetachRealizedTransactions();
}

// An MO in process keeps its line; one not started goes with it; any other
// stays, made for no line.
void BRCOLineItem::ReleaseMO()
{
    const MCEnvelope<BRMO> theMOE = LoadMO();
    if (theMOE->IsInProcess())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_IN_PROCESS, Record().LineNumber);
    SetMOID(SQLNullableLong(INV_ID));
    if (theMOE->IsNotStarted()) {
        theMOE->InternalDelete(false);
        return;
    }
    theMOE->RemoveMTO();
    theMOE->InternalPost(false, SKIP_VALIDATIONS);
}

void BRCOLineItem::AfterDelete()
{
    MCTRACE("BRCOLineItem::AfterDelete");
    BRNotedRecord::AfterDelete();
    EvaluateHeaderAfterDelete();
}

// The copy.

bool BRCOLineItem::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRCOLineItem::DatabaseDuplicate");
    MCASSERT(prmNewCodeP == nullptr);
    return DuplicateByColumns(prmNewID);
}
