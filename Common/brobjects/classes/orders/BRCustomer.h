// A customer (M_CUSTOMER): the party that places customer orders, with a
// unique code, its contact, its address and a note. Customer-order headers
// and customer cross references name it; deleting it deletes them, orders
// first, each with its own delete, as their column rows declare: one refusal
// stops the whole delete.
#ifndef BRCUSTOMER_H
#define BRCUSTOMER_H

#include "BROrderParty.h"

#include <ctime>

struct BRCustomerStruct {
    SQLNullableLong CustomerID;
    char Code[251] = {};
    char Name[251] = {};
    char Contact[251] = {};
    char ContactTitle[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    char Address[2001] = {};
};

class BRCustomer : public BROrderParty<BRCustomer, BRCustomerStruct> {
public:
    static constexpr char OBJECT_NAME[] = "Customer";
    static constexpr const char* TABLE_NAME = "M_CUSTOMER";
    static constexpr int OBJECT_TYPE_ID = 23;
    static constexpr SQLNullableLong BRCustomerStruct::*ID_FIELD = &BRCustomerStruct::CustomerID;
    static constexpr int TABLE_ID = 0;
    static constexpr int MSG_OBJECT_TYPE = 270005;
    static constexpr int MSG_ID_CHANGED = 100009;

    static const BRColumns<BRCustomer> COLUMNS;
    void SetErrorHint() override;
};

#endif
