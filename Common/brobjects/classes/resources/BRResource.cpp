#include "BRResource.h"

#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "SQLException.h"
#include "SQLSysParam.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<BRResource>();

// Without a database to ask, a tool is reworked 0 times by default.
std::int32_t DefaultToolRework()
{
    try {
        return static_cast<std::int32_t>(GetSysParamULong(BRResource::PARAM_TOOL_REWORK));
    } catch (const SQLException&) {
        return 0;
    }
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
    {"DefSetupClassList", &BRResource::itsDefSetupClassList, NO_COLUMN},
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
    itsDefSetupClassList.ResetChanges(true);
    itsDefSetupClassList.SetLoaded(false);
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
