/*
 * Keeps the records of which step each resource follows and which setup it currently has.
 * UpdateRscMOStep goes through the team's resources by type, lets FollowUp move each one to the
 * reported step, and returns started or idle as the status for that step. A step that its
 * resources leave is set idle by Interrupt. UpdateRscSetup brings the setups of machines, and of
 * tools if a parameter says so, in line with the operation block. In both, a team that ended
 * before a stored follow-up does not overwrite it.
 */
#include "BRHstWorkTeam.h"

#include "BRCascadeDelete.h"
#include "BRIterator.h"
#include "BRMOStep.h"
#include "BROperation.h"
#include "BRResource.h"
#include "BRSetupClass.h"
#include "HstRsc.h"
#include "MCOREdatetime.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "RscMOStep.h"
#include "RscModelSetupRsp.h"
#include "RscSetup.h"
#include "SQLBindingBuilders.h"
#include "SQLSelectStatement.h"
#include "SQLSysParam.h"

#include <algorithm>
#include <vector>

namespace {
// Rows of a generic table go by their condition; none refuses.
template <BRIterableType T>
void DeleteRows(DatabaseConnection* prmDBConnectP, const DBCondition& prmCondition)
{
    // The outcome is not returned: a failed delete shows only as an assertion.
    if (!DeleteChildren<T>(prmDBConnectP, prmCondition, BRCascade::EXTERNAL))
        MCASSERTTEXT("theRows.DeleteAll()");
}

DBCondition DateIs(const char* prmColumnP, std::time_t prmDate)
{
    // The match is on the exact date, so callers must pass the very value that the follow-up was
    // posted with.
    return DBCondition(prmColumnP).EqualDate(MCDateTime(static_cast<std::int32_t>(prmDate)));
}
} // namespace

void BRHstWorkTeam::DeleteRscMOStep(const SQLNullableLong& prmMOStepID, const SQLNullableLong& prmResourceID,
                                    std::time_t prmFollowUpDate)
{
    MCTRACE("BRHstWorkTeam::DeleteRscMOStep");
    DBCondition theCondition("M_RSCMOSTEP.MOSTEPID");
    theCondition.EqualID(prmMOStepID);
    theCondition.And(DBCondition("M_RSCMOSTEP.RESOURCEID").EqualID(prmResourceID));
    // All three keys must match. If the resource has since been followed up at a later date, its
    // row no longer fits and the newer follow-up stays.
    theCondition.And(DateIs("M_RSCMOSTEP.FOLLOWUPDATE", prmFollowUpDate));
    DeleteRows<RscMOStep>(GetDBConnect(), theCondition);
}

// Takes no setup or class: every current setup that the resource got on this date goes, whichever
// setup it is.
void BRHstWorkTeam::DeleteRscSetup(const SQLNullableLong& prmResourceID, std::time_t prmFollowUpDate)
{
    MCTRACE("BRHstWorkTeam::DeleteRscSetup");
    DBCondition theCondition("M_RSCSETUP.RESOURCEID");
    theCondition.EqualID(prmResourceID);
    theCondition.And(DateIs("M_RSCSETUP.FOLLOWUPDATE", prmFollowUpDate));
    DeleteRows<RscSetup>(GetDBConnect(), theCondition);
}

void BRHstWorkTeam::DeleteHstRsc(const SQLNullableLong& prmHstWorkTeamID, const SQLNullableLong& prmResourceID)
{
    MCTRACE("BRHstWorkTeam::DeleteHstRsc");
    // With both IDs null there is nothing to narrow the delete by, so nothing is deleted.
    if (prmHstWorkTeamID.IsNull() && prmResourceID.IsNull())
        return;
    const DBCondition theResource = DBCondition("M_HSTRSC.RESOURCEID").EqualID(prmResourceID);
    // A null team means all teams: the resource's rows go from every work team.
    if (prmHstWorkTeamID.IsNull()) {
        DeleteRows<HstRsc>(GetDBConnect(), theResource);
        return;
    }
    DBCondition theCondition("M_HSTRSC.HSTWORKTEAMID");
    theCondition.EqualID(prmHstWorkTeamID);
    // A null resource leaves only the team in the condition, so all resource rows of that team go.
    if (!prmResourceID.IsNull())
        theCondition.And(theResource);
    DeleteRows<HstRsc>(GetDBConnect(), theCondition);
}

// Follow-ups.

namespace {
constexpr std::int32_t MACHINE = HstResourceLink::MACHINE;
constexpr std::int32_t EMPLOYEE = HstResourceLink::EMPLOYEE;
constexpr std::int32_t TOOL = HstResourceLink::TOOL;
constexpr std::int32_t TYPE_COUNT = 3;
// The rounds of the follow-ups: machines first, then tools, then employees.
constexpr std::int32_t ROUNDS[] = {MACHINE, TOOL, EMPLOYEE};
// Operations whose resources may follow several steps at once.
constexpr std::int32_t SHARED_OPERATION = 2;
// A type other than these is an assertion failure, and is then passed over.
bool IsKnownType(std::int32_t prmType)
{
    // The type serves as an index into arrays of TYPE_COUNT entries, so callers test it here
    // before they index.
    if (prmType >= MACHINE && prmType < TYPE_COUNT)
        return true;
    MCASSERTTEXT("Default assertion failed");
    return false;
}

template <class T>
std::vector<MCEnvelope<T>> RowsOf(DatabaseConnection* prmDBConnectP, const DBCondition& prmCondition)
{
    // The rows are read to the end before the caller gets them, so it can change the same table
    // while it walks the vector.
    std::vector<MCEnvelope<T>> theRows;
    BRIterator<T> theIterator(prmDBConnectP);
    theIterator.itsCondition = prmCondition;
    while (theIterator.Next())
        theRows.push_back(*theIterator);
    return theRows;
}
} // namespace

// Moves the team's resources to prmStep and works out whether the step runs. The status starts as
// MOS_STARTED and can only drop to MOS_IDLE: because a needed type is absent, because a resource
// is not qualified, or because FollowUp finds the resource on another step at a later date.
std::int32_t BRHstWorkTeam::UpdateRscMOStep(BRMOStep& prmStep, std::time_t prmFollowUpDate)
{
    MCTRACE("BRHstWorkTeam::UpdateRscMOStep");
    std::int32_t theStatus = MOS_STARTED;
    bool theMayInterrupt = true;
    // A step with nothing left to process skips the qualification checks and cannot go idle
    // through them.
    const bool theHasWork = !MCDouble::IsEqual(prmStep.Record().ToProcessQty, 0.0);
    BRVectorMgr<HstResourceLink> theQualified;
    bool theNeeded[TYPE_COUNT] = {false, false, false};
    if (theHasWork) {
        GetMOStepRsc(theQualified, prmStep.GetID());
        // theNeeded marks each type that the operation lists at least once. A type that is not
        // listed may be absent from the team without effect.
        for (const MCEnvelope<BRAPIObj>& theElementE : theQualified.Elements()) {
            if (IsKnownType(HstResourceLink::In(theElementE).GetResourceType()))
                theNeeded[HstResourceLink::In(theElementE).GetResourceType()] = true;
        }
    }
    itsResourceList.Load(this);
    // The rounds pass a resource of another type over; it is reported here.
    for (const MCEnvelope<BRAPIObj>& theElementE : itsResourceList.Elements())
        IsKnownType(HstResourceLink::In(theElementE).GetResourceType());
    // Machines must come first. Their rows have then already moved when IsLeftBy asks, in the
    // later rounds, whether a machine still follows the step that a tool or an employee leaves.
    for (const std::int32_t theRound : ROUNDS) {
        const auto theOfRound = [theRound](const MCEnvelope<BRAPIObj>& prmElementE) {
            return HstResourceLink::In(prmElementE).GetResourceType() == theRound;
        };
        const std::vector<MCEnvelope<BRAPIObj>>& theTeam = itsResourceList.Elements();
        // Example: the operation lists machines and employees, but the team has only an employee.
        // The machine round finds no machine and sets the step idle.
        if (theHasWork && theStatus == MOS_STARTED && theMayInterrupt && theNeeded[theRound]
            && std::none_of(theTeam.begin(), theTeam.end(), theOfRound))
            theStatus = MOS_IDLE;
        for (const MCEnvelope<BRAPIObj>& theElementE : theTeam) {
            if (!theOfRound(theElementE))
                continue;
            auto& theResource = static_cast<HstResourceLink&>(*theElementE.GetPtr());
            if (theHasWork) {
                const auto& theChoices = theQualified.Elements();
                // The first match counts. GetMOStepRsc appends directly listed resources before
                // those that come through a model, so a direct entry wins when both fit.
                // CarriesState searches for a setup response by the ID taken from it.
                const auto theMatch =
                    std::find_if(theChoices.begin(), theChoices.end(), [&theResource](const auto& prmE) {
                        return HstResourceLink::In(prmE).GetResourceType() == theResource.GetResourceType()
                               && HstResourceLink::In(prmE).GetResourceID() == theResource.GetResourceID();
                    });
                if (theMatch != theChoices.end())
                    theResource.SetRscModelListID(HstResourceLink::In(*theMatch).GetRscModelListID());
                else if (theMayInterrupt)
                    theStatus = MOS_IDLE;
            }
            // An unqualified resource is followed up all the same; it can only cost the step its
            // status.
            FollowUp(theResource, theRound, prmStep, prmFollowUpDate, theStatus);
        }
        // Once a round ends with the step still started, absent or unqualified resources of the
        // later rounds no longer stop it. Only a later follow-up found by FollowUp still can.
        if (theStatus == MOS_STARTED)
            theMayInterrupt = false;
    }
    return theStatus;
}

// Settles the rows of one resource. The loop first deals with the steps that it follows now; the
// part after it compares the team's end with the date of the first row and leaves the rows, adds
// one or replaces them all. With a row at 10:00, a team ending at 9:00 leaves it and one ending at
// 11:00 replaces it. One ending at 10:00 replaces it too, unless the resource already follows the
// step or the operation is shared.
void BRHstWorkTeam::FollowUp(HstResourceLink& prmResource, std::int32_t prmRound, BRMOStep& prmStep,
                             std::time_t prmFollowUpDate, std::int32_t& prmStatus)
{
    const std::time_t theEnd = Record().EndDate;
    // The same condition reads the rows and, at the end, deletes them, so a replacement takes
    // every row of the resource and not just the first.
    const DBCondition theOwnRows = DBCondition("M_RSCMOSTEP.RESOURCEID").EqualID(prmResource.GetResourceID());
    const std::vector<MCEnvelope<RscMOStep>> theRows = RowsOf<RscMOStep>(GetDBConnect(), theOwnRows);
    bool theFollowsStep = false;
    for (const MCEnvelope<RscMOStep>& theRowE : theRows) {
        // The resource was reported elsewhere after this team ended, so the step no longer has it
        // and goes idle.
        if (theRowE->GetFollowupDate() > theEnd) {
            if (!(theRowE->GetMOStepID() == prmStep.GetID()))
                prmStatus = MOS_IDLE;
        } else {
            const MCEnvelope<BRMOStep> theFollowedE = FollowedStep(theRowE->GetMOStepID());
            // On a shared operation, steps with the same date go on side by side. A step left by a
            // tool or an employee also keeps running unless IsLeftBy agrees. That has to be asked
            // before the rows are deleted below, since IsLeftBy reads the stored ones.
            if (theFollowedE->Record().MOStepStatus == MOS_STARTED
                && !(IsSharedOperation(theRowE->GetMOStepID()) && theEnd == theRowE->GetFollowupDate())
                && (prmRound == MACHINE || IsLeftBy(theRowE->GetMOStepID(), theRowE->GetFollowupDate(), prmRound)))
                Interrupt(*theFollowedE.GetPtr());
        }
        if (theRowE->GetMOStepID() == prmStep.GetID())
            theFollowsStep = true;
    }
    if (theRows.empty()) {
        PostFollowUp(prmStep.GetID(), prmResource.GetResourceID(), prmFollowUpDate);
        return;
    }
    // From here on, the date and the operation of the first row decide for all rows.
    const RscMOStep& theFirst = *theRows.front().GetPtr();
    if (theEnd > theFirst.GetFollowupDate()) {
        if (IsSharedOperation(theFirst.GetMOStepID())) {
            // IsLeftBy is not asked here: when a shared resource moves on to a later date, each
            // step it followed is interrupted.
            for (const MCEnvelope<RscMOStep>& theRowE : theRows) {
                if (theRowE->GetFollowupDate() != theEnd)
                    Interrupt(*FollowedStep(theRowE->GetMOStepID()).GetPtr());
            }
        }
    } else if (theEnd != theFirst.GetFollowupDate() || theFollowsStep) {
        // Either the team ended before the stored follow-up, or the resource already follows this
        // step on this date and a second row would only repeat the first.
        return;
    } else if (IsSharedOperation(theFirst.GetMOStepID())) {
        // A resource of such an operation follows the new step beside the others.
        PostFollowUp(prmStep.GetID(), prmResource.GetResourceID(), prmFollowUpDate);
        return;
    }
    // The delete comes before the post, since its condition covers every row of the resource and
    // would take the new one as well.
    DeleteRows<RscMOStep>(GetDBConnect(), theOwnRows);
    PostFollowUp(prmStep.GetID(), prmResource.GetResourceID(), prmFollowUpDate);
}

// Tells whether nothing that ranks above the round still holds the step on that date: for tools no
// machine, for employees neither a machine nor a tool. Example: a machine and an employee follow a
// step at 10:00. When the employee alone moves on, the machine is found and the step keeps
// running.
bool BRHstWorkTeam::IsLeftBy(const SQLNullableLong& prmMOStepID, std::time_t prmDate, std::int32_t prmRound)
{
    DBCondition theCondition = DateIs("M_RSCMOSTEP.FOLLOWUPDATE", prmDate);
    theCondition.And(DBCondition("M_RSCMOSTEP.MOSTEPID").EqualID(prmMOStepID));
    bool theHas[TYPE_COUNT] = {false, false, false};
    for (const MCEnvelope<RscMOStep>& theRowE : RowsOf<RscMOStep>(GetDBConnect(), theCondition)) {
        const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(theRowE->GetResourceID(), GetDBConnect());
        if (theResourceE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        const std::int32_t theType = theResourceE->Record().RscType;
        if (IsKnownType(theType))
            theHas[theType] = true;
    }
    if (prmRound == TOOL)
        return !theHas[MACHINE] && theHas[TOOL];
    // Reached for employees only, as FollowUp does not call this in the machine round.
    return !theHas[MACHINE] && !theHas[TOOL] && theHas[EMPLOYEE];
}

void BRHstWorkTeam::Interrupt(BRMOStep& prmStep)
{
    prmStep.Record().MOStepStatus = MOS_IDLE;
    prmStep.SetFromHst(true);
    // A step whose post is already under way only has its record changed; posting it here would
    // start a second post inside the first.
    if (!IsBeingPosted(prmStep.GetID(), BRMOStep::TABLE_ID))
        prmStep.InternalPost(false, SKIP_VALIDATIONS);
}

bool BRHstWorkTeam::IsSharedOperation(const SQLNullableLong& prmMOStepID)
{
    const MCEnvelope<BROperation> theOperationE =
        BROperation::GetByID(FollowedStep(prmMOStepID)->Record().OperationID, GetDBConnect());
    if (theOperationE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return theOperationE->Record().OprType == SHARED_OPERATION;
}

// Callers dereference the result without a test, since a missing step raises an error here.
MCEnvelope<BRMOStep> BRHstWorkTeam::FollowedStep(const SQLNullableLong& prmMOStepID)
{
    MCEnvelope<BRMOStep> theStepE = BRMOStep::GetByID(prmMOStepID, GetDBConnect());
    if (theStepE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return theStepE;
}

// Adds a row without looking for an existing one, so FollowUp has to rule out duplicates first.
void BRHstWorkTeam::PostFollowUp(const SQLNullableLong& prmMOStepID, const SQLNullableLong& prmResourceID,
                                 std::time_t prmDate)
{
    const MCEnvelope<BRAPIObj> theRowE = RscMOStep::Create(GetDBConnect());
    if (theRowE.IsNull())
        MCASSERTTEXT("!rscMOStepE.IsNull()");
    auto& theRow = static_cast<RscMOStep&>(*theRowE.GetPtr());
    theRow.SetMOStepID(prmMOStepID);
    theRow.SetResourceID(prmResourceID);
    theRow.SetFollowupDate(prmDate);
    theRow.Post();
}

// Collects the qualified resources in two queries: first those that a list entry names directly,
// then those that belong to a listed model by way of M_RSCSEQUENCE. DISTINCT works within one
// query, so a resource reachable both ways appears twice. prmList is not cleared first.
void BRHstWorkTeam::GetMOStepRsc(BRVectorMgr<HstResourceLink>& prmList, const SQLNullableLong& prmMOStepID)
{
    MCTRACE("BRHstWorkTeam::GetMOStepRsc");
    for (const bool theThroughModels : {false, true}) {
        SQLNullableLong theStepID = prmMOStepID;
        SQLNullableLong theResourceID;
        std::int32_t theType = MACHINE;
        const std::int32_t theNullType = MACHINE;
        SQLNullableLong theMemberID;
        SQLSelectStatement theRows(GetDBConnect());
        theRows.SetDistinct();
        // The results are bound by address and each fetch overwrites them, so a row is turned into
        // a link before the next one is fetched.
        theRows.BindNullableLong("M_RESOURCE.RESOURCEID", &theResourceID);
        theRows.BindInt("M_RESOURCE.RSCTYPE", &theType, &theNullType);
        theRows.BindNullableLong("M_RSCMODELLIST.RSCMODELLISTID", &theMemberID);
        for (const char* theTableP :
             {"M_MOSTEP", "M_OPERATION", "M_QUALIFIEDTEAM", "M_QUALTEAMLIST", "M_RSCMODELLIST", "M_RESOURCE"})
            theRows.AddTable(theTableP);
        if (theThroughModels)
            theRows.AddTable("M_RSCSEQUENCE");
        SQLWhereText& theWhere = theRows.GetWhereText();
        SQLAppendText(theWhere, "M_MOSTEP.MOSTEPID = ");
        SQLAppendBoundNullableLong(theWhere, &theStepID);
        SQLAppendText(theWhere, " AND M_MOSTEP.OPERATIONID = M_OPERATION.OPERATIONID"
                                " AND M_OPERATION.OPERATIONID = M_QUALTEAMLIST.OPERATIONID"
                                " AND M_QUALTEAMLIST.QUALIFIEDTEAMID = M_QUALIFIEDTEAM.QUALIFIEDTEAMID"
                                " AND M_QUALIFIEDTEAM.QUALIFIEDTEAMID = M_RSCMODELLIST.QUALIFIEDTEAMID");
        SQLAppendText(theWhere, theThroughModels ? " AND M_RSCMODELLIST.RSCMODELID = M_RSCSEQUENCE.RSCMODELID"
                                                   " AND M_RSCSEQUENCE.RESOURCEID = M_RESOURCE.RESOURCEID"
                                                 : " AND M_RSCMODELLIST.RESOURCEID = M_RESOURCE.RESOURCEID");
        theRows.Execute();
        while (theRows.Fetch())
            prmList.AppendLoadedElement(HstResourceLink::Of(GetDBConnect(), theResourceID, theType, theMemberID));
    }
}

// Current setups.

namespace {
struct BlockSetup {
    SQLNullableLong itsClassID;
    SQLNullableLong itsSetupID;
};

// The setups that the block of the step needs, with their classes.
std::vector<BlockSetup> BlockSetupsOf(DatabaseConnection* prmDBConnectP, const SQLNullableLong& prmMOStepID)
{
    std::vector<BlockSetup> theSetups;
    SQLNullableLong theStepID = prmMOStepID;
    BlockSetup theRow;
    SQLSelectStatement theRows(prmDBConnectP);
    theRows.BindNullableLong("M_SETUP.SETUPID", &theRow.itsSetupID);
    theRows.BindNullableLong("M_SETUP.SETUPCLASSID", &theRow.itsClassID);
    for (const char* theTableP : {"M_MOSTEP", "M_OPERATIONBLOCK", "M_OPRBLKSETUP", "M_SETUP"})
        theRows.AddTable(theTableP);
    SQLWhereText& theWhere = theRows.GetWhereText();
    SQLAppendText(theWhere, "M_MOSTEP.MOSTEPID = ");
    SQLAppendBoundNullableLong(theWhere, &theStepID);
    // These are inner joins: a step without an operation block, or a block without setups, gives
    // an empty vector, and UpdateRscSetup then changes nothing.
    SQLAppendText(theWhere, " AND M_MOSTEP.OPERATIONBLOCKID = M_OPERATIONBLOCK.OPERATIONBLOCKID"
                            " AND M_OPERATIONBLOCK.OPERATIONBLOCKID = M_OPRBLKSETUP.OPERATIONBLOCKID"
                            " AND M_OPRBLKSETUP.SETUPID = M_SETUP.SETUPID");
    // UpdateRscSetup handles the setups in this order, so the sort keeps its result repeatable.
    theRows.AppendOrderBy(MCString(" ORDER BY M_SETUP.SETUPID"));
    theRows.Execute();
    while (theRows.Fetch())
        theSetups.push_back(theRow);
    return theSetups;
}

void PostCurrentSetup(DatabaseConnection* prmDBConnectP, const SQLNullableLong& prmSetupID,
                      const SQLNullableLong& prmResourceID, std::time_t prmDate)
{
    const MCEnvelope<BRAPIObj> theRowE = RscSetup::Create(prmDBConnectP);
    if (theRowE.IsNull())
        MCASSERTTEXT("!rscSetupE.IsNull()");
    auto& theRow = static_cast<RscSetup&>(*theRowE.GetPtr());
    theRow.SetSetupID(prmSetupID);
    theRow.SetResourceID(prmResourceID);
    theRow.SetFollowupDate(prmDate);
    theRow.Post();
}
} // namespace

// The current setups are read once a resource: a second setup of one class
// in the block adds a second row.
void BRHstWorkTeam::UpdateRscSetup()
{
    MCTRACE("BRHstWorkTeam::UpdateRscSetup");
    const std::vector<BlockSetup> theSetups = BlockSetupsOf(GetDBConnect(), Record().MOStepID);
    itsResourceList.Load(this);
    // Tools take part only when the parameter is exactly 1. Employees are passed over whatever it
    // says.
    const bool theToolsToo = GetSysParamInt(SysParamNumber("MOD_ToolSetups")) == 1;
    const std::time_t theEnd = Record().EndDate;
    for (const MCEnvelope<BRAPIObj>& theElementE : itsResourceList.Elements()) {
        const HstResourceLink& theResource = HstResourceLink::In(theElementE);
        if (theResource.GetResourceType() == EMPLOYEE || (theResource.GetResourceType() == TOOL && !theToolsToo))
            continue;
        const std::vector<MCEnvelope<RscSetup>> theCurrent = RowsOf<RscSetup>(
            GetDBConnect(), DBCondition("M_RSCSETUP.RESOURCEID").EqualID(theResource.GetResourceID()));
        for (const BlockSetup& theSetup : theSetups) {
            if (!CarriesState(theResource, theSetup.itsClassID))
                continue;
            const auto theOfClass = std::find_if(theCurrent.begin(), theCurrent.end(), [&theSetup](const auto& prmE) {
                return prmE->GetSetupClassID() == theSetup.itsClassID;
            });
            // No current setup of this class yet: the resource gets its first row for it, whatever
            // it holds for other classes.
            if (theOfClass == theCurrent.end()) {
                PostCurrentSetup(GetDBConnect(), theSetup.itsSetupID, theResource.GetResourceID(), theEnd);
                continue;
            }
            RscSetup& theRow = *theOfClass->GetPtr();
            // A setup recorded at the same time or later stays, so teams may be reported out of
            // order.
            if (theEnd <= theRow.GetFollowupDate())
                continue;
            // The row is found by the setup it still has in the table, so this condition must be
            // built before SetSetupID. Example: setup 7 from 10:00 gives way to setup 9 of the
            // same class when the team ends at 11:00. The condition looks for 7 while the row in
            // memory already holds 9.
            DBCondition theStored("M_RSCSETUP.SETUPID");
            theStored.EqualID(theRow.GetSetupID());
            theStored.And(DBCondition("M_RSCSETUP.RESOURCEID").EqualID(theResource.GetResourceID()));
            theRow.SetFollowupDate(theEnd);
            theRow.SetSetupID(theSetup.itsSetupID);
            theRow.PostUpdate(theStored);
        }
    }
}

// Decides whether a setup of this class is recorded for the resource. A response for the
// resource's own list entry comes first, and its state is final even when it is 0. Only without
// one does the class decide, with one state for machines and another for the rest.
bool BRHstWorkTeam::CarriesState(const HstResourceLink& prmResource, const SQLNullableLong& prmSetupClassID)
{
    DBCondition theResponse("M_RSCMODELSETUPRSP.SETUPCLASSID");
    theResponse.EqualID(prmSetupClassID);
    theResponse.And(DBCondition("M_RSCMODELSETUPRSP.RSCMODELLISTID").EqualID(prmResource.GetRscModelListID()));
    BRIterator<RscModelSetupRsp> theResponses(GetDBConnect());
    theResponses.itsCondition = theResponse;
    if (theResponses.Next())
        return MCEnvelope<RscModelSetupRsp>(*theResponses)->GetState() != 0;
    const MCEnvelope<BRSetupClass> theClassE = BRSetupClass::GetByID(prmSetupClassID, GetDBConnect());
    if (theClassE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    const auto& theClass = theClassE->Record();
    return (prmResource.GetResourceType() == MACHINE ? theClass.MchState : theClass.ToolState) != 0;
}
