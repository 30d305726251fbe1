// The operation block's rules for a post and what its post writes besides its
// own row: its BOM lines, setup rows and operation rows.
#include "BROperationBlock.h"

#include "BRCascadeDelete.h"
#include "BRElementWrites.h"
#include "BRErrorHintScope.h"
#include "BRItem.h"
#include "BROperation.h"
#include "BRProcess.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLSysParam.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Whether the owner's vector field was cleared since it was posted, without
// reading it.
bool IsListCleared(BRAPIObj& prmOwner, const char* prmVectorNameP)
{
    const BRFieldEntry* theEntryP = prmOwner.FindField(prmVectorNameP, false, false);
    // The tests run in this order because the cast to BRVectorMgrBase holds only for an entry that
    // is a vector and has a local buffer; a field that is not found, or has no buffer, counts as
    // not cleared.
    return theEntryP != nullptr && theEntryP->GetType() == BRField::BR_VECTOR
           && theEntryP->GetLocalValueBufP() != nullptr
           && static_cast<const BRVectorMgrBase*>(theEntryP->GetLocalValueBufP())->IsCleared();
}

// Every row of the list, as the block's, as a new row.
template <class T>
void InsertRows(BRVectorMgr<T>& prmList, const SQLNullableLong& prmBlockID)
{
    for (const MCEnvelope<BRAPIObj>& theElementE : prmList.Elements()) {
        auto& theRow = static_cast<T&>(*theElementE.GetPtr());
        // The block's ID goes into the row before the row is posted, so what is stored names this
        // block whatever the row held before.
        theRow.SetOperationBlockID(prmBlockID);
        theRow.Post();
    }
}

// An item that cannot be found gives an empty text, so an overlap can still be refused, only
// without a code in its message.
MCString ItemCode(const SQLNullableLong& prmItemID, DatabaseConnection* prmSessionP)
{
    const MCEnvelope<BRItem> theItemE = BRItem::GetByID(prmItemID, prmSessionP);
    return theItemE.IsNull() ? MCString() : MCString(theItemE->Record().Code);
}
} // namespace

bool BROperationBlock::Validate()
{
    return CanBePosted();
}

void BROperationBlock::BeforePost()
{
    MCTRACE("BROperationBlock::BeforePost");
    // CanBePosted catches its refusals and answers false, but only an exception stops a post, so
    // the error it left is thrown here as a copy.
    if (!CanBePosted())
        throw BRErrObj(*GetErrObj());
}

// Runs the rules from the block's own fields outward. The merge of BOM lines stands last because
// MergeLines writes to the database at once: a block refused by an earlier step has had no line
// merged or written by it.
bool BROperationBlock::CanBePosted()
{
    MCTRACE("BROperationBlock::CanBePosted");
    HintOwnID();
    try {
        const BRErrorHintScope theHint(*this);
        CheckOwnFields();
        CheckOperationRows();
        CheckSetupRows();
        const MCEnvelope<BRProcess> theProcessE = GetProcess();
        // A block without a process has no other blocks to clash with and no process item, so it
        // goes straight on to the merge; its lines are not validated one by one then.
        if (!theProcessE.IsNull())
            CheckAgainstProcess(*theProcessE.GetPtr());
        ValidateDateMergeBOMItems(itsBomItemV);
    } catch (const BRErrObj& theError) {
        // Only a BRErrObj is turned into a false answer; an exception of another type passes on to
        // the caller.
        ClearPendingErrorHint();
        *GetErrObj() = theError;
        return false;
    }
    return true;
}

void BROperationBlock::HintOwnID()
{
    GetErrObj()->SetHint("%ld", static_cast<long>(GetID().Value()));
}

void BROperationBlock::RethrowOwnError()
{
    // The copy keeps the error apart from the block's own error object while ThrowErr raises it.
    const BRErrObj theError = *GetErrObj();
    ThrowErr(theError);
}

// A code is needed only by a block without operation rows: one that was never
// stored counts the rows it holds, a stored one its rows as read.
void BROperationBlock::CheckOwnFields()
{
    BROperationBlockStruct& theRecord = Current();
    if (ExistsInDB())
        itsOperationV.Load(this);
    const bool theHasRows = !itsOperationV.Elements().empty();
    ValidateCode("M_OPERATIONBLOCK.CODE", theRecord.Code, false, !theHasRows);
    // Zero, a negative value and a positive value smaller than the tolerance are all refused; a
    // value equal to the tolerance passes.
    if (theRecord.Multiplier < MCDouble::GetTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MULTIPLIER_NOT_POSITIVE);
    if (theRecord.MultiplierType < 0 || theRecord.MultiplierType > 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MULTIPLIER_TYPE_OUT_OF_RANGE);
    if (theRecord.CountPoint != 0 && theRecord.CountPoint != 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_COUNT_POINT_NOT_BOOLEAN);
    // A null ID means the block is in no group, or below on no alternative route, and needs no
    // lookup. An ID that is set must have its row.
    if (!theRecord.IndvisOprBlkID.IsNull()
        && !IDExist("M_INDVISOPRBLK", "M_INDVISOPRBLK.INDVISOPRBLKID", theRecord.IndvisOprBlkID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_SUCH_INDIVISIBLE_GROUP);
    if (!theRecord.AltBlockRouteID.IsNull()
        && !IDExist("M_ALTBLOCKROUTE", "M_ALTBLOCKROUTE.ALTBLOCKROUTEID", theRecord.AltBlockRouteID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_SUCH_ALT_BLOCK_ROUTE);
}

// Rows added since the list was read were checked when they were added. A
// row that follows its operation takes the operation's reject values.
void BROperationBlock::CheckOperationRows()
{
    itsOperationV.Load(this);
    for (int theIndex = 0; theIndex < itsOperationV.GetElementCount(); ++theIndex) {
        const MCEnvelope<BROprBlkOpr> theRowE = itsOperationV.GetAt(theIndex);
        // ValidateOperation refuses in two ways. For the row's own rules it answers false with the
        // error copied into the block, which is raised here; for a clash it throws by itself. Both
        // end in CanBePosted's catch.
        if (itsOperationV.GetElementStatus(theIndex) == BRVectorMgrBase::MODIFIED && !ValidateOperation(*theRowE.GetPtr()))
            RethrowOwnError();
        // This part runs for unmodified rows too: WriteOperationRows deletes the stored rows and
        // inserts the held ones, so the reject values held here are the ones that get stored.
        if (theRowE->UsesOprRejects()) {
            const MCEnvelope<BROperation> theOperationE =
                BROperation::GetByID(theRowE->GetOperationID(), GetDBConnect());
            if (theOperationE.IsNull())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
            theRowE->TakeRejects(MCDouble(theOperationE->Record().RejectMultiplier),
                                 MCDouble(theOperationE->Record().RejectConstant));
        } else if (theRowE->GetRejectMultiplier() < MCDouble::GetTolerance()) {
            ThrowErr(BRErrObj::RULE_VIOLATION, BROprBlkOpr::MSG_REJECT_MULTIPLIER_NOT_POSITIVE);
        } else if (theRowE->GetRejectConstant() < -MCDouble::GetTolerance()) {
            // The two limits differ. A constant of zero, or one below zero by no more than the
            // tolerance, passes, while a multiplier has to reach the tolerance, so zero is
            // refused.
            ThrowErr(BRErrObj::RULE_VIOLATION, BROprBlkOpr::MSG_REJECT_CONSTANT_NEGATIVE);
        }
    }
}

void BROperationBlock::CheckSetupRows()
{
    // ValidateSetup compares against the list as held and does not load it, so the list must be
    // read before the first row is checked.
    itsSetupV.Load(this);
    for (int theIndex = 0; theIndex < itsSetupV.GetElementCount(); ++theIndex) {
        if (itsSetupV.GetElementStatus(theIndex) == BRVectorMgrBase::MODIFIED
            && !ValidateSetup(*itsSetupV.GetAt(theIndex).GetPtr()))
            RethrowOwnError();
    }
}

// Against the other blocks only their operation rows held in memory count;
// the lines are checked as held, each knowing this block as its own.
void BROperationBlock::CheckAgainstProcess(BRProcess& prmProcess)
{
    BRProcess::BlockList theBlocks;
    prmProcess.GetAllOperationBlocks(theBlocks);
    for (const MCEnvelope<BROperationBlock>& theOtherE : theBlocks) {
        // The block is told from the others by its address, as it may itself be among the blocks
        // of its process.
        if (theOtherE.GetPtr() == this)
            continue;
        // One shared operation is enough for a refusal. If this block has code CUT with operations
        // 5 and 7, another CUT block with operation 7 is refused, while one with only operation 9
        // passes.
        for (const MCEnvelope<BRAPIObj>& theRowE : itsOperationV.Elements()) {
            if (SharesCodeAndOperation(*theOtherE.GetPtr(), static_cast<BROprBlkOpr&>(*theRowE.GetPtr()).GetOperationID())) {
                HintOwnID();
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CODE_AND_OPERATION_TAKEN);
            }
        }
    }
    bool theMakesProcessItem = false;
    for (const MCEnvelope<BRAPIObj>& theElementE : itsBomItemV.Elements()) {
        auto& theLine = static_cast<BRBOMItem&>(*theElementE.GetPtr());
        // Any line of the process's item counts here, whatever its type, whereas
        // HasProcessProduction also asks that the line be a produced one.
        if (theLine.GetItemID() == prmProcess.Record().ItemID)
            theMakesProcessItem = true;
        if (theLine.GetOwnerBlock() == nullptr)
            theLine.SetOperationBlock(this);
        // Validate leaves the refusal in the line's own error object, so it is raised again from
        // here as the block's.
        if (!theLine.Validate())
            ThrowErr(*theLine.GetErrObj());
    }
    // Tested after the loop, so a line's own refusal is reported before this one.
    if (theMakesProcessItem && Current().MultiplierType == 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PROCESS_ITEM_WITH_MULTIPLIER_TYPE);
}

bool BROperationBlock::SharesCodeAndOperation(BROperationBlock& prmOther, const SQLNullableLong& prmOperationID) const
{
    // Codes must match exactly. Two empty codes are equal as well, so two blocks without a code
    // may not offer the same operation within a process.
    if (std::strcmp(prmOther.Current().Code, Current().Code) != 0)
        return false;
    const auto& theRows = prmOther.itsOperationV.Elements();
    return std::any_of(theRows.begin(), theRows.end(), [&prmOperationID](const MCEnvelope<BRAPIObj>& prmRowE) {
        return static_cast<const BROprBlkOpr&>(*prmRowE.GetPtr()).GetOperationID() == prmOperationID;
    });
}

// Lines of one item whose periods meet, taken from the earliest start on: a
// production line never meets another line of its item; others are refused
// or merged into the earlier line as parameter 143 says.
void BROperationBlock::ValidateDateMergeBOMItems(BRVectorMgr<BRBOMItem>& prmLines)
{
    MCTRACE("BROperationBlock::ValidateDateMergeBOMItems");
    // With 0 an overlap is refused, with 1 it is merged and a warning logged, and with another
    // value it is merged without a warning.
    const int theRule = GetSysParamInt(SysParamNumber("MOD_MergeBOMLines"));
    std::vector<MCEnvelope<BRBOMItem>> theLines;
    // The sort works on a list of its own, so the block's list keeps its order. These envelopes
    // also keep the merged lines alive, which theMerged names by bare pointers only.
    for (const MCEnvelope<BRAPIObj>& theElementE : prmLines.Elements())
        theLines.emplace_back(theElementE);
    // Being stable, the sort leaves lines with the same start in list order, so the one that
    // stands first in the list survives a merge.
    std::stable_sort(theLines.begin(), theLines.end(), [](const auto& prmA, const auto& prmB) {
        return prmA->GetEffecStartDate() < prmB->GetEffecStartDate();
    });
    std::vector<const BRBOMItem*> theMerged;
    const auto theIsMerged = [&theMerged](const MCEnvelope<BRBOMItem>& prmLineE) {
        return std::find(theMerged.begin(), theMerged.end(), prmLineE.GetPtr()) != theMerged.end();
    };
    for (std::size_t theI = 0; theI < theLines.size(); ++theI) {
        if (theIsMerged(theLines[theI]))
            continue;
        BRBOMItem& theEarlier = *theLines[theI].GetPtr();
        // The surviving line grows as it absorbs others, and the next comparison uses its new end.
        // Lines of one item for days 1 to 10, 5 to 20 and 15 to 30 become 1 to 20 after the first
        // merge; day 15 then lies inside, and one line from 1 to 30 is left.
        for (std::size_t theJ = theI + 1; theJ < theLines.size(); ++theJ) {
            BRBOMItem& theLater = *theLines[theJ].GetPtr();
            if (theIsMerged(theLines[theJ]) || !(theEarlier.GetItemID() == theLater.GetItemID()))
                continue;
            // Tested before the dates, so a produced line and another kind of line for the same
            // item are refused even when their periods lie apart. Two produced lines go on to the
            // date test.
            if ((theEarlier.GetBOMItemType() == BRBOMItem::PRODUCED) != (theLater.GetBOMItemType() == BRBOMItem::PRODUCED))
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PRODUCTION_AND_OTHER_LINE);
            // An end of 0 is open and meets every later start. A shared day counts as overlap:
            // with an end of 10, a line that starts at 10 meets the earlier one and a line that
            // starts at 11 does not.
            if (theEarlier.GetEffecEndDate() != 0 && theEarlier.GetEffecEndDate() < theLater.GetEffecStartDate())
                continue;
            if (theRule == 0)
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINES_OVERLAP,
                         ItemCode(theEarlier.GetItemID(), GetDBConnect()).CStr());
            MergeLines(theEarlier, theLater, theRule);
            theMerged.push_back(&theLater);
        }
    }
    // Taken from the back, so that deleting an element does not shift the indexes still to be
    // visited. For the block's own list the deleted lines are the ones whose rows
    // DeleteRemovedBOMItems removes after the post.
    for (int theIndex = static_cast<int>(prmLines.Elements().size()) - 1; theIndex >= 0; --theIndex) {
        const MCEnvelope<BRAPIObj>& theElementE = prmLines.Elements()[static_cast<std::size_t>(theIndex)];
        if (std::find(theMerged.begin(), theMerged.end(), theElementE.GetPtr()) != theMerged.end())
            prmLines.DeleteElement(theIndex);
    }
}

// Lines with alternates, stored or held, are not merged: the alternates of
// the line that goes would be lost.
void BROperationBlock::MergeLines(BRBOMItem& prmEarlier, BRBOMItem& prmLater, int prmRule)
{
    const MCString theCode = ItemCode(prmEarlier.GetItemID(), GetDBConnect());
    if (prmEarlier.HasAlternates() || prmLater.HasAlternates())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINES_OVERLAP, theCode.CStr());
    if (prmRule == 1)
        LogWarning(MSG_LINES_OVERLAP, theCode.CStr());
    // The block is set as the line's owner before the line is written. After this write the
    // survivor covers both periods, while the row of the absorbed line stays until AfterPost.
    prmEarlier.Absorb(prmLater);
    prmEarlier.SetOperationBlock(this);
    prmEarlier.WriteNow();
}

bool BROperationBlock::ValidateSetup(BROprBlkSetup& prmRow)
{
    MCTRACE("BROperationBlock::ValidateSetup");
    if (!prmRow.Validate()) {
        *GetErrObj() = *prmRow.GetErrObj();
        return false;
    }
    for (const MCEnvelope<BRAPIObj>& theElementE : itsSetupV.Elements()) {
        auto& theOther = static_cast<BROprBlkSetup&>(*theElementE.GetPtr());
        // The row may already be in the list, so it is skipped by address. Only rows with the same
        // block ID and the same setup class clash.
        if (&theOther == &prmRow || !(theOther.GetOperationBlockID() == prmRow.GetOperationBlockID())
            || !(theOther.GetSetupClassID() == prmRow.GetSetupClassID()))
            continue;
        HintOwnID();
        // Thrown on the row, not on the block; the message names the setup of the refused row
        // first and then the one that holds the class.
        prmRow.ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SETUP_CLASS_TAKEN, prmRow.GetSetupCode().CStr(),
                        theOther.GetSetupCode().CStr());
    }
    return true;
}

bool BROperationBlock::ValidateOperation(BROprBlkOpr& prmRow)
{
    MCTRACE("BROperationBlock::ValidateOperation");
    if (!prmRow.Validate()) {
        *GetErrObj() = *prmRow.GetErrObj();
        return false;
    }
    // The stored rows have to be in the list before the comparison, or a priority already taken in
    // the database would go unnoticed.
    itsOperationV.Load(this);
    for (const MCEnvelope<BRAPIObj>& theElementE : itsOperationV.Elements()) {
        const auto& theOther = static_cast<const BROprBlkOpr&>(*theElementE.GetPtr());
        if (&theOther != &prmRow && theOther.GetOperationBlockID() == prmRow.GetOperationBlockID()
            && theOther.GetPriority() == prmRow.GetPriority()) {
            HintOwnID();
            prmRow.ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PRIORITY_TAKEN);
        }
    }
    const MCEnvelope<BRProcess> theProcessE = GetProcess();
    // With no process, or with a block list that was cleared, there is no other block to compare
    // with, so the row's own rules and its priority decide alone.
    if (theProcessE.IsNull() || IsListCleared(*theProcessE.GetPtr(), BRProcess::OPERATION_BLOCK_LIST))
        return true;
    BRProcess::BlockList theBlocks;
    theProcessE->GetAllOperationBlocks(theBlocks);
    for (const MCEnvelope<BROperationBlock>& theOtherE : theBlocks) {
        if (theOtherE.GetPtr() != this && SharesCodeAndOperation(*theOtherE.GetPtr(), prmRow.GetOperationID())) {
            HintOwnID();
            prmRow.ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CODE_AND_OPERATION_TAKEN);
        }
    }
    return true;
}

void BROperationBlock::CreateSingleOprBlkOpr()
{
    MCTRACE("BROperationBlock::CreateSingleOprBlkOpr");
    // The list is emptied first, so the new row becomes the only one and is not compared with the
    // priorities of rows it replaces.
    BRVectorClearAll(OB_OPERATION_LIST);
    const MCEnvelope<BRAPIObj> theRowE = BROprBlkOpr::Create(GetDBConnect());
    const double theMultiplier = MCDouble(itsRejectMultiplier);
    const double theConstant = MCDouble(itsRejectConstant);
    theRowE->SetBRFieldValue("OperationID", &itsOperationID);
    theRowE->SetBRFieldValue("RejectMultiplier", &theMultiplier);
    theRowE->SetBRFieldValue("RejectConstant", &theConstant);
    theRowE->SetBRFieldValue("UseOprRejects", &itsUseOprRejects);
    // A refused row makes this call answer false with the reason in the block's error object; it
    // is thrown so that the caller does not go on with a block whose list is empty.
    if (!BRVectorAddElement(OB_OPERATION_LIST, theRowE))
        throw BRErrObj(*GetErrObj());
}

void BROperationBlock::CreateNamedOprBlkOpr()
{
    if (!itsOperationID.IsNull())
        CreateSingleOprBlkOpr();
}

bool BROperationBlock::HasProcessProduction()
{
    MCTRACE("BROperationBlock::HasProcessProduction");
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(Current().ProcessID, GetDBConnect());
    itsBomItemV.Load(this);
    const auto& theLines = itsBomItemV.Elements();
    if (theProcessE.IsNull()) {
        // Lines without a process are a broken state and raise the assertion; a block with neither
        // simply produces nothing.
        if (!theLines.empty())
            MCASSERTTEXT("!processE.IsNull()");
        return false;
    }
    const SQLNullableLong& theItemID = theProcessE->Record().ItemID;
    return std::any_of(theLines.begin(), theLines.end(), [&theItemID](const MCEnvelope<BRAPIObj>& prmLineE) {
        const auto& theLine = static_cast<const BRBOMItem&>(*prmLineE.GetPtr());
        return theLine.GetItemID() == theItemID && theLine.GetBOMItemType() == BRBOMItem::PRODUCED;
    });
}

// Writing.

void BROperationBlock::AfterPost()
{
    MCTRACE("BROperationBlock::AfterPost");
    DeleteEmptiedNote();
    // Null drops the process whichever it is, so a later GetProcess reads it anew by ProcessID.
    ForgetProcess(nullptr);
    WriteBOMItems();
    DeleteRemovedBOMItems();
    WriteSetupRows();
    WriteOperationRows();
}

void BROperationBlock::WriteBOMItems()
{
    // Each line written is given the block's ID first, so a line added to the list is stored under
    // this block.
    WriteChangedRows(itsBomItemV, "M_BOMITEM.BOMITEMID",
                     [this](BRBOMItem& prmLine) { prmLine.SetOperationBlockID(GetID()); });
}

// The rows of the removed lines go, their alternates first.
void BROperationBlock::DeleteRemovedBOMItems()
{
    std::vector<SQLNullableLong> theIDs;
    for (const MCEnvelope<BRAPIObj>& theRemovedE : itsBomItemV.GetDeletedElements()) {
        // A removed line without an ID has no row in the database, so there is nothing to delete
        // for it.
        if (!theRemovedE->GetID().IsNull())
            theIDs.push_back(theRemovedE->GetID());
    }
    if (theIDs.empty())
        return;
    DeleteChildren<BRBOMAltItem>(GetDBConnect(), DBCondition("M_BOMALTITEM.BOMITEMID").InIDs(theIDs),
                                 BRCascade::EXTERNAL);
    DeleteChildren<BRBOMItem>(GetDBConnect(), DBCondition("M_BOMITEM.BOMITEMID").InIDs(theIDs), BRCascade::EXTERNAL);
}

// The rows of a stored block give way to its list, which the rules read.
void BROperationBlock::WriteSetupRows()
{
    // The list must be in memory before the delete below: once the stored rows are gone they could
    // no longer be read, and the insert would have nothing to write.
    itsSetupV.Load(this);
    if (ExistsInDB())
        DeleteChildren<BROprBlkSetup>(*this, "M_OPRBLKSETUP.OPERATIONBLOCKID", BRCascade::EXTERNAL);
    InsertRows(itsSetupV, GetID());
}

// A block posted without operation rows keeps the ones it has stored.
void BROperationBlock::WriteOperationRows()
{
    if (itsOperationV.Elements().empty())
        return;
    // Rows are replaced as a whole, not compared one by one. With operations 5 and 7 stored and 7
    // and 9 in the list, both stored rows go and rows for 7 and 9 are inserted, so a removed row
    // needs no handling of its own.
    if (ExistsInDB())
        DeleteChildren<BROprBlkOpr>(*this, "M_OPRBLKOPR.OPERATIONBLOCKID", BRCascade::EXTERNAL);
    InsertRows(itsOperationV, GetID());
}
