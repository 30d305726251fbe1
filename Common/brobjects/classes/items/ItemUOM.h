// One further unit of an item: a unit of another class than the item's main
// unit, with how many of it make one main unit. A generic table object without
// an ID of its own: a row is named by its item and unit, and the item writes
// its rows.
#ifndef ITEMUOM_H
#define ITEMUOM_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

class ItemUOM : public BRKeylessObject<ItemUOM> {
public:
    static constexpr char OBJECT_NAME[] = "ItemUOM";
    static constexpr const char* TABLE_NAME = "M_ITEMUOM";
    static constexpr int OBJECT_TYPE_ID = 41;

    static const BRColumns<ItemUOM> COLUMNS;

    const SQLNullableLong& GetItemID() const { return itsItemID; }
    void SetItemID(const SQLNullableLong& prmItemID) { itsItemID = prmItemID; }
    const SQLNullableLong& GetUOMID() const { return itsUOMID; }
    void SetUOMID(const SQLNullableLong& prmUOMID) { itsUOMID = prmUOMID; }
    double GetMultiplier() const { return itsMultiplier; }
    void SetMultiplier(double prmMultiplier) { itsMultiplier = prmMultiplier; }

private:
    SQLNullableLong itsItemID{INV_ID};
    SQLNullableLong itsUOMID{INV_ID};
    double itsMultiplier = 0.0;
};

#endif
