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
const auto theBRProcessRegistrar = BRObjectTypeRegistrar::Of<BRProcess>();
} // namespace

BRProcess::BRProcess()
{
    MCTRACE("BRProcess::BRProcess");
    InitAttributes();
}

const BRColumns<BRProcess> BRProcess::COLUMNS = {
    {"ProcessID", &BRProcessStruct::ProcessID, "PROCESSID", IDENTITY},
    {"Code", &BRProcessStruct::Code, "CODE", MANDATORY},
    {"Description", &BRProcessStruct::Description, "DESCRIPTION"},
    {"OprCount", &BRProcessStruct::OprCount, "OPRCOUNT", READ_ONLY},
    {"AspectRatio", &BRProcessStruct::AspectRatio, "ASPECTRATIO", Default(100) | FieldNote("> 0 AND <= 100")},
    {"Validated", &BRProcessStruct::Validated, "VALIDATED", BOOL | READ_ONLY},
    {"CreationDate", &BRProcessStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRProcessStruct::ModificationDate, "MODIFICATIONDATE"},
    {"UserInfo", &BRProcessStruct::UserInfo, "USERINFO"},
    {"Note", &BRProcess::Note, "NOTEID"},
    {"MaximumQty", &BRProcessStruct::MaximumQty, "MAXIMUMQTY", QTY | FieldNote("> MinimumQty")},
    {"MinimumQty", &BRProcessStruct::MinimumQty, "MINIMUMQTY", QTY | Default(1.0)},
    {"DefaultRange", &BRProcessStruct::DefaultRange, "DEFAULTRANGE", BOOL},
    {"ItemID", &BRProcessStruct::ItemID, "ITEMID", MANDATORY | References("Item")},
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
    {"OperationBlockList", &BRProcess::opBlockV, NO_COLUMN},
    {"OBPredSuccList", &BRProcess::itsOBPredSuccList, NO_COLUMN, ElementsOf("OprBlkSuccPred")},
    {"IndivisibleList", &BRProcess::itsIndivisibleList, NO_COLUMN, ElementsOf("IndvisOprBlk")},
    {"AltBlockGroupList", &BRProcess::itsAltBlockGroupList, NO_COLUMN, ElementsOf("AltBlockGroup")},
    // No storage: the process answers with its complete list of blocks.
    {"InternalOBList", VECTOR | READ_ONLY | ElementsOf(BROperationBlock::OBJECT_NAME)},
};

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
