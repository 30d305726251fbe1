// A bill-of-material line: one item that an operation block consumes or
// produces, with its quantity in a unit of measure, its share and its period
// of effectivity. A generic table object with an ID of its own: the block
// that holds it in its list writes its row.
#ifndef BRBOMITEM_H
#define BRBOMITEM_H

#include "BRBOMAltItem.h"
#include "BRTypedObject.h"
#include "BRVectorMgr.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <ctime>

class BROperationBlock;
class BRProcess;

class BRBOMItem : public BRTypedObject<BRBOMItem> {
public:
    static constexpr char OBJECT_NAME[] = "BOMItem";
    static constexpr const char* TABLE_NAME = "M_BOMITEM";
    static constexpr int OBJECT_TYPE_ID = 12;

    // BOMItemType: what the block does with the item.
    static constexpr std::int32_t CONSUMED = 0;
    static constexpr std::int32_t PRODUCED = 1;
    static constexpr std::int32_t CONSUMED_AS_LINKED_SUBASSEMBLY = 2;
    static constexpr char BOM_ALT_ITEM_LIST[] = "BOMAltItemList";

    BRBOMItem() = default;
    ~BRBOMItem() override;

    const SQLNullableLong& GetID() const override { return itsBOMItemID; }
    bool IsIDBased() const override { return true; }
    static const BRColumns<BRBOMItem> COLUMNS;
    // The alternates, read once, unless the client is the ZQV client.
    void OnReadVector(const char* prmVectorNameP) override;
    // Forgets the owning block, as the object manager does when it lets the line go.
    void ResetAttributes() override { itsOperationBlockP = nullptr; }

    // The block that holds the line: the one that set itself as owner, else
    // the block named by OperationBlockID; empty when there is none.
    MCEnvelope<BROperationBlock> GetOperationBlock();
    // The process of the line's block; empty when there is none.
    MCEnvelope<BRProcess> GetProcess();
    // Set by the block when it loads or adds the line; null forgets it.
    void SetOperationBlock(BROperationBlock* prmBlockP) { itsOperationBlockP = prmBlockP; }
    BROperationBlock* GetOwnerBlock() const { return itsOperationBlockP; }
    // Has every alternate of the line deleted with the transaction.
    void DeleteAllBOMAltItem();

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
    BRVectorMgr<BRBOMAltItem> itsBOMAltItemList;
    // Not stored: 1 converts Qty into the main unit when the line is written,
    // 0 does not, -1 leaves it to whether a client saved the line.
    std::int32_t itsConvertUOM = -1;
    // Not owned: the block holds the line, not the other way round.
    BROperationBlock* itsOperationBlockP = nullptr;
};

#endif
