/*
 * Gives the calendar a view of one shift: its periods, its span and whether the periods overlap.
 * The span has two sources: an unchanged shift answers with its stored dates, a changed one works
 * them out from its periods. SetSpan fills the stored dates only, so it does not alter what a
 * changed shift answers.
 */
#include "WorkShift.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

#include <algorithm>

namespace {
const auto theWorkShiftRegistrar = BRObjectTypeRegistrar::Of<WorkShift>();
} // namespace

const BRColumns<WorkShift> WorkShift::COLUMNS = {
    {"WorkShiftID", &WorkShift::itsWorkShiftID, IDENTITY},
    {"CalendarID", &WorkShift::itsCalendarID, MANDATORY | References("Calendar", CASCADE_EXTERNAL.At(2))},
    {"StartDate", &WorkShift::itsStartDate, READ_ONLY},
    {"EndDate", &WorkShift::itsEndDate, READ_ONLY},
    {"PeriodList", &WorkShift::itsPeriodList, NO_COLUMN, ElementsBy("M_PERIOD.WORKSHIFTID")},
};

std::vector<MCEnvelope<Period>> WorkShift::Periods()
{
    std::vector<MCEnvelope<Period>> thePeriods;
    for (int theIndex = 0; theIndex < itsPeriodList.GetElementCount(); ++theIndex)
        thePeriods.push_back(itsPeriodList.GetAt(theIndex));
    return thePeriods;
}

std::vector<MCEnvelope<Period>> WorkShift::PeriodsByStart()
{
    std::vector<MCEnvelope<Period>> thePeriods = Periods();
    std::sort(thePeriods.begin(), thePeriods.end(),
              [](const MCEnvelope<Period>& prmA, const MCEnvelope<Period>& prmB) {
                  return prmA->GetStartDate() < prmB->GetStartDate();
              });
    return thePeriods;
}

std::time_t WorkShift::GetStartDate()
{
    // Spares an unchanged shift the reading of its periods.
    if (!IsModified())
        return itsStartDate;
    const std::vector<MCEnvelope<Period>> thePeriods = PeriodsByStart();
    return thePeriods.empty() ? 0 : thePeriods.front()->GetStartDate();
}

std::time_t WorkShift::GetEndDate()
{
    if (!IsModified())
        return itsEndDate;
    const std::vector<MCEnvelope<Period>> thePeriods = PeriodsByStart();
    // The period that starts last also ends last only if none overlap. With 08:00-17:00 and
    // 09:00-10:00 this gives 10:00, but ArePeriodsValid makes the calendar refuse such a shift.
    return thePeriods.empty() ? 0 : thePeriods.back()->GetEndDate();
}

void WorkShift::SetSpan(std::time_t prmStartDate, std::time_t prmEndDate)
{
    itsStartDate = prmStartDate;
    itsEndDate = prmEndDate;
}

bool WorkShift::ArePeriodsValid()
{
    std::time_t thePreviousEnd = 0;
    for (const MCEnvelope<Period>& thePeriodE : PeriodsByStart()) {
        // Equal times pass: 08:00-12:00 then 12:00-16:00 is valid, a second start at 11:00 is not.
        // An empty list is valid here.
        if (thePeriodE->GetStartDate() < thePreviousEnd)
            return false;
        thePreviousEnd = thePeriodE->GetEndDate();
    }
    return true;
}
