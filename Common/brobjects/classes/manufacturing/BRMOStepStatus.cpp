// An MO step's status: its groups, the changes allowed, and the step's place
// among the MO's steps.
#include "BRIterator.h"
#include "BRMOStep.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MOStepSuccPred.h"
#include "StatusChanges.h"
#include "TransactionQty.h"

#include <array>

namespace {

// Both sides of the table below, which is indexed by the status values themselves: adding or
// renumbering a status means changing its row and its column together.
constexpr std::int32_t STATUSES = MOS_STATUS_COUNT;

// Row: the saved status; column: the new one.
constexpr StatusChangeTable<STATUSES> theAllowedStepChanges = {{
    {1, 1, 1, 1, 0, 0, 1, 0},
    {1, 1, 1, 1, 0, 0, 1, 0},
    {1, 1, 1, 1, 0, 0, 1, 0},
    {0, 0, 0, 1, 1, 1, 1, 0},
    {0, 0, 0, 1, 1, 1, 1, 0},
    {0, 0, 0, 1, 1, 1, 1, 0},
    {0, 0, 0, 0, 0, 0, 1, 0},
    {1, 1, 1, 1, 0, 0, 1, 1},
}};

// The step status of each MO status; MOS_INV where there is none.
constexpr std::array<std::int32_t, MO_STATUS_COUNT> theMOToStep = {
    MOS_NOT_STARTED, MOS_INV, MOS_RELEASED, MOS_SCHEDULED, MOS_STARTED, MOS_INV,
    MOS_INTERRUPTED, MOS_IDLE, MOS_INV, MOS_COMPLETED, MOS_ON_HOLD};

} // namespace

bool BRMOStep::IsNotStarted() const
{
    const std::int32_t theStatus = Record().MOStepStatus;
    // The range test relies on the numeric order of the statuses, so a new value placed between
    // the two ends joins the group unasked. A step on hold lies outside the range and is added by
    // name.
    return (theStatus >= MOS_NOT_STARTED && theStatus <= MOS_SCHEDULED) || theStatus == MOS_ON_HOLD;
}

bool BRMOStep::IsInProcess() const
{
    return Record().MOStepStatus >= MOS_STARTED && Record().MOStepStatus <= MOS_IDLE;
}

bool BRMOStep::IsCompleted() const
{
    return Record().MOStepStatus == MOS_COMPLETED;
}

// Goes from the cheap tests to the dear one: the record's own status and quantity settle most of
// it, and the database is asked only for a step that looks untouched.
bool BRMOStep::HasReportedWork()
{
    if (GetID().IsNull())
        return false;
    if (!IsNotStarted() || !IsZeroQty(Record().ProcessedQty))
        return true;
    // A step on hold, or one set back to an earlier status, can still have reported transactions.
    // Planned ones are not in the list, so a forecast does not count as work; one row is enough.
    BRIterator<BRTransaction> theReported(GetDBConnect());
    theReported.itsCondition = DBCondition("M_TRANSACTION.MOSTEPID").EqualID(GetID());
    theReported.itsCondition.And(DBCondition("M_TRANSACTION.TRANSACTIONTYPE")
                                     .InList({BRTransaction::TRN_CONSUMPTION, BRTransaction::TRN_PRODUCTION}));
    return theReported.Next();
}

// Shrinks the total to what was done: with a total of 100 and 30 processed it becomes 30. With
// nothing processed it goes back to the saved total, dropping an unsaved edit.
void BRMOStep::KeepOnlyItsWork()
{
    BRMOStepStruct& theRecord = Record();
    LeaveNothingToProcess();
    if (!IsZeroQty(theRecord.ProcessedQty)) {
        theRecord.TotalQty = theRecord.ProcessedQty;
        return;
    }
    // A step read by its ID keeps no saved record until it is posted.
    if (Saved() == nullptr)
        ReloadStruct(false);
    theRecord.TotalQty = Saved()->TotalQty;
}

std::int32_t BRMOStep::ConvertMOToMOStepStatus(std::int32_t prmMOStatus)
{
    // The caller's way of saying "no status", so it converts without the assertion that the other
    // unmatched values raise.
    if (prmMOStatus == -1)
        return MOS_INV;
    const bool theKnown = prmMOStatus >= 0 && prmMOStatus < static_cast<std::int32_t>(theMOToStep.size());
    // The bounds test has to come first, as it keeps the second operand from indexing outside the
    // table. A status inside the table but without a step status, such as index 1, asserts too.
    if (!theKnown || theMOToStep[prmMOStatus] == MOS_INV) {
        MCDEFAULTASSERT();
        return MOS_INV;
    }
    return theMOToStep[prmMOStatus];
}

void BRMOStep::ValidateStatusChange()
{
    MCTRACE("BRMOStep::ValidateStatusChange");
    // A step that was never saved has no row to look up in the table, which the null pointer
    // passed below tells the check.
    const BRMOStepStruct* theSavedP = Saved();
    const int theRefusal = StatusChangeRefusal(theAllowedStepChanges, Record().MOStepStatus,
                                               theSavedP != nullptr ? &theSavedP->MOStepStatus : nullptr,
                                               MSG_STATUS_RANGE, MSG_STATUS_CHANGE);
    if (theRefusal != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, theRefusal);
}

bool BRMOStep::IsFirstStep(bool prmByStepNumber)
{
    // By links, a step is first when no link names it as the successor; IsLastStep asks the
    // opposite column.
    return !HasNeighbour("M_MOSTEPSUCCPRED.MOSTEPSUCCID", prmByStepNumber, true);
}

bool BRMOStep::IsLastStep(bool prmByStepNumber)
{
    return !HasNeighbour("M_MOSTEPSUCCPRED.MOSTEPPREDID", prmByStepNumber, false);
}

// By number: another step of the MO with a smaller (greater) number; by
// links: a link that names the step on the given side.
bool BRMOStep::HasNeighbour(const char* prmLinkColumnP, bool prmByStepNumber, bool prmBefore)
{
    MCTRACE("BRMOStep::HasNeighbour");
    if (GetID().IsNull())
        MCASSERTTEXT("GetID() != INV_ID");
    if (!prmByStepNumber) {
        BRIterator<MOStepSuccPred> theLinks(GetDBConnect());
        theLinks.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
        theLinks.itsCondition = DBCondition(prmLinkColumnP).EqualID(GetID());
        return theLinks.Next();
    }
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(Record().MOID);
    // The comparisons below are strict, so steps sharing a number are no neighbours: with steps
    // 10, 10 and 20, both tens are first.
    theSteps.itsCondition.And(DBCondition("M_MOSTEP.MOSTEPID").NotEqualID(GetID()));
    DBCondition theNumber("M_MOSTEP.STEPNUMBER");
    theSteps.itsCondition.And(prmBefore ? theNumber.LessLong(Record().StepNumber)
                                        : theNumber.GreaterLong(Record().StepNumber));
    return theSteps.Next();
}
