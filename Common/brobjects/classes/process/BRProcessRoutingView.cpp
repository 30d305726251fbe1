#include "BRProcessRoutingView.h"

#include "BRAltBlockGroup.h"
#include "BRAltBlockRoute.h"
#include "BRClientContext.h"
#include "BRFieldEntry.h"
#include "BRIndvisOprBlk.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRProcess.h"
#include "BRVectorMgrBase.h"
#include "MCOREdebug.h"

#include <algorithm>

namespace {

constexpr char ROUTING_VIEW_BLOCK_LIST[] = "OperationBlockList";

// The elements of a vector field, loaded, as their class.
template <class T>
std::vector<MCEnvelope<T>> RoutingViewElements(BRAPIObj& prmOwner, const char* prmVectorNameP)
{
    std::vector<MCEnvelope<T>> theElements;
    int theCount = 0;
    if (!prmOwner.BRVectorGetElementCount(prmVectorNameP, theCount))
        return theElements;
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        MCEnvelope<BRAPIObj> theElementE;
        if (prmOwner.BRVectorGetElement(theElementE, prmVectorNameP, theIndex))
            theElements.emplace_back(theElementE);
    }
    return theElements;
}

template <class T>
MCEnvelope<T> RoutingViewWithID(const std::vector<MCEnvelope<T>>& prmObjects, const SQLNullableLong& prmID)
{
    const auto theFound = std::find_if(prmObjects.begin(), prmObjects.end(), [&](const MCEnvelope<T>& prmObjectE) {
        return !prmObjectE.IsNull() && prmObjectE->GetID() == prmID;
    });
    return theFound != prmObjects.end() ? *theFound : MCEnvelope<T>();
}

} // namespace

std::vector<MCEnvelope<BROprBlkSuccPred>> BRProcessRoutingView::Links()
{
    return RoutingViewElements<BROprBlkSuccPred>(itsProcess, "OBPredSuccList");
}

std::vector<MCEnvelope<BRIndvisOprBlk>> BRProcessRoutingView::Groups()
{
    return RoutingViewElements<BRIndvisOprBlk>(itsProcess, "IndivisibleList");
}

std::vector<MCEnvelope<BROperationBlock>> BRProcessRoutingView::Blocks()
{
    std::vector<MCEnvelope<BROperationBlock>> theBlocks = RoutingViewElements<BROperationBlock>(itsProcess, ROUTING_VIEW_BLOCK_LIST);
    for (const MCEnvelope<BRIndvisOprBlk>& theGroupE : Groups()) {
        const std::vector<MCEnvelope<BROperationBlock>> theMembers = theGroupE->Members();
        theBlocks.insert(theBlocks.end(), theMembers.begin(), theMembers.end());
    }
    return theBlocks;
}

MCEnvelope<BROperationBlock> BRProcessRoutingView::FindBlock(const SQLNullableLong& prmID)
{
    MCTRACE("BRProcessRoutingView::FindBlock");
    MCEnvelope<BROperationBlock> theBlockE = RoutingViewWithID(RoutingViewElements<BROperationBlock>(itsProcess, ROUTING_VIEW_BLOCK_LIST), prmID);
    if (!theBlockE.IsNull())
        return theBlockE;
    for (const MCEnvelope<BRIndvisOprBlk>& theGroupE : Groups()) {
        theBlockE = RoutingViewWithID(theGroupE->Members(), prmID);
        if (!theBlockE.IsNull())
            return theBlockE;
    }
    if (BRClientContext::IsZQVClient())
        return theBlockE;
    return FindOnRoutes(prmID);
}

MCEnvelope<BROperationBlock> BRProcessRoutingView::FindOnRoutes(const SQLNullableLong& prmID)
{
    for (const MCEnvelope<BRAltBlockGroup>& theGroupE : RoutingViewElements<BRAltBlockGroup>(itsProcess, "AltBlockGroupList")) {
        for (const MCEnvelope<BRAltBlockRoute>& theRouteE : theGroupE->Routes()) {
            const MCEnvelope<BROperationBlock> theBlockE = RoutingViewWithID(theRouteE->Blocks(), prmID);
            if (!theBlockE.IsNull()) {
                if (BRVectorMgrBase* theBlocksP = Vector(ROUTING_VIEW_BLOCK_LIST))
                    theBlocksP->AppendLoadedElement(MCEnvelope<BRAPIObj>(theBlockE));
                return theBlockE;
            }
        }
    }
    return MCEnvelope<BROperationBlock>();
}

bool BRProcessRoutingView::IsParentBlock(const SQLNullableLong& prmID)
{
    if (prmID.IsNull())
        return false;
    const std::vector<MCEnvelope<BROperationBlock>> theBlocks = Blocks();
    return std::any_of(theBlocks.begin(), theBlocks.end(), [&](const MCEnvelope<BROperationBlock>& prmBlockE) {
        return prmBlockE->Record().ParentOprBlockID == prmID;
    });
}

void BRProcessRoutingView::TakeOutOfBlockList(std::vector<SQLNullableLong>& prmIDs)
{
    BRVectorMgrBase* theBlocksP = Vector(ROUTING_VIEW_BLOCK_LIST);
    if (theBlocksP == nullptr)
        return;
    for (int theIndex = theBlocksP->GetElementCount() - 1; theIndex >= 0 && !prmIDs.empty(); --theIndex) {
        MCEnvelope<BRAPIObj> theBlockE;
        theBlocksP->GetElement(theBlockE, theIndex);
        const auto theFound = std::find(prmIDs.begin(), prmIDs.end(), theBlockE->GetID());
        if (theFound == prmIDs.end())
            continue;
        theBlocksP->TakeOutElement(theIndex);
        prmIDs.erase(theFound);
    }
}

void BRProcessRoutingView::ReturnToBlockList(const MCEnvelope<BROperationBlock>& prmBlockE)
{
    if (BRVectorMgrBase* theBlocksP = Vector(ROUTING_VIEW_BLOCK_LIST))
        theBlocksP->AddElement(MCEnvelope<BRAPIObj>(prmBlockE));
}

bool BRProcessRoutingView::AreCleared()
{
    const BRVectorMgrBase* theBlocksP = Vector(ROUTING_VIEW_BLOCK_LIST);
    const BRVectorMgrBase* theGroupsP = Vector("IndivisibleList");
    return theBlocksP != nullptr && theGroupsP != nullptr && theBlocksP->IsCleared() && theGroupsP->IsCleared();
}

BRVectorMgrBase* BRProcessRoutingView::Vector(const char* prmNameP)
{
    const BRFieldEntry* theEntryP = itsProcess.FindField(prmNameP, false, false);
    return theEntryP != nullptr ? static_cast<BRVectorMgrBase*>(theEntryP->GetLocalValueBufP()) : nullptr;
}
