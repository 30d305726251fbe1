#include "BRUserMOStepMove.h"

#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

namespace {
const auto theBRUserMOStepMoveRegistrar = BRObjectTypeRegistrar::Of<BRUserMOStepMove>();
} // namespace

const BRColumns<BRUserMOStepMove> BRUserMOStepMove::COLUMNS = {
    {"UserMOStepMoveID", &BRUserMOStepMoveStruct::UserMOStepMoveID, "USERMOSTEPMOVEID", IDENTITY},
    {"MOStepID", &BRUserMOStepMoveStruct::MOStepID, "MOSTEPID", MANDATORY | References("MOStep")},
    {"ResourceID", &BRUserMOStepMoveStruct::ResourceID, "RESOURCEID", MANDATORY | References("Resource")},
    {"NewDate", &BRUserMOStepMoveStruct::NewDate, "NEWDATE", MANDATORY},
};

void BRUserMOStepMove::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRUserMOStepMove::GetObjectInfoToLog");
    const MCString theMOCode = GetObjectFieldText("MOStep", Record().MOStepID, GetDBConnect(), "MOCode");
    if (theMOCode.Length() != 0)
        prmText = theMOCode;
}
