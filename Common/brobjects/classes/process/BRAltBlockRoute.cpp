/*
 * Keeps the chain of blocks that makes up one route, checks it and puts the route's ID on its
 * blocks. An element added to either list is validated first, and a refusal keeps it out. Validate
 * checks the blocks by themselves and then, when the group leads to a process, their place in that
 * process's routing. Post writes the route's row before it names the blocks, and leaves them
 * marked as modified for the process to write. The process is reached through the group pointer,
 * which Post clears at its end, so whatever needs the process has to come earlier.
 */
#include "BRAltBlockRoute.h"

#include "BRAltBlockGroup.h"
#include "BRBOMItem.h"
#include "BRDeleteIterator.h"
#include "BRObjectMgr.h"
#include "BRObjectTypeRegistrar.h"
#include "BROperation.h"
#include "BROprBlkOpr.h"
#include "BROprBlkSuccPred.h"
#include "BRProcess.h"
#include "BRProcessRoutingView.h"
#include "DBCondition.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

#include <algorithm>
#include <cstring>

namespace {
// Nothing below refers to this constant; it is here for its initialisation, which registers the
// type.
const auto theBRAltBlockRouteRegistrar = BRObjectTypeRegistrar::Of<BRAltBlockRoute>();
} // namespace

// Stored blocks belong to the route through their own ALTBLOCKROUTEID, so setting or clearing that
// field on a block is what moves it in or out of the stored route.
const BRColumns<BRAltBlockRoute> BRAltBlockRoute::COLUMNS = {
    {"AltBlockRouteID", &BRAltBlockRoute::itsAltBlockRouteID, IDENTITY},
    {"AltBlockGroupID", &BRAltBlockRoute::itsAltBlockGroupID, References("AltBlockGroup", CASCADE_EXTERNAL.At(1))},
    {"AltRouteNumber", &BRAltBlockRoute::itsAltRouteNumber},
    {"DefaultRoute", &BRAltBlockRoute::itsDefaultRoute, BOOL | VALUE_LIST},
    {BRAltBlockRoute::BLOCK_LIST, &BRAltBlockRoute::itsAltOperationBlockList, NO_COLUMN,
     ElementsBy("M_OPERATIONBLOCK.ALTBLOCKROUTEID")},
    {BRAltBlockRoute::GROUP_LIST, &BRAltBlockRoute::itsAltIndivisOpBlockList, NO_COLUMN},
};

std::vector<MCEnvelope<BROperationBlock>> BRAltBlockRoute::Blocks()
{
    std::vector<MCEnvelope<BROperationBlock>> theBlocks;
    // Loading comes before counting; without it a stored route would look empty and ValidateBlocks
    // would refuse it.
    itsAltOperationBlockList.Load(this);
    for (int theIndex = 0; theIndex < itsAltOperationBlockList.GetElementCount(); ++theIndex)
        theBlocks.push_back(itsAltOperationBlockList.GetAt(theIndex));
    return theBlocks;
}

MCEnvelope<BROperationBlock> BRAltBlockRoute::FirstHeldBlock() const
{
    const std::vector<MCEnvelope<BRAPIObj>>& theHeld = itsAltOperationBlockList.Elements();
    // A stored route whose list has not been loaded yet gives the empty envelope here, even if it
    // has blocks in the database.
    return theHeld.empty() ? MCEnvelope<BROperationBlock>() : MCEnvelope<BROperationBlock>(theHeld.front());
}

std::vector<MCEnvelope<BROperationBlock>> BRAltBlockRoute::AllBlocks()
{
    std::vector<MCEnvelope<BROperationBlock>> theBlocks = Blocks();
    for (const MCEnvelope<BRAPIObj>& theGroupE : itsAltIndivisOpBlockList.Elements()) {
        // AddGroup also puts a group's members into the block list, so a block can occur twice in
        // the result and its size is no count of distinct blocks.
        for (const MCEnvelope<BROperationBlock>& theMemberE : static_cast<BRIndvisOprBlk&>(*theGroupE.GetPtr()).Members())
            theBlocks.push_back(theMemberE);
    }
    return theBlocks;
}

bool BRAltBlockRoute::HoldsBlock(const std::vector<MCEnvelope<BROperationBlock>>& prmBlocks,
                                 const SQLNullableLong& prmID)
{
    // Blocks are matched by ID and not by address, so two objects read for the same stored block
    // count as one. Null envelopes are passed over.
    return std::any_of(prmBlocks.begin(), prmBlocks.end(), [&](const MCEnvelope<BROperationBlock>& prmBlockE) {
        return !prmBlockE.IsNull() && prmBlockE->GetID() == prmID;
    });
}

bool BRAltBlockRoute::BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    MCTRACE("BRAltBlockRoute::BRVectorAddElement");
    const bool theAccepted = KeepsErrorOf([&] {
        if (MCStrICmp(prmVectorNameP, BLOCK_LIST) == 0)
            AddBlock(MCEnvelope<BROperationBlock>(prmElementE));
        else if (MCStrICmp(prmVectorNameP, GROUP_LIST) == 0)
            AddGroup(MCEnvelope<BRIndvisOprBlk>(prmElementE));
    });
    // The base class lists the element last, and not at all after a refusal. A list name that
    // matches neither branch goes to it unchecked.
    return theAccepted && BRTypedObject::BRVectorAddElement(prmVectorNameP, prmElementE);
}

void BRAltBlockRoute::AddBlock(const MCEnvelope<BROperationBlock>& prmBlockE)
{
    if (prmBlockE.IsNull() || std::strcmp(prmBlockE->GetObjectName().CStr(), BROperationBlock::OBJECT_NAME) != 0)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BROperationBlock::GetObjectNameS()");
    // The routing checks compare blocks by ID, so a new block needs one before it joins and cannot
    // wait for its own post.
    if (prmBlockE->GetID().IsNull()) {
        BRBaseObj::GetCacheMgr(GetDBConnect())->AssignIdentity(MCEnvelope<BRAPIObj>(prmBlockE), true);
        if (prmBlockE->GetID().IsNull())
            MCASSERTTEXT("newOBE->GetID() != INV_ID");
    }
    prmBlockE->CreateNamedOprBlkOpr();
    // The reason for a refusal lies in the block's own error object; throwing it on lets
    // KeepsErrorOf keep it for the route.
    if (!prmBlockE->Validate())
        ThrowErr(*prmBlockE->GetErrObj());
}

void BRAltBlockRoute::AddGroup(const MCEnvelope<BRIndvisOprBlk>& prmGroupE)
{
    if (prmGroupE.IsNull() || std::strcmp(prmGroupE->GetObjectName().CStr(), BRIndvisOprBlk::OBJECT_NAME) != 0)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BRIndvisOprBlk::GetObjectNameS()");
    if (!prmGroupE->Validate())
        ThrowErr(*prmGroupE->GetErrObj());
    // The stored blocks are loaded before the members are appended behind them. The members do not
    // pass through AddBlock, so they get no ID and no check of their own here beyond the group's
    // Validate.
    itsAltOperationBlockList.Load(this);
    for (const MCEnvelope<BROperationBlock>& theMemberE : prmGroupE->Members())
        itsAltOperationBlockList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theMemberE));
}

bool BRAltBlockRoute::BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex)
{
    MCTRACE("BRAltBlockRoute::BRVectorDeleteElement");
    bool theAnswer = true;
    const bool theDone = KeepsErrorOf([&] {
        if (MCStrICmp(prmVectorNameP, BLOCK_LIST) == 0) {
            const MCEnvelope<BROperationBlock> theBlockE = itsAltOperationBlockList.GetAt(prmIndex);
            if (theBlockE.IsNull())
                MCASSERTTEXT("!theOPE.IsNull()");
            // Clearing the field takes the block out of the stored route, but the change is
            // written only if the block is also marked as modified.
            theBlockE->Record().AltBlockRouteID = INV_ID;
            theBlockE->SetModifiedFlag(true);
        } else if (MCStrICmp(prmVectorNameP, GROUP_LIST) == 0) {
            // RemoveGroup can refuse by returning false without throwing, so its answer is kept
            // apart from the result of KeepsErrorOf. Either one stops the removal from the list.
            theAnswer = RemoveGroup(prmIndex);
        }
    });
    return theDone && theAnswer && BRTypedObject::BRVectorDeleteElement(prmVectorNameP, prmIndex);
}

bool BRAltBlockRoute::RemoveGroup(int prmIndex)
{
    if (prmIndex >= itsAltIndivisOpBlockList.GetElementCount())
        return false;
    const MCEnvelope<BRIndvisOprBlk> theGroupE = itsAltIndivisOpBlockList.GetAt(prmIndex);
    if (theGroupE.IsNull())
        MCASSERTTEXT("!theIndivisE.IsNull() && theIndivisE->GetObjectName() == BRIndvisOprBlk::GetObjectNameS()");
    return theGroupE->ReleaseOperationBlocks();
}

bool BRAltBlockRoute::Validate()
{
    MCTRACE("BRAltBlockRoute::Validate");
    BRAltBlockGroup* const theGroupP = itsAltBlockGroupP;
    BRProcess* const theProcessP = theGroupP != nullptr ? theGroupP->GetProcessReference() : nullptr;
    const bool thePassed = KeepsErrorOf([&] {
        const std::vector<MCEnvelope<BROperationBlock>> theBlocks = Blocks();
        ValidateBlocks(theBlocks);
        // A group with a null ID has no row yet, so looking for it in the database would refuse
        // each route of a new group.
        if (theGroupP != nullptr && !theGroupP->GetID().IsNull()
            && !IDExist("M_ALTBLOCKGROUP", "M_ALTBLOCKGROUP.ALTBLOCKGROUPID", theGroupP->GetID()))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_GROUP_NOT_FOUND);
        if (theProcessP != nullptr)
            ValidateInProcess(*theProcessP, theBlocks);
    });
    if (!thePassed)
        return false;
    // Without a process, true means no more than that the blocks and the group's ID passed. The
    // base class validation is left for a call made when the process is known.
    return theProcessP == nullptr || BRDBBaseObj::Validate();
}

void BRAltBlockRoute::ValidateBlocks(const std::vector<MCEnvelope<BROperationBlock>>& prmBlocks)
{
    // ValidateInProcess takes the first block without asking whether there is one, so an empty
    // route has to be refused here.
    if (prmBlocks.empty())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_BLOCK);
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks) {
        if (!theBlockE->Validate())
            ThrowErr(*theBlockE->GetErrObj());
    }
    // Operations are checked in a second pass, so a block that fails its own rules is reported
    // before a wrong operation, even one in an earlier block.
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks)
        ValidateOperations(*theBlockE.GetPtr());
}

// A route's step runs in one lot, and never as an operation of the refused type.
void BRAltBlockRoute::ValidateOperations(BROperationBlock& prmBlock)
{
    const std::vector<MCEnvelope<BRAPIObj>> theRows =
        BRProcessRoutingView::ElementsOf(prmBlock, BROperationBlock::OB_OPERATION_LIST);
    if (theRows.empty())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    for (const MCEnvelope<BRAPIObj>& theRowE : theRows) {
        const MCEnvelope<BROperation> theOperationE = BROperation::GetByID(
            static_cast<const BROprBlkOpr&>(*theRowE.GetPtr()).GetOperationID(), GetDBConnect());
        if (theOperationE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        const BROperationStruct& theOperation = theOperationE->Record();
        // One lot with a QtyEachLot of 0 passes; 2 lots, or one lot with a QtyEachLot of 5, are
        // refused.
        if (theOperation.NumberOfLots > 1 || theOperation.QtyEachLot > 0)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LOTS_ON_ROUTE);
        if (theOperation.OprType == REFUSED_OPR_TYPE)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OPERATION_TYPE_ON_ROUTE);
    }
}

void BRAltBlockRoute::ValidateInProcess(BRProcess& prmProcess, const std::vector<MCEnvelope<BROperationBlock>>& prmBlocks)
{
    BRProcess::BlockList theCandidates;
    // The process gives the blocks that may stand together with the first one. Every block of the
    // route must be among them.
    prmProcess.GetPotentialGroupMembers(theCandidates, prmBlocks.front()->GetID());
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks) {
        if (!HoldsBlock(theCandidates, theBlockE->GetID()))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BLOCK_OFF_CHAIN, theBlockE->Record().Code);
        if (prmProcess.IsParentOB(theBlockE->GetID()))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PARENT_ON_ROUTE);
    }
    const std::vector<MCEnvelope<BROprBlkSuccPred>> theLinks = BRProcessRoutingView(prmProcess).Links();
    const auto theInner = std::count_if(theLinks.begin(), theLinks.end(), [&](const MCEnvelope<BROprBlkSuccPred>& prmLinkE) {
        return HoldsBlock(prmBlocks, prmLinkE->GetSuccID()) && HoldsBlock(prmBlocks, prmLinkE->GetPredID());
    });
    // A chain has one link fewer than it has blocks. Blocks 10, 20 and 30 with links 10-20 and
    // 20-30 give 2 + 1 = 3 and pass; without the second link the sum is 2 and they are refused. A
    // single block passes with no link.
    if (static_cast<std::size_t>(theInner) + 1 != prmBlocks.size())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BLOCKS_NOT_CHAINED);
    for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks) {
        for (const MCEnvelope<BRAPIObj>& theLineE :
             BRProcessRoutingView::ElementsOf(*theBlockE.GetPtr(), BROperationBlock::BOM_ITEM_LIST)) {
            if (static_cast<const BRBOMItem&>(*theLineE.GetPtr()).GetBOMItemType()
                == BRBOMItem::CONSUMED_AS_LINKED_SUBASSEMBLY)
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SUBASSEMBLY_ON_ROUTE, theBlockE->Record().Code);
        }
    }
}

bool BRAltBlockRoute::Post()
{
    MCTRACE("BRAltBlockRoute::Post");
    const bool thePosted = BRDBBaseObj::Post();
    // The row is posted first because the blocks take over the route's ID, which a new route must
    // have by then. The group pointer is cleared after this call, since handing over new groups
    // goes through it.
    NameBlocks(true, true);
    itsAltBlockGroupP = nullptr;
    return thePosted;
}

bool BRAltBlockRoute::PostUpdate(const DBCondition& prmCondition)
{
    MCTRACE("BRAltBlockRoute::PostUpdate");
    const bool theUpdated = BRDBBaseObj::PostUpdate(prmCondition);
    NameBlocks(false, false);
    return theUpdated;
}

// The process's post writes the blocks it finds modified.
void BRAltBlockRoute::NameBlocks(bool prmLoadsMembers, bool prmHandsOver)
{
    const auto theName = [&](BROperationBlock& prmBlock) {
        prmBlock.Record().AltBlockRouteID = GetID();
        prmBlock.SetModifiedFlag(true);
    };
    for (const MCEnvelope<BROperationBlock>& theBlockE : Blocks())
        theName(*theBlockE.GetPtr());
    for (int theIndex = 0; theIndex < itsAltIndivisOpBlockList.GetElementCount(); ++theIndex) {
        const MCEnvelope<BRIndvisOprBlk> theGroupE = itsAltIndivisOpBlockList.GetAt(theIndex);
        // Post may read members that are not in memory yet, while an update names just those
        // already held.
        const std::vector<MCEnvelope<BROperationBlock>> theMembers =
            prmLoadsMembers ? theGroupE->Members() : theGroupE->HeldMembers();
        for (const MCEnvelope<BROperationBlock>& theMemberE : theMembers)
            theName(*theMemberE.GetPtr());
        // Groups with another status are not handed over again. A route with a newly added group
        // therefore has to be posted while its group and that group's process are still set, or
        // the assertion below is hit.
        if (prmHandsOver && itsAltIndivisOpBlockList.GetElementStatus(theIndex) == BRVectorMgrBase::ADDED) {
            BRProcess* const theProcessP =
                itsAltBlockGroupP != nullptr ? itsAltBlockGroupP->GetProcessReference() : nullptr;
            if (theProcessP == nullptr)
                MCASSERTTEXT("ptr != 0");
            theProcessP->BRVectorAddElement(BRProcess::INDIVISIBLE_LIST, MCEnvelope<BRAPIObj>(theGroupE));
        }
    }
}

bool BRAltBlockRoute::Delete()
{
    MCTRACE("BRAltBlockRoute::Delete");
    // A route without an ID has no row, so there is nothing to delete and the call still succeeds.
    if (GetID().IsNull())
        return true;
    BRDeleteIterator<BRAltBlockRoute> theRoute(GetDBConnect());
    theRoute.itsCondition = DBCondition("M_ALTBLOCKROUTE.ALTBLOCKROUTEID").EqualID(GetID());
    theRoute.DeleteAll();
    return true;
}

std::function<void()> BRAltBlockRoute::OwnerLinksRestorer()
{
    // The pointer and the ID go together: Validate looks at the group behind the pointer, while
    // the row stores the ID, so the two must name the same group.
    return RestorerOf(itsAltBlockGroupP, itsAltBlockGroupID);
}
