// Calendars with their shifts and periods through the exports, as the C
// client (client/CalendarClient.c) keeps and reads them, on the program's
// database of the kind under test.
#include "ApiTestSession.h"
#include "CalendarClient.h"
#include "DatabaseFixture.h"
#include "orvane.h"

#include <array>
#include <string>

namespace {

// The tests send calendars through the C client and check them twice, as text read back through
// the client and as row counts in the tables. Each test logs in first, then Planned() stores the
// plan below and gives its ID, which Read() turns into text to compare with PLANNED. The first
// number of a period is the zero-based shift it belongs to, and shift 0 is listed with its later
// period first, so the plan is not in time order.
const CalendarClientPeriod thePlan[] = {
    {0, "10/03/2026 10:30:00", "10/03/2026 14:00:00"},
    {0, "10/03/2026 06:00:00", "10/03/2026 10:00:00"},
    {1, "10/03/2026 14:00:00", "10/03/2026 22:00:00"},
};

// Each line after the first gives a shift's span, then one of its periods. The span runs from the
// shift's earliest start to its latest end: 06:00-10:00 and 10:30-14:00 give 06:00-14:00, with the
// half-hour gap inside the shift but in no period.
constexpr char PLANNED[] = "TWO-SHIFTS|2|Weekdays\n"
                           "10/03/2026 06:00:00 - 10/03/2026 14:00:00: 10/03/2026 06:00:00 - 10/03/2026 10:00:00\n"
                           "10/03/2026 06:00:00 - 10/03/2026 14:00:00: 10/03/2026 10:30:00 - 10/03/2026 14:00:00\n"
                           "10/03/2026 14:00:00 - 10/03/2026 22:00:00: 10/03/2026 14:00:00 - 10/03/2026 22:00:00\n";

class CalendarClientTest : public DatabaseTest {
protected:
    void SetUp() override { BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC); }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        // Rows go from periods to shifts to calendars. The tables are emptied whole because the
        // tests count their rows without a WHERE clause.
        Database().RunClient("DELETE FROM M_RESOURCE; DELETE FROM M_PERIOD; DELETE FROM M_WORKSHIFT;"
                             " DELETE FROM M_CALENDAR;");
    }

    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    // The calendar as the client reads it, its period lines sorted: the lists have no order.
    std::string Read(std::int32_t prmID)
    {
        std::array<char, 4096> theText{};
        // A failed read returns the client's message in place of the calendar, so the caller's
        // comparison fails and shows the reason.
        if (CalendarClientRead(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), Report(),
                               ReportSize())
            != 0)
            return Report();
        return WithSortedElements(theText.data());
    }

    // Returns 0 if the creation fails without setting an ID, so callers assert that the ID is
    // above 0 before using it.
    std::int32_t Planned()
    {
        std::int32_t theID = 0;
        // The code is sent padded and in lower case, yet PLANNED expects it trimmed and in
        // capitals.
        EXPECT_EQ(CalendarClientCreate(&itsLogin, " two-shifts ", 2, "Weekdays", thePlan, 3, &theID, Report(),
                                       ReportSize()),
                  0)
            << Report();
        return theID;
    }

    ApiClientLogin itsLogin{};
    // Client calls share this buffer, so a message has to be read before the next call.
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

TEST_F(CalendarClientTest, ACalendarIsCreatedReadChangedAndDeletedWithItsShifts)
{
    itsLogin = ClientLogin(Database());
    const std::int32_t theID = Planned();
    ASSERT_GT(theID, 0);
    EXPECT_EQ(Read(theID), PLANNED);

    const CalendarClientPeriod theNight{0, "11/03/2026 22:00:00", "12/03/2026 06:00:00"};
    // The new shift replaces the old ones instead of joining them: two shifts and three periods
    // become one of each. The code stays, as the call passes none.
    ASSERT_EQ(CalendarClientChange(&itsLogin, theID, 0, "Nights", &theNight, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read(theID), "TWO-SHIFTS|0|Nights\n11/03/2026 22:00:00 - 12/03/2026 06:00:00: 11/03/2026 22:00:00 - "
                           "12/03/2026 06:00:00\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_WORKSHIFT"), "1\n") << "the cleared shifts are gone";
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_PERIOD"), "1\n");

    ASSERT_EQ(CalendarClientDestroy(&itsLogin, theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_WORKSHIFT"), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_PERIOD"), "0\n");
}

TEST_F(CalendarClientTest, ACalendarIsDuplicatedWithItsShiftsUnderANewCodeOnly)
{
    itsLogin = ClientLogin(Database());
    const std::int32_t theID = Planned();
    ASSERT_GT(theID, 0);
    std::int32_t theCopyID = 0;
    ASSERT_EQ(CalendarClientDuplicate(&itsLogin, theID, "COPY", &theCopyID, Report(), ReportSize()), 0) << Report();
    std::string theCopy = PLANNED;
    theCopy.replace(0, std::string("TWO-SHIFTS").size(), "COPY");
    EXPECT_EQ(Read(theCopyID), theCopy);
    EXPECT_EQ(Read(theID), PLANNED) << "the calendar copied is left as it was";

    // Differs from the stored COPY only in case and still counts as taken. A result of 0 means
    // that the expected refusal came.
    EXPECT_EQ(CalendarClientRefusedDuplicate(&itsLogin, theID, "copy", 100020, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CALENDAR"), "2\n") << "no refused copy is left behind";
    // Two calendars with two shifts and three periods each make 4 and 6 rows.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_WORKSHIFT"), "4\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_PERIOD"), "6\n");
}

// A shift without periods cannot be stored: the save of a new calendar or of
// a stored one that is given such a shift is refused, and nothing changes.
TEST_F(CalendarClientTest, AShiftWithoutPeriodsIsRefused)
{
    itsLogin = ClientLogin(Database());
    // ID 0 stands for a new calendar; the second call below passes a stored one's ID.
    EXPECT_EQ(CalendarClientRefusedEmptyShift(&itsLogin, 0, "Code=NO-PERIODS|Section=0", 224014, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CALENDAR WHERE CODE = 'NO-PERIODS'"), "0\n");
    const std::int32_t theID = Planned();
    EXPECT_EQ(CalendarClientRefusedEmptyShift(&itsLogin, theID, "", 224014, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read(theID), PLANNED);
}

} // namespace
