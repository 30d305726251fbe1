// A process: the routing by which one item is made for a range of order
// quantities. Its operation blocks, joined by links, may be bound into
// indivisible groups and alternative block groups. It may be its item's
// default process for its range, and cannot be deleted while MOs were
// generated from it; its deletion takes its blocks with it.
//
// Its methods, by source file, in the order of their groups below:
//   BRProcess.cpp           construction, the column table, the routing's
//                           lists as clients read and edit them
//   BRProcessStructure.cpp  queries over the routing held in memory: blocks,
//                           BOM lines, parents, terminals, neighbours, groups
//   BRProcessProduction.cpp the production of the process's item on the
//                           routing and its alternative routes
//   BRProcessChecks.cpp     a well-formed routing: no loop, terminal blocks,
//                           micro-routings
//   BRProcessRange.cpp      the range of order quantities and its overlaps
//   BRProcessPost.cpp       the post's checks before the write
//   BRProcessAfterPost.cpp  what the save writes besides its row
//   BRProcessChanges.cpp    changes carried to the MOs and the BOM lines
//   BRProcessCopy.cpp       copies, clones and duplicates
//   BRProcessSwitch.cpp     the MOs of a changed process: reached by the
//                           change, or moved onto the previous version
//   BRProcessDelete.cpp     the delete, and the removal of a block
#ifndef BRPROCESS_H
#define BRPROCESS_H

#include "BRAltBlockGroup.h"
#include "BRCodedRecord.h"
#include "BRIndvisOprBlk.h"
#include "BRItem.h"
#include "BRNotedRecord.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRVectorMgr.h"
#include "BRVectorMgrByName.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

class SQLException;

struct BRProcessStruct {
    SQLNullableLong ProcessID{INV_ID};
    SQLNullableLong ItemID{INV_ID};
    char Code[251] = {};
    char Description[251] = {};
    // The number of operation blocks, kept by the post.
    std::int32_t OprCount = 0;
    // The routing was validated at the last post.
    std::int32_t Validated = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    // Who made the process object.
    char UserInfo[251] = {};
    double MinimumQty = 0.0;
    // 0: no maximum.
    double MaximumQty = 0.0;
    // The item's default process for the range.
    std::int32_t DefaultRange = 0;
    std::int32_t AspectRatio = 0;
};

// Its memo stays as it is through InitAttributes and a whole clone carries
// it; a post gives up an emptied note's row, a delete its note's row.
class BRProcess : public BRNotedRecord<BRProcess, BRCodedRecord<BRProcess, BRProcessStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "Process";
    static constexpr const char* TABLE_NAME = "M_PROCESS";
    static constexpr int OBJECT_TYPE_ID = 67;
    static constexpr SQLNullableLong BRProcessStruct::*ID_FIELD = &BRProcessStruct::ProcessID;
    static constexpr int TABLE_ID = 9;
    // The type's name in error hints and the object log.
    static constexpr int MSG_OBJECT_TYPE = 270019;
    static constexpr int MSG_USED_BY_MO = 207008;
    static constexpr int MSG_LINK_IN_GROUP = 207015;

    static constexpr char OPERATION_BLOCK_LIST[] = "OperationBlockList";
    static constexpr char OB_PRED_SUCC_LIST[] = "OBPredSuccList";
    static constexpr char INDIVISIBLE_LIST[] = "IndivisibleList";
    static constexpr char ALT_BLOCK_GROUP_LIST[] = "AltBlockGroupList";
    static constexpr char INTERNAL_OB_LIST[] = "InternalOBList";

    using BlockList = std::vector<MCEnvelope<BROperationBlock>>;
    using BOMItemList = std::vector<MCEnvelope<BRBOMItem>>;

    BRProcess();

    static const BRColumns<BRProcess> COLUMNS;
    void InitAttributes() override;
    // The blocks it adopted forget it, and its groups and their members let
    // go of it (whether they read it themselves or were given it), as the
    // object manager lets it go, so that the process and its routing do not
    // keep each other alive.
    void ResetAttributes() override;
    // A failed post leaves the counted blocks and the validation undone.
    void OnException() override;
    // The members that steer the post travel with a whole clone.
    void CarryBeyondRecordInto(BRProcess& prmClone) const override;

    // Whether the quantity lies in MinimumQty to MaximumQty, both included
    // within the quantity tolerance; a maximum below the tolerance is none.
    bool IsInRange(double prmQty) const;

    // The process's structure vectors: the blocks, links and indivisible
    // groups are read together on first use of any of them, the alternative
    // block groups on their own.
    void OnReadVector(const char* prmVectorNameP) override;
    // A block added to OperationBlockList is validated and has its ID at
    // once, so that links can name it before the process is posted.
    bool BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE) override;
    bool BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex) override;
    // InternalOBList answers with GetAllOperationBlocks, built afresh.
    bool BRVectorGetElement(MCEnvelope<BRAPIObj>& prmElementE, const char* prmVectorNameP, int prmIndex) override;
    bool BRVectorGetElementCount(const char* prmVectorNameP, int& prmCount) override;
    // A new item of a process that had one takes its production lines with it.
    bool SetBRFieldValue(const char* prmNameP, const void* prmValueP) override;
    using BRNotedRecord::SetBRFieldValue;

    // The blocks outside indivisible groups, the links and the groups with
    // their members: from the database (or the MRP-load caches while that
    // flag is set), or, without prmFromDatabase, as the process holds them,
    // the outputs sharing their objects with the process.
    void GetRouting(BRVectorMgr<BROperationBlock>& prmBlocks, BRVectorMgrBase& prmLinks, BRVectorMgrBase& prmGroups,
                    bool prmFromDatabase);

    // Structure queries. Links, groups and routes are read through their
    // fields by name.
    // The blocks outside indivisible groups, then the members of each group.
    void GetAllOperationBlocks(BlockList& prmBlocks);
    // The lines of the blocks effective at the date (0: every line), each
    // stamped with its block's ID.
    void GetAllBomItems(BOMItemList& prmLines, const BlockList& prmBlocks, std::time_t prmDate);
    // Whether a block of the process names the block as its parent.
    bool IsParentOB(const SQLNullableLong& prmBlockID);
    // No successor, and inside a micro-routing a terminal parent.
    bool IsTerminal(const SQLNullableLong& prmBlockID);
    int GetNumberOfPred(const SQLNullableLong& prmBlockID);
    int GetNumberOfSucc(const SQLNullableLong& prmBlockID);
    // Among the blocks, the members of the groups, then the alternative
    // routes; a block found on a route only joins OperationBlockList.
    MCEnvelope<BROperationBlock> FindOpBlock(const SQLNullableLong& prmBlockID);
    // The alternative block group of a route that holds the block.
    MCEnvelope<BRAPIObj> GetGroupOfOperationBlock(const SQLNullableLong& prmBlockID);
    // The longest chain through the block in which every link is the only
    // successor of its predecessor and the only predecessor of its successor.
    void GetPotentialGroupMembers(BlockList& prmBlocks, const SQLNullableLong& prmBlockID);
    void GetPredMembers(const SQLNullableLong& prmBlockID, BlockList& prmBlocks);
    void GetSuccMembers(const SQLNullableLong& prmBlockID, BlockList& prmBlocks);

    // The rules of a well-formed routing, the productions of the process's
    // item and its quantity range, as validation and posting run them.
    static constexpr int MSG_TOO_MANY_TERMINAL_BLOCKS = 207017;
    static constexpr int MSG_LOOP = 207040;
    static constexpr int MSG_NO_TERMINAL_BLOCK = 207041;
    static constexpr int MSG_MAXIMUM_NEGATIVE = 207044;
    static constexpr int MSG_MINIMUM_OUT_OF_RANGE = 207045;
    static constexpr int MSG_RANGE_OVERLAP = 207046;
    static constexpr int MSG_MICRO_ROUTING_ENDS = 207067;
    // The links ending at each block, in list order.
    using LinkMap = std::map<std::int32_t, std::vector<MCEnvelope<BROprBlkSuccPred>>>;
    using BlockIDSet = std::set<std::int32_t>;

    // Whether an alternative block group warned in this post of its many
    // routes; the others stay silent until the post ends.
    bool IsAltGroupWarned() const { return itsAltGroupWarned; }
    void SetAltGroupWarned(bool prmWarned) { itsAltGroupWarned = prmWarned; }
    // Whether the very block object stands in the block list of a route.
    bool IsInRoute(const MCEnvelope<BROperationBlock>& prmBlockE);
    // A group whose every route produces the item once is one production, a
    // group with more lines than routes two, one with fewer none.
    int GetNumberOfProduction(const BlockList& prmBlocks, int& prmOnRoute, int& prmOffRoute);
    // A line producing one of the item in its main unit joins the block;
    // false with the reason in the block's error object.
    bool CreateProduction(const MCEnvelope<BROperationBlock>& prmBlockE, const MCEnvelope<BRItem>& prmItemE);
    // Each route of the group without a line of the item gets a production.
    void CreateProductionForGroup(const MCEnvelope<BRAltBlockGroup>& prmGroupE);

    void MapLinksBySuccessor(LinkMap& prmMap);
    // Whether a loop is reachable backwards from the block; the closing link
    // becomes the hint of the process's error.
    bool DetectLoop(std::int32_t prmBlockID, BlockIDSet& prmPath, BlockIDSet& prmFinished, const LinkMap& prmMap);
    // Outside the ZQV client: the first loop among the links (207040).
    void ValidateNoLoop();
    // The routing ends in 1 to parameter 86 blocks, a group's routes counting once.
    void ValidateTerminalOperation(const BlockList& prmBlocks);
    // The micro-routing under a parent ends in one block at most.
    void ValidateMicroRouting(const SQLNullableLong& prmParentID);

    void ValidateQtyRange(const double& prmMinimumQty, const double& prmMaximumQty);
    // A default range may not overlap another default range of the item.
    void ValidateQtyOverlap();
    // Touching ranges overlap; a maximum below the tolerance is none.
    static bool IsOverlapping(const double& prmMinimum1, const double& prmMaximum1, const double& prmMinimum2,
                              const double& prmMaximum2);
    // Whether a change held in memory reaches the MOs generated from the process.
    bool GetEvalMO();

    // Raised by every change of the structure; posting then checks the MOs.
    void SetValidateMO() { itsValidateMO = 1; }
    bool GetValidateMO() const { return itsValidateMO != 0; }

    // Validation and posting: the process with its item, its production line
    // and everything its structure vectors hold, written as one.
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_NO_ITEM = 100015;
    static constexpr int MSG_ITEM_NOT_FOUND = 100031;
    static constexpr int MSG_DEFAULT_NOT_VALIDATED = 201005;
    static constexpr int MSG_USER_INFO_CHANGED = 205024;
    static constexpr int MSG_SAME_NEW_AND_OLD_CODE = 207001;
    static constexpr int MSG_BOUGHT_ITEM = 207003;
    static constexpr int MSG_ITEM_CHANGE_WITH_MO = 207004;
    static constexpr int MSG_OPR_COUNT_CHANGED = 207005;
    static constexpr int MSG_VALIDATED_CHANGED = 207006;
    static constexpr int MSG_MORE_THAN_ONE_PRODUCTION = 207025;
    static constexpr int MSG_MO_NEEDS_VALIDATED_ROUTING = 207033;
    static constexpr int MSG_BLOCK_WITHOUT_OPERATION = 207039;
    static constexpr int MSG_NO_BLOCK_FOR_PRODUCTION = 207064;
    static constexpr int MSG_PRODUCTION_NOT_AT_END = 207077;
    static constexpr int MSG_ROUTES_PRODUCE_DIFFERENTLY = 207084;
    static constexpr int MSG_PREVIOUS_VERSION_NEEDED = 207085;
    static constexpr int MSG_NO_UNIT_FOR_NEW_ITEM = 211007;
    static constexpr int MSG_NEW_ITEM_DESCRIPTION = 211062;
    // Refuses a client's change of OprCount or Validated.
    void ExternalPostValidation() override;
    void InternalPostValidation() override;
    void AfterPost() override;

    // After a change of a process that MOs use (refused while its routing is
    // not validated, 207033): the MOs the change applies to are made again
    // from it; the others move to a copy of the previous version saved under
    // OldCode while the process takes NewCode (the same codes refused,
    // 207001), or, without KeepOldProcess, refuse the change (207085).
    bool CheckReferencedMO();
    // The BOM lines of every parent block move down to its micro-routing:
    // each replaces a line of its item there, or goes to the terminal blocks.
    void PerformSwitchBOMItemForAggregation(const BlockList& prmBlocks);
    // On each other route of the block's group, the first block with a line
    // of the line's item gets a copy of the line in its place.
    void DistributeBOMItemOnOtherRoutes(const SQLNullableLong& prmBlockID, const SQLNullableLong& prmRouteID,
                                        const MCEnvelope<BRBOMItem>& prmLineE);
    // The production lines of the previous item follow the new one, and the
    // previous item gets another default process; false when both are equal.
    bool OnChangeItemID(const SQLNullableLong& prmPreviousID, const SQLNullableLong& prmNewID);

    // Copies. A new, unsaved process repeating the stored rows of this one
    // under new identities (unsaved changes held in memory are not copied);
    // a block asking for it performs a duplicate of its operation, saved at
    // once. Every stored block, as a field copy keeping its ID, is appended
    // to prmOldBlocks.
    static constexpr int MSG_DUPLICATE_CODE_TOO_LONG = 207063;
    MCEnvelope<BRProcess>& GenerateCopy(MCEnvelope<BRProcess>& prmCopyE, BRVectorMgr<BROperationBlock>& prmOldBlocks);
    MCEnvelope<BRAPIObj> Clone() override;
    // The copy saved under the new code; false with the reason in this
    // process's error object.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;

    // The MOs of the process, each into the list of those a change applies
    // to (ApplyToDo, DateToDo, ApplyInProcess) or of those that keep the
    // previous version.
    void GetMOState(std::vector<SQLNullableLong>& prmApply, std::vector<SQLNullableLong>& prmKeep);
    // Called on a saved copy of the previous version: the MO, its steps and
    // its alternative steps, routes and groups move onto the blocks of
    // prmCopyBlocks (searched in order) that match their blocks as stored,
    // without regenerating the MO.
    void PerformSwitchOldProcess(const SQLNullableLong& prmMOID, BRVectorMgr<BROperationBlock>& prmCopyBlocks);

    // Refused while an MO was generated from the process (207008).
    void ExternalDeleteValidation() override;
    // What belongs to the process, in this order: its links (their column row
    // declares them, so they go before this hook), its operation blocks with
    // what they own, the operations only its blocks used (with
    // parameter 124), its indivisible groups, its alternative block groups
    // with their routes (in every client context); the item then gets another
    // default process when this one was its default.
    void BeforeDelete() override;
    static constexpr int MSG_BLOCK_NOT_IN_LIST = 207029;
    // The blocks, groups and links it adopted no longer name it.
    ~BRProcess() override;
    // Whether the block of OperationBlockList may leave the process; when it
    // may, its lists are emptied and its links leave OBPredSuccList. False
    // with the reason in the error object: 207029 for a block not in the
    // list, the block's own refusal, or a database error.
    bool DeleteOperationBlock(const SQLNullableLong& prmBlockID);

private:
    void ReadRoutingFromDatabase(BRVectorMgr<BROperationBlock>& prmBlocks, BRVectorMgrBase& prmLinks,
                                 BRVectorMgrBase& prmGroups);
    void ReadRoutingFromMRPLoad(BRVectorMgr<BROperationBlock>& prmBlocks, BRVectorMgrBase& prmLinks,
                                BRVectorMgrBase& prmGroups);
    void ReadOwnRouting();
    void ClearEvalMOFlags();
    void LoadAltBlockGroups();
    void AddOperationBlock(const MCEnvelope<BRAPIObj>& prmElementE);
    void AddIndivisibleGroup(const MCEnvelope<BRAPIObj>& prmElementE);
    void AddLink(const MCEnvelope<BRAPIObj>& prmElementE);
    void AddAltBlockGroup(const MCEnvelope<BRAPIObj>& prmElementE);
    // The groups whose members the new link touches check their chain again.
    void CheckGroupsAgainstLink(const BROprBlkSuccPred& prmLink);
    bool RemoveIndivisibleGroup(int prmIndex);
    bool RemoveLink(int prmIndex);
    void EmptyAltBlockGroup(int prmIndex);
    void ApplyChangeToMOs(const std::vector<SQLNullableLong>& prmMOIDs, BRProcess& prmCopy, const BlockList& prmBlocks);
    void KeepPreviousVersion(BRProcess& prmCopy, const std::string& prmSavedCode,
                             const std::vector<SQLNullableLong>& prmApply, const std::vector<SQLNullableLong>& prmKeep,
                             const BlockList& prmBlocks);
    // A database error's text as the process's error, code 2.
    void KeepDatabaseError(const SQLException& prmError);
    // The message as the process's error; false.
    bool Refuse(int prmMessageNumber);
    // The IDs of the stored elements the list holds as removed.
    static std::vector<SQLNullableLong> RemovedIDs(const BRVectorMgrBase& prmList);
    // The post's steps.
    void ValidateStoredChanges();
    void ValidateItemRules();
    void ValidateDefaultProcessRouting();
    void ValidateRoutingRules(const BlockList& prmBlocks);
    void ValidateRoutesProduceAlike();
    void ValidateIndivisibleGroups();
    void TidyAltBlockGroups();
    // The item as ItemID names it, read when not held; prmMissingMessage when
    // there is none.
    BRItem& ReadItem(int prmMissingMessage);
    void PostItem();
    void CreateItem();
    void PostProductionLine(const BlockList& prmBlocks);
    void AddMissingProductionLine(const BlockList& prmBlocks, int prmOnRoute);
    void WriteAltBlockGroups();
    void WriteLinks();
    void WriteBlocks();
    void WriteIndivisibleGroups();
    void DeleteMembersOfClearedGroups(const std::vector<SQLNullableLong>& prmGroupIDs);
    void FollowChangesToMOs(const BlockList& prmBlocks);
    void CarryPctRequiredToMOs(const BlockList& prmBlocks);
    void MarkMicroRoutingCountPoints(const BlockList& prmBlocks);
    void MoveLinesOfParent(BROperationBlock& prmParent, const BlockList& prmChildren);
    // The links as held in memory whose field names the block.
    void GetAllOperationBlocksFromMRPLoad(BlockList& prmBlocks);
    SQLNullableLong ParentInMemory(const SQLNullableLong& prmBlockID) const;
    int CountLinks(const char* prmFieldP, const SQLNullableLong& prmBlockID) const;
    SQLNullableLong FirstLinkEnd(const char* prmMatchFieldP, const SQLNullableLong& prmBlockID,
                                 const char* prmOtherFieldP) const;
    bool IsUsedByMO();
    void DeleteOperationBlocks();
    void ReplaceAsItemsDefault();
    // The operations that blocks of this process use and blocks of no other
    // process do, in the order of the rows.
    std::vector<SQLNullableLong> OperationsUsedOnlyHere();
    bool IsUsedByAnotherProcess(const SQLNullableLong& prmOperationID);
    void DeleteOperations(const std::vector<SQLNullableLong>& prmOperationIDs);
    void DeleteAltBlockGroups();
    bool RemoveOperationBlock(int prmIndex);
    void RemoveLinksOf(const SQLNullableLong& prmBlockID);
    void RemoveFromAltRoutes(const SQLNullableLong& prmBlockID);

    BRVectorMgr<BROprBlkSuccPred> itsOBPredSuccList;
    BRVectorMgr<BROperationBlock> opBlockV;
    BRVectorMgr<BRIndvisOprBlk> itsIndivisibleList;
    BRVectorMgr<BRAltBlockGroup> itsAltBlockGroupList;
    // The blocks as stored before a change, kept by the copy of the previous
    // version for the MOs that follow the change.
    BRVectorMgr<BROperationBlock> itsPreviousOBV;
    // The process's item, read once when needed.
    MCEnvelope<BRItem> itsItemE;
    // Fields without a column that steer the post and how a change of the
    // process reaches its MOs.
    std::int32_t itsValidateRouting = 1;
    std::int32_t itsApplyToDo = 0;
    std::int32_t itsApplyInProcess = 0;
    std::int32_t itsDateToDo = 0;
    std::int32_t itsKeepOldProcess = 1;
    char itsNewCode[251] = {};
    char itsOldCode[251] = {};
    char itsNewDescription[251] = {};
    char itsOldDescription[251] = {};
    std::int32_t itsValidateMO = 0;
    std::int32_t itsValidateOnLine = 0;
    bool itsAltGroupWarned = false;
};

#endif
