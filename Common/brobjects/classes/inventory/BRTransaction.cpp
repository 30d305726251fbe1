#include "BRTransaction.h"

#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRFirmAllocation.h"
#include "BRTempAllocation.h"
#include "BRItem.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "MessageLib.h"
#include "SQLNullIndicator.h"
#include "SQLSysParam.h"

#include <cmath>
#include <cstdio>

namespace {
const auto theBRTransactionRegistrar = BRObjectTypeRegistrar::Of<BRTransaction>(BRTransaction::MSG_TYPE_NAME);

constexpr const char* MO_STEP_TYPES = "PRODUCTION, TO_PRODUCE, CONSUMPTION, TO_CONSUME";
constexpr const char* RECEIPT_TYPES = "RECEIPT, TO_RECEIVE";

// The object log names each type by the text of its message; the planned
// consumption has a text of its own, apart from the run of the others.
constexpr int theTypeMessages[] = {205052, 205053, 205054, 205055, 205056, 205063, 205058, 205059, 205060};

// As many decimals as the tolerance resolves: 6 for 1e-06.
int ToleranceDecimals()
{
    const double theTolerance = MCDouble::GetTolerance();
    if (theTolerance <= 0.0 || theTolerance >= 1.0)
        return 0;
    return static_cast<int>(std::lround(-std::log10(theTolerance)));
}

double Tolerance()
{
    return MCDouble::GetTolerance();
}

// A change that counts: at least the tolerance in either direction.
bool IsChange(double prmChange)
{
    return std::fabs(prmChange) >= Tolerance();
}

// Adds the change to the counter through the tolerance. A counter that must
// not become negative and does is an internal error, which aborts the post.
void AddToCounter(double& prmCounter, double prmChange, const char* prmNotNegativeTextP)
{
    prmCounter = MCDouble(prmCounter + prmChange);
    if (prmNotNegativeTextP != nullptr && MCDouble::IsLess(prmCounter, 0.0))
        MCASSERTTEXT(prmNotNegativeTextP);
}

void PostQuietly(BRBaseObj& prmObject)
{
    prmObject.InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
}
} // namespace

BRTransaction::BRTransaction()
{
    MCTRACE("BRTransaction::BRTransaction");
    InitAttributes();
}

BRTransaction::~BRTransaction() = default;

const BRColumns<BRTransaction> BRTransaction::COLUMNS = {
    {"TransactionID", &BRTransactionStruct::TransactionID, "TRANSACTIONID", IDENTITY},
    {"ItemID", &BRTransactionStruct::ItemID, "ITEMID", MANDATORY | References("Item")},
    {"UOMID", &BRTransactionStruct::UOMID, "UOMID", MANDATORY | References("UOM")},
    {"MOStepID", &BRTransactionStruct::MOStepID, "MOSTEPID",
     MANDATORY | FieldNote(MO_STEP_TYPES) | References("MOStep")},
    {"POLineItemID", &BRTransactionStruct::POLineItemID, "POLINEITEMID",
     MANDATORY | FieldNote(RECEIPT_TYPES) | References("POLineItem")},
    {"COLineItemID", &BRTransactionStruct::COLineItemID, "COLINEITEMID",
     MANDATORY | FieldNote("DELIVERY, TO_DELIVER") | References("COLineItem")},
    {"PurchaseRcmID", &BRTransactionStruct::PurchaseRcmID, "PURCHASERCMID",
     MANDATORY | FieldNote(RECEIPT_TYPES) | References("PurchaseRcm")},
    {"MOID", &BRTransactionStruct::MOID, "MOID", MANDATORY | FieldNote(MO_STEP_TYPES) | References("MO")},
    {"Reference", &BRTransactionStruct::Reference, "REFERENCE"},
    {"SourceRefCode", &BRTransactionStruct::SourceRefCode, "SOURCEREFCODE"},
    {"ConvertUOM", &BRTransaction::itsConvertUOM, NO_COLUMN, Default(-1)},
    {"MulQtyUOM", &BRTransactionStruct::MulQtyUOM, "MULQTYUOM", QTY | Default(1.0)},
    {"Qty", &BRTransactionStruct::Qty, "QTY",
     QTY | MANDATORY | FieldNote("> 0.0 IF TYPE IS NOT RECEIPT OR DELIVERY, ALL IF ADJUSTMENT")},
    {"RemainingQty", &BRTransaction::itsRemainingQty, NO_COLUMN, QTY | Default(-1.0)},
    {"InvFirmAllocQty", &BRTransactionStruct::InvFirmAllocQty, "INVFIRMALLOCQTY", QTY},
    {"InvTempAllocQty", &BRTransactionStruct::InvTempAllocQty, "INVTEMPALLOCQTY", QTY},
    {"OrgFirmAllocQty", &BRTransactionStruct::OrgFirmAllocQty, "ORGFIRMALLOCQTY", QTY | READ_ONLY},
    {"FirmAllocationQty", &BRTransactionStruct::FirmAllocationQty, "FIRMALLOCATIONQTY", QTY | READ_ONLY},
    {"TempAllocationQty", &BRTransactionStruct::TempAllocationQty, "TEMPALLOCATIONQTY", QTY | READ_ONLY},
    {"ConsumptionType", &BRTransactionStruct::ConsumptionType, "CONSUMPTIONTYPE", VALUE_LIST | Default(-1)},
    {"TransactionDate", &BRTransactionStruct::TransactionDate, "TRANSACTIONDATE", MANDATORY},
    {"PctRequired", &BRTransactionStruct::PctRequired, "PCTREQUIRED"},
    {"TransactionType", &BRTransactionStruct::TransactionType, "TRANSACTIONTYPE", MANDATORY | VALUE_LIST | Default(-1)},
    {"UserInfo", &BRTransactionStruct::UserInfo, "USERINFO"},
    {"CreationDate", &BRTransactionStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRTransactionStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Note", &BRTransaction::Note, "NOTEID"},
    {"AlternateItem", &BRTransactionStruct::AlternateItem, "ALTERNATEITEM"},
    {"LinkedSubAssembly", &BRTransactionStruct::LinkedSubAssembly, "LINKEDSUBASSEMBLY", READ_ONLY},
};

void BRTransaction::InitAttributes()
{
    MCTRACE("BRTransaction::InitAttributes");
    BRRecordTemplate::InitAttributes();
    BRTransactionStruct& theRecord = Current();
    SQLSetNotNullIndicator(theRecord.ConsumptionType.itsIndicator);
    MCStrNCopy(theRecord.UserInfo, GetLoginUserName(), sizeof(theRecord.UserInfo) - 1);
    ResetNote();
    itsConvertUOM = -1;
    itsRemainingQty = -1.0;
    itsReductionMode = 2;
    itsAllocationUpdate = false;
    itsRealizationUpdate = false;
}

void BRTransaction::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll,
                                 const MCEnvelope<BRAPIObj>& prmExistingE, bool prmNoVectors)
{
    MCTRACE("BRTransaction::GenericClone()");
    if (!CloneWholeRecord(prmOutE, prmCopyAll, prmExistingE, prmNoVectors)) {
        BRRecordTemplate::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
        return;
    }
    if (prmOutE.IsNull())
        MCASSERTTEXT("!clonedE.IsNull()");
    auto& theClone = static_cast<BRTransaction&>(*prmOutE.GetPtr());
    CarryNoteInto(theClone);
    theClone.itsConvertUOM = itsConvertUOM;
    theClone.itsReductionMode = itsReductionMode;
    theClone.itsRemainingQty = itsRemainingQty;
    theClone.itsAllocationUpdate = itsAllocationUpdate;
}

void BRTransaction::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRTransaction::GetObjectInfoToLog");
    const std::int32_t theType = Current().TransactionType;
    if (theType < TRN_ADJUSTMENT || theType > TRN_PRODUCTION) {
        MCDEFAULTASSERT();
        return;
    }
    char theQty[64];
    std::snprintf(theQty, sizeof(theQty), "%.*lf", ToleranceDecimals(), Current().Qty);
    prmText = theQty;
    if (!Current().ItemID.IsNull() && !itsItemE.IsNull()) {
        prmText += " | ";
        prmText += itsItemE->Record().Code;
    }
    prmText += " | ";
    if (MessageLib* theLibraryP = MessageLib::GetDefault(); theLibraryP != nullptr)
        prmText += theLibraryP->GetMessageText(theTypeMessages[theType]);
}

bool BRTransaction::IsForecastedType() const
{
    const std::int32_t theType = Current().TransactionType;
    return theType == TRN_TO_RECEIVE || theType == TRN_TO_DELIVER || theType == TRN_TO_CONSUME
           || theType == TRN_TO_PRODUCE;
}

void BRTransaction::SetInvFirmAllocQty(double prmQty)
{
    Current().InvFirmAllocQty = MCDouble(prmQty);
}

void BRTransaction::SetItem(const MCEnvelope<BRItem>& prmItemE)
{
    itsItemE = prmItemE;
}

// The cached item serves while it is the item of ItemID; a changed ItemID
// loads its own item, so that a change never lands on the item it left.
BRItem& BRTransaction::Item()
{
    if (itsItemE.IsNull() || !(itsItemE->GetID() == Current().ItemID))
        itsItemE = BRItem::GetByID(Current().ItemID, GetDBConnect());
    if (itsItemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return *itsItemE.GetPtr();
}

void BRTransaction::SetErrorHint()
{
    MCTRACE("BRTransaction::SetErrorHint");
    if (BRClientContext::IsZQVClient())
        return;
    const char* theCodeP = "";
    if (itsItemE.IsNull() || !(itsItemE->GetID() == Current().ItemID))
        itsItemE = BRItem::GetByID(Current().ItemID, GetDBConnect());
    if (!itsItemE.IsNull())
        theCodeP = itsItemE->Record().Code;
    const std::time_t theDate = Current().TransactionDate;
    const char* theDateP = theDate >= MCDateTime::MinValue.Value() && theDate <= MCDateTime::MaxValue.Value()
                               ? MCDateTime(static_cast<std::int32_t>(theDate)).Format("%Y/%m/%d %H:%M:%S")
                               : "";
    FormatErrorHint(MSG_TYPE_NAME, "%s : %.*lf : %s", theCodeP, ToleranceDecimals(), Current().Qty, theDateP);
}

// Posting and deletion.

void BRTransaction::BeforePost()
{
    MCTRACE("BRTransaction::BeforePost");
    const BRErrorHintScope theHint(*this);
    if (itsConvertUOM == 1 || (IsSetByAPI() && itsConvertUOM == -1))
        ConvertToMainUOM();
    BRTransactionStruct& theRecord = Current();
    const std::int32_t theType = theRecord.TransactionType;
    if (IsNew() && (theType == TRN_TO_DELIVER || theType == TRN_TO_CONSUME)
        && std::fabs(theRecord.OrgFirmAllocQty) < Tolerance()) {
        const double theAllocated = theRecord.InvFirmAllocQty + theRecord.FirmAllocationQty;
        if (theAllocated > Tolerance())
            theRecord.OrgFirmAllocQty = MCDouble(theAllocated);
    }
    if (theRecord.ConsumptionType.itsValue == -1)
        SQLSetNullIndicator(theRecord.ConsumptionType.itsIndicator);
}

// The unit factor is found again for a new transaction or a changed unit;
// the quantities given in UOMID become quantities in the main unit.
void BRTransaction::ConvertToMainUOM()
{
    BRTransactionStruct& theRecord = Current();
    const BRTransactionStruct* theSavedP = Saved();
    if (IsNew() || theSavedP == nullptr || !(theSavedP->UOMID == theRecord.UOMID))
        theRecord.MulQtyUOM = Item().ConvertUOM(theRecord.UOMID);
    theRecord.Qty = MCDouble(MCDouble::Divide(theRecord.Qty, theRecord.MulQtyUOM));
    theRecord.FirmAllocationQty = MCDouble(MCDouble::Divide(theRecord.FirmAllocationQty, theRecord.MulQtyUOM));
    itsRemainingQty = MCDouble(MCDouble::Divide(itsRemainingQty, theRecord.MulQtyUOM));
    itsConvertUOM = 0;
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
    if (GetSysParamInt(PARAM_INTERFACE_QUANTITIES) == 0 && !BRClientContext::IsZQVClient()) {
        if (IsForecastedType() && GetQty() < 0.0)
            MCASSERTTEXT("!IsForecastedType() || GetQty() >= 0.0");
    } else if (IsForecastedType() && GetTransactionType() != TRN_TO_RECEIVE && GetQty() < 0.0) {
        MCASSERTTEXT("!(IsForecastedType() && (GetTransactionType() != TRN_TO_RECEIVE)) || GetQty() >= 0.0");
    }
    ChangeItemQty(false);
    DeleteEmptiedNote();
}

void BRTransaction::AfterDelete()
{
    MCTRACE("BRTransaction::AfterDelete");
    // STAND-IN until the posting and deletion of transactions is merged.
    const std::int32_t theType = Current().TransactionType;
    if (theType == TRN_TO_DELIVER || theType == TRN_TO_CONSUME) {
        BRFirmAllocation::DeleteCons(GetID(), GetDBConnect(), itsAllocationUpdate);
        BRTempAllocation::DeleteCons(GetID(), GetDBConnect(), itsAllocationUpdate);
    } else if (theType == TRN_TO_RECEIVE || theType == TRN_TO_PRODUCE) {
        BRFirmAllocation::DeleteProd(GetID(), GetDBConnect(), itsAllocationUpdate);
        BRTempAllocation::DeleteProd(GetID(), GetDBConnect(), itsAllocationUpdate);
    }
    ChangeItemQty(true);
    BRNotedRecord::AfterDelete();
}

// Quantity counters.

BRTransaction::QtyChange BRTransaction::GetQtyChange(bool prmDeleting)
{
    const BRTransactionStruct& theRecord = Current();
    const BRTransactionStruct* theSavedP = Saved();
    QtyChange theChange{theRecord.Qty, theRecord.InvFirmAllocQty, theRecord.InvTempAllocQty};
    if (prmDeleting) {
        theChange = {-theChange.itsQty, -theChange.itsInvFirmAllocQty, -theChange.itsInvTempAllocQty};
    } else if (theSavedP != nullptr) {
        theChange.itsQty -= theSavedP->Qty;
        theChange.itsInvFirmAllocQty -= theSavedP->InvFirmAllocQty;
        theChange.itsInvTempAllocQty -= theSavedP->InvTempAllocQty;
    }
    return theChange;
}

bool BRTransaction::IsItemChanged(bool prmDeleting)
{
    const BRTransactionStruct* theSavedP = Saved();
    return !prmDeleting && theSavedP != nullptr && !(theSavedP->ItemID == Current().ItemID);
}

// While a realized transaction consumes this forecast, the counters change in
// the cached item only and reach the database with the realized one's post;
// prmAlways keeps them there on a delete too.
bool BRTransaction::IsItemWritten(bool prmDeleting, bool prmAlways) const
{
    return !itsRealizationUpdate || (prmDeleting && !prmAlways);
}

void BRTransaction::ChangeItemQty(bool prmDeleting)
{
    MCTRACE("BRTransaction::ChangeItemQty");
    const QtyChange theChange = GetQtyChange(prmDeleting);
    BRItem& theItem = Item();
    BRItemStruct& theCounters = theItem.Record();
    const BRTransactionStruct& theRecord = Current();
    const double d = theChange.itsQty;
    switch (theRecord.TransactionType) {
    case TRN_ADJUSTMENT:
        if (!IsChange(d))
            return;
        if (MCDouble::IsLess(theCounters.OnHandQty + d, 0.0)
            && GetSysParamInt(PARAM_NEGATIVE_STOCK) == REFUSE_NEGATIVE_STOCK)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_ON_HAND);
        ChangeOnHandQty(theItem, d);
        PostQuietly(theItem);
        return;
    case TRN_TO_RECEIVE: {
        if (!IsChange(d))
            return;
        const bool theNotNegative =
            GetSysParamInt(PARAM_INTERFACE_QUANTITIES) == 0 && !BRClientContext::IsZQVClient();
        AddToCounter(theCounters.ToReceiveQty, d, theNotNegative ? "theItemP->GetToReceiveQty() >= 0.0" : nullptr);
        if (IsItemWritten(prmDeleting, false))
            PostQuietly(theItem);
        return;
    }
    case TRN_RECEIPT:
        if (theRecord.POLineItemID.IsNull() || !IsChange(d))
            return;
        AddToCounter(theCounters.OnHandQty, d, nullptr);
        PostQuietly(theItem);
        return;
    case TRN_TO_DELIVER:
        ChangeDemandCounters(theItem, theChange, &BRItemStruct::ToDeliverQty);
        if (IsItemWritten(prmDeleting, false))
            PostQuietly(theItem);
        return;
    case TRN_DELIVERY:
        if (theRecord.COLineItemID.IsNull() || !IsChange(d))
            return;
        ChangeOnHandQty(theItem, -d);
        PostQuietly(theItem);
        return;
    case TRN_TO_CONSUME:
        if (IsItemChanged(prmDeleting)) {
            MoveDemandToNewItem(theItem);
            return;
        }
        ChangeDemandCounters(theItem, theChange, &BRItemStruct::ToConsumeQty);
        if (IsItemWritten(prmDeleting, true))
            PostQuietly(theItem);
        return;
    case TRN_CONSUMPTION:
        if (theRecord.MOID.IsNull() || !IsChange(d))
            return;
        ChangeOnHandQty(theItem, -d);
        PostQuietly(theItem);
        return;
    case TRN_TO_PRODUCE:
        if (IsItemChanged(prmDeleting)) {
            MoveSupplyToNewItem(theItem);
            return;
        }
        if (!IsChange(d))
            return;
        AddToCounter(theCounters.ToProduceQty, d, "theItemP->GetToProduceQty() >= 0.0");
        if (IsItemWritten(prmDeleting, true))
            PostQuietly(theItem);
        return;
    case TRN_PRODUCTION:
        if (theRecord.MOID.IsNull() || !IsChange(d))
            return;
        ChangeOnHandQty(theItem, d);
        PostQuietly(theItem);
        return;
    default:
        return;
    }
}

void BRTransaction::ChangeOnHandQty(BRItem& prmItem, double prmChange)
{
    AddToCounter(prmItem.Record().OnHandQty, prmChange, nullptr);
}

void BRTransaction::ChangeDemandCounters(BRItem& prmItem, const QtyChange& prmChange,
                                         double BRItemStruct::*prmCounter)
{
    if (!IsChange(prmChange.itsQty) && !IsChange(prmChange.itsInvFirmAllocQty)
        && !IsChange(prmChange.itsInvTempAllocQty))
        return;
    BRItemStruct& theCounters = prmItem.Record();
    AddToCounter(theCounters.*prmCounter, prmChange.itsQty,
                 prmCounter == &BRItemStruct::ToDeliverQty ? "theItemP->GetToDeliverQty() >= 0.0"
                                                           : "theItemP->GetToConsumeQty() >= 0.0");
    AddToCounter(theCounters.FirmAllocationQty, prmChange.itsInvFirmAllocQty,
                 "theItemP->GetFirmAllocationQty() >= 0.0");
    AddToCounter(theCounters.TempAllocationQty, prmChange.itsInvTempAllocQty,
                 "theItemP->GetTempAllocationQty() >= 0.0");
}

// A planned consumption moved to another item takes its quantities along.
void BRTransaction::MoveDemandToNewItem(BRItem& prmItem)
{
    const BRTransactionStruct& theRecord = Current();
    if (!IsChange(theRecord.Qty) && !IsChange(theRecord.InvFirmAllocQty) && !IsChange(theRecord.InvTempAllocQty))
        return;
    BRItemStruct& theNew = prmItem.Record();
    AddToCounter(theNew.FirmAllocationQty, theRecord.InvFirmAllocQty, "theItemP->GetFirmAllocationQty() >= 0.0");
    AddToCounter(theNew.TempAllocationQty, theRecord.InvTempAllocQty, "theItemP->GetTempAllocationQty() >= 0.0");
    AddToCounter(theNew.ToConsumeQty, theRecord.Qty, "theItemP->GetToConsumeQty() >= 0.0");
    PostQuietly(prmItem);
    const BRTransactionStruct& theSaved = *Saved();
    const MCEnvelope<BRItem> theOldE = BRItem::GetByID(theSaved.ItemID, GetDBConnect());
    if (theOldE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    BRItemStruct& theOld = theOldE->Record();
    AddToCounter(theOld.FirmAllocationQty, -theSaved.InvFirmAllocQty, "oldItemE->GetFirmAllocationQty() >= 0.0");
    AddToCounter(theOld.TempAllocationQty, -theSaved.InvTempAllocQty, "oldItemE->GetTempAllocationQty() >= 0.0");
    AddToCounter(theOld.ToConsumeQty, -theSaved.Qty, "oldItemE->GetToConsumeQty() >= 0.0");
    PostQuietly(*theOldE.GetPtr());
}

// A planned production moved to another item takes its quantity along.
void BRTransaction::MoveSupplyToNewItem(BRItem& prmItem)
{
    if (!IsChange(Current().Qty))
        return;
    AddToCounter(prmItem.Record().ToProduceQty, Current().Qty, "theItemP->GetToProduceQty() >= 0.0");
    PostQuietly(prmItem);
    const BRTransactionStruct& theSaved = *Saved();
    const MCEnvelope<BRItem> theOldE = BRItem::GetByID(theSaved.ItemID, GetDBConnect());
    if (theOldE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    AddToCounter(theOldE->Record().ToProduceQty, -theSaved.Qty, "oldItemE->GetToProduceQty() >= 0.0");
    PostQuietly(*theOldE.GetPtr());
}
