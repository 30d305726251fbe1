// A manufacturing order (M_MO): a quantity of one item to be made by one
// process. It owns its steps, their links and planned material, and the
// alternative groups and routes copied from its process.
//
// Its methods, by source file, in the order of their groups below:
//   BRMOPost.cpp           the post's checks and completions before the write
//   BRMOAfterPost.cpp      after the write: code, structure, route requests,
//                          process, code and priority carried on
//   BRMODelete.cpp         the delete and what goes with it
//   BRMOConfirm.cpp        the confirmation of MOs made by recommendations
//   BRMORouteSwitch.cpp    the switch to another route of a group
//   BRMO.cpp               construction, the column table, item, process,
//                          planned production, quantity counting
//   BRMOStatus.cpp         status groups, the step's status as the MO's,
//                          allowed changes, the status derived from the steps
//   BRMODuplicate.cpp      copies, clones and the error hint
//   BRMOGeneration.cpp     the structure made from the process: steps, links,
//                          indivisible sets
//   BRMOAltGeneration.cpp  the alternative groups, routes, steps, links and
//                          planned material
//   BRMONavigation.cpp     finding steps, blocks and neighbours in the
//                          routing; a step's effective date
//   BRMOMicroRouting.cpp   parent blocks replaced by their micro-routings
//   BRMONumbering.cpp      the step numbers
//   BRMOQuantity.cpp       the steps' quantities
//   BRMOChangeProcess.cpp  the MO rebuilt on another or a changed routing
//   BRMOAddStep.cpp        a step added by hand
//   BRMOTransactions.cpp   the planned material of the steps
//   BRMOLotSplit.cpp       lot splitting
//   BRMOPropagation.cpp    a post's quantity, dates and status carried to the
//                          steps and linked MOs
#ifndef BRMO_H
#define BRMO_H

#include "BRCodedRecord.h"
#include "BRNotedRecord.h"
#include "BRVectorMgr.h"
#include "BRVectorMgrByName.h"
#include "MOStatusCodes.h"
#include "QtyUnitConversion.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <set>
#include <vector>

class BRAltMOSSuccPred;
class BRAltMOStep;
class BRAltMOStepRoute;
class BRBOMItem;
class BRIndvisOprBlk;
class BRMOStep;
class BROperationBlock;
class BROprBlkSuccPred;
struct BROperationStruct;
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
    std::int32_t MOStatus = MO_NOT_STARTED;
    std::int32_t Priority = 0;
    std::int32_t CreatedByRcm = 0;
    std::int32_t ModifiableByRcm = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    double TotalQty = 0.0;
    double MinLevelRelatedQty = 0.0;
    // The customer-order line the MO is made for.
    SQLNullableLong COLineItemID{INV_ID};
};

class BRItem;
class BRProcess;

class BRMO : public BRNotedRecord<BRMO, BRCodedRecord<BRMO, BRMOStruct>> {
public:
    // The MO's post. A client's save may not touch what the MO's rules keep
    // (ExternalPostValidation); every post checks the item, the process, the
    // unit, the code and the requested routes (InternalPostValidation);
    // BeforePost completes the record; AfterPost gives a new MO its code and
    // structure and carries an existing MO's changes to what hangs on it.
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_STARTED_ITEM_CHANGED = 100018;
    static constexpr int MSG_UOM_MISSING = 100032;
    static constexpr int MSG_NEW_STATUS = 100034;
    static constexpr int MSG_NOTHING_TO_PROCESS = 100035;
    static constexpr int MSG_SCH_END_CHANGED = 100036;
    static constexpr int MSG_SCH_START_CHANGED = 100037;
    static constexpr int MSG_PROCESS_MISSING = 100063;
    static constexpr int MSG_CO_LINE_ITEM_CHANGED = 100134;
    static constexpr int MSG_UOM_NOT_OF_ITEM = 200010;
    static constexpr int MSG_LINKED_DATE_CLEARED = 201002;
    static constexpr int MSG_NO_PROCESS = 201003;
    static constexpr int MSG_NEW_LINKED = 201004;
    static constexpr int MSG_PROCESS_OF_OTHER_ITEM = 201005;
    static constexpr int MSG_CO_LINE_CHANGED = 201007;
    static constexpr int MSG_STATUS_DATE_PAST = 201010;
    static constexpr int MSG_ITEM_TYPE = 201012;
    static constexpr int MSG_STARTED_DATE_CLEARED = 201013;
    static constexpr int MSG_CO_QTY_CHANGED = 201014;
    static constexpr int MSG_PROCESSED_CHANGED = 201015;
    static constexpr int MSG_TOTAL_CHANGED = 201016;
    static constexpr int MSG_CO_PRIORITY_CHANGED = 201017;
    static constexpr int MSG_LINK_CHANGED = 201018;
    static constexpr int MSG_IN_PROCESS_CHANGED = 201020;
    static constexpr int MSG_PROCESS_NOT_VALIDATED = 201021;
    static constexpr int MSG_CO_MODIFIABLE_BY_RCM = 201022;
    static constexpr int MSG_IN_PROCESS_ABOVE_QTY = 201023;
    static constexpr int MSG_CLOSED_PROCESS_CHANGED = 201024;
    static constexpr int MSG_LINKED_CODE_TOO_LONG = 201025;
    static constexpr int MSG_MIN_LEVEL_CHANGED = 201029;
    static constexpr int MSG_QTY_OUT_OF_RANGE = 201030;
    static constexpr int MSG_TWO_ROUTES_OF_GROUP = 201031;
    static constexpr int MSG_ROUTE_FIXED = 201032;
    static constexpr int MSG_CO_STATUS_10 = 201036;
    // A route request names the MO's active route of a group and another
    // route of that group, or it is refused.
    static constexpr int MSG_ROUTE_REQUEST = 201090;
    void InternalPostValidation() override;
    void BeforePost() override;
    void AfterPost() override;
    // The MO's delete takes its structure along: steps with their own
    // cascades, links, indivisible sets and alternative rows; with parameter
    // 142 also its process when no other MO uses it. A client may not delete
    // an MO made for a customer-order line (201011) or a linked MO (201027).
    void BeforeDelete() override;
    static constexpr int MSG_DELETE_MADE_TO_ORDER = 201011;
    static constexpr int MSG_DELETE_LINKED = 201027;
    void ExternalDeleteValidation() override;
    // ToProcessQty as a client gives it in UOMID.
    QtyUnitConversion* UnitConversion() override { return &itsUnitConversion; }
    std::int32_t& ConvertUOM() { return itsUnitConversion.ConvertUOM(); }
    // Who changed the quantities last: a recommendation applied to the MO
    // sets 0, so that its post takes the quantity for an edit of the MO.
    void SetQtyUpdateOrigin(std::int32_t prmOrigin) { itsQtyUpdateOrigin = prmOrigin; }
    // The confirmation of an MO made by recommendations, by statements on
    // the session, without the rules of the rows: UpdateMO puts the MO in
    // status 0 at prmDate, UpdateMOStep its steps, the MOs linked to them
    // and their steps.
    static void UpdateMO(DatabaseConnection* prmSessionP, const SQLNullableLong& prmMOID, std::time_t prmDate);
    static void UpdateMOStep(DatabaseConnection* prmSessionP, const SQLNullableLong& prmMOID, std::time_t prmDate);
    // Leaves the route prmOldRouteID for prmNewRouteID of the same group,
    // inside the MO's post: the old route's steps go, the new route's
    // alternative steps become steps, links and sets are made again.
    void SwitchRoute(const SQLNullableLong& prmOldRouteID, const SQLNullableLong& prmNewRouteID);

private:
    // The checks and completions of the post, by hook.
    void ValidateKeptFields(const BRMOStruct& prmSaved);
    void ValidateChangeByClient(const BRMOStruct& prmSaved);
    void ValidateChange(const BRMOStruct& prmSaved);
    void ValidateItemAndProcess();
    void ValidateStatusDate(const BRMOStruct* prmSavedP);
    void ValidateRouteRequests();
    void ValidateRouteRequest(const BRAltMOStepRoute& prmRequest);
    // The item's unit when none is given, then ToProcessQty in the item's
    // main unit when the client asks for it; the first hook does it once.
    void PrepareUnit();
    void TakeDefaultProcess();
    void WarnOutOfRange();
    void CompleteNew();
    void CompleteExisting(const BRMOStruct& prmSaved);
    void MovePlannedDates(const BRMOStruct& prmSaved);
    void CompleteCode();
    // The code the generator makes from the ID.
    void TakeCodeFromID();
    // After the write.
    void TakeGeneratedCode();
    void WriteAltGroups();
    void PassRouteRequests();
    void PassProcessChange(const BRMOStruct& prmSaved);
    void PassCodeChange(const BRMOStruct& prmSaved);
    void PassPriorityChange();
    void DeleteSteps();
    void DeleteAlternatives();
    void DeleteProcessIfLast();
    // The MOs that supply this MO's planned consumptions through firm
    // allocations, those of prmPriority only.
    std::vector<MCEnvelope<BRMO>> SupplyingMOs(std::int32_t prmPriority);
    // Whether the MO's planned production is firmly pegged to an MO of
    // priority 1 other than prmExceptID.
    bool IsPeggedToPriorityMO(const SQLNullableLong& prmExceptID);
    // The linked MOs of this MO's steps.
    std::vector<MCEnvelope<BRMO>> LinkedMOs();
    // Whether the post changed what the steps and linked MOs follow.
    bool IsPropagationDue(const BRMOStruct& prmSaved) const;
    // A process's routing as the process holds it: the blocks of its main
    // level, its links and its indivisible groups.
    static void ReadRouting(BRProcess& prmProcess, std::vector<MCEnvelope<BROperationBlock>>& prmRouting,
                            std::vector<MCEnvelope<BROprBlkSuccPred>>& prmLinks,
                            std::vector<MCEnvelope<BRIndvisOprBlk>>& prmGroups);
    // The route switch, by its parts.
    void DeleteStepsOfRoute(const SQLNullableLong& prmRouteID);
    std::vector<MCEnvelope<BRMOStep>> RealiseAltSteps(std::vector<MCEnvelope<BRMOStep>>& prmSteps,
                                                      const SQLNullableLong& prmRouteID);
    MCEnvelope<BRMOStep> StepOfAltStep(const BRAltMOStep& prmAltStep);
    MCEnvelope<BRAltMOStepRoute> ActivateRoute(const SQLNullableLong& prmRouteID, bool prmActive);
    // A step made for an alternative step gets the planned material of its
    // alternative transactions, which stay.
    void AssociateTransaction(const std::vector<MCEnvelope<BRMOStep>>& prmSteps);
    // The linked MOs that no step of the MO reused.
    void ReleaseUnclaimedLinkedMOs(BRVectorMgr<BRMO>& prmLinkedMOs);

public:
    static constexpr char OBJECT_NAME[] = "MO";
    static constexpr const char* TABLE_NAME = "M_MO";
    static constexpr int OBJECT_TYPE_ID = 44;
    static constexpr SQLNullableLong BRMOStruct::*ID_FIELD = &BRMOStruct::MOID;
    static constexpr int TABLE_ID = 3;
    static constexpr int MSG_OBJECT_TYPE = 270011;
    // itsQtyUpdateOrigin of a change made by quantity counting.
    static constexpr std::int32_t QTY_COUNTED = 1;

    // itsPostContext of the post by which a step carries its planned dates up.
    static constexpr std::int32_t POST_FROM_STEP = 1;
    static constexpr int MSG_STATUS_CHANGE = 100033;
    static constexpr int MSG_STATUS_RANGE = 201028;

    BRMO();
    ~BRMO() override;

    static const BRColumns<BRMO> COLUMNS;
    void InitAttributes() override;
    // A client's save keeps the fields the MO's rules keep, the status
    // within its values and allowed changes.
    void ExternalPostValidation() override;

    // The ID of the MO's planned production of its own item; INV_ID when
    // there is none.
    SQLNullableLong GetSchProductionID();
    // The MO is no longer made for a customer-order line; the caller posts it.
    void RemoveMTO() { Record().COLineItemID = INV_ID; }

    std::int32_t GetPostContext() const { return itsPostContext; }
    void SetPostContext(std::int32_t prmContext) { itsPostContext = prmContext; }
    bool IsProcessSwitched() const { return itsProcessSwitched; }
    void SetProcessSwitched(bool prmSwitched) { itsProcessSwitched = prmSwitched; }
    bool IsLotSplit() const { return itsLotSplit; }
    void SetLotSplit(bool prmSplit) { itsLotSplit = prmSplit; }
    double GetToProcessQtyDelta() const { return itsToProcessQtyDelta; }
    void SetToProcessQtyDelta(double prmDelta) { itsToProcessQtyDelta = prmDelta; }
    // The MO's item and process, read when first asked for and kept; 100087
    // when the row is missing.
    BRItem& Item();
    BRProcess& Process();

    // Status groups of the current record; a status outside 0..10 is in none.
    bool IsNotStarted() const;
    bool IsInProcess() const;
    bool IsCompleted() const;
    // The MO status that a single step of that status gives; -1 for -1. Any
    // other value outside the step statuses is an assertion failure.
    static std::int32_t ConvertMOStepStatusToMOStatus(std::int32_t prmStepStatus);
    // A status outside 0..10 is refused (201028); a stored MO may change its
    // status only as the table of allowed changes says (100033).
    void ValidateStatusChange();
    // MOStatus and StatusDate derived from the MO's steps; the caller posts
    // the MO. An MO without steps keeps both.
    void EvalStatus();

    // Quantity counting by the MO's transactions. Both mark the change as
    // theirs, so that the MO's own post does not take it for an edit of its
    // quantity.
    void CountToProcess(double prmQty);
    void CountProcessed(double prmChange);
    // 0 until quantity counting changes the MO.
    std::int32_t GetQtyUpdateOrigin() const { return itsQtyUpdateOrigin; }

    // Copies and texts. DatabaseDuplicate saves a copy under prmNewCodeP (a
    // generated code when empty) with all validations; the copy makes its own
    // structure from its process. A refused copy leaves its error in this
    // MO's error object. A whole clone (both flags) carries the record byte
    // for byte, the note, the post context and ConvertUOM. The error hint
    // names the MO by its code, except for the ZQV client.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    // The post context and ConvertUOM, not stored, travel with a whole clone.
    void CarryBeyondRecordInto(BRMO& prmClone) const override;
    void SetErrorHint() override;

    // The building blocks of an MO's structure: they work on the process's
    // blocks and links and the MO's steps held in memory.
    static constexpr int MSG_STEP_NUMBER_USED = 210018;
    static constexpr int MSG_STEP_INCREMENT_BELOW_ONE = 210049;
    static constexpr int MSG_STEP_NUMBER_BEYOND_INT = 210050;
    using StepList = std::vector<MCEnvelope<BRMOStep>>;
    using BlockList = std::vector<MCEnvelope<BROperationBlock>>;
    using LinkList = std::vector<MCEnvelope<BROprBlkSuccPred>>;
    // The structure generation: the MO's steps, their links, indivisible
    // sets, alternative routes and planned material made from its process,
    // inside the caller's transaction. prmNewMO for an MO posted for the
    // first time, which has no planned material to reuse. Step numbers
    // taken from the blocks' codes must be unique (210048).
    static constexpr int MSG_STEP_NUMBERS_NOT_UNIQUE = 210048;
    void GenerateMOStep(bool prmNewMO);
    // A step link for every pair of steps of the two blocks of each link.
    void GeneratePredSucc(const StepList& prmSteps, const LinkList& prmLinks);
    // An indivisible set for each group, named by the steps of its members
    // and by their alternative steps.
    void GenerateIndivis(const StepList& prmSteps, const std::vector<MCEnvelope<BRIndvisOprBlk>>& prmGroups);
    // The MO's copy of the process's alternative routes, while the steps of
    // every route are still in prmSteps: a group row for each block group, a
    // route row for each block route, active where AltMOStepRouteList (or,
    // when it is empty, the block route's default mark) asks for it, and an
    // alternative step for the step of each block on a route.
    void GenerateAltMOStep(StepList& prmSteps, const BlockList& prmBlocks, const LinkList& prmLinks);
    // The links of the process that touch a block on a route, between the
    // alternative steps or the plain steps: posted now, or kept in
    // prmDeferred until the plain steps have their IDs.
    void GenerateAltPredSucc(const StepList& prmSteps, const LinkList& prmLinks,
                             BRVectorMgr<BRAltMOSSuccPred>& prmDeferred, bool prmPostNow);
    // The planned material of the alternative steps: the MO's stored rows
    // reused where step, item and direction fit, the others made, those no
    // line asked for deleted. An item that cannot be loaded: 100087.
    void GenerateAltTransaction(const StepList& prmSteps, const BlockList& prmBlocks,
                                const std::vector<MCEnvelope<BRBOMItem>>& prmLines);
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
    // A parent block stands for its micro-routing: the links that touch a
    // parent are moved onto its first and last children, and the parents
    // leave both block lists.
    void AggregationRoutingModification(BlockList& prmAllOBV, BlockList& prmOBV, LinkList& prmPSV);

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
    // The ZQV client and the numbering parameter both number steps from their blocks' codes.
    static bool NumbersStepsFromBlockCodes();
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
    // The steps of inactive alternative routes leave the lists, with their
    // blocks, the blocks' links, indivisible groups and BOM lines; 100087
    // when an alternative step or its route is missing.
    using GroupList = std::vector<MCEnvelope<BRIndvisOprBlk>>;
    using BOMLineList = std::vector<MCEnvelope<BRBOMItem>>;
    void CleanAllMOStepV(StepList& prmSteps, BlockList& prmBlocks, LinkList& prmLinks, GroupList& prmGroups,
                         BOMLineList& prmLines);
    // The date at which the MO's BOM lines are chosen: its PlannedEndDate,
    // else its StatusDate; 0 takes every line.
    std::time_t GetGenerationDate() const;

    // The MO's structure brought in line with another or a changed routing
    // (prmOldBlocks and prmOldLinks the routing it was made from), inside the
    // caller's transaction; the caller posts the MO. A step whose block has a
    // counterpart (same code, performing an operation the old block offered)
    // keeps its identity, number and progress; a new block gets a step
    // numbered between its neighbours; a step that lost its block is deleted
    // when it has not started and kept without block when it has. Links,
    // indivisible sets, alternative rows and planned material are made again.
    void ChangeProcess(const SQLNullableLong& prmProcessID, BlockList prmOldBlocks, LinkList prmOldLinks,
                       BlockList prmNewBlocks, LinkList prmNewLinks, GroupList prmNewGroups, BOMLineList prmNewLines);

    // A new, unsaved step of the block, with what the block and the MO give it.
    MCEnvelope<BRMOStep> NewMOStep(BROperationBlock& prmBlock);
    // Posts a step made by hand in front of an existing step of this MO, with
    // its link; a refusal is raised as the MO's error.
    void AddMOStep(const MCEnvelope<BRMOStep>& prmStepE, const SQLNullableLong& prmSuccId);

    // Planned material of the MO's steps. The steps of prmSteps that have no
    // ID yet are posted first. Then every line of prmLines whose block is in
    // prmBlocks gives each step of that block with something to process its
    // transaction. Unless the MO is new, the MO's stored forecasts are reused
    // where they fit, and those that no line claimed but that a line of
    // their step's block would make are deleted.
    void GenerateTransaction(const StepList& prmSteps, const BlockList& prmBlocks,
                             const std::vector<MCEnvelope<BRBOMItem>>& prmLines, bool prmNewMO);
    // Lot splitting. The blocks whose step is to run in lots are appended to
    // prmSelected in block order.
    void GetOperationBlockToSplit(const BlockList& prmBlocks, BlockList& prmSelected, bool prmOnModification,
                                  const StepList& prmSteps);
    // The block's step becomes its lots by the active operation's number of
    // lots or lot size, each lot step with its quantities and its share of the
    // fixed per-lot material; lot steps no longer needed get share 0. New lot
    // steps are appended to prmSteps unsaved; true when there is one.
    bool PerformLotSplitting(const MCEnvelope<BROperationBlock>& prmBlockE, StepList& prmSteps,
                             bool prmOnModification);

    // After a post that changed a stored MO's quantity, planned dates or
    // status (or its status date in status 2 or 6): the steps with their
    // forecasts, the alternative steps and the linked MOs follow, inside the
    // MO's post. Parameter 125 or the ZQV client leave the quantities to
    // the client.
    static constexpr int MSG_RELATED_MO_IN_PROCESS = 201037;
    static constexpr int MSG_BOM_ALTERNATE_USED = 229011;
    void PropagateChanges();

private:
    // The process change, by its parts.
    void AddStepsOfInactiveAlternatives(StepList& prmSteps, const BlockList& prmOldBlocks);
    std::set<std::int32_t> MoveStepsToNewBlocks(StepList& prmSteps, const BlockList& prmOldBlocks,
                                                const BlockList& prmNewBlocks);
    void AddStepsOfNewBlocks(StepList& prmSteps, const BlockList& prmNewBlocks, const LinkList& prmNewLinks,
                             const std::set<std::int32_t>& prmMatched);
    void AssignChangedQuantities(StepList& prmSteps, const BlockList& prmNewBlocks, const LinkList& prmNewLinks);
    void DropUnneededLots(StepList& prmSteps);
    // One block's lot split: its lot steps as found, the steps being worked
    // on, and whether a new lot step was made.
    struct LotSplit {
        const MCEnvelope<BROperationBlock>& itsBlockE;
        StepList& itsSteps;
        StepList itsLots;
        bool itsOnModification = false;
        bool itsCreated = false;
    };
    // Whether every operation of the block runs in lots and the block may be split.
    bool RunsInLots(BROperationBlock& prmBlock);
    BROperationStruct ActiveOperation(BROperationBlock& prmBlock, const BRMOStep& prmMainStep);
    MCEnvelope<BRMOStep> LotStep(LotSplit& prmSplit, std::size_t prmIndex);
    static void AddLot(LotSplit& prmSplit, const MCEnvelope<BRMOStep>& prmStepE);
    bool SplitIntoLots(LotSplit& prmSplit, int prmCount, bool prmWhole);
    static int LotCount(double prmQty, int prmSize);
    bool SplitBySize(LotSplit& prmSplit, int prmSize);
    bool ResizeLots(LotSplit& prmSplit, int prmSize);
    void DropLots(const StepList& prmLots, std::size_t prmFirst);
    void CloseLot(BRMOStep& prmLot);
    // Whether the MO had nothing to process when last stored and has now.
    bool IsReactivated();
    // The MO's stored and held forecasts to consume and to produce.
    void CollectForecasts(BRVectorMgr<BRTransaction>& prmTransactions);
    // Deletes those of the transactions that the step's block would have made.
    void DeleteUnclaimedForecasts(BRVectorMgr<BRTransaction>& prmTransactions,
                                  const StepList& prmSteps);

    BRVectorMgrByName itsAltMOStepGroupList{"AltMOStepGroup"};
    BRVectorMgrByName itsAltMOStepRouteList{"AltMOStepRoute"};
    // Not stored: ConvertUOM, read by the MO's validation, and whether a
    // client gave ToProcessQty or UOMID since the MO was read or posted.
    QtyUnitConversion itsUnitConversion{QtyUnitConversion::Giver::CLIENT,
                                        {&Record().ToProcessQty, &Record().UOMID}};
    // Not stored: who changed the quantities last; 1 quantity counting.
    std::int32_t itsQtyUpdateOrigin = 0;
    // Not stored: 0 for an ordinary post, POST_FROM_STEP for a step's.
    std::int32_t itsPostContext = 0;
    // Set by the process switch before it posts the MO with a new process,
    // which then keeps the routing the switch made.
    bool itsProcessSwitched = false;
    // Set by lot splitting when some step's lot share became 0.
    bool itsLotSplit = false;
    // New minus saved ToProcessQty, kept by the post.
    double itsToProcessQtyDelta = 0.0;
    MCEnvelope<BRItem> itsItemE;
    MCEnvelope<BRProcess> itsProcessE;
};

#endif
