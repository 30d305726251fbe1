// The capacity model through import files: statements nested two levels deep
// (a calendar's shifts and each shift's periods), changes, deletions, and an
// error file that, corrected, completes the import.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using ::testing::HasSubstr;

namespace {

using CapacityImportTest = QuillonImportTest;

// The refused statements of capacity.txt, each by a line of its record, and
// what corrects it.
struct CapacityRefusal {
    const char* itsLineText;
    const char* itsMessage;
    std::pair<std::string, std::string> itsCorrection;
};

const std::vector<CapacityRefusal> kCapacityRefusals{
    {"INSERT(CalendarDef): NIGHTS, 0",
     ";*ERROR: ZENT [224012] The periods of the work shift from 2027/01/04 22:00:00 to 2027/01/05 06:00:00 overlap.",
     {"2027-01-05 01:30", "2027-01-05 02:00"}},
    {"INSERT(CalendarDef): WEEKEND, -1",
     ";*ERROR: ZENT [224001] The section of a calendar must be 0 or more.  Calendar: WEEKEND",
     {"WEEKEND, -1", "WEEKEND, 1"}},
    {"UPDATE(CalendarDef, Code, SPARE): , 1",
     ";*ERROR: ZENT [224013] The work shift from 2027/01/04 08:00:00 to 2027/01/04 16:00:00 overlaps the work shift"
     " from 2027/01/04 12:00:00 to 2027/01/04 20:00:00.",
     {"2027-01-04 12:00, 2027-01-04 20:00", "2027-01-04 16:00, 2027-01-04 20:00"}},
    {"DELETE(Calendar, Code, OLDE)", ";*ERROR: Error loading object: Cannot find an object <CALENDAR> where CODE = OLDE",
     {"Code, OLDE)", "Code, OLD)"}},
};

std::vector<std::pair<std::string, std::string>> CapacityCorrections()
{
    std::vector<std::pair<std::string, std::string>> corrections;
    for (const CapacityRefusal& refusal : kCapacityRefusals)
        corrections.push_back(refusal.itsCorrection);
    return corrections;
}

// Calendars with their shifts and periods, one period a line, in order.
constexpr char kCalendarPeriods[] =
    "SELECT c.CODE, c.SECTION, s.STARTDATE, s.ENDDATE, p.STARTDATE, p.ENDDATE FROM M_CALENDAR c"
    " JOIN M_WORKSHIFT s ON s.CALENDARID = c.CALENDARID JOIN M_PERIOD p ON p.WORKSHIFTID = s.WORKSHIFTID"
    " ORDER BY c.CODE, s.STARTDATE, p.STARTDATE;";

TEST_F(CapacityImportTest, CalendarsImportWithTheirShiftsAndPeriods)
{
    const QuillonRun run = Import(ImportFileOfTests("capacity.txt"));
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    const std::string errors = ErrorFile("capacity");
    for (const CapacityRefusal& refusal : kCapacityRefusals)
        EXPECT_THAT(RecordWith(errors, refusal.itsLineText), HasSubstr(refusal.itsMessage)) << errors;
    // A refused calendar's record holds its shifts and their periods, each a level deeper.
    EXPECT_THAT(RecordWith(errors, "NIGHTS"),
                HasSubstr("\n\tM_INSERT(WORKSHIFTLIST, SHIFTDEF)\n"
                          "\t\tM_INSERT(PERIODLIST, PERIODDEF): 2027-01-04 22:00, 2027-01-05 02:00\n"));
    EXPECT_EQ(ErrorRecords(errors).size(), kCapacityRefusals.size()) << errors;

    // The calendars refused leave nothing; the ones imported around them in
    // their batches are whole; a change adds a shift; a deletion takes the
    // calendar's shifts and periods.
    EXPECT_EQ(Query(kCalendarPeriods),
              "DAYS|2|2027-01-04 06:00:00|2027-01-04 14:00:00|2027-01-04 06:00:00|2027-01-04 10:00:00\n"
              "DAYS|2|2027-01-04 06:00:00|2027-01-04 14:00:00|2027-01-04 10:30:00|2027-01-04 14:00:00\n"
              "DAYS|2|2027-01-04 14:00:00|2027-01-04 22:00:00|2027-01-04 14:00:00|2027-01-04 22:00:00\n"
              "DAYS|2|2027-01-05 06:00:00|2027-01-05 14:00:00|2027-01-05 06:00:00|2027-01-05 14:00:00\n"
              "OLD|0|2026-01-05 07:00:00|2026-01-05 15:00:00|2026-01-05 07:00:00|2026-01-05 15:00:00\n"
              "SPARE|0|2027-01-04 08:00:00|2027-01-04 16:00:00|2027-01-04 08:00:00|2027-01-04 16:00:00\n");
    EXPECT_EQ(Count("M_WORKSHIFT"), 5);
}

// The error file of capacity.txt, corrected and imported again, completes the
// import: the database then holds what a clean import of the corrected input
// gives, IDs and stamped dates aside.
TEST_F(CapacityImportTest, CorrectedErrorFileCompletesTheImport)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "the Oracle back end reaches only the database its client names: no second database";
    const QuillonRun run = Import(ImportFileOfTests("capacity.txt"));
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    WriteWholeFile(Path("capacity-corrected.txt"), Replaced(ErrorFile("capacity"), CapacityCorrections()));
    const QuillonRun corrected = Import(Path("capacity-corrected.txt"));
    EXPECT_EQ(corrected.itsExitCode, 0) << corrected.itsOutput << ErrorFile("capacity-corrected");

    EmptyImportedTables(ImportTarget::Second);
    WriteWholeFile(Path("capacity-clean.txt"),
                   Replaced(ReadWholeFile(ImportFileOfTests("capacity.txt")), CapacityCorrections()));
    const QuillonRun clean = Import(Path("capacity-clean.txt"), ImportTarget::Second);
    EXPECT_EQ(clean.itsExitCode, 0) << clean.itsOutput << ErrorFile("capacity-clean");

    const std::string rows = ImportedRows(ImportTarget::First);
    EXPECT_EQ(rows, ImportedRows(ImportTarget::Second));
    EXPECT_EQ(Query("SELECT CODE, SECTION FROM M_CALENDAR ORDER BY CODE;"), "DAYS|2\nNIGHTS|0\nSPARE|1\nWEEKEND|1\n");
    EXPECT_EQ(Count("M_WORKSHIFT"), 7);
    EXPECT_EQ(Count("M_PERIOD"), 9);
}

} // namespace
