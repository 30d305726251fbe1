// The queries over a process's routing as it is held in memory: the list of
// all its blocks, their BOM lines, parents, terminal blocks, predecessors and
// successors, the look-up of a block and of its alternative block group, and
// the chains that may form an indivisible group. Links, indivisible groups and
// alternative groups and routes are read through their fields by name.
#include "BRProcess.h"

#include "BRClientContext.h"
#include "BRMRPLoad.h"
#include "BRProcessRoutingView.h"
#include "MCOREdebug.h"

#include <algorithm>

namespace {
constexpr char SUCCESSOR_FIELD[] = "OprBlkSuccID";
constexpr char PREDECESSOR_FIELD[] = "OprBlkPredID";
constexpr char GROUP_MEMBERS_FIELD[] = "IndivisOperationBlockList";
constexpr char ROUTES_FIELD[] = "AltBlockRouteList";
constexpr char ROUTE_BLOCKS_FIELD[] = "AltOperationBlockList";
constexpr char ROUTE_GROUPS_FIELD[] = "AltIndivisOpBlockList";

// Gives a null ID when the field cannot be read, whatever the failed call left in theID.
SQLNullableLong StructureIDField(BRAPIObj& prmObject, const char* prmFieldP)
{
    SQLNullableLong theID;
    if (!prmObject.GetBRFieldValue(prmFieldP, &theID, static_cast<int>(sizeof(theID))))
        return SQLNullableLong();
    return theID;
}

std::time_t StructureDateField(BRAPIObj& prmObject, const char* prmFieldP)
{
    // Starts at 0, so a field that the call leaves untouched counts as an open limit in
    // StructureIsEffective.
    std::time_t theDate = 0;
    prmObject.GetBRFieldValue(prmFieldP, &theDate, static_cast<int>(sizeof(theDate)));
    return theDate;
}

// Matches by ID and not by object, so an element counts as removed even when the removed list
// holds another object with the same ID.
bool StructureIsRemoved(const BRVectorMgrBase& prmVector, const SQLNullableLong& prmID)
{
    return std::any_of(prmVector.GetDeletedElements().begin(), prmVector.GetDeletedElements().end(),
                       [&](const MCEnvelope<BRAPIObj>& prmRemovedE) { return prmRemovedE->GetID() == prmID; });
}

// Compares the objects themselves, not their IDs. The walks along a chain use it to notice a block
// they have already taken.
bool StructureHolds(const BRProcess::BlockList& prmBlocks, const MCEnvelope<BROperationBlock>& prmBlockE)
{
    return std::any_of(prmBlocks.begin(), prmBlocks.end(), [&](const MCEnvelope<BROperationBlock>& prmHeldE) {
        return prmHeldE.GetPtr() == prmBlockE.GetPtr();
    });
}

// Both limits included; 0 is open.
bool StructureIsEffective(BRAPIObj& prmLine, std::time_t prmDate)
{
    // With a start of 100 and an end of 200, the dates 100 and 200 are in and 201 is out; with a
    // start of 0, every date up to 200 is in.
    const std::time_t theStart = StructureDateField(prmLine, "EffecStartDate");
    const std::time_t theEnd = StructureDateField(prmLine, "EffecEndDate");
    return (theStart == 0 || prmDate >= theStart) && (theEnd == 0 || prmDate <= theEnd);
}
} // namespace

// The blocks outside groups come first, then the members group by group. Blocks on alternative
// routes are not gathered here, apart from those that FindOpBlock has appended to opBlockV. While
// an MRP load is active the answer comes from its records alone, and the vectors of the process
// are neither loaded nor read.
void BRProcess::GetAllOperationBlocks(BlockList& prmBlocks)
{
    MCTRACE("BRProcess::GetAllOperationBlocks");
    prmBlocks.clear();
    if (BRMRPLoad::IsActive()) {
        GetAllOperationBlocksFromMRPLoad(prmBlocks);
        return;
    }
    opBlockV.Load(this);
    for (const MCEnvelope<BRAPIObj>& theBlockE : opBlockV.Elements()) {
        // A block whose ID is among the removed elements is left out even if the vector still
        // lists an element with that ID.
        if (!StructureIsRemoved(opBlockV, theBlockE->GetID()))
            prmBlocks.emplace_back(theBlockE);
    }
    itsIndivisibleList.Load(this);
    for (const MCEnvelope<BRAPIObj>& theGroupE : itsIndivisibleList.Elements()) {
        // Skips the group with all its members; they are listed only if they also stand in
        // opBlockV.
        if (StructureIsRemoved(itsIndivisibleList, theGroupE->GetID()))
            continue;
        for (const MCEnvelope<BRAPIObj>& theMemberE :
             BRProcessRoutingView::ElementsOf(*theGroupE.GetPtr(), GROUP_MEMBERS_FIELD))
            prmBlocks.emplace_back(theMemberE);
    }
}

// Adds to the list that GetAllOperationBlocks has just cleared, so a process without a record in
// the load gives an empty result. The order is the same as from memory: blocks outside groups,
// then members.
void BRProcess::GetAllOperationBlocksFromMRPLoad(BlockList& prmBlocks)
{
    const MRPProcess* theRecordP = MRPFindByID(BRMRPLoad::GetMRPProcessList(), GetID());
    if (theRecordP == nullptr)
        return;
    for (const MRPOperationBlock& theBlock : theRecordP->OperationBlocks)
        prmBlocks.push_back(theBlock.ConvertTOBROperationBlock(GetDBConnect()));
    for (const MRPIndvisOprBlk& theGroup : theRecordP->IndivisibleGroups) {
        for (const MRPOperationBlock& theMember : theGroup.OperationBlocks)
            prmBlocks.push_back(theMember.ConvertTOBROperationBlock(GetDBConnect()));
    }
}

// Collects the lines in the order of the blocks given, so the caller decides which blocks count. A
// date of 0 takes the lines of every period.
void BRProcess::GetAllBomItems(BOMItemList& prmLines, const BlockList& prmBlocks, std::time_t prmDate)
{
    MCTRACE("BRProcess::GetAllBomItems");
    prmLines.clear();
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks) {
        for (const MCEnvelope<BRAPIObj>& theLineE :
             BRProcessRoutingView::ElementsOf(*theBlockE.GetPtr(), BROperationBlock::BOM_ITEM_LIST)) {
            if (prmDate != 0 && !StructureIsEffective(*theLineE.GetPtr(), prmDate))
                continue;
            // Makes the line name the block it was found under, so that callers can trace it back
            // from the flat list. A line that already does so is not written to.
            if (StructureIDField(*theLineE.GetPtr(), "OperationBlockID") != theBlockE->GetID())
                theLineE->SetBRFieldValue("OperationBlockID", &theBlockE->GetID());
            prmLines.emplace_back(theLineE);
        }
    }
}

bool BRProcess::IsParentOB(const SQLNullableLong& prmBlockID)
{
    MCTRACE("BRProcess::IsParentOB");
    // Turned away first, so that a null ID is never compared with the parent of a block that has
    // none.
    if (prmBlockID.IsNull())
        return false;
    BlockList theBlocks;
    GetAllOperationBlocks(theBlocks);
    return std::any_of(theBlocks.begin(), theBlocks.end(), [&](const MCEnvelope<BROperationBlock>& prmBlockE) {
        return prmBlockE->Record().ParentOprBlockID == prmBlockID;
    });
}

// The field name chooses which end of the link has to be the block. The links are not loaded here:
// the count covers what itsOBPredSuccList holds at the time of the call.
int BRProcess::CountLinks(const char* prmFieldP, const SQLNullableLong& prmBlockID) const
{
    const auto& theLinks = itsOBPredSuccList.Elements();
    return static_cast<int>(std::count_if(theLinks.begin(), theLinks.end(), [&](const MCEnvelope<BRAPIObj>& prmLinkE) {
        return StructureIDField(*prmLinkE.GetPtr(), prmFieldP) == prmBlockID;
    }));
}

// The other end of the first link in memory whose prmMatchFieldP is the block.
SQLNullableLong BRProcess::FirstLinkEnd(const char* prmMatchFieldP, const SQLNullableLong& prmBlockID,
                                        const char* prmOtherFieldP) const
{
    for (const MCEnvelope<BRAPIObj>& theLinkE : itsOBPredSuccList.Elements()) {
        if (StructureIDField(*theLinkE.GetPtr(), prmMatchFieldP) == prmBlockID)
            return StructureIDField(*theLinkE.GetPtr(), prmOtherFieldP);
    }
    return SQLNullableLong();
}

int BRProcess::GetNumberOfPred(const SQLNullableLong& prmBlockID)
{
    // A link that names the block as its successor stands for one predecessor. With links 1 to 3
    // and 2 to 3, block 3 has two predecessors and block 1 has none.
    return CountLinks(SUCCESSOR_FIELD, prmBlockID);
}

int BRProcess::GetNumberOfSucc(const SQLNullableLong& prmBlockID)
{
    // The mirror case: with the same two links, blocks 1 and 2 have one successor each and block 3
    // has none.
    return CountLinks(PREDECESSOR_FIELD, prmBlockID);
}

// A block that ends a micro-routing is terminal when its parent is; a member
// of an indivisible group is judged by its own links alone. Parents that
// name one another in a ring end the walk at the first one met again.
bool BRProcess::IsTerminal(const SQLNullableLong& prmBlockID)
{
    MCTRACE("BRProcess::IsTerminal");
    std::vector<SQLNullableLong> theVisited;
    // Suppose block 5 has no successor and parent 2, and a link leads from 2 to 3. The first pass
    // finds no link from 5 and climbs to 2; the second finds the link and answers false. Without
    // that link the walk would go on to the parent of 2.
    for (SQLNullableLong theBlockID = prmBlockID;;) {
        if (GetNumberOfSucc(theBlockID) > 0)
            return false;
        theVisited.push_back(theBlockID);
        theBlockID = ParentInMemory(theBlockID);
        if (theBlockID.IsNull() || std::find(theVisited.begin(), theVisited.end(), theBlockID) != theVisited.end())
            return true;
    }
}

// Among the blocks outside indivisible groups, as held in memory.
SQLNullableLong BRProcess::ParentInMemory(const SQLNullableLong& prmBlockID) const
{
    for (const MCEnvelope<BRAPIObj>& theBlockE : opBlockV.Elements()) {
        if (theBlockE->GetID() == prmBlockID)
            return static_cast<BROperationBlock&>(*theBlockE.GetPtr()).Record().ParentOprBlockID;
    }
    // A block that is not found gives the same null as one without a parent, and IsTerminal ends
    // its walk on either.
    return SQLNullableLong();
}

// Searches the blocks outside groups, then the members of indivisible groups, then the blocks of
// alternative routes, and returns the first match or an empty envelope. It may change the process:
// see the last of the three searches.
MCEnvelope<BROperationBlock> BRProcess::FindOpBlock(const SQLNullableLong& prmBlockID)
{
    MCTRACE("BRProcess::FindOpBlock");
    opBlockV.Load(this);
    itsIndivisibleList.Load(this);
    // Under the ZQV client the alternative groups are not loaded, so the last search covers only
    // those already in memory.
    if (!BRClientContext::IsZQVClient())
        itsAltBlockGroupList.Load(this);
    for (const MCEnvelope<BRAPIObj>& theBlockE : opBlockV.Elements()) {
        if (theBlockE->GetID() == prmBlockID)
            return MCEnvelope<BROperationBlock>(theBlockE);
    }
    for (const MCEnvelope<BRAPIObj>& theGroupE : itsIndivisibleList.Elements()) {
        for (const MCEnvelope<BRAPIObj>& theMemberE :
             BRProcessRoutingView::ElementsOf(*theGroupE.GetPtr(), GROUP_MEMBERS_FIELD)) {
            if (theMemberE->GetID() == prmBlockID)
                return MCEnvelope<BROperationBlock>(theMemberE);
        }
    }
    // A block found here is appended to opBlockV. The next search for the same ID therefore ends
    // in the first loop, and GetAllOperationBlocks lists the block from then on. The method
    // returns straight after the append.
    for (const MCEnvelope<BRAPIObj>& theGroupE : itsAltBlockGroupList.Elements()) {
        for (const MCEnvelope<BRAPIObj>& theRouteE :
             BRProcessRoutingView::ElementsOf(*theGroupE.GetPtr(), ROUTES_FIELD)) {
            for (const MCEnvelope<BRAPIObj>& theBlockE :
                 BRProcessRoutingView::ElementsOf(*theRouteE.GetPtr(), ROUTE_BLOCKS_FIELD)) {
                if (theBlockE->GetID() != prmBlockID)
                    continue;
                // Held from now on, but not as an added block.
                opBlockV.AppendLoadedElement(theBlockE);
                return MCEnvelope<BROperationBlock>(theBlockE);
            }
        }
    }
    return MCEnvelope<BROperationBlock>();
}

// Returns the alternative group with a route that holds the block, either directly or inside an
// indivisible group of that route. A block on no alternative route gives an empty envelope.
MCEnvelope<BRAPIObj> BRProcess::GetGroupOfOperationBlock(const SQLNullableLong& prmBlockID)
{
    MCTRACE("BRProcess::GetGroupOfOperationBlock");
    // A null ID breaks the precondition and is reported before anything is loaded.
    if (prmBlockID.IsNull())
        MCASSERTTEXT("prmOprBlockId != INV_ID");
    itsAltBlockGroupList.Load(this);
    const auto theHolds = [&](const std::vector<MCEnvelope<BRAPIObj>>& prmBlocks) {
        return std::any_of(prmBlocks.begin(), prmBlocks.end(),
                           [&](const MCEnvelope<BRAPIObj>& prmBlockE) { return prmBlockE->GetID() == prmBlockID; });
    };
    for (const MCEnvelope<BRAPIObj>& theGroupE : itsAltBlockGroupList.Elements()) {
        for (const MCEnvelope<BRAPIObj>& theRouteE :
             BRProcessRoutingView::ElementsOf(*theGroupE.GetPtr(), ROUTES_FIELD)) {
            if (theHolds(BRProcessRoutingView::ElementsOf(*theRouteE.GetPtr(), ROUTE_BLOCKS_FIELD)))
                return theGroupE;
            // FindOpBlock does not look at this level; here a member of a route's indivisible
            // group also counts as part of the alternative group.
            for (const MCEnvelope<BRAPIObj>& theIndivisE :
                 BRProcessRoutingView::ElementsOf(*theRouteE.GetPtr(), ROUTE_GROUPS_FIELD)) {
                if (theHolds(BRProcessRoutingView::ElementsOf(*theIndivisE.GetPtr(), GROUP_MEMBERS_FIELD)))
                    return theGroupE;
            }
        }
    }
    return MCEnvelope<BRAPIObj>();
}

// Builds the unbranched chain around a block, in routing order. With links 1 to 2, 2 to 3, 3 to 4
// and 3 to 5, starting at block 2 puts 1 in front and 3 behind; 3 has two successors, so the walk
// stops there and the result is 1, 2, 3.
void BRProcess::GetPotentialGroupMembers(BlockList& prmBlocks, const SQLNullableLong& prmBlockID)
{
    MCTRACE("BRProcess::GetPotentialGroupMembers");
    prmBlocks.clear();
    // The ID must be that of a block FindOpBlock can find, because its result goes in unchecked.
    prmBlocks.push_back(FindOpBlock(prmBlockID));
    if (GetNumberOfPred(prmBlockID) < 2)
        GetPredMembers(prmBlockID, prmBlocks);
    if (GetNumberOfSucc(prmBlockID) < 2)
        GetSuccMembers(prmBlockID, prmBlocks);
}

// Only the first link that ends at the block is followed.
void BRProcess::GetPredMembers(const SQLNullableLong& prmBlockID, BlockList& prmBlocks)
{
    const SQLNullableLong thePredID = FirstLinkEnd(SUCCESSOR_FIELD, prmBlockID, PREDECESSOR_FIELD);
    // A predecessor with two or more successors is a fork: the chain stops before it, since
    // another branch leaves from the same block.
    if (thePredID.IsNull() || GetNumberOfSucc(thePredID) >= 2)
        return;
    const MCEnvelope<BROperationBlock> thePredE = FindOpBlock(thePredID);
    // Also ends the recursion in a ring. With links 1 to 2 and 2 to 1, starting at 1 takes 2, then
    // meets 1 again and stops.
    if (thePredE.IsNull() || StructureHolds(prmBlocks, thePredE))
        return;
    // Inserting at the front keeps the list in routing order while the walk goes backwards.
    prmBlocks.insert(prmBlocks.begin(), thePredE);
    // A block where several links meet is itself taken, but nothing before it is.
    if (GetNumberOfPred(thePredID) < 2)
        GetPredMembers(thePredID, prmBlocks);
}

void BRProcess::GetSuccMembers(const SQLNullableLong& prmBlockID, BlockList& prmBlocks)
{
    const SQLNullableLong theSuccID = FirstLinkEnd(PREDECESSOR_FIELD, prmBlockID, SUCCESSOR_FIELD);
    // The mirror of the fork in GetPredMembers: a successor that two or more links lead to is a
    // junction and stays out of the chain.
    if (theSuccID.IsNull() || GetNumberOfPred(theSuccID) >= 2)
        return;
    const MCEnvelope<BROperationBlock> theSuccE = FindOpBlock(theSuccID);
    if (theSuccE.IsNull() || StructureHolds(prmBlocks, theSuccE))
        return;
    prmBlocks.push_back(theSuccE);
    // A block that forks may end the chain, but the walk does not go past it.
    if (GetNumberOfSucc(theSuccID) < 2)
        GetSuccMembers(theSuccID, prmBlocks);
}
