// A supplier (M_SUPPLIER): a vendor the plant buys from, with a unique code,
// its contact, its address and a note. Purchase orders and supplier cross
// references name it; deleting it deletes them, orders first, each with its
// own delete, as their column rows declare: one refusal stops the whole delete.
#ifndef BRSUPPLIER_H
#define BRSUPPLIER_H

#include "BROrderParty.h"

#include <ctime>

struct BRSupplierStruct {
    SQLNullableLong SupplierID;
    char Code[251] = {};
    char Name[251] = {};
    char Contact[251] = {};
    char ContactTitle[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    char Address[2001] = {};
};

class BRSupplier : public BROrderParty<BRSupplier, BRSupplierStruct> {
public:
    static constexpr char OBJECT_NAME[] = "Supplier";
    static constexpr const char* TABLE_NAME = "M_SUPPLIER";
    static constexpr int OBJECT_TYPE_ID = 93;
    static constexpr SQLNullableLong BRSupplierStruct::*ID_FIELD = &BRSupplierStruct::SupplierID;
    static constexpr int TABLE_ID = 23;
    static constexpr int MSG_OBJECT_TYPE = 270030;
    static constexpr int MSG_ID_CHANGED = 100009;

    static const BRColumns<BRSupplier> COLUMNS;
    // Also in client context 4: the hint is no formatted one.
    void SetErrorHint() override;
};

#endif
