/*
 * Keeps one block of a process together with its BOM lines, setups and operation rows, and the
 * link to the process it belongs to. OnReadVector fills a list when it is asked for;
 * BRVectorAddElement checks a new element against the block before the base class stores it, and
 * turns exceptions into the block's error object. The operation found by the latest lookup is
 * remembered in itsActiveOperationID, so changes to the operation list refresh or clear it. Field
 * changes that matter to MOs raise itsEvalMO until ClearEvalMO or InitAttributes lowers it.
 * Deletion on its own is refused; CanBeDeleted empties the lists for a block that may leave.
 */
#include "BROperationBlock.h"

#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BROperation.h"
#include "BROprBlkSetup.h"
#include "BRProcess.h"
#include "BRSetup.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREexception.h"
#include "SQLException.h"
#include "SQLSelectStatement.h"

#include "MCOREstring.h"

#include <cmath>
#include <exception>

namespace {
const auto theBROperationBlockRegistrar = BRObjectTypeRegistrar::Of<BROperationBlock>();

constexpr char INTERFACE_PATCH[] = "Interface Patch";
} // namespace

BROperationBlock::BROperationBlock()
{
    MCTRACE("BROperationBlock::BROperationBlock");
    InitAttributes();
}

// The lines hold a plain pointer to this block and may outlive it through other envelopes. The
// pointer is cleared here because the lists still exist while the destructor body runs; members
// are destroyed after it.
BROperationBlock::~BROperationBlock()
{
    ForgetLinesOwner();
}

// Rows marked NO_COLUMN are backed by members of the class instead of the record. The four that
// carry the interface note describe a single operation given directly on the block, which is why
// Code is mandatory only when OperationID is absent.
const BRColumns<BROperationBlock> BROperationBlock::COLUMNS = {
    {"OperationBlockID", &BROperationBlockStruct::OperationBlockID, IDENTITY},
    {"IndvisOprBlkID", &BROperationBlockStruct::IndvisOprBlkID, READ_ONLY},
    {"AltBlockRouteID", &BROperationBlockStruct::AltBlockRouteID, READ_ONLY},
    {"ParentOprBlockID", &BROperationBlockStruct::ParentOprBlockID},
    {"Code", &BROperationBlockStruct::Code,
     FieldNote("Mandatory if OperationID is not specified. Must be unique within a process.")},
    {"Multiplier", &BROperationBlockStruct::Multiplier, QTY | FieldNote("> 0")},
    {"CreationDate", &BROperationBlockStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BROperationBlockStruct::ModificationDate},
    {"Note", &BROperationBlock::Note, "NOTEID"},
    {"XPos", &BROperationBlockStruct::XPos},
    {"YPos", &BROperationBlockStruct::YPos},
    {"MultiplierType", &BROperationBlockStruct::MultiplierType, VALUE_LIST | Default(-1)},
    {"DuplicateOpr", &BROperationBlockStruct::DuplicateOpr, BOOL | VALUE_LIST},
    {"CountPoint", &BROperationBlockStruct::CountPoint, BOOL | VALUE_LIST},
    {"ProcessID", &BROperationBlockStruct::ProcessID, READ_ONLY | References("Process")},
    {BROperationBlock::BOM_ITEM_LIST, &BROperationBlock::itsBomItemV, NO_COLUMN},
    {BROperationBlock::OB_SETUP_LIST, &BROperationBlock::itsSetupV, NO_COLUMN},
    {BROperationBlock::OB_OPERATION_LIST, &BROperationBlock::itsOperationV, NO_COLUMN, ElementsOf("OprBlkOpr")},
    {"ActiveOperationID", &BROperationBlock::itsActiveOperationID, NO_COLUMN, READ_ONLY},
    {"TaskMacroAssigned", &BROperationBlock::itsTaskMacroAssigned, NO_COLUMN, BOOL | VALUE_LIST},
    {"OperationID", &BROperationBlock::itsOperationID, NO_COLUMN, FieldNote(INTERFACE_PATCH)},
    {"RejectMultiplier", &BROperationBlock::itsRejectMultiplier, NO_COLUMN,
     QTY | Default(1.0) | FieldNote(INTERFACE_PATCH)},
    {"RejectConstant", &BROperationBlock::itsRejectConstant, NO_COLUMN, QTY | FieldNote(INTERFACE_PATCH)},
    {"UseOprRejects", &BROperationBlock::itsUseOprRejects, NO_COLUMN,
     BOOL | VALUE_LIST | Default(1) | FieldNote(INTERFACE_PATCH)},
};

// ParentOprBlockID and the note keep their values; so do the single
// operation's fields, which only a client sets.
void BROperationBlock::InitAttributes()
{
    MCTRACE("BROperationBlock::InitAttributes");
    BROperationBlockStruct& theRecord = Current();
    // Copied by value before the base reset, since theRecord refers to the live record and would
    // show the reset value afterwards.
    const SQLNullableLong theParentID = theRecord.ParentOprBlockID;
    BRRecordTemplate::InitAttributes();
    theRecord.ParentOprBlockID = theParentID;
    // Matches the default in the column row and has to follow the base reset, which would
    // otherwise have the last word.
    theRecord.MultiplierType = -1;
    itsTaskMacroAssigned = 0;
    itsEvalMO = false;
    itsPrevIndvisOprBlkID = INV_ID;
}

// Drops the process link, so the next GetProcess looks the process up again from ProcessID.
void BROperationBlock::ResetAttributes()
{
    ForgetProcess(nullptr);
}

void BROperationBlock::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BROperationBlock::OnReadVector");
    // Rows are found by the block's ID, so a block without one has nothing to read.
    if (GetID().IsNull())
        return;
    // The field map names its vectors in upper case.
    if (MCStrICmp(prmVectorNameP, BOM_ITEM_LIST) == 0)
        LoadBOMItems();
    else if (MCStrICmp(prmVectorNameP, OB_SETUP_LIST) == 0)
        LoadSetups();
    else if (MCStrICmp(prmVectorNameP, OB_OPERATION_LIST) == 0) {
        // The rows must be in the list before FollowLoadedOperations runs, since it judges the
        // block by whether the list is empty.
        itsOperationV.ReadRows(GetID(), GetDBConnect());
        if (!BRClientContext::IsZQVClient())
            FollowLoadedOperations();
    }
}

// A validated process has an operation for every block: a block of one
// without rows is a damaged routing.
void BROperationBlock::FollowLoadedOperations()
{
    if (!itsOperationV.Elements().empty()) {
        // The rows have just been read, so the lookup is asked to work in memory, and with rows
        // present an active one is required.
        RefreshActiveOperation(true, true);
        return;
    }
    const MCEnvelope<BRProcess> theProcessE = GetProcess();
    // A process not yet validated may have blocks without operations, and a block without a
    // process is not judged at all.
    if (!theProcessE.IsNull() && theProcessE->Record().Validated != 0)
        MCDEFAULTASSERT();
}

// Lowers the mark on the block and its lines, and on the operation rows only when asked. Each list
// is loaded before the walk, so that elements not read so far are reached too.
void BROperationBlock::ClearEvalMO(bool prmWithOperationRows)
{
    itsEvalMO = false;
    itsBomItemV.Load(this);
    for (const MCEnvelope<BRAPIObj>& theLineE : itsBomItemV.Elements())
        static_cast<BRBOMItem&>(*theLineE.GetPtr()).ClearEvalMO();
    if (!prmWithOperationRows)
        return;
    itsOperationV.Load(this);
    for (const MCEnvelope<BRAPIObj>& theRowE : itsOperationV.Elements())
        static_cast<BROprBlkOpr&>(*theRowE.GetPtr()).ClearEvalMO();
}

bool BROperationBlock::OperationUsed(const SQLNullableLong& prmOtherBlockID)
{
    MCTRACE("BROperationBlock::OperationUsed");
    // Brings itsActiveOperationID up to the current date before the comparison; an earlier lookup
    // may have left the operation of another date there.
    RefreshActiveOperation(true, false);
    return BROprBlkOpr::IsOfferedBy(prmOtherBlockID, itsActiveOperationID, GetDBConnect());
}

MCEnvelope<BROprBlkOpr> BROperationBlock::RefreshActiveOperation(bool prmMustExist, bool prmInMemory)
{
    return RefreshActiveOperationAt(GetCurrentDate().Value(), prmMustExist, prmInMemory);
}

// The other lookups by date come through here. The member is overwritten each time, and becomes
// null when no operation is active, so it tells the result of the last date asked for and not
// necessarily today's.
MCEnvelope<BROprBlkOpr> BROperationBlock::RefreshActiveOperationAt(std::time_t prmDate, bool prmMustExist,
                                                                   bool prmInMemory)
{
    const MCEnvelope<BROprBlkOpr> theActiveE = itsOperationV.GetActive(prmDate, prmMustExist, prmInMemory);
    itsActiveOperationID = theActiveE.IsNull() ? SQLNullableLong() : theActiveE->GetOperationID();
    return theActiveE;
}

SQLNullableLong BROperationBlock::GetActiveOperationID(std::time_t prmDate, bool prmMustExist, bool prmInMemory)
{
    MCTRACE("BROperationBlock::GetActiveOperationID");
    RefreshActiveOperationAt(prmDate, prmMustExist, prmInMemory);
    return itsActiveOperationID;
}

// Lines from the database are appended as loaded, past BRVectorAddElement, so reading them neither
// validates them nor marks the process.
void BROperationBlock::LoadBOMItems()
{
    BRIterator<BRBOMItem> theLines(GetDBConnect());
    theLines.itsCondition = DBCondition("M_BOMITEM.OPERATIONBLOCKID");
    theLines.itsCondition.EqualID(GetID());
    while (theLines.Next()) {
        const MCEnvelope<BRBOMItem> theLineE = *theLines;
        // The line needs its block from the start; ForgetLinesOwner later takes this pointer back.
        theLineE->SetOperationBlock(this);
        itsBomItemV.AppendLoadedElement(theLineE);
    }
}

// Each row carries the class of its setup, which must exist.
void BROperationBlock::LoadSetups()
{
    BRIterator<BROprBlkSetup> theRows(GetDBConnect());
    theRows.itsCondition = DBCondition("M_OPRBLKSETUP.OPERATIONBLOCKID").EqualID(GetID());
    while (theRows.Next()) {
        const MCEnvelope<BROprBlkSetup> theRowE = *theRows;
        // The class is taken from the setup itself, at the price of one lookup for each row. A
        // missing setup ends the loading with an exception, and rows appended before it stay in
        // the list.
        const MCEnvelope<BRSetup> theSetupE = BRSetup::GetByID(theRowE->GetSetupID(), GetDBConnect());
        if (theSetupE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        theRowE->SetSetupClassID(theSetupE->Record().SetupClassID);
        itsSetupV.AppendLoadedElement(MCEnvelope<BRAPIObj>(theRowE));
    }
}

// A line that outlives its block, held or removed, no longer names it as its owner.
void BROperationBlock::ForgetLinesOwner()
{
    // Removed lines are still kept by the list manager and still point here, so both collections
    // are walked.
    for (const auto* theListP : {&itsBomItemV.Elements(), &itsBomItemV.GetDeletedElements()}) {
        for (const MCEnvelope<BRAPIObj>& theElementE : *theListP) {
            const MCEnvelope<BRBOMItem> theLineE(theElementE);
            // A line that has since been given to another block keeps that owner.
            if (!theLineE.IsNull() && theLineE->GetOwnerBlock() == this)
                theLineE->SetOperationBlock(nullptr);
        }
    }
}

// The lists.

namespace {
// Used for exceptions that are not a BRErrObj: they bring texts but no code of this kind, so they
// are reported under ROW_GONE. A BRErrObj is taken over whole and keeps its own code.
void KeepErrorText(BRErrObj& prmError, const char* prmTextP, const char* prmDetailsP)
{
    prmError.SetText(prmTextP);
    prmError.SetDetails(prmDetailsP);
    prmError.SetCode(BRErrObj::ROW_GONE);
}
} // namespace

// The check for the named list runs first and throws when it refuses, so a refused element does
// not reach the base call. BOM lines and setups then go straight to the base; operation rows take
// the longer way below. Callers get false and find the reason in the error object.
bool BROperationBlock::BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    MCTRACE("BROperationBlock::BRVectorAddElement");
    try {
        if (prmVectorNameP != nullptr && MCStrICmp(prmVectorNameP, BOM_ITEM_LIST) == 0)
            AddBOMItem(prmElementE);
        else if (prmVectorNameP != nullptr && MCStrICmp(prmVectorNameP, OB_SETUP_LIST) == 0)
            AddSetupRow(prmElementE);
        if (prmVectorNameP == nullptr || MCStrICmp(prmVectorNameP, OB_OPERATION_LIST) != 0)
            return BRNotedRecord::BRVectorAddElement(prmVectorNameP, prmElementE);
        AddOperationRow(prmElementE);
        const bool theAdded = BRNotedRecord::BRVectorAddElement(prmVectorNameP, prmElementE);
        // Has to follow the base call, because it counts the rows in the list and the new one must
        // be among them.
        if (!BRClientContext::IsZQVClient())
            FollowSingleOperation();
        return theAdded;
    } catch (const SQLException& theError) {
        KeepErrorText(*GetErrObj(), theError.GetText().CStr(), theError.GetExtraText().CStr());
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
    } catch (const std::exception& theError) {
        KeepErrorText(*GetErrObj(), theError.what(), "");
    }
    return false;
}

void BROperationBlock::AddBOMItem(const MCEnvelope<BRAPIObj>& prmElementE)
{
    if (prmElementE.IsNull() || prmElementE->GetObjectName() != BRBOMItem::OBJECT_NAME)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BRBOMItem::GetObjectNameS()");
    auto& theLine = static_cast<BRBOMItem&>(*prmElementE.GetPtr());
    // Owner ID and owner pointer are both set before Validate, so the line can check itself
    // against the block it is about to join.
    theLine.SetBRFieldValue("OperationBlockID", &GetID());
    theLine.SetOperationBlock(this);
    if (!theLine.Validate())
        ThrowErr(*theLine.GetErrObj());
    // Reached only by a line that passed, so a refused line leaves the process unmarked.
    MarkProcessValidateMO();
}

void BROperationBlock::AddSetupRow(const MCEnvelope<BRAPIObj>& prmElementE)
{
    if (prmElementE.IsNull() || prmElementE->GetObjectName() != BROprBlkSetup::OBJECT_NAME)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BROprBlkSetup::GetObjectNameS()");
    auto& theRow = static_cast<BROprBlkSetup&>(*prmElementE.GetPtr());
    theRow.SetOperationBlockID(GetID());
    // A failed check leaves its reason in the block's own error object; throwing it again ends the
    // add through the same handlers as other errors.
    if (!ValidateSetup(theRow))
        RethrowOwnError();
}

// The lines already held check themselves against the new row.
void BROperationBlock::AddOperationRow(const MCEnvelope<BRAPIObj>& prmElementE)
{
    if (prmElementE.IsNull() || prmElementE->GetObjectName() != BROprBlkOpr::OBJECT_NAME)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BROprBlkOpr::GetObjectNameS()");
    auto& theRow = static_cast<BROprBlkOpr&>(*prmElementE.GetPtr());
    theRow.SetOperationBlockID(GetID());
    if (!ValidateOperation(theRow))
        RethrowOwnError();
    // Without a process the row is accepted on its own check alone: there is nothing to mark, and
    // the lines are not checked again.
    if (GetProcess().IsNull())
        return;
    MarkProcessValidateMO();
    // Only lines already in memory are walked, as the list is not loaded here; the first one that
    // fails refuses the new row.
    for (const MCEnvelope<BRAPIObj>& theLineE : itsBomItemV.Elements()) {
        auto& theLine = static_cast<BRBOMItem&>(*theLineE.GetPtr());
        if (!theLine.Validate())
            ThrowErr(*theLine.GetErrObj());
    }
}

// With exactly one operation row the block takes over that operation's count point. From two rows
// on, the block keeps its own value, though itsActiveOperationID is refreshed either way.
void BROperationBlock::FollowSingleOperation()
{
    const MCEnvelope<BROprBlkOpr> theActiveE = RefreshActiveOperation(true, false);
    if (theActiveE.IsNull() || itsOperationV.Elements().size() != 1)
        return;
    const MCEnvelope<BROperation> theOperationE = BROperation::GetByID(theActiveE->GetOperationID(), GetDBConnect());
    if (theOperationE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // Reduced to yes or no, so a stored 3 arrives as 1.
    Current().CountPoint = theOperationE->Record().CountPoint != 0 ? 1 : 0;
}

void BROperationBlock::MarkProcessValidateMO()
{
    const MCEnvelope<BRProcess> theProcessE = GetProcess();
    if (!theProcessE.IsNull())
        theProcessE->SetValidateMO();
}

bool BROperationBlock::BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex)
{
    MCTRACE("BROperationBlock::BRVectorDeleteElement");
    // Setups do not count here: removing one neither marks the process nor touches the active
    // operation.
    if (prmVectorNameP != nullptr
        && (MCStrICmp(prmVectorNameP, BOM_ITEM_LIST) == 0 || MCStrICmp(prmVectorNameP, OB_OPERATION_LIST) == 0))
        MarkProcessValidateMO();
    const bool theDeleted = BRNotedRecord::BRVectorDeleteElement(prmVectorNameP, prmIndex);
    // Looked up after the removal, and without insisting on a result, because the last operation
    // row may just have gone.
    if (prmVectorNameP != nullptr
        && (MCStrICmp(prmVectorNameP, BOM_ITEM_LIST) == 0 || MCStrICmp(prmVectorNameP, OB_OPERATION_LIST) == 0))
        RefreshActiveOperation(false, false);
    return theDeleted;
}

bool BROperationBlock::BRVectorClearAll(const char* prmVectorNameP)
{
    MCTRACE("BROperationBlock::BRVectorClearAll");
    // An unknown list name is refused before the base class is asked to clear anything.
    if (FindField(prmVectorNameP, false, false) == nullptr) {
        MCDEFAULTASSERT();
        return false;
    }
    const bool theCleared = BRNotedRecord::BRVectorClearAll(prmVectorNameP);
    // An empty list has no active operation, so the ID is cleared without a lookup.
    if (MCStrICmp(prmVectorNameP, OB_OPERATION_LIST) == 0)
        itsActiveOperationID = SQLNullableLong();
    return theCleared;
}

// Fields.

bool BROperationBlock::SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP)
{
    // The comparison must come before the base call stores the new value; afterwards old and new
    // would be equal and no change would show. Once raised, the mark spares further comparisons,
    // and a null value does not raise it.
    if (!itsEvalMO && prmValueP != nullptr && ChangesEvalMO(prmEntry, prmValueP))
        itsEvalMO = true;
    return BRNotedRecord::SetBRFieldValue(prmEntry, prmValueP);
}

// The group, the route and the quantities of the block; a rejection change
// counts from the quantity tolerance on.
bool BROperationBlock::ChangesEvalMO(const BRFieldEntry& prmEntry, const void* prmValueP) const
{
    // The value arrives untyped, so each cast must match the member type behind the field name;
    // whoever changes the type of one of these fields has to change its cast too.
    const char* theNameP = prmEntry.GetName();
    const BROperationBlockStruct& theRecord = Current();
    const auto theIs = [theNameP](const char* prmFieldP) { return MCStrICmp(theNameP, prmFieldP) == 0; };
    if (theIs("IndvisOprBlkID"))
        return *static_cast<const SQLNullableLong*>(prmValueP) != theRecord.IndvisOprBlkID;
    if (theIs("AltBlockRouteID"))
        return *static_cast<const SQLNullableLong*>(prmValueP) != theRecord.AltBlockRouteID;
    // Compared exactly, unlike the reject values below: the smallest difference counts.
    if (theIs("Multiplier"))
        return *static_cast<const double*>(prmValueP) != theRecord.Multiplier;
    if (theIs("MultiplierType"))
        return *static_cast<const std::int32_t*>(prmValueP) != theRecord.MultiplierType;
    const auto theMoved = [prmValueP](double prmCurrent) {
        // If the tolerance were 0.001, going from 1.0 to 1.0005 would not count, while 1.0 to
        // 1.002 would.
        return std::fabs(MCDouble(*static_cast<const double*>(prmValueP)) - prmCurrent) >= MCDouble::GetTolerance();
    };
    if (theIs("RejectConstant"))
        return theMoved(itsRejectConstant);
    if (theIs("RejectMultiplier"))
        return theMoved(itsRejectMultiplier);
    return false;
}

MCEnvelope<BRProcess> BROperationBlock::GetProcess()
{
    MCTRACE("BROperationBlock::GetProcess");
    // A process given by SetProcess or HoldProcess wins; only without one is it read by ProcessID,
    // and then once, as the pointer is kept. The envelope in itsReadProcessE holds on to what was
    // read, and the result is null when there is neither pointer nor ID.
    if (itsProcessP == nullptr && !Current().ProcessID.IsNull()) {
        itsReadProcessE = BRProcess::GetByID(Current().ProcessID, GetDBConnect());
        itsProcessP = itsReadProcessE.GetPtr();
    }
    return MCEnvelope<BRProcess>(itsProcessP);
}

void BROperationBlock::SetProcess(BRProcess* prmProcessP)
{
    // Setting the same process again must not go further: it may be the very one held by
    // itsReadProcessE, and forgetting it first could release it.
    if (prmProcessP == itsProcessP)
        return;
    ForgetProcess(nullptr);
    // A plain pointer that does not keep the process alive; whoever set it has to call
    // ForgetProcess before the process goes.
    itsProcessP = prmProcessP;
}

// Unlike SetProcess, this keeps the envelope as well, so the process lives at least as long as the
// block holds it.
void BROperationBlock::HoldProcess(const MCEnvelope<BRProcess>& prmProcessE)
{
    itsReadProcessE = prmProcessE;
    itsProcessP = prmProcessE.GetPtr();
}

// Null forgets whichever process the block knows.
void BROperationBlock::ForgetProcess(const BRProcess* prmProcessP)
{
    // A process that is not the one known here leaves the link alone, so a late call from a former
    // process does no harm to the present one.
    if (prmProcessP != nullptr && prmProcessP != itsProcessP)
        return;
    itsProcessP = nullptr;
    itsReadProcessE = MCEnvelope<BRProcess>();
}

// Returns false on both paths; they differ in the message. A block in an indivisible group reports
// that reason, while one free to leave is told that deletion goes through the process.
bool BROperationBlock::Delete()
{
    MCTRACE("BROperationBlock::Delete");
    // Nothing is deleted here, so a block that may leave its process is
    // refused all the same; its lists stay as they are.
    {
        const BRErrorHintScope theHint(*this);
        if (!MayLeaveProcess())
            return false;
    }
    GetErrObj()->Format(MSG_DELETED_THROUGH_PROCESS);
    return false;
}

// More than a question: when the answer is yes, the three lists have been emptied. A refusal comes
// before the first change and leaves them untouched.
bool BROperationBlock::CanBeDeleted()
{
    MCTRACE("BROperationBlock::CanBeDeleted");
    const BRErrorHintScope theHint(*this);
    if (!MayLeaveProcess())
        return false;
    // The alternates hang on the lines, so they are cleared while the lines can still be reached
    // through the list.
    for (const MCEnvelope<BRAPIObj>& theLineE : itsBomItemV.Elements())
        theLineE->BRVectorClearAll(BRBOMItem::BOM_ALT_ITEM_LIST);
    BRVectorClearAll(BOM_ITEM_LIST);
    BRVectorClearAll(OB_SETUP_LIST);
    BRVectorClearAll(OB_OPERATION_LIST);
    return true;
}

bool BROperationBlock::MayLeaveProcess()
{
    // The exception is caught in the same method, so that ThrowErr can build the error while
    // callers get a plain yes or no with the reason in the error object.
    try {
        if (!Current().IndvisOprBlkID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_IN_INDIVISIBLE_GROUP);
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        return false;
    }
    return true;
}

// The alternates of the lines as the block holds them go before the lines, and
// not in client context 4: their rows name the line, not the block.
void BROperationBlock::BeforeDeleteSteps()
{
    MCTRACE("BROperationBlock::BeforeDeleteSteps");
    if (GetID().IsNull() || BRClientContext::IsZQVClient())
        return;
    const BRErrorHintScope theHint(*this);
    // Loaded first, since a block deleted without its lines in memory would otherwise leave their
    // alternates behind.
    itsBomItemV.Load(this);
    for (const MCEnvelope<BRAPIObj>& theElementE : itsBomItemV.Elements())
        MCEnvelope<BRBOMItem>(theElementE)->DeleteAllBOMAltItem();
}

void BROperationBlock::AfterDelete()
{
    MCTRACE("BROperationBlock::AfterDelete");
    if (GetNewStruct() == nullptr)
        MCASSERTTEXT("newObjP != 0");
    // The process link is dropped last, so it is still there while the base class does its part.
    BRNotedRecord::AfterDelete();
    ForgetProcess(nullptr);
}

// Hands over the active operation only; the change mark and the process link are not passed on
// here.
void BROperationBlock::CarryBeyondRecordInto(BROperationBlock& prmClone) const
{
    prmClone.itsActiveOperationID = itsActiveOperationID;
}

// Nothing in client context 4; a block without code is named by its active
// operation.
void BROperationBlock::SetErrorHint()
{
    MCTRACE("BROperationBlock::SetErrorHint()");
    if (BRClientContext::IsZQVClient())
        return;
    if (Current().Code[0] != '\0') {
        FormatErrorHint(MSG_OBJECT_TYPE, "%s", Current().Code);
        return;
    }
    const MCString theOperationCode = ActiveOperationCode();
    // With no name to show, a hint left pending from before is cleared so that it is not taken for
    // this block's.
    if (theOperationCode.Len() == 0)
        ClearPendingErrorHint();
    else
        FormatErrorHint(BROperation::MSG_OBJECT_TYPE, "%s", theOperationCode.CStr());
}

// The code of the operation active at date 0, empty when there is none or it
// cannot be read.
MCString BROperationBlock::ActiveOperationCode()
{
    // Not required to exist, since this serves hints and logs, where a missing operation is no
    // error. The lookup also replaces itsActiveOperationID with the operation of date 0.
    const MCEnvelope<BROprBlkOpr> theActiveE = itsOperationV.GetActive(0, false, false);
    itsActiveOperationID = theActiveE.IsNull() ? SQLNullableLong() : theActiveE->GetOperationID();
    if (theActiveE.IsNull())
        return MCString();
    const MCEnvelope<BROperation> theOperationE = BROperation::GetByID(itsActiveOperationID, GetDBConnect());
    return theOperationE.IsNull() ? MCString() : MCString(theOperationE->Record().Code);
}

// The operation is looked up only when the block has no code of its own, so a coded block keeps
// its itsActiveOperationID.
MCString BROperationBlock::GetDisplayCode()
{
    return Current().Code[0] != '\0' ? MCString(Current().Code) : ActiveOperationCode();
}

// Code B10, operation CUT and process P1 give "B10 | CUT | P1"; without an active operation it is
// "B10 | P1". The operation is looked up even when the block has a code, so writing to the log
// also moves itsActiveOperationID to date 0.
void BROperationBlock::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BROperationBlock::GetObjectInfoToLog");
    prmText = Current().Code;
    const MCString theOperationCode = ActiveOperationCode();
    if (theOperationCode.Len() != 0) {
        prmText += " | ";
        prmText += theOperationCode;
    }
    const MCEnvelope<BRProcess> theProcessE = GetProcess();
    if (!theProcessE.IsNull()) {
        prmText += " | ";
        prmText += theProcessE->Record().Code;
    }
}

std::function<void()> BROperationBlock::OwnerLinksRestorer()
{
    // Pointer, envelope and ProcessID are handed over together because they describe one link: the
    // pointer may rest on the envelope, and GetProcess falls back on the ID when the pointer is
    // null.
    return RestorerOf(itsProcessP, itsReadProcessE, Current().ProcessID);
}
