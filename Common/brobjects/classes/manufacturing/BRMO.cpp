#include "BRMO.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLSelectStatement.h"

#include <algorithm>

namespace {
const auto theBRMORegistrar = BRObjectTypeRegistrar::Of<BRMO>();
} // namespace

BRMO::BRMO()
{
    MCTRACE("BRMO::BRMO");
    InitAttributes();
}

const BRColumns<BRMO> BRMO::COLUMNS = {
    {"MOID", &BRMOStruct::MOID, "MOID", IDENTITY},
    {"ProcessID", &BRMOStruct::ProcessID, "PROCESSID", MANDATORY | References("Process")},
    {"LinkedToMOStepID", &BRMOStruct::LinkedToMOStepID, "LINKEDTOMOSTEPID", READ_ONLY | References("MOStep")},
    {"ItemID", &BRMOStruct::ItemID, "ITEMID", MANDATORY | References("Item")},
    {"UOMID", &BRMOStruct::UOMID, "UOMID", References("UOM")},
    {"COLineItemID", &BRMOStruct::COLineItemID, "COLINEITEMID", READ_ONLY | References("COLineItem")},
    {"Code", &BRMOStruct::Code, "CODE", Default("CONSTRUCTED WITH MOID")},
    {"Description", &BRMOStruct::Description, "DESCRIPTION"},
    {"ConvertUOM", &BRMO::itsConvertUOM, NO_COLUMN, Default(-1)},
    {"MulQtyUOM", &BRMOStruct::MulQtyUOM, "MULQTYUOM", QTY | READ_ONLY | Default(1.0)},
    {"ToProcessQty", &BRMOStruct::ToProcessQty, "TOPROCESSQTY", QTY | MANDATORY | FieldNote("> 0.0")},
    {"ProcessedQty", &BRMOStruct::ProcessedQty, "PROCESSEDQTY", QTY | READ_ONLY},
    {"InProcessQty", &BRMOStruct::InProcessQty, "INPROCESSQTY", QTY | READ_ONLY},
    {"InitialDate", &BRMOStruct::InitialDate, "INITIALDATE", READ_ONLY},
    {"PlannedStartDate", &BRMOStruct::PlannedStartDate, "PLANNEDSTARTDATE"},
    {"PlannedEndDate", &BRMOStruct::PlannedEndDate, "PLANNEDENDDATE"},
    {"SchStartDate", &BRMOStruct::SchStartDate, "SCHSTARTDATE", READ_ONLY},
    {"SchEndDate", &BRMOStruct::SchEndDate, "SCHENDDATE", READ_ONLY},
    {"StatusDate", &BRMOStruct::StatusDate, "STATUSDATE"},
    // Read-only by its note: the MO's rules set it.
    {"MOStatus", &BRMOStruct::MOStatus, "MOSTATUS", VALUE_LIST | FieldNote("READ ONLY FIELD")},
    {"Priority", &BRMOStruct::Priority, "PRIORITY"},
    {"CreatedByRcm", &BRMOStruct::CreatedByRcm, "CREATEDBYRCM", BOOL | READ_ONLY},
    {"ModifiableByRcm", &BRMOStruct::ModifiableByRcm, "MODIFIABLEBYRCM", BOOL},
    {"CreationDate", &BRMOStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRMOStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Note", &BRMO::itsNote, "NOTEID"},
    {"TotalQty", &BRMOStruct::TotalQty, "TOTALQTY", QTY | READ_ONLY},
    {"MinLevelRelatedQty", &BRMOStruct::MinLevelRelatedQty, "MINLEVELRELATEDQTY", QTY | READ_ONLY},
    {"AltMOStepGroupList", &BRMO::itsAltMOStepGroupList, NO_COLUMN, ElementsOf("AltMOStepGroup")},
    {"AltMOStepRouteList", &BRMO::itsAltMOStepRouteList, NO_COLUMN, ElementsOf("AltMOStepRoute")},
};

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

// What is still to make never falls below nothing.
void BRMO::CountToProcess(double prmQty)
{
    itsQtyUpdateOrigin = QTY_COUNTED;
    Record().ToProcessQty = MCDouble(std::max(0.0, prmQty));
}

void BRMO::CountProcessed(double prmChange)
{
    itsQtyUpdateOrigin = QTY_COUNTED;
    Record().ProcessedQty = MCDouble(Record().ProcessedQty + prmChange);
    if (MCDouble::IsLess(Record().ProcessedQty, 0.0))
        MCASSERTTEXT("theMOP->GetProcessedQty() >= 0.0");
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
