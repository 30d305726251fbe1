// An item (M_ITEM): a thing that is bought, made, stored or sold. It is
// counted in a main unit, may be handled in further units (its unit list),
// belongs to at most one item class, names its default process and carries
// the inventory counters that transactions keep up to date, besides its
// planning settings.
#ifndef BRITEM_H
#define BRITEM_H

#include "BRCodedRecord.h"
#include "BRNotedRecord.h"
#include "BRVectorMgr.h"
#include "DBCondition.h"
#include "ItemUOM.h"
#include "MCOREdouble.h"

#include <cstdint>
#include <ctime>
#include <vector>

class BRJoinIterator;
class BRProcess;
class BRUOM;

struct BRItemStruct {
    SQLNullableLong ItemID{INV_ID};
    SQLNullableLong UOMID{INV_ID};
    SQLNullableLong ItemClassID{INV_ID};
    SQLNullableLong AlternativeUOMID{INV_ID};
    char Code[251] = {};
    char Description[251] = {};
    char BuyerPlanner[251] = {};
    // How many alternative units make one main unit.
    double AltMulQtyUOM = 0.0;
    double OnHandQty = 0.0;
    double FirmAllocationQty = 0.0;
    double TempAllocationQty = 0.0;
    double ToDeliverQty = 0.0;
    double ToReceiveQty = 0.0;
    double ToConsumeQty = 0.0;
    double ToProduceQty = 0.0;
    double MinimumLevel = 0.0;
    double MaximumLevel = 0.0;
    double MinimumLot = 0.0;
    double MaximumLot = 0.0;
    double StdCost = 0.0;
    double LotMultiplier = 0.0;
    std::int32_t LeadTime = 0;
    double LeadTimeLotSize = 0.0;
    std::int32_t MaximumGrouping = 0;
    std::int32_t LowLevelCode = 0;
    std::int32_t RcmType = 0;
    std::int32_t MTO = 0;
    std::int32_t SchTransaction = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    char LongDescription[2001] = {};
    std::int32_t BatchingMaxDelay = 0;
    SQLNullableLong ProcessID{INV_ID};
    std::int32_t ItemType = 0;
    std::int32_t ItemQuotaByBatch = 0;
    std::int32_t UseUp = 0;
    std::time_t ChangeOverDate = 0;
    // Read and kept, never offered as a field.
    SQLNullableLong PictureID{INV_ID};
};

class BRItem : public BRNotedRecord<BRItem, BRCodedRecord<BRItem, BRItemStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "Item";
    static constexpr const char* TABLE_NAME = "M_ITEM";
    static constexpr int OBJECT_TYPE_ID = 37;
    static constexpr SQLNullableLong BRItemStruct::*ID_FIELD = &BRItemStruct::ItemID;
    static constexpr int TABLE_ID = 16;
    // The type's name in error hints and the object log.
    static constexpr int MSG_OBJECT_TYPE = 270009;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_UOM_NOT_FOUND = 100032;
    static constexpr int MSG_UOM_OF_NO_CLASS = 202002;
    static constexpr int MSG_NEW_CODE_TOO_LONG = 211071;
    static constexpr int MSG_IN_BOM = 211023;
    static constexpr int MSG_BOM_ALTERNATE = 211055;
    static constexpr int MSG_PROCESS_NOT_FOUND = 207059;
    static constexpr int MSG_PROCESS_NOT_VALIDATED = 201021;
    static constexpr int MSG_UOM_IN_USE = 211035;
    static constexpr int MSG_NO_DEFAULT_SUPPLIER = 235005;
    static constexpr int MSG_NO_SUPPLIER = 235006;
    // MOD_SupplierChoice (110): how the supplier of a purchase is chosen.
    static constexpr int SUPPLIER_BY_DEFAULT = 0;
    static constexpr int SUPPLIER_BY_LEAD_TIME = 1;
    static constexpr int SUPPLIER_BY_COST = 2;
    static constexpr int SUPPLIER_IN_TIME_BY_COST = 3;
    // MOD_NegativeQty (57): what a negative new on-hand quantity does.
    static constexpr int NEGATIVE_ON_HAND_WARNS = 1;
    static constexpr int NEGATIVE_ON_HAND_REFUSED = 2;

    // ItemType: what becomes of the item.
    static constexpr std::int32_t ITEM_TYPE_MADE = 0;
    static constexpr std::int32_t ITEM_TYPE_BOUGHT = 1;
    static constexpr std::int32_t ITEM_TYPE_MADE_OR_BOUGHT = 2;
    // NewOnHandQty while no adjustment is asked.
    static constexpr double NO_NEW_ON_HAND_QTY = -1.0;

    BRItem();

    static const BRColumns<BRItem> COLUMNS;
    void InitAttributes() override;
    void MapPAllFields(SQLSelectStatement& prmStatement, bool prmIntoCurrent) override;
    // The new on-hand quantity, not yet posted, travels with a whole clone.
    void CarryBeyondRecordInto(BRItem& prmClone) const override;

    void ExternalPostValidation() override;
    void InternalPostValidation() override;
    void AfterPost() override;
    // Refused while orders, recommendations, MOs or the bills of material of
    // other items use the item, unless the client is the ZQV client, whose
    // delete takes its MOs, transactions, levelled constraints and purchase
    // lines along first. Then its processes, constraints, transactions, unit
    // rows and cross references go with it, as their column rows declare.
    void InternalDeleteValidation() override;
    void BeforeDeleteSteps() override;
    void AfterDelete() override;
    // A new item under the new code with this item's settings, note and
    // units, posted with its own rules; quantities, process and picture stay
    // here.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;

    // Units. A unit is valid for the item when it is of the class of the
    // main unit or of one of the unit list's entries.
    bool IsValidUOM(const SQLNullableLong& prmUOMID);
    // How many of the unit make one main unit; a unit of no class of the
    // item raises 202002, a missing unit 100087.
    MCDouble ConvertUOM(const SQLNullableLong& prmUOMID);
    // A unit that does not exist raises 100032.
    MCDouble ConvertFromMainUOM(double prmQty, const SQLNullableLong& prmUOMID);
    MCDouble ConvertToMainUOM(double prmQty, const SQLNullableLong& prmUOMID);
    // The quantity given in a unit, in the main unit: divided by the unit's
    // factor. A factor that the tolerance makes zero (a unit whose size is 0)
    // raises 202009.
    MCDouble DivideByFactor(double prmQty, const MCDouble& prmFactor);
    // The quantity in the from-unit expressed in the to-unit; false with the
    // failure in the item's error object.
    bool ConvertUOM(double prmQty, const SQLNullableLong& prmFromUOMID, const SQLNullableLong& prmToUOMID,
                    double& prmResult);
    // The item's unit rows of that unit; all of them for INV_ID.
    void DeleteAllItemUOMInDB(const SQLNullableLong& prmUOMID);
    // Whether a row of the table names the item in its ITEMID column.
    bool IsLinkTo(const char* prmTableNameP);

    // The process of the item to make a quantity with; empty when no
    // validated process holds the quantity.
    MCEnvelope<BRProcess> GetDefaultProcessID(double prmQty);
    // The supplier cross reference to buy the item from for the required date.
    SQLNullableLong GetSupplierCrossRef(std::time_t prmRequiredDate);
    // Chooses the item's default process again among its validated processes,
    // starting from the current one when prmKeepCurrent, and leaves the item
    // to be written with the transaction's pending changes.
    void ReplaceDefaultProcess(bool prmKeepCurrent);

    double GetNewOnHandQty() const { return itsNewOnHandQty; }

protected:
    // The picture ID is read with the record too.
    void PrepareForLoad(SQLSelectStatement* prmStatementP) override;

private:
    // The rules of the post, in the order they run.
    void ValidateCountersUnchanged();
    bool ValidateStoredItem();
    bool ValidateNewItem();
    void ValidateReferences();
    void ValidateNewOnHandQty();
    void ValidateLevelsAndLots();
    void ValidateSettings();
    void ValidateCodedValues();
    void ValidateUnitClasses();
    void ValidateUnitMultipliers();
    void ValidateCodeOfItem();
    bool IsUsedWhereItsUnitCounts();
    void ValidateDefaultProcess();
    void TakeTheNewUnitIntoOwnProductionLines();
    DBCondition ValidatedProcessesCondition(bool prmDefaultRange);
    void BookOnHandAdjustment();
    void RefuseDeleteWhileInUse();
    bool IsInTheBOMOfAnotherItem();
    MCString ProcessOfAnotherItemWithTheItemAsAlternate();
    std::vector<MCEnvelope<BRBaseObj>> ProcessesOfOtherItems(BRJoinIterator& prmLines);
    void DeleteWhatTheZQVClientTakesAlong();
    void DeletePurchaseOrderLines();
    void WriteUOMRows();
    bool IsChanged(double BRItemStruct::*prmField);

    void LoadUOMList();
    MCEnvelope<BRUOM> LoadUOM(const SQLNullableLong& prmUOMID);
    void RequireUOMRow(const SQLNullableLong& prmUOMID);

    BRVectorMgr<ItemUOM> itsUOMList;
    double itsNewOnHandQty = NO_NEW_ON_HAND_QTY;
};

#endif
