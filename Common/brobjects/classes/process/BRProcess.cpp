/*
 * Sets up a process and keeps its routing in memory as four named lists that clients read and
 * edit: operation blocks, links, indivisible groups and alternative block groups. The first three
 * are read together when one is first needed, from the database or the active MRP load; the fourth
 * is read on its own. An added element is first given this process and checked, and then the base
 * class puts it in the list. Blocks must be added before the links that name them, because a link
 * is validated against the blocks. Errors thrown during an edit end up in the process's error
 * object and the call answers false. Elements point back to the process without owning it, so the
 * destructor has to clear those pointers.
 */
#include "BRProcess.h"

#include "BRIterator.h"
#include "BRMRPLoad.h"
#include "BRObjectMgr.h"
#include "BRObjectTypeRegistrar.h"
#include "BRObjectTypeRegistry.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
const auto theBRProcessRegistrar = BRObjectTypeRegistrar::Of<BRProcess>();

// The objects of a registered type that the condition selects, memory first;
// a type not registered has none.
void AppendObjectsOfType(BRVectorMgrBase& prmList, const char* prmTypeNameP, const char* prmColumnP,
                         const SQLNullableLong& prmID, DatabaseConnection* prmSessionP)
{
    const BRObjectTypeEntry* theEntryP = FindObjectTypeEntry(prmTypeNameP);
    if (theEntryP == nullptr)
        return;
    // The iterator works from the registered type alone, so one function fills both the link list
    // and the group list without naming their classes.
    BRBaseMemIterator theObjects(theEntryP->itsType, prmSessionP);
    theObjects.itsCondition = DBCondition(prmColumnP).EqualID(prmID);
    while (theObjects.Next())
        prmList.AppendLoadedElement(*theObjects);
}

// A null name matches no list and is never handed to the compare.
bool IsNamed(const char* prmNameP, const char* prmFieldP)
{
    return prmNameP != nullptr && MCStrICmp(prmNameP, prmFieldP) == 0;
}

// Every element that the list holds, as held or as removed.
template <class T, class Action>
void ForEveryElement(const BRVectorMgrBase& prmList, Action prmAction)
{
    // Removed elements are visited too, since they can still point to the process. The cast is
    // unchecked: T must be the real class of the list's elements or a base of it, and no envelope
    // in the list may be null.
    for (const auto* theListP : {&prmList.Elements(), &prmList.GetDeletedElements()}) {
        for (const MCEnvelope<BRAPIObj>& theElementE : *theListP)
            prmAction(static_cast<T&>(*theElementE.GetPtr()));
    }
}
} // namespace

BRProcess::BRProcess()
{
    MCTRACE("BRProcess::BRProcess");
    InitAttributes();
}

// Members of BRProcessStruct lie in the record, members of BRProcess in the object itself. The
// four lists are entries as well, under the same name constants that the add and delete methods
// compare. A new steering field needs an entry here, a start value in InitAttributes and a line in
// CarryBeyondRecordInto.
const BRColumns<BRProcess> BRProcess::COLUMNS = {
    {"ProcessID", &BRProcessStruct::ProcessID, IDENTITY},
    {"Code", &BRProcessStruct::Code, MANDATORY},
    {"Description", &BRProcessStruct::Description},
    {"OprCount", &BRProcessStruct::OprCount, READ_ONLY},
    {"AspectRatio", &BRProcessStruct::AspectRatio, Default(100) | FieldNote("> 0 AND <= 100")},
    {"Validated", &BRProcessStruct::Validated, BOOL | READ_ONLY},
    {"CreationDate", &BRProcessStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRProcessStruct::ModificationDate},
    {"UserInfo", &BRProcessStruct::UserInfo},
    {"Note", &BRProcess::Note, "NOTEID"},
    {"MaximumQty", &BRProcessStruct::MaximumQty, QTY | FieldNote("> MinimumQty")},
    {"MinimumQty", &BRProcessStruct::MinimumQty, QTY | Default(1.0)},
    {"DefaultRange", &BRProcessStruct::DefaultRange, BOOL},
    {"ItemID", &BRProcessStruct::ItemID, MANDATORY | References("Item", CASCADE_INTERNAL.At(1))},
    {"ValidateRouting", &BRProcess::itsValidateRouting, NO_COLUMN, BOOL | Default(1)},
    {"ValidateMO", &BRProcess::itsValidateMO, NO_COLUMN, BOOL | READ_ONLY},
    {"ValidateOnLine", &BRProcess::itsValidateOnLine, NO_COLUMN, BOOL | Default(1)},
    {"ApplyToDo", &BRProcess::itsApplyToDo, NO_COLUMN, BOOL | Default(1)},
    {"ApplyInProcess", &BRProcess::itsApplyInProcess, NO_COLUMN, BOOL},
    {"DateToDo", &BRProcess::itsDateToDo, NO_COLUMN, DATE},
    {"KeepOldProcess", &BRProcess::itsKeepOldProcess, NO_COLUMN, BOOL | Default(1)},
    {"NewCode", &BRProcess::itsNewCode, NO_COLUMN},
    {"OldCode", &BRProcess::itsOldCode, NO_COLUMN},
    {"NewDescription", &BRProcess::itsNewDescription, NO_COLUMN},
    {"OldDescription", &BRProcess::itsOldDescription, NO_COLUMN},
    {BRProcess::OPERATION_BLOCK_LIST, &BRProcess::opBlockV, NO_COLUMN},
    {BRProcess::OB_PRED_SUCC_LIST, &BRProcess::itsOBPredSuccList, NO_COLUMN, ElementsOf("OprBlkSuccPred")},
    {BRProcess::INDIVISIBLE_LIST, &BRProcess::itsIndivisibleList, NO_COLUMN, ElementsOf("IndvisOprBlk")},
    {BRProcess::ALT_BLOCK_GROUP_LIST, &BRProcess::itsAltBlockGroupList, NO_COLUMN, ElementsOf("AltBlockGroup")},
    // No storage: the process answers with its complete list of blocks.
    {BRProcess::INTERNAL_OB_LIST, VECTOR | READ_ONLY | ElementsOf(BROperationBlock::OBJECT_NAME)},
};

// A new process starts with ValidateOnLine and ApplyToDo off, although
// clients read TRUE as their defaults. DateToDo and the note keep their values.
void BRProcess::InitAttributes()
{
    MCTRACE("BRProcess::InitAttributes");
    // The base runs first, so the values set below have the last word.
    BRCodedRecord::InitAttributes();
    BRProcessStruct& theRecord = Record();
    theRecord.AspectRatio = 100;
    // At most 250 characters go into the 251-byte field, which leaves room for the terminator.
    MCStrNCopy(theRecord.UserInfo, GetLoginUserName(), sizeof(theRecord.UserInfo) - 1);
    theRecord.MinimumQty = MCDouble(1.0);
    // Zero means no maximum, so a new process starts with the range from 1 upwards.
    theRecord.MaximumQty = MCDouble(0.0);
    itsValidateMO = 0;
    itsApplyToDo = 0;
    itsApplyInProcess = 0;
    itsKeepOldProcess = 1;
    itsValidateOnLine = 0;
    itsAltGroupWarned = false;
    // One zero byte is enough to make each text empty; the bytes behind it stay as they were.
    itsNewCode[0] = '\0';
    itsOldCode[0] = '\0';
    itsNewDescription[0] = '\0';
    itsOldDescription[0] = '\0';
    itsValidateRouting = 1;
}

BRProcess::~BRProcess()
{
    // An element outlives the process when another envelope still holds it, and its pointer would
    // then lead to a destroyed object. The process passes itself along so that an element can tell
    // whether it is the one meant: a link that has since been given to another process keeps that
    // one.
    ForEveryElement<BROperationBlock>(opBlockV, [this](BROperationBlock& prmBlock) { prmBlock.ForgetProcess(this); });
    ForEveryElement<BRIndvisOprBlk>(itsIndivisibleList, [this](BRIndvisOprBlk& prmGroup) { prmGroup.LetProcessGo(this); });
    ForEveryElement<BRAltBlockGroup>(itsAltBlockGroupList,
                                     [this](BRAltBlockGroup& prmGroup) { prmGroup.LetProcessGo(this); });
    ForEveryElement<BROprBlkSuccPred>(itsOBPredSuccList, [this](BROprBlkSuccPred& prmLink) { prmLink.LetProcessGo(this); });
}

void BRProcess::ResetAttributes()
{
    // Blocks are reset as a whole through the common base class, while groups only drop this
    // process. Links and alternative block groups are not touched here; the destructor reaches
    // them.
    ForEveryElement<BRAPIObj>(opBlockV, [](BRAPIObj& prmBlock) { prmBlock.ResetAttributes(); });
    ForEveryElement<BRIndvisOprBlk>(itsIndivisibleList, [this](BRIndvisOprBlk& prmGroup) { prmGroup.LetProcessGo(this); });
}

void BRProcess::CarryBeyondRecordInto(BRProcess& prmClone) const
{
    // Only the steering fields are copied. The structure lists, the held item and the mark that an
    // alternative group has warned are not handed over by this method.
    prmClone.itsValidateRouting = itsValidateRouting;
    prmClone.itsApplyToDo = itsApplyToDo;
    prmClone.itsApplyInProcess = itsApplyInProcess;
    prmClone.itsDateToDo = itsDateToDo;
    prmClone.itsKeepOldProcess = itsKeepOldProcess;
    prmClone.itsValidateMO = itsValidateMO;
    prmClone.itsValidateOnLine = itsValidateOnLine;
    // The whole array is copied, terminator included; source and target have the same size because
    // both are members of this class.
    std::memcpy(prmClone.itsNewCode, itsNewCode, sizeof itsNewCode);
    std::memcpy(prmClone.itsOldCode, itsOldCode, sizeof itsOldCode);
    std::memcpy(prmClone.itsNewDescription, itsNewDescription, sizeof itsNewDescription);
    std::memcpy(prmClone.itsOldDescription, itsOldDescription, sizeof itsOldDescription);
}

void BRProcess::OnException()
{
    MCTRACE("BRProcess::OnException");
    Record().OprCount = 0;
    Record().Validated = 0;
    // The saved record gets the same zeros, so the two copies agree on these fields. Clearing only
    // the current record would leave them different whenever the old value was not 0, as with 4
    // blocks saved and 0 now. Without a saved record there is nothing to align.
    if (auto* theSavedP = static_cast<BRProcessStruct*>(GetOldStruct())) {
        theSavedP->OprCount = 0;
        theSavedP->Validated = 0;
    }
}

// The structure vectors.

void BRProcess::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRProcess::OnReadVector");
    // A process without an ID has no stored rows, so its lists hold just what clients add.
    if (GetID().IsNull() || prmVectorNameP == nullptr)
        return;
    // The three lists are marked as loaded together, so one loaded list is enough to skip the
    // read. Reading again would reset all three in GetRouting and lose edits not yet posted.
    if (!opBlockV.IsLoaded() && !itsOBPredSuccList.IsLoaded() && !itsIndivisibleList.IsLoaded())
        ReadOwnRouting();
    // This list has its own load because GetRouting does not deliver it. Every call appends the
    // stored groups, so it must come once per load.
    if (IsNamed(prmVectorNameP, ALT_BLOCK_GROUP_LIST))
        LoadAltBlockGroups();
}

// The three structure vectors from the database.
void BRProcess::ReadOwnRouting()
{
    // The process's own lists serve as the outputs. The argument true is essential: with it
    // GetRouting returns before the part that calls this method again and copies the lists onto
    // themselves.
    GetRouting(opBlockV, itsOBPredSuccList, itsIndivisibleList, true);
    ClearEvalMOFlags();
    // The marks are set even when no row was found, so OnReadVector does not ask again for a
    // routing that is empty.
    opBlockV.SetLoaded(true);
    itsOBPredSuccList.SetLoaded(true);
    itsIndivisibleList.SetLoaded(true);
}

// The blocks as loaded hold no change for the MOs yet; the operation rows of
// the members of groups keep theirs.
void BRProcess::ClearEvalMOFlags()
{
    for (const MCEnvelope<BRAPIObj>& theBlockE : opBlockV.Elements())
        static_cast<BROperationBlock&>(*theBlockE.GetPtr()).ClearEvalMO(true);
    for (const MCEnvelope<BRAPIObj>& theGroupE : itsIndivisibleList.Elements()) {
        for (const MCEnvelope<BROperationBlock>& theMemberE :
             static_cast<BRIndvisOprBlk&>(*theGroupE.GetPtr()).Members())
            theMemberE->ClearEvalMO(false);
    }
}

// Each group knows this process as its own.
void BRProcess::LoadAltBlockGroups()
{
    BRIterator<BRAltBlockGroup> theGroups(GetDBConnect());
    theGroups.itsCondition = DBCondition("M_ALTBLOCKGROUP.PROCESSID").EqualID(GetID());
    while (theGroups.Next()) {
        const MCEnvelope<BRAltBlockGroup> theGroupE = *theGroups;
        theGroupE->SetProcess(this);
        itsAltBlockGroupList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theGroupE));
    }
}

void BRProcess::GetRouting(BRVectorMgr<BROperationBlock>& prmBlocks, BRVectorMgrBase& prmLinks,
                           BRVectorMgrBase& prmGroups, bool prmFromDatabase)
{
    MCTRACE("BRProcess::GetRouting");
    // The reset comes before the source is chosen and so applies on every path. Without
    // prmFromDatabase the caller must pass lists of its own: the process's lists would be reset
    // here before they could be copied.
    prmBlocks.ResetChanges(true);
    prmLinks.ResetChanges(true);
    prmGroups.ResetChanges(true);
    // An active MRP load replaces the database for every such request, including the one from
    // ReadOwnRouting. A process it does not know yields no blocks, links or groups; the database
    // is not asked instead.
    if (prmFromDatabase && BRMRPLoad::IsActive()) {
        ReadRoutingFromMRPLoad(prmBlocks, prmLinks, prmGroups);
        return;
    }
    if (prmFromDatabase) {
        ReadRoutingFromDatabase(prmBlocks, prmLinks, prmGroups);
        return;
    }
    // Blocks and links that hold nothing in memory are read again, whenever
    // they were read before; a new process has no rows to read.
    if (opBlockV.Elements().empty() && itsOBPredSuccList.Elements().empty() && !GetID().IsNull())
        ReadOwnRouting();
    prmBlocks = opBlockV;
    prmLinks = itsOBPredSuccList;
    prmGroups = itsIndivisibleList;
}

// The members of a group come with the group.
void BRProcess::ReadRoutingFromDatabase(BRVectorMgr<BROperationBlock>& prmBlocks, BRVectorMgrBase& prmLinks,
                                        BRVectorMgrBase& prmGroups)
{
    BRIterator<BROperationBlock> theBlocks(GetDBConnect());
    // Blocks bound into an indivisible group are left out because they arrive with their group.
    // Taken here as well, they would stand both in the block list and among the members, and a
    // walk over both would meet them twice.
    theBlocks.itsCondition = DBCondition("M_OPERATIONBLOCK.INDVISOPRBLKID")
                                 .EqualID(SQLNullableLong())
                                 .And(DBCondition("M_OPERATIONBLOCK.PROCESSID").EqualID(GetID()));
    while (theBlocks.Next())
        prmBlocks.AppendLoadedElement(MCEnvelope<BRAPIObj>(*theBlocks));
    AppendObjectsOfType(prmLinks, "OprBlkSuccPred", "M_OPRBLKSUCCPRED.PROCESSID", GetID(), GetDBConnect());
    AppendObjectsOfType(prmGroups, "IndvisOprBlk", "M_INDVISOPRBLK.PROCESSID", GetID(), GetDBConnect());
    // The count itself is dropped; asking for it makes each group read its members now, while the
    // routing is being loaded.
    for (const MCEnvelope<BRAPIObj>& theGroupE : prmGroups.Elements()) {
        int theCount = 0;
        theGroupE->BRVectorGetElementCount("IndivisOperationBlockList", theCount);
    }
}

void BRProcess::ReadRoutingFromMRPLoad(BRVectorMgr<BROperationBlock>& prmBlocks, BRVectorMgrBase& prmLinks,
                                       BRVectorMgrBase& prmGroups)
{
    const MRPProcess* theRecordP = MRPFindByID(BRMRPLoad::GetMRPProcessList(), GetID());
    if (theRecordP == nullptr)
        return;
    for (const MRPOperationBlock& theBlock : theRecordP->OperationBlocks)
        prmBlocks.AppendLoadedElement(theBlock.ConvertTOBROperationBlock(GetDBConnect()));
    for (const MRPOprBlkSuccPred& theLink : theRecordP->Links)
        prmLinks.AppendLoadedElement(theLink.ConvertTOBROprBlkSuccPred(GetDBConnect()));
    for (const MRPIndvisOprBlk& theGroup : theRecordP->IndivisibleGroups) {
        const MCEnvelope<BRAPIObj> theGroupE = theGroup.ConvertTOBRIndvisOprBlk(GetDBConnect());
        // Members go into their group and not into prmBlocks, which gives the same division as the
        // database path. The group is filled before it joins the output list.
        for (const MRPOperationBlock& theMember : theGroup.OperationBlocks)
            theGroupE->BRVectorAddElement("IndivisOperationBlockList",
                                          theMember.ConvertTOBROperationBlock(GetDBConnect()));
        prmGroups.AppendLoadedElement(theGroupE);
    }
}

bool BRProcess::BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    MCTRACE("BRProcess::BRVectorAddElement");
    try {
        // The add methods prepare and check the element and throw when they refuse it, so a
        // refused element never reaches the base class, which does the actual adding. A name that
        // matches none of the four lists goes straight to the base class.
        if (IsNamed(prmVectorNameP, OPERATION_BLOCK_LIST))
            AddOperationBlock(prmElementE);
        else if (IsNamed(prmVectorNameP, INDIVISIBLE_LIST))
            AddIndivisibleGroup(prmElementE);
        else if (IsNamed(prmVectorNameP, OB_PRED_SUCC_LIST))
            AddLink(prmElementE);
        else if (IsNamed(prmVectorNameP, ALT_BLOCK_GROUP_LIST))
            AddAltBlockGroup(prmElementE);
        if (!BRNotedRecord::BRVectorAddElement(prmVectorNameP, prmElementE))
            return false;
        // This check has to follow the adding, because a group looks at the links the process
        // holds and the new one must be among them.
        if (itsValidateOnLine != 0 && IsNamed(prmVectorNameP, OB_PRED_SUCC_LIST))
            CheckGroupsAgainstLink(static_cast<const BROprBlkSuccPred&>(*prmElementE.GetPtr()));
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        return false;
    }
    return true;
}

void BRProcess::AddOperationBlock(const MCEnvelope<BRAPIObj>& prmElementE)
{
    if (prmElementE.IsNull() || prmElementE->GetObjectName() != BROperationBlock::OBJECT_NAME)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BROperationBlock::GetObjectNameS()");
    // Read first: a block that names the process would otherwise be read
    // with the stored ones and then added again.
    opBlockV.Load(this);
    auto& theBlock = static_cast<BROperationBlock&>(*prmElementE.GetPtr());
    // The process and its ID are set before Validate, so that the block is checked as a part of
    // this process. For a process not yet stored the ID can still be null, and the pointer alone
    // makes the connection.
    theBlock.SetProcess(this);
    theBlock.Record().ProcessID = GetID();
    theBlock.CreateNamedOprBlkOpr();
    if (!theBlock.Validate())
        ThrowErr(*theBlock.GetErrObj());
    // The identity comes after the validation, so a refused block does not use one up. Two new
    // blocks might get 11 and 12 here, and a link from 11 to 12 can then be added before anything
    // is posted.
    GetCacheMgr(GetDBConnect())->AssignIdentity(prmElementE, true);
    if (theBlock.GetID().IsNull())
        MCASSERTTEXT("newOBE->GetID() != INV_ID");
    SetValidateMO();
}

// A group is checked against the links once both are there.
void BRProcess::AddIndivisibleGroup(const MCEnvelope<BRAPIObj>& prmElementE)
{
    if (prmElementE.IsNull() || prmElementE->GetObjectName() != BRIndvisOprBlk::OBJECT_NAME)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BRIndvisOprBlk::GetObjectNameS()");
    auto& theGroup = static_cast<BRIndvisOprBlk&>(*prmElementE.GetPtr());
    theGroup.SetProcess(this);
    theGroup.SetProcessID(GetID());
    // With no links or no members there is no chain to examine, and the group's plain validation
    // is enough. If ValidateOnLine is on, a link added later that names a member starts the fuller
    // check through CheckGroupsAgainstLink.
    if (itsOBPredSuccList.Elements().empty() || theGroup.Members().empty()) {
        if (!theGroup.Validate())
            ThrowErr(*theGroup.GetErrObj());
    } else {
        theGroup.BeforePost();
    }
    SetValidateMO();
}

void BRProcess::AddLink(const MCEnvelope<BRAPIObj>& prmElementE)
{
    if (prmElementE.IsNull() || prmElementE->GetObjectName() != BROprBlkSuccPred::OBJECT_NAME)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BROprBlkSuccPred::GetObjectNameS()");
    auto& theLink = static_cast<BROprBlkSuccPred&>(*prmElementE.GetPtr());
    // Must precede Validate: a link without a process is tested only for having both IDs, and a
    // duplicate or a block of another routing level would pass.
    theLink.SetProcess(this);
    if (!theLink.Validate())
        ThrowErr(*theLink.GetErrObj());
    SetValidateMO();
}

void BRProcess::AddAltBlockGroup(const MCEnvelope<BRAPIObj>& prmElementE)
{
    if (prmElementE.IsNull() || prmElementE->GetObjectName() != BRAltBlockGroup::OBJECT_NAME)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BRAltBlockGroup::GetObjectNameS()");
    auto& theGroup = static_cast<BRAltBlockGroup&>(*prmElementE.GetPtr());
    if (theGroup.GetProcessReference() != this)
        theGroup.SetProcess(this);
    theGroup.SetProcessID(GetID());
    // With ValidateOnLine off the group is accepted without a check. Unlike the other three add
    // methods, this one does not raise ValidateMO.
    if (itsValidateOnLine != 0 && !theGroup.Validate())
        ThrowErr(*theGroup.GetErrObj());
}

// A group's check lets go of its process when it ends: the group is given
// this one again, which may not be stored yet.
void BRProcess::CheckGroupsAgainstLink(const BROprBlkSuccPred& prmLink)
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsIndivisibleList.Elements()) {
        auto& theGroup = static_cast<BRIndvisOprBlk&>(*theElementE.GetPtr());
        for (const MCEnvelope<BROperationBlock>& theMemberE : theGroup.Members()) {
            // The check runs once for each member the link names. For a group of 11, 12 and 13, a
            // link from 11 to 12 runs it twice and a link from 13 to 14 once, which is why the
            // process is set again before every run.
            if (!(theMemberE->GetID() == prmLink.GetSuccID() || theMemberE->GetID() == prmLink.GetPredID()))
                continue;
            theGroup.SetProcess(this);
            theGroup.BeforePost();
        }
    }
}

// Taking a block out of the routing also takes its links and its place on
// alternative routes.
bool BRProcess::BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex)
{
    MCTRACE("BRProcess::BRVectorDeleteElement");
    bool theResult = true;
    try {
        // The dependent parts are dealt with while the element still stands at prmIndex; the base
        // class takes it out at the end, and only if this step agreed. Blocks are the exception:
        // RemoveOperationBlock gives the final answer and the base call below is not reached.
        if (IsNamed(prmVectorNameP, INDIVISIBLE_LIST))
            theResult = RemoveIndivisibleGroup(prmIndex);
        else if (IsNamed(prmVectorNameP, OB_PRED_SUCC_LIST))
            theResult = RemoveLink(prmIndex);
        else if (IsNamed(prmVectorNameP, OPERATION_BLOCK_LIST))
            return RemoveOperationBlock(prmIndex);
        else if (IsNamed(prmVectorNameP, ALT_BLOCK_GROUP_LIST))
            EmptyAltBlockGroup(prmIndex);
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        return false;
    }
    return theResult && BRNotedRecord::BRVectorDeleteElement(prmVectorNameP, prmIndex);
}

// The members go back to OperationBlockList.
bool BRProcess::RemoveIndivisibleGroup(int prmIndex)
{
    // With 3 groups the valid indexes are 0 to 2; others are answered with false and no message of
    // their own.
    if (prmIndex < 0 || prmIndex >= itsIndivisibleList.GetElementCount())
        return false;
    const MCEnvelope<BRIndvisOprBlk> theGroupE = itsIndivisibleList.GetAt(prmIndex);
    if (theGroupE.IsNull())
        MCASSERTTEXT("!theIndivisE.IsNull() && theIndivisE->GetObjectName() == BRIndvisOprBlk::GetObjectNameS()");
    // The group may have let go of its process after an earlier check, so it gets it again before
    // it releases its blocks. If the release fails, the group stays in the list.
    theGroupE->SetProcess(this);
    if (!theGroupE->ReleaseOperationBlocks())
        return false;
    SetValidateMO();
    return true;
}

// With ValidateOnLine, a link between two members of one group stays.
bool BRProcess::RemoveLink(int prmIndex)
{
    if (prmIndex < 0 || prmIndex >= itsOBPredSuccList.GetElementCount())
        return false;
    const MCEnvelope<BROprBlkSuccPred> theLinkE = itsOBPredSuccList.GetAt(prmIndex);
    if (theLinkE.IsNull())
        MCASSERTTEXT("!theSuccPredE.IsNull() && theSuccPredE->GetObjectName() == BROprBlkSuccPred::GetObjectNameS()");
    theLinkE->SetProcess(this);
    SetValidateMO();
    if (itsValidateOnLine == 0)
        return true;
    // Members are compared by ID, so a block counts as a member even when another object stands
    // for the same row.
    const auto theIsMember = [](const std::vector<MCEnvelope<BROperationBlock>>& prmMembers,
                                const SQLNullableLong& prmID) {
        return std::any_of(prmMembers.begin(), prmMembers.end(), [&](const MCEnvelope<BROperationBlock>& prmMemberE) {
            return prmMemberE->GetID() == prmID;
        });
    };
    // Both ends must lie in the same group for a refusal. With a group of 11, 12 and 13, the link
    // from 11 to 12 stays, while the link from 13 to 14 may go.
    for (const MCEnvelope<BRAPIObj>& theElementE : itsIndivisibleList.Elements()) {
        const std::vector<MCEnvelope<BROperationBlock>> theMembers =
            static_cast<BRIndvisOprBlk&>(*theElementE.GetPtr()).Members();
        if (theIsMember(theMembers, theLinkE->GetSuccID()) && theIsMember(theMembers, theLinkE->GetPredID()))
            return Refuse(MSG_LINK_IN_GROUP);
    }
    return true;
}

// Its routes leave it one by one, last first, each emptied.
void BRProcess::EmptyAltBlockGroup(int prmIndex)
{
    const MCEnvelope<BRAltBlockGroup> theGroupE = itsAltBlockGroupList.GetAt(prmIndex);
    if (theGroupE.IsNull())
        MCASSERTTEXT("!theGroupE.IsNull()");
    // Going backwards keeps the remaining indexes valid: three routes are deleted as 2, 1, 0,
    // whereas counting upwards would skip the one that moved into the freed place. The size
    // becomes an int before 1 is subtracted, so a group without routes starts at -1 and the loop
    // does not run.
    for (int theRoute = static_cast<int>(theGroupE->Routes().size()) - 1; theRoute >= 0; --theRoute)
        theGroupE->BRVectorDeleteElement("AltBlockRouteList", theRoute);
}

bool BRProcess::BRVectorGetElement(MCEnvelope<BRAPIObj>& prmElementE, const char* prmVectorNameP, int prmIndex)
{
    // The base class serves the lists that have storage; only InternalOBList is answered below.
    // Its blocks are gathered anew on each call, so a client that asks for the count and then for
    // 10 elements has the list built 11 times, and an index holds only while the routing is
    // unchanged.
    if (BRNotedRecord::BRVectorGetElement(prmElementE, prmVectorNameP, prmIndex))
        return true;
    if (!IsNamed(prmVectorNameP, INTERNAL_OB_LIST))
        return false;
    BlockList theBlocks;
    GetAllOperationBlocks(theBlocks);
    // The negative case is tested before the index is cast to an unsigned type.
    if (prmIndex < 0 || static_cast<std::size_t>(prmIndex) >= theBlocks.size())
        return false;
    prmElementE = theBlocks[static_cast<std::size_t>(prmIndex)];
    return true;
}

bool BRProcess::BRVectorGetElementCount(const char* prmVectorNameP, int& prmCount)
{
    if (BRNotedRecord::BRVectorGetElementCount(prmVectorNameP, prmCount))
        return true;
    if (!IsNamed(prmVectorNameP, INTERNAL_OB_LIST))
        return false;
    // The count comes from the same query as the elements, so the two agree as long as the routing
    // does not change between the calls.
    BlockList theBlocks;
    GetAllOperationBlocks(theBlocks);
    prmCount = static_cast<int>(theBlocks.size());
    return true;
}

bool BRProcess::SetBRFieldValue(const char* prmNameP, const void* prmValueP)
{
    MCTRACE("BRProcess::SetBRFieldValue");
    // A copy, not a reference: the base class overwrites ItemID in the record, and the previous
    // item is still needed afterwards.
    const SQLNullableLong thePreviousItemID = Record().ItemID;
    if (!BRNotedRecord::SetBRFieldValue(prmNameP, prmValueP))
        return false;
    if (!IsNamed(prmNameP, "ItemID") || thePreviousItemID.IsNull())
        return true;
    try {
        // The result is ignored, since false only means that both items are equal. Setting the
        // same item again therefore still succeeds.
        OnChangeItemID(thePreviousItemID, Record().ItemID);
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        return false;
    }
    return true;
}

bool BRProcess::Refuse(int prmMessageNumber)
{
    // Throwing and catching in one place lets ThrowErr build the error as for every other refusal,
    // while the caller gets a plain false that it can return directly.
    try {
        ThrowErr(BRErrObj::RULE_VIOLATION, prmMessageNumber);
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
    }
    return false;
}
