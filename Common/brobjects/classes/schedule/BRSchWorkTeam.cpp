/*
 * Defines how a scheduled work team maps to its table, which posts and deletes it accepts, and how
 * its resources are read. A new team is checked once against its MO step, its optional batch and
 * its own figures; a stored team is refused both in the validation and in BeforePost. The resource
 * list has no column of its own and is filled on demand from the M_SCHRSC rows that carry the
 * team's ID. Error hints and log text both name the team by its MO step.
 */
#include "BRSchWorkTeam.h"

#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRResource.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "SchRsc.h"
#include "ScheduledStepName.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// Nothing reads this variable; its initialiser registers the type during static initialisation.
const auto theBRSchWorkTeamRegistrar = BRObjectTypeRegistrar::Of<BRSchWorkTeam>();

// Shared by the column table and OnReadVector: if the two names differed, the list would never be
// filled.
constexpr char TEAM_RESOURCE_LIST[] = "ResourceList";
} // namespace

// SchBatchID is not mandatory, since a team may stand outside any batch. TeamStatus defaults to
// -1, which ValidateStatus refuses, so a client has to set it.
const BRColumns<BRSchWorkTeam> BRSchWorkTeam::COLUMNS = {
    {"SchWorkTeamID", &BRSchWorkTeamStruct::SchWorkTeamID, IDENTITY},
    {"MOStepID", &BRSchWorkTeamStruct::MOStepID, MANDATORY | References("MOStep", CASCADE_INTERNAL.At(2))},
    {"SchBatchID", &BRSchWorkTeamStruct::SchBatchID, References("SchBatch") | UNORDERED_KEY},
    {"Qty", &BRSchWorkTeamStruct::Qty, QTY | FieldNote(">= 0.0")},
    {"StartDate", &BRSchWorkTeamStruct::StartDate, MANDATORY},
    {"EndDate", &BRSchWorkTeamStruct::EndDate, MANDATORY | FieldNote("> StartDate")},
    {"Duration", &BRSchWorkTeamStruct::Duration, DURATION | FieldNote("> 0")},
    {"TeamStatus", &BRSchWorkTeamStruct::TeamStatus, VALUE_LIST | Default(-1)},
    {"CreationDate", &BRSchWorkTeamStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRSchWorkTeamStruct::ModificationDate},
    {TEAM_RESOURCE_LIST, &BRSchWorkTeam::itsResourceList, NO_COLUMN, READ_ONLY},
};

BRSchWorkTeam::BRSchWorkTeam()
{
    MCTRACE("BRSchWorkTeam::BRSchWorkTeam");
    InitAttributes();
}

// The end date is not compared with the start date: the engine's teams
// are taken as it wrote them.
void BRSchWorkTeam::InternalPostValidation()
{
    MCTRACE("BRSchWorkTeam::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRSchWorkTeamStruct& theRecord = Record();
    if (Saved() != nullptr)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_POSTED_AGAIN);
    if (!IDExist("M_MOSTEP", "M_MOSTEP.MOSTEPID", theRecord.MOStepID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_MO_STEP);
    // A value below zero by no more than the tolerance passes, so rounding noise is not taken for
    // a negative quantity.
    if (theRecord.Qty < -MCDouble::GetTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_QTY);
    if (theRecord.StartDate == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_START_DATE);
    // Only a negative end is refused; zero passes, unlike for the start date.
    if (theRecord.EndDate < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_END_DATE);
    if (theRecord.Duration < 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_DURATION);
    // The batch is looked up only when one is named.
    if (!theRecord.SchBatchID.IsNull()
        && !FkIDExist("M_SCHBATCH", "M_SCHBATCH.SCHBATCHID", theRecord.SchBatchID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_BATCH);
    ValidateStatus();
}

// A team that is not worked on (status 0) has no quantity.
void BRSchWorkTeam::ValidateStatus()
{
    const BRSchWorkTeamStruct& theRecord = Record();
    if (theRecord.TeamStatus < 0 || theRecord.TeamStatus > 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BAD_STATUS);
    // Zero is tested within the tolerance as well: status 0 with a quantity of 5 is refused, with
    // a tiny rounding remainder it passes.
    if (theRecord.TeamStatus == 0 && std::fabs(theRecord.Qty) >= MCDouble::GetTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BAD_STATUS);
}

void BRSchWorkTeam::BeforePost()
{
    MCTRACE("BRSchWorkTeam::BeforePost");
    const BRErrorHintScope theHint(*this);
    // The message differs from the one the validation gives for a stored team, so the two refusals
    // can be told apart.
    if (Saved() != nullptr)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_REFUSED_POST);
}

// Refuses without a condition. The hint is set first, because ThrowErr leaves the method.
void BRSchWorkTeam::ExternalDeleteValidation()
{
    MCTRACE("BRSchWorkTeam::ExternalDeleteValidation");
    SetErrorHint();
    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_KEPT_BY_ENGINE);
}

// A resource that cannot be loaded ends the read; those found before it stay.
void BRSchWorkTeam::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRSchWorkTeam::OnReadVector");
    // Other vectors are ignored, and a list that already holds elements is not read again, which
    // would add its resources twice. A team without an ID has no link rows to find.
    if (prmVectorNameP == nullptr || MCStrICmp(prmVectorNameP, TEAM_RESOURCE_LIST) != 0
        || !itsResourceList.Elements().empty() || GetID().IsNull())
        return;
    BRIterator<SchRsc> theRows(GetDBConnect());
    theRows.itsCondition = DBCondition("M_SCHRSC.SCHWORKTEAMID").EqualID(GetID());
    while (theRows.Next()) {
        // The link row supplies only the resource's ID; the element put in the list is the
        // resource itself, loaded separately for each row.
        const MCEnvelope<BRResource> theResourceE =
            BRResource::GetByID(MCEnvelope<SchRsc>(*theRows)->GetResourceID(), GetDBConnect());
        if (theResourceE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
        itsResourceList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theResourceE));
    }
}

void BRSchWorkTeam::SetErrorHint()
{
    MCTRACE("BRSchWorkTeam::SetErrorHint()");
    const ScheduledStepName theStep = ScheduledStepName::Of(Record().MOStepID, GetDBConnect());
    if (!theStep.IsKnown()) {
        // Clears the hint so that text from an earlier object does not describe this one.
        ClearPendingErrorHint();
        return;
    }
    // The step number is text and atoi drops its leading zeros: MO code A7 and step 020 give
    // A7-20.
    FormatErrorHint(MSG_OBJECT_TYPE, "%s-%d", theStep.itsMOCode.CStr(), std::atoi(theStep.itsStepNumber.CStr()));
}

void BRSchWorkTeam::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRSchWorkTeam::GetObjectInfoToLog");
    char theQty[64];
    // Prints six decimals, so 12.5 becomes 12.500000. The size passed in keeps a very long number
    // inside the buffer by cutting it short.
    std::snprintf(theQty, sizeof(theQty), "%lf", Record().Qty);
    prmText = ScheduledStepName::Of(Record().MOStepID, GetDBConnect()).LogText();
    AppendLogPart(prmText, MCString(theQty));
}
