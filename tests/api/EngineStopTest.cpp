// The engine stop (StopEngine, through orvane.h): the program that plays the
// engine takes its lock row and the indexes and constraints away in its own
// process, and the stop in this one puts them back.
#include "ApiTestSession.h"
#include "TestSubprocess.h"
#include "orvane.h"

#include <ostream>
#include <string>

namespace {

// Checks that StopEngine puts the database in order after an engine has gone. A parameterised case
// writes jobs in five states, lets a separate process add lock rows and take indexes and foreign
// keys away, and waits for that process to end. StopEngine then runs in the test's own process,
// and plain SQL compares jobs, indexes, keys and lock rows with what is expected. StopCase says
// for a kind which table and lock owner to look at and what the stop has to restore.
struct StopCase {
    int itsKind;
    const char* itsPlayerKindP;
    const char* itsMonitorTableP;
    const char* itsIDColumnP;
    const char* itsLockOwnerP;
    // Whether the stop makes the dropped indexes of the schedule's tables again.
    bool itsMakesIndexes;
    // Whether tables of the kind that exist have foreign keys to take away.
    bool itsHasForeignKeys;
};

void PrintTo(const StopCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << "kind " << prmCase.itsKind << " (" << prmCase.itsPlayerKindP << ")";
}

// The position of an entry equals its kind number, and the test without a lock row relies on that
// when it pairs theStopCases[2] with StopEngine(2).
const StopCase theStopCases[] = {
    {0, "schedule", "M_SCHMONITOR", "SCHMONITORID", "SCH_SERVER", true, true},
    {1, "recommendation", "M_RCMMONITOR", "RCMMONITORID", "RCM_SERVER", false, true},
    {2, "level", "M_LVLMONITOR", "LVLMONITORID", "LVL_SERVER", false, false},
};

class EngineStopTest : public SessionTest {
protected:
    // One job in each state: not taken (0), running (1, 2, 3), asked to stop (4).
    void WriteJobs(const StopCase& prmCase)
    {
        std::string theSQL;
        // The ID is the status plus one, so status 3 is written as job 4, and a query ordered by
        // ID lists the statuses from 0 to 4.
        for (int theStatus = 0; theStatus <= 4; ++theStatus)
            theSQL += std::string("INSERT INTO ") + prmCase.itsMonitorTableP + " (" + prmCase.itsIDColumnP
                      + ", JOBSTATUS) VALUES (" + std::to_string(theStatus + 1) + ", " + std::to_string(theStatus)
                      + ");";
        Database().RunClient(theSQL);
    }

    std::string JobStatuses(const StopCase& prmCase)
    {
        return Database().RunClient(std::string("SELECT JOBSTATUS FROM ") + prmCase.itsMonitorTableP + " ORDER BY "
                                    + prmCase.itsIDColumnP + ";");
    }

    // Each command in the engine's own process, which ends before the stop.
    void PlayEngine(const std::vector<std::vector<std::string>>& prmCommands)
    {
        // Commands go one at a time, with the answer read before the next is sent, so a failure is
        // reported with the line that caused it. A failed assert ends this helper and not the
        // calling test.
        TestSubprocess theEngine(Database(), EnginePlayerProgram(), {});
        for (const std::vector<std::string>& theWords : prmCommands) {
            std::string theLine;
            for (const std::string& theWord : theWords)
                theLine += theWord + " ";
            theEngine.WriteLine(theLine);
            const std::string theAnswer = theEngine.ReadAnswer();
            ASSERT_EQ(theAnswer.rfind("error", 0), std::string::npos) << theLine << ": " << theAnswer;
        }
        // The process has to be gone before the stop runs, so that no connection or open
        // transaction of the player is left to get in its way.
        ASSERT_EQ(theEngine.Wait(), 0);
    }

    int EngineIndexCount()
    {
        // Thirteen names, the number that the tests expect. They are compared in upper case
        // because PostgreSQL stores unquoted names in lower case.
        const std::string theNames = "'RSCSCH_F','SCHRSCWORKTEAM_F','SCHSETUPSCHRES_F','SCHSETUP_F','CONSOFMOSTEP_F',"
                                     "'CONSOFRESOURCE_F','CONSOFITEM_F','MOSTEPCONST_F','HASSCHWORKTEAM_F',"
                                     "'TEMPCONSUMPTION_F','TEMPPRODUCTION_F','MOSTEPUSERMOVE_F','RSCUSERMOSMOVE_F'";
        return std::stoi(Database().RunClient(
            Database().IsPostgreSQL()
                ? "SELECT COUNT(*) FROM pg_indexes WHERE upper(indexname) IN (" + theNames + ");"
                : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND upper(name) IN (" + theNames + ");"));
    }

    // Gives one sorted text that can be compared before and after the stop. Constraint names are
    // not part of it, so a key made again under another name still counts as the same.
    std::string ForeignKeys()
    {
        return Database().RunClient(
            Database().IsPostgreSQL()
                ? "SELECT conrelid::regclass || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE contype = 'f'"
                  " ORDER BY 1;"
                : "SELECT m.name || ' ' || k.\"from\" FROM sqlite_master m, pragma_foreign_key_list(m.name) k"
                  " WHERE m.type = 'table' ORDER BY 1;");
    }

    std::string LockOwners() { return Database().RunClient("SELECT ENGINE FROM M_LOCK ORDER BY ENGINE;"); }

};

class EngineStopKindTest : public EngineStopTest, public ::testing::WithParamInterface<StopCase> {};

// The five jobs go from 0, 1, 2, 3, 4 to 0, 4, 4, 4, 4. Status 2 is ended here too, whereas
// BRStopEngine leaves it as it is.
TEST_P(EngineStopKindTest, EndsRunningJobsRestoresWhatTheEngineTookAndRemovesItsLockRow)
{
    const StopCase& theCase = GetParam();
    const std::string theKeys = ForeignKeys();
    // Without the full set at the start, the counts of 0 and 13 further down would prove nothing.
    ASSERT_EQ(EngineIndexCount(), 13);
    WriteJobs(theCase);
    // A second engine's lock row that has to survive: level's when the schedule engine is stopped,
    // the schedule's for the other two kinds. The schedule indexes are dropped for every kind,
    // which shows that only the schedule stop makes them again.
    const char* theOtherKindP = theCase.itsKind == 0 ? "level" : "schedule";
    PlayEngine({{"lockrow", theCase.itsPlayerKindP},
                {"lockrow", theOtherKindP},
                {"dropindexes", "schedule"},
                {"disableconstraints", theCase.itsPlayerKindP}});
    ASSERT_EQ(EngineIndexCount(), 0);
    // SQLite offers no switching of constraints: there the keys stay.
    if (Database().IsPostgreSQL() && theCase.itsHasForeignKeys) {
        // Shows that the player really removed keys; otherwise the equal texts after the stop
        // would not show that anything was restored.
        ASSERT_NE(ForeignKeys(), theKeys) << "the engine took the foreign keys away";
    }

    EXPECT_EQ(StopEngine(theCase.itsKind), 1) << LastAPIError();

    EXPECT_EQ(JobStatuses(theCase), "0\n4\n4\n4\n4\n") << "jobs not taken or asked to stop already stay";
    EXPECT_EQ(EngineIndexCount(), theCase.itsMakesIndexes ? 13 : 0);
    EXPECT_EQ(ForeignKeys(), theKeys);
    EXPECT_EQ(LockOwners(), std::string(theCase.itsKind == 0 ? "LVL_SERVER" : "SCH_SERVER") + "\n")
        << "only the stopped engine's row goes";
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM M_DROPPEDCONSTRAINT;"), "0\n");
}

std::string CaseName(const ::testing::TestParamInfo<StopCase>& prmInfo)
{
    return prmInfo.param.itsPlayerKindP;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EngineStopKindTest, ::testing::ValuesIn(theStopCases), CaseName);

// No player runs, so there is no lock row to remove and nothing to restore. The stop must still
// end the jobs and give 1.
TEST_F(EngineStopTest, WithoutALockRowTheStopStillSucceeds)
{
    WriteJobs(theStopCases[2]);
    EXPECT_EQ(StopEngine(2), 1) << LastAPIError();
    EXPECT_EQ(JobStatuses(theStopCases[2]), "0\n4\n4\n4\n4\n");
    EXPECT_EQ(LockOwners(), "");
}

// Indexes that the engine left in place are not made twice.
TEST_F(EngineStopTest, IndexesThatStillExistAreKept)
{
    // Kind 0 is the one whose stop makes indexes. No jobs are written either, so the stop also has
    // to succeed on an empty monitor table.
    EXPECT_EQ(StopEngine(0), 1) << LastAPIError();
    EXPECT_EQ(EngineIndexCount(), 13);
}

} // namespace
