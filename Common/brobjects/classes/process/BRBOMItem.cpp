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
const BRObjectTypeRegistrar theRegistrar(BRBOMItem::OBJECT_NAME, &BRBOMItem::Create, BRBOMItem::TABLE_NAME, 0, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "BOMItemID", .itsColumn = "M_BOMITEM.BOMITEMID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_INT, .itsName = "ConvertUOM", .itsIntDefault = -1},
    {.itsType = BRField::BR_QTY, .itsName = "MulQtyUOM", .itsColumn = "M_BOMITEM.MULQTYUOM", .itsDoubleDefault = 1.0},
    {.itsType = BRField::BR_QTY, .itsName = "Qty", .itsColumn = "M_BOMITEM.QTY", .itsNote = "> 0"},
    {.itsType = BRField::BR_DATETIME, .itsName = "EffecStartDate", .itsColumn = "M_BOMITEM.EFFECSTARTDATE",
     .itsNote = "<= EffectEndDate"},
    {.itsType = BRField::BR_DATETIME, .itsName = "EffecEndDate", .itsColumn = "M_BOMITEM.EFFECENDDATE",
     .itsNote = ">= EffectStartDate"},
    {.itsType = BRField::BR_INT, .itsName = "PctRequired", .itsColumn = "M_BOMITEM.PCTREQUIRED",
     .itsNote = ">= 1 and <= 100. Must be 100 for a Production"},
    {.itsType = BRField::BR_INT, .itsName = "BOMItemType", .itsColumn = "M_BOMITEM.BOMITEMTYPE",
     .itsFlags = BRFieldEntry::VALUE_LIST},
    {.itsType = BRField::BR_INT, .itsName = "ConsumptionType", .itsColumn = "M_BOMITEM.CONSUMPTIONTYPE",
     .itsFlags = BRFieldEntry::VALUE_LIST},
    {.itsType = BRField::BR_INT, .itsName = "MultipleItems", .itsColumn = "M_BOMITEM.MULTIPLEITEMS"},
    {.itsType = BRField::BR_INT, .itsName = "AltSelType", .itsColumn = "M_BOMITEM.ALTSELTYPE",
     .itsFlags = BRFieldEntry::VALUE_LIST},
    // Filled by the block that holds the line; clients neither see nor copy it.
    {.itsType = BRField::BR_ID, .itsName = "OperationBlockID", .itsColumn = "M_BOMITEM.OPERATIONBLOCKID",
     .itsFlags = BRFieldEntry::HIDDEN | BRFieldEntry::PARENT_REFERENCE | BRFieldEntry::MANDATORY},
    {.itsType = BRField::BR_ID, .itsName = "UOMID", .itsColumn = "M_BOMITEM.UOMID",
     .itsFlags = BRFieldEntry::MANDATORY | BRFieldEntry::FOREIGN_KEY, .itsIntDefault = -1, .itsForeignType = "UOM"},
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_BOMITEM.ITEMID",
     .itsFlags = BRFieldEntry::MANDATORY | BRFieldEntry::FOREIGN_KEY, .itsIntDefault = -1, .itsForeignType = "Item"},
    {.itsType = BRField::BR_VECTOR, .itsName = BRBOMItem::BOM_ALT_ITEM_LIST,
     .itsElementType = BRBOMAltItem::OBJECT_NAME},
};
} // namespace

void BRBOMItem::BuildFieldMap(BRFieldMap& prmMap)
{
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&itsBOMItemID, &itsConvertUOM, &itsMulQtyUOM, &itsQty, &itsEffecStartDate, &itsEffecEndDate,
                 &itsPctRequired, &itsBOMItemType, &itsConsumptionType, &itsMultipleItems, &itsAltSelType,
                 &itsOperationBlockID, &itsUOMID, &itsItemID, &itsBOMAltItemList});
}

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
