// An inventory transaction (M_TRANSACTION): one movement of one item, planned
// (a forecast: to receive, to deliver, to consume, to produce) or done (an
// adjustment, a receipt, a delivery, a consumption, a production). Items, MOs
// and order lines keep running totals of the transactions that name them;
// every post and delete of a transaction moves those totals by its change.
#ifndef BRTRANSACTION_H
#define BRTRANSACTION_H

#include "BRNotedRecord.h"
#include "BRRecordTemplate.h"
#include "BRTypedObject.h"
#include "QtyUnitConversion.h"
#include "SQLBoundValues.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

class BRCOLineItem;
class BRItem;
class BRMO;
class BRMOStep;
class BRPOLineItem;
struct BRItemStruct;

struct BRTransactionStruct {
    SQLNullableLong TransactionID{INV_ID};
    SQLNullableLong ItemID{INV_ID};
    SQLNullableLong UOMID{INV_ID};
    SQLNullableLong MOStepID{INV_ID};
    SQLNullableLong POLineItemID{INV_ID};
    SQLNullableLong COLineItemID{INV_ID};
    SQLNullableLong PurchaseRcmID{INV_ID};
    SQLNullableLong MOID{INV_ID};
    char Reference[251] = {};
    char SourceRefCode[251] = {};
    double Qty = 0.0;
    // For a demand: its firm-allocated total when last posted; on a delivery
    // or consumption 1.0 marks that it drew on firm-allocated stock.
    double OrgFirmAllocQty = 0.0;
    // The parts of a demand covered by stock on hand.
    double InvFirmAllocQty = 0.0;
    double InvTempAllocQty = 0.0;
    // The parts of a forecast pegged to other transactions.
    double FirmAllocationQty = 0.0;
    double TempAllocationQty = 0.0;
    // -1 is stored as NULL.
    SQLIntWithIndicator ConsumptionType;
    std::time_t TransactionDate = 0;
    std::int32_t PctRequired = 0;
    std::int32_t TransactionType = -1;
    char UserInfo[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    // The factor of UOMID to the item's main unit that converted Qty.
    double MulQtyUOM = 1.0;
    std::int32_t AlternateItem = 0;
    std::int32_t LinkedSubAssembly = 0;
};

class BRTransaction
    : public BRNotedRecord<BRTransaction, BRTypedObject<BRTransaction, BRRecordTemplate<BRTransactionStruct>>> {
public:
    static constexpr char OBJECT_NAME[] = "Transaction";
    static constexpr const char* TABLE_NAME = "M_TRANSACTION";
    static constexpr int OBJECT_TYPE_ID = 98;
    static constexpr int TABLE_ID = 26;
    // The type's name in error hints.
    static constexpr int MSG_TYPE_NAME = 270032;

    // TransactionType. Odd codes are forecasts; each realized code above 0
    // consumes the forecast of the code one below it.
    static constexpr std::int32_t TRN_ADJUSTMENT = 0;
    static constexpr std::int32_t TRN_TO_RECEIVE = 1;
    static constexpr std::int32_t TRN_RECEIPT = 2;
    static constexpr std::int32_t TRN_TO_DELIVER = 3;
    static constexpr std::int32_t TRN_DELIVERY = 4;
    static constexpr std::int32_t TRN_TO_CONSUME = 5;
    static constexpr std::int32_t TRN_CONSUMPTION = 6;
    static constexpr std::int32_t TRN_TO_PRODUCE = 7;
    static constexpr std::int32_t TRN_PRODUCTION = 8;

    BRTransaction();
    ~BRTransaction() override;

    BRTransactionStruct& Record() { return Current(); }
    const BRTransactionStruct& Record() const { return Current(); }

    const SQLNullableLong& GetID() const override { return Current().TransactionID; }
    void SetID(const SQLNullableLong& prmID) override { Current().TransactionID = prmID; }
    int GetTableId() const override { return TABLE_ID; }
    static const BRColumns<BRTransaction> COLUMNS;
    void InitAttributes() override;
    // The transient members that steer the post travel with a whole clone.
    void CarryBeyondRecordInto(BRTransaction& prmClone) const override;
    // Qty and RemainingQty as a client gives them in UOMID.
    QtyUnitConversion* UnitConversion() override { return &itsUnitConversion; }
    std::int32_t& ConvertUOM() { return itsUnitConversion.ConvertUOM(); }

    void SetCreationDate(const MCDateTime* prmDateP) override
    {
        Current().CreationDate = prmDateP != nullptr ? prmDateP->Value() : 0;
    }
    std::time_t* GetCreationDateP() override { return &Current().CreationDate; }
    std::time_t* GetModificationDateP() override { return &Current().ModificationDate; }
    // The quantity with the decimals of the tolerance, the item's code when
    // the item is at hand, then the text of the type.
    void GetObjectInfoToLog(MCString& prmText) override;
    // The type's name, the item's code, the quantity and the date, unless the
    // client is the ZQV client.
    void SetErrorHint() override;

    // True for the forecasts: to receive, to deliver, to consume, to produce.
    bool IsForecastedType() const;

    double GetQty() const { return Current().Qty; }
    std::int32_t GetTransactionType() const { return Current().TransactionType; }
    std::time_t GetTransactionDate() const { return Current().TransactionDate; }
    const SQLNullableLong& GetItemID() const { return Current().ItemID; }
    void SetItemID(const SQLNullableLong& prmItemID) { Current().ItemID = prmItemID; }
    const SQLNullableLong& GetUOMID() const { return Current().UOMID; }
    const SQLNullableLong& GetMOID() const { return Current().MOID; }
    const SQLNullableLong& GetCOLineItemID() const { return Current().COLineItemID; }
    double GetInvFirmAllocQty() const { return Current().InvFirmAllocQty; }
    // Stored through the tolerance: a value below it becomes 0.0.
    void SetInvFirmAllocQty(double prmQty);
    double GetInvTempAllocQty() const { return Current().InvTempAllocQty; }
    double GetFirmAllocationQty() const { return Current().FirmAllocationQty; }
    double GetTempAllocationQty() const { return Current().TempAllocationQty; }
    bool IsRealizationUpdate() const { return itsRealizationUpdate; }
    // A writer that holds the item already hands it over, so that it is not loaded again.
    void SetItem(const MCEnvelope<BRItem>& prmItemE);

    // Allocations. Kinds of DecreaseAllocation; its mode EARLIEST_FIRST
    // shrinks the allocations whose counterpart comes first, any other mode
    // those whose counterpart comes last.
    static constexpr int TEMP_ALLOCATIONS = 1;
    static constexpr int FIRM_ALLOCATIONS = 2;
    static constexpr int EARLIEST_FIRST = 1;
    static constexpr int LATEST_FIRST = 2;
    // Takes prmQty off the firm (kind 2) or temporary (any other kind)
    // allocations of the transaction prmTransactionID, on the side that this
    // transaction's type gives (a demand's pegs to productions, a supply's to
    // consumptions), in the order of the counterparts' dates; an allocation
    // used up is deleted. What is left when they run out is dropped.
    void DecreaseAllocation(int prmKind, int prmMode, double prmQty, const SQLNullableLong& prmTransactionID);
    // The growth of a to-deliver's InvFirmAllocQty, now covered by stock,
    // comes off its temporary allocations, then its firm ones, each losing at
    // most its own quantity and deleted when nothing is left.
    void TakeInvFirmAllocGrowthOffAllocations(double prmGrowth);
    // Takes prmAdjustQty off the stock allocated to the demands of this
    // transaction's item (their InvFirmAllocQty), latest need first; the
    // demands must hold that much.
    void AdjustInvFirmAllocQty(double prmAdjustQty);
    // When this demand is needed: its MO step's end, else its customer-order
    // line's date; 100087 when the one it names is missing.
    std::time_t NeedDate();
    // Set when the change is allocation bookkeeping: allocations it releases
    // stay reserved for their consumptions, against stock on hand.
    bool IsAllocationUpdate() const { return itsAllocationUpdate; }
    void SetAllocationUpdate(bool prmOn) { itsAllocationUpdate = prmOn; }

    // Validation and the linked objects.
    static constexpr int MSG_UNKNOWN_ITEM = 100031;
    // The checks of deliveries and consumptions against firm-allocated stock
    // and of the over-delivery of a made-to-order line: 1 warns, 2 refuses.
    static constexpr int WARN = 1;
    static constexpr int REFUSE = 2;

    // What a client may not change or post.
    void ExternalPostValidation() override;
    // What every post must satisfy, unless its writer turns the check off.
    void InternalPostValidation() override;
    // Clients delete adjustments and forecasts only.
    void ExternalDeleteValidation() override;
    // The rule of row prmIndex of the rule table for the transaction's type:
    // a required value that is empty throws prmMissingMessage, a forbidden
    // value that is there throws prmPresentMessage.
    void ValidateTrn(int prmIndex, bool prmIsEmpty, int prmMissingMessage, int prmPresentMessage);

    // Writers that hold the MO or the step already hand it over.
    void SetMO(const MCEnvelope<BRMO>& prmMOE);
    void SetMOStep(const MCEnvelope<BRMOStep>& prmMOStepE);
    // The linked objects, loaded at first need and then kept for the life of
    // the transaction: an empty link gives a new, unsaved object with nothing
    // counted, a link that names no row 100087.
    BRMO& MO();
    BRMOStep& MOStep();
    BRCOLineItem& COLineItem();
    BRPOLineItem& POLineItem();
    // When the transaction's MO step realises an alternative step, the
    // alternative group of its route gets the type and is written, unless it
    // has it already.
    void UpdateAltMOSType(std::int32_t prmAltMOSType);

private:
    struct FirmStock {
        double itsAllocated = 0.0;
        double itsInventory = 0.0;
    };

    // The cached envelope, or the object of prmID loaded into it.
    template <class T>
    T& Linked(MCEnvelope<T>& prmCacheE, const SQLNullableLong& prmID);
    // The cached MO, or the MO of prmMOID: a delivery's is its line's.
    BRMO& MOOf(const SQLNullableLong& prmMOID);
    void ValidateChangeByClient(const BRTransactionStruct& prmSaved);
    void ValidateNewByClient();
    void ValidateChange(const BRTransactionStruct& prmSaved);
    void ValidateRuleTable();
    void ValidateValues();
    void ValidateDelivery();
    void ValidateConsumption();
    void ValidateReturnOfReceipt();
    void ValidateReturnOfProduction();
    void ValidateStockAllocation();
    void ValidateDate();
    // Whether Qty is new or changed since the last post.
    bool IsQtyChanged();
    // The firm allocation of the first stored forecast of prmType whose
    // prmLinkColumn is prmLinkID, of the transaction's item; none without one.
    std::optional<FirmStock> StoredForecastStock(std::int32_t prmType, const char* prmLinkColumnP,
                                                 const SQLNullableLong& prmLinkID);
    // The other stored and held transactions of prmType whose prmLinkColumn
    // is prmLinkID, of the transaction's item.
    std::vector<MCEnvelope<BRTransaction>> Siblings(std::int32_t prmType, const char* prmLinkColumnP,
                                                    const SQLNullableLong& prmLinkID);
    // Warns of or refuses, as parameter prmParameter says, a movement beyond
    // what the firm-allocated stock B holds; marks the draw on it.
    void CheckFirmStock(const FirmStock& prmStock, int prmParameter, int prmMessage);
    // Warns of (1) or refuses (any other value but 0) a movement beyond the stock on hand.
    void CheckOnHand(int prmMessage);

    MCEnvelope<BRMO> itsMOE;
    MCEnvelope<BRMOStep> itsMOStepE;
    MCEnvelope<BRCOLineItem> itsCOLineItemE;
    MCEnvelope<BRPOLineItem> itsPOLineItemE;


    // Posting, deletion and the counters they move.
public:
    static constexpr int MSG_NEGATIVE_ON_HAND = 205043;
    // MOD_NegativeQty at 2 refuses a negative stock.
    static constexpr int REFUSE_NEGATIVE_STOCK = 2;

    // Normalises the record: the MO of a realized step row, the quantities
    // into the item's main unit when asked, the firm-allocated total of a
    // new demand, a null consumption type.
    void BeforePost() override;
    // A new realized transaction consumes its forecast; a changed forecast
    // shifts and reduces its allocations, and one brought to zero goes; then
    // the change moves the counters.
    void AfterPost() override;
    // A forecast's allocations go with it; its quantities come off the counters.
    void AfterDelete() override;

    // Adds the change of Qty, InvFirmAllocQty and InvTempAllocQty since the
    // last post (all of them for a new transaction, their negation when
    // deleting) to the counters of the item, the order line and the MO, and
    // writes them.
    void ChangeItemQty(bool prmDeleting);

private:
    struct QtyChange {
        double itsQty = 0.0;
        double itsInvFirmAllocQty = 0.0;
        double itsInvTempAllocQty = 0.0;
    };

    void ConvertToMainUOM();
    void TakeMOOfStep();
    // A new realized transaction and the forecast it consumes, which it returns.
    MCEnvelope<BRTransaction> ConsumeForecast();
    MCEnvelope<BRTransaction> FindForecast();
    void ApplyRealization(BRTransaction& prmForecast);
    // A new forecast of prmType after prmSource, holding the remaining quantity.
    MCEnvelope<BRTransaction> NewForecastFrom(const BRTransaction& prmSource, std::int32_t prmType);
    void PostFollowUpForecast();
    std::int32_t FollowUpPctRequired();
    // An existing transaction after its change.
    void ShiftInvFirmAllocation();
    void ReduceForecast(double prmReduction);
    void DeleteAllocations();

    QtyChange GetQtyChange(bool prmDeleting);
    bool IsItemChanged(bool prmDeleting);
    void ChangeOnHandQty(BRItem& prmItem, double prmChange);
    void ChangeDemandCounters(BRItem& prmItem, const QtyChange& prmChange, double BRItemStruct::*prmCounter);
    void MoveDemandToNewItem(BRItem& prmItem);
    void MoveSupplyToNewItem(BRItem& prmItem);
    // Whether the counters of this transaction's item are written by this
    // change rather than by the post of the realized transaction that made it.
    bool IsItemWritten(bool prmDeleting, bool prmAlways) const;
    void ChangePOLineQty(double prmChange, bool prmDeleting);
    void ChangeCOLineQty(double prmChange, bool prmDeleting);
    void ChangeMOQty(double prmChange);
    void ReleaseExcessAllocation(BRItem& prmItem);
    void GiveBackMadeToOrder(double prmReturned);
    void PegNewProduction();
    void PegTo(BRTransaction& prmDemand, double prmQty, std::int32_t prmPegType);
    BRItem& CountedItem();
    // The linked objects that the counters move, loaded through the session's
    // object manager (a new one for an empty link); 100087 when a named one
    // does not exist.
    BRMO& CountedMO();
    BRMOStep& CountedMOStep();
    BRCOLineItem& CountedCOLine();
    BRPOLineItem& CountedPOLine();

protected:
    // The record as last loaded or posted; null for a transaction never stored.
    const BRTransactionStruct* Saved() { return static_cast<const BRTransactionStruct*>(GetOldStruct()); }

private:
    // The item of ItemID, loaded at first need; 100087 when there is none.
    BRItem& Item();

    MCEnvelope<BRItem> itsItemE;
    // Not stored: ConvertUOM, and whether a client gave Qty, RemainingQty or
    // UOMID since the transaction was read or posted.
    QtyUnitConversion itsUnitConversion{QtyUnitConversion::Giver::CLIENT,
                                        {&Current().Qty, &Current().UOMID, &itsRemainingQty}};
    // Not stored: what the forecast that a realized transaction consumes is to
    // keep; -1.0 when none was given.
    double itsRemainingQty = -1.0;
    // 1 while a forecast is reduced because a realized transaction consumed
    // it, 2 otherwise: the order in which its allocations shrink.
    std::int32_t itsReductionMode = 2;
    // Set when the change is allocation bookkeeping.
    bool itsAllocationUpdate = false;
    // Set on a realized transaction being posted and on the forecast it
    // consumes: the totals change in memory and are written with its post.
    bool itsRealizationUpdate = false;
};

#endif
