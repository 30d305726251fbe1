// Step groups and user moves of MO steps through an import file, on a plant
// imported first whose cuts the test schedules as the engine would: groups
// written with their members as nested statements, a blank code completed
// from the group's ID, a group link nested under its group, a member and a
// link taken away, a group and a move deleted; the refusals of a link
// against the routing, of loops, of a second link of one pair, of a fixed
// batch without its operation, of a group on a resource that is no machine
// and of moves the plant cannot carry out, each with its message; and an
// error file that, corrected, completes the import.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

// The width of the counter of a generated code, and the date after which the
// schedule is not to be changed.
constexpr int kCodeWidthParameter = 56;
constexpr int kLimitDateParameter = 67;

// The links are corrected into links that keep the routing and close no
// loop (the variable CUTS is bound only in the first run), or left out: the
// group is saved again as it is stored.
// The records carry the ID that the variable CUTS gave, as its statement was
// imported: {CUTS} in a correction stands for it.
const std::vector<CorrectableRefusal> kStepGroupRefusals{
    {"Bending before cutting", "[240003]",
     {"@GETID(MOStepGroup, BENDS), {CUTS}", "@GETID(MOStepGroup, BENDS), @GETID(MOStepGroup, LATE)"}},
    {"after itself", "[240020]",
     {"@GETID(MOStepGroup, LAST-CUT), @GETID(MOStepGroup, LAST-CUT)",
      "@GETID(MOStepGroup, LAST-CUT), @GETID(MOStepGroup, LATE)"}},
    {"INSERT(GroupDef): BATCH", "[240016]", {"its operation, 3", "its operation, 1"}},
    {"INSERT(MachineGroupDef): BY-HAND", "[240005]", {"Resource, FITTER", "Resource, BENDER"}},
    {"once more", "[245002]",
     {"once more\n\tM_INSERT(MOSTEPGROUPSPLIST, GROUPLINKDEF): {CUTS}, @GETID(MOStepGroup, BENDS)", "once more"}},
    {"in a loop with the bends", "[240020]",
     {"in a loop with the bends\n\tM_INSERT(MOSTEPGROUPSPLIST, GROUPLINKDEF): @GETID(MOStepGroup, BENDS), "
      "@GETID(MOStepGroup, LAST-CUT)",
      "before the bends again"}},
    {"2026-05-06 10:00", "[550406]", {"2026-05-06 10:00", "2026-05-04 12:00"}},
    {"Resource, BENDER), 2026", "[550408]", {"Resource, BENDER), 2026", "Resource, SAW), 2026"}},
};

// The cuts' scheduled dates, which only the scheduling engine writes: the
// test writes them as it would, once the MOs are stored.
constexpr char kScheduledCuts[] =
    "UPDATE M_MOSTEP SET SCHSTARTDATE = '2026-05-04 06:00:00', SCHENDDATE = '2026-05-04 07:00:00'"
    " WHERE MOCODE = 'HOOKS-1' AND STEPNUMBER = 10;"
    "UPDATE M_MOSTEP SET SCHSTARTDATE = '2026-05-04 07:00:00', SCHENDDATE = '2026-05-04 07:30:00'"
    " WHERE MOCODE = 'HOOKS-2' AND STEPNUMBER = 10;"
    "UPDATE M_MOSTEP SET SCHSTARTDATE = '2026-05-06 06:00:00', SCHENDDATE = '2026-05-06 07:00:00'"
    " WHERE MOCODE = 'HOOKS-3' AND STEPNUMBER = 10;";

// Every MO step with its group's code and its place in the group.
constexpr char kGroupMembers[] =
    "SELECT s.MOCODE, s.STEPNUMBER, COALESCE(g.CODE, '-'), s.GROUPSEQNUMBER FROM M_MOSTEP s LEFT JOIN M_MOSTEPGROUP g"
    " ON g.MOSTEPGROUPID = s.MOSTEPGROUPID ORDER BY 1, 2;";
constexpr char kStepGroups[] =
    "SELECT g.DESCRIPTION, g.MOSTEPGROUPTYPE, COALESCE(r.CODE, '-') FROM M_MOSTEPGROUP g LEFT JOIN M_RESOURCE r"
    " ON r.RESOURCEID = g.RESOURCEID ORDER BY 1;";
constexpr char kGroupLinks[] =
    "SELECT p.DESCRIPTION, s.DESCRIPTION FROM M_MOSTEPGROUPSP l JOIN M_MOSTEPGROUP p"
    " ON p.MOSTEPGROUPID = l.MOSTEPGROUPPREDID JOIN M_MOSTEPGROUP s ON s.MOSTEPGROUPID = l.MOSTEPGROUPSUCCID"
    " ORDER BY 1, 2;";
// The moves to a date, which the condition names: every database prints its
// dates its own way.
constexpr char kUserMoves[] =
    "SELECT s.MOCODE, s.STEPNUMBER, r.CODE FROM M_USERMOSTEPMOVE m JOIN M_MOSTEP s ON s.MOSTEPID = m.MOSTEPID"
    " JOIN M_RESOURCE r ON r.RESOURCEID = m.RESOURCEID WHERE m.NEWDATE = ";

class StepGroupImportTest : public QuillonImportTest {
protected:
    void SetUp() override
    {
        QuillonImportTest::SetUp();
        SetParameter(kCodeWidthParameter, "6");
        SetParameter(kLimitDateParameter, std::to_string(LocalTime(2026, 5, 5, 0)));
    }

    void TearDown() override
    {
        for (const auto& [number, value] : itsFormerParameters)
            Query(ParameterUpdate(number, value));
        QuillonImportTest::TearDown();
    }

    // What the database holds of the parameter is what the import's session
    // reads when it connects.
    void SetParameter(int prmNumber, const std::string& prmValue)
    {
        std::string former = Query("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = " +
                                   std::to_string(prmNumber) + ";");
        former.erase(former.find_last_not_of('\n') + 1);
        itsFormerParameters.emplace_back(prmNumber, former);
        Query(ParameterUpdate(prmNumber, prmValue));
    }

    static std::string ParameterUpdate(int prmNumber, const std::string& prmValue)
    {
        return "UPDATE M_SYSPARAM SET PARAMVALUE = '" + prmValue + "' WHERE PARAMNUMBER = " +
               std::to_string(prmNumber) + ";";
    }

    // The date as the import reads the dates of its file: in local time.
    static std::time_t LocalTime(int prmYear, int prmMonth, int prmDay, int prmHour)
    {
        std::tm time{};
        time.tm_year = prmYear - 1900;
        time.tm_mon = prmMonth - 1;
        time.tm_mday = prmDay;
        time.tm_hour = prmHour;
        time.tm_isdst = -1;
        return std::mktime(&time);
    }

    // The code of the group of that description, with its ID padded to the
    // width the test set: what a blank code becomes.
    std::pair<std::string, std::string> CodeAndPaddedID(const std::string& prmDescription)
    {
        const std::string row = Query("SELECT CODE, MOSTEPGROUPID FROM M_MOSTEPGROUP WHERE DESCRIPTION = '" +
                                      prmDescription + "';");
        const std::size_t bar = row.find('|');
        if (bar == std::string::npos)
            return {row, "no group"};
        char padded[32];
        std::snprintf(padded, sizeof(padded), "%06d", std::stoi(row.substr(bar + 1)));
        return {row.substr(0, bar), padded};
    }

    // The hook's plant and MOs, with their cuts scheduled.
    void ImportScheduledHooks()
    {
        const QuillonRun run = Import(ImportFileOfTests("stepgroups-plant.txt"));
        ASSERT_EQ(run.itsExitCode, 0) << run.itsOutput << ErrorFile("stepgroups-plant");
        Query(kScheduledCuts);
        ASSERT_EQ(Query("SELECT MOCODE, STEPNUMBER FROM M_MOSTEP WHERE SCHSTARTDATE IS NOT NULL ORDER BY 1;"),
                  "HOOKS-1|10\nHOOKS-2|10\nHOOKS-3|10\n");
    }

    // The moves to that date ("2026-05-04 05:00:00"), by step; the count of all.
    std::string MovesTo(const std::string& prmDate)
    {
        return Query(kUserMoves + ("'" + prmDate + "' ORDER BY 1, 2;")) + "of " +
               Query("SELECT COUNT(*) FROM M_USERMOSTEPMOVE;");
    }

    std::vector<std::pair<int, std::string>> itsFormerParameters;
};

TEST_F(StepGroupImportTest, GroupsLinksAndMovesImportAndTheCorrectedErrorFileCompletes)
{
    ASSERT_NO_FATAL_FAILURE(ImportScheduledHooks());
    const std::string errors = ImportRefused(ImportFileOfTests("stepgroups.txt"), kStepGroupRefusals);

    const auto [cuts, cutsID] = CodeAndPaddedID("Cutting of the first hooks");
    EXPECT_EQ(cuts, cutsID);
    // The members hold their groups: the cuts of the first two MOs, the bends
    // of the first two, and the third MO's steps in groups of their own after
    // the third cut left the cuts and its trial group was deleted.
    EXPECT_EQ(Query(kGroupMembers), "HOOKS-1|10|" + cuts + "|1\nHOOKS-1|20|BENDS|1\nHOOKS-2|10|" + cuts +
                                   "|2\nHOOKS-2|20|BENDS|2\nHOOKS-3|10|LAST-CUT|1\nHOOKS-3|20|LATE|1\n");
    EXPECT_EQ(Query(kStepGroups), "Bending after cutting|1|BENDER\nCutting of the first hooks|1|-\n"
                                  "The last bend after the others|1|-\nThe last cut before the bends|1|-\n");
    EXPECT_EQ(Query(kGroupLinks), "Cutting of the first hooks|Bending after cutting\n"
                                  "The last cut before the bends|Bending after cutting\n");
    EXPECT_EQ(MovesTo("2026-05-04 05:00:00"), "HOOKS-1|10|SAW\nof 1\n");

    std::vector<CorrectableRefusal> refusals = kStepGroupRefusals;
    for (CorrectableRefusal& refusal : refusals)
        refusal.itsCorrection.first =
            Replaced(refusal.itsCorrection.first, {{"{CUTS}", std::to_string(std::stoi(cutsID))}});
    ImportCorrected(errors, refusals, "stepgroups-corrected");

    EXPECT_EQ(Query(kStepGroups), "A batch without its operation|1|-\nBending after cutting once more|1|BENDER\n"
                                  "Bent by hand|1|BENDER\nCutting of the first hooks|1|-\n"
                                  "The last bend after the others|1|-\nThe last cut before the bends again|1|-\n");
    EXPECT_EQ(Query(kGroupLinks), "Bending after cutting once more|The last bend after the others\n"
                                  "Cutting of the first hooks|Bending after cutting once more\n"
                                  "The last cut before the bends again|Bending after cutting once more\n"
                                  "The last cut before the bends again|The last bend after the others\n");
    EXPECT_EQ(MovesTo("2026-05-04 05:00:00"), "HOOKS-1|10|SAW\nof 3\n");
    EXPECT_EQ(MovesTo("2026-05-04 08:00:00"), "HOOKS-2|10|SAW\nof 3\n");
    EXPECT_EQ(MovesTo("2026-05-04 12:00:00"), "HOOKS-3|10|SAW\nof 3\n");
    // The corrections changed links and moves, never a membership.
    EXPECT_EQ(Query(kGroupMembers), "HOOKS-1|10|" + cuts + "|1\nHOOKS-1|20|BENDS|1\nHOOKS-2|10|" + cuts +
                                   "|2\nHOOKS-2|20|BENDS|2\nHOOKS-3|10|LAST-CUT|1\nHOOKS-3|20|LATE|1\n");
}

// The example plant's step groups: the pressing of both bracket orders on
// press 1, linked before their painting; each pressing moved onto press 1.
TEST_F(StepGroupImportTest, ExamplePlantImportsItsStepGroupsAndMoves)
{
    const QuillonRun run = Import(ExampleFile("plant.txt"));
    EXPECT_EQ(run.itsExitCode, 0) << run.itsOutput << ErrorFile("plant");
    // The deburring, added to the routing later, belongs to no group.
    EXPECT_EQ(Query(kGroupMembers), "MO-BRACKET-1|10|PRESSING|1\nMO-BRACKET-1|15|-|0\nMO-BRACKET-1|20|PAINTING|1\n"
                                    "MO-BRACKET-2|10|PRESSING|2\nMO-BRACKET-2|15|-|0\nMO-BRACKET-2|20|PAINTING|2\n"
                                    "MO-SHELF-1|10|-|0\n");
    EXPECT_EQ(Query(kStepGroups), "Painting of the brackets|1|-\nPressing of the brackets before painting|1|PRESS-1\n");
    EXPECT_EQ(Query(kGroupLinks), "Pressing of the brackets before painting|Painting of the brackets\n");
    EXPECT_EQ(MovesTo("2026-03-09 06:00:00"), "MO-BRACKET-1|10|PRESS-1\nof 2\n");
    EXPECT_EQ(MovesTo("2026-03-11 06:00:00"), "MO-BRACKET-2|10|PRESS-1\nof 2\n");
}

// A refused change of a group leaves nothing on the group for the statements
// after it in the same batch: the next change of that group is judged alone.
TEST_F(StepGroupImportTest, ARefusedLinkIsNotLeftOnItsGroupForTheNextStatementOfTheBatch)
{
    ASSERT_NO_FATAL_FAILURE(ImportScheduledHooks());
    const std::string text = "[Config]\nBatchSize=10\nVariablePrefixChar=@\n\n[Format]\n"
                             "GroupDef=MOStepGroup:Code,Description,MOStepGroupType\n"
                             "GroupChangeDef=MOStepGroup:Description\n"
                             "MemberDef=MOStep:\n"
                             "GroupLinkDef=MOStepGroupSP:MOStepGroupPredID,MOStepGroupSuccID\n\n[Data]\n"
                             "BEGIN_TRANSACTION\n"
                             "INSERT(GroupDef): CUTS, Cutting, 1\n"
                             "M_INSERTEX(MOStepList, MemberDef, MOStepID, @GETID(MOStep, MOCode, HOOKS-1, StepNumber, 10)):\n"
                             "INSERT(GroupDef): BENDS, Bending, 1\n"
                             "M_INSERTEX(MOStepList, MemberDef, MOStepID, @GETID(MOStep, MOCode, HOOKS-1, StepNumber, 20)):\n"
                             "END_TRANSACTION\n"
                             "UPDATE(GroupChangeDef, Code, BENDS): Bending before cutting\n"
                             "M_INSERT(MOStepGroupSPList, GroupLinkDef): @GETID(MOStepGroup, BENDS), "
                             "@GETID(MOStepGroup, CUTS)\n"
                             "UPDATE(GroupChangeDef, Code, BENDS): Bending alone\n";
    const QuillonRun run = ImportText("refusedlink.txt", text);
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    const std::string errors = ErrorFile("refusedlink");
    ASSERT_EQ(ErrorRecords(errors).size(), 1U) << errors;
    EXPECT_THAT(RecordWith(errors, "Bending before cutting"), ::testing::HasSubstr("[240003]")) << errors;
    EXPECT_EQ(Query(kStepGroups), "Bending alone|1|-\nCutting|1|-\n");
    EXPECT_EQ(Query(kGroupLinks), "");
}

} // namespace
