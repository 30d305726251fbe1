/*
 * Maps a tool requirement to its row and keeps its members in step with it. Validation checks that
 * the operation exists; AfterPost then deletes the removed members and writes the changed ones.
 * Both work under an error hint scope on this object, and the requirement is identified by its ID
 * in texts.
 */
#include "BRToolReq.h"

#include "BRElementWrites.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

namespace {
const auto theBRToolReqRegistrar = BRObjectTypeRegistrar::Of<BRToolReq>(0);

constexpr char MEMBER_LIST_FIELD[] = "RscModelList";
constexpr char MEMBER_OWNER_COLUMN[] = "M_RSCMODELLIST.TOOLREQID";
} // namespace

// The member list has no column here; its elements are tied to the requirement through their own
// TOOLREQID.
const BRColumns<BRToolReq> BRToolReq::COLUMNS = {
    {"ToolReqId", &BRToolReqStruct::ToolReqId, IDENTITY},
    {"OperationId", &BRToolReqStruct::OperationId, MANDATORY | References("Operation", CASCADE_INTERNAL.At(2))},
    {"NumberToolsReq", &BRToolReqStruct::NumberToolsReq, MANDATORY},
    {"CreationDate", &BRToolReqStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRToolReqStruct::ModificationDate},
    {MEMBER_LIST_FIELD, &BRToolReq::itsRscModelList, NO_COLUMN, ElementsBy(MEMBER_OWNER_COLUMN)},
};

BRToolReq::BRToolReq()
{
    MCTRACE("BRToolReq::BRToolReq");
    // A virtual call in a constructor reaches this class's version, not that of a class derived
    // from it.
    InitAttributes();
}

void BRToolReq::InitAttributes()
{
    MCTRACE("BRToolReq::InitAttributes");
    BRKeyedRecord::InitAttributes();
    itsRscModelList.ResetChanges(true);
    // Marking the list as not loaded keeps a reinitialised object from passing off earlier members
    // as its own.
    itsRscModelList.SetLoaded(false);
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
    // The callback gives each member it is called for this requirement's ID, replacing whatever
    // owner the member held.
    PostChangedElements(itsRscModelList, [this](BRRscModelList& prmMember) { prmMember.Record().ToolReqId = GetID(); });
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
