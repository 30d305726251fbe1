#include "BRCOLineItem.h"

#include "BRClientContext.h"
#include "BRCOHeader.h"
#include "BRCrossRefCust.h"
#include "BRErrorHintScope.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "BRTransaction.h"
#include "HeldObject.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <algorithm>
#include <cmath>

namespace {
const auto theBRCOLineItemRegistrar = BRObjectTypeRegistrar::Of<BRCOLineItem>(BRCOLineItem::MSG_OBJECT_TYPE);

// The automatic line numbers of the process: the header whose line was
// numbered last and the number it got; 0 asks the header again.
SQLNullableLong theLastNumberedCOHeader{INV_ID};
std::int32_t theLastCOLineNumber = 0;

constexpr std::int32_t CO_ITEM_BOUGHT = 1;
constexpr std::int32_t CO_DELIVERY_WARN_ONLY = 1;

// MOStatus values under which the line's item may still change.
bool AllowsCOItemChange(std::int32_t prmMOStatus)
{
    return prmMOStatus == 0 || prmMOStatus == 2 || prmMOStatus == 3 || prmMOStatus == BRMO::STATUS_FROM_RCM;
}
} // namespace

BRCOLineItem::BRCOLineItem()
{
    MCTRACE("BRCOLineItem::BRCOLineItem");
    InitAttributes();
}

BRCOLineItem::~BRCOLineItem() = default;

const BRColumns<BRCOLineItem> BRCOLineItem::COLUMNS = {
    {"COLineItemID", &BRCOLineItemStruct::COLineItemID, "COLINEITEMID", IDENTITY},
    {"COHeaderID", &BRCOLineItemStruct::COHeaderID, "COHEADERID", References("COHeader")},
    {"ItemID", &BRCOLineItemStruct::ItemID, "ITEMID", References("Item")},
    {"UOMID", &BRCOLineItemStruct::UOMID, "UOMID", References("UOM")},
    {"LineNumber", &BRCOLineItemStruct::LineNumber, "LINENUMBER"},
    {"ConvertUOM", &BRCOLineItem::itsConvertUOM, NO_COLUMN},
    {"MulQtyUOM", &BRCOLineItemStruct::MulQtyUOM, "MULQTYUOM", QTY},
    {"TotalQty", &BRCOLineItemStruct::TotalQty, "TOTALQTY", QTY},
    {"DeliveredQty", &BRCOLineItemStruct::DeliveredQty, "DELIVEREDQTY", QTY},
    {"ToDeliverQty", &BRCOLineItemStruct::ToDeliverQty, "TODELIVERQTY", QTY | Default(0.0)},
    {"RequestedDate", &BRCOLineItemStruct::RequestedDate, "REQUESTEDDATE"},
    {"ConfirmedDate", &BRCOLineItemStruct::ConfirmedDate, "CONFIRMEDDATE"},
    {"StatusDate", &BRCOLineItemStruct::StatusDate, "STATUSDATE"},
    {"COLineItemStatus", &BRCOLineItemStruct::COLineItemStatus, "COLINEITEMSTATUS", VALUE_LIST},
    {"SalesPrice", &BRCOLineItemStruct::SalesPrice, "SALESPRICE", QTY},
    {"Priority", &BRCOLineItemStruct::Priority, "PRIORITY"},
    {"MTO", &BRCOLineItemStruct::MTO, "MTO", BOOL},
    {"CreationDate", &BRCOLineItemStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRCOLineItemStruct::ModificationDate, "MODIFICATIONDATE"},
    {"MOID", &BRCOLineItemStruct::MOID, "MOID", READ_ONLY},
    {"Flag", &BRCOLineItemStruct::Flag, "FLAG", BOOL},
    {"Note", &BRCOLineItem::Note, "NOTEID"},
    {"Description", &BRCOLineItemStruct::Description, "DESCRIPTION"},
};

void BRCOLineItem::InitAttributes()
{
    MCTRACE("BRCOLineItem::InitAttributes");
    BRKeyedRecord::InitAttributes();
    ResetNote();
    itsConvertUOM = CONVERT_WHEN_SAVED_BY_CLIENT;
    itsQtyOrUnitGiven = 0;
    itsItemChanged = 0;
}

void BRCOLineItem::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll,
                                const MCEnvelope<BRAPIObj>& prmExistingE, bool prmNoVectors)
{
    MCTRACE("BRCOLineItem::GenericClone()");
    BRKeyedRecord::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
    if (!prmCopyAll || !prmNoVectors || prmOutE.IsNull())
        return;
    auto& theClone = static_cast<BRCOLineItem&>(*prmOutE.GetPtr());
    CarryNoteInto(theClone);
    theClone.itsConvertUOM = itsConvertUOM;
}

bool BRCOLineItem::SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP)
{
    if (!BRNotedRecord::SetBRFieldValue(prmEntry, prmValueP))
        return false;
    const void* theMemberP = prmEntry.GetLocalValueBufP();
    if (theMemberP == &Record().TotalQty || theMemberP == &Record().UOMID)
        itsQtyOrUnitGiven = 1;
    return true;
}

void BRCOLineItem::SetHeader(const MCEnvelope<BRCOHeader>& prmHeaderE)
{
    itsHeaderE = prmHeaderE;
}

// A held header or item that the record no longer names is read again.
BRCOHeader& BRCOLineItem::Header()
{
    return HeldObjectNamed(*this, itsHeaderE, Record().COHeaderID);
}

BRItem& BRCOLineItem::Item()
{
    return HeldObjectNamed(*this, itsItemE, Record().ItemID);
}

MCEnvelope<BRMO> BRCOLineItem::LoadMO()
{
    MCEnvelope<BRMO> theMOE = BRMO::GetByID(Record().MOID, GetDBConnect());
    if (theMOE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return theMOE;
}

// A line whose header is missing is refused by its own rule (100013), not by
// its hint.
MCString BRCOLineItem::HeaderCode()
{
    return GetObjectCode(BRCOHeader::OBJECT_NAME, Record().COHeaderID, GetDBConnect());
}

// Client posts.

void BRCOLineItem::ExternalPostValidation()
{
    MCTRACE("BRCOLineItem::ExternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRCOLineItemStruct* theSavedP = Saved();
    if (theSavedP == nullptr)
        return;
    if (IsChangedQty(Record().DeliveredQty, theSavedP->DeliveredQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DELIVERED_CHANGED);
    if (Record().COLineItemStatus != theSavedP->COLineItemStatus)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_CHANGED);
}

// Every post.

void BRCOLineItem::InternalPostValidation()
{
    MCTRACE("BRCOLineItem::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    itsItemChanged = 0;
    if (const BRCOLineItemStruct* theSavedP = Saved())
        ValidateSavedChange(*theSavedP);
    ValidateReferences();
    AssignLineNumber();
    ValidateQuantities();
    ValidateItem();
    if (Record().COLineItemStatus < 0 || Record().COLineItemStatus > 2)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_RANGE);
    if (GetSysParamInt(PARAM_CROSS_REFERENCES) == 2)
        ValidateCrossReference();
    ValidateDeliveryTolerance();
}

void BRCOLineItem::ValidateSavedChange(const BRCOLineItemStruct& prmSaved)
{
    const BRCOLineItemStruct& theRecord = Record();
    RefuseChangedID();
    if (!(theRecord.ItemID == prmSaved.ItemID) && !CanChangeItem())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ITEM_CHANGED);
    if (!(theRecord.MOID == prmSaved.MOID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_CHANGED);
    if (theRecord.StatusDate != prmSaved.StatusDate)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_DATE_CHANGED);
}

bool BRCOLineItem::CanChangeItem()
{
    MCTRACE("BRCOLineItem::CanChangeItem");
    bool theAllowed = Record().COLineItemStatus == 0;
    if (theAllowed && Record().MTO != 0)
        theAllowed = AllowsCOItemChange(LoadMO()->Record().MOStatus);
    itsItemChanged = theAllowed ? 1 : 0;
    return theAllowed;
}

void BRCOLineItem::ValidateReferences()
{
    const BRCOLineItemStruct& theRecord = Record();
    if (!IDExist(BRCOHeader::TABLE_NAME, "M_COHEADER.COHEADERID", theRecord.COHeaderID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_HEADER);
    if (!IDExist("M_UOM", "M_UOM.UOMID", theRecord.UOMID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_UOM);
    if (!IDExist("M_ITEM", "M_ITEM.ITEMID", theRecord.ItemID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_ITEM);
}

// A given number must be free in the header, and the next automatic number is
// then asked of the header again. An automatic number follows the last one
// handed out for the same header, unless another line holds it already.
void BRCOLineItem::AssignLineNumber()
{
    BRCOLineItemStruct& theRecord = Record();
    if (theRecord.LineNumber > 0) {
        if (IsNumberOfAnotherLine(theRecord.LineNumber))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINE_NUMBER_USED);
        theLastNumberedCOHeader = theRecord.COHeaderID;
        theLastCOLineNumber = 0;
        return;
    }
    std::int32_t theNumber = 0;
    if (theLastNumberedCOHeader == theRecord.COHeaderID && theLastCOLineNumber != 0
        && !IsNumberOfAnotherLine(theLastCOLineNumber + 1))
        theNumber = theLastCOLineNumber + 1;
    if (theNumber == 0)
        theNumber = Header().GetNewLineNumber();
    theRecord.LineNumber = theNumber;
    theLastNumberedCOHeader = theRecord.COHeaderID;
    theLastCOLineNumber = theNumber;
}

bool BRCOLineItem::IsNumberOfAnotherLine(std::int32_t prmNumber)
{
    const BRCOLineItemStruct* theSavedP = Saved();
    BRIterator<BRCOLineItem> theLines(GetDBConnect());
    theLines.itsCondition = DBCondition("M_COLINEITEM.COHEADERID").EqualID(Record().COHeaderID);
    theLines.itsCondition.And(DBCondition("M_COLINEITEM.LINENUMBER").EqualLong(prmNumber));
    while (theLines.Next()) {
        const MCEnvelope<BRCOLineItem> theLineE = *theLines;
        if (theLineE.GetPtr() == this)
            continue;
        if (theSavedP == nullptr || !(theLineE->GetID() == theSavedP->COLineItemID))
            return true;
    }
    return false;
}

void BRCOLineItem::ValidateQuantities()
{
    const BRCOLineItemStruct& theRecord = Record();
    const double theTolerance = QtyTolerance();
    if (theRecord.LineNumber < 1 || theRecord.LineNumber > LAST_LINE_NUMBER)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINE_NUMBER_RANGE, LAST_LINE_NUMBER);
    if (theRecord.TotalQty < theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOTAL_NOT_POSITIVE);
    if (IsChangedQty(theRecord.ToDeliverQty, BRCOLineItemStruct::UNSET_TO_DELIVER)
        && theRecord.ToDeliverQty < -theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TO_DELIVER_NEGATIVE);
    const BRCOLineItemStruct* theSavedP = Saved();
    if (theSavedP != nullptr && IsChangedQty(theRecord.TotalQty, theSavedP->TotalQty)
        && theSavedP->DeliveredQty - theRecord.TotalQty > theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOTAL_BELOW_DELIVERED);
}

void BRCOLineItem::ValidateItem()
{
    const BRCOLineItemStruct& theRecord = Record();
    BRItem& theItem = Item();
    if (!theItem.IsValidUOM(theRecord.UOMID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_UOM_NOT_OF_ITEM, theItem.Record().Code);
    if (theRecord.MTO == 0)
        return;
    if (theItem.Record().ItemType == CO_ITEM_BOUGHT)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MTO_BOUGHT_ITEM);
    if (theItem.Record().ProcessID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MTO_NO_PROCESS);
    const BRCOLineItemStruct* theSavedP = Saved();
    if (theSavedP != nullptr && theSavedP->MTO != 0 && IsChangedQty(theRecord.TotalQty, theSavedP->TotalQty)
        && LoadMO()->IsCompleted())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_COMPLETED);
}

// A customer without cross references orders any item.
void BRCOLineItem::ValidateCrossReference()
{
    const DBCondition theCustomer =
        DBCondition("M_CROSSREFCUST.CUSTOMERID").EqualID(Header().Record().CustomerID);
    BRIterator<BRCrossRefCust> theAny(GetDBConnect());
    theAny.itsCondition = theCustomer;
    if (!theAny.Next())
        return;
    BRIterator<BRCrossRefCust> theOfItem(GetDBConnect());
    theOfItem.itsCondition = theCustomer;
    theOfItem.itsCondition.And(DBCondition("M_CROSSREFCUST.ITEMID").EqualID(Record().ItemID));
    if (!theOfItem.Next())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_CROSS_REFERENCE);
}

// The delivered quantity lies within the fraction of parameter 113 around
// what was to deliver, or around the total when it grew beyond that. A new
// line has nothing to deliver yet: its total is the base.
void BRCOLineItem::ValidateDeliveryTolerance()
{
    const BRCOLineItemStruct& theRecord = Record();
    const int theCheck = GetSysParamInt(PARAM_DELIVERY_CHECK);
    if (IsZeroQty(theRecord.DeliveredQty) || theCheck == 0)
        return;
    const double theTolerance = QtyTolerance();
    const double theFraction = MCDouble(GetSysParamDouble(PARAM_DELIVERY_TOLERANCE));
    const BRCOLineItemStruct* theSavedP = Saved();
    double theBase = theRecord.TotalQty;
    if (theSavedP != nullptr && theRecord.TotalQty - theSavedP->ToDeliverQty <= theTolerance)
        theBase = theSavedP->ToDeliverQty;
    const double theMargin = MCDouble(theFraction * theBase);
    const double theUpper = MCDouble(theBase + theMargin);
    const double theLower = MCDouble(theBase - theMargin);
    if (theRecord.DeliveredQty - theUpper <= theTolerance && theLower - theRecord.DeliveredQty <= theTolerance)
        return;
    if (theCheck == CO_DELIVERY_WARN_ONLY)
        LogWarning(MSG_DELIVERY_TOLERANCE);
    else
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DELIVERY_TOLERANCE);
}

void BRCOLineItem::BeforePost()
{
    MCTRACE("BRCOLineItem::BeforePost");
    BRCOLineItemStruct& theRecord = Record();
    if (theRecord.RequestedDate == 0)
        theRecord.RequestedDate = Header().Record().RequestedDate;
    ConvertToMainUnit();
    const BRCOLineItemStruct* theSavedP = Saved();
    // A changed total sets what is left to deliver before the status follows
    // it, so that the post that completes the line also ends its demand.
    if (!IsChangedQty(theRecord.ToDeliverQty, BRCOLineItemStruct::UNSET_TO_DELIVER)
        || (theSavedP != nullptr && IsChangedQty(theRecord.TotalQty, theSavedP->TotalQty))) {
        const double theOpen = theRecord.TotalQty - theRecord.DeliveredQty;
        theRecord.ToDeliverQty = theOpen < QtyTolerance() ? 0.0 : static_cast<double>(MCDouble(theOpen));
    }
    if (theSavedP == nullptr) {
        theRecord.COLineItemStatus = 0;
        theRecord.StatusDate = GetCurrentDate().Value();
        return;
    }
    DeriveStatus();
    if (!IsZeroQty(theRecord.DeliveredQty))
        TakeLatestDeliveryDate();
}

// A quantity read from the row is in the main unit already: a client's save
// converts only what the client gave since the last read or post.
void BRCOLineItem::ConvertToMainUnit()
{
    const bool theGivenByClient =
        itsConvertUOM == CONVERT_WHEN_SAVED_BY_CLIENT && IsSetByAPI() && itsQtyOrUnitGiven != 0;
    itsQtyOrUnitGiven = 0;
    if (itsConvertUOM != ALWAYS_CONVERT && !theGivenByClient)
        return;
    BRCOLineItemStruct& theRecord = Record();
    const BRCOLineItemStruct* theSavedP = Saved();
    if (theSavedP == nullptr || !(theSavedP->UOMID == theRecord.UOMID))
        theRecord.MulQtyUOM = Item().ConvertUOM(theRecord.UOMID);
    theRecord.TotalQty = MCDouble(MCDouble::Divide(theRecord.TotalQty, theRecord.MulQtyUOM));
    itsConvertUOM = NEVER_CONVERT;
}

void BRCOLineItem::DeriveStatus()
{
    BRCOLineItemStruct& theRecord = Record();
    if (IsZeroQty(theRecord.ToDeliverQty))
        theRecord.COLineItemStatus = 2;
    else
        theRecord.COLineItemStatus = IsZeroQty(theRecord.DeliveredQty) ? 0 : 1;
}

// The status date is the latest delivery's date when that is later; the
// header shows it too.
void BRCOLineItem::TakeLatestDeliveryDate()
{
    BRCOLineItemStruct& theRecord = Record();
    BRIterator<BRTransaction> theDeliveries(GetDBConnect());
    theDeliveries.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
    theDeliveries.itsCondition =
        DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(BRTransaction::TRN_DELIVERY);
    theDeliveries.itsCondition.And(DBCondition("M_TRANSACTION.COLINEITEMID").EqualID(GetID()));
    std::vector<SQLNullableLong> theIDs;
    while (theDeliveries.Next())
        theIDs.push_back((*theDeliveries)->GetID());
    for (const SQLNullableLong& theID : theIDs) {
        const MCEnvelope<BRTransaction> theDeliveryE = BRTransaction::GetByID(theID, GetDBConnect());
        if (theDeliveryE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        theRecord.StatusDate = std::max(theRecord.StatusDate, theDeliveryE->GetTransactionDate());
    }
    Header().Record().StatusDate = theRecord.StatusDate;
}

SQLNullableLong BRCOLineItem::GetToDeliverID()
{
    MCTRACE("BRCOLineItem::GetToDeliverID");
    BRIterator<BRTransaction> theDemands(GetDBConnect());
    theDemands.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
    theDemands.itsCondition =
        DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(BRTransaction::TRN_TO_DELIVER);
    theDemands.itsCondition.And(DBCondition("M_TRANSACTION.COLINEITEMID").EqualID(GetID()));
    if (!theDemands.Next())
        return SQLNullableLong(INV_ID);
    return (*theDemands)->GetID();
}

// Texts.

void BRCOLineItem::SetErrorHint()
{
    MCTRACE("BRCOLineItem::SetErrorHint()");
    if (BRClientContext::IsZQVClient())
        return;
    FormatErrorHint(MSG_OBJECT_TYPE, "%s-%d", HeaderCode().CStr(), Record().LineNumber);
}

void BRCOLineItem::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRCOLineItem::GetObjectInfoToLog");
    prmText = HeaderCode();
    AppendLogPart(prmText, GetObjectCode("Item", Record().ItemID, GetDBConnect()));
    AppendLogPart(prmText, Record().Description);
}

// Quantity counting.

void BRCOLineItem::CountDelivered(double prmChange)
{
    BRCOLineItemStruct& theRecord = Record();
    if (MCDouble::IsLess(theRecord.DeliveredQty + prmChange, 0.0))
        MCASSERTTEXT("theCOLineItemP->GetDeliveredQty() + curQty >= 0.0");
    theRecord.DeliveredQty = MCDouble(theRecord.DeliveredQty + prmChange);
}

void BRCOLineItem::CountToDeliver(double prmChange)
{
    BRCOLineItemStruct& theRecord = Record();
    if (MCDouble::IsLess(theRecord.ToDeliverQty + prmChange, 0.0))
        MCASSERTTEXT("theCOLineItemP->GetToDeliverQty() + curQty >= 0.0");
    theRecord.ToDeliverQty = MCDouble(theRecord.ToDeliverQty + prmChange);
}
