// Scheduled work teams and constraints through an import file, over MO steps,
// a batch and the engine's own team and constraint written beside the
// library: a team with resources as nested statements, refused as the
// team's resources are the engine's, constraints of each cause, each refusal of their checks with its message, what the
// engine's records refuse whatever their values, and an error file that,
// corrected, completes the import of what may go in.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// What the engine refuses stays out of the corrected file: commented out.
const std::vector<CorrectableRefusal> kScheduleRefusals{
    {"480 minutes, 1, 876001", "RESOURCELIST of SchWorkTeam is read-only",
     {"\tM_INSERTEX(RESOURCELIST, RSCDEF, CODE, SC-MILL)\n\tM_INSERTEX(RESOURCELIST, RSCDEF, CODE, SC-LATHE)\n", ""}},
    {"876002, -2,", "[216001]", {"876002, -2,", "876002, 2,"}},
    {"876002, 5, 2027-01-04 16:00", "[216004]", {"60 minutes, 0, -1", "60 minutes, 1, -1"}},
    {"0 seconds", "[216002]", {"0 seconds", "30 minutes"}},
    {"1, 876999", "[216003]", {"1, 876999", "1, 876001"}},
    {"876001, 13,", "[215001]", {"13, -1, -1, -1", "5, -1, @GETID(Item, SC-BOLT), -1"}},
    {"876001, 4,", "[215002]", {"876999, 2027", "876002, 2027"}},
    {"-10, 6", "[215003]", {"-10, 6", "10, 6"}},
    {"876001, 3, 876999", "[100052]", {"876001, 3, 876999", "876001, 3, @GETID(Resource, SC-LATHE)"}},
    {"876001, 9,", "[100031]", {"9, -1, 876999", "9, -1, @GETID(Item, SC-BOLT)"}},
    {"UPDATE(TeamQtyDef", "[100009]", {"UPDATE(TeamQtyDef", ";UPDATE(TeamQtyDef"}},
    {"UPDATE(DelayDef", "[100009]", {"UPDATE(DelayDef", ";UPDATE(DelayDef"}},
    {"DELETE(SchWorkTeam", "[101003]", {"DELETE(SchWorkTeam", ";DELETE(SchWorkTeam"}},
    {"DELETE(SchConstraint", "[101003]", {"DELETE(SchConstraint", ";DELETE(SchConstraint"}},
    {"INSERT(BatchDef)", "[100023]", {"INSERT(BatchDef)", ";INSERT(BatchDef)"}},
};

constexpr char kRows[] =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (876001, 'SC-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (876001, 876001, 'SC-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (876001, 876001, 'SC-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (876001, 876001, 'SC-BOLT');"
    "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (876001, 'SC-MILL', 0), (876002, 'SC-LATHE', 0);"
    "INSERT INTO M_MOSTEP (MOSTEPID, STEPNUMBER, MOCODE) VALUES (876001, 10, 'SC-MO'), (876002, 20, 'SC-MO');"
    "INSERT INTO M_SCHBATCH (SCHBATCHID, STARTDATE, ENDDATE, QTY, NUMBEROFWORKTEAMS, NUMBEROFBATCHES)"
    " VALUES (876001, '2027-01-04 06:00:00', '2027-01-04 14:00:00', 40, 1, 1);"
    "INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, DURATION, TEAMSTATUS)"
    " VALUES (876901, 876002, 8, '2027-01-03 06:00:00', '2027-01-03 07:00:00', 3600, 1);"
    "INSERT INTO M_SCHRSC (SCHWORKTEAMID, RESOURCEID) VALUES (876901, 876002);"
    "INSERT INTO M_SCHCONSTRAINT (SCHCONSTRAINTID, MOSTEPID, RESOURCEID, SCHCONSTRAINTTYPE, STARTDATE,"
    " ADDITIONALDELAY, SEQUENCENUMBER) VALUES (876901, 876002, 876002, 1, '2027-01-03 06:00:00', 0, 1);";

constexpr char kCleanUp[] =
    "DELETE FROM M_SCHRSC WHERE SCHWORKTEAMID IN (SELECT SCHWORKTEAMID FROM M_SCHWORKTEAM WHERE MOSTEPID IN"
    " (876001, 876002));"
    "DELETE FROM M_SCHWORKTEAM WHERE MOSTEPID IN (876001, 876002);"
    "DELETE FROM M_SCHCONSTRAINT WHERE MOSTEPID IN (876001, 876002);"
    "DELETE FROM M_SCHBATCH WHERE SCHBATCHID = 876001; DELETE FROM M_MOSTEP WHERE MOSTEPID IN (876001, 876002);"
    "DELETE FROM M_RESOURCE WHERE RESOURCEID IN (876001, 876002); DELETE FROM M_ITEM WHERE ITEMID = 876001;"
    "DELETE FROM M_UOM WHERE UOMID = 876001; DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 876001;"
    "DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 876001;";

// Quantities and durations as whole numbers: every database prints them alike.
constexpr char kScheduledTeams[] =
    "SELECT t.MOSTEPID, CAST(t.QTY AS INTEGER), t.DURATION, t.TEAMSTATUS, COALESCE(t.SCHBATCHID, -1),"
    " (SELECT COUNT(*) FROM M_SCHRSC r WHERE r.SCHWORKTEAMID = t.SCHWORKTEAMID) FROM M_SCHWORKTEAM t"
    " WHERE t.MOSTEPID IN (876001, 876002) ORDER BY t.STARTDATE;";
constexpr char kConstraints[] =
    "SELECT MOSTEPID, SCHCONSTRAINTTYPE, COALESCE(RESOURCEID, -1), COALESCE(ITEMID, -1),"
    " COALESCE(CONSOFMOSTEPID, -1), ADDITIONALDELAY, SEQUENCENUMBER FROM M_SCHCONSTRAINT"
    " WHERE MOSTEPID IN (876001, 876002) ORDER BY SEQUENCENUMBER, MOSTEPID;";

class ScheduleImportTest : public QuillonImportTest {
protected:
    void SetUp() override
    {
        QuillonImportTest::SetUp();
        Query(kRows);
    }

    void TearDown() override
    {
        Query(kCleanUp);
        QuillonImportTest::TearDown();
    }
};

// The engine's team and constraint stay as it wrote them; a team takes no
// resources from the import, and without them it goes in.
TEST_F(ScheduleImportTest, TeamsAndConstraintsImportAndTheCorrectedErrorFileCompletes)
{
    const std::string errors = ImportRefused(ImportFileOfTests("schedule.txt"), kScheduleRefusals);
    EXPECT_EQ(Query(kScheduledTeams), "876002|8|3600|1|-1|1\n876002|0|3600|0|-1|0\n");
    EXPECT_EQ(Query(kConstraints), "876001|2|876001|-1|-1|0|1\n876002|1|876002|-1|-1|0|1\n"
                                   "876001|7|-1|876001|-1|30|2\n876001|12|-1|-1|876002|0|3\n");

    ImportCorrected(errors, kScheduleRefusals, "schedule-corrected");
    EXPECT_EQ(Query(kScheduledTeams), "876002|8|3600|1|-1|1\n876001|40|28800|1|876001|0\n876002|0|3600|0|-1|0\n"
                                      "876002|2|3600|1|-1|0\n876002|5|3600|1|-1|0\n876002|5|1800|1|-1|0\n"
                                      "876002|5|3600|1|876001|0\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_SCHWORKTEAM WHERE MOSTEPID IN (876001, 876002);"), "7\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_SCHCONSTRAINT WHERE MOSTEPID IN (876001, 876002);"), "9\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_SCHBATCH WHERE STARTDATE = '2027-01-05 06:00:00';"), "0\n");
}

} // namespace
