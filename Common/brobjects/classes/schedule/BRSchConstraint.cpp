#include "BRSchConstraint.h"

#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

#include <cstdlib>

namespace {
const BRObjectTypeRegistrar theRegistrar(BRSchConstraint::OBJECT_NAME, &BRSchConstraint::Create,
                                         BRSchConstraint::TABLE_NAME, BRSchConstraint::MSG_OBJECT_TYPE, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "SchConstraintID", .itsColumn = "M_SCHCONSTRAINT.SCHCONSTRAINTID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "MOStepID", .itsColumn = "M_SCHCONSTRAINT.MOSTEPID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "MOStep"},
    {.itsType = BRField::BR_ID, .itsName = "ResourceID", .itsColumn = "M_SCHCONSTRAINT.RESOURCEID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1,
     .itsNote = "MANDATORY IF SchConstraintType IN (1,2,3)", .itsForeignType = "Resource"},
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_SCHCONSTRAINT.ITEMID", .itsIntDefault = -1,
     .itsNote = "MANDATORY IF SchConstraintType IN (5,6,7,8,9,10,11)", .itsForeignType = "Item"},
    {.itsType = BRField::BR_ID, .itsName = "ConsOfMOStepID", .itsColumn = "M_SCHCONSTRAINT.CONSOFMOSTEPID",
     .itsIntDefault = -1, .itsNote = "MANDATORY IF SchConstraintType IN (4,12)"},
    {.itsType = BRField::BR_INT, .itsName = "ConstraintType", .itsColumn = "M_SCHCONSTRAINT.SCHCONSTRAINTTYPE",
     .itsFlags = BRFieldEntry::VALUE_LIST, .itsIntDefault = -1},
    {.itsType = BRField::BR_DATETIME, .itsName = "StartDate", .itsColumn = "M_SCHCONSTRAINT.STARTDATE",
     .itsFlags = BRFieldEntry::MANDATORY},
    {.itsType = BRField::BR_INT, .itsName = "AdditionalDelay", .itsColumn = "M_SCHCONSTRAINT.ADDITIONALDELAY",
     .itsNote = ">= 0"},
    {.itsType = BRField::BR_INT, .itsName = "SequenceNumber", .itsColumn = "M_SCHCONSTRAINT.SEQUENCENUMBER"},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_SCHCONSTRAINT.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate",
     .itsColumn = "M_SCHCONSTRAINT.MODIFICATIONDATE"},
};

// What names the constraint's MO step: its MO's code and its step number.
struct StepName {
    MCString itsMOCode;
    MCString itsStepNumber;
    bool IsKnown() const { return itsStepNumber.Length() != 0; }
};

StepName NameOfStep(const SQLNullableLong& prmMOStepID, DatabaseConnection* prmSessionP)
{
    return {GetObjectFieldText("MOStep", prmMOStepID, prmSessionP, "MOCode"),
            GetObjectFieldText("MOStep", prmMOStepID, prmSessionP, "StepNumber")};
}
} // namespace

void BRSchConstraint::BuildFieldMap(BRFieldMap& prmMap)
{
    BRSchConstraintStruct& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.SchConstraintID, &theRecord.MOStepID, &theRecord.ResourceID, &theRecord.ItemID,
                 &theRecord.ConsOfMOStepID, &theRecord.ConstraintType, &theRecord.StartDate,
                 &theRecord.AdditionalDelay, &theRecord.SequenceNumber, &theRecord.CreationDate,
                 &theRecord.ModificationDate});
}

void BRSchConstraint::SetErrorHint()
{
    MCTRACE("BRSchConstraint::SetErrorHint()");
    const StepName theStep = NameOfStep(Record().MOStepID, GetDBConnect());
    if (!theStep.IsKnown()) {
        ClearPendingErrorHint();
        return;
    }
    FormatErrorHint(MSG_OBJECT_TYPE, "%s-%d:%d", theStep.itsMOCode.CStr(), std::atoi(theStep.itsStepNumber.CStr()),
                    Record().SequenceNumber);
}

void BRSchConstraint::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRSchConstraint::GetObjectInfoToLog");
    prmText = MCString();
    const StepName theStep = NameOfStep(Record().MOStepID, GetDBConnect());
    if (theStep.IsKnown()) {
        prmText += theStep.itsMOCode;
        prmText += ".";
        prmText += theStep.itsStepNumber;
    }
    AppendLogPart(prmText, GetObjectCode("Item", Record().ItemID, GetDBConnect()));
    AppendLogPart(prmText, GetObjectCode("Resource", Record().ResourceID, GetDBConnect()));
}
