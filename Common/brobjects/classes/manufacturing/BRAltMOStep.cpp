#include "BRAltMOStep.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "StepNames.h"

namespace {
const auto theBRAltMOStepRegistrar = BRObjectTypeRegistrar::Of<BRAltMOStep>(BRAltMOStep::MSG_OBJECT_TYPE);
} // namespace

BRAltMOStep::BRAltMOStep()
{
    MCTRACE("BRAltMOStep::BRAltMOStep");
    InitAttributes();
}

const BRColumns<BRAltMOStep> BRAltMOStep::COLUMNS = {
    {"AltMOStepID", &BRAltMOStepStruct::AltMOStepID, "ALTMOSTEPID", IDENTITY},
    {"MOID", &BRAltMOStepStruct::MOID, "MOID", FieldNote("must exist") | References("MO")},
    {"OperationBlockID", &BRAltMOStepStruct::OperationBlockID, "OPERATIONBLOCKID",
     FieldNote("must exist if it is not null") | References("OperationBlock")},
    {"OperationID", &BRAltMOStepStruct::OperationID, "OPERATIONID", FieldNote("must exist") | References("Operation")},
    {"IndvisMOStepID", &BRAltMOStepStruct::IndvisMOStepID, "INDVISMOSTEPID",
     FieldNote("must exist if it is not null")},
    {"AltMOStepRouteID", &BRAltMOStepStruct::AltMOStepRouteID, "ALTMOSTEPROUTEID",
     MANDATORY | FieldNote("must exist")},
    {"Description", &BRAltMOStepStruct::Description, "DESCRIPTION"},
    {"Multiplier", &BRAltMOStepStruct::Multiplier, "MULTIPLIER", QTY},
    {"MultiplierType", &BRAltMOStepStruct::MultiplierType, "MULTIPLIERTYPE", VALUE_LIST},
    {"TotalQty", &BRAltMOStepStruct::TotalQty, "TOTALQTY", QTY | FieldNote("> 0")},
    {"ToProcessQty", &BRAltMOStepStruct::ToProcessQty, "TOPROCESSQTY", QTY | FieldNote(">= 0")},
    {"PlannedStartDate", &BRAltMOStepStruct::PlannedStartDate, "PLANNEDSTARTDATE"},
    {"PlannedEndDate", &BRAltMOStepStruct::PlannedEndDate, "PLANNEDENDDATE"},
    {"CreationDate", &BRAltMOStepStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRAltMOStepStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Note", &BRAltMOStep::Note, "NOTEID"},
    {"StepNumber", &BRAltMOStepStruct::StepNumber, "STEPNUMBER", FieldNote(">= 1")},
    {"MOCode", &BRAltMOStepStruct::MOCode, "MOCODE", READ_ONLY},
};

void BRAltMOStep::InitAttributes()
{
    MCTRACE("BRAltMOStep::InitAttributes");
    BRKeyedRecord::InitAttributes();
    ResetNote();
}

void BRAltMOStep::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                               bool prmNoVectors)
{
    MCTRACE("BRAltMOStep::GenericClone()");
    BRKeyedRecord::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
    if (!prmCopyAll || !prmNoVectors || prmOutE.IsNull())
        return;
    CarryNoteInto(static_cast<BRAltMOStep&>(*prmOutE.GetPtr()));
}

void BRAltMOStep::AfterPost()
{
    MCTRACE("BRAltMOStep::AfterPost");
    DeleteEmptiedNote();
}

void BRAltMOStep::SetErrorHint()
{
    MCTRACE("BRAltMOStep::SetErrorHint");
    FormatStepHint(MSG_OBJECT_TYPE, Record());
}

void BRAltMOStep::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRAltMOStep::GetObjectInfoToLog");
    prmText = StepLogText(Record());
}
