// Reported work teams through an import file: teams on the first, a middle
// and the last step of an MO with their resources as nested statements, a
// team changed and one deleted, with the rows they leave (teams and their
// resources, step quantities and status, realised transactions, item
// counters, experience and follow-ups); the refusals of a report, each with
// its message, and an error file that, corrected, completes the import.
#include "QuillonImportSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using HstWorkTeamImportTest = QuillonImportTest;

// The corrections: the end after the start, an end of the past, no negative
// reject, status 0, the saw for a resource that does not exist.
const std::vector<CorrectableRefusal> kReportRefusals{
    {"2026-03-05 12:00, 2026-03-05 10:00", "[212004]",
     {"2026-03-05 12:00, 2026-03-05 10:00", "2026-03-05 10:00, 2026-03-05 12:00"}},
    {"2030-03-05 14:00", "[212006]", {"2030-03-05 14:00", "2026-03-05 14:00"}},
    {"7, -1, 2026", "[212003]", {"7, -1, 2026", "7, 1, 2026"}},
    {"09:00, 3", "[212002]", {"09:00, 3", "09:00, 0"}},
    {"): 999999, 0", "[212010]", {"): 999999, 0", "): @GETID(Resource, SAW), 0"}},
};

// Quantities in thousandths, as whole numbers: every database prints them alike.
constexpr char kReportedTeams[] =
    "SELECT s.MOCODE, s.STEPNUMBER, t.TEAMNUMBER, CAST(ROUND(t.QTY * 1000) AS INTEGER),"
    " CAST(ROUND(t.REJECTEDQTY * 1000) AS INTEGER), CAST(t.DURATION AS INTEGER), t.TEAMSTATUS FROM M_HSTWORKTEAM t"
    " JOIN M_MOSTEP s ON s.MOSTEPID = t.MOSTEPID ORDER BY 1, 2, 3;";
constexpr char kTeamResources[] =
    "SELECT s.MOCODE, s.STEPNUMBER, t.TEAMNUMBER, r.CODE FROM M_HSTRSC h JOIN M_HSTWORKTEAM t"
    " ON t.HSTWORKTEAMID = h.HSTWORKTEAMID JOIN M_MOSTEP s ON s.MOSTEPID = t.MOSTEPID JOIN M_RESOURCE r"
    " ON r.RESOURCEID = h.RESOURCEID ORDER BY 1, 2, 3, 4;";
constexpr char kSteps[] =
    "SELECT MOCODE, STEPNUMBER, MOSTEPSTATUS, CAST(ROUND(TOPROCESSQTY * 1000) AS INTEGER),"
    " CAST(ROUND(PROCESSEDQTY * 1000) AS INTEGER), CAST(ROUND(REJECTEDQTY * 1000) AS INTEGER) FROM M_MOSTEP"
    " ORDER BY 1, 2;";
constexpr char kTransactions[] =
    "SELECT m.CODE, s.STEPNUMBER, i.CODE, t.TRANSACTIONTYPE, CAST(ROUND(t.QTY * 1000) AS INTEGER) FROM"
    " M_TRANSACTION t JOIN M_MO m ON m.MOID = t.MOID JOIN M_MOSTEP s ON s.MOSTEPID = t.MOSTEPID JOIN M_ITEM i"
    " ON i.ITEMID = t.ITEMID ORDER BY 1, 2, 3, 4, 5;";
constexpr char kReportedItemCounters[] =
    "SELECT CODE, CAST(ROUND(ONHANDQTY * 1000) AS INTEGER), CAST(ROUND(TOCONSUMEQTY * 1000) AS INTEGER),"
    " CAST(ROUND(TOPRODUCEQTY * 1000) AS INTEGER) FROM M_ITEM ORDER BY 1;";
constexpr char kExperience[] =
    "SELECT CODE, CAST(COALESCE(EXPERIENCE, 0) AS INTEGER) FROM M_RESOURCE ORDER BY 1;";
constexpr char kFollowUps[] =
    "SELECT s.MOCODE, s.STEPNUMBER, r.CODE FROM M_RSCMOSTEP f JOIN M_MOSTEP s ON s.MOSTEPID = f.MOSTEPID"
    " JOIN M_RESOURCE r ON r.RESOURCEID = f.RESOURCEID ORDER BY 1, 2, 3;";

TEST_F(HstWorkTeamImportTest, ReportsArePostedChangedDeletedAndTheCorrectedErrorFileCompletes)
{
    const std::string errors = ImportRefused(ImportFileOfTests("teams-reported.txt"), kReportRefusals);

    // The cut's team, changed, reports 50 hooks and no reject over its 4
    // hours, the saw alone; the bend's 30 with the cutter added. The paint's report is
    // gone: its step has all of its 100 hooks to process again.
    EXPECT_EQ(Query(kReportedTeams), "HOOKS-1|10|1|50000|0|14400|0\nHOOKS-1|20|1|30000|0|7200|0\n");
    EXPECT_EQ(Query(kTeamResources), "HOOKS-1|10|1|SAW\nHOOKS-1|20|1|BENDER\nHOOKS-1|20|1|CUTTER\n");
    EXPECT_EQ(Query(kSteps), "HOOKS-1|10|5|50000|50000|0\nHOOKS-1|20|5|70000|30000|0\nHOOKS-1|30|0|100000|0|0\n"
                             "HOOKS-2|10|0|50000|0|0\nHOOKS-2|20|0|50000|0|0\nHOOKS-2|30|0|50000|0|0\n");
    // The cut realised 0.2 kg of wire for each of the 42 hooks first
    // reported, then for the 8 more of the change (type 6), and plans the
    // wire of the 50 left (type 5); the paint's 20 hooks realised (type 8)
    // are reversed by its delete.
    EXPECT_EQ(Query(kTransactions), "HOOKS-1|10|WIRE|5|10000\nHOOKS-1|10|WIRE|6|1600\nHOOKS-1|10|WIRE|6|8400\n"
                                    "HOOKS-1|30|HOOK|7|100000\nHOOKS-1|30|HOOK|8|-20000\nHOOKS-1|30|HOOK|8|20000\n"
                                    "HOOKS-2|10|WIRE|5|10000\nHOOKS-2|30|HOOK|7|50000\n");
    EXPECT_EQ(Query(kReportedItemCounters), "HOOK|0|0|150000\nWIRE|-10000|20000|0\n");
    // The cutter, taken off the cut's team, lost its 4 hours and kept the
    // bend's 2; the booth keeps the hour of the deleted report: a delete
    // leaves the experience. Each resource follows the step it worked on
    // last.
    EXPECT_EQ(Query(kExperience), "BENDER|7200\nBOOTH|3600\nCUTTER|7200\nSAW|14400\n");
    EXPECT_EQ(Query(kFollowUps), "HOOKS-1|10|SAW\nHOOKS-1|20|BENDER\nHOOKS-1|20|CUTTER\n");

    ImportCorrected(errors, kReportRefusals, "teams-reported-corrected");

    // The second MO's cut: five teams numbered by their start, 35 hooks
    // made and one rejected.
    EXPECT_EQ(Query(kReportedTeams), "HOOKS-1|10|1|50000|0|14400|0\nHOOKS-1|20|1|30000|0|7200|0\n"
                             "HOOKS-2|10|1|5000|0|7200|0\nHOOKS-2|10|2|6000|0|3600|0\nHOOKS-2|10|3|7000|1000|3600|0\n"
                             "HOOKS-2|10|4|8000|0|3600|0\nHOOKS-2|10|5|9000|0|3600|0\n");
    EXPECT_EQ(Query(kTeamResources),
              "HOOKS-1|10|1|SAW\nHOOKS-1|20|1|BENDER\nHOOKS-1|20|1|CUTTER\n"
              "HOOKS-2|10|1|SAW\nHOOKS-2|10|2|SAW\nHOOKS-2|10|3|SAW\nHOOKS-2|10|4|SAW\nHOOKS-2|10|5|SAW\n");
    EXPECT_EQ(Query(kSteps), "HOOKS-1|10|5|50000|50000|0\nHOOKS-1|20|5|70000|30000|0\nHOOKS-1|30|0|100000|0|0\n"
                             "HOOKS-2|10|5|15000|35000|1000\nHOOKS-2|20|0|50000|0|0\nHOOKS-2|30|0|50000|0|0\n");
}

} // namespace
