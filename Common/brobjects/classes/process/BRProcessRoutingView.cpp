/*
 * Reads and edits a process's routing through the vector fields that hold it, looked up by name at
 * run time. Links and groups take one path: the field is walked index by index, and each envelope
 * is then turned into one of its own class. The list of blocks outside groups is changed on the
 * vector manager itself, and a process without that field is left as it is.
 */
#include "BRProcessRoutingView.h"

#include "BRFieldEntry.h"
#include "BRIndvisOprBlk.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRProcess.h"
#include "BRVectorMgrBase.h"

#include <algorithm>

namespace {

constexpr char ROUTING_VIEW_BLOCK_LIST[] = "OperationBlockList";

// The elements of a vector field, loaded, as their class.
template <class T> std::vector<MCEnvelope<T>> RoutingViewElements(BRAPIObj& prmOwner, const char* prmVectorNameP)
{
    std::vector<MCEnvelope<T>> theElements;
    for (const MCEnvelope<BRAPIObj>& theElementE : BRProcessRoutingView::ElementsOf(prmOwner, prmVectorNameP))
        theElements.emplace_back(theElementE);
    return theElements;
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

void BRProcessRoutingView::TakeOutOfBlockList(std::vector<SQLNullableLong>& prmIDs)
{
    BRVectorMgrBase* theBlocksP = Vector(ROUTING_VIEW_BLOCK_LIST);
    if (theBlocksP == nullptr)
        return;
    // Walking down keeps the indexes still to visit valid when an element is taken out.
    for (int theIndex = theBlocksP->GetElementCount() - 1; theIndex >= 0 && !prmIDs.empty(); --theIndex) {
        MCEnvelope<BRAPIObj> theBlockE;
        theBlocksP->GetElement(theBlockE, theIndex);
        const auto theFound = std::find(prmIDs.begin(), prmIDs.end(), theBlockE->GetID());
        if (theFound == prmIDs.end())
            continue;
        theBlocksP->TakeOutElement(theIndex);
        // One match uses up one entry, so an ID given twice stays in the list once unless two
        // elements carry it.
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
    // A process that lacks either field counts as not cleared.
    const BRVectorMgrBase* theBlocksP = Vector(ROUTING_VIEW_BLOCK_LIST);
    const BRVectorMgrBase* theGroupsP = Vector("IndivisibleList");
    return theBlocksP != nullptr && theGroupsP != nullptr && theBlocksP->IsCleared() && theGroupsP->IsCleared();
}

std::vector<MCEnvelope<BRAPIObj>> BRProcessRoutingView::ElementsOf(BRAPIObj& prmOwner, const char* prmVectorNameP)
{
    std::vector<MCEnvelope<BRAPIObj>> theElements;
    MCEnvelope<BRAPIObj> theElementE;
    // The first index without an element ends the list; no count is asked beforehand.
    for (int theIndex = 0; prmOwner.BRVectorGetElement(theElementE, prmVectorNameP, theIndex); ++theIndex)
        theElements.push_back(theElementE);
    return theElements;
}

BRVectorMgrBase* BRProcessRoutingView::Vector(const char* prmNameP)
{
    // The name must be that of a vector field, because the cast does not check what the entry's
    // buffer holds.
    const BRFieldEntry* theEntryP = itsProcess.FindField(prmNameP, false, false);
    return theEntryP != nullptr ? static_cast<BRVectorMgrBase*>(theEntryP->GetLocalValueBufP()) : nullptr;
}
