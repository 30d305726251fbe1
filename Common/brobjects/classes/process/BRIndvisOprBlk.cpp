/*
 * Keeps a group of operation blocks of one process and makes sure that they form a single
 * unbranched chain. Members are added one at a time or read from the block rows that carry the
 * group's ID, and are checked with the group's process. Validate holds the rules that apply while
 * the group is still growing; BeforePost repeats them and adds the chain check.
 * PostOperationBlocks then writes the changed members with the group's ID, and
 * ReleaseOperationBlocks clears it and returns them to the process. The process is either set by
 * its adopter or read by ID, and is dropped after use.
 */
#include "BRIndvisOprBlk.h"

#include "BRIterator.h"
#include "BRObjectMgr.h"
#include "BRObjectTypeRegistrar.h"
#include "BROperation.h"
#include "BROprBlkOpr.h"
#include "BROprBlkSuccPred.h"
#include "BRProcess.h"
#include "BRProcessRoutingView.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

#include <algorithm>
#include <cstring>

namespace {
const auto theBRIndvisOprBlkRegistrar = BRObjectTypeRegistrar::Of<BRIndvisOprBlk>();

// What a member's links say of it: how many links end and start at it, and
// whether one of them joins it to another member.
struct BRIndvisMemberLinks {
    // The counts take in links to any block, the flags only those to members. Both are needed,
    // since a link to a member allows no second link on the same side.
    int itsPredCount = 0;
    int itsSuccCount = 0;
    bool itsPredInGroup = false;
    bool itsSuccInGroup = false;
};
} // namespace

// Membership is not stored in the group's own row: the list has no column, and each block's row
// names its group instead.
const BRColumns<BRIndvisOprBlk> BRIndvisOprBlk::COLUMNS = {
    {"IndvisOprBlkID", &BRIndvisOprBlk::itsIndvisOprBlkID, IDENTITY},
    {"ProcessID", &BRIndvisOprBlk::itsProcessID, MANDATORY | References("Process")},
    {BRIndvisOprBlk::MEMBER_LIST, &BRIndvisOprBlk::itsObV, NO_COLUMN},
};

BRIndvisOprBlk::~BRIndvisOprBlk() = default;

void BRIndvisOprBlk::ResetAttributes()
{
    ForgetProcess();
}

void BRIndvisOprBlk::ForgetProcess()
{
    // The pointer is cleared before the envelope lets go, so it does not point at a process that
    // this release may end.
    itsProcessP = nullptr;
    itsReadProcessE = MCEnvelope<BRProcess>();
}

void BRIndvisOprBlk::SetProcess(BRProcess* prmProcessP)
{
    // A process read earlier is released before another one takes its place. The new one is kept
    // as a bare pointer, so it has to call LetProcessGo before it goes away.
    ForgetProcess();
    itsProcessP = prmProcessP;
}

void BRIndvisOprBlk::LetProcessGo(const BRProcess* prmProcessP)
{
    // A group that has since moved to another process keeps that one; only the process named in
    // the call is forgotten.
    if (itsProcessP == prmProcessP)
        ForgetProcess();
    // Removed members are told as well, because they may still hold the pointer they were given
    // while in the group.
    for (const auto* theListP : {&itsObV.Elements(), &itsObV.GetDeletedElements()}) {
        for (const MCEnvelope<BRAPIObj>& theMemberE : *theListP)
            static_cast<BROperationBlock&>(*theMemberE.GetPtr()).ForgetProcess(prmProcessP);
    }
}

// A process the group read itself, the member holds as the group does; one
// that adopted the group lets its members know when it goes.
void BRIndvisOprBlk::GiveProcessTo(BROperationBlock& prmMember, BRProcess* prmProcessP)
{
    // The test for an empty envelope comes first, since a null process would otherwise match it
    // and be held instead of set.
    if (!itsReadProcessE.IsNull() && itsReadProcessE.GetPtr() == prmProcessP)
        prmMember.HoldProcess(itsReadProcessE);
    else
        prmMember.SetProcess(prmProcessP);
}

MCEnvelope<BRProcess> BRIndvisOprBlk::GetProcess()
{
    MCTRACE("BRIndvisOprBlk::GetProcess");
    // The process is read once and kept until ForgetProcess. When no process has the ID, the
    // pointer stays null and the next call looks again.
    if (itsProcessP == nullptr && !itsProcessID.IsNull()) {
        itsReadProcessE = BRProcess::GetByID(itsProcessID, GetDBConnect());
        itsProcessP = itsReadProcessE.GetPtr();
    }
    return MCEnvelope<BRProcess>(itsProcessP);
}

std::vector<MCEnvelope<BROperationBlock>> BRIndvisOprBlk::Members()
{
    std::vector<MCEnvelope<BROperationBlock>> theMembers;
    // Loading comes first so that a stored group answers in full. The result is a list of its own,
    // which callers can walk while the group's list changes.
    itsObV.Load(this);
    for (int theIndex = 0; theIndex < itsObV.GetElementCount(); ++theIndex)
        theMembers.push_back(itsObV.GetAt(theIndex));
    return theMembers;
}

std::vector<MCEnvelope<BROperationBlock>> BRIndvisOprBlk::HeldMembers() const
{
    std::vector<MCEnvelope<BROperationBlock>> theMembers;
    // Nothing is loaded here, so an empty result can also mean that the members have not been read
    // yet.
    for (const MCEnvelope<BRAPIObj>& theMemberE : itsObV.Elements())
        theMembers.emplace_back(theMemberE);
    return theMembers;
}

bool BRIndvisOprBlk::IsMember(const SQLNullableLong& prmBlockID)
{
    // Members are compared by ID, not by object, because the links of the process name their
    // blocks by ID.
    const std::vector<MCEnvelope<BROperationBlock>> theMembers = Members();
    return std::any_of(theMembers.begin(), theMembers.end(),
                       [&](const MCEnvelope<BROperationBlock>& prmMemberE) { return prmMemberE->GetID() == prmBlockID; });
}

// Loading.

void BRIndvisOprBlk::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRIndvisOprBlk::OnReadVector");
    // The field map names its vectors in upper case.
    if (MCStrICmp(prmVectorNameP, MEMBER_LIST) == 0 && !GetID().IsNull() && itsObV.Elements().empty())
        LoadOperationBlocks();
}

void BRIndvisOprBlk::LoadOperationBlocks()
{
    MCTRACE("BRIndvisOprBlk::LoadOperationBlocks");
    if (GetID().IsNull() || itsProcessID.IsNull())
        MCASSERTTEXT("GetID() != INV_ID && ProcessID != INV_ID");
    // Members already held are left alone; reading again would append the same blocks a second
    // time.
    if (!itsObV.Elements().empty())
        return;
    BRIterator<BROperationBlock> theBlocks(GetDBConnect());
    theBlocks.itsCondition = DBCondition("M_OPERATIONBLOCK.PROCESSID");
    theBlocks.itsCondition.EqualID(itsProcessID);
    theBlocks.itsCondition.And(DBCondition("M_OPERATIONBLOCK.INDVISOPRBLKID").EqualID(GetID()));
    // Each member reads its operation rows at once, as the process's own
    // blocks do, so that it knows its active operation.
    int theRowCount = 0;
    while (theBlocks.Next()) {
        (*theBlocks)->BRVectorGetElementCount(BROperationBlock::OB_OPERATION_LIST, theRowCount);
        itsObV.AppendLoadedElement(MCEnvelope<BRAPIObj>(*theBlocks));
    }
    // A stored group is expected to have members, as BeforePost refuses one with fewer than two.
    if (itsObV.Elements().empty())
        MCASSERTTEXT("!itsObV.empty()");
}

void BRIndvisOprBlk::PostOperationBlocks()
{
    MCTRACE("BRIndvisOprBlk::PostOperationBlocks");
    if (GetID().IsNull())
        MCASSERTTEXT("GetID() != INV_ID");
    if (itsProcessID.IsNull())
        MCASSERTTEXT("ProcessID != INV_ID");
    // The group must have its ID by now, because the members' rows refer to it; for a new group
    // that means after its own row has been given one.
    for (int theIndex = 0; theIndex < itsObV.GetElementCount(); ++theIndex) {
        const MCEnvelope<BROperationBlock> theMemberE = itsObV.GetAt(theIndex);
        BROperationBlockStruct& theMember = theMemberE->Record();
        // Every member's record gets the process ID, but only those whose list status is not
        // UNCHANGED get the group's ID and are written.
        theMember.ProcessID = itsProcessID;
        if (itsObV.GetElementStatus(theIndex) == BRVectorMgrBase::UNCHANGED)
            continue;
        theMember.IndvisOprBlkID = GetID();
        theMemberE->InternalPost(true, 0);
    }
}

// Adding a member.

bool BRIndvisOprBlk::BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    MCTRACE("BRIndvisOprBlk::BRVectorAddElement");
    const bool theMemberList = MCStrICmp(prmVectorNameP, MEMBER_LIST) == 0;
    // The block is prepared and checked before it enters the list. On a refusal the error is kept
    // on the group and the list stays as it was.
    if (theMemberList && !KeepsErrorOf([&] { AddMember(MCEnvelope<BROperationBlock>(prmElementE)); }))
        return false;
    if (!BRTypedObject::BRVectorAddElement(prmVectorNameP, prmElementE))
        return false;
    // The group is checked with the new member inside, as rules such as belonging to another group
    // are applied to the list. If it fails, the last element is taken out again: index 2 when
    // there are three.
    if (theMemberList && !Validate()) {
        const int thePosition = itsObV.GetElementCount();
        if (thePosition < 1)
            MCASSERTTEXT("posi >= 1");
        itsObV.DeleteElement(thePosition - 1);
        return false;
    }
    return true;
}

void BRIndvisOprBlk::AddMember(const MCEnvelope<BROperationBlock>& prmBlockE)
{
    if (prmBlockE.IsNull() || std::strcmp(prmBlockE->GetObjectName().CStr(), BROperationBlock::OBJECT_NAME) != 0)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BROperationBlock::GetObjectNameS()");
    // The process and its ID are set before the block is validated, since the block's own rules
    // may depend on them.
    GiveProcessTo(*prmBlockE.GetPtr(), GetProcess().GetPtr());
    prmBlockE->Record().ProcessID = itsProcessID;
    // A block given its operation by ID makes its operation row first, as in
    // the process's own list.
    prmBlockE->CreateNamedOprBlkOpr();
    if (!prmBlockE->Validate())
        ThrowErr(*prmBlockE->GetErrObj());
    // An ID is drawn only for a block that passed its check. It is needed before the group is
    // posted, because links and membership are compared by ID.
    if (prmBlockE->GetID().IsNull()) {
        BRBaseObj::GetCacheMgr(GetDBConnect())->AssignIdentity(MCEnvelope<BRAPIObj>(prmBlockE), true);
        if (prmBlockE->GetID().IsNull())
            MCASSERTTEXT("newOBE->GetID() != INV_ID");
    }
}

// Validation.

bool BRIndvisOprBlk::Validate()
{
    MCTRACE("BRIndvisOprBlk::Validate");
    const MCEnvelope<BRProcess> theProcessE = GetProcess();
    // The rules below compare the members with the routing of the process, so without a process
    // there is nothing to check and the group passes.
    if (theProcessE.IsNull())
        return true;
    try {
        ValidateMembers(*theProcessE.GetPtr());
    } catch (const BRErrObj& prmError) {
        *GetErrObj() = prmError;
        return false;
    }
    return BRDBBaseObj::Validate();
}

void BRIndvisOprBlk::ValidateMembers(BRProcess& prmProcess)
{
    BRProcessRoutingView theRouting(prmProcess);
    const std::vector<MCEnvelope<BROperationBlock>> theMembers = Members();
    // Collects the IDs of the members that have one, for taking them out of the process's block
    // list and for the last loop.
    std::vector<SQLNullableLong> theIDs;
    for (const MCEnvelope<BROperationBlock>& theMemberE : theMembers) {
        const BROperationBlockStruct& theMember = theMemberE->Record();
        if (!theMember.OperationBlockID.IsNull())
            theIDs.push_back(theMember.OperationBlockID);
        if (prmProcess.IsParentOB(theMember.OperationBlockID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PARENT_MEMBER);
        // A null group ID is accepted, because a newly added member gets the group's ID only in
        // PostOperationBlocks. In a group that has no ID itself, a member naming any group is
        // refused.
        if (!theMember.IndvisOprBlkID.IsNull() && theMember.IndvisOprBlkID != GetID())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_IN_ANOTHER_GROUP, theMember.Code);
        for (const MCEnvelope<BROperation>& theOperationE : OperationsOf(*theMemberE.GetPtr())) {
            const BROperationStruct& theOperation = theOperationE->Record();
            // A lot count of 0 or 1 passes and 2 is refused, as is any positive quantity for each
            // lot.
            if (theOperation.NumberOfLots > 1 || theOperation.QtyEachLot > 0)
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SPLIT_INTO_LOTS, theMember.Code);
            if (theOperation.OprType == BROperation::OPR_SYNCH_BATCHING)
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BATCHING_MEMBER, theMember.Code);
        }
    }
    // Done only after all members passed the loop above, so a refusal there leaves the process's
    // block list unchanged.
    theRouting.TakeOutOfBlockList(theIDs);
    for (const MCEnvelope<BRIndvisOprBlk>& theOtherE : theRouting.Groups()) {
        // The process may hold this stored group as an object of its own.
        if (theOtherE.GetPtr() == this || (!GetID().IsNull() && theOtherE->GetID() == GetID()))
            continue;
        const std::vector<MCEnvelope<BROperationBlock>> theOtherMembers = theOtherE->Members();
        for (const MCEnvelope<BROperationBlock>& theMemberE : theMembers) {
            // Comparing objects finds a block that was also added to another group and not yet
            // posted; its record names no group, so the ID test above cannot catch it.
            const auto theSame = [&](const MCEnvelope<BROperationBlock>& prmOtherE) {
                return prmOtherE.GetPtr() == theMemberE.GetPtr();
            };
            if (std::any_of(theOtherMembers.begin(), theOtherMembers.end(), theSame))
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_IN_ANOTHER_GROUP, theMemberE->Record().Code);
        }
    }
    // A member that knows this process passed its check with it. One that
    // does not (one read from the rows knows none until asked) is checked,
    // and left knowing none when refused, so that every check of the group
    // refuses it alike.
    for (const MCEnvelope<BROperationBlock>& theMemberE : theMembers) {
        // The search skips members without an ID, and the second test those that already know this
        // process.
        if (std::find(theIDs.begin(), theIDs.end(), theMemberE->GetID()) == theIDs.end()
            || theMemberE->GetProcessReference() == &prmProcess)
            continue;
        GiveProcessTo(*theMemberE.GetPtr(), &prmProcess);
        if (!theMemberE->Validate()) {
            theMemberE->ForgetProcess(&prmProcess);
            ThrowErr(*theMemberE->GetErrObj());
        }
    }
}

std::vector<MCEnvelope<BROperation>> BRIndvisOprBlk::OperationsOf(BROperationBlock& prmMember)
{
    int theCount = 0;
    // Asking for the count also brings in the rows. A block without operations is refused, not
    // treated as an empty list, so callers get at least one operation.
    if (!prmMember.BRVectorGetElementCount(BROperationBlock::OB_OPERATION_LIST, theCount) || theCount == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    std::vector<MCEnvelope<BROperation>> theOperations;
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        MCEnvelope<BRAPIObj> theRowE;
        prmMember.BRVectorGetElement(theRowE, BROperationBlock::OB_OPERATION_LIST, theIndex);
        const MCEnvelope<BROprBlkOpr> theBlockOperationE(theRowE);
        // An empty row and an operation that no longer exists both end in the same refusal, so the
        // result holds no empty envelopes.
        const MCEnvelope<BROperation> theOperationE =
            theBlockOperationE.IsNull() ? MCEnvelope<BROperation>()
                                        : BROperation::GetByID(theBlockOperationE->GetOperationID(), GetDBConnect());
        if (theOperationE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        theOperations.push_back(theOperationE);
    }
    return theOperations;
}

// The chain check.

void BRIndvisOprBlk::BeforePost()
{
    MCTRACE("BRIndvisOprBlk::BeforePost");
    const MCEnvelope<BRProcess> theProcessE = GetProcess();
    if (theProcessE.IsNull())
        MCASSERTTEXT("GetProcess() !=0");
    if (!Validate()) {
        // The refusal is copied first, because the reference leads to the group's own error
        // object, which throwing may write to.
        const BRErrObj theRefusal = *GetErrObj();
        ThrowErr(theRefusal);
    }
    // The chain is checked only here and not in Validate: members arrive one by one, and a first
    // member alone could not pass.
    CheckChain(*theProcessE.GetPtr());
    // Reached only when every check passed. A later GetProcess reads the process again by its ID.
    ForgetProcess();
}

void BRIndvisOprBlk::CheckChain(BRProcess& prmProcess)
{
    const std::vector<MCEnvelope<BROperationBlock>> theMembers = Members();
    if (theMembers.size() < 2)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOO_FEW_MEMBERS);
    const std::vector<MCEnvelope<BROprBlkSuccPred>> theLinks = BRProcessRoutingView(prmProcess).Links();
    // Counts the links that have both ends in the group, each of them once, for the comparison
    // after the loop.
    int theInnerLinks = 0;
    for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : theLinks) {
        if (IsMember(theLinkE->GetPredID()) && IsMember(theLinkE->GetSuccID()))
            ++theInnerLinks;
    }
    for (const MCEnvelope<BROperationBlock>& theMemberE : theMembers) {
        const SQLNullableLong& theID = theMemberE->GetID();
        BRIndvisMemberLinks theKind;
        for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : theLinks) {
            if (theLinkE->GetSuccID() == theID) {
                ++theKind.itsPredCount;
                theKind.itsPredInGroup = theKind.itsPredInGroup || IsMember(theLinkE->GetPredID());
            }
            if (theLinkE->GetPredID() == theID) {
                ++theKind.itsSuccCount;
                theKind.itsSuccInGroup = theKind.itsSuccInGroup || IsMember(theLinkE->GetSuccID());
            }
        }
        // The hint is set before the tests, so a refusal of this member carries its ID.
        GetErrObj()->SetHint("%ld", static_cast<long>(theID.Value()));
        // A member without a link to another member cannot be part of the chain, whatever links it
        // has to blocks outside.
        if (!theKind.itsPredInGroup && !theKind.itsSuccInGroup)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_ONE_CHAIN);
        // Two predecessors are refused when at least one is a member, but accepted when both lie
        // outside, as at the start of the chain. The same holds for successors at its end.
        if ((theKind.itsPredInGroup && theKind.itsPredCount > 1) || (theKind.itsSuccInGroup && theKind.itsSuccCount > 1))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BRANCHING_MEMBER, theMemberE->Record().Code);
        for (const MCEnvelope<BROperation>& theOperationE : OperationsOf(*theMemberE.GetPtr())) {
            if (theOperationE->Record().OprType == BROperation::OPR_SYNCH_BATCHING)
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BATCHING_IN_CHAIN);
        }
    }
    // A chain of n members has n - 1 inner links. Blocks linked as 10 to 20 and 30 to 40 pass
    // every test above but have 2 links instead of 3, and a ring of three has 3 instead of 2.
    if (theInnerLinks != static_cast<int>(theMembers.size()) - 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_ONE_CHAIN);
}

// Releasing the members.

bool BRIndvisOprBlk::ReleaseOperationBlocks()
{
    MCTRACE("BRIndvisOprBlk::ReleaseOperationBlocks");
    const MCEnvelope<BRProcess> theProcessE = GetProcess();
    if (theProcessE.IsNull())
        MCASSERTTEXT("GetProcess() != 0");
    BRProcessRoutingView theRouting(*theProcessE.GetPtr());
    const bool theReleased = KeepsErrorOf([&] {
        // The loop runs over the copy that Members returns, so handing a block back to the process
        // cannot disturb it.
        for (const MCEnvelope<BROperationBlock>& theMemberE : Members()) {
            // A process whose lists were cleared takes its members no more.
            if (theRouting.AreCleared())
                return;
            // The old group ID is saved before the next line clears it; afterwards the record no
            // longer tells which group the block came from.
            theMemberE->SetPrevIndvisOprBlkID(theMemberE->Record().IndvisOprBlkID);
            theMemberE->Record().IndvisOprBlkID = INV_ID;
            // Writing to the record directly does not mark the block, so an unchanged one is
            // marked here. A block in any other state, such as a new one, keeps it.
            if (theMemberE->GetObjectModificationState() == UNCHANGED)
                theMemberE->SetObjectModificationState(MODIFIED, false);
            if (!theMemberE->GetID().IsNull())
                theMemberE->SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
            theRouting.ReturnToBlockList(theMemberE);
        }
        // The list's changes are reset only once all members are handed back; the early return for
        // a cleared process skips this.
        itsObV.ResetChanges(true);
    });
    // When the process's lists were cleared the release counts as successful and the group keeps
    // its process. In the other cases, a failure included, the process is forgotten.
    if (theReleased && theRouting.AreCleared())
        return true;
    ForgetProcess();
    return theReleased;
}

std::function<void()> BRIndvisOprBlk::OwnerLinksRestorer()
{
    // The pointer, the envelope and the ID are restored as a set, because GiveProcessTo tells a
    // process the group read from an adopter by comparing the first two.
    return RestorerOf(itsProcessP, itsReadProcessE, itsProcessID);
}
