/*
 * Checks and stores a calendar with its shifts and their periods, copies it, and works out the
 * working seconds between two dates. A save runs InternalPostValidation over the list in memory;
 * AfterPost then writes the shifts under the calendar's ID, choosing by Saved() between fresh rows
 * for the whole list and the list's changes alone. Both routes take a shift's span from its
 * periods before they write the shift, and write the periods after it, since these carry its ID.
 * GetCalendarDuration stands apart: it reads stored periods by SQL and ignores the list in memory.
 */
#include "BRCalendar.h"

#include "BRCascadeDelete.h"
#include "BRDeclaredDeletes.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdatetime.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"
#include "SQLDateTime.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"

#include <algorithm>
#include <vector>

namespace {
const auto theBRCalendarRegistrar = BRObjectTypeRegistrar::Of<BRCalendar>(BRCalendar::MSG_OBJECT_TYPE);

constexpr char DATE_FORMAT[] = "%Y/%m/%d %H:%M:%S";

const char* DateText(std::time_t prmDate)
{
    return MCDateTime(static_cast<std::int32_t>(prmDate)).Format(DATE_FORMAT);
}
} // namespace

BRCalendar::BRCalendar()
{
    MCTRACE("BRCalendar::BRCalendar");
    // Inside a constructor the virtual call resolves to BRCalendar's own version, which in turn
    // calls the base.
    InitAttributes();
}

const BRColumns<BRCalendar> BRCalendar::COLUMNS = {
    {"CalendarID", &BRCalendarStruct::CalendarID, IDENTITY},
    {"Section", &BRCalendarStruct::Section, Default(0)},
    {"Code", &BRCalendarStruct::Code},
    {"CreationDate", &BRCalendarStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRCalendarStruct::ModificationDate},
    {"Note", &BRCalendar::Note, "NOTEID"},
    {"WorkShiftList", &BRCalendar::itsWorkShiftList, NO_COLUMN, ElementsBy("M_WORKSHIFT.CALENDARID")},
};

void BRCalendar::InitAttributes()
{
    MCTRACE("BRCalendar::InitAttributes");
    // The base goes first, so that the -1 below stands over whatever section the base sets.
    BRKeyedRecord::InitAttributes();
    // A calendar is saved only once its section is set.
    Record().Section = -1;
    ResetNote();
    itsWorkShiftList.ResetChanges(true);
    itsWorkShiftList.SetLoaded(false);
}

// Rules.

void BRCalendar::InternalPostValidation()
{
    MCTRACE("BRCalendar::InternalPostValidation");
    // Lives to the end of the method, so the hint is in place for the refusals thrown below.
    const BRErrorHintScope theHint(*this);
    RefuseChangedID();
    // Refuses the -1 that InitAttributes leaves, so a new calendar needs a section from its
    // caller; 0 is accepted.
    if (Record().Section < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_SECTION);
    ValidateOwnCode();
    ValidateWorkShifts();
}

void BRCalendar::ValidateWorkShifts()
{
    if (itsWorkShiftList.GetElementCount() == 0)
        return;
    // A copy of the envelopes is sorted, which leaves the order of the list itself alone.
    std::vector<MCEnvelope<WorkShift>> theShifts;
    for (int theIndex = 0; theIndex < itsWorkShiftList.GetElementCount(); ++theIndex)
        theShifts.push_back(itsWorkShiftList.GetAt(theIndex));
    std::sort(theShifts.begin(), theShifts.end(),
              [](const MCEnvelope<WorkShift>& prmA, const MCEnvelope<WorkShift>& prmB) {
                  // For a changed shift this start comes from its periods, not from its stored
                  // span, so the order follows the edit being saved.
                  return prmA->GetStartDate() < prmB->GetStartDate();
              });
    std::time_t thePreviousStart = 0;
    std::time_t thePreviousEnd = 0;
    for (const MCEnvelope<WorkShift>& theShiftE : theShifts) {
        const std::time_t theStart = theShiftE->GetStartDate();
        const std::time_t theEnd = theShiftE->GetEndDate();
        // The post writes a new or changed shift with the span of its periods.
        if ((theShiftE->GetID().IsNull() || theShiftE->IsModified()) && theShiftE->Periods().empty())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SHIFT_WITHOUT_PERIODS);
        // An unchanged shift is judged by its stored span alone; its periods are not gone through
        // again.
        if (theShiftE->IsModified())
            RefuseZeroDates(*theShiftE.GetPtr());
        if (theShiftE->IsModified() && !theShiftE->ArePeriodsValid())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PERIODS_OVERLAP, DateText(theStart), DateText(theEnd));
        // Sorted by start, a shift need only be compared with the one before it. Shifts may touch:
        // 08:00-12:00 followed by 12:00-16:00 passes, while a second shift from 11:00 is refused.
        if (theStart < thePreviousEnd)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SHIFTS_OVERLAP, DateText(thePreviousStart),
                     DateText(thePreviousEnd), DateText(theStart), DateText(theEnd));
        thePreviousStart = theStart;
        thePreviousEnd = theEnd;
    }
}

// A date of 0, 1970-01-01 00:00, is stored as no date: a period at it could
// not be written.
void BRCalendar::RefuseZeroDates(WorkShift& prmShift)
{
    for (const MCEnvelope<Period>& thePeriodE : prmShift.Periods()) {
        if (thePeriodE->GetStartDate() == 0 || thePeriodE->GetEndDate() == 0)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PERIOD_AT_ZERO_DATE, DateText(thePeriodE->GetStartDate()),
                     DateText(thePeriodE->GetEndDate()));
    }
}

// Writing the shifts.

void BRCalendar::AfterPost()
{
    MCTRACE("BRCalendar::AfterPost");
    // No saved record means the calendar had no row before this post, so there are no stored
    // shifts to delete or update.
    if (Saved() == nullptr) {
        PostNewWorkShifts();
    } else {
        DeleteRemovedWorkShifts();
        PostWorkShifts();
    }
    DeleteEmptiedNote();
}

void BRCalendar::PostNewWorkShifts()
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsWorkShiftList.Elements()) {
        auto& theElement = static_cast<WorkShift&>(*theElementE.GetPtr());
        // A new record is posted instead of the list's element, so an ID the element brings along,
        // as in a copied calendar, is not reused.
        const MCEnvelope<BRAPIObj> theShiftE = WorkShift::Create(GetDBConnect());
        auto& theShift = static_cast<WorkShift&>(*theShiftE.GetPtr());
        theShift.SetCalendarID(GetID());
        SetSpanFromPeriods(theElement);
        // The getters read the periods if the element is changed and the span just set if it is
        // not; SetSpanFromPeriods above makes the second case right too.
        theShift.SetSpan(theElement.GetStartDate(), theElement.GetEndDate());
        theShift.Post();
        // Has to follow the post of the shift, because the periods are stored under the new
        // shift's ID.
        PostPeriods(theElement, theShift.GetID());
    }
}

// A removed shift goes with its periods.
void BRCalendar::DeleteRemovedWorkShifts()
{
    for (const MCEnvelope<BRAPIObj>& theShiftE : itsWorkShiftList.GetDeletedElements()) {
        // A shift without an ID was added and removed again between saves and has no rows to
        // delete.
        if (!theShiftE->GetID().IsNull())
            DeleteRowsWithTheirChildren(*this, BRTypeHandleOf<WorkShift>(),
                                        DBCondition("M_WORKSHIFT.WORKSHIFTID").EqualID(theShiftE->GetID()));
    }
}

void BRCalendar::PostWorkShifts()
{
    for (int theIndex = 0; theIndex < itsWorkShiftList.GetElementCount(); ++theIndex) {
        const int theStatus = itsWorkShiftList.GetElementStatus(theIndex);
        // An unchanged shift keeps its row and its periods as they are stored.
        if (theStatus == BRVectorMgrBase::UNCHANGED)
            continue;
        const MCEnvelope<WorkShift> theShiftE = itsWorkShiftList.GetAt(theIndex);
        WorkShift& theShift = *theShiftE.GetPtr();
        theShift.SetCalendarID(GetID());
        // Besides setting the span, this goes through the period list and so loads it. It must
        // stay ahead of DeleteChildren below: a list first loaded after that delete would find no
        // rows, and the shift would lose its periods.
        SetSpanFromPeriods(theShift);
        if (theStatus == BRVectorMgrBase::ADDED || theShift.GetID().IsNull()) {
            theShift.Post();
        } else {
            // Its stored periods give way to its list.
            DeleteChildren<Period>(GetDBConnect(), DBCondition("M_PERIOD.WORKSHIFTID").EqualID(theShift.GetID()),
                                   BRCascade::EXTERNAL);
            theShift.PostUpdate(DBCondition("M_WORKSHIFT.WORKSHIFTID").EqualID(theShift.GetID()));
        }
        // Serves both branches: the full list is inserted, since an update has just cleared the
        // stored periods. Periods have no ID by which single rows could be matched.
        PostPeriods(theShift, theShift.GetID());
    }
}

void BRCalendar::SetSpanFromPeriods(WorkShift& prmShift)
{
    // 0 stands for "no date yet", which works because RefuseZeroDates keeps real zero dates out of
    // changed shifts. Periods 13:00-17:00 and 08:00-12:00 give the span 08:00-17:00, in whatever
    // order they come.
    std::time_t theStart = 0;
    std::time_t theEnd = 0;
    for (const MCEnvelope<Period>& thePeriodE : prmShift.Periods()) {
        if (theStart == 0 || thePeriodE->GetStartDate() < theStart)
            theStart = thePeriodE->GetStartDate();
        theEnd = std::max(theEnd, thePeriodE->GetEndDate());
    }
    // Reached with 0 when the shift has no periods; validation refuses that for new and changed
    // shifts, so here it counts as an internal error.
    if (theStart == 0 || theEnd == 0)
        MCASSERTTEXT("!WSStartDate.IsNull() && !WSEndDate.IsNull()");
    prmShift.SetSpan(theStart, theEnd);
}

void BRCalendar::PostPeriods(WorkShift& prmShift, const SQLNullableLong& prmWorkShiftID)
{
    for (const MCEnvelope<Period>& theElementE : prmShift.Periods()) {
        // Each period becomes a new record with only the dates taken over, so the list's own
        // elements keep their shift ID.
        const MCEnvelope<BRAPIObj> thePeriodE = Period::Create(GetDBConnect());
        auto& thePeriod = static_cast<Period&>(*thePeriodE.GetPtr());
        thePeriod.SetWorkShiftID(prmWorkShiftID);
        thePeriod.SetStartDate(theElementE->GetStartDate());
        thePeriod.SetEndDate(theElementE->GetEndDate());
        thePeriod.Post();
    }
}

// Copies.

bool BRCalendar::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRCalendar::DatabaseDuplicate()");
    // The null test must come before the next one, which reads the first character.
    if (prmNewCodeP == nullptr)
        MCASSERTTEXT("prmNewCodeP != NULL");
    if (prmNewCodeP[0] == '\0')
        MCASSERTTEXT("strlen(prmNewCodeP) > 0");
    MCEnvelope<BRAPIObj> theCloneE;
    GenericClone(theCloneE, false, MCEnvelope<BRAPIObj>(), false);
    auto& theClone = static_cast<BRCalendar&>(*theCloneE.GetPtr());
    // Without an ID the clone is posted as a calendar of its own and does not touch the row it was
    // copied from.
    theClone.SetID(SQLNullableLong(INV_ID));
    // Code holds 251 characters, so at most 250 are copied and the last place is left for the
    // terminating zero.
    MCStrNCopy(theClone.Record().Code, prmNewCodeP, sizeof(theClone.Record().Code) - 1);
    return PostDuplicate(theClone, prmNewID);
}

// Texts.

void BRCalendar::SetErrorHint()
{
    MCTRACE("BRCalendar::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

void BRCalendar::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRCalendar::GetObjectInfoToLog");
    prmText = Record().Code;
}

// Working time.

std::int32_t BRCalendar::GetCalendarDuration(const SQLNullableLong& prmCalendarID, const std::time_t& prmStartDate,
                                             const std::time_t& prmEndDate)
{
    MCTRACE("BRCalendar::GetCalendarDuration");
    MCASSERT(prmStartDate != 0);
    MCASSERT(prmEndDate != 0);
    // Starts from the full difference; the loop below takes the gaps off it. From 10:00 to 15:00
    // is 18000 seconds; with periods 08:00-12:00 and 13:00-17:00 the gap of 3600 leaves 14400.
    auto theDuration = static_cast<std::int32_t>(prmEndDate - prmStartDate);
    if (prmCalendarID.IsNull())
        return theDuration;
    std::time_t thePeriodStart = 0;
    std::time_t thePeriodEnd = 0;
    SQLSelectStatement theSelect(GetDBConnect());
    // A period returned twice would be counted as a negative gap and add its own length to the
    // duration.
    theSelect.SetDistinct();
    theSelect.BindTime("M_PERIOD.STARTDATE", &thePeriodStart);
    theSelect.BindTime("M_PERIOD.ENDDATE", &thePeriodEnd);
    theSelect.AddTable("M_PERIOD");
    theSelect.AddTable("M_WORKSHIFT");
    theSelect.AddTable("M_CALENDAR");
    SQLDateTime theStart(GetDBConnect());
    theStart.SetTime(prmStartDate);
    SQLDateTime theEnd(GetDBConnect());
    theEnd.SetTime(prmEndDate);
    MCString& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "M_CALENDAR.CALENDARID=");
    SQLAppendLong(theWhere, prmCalendarID.Value());
    // A period is read if its start or its end lies in the range, both limits included. One that
    // spans the whole range has neither inside and is not read, which leaves the full difference
    // standing.
    SQLAppendText(theWhere, " AND M_CALENDAR.CALENDARID=M_WORKSHIFT.CALENDARID"
                            " AND M_WORKSHIFT.WORKSHIFTID=M_PERIOD.WORKSHIFTID AND ((M_PERIOD.STARTDATE BETWEEN ");
    SQLAppendDate(theWhere, theStart);
    SQLAppendText(theWhere, " AND ");
    SQLAppendDate(theWhere, theEnd);
    SQLAppendText(theWhere, ") OR (M_PERIOD.ENDDATE BETWEEN ");
    SQLAppendDate(theWhere, theStart);
    SQLAppendText(theWhere, " AND ");
    SQLAppendDate(theWhere, theEnd);
    SQLAppendText(theWhere, "))");
    // The loop needs this order, since it measures a gap from the end of one row to the start of
    // the next.
    theSelect.AppendOrderBy(" ORDER BY M_PERIOD.STARTDATE");
    theSelect.Execute();
    if (theSelect.Fetch()) {
        // Fetch overwrites the two bound variables, so the end of the last row has to be kept
        // aside.
        std::time_t thePreviousEnd = thePeriodEnd;
        while (theSelect.Fetch()) {
            // Adds a negative number when there is a gap: 12:00 less 13:00 is -3600. Periods that
            // touch add 0.
            theDuration += static_cast<std::int32_t>(thePreviousEnd - thePeriodStart);
            thePreviousEnd = thePeriodEnd;
        }
    }
    if (theDuration < 0)
        MCASSERTTEXT("duration >= 0");
    return theDuration;
}
