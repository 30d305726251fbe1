// Changes of a process carried to what depends on it: the MOs generated from
// it, the BOM lines of parent blocks moved down to their micro-routings, and
// the production lines that follow a new item.
#include "BRProcess.h"

#include "BRFieldEntry.h"
#include "BRProcessRoutingView.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <algorithm>
#include <cstring>

namespace {

std::vector<MCEnvelope<BRBOMItem>> ChangesLinesOf(BROperationBlock& prmBlock)
{
    std::vector<MCEnvelope<BRBOMItem>> theLines;
    for (const MCEnvelope<BRAPIObj>& theLineE :
         BRProcessRoutingView::ElementsOf(prmBlock, BROperationBlock::BOM_ITEM_LIST))
        theLines.emplace_back(theLineE);
    return theLines;
}

// The index of the very line in the block's list; -1 when it is not there.
int ChangesIndexOf(BROperationBlock& prmBlock, const MCEnvelope<BRBOMItem>& prmLineE)
{
    const std::vector<MCEnvelope<BRBOMItem>> theLines = ChangesLinesOf(prmBlock);
    const auto theFound = std::find_if(theLines.begin(), theLines.end(), [&](const MCEnvelope<BRBOMItem>& prmHeldE) {
        return prmHeldE.GetPtr() == prmLineE.GetPtr();
    });
    return theFound == theLines.end() ? -1 : static_cast<int>(theFound - theLines.begin());
}

void ChangesRemoveLine(BROperationBlock& prmBlock, const MCEnvelope<BRBOMItem>& prmLineE)
{
    const int theIndex = ChangesIndexOf(prmBlock, prmLineE);
    if (theIndex >= 0)
        prmBlock.BRVectorDeleteElement(BROperationBlock::BOM_ITEM_LIST, theIndex);
}

// An object's copy without vectors and without ID.
MCEnvelope<BRAPIObj> ChangesCopyWithoutID(BRAPIObj& prmObject, const char* prmIdentityP)
{
    MCEnvelope<BRAPIObj> theCopyE;
    prmObject.GenericClone(theCopyE, true, MCEnvelope<BRAPIObj>(), true);
    BRFieldEntry* theEntryP = theCopyE->FindField(prmIdentityP, false, false);
    MCASSERT(theEntryP != nullptr);
    *static_cast<SQLNullableLong*>(theEntryP->GetLocalValueBufP()) = SQLNullableLong(INV_ID);
    return theCopyE;
}

// A line that goes to another block is a copy without ID, its alternates
// joining it once it is there: the row of the line it replaces goes with its
// old block, and the copy gets rows of its own.
MCEnvelope<BRBOMItem> ChangesAddCopy(BROperationBlock& prmBlock, BRBOMItem& prmLine)
{
    const MCEnvelope<BRAPIObj> theCopyE = ChangesCopyWithoutID(prmLine, "BOMItemID");
    if (!prmBlock.BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, theCopyE))
        return MCEnvelope<BRBOMItem>();
    for (const MCEnvelope<BRAPIObj>& theAlternateE :
         BRProcessRoutingView::ElementsOf(prmLine, BRBOMItem::BOM_ALT_ITEM_LIST))
        theCopyE->BRVectorAddElement(BRBOMItem::BOM_ALT_ITEM_LIST,
                                     ChangesCopyWithoutID(*theAlternateE.GetPtr(), "BOMAltItemID"));
    return MCEnvelope<BRBOMItem>(theCopyE);
}

void ChangesSetField(BRAPIObj& prmLine, const char* prmNameP, const void* prmValueP)
{
    if (!prmLine.SetBRFieldValue(prmNameP, prmValueP))
        MCDEFAULTASSERT();
}

} // namespace

// Until MOs can follow a change of their process, a change that reaches
// them is refused, so that the post rolls back.
bool BRProcess::CheckReferencedMO()
{
    MCTRACE("BRProcess::CheckReferencedMO");
    const bool theReferenced = FkIDExist("M_MO", "M_MO.PROCESSID", GetID());
    if (!theReferenced)
        return true;
    if (itsValidateRouting == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_NEEDS_VALIDATED_ROUTING);
    if (itsKeepOldProcess != 0 && std::strcmp(itsNewCode, itsOldCode) == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SAME_NEW_AND_OLD_CODE);
    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CHANGE_REACHES_MO);
}

void BRProcess::PerformSwitchBOMItemForAggregation(const BlockList& prmBlocks)
{
    MCTRACE("BRProcess::PerformSwitchBOMItemForAggregation");
    opBlockV.Load(this);
    itsOBPredSuccList.Load(this);
    itsIndivisibleList.Load(this);
    for (const MCEnvelope<BROperationBlock>& theParentE : prmBlocks) {
        if (!IsParentOB(theParentE->GetID()))
            continue;
        BlockList theChildren;
        std::copy_if(prmBlocks.begin(), prmBlocks.end(), std::back_inserter(theChildren),
                     [&](const MCEnvelope<BROperationBlock>& prmBlockE) {
                         return prmBlockE->Record().ParentOprBlockID == theParentE->GetID();
                     });
        MoveLinesOfParent(*theParentE.GetPtr(), theChildren);
    }
}

// A line of the parent replaces the first line of its item in the first
// internal block that has one; the others go to the terminal internal blocks.
void BRProcess::MoveLinesOfParent(BROperationBlock& prmParent, const BlockList& prmChildren)
{
    BlockList theTerminals;
    std::copy_if(prmChildren.begin(), prmChildren.end(), std::back_inserter(theTerminals),
                 [&](const MCEnvelope<BROperationBlock>& prmChildE) {
                     return CountLinks("OprBlkPredID", prmChildE->GetID()) == 0;
                 });
    if (theTerminals.empty())
        MCASSERTTEXT("terminalOBV.size() > 0");
    for (const MCEnvelope<BROperationBlock>& theChildE : prmChildren) {
        const std::vector<MCEnvelope<BRBOMItem>> theParentLines = ChangesLinesOf(prmParent);
        if (theParentLines.empty())
            break;
        for (auto theLine = theParentLines.rbegin(); theLine != theParentLines.rend(); ++theLine) {
            const std::vector<MCEnvelope<BRBOMItem>> theChildLines = ChangesLinesOf(*theChildE.GetPtr());
            const auto theSame =
                std::find_if(theChildLines.begin(), theChildLines.end(), [&](const MCEnvelope<BRBOMItem>& prmLineE) {
                    return prmLineE->GetItemID() == (*theLine)->GetItemID();
                });
            if (theSame == theChildLines.end())
                continue;
            ChangesRemoveLine(*theChildE.GetPtr(), *theSame);
            const MCEnvelope<BRBOMItem> theMovedE = ChangesAddCopy(*theChildE.GetPtr(), *theLine->GetPtr());
            ChangesRemoveLine(prmParent, *theLine);
            if (!theMovedE.IsNull() && !theChildE->Record().AltBlockRouteID.IsNull())
                DistributeBOMItemOnOtherRoutes(theChildE->GetID(), theChildE->Record().AltBlockRouteID, theMovedE);
        }
    }
    const std::vector<MCEnvelope<BRBOMItem>> theRemaining = ChangesLinesOf(prmParent);
    for (auto theLine = theRemaining.rbegin(); theLine != theRemaining.rend(); ++theLine) {
        for (const MCEnvelope<BROperationBlock>& theTerminalE : theTerminals)
            ChangesAddCopy(*theTerminalE.GetPtr(), *theLine->GetPtr());
        ChangesRemoveLine(prmParent, *theLine);
    }
}

void BRProcess::DistributeBOMItemOnOtherRoutes(const SQLNullableLong& prmBlockID, const SQLNullableLong& prmRouteID,
                                               const MCEnvelope<BRBOMItem>& prmLineE)
{
    MCTRACE("BRProcess::DistributeBOMItemOnOtherRoutes");
    if (prmBlockID.IsNull())
        MCASSERTTEXT("prmOBID != INV_ID");
    if (prmLineE.IsNull())
        MCASSERTTEXT("!prmBOMItemE.IsNull()");
    const MCEnvelope<BRAltBlockGroup> theGroupE(GetGroupOfOperationBlock(prmBlockID));
    if (theGroupE.IsNull() || theGroupE->Routes().empty())
        MCASSERTTEXT("!abgE.IsNull() && abgE->AltBlockRouteV.size() > 0");
    for (const MCEnvelope<BRAltBlockRoute>& theRouteE : theGroupE->Routes()) {
        if (theRouteE->GetID() == prmRouteID)
            continue;
        const std::vector<MCEnvelope<BROperationBlock>> theBlocks = theRouteE->Blocks();
        if (theBlocks.empty())
            MCASSERTTEXT("(*routeIter)->OperationBlockV.size() > 0");
        for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks) {
            bool theReplaced = false;
            for (const MCEnvelope<BRBOMItem>& theLineE : ChangesLinesOf(*theBlockE.GetPtr())) {
                if (!(theLineE->GetItemID() == prmLineE->GetItemID()))
                    continue;
                ChangesRemoveLine(*theBlockE.GetPtr(), theLineE);
                ChangesAddCopy(*theBlockE.GetPtr(), *prmLineE.GetPtr());
                theReplaced = true;
            }
            if (theReplaced)
                break;
        }
    }
}

bool BRProcess::OnChangeItemID(const SQLNullableLong& prmPreviousID, const SQLNullableLong& prmNewID)
{
    MCTRACE("BRProcess::OnChangeItemID");
    if (prmPreviousID == prmNewID)
        return false;
    BlockList theBlocks;
    GetAllOperationBlocks(theBlocks);
    BOMItemList theLines;
    GetAllBomItems(theLines, theBlocks, 0);
    const MCEnvelope<BRItem> thePreviousE = BRItem::GetByID(prmPreviousID, GetDBConnect());
    if (thePreviousE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    if (thePreviousE->Record().ProcessID == GetID())
        thePreviousE->ReplaceDefaultProcess(false);
    for (const MCEnvelope<BRBOMItem>& theLineE : theLines) {
        if (!(theLineE->GetItemID() == prmPreviousID) || theLineE->GetBOMItemType() != BRBOMItem::PRODUCED)
            continue;
        ChangesSetField(*theLineE.GetPtr(), "ItemID", &prmNewID);
        const MCEnvelope<BRItem> theNewE = BRItem::GetByID(prmNewID, GetDBConnect());
        if (theNewE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        SQLNullableLong theUOMID;
        theLineE->GetBRFieldValue("UOMID", &theUOMID, sizeof theUOMID);
        if (theNewE->IsValidUOM(theUOMID))
            continue;
        ChangesSetField(*theLineE.GetPtr(), "UOMID", &theNewE->Record().UOMID);
        const double theQty = static_cast<double>(MCDouble(1.0));
        ChangesSetField(*theLineE.GetPtr(), "Qty", &theQty);
    }
    return true;
}
