/*
 * Validates, stores and deletes the alternative steps of an MO. There are two layers of rules: the
 * external checks limit what a client may change or delete, while the internal ones test that
 * references exist and numbers are in range. Checks run in a fixed order and the first failure is
 * thrown, so the order decides which message is seen. Before a step is deleted, the MO steps that
 * name it are posted without that reference.
 */
#include "BRAltMOStep.h"

#include "BRAltMOStepRoute.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BRObjectTypeRegistrar.h"
#include "BRProcess.h"
#include "HeldObject.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "StepNames.h"

#include <cstring>
#include <vector>

namespace {
const auto theBRAltMOStepRegistrar = BRObjectTypeRegistrar::Of<BRAltMOStep>(BRAltMOStep::MSG_OBJECT_TYPE);
} // namespace

BRAltMOStep::BRAltMOStep()
{
    MCTRACE("BRAltMOStep::BRAltMOStep");
    InitAttributes();
}

const BRColumns<BRAltMOStep> BRAltMOStep::COLUMNS = {
    {"AltMOStepID", &BRAltMOStepStruct::AltMOStepID, IDENTITY},
    {"MOID", &BRAltMOStepStruct::MOID, FieldNote("must exist") | References("MO")},
    {"OperationBlockID", &BRAltMOStepStruct::OperationBlockID,
     FieldNote("must exist if it is not null") | References("OperationBlock")},
    {"OperationID", &BRAltMOStepStruct::OperationID, FieldNote("must exist") | References("Operation")},
    {"IndvisMOStepID", &BRAltMOStepStruct::IndvisMOStepID,
     FieldNote("must exist if it is not null")},
    {"AltMOStepRouteID", &BRAltMOStepStruct::AltMOStepRouteID,
     MANDATORY | FieldNote("must exist") | KeyTo("AltMOStepRoute")},
    {"Description", &BRAltMOStepStruct::Description},
    {"Multiplier", &BRAltMOStepStruct::Multiplier, QTY},
    {"MultiplierType", &BRAltMOStepStruct::MultiplierType, VALUE_LIST},
    {"TotalQty", &BRAltMOStepStruct::TotalQty, QTY | FieldNote("> 0")},
    {"ToProcessQty", &BRAltMOStepStruct::ToProcessQty, QTY | FieldNote(">= 0")},
    {"PlannedStartDate", &BRAltMOStepStruct::PlannedStartDate},
    {"PlannedEndDate", &BRAltMOStepStruct::PlannedEndDate},
    {"CreationDate", &BRAltMOStepStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRAltMOStepStruct::ModificationDate},
    {"Note", &BRAltMOStep::Note, "NOTEID"},
    {"StepNumber", &BRAltMOStepStruct::StepNumber, FieldNote(">= 1")},
    {"MOCode", &BRAltMOStepStruct::MOCode, READ_ONLY},
};

void BRAltMOStep::InitAttributes()
{
    MCTRACE("BRAltMOStep::InitAttributes");
    BRKeyedRecord::InitAttributes();
    // The note is a member of the object and not of the record struct, so resetting the record
    // does not reach it.
    ResetNote();
}

void BRAltMOStep::ExternalPostValidation()
{
    MCTRACE("BRAltMOStep::ExternalPostValidation");
    const BRAltMOStepStruct* theSavedP = Saved();
    // A new step has no saved record to compare with, so all its fields may still be set.
    if (theSavedP == nullptr)
        return;
    RefuseChangedID();
    RefuseChangedFields(*theSavedP);
}

// In the order of the rules; the planned dates, the modification date and
// the note are not compared.
void BRAltMOStep::RefuseChangedFields(const BRAltMOStepStruct& prmSaved)
{
    const BRAltMOStepStruct& theRecord = Record();
    // Throws at the first changed field, so later ones go unreported: if TotalQty goes from 10 to
    // 12 and StepNumber from 1 to 2, only MSG_TOTAL_QTY_CHANGED is raised.
    const auto theRefuse = [this](bool prmChanged, int prmMessage) {
        if (prmChanged)
            ThrowErr(BRErrObj::RULE_VIOLATION, prmMessage);
    };
    theRefuse(!(prmSaved.MOID == theRecord.MOID), MSG_MO_CHANGED);
    theRefuse(!(prmSaved.OperationBlockID == theRecord.OperationBlockID), MSG_BLOCK_CHANGED);
    theRefuse(!(prmSaved.IndvisMOStepID == theRecord.IndvisMOStepID), MSG_SET_CHANGED);
    theRefuse(!(prmSaved.AltMOStepRouteID == theRecord.AltMOStepRouteID), MSG_ROUTE_CHANGED);
    theRefuse(!(prmSaved.OperationID == theRecord.OperationID), MSG_OPERATION_CHANGED);
    // Multiplier and quantities are compared through MCDouble, so that a mere rounding difference
    // does not count as a change.
    theRefuse(!MCDouble::IsEqual(prmSaved.Multiplier, theRecord.Multiplier), MSG_MULTIPLIER_CHANGED);
    theRefuse(prmSaved.MultiplierType != theRecord.MultiplierType, MSG_MULTIPLIER_TYPE_CHANGED);
    theRefuse(!MCDouble::IsEqual(prmSaved.TotalQty, theRecord.TotalQty), MSG_TOTAL_QTY_CHANGED);
    theRefuse(!MCDouble::IsEqual(prmSaved.ToProcessQty, theRecord.ToProcessQty), MSG_TO_PROCESS_QTY_CHANGED);
    theRefuse(std::strcmp(prmSaved.Description, theRecord.Description) != 0, MSG_DESCRIPTION_CHANGED);
    theRefuse(prmSaved.StepNumber != theRecord.StepNumber, MSG_STEP_NUMBER_CHANGED);
    theRefuse(std::strcmp(prmSaved.MOCode, theRecord.MOCode) != 0, MSG_MO_CODE_CHANGED);
}

void BRAltMOStep::InternalPostValidation()
{
    MCTRACE("BRAltMOStep::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRAltMOStepStruct& theRecord = Record();
    // A null route and a route ID without a row are separate errors; the second is tested further
    // down, after the other references.
    if (theRecord.AltMOStepRouteID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROUTE_MISSING);
    if (!IDExist(BRMO::TABLE_NAME, "M_MO.MOID", theRecord.MOID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_NOT_FOUND);
    if (!IDExist("M_OPERATION", "M_OPERATION.OPERATIONID", theRecord.OperationID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OPERATION_NOT_FOUND);
    // Has to follow the MO check above, because looking for the block may load that MO.
    RequireBlock();
    if (!theRecord.IndvisMOStepID.IsNull()
        && !IDExist("M_INDVISMOSTEP", "M_INDVISMOSTEP.INDVISMOSTEPID", theRecord.IndvisMOStepID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SET_NOT_FOUND);
    if (!IDExist(BRAltMOStepRoute::TABLE_NAME, "M_ALTMOSTEPROUTE.ALTMOSTEPROUTEID", theRecord.AltMOStepRouteID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROUTE_NOT_FOUND);
    // A freshly built record has step number, multiplier and total quantity 0 and fails here until
    // all three are set.
    if (theRecord.StepNumber < 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STEP_NUMBER_BELOW_ONE);
    // Comparing with the tolerance refuses zero and negative values, and also positive ones too
    // small to count as a quantity. ToProcessQty below is only tested for being negative, so 0
    // passes there.
    if (theRecord.Multiplier < MCDouble::GetTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MULTIPLIER_NOT_POSITIVE);
    if (theRecord.TotalQty < MCDouble::GetTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOTAL_QTY_NOT_POSITIVE);
    if (MCDouble::IsNegative(theRecord.ToProcessQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TO_PROCESS_QTY_NEGATIVE);
    if (theRecord.MultiplierType != 0 && theRecord.MultiplierType != 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MULTIPLIER_TYPE_RANGE);
}

// A block without a row passes while the process of the step's MO lists it.
void BRAltMOStep::RequireBlock()
{
    const SQLNullableLong& theBlockID = Record().OperationBlockID;
    // A step without a block is valid, and a block with its own row needs no further search; only
    // what remains is looked up in the process, which costs more loading.
    if (theBlockID.IsNull() || IDExist("M_OPERATIONBLOCK", "M_OPERATIONBLOCK.OPERATIONBLOCKID", theBlockID))
        return;
    if (!IsBlockOfProcess())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BLOCK_NOT_FOUND);
}

bool BRAltMOStep::IsBlockOfProcess()
{
    // Declared before the reference and kept to the end of the method, because it may be what
    // keeps the loaded MO alive while theMO is in use. The same goes for theProcessE.
    MCEnvelope<BRMO> theMOE;
    const BRMO& theMO = HeldObject(*this, theMOE, Record().MOID);
    // An MO without a process has no list in which the block could appear, so RequireBlock then
    // refuses the block.
    if (theMO.Record().ProcessID.IsNull())
        return false;
    MCEnvelope<BRProcess> theProcessE;
    BRProcess::BlockList theBlocks;
    HeldObject(*this, theProcessE, theMO.Record().ProcessID).GetAllOperationBlocks(theBlocks);
    for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks) {
        if (theBlockE->GetID() == Record().OperationBlockID)
            return true;
    }
    return false;
}

void BRAltMOStep::ExternalDeleteValidation()
{
    MCTRACE("BRAltMOStep::ExternalDeleteValidation");
    // Arriving here is treated as a programming error and raises an assertion, not a rule
    // violation with a message for the user.
    MCDEFAULTASSERT();
}

void BRAltMOStep::BeforeDelete()
{
    MCTRACE("BRAltMOStep::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    // Done while the step's row still exists, so that no MO step refers to a missing row at any
    // moment.
    UnlinkMOSteps();
}

// Every MO step that names the step lets go of it, not only the first found:
// none is left naming a deleted row.
void BRAltMOStep::UnlinkMOSteps()
{
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_MOSTEP.ALTMOSTEPID").EqualID(GetID());
    // The steps are gathered before any is posted, because each post changes the very column the
    // query selects on.
    std::vector<MCEnvelope<BRMOStep>> theNaming;
    while (theSteps.Next())
        theNaming.push_back(*theSteps);
    for (const MCEnvelope<BRMOStep>& theStepE : theNaming) {
        theStepE->Record().AltMOStepID = SQLNullableLong(INV_ID);
        // Validations are skipped so that an unrelated rule of the MO step cannot stop the
        // reference from being cleared.
        theStepE->InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
    }
}

void BRAltMOStep::AfterPost()
{
    MCTRACE("BRAltMOStep::AfterPost");
    DeleteEmptiedNote();
}

void BRAltMOStep::SetErrorHint()
{
    MCTRACE("BRAltMOStep::SetErrorHint");
    // The record carries its own copy of the MO's code, so the hint can name the MO without
    // loading it.
    FormatStepHint(MSG_OBJECT_TYPE, Record());
}

void BRAltMOStep::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRAltMOStep::GetObjectInfoToLog");
    prmText = StepLogText(Record());
}
