/*
 * Builds calendars with shifts and periods through the library's objects, posts them, and turns
 * the stored result into one short text that a test can compare. A shift is given as pairs of
 * start and end texts, which AddShift and AddPeriod convert through At and add to the lists. Saved
 * posts and commits; StoredShifts then reads the calendar by its ID on a second connection, so it
 * depends on that commit. ShiftsOf sorts what it finds, so the text does not depend on the order
 * of the lists.
 */
#include "CalendarFixture.h"

#include "MCOREdatetime.h"
#include "Period.h"
#include "WorkShift.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {
const std::string OWN_CALENDARS = "SELECT CALENDARID FROM M_CALENDAR WHERE CODE LIKE 'TCAL%'";
const std::string OWN_SHIFTS = "SELECT WORKSHIFTID FROM M_WORKSHIFT WHERE CALENDARID IN (" + OWN_CALENDARS + ")";
} // namespace

void CalendarTest::SetUp()
{
    RemoveAfterwards("M_RESOURCE", "RESOURCEID", "RESOURCEID = " + std::to_string(RESOURCE_ID));
    // The conditions for periods and shifts find their rows through the owning calendar's code, so
    // they can match only while the calendar rows still exist.
    RemoveAfterwards("M_PERIOD", "WORKSHIFTID", "WORKSHIFTID IN (" + OWN_SHIFTS + ")");
    RemoveAfterwards("M_WORKSHIFT", "WORKSHIFTID", "WORKSHIFTID IN (" + OWN_SHIFTS + ")");
    RemoveAfterwards("M_CALENDAR", "CALENDARID", "CALENDARID IN (" + OWN_CALENDARS + ")", true);
    SessionTest::SetUp();
}

std::time_t CalendarTest::At(const char* prmTextP)
{
    return MCDateTime(prmTextP, "%Y/%m/%d %H:%M:%S", true).Value();
}

MCEnvelope<BRCalendar> CalendarTest::NewCalendar(const char* prmCodeP, std::int32_t prmSection)
{
    MCEnvelope<BRCalendar> theCalendarE(BRCalendar::Create(Session()));
    std::strcpy(theCalendarE->Record().Code, prmCodeP);
    // Post refuses a negative section, so the header's default of 0 gives a calendar that can be
    // saved.
    theCalendarE->Record().Section = prmSection;
    return theCalendarE;
}

void CalendarTest::AddShift(BRCalendar& prmCalendar, std::initializer_list<Span> prmPeriods)
{
    // The shift is made on the calendar's own connection, which is the reader's for a calendar
    // read there. An empty period list is allowed and gives a shift without periods.
    const MCEnvelope<BRAPIObj> theShiftE = WorkShift::Create(prmCalendar.GetDBConnect());
    for (const Span& thePeriod : prmPeriods)
        AddPeriod(*theShiftE.GetPtr(), thePeriod);
    EXPECT_TRUE(prmCalendar.BRVectorAddElement("WorkShiftList", theShiftE));
}

void CalendarTest::AddPeriod(BRAPIObj& prmShift, const Span& prmPeriod)
{
    const MCEnvelope<BRAPIObj> thePeriodE = Period::Create(prmShift.GetDBConnect());
    auto& thePeriod = static_cast<Period&>(*thePeriodE.GetPtr());
    thePeriod.SetStartDate(At(prmPeriod.first));
    thePeriod.SetEndDate(At(prmPeriod.second));
    EXPECT_TRUE(prmShift.BRVectorAddElement("PeriodList", thePeriodE));
}

bool CalendarTest::Saved(BRCalendar& prmCalendar)
{
    const bool thePosted = prmCalendar.Post(0);
    EXPECT_TRUE(thePosted) << ErrorText(prmCalendar);
    // Runs after a refused post too, so the transaction is ended either way; the caller learns of
    // the refusal from the result.
    Session()->Commit();
    return thePosted;
}

std::string CalendarTest::StoredShifts(const SQLNullableLong& prmCalendarID)
{
    // A session of its own: the reader holds the objects it read before.
    const std::unique_ptr<DatabaseConnection> theSessionP = Database().Connect(false);
    const std::string theText = ShiftsOf(BRCalendar::GetByID(prmCalendarID, theSessionP.get()));
    theSessionP->Rollback();
    return theText;
}

std::string CalendarTest::ShiftsOf(const MCEnvelope<BRCalendar>& prmCalendarE)
{
    // Keeps an absent calendar apart from one without shifts, which gives an empty text.
    if (prmCalendarE.IsNull())
        return "no calendar";
    std::vector<std::string> theShifts;
    MCEnvelope<BRAPIObj> theShiftE;
    for (int theIndex = 0; prmCalendarE->BRVectorGetElement(theShiftE, "WorkShiftList", theIndex); ++theIndex) {
        auto& theShift = static_cast<WorkShift&>(*theShiftE.GetPtr());
        std::vector<std::string> thePeriods;
        for (const MCEnvelope<Period>& thePeriodE : theShift.Periods())
            thePeriods.push_back(Text(thePeriodE->GetStartDate(), thePeriodE->GetEndDate()));
        // Sorting the texts sorts by time only within one month, as they begin with the two-digit
        // day: "10 14:00" comes before "11 06:00", but "01" would come before "31".
        std::sort(thePeriods.begin(), thePeriods.end());
        std::string theText = Text(theShift.GetStartDate(), theShift.GetEndDate()) + "[";
        for (const std::string& thePeriod : thePeriods)
            theText += (thePeriod == thePeriods.front() ? "" : ",") + thePeriod;
        theShifts.push_back(theText + "]");
    }
    std::sort(theShifts.begin(), theShifts.end());
    std::string theText;
    for (const std::string& theShift : theShifts)
        theText += (theText.empty() ? "" : " ") + theShift;
    return theText;
}

std::string CalendarTest::Text(std::time_t prmStart, std::time_t prmEnd)
{
    // Seconds, month and year are dropped, so 13:59:59 reads as "13:59".
    std::string theText = MCDateTime(static_cast<std::int32_t>(prmStart)).Format("%d %H:%M");
    return theText + "-" + MCDateTime(static_cast<std::int32_t>(prmEnd)).Format("%d %H:%M");
}
