// The MRP-load record caches: plain records of processes, their blocks,
// links, indivisible groups, BOM lines and block operations, and of
// operations, alternate items and items, kept in lists sorted by ID, from
// which a bulk planning run could build business objects without reading the
// database. The MRP-load flag selects them; it is false from the start and
// nothing in the system sets it or fills the lists, so every reader takes its
// database path.
#ifndef BRMRPLOAD_H
#define BRMRPLOAD_H

#include "MCOREdebug.h"
#include "MCOREletenv.h"
#include "SQLNullableLong.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

class BRAPIObj;
class BRBOMAltItem;
class BRBOMItem;
class BRItem;
class BROperation;
class BROperationBlock;
class BRProcess;
class DatabaseConnection;

struct MRPOprBlkSuccPred {
    SQLNullableLong OprBlkSuccID{INV_ID};
    SQLNullableLong OprBlkPredID{INV_ID};
    SQLNullableLong ProcessID{INV_ID};
    SQLNullableLong OprBlkSuccPredID{INV_ID};

    MCEnvelope<BRAPIObj> ConvertTOBROprBlkSuccPred(DatabaseConnection* prmSessionP) const;
};

struct MRPBOMItem {
    SQLNullableLong BOMItemID{INV_ID};
    SQLNullableLong UOMID{INV_ID};
    SQLNullableLong ItemID{INV_ID};
    SQLNullableLong OperationBlockID{INV_ID};
    double MulQtyUOM = 1.0;
    double Qty = 0.0;
    std::time_t EffecStartDate = 0;
    std::time_t EffecEndDate = 0;
    std::int32_t PctRequired = 0;
    std::int32_t BOMItemType = 0;
    std::int32_t ConsumptionType = 0;
    std::int32_t MultipleItems = 0;
    std::int32_t AltSelType = 0;

    MCEnvelope<BRBOMItem> ConvertTOBRBOMItem(DatabaseConnection* prmSessionP) const;
};

struct MRPBOMAltItem {
    SQLNullableLong BOMAltItemID{INV_ID};
    SQLNullableLong BOMItemID{INV_ID};
    SQLNullableLong ItemID{INV_ID};
    std::int32_t Priority = 0;
    SQLNullableLong UOMID{INV_ID};
    double MulQtyUOM = 1.0;
    double Qty = 0.0;
    std::time_t EffecStartDate = 0;
    std::time_t EffecEndDate = 0;

    const SQLNullableLong& GetID() const { return BOMAltItemID; }
    MCEnvelope<BRBOMAltItem> ConvertTOBRBOMAltItem(DatabaseConnection* prmSessionP) const;
};

struct MRPOprBlkOpr {
    SQLNullableLong OperationID{INV_ID};
    SQLNullableLong OperationBlockID{INV_ID};
    std::time_t EffecStartDate = 0;
    std::time_t EffecEndDate = 0;
    double RejectMultiplier = 1.0;
    double RejectConstant = 0.0;
    std::int32_t UseOprRejects = 0;
    std::int32_t Priority = 0;

    MCEnvelope<BRAPIObj> ConvertTOBROprBlkOpr(DatabaseConnection* prmSessionP) const;
};

struct MRPOperationBlock {
    SQLNullableLong OperationBlockID{INV_ID};
    SQLNullableLong ProcessID{INV_ID};
    SQLNullableLong IndvisOprBlkID{INV_ID};
    SQLNullableLong AltBlockRouteID{INV_ID};
    // Kept with the record; no conversion reads it.
    SQLNullableLong ParentOprBlockID{INV_ID};
    double Multiplier = 0.0;
    std::int32_t MultiplierType = 0;
    std::vector<MRPBOMItem> BOMItems;
    std::vector<MRPOprBlkOpr> Operations;

    const SQLNullableLong& GetID() const { return OperationBlockID; }
    MCEnvelope<BROperationBlock> ConvertTOBROperationBlock(DatabaseConnection* prmSessionP) const;
};

struct MRPIndvisOprBlk {
    SQLNullableLong IndvisOprBlkID{INV_ID};
    SQLNullableLong ProcessID{INV_ID};
    std::vector<MRPOperationBlock> OperationBlocks;

    MCEnvelope<BRAPIObj> ConvertTOBRIndvisOprBlk(DatabaseConnection* prmSessionP) const;
};

struct MRPProcess {
    SQLNullableLong ProcessID{INV_ID};
    SQLNullableLong ItemID{INV_ID};
    double MinimumQty = 0.0;
    double MaximumQty = 0.0;
    std::int32_t DefaultRange = 0;
    std::vector<MRPOperationBlock> OperationBlocks;
    std::vector<MRPOprBlkSuccPred> Links;
    std::vector<MRPIndvisOprBlk> IndivisibleGroups;

    const SQLNullableLong& GetID() const { return ProcessID; }
    MCEnvelope<BRProcess> ConvertTOBRProcess(DatabaseConnection* prmSessionP) const;
};

struct MRPOperation {
    SQLNullableLong OperationID{INV_ID};
    double StdCost = 0.0;
    double RejectMultiplier = 1.0;
    double RejectConstant = 0.0;
    std::int32_t OprType = 0;
    std::int32_t DelayType = 0;
    std::int32_t QtyEachLot = 0;
    std::int32_t WholeQtyLot = 0;
    std::int32_t NumberOfLots = 1;

    const SQLNullableLong& GetID() const { return OperationID; }
    MCEnvelope<BROperation> ConvertTOBROperation(DatabaseConnection* prmSessionP) const;
};

struct MRPItem {
    SQLNullableLong ItemID{INV_ID};
    SQLNullableLong UOMID{INV_ID};
    SQLNullableLong AlternativeUOMID{INV_ID};
    double AltMulQtyUOM = 1.0;
    SQLNullableLong ProcessID{INV_ID};
    std::int32_t ItemType = 0;
    std::int32_t UseUp = 0;
    std::time_t ChangeOverDate = 0;

    const SQLNullableLong& GetID() const { return ItemID; }
    MCEnvelope<BRItem> ConvertTOBRItem(DatabaseConnection* prmSessionP) const;
};

class BRMRPLoad {
public:
    // The MRP-load flag.
    static bool IsActive() { return theActive; }

    static std::vector<MRPProcess*>& GetMRPProcessList() { return theProcesses; }
    static std::vector<MRPOperation*>& GetMRPOperationList() { return theOperations; }
    static std::vector<MRPOperationBlock*>& GetMRPOperationBlockList() { return theOperationBlocks; }
    static std::vector<MRPItem*>& GetMRPItemList() { return theItems; }
    static std::vector<MRPBOMAltItem*>& GetMRPBOMAltItemList() { return theBOMAltItems; }

    // While the flag is set, an MO's scheduled-production transaction as its
    // steps generate it, and a purchase recommendation's to-be-received
    // transaction as its posting writes it, found again without a query.
    static std::map<std::int32_t, SQLNullableLong>& GetMOProductionTransactions() { return theMOProductions; }
    static std::map<std::int32_t, SQLNullableLong>& GetRecommendationReceipts() { return theRecommendationReceipts; }

private:
    static inline bool theActive = false;
    static inline std::vector<MRPProcess*> theProcesses;
    static inline std::vector<MRPOperation*> theOperations;
    static inline std::vector<MRPOperationBlock*> theOperationBlocks;
    static inline std::vector<MRPItem*> theItems;
    static inline std::vector<MRPBOMAltItem*> theBOMAltItems;
    static inline std::map<std::int32_t, SQLNullableLong> theMOProductions;
    static inline std::map<std::int32_t, SQLNullableLong> theRecommendationReceipts;
};

// The record with that ID in a list sorted by ID; a missing ID fails the
// assertion without reading past the list.
template <class T> T* MRPFindByID(const std::vector<T*>& prmList, const SQLNullableLong& prmID)
{
    const auto theFound = std::lower_bound(prmList.begin(), prmList.end(), prmID,
                                           [](const T* prmRecordP, const SQLNullableLong& prmWanted) {
                                               return prmRecordP->GetID().Value() < prmWanted.Value();
                                           });
    if (theFound == prmList.end() || !((*theFound)->GetID() == prmID)) {
        MCASSERTTEXT("localObject->GetID() == prmID");
        return nullptr;
    }
    return *theFound;
}

#endif
