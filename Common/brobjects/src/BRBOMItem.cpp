/*
 * Registers BRBOMItem with the object system and describes its fields. The registrar passes the
 * type's name, its Create function and its table during static initialization. BuildFieldMap joins
 * two parallel lists, the static field descriptions and the addresses of one object's members,
 * into the map it is given.
 */
#include "BRBOMItem.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(BRBOMItem::OBJECT_NAME, &BRBOMItem::Create, BRBOMItem::TABLE_NAME, 0, 0);

// Shared by the whole type: each BuildFieldMap call passes this same table, while the member
// addresses differ from object to object.
BRFieldTable theFieldTable;

// Entry order is a contract with the member list in BuildFieldMap: the fourth entry, Qty, goes
// with the fourth address, &itsQty. Insert, remove or move an entry in both places together.
// Designated initializers must follow the declaration order of BRFieldDef's members; those left
// out take their defaults.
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
    {.itsType = BRField::BR_VECTOR, .itsName = "BOMAltItemList", .itsElementType = "BOMAltItem"},
};
} // namespace

void BRBOMItem::BuildFieldMap(BRFieldMap& prmMap)
{
    // Only position ties an address to its description, so swapping two members of like type, such
    // as itsEffecStartDate and itsEffecEndDate, would exchange their columns.
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&itsBOMItemID, &itsConvertUOM, &itsMulQtyUOM, &itsQty, &itsEffecStartDate, &itsEffecEndDate,
                 &itsPctRequired, &itsBOMItemType, &itsConsumptionType, &itsMultipleItems, &itsAltSelType,
                 &itsOperationBlockID, &itsUOMID, &itsItemID, &itsBOMAltItemList});
}
