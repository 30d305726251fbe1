// A process's deletion with what belongs to it, and the removal of one block
// from its routing.
#include "BRProcess.h"

#include "BRCascadeDelete.h"
#include "BRDeclaredDeletes.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistry.h"
#include "BROperation.h"
#include "BROprBlkOpr.h"
#include "MCOREdebug.h"
#include "SQLException.h"
#include "SQLBindingBuilders.h"
#include "SQLSelectStatement.h"
#include "SQLSysParam.h"
#include "SQLTextBuilders.h"

#include <algorithm>

namespace {
constexpr char MO_TYPE[] = "MO";
} // namespace

// Deletion.

void BRProcess::ExternalDeleteValidation()
{
    MCTRACE("BRProcess::ExternalDeleteValidation");
    const BRErrorHintScope theHint(*this);
    if (IsUsedByMO())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_USED_BY_MO);
}

// The MOs of the session first, so that one generated in the open
// transaction counts too.
bool BRProcess::IsUsedByMO()
{
    const BRObjectType theMOType = GetObjectTypeIDByName(MO_TYPE);
    if (theMOType.IsNull())
        return false;
    BRBaseMemIterator theMOs(theMOType, GetDBConnect());
    theMOs.itsCondition = DBCondition("M_MO.PROCESSID");
    theMOs.itsCondition.EqualID(GetID());
    return theMOs.Next();
}

// The links go first, as their column row declares. The rest stays written
// here: the operations are picked while the blocks that use them still stand,
// and go between the blocks and the groups. The groups and alternative block
// groups that refuse to go are left to the database's keys.
void BRProcess::BeforeDelete()
{
    MCTRACE("BRProcess::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    std::vector<SQLNullableLong> theOperations;
    if (GetSysParamInt(SysParamNumber("MOD_DeleteOwnOperations")) != 0)
        theOperations = OperationsUsedOnlyHere();
    DeleteOperationBlocks();
    DeleteOperations(theOperations);
    DeleteChildren<BRIndvisOprBlk>(*this, "M_INDVISOPRBLK.PROCESSID", BRCascade::EXTERNAL);
    // In every client context: a group row names the process, so none may
    // outlive it.
    DeleteAltBlockGroups();
    ReplaceAsItemsDefault();
}

// Every block of the process, members of groups and routes included; each
// takes its BOM lines with their alternates, its setups and its operation rows.
void BRProcess::DeleteOperationBlocks()
{
    DeleteChildren<BROperationBlock>(*this, "M_OPERATIONBLOCK.PROCESSID", BRCascade::INTERNAL);
}

std::vector<SQLNullableLong> BRProcess::OperationsUsedOnlyHere()
{
    std::vector<SQLNullableLong> theOperations;
    BRIterator<BROperationBlock> theBlocks(GetDBConnect());
    theBlocks.itsCondition = DBCondition("M_OPERATIONBLOCK.PROCESSID").EqualID(GetID());
    while (theBlocks.Next()) {
        BRIterator<BROprBlkOpr> theRows(GetDBConnect());
        theRows.itsCondition = DBCondition("M_OPRBLKOPR.OPERATIONBLOCKID").EqualID((*theBlocks)->GetID());
        while (theRows.Next()) {
            const SQLNullableLong theOperationID = (*theRows)->GetOperationID();
            if (BROperation::GetByID(theOperationID, GetDBConnect()).IsNull())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
            if (std::find(theOperations.begin(), theOperations.end(), theOperationID) == theOperations.end()
                && !IsUsedByAnotherProcess(theOperationID))
                theOperations.push_back(theOperationID);
        }
    }
    return theOperations;
}

// A block of no process does not count.
bool BRProcess::IsUsedByAnotherProcess(const SQLNullableLong& prmOperationID)
{
    SQLNullableLong theOperationID = prmOperationID;
    SQLNullableLong theProcessID = GetID();
    SQLNullableLong theFoundID{INV_ID};
    SQLSelectStatement theSelect(GetDBConnect());
    theSelect.BindNullableLong("M_PROCESS.PROCESSID", &theFoundID);
    for (const char* theTableP : {"M_OPERATION", "M_OPRBLKOPR", "M_OPERATIONBLOCK", "M_PROCESS"})
        theSelect.AddTable(theTableP);
    SQLWhereText& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "M_OPERATION.OPERATIONID = ");
    SQLAppendBoundNullableLong(theWhere, &theOperationID);
    SQLAppendText(theWhere, " AND M_OPRBLKOPR.OPERATIONID = M_OPERATION.OPERATIONID"
                            " AND M_OPERATIONBLOCK.OPERATIONBLOCKID = M_OPRBLKOPR.OPERATIONBLOCKID"
                            " AND M_PROCESS.PROCESSID = M_OPERATIONBLOCK.PROCESSID AND M_PROCESS.PROCESSID <> ");
    SQLAppendBoundNullableLong(theWhere, &theProcessID);
    theSelect.Execute();
    bool theFound = false;
    while (theSelect.Fetch())
        theFound = true;
    return theFound;
}

void BRProcess::DeleteOperations(const std::vector<SQLNullableLong>& prmOperationIDs)
{
    for (const SQLNullableLong& theID : prmOperationIDs)
        DeleteChildren<BROperation>(GetDBConnect(), DBCondition("M_OPERATION.OPERATIONID").EqualID(theID),
                                    BRCascade::INTERNAL);
}

// The routes of all groups, as their column row declares, then the groups.
void BRProcess::DeleteAltBlockGroups()
{
    DeleteRowsWithTheirChildren(*this, BRTypeHandleOf<BRAltBlockGroup>(),
                                DBCondition("M_ALTBLOCKGROUP.PROCESSID").EqualID(GetID()));
}

// A process without item reads none.
void BRProcess::ReplaceAsItemsDefault()
{
    if (Record().ItemID.IsNull())
        return;
    if (itsItemE.IsNull())
        itsItemE = BRItem::GetByID(Record().ItemID, GetDBConnect());
    if (itsItemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    if (itsItemE->Record().ProcessID == GetID())
        itsItemE->ReplaceDefaultProcess(false);
}

// Removing a block.

// A block released from an indivisible group counts as added to the list,
// but its row is stored: its removal is recorded so that the post deletes it.
bool BRProcess::RemoveOperationBlock(int prmIndex)
{
    if (prmIndex < 0 || prmIndex >= opBlockV.GetElementCount())
        return false;
    const MCEnvelope<BROperationBlock> theBlockE = opBlockV.GetAt(prmIndex);
    if (theBlockE.IsNull())
        MCASSERTTEXT("!theObE.IsNull() && theObE->GetObjectName() == BROperationBlock::GetObjectNameS()");
    theBlockE->SetProcess(this);
    if (!DeleteOperationBlock(theBlockE->GetID()))
        return false;
    SetValidateMO();
    const bool theWasInGroup = !theBlockE->GetPrevIndvisOprBlkID().IsNull();
    if (theWasInGroup) {
        theBlockE->ResetSpecialBehavior();
        theBlockE->SetPrevIndvisOprBlkID(INV_ID);
    }
    RemoveFromAltRoutes(theBlockE->GetID());
    opBlockV.SetRecordsAddedRemovals(theWasInGroup);
    const bool theRemoved = BRNotedRecord::BRVectorDeleteElement(OPERATION_BLOCK_LIST, prmIndex);
    opBlockV.SetRecordsAddedRemovals(false);
    return theRemoved;
}

bool BRProcess::DeleteOperationBlock(const SQLNullableLong& prmBlockID)
{
    MCTRACE("BRProcess::DeleteOperationBlock");
    try {
        opBlockV.Load(this);
        const auto& theBlocks = opBlockV.Elements();
        const auto theFound = std::find_if(theBlocks.begin(), theBlocks.end(), [&](const MCEnvelope<BRAPIObj>& prmBlockE) {
            return prmBlockE->GetID() == prmBlockID;
        });
        if (theFound == theBlocks.end())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BLOCK_NOT_IN_LIST);
        auto& theBlock = static_cast<BROperationBlock&>(*theFound->GetPtr());
        if (!theBlock.CanBeDeleted())
            ThrowErr(*theBlock.GetErrObj());
        RemoveLinksOf(prmBlockID);
        SetValidateMO();
        return true;
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
    } catch (const SQLException& theError) {
        KeepDatabaseError(theError);
    }
    return false;
}

void BRProcess::KeepDatabaseError(const SQLException& prmError)
{
    BRErrObj& theKept = *GetErrObj();
    theKept.SetText(prmError.GetText());
    theKept.SetDetails(prmError.GetExtraText());
    theKept.SetCode(BRErrObj::ROW_GONE);
}

// Last first, so that the indexes still to visit stay in place.
void BRProcess::RemoveLinksOf(const SQLNullableLong& prmBlockID)
{
    for (int theIndex = itsOBPredSuccList.GetElementCount() - 1; theIndex >= 0; --theIndex) {
        const MCEnvelope<BROprBlkSuccPred> theLinkE = itsOBPredSuccList.GetAt(theIndex);
        if (theLinkE->GetSuccID() == prmBlockID || theLinkE->GetPredID() == prmBlockID)
            itsOBPredSuccList.DeleteElement(theIndex);
    }
}

// The groups as held; a route scans its blocks last first.
void BRProcess::RemoveFromAltRoutes(const SQLNullableLong& prmBlockID)
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsAltBlockGroupList.Elements()) {
        for (const MCEnvelope<BRAltBlockRoute>& theRouteE : static_cast<BRAltBlockGroup&>(*theElementE.GetPtr()).Routes()) {
            const std::vector<MCEnvelope<BROperationBlock>> theBlocks = theRouteE->Blocks();
            for (int theIndex = static_cast<int>(theBlocks.size()) - 1; theIndex >= 0; --theIndex) {
                if (theBlocks[static_cast<std::size_t>(theIndex)]->GetID() == prmBlockID)
                    theRouteE->BRVectorDeleteElement(BRAltBlockRoute::BLOCK_LIST, theIndex);
            }
        }
    }
}
