#include "BROperationBlock.h"

#include "BRClientContext.h"
#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRProcess.h"
#include "MCOREdebug.h"
#include "SQLSelectStatement.h"

#include "MCOREstring.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(BROperationBlock::OBJECT_NAME, &BROperationBlock::Create,
                                         BROperationBlock::TABLE_NAME, BROperationBlock::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

constexpr char INTERFACE_PATCH[] = "Interface Patch";

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "OperationBlockID", .itsColumn = "M_OPERATIONBLOCK.OPERATIONBLOCKID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "IndvisOprBlkID", .itsColumn = "M_OPERATIONBLOCK.INDVISOPRBLKID",
     .itsFlags = BRFieldEntry::READ_ONLY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "AltBlockRouteID", .itsColumn = "M_OPERATIONBLOCK.ALTBLOCKROUTEID",
     .itsFlags = BRFieldEntry::READ_ONLY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "ParentOprBlockID", .itsColumn = "M_OPERATIONBLOCK.PARENTOPRBLOCKID",
     .itsIntDefault = -1},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "M_OPERATIONBLOCK.CODE", .itsLength = 251,
     .itsNote = "Mandatory if OperationID is not specified. Must be unique within a process."},
    {.itsType = BRField::BR_QTY, .itsName = "Multiplier", .itsColumn = "M_OPERATIONBLOCK.MULTIPLIER", .itsNote = "> 0"},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_OPERATIONBLOCK.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_OPERATIONBLOCK.MODIFICATIONDATE"},
    {.itsType = BRField::BR_MEMO, .itsName = "Note", .itsColumn = "M_OPERATIONBLOCK.NOTEID", .itsIntDefault = -1},
    {.itsType = BRField::BR_INT, .itsName = "XPos", .itsColumn = "M_OPERATIONBLOCK.XPOS"},
    {.itsType = BRField::BR_INT, .itsName = "YPos", .itsColumn = "M_OPERATIONBLOCK.YPOS"},
    {.itsType = BRField::BR_INT, .itsName = "MultiplierType", .itsColumn = "M_OPERATIONBLOCK.MULTIPLIERTYPE",
     .itsFlags = BRFieldEntry::VALUE_LIST, .itsIntDefault = -1},
    {.itsType = BRField::BR_BOOL, .itsName = "DuplicateOpr", .itsColumn = "M_OPERATIONBLOCK.DUPLICATEOPR",
     .itsFlags = BRFieldEntry::VALUE_LIST},
    {.itsType = BRField::BR_BOOL, .itsName = "CountPoint", .itsColumn = "M_OPERATIONBLOCK.COUNTPOINT",
     .itsFlags = BRFieldEntry::VALUE_LIST},
    {.itsType = BRField::BR_ID, .itsName = "ProcessID", .itsColumn = "M_OPERATIONBLOCK.PROCESSID",
     .itsFlags = BRFieldEntry::READ_ONLY, .itsIntDefault = -1, .itsForeignType = "Process"},
    {.itsType = BRField::BR_VECTOR, .itsName = BROperationBlock::BOM_ITEM_LIST, .itsElementType = "BOMItem"},
    {.itsType = BRField::BR_VECTOR, .itsName = "OBSetupList", .itsElementType = "OprBlkSetup"},
    {.itsType = BRField::BR_VECTOR, .itsName = "OBOperationList", .itsElementType = "OprBlkOpr"},
    {.itsType = BRField::BR_ID, .itsName = "ActiveOperationID", .itsFlags = BRFieldEntry::READ_ONLY,
     .itsIntDefault = -1},
    {.itsType = BRField::BR_BOOL, .itsName = "TaskMacroAssigned", .itsFlags = BRFieldEntry::VALUE_LIST},
    {.itsType = BRField::BR_ID, .itsName = "OperationID", .itsIntDefault = -1, .itsNote = INTERFACE_PATCH},
    {.itsType = BRField::BR_QTY, .itsName = "RejectMultiplier", .itsDoubleDefault = 1.0, .itsNote = INTERFACE_PATCH},
    {.itsType = BRField::BR_QTY, .itsName = "RejectConstant", .itsNote = INTERFACE_PATCH},
    {.itsType = BRField::BR_BOOL, .itsName = "UseOprRejects", .itsFlags = BRFieldEntry::VALUE_LIST,
     .itsIntDefault = 1, .itsNote = INTERFACE_PATCH},
};
} // namespace

BROperationBlock::BROperationBlock()
{
    MCTRACE("BROperationBlock::BROperationBlock");
    InitAttributes();
}

BROperationBlock::~BROperationBlock()
{
    ForgetLinesOwner();
}

void BROperationBlock::BuildFieldMap(BRFieldMap& prmMap)
{
    BROperationBlockStruct& theRecord = Current();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.OperationBlockID, &theRecord.IndvisOprBlkID, &theRecord.AltBlockRouteID,
                 &theRecord.ParentOprBlockID, theRecord.Code, &theRecord.Multiplier, &theRecord.CreationDate,
                 &theRecord.ModificationDate, &Note(), &theRecord.XPos, &theRecord.YPos, &theRecord.MultiplierType,
                 &theRecord.DuplicateOpr, &theRecord.CountPoint, &theRecord.ProcessID, &itsBomItemV, &itsSetupV,
                 &itsOperationV, &itsActiveOperationID, &itsTaskMacroAssigned, &itsOperationID,
                 &itsRejectMultiplier, &itsRejectConstant, &itsUseOprRejects});
}

// ParentOprBlockID and the note keep their values; so do the single
// operation's fields, which only a client sets.
void BROperationBlock::InitAttributes()
{
    MCTRACE("BROperationBlock::InitAttributes");
    BROperationBlockStruct& theRecord = Current();
    const SQLNullableLong theParentID = theRecord.ParentOprBlockID;
    BRRecordTemplate::InitAttributes();
    theRecord.ParentOprBlockID = theParentID;
    theRecord.MultiplierType = -1;
    itsTaskMacroAssigned = 0;
}

void BROperationBlock::ResetAttributes()
{
    itsProcessE = MCEnvelope<BRProcess>();
}

void BROperationBlock::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BROperationBlock::OnReadVector");
    if (GetID().IsNull())
        return;
    // The field map names its vectors in upper case.
    if (MCStrICmp(prmVectorNameP, BOM_ITEM_LIST) == 0)
        LoadBOMItems();
}

void BROperationBlock::LoadBOMItems()
{
    BRIterator<BRBOMItem> theLines(GetDBConnect());
    theLines.itsCondition = DBCondition("M_BOMITEM.OPERATIONBLOCKID");
    theLines.itsCondition.EqualID(GetID());
    while (theLines.Next()) {
        const MCEnvelope<BRBOMItem> theLineE = *theLines;
        theLineE->SetOperationBlock(this);
        itsBomItemV.AppendLoadedElement(theLineE);
    }
}

// A line that outlives its block, held or removed, no longer names it as its owner.
void BROperationBlock::ForgetLinesOwner()
{
    for (const auto* theListP : {&itsBomItemV.Elements(), &itsBomItemV.GetDeletedElements()}) {
        for (const MCEnvelope<BRAPIObj>& theElementE : *theListP) {
            const MCEnvelope<BRBOMItem> theLineE(theElementE);
            if (!theLineE.IsNull() && theLineE->GetOwnerBlock() == this)
                theLineE->SetOperationBlock(nullptr);
        }
    }
}

MCEnvelope<BRProcess> BROperationBlock::GetProcess()
{
    MCTRACE("BROperationBlock::GetProcess");
    if (itsProcessE.IsNull() && !Current().ProcessID.IsNull())
        itsProcessE = BRProcess::GetByID(Current().ProcessID, GetDBConnect());
    return itsProcessE;
}

bool BROperationBlock::Delete()
{
    MCTRACE("BROperationBlock::Delete");
    return CanBeDeleted();
}

bool BROperationBlock::CanBeDeleted()
{
    MCTRACE("BROperationBlock::CanBeDeleted");
    const BRErrorHintScope theHint(*this);
    try {
        if (!Current().IndvisOprBlkID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_IN_INDIVISIBLE_GROUP);
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        return false;
    }
    for (const MCEnvelope<BRAPIObj>& theLineE : itsBomItemV.Elements())
        theLineE->BRVectorClearAll(BRBOMItem::BOM_ALT_ITEM_LIST);
    BRVectorClearAll(BOM_ITEM_LIST);
    BRVectorClearAll("OBSetupList");
    BRVectorClearAll("OBOperationList");
    return true;
}

void BROperationBlock::BeforeDelete()
{
    MCTRACE("BROperationBlock::BeforeDelete");
    if (GetID().IsNull())
        return;
    const BRErrorHintScope theHint(*this);
    if (!BRClientContext::IsZQVClient()) {
        itsBomItemV.Load(this);
        for (const MCEnvelope<BRAPIObj>& theElementE : itsBomItemV.Elements())
            MCEnvelope<BRBOMItem>(theElementE)->DeleteAllBOMAltItem();
    }
    DeleteChildren<BRBOMItem>(*this, "M_BOMITEM.OPERATIONBLOCKID", BRCascade::EXTERNAL);
}

void BROperationBlock::AfterDelete()
{
    MCTRACE("BROperationBlock::AfterDelete");
    if (GetNewStruct() == nullptr)
        MCASSERTTEXT("newObjP != 0");
    BRNotedRecord::AfterDelete();
    itsProcessE = MCEnvelope<BRProcess>();
}

// Nothing in client context 4; a block without code leaves the hint empty.
void BROperationBlock::SetErrorHint()
{
    MCTRACE("BROperationBlock::SetErrorHint()");
    if (Current().Code[0] != '\0')
        FormatErrorHint(MSG_OBJECT_TYPE, "%s", Current().Code);
    else
        ClearPendingErrorHint();
}

void BROperationBlock::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BROperationBlock::GetObjectInfoToLog");
    prmText = Current().Code;
    const MCEnvelope<BRProcess> theProcessE = GetProcess();
    if (!theProcessE.IsNull()) {
        prmText += " | ";
        prmText += theProcessE->Record().Code;
    }
}
