// An MO's status, derived from the statuses of its steps.
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "MCOREdatetime.h"
#include "MCOREdebug.h"
#include "StatusChanges.h"

#include <algorithm>
#include <array>

namespace {

// The tables below are indexed directly by status code, so these counts and the order of the codes
// fix their shape. When a status is added, every table needs its new row or column in the same
// position; a std::array initialised with too few values compiles and fills the rest with 0, which
// is itself a valid status.
constexpr std::int32_t MO_STATUSES = MO_STATUS_COUNT;
constexpr std::int32_t STEP_STATUSES = MOS_STATUS_COUNT;

// Row: the saved status; column: the new one.
constexpr StatusChangeTable<MO_STATUSES> theAllowedChanges = {{
    {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1},
    {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1},
    {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1},
    {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1},
    {0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0},
    {0, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0},
    {0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0},
    {0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0},
    {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
    {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1},
}};

// Row: the MO status of the steps read so far; column: the next step's status.
constexpr std::array<std::array<std::int32_t, STEP_STATUSES>, MO_STATUSES> theCombinations = {{
    {0, 1, 1, 4, 8, 7, 7, 0},
    {1, 1, 1, 5, 8, 8, 8, 1},
    {1, 2, 3, 5, 6, 8, 6, 1},
    {1, 3, 3, 5, 6, 8, 6, 1},
    {4, 5, 5, 4, 5, 4, 4, 4},
    {5, 5, 5, 5, 5, 5, 5, 5},
    {8, 6, 6, 5, 6, 8, 6, 8},
    {7, 8, 8, 4, 8, 7, 7, 7},
    {8, 8, 8, 5, 8, 8, 8, 8},
    {7, 6, 6, 4, 6, 7, 9, 7},
    {0, 1, 1, 4, 8, 7, 7, 10},
}};

// The MO status of a single step of each step status.
constexpr std::array<std::int32_t, STEP_STATUSES> theStepToMO = {
    MO_NOT_STARTED, MO_RELEASED, MO_SCHEDULED, MO_STARTED, MO_INTERRUPTED, MO_IDLE, MO_COMPLETED, MO_ON_HOLD};

// The earliest status dates of the steps whose status dates the MO's.
struct BREarliestStatusDates {
    // MaxValue stands for "no such step yet", so the first date taken wins the comparison in Take.
    std::time_t itsReleased = MCDateTime::MaxValue.Value();
    std::time_t itsStarted = MCDateTime::MaxValue.Value();
    std::time_t itsInterrupted = MCDateTime::MaxValue.Value();

    // Called for every valid step while the MO's status is still being combined, because which of
    // the dates will be needed is known only after the last step.
    void Take(std::int32_t prmStepStatus, std::time_t prmDate)
    {
        // Completed steps share the interrupted date because they can make an MO interrupted
        // without any interrupted step: in theCombinations, row 2 with a step of status 6 gives 6.
        std::time_t* theEarliestP = prmStepStatus == MOS_RELEASED  ? &itsReleased
                                    : prmStepStatus == MOS_STARTED ? &itsStarted
                                    : prmStepStatus == MOS_INTERRUPTED || prmStepStatus == MOS_COMPLETED
                                        ? &itsInterrupted
                                        : nullptr;
        if (theEarliestP != nullptr)
            *theEarliestP = std::min(*theEarliestP, prmDate);
    }
    // The date that dates the MO in that status; null when none does.
    const std::time_t* For(std::int32_t prmMOStatus) const
    {
        switch (prmMOStatus) {
        case MO_RELEASED:
            return &itsReleased;
        case MO_STARTED:
            return &itsStarted;
        case MO_INTERRUPTED:
            return &itsInterrupted;
        // The caller then uses the current date, for a completed or mixed MO as well.
        default:
            return nullptr;
        }
    }
};

} // namespace

bool BRMO::IsNotStarted() const
{
    const std::int32_t theStatus = Record().MOStatus;
    // On hold lies outside the range from not started to scheduled, so it needs its own test.
    return (theStatus >= MO_NOT_STARTED && theStatus <= MO_SCHEDULED) || theStatus == MO_ON_HOLD;
}

bool BRMO::IsInProcess() const
{
    // A range test that relies on the order of the codes: every status between MO_STARTED and
    // MO_MIXED counts as in process, and -1 does not.
    return Record().MOStatus >= MO_STARTED && Record().MOStatus <= MO_MIXED;
}

bool BRMO::IsCompleted() const
{
    return Record().MOStatus == MO_COMPLETED;
}

std::int32_t BRMO::ConvertMOStepStatusToMOStatus(std::int32_t prmStepStatus)
{
    // MOS_INV is an expected value and returns -1 quietly; other codes outside the range also
    // assert. Both tests must come before the table is indexed.
    if (prmStepStatus == MOS_INV)
        return -1;
    if (!BRMOStep::IsStatus(prmStepStatus)) {
        MCDEFAULTASSERT();
        return -1;
    }
    return theStepToMO[prmStepStatus];
}

void BRMO::ValidateStatusChange()
{
    MCTRACE("BRMO::ValidateStatusChange");
    const BRMOStruct* theSavedP = Saved();
    // An MO without a saved record passes null, as it has no earlier status to compare with. A
    // result of 0 means no refusal; otherwise it is the number of the message to throw.
    const int theRefusal = StatusChangeRefusal(theAllowedChanges, Record().MOStatus,
                                               theSavedP != nullptr ? &theSavedP->MOStatus : nullptr,
                                               MSG_STATUS_RANGE, MSG_STATUS_CHANGE);
    if (theRefusal != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, theRefusal);
}

// Folds the steps into one status: the first valid step sets it, and each later one looks up
// theCombinations by the status so far and its own. From status 2, a step of status 6 gives 6,
// then one of status 3 gives 5, and row 5 stays 5 whatever follows. Only the record is changed;
// posting is left to the caller, as in BRMOStep::FollowUpMO.
void BRMO::EvalStatus()
{
    MCTRACE("BRMO::EvalStatus");
    // Negative until a valid step is read, and so not usable as a row of theCombinations.
    std::int32_t theStatus = -1;
    BREarliestStatusDates theDates;
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(GetID());
    while (theSteps.Next()) {
        const BRMOStepStruct& theStep = (*theSteps)->Record();
        // A step without a valid status has nothing to say of the MO.
        if (!BRMOStep::IsStatus(theStep.MOStepStatus)) {
            MCASSERTTEXT("mos->GetMOStepStatus() != MOS_INV");
            continue;
        }
        theStatus = theStatus < 0 ? ConvertMOStepStatusToMOStatus(theStep.MOStepStatus)
                                  : theCombinations[theStatus][theStep.MOStepStatus];
        theDates.Take(theStep.MOStepStatus, theStep.StatusDate);
    }
    // An MO with no steps, or none with a valid status, keeps its status and date.
    if (theStatus < 0)
        return;
    // A date derived from the steps is written even when the status stays the same, since an
    // earlier step date may have come in. The current date is used only on a change, so that
    // evaluating again does not move it.
    if (const std::time_t* theDateP = theDates.For(theStatus))
        Record().StatusDate = *theDateP;
    else if (theStatus != Record().MOStatus)
        Record().StatusDate = GetCurrentDate().Value();
    // Written last, because the test above compares with the old status.
    Record().MOStatus = theStatus;
}
