#include "BRBOMItem.h"

#include "BRClientContext.h"
#include "BRCascadeDelete.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BROperationBlock.h"
#include "BRProcess.h"
#include "MCOREdebug.h"

#include "MCOREstring.h"

namespace {
const auto theBRBOMItemRegistrar = BRObjectTypeRegistrar::Of<BRBOMItem>();
} // namespace

const BRColumns<BRBOMItem> BRBOMItem::COLUMNS = {
    {"BOMItemID", &BRBOMItem::itsBOMItemID, "BOMITEMID", IDENTITY},
    {"ConvertUOM", &BRBOMItem::itsConvertUOM, NO_COLUMN, Default(-1)},
    {"MulQtyUOM", &BRBOMItem::itsMulQtyUOM, "MULQTYUOM", QTY | Default(1.0)},
    {"Qty", &BRBOMItem::itsQty, "QTY", QTY | FieldNote("> 0")},
    {"EffecStartDate", &BRBOMItem::itsEffecStartDate, "EFFECSTARTDATE", FieldNote("<= EffectEndDate")},
    {"EffecEndDate", &BRBOMItem::itsEffecEndDate, "EFFECENDDATE", FieldNote(">= EffectStartDate")},
    {"PctRequired", &BRBOMItem::itsPctRequired, "PCTREQUIRED",
     FieldNote(">= 1 and <= 100. Must be 100 for a Production")},
    {"BOMItemType", &BRBOMItem::itsBOMItemType, "BOMITEMTYPE", VALUE_LIST},
    {"ConsumptionType", &BRBOMItem::itsConsumptionType, "CONSUMPTIONTYPE", VALUE_LIST},
    {"MultipleItems", &BRBOMItem::itsMultipleItems, "MULTIPLEITEMS"},
    {"AltSelType", &BRBOMItem::itsAltSelType, "ALTSELTYPE", VALUE_LIST},
    // Filled by the block that holds the line; clients neither see nor copy it.
    {"OperationBlockID", &BRBOMItem::itsOperationBlockID, "OPERATIONBLOCKID",
     HIDDEN | PARENT_REFERENCE | MANDATORY | Default(0)},
    {"UOMID", &BRBOMItem::itsUOMID, "UOMID", MANDATORY | References("UOM")},
    {"ItemID", &BRBOMItem::itsItemID, "ITEMID", MANDATORY | References("Item")},
    {BRBOMItem::BOM_ALT_ITEM_LIST, &BRBOMItem::itsBOMAltItemList, NO_COLUMN},
};

// An alternate that outlives its line, held or removed, no longer names it as its owner.
BRBOMItem::~BRBOMItem()
{
    for (const auto* theListP : {&itsBOMAltItemList.Elements(), &itsBOMAltItemList.GetDeletedElements()}) {
        for (const MCEnvelope<BRAPIObj>& theElementE : *theListP) {
            const MCEnvelope<BRBOMAltItem> theAlternateE(theElementE);
            if (!theAlternateE.IsNull() && theAlternateE->GetOwnerLine() == this)
                theAlternateE->SetBOMItem(nullptr);
        }
    }
}

void BRBOMItem::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRBOMItem::OnReadVector");
    // The field map names its vectors in upper case.
    if (MCStrICmp(prmVectorNameP, BOM_ALT_ITEM_LIST) != 0 || GetID().IsNull() || BRClientContext::IsZQVClient()
        || !itsBOMAltItemList.Elements().empty())
        return;
    BRIterator<BRBOMAltItem> theAlternates(GetDBConnect());
    theAlternates.itsCondition = DBCondition("M_BOMALTITEM.BOMITEMID");
    theAlternates.itsCondition.EqualID(GetID());
    while (theAlternates.Next()) {
        const MCEnvelope<BRBOMAltItem> theAlternateE = *theAlternates;
        theAlternateE->SetBOMItem(this);
        itsBOMAltItemList.AppendLoadedElement(theAlternateE);
    }
}

// A block found by its ID is not remembered: only the block that holds the
// line keeps the line from outliving it.
MCEnvelope<BROperationBlock> BRBOMItem::GetOperationBlock()
{
    MCTRACE("BRBOMItem::GetOperationBlock");
    if (itsOperationBlockP != nullptr)
        return MCEnvelope<BROperationBlock>(itsOperationBlockP);
    return BROperationBlock::GetByID(itsOperationBlockID, GetDBConnect());
}

MCEnvelope<BRProcess> BRBOMItem::GetProcess()
{
    MCTRACE("BRBOMItem::GetProcess");
    const MCEnvelope<BROperationBlock> theBlockE = GetOperationBlock();
    return theBlockE.IsNull() ? MCEnvelope<BRProcess>() : theBlockE->GetProcess();
}

void BRBOMItem::DeleteAllBOMAltItem()
{
    MCTRACE("BRBOMItem::DeleteAllBOMAltItem()");
    DeleteChildren<BRBOMAltItem>(*this, "M_BOMALTITEM.BOMITEMID", BRCascade::EXTERNAL);
}
