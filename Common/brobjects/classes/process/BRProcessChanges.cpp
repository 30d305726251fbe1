// Changes of a process carried to what depends on it: the MOs generated from
// it, the BOM lines of parent blocks moved down to their micro-routings, and
// the production lines that follow a new item.
#include "BRProcess.h"

#include "BRFieldEntry.h"
#include "BRObjectMgrConstants.h"
#include "BRProcessMOs.h"
#include "BRProcessRoutingView.h"
#include "BRVectorMgrBase.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// The very line leaves the block as if it had never been there: its row is
// not deleted, since the line goes on in another block.
void ChangesTakeOutLine(BROperationBlock& prmBlock, const MCEnvelope<BRBOMItem>& prmLineE)
{
    const int theIndex = ChangesIndexOf(prmBlock, prmLineE);
    const BRFieldEntry* theEntryP = prmBlock.FindField(BROperationBlock::BOM_ITEM_LIST, false, false);
    if (theIndex >= 0 && theEntryP != nullptr)
        static_cast<BRVectorMgrBase*>(theEntryP->GetLocalValueBufP())->TakeOutElement(theIndex);
}

// The line itself goes to the other block, under its ID and with its
// alternates: its row is updated, not written anew. A line the block does
// not take is deleted from its parent all the same.
void ChangesMoveLine(BROperationBlock& prmParent, BROperationBlock& prmBlock, const MCEnvelope<BRBOMItem>& prmLineE)
{
    if (prmBlock.BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, MCEnvelope<BRAPIObj>(prmLineE)))
        ChangesTakeOutLine(prmParent, prmLineE);
    else
        ChangesRemoveLine(prmParent, prmLineE);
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

// A copy of a line for another block is a copy without ID, its alternates
// joining it once it is there: the copy gets rows of its own.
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

// A change of a process that MOs use reaches the MOs it applies to; the
// others keep the previous version, as a copy saved under the old code when
// KeepOldProcess is set, and refuse the change otherwise.
bool BRProcess::CheckReferencedMO()
{
    MCTRACE("BRProcess::CheckReferencedMO");
    if (!FkIDExist("M_MO", "M_MO.PROCESSID", GetID()))
        return true;
    if (itsValidateRouting == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_NEEDS_VALIDATED_ROUTING);
    const bool theKeepsPrevious = itsKeepOldProcess != 0;
    if (theKeepsPrevious && std::strcmp(itsNewCode, itsOldCode) == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SAME_NEW_AND_OLD_CODE);
    // The blocks as stored, for the MOs to find their steps' blocks in.
    itsPreviousOBV.ResetChanges(true);
    // A previous block that read its process holds it: kept past the change,
    // the blocks and this process would hold each other for ever.
    struct PreviousBlocksRelease {
        BRVectorMgr<BROperationBlock>& itsBlocks;
        ~PreviousBlocksRelease() { itsBlocks.ResetChanges(true); }
    } const theRelease{itsPreviousOBV};
    MCEnvelope<BRProcess> theCopyE;
    GenerateCopy(theCopyE, itsPreviousOBV);
    BRProcess& theCopy = *theCopyE.GetPtr();
    const std::string theSavedCode = Record().Code;
    MCStrNCopy(Record().Code, itsNewCode, sizeof(Record().Code) - 1);
    if (itsNewDescription[0] != '\0')
        MCStrNCopy(Record().Description, itsNewDescription, sizeof(Record().Description) - 1);
    ValidateCode("M_PROCESS.CODE", Record().Code, true, true);
    std::vector<SQLNullableLong> theApply;
    std::vector<SQLNullableLong> theKeep;
    GetMOState(theApply, theKeep);
    BlockList theBlocks;
    GetAllOperationBlocks(theBlocks);
    if (!theKeepsPrevious) {
        if (!theKeep.empty())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PREVIOUS_VERSION_NEEDED,
                     BRProcessMOs::Registered().CodesOf(GetDBConnect(), theKeep).c_str());
        ApplyChangeToMOs(theApply, theCopy, theBlocks);
    } else {
        KeepPreviousVersion(theCopy, theSavedCode, theApply, theKeep, theBlocks);
    }
    try {
        LinkInCacheMgr(false, true);
    } catch (const BRErrObj&) {
        MCStrNCopy(Record().Code, theSavedCode.c_str(), sizeof(Record().Code) - 1);
        throw;
    }
    return true;
}

// Each MO the change applies to is made again from the changed routing,
// with the lines in effect at its own date.
void BRProcess::ApplyChangeToMOs(const std::vector<SQLNullableLong>& prmMOIDs, BRProcess& prmCopy,
                                 const BlockList& prmBlocks)
{
    const BRProcessMOs& theMOs = BRProcessMOs::Registered();
    const BRProcessMOs::LinesAt theLinesAt = [&](std::time_t prmDate) {
        BOMItemList theLines;
        GetAllBomItems(theLines, prmBlocks, prmDate);
        return theLines;
    };
    for (const SQLNullableLong& theMOID : prmMOIDs) {
        const BRProcessMOs::Routing theRouting{GetID(),
                                               TypedElements<BROperationBlock>(itsPreviousOBV),
                                               TypedElements<BROprBlkSuccPred>(prmCopy.itsOBPredSuccList),
                                               prmBlocks,
                                               TypedElements<BROprBlkSuccPred>(itsOBPredSuccList),
                                               TypedElements<BRIndvisOprBlk>(itsIndivisibleList)};
        if (!theMOs.Remake(GetDBConnect(), theMOID, theRouting, theLinesAt))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    }
}

// The copy of the previous version takes the old code (and keeps the
// process's row when the changed process takes a new code); once it is
// saved, the MOs that keep the previous version move onto it.
void BRProcess::KeepPreviousVersion(BRProcess& prmCopy, const std::string& prmSavedCode,
                                    const std::vector<SQLNullableLong>& prmApply,
                                    const std::vector<SQLNullableLong>& prmKeep, const BlockList& prmBlocks)
{
    const std::string theCopyCode = prmCopy.Record().Code;
    MCStrNCopy(prmCopy.Record().Code, itsOldCode, sizeof(prmCopy.Record().Code) - 1);
    if (itsOldDescription[0] != '\0')
        MCStrNCopy(prmCopy.Record().Description, itsOldDescription, sizeof(prmCopy.Record().Description) - 1);
    if (prmSavedCode != itsNewCode && prmSavedCode == itsOldCode)
        SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
    ApplyChangeToMOs(prmApply, prmCopy, prmBlocks);
    BlockList theCopyBlocks;
    prmCopy.GetAllOperationBlocks(theCopyBlocks);
    BOMItemList theStamped;
    prmCopy.GetAllBomItems(theStamped, theCopyBlocks, 0);
    try {
        prmCopy.InternalPost(false, 0);
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        MCStrNCopy(prmCopy.Record().Code, theCopyCode.c_str(), sizeof(prmCopy.Record().Code) - 1);
        throw;
    }
    // Every block of the copy, members of indivisible groups too, so that
    // an MO with steps on grouped blocks finds them.
    BRVectorMgr<BROperationBlock> theSearched;
    for (const MCEnvelope<BROperationBlock>& theBlockE : theCopyBlocks)
        theSearched.AppendLoadedElement(MCEnvelope<BRAPIObj>(theBlockE));
    for (const SQLNullableLong& theMOID : prmKeep)
        prmCopy.PerformSwitchOldProcess(theMOID, theSearched);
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
            ChangesMoveLine(prmParent, *theChildE.GetPtr(), *theLine);
            if (!theChildE->Record().AltBlockRouteID.IsNull())
                DistributeBOMItemOnOtherRoutes(theChildE->GetID(), theChildE->Record().AltBlockRouteID, *theLine);
        }
    }
    const std::vector<MCEnvelope<BRBOMItem>> theRemaining = ChangesLinesOf(prmParent);
    for (auto theLine = theRemaining.rbegin(); theLine != theRemaining.rend(); ++theLine) {
        if (theTerminals.size() == 1) {
            ChangesMoveLine(prmParent, *theTerminals.front().GetPtr(), *theLine);
            continue;
        }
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
