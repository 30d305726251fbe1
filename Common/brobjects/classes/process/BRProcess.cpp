#include "BRProcess.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"

#include <cmath>

namespace {
const BRObjectTypeRegistrar theRegistrar(BRProcess::OBJECT_NAME, &BRProcess::Create, BRProcess::TABLE_NAME,
                                         BRProcess::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "ProcessID", .itsColumn = "M_PROCESS.PROCESSID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "M_PROCESS.CODE",
     .itsFlags = BRFieldEntry::MANDATORY, .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "Description", .itsColumn = "M_PROCESS.DESCRIPTION", .itsLength = 251},
    {.itsType = BRField::BR_INT, .itsName = "OprCount", .itsColumn = "M_PROCESS.OPRCOUNT",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_INT, .itsName = "AspectRatio", .itsColumn = "M_PROCESS.ASPECTRATIO", .itsIntDefault = 100,
     .itsNote = "> 0 AND <= 100"},
    {.itsType = BRField::BR_BOOL, .itsName = "Validated", .itsColumn = "M_PROCESS.VALIDATED",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_PROCESS.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_PROCESS.MODIFICATIONDATE"},
    {.itsType = BRField::BR_STRING, .itsName = "UserInfo", .itsColumn = "M_PROCESS.USERINFO", .itsLength = 251},
    {.itsType = BRField::BR_MEMO, .itsName = "Note", .itsColumn = "M_PROCESS.NOTEID", .itsIntDefault = -1},
    {.itsType = BRField::BR_QTY, .itsName = "MaximumQty", .itsColumn = "M_PROCESS.MAXIMUMQTY",
     .itsNote = "> MinimumQty"},
    {.itsType = BRField::BR_QTY, .itsName = "MinimumQty", .itsColumn = "M_PROCESS.MINIMUMQTY",
     .itsDoubleDefault = 1.0},
    {.itsType = BRField::BR_BOOL, .itsName = "DefaultRange", .itsColumn = "M_PROCESS.DEFAULTRANGE"},
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_PROCESS.ITEMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "Item"},
    {.itsType = BRField::BR_BOOL, .itsName = "ValidateRouting", .itsIntDefault = 1},
    {.itsType = BRField::BR_BOOL, .itsName = "ValidateMO", .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_BOOL, .itsName = "ValidateOnLine", .itsIntDefault = 1},
    {.itsType = BRField::BR_BOOL, .itsName = "ApplyToDo", .itsIntDefault = 1},
    {.itsType = BRField::BR_BOOL, .itsName = "ApplyInProcess"},
    {.itsType = BRField::BR_DATE, .itsName = "DateToDo"},
    {.itsType = BRField::BR_BOOL, .itsName = "KeepOldProcess", .itsIntDefault = 1},
    {.itsType = BRField::BR_STRING, .itsName = "NewCode", .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "OldCode", .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "NewDescription", .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "OldDescription", .itsLength = 251},
    {.itsType = BRField::BR_VECTOR, .itsName = "OperationBlockList", .itsElementType = BROperationBlock::OBJECT_NAME},
    {.itsType = BRField::BR_VECTOR, .itsName = "OBPredSuccList", .itsElementType = "OprBlkSuccPred"},
    {.itsType = BRField::BR_VECTOR, .itsName = "IndivisibleList", .itsElementType = "IndvisOprBlk"},
    {.itsType = BRField::BR_VECTOR, .itsName = "AltBlockGroupList", .itsElementType = "AltBlockGroup"},
    // No storage: the process answers with its complete list of blocks.
    {.itsType = BRField::BR_VECTOR, .itsName = "InternalOBList", .itsFlags = BRFieldEntry::READ_ONLY,
     .itsElementType = BROperationBlock::OBJECT_NAME},
};
} // namespace

BRProcess::BRProcess()
{
    MCTRACE("BRProcess::BRProcess");
    InitAttributes();
}

void BRProcess::BuildFieldMap(BRFieldMap& prmMap)
{
    BRProcessStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.ProcessID, theRecord.Code, theRecord.Description, &theRecord.OprCount,
                 &theRecord.AspectRatio, &theRecord.Validated, &theRecord.CreationDate, &theRecord.ModificationDate,
                 theRecord.UserInfo, &Note(), &theRecord.MaximumQty, &theRecord.MinimumQty, &theRecord.DefaultRange,
                 &theRecord.ItemID, &itsValidateRouting, &itsValidateMO, &itsValidateOnLine, &itsApplyToDo,
                 &itsApplyInProcess, &itsDateToDo, &itsKeepOldProcess, itsNewCode, itsOldCode, itsNewDescription,
                 itsOldDescription, &opBlockV, &itsOBPredSuccList, &itsIndivisibleList, &itsAltBlockGroupList,
                 nullptr});
}

// A new process starts with ValidateOnLine and ApplyToDo off, although
// clients read TRUE as their defaults. DateToDo and the note keep their values.
void BRProcess::InitAttributes()
{
    MCTRACE("BRProcess::InitAttributes");
    BRCodedRecord::InitAttributes();
    BRProcessStruct& theRecord = Record();
    theRecord.AspectRatio = 100;
    MCStrNCopy(theRecord.UserInfo, GetLoginUserName(), sizeof(theRecord.UserInfo) - 1);
    theRecord.MinimumQty = MCDouble(1.0);
    theRecord.MaximumQty = MCDouble(0.0);
    itsValidateMO = 0;
    itsApplyToDo = 0;
    itsApplyInProcess = 0;
    itsKeepOldProcess = 1;
    itsValidateOnLine = 0;
    itsNewCode[0] = '\0';
    itsOldCode[0] = '\0';
    itsNewDescription[0] = '\0';
    itsOldDescription[0] = '\0';
    itsValidateRouting = 1;
}

void BRProcess::OnException()
{
    MCTRACE("BRProcess::OnException");
    Record().OprCount = 0;
    Record().Validated = 0;
    if (auto* theSavedP = static_cast<BRProcessStruct*>(GetOldStruct())) {
        theSavedP->OprCount = 0;
        theSavedP->Validated = 0;
    }
}

bool BRProcess::IsInRange(double prmQty) const
{
    const double theTolerance = MCDouble::GetTolerance();
    const BRProcessStruct& theRecord = Record();
    const bool theAboveMinimum = theRecord.MinimumQty - prmQty < theTolerance;
    const bool theBelowMaximum =
        prmQty - theRecord.MaximumQty < theTolerance || std::fabs(theRecord.MaximumQty) < theTolerance;
    return theAboveMinimum && theBelowMaximum;
}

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
    BRIterator<BRMO> theMOs(GetDBConnect());
    theMOs.itsCondition = DBCondition("M_MO.PROCESSID");
    theMOs.itsCondition.EqualID(GetID());
    return theMOs.Next();
}

void BRProcess::BeforeDelete()
{
    MCTRACE("BRProcess::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    DeleteOperationBlocks();
    ReplaceAsItemsDefault();
}

// Every block of the process, members of groups and routes included; each
// takes its BOM lines and their alternates with it.
void BRProcess::DeleteOperationBlocks()
{
    DeleteChildren<BROperationBlock>(*this, "M_OPERATIONBLOCK.PROCESSID", BRCascade::INTERNAL);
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
