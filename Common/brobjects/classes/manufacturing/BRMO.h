// A manufacturing order (M_MO): a quantity of one item to be made by one
// process. It owns its steps, their links and planned material, and the
// alternative groups and routes copied from its process.
#ifndef BRMO_H
#define BRMO_H

#include "BRCodedRecord.h"
#include "BRMemo.h"
#include "BRVectorMgr.h"
#include "BRVectorMgrByName.h"

#include <cstdint>
#include <ctime>
#include <vector>

class BRBOMItem;
class BRMOStep;
class BROperationBlock;
class BRTransaction;

struct BRMOStruct {
    SQLNullableLong MOID{INV_ID};
    SQLNullableLong ProcessID{INV_ID};
    // The MO step that consumes what this MO makes, for a linked MO.
    SQLNullableLong LinkedToMOStepID{INV_ID};
    SQLNullableLong ItemID{INV_ID};
    SQLNullableLong UOMID{INV_ID};
    char Code[251] = {};
    char Description[251] = {};
    double MulQtyUOM = 1.0;
    double ToProcessQty = 0.0;
    double ProcessedQty = 0.0;
    double InProcessQty = 0.0;
    std::time_t InitialDate = 0;
    std::time_t PlannedStartDate = 0;
    std::time_t PlannedEndDate = 0;
    std::time_t SchStartDate = 0;
    std::time_t SchEndDate = 0;
    std::time_t StatusDate = 0;
    std::int32_t MOStatus = 0;
    std::int32_t Priority = 0;
    std::int32_t CreatedByRcm = 0;
    std::int32_t ModifiableByRcm = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    double TotalQty = 0.0;
    double MinLevelRelatedQty = 0.0;
    // The customer-order line the MO is made for.
    SQLNullableLong COLineItemID{INV_ID};
    // The note row as loaded; the memo itself lives beside the record.
    SQLNullableLong NoteID{INV_ID};
};

class BRMO : public BRCodedRecord<BRMO, BRMOStruct> {
public:
    static constexpr char OBJECT_NAME[] = "MO";
    static constexpr const char* TABLE_NAME = "M_MO";
    static constexpr int OBJECT_TYPE_ID = 44;
    static constexpr SQLNullableLong BRMOStruct::*ID_FIELD = &BRMOStruct::MOID;
    static constexpr int TABLE_ID = 3;
    static constexpr int MSG_OBJECT_TYPE = 270011;
    // itsQtyUpdateOrigin of a change made by quantity counting.
    static constexpr std::int32_t QTY_COUNTED = 1;

    BRMO();

    BRMemo& Note() { return itsNote; }

    static const BRColumns<BRMO> COLUMNS;
    void InitAttributes() override;

    // Quantity counting by the MO's transactions. Both mark the change as
    // theirs, so that the MO's own post does not take it for an edit of its
    // quantity.
    void CountToProcess(double prmQty);
    void CountProcessed(double prmChange);
    // 0 until quantity counting changes the MO.
    std::int32_t GetQtyUpdateOrigin() const { return itsQtyUpdateOrigin; }

protected:
    void PrepareForLoad(SQLSelectStatement* prmStatementP) override;
    void AfterReload() override;

public:
    // Planned material of the MO's steps. The steps of prmSteps that have no
    // ID yet are posted first. Then every line of prmLines whose block is in
    // prmBlocks gives each step of that block with something to process its
    // transaction. Unless the MO is new, the MO's stored forecasts are reused
    // where they fit, and those that no line claimed but that a line of
    // their step's block would make are deleted.
    void GenerateTransaction(const std::vector<MCEnvelope<BRMOStep>>& prmSteps,
                             const std::vector<MCEnvelope<BROperationBlock>>& prmBlocks,
                             const std::vector<MCEnvelope<BRBOMItem>>& prmLines, bool prmNewMO);

private:
    // Whether the MO had nothing to process when last stored and has now.
    bool IsReactivated();
    // The MO's stored and held forecasts to consume and to produce.
    void CollectForecasts(BRVectorMgr<BRTransaction>& prmTransactions);
    // Deletes those of the transactions that the step's block would have made.
    void DeleteUnclaimedForecasts(BRVectorMgr<BRTransaction>& prmTransactions,
                                  const std::vector<MCEnvelope<BRMOStep>>& prmSteps);

    BRMemo itsNote;
    BRVectorMgrByName itsAltMOStepGroupList{"AltMOStepGroup"};
    BRVectorMgrByName itsAltMOStepRouteList{"AltMOStepRoute"};
    // Not stored: the client's request to convert the quantity into the
    // item's main unit, read and reset by the MO's validation.
    std::int32_t itsConvertUOM = -1;
    // Not stored: who changed the quantities last; 1 quantity counting.
    std::int32_t itsQtyUpdateOrigin = 0;
};

#endif
