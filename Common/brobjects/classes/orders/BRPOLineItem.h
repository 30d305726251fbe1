// A purchase-order line (M_POLINEITEM): one item ordered from a supplier under
// a purchase-order header, in the item's main unit, with what was received of
// it and what is still to receive. Its status (0 nothing received, 1 partly
// received, 2 nothing left to receive) and status date follow its quantities
// and receipts.
#ifndef BRPOLINEITEM_H
#define BRPOLINEITEM_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"

#include <cstdint>
#include <ctime>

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

// A post leaves the row of an emptied note.
class BRPOLineItem : public BRNotedRecord<BRPOLineItem, BRKeyedRecord<BRPOLineItem, BRPOLineItemStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "POLineItem";
    static constexpr const char* TABLE_NAME = "M_POLINEITEM";
    static constexpr int OBJECT_TYPE_ID = 63;
    static constexpr SQLNullableLong BRPOLineItemStruct::*ID_FIELD = &BRPOLineItemStruct::POLineItemID;
    static constexpr int TABLE_ID = 19;
    static constexpr int MSG_OBJECT_TYPE = 270018;
    static constexpr int MSG_NO_HEADER = 204004;
    // ConvertUOM: when the post converts TotalQty from UOMID into the main unit.
    static constexpr std::int32_t CONVERT_WHEN_SAVED_BY_CLIENT = -1;
    static constexpr std::int32_t NEVER_CONVERT = 0;
    static constexpr std::int32_t ALWAYS_CONVERT = 1;

    // Set by the confirmation of a purchase recommendation, which hands its own
    // planned receipt over to the new line.
    void SetTrnFromRcm(bool prmOn) { itsTrnFromRcm = prmOn ? 1 : 0; }

    // Quantity counting by the line's transactions: a receipt adds to what
    // was received, a planned receipt to what is still to receive (never
    // below nothing while prmKeptPositive).
    void CountReceived(double prmChange);
    void CountToReceive(double prmChange, bool prmKeptPositive);

    static const BRColumns<BRPOLineItem> COLUMNS;
    // A whole clone carries the note and the members beside the record too.
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;
    void InitAttributes() override;

    // The line's receipts stay, detached from it; its other transactions go.
    void BeforeDelete() override;
    // The note goes; the header, unless its own delete runs, is evaluated
    // again and posted, or in client context 4 deleted when no line is left.
    void AfterDelete() override;
    // The header's code and the line number; none in client context 4.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    // The line's header from the session's object manager; 204004 when there is none.
    MCEnvelope<BRPOHeader> LoadHeader();

    void DetachReceiptsAndDeleteTransactions();

    std::int32_t itsConvertUOM = CONVERT_WHEN_SAVED_BY_CLIENT;
    unsigned char itsTrnFromRcm = 0;
};

#endif
