// A purchase recommendation (M_PURCHASERCM): a proposal to buy a quantity of
// an item by a requested date. Confirming it turns it into a purchase-order
// line, which POLineItemID then names, and marks it applied.
#ifndef BRPURCHASERCM_H
#define BRPURCHASERCM_H

#include "BRKeyedRecord.h"

#include <cstdint>
#include <ctime>

struct BRPurchaseRcmStruct {
    SQLNullableLong PurchaseRcmID;
    SQLNullableLong ItemID;
    double Qty = 0.0;
    std::time_t RequestedDate = 0;
    std::time_t OrderReleaseDate = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    // 0 or 1.
    std::int32_t Applied = 0;
    SQLNullableLong POLineItemID;
};

class BRPurchaseRcm : public BRKeyedRecord<BRPurchaseRcm, BRPurchaseRcmStruct> {
public:
    static constexpr char OBJECT_NAME[] = "PurchaseRcm";
    static constexpr const char* TABLE_NAME = "M_PURCHASERCM";
    static constexpr int OBJECT_TYPE_ID = 68;
    static constexpr SQLNullableLong BRPurchaseRcmStruct::*ID_FIELD = &BRPurchaseRcmStruct::PurchaseRcmID;
    static constexpr int TABLE_ID = 28;
    static constexpr int MSG_OBJECT_TYPE = 270020;

    static const BRColumns<BRPurchaseRcm> COLUMNS;
    // The item's code and the requested date; none when the item is not there.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
