// An alternate item of a consumed BOM line: an item that may take the line's
// item's place, with its own quantity in a unit of measure, its priority among
// the line's alternates and its period of effectivity. A generic table object
// with an ID of its own: the line that holds it in its list writes its row.
#ifndef BRBOMALTITEM_H
#define BRBOMALTITEM_H

#include "BRTypedObject.h"
#include "QtyUnitConversion.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <ctime>

class BRBOMItem;

class BRBOMAltItem : public BRTypedObject<BRBOMAltItem> {
public:
    static constexpr char OBJECT_NAME[] = "BOMAltItem";
    static constexpr const char* TABLE_NAME = "M_BOMALTITEM";
    static constexpr int OBJECT_TYPE_ID = 11;
    static constexpr int MSG_ITEM_NOT_BOUGHT = 238004;
    static constexpr int MSG_LINES_OWN_ITEM = 238005;
    static constexpr int MSG_OVERLAPS_IN_BLOCK = 207024;
    static constexpr int MSG_PRIORITY_TAKEN = 238002;

    const SQLNullableLong& GetID() const override { return itsBOMAltItemID; }
    bool IsIDBased() const override { return true; }
    static const BRColumns<BRBOMAltItem> COLUMNS;

    using BRDBBaseObj::SetBRFieldValue;
    // A change reaches the line that writes it.
    bool SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP) override;
    // Qty as given in UOMID, as on a BOM line.
    QtyUnitConversion* UnitConversion() override { return &itsUnitConversion; }
    std::int32_t& ConvertUOM() { return itsUnitConversion.ConvertUOM(); }
    // With the copy-all flag every stored value, the IDs included, and
    // ConvertUOM; not the owner. Otherwise field by field.
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;
    // The alternate's rules; a refusal stays in the error object. The rules
    // among the alternates of the line and of its block need the line, and
    // the block, as held in memory.
    bool Validate() override;
    // Writes the alternate converted; the owner is let go.
    bool Post();
    bool PostUpdate(const DBCondition& prmCondition);
    // Qty into the item's main unit, once, as on a BOM line: whoever saves
    // the alternate (its own handle, its line, its process, the import tool).
    void ApplyUOMConversion();

    // The line that holds the alternate: the one that set itself as owner,
    // else the line named by BOMItemID; empty when there is none.
    MCEnvelope<BRBOMItem> GetBOMItem();
    // Set by the line when it loads or adds the alternate; null forgets it.
    void SetBOMItem(BRBOMItem* prmLineP) { itsBOMItemP = prmLineP; }
    BRBOMItem* GetOwnerLine() const { return itsBOMItemP; }
    void SetBOMItemID(const SQLNullableLong& prmID) { itsBOMItemID = prmID; }
    const SQLNullableLong& GetItemID() const { return itsItemID; }
    double GetQty() const { return itsQty; }
    std::int32_t GetPriority() const { return itsPriority; }
    std::time_t GetEffecStartDate() const { return itsEffecStartDate; }
    std::time_t GetEffecEndDate() const { return itsEffecEndDate; }

private:
    std::function<void()> OwnerLinksRestorer() override;

    void CheckAmongAlternates(const char* prmCodeP);
    bool OverlapsInBlock(BRBOMItem& prmLine);
    bool SharesPriority(BRBOMItem& prmLine) const;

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
    QtyUnitConversion itsUnitConversion{QtyUnitConversion::Giver::ANYONE_ON_STORED, {&itsQty, &itsUOMID}};
    // Not owned: the line holds the alternate, not the other way round.
    BRBOMItem* itsBOMItemP = nullptr;
};

#endif
