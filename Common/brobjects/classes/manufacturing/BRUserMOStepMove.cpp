/*
 * Holds a user's request to start an MO step at another date on a given resource, and decides
 * whether the request may be stored. InternalPostValidation first checks that the references
 * exist, then loads the step and works out its new end from its present duration. The new start
 * and end then pass through the limit date, resource, group, linked group and pegging checks, and
 * the first one that fails throws. The checks read the schedule but leave it as it is. Once a move
 * is stored, AfterPost removes the other moves of the same step.
 */
#include "BRUserMOStepMove.h"

#include "BRDeleteIterator.h"
#include "BRIterator.h"
#include "BRMOStep.h"
#include "BRMOStepGroupSP.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "BROperation.h"
#include "BRRscModelList.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "QualTeamListLink.h"
#include "RscSequence.h"
#include "SQLSelectStatement.h"
#include "SQLSysParam.h"
#include "SQLTextBuilders.h"

#include <algorithm>

namespace {
// Registers the type when it is constructed at program start; the name is not used again.
const auto theBRUserMOStepMoveRegistrar = BRObjectTypeRegistrar::Of<BRUserMOStepMove>();
} // namespace

// Every column besides the identity is mandatory. ValidateReferences tests the same three fields
// again to give each its own message.
const BRColumns<BRUserMOStepMove> BRUserMOStepMove::COLUMNS = {
    {"UserMOStepMoveID", &BRUserMOStepMoveStruct::UserMOStepMoveID, IDENTITY},
    {"MOStepID", &BRUserMOStepMoveStruct::MOStepID, MANDATORY | References("MOStep", CASCADE_EXTERNAL.At(8))},
    {"ResourceID", &BRUserMOStepMoveStruct::ResourceID, MANDATORY | References("Resource", CASCADE_OR_REFUSE.At(3))},
    {"NewDate", &BRUserMOStepMoveStruct::NewDate, MANDATORY},
};

void BRUserMOStepMove::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRUserMOStepMove::GetObjectInfoToLog");
    const MCString theMOCode = GetObjectFieldText("MOStep", Record().MOStepID, GetDBConnect(), "MOCode");
    // Without an MO code the caller's text is left as it was, not emptied.
    if (theMOCode.Length() != 0)
        prmText = theMOCode;
}

void BRUserMOStepMove::InternalPostValidation()
{
    MCTRACE("BRUserMOStepMove::InternalPostValidation");
    // Has to come first: the checks below load the step by this ID and do arithmetic on the new
    // date.
    ValidateReferences();
    const MCEnvelope<BRMOStep> theStepE = LoadStep(Record().MOStepID);
    const MCEnvelope<BROperation> theOperationE = BROperation::GetByID(theStepE->Record().OperationID, GetDBConnect());
    if (theOperationE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
    // The refusal depends on the step's operation, not on the step, so it holds whatever the date
    // or resource.
    if (theOperationE->Record().OprType == BROperation::OPR_SYNCH_BATCHING)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STEP_NOT_MOVABLE);
    const BRMOStep& theStep = *theStepE.GetPtr();
    ValidateLimitDate(theStep);
    // The move keeps the scheduled duration: a step planned from 08:00 to 10:30 and moved to 13:00
    // ends at 15:30. The new resource does not alter it.
    const std::time_t theNewEnd = Record().NewDate + (theStep.Record().SchEndDate - theStep.Record().SchStartDate);
    ValidateResource(theStep);
    ValidateGroupOrder(theStep, theNewEnd);
    ValidateLinkedGroups(theStep, theNewEnd);
    ValidatePegging(theStep, theNewEnd);
    // Reached only when no check has thrown.
    ClearPendingErrorHint();
}

void BRUserMOStepMove::AfterPost()
{
    MCTRACE("BRUserMOStepMove::AfterPost");
    BRDeleteIterator<BRUserMOStepMove> theOthers(GetDBConnect());
    theOthers.itsCondition = DBCondition("M_USERMOSTEPMOVE.MOSTEPID").EqualID(Record().MOStepID);
    // Leaves out the row just posted, which matches the step condition as well and would otherwise
    // be deleted with the rest. What remains is one move per step, the latest.
    theOthers.itsCondition.And(DBCondition("M_USERMOSTEPMOVE.USERMOSTEPMOVEID").NotEqualID(GetID()));
    theOthers.DeleteAll();
}

void BRUserMOStepMove::ValidateReferences()
{
    if (IsIDChanged())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_POSTED_AGAIN);
    if (!IDExist("M_RESOURCE", "M_RESOURCE.RESOURCEID", Record().ResourceID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_RESOURCE);
    if (!IDExist("M_MOSTEP", "M_MOSTEP.MOSTEPID", Record().MOStepID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_MO_STEP);
    // 0 stands for a date that was not given.
    if (Record().NewDate == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_NEW_DATE, static_cast<long>(Record().NewDate));
}

// A step may be moved when it is now scheduled before the limit date or when
// it is moved to a date before it.
void BRUserMOStepMove::ValidateLimitDate(const BRMOStep& prmStep)
{
    const std::time_t theLimit = GetSysParamLong(SysParamNumber("MOD_MoveLimitDate"));
    // Refuses only when both dates are at or past the limit. With the limit on day 10, moves from
    // day 12 to 8 and from 8 to 12 pass, while 12 to 14 is refused; day 10 itself counts as past.
    if (prmStep.Record().SchStartDate >= theLimit && Record().NewDate >= theLimit)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PAST_LIMIT_DATE);
}

// The resource is eligible when it is a member of one of the operation's
// qualified teams, itself or through one of its resource models.
void BRUserMOStepMove::ValidateResource(const BRMOStep& prmStep)
{
    const std::vector<SQLNullableLong> theTeams = QualifiedTeamsOf(prmStep.Record().OperationID);
    // An operation without qualified teams is treated as broken data, not as a wrong choice by the
    // user, hence an exception in place of a rule violation.
    if (theTeams.empty()) {
        MCASSERTTEXT("!qualTeamIDV.empty()");
        throw MCException("!qualTeamIDV.empty()");
    }
    const std::vector<SQLNullableLong> theModels = ModelsOfResource();
    DBCondition theMembership("M_RSCMODELLIST.RESOURCEID");
    theMembership.EqualID(Record().ResourceID).And(DBCondition("M_RSCMODELLIST.QUALIFIEDTEAMID").InIDs(theTeams));
    // A resource without models can qualify only by its own membership, so the second condition is
    // added only when there is a model to look for.
    if (!theModels.empty()) {
        DBCondition theByModel("M_RSCMODELLIST.RSCMODELID");
        theByModel.InIDs(theModels).And(DBCondition("M_RSCMODELLIST.QUALIFIEDTEAMID").InIDs(theTeams));
        // Each side of the OR carries its own team test; with the test on one side only,
        // membership of an unrelated team would do for the other.
        theMembership = theByModel.Or(theMembership);
    }
    BRIterator<BRRscModelList> theRows(GetDBConnect());
    theRows.itsCondition = theMembership;
    // One matching row is enough, whichever team or way it came by.
    if (!theRows.Next())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RESOURCE_NOT_QUALIFIED);
}

std::vector<SQLNullableLong> BRUserMOStepMove::QualifiedTeamsOf(const SQLNullableLong& prmOperationID)
{
    std::vector<SQLNullableLong> theTeams;
    BRIterator<QualTeamListLink> theLinks(GetDBConnect());
    theLinks.itsCondition = DBCondition("M_QUALTEAMLIST.OPERATIONID").EqualID(prmOperationID);
    while (theLinks.Next())
        theTeams.push_back((*theLinks)->GetQualifiedTeamId());
    return theTeams;
}

// The models are those whose sequence lists the resource. An empty result is normal and makes
// ValidateResource look at direct membership alone.
std::vector<SQLNullableLong> BRUserMOStepMove::ModelsOfResource()
{
    std::vector<SQLNullableLong> theModels;
    BRIterator<RscSequence> theRows(GetDBConnect());
    theRows.itsCondition = DBCondition("M_RSCSEQUENCE.RESOURCEID").EqualID(Record().ResourceID);
    while (theRows.Next())
        theModels.push_back((*theRows)->GetRscModelID());
    return theModels;
}

// Inside its group the step keeps its place: an earlier step may not end
// after the new start, a later one may not start before the new end. A step
// without a group has no such order.
void BRUserMOStepMove::ValidateGroupOrder(const BRMOStep& prmStep, std::time_t prmNewEnd)
{
    const BRMOStepStruct& theStep = prmStep.Record();
    if (theStep.MOStepGroupID.IsNull())
        return;
    // Both comparisons are strict, so steps may touch. For a move to 13:00 with an end at 15:30,
    // an earlier step ending at 13:00 passes and one ending at 13:30 is refused; a later step
    // starting at 15:30 passes and one starting at 15:00 is refused.
    DBCondition theEarlier("M_MOSTEP.GROUPSEQNUMBER");
    theEarlier.LessLong(theStep.GroupSeqNumber)
        .And(DBCondition("M_MOSTEP.SCHENDDATE").GreaterDate(MCDateTime(static_cast<std::int32_t>(Record().NewDate))));
    DBCondition theLater("M_MOSTEP.GROUPSEQNUMBER");
    theLater.GreaterLong(theStep.GroupSeqNumber)
        .And(DBCondition("M_MOSTEP.SCHSTARTDATE").LessDate(MCDateTime(static_cast<std::int32_t>(prmNewEnd))));
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOSTEPGROUPID").EqualID(theStep.MOStepGroupID);
    // The two cases are joined by OR first and then limited to the group. The moved step cannot be
    // found against itself, as its sequence number is neither below nor above its own.
    theSteps.itsCondition.And(theEarlier.Or(theLater));
    if (theSteps.Next())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OUT_OF_ORDER);
}

// The step's group keeps its place among the linked groups: the step may not
// start before its predecessor group ends nor end after its successor group
// starts. A group spans its steps' schedules.
void BRUserMOStepMove::ValidateLinkedGroups(const BRMOStep& prmStep, std::time_t prmNewEnd)
{
    const SQLNullableLong& theGroupID = prmStep.Record().MOStepGroupID;
    if (theGroupID.IsNull())
        return;
    const SQLNullableLong thePredecessorID = LinkedGroup(theGroupID, false);
    // A predecessor group with nothing scheduled has an end of 0, which no new date falls below,
    // so it needs no test of its own.
    if (!thePredecessorID.IsNull() && Record().NewDate < GroupSpan(thePredecessorID).second)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OUT_OF_ORDER);
    const SQLNullableLong theSuccessorID = LinkedGroup(theGroupID, true);
    if (theSuccessorID.IsNull())
        return;
    const std::time_t theSuccessorStart = GroupSpan(theSuccessorID).first;
    // Here the test for 0 is needed: an unscheduled successor group has a start of 0, and any real
    // end would lie after it.
    if (theSuccessorStart != 0 && prmNewEnd > theSuccessorStart)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OUT_OF_ORDER);
}

// Reads the link from the opposite side: to find the successor, it looks for the row that names
// this group as predecessor. Only the first such row is used.
SQLNullableLong BRUserMOStepMove::LinkedGroup(const SQLNullableLong& prmGroupID, bool prmSuccessor)
{
    BRIterator<BRMOStepGroupSP> theLinks(GetDBConnect());
    theLinks.itsCondition =
        DBCondition(prmSuccessor ? "M_MOSTEPGROUPSP.MOSTEPGROUPPREDID" : "M_MOSTEPGROUPSP.MOSTEPGROUPSUCCID")
            .EqualID(prmGroupID);
    if (!theLinks.Next())
        return SQLNullableLong(INV_ID);
    const BRMOStepGroupSPStruct& theLink = (*theLinks)->Record();
    const SQLNullableLong theOtherID = prmSuccessor ? theLink.MOStepGroupSuccID : theLink.MOStepGroupPredID;
    // A link to a group that no longer exists refuses the move instead of being taken for "no
    // linked group", which would skip the order check.
    if (!IDExist("M_MOSTEPGROUP", "M_MOSTEPGROUP.MOSTEPGROUPID", theOtherID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
    return theOtherID;
}

// The earliest scheduled start and the latest scheduled end of the group's
// steps; 0 where none is scheduled.
std::pair<std::time_t, std::time_t> BRUserMOStepMove::GroupSpan(const SQLNullableLong& prmGroupID)
{
    std::pair<std::time_t, std::time_t> theSpan{0, 0};
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOSTEPGROUPID").EqualID(prmGroupID);
    while (theSteps.Next()) {
        const BRMOStepStruct& theStep = (*theSteps)->Record();
        // Unscheduled steps are passed over, or their 0 would become the earliest start. Starts of
        // 0, 09:00 and 08:00 give 08:00.
        if (theStep.SchStartDate != 0 && (theSpan.first == 0 || theStep.SchStartDate < theSpan.first))
            theSpan.first = theStep.SchStartDate;
        // The maximum needs no such test, since a 0 loses against any scheduled end.
        theSpan.second = std::max(theSpan.second, theStep.SchEndDate);
    }
    return theSpan;
}

// The step may not start before the steps that make its firmly pegged
// material end, nor end after the steps that take its planned production
// start.
void BRUserMOStepMove::ValidatePegging(const BRMOStep& prmStep, std::time_t prmNewEnd)
{
    // Again strict: the step may start at the very moment a producer ends. The loop below does the
    // same for the new end and the consumers' starts.
    for (const MCEnvelope<BRMOStep>& theProducerE :
         PeggedSteps(prmStep, false))
        if (Record().NewDate < theProducerE->Record().SchEndDate)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OUT_OF_ORDER);
    for (const MCEnvelope<BRMOStep>& theConsumerE :
         PeggedSteps(prmStep, true))
        if (prmNewEnd > theConsumerE->Record().SchStartDate)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OUT_OF_ORDER);
}

// Follows the firm allocations from the step's own transactions to the transactions on the other
// side and returns their steps. prmAsProducer only swaps the two columns: when true, the step's
// productions lead to its consumers.
std::vector<MCEnvelope<BRMOStep>> BRUserMOStepMove::PeggedSteps(const BRMOStep& prmStep, bool prmAsProducer)
{
    const char* const theOwnSideP = prmAsProducer ? "M_FIRMALLOCATION.PRODUCTIONID" : "M_FIRMALLOCATION.CONSUMPTIONID";
    const char* const theOtherSideP = prmAsProducer ? "M_FIRMALLOCATION.CONSUMPTIONID" : "M_FIRMALLOCATION.PRODUCTIONID";
    // Bound to the select, which overwrites it with each fetch; the loop therefore copies it into
    // the list before fetching again.
    SQLNullableLong theTransactionID{INV_ID};
    std::vector<SQLNullableLong> theTransactionIDs;
    {
        // The enclosing block ends the select before the transactions and steps are loaded over
        // the same connection.
        SQLSelectStatement theSelect(GetDBConnect());
        theSelect.BindNullableLong(theOtherSideP, &theTransactionID);
        theSelect.AddTable("M_TRANSACTION");
        theSelect.AddTable("M_FIRMALLOCATION");
        SQLWhereText& theWhere = theSelect.GetWhereText();
        SQLAppendText(theWhere, "M_TRANSACTION.MOSTEPID = ");
        SQLAppendNullableLong(theWhere, prmStep.Record().MOStepID);
        SQLAppendText(theWhere, " AND ");
        SQLAppendText(theWhere, theOwnSideP);
        SQLAppendText(theWhere, " = M_TRANSACTION.TRANSACTIONID");
        // Only planned production counts on the producing side; what was already reported no
        // longer holds the step back. The consuming side is not limited by type.
        if (prmAsProducer) {
            SQLAppendText(theWhere, " AND M_TRANSACTION.TRANSACTIONTYPE = ");
            SQLAppendLong(theWhere, BRTransaction::TRN_TO_PRODUCE);
        }
        theSelect.Execute();
        while (theSelect.Fetch())
            theTransactionIDs.push_back(theTransactionID);
    }
    std::vector<MCEnvelope<BRMOStep>> theSteps;
    // A step pegged through several transactions appears several times, which merely repeats the
    // same comparison in ValidatePegging.
    for (const SQLNullableLong& theID : theTransactionIDs) {
        const MCEnvelope<BRTransaction> theTransactionE = BRTransaction::GetByID(theID, GetDBConnect());
        if (theTransactionE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
        // A peg whose other side belongs to no step sets no date.
        if (!theTransactionE->Record().MOStepID.IsNull())
            theSteps.push_back(LoadStep(theTransactionE->Record().MOStepID));
    }
    return theSteps;
}

// Throws when the step is not found, so callers use the result without testing for null.
MCEnvelope<BRMOStep> BRUserMOStepMove::LoadStep(const SQLNullableLong& prmStepID)
{
    const MCEnvelope<BRMOStep> theStepE = BRMOStep::GetByID(prmStepID, GetDBConnect());
    if (theStepE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
    return theStepE;
}
