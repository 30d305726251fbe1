// A purchase recommendation (M_PURCHASERCM): a proposal to buy a quantity of
// an item by a requested date. Confirming it turns it into a purchase-order
// line, which POLineItemID then names, and marks it applied.
#ifndef BRPURCHASERCM_H
#define BRPURCHASERCM_H

#include "BRKeyedRecord.h"

#include <cstdint>
#include <ctime>

class BRItem;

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
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_QTY_NOT_POSITIVE = 206003;
    static constexpr int MSG_ONLY_CONFIRM = 206004;
    static constexpr int MSG_APPLIED_RANGE = 206006;
    static constexpr int MSG_NO_ITEM = 211034;
    // The code of a header made for a confirmation until it is given its own.
    static constexpr const char* AUTO_CODE_PLACEHOLDER = "__POH_AUTO_CODE_TMP__";

    static const BRColumns<BRPurchaseRcm> COLUMNS;

    // The planned receipt that still names the recommendation; INV_ID when none does.
    SQLNullableLong GetToBeReceivedID();
    // Turns the recommendation into a line of the given purchase order, or of
    // a new one for the item's chosen supplier (header ID INV_ID), hands its
    // planned receipt over to the line and marks it applied, all at once.
    // True when confirmed now or before; false with the error in this object
    // and nothing written otherwise.
    bool ConfirmRcm(const SQLNullableLong& prmHeaderID);

    // A new recommendation's item exists; a stored one may only be applied.
    void InternalPostValidation() override;
    // A new recommendation gets its planned receipt, due by the release date
    // plus the item's lead time.
    void AfterPost() override;
    // The planned receipt goes with the recommendation unless a confirmation
    // handed it over to a purchase-order line.
    void BeforeDelete() override;
    // The item's code and the requested date; none when the item is not there.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    void Confirm(const SQLNullableLong& prmHeaderID);
    // A new header for the supplier chosen for the item, coded on its own;
    // the line's confirmed date follows that supplier's lead time.
    SQLNullableLong NewHeader(BRItem& prmItem, std::time_t& prmConfirmedDate);
};

#endif
