// Calendars on a session of their own. The calendars a test makes have codes
// beginning with "TCAL"; they are removed afterwards with their shifts and
// periods, and so is the resource that a test writes to name one.
#ifndef CALENDARFIXTURE_H
#define CALENDARFIXTURE_H

#include "BRCalendar.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>

class CalendarTest : public SessionTest {
public:
    // A period's start and end, as At reads them.
    using Span = std::pair<const char*, const char*>;

protected:
    void SetUp() override;

    // A date-time of the text "YYYY/MM/DD hh:mm:ss", read as the library reads a client's dates.
    static std::time_t At(const char* prmTextP);
    MCEnvelope<BRCalendar> NewCalendar(const char* prmCodeP, std::int32_t prmSection = 0);
    // A new shift with these periods, added to the calendar's list.
    static void AddShift(BRCalendar& prmCalendar, std::initializer_list<Span> prmPeriods);
    static void AddPeriod(BRAPIObj& prmShift, const Span& prmPeriod);
    // Posted and committed; false with the calendar's error text reported.
    bool Saved(BRCalendar& prmCalendar);
    // The calendar's shifts as another session reads them, "start-end" in
    // order, each followed by its periods in brackets; dates as "DD hh:mm".
    std::string StoredShifts(const SQLNullableLong& prmCalendarID);
    static std::string ShiftsOf(const MCEnvelope<BRCalendar>& prmCalendarE);
    static std::string Text(std::time_t prmStart, std::time_t prmEnd);

    static constexpr std::int32_t RESOURCE_ID = 900101;
};

#endif
