/*
 * Decides whether a reported work team may be posted: InternalPostValidation runs the checks in a
 * fixed order, and the first broken rule ends the post through ThrowErr. The early checks look at
 * the team's own status, remainders, quantities and dates, while the later ones query the MO's
 * other steps. Quantities of different steps are compared per unit, each divided by its own step's
 * multiplier, because the raw figures do not share a scale. System parameters switch the two
 * predecessor checks on or off, and one of them can be lowered to a warning. The resource check
 * also edits the team's resource list before it judges it.
 */
#include "BRHstWorkTeam.h"

#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "DatabaseConnection.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLBindingBuilders.h"
#include "SQLSelectStatement.h"
#include "SQLSysParam.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {
// A setup of -1 means that none was reported, which is why the negative check on the remaining
// setup lets exactly this value pass.
constexpr std::int32_t NOT_GIVEN_SETUP = -1;
constexpr std::int32_t STATUS_IN_PROCESS = 1;
// Valid statuses run from 0 to 2, one below this count.
constexpr std::int32_t STATUS_COUNT = 3;
// MOD_PredecessorQtyCheck: 0 turns the check off, 1 only logs a warning, and other values refuse
// the post.
constexpr std::int32_t PREDECESSOR_CHECK_WARNS = 1;

// Whether the step's operation block is a count point; a step without one is not.
bool IsCountPoint(DatabaseConnection* prmDBConnectP, const SQLNullableLong& prmOperationBlockID)
{
    BRIterator<BROperationBlock> theBlocks(prmDBConnectP);
    theBlocks.itsCondition = DBCondition("M_OPERATIONBLOCK.OPERATIONBLOCKID").EqualID(prmOperationBlockID);
    // Next() comes first, as there is no block to read when the query finds none. Only the value 1
    // counts here.
    return theBlocks.Next() && MCEnvelope<BROperationBlock>(*theBlocks)->Record().CountPoint == 1;
}

// What the steps of one block of the MO have processed, per unit of their
// multipliers.
MCDouble BlockProcessedPerUnit(DatabaseConnection* prmDBConnectP, const BRMOStepStruct& prmStep)
{
    DBCondition theCondition("M_MOSTEP.OPERATIONBLOCKID");
    theCondition.EqualID(prmStep.OperationBlockID);
    // The block alone would also bring in steps of other MOs that use it, so the MO narrows the
    // sum.
    theCondition.And(DBCondition("M_MOSTEP.MOID").EqualID(prmStep.MOID));
    BRIterator<BRMOStep> theSteps(prmDBConnectP);
    theSteps.itsCondition = theCondition;
    MCDouble theSum = 0.0;
    while (theSteps.Next()) {
        const BRMOStepStruct& theLot = MCEnvelope<BRMOStep>(*theSteps)->Record();
        // Each step is divided by its own multiplier before adding: 10 processed at multiplier 2
        // and 6 at multiplier 3 give 5 + 2 = 7.
        theSum = theSum + MCDouble(theLot.ProcessedQty) / theLot.Multiplier;
    }
    return theSum;
}
} // namespace

void BRHstWorkTeam::InternalPostValidation()
{
    MCTRACE("BRHstWorkTeam::InternalPostValidation");
    // As a named local the scope lives until the method returns or throws, so it spans all the
    // checks below.
    const BRErrorHintScope theHint(*this);
    BRMOStep& theStep = MOStep();
    const BRHstWorkTeamStruct* theSavedP = Saved();
    // A team without a saved state is new and has nothing to compare with. A stored team must keep
    // its ID and its MO step.
    if (theSavedP != nullptr) {
        if (IsIDChanged())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ID_CHANGED);
        if (!(theSavedP->MOStepID == Record().MOStepID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STEP_CHANGED);
    }
    ValidateStatusAndRemainders();
    ValidateStepQuantities(theStep);
    ValidateDates();
    if (MCDouble::IsNegative(itsOverReject))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_OVER_REJECT);
    // Runs after the sign checks on the good, rejected and over-reject quantities, so a negative
    // figure is refused before it can lower the total compared here.
    ValidatePredecessorQty(theStep);
    ValidateResources();
    ValidateCountPointPredecessors(theStep);
}

// A team still in process (status 1) leaves no setup and may leave a
// quantity; a team in status 0 or 2 leaves no quantity.
void BRHstWorkTeam::ValidateStatusAndRemainders()
{
    const BRHstWorkTeamStruct& theTeam = Record();
    if (theTeam.TeamStatus < 0 || theTeam.TeamStatus >= STATUS_COUNT)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BAD_STATUS);
    if (MCDouble::IsNegative(theTeam.Qty))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_QTY);
    // Remainders are optional: one that was not given is skipped below rather than read as zero.
    const bool theQtyGiven = IsRemainingQtyGiven();
    const bool theSetupGiven = itsRemainingSetup != NOT_GIVEN_SETUP;
    if (theTeam.TeamStatus == STATUS_IN_PROCESS) {
        if (theSetupGiven && itsRemainingSetup > 0)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BAD_REMAINING_SETUP);
        if (theQtyGiven && MCDouble::IsNegative(itsRemainingQty))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BAD_REMAINING_QTY);
        // The batch in process is part of what remains, so with 5 remaining a batch of 8 is
        // refused.
        if (theQtyGiven && MCDouble::IsGreater(itsInProcessBatchQty, itsRemainingQty))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BATCH_BEYOND_REMAINING);
        // The rules below are for statuses 0 and 2 only; without this return a team in process
        // could not leave a quantity.
        return;
    }
    if (theQtyGiven && MCDouble::IsGreater(itsRemainingQty, 0.0))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BAD_REMAINING_QTY);
    // The sentinel -1 has been excluded already, so this catches -2 and below; zero and positive
    // setups pass in these statuses.
    if (theSetupGiven && itsRemainingSetup < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BAD_REMAINING_SETUP);
}

void BRHstWorkTeam::ValidateStepQuantities(BRMOStep& prmStep)
{
    const BRMOStepStruct& theStep = prmStep.Record();
    // Applies in every status and whether or not a remaining quantity was given: the batch may not
    // exceed what the step still has to process.
    if (MCDouble(itsInProcessBatchQty) > theStep.ToProcessQty)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BATCH_BEYOND_REMAINING);
    // A completed step has nothing left to do, so a positive remainder contradicts it. A setup
    // that was not given is -1 and passes the comparison with zero.
    if (prmStep.IsCompleted()
        && ((IsRemainingQtyGiven() && MCDouble::IsGreater(itsRemainingQty, 0.0)) || itsRemainingSetup > 0))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STEP_COMPLETED);
    if (MCDouble::IsNegative(Record().RejectedQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_REJECTED);
}

// An end equal to the start passes: BeforePost moves the start back.
void BRHstWorkTeam::ValidateDates()
{
    const BRHstWorkTeamStruct& theTeam = Record();
    // Zero stands for a date that was not set.
    if (theTeam.EndDate < theTeam.StartDate || theTeam.EndDate == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BAD_END_DATE);
    if (theTeam.StartDate == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_START_DATE);
    // The limit starts from the database's clock, not the local one, and is capped at the largest
    // 32-bit value. A clock of 1700000000 with 3600 allowed seconds gives 1700003600, and an end
    // exactly on the limit passes; a sum of 2200000000 would be cut to 2147483647.
    const std::int64_t theLimit =
        std::min<std::int64_t>(static_cast<std::int64_t>(GetDatabaseTime(GetDBConnect()).Value())
                                   + GetSysParamULong(SysParamNumber("MOD_FutureSeconds")),
                               std::numeric_limits<std::int32_t>::max());
    if (theTeam.EndDate > theLimit)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_END_TOO_LATE);
    if (theTeam.Duration < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_DURATION);
}

// What the team reports, with what the step reported before, per unit of
// the step's multiplier, may not exceed what the block of its least
// advanced predecessor has processed per unit of its multiplier.
void BRHstWorkTeam::ValidatePredecessorQty(BRMOStep& prmStep)
{
    const int theCheck = GetSysParamInt(SysParamNumber("MOD_PredecessorQtyCheck"));
    const BRMOStepStruct& theStep = prmStep.Record();
    // With MOD_ReportPredecessors set, a step whose own block is a count point is exempt.
    if (theCheck == 0
        || (GetSysParamInt(SysParamNumber("MOD_ReportPredecessors")) != 0 && IsCountPoint(GetDBConnect(), theStep.OperationBlockID)))
        return;
    const ReportedChange theChange = GetReportedChange(false);
    // Good and rejected pieces both count, since both used up the predecessor's output. With 40
    // processed and 2 rejected before, a change of 10 good and none rejected at multiplier 2 gives
    // 52 / 2 = 26.
    const MCDouble theTotal = ((theStep.ProcessedQty + MCDouble(theChange.itsGood))
                               + (theStep.RejectedQty + MCDouble(theChange.itsRejected)))
                              / theStep.Multiplier;

    SQLNullableLong theStepID = theStep.MOStepID;
    SQLNullableLong thePredID;
    double theProcessed = 0.0;
    double theMultiplier = 0.0;
    SQLSelectStatement theRows(GetDBConnect());
    // The bound locals are overwritten by each Fetch, so they must outlive the statement's use and
    // be read before the next one. A NULL quantity or multiplier arrives as 0.0.
    theRows.BindNullableLong("M_MOSTEP.MOSTEPID", &thePredID);
    theRows.BindDoubleDefault("M_MOSTEP.PROCESSEDQTY", &theProcessed, 0.0);
    theRows.BindDoubleDefault("M_MOSTEP.MULTIPLIER", &theMultiplier, 0.0);
    theRows.AddTable("M_MOSTEPSUCCPRED");
    theRows.AddTable("M_MOSTEP");
    SQLWhereText& theWhere = theRows.GetWhereText();
    SQLAppendText(theWhere, "M_MOSTEPSUCCPRED.MOSTEPSUCCID = ");
    SQLAppendBoundNullableLong(theWhere, &theStepID);
    SQLAppendText(theWhere, " AND M_MOSTEPSUCCPRED.MOSTEPPREDID = M_MOSTEP.MOSTEPID");
    // The order makes the choice among equal predecessors repeatable: the one with the lowest ID
    // is read first and wins.
    theRows.AppendOrderBy(MCString(" ORDER BY M_MOSTEP.MOSTEPID"));
    theRows.Execute();
    // The least advanced predecessor; of equals, the first read.
    SQLNullableLong theLeastID;
    MCDouble theLeast = 0.0;
    while (theRows.Fetch()) {
        const MCDouble theDone = MCDouble(theProcessed) / theMultiplier;
        // A null ID marks that no row has been taken yet, so the first row is accepted whatever
        // its value. With step 7 at 30 / 2 = 15, step 9 at 12 / 1 = 12 and step 11 at 24 / 2 = 12,
        // step 9 is kept.
        if (theLeastID.IsNull() || theDone < theLeast) {
            theLeastID = thePredID;
            theLeast = theDone;
        }
    }
    // A step without predecessors has no limit to keep.
    if (theLeastID.IsNull())
        return;
    const MCEnvelope<BRMOStep> thePredE = BRMOStep::GetByID(theLeastID, GetDBConnect());
    if (thePredE.IsNull())
        MCASSERTTEXT("!mosE.IsNull()");
    // The limit is the sum over the predecessor's whole block within its MO, not the single step
    // found above, so other steps in that block can cover the quantity.
    if (!(theTotal > BlockProcessedPerUnit(GetDBConnect(), thePredE->Record())))
        return;
    const MCEnvelope<BROperationBlock> theBlockE = BROperationBlock::GetByID(theStep.OperationBlockID, GetDBConnect());
    if (theBlockE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // A step in a count point block may exceed its predecessor, even when MOD_ReportPredecessors
    // is off.
    if (theBlockE->Record().CountPoint != 0)
        return;
    if (theCheck != PREDECESSOR_CHECK_WARNS)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BEYOND_PREDECESSOR);
    LogWarning(MSG_BEYOND_PREDECESSOR);
}

// Empty entries go, and of a resource listed twice the later entry stays;
// then every resource added or changed must exist.
void BRHstWorkTeam::ValidateResources()
{
    // The list has to be loaded before it is cleaned, so that stored entries take part in the
    // search for duplicates.
    itsResourceList.Load(this);
    std::vector<SQLNullableLong> theSeen;
    // Going from the end keeps the later of two equal entries, and taking one out does not shift
    // the indexes still to be visited. The resources 5, null, 7, 5 become 7, 5.
    for (int theIndex = static_cast<int>(itsResourceList.Elements().size()) - 1; theIndex >= 0; --theIndex) {
        const MCEnvelope<HstResourceLink> theLinkE = itsResourceList.GetAt(theIndex);
        const SQLNullableLong& theResourceID = theLinkE->GetResourceID();
        if (theResourceID.IsNull() || std::find(theSeen.begin(), theSeen.end(), theResourceID) != theSeen.end()) {
            itsResourceList.TakeOutElement(theIndex);
            continue;
        }
        theSeen.push_back(theResourceID);
    }
    // Counted afresh, because the loop above may have shortened the list.
    const int theCount = static_cast<int>(itsResourceList.Elements().size());
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        // Entries that were not touched are not looked up again, which saves a query for each of
        // them.
        if (itsResourceList.GetElementStatus(theIndex) == BRVectorMgrBase::UNCHANGED)
            continue;
        if (!IDExist("M_RESOURCE", "M_RESOURCE.RESOURCEID", itsResourceList.GetAt(theIndex)->GetResourceID()))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_RESOURCE);
    }
}

// Every count point before the step must have a reported team and must have
// processed, per unit of its multiplier, what the step's teams report.
void BRHstWorkTeam::ValidateCountPointPredecessors(BRMOStep& prmStep)
{
    if (GetSysParamInt(SysParamNumber("MOD_CountPointPredecessors")) == 0)
        return;
    const BRMOStepStruct& theStep = prmStep.Record();
    const StepLinks theLinks = LinksOfMO(theStep.MOID, GetDBConnect());
    const MCEnvelope<BRMO> theMOE = BRMO::GetByID(theStep.MOID, GetDBConnect());
    if (theMOE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    std::vector<MCEnvelope<BRMOStep>> theCountPoints;
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(theStep.MOID);
    while (theSteps.Next()) {
        const MCEnvelope<BRMOStep> theCandidateE = *theSteps;
        const MCEnvelope<BROperationBlock> theBlockE =
            BROperationBlock::GetByID(theCandidateE->Record().OperationBlockID, GetDBConnect());
        // A block counts only if it belongs to the same process as the MO itself.
        if (!theBlockE.IsNull() && theBlockE->Record().CountPoint == 1
            && theBlockE->Record().ProcessID == theMOE->Record().ProcessID)
            theCountPoints.push_back(theCandidateE);
    }
    // -1.0 means not yet summed. The other teams are queried at the first predecessor found and
    // the sum is reused for the rest, so a step without count points before it costs no such
    // query.
    MCDouble theOtherQty = -1.0;
    for (const MCEnvelope<BRMOStep>& thePredE : theCountPoints) {
        if (!IsAPredecessor(thePredE->GetID(), theStep.MOStepID, theLinks))
            continue;
        if (theOtherQty == -1.0)
            theOtherQty = OtherTeamsQty();
        const BRMOStepStruct& thePred = thePredE->Record();
        // Checked before the quantities, so a predecessor without a team gets its own message even
        // if this team reports zero.
        if (!FkIDExist("M_HSTWORKTEAM", "M_HSTWORKTEAM.MOSTEPID", thePred.MOStepID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PREDECESSOR_NOT_REPORTED, thePred.StepNumber);
        // With 8 good and 1 rejected here, 11 from the other teams and multiplier 2, the result is
        // 10. A count point that processed 27 at multiplier 3 reaches only 9, and the post is
        // refused.
        const MCDouble theMine = ((Record().Qty + MCDouble(Record().RejectedQty)) + theOtherQty) / theStep.Multiplier;
        if (theMine > MCDouble(thePred.ProcessedQty) / thePred.Multiplier)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BEYOND_COUNT_POINT, thePred.StepNumber);
    }
}

// The good quantity of the step's other teams, as the session sees them.
MCDouble BRHstWorkTeam::OtherTeamsQty()
{
    BRIterator<BRHstWorkTeam> theTeams(GetDBConnect());
    theTeams.itsCondition = DBCondition("M_HSTWORKTEAM.MOSTEPID").EqualID(Record().MOStepID);
    MCDouble theQty = 0.0;
    while (theTeams.Next()) {
        const MCEnvelope<BRHstWorkTeam> theTeamE = *theTeams;
        // The iterator may hand out this very object or another one with the same ID, and both
        // must be left out or the team would count twice. A new team has no ID, so only the
        // pointer can tell it apart.
        if (theTeamE.GetPtr() != this && (GetID().IsNull() || !(theTeamE->GetID() == GetID())))
            theQty = theQty + theTeamE->Record().Qty;
    }
    return theQty;
}
