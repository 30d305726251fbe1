// A calendar's save checks and writes its shifts and periods, its delete takes
// them with it unless a resource names it, and a duplicate copies them.
#include "CalendarFixture.h"

#include "ClientContextScope.h"
#include "DBTransaction.h"
#include "MCOREexception.h"
#include "RenamedTable.h"
#include "ThrownText.h"
#include "WorkShift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What TwoShifts stores for its day shift. The span runs from the earliest start, 06:00, to the
// latest end, 14:00, across the gap between 10:00 and 10:30.
constexpr char DAY_SHIFT[] = "10 06:00-10 14:00[10 06:00-10 10:00,10 10:30-10 14:00]";
constexpr char LATE_SHIFT[] = "10 14:00-10 22:00[10 14:00-10 22:00]";

// Shares a calendar of two touching shifts and a way to find one of its shifts by start time.
// TwoShifts only builds the calendar; the test posts it.
class CalendarSaveTest : public CalendarTest {
protected:
    // Two shifts, the later one first in the list; the first shift's periods out of order.
    MCEnvelope<BRCalendar> TwoShifts(const char* prmCodeP)
    {
        MCEnvelope<BRCalendar> theCalendarE = NewCalendar(prmCodeP);
        AddShift(*theCalendarE.GetPtr(), {{"2026/03/10 14:00:00", "2026/03/10 22:00:00"}});
        // With the later period first, a span taken from the first start and the last end would be
        // 10:30-10:00. Only the smallest start and the largest end give the 06:00-14:00 of
        // DAY_SHIFT.
        AddShift(*theCalendarE.GetPtr(), {{"2026/03/10 10:30:00", "2026/03/10 14:00:00"},
                                          {"2026/03/10 06:00:00", "2026/03/10 10:00:00"}});
        return theCalendarE;
    }

    // The stored calendar's shift whose span starts at that time, on the session.
    static MCEnvelope<WorkShift> ShiftStarting(BRCalendar& prmCalendar, const char* prmStartP)
    {
        // Goes through the list by index until BRVectorGetElement returns false. The envelope
        // returned holds the list's own object, so a period added to it is part of the calendar's
        // next post. When no shift starts at that time the envelope is null, which callers assert
        // against before using it.
        MCEnvelope<BRAPIObj> theShiftE;
        for (int theIndex = 0; prmCalendar.BRVectorGetElement(theShiftE, "WorkShiftList", theIndex); ++theIndex) {
            auto& theShift = static_cast<WorkShift&>(*theShiftE.GetPtr());
            if (theShift.GetStartDate() == At(prmStartP))
                return MCEnvelope<WorkShift>(theShiftE);
        }
        return MCEnvelope<WorkShift>();
    }
};

TEST_F(CalendarSaveTest, ShiftsAndPeriodsReadBackWithTheSpanOfThePeriods)
{
    // The code is given in lower case with a trailing space and is expected back as "TCAL1", so
    // the stored code differs from the text put in the record.
    const MCEnvelope<BRCalendar> theCalendarE = TwoShifts("tcal1 ");
    ASSERT_TRUE(Saved(*theCalendarE.GetPtr()));
    EXPECT_EQ(StoredShifts(theCalendarE->GetID()), std::string(DAY_SHIFT) + " " + LATE_SHIFT);
    EXPECT_STREQ(BRCalendar::GetByID(theCalendarE->GetID(), Reader())->Record().Code, "TCAL1");
    EXPECT_EQ(BRCalendar::GetByID(theCalendarE->GetID(), Reader())->Record().Section, 0);
}

// One new calendar and the outcome of its post. The outer vector has an entry for each shift, the
// inner one that shift's periods; an empty outer vector makes a calendar without shifts.
struct RuleCase {
    const char* itsNameP;
    std::int32_t itsSection;
    std::vector<std::vector<CalendarTest::Span>> itsShifts;
    int itsMessage; // 0: saved
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its output
// instead of the object's bytes.
void PrintTo(const RuleCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// Each case runs in the ordinary client context and in context 4, which
// changes none of the calendar's rules.
class CalendarRuleTest : public CalendarTest,
                         public ::testing::WithParamInterface<std::tuple<RuleCase, int>> {};

TEST_P(CalendarRuleTest, ANewCalendarIsSavedOrRefused)
{
    const RuleCase& theCase = std::get<0>(GetParam());
    // Lives to the end of the test, so the calendar is built, posted and asked for its error text
    // in the same context.
    const ClientContextScope theContext(std::get<1>(GetParam()));
    MCEnvelope<BRCalendar> theCalendarE = NewCalendar("TCAL2", theCase.itsSection);
    for (const std::vector<Span>& thePeriods : theCase.itsShifts) {
        // The shift is put together here because AddShift takes an initializer list, and the case
        // holds its periods in a vector.
        const MCEnvelope<BRAPIObj> theShiftE = WorkShift::Create(Session());
        for (const Span& thePeriod : thePeriods)
            AddPeriod(*theShiftE.GetPtr(), thePeriod);
        ASSERT_TRUE(theCalendarE->BRVectorAddElement("WorkShiftList", theShiftE));
    }
    const bool thePosted = theCalendarE->Post(0);
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*theCalendarE.GetPtr());
        // An accepted calendar is left uncommitted: the case asks only whether the post takes it.
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*theCalendarE.GetPtr(), theCase.itsMessage)) << ErrorText(*theCalendarE.GetPtr());
    // The calendar's code is expected in the error text only outside the ZQV client context; the
    // message itself is expected in both.
    if (!BRClientContext::IsZQVClient()) {
        EXPECT_NE(ErrorText(*theCalendarE.GetPtr()).find("TCAL2"), std::string::npos) << "the hint names the calendar";
    }
    // The commit makes the count meaningful: rows that a refused post had left in the transaction
    // would become permanent here and be counted. Rows gives its result as text with a line end,
    // hence "0\n".
    Session()->Commit();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CALENDAR WHERE CODE = 'TCAL2'"), "0\n");
}

// The cases sit on both sides of each limit. A shift may start at 14:00 where the one before ends,
// but 13:59:59 is an overlap of one second and is refused; periods of one shift may likewise touch
// at 10:00, while a start at 09:00 inside 06:00-10:00 is refused. The reversed shifts are
// accepted, so list order alone is no reason for refusal.
const RuleCase theRuleCases[] = {
    {"SectionLeftAtItsDefault", -1, {}, BRCalendar::MSG_NEGATIVE_SECTION},
    {"SectionZero", 0, {}, 0},
    {"ShiftStartingWhereThePreviousEnds",
     0,
     {{{"2026/03/10 06:00:00", "2026/03/10 14:00:00"}}, {{"2026/03/10 14:00:00", "2026/03/10 22:00:00"}}},
     0},
    {"ShiftStartingASecondEarlier",
     0,
     {{{"2026/03/10 06:00:00", "2026/03/10 14:00:00"}}, {{"2026/03/10 13:59:59", "2026/03/10 22:00:00"}}},
     BRCalendar::MSG_SHIFTS_OVERLAP},
    {"ShiftsInReverseOrder",
     0,
     {{{"2026/03/11 06:00:00", "2026/03/11 14:00:00"}}, {{"2026/03/10 06:00:00", "2026/03/10 14:00:00"}}},
     0},
    {"OverlappingPeriodsOfAShift",
     0,
     {{{"2026/03/10 06:00:00", "2026/03/10 10:00:00"}, {"2026/03/10 09:00:00", "2026/03/10 12:00:00"}}},
     BRCalendar::MSG_PERIODS_OVERLAP},
    {"PeriodsTouching",
     0,
     {{{"2026/03/10 06:00:00", "2026/03/10 10:00:00"}, {"2026/03/10 10:00:00", "2026/03/10 12:00:00"}}},
     0},
};

// Seven cases in two contexts make fourteen tests.
INSTANTIATE_TEST_SUITE_P(Rules, CalendarRuleTest,
                         ::testing::Combine(::testing::ValuesIn(theRuleCases),
                                            ::testing::Values(0, BRClientContext::ZQV_CLIENT)),
                         [](const ::testing::TestParamInfo<std::tuple<RuleCase, int>>& prmInfo) {
                             // Test names have to be unique within the suite, so the context's
                             // number is appended, as in "SectionZeroInContext0".
                             return std::string(std::get<0>(prmInfo.param).itsNameP) + "InContext"
                                    + std::to_string(std::get<1>(prmInfo.param));
                         });

TEST_F(CalendarSaveTest, TheShiftMessageGivesBothShiftsDates)
{
    MCEnvelope<BRCalendar> theCalendarE = NewCalendar("TCAL3");
    AddShift(*theCalendarE.GetPtr(), {{"2026/03/10 06:00:00", "2026/03/10 14:00:00"}});
    AddShift(*theCalendarE.GetPtr(), {{"2026/03/10 13:59:59", "2026/03/10 22:00:00"}});
    ASSERT_FALSE(theCalendarE->Post(0));
    const std::string theText = ErrorText(*theCalendarE.GetPtr());
    // Each date is looked for by itself, so the message may give them in any order, but it has to
    // show seconds: without them 13:59:59 would not be found.
    for (const char* theDateP : {"2026/03/10 06:00:00", "2026/03/10 14:00:00", "2026/03/10 13:59:59",
                                 "2026/03/10 22:00:00"})
        EXPECT_NE(theText.find(theDateP), std::string::npos) << theDateP << " in " << theText;
}

TEST_F(CalendarSaveTest, AChangedShiftsPeriodsAreCheckedAndAnUnchangedOneIsNot)
{
    const MCEnvelope<BRCalendar> theCalendarE = TwoShifts("TCAL4");
    ASSERT_TRUE(Saved(*theCalendarE.GetPtr()));
    // Periods that overlap, stored beside the library: not checked while the shift is unchanged.
    Rows("UPDATE M_PERIOD SET ENDDATE = (SELECT MAX(ENDDATE) FROM M_PERIOD P2 WHERE P2.WORKSHIFTID = "
         "M_PERIOD.WORKSHIFTID) WHERE WORKSHIFTID IN (SELECT WORKSHIFTID FROM M_WORKSHIFT WHERE CALENDARID = "
         + std::to_string(theCalendarE->GetID().Value()) + ")");
    // The update gave both day periods the shift's latest end, so 06:00-14:00 now covers
    // 10:30-14:00, while the late shift's single period kept its 22:00. The calendar is read anew
    // on the reader because theCalendarE was filled before the update.
    MCEnvelope<BRCalendar> theStoredE = BRCalendar::GetByID(theCalendarE->GetID(), Reader());
    ASSERT_FALSE(theStoredE.IsNull());
    // Accepted although the day shift's stored periods overlap, since nothing in this calendar has
    // been changed since it was read.
    EXPECT_TRUE(theStoredE->Post(0)) << ErrorText(*theStoredE.GetPtr());
    Reader()->Commit();
    const MCEnvelope<WorkShift> theLateE = ShiftStarting(*theStoredE.GetPtr(), "2026/03/10 14:00:00");
    ASSERT_FALSE(theLateE.IsNull());
    // Overlaps the late shift's 14:00-22:00 by an hour. Adding it also makes this shift a changed
    // one, so its periods are now checked.
    AddPeriod(*theLateE.GetPtr(), {"2026/03/10 21:00:00", "2026/03/10 23:00:00"});
    EXPECT_FALSE(theStoredE->Post(0));
    EXPECT_TRUE(HasMessage(*theStoredE.GetPtr(), BRCalendar::MSG_PERIODS_OVERLAP)) << ErrorText(*theStoredE.GetPtr());
}

TEST_F(CalendarSaveTest, AChangedShiftKeepsExactlyItsListsPeriods)
{
    const MCEnvelope<BRCalendar> theCalendarE = TwoShifts("TCAL5");
    ASSERT_TRUE(Saved(*theCalendarE.GetPtr()));
    const MCEnvelope<WorkShift> theLateE = ShiftStarting(*theCalendarE.GetPtr(), "2026/03/10 14:00:00");
    ASSERT_FALSE(theLateE.IsNull());
    // Leaves a gap of half an hour after 22:00, so the post is accepted and the shift's end moves
    // from 22:00 to 23:30.
    AddPeriod(*theLateE.GetPtr(), {"2026/03/10 22:30:00", "2026/03/10 23:30:00"});
    ASSERT_TRUE(Saved(*theCalendarE.GetPtr()));
    EXPECT_EQ(StoredShifts(theCalendarE->GetID()),
              std::string(DAY_SHIFT) + " 10 14:00-10 23:30[10 14:00-10 22:00,10 22:30-10 23:30]");
    // The post read the calendar again: its shift of now.
    const MCEnvelope<WorkShift> theLongerE = ShiftStarting(*theCalendarE.GetPtr(), "2026/03/10 14:00:00");
    ASSERT_FALSE(theLongerE.IsNull());
    const std::vector<MCEnvelope<Period>> thePeriods = theLongerE->Periods();
    // The period is looked up by its start instead of assuming a position. Its place in Periods()
    // is then used as the index in "PeriodList", which relies on both having the same order.
    const auto theFirst = std::find_if(thePeriods.begin(), thePeriods.end(), [](const MCEnvelope<Period>& prmPeriodE) {
        return prmPeriodE->GetStartDate() == At("2026/03/10 14:00:00");
    });
    ASSERT_NE(theFirst, thePeriods.end());
    ASSERT_TRUE(theLongerE->BRVectorDeleteElement("PeriodList", static_cast<int>(theFirst - thePeriods.begin())));
    ASSERT_TRUE(Saved(*theCalendarE.GetPtr()));
    // With the 14:00 period gone the span shrinks from the front: the shift now starts at 22:30,
    // the start of the one period left.
    EXPECT_EQ(StoredShifts(theCalendarE->GetID()), std::string(DAY_SHIFT) + " 10 22:30-10 23:30[10 22:30-10 23:30]");
}

TEST_F(CalendarSaveTest, AddedAndRemovedShiftsAreWrittenByThePost)
{
    const MCEnvelope<BRCalendar> theCalendarE = TwoShifts("TCAL6");
    ASSERT_TRUE(Saved(*theCalendarE.GetPtr()));
    MCEnvelope<BRCalendar> theStoredE = BRCalendar::GetByID(theCalendarE->GetID(), Reader());
    ASSERT_FALSE(theStoredE.IsNull());
    const MCEnvelope<WorkShift> theDayE = ShiftStarting(*theStoredE.GetPtr(), "2026/03/10 06:00:00");
    ASSERT_FALSE(theDayE.IsNull());
    MCEnvelope<BRAPIObj> theElementE;
    int theDayIndex = 0;
    // Finds the index by comparing object addresses, which works because the list hands out the
    // same object that ShiftStarting returned. If it were not there, the loop would stop at the
    // end of the list.
    while (theStoredE->BRVectorGetElement(theElementE, "WorkShiftList", theDayIndex)
           && theElementE.GetPtr() != theDayE.GetPtr())
        ++theDayIndex;
    ASSERT_TRUE(theStoredE->BRVectorDeleteElement("WorkShiftList", theDayIndex));
    AddShift(*theStoredE.GetPtr(), {{"2026/03/11 06:00:00", "2026/03/11 14:00:00"}});
    EXPECT_TRUE(theStoredE->Post(0)) << ErrorText(*theStoredE.GetPtr());
    // StoredShifts reads on another connection, so the reader's post has to be committed before
    // the comparison.
    Reader()->Commit();
    EXPECT_EQ(StoredShifts(theCalendarE->GetID()), std::string(LATE_SHIFT) + " 11 06:00-11 14:00[11 06:00-11 14:00]");
    // theDayE still holds the removed shift, so its ID can be asked for after the post. The count
    // shows that the shift's periods went with it.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_PERIOD WHERE WORKSHIFTID = " + std::to_string(theDayE->GetID().Value())),
              "0\n");
}

TEST_F(CalendarSaveTest, ClearingTheShiftsDeletesNothingUntilThePost)
{
    const MCEnvelope<BRCalendar> theCalendarE = TwoShifts("TCAL7");
    ASSERT_TRUE(Saved(*theCalendarE.GetPtr()));
    MCEnvelope<BRCalendar> theStoredE = BRCalendar::GetByID(theCalendarE->GetID(), Reader());
    ASSERT_FALSE(theStoredE.IsNull());
    ASSERT_TRUE(theStoredE->BRVectorClearAll("WorkShiftList"));
    // Committing before the post is the point of the test: had clearing the list already deleted
    // rows, this would make it permanent and the next comparison would fail.
    Reader()->Commit();
    EXPECT_EQ(StoredShifts(theCalendarE->GetID()), std::string(DAY_SHIFT) + " " + LATE_SHIFT);
    EXPECT_TRUE(theStoredE->Post(0)) << ErrorText(*theStoredE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_WORKSHIFT WHERE CALENDARID = "
                   + std::to_string(theCalendarE->GetID().Value())),
              "0\n");
    // An empty text means that the calendar is still there without shifts; a deleted one would
    // give "no calendar".
    EXPECT_EQ(StoredShifts(theCalendarE->GetID()), "");
}

TEST_F(CalendarSaveTest, ACalendarThatAResourceNamesIsNotDeleted)
{
    const MCEnvelope<BRCalendar> theCalendarE = TwoShifts("TCAL8");
    ASSERT_TRUE(Saved(*theCalendarE.GetPtr()));
    const std::string theID = std::to_string(theCalendarE->GetID().Value());
    // Written directly with SQL under the ID that the fixture's SetUp registers for removal.
    Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, CALENDARID) VALUES (" + std::to_string(RESOURCE_ID)
         + ", 'LATHE', " + theID + ")");
    for (const int theContext : {0, BRClientContext::ZQV_CLIENT}) {
        const ClientContextScope theScope(theContext);
        EXPECT_FALSE(theCalendarE->Delete()) << "in client context " << theContext;
        EXPECT_TRUE(HasMessage(*theCalendarE.GetPtr(), BRCalendar::MSG_USED_BY_RESOURCE))
            << ErrorText(*theCalendarE.GetPtr());
        Session()->Commit();
    }
    // The refusal comes before the cascade of the shifts, whichever of their tables would fail.
    for (const char* theTableP : {"M_WORKSHIFT", "M_PERIOD"}) {
        // A delete that went to the shifts or periods first would run into the renamed table and
        // report something other than MSG_USED_BY_RESOURCE. Both tables are tried, one at a time.
        const RenamedTable theGone(Database(), *Session(), theTableP);
        EXPECT_FALSE(theCalendarE->Delete()) << theTableP;
        EXPECT_TRUE(HasMessage(*theCalendarE.GetPtr(), BRCalendar::MSG_USED_BY_RESOURCE))
            << theTableP << ": " << ErrorText(*theCalendarE.GetPtr());
        // Ends the failed delete's transaction before theGone is destroyed at the end of the loop
        // body.
        Session()->Rollback();
    }
    EXPECT_EQ(StoredShifts(theCalendarE->GetID()), std::string(DAY_SHIFT) + " " + LATE_SHIFT);

    // Once no resource names the calendar, the same object that was refused four times can be
    // deleted.
    Rows("UPDATE M_RESOURCE SET CALENDARID = NULL WHERE RESOURCEID = " + std::to_string(RESOURCE_ID));
    EXPECT_TRUE(theCalendarE->Delete()) << ErrorText(*theCalendarE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CALENDAR WHERE CALENDARID = " + theID), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_WORKSHIFT WHERE CALENDARID = " + theID), "0\n");
    // Looks for periods without a shift in the whole table, because the calendar's shifts are gone
    // and can no longer lead to their periods.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_PERIOD WHERE WORKSHIFTID NOT IN (SELECT WORKSHIFTID FROM M_WORKSHIFT)"),
              "0\n");
}

TEST_F(CalendarSaveTest, ADuplicateHasItsOwnCopiesOfTheShiftsAndPeriods)
{
    const MCEnvelope<BRCalendar> theCalendarE = TwoShifts("TCAL9");
    ASSERT_TRUE(Saved(*theCalendarE.GetPtr()));
    SQLNullableLong theCopyID;
    ASSERT_TRUE(theCalendarE->DatabaseDuplicate("TCAL9B", theCopyID)) << ErrorText(*theCalendarE.GetPtr());
    Session()->Commit();
    ASSERT_FALSE(theCopyID.IsNull());
    EXPECT_NE(theCopyID.Value(), theCalendarE->GetID().Value());
    EXPECT_EQ(StoredShifts(theCopyID), std::string(DAY_SHIFT) + " " + LATE_SHIFT);
    EXPECT_EQ(StoredShifts(theCalendarE->GetID()), std::string(DAY_SHIFT) + " " + LATE_SHIFT);
    // Two shifts for each of the two calendars. The equal texts above would not tell copies from
    // shared rows; the count of four does.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_WORKSHIFT WHERE CALENDARID IN (" + std::to_string(theCopyID.Value())
                   + ", " + std::to_string(theCalendarE->GetID().Value()) + ")"),
              "4\n");

    // The code is now taken by the first copy, so the second attempt is refused. After the commit
    // the counts are still two calendars and four shifts, so the refused copy left neither a
    // calendar nor shifts behind.
    SQLNullableLong theRefusedID;
    EXPECT_FALSE(theCalendarE->DatabaseDuplicate("TCAL9B", theRefusedID));
    EXPECT_TRUE(HasMessage(*theCalendarE.GetPtr(), BRDBBaseObj::MSG_CODE_NOT_UNIQUE))
        << ErrorText(*theCalendarE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CALENDAR WHERE CODE LIKE 'TCAL9%'"), "2\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_WORKSHIFT WHERE CALENDARID IN (SELECT CALENDARID FROM M_CALENDAR"
                   " WHERE CODE LIKE 'TCAL9%')"),
              "4\n");
}

// A duplicate needs a code: without one it is a programming error, reported
// under the condition it broke.
TEST_F(CalendarSaveTest, ADuplicateWithoutACodeBreaksItsPrecondition)
{
    const MCEnvelope<BRCalendar> theCalendarE = TwoShifts("TCAL11");
    ASSERT_TRUE(Saved(*theCalendarE.GetPtr()));
    SQLNullableLong theCopyID;
    // Null and empty break two separate conditions, and the expected text quotes each one as the
    // library writes it, so rewording a condition there changes the result here.
    EXPECT_EQ(ThrownText<MCException>([&] { theCalendarE->DatabaseDuplicate(nullptr, theCopyID); }),
              "Assertion failed: \"prmNewCodeP != NULL\"");
    EXPECT_EQ(ThrownText<MCException>([&] { theCalendarE->DatabaseDuplicate("", theCopyID); }),
              "Assertion failed: \"strlen(prmNewCodeP) > 0\"");
    Session()->Commit();
    // The pattern would also match TCAL11A and TCAL11B from another test, so the count of one
    // relies on those having been removed.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CALENDAR WHERE CODE LIKE 'TCAL11%'"), "1\n");
}

// A shift takes its span from its periods: one without periods has none, and
// the new calendar is not saved, neither its row nor any of its shifts.
TEST_F(CalendarSaveTest, ANewCalendarWithAShiftWithoutPeriodsIsNotSaved)
{
    const MCEnvelope<BRCalendar> theCalendarE = NewCalendar("TCAL12");
    // A valid shift comes first, so there is something that could wrongly be left behind when the
    // second one is refused.
    AddShift(*theCalendarE.GetPtr(), {{"2026/03/10 06:00:00", "2026/03/10 14:00:00"}});
    AddShift(*theCalendarE.GetPtr(), {});
    EXPECT_FALSE(theCalendarE->Post(0));
    // Only the presence of an error text is checked, not which message it is.
    EXPECT_FALSE(ErrorText(*theCalendarE.GetPtr()).empty());
    Session()->Commit();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CALENDAR WHERE CODE = 'TCAL12'"), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_WORKSHIFT WHERE CALENDARID NOT IN (SELECT CALENDARID FROM M_CALENDAR)"),
              "0\n");
}

// A refused post rolls the session's transaction back, and with it the
// identities that the shifts before it took; the shifts that wait for the
// commit are given new ones, and their periods follow them.
TEST_F(CalendarSaveTest, ARefusedCalendarLeavesTheOthersOfItsTransactionWhole)
{
    const MCEnvelope<BRCalendar> theFirstE = TwoShifts("TCAL10A");
    // The section of -1 is what gets this calendar refused; its shift is valid.
    const MCEnvelope<BRCalendar> theRefusedE = NewCalendar("TCAL10B", -1);
    AddShift(*theRefusedE.GetPtr(), {{"2026/03/10 06:00:00", "2026/03/10 10:00:00"}});
    const MCEnvelope<BRCalendar> theLastE = TwoShifts("TCAL10C");
    {
        // Puts the three posts into one transaction, with the refused one in the middle. The first
        // calendar was posted before the rollback and the last after it, so the commit has to
        // bring both through.
        DBTransaction theScope(Session());
        ASSERT_TRUE(theFirstE->Post(0)) << ErrorText(*theFirstE.GetPtr());
        EXPECT_FALSE(theRefusedE->Post(0));
        ASSERT_TRUE(theLastE->Post(0)) << ErrorText(*theLastE.GetPtr());
        ASSERT_TRUE(theScope.Commit());
    }
    // The IDs are asked for only after the commit, and the periods in the text show that each
    // shift still has its own.
    EXPECT_EQ(StoredShifts(theFirstE->GetID()), std::string(DAY_SHIFT) + " " + LATE_SHIFT);
    EXPECT_EQ(StoredShifts(theLastE->GetID()), std::string(DAY_SHIFT) + " " + LATE_SHIFT);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CALENDAR WHERE CODE LIKE 'TCAL10%'"), "2\n");
}

// Before the commit the shifts and periods of a post have no rows yet: read
// again on the session, each list holds what the session saved, and only
// that calendar's and shift's own.
TEST_F(CalendarSaveTest, TheListsReadInTheOpenTransactionHoldWhatItSaved)
{
    const MCEnvelope<BRCalendar> theCalendarE = TwoShifts("TCAL11A");
    const MCEnvelope<BRCalendar> theOtherE = NewCalendar("TCAL11B");
    AddShift(*theOtherE.GetPtr(), {{"2026/03/11 06:00:00", "2026/03/11 10:00:00"}});
    DBTransaction theScope(Session());
    ASSERT_TRUE(theCalendarE->Post(0)) << ErrorText(*theCalendarE.GetPtr());
    ASSERT_TRUE(theOtherE->Post(0)) << ErrorText(*theOtherE.GetPtr());
    // Drops what the lists hold in memory, so that the next access has to read them again. Without
    // it the comparison would only see the objects the test put in.
    for (const MCEnvelope<BRCalendar>& theSavedE : {theCalendarE, theOtherE})
        theSavedE->ResetVectorChanges(true);
    // ShiftsOf reads through the calendar's own session. StoredShifts would not do here, as
    // another connection does not see an open transaction's work; it is used after the commit
    // instead.
    EXPECT_EQ(ShiftsOf(theCalendarE), std::string(DAY_SHIFT) + " " + LATE_SHIFT);
    // This shift lies on the 11th and the other calendar's on the 10th, so a list that mixed the
    // two would show in either text.
    EXPECT_EQ(ShiftsOf(theOtherE), "11 06:00-11 10:00[11 06:00-11 10:00]");
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(StoredShifts(theCalendarE->GetID()), std::string(DAY_SHIFT) + " " + LATE_SHIFT);
}

} // namespace
