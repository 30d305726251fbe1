// An alternate item of a consumed BOM line: an item that may take the line's
// item's place, with its own quantity in a unit of measure, its priority among
// the line's alternates and its period of effectivity. A generic table object
// with an ID of its own: the line that holds it in its list writes its row.
#ifndef BRBOMALTITEM_H
#define BRBOMALTITEM_H

#include "BRTypedObject.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <ctime>

class BRBOMItem;

class BRBOMAltItem : public BRTypedObject<BRBOMAltItem> {
public:
    static constexpr char OBJECT_NAME[] = "BOMAltItem";
    static constexpr const char* TABLE_NAME = "M_BOMALTITEM";
    static constexpr int OBJECT_TYPE_ID = 11;

    const SQLNullableLong& GetID() const override { return itsBOMAltItemID; }
    bool IsIDBased() const override { return true; }
    static const BRColumns<BRBOMAltItem> COLUMNS;

    // The line that holds the alternate: the one that set itself as owner,
    // else the line named by BOMItemID; empty when there is none.
    MCEnvelope<BRBOMItem> GetBOMItem();
    // Set by the line when it loads or adds the alternate; null forgets it.
    void SetBOMItem(BRBOMItem* prmLineP) { itsBOMItemP = prmLineP; }
    BRBOMItem* GetOwnerLine() const { return itsBOMItemP; }

private:
    SQLNullableLong itsBOMAltItemID{INV_ID};
    SQLNullableLong itsBOMItemID{INV_ID};
    SQLNullableLong itsItemID{INV_ID};
    // Order of preference among the alternates of one line.
    std::int32_t itsPriority = 0;
    SQLNullableLong itsUOMID{INV_ID};
    // The factor of UOMID to the item's main unit; Qty is in the main unit once converted.
    double itsMulQtyUOM = 1.0;
    double itsQty = 0.0;
    // 0: no start, no end.
    std::time_t itsEffecStartDate = 0;
    std::time_t itsEffecEndDate = 0;
    // Not stored: as on a BOM line.
    std::int32_t itsConvertUOM = -1;
    // Not owned: the line holds the alternate, not the other way round.
    BRBOMItem* itsBOMItemP = nullptr;
};

#endif
