/*
 * Checks a customer-order line on each post and keeps its delivered and still-to-deliver
 * quantities. InternalPostValidation sets the order: changes against the saved record first, then
 * references, line number, quantities, item and status, and last the checks that depend on system
 * parameters. A made-to-order line leans on its MO, whose state decides whether the item or the
 * total may still change. The flag itsItemChanged is cleared at the start of each validation and
 * set by CanChangeItem.
 */
#include "BRCOLineItem.h"

#include "BRCOHeader.h"
#include "BRCrossRefCust.h"
#include "BRErrorHintScope.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "BRTransaction.h"
#include "BRUOM.h"
#include "HeldObject.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <algorithm>
#include <cmath>

namespace {
const auto theBRCOLineItemRegistrar = BRObjectTypeRegistrar::Of<BRCOLineItem>(BRCOLineItem::MSG_OBJECT_TYPE);

constexpr std::int32_t CO_ITEM_BOUGHT = 1;

// MOStatus values under which the line's item may still change.
bool AllowsCOItemChange(std::int32_t prmMOStatus)
{
    return prmMOStatus == MO_NOT_STARTED || prmMOStatus == MO_RELEASED || prmMOStatus == MO_SCHEDULED
           || prmMOStatus == MO_ON_HOLD;
}
} // namespace

BRCOLineItem::BRCOLineItem()
{
    MCTRACE("BRCOLineItem::BRCOLineItem");
    InitAttributes();
}

BRCOLineItem::~BRCOLineItem() = default;

const BRColumns<BRCOLineItem> BRCOLineItem::COLUMNS = {
    {"COLineItemID", &BRCOLineItemStruct::COLineItemID, IDENTITY},
    {"COHeaderID", &BRCOLineItemStruct::COHeaderID, References("COHeader")},
    {"ItemID", &BRCOLineItemStruct::ItemID, References("Item")},
    {"UOMID", &BRCOLineItemStruct::UOMID, References("UOM", Refuse(BRUOM::MSG_USED_BY_CO_LINE).At(2))},
    {"LineNumber", &BRCOLineItemStruct::LineNumber, NOT_COPIED},
    {"ConvertUOM", &BRCOLineItem::ConvertUOM, NO_COLUMN, Default(-1)},
    {"MulQtyUOM", &BRCOLineItemStruct::MulQtyUOM, QTY},
    {"TotalQty", &BRCOLineItemStruct::TotalQty, QTY},
    {"DeliveredQty", &BRCOLineItemStruct::DeliveredQty, QTY | NOT_COPIED},
    {"ToDeliverQty", &BRCOLineItemStruct::ToDeliverQty, QTY | Default(0.0)},
    {"RequestedDate", &BRCOLineItemStruct::RequestedDate},
    {"ConfirmedDate", &BRCOLineItemStruct::ConfirmedDate},
    {"StatusDate", &BRCOLineItemStruct::StatusDate, NOT_COPIED},
    {"COLineItemStatus", &BRCOLineItemStruct::COLineItemStatus, VALUE_LIST | NOT_COPIED},
    {"SalesPrice", &BRCOLineItemStruct::SalesPrice, QTY},
    {"Priority", &BRCOLineItemStruct::Priority},
    {"MTO", &BRCOLineItemStruct::MTO, BOOL},
    {"CreationDate", &BRCOLineItemStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRCOLineItemStruct::ModificationDate},
    {"MOID", &BRCOLineItemStruct::MOID, READ_ONLY | KeyTo("MO") | NOT_COPIED},
    {"Flag", &BRCOLineItemStruct::Flag, BOOL},
    {"Note", &BRCOLineItem::Note, "NOTEID"},
    {"Description", &BRCOLineItemStruct::Description},
};

void BRCOLineItem::InitAttributes()
{
    MCTRACE("BRCOLineItem::InitAttributes");
    BROrderLine::InitAttributes();
    itsItemChanged = 0;
}

MCEnvelope<BRMO> BRCOLineItem::LoadMO()
{
    // Callers can use the result without a null test, since a missing MO ends in an error here.
    MCEnvelope<BRMO> theMOE = BRMO::GetByID(Record().MOID, GetDBConnect());
    if (theMOE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return theMOE;
}

// Every post.

void BRCOLineItem::InternalPostValidation()
{
    MCTRACE("BRCOLineItem::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    // Cleared first because the checks call CanChangeItem only when a saved line's item differs;
    // otherwise the answer from an earlier post of the same object would remain.
    itsItemChanged = 0;
    if (const BRCOLineItemStruct* theSavedP = Saved())
        ValidateSavedChange(*theSavedP);
    ValidateReferences();
    NumberLine();
    ValidateQuantities();
    ValidateItem();
    if (Record().COLineItemStatus < 0 || Record().COLineItemStatus > 2)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_RANGE);
    if (GetSysParamInt(SysParamNumber("MOD_CrossRefBinding")) == 2)
        ValidateCrossReference(MSG_NO_CROSS_REFERENCE);
    ValidateDoneTolerance(SysParamNumber("MOD_CODeliveryCheck"), SysParamNumber("MOD_CODeliveryTolerance"), MSG_DELIVERY_TOLERANCE);
}

void BRCOLineItem::ValidateSavedChange(const BRCOLineItemStruct& prmSaved)
{
    const BRCOLineItemStruct& theRecord = Record();
    RefuseChangedID();
    if (!(theRecord.ItemID == prmSaved.ItemID) && !CanChangeItem())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ITEM_CHANGED);
    // Once this refusal is passed, the MO that ValidateItem may load later is the one the saved
    // line names.
    if (!(theRecord.MOID == prmSaved.MOID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_CHANGED);
    if (theRecord.StatusDate != prmSaved.StatusDate)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_DATE_CHANGED);
}

bool BRCOLineItem::CanChangeItem()
{
    MCTRACE("BRCOLineItem::CanChangeItem");
    // The line must be in status 0, and the MO of a made-to-order line must allow the change too.
    // The MO is not loaded when the line's own status has already refused.
    bool theAllowed = Record().COLineItemStatus == 0;
    if (theAllowed && Record().MTO != 0)
        theAllowed = AllowsCOItemChange(LoadMO()->Record().MOStatus);
    // The flag holds the answer, not a comparison: a call with an unchanged item sets it as well.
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

void BRCOLineItem::ValidateQuantities()
{
    const BRCOLineItemStruct& theRecord = Record();
    const double theTolerance = QtyTolerance();
    // Zero is refused along with negative totals: at a tolerance of 0.001, a total of 0.0005 fails
    // and 0.002 passes.
    if (theRecord.TotalQty < theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOTAL_NOT_POSITIVE);
    // The unset marker is let through whatever its sign. A small remainder passes too: at a
    // tolerance of 0.001, -0.0005 is accepted and -0.002 refused.
    if (IsChangedQty(theRecord.ToDeliverQty, BRCOLineItemStruct::UNSET_TO_DELIVER)
        && theRecord.ToDeliverQty < -theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TO_DELIVER_NEGATIVE);
    // The new total is held against the delivered quantity as saved: with 10 delivered, lowering
    // the total from 12 to 8 is refused when the tolerance is below 2. An unchanged total passes
    // without this comparison.
    const BRCOLineItemStruct* theSavedP = Saved();
    if (theSavedP != nullptr && IsChangedQty(theRecord.TotalQty, theSavedP->TotalQty)
        && theSavedP->DeliveredQty - theRecord.TotalQty > theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOTAL_BELOW_DELIVERED);
}

void BRCOLineItem::ValidateItem()
{
    const BRCOLineItemStruct& theRecord = Record();
    ValidateUnit();
    if (theRecord.MTO == 0)
        return;
    BRItem& theItem = Item();
    if (theItem.Record().ItemType == CO_ITEM_BOUGHT)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MTO_BOUGHT_ITEM);
    if (theItem.Record().ProcessID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MTO_NO_PROCESS);
    // The MO is loaded last, once the line is known to have been made to order before and its
    // total to have changed. A line newly marked MTO is therefore not asked for an MO here.
    const BRCOLineItemStruct* theSavedP = Saved();
    if (theSavedP != nullptr && theSavedP->MTO != 0 && IsChangedQty(theRecord.TotalQty, theSavedP->TotalQty)
        && LoadMO()->IsCompleted())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_COMPLETED);
}

// Texts.

void BRCOLineItem::SetErrorHint()
{
    MCTRACE("BRCOLineItem::SetErrorHint()");
    // A line names its order: one without an order is refused here already,
    // in every context, though the interface client's errors go without the hint.
    FormatErrorHint(MSG_OBJECT_TYPE, "%s-%d", Header().Record().Code, Record().LineNumber);
}
// Quantity counting.

void BRCOLineItem::CountDelivered(double prmChange)
{
    // The change is signed: 5 delivered and a change of -2 leave 3, while -6 would give -1 and
    // trips the assertion. Nothing is posted here; the sum is set in the record alone.
    BRCOLineItemStruct& theRecord = Record();
    if (MCDouble::IsLess(theRecord.DeliveredQty + prmChange, 0.0))
        MCASSERTTEXT("theCOLineItemP->GetDeliveredQty() + curQty >= 0.0");
    theRecord.DeliveredQty = MCDouble(theRecord.DeliveredQty + prmChange);
}

void BRCOLineItem::CountToDeliver(double prmChange)
{
    // Neither counting method adjusts the other's quantity, so moving an amount from to-deliver to
    // delivered takes two calls with opposite signs.
    BRCOLineItemStruct& theRecord = Record();
    if (MCDouble::IsLess(theRecord.ToDeliverQty + prmChange, 0.0))
        MCASSERTTEXT("theCOLineItemP->GetToDeliverQty() + curQty >= 0.0");
    theRecord.ToDeliverQty = MCDouble(theRecord.ToDeliverQty + prmChange);
}
