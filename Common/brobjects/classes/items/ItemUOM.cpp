#include "ItemUOM.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theItemUOMRegistrar = BRObjectTypeRegistrar::Of<ItemUOM>();
} // namespace

const BRColumns<ItemUOM> ItemUOM::COLUMNS = {
    {"ItemID", &ItemUOM::itsItemID, References("Item")},
    {"UOMID", &ItemUOM::itsUOMID,
     MANDATORY | FieldNote("must not belong to the same class as the main UOM") | References("UOM")},
    {"Multiplier", &ItemUOM::itsMultiplier, QTY},
};
