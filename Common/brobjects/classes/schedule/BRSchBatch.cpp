#include "BRSchBatch.h"

#include "BRObjectTypeRegistrar.h"
#include "BRSchWorkTeam.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

#include <string>

namespace {
const auto theBRSchBatchRegistrar = BRObjectTypeRegistrar::Of<BRSchBatch>();

constexpr char BATCH_TEAM_LIST[] = "SchWorkTeamList";
} // namespace

// The notes describe the engine's batches: the library checks none of them.
const BRColumns<BRSchBatch> BRSchBatch::COLUMNS = {
    {"SchBatchID", &BRSchBatchStruct::SchBatchID, IDENTITY},
    {"Qty", &BRSchBatchStruct::Qty, QTY | MANDATORY | FieldNote(">= 0.0")},
    {"StartDate", &BRSchBatchStruct::StartDate, MANDATORY},
    {"EndDate", &BRSchBatchStruct::EndDate, MANDATORY | FieldNote("> StartDate")},
    {"NumberOfWorkteams", &BRSchBatchStruct::NumberOfWorkteams, MANDATORY | FieldNote("> 0")},
    {"NumberOfBatches", &BRSchBatchStruct::NumberOfBatches, MANDATORY | FieldNote("> 0")},
    {"CreationDate", &BRSchBatchStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRSchBatchStruct::ModificationDate, READ_ONLY},
    {BATCH_TEAM_LIST, &BRSchBatch::itsSchWorkTeamList, NO_COLUMN, ElementsBy("M_SCHWORKTEAM.SCHBATCHID")},
};

BRSchBatch::BRSchBatch()
{
    MCTRACE("BRSchBatch::BRSchBatch");
    InitAttributes();
}

void BRSchBatch::InternalPostValidation()
{
    MCTRACE("BRSchBatch::InternalPostValidation");
    Refuse(MSG_REFUSED_POST);
}

// Also when the post skips the validation.
void BRSchBatch::BeforePost()
{
    MCTRACE("BRSchBatch::BeforePost");
    Refuse(MSG_REFUSED_POST);
}

void BRSchBatch::ExternalDeleteValidation()
{
    MCTRACE("BRSchBatch::ExternalDeleteValidation");
    Refuse(MSG_KEPT_BY_ENGINE);
}

// Also when the delete skips the external validation, as a cascade does.
void BRSchBatch::BeforeDelete()
{
    MCTRACE("BRSchBatch::BeforeDelete");
    Refuse(MSG_KEPT_BY_ENGINE);
}

void BRSchBatch::Refuse(int prmMessageNumber)
{
    SetErrorHint();
    ThrowErr(BRErrObj::RULE_VIOLATION, prmMessageNumber);
}

void BRSchBatch::SetErrorHint()
{
    MCTRACE("BRSchBatch::SetErrorHint()");
    SetPendingErrorHintText(MCString(("SchBatch: ID: " + std::to_string(GetID().Value())).c_str()));
}

// A batch is never written, so never logged: nothing to add.
void BRSchBatch::GetObjectInfoToLog(MCString&)
{
    MCTRACE("BRSchBatch::GetObjectInfoToLog");
}
