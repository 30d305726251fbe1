/*
 * Maps an item's further units to their columns and declares the delete rules: rows go with their
 * item, while a unit still named here refuses its own deletion.
 */
#include "ItemUOM.h"

#include "BRObjectTypeRegistrar.h"
#include "BRUOM.h"

namespace {
const auto theItemUOMRegistrar = BRObjectTypeRegistrar::Of<ItemUOM>();
} // namespace

const BRColumns<ItemUOM> ItemUOM::COLUMNS = {
    {"ItemID", &ItemUOM::itsItemID, References("Item", CASCADE_EXTERNAL.At(4))},
    {"UOMID", &ItemUOM::itsUOMID,
     MANDATORY | FieldNote("must not belong to the same class as the main UOM")
         | References("UOM", Refuse(BRUOM::MSG_USED_BY_ITEM_UOM).At(5))},
    {"Multiplier", &ItemUOM::itsMultiplier, QTY},
};
