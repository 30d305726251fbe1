#include "BRSchWorkTeam.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

#include <cstdio>

namespace {
const auto theBRSchWorkTeamRegistrar = BRObjectTypeRegistrar::Of<BRSchWorkTeam>();
} // namespace

const BRColumns<BRSchWorkTeam> BRSchWorkTeam::COLUMNS = {
    {"SchWorkTeamID", &BRSchWorkTeamStruct::SchWorkTeamID, "SCHWORKTEAMID", IDENTITY},
    {"MOStepID", &BRSchWorkTeamStruct::MOStepID, "MOSTEPID", MANDATORY | References("MOStep")},
    {"SchBatchID", &BRSchWorkTeamStruct::SchBatchID, "SCHBATCHID", References("SchBatch")},
    {"Qty", &BRSchWorkTeamStruct::Qty, "QTY", QTY | FieldNote(">= 0.0")},
    {"StartDate", &BRSchWorkTeamStruct::StartDate, "STARTDATE", MANDATORY},
    {"EndDate", &BRSchWorkTeamStruct::EndDate, "ENDDATE", MANDATORY | FieldNote("> StartDate")},
    {"Duration", &BRSchWorkTeamStruct::Duration, "DURATION", DURATION | FieldNote("> 0")},
    {"TeamStatus", &BRSchWorkTeamStruct::TeamStatus, "TEAMSTATUS", VALUE_LIST | Default(-1)},
    {"CreationDate", &BRSchWorkTeamStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRSchWorkTeamStruct::ModificationDate, "MODIFICATIONDATE"},
};

BRSchWorkTeam::BRSchWorkTeam()
{
    MCTRACE("BRSchWorkTeam::BRSchWorkTeam");
    InitAttributes();
}

void BRSchWorkTeam::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRSchWorkTeam::GetObjectInfoToLog");
    char theQty[64];
    std::snprintf(theQty, sizeof(theQty), "%lf", Record().Qty);
    prmText = theQty;
}
