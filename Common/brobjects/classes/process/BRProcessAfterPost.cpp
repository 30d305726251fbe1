// What a process's save writes besides its row: the item made for a process
// without one, the production line, the alternative block groups, the links,
// the blocks and the indivisible groups with their removals, the follow-up on
// the MOs generated from a changed process, the count points of
// micro-routings, and the kept fields Validated and OprCount.
#include "BRProcess.h"

#include "BRClientContext.h"
#include "BRDeleteIterator.h"
#include "BRIterator.h"
#include "BRProcessMOs.h"
#include "BRProcessRoutingView.h"
#include "BRUOM.h"
#include "CodeGenerator.h"
#include "MCOREdebug.h"
#include "MessageLib.h"
#include "SQLSysParam.h"

#include <algorithm>

namespace {

// An item code leaves room for the "-n" that makes it unique.
constexpr std::size_t ITEM_CODE_BASE_LENGTH = 240;

bool AfterPostHasRemovals(const BRVectorMgrBase& prmList)
{
    return prmList.HasDeletedElements() || prmList.IsCleared();
}

} // namespace

void BRProcess::AfterPost()
{
    MCTRACE("BRProcess::AfterPost");
    const bool theIsNew = Saved() == nullptr;
    BlockList theBlocks;
    GetAllOperationBlocks(theBlocks);
    // The blocks of a new process know its ID before the production steps
    // look for their process.
    for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks)
        theBlockE->Record().ProcessID = GetID();
    PostItem();
    if (itsValidateRouting != 0)
        PostProductionLine(theBlocks);
    if (!BRClientContext::IsZQVClient())
        WriteAltBlockGroups();
    WriteLinks();
    WriteBlocks();
    WriteIndivisibleGroups();
    if (!theIsNew)
        FollowChangesToMOs(theBlocks);
    Record().Validated = itsValidateRouting != 0 ? 1 : 0;
    MarkMicroRoutingCountPoints(theBlocks);
    Record().OprCount = static_cast<std::int32_t>(theBlocks.size());
    DeleteEmptiedNote();
    itsAltGroupWarned = false;
}

// A process without item gets one when new processes may come without;
// an item without default process takes a validated one.
void BRProcess::PostItem()
{
    if (Record().ItemID.IsNull()) {
        if (GetSysParamInt(SysParamNumber("MOD_CreateProcessItem")) != 0)
            CreateItem();
        return;
    }
    BRItem& theItem = ReadItem(MSG_OBJECT_NOT_FOUND);
    if (theItem.Record().ProcessID.IsNull() && itsValidateRouting != 0) {
        theItem.Record().ProcessID = GetID();
        theItem.InternalPost(false, SKIP_VALIDATIONS);
    }
}

void BRProcess::CreateItem()
{
    const MCEnvelope<BRItem> theItemE(BRItem::Create(GetDBConnect()));
    if (theItemE.IsNull())
        MCASSERTTEXT("!itemE.IsNull()");
    BRItemStruct& theItem = theItemE->Record();
    const std::string theBase = std::string(Record().Code).substr(0, ITEM_CODE_BASE_LENGTH);
    const MCString theCode = CodeGenerator::GenerateCode(*theItemE.GetPtr(), "M_ITEM.CODE", theBase.c_str());
    MCStrNCopy(theItem.Code, theCode.CStr(), sizeof(theItem.Code) - 1);
    theItem.RcmType = 2;
    BRIterator<BRUOM> theUnits(GetDBConnect());
    theUnits.itsCondition = DBCondition("M_UOM.CODE").EqualString(GetSysParamString(SysParamNumber("MOD_NewItemUOM")));
    if (!theUnits.Next())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_UNIT_FOR_NEW_ITEM);
    theItem.UOMID = (*theUnits)->GetID();
    MCStrNCopy(theItem.Description, MessageLib::DefaultText(MSG_NEW_ITEM_DESCRIPTION).CStr(),
               sizeof(theItem.Description) - 1);
    theItem.ProcessID = GetID();
    theItemE->InternalPost(false, SKIP_VALIDATIONS);
    Record().ItemID = theItemE->GetID();
    itsItemE = theItemE;
}

// A routing without production gets one at its end; one whose production is
// not at the end is only warned about.
void BRProcess::PostProductionLine(const BlockList& prmBlocks)
{
    int theOnRoute = 0;
    int theOffRoute = 0;
    if (GetNumberOfProduction(prmBlocks, theOnRoute, theOffRoute) == 0) {
        AddMissingProductionLine(prmBlocks, theOnRoute);
        return;
    }
    if (std::any_of(prmBlocks.begin(), prmBlocks.end(), [&](const MCEnvelope<BROperationBlock>& prmBlockE) {
            return prmBlockE->HasProcessProduction() && !IsTerminal(prmBlockE->GetID());
        }))
        LogWarning(MSG_PRODUCTION_NOT_AT_END, Record().Code);
}

// The first terminal block that is no parent receives the line; on an
// alternative route every other route of its group gets one too.
void BRProcess::AddMissingProductionLine(const BlockList& prmBlocks, int prmOnRoute)
{
    const bool theChecksStructure = !BRClientContext::IsZQVClient();
    ReadItem(MSG_OBJECT_NOT_FOUND);
    if (prmOnRoute == 0) {
        if (prmBlocks.empty())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_BLOCK_FOR_PRODUCTION);
        const auto theReceiver = std::find_if(prmBlocks.begin(), prmBlocks.end(),
                                              [&](const MCEnvelope<BROperationBlock>& prmBlockE) {
                                                  return IsTerminal(prmBlockE->GetID())
                                                         && !(theChecksStructure && IsParentOB(prmBlockE->GetID()));
                                              });
        if (theReceiver == prmBlocks.end())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_BLOCK_FOR_PRODUCTION);
        const bool theOnRoute = theChecksStructure && IsInRoute(*theReceiver);
        if (!CreateProduction(*theReceiver, itsItemE))
            ThrowErr(*(*theReceiver)->GetErrObj());
        if (!theOnRoute)
            return;
    }
    const auto theProducer = std::find_if(prmBlocks.begin(), prmBlocks.end(),
                                          [](const MCEnvelope<BROperationBlock>& prmBlockE) {
                                              return prmBlockE->HasProcessProduction();
                                          });
    if (theProducer == prmBlocks.end())
        MCASSERTTEXT("found");
    CreateProductionForGroup(MCEnvelope<BRAltBlockGroup>(GetGroupOfOperationBlock((*theProducer)->GetID())));
}

void BRProcess::WriteAltBlockGroups()
{
    for (const MCEnvelope<BRAPIObj>& theRemovedE : itsAltBlockGroupList.GetDeletedElements())
        static_cast<BRAltBlockGroup&>(*theRemovedE.GetPtr()).Delete();
    itsAltBlockGroupList.Load(this);
    for (int theIndex = 0; theIndex < static_cast<int>(itsAltBlockGroupList.Elements().size()); ++theIndex) {
        const MCEnvelope<BRAltBlockGroup> theGroupE = itsAltBlockGroupList.GetAt(theIndex);
        const int theStatus = itsAltBlockGroupList.GetElementStatus(theIndex);
        if (theStatus == BRVectorMgrBase::ADDED) {
            theGroupE->SetProcessID(GetID());
            theGroupE->Post();
        } else if (theStatus == BRVectorMgrBase::MODIFIED) {
            theGroupE->PostUpdate(DBCondition("M_ALTBLOCKGROUP.ALTBLOCKGROUPID").EqualID(theGroupE->GetID()));
        }
    }
}

// A stored link is never changed in place: it is removed and added again.
void BRProcess::WriteLinks()
{
    for (int theIndex = 0; theIndex < static_cast<int>(itsOBPredSuccList.Elements().size()); ++theIndex) {
        const MCEnvelope<BROprBlkSuccPred> theLinkE = itsOBPredSuccList.GetAt(theIndex);
        theLinkE->SetProcessID(GetID());
        const int theStatus = itsOBPredSuccList.GetElementStatus(theIndex);
        if (theStatus == BRVectorMgrBase::MODIFIED)
            MCDEFAULTASSERT();
        if (theStatus == BRVectorMgrBase::ADDED)
            theLinkE->Post();
    }
    if (!AfterPostHasRemovals(itsOBPredSuccList))
        return;
    const std::vector<SQLNullableLong> theRemoved = RemovedIDs(itsOBPredSuccList);
    if (theRemoved.empty())
        return;
    BRDeleteIterator<BROprBlkSuccPred> theLinks(GetDBConnect());
    theLinks.itsCondition = DBCondition("M_OPRBLKSUCCPRED.OPRBLKSUCCPREDID").InIDs(theRemoved);
    theLinks.DeleteAll();
}

void BRProcess::WriteBlocks()
{
    for (int theIndex = 0; theIndex < static_cast<int>(opBlockV.Elements().size()); ++theIndex) {
        const MCEnvelope<BROperationBlock> theBlockE = opBlockV.GetAt(theIndex);
        theBlockE->Record().ProcessID = GetID();
        if (opBlockV.GetElementStatus(theIndex) != BRVectorMgrBase::UNCHANGED)
            theBlockE->InternalPost(true, 0);
    }
    if (!AfterPostHasRemovals(opBlockV))
        return;
    const std::vector<SQLNullableLong> theRemoved = RemovedIDs(opBlockV);
    if (theRemoved.empty())
        return;
    BRIterator<BROperationBlock> theBlocks(GetDBConnect());
    theBlocks.itsCondition = DBCondition("M_OPERATIONBLOCK.OPERATIONBLOCKID").InIDs(theRemoved);
    std::vector<MCEnvelope<BROperationBlock>> theFound;
    while (theBlocks.Next())
        theFound.push_back(*theBlocks);
    for (const MCEnvelope<BROperationBlock>& theBlockE : theFound)
        theBlockE->InternalDelete(true);
}

void BRProcess::WriteIndivisibleGroups()
{
    for (int theIndex = 0; theIndex < static_cast<int>(itsIndivisibleList.Elements().size()); ++theIndex) {
        const MCEnvelope<BRIndvisOprBlk> theGroupE = itsIndivisibleList.GetAt(theIndex);
        theGroupE->SetProcessID(GetID());
        const int theStatus = itsIndivisibleList.GetElementStatus(theIndex);
        if (theStatus == BRVectorMgrBase::ADDED)
            theGroupE->Post();
        if (theStatus != BRVectorMgrBase::UNCHANGED)
            theGroupE->PostOperationBlocks();
    }
    if (!AfterPostHasRemovals(itsIndivisibleList))
        return;
    std::vector<SQLNullableLong> theGroupIDs;
    for (const MCEnvelope<BRAPIObj>& theRemovedE : itsIndivisibleList.GetDeletedElements()) {
        auto& theGroup = static_cast<BRIndvisOprBlk&>(*theRemovedE.GetPtr());
        theGroup.SetProcessID(GetID());
        theGroup.ReleaseOperationBlocks();
        if (!theGroup.GetID().IsNull())
            theGroupIDs.push_back(theGroup.GetID());
    }
    if (theGroupIDs.empty())
        return;
    BRDeleteIterator<BRIndvisOprBlk> theGroups(GetDBConnect());
    theGroups.itsCondition = DBCondition("M_INDVISOPRBLK.INDVISOPRBLKID").InIDs(theGroupIDs);
    theGroups.DeleteAll();
    if (itsIndivisibleList.IsCleared() && opBlockV.IsCleared())
        DeleteMembersOfClearedGroups(theGroupIDs);
}

// A structure cleared as a whole loses the members of its former groups too.
void BRProcess::DeleteMembersOfClearedGroups(const std::vector<SQLNullableLong>& prmGroupIDs)
{
    std::vector<MCEnvelope<BROperationBlock>> theMembers;
    for (const SQLNullableLong& theGroupID : prmGroupIDs) {
        BRIterator<BROperationBlock> theBlocks(GetDBConnect());
        theBlocks.itsCondition = DBCondition("M_OPERATIONBLOCK.INDVISOPRBLKID").EqualID(theGroupID);
        while (theBlocks.Next()) {
            const MCEnvelope<BROperationBlock> theBlockE = *theBlocks;
            theBlockE->Record().IndvisOprBlkID = INV_ID;
            theMembers.push_back(theBlockE);
        }
    }
    for (const MCEnvelope<BROperationBlock>& theBlockE : theMembers)
        theBlockE->InternalDelete(true);
}

// A change of the structure, of a block, line or operation row goes to the
// MOs; otherwise only new percentages of consumed lines do. A new item
// takes the production lines along.
void BRProcess::FollowChangesToMOs(const BlockList& prmBlocks)
{
    if (GetEvalMO())
        CheckReferencedMO();
    else
        CarryPctRequiredToMOs(prmBlocks);
    const SQLNullableLong theSavedItemID = Saved()->ItemID;
    if (!(Record().ItemID == theSavedItemID))
        OnChangeItemID(theSavedItemID, Record().ItemID);
}

// The to-consume transactions of the item on the MO steps of the block.
void BRProcess::CarryPctRequiredToMOs(const BlockList& prmBlocks)
{
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks) {
        for (const MCEnvelope<BRAPIObj>& theLineE :
             BRProcessRoutingView::ElementsOf(*theBlockE.GetPtr(), BROperationBlock::BOM_ITEM_LIST)) {
            const auto& theLine = static_cast<const BRBOMItem&>(*theLineE.GetPtr());
            if (!theLine.IsPctRequiredChanged() || theLine.GetBOMItemType() != BRBOMItem::CONSUMED)
                continue;
            BRProcessMOs::Registered().CarryPctRequired(GetDBConnect(), theLine.GetOperationBlockID(),
                                                        theLine.GetItemID(), theLine.GetPctRequired());
        }
    }
}

// The first blocks of the micro-routing of a count point are count points.
void BRProcess::MarkMicroRoutingCountPoints(const BlockList& prmBlocks)
{
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks) {
        BROperationBlockStruct& theBlock = theBlockE->Record();
        if (theBlock.ParentOprBlockID.IsNull())
            continue;
        const MCEnvelope<BROperationBlock> theParentE =
            BROperationBlock::GetByID(theBlock.ParentOprBlockID, GetDBConnect());
        if (theParentE.IsNull())
            MCASSERTTEXT("!parentOprBlk.IsNull()");
        if (theParentE->Record().CountPoint == 0 || theBlock.CountPoint != 0
            || FkIDExist("M_OPRBLKSUCCPRED", "M_OPRBLKSUCCPRED.OPRBLKSUCCID", theBlockE->GetID()))
            continue;
        theBlock.CountPoint = 1;
        theBlockE->InternalPost(false, SKIP_VALIDATIONS);
    }
}
