#include "BRMO.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "SQLSelectStatement.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(BRMO::OBJECT_NAME, &BRMO::Create, BRMO::TABLE_NAME, BRMO::MSG_OBJECT_TYPE,
                                         0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "MOID", .itsColumn = "M_MO.MOID", .itsFlags = BRFieldEntry::IDENTITY,
     .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "ProcessID", .itsColumn = "M_MO.PROCESSID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "Process"},
    {.itsType = BRField::BR_ID, .itsName = "LinkedToMOStepID", .itsColumn = "M_MO.LINKEDTOMOSTEPID",
     .itsFlags = BRFieldEntry::READ_ONLY, .itsIntDefault = -1, .itsForeignType = "MOStep"},
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_MO.ITEMID", .itsFlags = BRFieldEntry::MANDATORY,
     .itsIntDefault = -1, .itsForeignType = "Item"},
    {.itsType = BRField::BR_ID, .itsName = "UOMID", .itsColumn = "M_MO.UOMID", .itsIntDefault = -1,
     .itsForeignType = "UOM"},
    {.itsType = BRField::BR_ID, .itsName = "COLineItemID", .itsColumn = "M_MO.COLINEITEMID",
     .itsFlags = BRFieldEntry::READ_ONLY, .itsIntDefault = -1, .itsForeignType = "COLineItem"},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "M_MO.CODE", .itsLength = 251,
     .itsTextDefault = "CONSTRUCTED WITH MOID"},
    {.itsType = BRField::BR_STRING, .itsName = "Description", .itsColumn = "M_MO.DESCRIPTION", .itsLength = 251},
    {.itsType = BRField::BR_INT, .itsName = "ConvertUOM", .itsIntDefault = -1},
    {.itsType = BRField::BR_QTY, .itsName = "MulQtyUOM", .itsColumn = "M_MO.MULQTYUOM",
     .itsFlags = BRFieldEntry::READ_ONLY, .itsDoubleDefault = 1.0},
    {.itsType = BRField::BR_QTY, .itsName = "ToProcessQty", .itsColumn = "M_MO.TOPROCESSQTY",
     .itsFlags = BRFieldEntry::MANDATORY, .itsNote = "> 0.0"},
    {.itsType = BRField::BR_QTY, .itsName = "ProcessedQty", .itsColumn = "M_MO.PROCESSEDQTY",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_QTY, .itsName = "InProcessQty", .itsColumn = "M_MO.INPROCESSQTY",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "InitialDate", .itsColumn = "M_MO.INITIALDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "PlannedStartDate", .itsColumn = "M_MO.PLANNEDSTARTDATE"},
    {.itsType = BRField::BR_DATETIME, .itsName = "PlannedEndDate", .itsColumn = "M_MO.PLANNEDENDDATE"},
    {.itsType = BRField::BR_DATETIME, .itsName = "SchStartDate", .itsColumn = "M_MO.SCHSTARTDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "SchEndDate", .itsColumn = "M_MO.SCHENDDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "StatusDate", .itsColumn = "M_MO.STATUSDATE"},
    // Read-only by its note: the MO's rules set it.
    {.itsType = BRField::BR_INT, .itsName = "MOStatus", .itsColumn = "M_MO.MOSTATUS",
     .itsFlags = BRFieldEntry::VALUE_LIST, .itsNote = "READ ONLY FIELD"},
    {.itsType = BRField::BR_INT, .itsName = "Priority", .itsColumn = "M_MO.PRIORITY"},
    {.itsType = BRField::BR_BOOL, .itsName = "CreatedByRcm", .itsColumn = "M_MO.CREATEDBYRCM",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_BOOL, .itsName = "ModifiableByRcm", .itsColumn = "M_MO.MODIFIABLEBYRCM"},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_MO.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_MO.MODIFICATIONDATE"},
    {.itsType = BRField::BR_MEMO, .itsName = "Note", .itsColumn = "M_MO.NOTEID", .itsIntDefault = -1},
    {.itsType = BRField::BR_QTY, .itsName = "TotalQty", .itsColumn = "M_MO.TOTALQTY",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_QTY, .itsName = "MinLevelRelatedQty", .itsColumn = "M_MO.MINLEVELRELATEDQTY",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_VECTOR, .itsName = "AltMOStepGroupList", .itsElementType = "AltMOStepGroup"},
    {.itsType = BRField::BR_VECTOR, .itsName = "AltMOStepRouteList", .itsElementType = "AltMOStepRoute"},
};
} // namespace

BRMO::BRMO()
{
    MCTRACE("BRMO::BRMO");
    InitAttributes();
}

void BRMO::BuildFieldMap(BRFieldMap& prmMap)
{
    BRMOStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.MOID,
                 &theRecord.ProcessID,
                 &theRecord.LinkedToMOStepID,
                 &theRecord.ItemID,
                 &theRecord.UOMID,
                 &theRecord.COLineItemID,
                 theRecord.Code,
                 theRecord.Description,
                 &itsConvertUOM,
                 &theRecord.MulQtyUOM,
                 &theRecord.ToProcessQty,
                 &theRecord.ProcessedQty,
                 &theRecord.InProcessQty,
                 &theRecord.InitialDate,
                 &theRecord.PlannedStartDate,
                 &theRecord.PlannedEndDate,
                 &theRecord.SchStartDate,
                 &theRecord.SchEndDate,
                 &theRecord.StatusDate,
                 &theRecord.MOStatus,
                 &theRecord.Priority,
                 &theRecord.CreatedByRcm,
                 &theRecord.ModifiableByRcm,
                 &theRecord.CreationDate,
                 &theRecord.ModificationDate,
                 &itsNote,
                 &theRecord.TotalQty,
                 &theRecord.MinLevelRelatedQty,
                 &itsAltMOStepGroupList,
                 &itsAltMOStepRouteList});
}

void BRMO::InitAttributes()
{
    MCTRACE("BRMO::InitAttributes");
    BRCodedRecord::InitAttributes();
    itsNote = BRMemo();
    itsConvertUOM = -1;
    for (BRVectorMgrByName* theListP : {&itsAltMOStepGroupList, &itsAltMOStepRouteList}) {
        theListP->ResetChanges(true);
        theListP->SetLoaded(false);
    }
}

void BRMO::PrepareForLoad(SQLSelectStatement* prmStatementP)
{
    MCTRACE("BRMO::PrepareForLoad");
    if (prmStatementP == nullptr) {
        MCASSERTTEXT("prmLoadStmtP != 0");
        return;
    }
    BRCodedRecord::PrepareForLoad(prmStatementP);
    prmStatementP->BindNullableLong("M_MO.NOTEID", &loadRecord.NoteID);
}

void BRMO::AfterReload()
{
    itsNote.SetNoteID(Record().NoteID);
}
