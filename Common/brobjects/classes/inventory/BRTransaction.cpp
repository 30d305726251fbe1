/*
 * Maps the transaction record to its table columns, resets the state a post depends on, and
 * describes a transaction for the object log and for error hints. The item is held in one cached
 * envelope that a writer can fill in advance; Item and SetErrorHint compare its ID with ItemID
 * before using it and reload it on a mismatch. Both descriptions print the quantity with the
 * number of decimals that the tolerance resolves.
 */
#include "BRTransaction.h"

#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRItem.h"
#include "BRObjectTypeRegistrar.h"
#include "BRUOM.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "MessageLib.h"
#include "SQLNullIndicator.h"

#include <cmath>
#include <cstdio>

namespace {
const auto theBRTransactionRegistrar = BRObjectTypeRegistrar::Of<BRTransaction>(BRTransaction::MSG_TYPE_NAME);

// The MOStepID and MOID rows share this note, as the POLineItemID and PurchaseRcmID rows share the
// next, so the wording of each pair stays the same.
constexpr const char* MO_STEP_TYPES = "PRODUCTION, TO_PRODUCE, CONSUMPTION, TO_CONSUME";
constexpr const char* RECEIPT_TYPES = "RECEIPT, TO_RECEIVE";

// The object log names each type by the text of its message; the planned
// consumption has a text of its own, apart from the run of the others.
constexpr int theTypeMessages[] = {205052, 205053, 205054, 205055, 205056, 205063, 205058, 205059, 205060};

// As many decimals as the tolerance resolves: 6 for 1e-06.
int ToleranceDecimals()
{
    const double theTolerance = MCDouble::GetTolerance();
    // Zero and negative values have no logarithm, and a tolerance above 1.0 would give a negative
    // precision, which printf treats as none given and prints six decimals.
    if (theTolerance <= 0.0 || theTolerance >= 1.0)
        return 0;
    // Rounded, not truncated, since a logarithm that comes out a hair under 6 would otherwise give
    // 5 decimals for 1e-06.
    return static_cast<int>(std::lround(-std::log10(theTolerance)));
}

} // namespace

// Rows marked NO_COLUMN, ConvertUOM and RemainingQty, bind to the transaction object instead of
// its record: clients can give them, but the table does not hold them.
const BRColumns<BRTransaction> BRTransaction::COLUMNS = {
    {"TransactionID", &BRTransactionStruct::TransactionID, IDENTITY},
    {"ItemID", &BRTransactionStruct::ItemID, MANDATORY | References("Item", CASCADE_EXTERNAL.At(3))},
    {"UOMID", &BRTransactionStruct::UOMID,
     MANDATORY | References("UOM", Refuse(BRUOM::MSG_USED_BY_TRANSACTION).At(6))},
    {"MOStepID", &BRTransactionStruct::MOStepID,
     MANDATORY | FieldNote(MO_STEP_TYPES) | References("MOStep")},
    {"POLineItemID", &BRTransactionStruct::POLineItemID,
     MANDATORY | FieldNote(RECEIPT_TYPES) | References("POLineItem")},
    {"COLineItemID", &BRTransactionStruct::COLineItemID,
     MANDATORY | FieldNote("DELIVERY, TO_DELIVER") | References("COLineItem")},
    {"PurchaseRcmID", &BRTransactionStruct::PurchaseRcmID,
     MANDATORY | FieldNote(RECEIPT_TYPES) | References("PurchaseRcm")},
    {"MOID", &BRTransactionStruct::MOID, MANDATORY | FieldNote(MO_STEP_TYPES) | References("MO")},
    {"Reference", &BRTransactionStruct::Reference},
    {"SourceRefCode", &BRTransactionStruct::SourceRefCode},
    {"ConvertUOM", &BRTransaction::ConvertUOM, NO_COLUMN, Default(-1)},
    {"MulQtyUOM", &BRTransactionStruct::MulQtyUOM, QTY | Default(1.0)},
    {"Qty", &BRTransactionStruct::Qty,
     QTY | MANDATORY | FieldNote("> 0.0 IF TYPE IS NOT RECEIPT OR DELIVERY, ALL IF ADJUSTMENT")},
    {"RemainingQty", &BRTransaction::itsRemainingQty, NO_COLUMN, QTY | Default(-1.0)},
    {"InvFirmAllocQty", &BRTransactionStruct::InvFirmAllocQty, QTY},
    {"InvTempAllocQty", &BRTransactionStruct::InvTempAllocQty, QTY},
    {"OrgFirmAllocQty", &BRTransactionStruct::OrgFirmAllocQty, QTY | READ_ONLY},
    {"FirmAllocationQty", &BRTransactionStruct::FirmAllocationQty, QTY | READ_ONLY},
    {"TempAllocationQty", &BRTransactionStruct::TempAllocationQty, QTY | READ_ONLY},
    {"ConsumptionType", &BRTransactionStruct::ConsumptionType, VALUE_LIST | Default(-1)},
    {"TransactionDate", &BRTransactionStruct::TransactionDate, MANDATORY},
    {"PctRequired", &BRTransactionStruct::PctRequired},
    {"TransactionType", &BRTransactionStruct::TransactionType, MANDATORY | VALUE_LIST | Default(-1)},
    {"UserInfo", &BRTransactionStruct::UserInfo},
    {"CreationDate", &BRTransactionStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRTransactionStruct::ModificationDate},
    {"Note", &BRTransaction::Note, "NOTEID"},
    {"AlternateItem", &BRTransactionStruct::AlternateItem},
    {"LinkedSubAssembly", &BRTransactionStruct::LinkedSubAssembly, READ_ONLY},
};

void BRTransaction::InitAttributes()
{
    MCTRACE("BRTransaction::InitAttributes");
    BRRecordTemplate::InitAttributes();
    BRTransactionStruct& theRecord = Current();
    SQLSetNotNullIndicator(theRecord.ConsumptionType.itsIndicator);
    // At most 250 characters are copied, which keeps the last of the 251 bytes free for the
    // terminator.
    MCStrNCopy(theRecord.UserInfo, GetLoginUserName(), sizeof(theRecord.UserInfo) - 1);
    ResetNote();
    itsUnitConversion.Reset();
    // No remaining quantity is given yet. The mark is -1.0 because 0.0 is a real answer: a
    // forecast that is to keep nothing.
    itsRemainingQty = -1.0;
    itsReductionMode = 2;
    itsAllocationUpdate = false;
    itsRealizationUpdate = false;
}

// The cached item and itsRealizationUpdate are not carried here. The latter belongs to a post in
// progress, during which totals are changed in memory and written later.
void BRTransaction::CarryBeyondRecordInto(BRTransaction& prmClone) const
{
    prmClone.itsUnitConversion.ConvertUOM() = itsUnitConversion.ConvertUOM();
    prmClone.itsReductionMode = itsReductionMode;
    prmClone.itsRemainingQty = itsRemainingQty;
    prmClone.itsAllocationUpdate = itsAllocationUpdate;
}

void BRTransaction::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRTransaction::GetObjectInfoToLog");
    const std::int32_t theType = Current().TransactionType;
    // The type indexes theTypeMessages below, so a value outside 0 to 8, such as the -1 of a new
    // record, must not get through; prmText is then left as it was.
    if (theType < TRN_ADJUSTMENT || theType > TRN_PRODUCTION) {
        MCDEFAULTASSERT();
        return;
    }
    // A number too long for the buffer is cut to 63 characters by snprintf.
    char theQty[64];
    std::snprintf(theQty, sizeof(theQty), "%.*lf", ToleranceDecimals(), Current().Qty);
    prmText = theQty;
    // The log does not load an item for its own sake; without one, the code and its separator are
    // both left out.
    if (!Current().ItemID.IsNull() && !itsItemE.IsNull()) {
        prmText += " | ";
        prmText += itsItemE->Record().Code;
    }
    prmText += " | ";
    // The table follows the order of the type codes: 5, to consume, gives 205063, and 6,
    // consumption, gives 205058. A new type code needs its entry at the matching position.
    prmText += MessageLib::DefaultText(theTypeMessages[theType]);
}

// Gives false for a type that is not set yet: -1 is odd like the forecast codes, but it is not one
// of them.
bool BRTransaction::IsForecastedType() const
{
    const std::int32_t theType = Current().TransactionType;
    return theType == TRN_TO_RECEIVE || theType == TRN_TO_DELIVER || theType == TRN_TO_CONSUME
           || theType == TRN_TO_PRODUCE;
}

void BRTransaction::SetInvFirmAllocQty(double prmQty)
{
    // Only the record changes here; the counters of the item follow when the post runs
    // ChangeItemQty, which compares with the last posted values.
    Current().InvFirmAllocQty = MCDouble(prmQty);
}

// The item is not checked against ItemID at this point. A wrong one does no lasting harm to Item,
// which compares the IDs and loads the right one.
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
    // ItemID names no item, and the dereference below needs one.
    if (itsItemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return *itsItemE.GetPtr();
}

void BRTransaction::SetErrorHint()
{
    MCTRACE("BRTransaction::SetErrorHint");
    // Leaving before the lookup also spares this client the load of the item.
    if (BRClientContext::IsZQVClient())
        return;
    const char* theCodeP = "";
    // The same test as in Item, but a missing item does not throw: the hint accompanies another
    // error and is still built, with an empty code.
    if (itsItemE.IsNull() || !(itsItemE->GetID() == Current().ItemID))
        itsItemE = BRItem::GetByID(Current().ItemID, GetDBConnect());
    if (!itsItemE.IsNull())
        theCodeP = itsItemE->Record().Code;
    const std::time_t theDate = Current().TransactionDate;
    // The range is tested at the full width of time_t, before the cast narrows the value to 32
    // bits; a date outside it is shown as empty text.
    const char* theDateP = theDate >= MCDateTime::MinValue.Value() && theDate <= MCDateTime::MaxValue.Value()
                               ? MCDateTime(static_cast<std::int32_t>(theDate)).Format("%Y/%m/%d %H:%M:%S")
                               : "";
    FormatErrorHint(MSG_TYPE_NAME, "%s : %.*lf : %s", theCodeP, ToleranceDecimals(), Current().Qty, theDateP);
}
