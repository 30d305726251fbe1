// The copy of a process: its stored rows repeated under new identities, for a
// client's clone, for a duplicate under a new code, and for the previous
// version that MOs keep when a change does not reach them.
#include "BRProcess.h"

#include "BRAltBlockGroup.h"
#include "BRAltBlockRoute.h"
#include "BRBOMAltItem.h"
#include "BRBOMItem.h"
#include "BRErrObj.h"
#include "BRFieldEntry.h"
#include "BRIndvisOprBlk.h"
#include "BROperation.h"
#include "BROprBlkOpr.h"
#include "BROprBlkSetup.h"
#include "BROprBlkSuccPred.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"
#include "BRStoredRows.h"
#include "QualTeamListLink.h"
#include "SQLException.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// An ID field written as it is, identity and read-only ones included.
void CopySetID(BRAPIObj& prmObject, const char* prmFieldP, const SQLNullableLong& prmID)
{
    // The value is written straight into the field's buffer, past any setter. The cast below does
    // not check the type, so the name must be that of an SQLNullableLong field.
    BRFieldEntry* theEntryP = prmObject.FindField(prmFieldP, false, false);
    if (theEntryP == nullptr)
        MCASSERTTEXT("theEntryP != nullptr");
    *static_cast<SQLNullableLong*>(theEntryP->GetLocalValueBufP()) = prmID;
}

// Every field, without vectors, into a new object of the same type.
template <class T>
MCEnvelope<T> CopyFields(BRAPIObj& prmSource)
{
    MCEnvelope<BRAPIObj> theCopyE;
    prmSource.GenericClone(theCopyE, true, MCEnvelope<BRAPIObj>(), true);
    // GenericClone was handed an empty envelope and has to fill it; the callers use the result
    // without a check of their own.
    if (theCopyE.IsNull())
        MCASSERTTEXT("!theCopyE.IsNull()");
    return MCEnvelope<T>(theCopyE);
}

template <class T>
MCEnvelope<T> CopyNew(DatabaseConnection* prmSessionP)
{
    MCEnvelope<T> theNewE(T::Create(prmSessionP));
    if (theNewE.IsNull())
        MCASSERTTEXT("!theNewE.IsNull()");
    return theNewE;
}

// The element joins the owner's vector, or the owner's refusal is raised.
void CopyAdd(BRDBBaseObj& prmOwner, const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    // The owner's error object is thrown as a copy. DatabaseDuplicate catches it and returns
    // false, while Clone lets it pass to its caller.
    if (!prmOwner.BRVectorAddElement(prmVectorNameP, prmElementE))
        throw BRErrObj(*prmOwner.GetErrObj());
}

// The working tables of one copy.
struct CopyTables {
    // From the stored block's ID to the new block's ID. CopyBlock fills it, and the links and
    // parent references are translated through it afterwards.
    std::map<std::int32_t, SQLNullableLong> itsBlockMap;
    // From the stored indivisible group's ID to its copy, so that later members find the group
    // made for the first one.
    std::map<std::int32_t, MCEnvelope<BRIndvisOprBlk>> itsGroupMap;
    // The new blocks in the order their rows were read, kept for the passes that need every block
    // to exist: alternative routes and parents.
    std::vector<MCEnvelope<BROperationBlock>> itsNewBlocks;

    // Gives null both for a null ID and for a block that was not copied. A caller that needs a
    // block must test the result, as the loop over the links does.
    SQLNullableLong NewBlockID(const SQLNullableLong& prmOldID) const
    {
        if (prmOldID.IsNull())
            return SQLNullableLong();
        const auto theFound = itsBlockMap.find(prmOldID.Value());
        return theFound == itsBlockMap.end() ? SQLNullableLong() : theFound->second;
    }
};

// The process code, "-" and the operation code without its first
// (process code + 1) characters when it holds the process code anywhere;
// otherwise the operation code whole.
std::string CopyBaseCode(const char* prmProcessCodeP, const char* prmOperationCodeP)
{
    const std::string theProcessCode(prmProcessCodeP);
    const std::string theOperationCode(prmOperationCodeP);
    if (theOperationCode.find(theProcessCode) == std::string::npos)
        return theProcessCode + "-" + theOperationCode;
    // One more than the process code, for the separator. With process "P10", operation "P10-CUT"
    // is cut at 4 and gives "P10-CUT" again, and operation "CUT" gives "P10-CUT" too. An operation
    // code no longer than the cut, such as "P10", leaves "P10-", and substr is not asked for a
    // position past the end.
    const std::size_t theCut = theProcessCode.size() + 1;
    return theProcessCode + "-" + (theCut < theOperationCode.size() ? theOperationCode.substr(theCut) : "");
}


// A copy of the source operation under the first free code formed from the
// process's and the operation's codes, with its qualified teams and the
// defaults of a new operation otherwise, saved at once.
SQLNullableLong CopyDuplicateOperation(BRProcess& prmSource, const SQLNullableLong& prmOperationID)
{
    DatabaseConnection* const theSessionP = prmSource.GetDBConnect();
    const MCEnvelope<BROperation> theSourceE = BROperation::GetByID(prmOperationID, theSessionP);
    if (theSourceE.IsNull())
        MCASSERTTEXT("!operationE.IsNull()");
    // Apart from the teams and the code set below, nothing is taken over from the source
    // operation.
    const MCEnvelope<BROperation> theDuplicateE = CopyNew<BROperation>(theSessionP);
    for (const MCEnvelope<QualTeamListLink>& theLinkRowE :
         ReadStoredRows<QualTeamListLink>(theSessionP, "M_QUALTEAMLIST.OPERATIONID", prmOperationID)) {
        const MCEnvelope<QualTeamListLink> theLinkE = CopyNew<QualTeamListLink>(theSessionP);
        if (!theLinkRowE->CloneInto(MCEnvelope<BRAPIObj>(theLinkE), false))
            MCASSERTTEXT("CloneInto(QualTeamListLink)");
        // The cloned link still names the source operation. It is cleared before the link joins
        // the duplicate's list.
        CopySetID(*theLinkE.GetPtr(), "OperationID", SQLNullableLong());
        CopyAdd(*theDuplicateE.GetPtr(), "QualTeamList", MCEnvelope<BRAPIObj>(theLinkE));
    }
    const std::string theBase = CopyBaseCode(prmSource.Record().Code, theSourceE->Record().Code);
    // Half the code's room at most, which leaves room for any counter.
    char* const theCodeP = theDuplicateE->Record().Code;
    // If the field held 40 bytes, a base of 20 characters would pass and one of 21 would be
    // refused.
    if (2 * theBase.size() > sizeof(theDuplicateE->Record().Code))
        prmSource.ThrowErr(BRErrObj::RULE_VIOLATION, BRProcess::MSG_DUPLICATE_CODE_TOO_LONG);
    // Codes of this transaction's operations count as taken, as well as the stored ones.
    std::string theCandidate = theBase;
    // The plain base is tried first, then the counters: with "P10-CUT" and "P10-CUT-1" taken, the
    // third try "P10-CUT-2" is used.
    for (int theCounter = 1; !theDuplicateE->GetIDWithCode("CODE", theCandidate.c_str()).IsNull(); ++theCounter)
        theCandidate = theBase + "-" + std::to_string(theCounter);
    // The added 1 copies the terminating zero as well.
    std::memcpy(theCodeP, theCandidate.c_str(), theCandidate.size() + 1);
    // The post comes after the code is set and before the ID is handed back, because the caller
    // writes that ID into the new operation row.
    theDuplicateE->InternalPost(false, 0);
    return theDuplicateE->GetID();
}

// Outside a group into the copy's blocks; a member joins the copy of its
// group, made with its first member.
void CopyAttachBlock(BRProcess& prmCopy, const MCEnvelope<BROperationBlock>& prmBlockE,
                     const SQLNullableLong& prmOldGroupID, CopyTables& prmTables)
{
    const MCEnvelope<BRAPIObj> theBlockE(prmBlockE);
    if (prmOldGroupID.IsNull()) {
        CopyAdd(prmCopy, BRProcess::OPERATION_BLOCK_LIST, theBlockE);
        return;
    }
    // The copied field still names the source's group, so it is cleared before the block joins the
    // new one.
    prmBlockE->Record().IndvisOprBlkID = SQLNullableLong();
    const auto theFound = prmTables.itsGroupMap.find(prmOldGroupID.Value());
    if (theFound != prmTables.itsGroupMap.end()) {
        CopyAdd(*theFound->second.GetPtr(), BRIndvisOprBlk::MEMBER_LIST, theBlockE);
        return;
    }
    // The group joins the copy before its first member joins the group, and is then filed under
    // the old ID. If stored blocks 11 and 12 belong to group 5, block 11 creates the copy and
    // block 12 finds it under 5.
    const MCEnvelope<BRIndvisOprBlk> theGroupE = CopyNew<BRIndvisOprBlk>(prmCopy.GetDBConnect());
    CopyAdd(prmCopy, BRProcess::INDIVISIBLE_LIST, MCEnvelope<BRAPIObj>(theGroupE));
    CopyAdd(*theGroupE.GetPtr(), BRIndvisOprBlk::MEMBER_LIST, theBlockE);
    prmTables.itsGroupMap.emplace(prmOldGroupID.Value(), theGroupE);
}

void CopyBOMLines(BROperationBlock& prmBlock, const SQLNullableLong& prmOldID)
{
    DatabaseConnection* const theSessionP = prmBlock.GetDBConnect();
    for (const MCEnvelope<BRBOMItem>& theLineRowE :
         ReadStoredRows<BRBOMItem>(theSessionP, "M_BOMITEM.OPERATIONBLOCKID", prmOldID)) {
        const MCEnvelope<BRBOMItem> theLineE = CopyNew<BRBOMItem>(theSessionP);
        MCEnvelope<BRAPIObj> theTargetE(theLineE);
        // The target already holds the new line, so the stored fields go into that object. This
        // brings over the old IDs too, which are cleared next.
        theLineRowE->GenericClone(theTargetE, true, MCEnvelope<BRAPIObj>(theLineE), true);
        CopySetID(*theLineE.GetPtr(), "BOMItemID", SQLNullableLong());
        CopySetID(*theLineE.GetPtr(), "OperationBlockID", SQLNullableLong());
        // Overrides the value just copied from the stored line, and does so before the line joins
        // the block.
        const std::int32_t theNoConversion = 0;
        if (!theLineE->SetBRFieldValue("ConvertUOM", &theNoConversion))
            MCASSERTTEXT("SetBRFieldValue(ConvertUOM)");
        CopyAdd(prmBlock, BROperationBlock::BOM_ITEM_LIST, MCEnvelope<BRAPIObj>(theLineE));
        // The alternates are looked up by the stored line's ID, since the new line's own ID was
        // cleared above.
        for (const MCEnvelope<BRBOMAltItem>& theAltRowE :
             ReadStoredRows<BRBOMAltItem>(theSessionP, "M_BOMALTITEM.BOMITEMID", theLineRowE->GetID())) {
            const MCEnvelope<BRBOMAltItem> theAltE = CopyNew<BRBOMAltItem>(theSessionP);
            if (!theAltRowE->CloneInto(MCEnvelope<BRAPIObj>(theAltE), true))
                MCASSERTTEXT("CloneInto(BOMAltItem)");
            // Both the alternate's own ID and its reference to the stored line are dropped before
            // it joins the new line.
            CopySetID(*theAltE.GetPtr(), "BOMAltItemID", SQLNullableLong());
            CopySetID(*theAltE.GetPtr(), "BOMItemID", SQLNullableLong());
            CopyAdd(*theLineE.GetPtr(), BRBOMItem::BOM_ALT_ITEM_LIST, MCEnvelope<BRAPIObj>(theAltE));
        }
    }
}

// The setups by SetupID alone; the operation rows whole, pointing to a
// duplicate of their operation when the stored block asks for one.
void CopyBlockRows(BRProcess& prmSource, BROperationBlock& prmBlock, const BROperationBlock& prmRow)
{
    DatabaseConnection* const theSessionP = prmBlock.GetDBConnect();
    for (const MCEnvelope<BROprBlkSetup>& theSetupRowE :
         ReadStoredRows<BROprBlkSetup>(theSessionP, "M_OPRBLKSETUP.OPERATIONBLOCKID", prmRow.GetID())) {
        // The setup reference is all that a new setup row takes over, so a row without one would
        // have nothing to copy.
        if (theSetupRowE->GetSetupID().IsNull())
            MCASSERTTEXT("setupID != INV_ID");
        const MCEnvelope<BROprBlkSetup> theSetupE = CopyNew<BROprBlkSetup>(theSessionP);
        CopySetID(*theSetupE.GetPtr(), "SetupID", theSetupRowE->GetSetupID());
        CopyAdd(prmBlock, BROperationBlock::OB_SETUP_LIST, MCEnvelope<BRAPIObj>(theSetupE));
    }
    for (const MCEnvelope<BROprBlkOpr>& theOprRowE :
         ReadStoredRows<BROprBlkOpr>(theSessionP, "M_OPRBLKOPR.OPERATIONBLOCKID", prmRow.GetID())) {
        const MCEnvelope<BRAPIObj> theOprE = theOprRowE->Clone();
        if (theOprE.IsNull())
            MCASSERTTEXT("!oprBlkOprE.IsNull()");
        CopySetID(*theOprE.GetPtr(), "OperationBlockID", SQLNullableLong());
        // Without the flag, the copy's row shares the operation with the source. With it, each row
        // gets a duplicate of its own, even where two rows name the same operation. The duplicate
        // is posted at once, although the copied process itself has not been posted yet.
        if (prmRow.Record().DuplicateOpr != 0)
            CopySetID(*theOprE.GetPtr(), "OperationID", CopyDuplicateOperation(prmSource, theOprRowE->GetOperationID()));
        CopyAdd(prmBlock, BROperationBlock::OB_OPERATION_LIST, theOprE);
    }
}

// Makes two copies of one stored block: one with its old identity for the caller's list, and one
// that becomes part of the new process. The new block gets its note, BOM lines, setups and
// operations first, and joins the process or its group only then.
void CopyBlock(BRProcess& prmSource, BRProcess& prmCopy, BROperationBlock& prmRow,
               BRVectorMgr<BROperationBlock>& prmOldBlocks, CopyTables& prmTables)
{
    // Appended as a loaded element with its stored IDs intact, so this list shows the blocks as
    // they were before the copy.
    prmOldBlocks.AppendLoadedElement(MCEnvelope<BRAPIObj>(CopyFields<BROperationBlock>(prmRow)));
    const MCEnvelope<BROperationBlock> theBlockE = CopyFields<BROperationBlock>(prmRow);
    BROperationBlock& theBlock = *theBlockE.GetPtr();
    // The ID and the process reference are cleared because the field copy brought over those of
    // the source.
    theBlock.SetID(SQLNullableLong());
    theBlock.Record().ProcessID = SQLNullableLong();
    theBlock.SetProcess(&prmCopy);
    BRMemo theNote;
    theBlock.Note() = prmRow.Note().Clone(theNote, prmSource.GetDBConnect());
    CopyBOMLines(theBlock, prmRow.GetID());
    CopyBlockRows(prmSource, theBlock, prmRow);
    // The first operation row makes a block a count point as its operation
    // is; the copy keeps the stored block's own.
    theBlock.Record().CountPoint = prmRow.Record().CountPoint;
    CopyAttachBlock(prmCopy, theBlockE, prmRow.Record().IndvisOprBlkID, prmTables);
    // The ID was cleared above, so a value here must have been assigned when the block joined its
    // list. The map entry below depends on it.
    if (theBlock.GetID().IsNull())
        MCASSERTTEXT("newOBE->GetID() != INV_ID");
    prmTables.itsBlockMap[prmRow.GetID().Value()] = theBlock.GetID();
    prmTables.itsNewBlocks.push_back(theBlockE);
}

// Each stored group with its stored routes; a copied block of a route
// joins the route's copy as well.
void CopyAltBlockGroups(BRProcess& prmSource, BRProcess& prmCopy,
                        const std::vector<MCEnvelope<BROperationBlock>>& prmNewBlocks)
{
    DatabaseConnection* const theSessionP = prmSource.GetDBConnect();
    for (const MCEnvelope<BRAltBlockGroup>& theGroupRowE :
         ReadStoredRows<BRAltBlockGroup>(theSessionP, "M_ALTBLOCKGROUP.PROCESSID", prmSource.GetID())) {
        const MCEnvelope<BRAltBlockGroup> theGroupE = CopyFields<BRAltBlockGroup>(*theGroupRowE.GetPtr());
        CopySetID(*theGroupE.GetPtr(), "AltBlockGroupID", SQLNullableLong());
        CopySetID(*theGroupE.GetPtr(), "ProcessID", SQLNullableLong());
        for (const MCEnvelope<BRAltBlockRoute>& theRouteRowE :
             ReadStoredRows<BRAltBlockRoute>(theSessionP, "M_ALTBLOCKROUTE.ALTBLOCKGROUPID", theGroupRowE->GetID())) {
            const MCEnvelope<BRAltBlockRoute> theRouteE = CopyFields<BRAltBlockRoute>(*theRouteRowE.GetPtr());
            CopySetID(*theRouteE.GetPtr(), "AltBlockRouteID", SQLNullableLong());
            CopySetID(*theRouteE.GetPtr(), "AltBlockGroupID", SQLNullableLong());
            // The new blocks still carry the stored route's ID from the field copy, and that is
            // how a route finds its members. The pass therefore has to run before anything else
            // changes this field.
            for (const MCEnvelope<BROperationBlock>& theBlockE : prmNewBlocks) {
                if (!(theBlockE->Record().AltBlockRouteID == theRouteRowE->GetID()))
                    continue;
                // The old route's ID is cleared before the block joins the new route.
                theBlockE->Record().AltBlockRouteID = SQLNullableLong();
                CopyAdd(*theRouteE.GetPtr(), BRAltBlockRoute::BLOCK_LIST, MCEnvelope<BRAPIObj>(theBlockE));
            }
            // Built from the inside out: blocks join the route, the route joins the group, and the
            // finished group joins the copy.
            CopyAdd(*theGroupE.GetPtr(), BRAltBlockGroup::ROUTE_LIST, MCEnvelope<BRAPIObj>(theRouteE));
        }
        CopyAdd(prmCopy, BRProcess::ALT_BLOCK_GROUP_LIST, MCEnvelope<BRAPIObj>(theGroupE));
    }
}

} // namespace

// Builds the whole copy in memory from the stored rows and returns the caller's own envelope by
// reference. Blocks come first, because links, alternative routes and parents all refer to the new
// blocks. prmOldBlocks receives the stored blocks under their old IDs.
MCEnvelope<BRProcess>& BRProcess::GenerateCopy(MCEnvelope<BRProcess>& prmCopyE,
                                               BRVectorMgr<BROperationBlock>& prmOldBlocks)
{
    MCTRACE("BRProcess::GenerateCopy");
    DatabaseConnection* const theSessionP = GetDBConnect();
    prmCopyE = CopyNew<BRProcess>(theSessionP);
    BRProcess& theCopy = *prmCopyE.GetPtr();
    // The source's ID is borrowed only to read its stored row. It is then cleared and the object
    // marked as not stored, so that the copy does not stand for the source's row. Unsaved changes
    // in this object do not reach the copy.
    theCopy.SetID(GetID());
    theCopy.ReloadStruct(true);
    theCopy.SetID(SQLNullableLong());
    theCopy.SetExistsInDB(false);
    BRMemo theNote;
    theCopy.Note() = theCopy.Note().Clone(theNote, theSessionP);

    CopyTables theTables;
    for (const MCEnvelope<BROperationBlock>& theRowE :
         ReadStoredRows<BROperationBlock>(theSessionP, "M_OPERATIONBLOCK.PROCESSID", GetID()))
        CopyBlock(*this, theCopy, *theRowE.GetPtr(), prmOldBlocks, theTables);
    for (const MCEnvelope<BROprBlkSuccPred>& theRowE :
         ReadStoredRows<BROprBlkSuccPred>(theSessionP, "M_OPRBLKSUCCPRED.PROCESSID", GetID())) {
        // If blocks 11 and 12 became 101 and 102, the link from 11 to 12 becomes one from 101 to
        // 102. An end that was not copied stops the copy below.
        const SQLNullableLong thePredID = theTables.NewBlockID(theRowE->GetPredID());
        const SQLNullableLong theSuccID = theTables.NewBlockID(theRowE->GetSuccID());
        if (thePredID.IsNull() || theSuccID.IsNull())
            MCASSERTTEXT("predID != INV_ID && succID != INV_ID");
        const MCEnvelope<BROprBlkSuccPred> theLinkE = CopyNew<BROprBlkSuccPred>(theSessionP);
        CopySetID(*theLinkE.GetPtr(), "OprBlkPredID", thePredID);
        CopySetID(*theLinkE.GetPtr(), "OprBlkSuccID", theSuccID);
        CopyAdd(theCopy, OB_PRED_SUCC_LIST, MCEnvelope<BRAPIObj>(theLinkE));
    }
    CopyAltBlockGroups(*this, theCopy, theTables.itsNewBlocks);
    // Parents are translated in a pass of their own, because a child's row may be read before its
    // parent's, when the parent has no new ID yet.
    for (const MCEnvelope<BROperationBlock>& theBlockE : theTables.itsNewBlocks) {
        SQLNullableLong& theParentID = theBlockE->Record().ParentOprBlockID;
        if (!theParentID.IsNull())
            theParentID = theTables.NewBlockID(theParentID);
    }
    // The stored value of this field is not carried over.
    theCopy.Record().DefaultRange = 0;
    return prmCopyE;
}

// The list of old blocks is needed only by GenerateCopy's signature and is dropped here. Errors
// thrown while copying pass through to the caller.
MCEnvelope<BRAPIObj> BRProcess::Clone()
{
    MCTRACE("BRProcess::Clone");
    BRVectorMgr<BROperationBlock> theScratch;
    MCEnvelope<BRProcess> theCopyE;
    GenerateCopy(theCopyE, theScratch);
    return MCEnvelope<BRAPIObj>(theCopyE);
}

// Clones the process, gives the clone the new code and posts it. A BRErrObj or SQLException raised
// on the way is kept in this object's error object and reported as false, and prmNewID then stays
// as it was. An empty code is a caller's error, tested outside the try block.
bool BRProcess::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRProcess::DatabaseDuplicate");
    if (prmNewCodeP == nullptr || prmNewCodeP[0] == '\0')
        MCASSERTTEXT("prmNewCode != NULL && *prmNewCode != 0");
    try {
        const MCEnvelope<BRProcess> theCopyE(Clone());
        BRProcess& theCopy = *theCopyE.GetPtr();
        MCStrNCopy(theCopy.Record().Code, prmNewCodeP, sizeof(theCopy.Record().Code) - 1);
        // Set before the post, from the validated state of this object.
        theCopy.itsValidateRouting = Record().Validated != 0 ? 1 : 0;
        // The note is loaded first because its text is compared with the copy's below.
        Note().Load(GetDBConnect());
        // The copy was read from the stored rows, while Record() is this object in memory. An
        // unsaved change to one of these fields therefore trips the assertion.
        if (std::strcmp(theCopy.Record().Description, Record().Description) != 0
            || theCopy.Record().OprCount != Record().OprCount || theCopy.Record().Validated != Record().Validated
            || !(theCopy.Record().ItemID == Record().ItemID) || theCopy.Note().GetText() != Note().GetText())
            MCASSERTTEXT("the copy repeats its source");
        theCopy.InternalPost(false, 0);
        // Read after the post, and set only when it went through.
        prmNewID = theCopy.GetID();
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        return false;
    } catch (const SQLException& theException) {
        KeepDatabaseError(theException);
        return false;
    }
    return true;
}
