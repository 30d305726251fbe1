#include "BRSchWorkTeam.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"
#include "SchRsc.h"
#include "SchSetup.h"
#include "ScheduledStepName.h"

#include <cstdio>
#include <cstdlib>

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

void BRSchWorkTeam::ExternalDeleteValidation()
{
    MCTRACE("BRSchWorkTeam::ExternalDeleteValidation");
    SetErrorHint();
    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_KEPT_BY_ENGINE);
}

// The setups first: they name the team's resource rows.
void BRSchWorkTeam::BeforeDelete()
{
    MCTRACE("BRSchWorkTeam::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    if (!DeleteChildren<SchSetup>(*this, "M_SCHSETUP.SCHWORKTEAMID", BRCascade::EXTERNAL)
        || !DeleteChildren<SchRsc>(*this, "M_SCHRSC.SCHWORKTEAMID", BRCascade::EXTERNAL))
        MCASSERTTEXT("theRows.DeleteAll()");
}

void BRSchWorkTeam::SetErrorHint()
{
    MCTRACE("BRSchWorkTeam::SetErrorHint()");
    const ScheduledStepName theStep = ScheduledStepName::Of(Record().MOStepID, GetDBConnect());
    if (!theStep.IsKnown()) {
        ClearPendingErrorHint();
        return;
    }
    FormatErrorHint(MSG_OBJECT_TYPE, "%s-%d", theStep.itsMOCode.CStr(), std::atoi(theStep.itsStepNumber.CStr()));
}

void BRSchWorkTeam::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRSchWorkTeam::GetObjectInfoToLog");
    char theQty[64];
    std::snprintf(theQty, sizeof(theQty), "%lf", Record().Qty);
    prmText = theQty;
}
