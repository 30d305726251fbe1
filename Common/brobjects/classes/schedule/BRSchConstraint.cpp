#include "BRSchConstraint.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "ScheduledStepName.h"

#include <cstdlib>

namespace {
const auto theBRSchConstraintRegistrar = BRObjectTypeRegistrar::Of<BRSchConstraint>();
} // namespace

const BRColumns<BRSchConstraint> BRSchConstraint::COLUMNS = {
    {"SchConstraintID", &BRSchConstraintStruct::SchConstraintID, "SCHCONSTRAINTID", IDENTITY},
    {"MOStepID", &BRSchConstraintStruct::MOStepID, "MOSTEPID", MANDATORY | References("MOStep")},
    {"ResourceID", &BRSchConstraintStruct::ResourceID, "RESOURCEID",
     MANDATORY | FieldNote("MANDATORY IF SchConstraintType IN (1,2,3)") | References("Resource")},
    {"ItemID", &BRSchConstraintStruct::ItemID, "ITEMID",
     FieldNote("MANDATORY IF SchConstraintType IN (5,6,7,8,9,10,11)") | References("Item")},
    {"ConsOfMOStepID", &BRSchConstraintStruct::ConsOfMOStepID, "CONSOFMOSTEPID",
     FieldNote("MANDATORY IF SchConstraintType IN (4,12)")},
    {"ConstraintType", &BRSchConstraintStruct::ConstraintType, "SCHCONSTRAINTTYPE", VALUE_LIST | Default(-1)},
    {"StartDate", &BRSchConstraintStruct::StartDate, "STARTDATE", MANDATORY},
    {"AdditionalDelay", &BRSchConstraintStruct::AdditionalDelay, "ADDITIONALDELAY", FieldNote(">= 0")},
    {"SequenceNumber", &BRSchConstraintStruct::SequenceNumber, "SEQUENCENUMBER"},
    {"CreationDate", &BRSchConstraintStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRSchConstraintStruct::ModificationDate, "MODIFICATIONDATE"},
};

void BRSchConstraint::SetErrorHint()
{
    MCTRACE("BRSchConstraint::SetErrorHint()");
    const ScheduledStepName theStep = ScheduledStepName::Of(Record().MOStepID, GetDBConnect());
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
    const ScheduledStepName theStep = ScheduledStepName::Of(Record().MOStepID, GetDBConnect());
    if (theStep.IsKnown()) {
        prmText += theStep.itsMOCode;
        prmText += ".";
        prmText += theStep.itsStepNumber;
    }
    AppendLogPart(prmText, GetObjectCode("Item", Record().ItemID, GetDBConnect()));
    AppendLogPart(prmText, GetObjectCode("Resource", Record().ResourceID, GetDBConnect()));
}
