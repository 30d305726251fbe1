#include "BRBOMAltItem.h"

#include "BRBOMItem.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(BRBOMAltItem::OBJECT_NAME, &BRBOMAltItem::Create, BRBOMAltItem::TABLE_NAME,
                                         0, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "BOMAltItemID", .itsColumn = "M_BOMALTITEM.BOMALTITEMID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_INT, .itsName = "ConvertUOM", .itsIntDefault = -1},
    {.itsType = BRField::BR_INT, .itsName = "Priority", .itsColumn = "M_BOMALTITEM.PRIORITY"},
    {.itsType = BRField::BR_DATETIME, .itsName = "EffecStartDate", .itsColumn = "M_BOMALTITEM.EFFECSTARTDATE",
     .itsNote = "<= EffectEndDate"},
    {.itsType = BRField::BR_DATETIME, .itsName = "EffecEndDate", .itsColumn = "M_BOMALTITEM.EFFECENDDATE",
     .itsNote = ">= EffectStartDate"},
    {.itsType = BRField::BR_QTY, .itsName = "Qty", .itsColumn = "M_BOMALTITEM.QTY", .itsNote = "> 0"},
    {.itsType = BRField::BR_QTY, .itsName = "MulQtyUOM", .itsColumn = "M_BOMALTITEM.MULQTYUOM",
     .itsDoubleDefault = 1.0},
    {.itsType = BRField::BR_ID, .itsName = "BOMItemID", .itsColumn = "M_BOMALTITEM.BOMITEMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = BRBOMItem::OBJECT_NAME},
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_BOMALTITEM.ITEMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "Item"},
    {.itsType = BRField::BR_ID, .itsName = "UOMID", .itsColumn = "M_BOMALTITEM.UOMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "UOM"},
};
} // namespace

void BRBOMAltItem::BuildFieldMap(BRFieldMap& prmMap)
{
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&itsBOMAltItemID, &itsConvertUOM, &itsPriority, &itsEffecStartDate, &itsEffecEndDate, &itsQty,
                 &itsMulQtyUOM, &itsBOMItemID, &itsItemID, &itsUOMID});
}

MCEnvelope<BRBOMItem> BRBOMAltItem::GetBOMItem()
{
    MCTRACE("BRBOMAltItem::GetBOMItem");
    if (itsBOMItemP != nullptr)
        return MCEnvelope<BRBOMItem>(itsBOMItemP);
    return BRBOMItem::GetByID(itsBOMItemID, GetDBConnect());
}
