// The rules of an operation's save and delete, and what they write and take
// with it.
#include "BROperation.h"

#include "BRCascadeDelete.h"
#include "BRClientContext.h"
#include "BRElementWrites.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistry.h"
#include "BROperationBlock.h"
#include "BROprBlkOpr.h"
#include "BRProcess.h"
#include "BRQualifiedTeam.h"
#include "BRSetup.h"
#include "BRSharedRules.h"
#include "BRStoredRows.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MOStatusCodes.h"
#include "SQLSysParam.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {
constexpr char MO_STEP_TYPE[] = "MOStep";

// The block rows of the operation.
DBCondition BlockRowsOf(const BROperation& prmOperation)
{
    return DBCondition("M_OPRBLKOPR.OPERATIONID").EqualID(prmOperation.GetID());
}

// The MO steps that perform the operation. MO steps are a type of their own:
// until it is registered no step performs an operation.
DBCondition StepsOf(const BROperation& prmOperation)
{
    return DBCondition("M_MOSTEP.OPERATIONID").EqualID(prmOperation.GetID());
}

// The cast is unchecked, so the element must come from itsQualTeamList.
const QualTeamListLink& LinkAt(const MCEnvelope<BRAPIObj>& prmLinkE)
{
    return static_cast<const QualTeamListLink&>(*prmLinkE.GetPtr());
}
} // namespace

// Validation.

void BROperation::InternalPostValidation()
{
    MCTRACE("BROperation::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    BROperationStruct& theRecord = Record();
    // The team links have to be in memory from here on, as the steps below walk Elements().
    itsQualTeamList.GetElementCount();
    // The import tool gives a batching operation's capacity with its teams.
    if (GetSysParamInt(SysParamNumber("MOD_TeamCapacity")) == 0 && BRClientContext::Get() == BRClientContext::IMPORT_TOOL
        && theRecord.OprType == OPR_SYNCH_BATCHING && !itsQualTeamList.Elements().empty()) {
        // The last team in the list decides: capacities of 2 and 6 give the operation 6. A value
        // of 0 leaves the operation's own capacity as it is. This comes before the rules, so
        // ValidateLotsAndTeams tests the value taken over.
        const std::int32_t theCapacity = LinkAt(itsQualTeamList.Elements().back()).GetCapacityUsed();
        if (theCapacity > 0)
            theRecord.CapacityUsed = theCapacity;
    }
    // These rules compare the record with its stored state, which a new operation does not have.
    if (Saved() != nullptr) {
        RefuseChangedID();
        ValidateChangeForBlocks();
        ValidateTypeChangeForSteps();
    }
    // The ranges come first because the later rules choose their case by OprType and read the
    // flags and lot fields as already within bounds.
    ValidateRanges();
    ValidateOwnCode();
    ValidateRates();
    ValidateLotsAndTeams();
    ValidateRejects();
    ValidateTeamLinks();
    if (theRecord.OprType == OPR_SYNCH_BATCHING && theRecord.SaveSetup != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BATCHING_SAVES_SETUP);
    ValidateDefaultSetups();
}

// Becoming batching, or starting to split into lots, is refused while a block
// that lies on an alternative route, or (lots) in an indivisible group, uses
// the operation.
void BROperation::ValidateChangeForBlocks()
{
    const BROperationStruct& theNow = Record();
    const BROperationStruct& theBefore = *Saved();
    // Only the step into batching counts; an operation that was batching before is not tested
    // again.
    const bool theBecomesBatching = theNow.OprType == OPR_SYNCH_BATCHING && theBefore.OprType != OPR_SYNCH_BATCHING;
    // Leaving the neutral value is what starts lots. QtyEachLot from 0 to 50 or NumberOfLots from
    // 1 to 3 counts, while 50 to 80 or 3 to 5 does not, since the operation was split already.
    const bool theStartsLots = (theBefore.QtyEachLot == 0 && theNow.QtyEachLot != 0)
                               || (theBefore.WholeQtyLot == 0 && theNow.WholeQtyLot != 0)
                               || (theBefore.NumberOfLots == 1 && theNow.NumberOfLots != 1);
    if (!theBecomesBatching && !theStartsLots)
        return;
    BRIterator<BROprBlkOpr> theRows(GetDBConnect());
    theRows.itsCondition = BlockRowsOf(*this);
    while (theRows.Next()) {
        const MCEnvelope<BROperationBlock> theBlockE =
            BROperationBlock::GetByID((*theRows)->GetOperationBlockID(), GetDBConnect());
        // A missing block gives an empty process as well, so both broken cases end in the one
        // refusal below.
        const MCEnvelope<BRProcess> theProcessE =
            theBlockE.IsNull() ? MCEnvelope<BRProcess>() : BRProcess::GetByID(theBlockE->Record().ProcessID, GetDBConnect());
        // Reading the block and its process may have left another hint, so the operation's own is
        // set again before a refusal.
        SetErrorHint();
        if (theProcessE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
        // An alternative route bars both changes. When both are made at once, the batching message
        // is the one raised.
        if (!theBlockE->Record().AltBlockRouteID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, theBecomesBatching ? MSG_BATCHING_ON_ALT_ROUTE : MSG_LOTS_ON_ALT_ROUTE,
                     theProcessE->Record().Code);
        // An indivisible group bars only lots; becoming batching inside one is not refused here.
        if (theStartsLots && !theBlockE->Record().IndvisOprBlkID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LOTS_IN_GROUP, theProcessE->Record().Code);
    }
}

void BROperation::ValidateTypeChangeForSteps()
{
    const BRObjectType theStepType = GetObjectTypeIDByName(MO_STEP_TYPE);
    // Without a change of type, or with no step type registered, no steps are read.
    if (Record().OprType == Saved()->OprType || theStepType.IsNull())
        return;
    BRBaseMemIterator theSteps(theStepType, GetDBConnect());
    theSteps.itsCondition = StepsOf(*this);
    // The two states are joined in a condition of their own and then added as a whole, so the Or
    // stays inside the status test and steps of other operations do not match.
    DBCondition theUnderWay("M_MOSTEP.MOSTEPSTATUS");
    theUnderWay.EqualLong(MOS_STARTED).Or(DBCondition("M_MOSTEP.MOSTEPSTATUS").EqualLong(MOS_IDLE));
    theSteps.itsCondition.And(theUnderWay);
    // The first step that is started or idle is enough to refuse; steps in other states do not
    // hold the type.
    if (!theSteps.Next())
        return;
    const MCEnvelope<BRAPIObj> theStepE = *theSteps;
    char theMOCode[251] = {};
    char theStepNumber[16] = {};
    // The step is known only as a BRAPIObj, so its fields are read by name as text, and the step
    // number is turned back into a number for the message.
    theStepE->GetFieldValueAsString("MOCode", theMOCode, sizeof theMOCode);
    theStepE->GetFieldValueAsString("StepNumber", theStepNumber, sizeof theStepNumber);
    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TYPE_CHANGE_IN_STEP, theMOCode, std::atoi(theStepNumber));
}

void BROperation::ValidateRanges()
{
    const BROperationStruct& theRecord = Record();
    if (theRecord.OprType < OPR_STANDARD || theRecord.OprType > OPR_SYNCH_BATCHING)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OPR_TYPE_RANGE);
    if (theRecord.DelayType < 0 || theRecord.DelayType > LAST_DELAY_TYPE)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DELAY_TYPE_RANGE);
    if (!IsFlag(theRecord.SaveSetup))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SAVE_SETUP_RANGE);
    if (!IsFlag(theRecord.CycleTypeRate))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CYCLE_TYPE_RATE_RANGE);
    if (!IsFlag(theRecord.CountPoint))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_COUNT_POINT_RANGE);
    if (theRecord.QtyEachLot < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_QTY_EACH_LOT);
    if (theRecord.NumberOfLots < 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NUMBER_OF_LOTS);
    // Lots are given by number or by quantity, not both. Three lots with quantity 0 pass, and so
    // does one lot with quantity 50, but three lots with quantity 50 are refused.
    if (theRecord.NumberOfLots > 1 && theRecord.QtyEachLot > 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LOTS_BOTH_WAYS);
}

// The standard rate is a quantity per duration: both or neither. Without
// teams the operation's own times are the only ones.
void BROperation::ValidateRates()
{
    const BROperationStruct& theRecord = Record();
    if (theRecord.PerishWithinOpr < 0 || theRecord.PerishBetweenOpr < 0 || theRecord.StdRateDuration < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_DURATION);
    // A quantity of 100 with a duration of 3600 passes, and so do two zeros; 100 with a duration
    // of 0 is refused.
    if ((theRecord.StdRateQty != 0) != (theRecord.StdRateDuration != 0))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STD_RATE);
    // With teams present the times are checked link by link in ValidateTeamLinks, so the
    // operation's own may be missing.
    if (itsQualTeamList.GetElementCount() != 0)
        return;
    if (theRecord.OprType == OPR_DURATION && theRecord.FixedDuration == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_FIXED_DURATION);
    // One zero alone was refused above, so this catches a standard operation with no rate at all.
    if (theRecord.OprType == OPR_STANDARD && (theRecord.StdRateQty == 0 || theRecord.StdRateDuration == 0))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STD_RATE);
    // Batching takes its capacity and machines from teams, so without one it is refused whatever
    // its times.
    if (theRecord.OprType == OPR_SYNCH_BATCHING)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BATCHING_WITHOUT_TEAM);
}

void BROperation::ValidateLotsAndTeams()
{
    const BROperationStruct& theRecord = Record();
    if (theRecord.OprType == OPR_SYNCH_BATCHING && theRecord.TransferLotQty > 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BATCHING_TRANSFER_LOT);
    if (theRecord.OprType == OPR_SYNCH_BATCHING && theRecord.CapacityUsed < 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BATCHING_CAPACITY);
    if (!IsFlag(theRecord.TransferPercentage))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TRANSFER_PERCENTAGE_RANGE);
    // With the flag on, the transfer lot is a percentage from 1 to 100. Together with the batching
    // rule above, which allows at most 1, a batching operation with the flag on passes only with
    // exactly 1.
    if (theRecord.TransferPercentage != 0 && (theRecord.TransferLotQty < 1 || theRecord.TransferLotQty > 100))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TRANSFER_PERCENTAGE);
    // Together with the next rule this leaves exactly one parallel team for a duration operation.
    if (theRecord.OprType == OPR_DURATION && theRecord.MaxPrllWorkTeam > 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DURATION_PARALLEL_TEAMS);
    if (theRecord.MaxPrllWorkTeam < 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MAX_PARALLEL_TEAMS);
    if (theRecord.WorkTeamMinQty < 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TEAM_MIN_QTY);
    if (theRecord.WorkTeamLotSize < 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TEAM_LOT_SIZE);
}

// Within the quantity tolerance of their lower bounds.
void BROperation::ValidateRejects()
{
    const double theTolerance = MCDouble::GetTolerance();
    // Only the lower side is bounded. With a tolerance of 0.001, for example, 0.9995 would pass as
    // 1 and 0.99 would be refused, while a large multiplier is not stopped here.
    if (static_cast<double>(MCDouble(1.0)) - Record().RejectMultiplier > theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_REJECT_MULTIPLIER);
    if (-Record().RejectConstant > theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_REJECT_CONSTANT);
}

void BROperation::ValidateTeamLinks()
{
    const std::vector<MCEnvelope<BRAPIObj>>& theLinks = itsQualTeamList.Elements();
    for (auto theIt = theLinks.begin(); theIt != theLinks.end(); ++theIt) {
        auto& theLink = static_cast<QualTeamListLink&>(*theIt->GetPtr());
        // A capacity of zero is set to 1 in the link itself, and AfterPost stores it so.
        if (theLink.GetCapacityUsed() == 0)
            theLink.SetCapacityUsed(1);
        // Each link is compared only with the ones after it, so every pair of teams is looked at
        // once.
        if (std::any_of(std::next(theIt), theLinks.end(), [&](const MCEnvelope<BRAPIObj>& prmLaterE) {
                return LinkAt(prmLaterE).GetQualifiedTeamId() == theLink.GetQualifiedTeamId();
            }))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TEAM_TWICE);
        if (!IDExist("M_QUALIFIEDTEAM", "M_QUALIFIEDTEAM.QUALIFIEDTEAMID", theLink.GetQualifiedTeamId()))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TEAM_NOT_FOUND);
        // Done once, at the first link, because ValidateBatchingTeams goes over the whole list
        // itself and takes this link as its measure.
        if (Record().OprType == OPR_SYNCH_BATCHING && theIt == theLinks.begin())
            ValidateBatchingTeams(theLink);
        // A duration operation needs a fixed time from each team; the other types, batching
        // included, need both a quantity and a duration for the rate.
        if (Record().OprType == OPR_DURATION) {
            if (theLink.GetFixedDuration() == 0)
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TEAM_FIXED_DURATION);
        } else if (theLink.GetProdRateQty() == 0) {
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TEAM_RATE_QTY);
        } else if (theLink.GetProdRateDuration() == 0) {
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TEAM_RATE_DURATION);
        }
    }
}

// The teams of a batching operation each need a machine, and either a
// capacity of their own or the first team's times.
void BROperation::ValidateBatchingTeams(const QualTeamListLink& prmFirst)
{
    // With the value 1 each team brings its own capacity and the times may differ; with other
    // values the teams must share the first team's times.
    const bool theOwnCapacity = GetSysParamInt(SysParamNumber("MOD_TeamCapacity")) == 1;
    for (const MCEnvelope<BRAPIObj>& theLinkE : itsQualTeamList.Elements()) {
        const QualTeamListLink& theLink = LinkAt(theLinkE);
        if (theOwnCapacity) {
            if (theLink.GetCapacityUsed() < 1)
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TEAM_CAPACITY,
                         LoadedTeam(theLink.GetQualifiedTeamId())->Record().Code);
        } else if (!(theLink.GetQualifiedTeamId() == prmFirst.GetQualifiedTeamId()) && !theLink.HasTimesOf(prmFirst)) {
            // The first team is not measured against itself.
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BATCHING_TEAMS_DIFFER);
        }
        const MCEnvelope<BRQualifiedTeam> theTeamE = LoadedTeam(theLink.GetQualifiedTeamId());
        if (!theTeamE->HasMachine())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TEAM_WITHOUT_MACHINE, theTeamE->Record().Code, Record().Code);
    }
}

// Looking for the team may have left another hint.
MCEnvelope<BRQualifiedTeam> BROperation::LoadedTeam(const SQLNullableLong& prmTeamID)
{
    const MCEnvelope<BRQualifiedTeam> theTeamE = BRQualifiedTeam::GetByID(prmTeamID, GetDBConnect());
    SetErrorHint();
    // The answer is never empty: a missing team throws, which is why callers use the result
    // without a test.
    if (theTeamE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
    return theTeamE;
}

// One setup of each setup class, each once, and each existing.
void BROperation::ValidateDefaultSetups()
{
    itsDefaultSetupsList.GetElementCount();
    const std::vector<MCEnvelope<BRAPIObj>>& theDefaults = itsDefaultSetupsList.Elements();
    const auto theSetupOf = [](const MCEnvelope<BRAPIObj>& prmDefaultE) {
        return static_cast<const DefaultSetups&>(*prmDefaultE.GetPtr()).GetSetupId();
    };
    for (auto theIt = theDefaults.begin(); theIt != theDefaults.end(); ++theIt) {
        const SQLNullableLong theSetupID = theSetupOf(*theIt);
        const SQLNullableLong theClassID = SetupClassOf(theSetupID);
        // The same setup is looked for before the same class, since a repeated setup also repeats
        // its class and would otherwise be reported as a class clash. Setups 4 and 4 give
        // MSG_SETUP_TWICE; setups 4 and 9 of one class give MSG_SETUP_CLASS_TWICE.
        for (auto theLaterIt = std::next(theIt); theLaterIt != theDefaults.end(); ++theLaterIt) {
            if (theSetupOf(*theLaterIt) == theSetupID)
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SETUP_TWICE);
        }
        for (auto theLaterIt = std::next(theIt); theLaterIt != theDefaults.end(); ++theLaterIt) {
            if (SetupClassOf(theSetupOf(*theLaterIt)) == theClassID)
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SETUP_CLASS_TWICE);
        }
        if (!IDExist("M_SETUP", "M_SETUP.SETUPID", theSetupID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SETUP_MISSING);
    }
}

SQLNullableLong BROperation::SetupClassOf(const SQLNullableLong& prmSetupID)
{
    const MCEnvelope<BRSetup> theSetupE = BRSetup::GetByID(prmSetupID, GetDBConnect());
    // The lookup may have changed the hint, so the operation's own is set again before a possible
    // refusal.
    SetErrorHint();
    if (theSetupE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
    return theSetupE->Record().SetupClassID;
}

// Post.

// Values the operation type leaves without meaning are stored cleared.
void BROperation::BeforePost()
{
    MCTRACE("BROperation::BeforePost");
    const BRErrorHintScope theHint(*this);
    BROperationStruct& theRecord = Record();
    if (theRecord.OprType == OPR_DURATION)
        theRecord.TransferLotQty = 0;
    // ValidateTeamLinks asks each link only for the values its type uses; the other set is cleared
    // in each link here, so the stored rows carry one kind of time.
    for (const MCEnvelope<BRAPIObj>& theLinkE : itsQualTeamList.Elements()) {
        auto& theLink = static_cast<QualTeamListLink&>(*theLinkE.GetPtr());
        if (theRecord.OprType == OPR_DURATION)
            theLink.ClearRates();
        else
            theLink.ClearFixedDuration();
    }
    // What follows depends on the type the operation had before, so a new operation keeps its
    // times as given.
    const BROperationStruct* theSavedP = Saved();
    if (theSavedP == nullptr)
        return;
    // Only changes between standard and duration clear the operation's own times; a change to or
    // from batching leaves them.
    if (theRecord.OprType == OPR_STANDARD && theSavedP->OprType == OPR_DURATION)
        theRecord.FixedDuration = 0;
    if (theRecord.OprType == OPR_DURATION && theSavedP->OprType == OPR_STANDARD) {
        theRecord.StdRateQty = 0;
        theRecord.StdRateDuration = 0;
    }
}

void BROperation::AfterPost()
{
    MCTRACE("BROperation::AfterPost");
    const BRErrorHintScope theHint(*this);
    PassRejectsToBlockRows();
    RewriteList(itsQualTeamList, TEAM_LINK_OWNER_COLUMN);
    DeleteRemovedElements(itsToolReqList);
    // Tool requirements, unlike the two lists rewritten around them, are kept row by row: removed
    // ones are deleted, changed ones get the operation's ID and are posted.
    PostChangedElements(itsToolReqList,
                        [this](BRToolReq& prmToolReq) { prmToolReq.Record().OperationId = GetID(); });
    RewriteList(itsDefaultSetupsList, DEFAULT_SETUP_OWNER_COLUMN);
    DeleteEmptiedNote();
}

// The block rows that take their reject values from the operation follow it.
void BROperation::PassRejectsToBlockRows()
{
    const BROperationStruct* theSavedP = Saved();
    // There are no earlier reject values to differ from when the operation is new.
    if (theSavedP == nullptr)
        return;
    const MCDouble theMultiplier(Record().RejectMultiplier);
    const MCDouble theConstant(Record().RejectConstant);
    // The comparison goes through MCDouble, and when both values are equal no block row is read or
    // written.
    if (MCDouble::IsEqual(theMultiplier, theSavedP->RejectMultiplier)
        && MCDouble::IsEqual(theConstant, theSavedP->RejectConstant))
        return;
    BRIterator<BROprBlkOpr> theRows(GetDBConnect());
    theRows.itsCondition = BlockRowsOf(*this);
    // Rows with reject values of their own are left out. If the multiplier goes from 1.02 to 1.05,
    // a following row in block 3 gets 1.05, while a row in block 4 with its own value stays. A
    // block that is posted itself takes the values over in CheckOperationRows.
    theRows.itsCondition.And(DBCondition("M_OPRBLKOPR.USEOPRREJECTS").NotEqualLong(0));
    while (theRows.Next()) {
        const MCEnvelope<BROprBlkOpr> theRowE = *theRows;
        theRowE->TakeRejects(theMultiplier, theConstant);
        // The update is addressed by operation and block together, so the operation's rows in
        // other blocks are not touched by it.
        DBCondition theRow("M_OPRBLKOPR.OPERATIONID");
        theRow.EqualID(GetID()).And(DBCondition("M_OPRBLKOPR.OPERATIONBLOCKID").EqualID(theRowE->GetOperationBlockID()));
        theRowE->PostUpdate(theRow);
    }
}

// Team links and default setups have no identity of their own: the stored
// rows give way to the list.
template <class T>
void BROperation::RewriteList(BRVectorMgr<T>& prmList, const char* prmOwnerColumnP)
{
    // The list has to be in memory before the stored rows are deleted, since the inserts below are
    // made from it alone.
    prmList.GetElementCount();
    if (Saved() != nullptr)
        DeleteChildren<T>(*this, prmOwnerColumnP, BRCascade::EXTERNAL);
    for (const MCEnvelope<BRAPIObj>& theElementE : prmList.Elements()) {
        T& theElement = static_cast<T&>(*theElementE.GetPtr());
        // The owner is set on each element before its post, so a link added to a new operation is
        // stored under the ID the operation has now.
        theElement.SetOperationId(GetID());
        theElement.Post();
    }
}

// Delete.

// The refusals come before the steps that the team links, tool requirements
// and default setups declare, in both delete paths; a tool requirement whose
// members cannot go refuses the operation's delete there.
void BROperation::InternalDeleteValidation()
{
    MCTRACE("BROperation::InternalDeleteValidation");
    BRNotedRecord::InternalDeleteValidation();
    const BRErrorHintScope theHint(*this);
    const BRObjectType theStepType = GetObjectTypeIDByName(MO_STEP_TYPE);
    if (!theStepType.IsNull()) {
        BRBaseMemIterator theSteps(theStepType, GetDBConnect());
        theSteps.itsCondition = StepsOf(*this);
        // A step in any state refuses the delete, whereas a change of type is held up only by
        // steps that are started or idle.
        if (theSteps.Next())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PERFORMED_BY_STEP);
    }
    BRIterator<BROprBlkOpr> theRows(GetDBConnect());
    theRows.itsCondition = BlockRowsOf(*this);
    while (theRows.Next()) {
        // The first row that counts ends the search with a refusal; the client decides only which
        // message is given.
        if (IsUsedByBlock((*theRows)->GetOperationBlockID()))
            ThrowErr(BRErrObj::RULE_VIOLATION,
                     BRClientContext::IsZQVInterface() ? MSG_USED_BY_BLOCK_REMOVE : MSG_USED_BY_BLOCK);
    }
}

// With MOD_DeleteOwnOperations a row counts only while the session still holds its
// block: a process deleting its blocks may take their operations along. A
// row whose block has no stored row at all is a broken routing, never a
// row that does not count.
bool BROperation::IsUsedByBlock(const SQLNullableLong& prmBlockID)
{
    // With the parameter at 0 every block row holds the operation, and the block itself is not
    // looked up.
    if (GetSysParamInt(SysParamNumber("MOD_DeleteOwnOperations")) == 0)
        return true;
    // The stored row and the session's view are asked separately: this read tells a missing block
    // from one the session has let go, which the iterator below could not tell apart.
    if (ReadStoredRows<BROperationBlock>(GetDBConnect(), "M_OPERATIONBLOCK.OPERATIONBLOCKID", prmBlockID).empty())
        MCASSERTTEXT("!blockRows.empty()");
    BRIterator<BROperationBlock> theBlocks(GetDBConnect());
    theBlocks.itsCondition = DBCondition("M_OPERATIONBLOCK.OPERATIONBLOCKID").EqualID(prmBlockID);
    // If a process deletes block 8 with operation 12, the iterator no longer finds block 8 and its
    // row does not hold the operation. A row of operation 12 in block 9, still held, refuses the
    // delete all the same.
    return theBlocks.Next();
}

void BROperation::AfterDelete()
{
    MCTRACE("BROperation::AfterDelete");
    BRNotedRecord::AfterDelete();
    // The picture goes after the operation's row, which names it by PictureID; an operation
    // without a picture has nothing more to remove.
    if (!Record().PictureID.IsNull())
        DeletePicture(Record().PictureID);
}
