// A bill-of-material line: one item that an operation block consumes or
// produces, with its quantity in a unit of measure, its share and its period
// of effectivity. A generic table object with an ID of its own: the block
// that holds it in its list writes its row.
#ifndef BRBOMITEM_H
#define BRBOMITEM_H

#include "BRBOMAltItem.h"
#include "BRTypedObject.h"
#include "BRVectorMgr.h"
#include "QtyUnitConversion.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <ctime>
#include <vector>

class BRItem;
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

    // The ConsumptionType that a process's production of its own item must have.
    static constexpr std::int32_t CONSUMPTION_OF_OWN_ITEM = 2;

    static constexpr int MSG_QTY_NOT_POSITIVE = 207020;
    static constexpr int MSG_PCT_REQUIRED_OUT_OF_RANGE = 205011;
    static constexpr int MSG_NO_ITEM = 100015;
    static constexpr int MSG_NO_UOM = 100014;
    static constexpr int MSG_MULTIPLE_ITEMS_NOT_FLAG = 229007;
    static constexpr int MSG_ITEM_NOT_FOUND = 100031;
    static constexpr int MSG_UOM_NOT_OF_ITEM = 200010;
    static constexpr int MSG_BOUGHT_ITEM_AS_SUBASSEMBLY = 207022;
    static constexpr int MSG_ALTERNATES_NOT_CONSUMED = 229002;
    static constexpr int MSG_ALTERNATES_OF_ITEM_NOT_BOUGHT = 229015;
    static constexpr int MSG_OWN_ITEM_CONSUMPTION_TYPE = 207023;
    static constexpr int MSG_ROUTE_PRODUCTION_OF_SUBASSEMBLY = 229012;
    static constexpr int MSG_SUBASSEMBLY_PRODUCED_ON_ROUTE = 229013;

    BRBOMItem() = default;
    ~BRBOMItem() override;

    const SQLNullableLong& GetID() const override { return itsBOMItemID; }
    bool IsIDBased() const override { return true; }
    static const BRColumns<BRBOMItem> COLUMNS;
    // The alternates, read once, unless the client is the ZQV client; each
    // is told its line.
    void OnReadVector(const char* prmVectorNameP) override;
    using BRDBBaseObj::SetBRFieldValue;
    // Raises the change flags.
    bool SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP) override;
    // Qty as given in UOMID since the line was read or written, by a client
    // or, on a stored line, by anyone who changed it.
    QtyUnitConversion* UnitConversion() override { return &itsUnitConversion; }
    std::int32_t& ConvertUOM() { return itsUnitConversion.ConvertUOM(); }
    // An alternate joins the line once it is valid and has its ID (not for
    // the import tool), and stays only when the line is still valid with it.
    bool BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE) override;
    // With both flags every stored value, the IDs included; neither the
    // alternates, the owner nor the change flags. Otherwise field by field.
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;
    // The line's rules; a refusal stays in the error object. A production line
    // of a process may lose its effectivity dates or get PctRequired 100.
    bool Validate() override;
    // Writes the line converted, then its added and changed alternates, and
    // deletes the rows of the removed ones; the owner is let go.
    bool Post();
    bool PostUpdate(const DBCondition& prmCondition);
    // Qty into the item's main unit, once: when ConvertUOM is 1, or -1 while
    // a client gave the quantity or the unit on the line's own handle, or
    // anyone changed either, since the line was read or written. ConvertUOM
    // is -1 afterwards: a quantity given later is converted in its turn.
    void ApplyUOMConversion();
    // Qty in the unit into the item's main unit, and MulQtyUOM the unit's
    // factor, for a line or an alternate; 100087 on it when the item is gone.
    static void ConvertToMainUnit(BRDBBaseObj& prmObject, const SQLNullableLong& prmItemID,
                                  const SQLNullableLong& prmUOMID, double& prmMulQtyUOM, double& prmQty);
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

    const SQLNullableLong& GetItemID() const { return itsItemID; }
    const SQLNullableLong& GetOperationBlockID() const { return itsOperationBlockID; }
    void SetOperationBlockID(const SQLNullableLong& prmID) { itsOperationBlockID = prmID; }
    std::int32_t GetBOMItemType() const { return itsBOMItemType; }
    std::int32_t GetPctRequired() const { return itsPctRequired; }
    std::time_t GetEffecStartDate() const { return itsEffecStartDate; }
    std::time_t GetEffecEndDate() const { return itsEffecEndDate; }
    double GetQty() const { return itsQty; }
    std::int32_t GetConsumptionType() const { return itsConsumptionType; }

    // Takes in a later line of the same item whose period meets this one's:
    // both quantities in the main unit, added; this line keeps the later of
    // the two ends, none when either has none, and never loses part of its
    // own period. The line counts as changed.
    void Absorb(BRBOMItem& prmLater);
    // Whether the line has alternates, stored or held.
    bool HasAlternates();
    // Written at once inside a transaction scope: inserted while new, else
    // updated by its ID.
    void WriteNow();
    // Whether a value that reaches the MOs of the process changed, and
    // whether PctRequired did; the process clears the first once it has read
    // its routing.
    bool IsEvalMO() const { return itsEvalMO != 0; }
    void ClearEvalMO() { itsEvalMO = 0; }
    bool IsPctRequiredChanged() const { return itsPctRequiredChanged != 0; }
    // Reads the alternates when the line holds none read yet; a live one
    // comes back as the session's own object.
    void LoadAlternates();
    // The alternates as the line holds them now, without reading them.
    const std::vector<MCEnvelope<BRAPIObj>>& HeldAlternates() const { return itsBOMAltItemList.Elements(); }
    // The lines of the line's block as the block holds them now, and this
    // line when the block does not hold it.
    std::vector<MCEnvelope<BRBOMItem>> LinesOfBlockAsHeld();

private:
    std::function<void()> OwnerLinksRestorer() override;

    void CheckOwnRules(BRItem& prmItem);
    void CheckProcessRules(BRProcess& prmProcess, const BRItem& prmItem);
    void CheckSubassemblyRoutes();
    void CheckAlternates();
    MCEnvelope<BRItem> Item();
    void WriteAlternates();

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
    // Not stored: ConvertUOM, and Qty or UOMID set since the line was read
    // or written.
    QtyUnitConversion itsUnitConversion{QtyUnitConversion::Giver::ANYONE_ON_STORED, {&itsQty, &itsUOMID}};
    unsigned char itsEvalMO = 0;
    unsigned char itsPctRequiredChanged = 0;
    // Not owned: the block holds the line, not the other way round.
    BROperationBlock* itsOperationBlockP = nullptr;
};

#endif
