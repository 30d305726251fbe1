// The working time between two instants: the interval less the gaps between
// the calendar's periods that start or end within it. One calendar of one day
// whose shifts hold the periods of every case, far apart: each case's
// interval touches only its own periods.
#include "CalendarFixture.h"

#include "DBTransaction.h"
#include "MCOREexception.h"
#include "ThrownText.h"
#include "Period.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct DurationCase {
    const char* itsNameP;
    const char* itsStartP;
    const char* itsEndP;
    bool itsWithCalendar;
    std::int32_t itsExpected;
};

void PrintTo(const DurationCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class CalendarDurationTest : public CalendarTest, public ::testing::WithParamInterface<DurationCase> {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        MCEnvelope<BRCalendar> theCalendarE = NewCalendar("TCALDURATION");
        BRCalendar& theCalendar = *theCalendarE.GetPtr();
        // 2nd: 06-12 and 13-17. 3rd: 09-17. 4th: 08-10 and 12-14. 5th: 08-09:59 and 12:01-14.
        AddShift(theCalendar, {{"2026/03/02 06:00:00", "2026/03/02 12:00:00"},
                               {"2026/03/02 13:00:00", "2026/03/02 17:00:00"}});
        AddShift(theCalendar, {{"2026/03/03 09:00:00", "2026/03/03 17:00:00"}});
        AddShift(theCalendar, {{"2026/03/04 08:00:00", "2026/03/04 10:00:00"},
                               {"2026/03/04 12:00:00", "2026/03/04 14:00:00"}});
        AddShift(theCalendar, {{"2026/03/05 08:00:00", "2026/03/05 09:59:00"},
                               {"2026/03/05 12:01:00", "2026/03/05 14:00:00"}});
        // 6th: touching periods, 08-10 and 10-12. 7th: gaps of 30 and 45 minutes, stored out of order.
        AddShift(theCalendar, {{"2026/03/06 08:00:00", "2026/03/06 10:00:00"},
                               {"2026/03/06 10:00:00", "2026/03/06 12:00:00"}});
        AddShift(theCalendar, {{"2026/03/07 11:15:00", "2026/03/07 12:00:00"},
                               {"2026/03/07 08:00:00", "2026/03/07 09:00:00"},
                               {"2026/03/07 09:30:00", "2026/03/07 10:30:00"}});
        ASSERT_TRUE(Saved(theCalendar));
        itsCalendarID = theCalendar.GetID();
        // 8th: the same period twice, in two shifts of the calendar, and a gap of an hour.
        const std::string theID = std::to_string(itsCalendarID.Value());
        Rows("INSERT INTO M_WORKSHIFT (WORKSHIFTID, CALENDARID) VALUES (900201, " + theID
             + "), (900202, " + theID + ")");
        for (const char* theShiftP : {"900201", "900202"})
            AddStoredPeriod(theShiftP, "2026/03/08 08:00:00", "2026/03/08 10:00:00");
        AddStoredPeriod("900201", "2026/03/08 11:00:00", "2026/03/08 12:00:00");
    }

    // Through the library's own select on another session, so that the dates are those of a client.
    void AddStoredPeriod(const char* prmShiftP, const char* prmStartP, const char* prmEndP)
    {
        const MCEnvelope<BRAPIObj> thePeriodE = Period::Create(Reader());
        auto& thePeriod = static_cast<Period&>(*thePeriodE.GetPtr());
        thePeriod.SetWorkShiftID(SQLNullableLong(std::stoi(prmShiftP)));
        thePeriod.SetStartDate(At(prmStartP));
        thePeriod.SetEndDate(At(prmEndP));
        DBTransaction theScope(Reader());
        ASSERT_TRUE(thePeriod.Post());
        ASSERT_TRUE(theScope.Commit());
    }

    SQLNullableLong itsCalendarID;
};

TEST_P(CalendarDurationTest, TheIntervalLessTheGapsBetweenItsPeriods)
{
    const DurationCase& theCase = GetParam();
    const MCEnvelope<BRCalendar> theAnyE(BRCalendar::Create(Session()));
    const SQLNullableLong theCalendarID = theCase.itsWithCalendar ? itsCalendarID : SQLNullableLong(INV_ID);
    EXPECT_EQ(theAnyE->GetCalendarDuration(theCalendarID, At(theCase.itsStartP), At(theCase.itsEndP)),
              theCase.itsExpected);
}

constexpr std::int32_t HOUR = 3600;

const DurationCase theDurationCases[] = {
    {"NoCalendar", "2026/03/02 08:00:00", "2026/03/02 18:00:00", false, 10 * HOUR},
    {"NoCalendarEndBeforeStart", "2026/03/02 18:00:00", "2026/03/02 08:00:00", false, -10 * HOUR},
    {"AGapOfAnHourInside", "2026/03/02 08:00:00", "2026/03/02 18:00:00", true, 9 * HOUR},
    {"OnePeriodInside", "2026/03/03 08:00:00", "2026/03/03 18:00:00", true, 10 * HOUR},
    {"PeriodsEndingAndStartingOnTheBounds", "2026/03/04 10:00:00", "2026/03/04 12:00:00", true, 0},
    {"PeriodsJustOutsideTheBounds", "2026/03/05 10:00:00", "2026/03/05 12:00:00", true, 2 * HOUR},
    {"NoPeriodTouchesTheInterval", "2026/03/09 08:00:00", "2026/03/09 18:00:00", true, 10 * HOUR},
    {"PeriodsSharingAnInstant", "2026/03/06 07:00:00", "2026/03/06 13:00:00", true, 6 * HOUR},
    {"GapsOf30And45MinutesStoredOutOfOrder", "2026/03/07 07:00:00", "2026/03/07 13:00:00", true,
     6 * HOUR - 75 * 60},
    {"PeriodsCrossingBothBounds", "2026/03/07 08:30:00", "2026/03/07 11:30:00", true, 3 * HOUR - 75 * 60},
    {"ThePeriodStoredTwiceCountsOnce", "2026/03/08 07:00:00", "2026/03/08 13:00:00", true, 5 * HOUR},
    {"APeriodSpanningTheWholeIntervalIsNotTaken", "2026/03/03 10:00:00", "2026/03/03 11:00:00", true, HOUR},
};

INSTANTIATE_TEST_SUITE_P(Cases, CalendarDurationTest, ::testing::ValuesIn(theDurationCases),
                         [](const ::testing::TestParamInfo<DurationCase>& prmInfo) { return prmInfo.param.itsNameP; });

// Both instants are needed; with a calendar the working time between them
// cannot be negative. Each broken condition is reported as itself.
TEST_F(CalendarDurationTest, ZeroInstantsAndAnEndBeforeTheStartBreakTheirConditions)
{
    const MCEnvelope<BRCalendar> theAnyE(BRCalendar::Create(Session()));
    const std::time_t theStart = At("2026/03/02 08:00:00");
    const std::time_t theEnd = At("2026/03/02 18:00:00");
    const struct {
        std::time_t itsStart;
        std::time_t itsEnd;
        const char* itsConditionP;
    } theCases[] = {{0, theEnd, "prmStartDate != 0"},
                    {theStart, 0, "prmEndDate != 0"},
                    {theEnd, theStart, "duration >= 0"}};
    for (const auto& theCase : theCases) {
        EXPECT_EQ(ThrownText<MCException>(
                      [&] { theAnyE->GetCalendarDuration(itsCalendarID, theCase.itsStart, theCase.itsEnd); }),
                  std::string("Assertion failed: \"") + theCase.itsConditionP + "\"");
    }
}

} // namespace
