// A bill-of-material line: one item that an operation block consumes or
// produces, with its quantity in a unit of measure, its share and its period
// of effectivity. A generic table object with an ID of its own: the block
// that holds it in its list writes its row.
#ifndef BRBOMITEM_H
#define BRBOMITEM_H

#include "BRTypedObject.h"
#include "BRVectorMgrByName.h"
#include "SQLNote.h"

#include <cstdint>
#include <ctime>

class BRBOMItem : public BRTypedObject<BRBOMItem> {
public:
    static constexpr char OBJECT_NAME[] = "BOMItem";
    static constexpr const char* TABLE_NAME = "M_BOMITEM";
    static constexpr int OBJECT_TYPE_ID = 12;

    // BOMItemType: what the block does with the item.
    static constexpr std::int32_t CONSUMED = 0;
    static constexpr std::int32_t PRODUCED = 1;
    static constexpr std::int32_t CONSUMED_AS_LINKED_SUBASSEMBLY = 2;

    const SQLNullableLong& GetID() const override { return itsBOMItemID; }
    bool IsIDBased() const override { return true; }
    void BuildFieldMap(BRFieldMap& prmMap) override;

private:
    SQLNullableLong itsBOMItemID{INV_ID};
    SQLNullableLong itsUOMID{INV_ID};
    SQLNullableLong itsItemID{INV_ID};
    SQLNullableLong itsOperationBlockID{INV_ID};
    // The factor of UOMID to the item's main unit; Qty is in the main unit once converted.
    double itsMulQtyUOM = 1.0;
    double itsQty = 0.0;
    // 0: no start, no end.
    std::time_t itsEffecStartDate = 0;
    std::time_t itsEffecEndDate = 0;
    std::int32_t itsPctRequired = 0;
    std::int32_t itsBOMItemType = CONSUMED;
    std::int32_t itsConsumptionType = 0;
    std::int32_t itsMultipleItems = 0;
    std::int32_t itsAltSelType = 0;
    BRVectorMgrByName itsBOMAltItemList{"BOMAltItem"};
    // Not stored: 1 converts Qty into the main unit when the line is written,
    // 0 does not, -1 leaves it to whether a client saved the line.
    std::int32_t itsConvertUOM = -1;
};

#endif
