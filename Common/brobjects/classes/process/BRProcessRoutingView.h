// A process's routing as its vector fields hold it, for the objects that the
// process holds in them (its links and indivisible groups), which check
// themselves against the rest of the routing: the links, the blocks outside
// and inside the groups, and the blocks on alternative routes.
#ifndef BRPROCESSROUTINGVIEW_H
#define BRPROCESSROUTINGVIEW_H

#include "MCOREletenv.h"
#include "SQLNullableLong.h"

#include <vector>

class BRAPIObj;
class BRIndvisOprBlk;
class BROperationBlock;
class BROprBlkSuccPred;
class BRProcess;
class BRVectorMgrBase;

class BRProcessRoutingView {
public:
    explicit BRProcessRoutingView(BRProcess& prmProcess) : itsProcess(prmProcess) {}

    // OBPredSuccList, loaded.
    std::vector<MCEnvelope<BROprBlkSuccPred>> Links();
    // IndivisibleList, loaded.
    std::vector<MCEnvelope<BRIndvisOprBlk>> Groups();
    // The blocks outside the groups, then the members of each group.
    std::vector<MCEnvelope<BROperationBlock>> Blocks();
    // The block among the process's blocks, the members of its groups and,
    // outside client context 4, the blocks on its alternative routes; one
    // found on a route joins the blocks of the process in memory, not as an
    // added element. Empty when none has the ID.
    MCEnvelope<BROperationBlock> FindBlock(const SQLNullableLong& prmID);
    // Whether a block of the process is the parent of a micro-routing.
    bool IsParentBlock(const SQLNullableLong& prmID);
    // Takes the blocks of those IDs out of the blocks outside the groups,
    // last first, without recording them as removed: their rows stay. The IDs
    // found are dropped from the list.
    void TakeOutOfBlockList(std::vector<SQLNullableLong>& prmIDs);
    // The block joins the blocks outside the groups as an added element.
    void ReturnToBlockList(const MCEnvelope<BROperationBlock>& prmBlockE);
    // Whether the blocks outside the groups and the groups were both cleared.
    bool AreCleared();

private:
    // The process's vector of that name; null when it has none.
    BRVectorMgrBase* Vector(const char* prmNameP);
    MCEnvelope<BROperationBlock> FindOnRoutes(const SQLNullableLong& prmID);

    BRProcess& itsProcess;
};

#endif
