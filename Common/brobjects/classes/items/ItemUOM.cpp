#include "ItemUOM.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(ItemUOM::OBJECT_NAME, &ItemUOM::Create, ItemUOM::TABLE_NAME, 0, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_ITEMUOM.ITEMID",
     .itsFlags = BRFieldEntry::FOREIGN_KEY, .itsIntDefault = -1, .itsForeignType = "Item"},
    {.itsType = BRField::BR_ID, .itsName = "UOMID", .itsColumn = "M_ITEMUOM.UOMID",
     .itsFlags = BRFieldEntry::MANDATORY | BRFieldEntry::FOREIGN_KEY, .itsIntDefault = -1,
     .itsNote = "must not belong to the same class as the main UOM", .itsForeignType = "UOM"},
    {.itsType = BRField::BR_QTY, .itsName = "Multiplier", .itsColumn = "M_ITEMUOM.MULTIPLIER"},
};

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& ItemUOM::GetID() const
{
    return theNoID;
}

void ItemUOM::BuildFieldMap(BRFieldMap& prmMap)
{
    BuildFields(prmMap, theFieldTable, theFieldDefs, {&itsItemID, &itsUOMID, &itsMultiplier});
}
