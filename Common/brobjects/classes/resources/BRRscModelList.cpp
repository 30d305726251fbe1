#include "BRRscModelList.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "BRResource.h"
#include "BRRscModel.h"
#include "MCOREdebug.h"
#include "RscModelSetupRsp.h"

namespace {
const auto theBRRscModelListRegistrar = BRObjectTypeRegistrar::Of<BRRscModelList>();
} // namespace

const BRColumns<BRRscModelList> BRRscModelList::COLUMNS = {
    {"RscModelListID", &BRRscModelListStruct::RscModelListID, "RSCMODELLISTID", IDENTITY},
    {"RscModelID", &BRRscModelListStruct::RscModelID, "RSCMODELID",
     MANDATORY | References("RscModel") | FieldNote("IF ResourceID IS NULL")},
    {"QualifiedTeamID", &BRRscModelListStruct::QualifiedTeamID, "QUALIFIEDTEAMID",
     PARENT_REFERENCE | References("QualifiedTeam")},
    {"ResourceID", &BRRscModelListStruct::ResourceID, "RESOURCEID",
     MANDATORY | References("Resource") | FieldNote("IF RscModelID IS NULL")},
    {"ToolReqId", &BRRscModelListStruct::ToolReqId, "TOOLREQID", PARENT_REFERENCE | References("ToolReq")},
    {"RequiredQty", &BRRscModelListStruct::RequiredQty, "REQUIREDQTY", FieldNote("MAY BE > 1 ONLY FOR A RscModel")},
    {"FollowingRsc", &BRRscModelListStruct::FollowingRsc, "FOLLOWINGRSC", BOOL},
    {"WorkType", &BRRscModelListStruct::WorkType, "WORKTYPE", VALUE_LIST},
    {"CreationDate", &BRRscModelListStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRRscModelListStruct::ModificationDate, "MODIFICATIONDATE"},
};

BRRscModelList::BRRscModelList()
{
    MCTRACE("BRRscModelList::BRRscModelList");
    InitAttributes();
}

void BRRscModelList::BeforeDelete()
{
    MCTRACE("BRRscModelList::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    if (!DeleteChildren<RscModelSetupRsp>(*this, "M_RSCMODELSETUPRSP.RSCMODELLISTID", BRCascade::EXTERNAL))
        MCASSERTTEXT("theSetupRsps.DeleteAll()");
}

MCString BRRscModelList::NamedCode()
{
    if (!Record().RscModelID.IsNull()) {
        const MCEnvelope<BRRscModel> theModelE = BRRscModel::GetByID(Record().RscModelID, GetDBConnect());
        return theModelE.IsNull() ? MCString() : MCString(theModelE->Record().Code);
    }
    const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(Record().ResourceID, GetDBConnect());
    return theResourceE.IsNull() ? MCString() : MCString(theResourceE->Record().Code);
}

void BRRscModelList::SetErrorHint()
{
    MCTRACE("BRRscModelList::SetErrorHint()");
    const MCString theCode = NamedCode();
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", static_cast<const char*>(theCode));
}

void BRRscModelList::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRRscModelList::GetObjectInfoToLog");
    prmText = NamedCode();
}
