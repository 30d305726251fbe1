#include "BRToolReq.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

namespace {
const auto theBRToolReqRegistrar = BRObjectTypeRegistrar::Of<BRToolReq>(0);
} // namespace

const BRColumns<BRToolReq> BRToolReq::COLUMNS = {
    {"ToolReqId", &BRToolReqStruct::ToolReqId, "TOOLREQID", IDENTITY},
    {"OperationId", &BRToolReqStruct::OperationId, "OPERATIONID", MANDATORY | References("Operation")},
    {"NumberToolsReq", &BRToolReqStruct::NumberToolsReq, "NUMBERTOOLSREQ", MANDATORY},
    {"CreationDate", &BRToolReqStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRToolReqStruct::ModificationDate, "MODIFICATIONDATE"},
    {"RscModelList", &BRToolReq::itsRscModelList, NO_COLUMN},
};

BRToolReq::BRToolReq()
{
    MCTRACE("BRToolReq::BRToolReq");
    InitAttributes();
}

void BRToolReq::InitAttributes()
{
    MCTRACE("BRToolReq::InitAttributes");
    BRKeyedRecord::InitAttributes();
    itsRscModelList.ResetChanges(true);
    itsRscModelList.SetLoaded(false);
}

void BRToolReq::SetErrorHint()
{
    MCTRACE("BRToolReq::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", static_cast<const char*>(MCFormatString("%d", GetID().Value())));
}

void BRToolReq::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRToolReq::GetObjectInfoToLog");
    prmText = MCFormatString("%d", GetID().Value());
}
