// A manufacturing order (M_MO): a quantity of one item to be made by one
// process. It owns its steps, their links and planned material, and the
// alternative groups and routes copied from its process.
#ifndef BRMO_H
#define BRMO_H

#include "BRCodedRecord.h"
#include "BRMemo.h"
#include "BRVectorMgrByName.h"

#include <cstdint>
#include <ctime>
#include <vector>

class BRMOStep;
class BROperationBlock;
class BROprBlkSuccPred;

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

    // The building blocks of an MO's structure: they work on the process's
    // blocks and links and the MO's steps held in memory.
    static constexpr int MSG_STEP_NUMBER_USED = 210018;
    static constexpr int MSG_STEP_INCREMENT_BELOW_ONE = 210049;
    static constexpr int PARAM_SUCCESSOR_QTY = 36;
    static constexpr int PARAM_STEP_INCREMENT = 55;
    static constexpr int PARAM_STEP_NUMBER_FROM_CODE = 125;
    static constexpr int PARAM_STEP_NUMBER_FROM_CODE_TOO = 135;
    using StepList = std::vector<MCEnvelope<BRMOStep>>;
    using BlockList = std::vector<MCEnvelope<BROperationBlock>>;
    using LinkList = std::vector<MCEnvelope<BROprBlkSuccPred>>;
    // The steps that come from an operation block; the MO must be stored.
    void LoadAllMOSteps(StepList& prmSteps);
    // The steps of the block, in list order; with prmMustFind none is a
    // failed assertion.
    static int FindMOStep(const StepList& prmSteps, StepList& prmFound, const SQLNullableLong& prmBlockID,
                          bool prmMustFind);
    static MCEnvelope<BROperationBlock> FindOperationBlock(const BlockList& prmBlocks,
                                                           const SQLNullableLong& prmBlockID);
    static bool IsPredecessor(const LinkList& prmLinks, const SQLNullableLong& prmBlockID);
    static bool IsSuccessor(const LinkList& prmLinks, const SQLNullableLong& prmBlockID);
    // The number (0: none yet) lowered to the smallest step number after the
    // block, or raised to the largest before it; blocks without numbered
    // steps are looked through. A loop in the links ends the search.
    static void GetSmallestSucc(const StepList& prmSteps, const LinkList& prmLinks, const SQLNullableLong& prmBlockID,
                                int& prmNumber);
    static void GetLargestPred(const StepList& prmSteps, const LinkList& prmLinks, const SQLNullableLong& prmBlockID,
                               int& prmNumber);
    // Whether the block has more than one step (it was split into lots).
    static bool IsASplitMOStep(const StepList& prmSteps, const SQLNullableLong& prmOBID);
    // The date at which the step's operation and BOM lines are chosen.
    std::time_t GetEffectiveDate(const BRMOStep& prmStep);
    // Whether a planned consumption of the steps takes an alternate item.
    bool UseBOMAlt(const StepList& prmSteps);
    // The step's alternative step follows it while it has work left.
    void UpdateAltMOStepWithMOStep(BRMOStep& prmStep);

    // Step numbering by the increment of parameter 55, or from the blocks'
    // codes. An increment below 1 is refused (210049).
    void IncStepNumber(int& prmNumber);
    int GetHighestStepNumber(const StepList& prmSteps);
    // The leading digits of the code; 0 without, or beyond the range of an int.
    static int CreateStepNumberFromOBCode(const char* prmCodeP);
    // Numbers the steps numbered 0 along the links, predecessors first.
    void AssignStepNumber(StepList& prmSteps, const LinkList& prmLinks);
    void SetPredStepNumber(StepList& prmSteps, const LinkList& prmLinks, const SQLNullableLong& prmBlockID,
                           int& prmNumber);
    // No two steps share a number.
    static bool ValidateStepNumber(const StepList& prmSteps);
    // A free number between prmLower and prmUpper, else one after the highest.
    int GetNewStepNumber(const StepList& prmSteps, int prmLower, int prmUpper);

    // Step quantities from the MO's quantities, the blocks' multipliers and
    // the active operations' rejects; parameter 36 drives them from the
    // successors' needs.
    void AssignQuantity(StepList& prmSteps, const BlockList& prmBlocks, const LinkList& prmLinks);
    void ComputeTotalQty(BRMOStep& prmStep, const BlockList& prmBlocks, double prmFactor);
    void ComputeSplitQty(BRMOStep& prmStep, const MCEnvelope<BROperationBlock>& prmBlockE, double prmLotQty,
                         int prmNumberOfLots);
    void AssignSuccQty(StepList& prmSteps, const BlockList& prmBlocks, const LinkList& prmLinks,
                       const SQLNullableLong& prmBlockID, double& prmRatio);
    void ComputeForecastedReject(BRMOStep& prmStep, BROperationBlock& prmBlock, int prmNumberOfLots);

    // A new, unsaved step of the block, with what the block and the MO give it.
    MCEnvelope<BRMOStep> NewMOStep(BROperationBlock& prmBlock);
    // Posts a step made by hand in front of an existing step of this MO, with
    // its link; a refusal is raised as the MO's error.
    void AddMOStep(const MCEnvelope<BRMOStep>& prmStepE, const SQLNullableLong& prmSuccId);

protected:
    void PrepareForLoad(SQLSelectStatement* prmStatementP) override;
    void AfterReload() override;

private:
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
