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
const auto theBROperationBlockRegistrar = BRObjectTypeRegistrar::Of<BROperationBlock>();

constexpr char INTERFACE_PATCH[] = "Interface Patch";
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

const BRColumns<BROperationBlock> BROperationBlock::COLUMNS = {
    {"OperationBlockID", &BROperationBlockStruct::OperationBlockID, "OPERATIONBLOCKID", IDENTITY},
    {"IndvisOprBlkID", &BROperationBlockStruct::IndvisOprBlkID, "INDVISOPRBLKID", READ_ONLY},
    {"AltBlockRouteID", &BROperationBlockStruct::AltBlockRouteID, "ALTBLOCKROUTEID", READ_ONLY},
    {"ParentOprBlockID", &BROperationBlockStruct::ParentOprBlockID, "PARENTOPRBLOCKID"},
    {"Code", &BROperationBlockStruct::Code, "CODE",
     FieldNote("Mandatory if OperationID is not specified. Must be unique within a process.")},
    {"Multiplier", &BROperationBlockStruct::Multiplier, "MULTIPLIER", QTY | FieldNote("> 0")},
    {"CreationDate", &BROperationBlockStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BROperationBlockStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Note", &BROperationBlock::Note, "NOTEID"},
    {"XPos", &BROperationBlockStruct::XPos, "XPOS"},
    {"YPos", &BROperationBlockStruct::YPos, "YPOS"},
    {"MultiplierType", &BROperationBlockStruct::MultiplierType, "MULTIPLIERTYPE", VALUE_LIST | Default(-1)},
    {"DuplicateOpr", &BROperationBlockStruct::DuplicateOpr, "DUPLICATEOPR", BOOL | VALUE_LIST},
    {"CountPoint", &BROperationBlockStruct::CountPoint, "COUNTPOINT", BOOL | VALUE_LIST},
    {"ProcessID", &BROperationBlockStruct::ProcessID, "PROCESSID", READ_ONLY | References("Process")},
    {BROperationBlock::BOM_ITEM_LIST, &BROperationBlock::itsBomItemV, NO_COLUMN},
    {"OBSetupList", &BROperationBlock::itsSetupV, NO_COLUMN, ElementsOf("OprBlkSetup")},
    {"OBOperationList", &BROperationBlock::itsOperationV, NO_COLUMN, ElementsOf("OprBlkOpr")},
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
