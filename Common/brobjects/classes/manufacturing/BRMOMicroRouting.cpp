/*
 * Takes parent blocks out of a routing and lets their children stand in their place. Stored links
 * that begin or end at a parent are first moved onto its children: the predecessor end goes to one
 * closing child, the successor end to each starting child. Then the parents leave both block
 * lists, and last the links that were replaced by several new ones are dropped. The first pass
 * fills the ID sets that the removals read, so it has to run before them.
 */
#include "BRMO.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRProcess.h"
#include "MCOREdebug.h"

#include <algorithm>
#include <set>

namespace {

using IDList = std::vector<std::int32_t>;

bool Holds(const IDList& prmIDs, const SQLNullableLong& prmID)
{
    return std::find(prmIDs.begin(), prmIDs.end(), prmID.Value()) != prmIDs.end();
}

// Some block of the list has this block as its parent.
bool IsParentOB(const BRMO::BlockList& prmBlocks, const SQLNullableLong& prmBlockID)
{
    return std::any_of(prmBlocks.begin(), prmBlocks.end(), [&prmBlockID](const auto& prmBlockE) {
        return prmBlockE->Record().ParentOprBlockID == prmBlockID;
    });
}

IDList ChildrenOf(const BRMO::BlockList& prmBlocks, const SQLNullableLong& prmParentID)
{
    IDList theChildren;
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks) {
        if (theBlockE->Record().ParentOprBlockID == prmParentID)
            theChildren.push_back(theBlockE->GetID().Value());
    }
    // The callers come here only for an ID that IsParentOB has matched against the same list, so
    // at least one child is expected.
    if (theChildren.empty())
        MCASSERTTEXT("childIDV.size() > 0");
    return theChildren;
}

// Links made in memory have no ID and do not yet belong to the routing.
bool IsStored(const MCEnvelope<BROprBlkSuccPred>& prmLinkE)
{
    return !prmLinkE->GetID().IsNull();
}

// The first child that no stored link leads on from to another child.
SQLNullableLong GetTerminalOperationBlockOfParentOB(const BRMO::BlockList& prmBlocks, const BRMO::LinkList& prmLinks,
                                                    const SQLNullableLong& prmParentID)
{
    const IDList theChildren = ChildrenOf(prmBlocks, prmParentID);
    // List order decides when several children end in parallel. With children 11, 12 and 13 and
    // links 11 to 12, 12 to 13 and 13 to 20, blocks 11 and 12 lead on to a child, but 20 is not
    // one, so the result is 13.
    for (const std::int32_t theCandidate : theChildren) {
        const bool theLeadsOn = std::any_of(prmLinks.begin(), prmLinks.end(), [&](const auto& prmLinkE) {
            return IsStored(prmLinkE) && Holds(theChildren, prmLinkE->GetSuccID())
                   && prmLinkE->GetPredID() == theCandidate;
        });
        if (!theLeadsOn)
            return SQLNullableLong(theCandidate);
    }
    // Reached when each child leads on to another, as in a loop; MoveLinks tests for the null ID
    // returned here.
    MCASSERTTEXT("retValue != INV_ID");
    return SQLNullableLong();
}

// The children that no stored link from another child leads to.
IDList GetStartingOperationBlocksOfParentOB(const BRMO::BlockList& prmBlocks, const BRMO::LinkList& prmLinks,
                                            const SQLNullableLong& prmParentID)
{
    const IDList theChildren = ChildrenOf(prmBlocks, prmParentID);
    IDList theStarting;
    for (const std::int32_t theChild : theChildren) {
        // Here all matches are kept, since a parent may open with parallel children: if 11 and 12
        // each lead to 13, both 11 and 12 are starting blocks.
        const bool theLedTo = std::any_of(prmLinks.begin(), prmLinks.end(), [&](const auto& prmLinkE) {
            return IsStored(prmLinkE) && Holds(theChildren, prmLinkE->GetPredID())
                   && prmLinkE->GetSuccID() == theChild;
        });
        if (!theLedTo)
            theStarting.push_back(theChild);
    }
    if (theStarting.empty())
        MCASSERTTEXT("prmIDV.size() > 0");
    return theStarting;
}

// The ends are taken by value because SetBRFieldValue is handed the address of a non-const ID.
void SetEnds(BROprBlkSuccPred& prmLink, SQLNullableLong prmPredID, SQLNullableLong prmSuccID)
{
    prmLink.SetBRFieldValue("OprBlkPredID", &prmPredID);
    prmLink.SetBRFieldValue("OprBlkSuccID", &prmSuccID);
}

// What a parent block's removal does to the lists of blocks and links.
class MicroRoutingAggregation {
public:
    // Only references to the lists are kept, so the caller's lists must outlive this object, and
    // changes to the links show there at once.
    MicroRoutingAggregation(DatabaseConnection* prmSessionP, const BRMO::BlockList& prmAllOBV, BRMO::LinkList& prmPSV)
        : itsSessionP(prmSessionP), itsAllOBV(prmAllOBV), itsPSV(prmPSV)
    {
    }

    void MoveLinks()
    {
        // Links added during the walk stand at the end without an ID, so the first of them stops
        // the loop; stored links must therefore come before unsaved ones. An index is used because
        // appending can invalidate iterators.
        for (std::size_t theIndex = 0; theIndex < itsPSV.size() && IsStored(itsPSV[theIndex]); ++theIndex) {
            const SQLNullableLong thePredID = itsPSV[theIndex]->GetPredID();
            const SQLNullableLong theSuccID = itsPSV[theIndex]->GetSuccID();
            const bool thePredIsParent = IsParentOB(itsAllOBV, thePredID);
            const bool theSuccIsParent = IsParentOB(itsAllOBV, theSuccID);
            if (thePredIsParent)
                itsParents.insert(thePredID.Value());
            if (theSuccIsParent)
                itsParents.insert(theSuccID.Value());
            if (!thePredIsParent && !theSuccIsParent)
                continue;
            // The link may be the process's own: the MO moves a copy of it.
            const MCEnvelope<BROprBlkSuccPred> theLinkE(itsPSV[theIndex]->Clone());
            itsPSV[theIndex] = theLinkE;
            const SQLNullableLong theNewPredID =
                thePredIsParent ? GetTerminalOperationBlockOfParentOB(itsAllOBV, itsPSV, thePredID) : thePredID;
            if (theNewPredID.IsNull())
                MCASSERTTEXT("prmPSV[i]->OprBlkPredID != INV_ID");
            // Both ends of a link can be parents, so the predecessor already resolved is passed
            // along and one pass settles both.
            if (theSuccIsParent)
                MoveOntoStartingChildren(*theLinkE.GetPtr(), theNewPredID, theSuccID);
            else
                SetEnds(*theLinkE.GetPtr(), theNewPredID, theSuccID);
        }
    }

    // Parents leave the list, those of this routing and those that are
    // parents in their own process.
    void RemoveParents(BRMO::BlockList& prmBlocks) const
    {
        std::erase_if(prmBlocks, [this](const MCEnvelope<BROperationBlock>& prmBlockE) {
            // This set knows just the parents met at the end of a link; a parent without links is
            // left to the process's own answer below.
            if (itsParents.contains(prmBlockE->GetID().Value()))
                return true;
            const MCEnvelope<BRProcess> theProcessE = prmBlockE->GetProcess();
            return !theProcessE.IsNull() && theProcessE->IsParentOB(prmBlockE->GetID());
        });
    }

    void RemoveReplacedLinks() const
    {
        // Erasing waits until the walk is over, as it would shift the indexes MoveLinks runs on.
        std::erase_if(itsPSV, [this](const MCEnvelope<BROprBlkSuccPred>& prmLinkE) {
            return IsStored(prmLinkE) && itsReplacedLinks.contains(prmLinkE->GetID().Value());
        });
    }

private:
    // One starting child takes the link; several replace it by a link each.
    void MoveOntoStartingChildren(BROprBlkSuccPred& prmLink, const SQLNullableLong& prmPredID,
                                  const SQLNullableLong& prmParentID)
    {
        const IDList theStarting = GetStartingOperationBlocksOfParentOB(itsAllOBV, itsPSV, prmParentID);
        if (theStarting.size() == 1) {
            SetEnds(prmLink, prmPredID, SQLNullableLong(theStarting.front()));
            return;
        }
        // The old link keeps its ends and its place for now and is only remembered by ID. A link 5
        // to 10, where parent 10 starts with 11 and 12, adds 5 to 11 and 5 to 12; 5 to 10 itself
        // goes in RemoveReplacedLinks.
        itsReplacedLinks.insert(prmLink.GetID().Value());
        for (const std::int32_t theChild : theStarting) {
            const MCEnvelope<BROprBlkSuccPred> theNewE(BROprBlkSuccPred::Create(itsSessionP));
            SetEnds(*theNewE.GetPtr(), prmPredID, SQLNullableLong(theChild));
            theNewE->SetProcessID(prmLink.GetProcessID());
            if (theNewE->GetPredID().IsNull() || theNewE->GetSuccID().IsNull())
                MCASSERTTEXT("sp->OprBlkPredID != INV_ID && sp->OprBlkSuccID != INV_ID");
            itsPSV.push_back(theNewE);
        }
    }

    DatabaseConnection* itsSessionP;
    const BRMO::BlockList& itsAllOBV;
    BRMO::LinkList& itsPSV;
    std::set<std::int32_t> itsParents;
    std::set<std::int32_t> itsReplacedLinks;
};

} // namespace

void BRMO::AggregationRoutingModification(BlockList& prmAllOBV, BlockList& prmOBV, LinkList& prmPSV)
{
    MCTRACE("BRMO::AggregationRoutingModification");
    if (prmAllOBV.empty())
        MCASSERTTEXT("prmAllOBV.size() > 0");
    MicroRoutingAggregation theAggregation(GetDBConnect(), prmAllOBV, prmPSV);
    // Parents and their children are recognised from prmAllOBV, so the links must be moved while
    // that list still holds the parents.
    theAggregation.MoveLinks();
    theAggregation.RemoveParents(prmAllOBV);
    theAggregation.RemoveParents(prmOBV);
    theAggregation.RemoveReplacedLinks();
}
