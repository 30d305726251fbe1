// A customer-order line (M_COLINEITEM): one item ordered by a customer under
// a customer-order header, in the item's main unit, with what was delivered
// of it and what is still to deliver. Its open demand is one planned delivery
// in the inventory; a line made to order also owns the MO that makes it.
#ifndef BRCOLINEITEM_H
#define BRCOLINEITEM_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"

#include <cstdint>
#include <ctime>

struct BRCOLineItemStruct {
    // What ToDeliverQty holds until the line's post computes it.
    static constexpr double UNSET_TO_DELIVER = -1.0;

    SQLNullableLong COLineItemID;
    SQLNullableLong COHeaderID;
    SQLNullableLong ItemID;
    SQLNullableLong UOMID;
    std::int32_t LineNumber = 0;
    // Units of UOMID per main unit of the item.
    double MulQtyUOM = 1.0;
    double TotalQty = 0.0;
    double DeliveredQty = 0.0;
    double ToDeliverQty = UNSET_TO_DELIVER;
    std::time_t RequestedDate = 0;
    std::time_t ConfirmedDate = 0;
    std::time_t StatusDate = 0;
    std::int32_t COLineItemStatus = 0;
    double SalesPrice = 0.0;
    std::int32_t Priority = 0;
    std::int32_t MTO = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    // The MO made for a line made to order.
    SQLNullableLong MOID;
    char Description[251] = {};
    std::int32_t Flag = 0;
};

class BRCOLineItem : public BRNotedRecord<BRCOLineItem, BRKeyedRecord<BRCOLineItem, BRCOLineItemStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "COLineItem";
    static constexpr const char* TABLE_NAME = "M_COLINEITEM";
    static constexpr int OBJECT_TYPE_ID = 16;
    static constexpr SQLNullableLong BRCOLineItemStruct::*ID_FIELD = &BRCOLineItemStruct::COLineItemID;
    static constexpr int TABLE_ID = 2;
    static constexpr int MSG_OBJECT_TYPE = 270004;

    BRCOLineItem();

    static const BRColumns<BRCOLineItem> COLUMNS;
    void InitAttributes() override;
    // A whole clone carries the note and the members beside the record too.
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;
    // The header's code and the line number.
    void SetErrorHint() override;
    // The header's code, the item's code and the description, those there are.
    void GetObjectInfoToLog(MCString& prmText) override;

    // Quantity counting by the line's transactions: a delivery adds to what
    // was delivered, a planned delivery to what is still to deliver.
    void CountDelivered(double prmChange);
    void CountToDeliver(double prmChange);

private:
    // Empty until the header is a type of its own.
    MCString HeaderCode();

    // Not stored: 1 converts TotalQty from UOMID into the main unit when the
    // line is posted, 0 does not, -1 leaves it to whether a client saved it.
    std::int32_t itsConvertUOM = -1;
};

#endif
