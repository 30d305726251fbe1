#include "BRToolReq.h"

#include "BRCascadeDelete.h"
#include "BRElementWrites.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

namespace {
const auto theBRToolReqRegistrar = BRObjectTypeRegistrar::Of<BRToolReq>(0);

constexpr char MEMBER_LIST_FIELD[] = "RscModelList";
constexpr char MEMBER_OWNER_COLUMN[] = "M_RSCMODELLIST.TOOLREQID";
} // namespace

const BRColumns<BRToolReq> BRToolReq::COLUMNS = {
    {"ToolReqId", &BRToolReqStruct::ToolReqId, "TOOLREQID", IDENTITY},
    {"OperationId", &BRToolReqStruct::OperationId, "OPERATIONID", MANDATORY | References("Operation")},
    {"NumberToolsReq", &BRToolReqStruct::NumberToolsReq, "NUMBERTOOLSREQ", MANDATORY},
    {"CreationDate", &BRToolReqStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRToolReqStruct::ModificationDate, "MODIFICATIONDATE"},
    {MEMBER_LIST_FIELD, &BRToolReq::itsRscModelList, NO_COLUMN},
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

void BRToolReq::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRToolReq::OnReadVector");
    if (GetID().IsNull() || prmVectorNameP == nullptr || MCStrICmp(prmVectorNameP, MEMBER_LIST_FIELD) != 0)
        return;
    BRIterator<BRRscModelList> theMembers(GetDBConnect());
    theMembers.itsCondition = DBCondition(MEMBER_OWNER_COLUMN).EqualID(GetID());
    while (theMembers.Next())
        itsRscModelList.AppendLoadedElement(MCEnvelope<BRAPIObj>(*theMembers));
}

// Rules.

void BRToolReq::InternalPostValidation()
{
    MCTRACE("BRToolReq::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    if (!IDExist("M_OPERATION", "M_OPERATION.OPERATIONID", Record().OperationId))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OPERATION_MISSING);
}

// Writing the members.

void BRToolReq::AfterPost()
{
    MCTRACE("BRToolReq::AfterPost");
    const BRErrorHintScope theHint(*this);
    DeleteRemovedElements(itsRscModelList);
    PostChangedElements(itsRscModelList, [this](BRRscModelList& prmMember) { prmMember.Record().ToolReqId = GetID(); });
}

void BRToolReq::BeforeDelete()
{
    MCTRACE("BRToolReq::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    DeleteChildren<BRRscModelList>(*this, MEMBER_OWNER_COLUMN, BRCascade::INTERNAL);
}

// Texts.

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
