/*
 * Passes what is reported on an MO step on to its successors and to the machine it ran on.
 * AddTransferDelayToSucc compares the step with its saved state and, when it has just been
 * completed with quantity, updates the successors' status and dates them by the operation's
 * transfer delay. Where the operation has a transfer lot, TransferLotEnd works that date out from
 * the reported teams instead. UpdateMachineStatus is separate: it fills a work team in memory,
 * takes the step's status from it, and needs itsMachineID and itsFollowUpDate set beforehand.
 */
#include "BRMOStep.h"

#include "BRHstWorkTeam.h"
#include "BRIterator.h"
#include "BROperation.h"
#include "BRResource.h"
#include "HstResourceLink.h"
#include "MCOREdatetime.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MOStepSuccPred.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {
constexpr int MSG_REOPENED = 212016;

// The status of a successor that its predecessor releases: a step not
// started becomes ready, one interrupted or waiting goes on.
std::int32_t ReleasedStatus(std::int32_t prmStatus)
{
    switch (prmStatus) {
    case MOS_NOT_STARTED:
    case MOS_SCHEDULED:
    case MOS_ON_HOLD:
        return MOS_RELEASED;
    case MOS_STARTED:
    case MOS_IDLE:
        // Work already begun comes back as interrupted, not as released. A status outside these
        // cases, completed among them, is returned unchanged.
        return MOS_INTERRUPTED;
    default:
        return prmStatus;
    }
}

struct ReportedTeam {
    std::time_t itsStartDate;
    std::time_t itsEndDate;
    double itsQty;
    // Orders by start and then by end, so that adding up quantities in this order follows the work
    // through time.
    bool operator<(const ReportedTeam& prmOther) const
    {
        return itsStartDate != prmOther.itsStartDate ? itsStartDate < prmOther.itsStartDate
                                                     : itsEndDate < prmOther.itsEndDate;
    }
};
} // namespace

void BRMOStep::AddTransferDelayToSucc()
{
    MCTRACE("BRMOStep::AddTransferDelayToSucc");
    const MCEnvelope<BROperation> theOperationE = BROperation::GetByID(Record().OperationID, GetDBConnect());
    if (theOperationE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    const std::int32_t theDelay = theOperationE->Record().TransferDelay;
    if (theDelay <= 0)
        return;
    std::vector<SQLNullableLong> theSuccessors;
    BRIterator<MOStepSuccPred> theLinks(GetDBConnect());
    theLinks.itsCondition = DBCondition("M_MOSTEPSUCCPRED.MOSTEPPREDID").EqualID(GetID());
    while (theLinks.Next())
        theSuccessors.push_back(MCEnvelope<MOStepSuccPred>(*theLinks)->GetSuccID());
    // The saved state tells a change of status from a repeated post; a step without one has
    // nothing to compare with and releases nothing.
    const BRMOStepStruct* theSavedP = Saved();
    if (theSuccessors.empty() || theSavedP == nullptr)
        return;
    const BRMOStepStruct& theStep = Record();
    // Reopening a completed step that had quantity only warns: the successors keep the status and
    // date they already have.
    if (theSavedP->MOStepStatus == MOS_COMPLETED && theStep.MOStepStatus != MOS_COMPLETED
        && !MCDouble::IsEqual(theSavedP->ProcessedQty, 0.0)) {
        LogWarning(MSG_REOPENED, theStep.MOCode);
        return;
    }
    if (theStep.MOStepStatus != MOS_COMPLETED || theSavedP->MOStepStatus == MOS_COMPLETED
        || !MCDouble::IsGreater(theStep.ProcessedQty, 0.0))
        return;
    // Without a transfer lot the delay runs from the status date. The same value is the fallback
    // when the reported teams never reach the lot.
    std::time_t theRelease = theStep.StatusDate + theDelay;
    if (theOperationE->Record().TransferLotQty > 0)
        theRelease = TransferLotEnd(theOperationE->Record().TransferLotQty, theDelay, theRelease);
    for (const SQLNullableLong& theSuccessorID : theSuccessors) {
        const MCEnvelope<BRMOStep> theSuccessorE = BRMOStep::GetByID(theSuccessorID, GetDBConnect());
        if (theSuccessorE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        BRMOStepStruct& theSuccessor = theSuccessorE->Record();
        theSuccessor.MOStepStatus = ReleasedStatus(theSuccessor.MOStepStatus);
        theSuccessor.StatusDate = theRelease;
        theSuccessorE->InternalPost(false, SKIP_VALIDATIONS);
    }
}

// The teams are taken to work at an even rate, so the lot's last unit is
// placed inside the team that reached it.
std::time_t BRMOStep::TransferLotEnd(std::int32_t prmLotQty, std::int32_t prmDelay, std::time_t prmDefault)
{
    std::vector<ReportedTeam> theTeams;
    BRIterator<BRHstWorkTeam> theReported(GetDBConnect());
    theReported.itsCondition = DBCondition("M_HSTWORKTEAM.MOSTEPID").EqualID(GetID());
    while (theReported.Next()) {
        const BRHstWorkTeamStruct& theTeam = MCEnvelope<BRHstWorkTeam>(*theReported)->Record();
        theTeams.push_back({theTeam.StartDate, theTeam.EndDate, theTeam.Qty});
    }
    std::stable_sort(theTeams.begin(), theTeams.end());
    // With a lot of 10, a team of 6 units ending at 600 and one of 8 units working from 600 to
    // 1400, the sum reaches 14 at the second team. The surplus of 4 took 4 * 800 / 8 = 400
    // seconds, so the result is 1400 - 400 = 1000 plus the delay.
    MCDouble theSum = 0.0;
    for (const ReportedTeam& theTeam : theTeams) {
        theSum += theTeam.itsQty;
        // A sum short of the lot by less than the tolerance counts as reached, so a rounding
        // difference does not move the date into the next team.
        if (prmLotQty - theSum >= MCDouble::GetTolerance())
            continue;
        // A team without quantity cannot have reached the lot; the guard
        // keeps the even rate from dividing by zero.
        const double theSpan = static_cast<double>(theTeam.itsEndDate - theTeam.itsStartDate);
        const MCDouble theBack =
            MCDouble::IsEqual(theTeam.itsQty, 0.0) ? MCDouble(0.0) : (theSum - prmLotQty) * theSpan / theTeam.itsQty;
        const double theEnd = static_cast<double>(theTeam.itsEndDate) + prmDelay - std::trunc(theBack);
        // The date must fit a signed 32-bit count of seconds. Working in double shows a value out
        // of range before the cast, and the clamp then bounds it.
        constexpr double LATEST = std::numeric_limits<std::int32_t>::max();
        if (theEnd > LATEST)
            MCASSERTTEXT("uTCTime_ <= maximum.uTCTime_");
        if (theEnd < 0)
            MCASSERTTEXT("uTCTime_ >= minimum.uTCTime_");
        return static_cast<std::time_t>(std::clamp(theEnd, 0.0, LATEST));
    }
    return prmDefault;
}

void BRMOStep::UpdateMachineStatus()
{
    MCTRACE("BRMOStep::UpdateMachineStatus");
    if (itsMachineID.IsNull())
        MCASSERTTEXT("machineID != INV_ID");
    const MCEnvelope<BRAPIObj> theTeamE = BRHstWorkTeam::Create(GetDBConnect());
    auto& theTeam = static_cast<BRHstWorkTeam&>(*theTeamE.GetPtr());
    theTeam.Record().MOStepID = GetID();
    theTeam.Record().EndDate = itsFollowUpDate;
    // A machine that names no resource would leave the team without it.
    const MCEnvelope<BRResource> theMachineE = BRResource::GetByID(itsMachineID, GetDBConnect());
    if (theMachineE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // The team was just created and has no stored resources to read, so its list is marked loaded
    // before the machine is added.
    theTeam.ResourceList().SetLoaded(true);
    theTeam.ResourceList().AddElement(HstResourceLink::Of(GetDBConnect(), itsMachineID, theMachineE->Record().RscType));
    const std::int32_t theStatus = theTeam.UpdateRscMOStep(*this, itsFollowUpDate);
    theTeam.UpdateRscSetup();
    // A step with nothing to process keeps its status, although the team's updates above have run.
    if (!MCDouble::IsEqual(Record().ToProcessQty, 0.0))
        Record().MOStepStatus = theStatus;
}
