/*
 * Takes back what a work team did when its record is deleted. BeforeDelete keeps in memory the
 * resources and the over-rejection that AfterDelete still needs once the rows are gone.
 * AfterDelete then removes the follow-ups of those resources and, if the step itself stays,
 * corrects the step's setup state and quantities and passes the excess on to the other steps.
 */
#include "BRHstWorkTeam.h"

#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRMOStep.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLNullIndicator.h"
#include "SQLSysParam.h"

namespace {
constexpr std::int32_t STATUS_SETUP = 0;
constexpr std::int32_t NO_REMAINING_SETUP = -1;

// Whether a team of the step other than prmTeamID is in status 0.
bool HasOtherSetupTeam(DatabaseConnection* prmDBConnectP, const SQLNullableLong& prmMOStepID,
                       const SQLNullableLong& prmTeamID)
{
    DBCondition theCondition("M_HSTWORKTEAM.TEAMSTATUS");
    theCondition.EqualLong(STATUS_SETUP);
    theCondition.And(DBCondition("M_HSTWORKTEAM.MOSTEPID").EqualID(prmMOStepID));
    BRIterator<BRHstWorkTeam> theTeams(prmDBConnectP);
    theTeams.itsCondition = theCondition;
    while (theTeams.Next()) {
        // The team's own ID is skipped, so the answer does not depend on whether its row can still
        // be read.
        if (!(MCEnvelope<BRHstWorkTeam>(*theTeams)->GetID() == prmTeamID))
            return true;
    }
    return false;
}
} // namespace

// The resources are read before their rows go, for the after-delete.
void BRHstWorkTeam::BeforeDelete()
{
    MCTRACE("BRHstWorkTeam::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    itsResourceList.Load(this);
    // A value already set is kept. Otherwise 8 rejected against a forecast of 5 gives 3, which the
    // cascade in AfterDelete tests.
    if (MCDouble::IsEqual(itsOverReject, 0.0) && GetSysParamInt(SysParamNumber("MOD_OverReject")) != 0)
        itsOverReject = MCDouble(Record().RejectedQty) - MOStep().Record().ForecastedReject;
    DeleteHstRsc(GetID(), SQLNullableLong(INV_ID));
}

// With its step going too, only the follow-ups of the team's end date and
// its note are taken back.
void BRHstWorkTeam::AfterDelete()
{
    MCTRACE("BRHstWorkTeam::AfterDelete");
    const BRHstWorkTeamStruct& theTeam = Record();
    const bool theStepGoes = IsBeingDeleted(theTeam.MOStepID, BRMOStep::TABLE_ID);
    for (const MCEnvelope<BRAPIObj>& theElementE : itsResourceList.Elements()) {
        const auto& theResource = static_cast<const HstResourceLink&>(*theElementE.GetPtr());
        DeleteRscMOStep(theTeam.MOStepID, theResource.GetResourceID(), theTeam.EndDate);
        if (!theStepGoes)
            DeleteRscSetup(theResource.GetResourceID(), theTeam.EndDate);
    }
    if (!theStepGoes) {
        UpdateAllTeamNumber();
        if (MOStep().IsCompleted())
            CreateTransactionFromHst(true);
        else
            CreateTransaction(true);
        if (theTeam.TeamStatus == STATUS_SETUP && !HasOtherSetupTeam(GetDBConnect(), theTeam.MOStepID, GetID())) {
            // Set before UpdateMOStepQty, whose post of the step takes the value along.
            SQLIntWithIndicator& theRemainingSetup = MOStep().Record().RemainingSetup;
            theRemainingSetup.itsValue = NO_REMAINING_SETUP;
            SQLSetNotNullIndicator(theRemainingSetup.itsIndicator);
        }
        // The argument runs first: the step has to be posted with its new quantities before the
        // cascade works from them.
        CascadeQuantitiesOfMOSteps(UpdateMOStepQty(true), true);
    }
    BRNotedRecord::AfterDelete();
}
