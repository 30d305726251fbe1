// The capacity model through import files: statements nested two levels deep
// (a calendar's shifts and each shift's periods), setup classes with their
// resets, setups with their durations, changes, deletions, and an error file
// that, corrected, completes the import.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using ::testing::HasSubstr;

namespace {

using CapacityImportTest = QuillonImportTest;

using Corrections = std::vector<std::pair<std::string, std::string>>;

// The refused statements of capacity.txt, each by a line of its record, and
// what corrects it in the error file and in the input.
struct CapacityRefusal {
    const char* itsLineText;
    const char* itsMessage;
    Corrections itsCorrections;
};

const std::vector<CapacityRefusal> kCapacityRefusals{
    {"INSERT(CalendarDef): NIGHTS, 0",
     ";*ERROR: ZENT [224012] The periods of the work shift from 2027/01/04 22:00:00 to 2027/01/05 06:00:00 overlap.",
     {{"2027-01-05 01:30", "2027-01-05 02:00"}}},
    {"INSERT(CalendarDef): WEEKEND, -1",
     ";*ERROR: ZENT [224001] The section of a calendar must be 0 or more.  Calendar: WEEKEND",
     {{"WEEKEND, -1", "WEEKEND, 1"}}},
    {"UPDATE(CalendarDef, Code, SPARE): , 1",
     ";*ERROR: ZENT [224013] The work shift from 2027/01/04 08:00:00 to 2027/01/04 16:00:00 overlaps the work shift"
     " from 2027/01/04 12:00:00 to 2027/01/04 20:00:00.",
     {{"2027-01-04 12:00, 2027-01-04 20:00", "2027-01-04 16:00, 2027-01-04 20:00"}}},
    {"DELETE(Calendar, Code, OLDE)", ";*ERROR: Error loading object: Cannot find an object <CALENDAR> where CODE = OLDE",
     {{"Code, OLDE)", "Code, OLD)"}}},
    {"INSERT(SetupClassDef): GAUGE, 4", ";*ERROR: ZENT [222001] The gradation type must lie between 0 and 3.",
     {{"GAUGE, 4,", "GAUGE, 3,"}}},
    // The nested line stands in the record as the tool rebuilt it, its head upper-cased.
    {"UPDATE(ClassCodeDef, Code, WIDTH): WIDTH",
     ";*ERROR: ZENT [222015] A class reset cannot name the same setup class on both sides.  Setup class: WIDTH",
     {{"RESETDEF): @GETID(SetupClass, WIDTH)", "RESETDEF): @GETID(SetupClass, COLOUR)"},
      {"ResetDef): @GETID(SetupClass, WIDTH)", "ResetDef): @GETID(SetupClass, COLOUR)"}}},
    {"INSERT(SetupDef): GREY", ";*ERROR: ZENT [223002] The gradation level of a setup must be 0 or more.  Setup: GREY",
     {{"COLOUR), -1,", "COLOUR), 1,"}}},
    {"DELETE(SetupClass, Code, WIDTHS)",
     ";*ERROR: Error loading object: Cannot find an object <SETUPCLASS> where CODE = WIDTHS",
     {{"Code, WIDTHS)", "Code, WIDTH)"}}},
};

Corrections CapacityCorrections()
{
    Corrections corrections;
    for (const CapacityRefusal& refusal : kCapacityRefusals)
        corrections.insert(corrections.end(), refusal.itsCorrections.begin(), refusal.itsCorrections.end());
    return corrections;
}

// Calendars with their shifts and periods, one period a line, in order.
constexpr char kCalendarPeriods[] =
    "SELECT c.CODE, c.SECTION, s.STARTDATE, s.ENDDATE, p.STARTDATE, p.ENDDATE FROM M_CALENDAR c"
    " JOIN M_WORKSHIFT s ON s.CALENDARID = c.CALENDARID JOIN M_PERIOD p ON p.WORKSHIFTID = s.WORKSHIFTID"
    " ORDER BY c.CODE, s.STARTDATE, p.STARTDATE;";
// Setup classes with their number of setups, the classes each one resets, the
// setups with their classes and default durations, and the changeovers.
constexpr char kSetupClasses[] = "SELECT CODE, GRADATIONTYPE, DEFDURATION, RESETDURATION, STATECOUNT FROM M_SETUPCLASS"
                                 " ORDER BY CODE;";
constexpr char kClassResets[] =
    "SELECT b.CODE, a.CODE FROM M_CLASSRESET r JOIN M_SETUPCLASS b ON b.SETUPCLASSID = r.AFFECTEDBYID"
    " JOIN M_SETUPCLASS a ON a.SETUPCLASSID = r.AFFECTSID ORDER BY b.CODE, a.CODE;";
constexpr char kSetups[] =
    "SELECT s.CODE, c.CODE, s.GRADATIONLEVEL, COALESCE(s.DEFDURATIONFROM, -1), COALESCE(s.DEFDURATIONTO, -1)"
    " FROM M_SETUP s JOIN M_SETUPCLASS c ON c.SETUPCLASSID = s.SETUPCLASSID ORDER BY s.CODE;";
constexpr char kChangeovers[] =
    "SELECT f.CODE, t.CODE, d.DURATION FROM M_SETUPDURATION d JOIN M_SETUP f ON f.SETUPID = d.SETUPFROMID"
    " JOIN M_SETUP t ON t.SETUPID = d.SETUPTOID WHERE d.RESOURCEID IS NULL ORDER BY f.CODE, t.CODE;";

TEST_F(CapacityImportTest, TheCapacityModelImportsWithItsNestedLists)
{
    const std::string errors = ImportRefused(ImportFileOfTests("capacity.txt"), kCapacityRefusals);
    // A refused calendar's record holds its shifts and their periods, each a level deeper.
    EXPECT_THAT(RecordWith(errors, "NIGHTS"),
                HasSubstr("\n\tM_INSERT(WORKSHIFTLIST, SHIFTDEF)\n"
                          "\t\tM_INSERT(PERIODLIST, PERIODDEF): 2027-01-04 22:00, 2027-01-05 02:00\n"));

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

    // Resets are added to stored classes; a class counts its setups; a setup
    // without a default duration stores none; the deleted setup and class
    // leave nothing.
    EXPECT_EQ(Query(kSetupClasses), "COLOUR|1|1800|7200|2\nSHAPE|2|0|0|0\nWIDTH|0|900|0|2\n");
    EXPECT_EQ(Query(kClassResets), "COLOUR|SHAPE\n");
    EXPECT_EQ(Query(kSetups), "BLACK|COLOUR|2|1200|-1\nNARROW|WIDTH|0|300|300\nWHITE|COLOUR|0|600|600\n"
                              "WIDE|WIDTH|1|300|300\n");
    EXPECT_EQ(Query(kChangeovers), "BLACK|WHITE|2700\nWHITE|BLACK|3600\nWIDE|NARROW|720\n");
    EXPECT_EQ(Count("M_SETUPDURATION"), 3);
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
    // The corrected delete takes the class's setups and their changeovers, and its resets.
    EXPECT_EQ(Query(kSetupClasses), "COLOUR|1|1800|7200|3\nGAUGE|3|900|0|0\nSHAPE|2|0|0|0\n");
    EXPECT_EQ(Query(kClassResets), "COLOUR|SHAPE\n");
    EXPECT_EQ(Query(kSetups), "BLACK|COLOUR|2|1200|-1\nGREY|COLOUR|1|-1|-1\nWHITE|COLOUR|0|600|600\n");
    EXPECT_EQ(Query(kChangeovers), "BLACK|WHITE|2700\nWHITE|BLACK|3600\n");
}

} // namespace
