// A purchase-order line (M_POLINEITEM): one item ordered from a supplier under
// a purchase-order header, in the item's main unit, with what was received of
// it and what is still to receive. Its status (0 nothing received, 1 partly
// received, 2 nothing left to receive) and status date follow its quantities
// and receipts.
#ifndef BRPOLINEITEM_H
#define BRPOLINEITEM_H

#include "BROrderLine.h"

#include <cstdint>
#include <ctime>

class BRCrossRefSup;
class BRPOHeader;

struct BRPOLineItemStruct {
    // What ToReceiveQty holds until the line's post computes it.
    static constexpr double UNSET_TO_RECEIVE = -1234567897.0;

    SQLNullableLong POLineItemID;
    SQLNullableLong POHeaderID;
    SQLNullableLong ItemID;
    SQLNullableLong UOMID;
    std::int32_t LineNumber = 0;
    char Description[251] = {};
    // Units of UOMID per main unit of the item.
    double MulQtyUOM = 1.0;
    double TotalQty = 0.0;
    double ReceivedQty = 0.0;
    double ToReceiveQty = UNSET_TO_RECEIVE;
    double PurchasePrice = 0.0;
    std::time_t RequestedDate = 0;
    std::time_t ConfirmedDate = 0;
    std::time_t StatusDate = 0;
    std::int32_t POLineItemStatus = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRPOLineItem : public BROrderLine<BRPOLineItem, BRPOLineItemStruct, BRPOHeader> {
public:
    static constexpr char OBJECT_NAME[] = "POLineItem";
    static constexpr const char* TABLE_NAME = "M_POLINEITEM";
    static constexpr int OBJECT_TYPE_ID = 63;
    static constexpr SQLNullableLong BRPOLineItemStruct::*ID_FIELD = &BRPOLineItemStruct::POLineItemID;
    static constexpr int TABLE_ID = 19;
    static constexpr int MSG_OBJECT_TYPE = 270018;
    static constexpr int MSG_NO_ITEM = 100031;
    static constexpr int MSG_RECEIVED_CHANGED = 204001;
    static constexpr int MSG_TOTAL_BELOW_RECEIVED = 204002;
    static constexpr int MSG_NO_HEADER = 204004;
    static constexpr int MSG_TO_RECEIVE_NEGATIVE = 204005;
    static constexpr int MSG_STATUS_RANGE = 204006;
    static constexpr int MSG_RECEIPT_TOLERANCE = 204007;
    static constexpr int MSG_NO_CROSS_REFERENCE = 204008;
    // What the shared line rules name.
    static constexpr double UNSET_OPEN = BRPOLineItemStruct::UNSET_TO_RECEIVE;
    static constexpr SQLNullableLong BRPOLineItemStruct::*HEADER_FIELD = &BRPOLineItemStruct::POHeaderID;
    static constexpr std::int32_t BRPOLineItemStruct::*STATUS_FIELD = &BRPOLineItemStruct::POLineItemStatus;
    static constexpr double BRPOLineItemStruct::*DONE_FIELD = &BRPOLineItemStruct::ReceivedQty;
    static constexpr double BRPOLineItemStruct::*OPEN_FIELD = &BRPOLineItemStruct::ToReceiveQty;
    static constexpr const char* LINE_HEADER_COLUMN = "M_POLINEITEM.POHEADERID";
    static constexpr const char* LINE_NUMBER_COLUMN = "M_POLINEITEM.LINENUMBER";
    static constexpr const char* TRN_LINE_COLUMN = "M_TRANSACTION.POLINEITEMID";
    static constexpr SQLNullableLong BRTransactionStruct::*TRN_LINK_FIELD = &BRTransactionStruct::POLineItemID;
    static constexpr std::int32_t PLANNED_TYPE = BRTransaction::TRN_TO_RECEIVE;
    static constexpr std::int32_t REALIZED_TYPE = BRTransaction::TRN_RECEIPT;
    static constexpr int MSG_NO_HEADER_LOADED = MSG_NO_HEADER;
    static constexpr int MSG_NO_ITEM_LOADED = MSG_NO_ITEM;
    static constexpr int MSG_DONE_CHANGED = MSG_RECEIVED_CHANGED;
    using CrossRef = BRCrossRefSup;
    static constexpr const char* CROSSREF_PARTY_COLUMN = "M_CROSSREFSUP.SUPPLIERID";
    static constexpr const char* CROSSREF_ITEM_COLUMN = "M_CROSSREFSUP.ITEMID";
    static constexpr bool DROPS_EMPTY_HEADER_IN_ZQV = true;
    // What is left to receive stays below nothing where the quantity rules
    // are relaxed: under parameter 125 or for a client of context 4.
    static bool KeepsNegativeOpen();

    BRPOLineItem();
    ~BRPOLineItem() override;

    // Set by the confirmation of a purchase recommendation, which hands its own
    // planned receipt over to the new line.
    void SetTrnFromRcm(bool prmOn) { itsTrnFromRcm = prmOn ? 1 : 0; }

    // Quantity counting by the line's transactions: a receipt adds to what
    // was received, a planned receipt to what is still to receive (never
    // below nothing while prmKeptPositive).
    void CountReceived(double prmChange);
    void CountToReceive(double prmChange, bool prmKeptPositive);

    static const BRColumns<BRPOLineItem> COLUMNS;
    // The recommendation's hand-over, not stored, travels with a whole clone.
    void CarryBeyondRecordInto(BRPOLineItem& prmClone) const override;
    void InitAttributes() override;

    // Every post checks the identity, the numbering, the quantities, the
    // unit, the supplier's cross references and the received quantity's
    // tolerance; AfterPost keeps the planned receipt and the header in step.
    void InternalPostValidation() override;
    void AfterPost() override;
    // The line's receipts stay, detached from it; its other transactions go;
    // its change recommendations are settled: an open one to cancel the line
    // is applied, the others go.
    void BeforeDelete() override;
    // The note goes; the header, unless its own delete runs, is evaluated
    // again and posted, or in client context 4 deleted when no line is left.
    void AfterDelete() override;
    // A new line of the same header with this line's order data, numbered
    // automatically, nothing received. Lines have no code: prmNewCodeP must
    // be null.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    // The header's code and the line number; none in client context 4.
    void SetErrorHint() override;

    // The line's planned receipt; INV_ID when it has none.
    SQLNullableLong GetToReceiveID() { return GetPlannedID(); }

private:
    void ValidateSavedChange(const BRPOLineItemStruct& prmSaved);
    void ValidateQuantities();

    unsigned char itsTrnFromRcm = 0;
};

#endif
