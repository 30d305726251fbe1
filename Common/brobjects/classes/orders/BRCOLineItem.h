// A customer-order line (M_COLINEITEM): one item ordered by a customer under
// a customer-order header, in the item's main unit, with what was delivered
// of it and what is still to deliver. Its open demand is one planned delivery
// in the inventory; a line made to order also owns the MO that makes it.
// Its status (0 nothing delivered, 1 partly delivered, 2 nothing left to
// deliver) and status date follow its quantities and deliveries.
#ifndef BRCOLINEITEM_H
#define BRCOLINEITEM_H

#include "BROrderLine.h"

#include <cstdint>
#include <ctime>

class BRCOHeader;
class BRCrossRefCust;
class BRMO;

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

class BRCOLineItem : public BROrderLine<BRCOLineItem, BRCOLineItemStruct, BRCOHeader> {
public:
    static constexpr char OBJECT_NAME[] = "COLineItem";
    static constexpr const char* TABLE_NAME = "M_COLINEITEM";
    static constexpr int OBJECT_TYPE_ID = 16;
    static constexpr SQLNullableLong BRCOLineItemStruct::*ID_FIELD = &BRCOLineItemStruct::COLineItemID;
    static constexpr int TABLE_ID = 2;
    static constexpr int MSG_OBJECT_TYPE = 270004;
    static constexpr int MSG_NO_HEADER = 100013;
    static constexpr int MSG_NO_ITEM = 100031;
    static constexpr int MSG_NO_HEADER_LOADED = MSG_OBJECT_NOT_FOUND;
    static constexpr int MSG_NO_ITEM_LOADED = MSG_OBJECT_NOT_FOUND;
    static constexpr int MSG_NO_UOM = 100032;
    static constexpr int MSG_DELIVERED_CHANGED = 200003;
    static constexpr int MSG_MO_CHANGED = 200006;
    static constexpr int MSG_MO_IN_PROCESS = 200007;
    static constexpr int MSG_MO_COMPLETED = 200008;
    static constexpr int MSG_MTO_BOUGHT_ITEM = 200009;
    static constexpr int MSG_TOTAL_BELOW_DELIVERED = 200013;
    static constexpr int MSG_MTO_NO_PROCESS = 200015;
    static constexpr int MSG_TO_DELIVER_NEGATIVE = 200016;
    static constexpr int MSG_MO_CODE_USED = 200018;
    static constexpr int MSG_STATUS_RANGE = 200019;
    static constexpr int MSG_DELIVERY_TOLERANCE = 200021;
    static constexpr int MSG_NO_CROSS_REFERENCE = 200022;
    // What the shared line rules name.
    static constexpr double UNSET_OPEN = BRCOLineItemStruct::UNSET_TO_DELIVER;
    static constexpr SQLNullableLong BRCOLineItemStruct::*HEADER_FIELD = &BRCOLineItemStruct::COHeaderID;
    static constexpr std::int32_t BRCOLineItemStruct::*STATUS_FIELD = &BRCOLineItemStruct::COLineItemStatus;
    static constexpr double BRCOLineItemStruct::*DONE_FIELD = &BRCOLineItemStruct::DeliveredQty;
    static constexpr double BRCOLineItemStruct::*OPEN_FIELD = &BRCOLineItemStruct::ToDeliverQty;
    static constexpr const char* LINE_HEADER_COLUMN = "M_COLINEITEM.COHEADERID";
    static constexpr const char* LINE_NUMBER_COLUMN = "M_COLINEITEM.LINENUMBER";
    static constexpr const char* TRN_LINE_COLUMN = "M_TRANSACTION.COLINEITEMID";
    static constexpr SQLNullableLong BRTransactionStruct::*TRN_LINK_FIELD = &BRTransactionStruct::COLineItemID;
    static constexpr std::int32_t PLANNED_TYPE = BRTransaction::TRN_TO_DELIVER;
    static constexpr std::int32_t REALIZED_TYPE = BRTransaction::TRN_DELIVERY;
    static constexpr int MSG_DONE_CHANGED = MSG_DELIVERED_CHANGED;
    using CrossRef = BRCrossRefCust;
    static constexpr const char* CROSSREF_PARTY_COLUMN = "M_CROSSREFCUST.CUSTOMERID";
    static constexpr const char* CROSSREF_ITEM_COLUMN = "M_CROSSREFCUST.ITEMID";
    static constexpr bool DROPS_EMPTY_HEADER_IN_ZQV = false;
    // What is left to deliver never falls below nothing.
    static bool KeepsNegativeOpen() { return false; }

    BRCOLineItem();
    ~BRCOLineItem() override;

    static const BRColumns<BRCOLineItem> COLUMNS;
    void InitAttributes() override;

    // The post. A client may not set what deliveries keep (ExternalPostValidation);
    // every post checks the references, the numbering, the quantities and the
    // item (InternalPostValidation); BeforePost converts the quantity and
    // derives the quantity to deliver and the status; AfterPost keeps the
    // planned delivery, the MO of a line made to order and the header in step.
    void InternalPostValidation() override;
    void AfterPost() override;
    // A line whose MO is in process stays; another MO goes with the line, or
    // stays detached once started; the deliveries stay, named by the order's
    // code and the line number; the planned delivery goes.
    void BeforeDelete() override;
    // The note goes; the header, unless its own delete runs, is evaluated
    // again and posted.
    void AfterDelete() override;
    // A new line of the same header with this line's order data, posted with
    // all its rules: it gets a number of its own and, when made to order, an
    // MO of its own. Lines have no code: prmNewCodeP must be null.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    // The header's code and the line number.
    void SetErrorHint() override;

    // The line's planned delivery; INV_ID when it has none.
    SQLNullableLong GetToDeliverID() { return GetPlannedID(); }
    // Whether the item may change: nothing delivered yet, and the MO of a line
    // made to order not started (status 0, 2, 3 or 10). Remembered for the
    // post that asked.
    bool CanChangeItem();

    // Quantity counting by the line's transactions: a delivery adds to what
    // was delivered, a planned delivery to what is still to deliver.
    void CountDelivered(double prmChange);
    void CountToDeliver(double prmChange);

private:
    // The MO of MOID; 100087 when there is none.
    MCEnvelope<BRMO> LoadMO();

    // Rules of InternalPostValidation.
    void ValidateSavedChange(const BRCOLineItemStruct& prmSaved);
    void ValidateReferences();
    void ValidateQuantities();
    void ValidateItem();

    // Steps of AfterPost, in their order; prmToDeliverID is the planned
    // delivery as far as it is known yet (INV_ID: not yet looked for).
    void CreateMO(SQLNullableLong& prmToDeliverID);
    void ReleaseAllocationsForMO(SQLNullableLong& prmToDeliverID);
    void DetachMO(SQLNullableLong& prmToDeliverID);
    void MoveMOEnd(const BRCOLineItemStruct& prmSaved);
    void ShrinkFirstPeg(BRTransaction& prmToDeliver);
    void UpdateMOQty(const BRCOLineItemStruct& prmSaved, const SQLNullableLong& prmToDeliverID);
    void ReplaceToDeliverOfItem(SQLNullableLong& prmToDeliverID);
    void RenameMO();
    // The MO code of the line: the header's code, '-' and the line number.
    MCString MOCode();
    // MOID changed by the line's own post, written with the pending changes.
    void SetMOID(const SQLNullableLong& prmMOID);

    // A step of BeforeDelete.
    void ReleaseMO();

    // The item changed in this post and was allowed to.
    unsigned char itsItemChanged = 0;
};

#endif
