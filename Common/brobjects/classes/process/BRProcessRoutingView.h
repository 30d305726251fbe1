// A process's links and indivisible groups as its vector fields hold them,
// for the objects that the process holds there, which check themselves
// against the rest of the routing, and the process's blocks outside groups,
// which members of a group leave and rejoin.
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
    explicit BRProcessRoutingView(BRProcess& prmProcess) : itsProcess(prmProcess) { }

    // OBPredSuccList, loaded.
    std::vector<MCEnvelope<BROprBlkSuccPred>> Links();
    // IndivisibleList, loaded.
    std::vector<MCEnvelope<BRIndvisOprBlk>> Groups();
    // Takes the blocks of those IDs out of the blocks outside the groups,
    // last first, without recording them as removed: their rows stay. The IDs
    // found are dropped from the list.
    void TakeOutOfBlockList(std::vector<SQLNullableLong>& prmIDs);
    // The block joins the blocks outside the groups as an added element.
    void ReturnToBlockList(const MCEnvelope<BROperationBlock>& prmBlockE);
    // Whether the blocks outside the groups and the groups were both cleared.
    bool AreCleared();

    // The elements of an object's vector field, loaded when needed.
    static std::vector<MCEnvelope<BRAPIObj>> ElementsOf(BRAPIObj& prmOwner, const char* prmVectorNameP);

private:
    // The process's vector of that name; null when it has none.
    BRVectorMgrBase* Vector(const char* prmNameP);

    BRProcess& itsProcess;
};

#endif
