#include "BRBOMAltItem.h"

#include "BRBOMItem.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

namespace {
const auto theBRBOMAltItemRegistrar = BRObjectTypeRegistrar::Of<BRBOMAltItem>();
} // namespace

const BRColumns<BRBOMAltItem> BRBOMAltItem::COLUMNS = {
    {"BOMAltItemID", &BRBOMAltItem::itsBOMAltItemID, "BOMALTITEMID", IDENTITY},
    {"ConvertUOM", &BRBOMAltItem::itsConvertUOM, NO_COLUMN, Default(-1)},
    {"Priority", &BRBOMAltItem::itsPriority, "PRIORITY"},
    {"EffecStartDate", &BRBOMAltItem::itsEffecStartDate, "EFFECSTARTDATE", FieldNote("<= EffectEndDate")},
    {"EffecEndDate", &BRBOMAltItem::itsEffecEndDate, "EFFECENDDATE", FieldNote(">= EffectStartDate")},
    {"Qty", &BRBOMAltItem::itsQty, "QTY", QTY | FieldNote("> 0")},
    {"MulQtyUOM", &BRBOMAltItem::itsMulQtyUOM, "MULQTYUOM", QTY | Default(1.0)},
    {"BOMItemID", &BRBOMAltItem::itsBOMItemID, "BOMITEMID", MANDATORY | References(BRBOMItem::OBJECT_NAME)},
    {"ItemID", &BRBOMAltItem::itsItemID, "ITEMID", MANDATORY | References("Item")},
    {"UOMID", &BRBOMAltItem::itsUOMID, "UOMID", MANDATORY | References("UOM")},
};

MCEnvelope<BRBOMItem> BRBOMAltItem::GetBOMItem()
{
    MCTRACE("BRBOMAltItem::GetBOMItem");
    if (itsBOMItemP != nullptr)
        return MCEnvelope<BRBOMItem>(itsBOMItemP);
    return BRBOMItem::GetByID(itsBOMItemID, GetDBConnect());
}
