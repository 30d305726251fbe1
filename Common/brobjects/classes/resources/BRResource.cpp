#include "BRResource.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"
#include "SchRsc.h"
#include "DatabaseConnection.h"
#include "SQLSysParam.h"

#include <initializer_list>

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<BRResource>();

constexpr char RESOURCE_ID_FIELD[] = "ResourceID";

bool IsList(const char* prmVectorNameP, const char* prmListNameP)
{
    return MCStrICmp(prmVectorNameP, prmListNameP) == 0;
}

// A list's element, whatever its type, names its resource in ResourceID.
void SetResourceOf(const MCEnvelope<BRAPIObj>& prmElementE, const SQLNullableLong& prmResourceID)
{
    prmElementE->SetBRFieldValue(RESOURCE_ID_FIELD, &prmResourceID);
}

// Whether a post rewrites the list: it holds elements, lost some or was cleared.
bool IsInUse(const BRVectorMgrBase& prmList)
{
    return !prmList.Elements().empty() || prmList.HasDeletedElements() || prmList.IsCleared();
}

// Without a database to ask, a tool is reworked 0 times by default.
std::int32_t DefaultToolRework()
{
    if (DatabaseConnection::GetDefault() == nullptr)
        return 0;
    return static_cast<std::int32_t>(GetSysParamULong(BRResource::PARAM_TOOL_REWORK));
}
} // namespace

const BRColumns<BRResource> BRResource::COLUMNS = {
    {"ResourceID", &BRResourceStruct::ResourceID, "RESOURCEID", IDENTITY},
    {"WorkCenterID", &BRResourceStruct::WorkCenterID, "WORKCENTERID",
     MANDATORY | References("WorkCenter") | FieldNote("IF MOD_RscTreeLevel > 0")},
    {"CalendarID", &BRResourceStruct::CalendarID, "CALENDARID", References("Calendar")},
    {"RscModelID", &BRResourceStruct::RscModelID, "RSCMODELID", References("RscModel")},
    {"TechnologyID", &BRResourceStruct::TechnologyID, "TECHNOLOGYID"},
    {"Code", &BRResourceStruct::Code, "CODE", MANDATORY},
    {"Name", &BRResourceStruct::Name, "NAME"},
    {"HourlyStdCost", &BRResourceStruct::HourlyStdCost, "HOURLYSTDCOST", QTY},
    {"DynamicBuffer", &BRResourceStruct::DynamicBuffer, "DYNAMICBUFFER"},
    {"LossWeight", &BRResourceStruct::LossWeight, "LOSSWEIGHT", QTY | Default(1.0) | FieldNote(">= 0")},
    {"Experience", &BRResourceStruct::Experience, "EXPERIENCE"},
    {"RscType", &BRResourceStruct::RscType, "RSCTYPE", VALUE_LIST | Default(-1)},
    {"CreationDate", &BRResourceStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRResourceStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Location", &BRResourceStruct::Location, "LOCATION"},
    {"Note", &BRResource::Note, "NOTEID"},
    {"BatchingMaxCap", &BRResourceStruct::BatchingMaxCap, "BATCHINGMAXCAP",
     Default(1) | FieldNote("> BatchingMinCap")},
    {"BatchingMinCap", &BRResourceStruct::BatchingMinCap, "BATCHINGMINCAP", Default(1) | FieldNote("> 0")},
    {"SetupWeight", &BRResourceStruct::SetupWeight, "SETUPWEIGHT", QTY | Default(1.0) | FieldNote(">= 0")},
    {"GradationWeight", &BRResourceStruct::GradationWeight, "GRADATIONWEIGHT",
     QTY | Default(1.0) | FieldNote(">= 0")},
    {"SetupProdRatio", &BRResourceStruct::SetupProdRatio, "SETUPPRODRATIO", QTY | FieldNote(">= 0")},
    {"LevelConstraint", &BRResourceStruct::LevelConstraint, "LEVELCONSTRAINT", BOOL | VALUE_LIST | Default(1)},
    {"ToolUse", &BRResourceStruct::ToolUse, "TOOLUSE", FieldNote(">= 0")},
    {"ToolMaxUse", &BRResourceStruct::ToolMaxUse, "TOOLMAXUSE", FieldNote(">= 0")},
    {"ToolRework", &BRResourceStruct::ToolRework, "TOOLREWORK",
     DefaultAtBuild(DefaultToolRework) | FieldNote(">= 0")},
    {"ToolSchConstraint", &BRResourceStruct::ToolSchConstraint, "TOOLSCHCONSTRAINT", Default(1)},
    {"ToolActive", &BRResourceStruct::ToolActive, "TOOLACTIVE", Default(1)},
    {"InfiniteCapacity", &BRResourceStruct::InfiniteCapacity, "INFINITECAPACITY", BOOL | VALUE_LIST},
    {"AllowedList", &BRResource::itsAllowedList, NO_COLUMN},
    {"DeniedList", &BRResource::itsDeniedList, NO_COLUMN},
    {"DownTimeList", &BRResource::itsDownTimeList, NO_COLUMN},
    {"SetupDurationList", &BRResource::itsSetupDurationList, NO_COLUMN},
    {"SetupList", &BRResource::itsSetupList, NO_COLUMN},
    {"SpecificSetupList", &BRResource::itsSpecificSetupList, NO_COLUMN},
    {"DefSetupList", &BRResource::itsDefSetupList, NO_COLUMN},
    {"DefSetupClassList", &BRResource::itsDefSetupClassList, NO_COLUMN},
    {"ModelList", &BRResource::itsModelList, NO_COLUMN},
    {"SchWorkTeamList", &BRResource::itsSchWorkTeamList, NO_COLUMN, READ_ONLY},
};

BRResource::BRResource()
{
    MCTRACE("BRResource::BRResource");
    InitAttributes();
}

MCEnvelope<BRResource> BRResource::GetByID(const SQLNullableLong& prmID, DatabaseConnection* prmSessionP)
{
    if (prmID.IsNull())
        return MCEnvelope<BRResource>(Create(prmSessionP));
    return BRKeyedRecord::GetByID(prmID, prmSessionP);
}

void BRResource::InitAttributes()
{
    MCTRACE("BRResource::InitAttributes");
    BRKeyedRecord::InitAttributes();
    // A resource made by Create has no session yet and starts with 0.
    if (GetSession() != nullptr)
        Record().ToolRework = static_cast<std::int32_t>(GetSysParamULong(PARAM_TOOL_REWORK));
    ResetNote();
    for (BRVectorMgrBase* theListP : std::initializer_list<BRVectorMgrBase*>{
             &itsAllowedList, &itsDeniedList, &itsDownTimeList, &itsSetupDurationList, &itsSetupList,
             &itsSpecificSetupList, &itsDefSetupList, &itsDefSetupClassList, &itsModelList, &itsSchWorkTeamList}) {
        theListP->ResetChanges(true);
        theListP->SetLoaded(false);
    }
}

// Reading the lists.

void BRResource::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRResource::OnReadVector");
    if (GetID().IsNull() || prmVectorNameP == nullptr)
        return;
    if (IsList(prmVectorNameP, "AllowedList")) {
        ReadRows(itsAllowedList, "M_ALLOWED.ALLOWEDFROMRSCID");
        ReadRows(itsAllowedList, "M_ALLOWED.ALLOWEDTORSCID", true);
    } else if (IsList(prmVectorNameP, "DeniedList")) {
        ReadRows(itsDeniedList, "M_DENIED.DENIEDFROMRSCID");
        ReadRows(itsDeniedList, "M_DENIED.DENIEDTORSCID", true);
    } else if (IsList(prmVectorNameP, "DownTimeList")) {
        ReadDownTimes();
    } else if (IsList(prmVectorNameP, "SetupDurationList")) {
        ReadRows(itsSetupDurationList, "M_SETUPDURATION.RESOURCEID");
    } else if (IsList(prmVectorNameP, "SetupList")) {
        ReadRows(itsSetupList, "M_RSCSETUP.RESOURCEID");
    } else if (IsList(prmVectorNameP, "SpecificSetupList")) {
        ReadRows(itsSpecificSetupList, "M_RSCSPECIFICSETUP.RESOURCEID");
    } else if (IsList(prmVectorNameP, "DefSetupList")) {
        ReadRows(itsDefSetupList, "M_DEFRSCSETUP.RESOURCEID");
    } else if (IsList(prmVectorNameP, "DefSetupClassList")) {
        ReadRows(itsDefSetupClassList, "M_DEFRSCSETUPCLASS.RESOURCEID");
    } else if (IsList(prmVectorNameP, "ModelList")) {
        ReadRows(itsModelList, "M_RSCSEQUENCE.RESOURCEID");
    } else if (IsList(prmVectorNameP, "SchWorkTeamList")) {
        BRIterator<SchRsc> theRows(GetDBConnect());
        theRows.itsCondition = DBCondition("M_SCHRSC.RESOURCEID").EqualID(GetID());
        while (theRows.Next()) {
            const SQLNullableLong theTeamID = MCEnvelope<SchRsc>(*theRows)->GetSchWorkTeamID();
            const MCEnvelope<BRSchWorkTeam> theTeamE = BRSchWorkTeam::GetByID(theTeamID, GetDBConnect());
            if (theTeamE.IsNull())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
            itsSchWorkTeamList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theTeamE));
        }
    }
}

template <class T>
void BRResource::ReadRows(BRVectorMgr<T>& prmList, const char* prmColumnP, bool prmInverted)
{
    BRIterator<T> theRows(GetDBConnect());
    theRows.itsCondition = DBCondition(prmColumnP).EqualID(GetID());
    while (theRows.Next()) {
        if constexpr (requires(T& prmPair) { prmPair.SetInverted(true); })
            MCEnvelope<T>(*theRows)->SetInverted(prmInverted);
        prmList.AppendLoadedElement(MCEnvelope<BRAPIObj>(*theRows));
    }
}

// Each stored down time becomes a fresh element that names no resource until
// the post writes it, so that two resources never share one.
void BRResource::ReadDownTimes()
{
    BRIterator<RscDownTime> theRows(GetDBConnect());
    theRows.itsCondition = DBCondition("M_RSCDOWNTIME.RESOURCEID").EqualID(GetID());
    while (theRows.Next()) {
        const MCEnvelope<RscDownTime> theRowE(*theRows);
        const MCEnvelope<RscDownTime> theCopyE(RscDownTime::Create(GetDBConnect()));
        theCopyE->SetEfficiency(theRowE->GetEfficiency());
        theCopyE->SetSpan(theRowE->GetStartDate(), theRowE->GetEndDate());
        theCopyE->Note() = theRowE->Note();
        itsDownTimeList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theCopyE));
    }
}

// Writing the lists.

void BRResource::AfterPost()
{
    MCTRACE("BRResource::AfterPost");
    const BRErrorHintScope theHint(*this);
    if (Saved() != nullptr)
        DeleteRelatedObjects(false);
    WriteLists();
    // Never read here: one dangling scheduled row must not block every post.
    itsSchWorkTeamList.ResetChanges(true);
    itsSchWorkTeamList.SetLoaded(false);
    DeleteEmptiedNote();
}

void BRResource::WriteLists()
{
    WritePairs(itsAllowedList);
    WritePairs(itsDeniedList);
    WriteRows(itsDownTimeList);
    WriteRows(itsSetupDurationList);
    WriteRows(itsSetupList);
    WriteRows(itsSpecificSetupList);
    WriteDefaultSetups();
    WriteRows(itsDefSetupClassList);
    WriteModelList();
}

template <class T>
void BRResource::WriteRows(BRVectorMgr<T>& prmList)
{
    for (const MCEnvelope<BRAPIObj>& theElementE : prmList.Elements()) {
        SetResourceOf(theElementE, GetID());
        static_cast<T&>(*theElementE.GetPtr()).Post();
    }
}

// A default setup with neither duration of its own says nothing: no row.
void BRResource::WriteDefaultSetups()
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsDefSetupList.Elements()) {
        DefRscSetup& theDefault = static_cast<DefRscSetup&>(*theElementE.GetPtr());
        if (!theDefault.HasDuration())
            continue;
        SetResourceOf(theElementE, GetID());
        theDefault.NullNegativeDurations();
        theDefault.Post();
    }
}

template <class T>
void BRResource::WritePairs(BRVectorMgr<T>& prmList)
{
    for (const MCEnvelope<BRAPIObj>& theElementE : prmList.Elements()) {
        T& thePair = static_cast<T&>(*theElementE.GetPtr());
        if (thePair.IsInverted())
            thePair.SetToRscID(GetID());
        else
            thePair.SetFromRscID(GetID());
        thePair.Post();
    }
}

// Each membership goes to the end of its model's sequence.
void BRResource::WriteModelList()
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsModelList.Elements()) {
        RscSequence& theSequence = static_cast<RscSequence&>(*theElementE.GetPtr());
        BRIterator<RscSequence> theMembers(GetDBConnect());
        theMembers.itsCondition = DBCondition("M_RSCSEQUENCE.RSCMODELID").EqualID(theSequence.GetRscModelID());
        const std::int32_t theHighest = theMembers.Max("M_RSCSEQUENCE.SEQUENCENUMBER");
        theSequence.SetResourceID(GetID());
        theSequence.SetSequenceNumber(theHighest + 1);
        theSequence.Post();
    }
}

void BRResource::DeleteRelatedObjects(bool prmAll)
{
    MCTRACE("BRResource::DeleteRelatedObjects");
    DeleteRows(itsAllowedList, prmAll,
               DBCondition("M_ALLOWED.ALLOWEDFROMRSCID").EqualID(GetID()).Or(
                   DBCondition("M_ALLOWED.ALLOWEDTORSCID").EqualID(GetID())));
    DeleteRows(itsDeniedList, prmAll,
               DBCondition("M_DENIED.DENIEDFROMRSCID").EqualID(GetID()).Or(
                   DBCondition("M_DENIED.DENIEDTORSCID").EqualID(GetID())));
    // Read before its rows go, so that no stored down time leaves its note behind.
    if (prmAll)
        itsDownTimeList.Load(this);
    DeleteRows(itsDownTimeList, prmAll, DBCondition("M_RSCDOWNTIME.RESOURCEID").EqualID(GetID()));
    DeleteDownTimeNotes(prmAll);
    DeleteRows(itsSetupDurationList, prmAll, DBCondition("M_SETUPDURATION.RESOURCEID").EqualID(GetID()));
    DeleteRows(itsSetupList, prmAll, DBCondition("M_RSCSETUP.RESOURCEID").EqualID(GetID()));
    DeleteRows(itsSpecificSetupList, prmAll, DBCondition("M_RSCSPECIFICSETUP.RESOURCEID").EqualID(GetID()));
    DeleteRows(itsDefSetupList, prmAll, DBCondition("M_DEFRSCSETUP.RESOURCEID").EqualID(GetID()));
    DeleteRows(itsDefSetupClassList, prmAll, DBCondition("M_DEFRSCSETUPCLASS.RESOURCEID").EqualID(GetID()));
    DeleteRows(itsModelList, prmAll, DBCondition("M_RSCSEQUENCE.RESOURCEID").EqualID(GetID()));
}

template <class T>
void BRResource::DeleteRows(const BRVectorMgr<T>& prmList, bool prmAll, const DBCondition& prmRows)
{
    if (!prmAll && !IsInUse(prmList))
        return;
    if (!DeleteChildren<T>(GetDBConnect(), prmRows, BRCascade::EXTERNAL))
        MCASSERTTEXT("theRows.DeleteAll()");
}

// A removed down time takes its note along; with prmAll every listed one does.
void BRResource::DeleteDownTimeNotes(bool prmAll)
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsDownTimeList.GetDeletedElements())
        static_cast<RscDownTime&>(*theElementE.GetPtr()).Note().DeleteNote(GetDBConnect(), true);
    if (!prmAll)
        return;
    for (const MCEnvelope<BRAPIObj>& theElementE : itsDownTimeList.Elements())
        static_cast<RscDownTime&>(*theElementE.GetPtr()).Note().DeleteNote(GetDBConnect(), true);
}

void BRResource::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                              bool prmNoVectors)
{
    MCTRACE("BRResource::GenericClone()");
    BRKeyedRecord::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
    if (prmCopyAll && prmNoVectors && !prmOutE.IsNull())
        CarryNoteInto(static_cast<BRResource&>(*prmOutE.GetPtr()));
}

void BRResource::SetErrorHint()
{
    MCTRACE("BRResource::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

void BRResource::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRResource::GetObjectInfoToLog");
    prmText = Record().Code;
    AppendLogPart(prmText, Record().Name);
}
