// An alternative block route (M_ALTBLOCKROUTE): one of the interchangeable
// chains of blocks of an alternative block group. Its blocks are those whose
// AltBlockRouteID names it; indivisible groups added to it in memory bring
// their members along. A generic table object with an ID of its own; its group
// holds it in AltBlockRouteList.
#ifndef BRALTBLOCKROUTE_H
#define BRALTBLOCKROUTE_H

#include "BRIndvisOprBlk.h"
#include "BROperationBlock.h"
#include "BRTypedObject.h"
#include "BRVectorMgr.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <vector>

class BRAltBlockGroup;
class BRProcess;
class DBCondition;

class BRAltBlockRoute : public BRTypedObject<BRAltBlockRoute> {
public:
    static constexpr char OBJECT_NAME[] = "AltBlockRoute";
    static constexpr const char* TABLE_NAME = "M_ALTBLOCKROUTE";
    static constexpr int OBJECT_TYPE_ID = 4;
    static constexpr char BLOCK_LIST[] = "AltOperationBlockList";
    static constexpr char GROUP_LIST[] = "AltIndivisOpBlockList";
    static constexpr int MSG_NO_BLOCK = 232001;
    static constexpr int MSG_LOTS_ON_ROUTE = 232002;
    static constexpr int MSG_BLOCK_OFF_CHAIN = 232003;
    static constexpr int MSG_GROUP_NOT_FOUND = 232005;
    static constexpr int MSG_SUBASSEMBLY_ON_ROUTE = 232006;
    static constexpr int MSG_OPERATION_TYPE_ON_ROUTE = 232007;
    static constexpr int MSG_BLOCKS_NOT_CHAINED = 232008;
    static constexpr int MSG_PARENT_ON_ROUTE = 207071;
    // The operation type that no route may perform.
    static constexpr std::int32_t REFUSED_OPR_TYPE = 2;

    static const BRColumns<BRAltBlockRoute> COLUMNS;

    const SQLNullableLong& GetID() const override { return itsAltBlockRouteID; }
    bool IsIDBased() const override { return true; }
    // Forgets the group.
    void ResetAttributes() override { itsAltBlockGroupP = nullptr; }
    // Its blocks valid, each with an operation of one lot that a route may
    // perform; with its group's process, the blocks one chain of the routing
    // outside micro-routing parents and consuming no linked sub-assembly. The
    // first refusal stays in the error object (false). Without the group or
    // its process the route stays marked changed.
    bool Validate() override;
    // The route's row; its blocks and the members of its indivisible groups
    // named by it, new indivisible groups handed to the process. The group is
    // forgotten.
    bool Post();
    // The route's row by the condition; its blocks and the members held of
    // its indivisible groups named by it. The group is kept.
    bool PostUpdate(const DBCondition& prmCondition);
    // The route's row; its blocks keep their AltBlockRouteID. True.
    bool Delete();
    // The stored blocks of the route, once; the indivisible groups are never
    // read: they are held only when added in memory.
    // A block joins validated and with an ID of its own; an indivisible
    // group joins validated, its members joining the blocks. Refused (false,
    // the reason in the error object) when the element does not validate.
    bool BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE) override;
    // A block leaves the route (its AltBlockRouteID cleared); an indivisible
    // group is dissolved, its members going back to the process.
    bool BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex) override;
    using BRTypedObject::BRVectorDeleteElement;

    // Set by the group that holds the route; null forgets it.
    void SetGroup(BRAltBlockGroup* prmGroupP) { itsAltBlockGroupP = prmGroupP; }
    BRAltBlockGroup* GetGroup() const { return itsAltBlockGroupP; }
    // The blocks, loaded.
    std::vector<MCEnvelope<BROperationBlock>> Blocks();
    // The first block held in memory, without loading; empty when none.
    MCEnvelope<BROperationBlock> FirstHeldBlock() const;
    // The blocks, then the members of the indivisible groups.
    std::vector<MCEnvelope<BROperationBlock>> AllBlocks();
    // Whether a block of the list has the ID.
    static bool HoldsBlock(const std::vector<MCEnvelope<BROperationBlock>>& prmBlocks, const SQLNullableLong& prmID);
    const SQLNullableLong& GetGroupID() const { return itsAltBlockGroupID; }
    void SetGroupID(const SQLNullableLong& prmID) { itsAltBlockGroupID = prmID; }
    std::int32_t GetRouteNumber() const { return itsAltRouteNumber; }
    void SetRouteNumber(std::int32_t prmNumber) { itsAltRouteNumber = prmNumber; }
    bool IsDefaultRoute() const { return itsDefaultRoute != 0; }
    void SetDefaultRoute(bool prmDefault) { itsDefaultRoute = prmDefault ? 1 : 0; }

private:
    std::function<void()> OwnerLinksRestorer() override;

    void AddBlock(const MCEnvelope<BROperationBlock>& prmBlockE);
    void AddGroup(const MCEnvelope<BRIndvisOprBlk>& prmGroupE);
    bool RemoveGroup(int prmIndex);
    void ValidateBlocks(const std::vector<MCEnvelope<BROperationBlock>>& prmBlocks);
    void ValidateOperations(BROperationBlock& prmBlock);
    void ValidateInProcess(BRProcess& prmProcess, const std::vector<MCEnvelope<BROperationBlock>>& prmBlocks);
    // Blocks and members of the indivisible groups named by the route; new
    // groups go to the process when prmHandsOver.
    void NameBlocks(bool prmLoadsMembers, bool prmHandsOver);

    SQLNullableLong itsAltBlockRouteID{INV_ID};
    SQLNullableLong itsAltBlockGroupID{INV_ID};
    std::int32_t itsAltRouteNumber = 0;
    std::int32_t itsDefaultRoute = 0;
    BRVectorMgr<BROperationBlock> itsAltOperationBlockList;
    BRVectorMgr<BRIndvisOprBlk> itsAltIndivisOpBlockList;
    // Not owned: the group holds the route and lets it know when it goes.
    BRAltBlockGroup* itsAltBlockGroupP = nullptr;
};

#endif
