// The rules that keep a process's routing well formed: no loop among the
// links, at least one and at most the configured number of terminal blocks,
// and a micro-routing that ends in one block at most.
#include "BRProcess.h"

#include "BRClientContext.h"
#include "MCOREdebug.h"
#include "SQLSysParam.h"

#include <algorithm>

namespace {

// The terminal blocks among the blocks, the blocks on the routes of one
// alternative block group counting once.
int ChecksCountTerminals(BRProcess& prmProcess, const BRProcess::BlockList& prmBlocks)
{
    int theCount = 0;
    std::vector<const BRAPIObj*> theCountedGroups;
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks) {
        if (!prmProcess.IsTerminal(theBlockE->GetID()))
            continue;
        // Groups are told apart by object address, so this relies on blocks of one group yielding
        // the same group object. Three terminal blocks, two of them in one group, count as 2.
        const BRAPIObj* theGroupP = prmProcess.GetGroupOfOperationBlock(theBlockE->GetID()).GetPtr();
        if (theGroupP == nullptr) {
            ++theCount;
        } else if (std::find(theCountedGroups.begin(), theCountedGroups.end(), theGroupP) == theCountedGroups.end()) {
            theCountedGroups.push_back(theGroupP);
            ++theCount;
        }
    }
    return theCount;
}

BRProcess::BlockList ChecksBlocksWhoseParentIs(const BRProcess::BlockList& prmBlocks,
                                               const SQLNullableLong& prmParentID)
{
    BRProcess::BlockList theChildren;
    std::copy_if(prmBlocks.begin(), prmBlocks.end(), std::back_inserter(theChildren),
                 [&](const MCEnvelope<BROperationBlock>& prmBlockE) {
                     // ValidateTerminalOperation passes a null ID to pick the blocks without a
                     // parent, so this comparison has to hold for two nulls.
                     return prmBlockE->Record().ParentOprBlockID == prmParentID;
                 });
    return theChildren;
}

} // namespace

// Files each link under its successor, so that DetectLoop can look up a block's predecessors.
// Links 1 to 3 and 2 to 3 give one entry, 3, with two links. The map is added to, not cleared.
void BRProcess::MapLinksBySuccessor(LinkMap& prmMap)
{
    MCTRACE("BRProcess::MapLinksBySuccessor");
    for (const MCEnvelope<BRAPIObj>& theLinkE : itsOBPredSuccList.Elements()) {
        const MCEnvelope<BROprBlkSuccPred> theTypedE(theLinkE);
        prmMap[theTypedE->GetSuccID().Value()].push_back(theTypedE);
    }
}

// A depth-first search backwards, from a block to its predecessors.
bool BRProcess::DetectLoop(std::int32_t prmBlockID, BlockIDSet& prmPath, BlockIDSet& prmFinished, const LinkMap& prmMap)
{
    const auto theEntry = prmMap.find(prmBlockID);
    if (theEntry != prmMap.end()) {
        for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : theEntry->second) {
            const std::int32_t thePredID = theLinkE->GetPredID().Value();
            // With links 1 to 2 and 2 to 1, a start at 2 puts 2 on the path and descends to 1,
            // whose predecessor 2 is then found here. A block linked to itself is found one call
            // deeper, once it is on the path.
            if (prmPath.count(thePredID) != 0) {
                GetErrObj()->SetHint("%ld %ld", static_cast<long>(theLinkE->GetSuccID().Value()),
                                     static_cast<long>(thePredID));
                return true;
            }
            // A finished block has had its predecessors searched without a loop, so branches that
            // meet again are not walked twice.
            if (prmFinished.count(thePredID) != 0)
                continue;
            prmPath.insert(prmBlockID);
            if (DetectLoop(thePredID, prmPath, prmFinished, prmMap))
                return true;
            prmPath.erase(prmBlockID);
        }
    }
    prmFinished.insert(prmBlockID);
    return false;
}

void BRProcess::ValidateNoLoop()
{
    MCTRACE("BRProcess::ValidateNoLoop");
    // In this client context the routing is not checked for loops.
    if (BRClientContext::IsZQVClient())
        return;
    LinkMap theMap;
    MapLinksBySuccessor(theMap);
    BlockIDSet thePath;
    BlockIDSet theFinished;
    BlockList theBlocks;
    GetAllOperationBlocks(theBlocks);
    for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks) {
        const std::int32_t theID = theBlockE->GetID().Value();
        // Starting from each unfinished block also reaches loops in parts of the routing that are
        // not connected. The path is empty again after each search that finds nothing; the
        // finished set is kept between searches.
        if (theFinished.count(theID) == 0 && DetectLoop(theID, thePath, theFinished, theMap))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LOOP);
    }
}

// Blocks of a micro-routing are counted by their parent's rule.
void BRProcess::ValidateTerminalOperation(const BlockList& prmBlocks)
{
    MCTRACE("BRProcess::ValidateTerminalOperation");
    const int theCount = ChecksCountTerminals(*this, ChecksBlocksWhoseParentIs(prmBlocks, SQLNullableLong()));
    const int theLimit = GetSysParamInt(SysParamNumber("MOD_TerminalBlocks"));
    // Zero is refused whatever the limit is. With a limit of 1, two terminal blocks on routes of
    // one alternative group still pass, as they count once.
    if (theCount == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_TERMINAL_BLOCK, theLimit, 0);
    if (theCount > theLimit)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOO_MANY_TERMINAL_BLOCKS, theLimit, theCount);
}

void BRProcess::ValidateMicroRouting(const SQLNullableLong& prmParentID)
{
    MCTRACE("BRProcess::ValidateMicroRouting");
    BlockList theBlocks;
    GetAllOperationBlocks(theBlocks);
    // Unlike the top level, there is no lower bound here: a parent without child blocks passes.
    if (ChecksCountTerminals(*this, ChecksBlocksWhoseParentIs(theBlocks, prmParentID)) > 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MICRO_ROUTING_ENDS);
}
