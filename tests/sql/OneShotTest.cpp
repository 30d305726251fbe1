/*
 * Runs the numbered schema upgrade on the test database and checks the columns, rows and step
 * records it leaves. A test uses the database's own client to put tables into an older form and to
 * delete or zero a step's row in M_ONESHOT. It then calls Run on the library's connection and
 * reads the result back through the client. Steps still recorded as applied are skipped, so the
 * forgotten ones do the work. Client and library are separate sessions, so a transaction left open
 * on the connection has to be ended before the client goes on.
 */
#include "DatabaseFixture.h"
#include "OneShotUpgrade.h"
#include "SQLException.h"
#include "ScopedEnvironment.h"
#include "SQLTestQueries.h"
#include "TestLogFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Written as the client prints rows: columns joined by "|" and a line end after each row. The
// numbering has gaps: 10, 11 and 18 to 22 are not recorded.
constexpr const char* theRecordedSteps = "1|1\n2|1\n3|1\n4|1\n5|1\n6|1\n7|1\n8|1\n9|1\n12|1\n13|1\n14|1\n15|1\n16|1\n"
                                         "17|1\n23|1\n";

// Each test starts from the database as db/ makes it, every step recorded,
// then puts the tables it needs in their older form and forgets their steps.
class OneShotTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        InitTestDebugLog();
        itsConnectionP = Database().Connect();
    }

    bool IsPostgreSQL() { return Database().IsPostgreSQL(); }

    std::string Client(const std::string& prmSQL) { return Database().RunClient(prmSQL); }

    // Deleting the row makes the step count as never run. Setting APPLIED to 0, as some tests do
    // instead, makes it run again too.
    void ForgetStep(int prmNumber)
    {
        Client("DELETE FROM M_ONESHOT WHERE ONESHOTNUMBER = " + std::to_string(prmNumber) + ";");
    }

    // PostgreSQL drops a table that others reference only with their keys.
    std::string DropTable(const std::string& prmTable)
    {
        // SQLite's DROP TABLE has no CASCADE clause, so the word may be added for PostgreSQL only.
        return "DROP TABLE IF EXISTS " + prmTable + (IsPostgreSQL() ? " CASCADE;" : ";");
    }

    // Its older form.
    std::string RecreateResources()
    {
        // Lacks INFINITECAPACITY, the column that step 3 adds.
        return DropTable("M_RESOURCE") + "CREATE TABLE M_RESOURCE (RESOURCEID INTEGER NOT NULL);";
    }

    std::string Steps() { return Client("SELECT ONESHOTNUMBER, APPLIED FROM M_ONESHOT ORDER BY 1;"); }

    std::string Columns(const std::string& prmTable)
    {
        // Both queries return one line of comma-separated names. They are lower-cased because
        // PostgreSQL folds unquoted names to lower case while SQLite keeps them as written, so one
        // expected text fits both.
        return Client(IsPostgreSQL() ? "SELECT string_agg(lower(column_name), ',' ORDER BY ordinal_position) FROM "
                                       "information_schema.columns WHERE table_name = lower('"
                                           + prmTable + "');"
                                     : "SELECT group_concat(lower(name), ',') FROM pragma_table_info('" + prmTable
                                           + "');");
    }

    std::string Tables()
    {
        // Names come back as the database stores them, so a caller looking for one table has to
        // try both upper and lower case.
        return Client(IsPostgreSQL() ? "SELECT string_agg(table_name, ',' ORDER BY table_name) FROM "
                                       "information_schema.tables WHERE table_schema = current_schema();"
                                     : "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master "
                                       "WHERE type = 'table' ORDER BY name);");
    }

    // Each call builds a new OneShotUpgrade, so a second run finds out what is done from the
    // database and not from a kept object.
    void Run() { OneShotUpgrade(itsConnectionP.get()).Run(); }

    std::string NullabilityAfterStep23();

    // The columns of the query's one row, each as the library reads it, joined by "|".
    std::string RowText(const std::string& prmSQL)
    {
        const std::optional<DBRow> theRow = DBBackEndAccess::Operations(*itsConnectionP)
                                                .QueryRow(*itsConnectionP, DBQuery{prmSQL.c_str(), {}});
        if (!theRow)
            return "<none>";
        std::string theText;
        for (const std::optional<MCString>& theColumn : *theRow)
            theText += (theColumn ? std::string(theColumn->CStr()) : "<null>") + "|";
        return theText;
    }

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

TEST_F(OneShotTest, ADatabaseAtTheCurrentSchemaIsLeftAsItIs)
{
    const std::string theTables = Tables();
    // The count shows an added row. The highest ID also shows one that was deleted and added again
    // under a higher number.
    const std::string theParameters = Client("SELECT COUNT(*), MAX(SYSPARAMID) FROM M_SYSPARAM;");
    const std::string theTypes =
        Client("SELECT (SELECT COUNT(*) FROM M_SYSPARAMTYPE), (SELECT COUNT(*) FROM M_LABELTYPE);");
    // Stops the test here if the database does not start with its steps recorded, since the
    // comparisons after Run would then mean nothing.
    ASSERT_EQ(Steps(), theRecordedSteps);
    Run();
    EXPECT_EQ(Steps(), theRecordedSteps);
    EXPECT_EQ(Tables(), theTables);
    EXPECT_EQ(Client("SELECT COUNT(*), MAX(SYSPARAMID) FROM M_SYSPARAM;"), theParameters);
    EXPECT_EQ(Client("SELECT (SELECT COUNT(*) FROM M_SYSPARAMTYPE), (SELECT COUNT(*) FROM M_LABELTYPE);"), theTypes);
    EXPECT_EQ(Client("SELECT VERSION, DESCRIPTION FROM M_KXVVERSION;"), "KXV_633|R03\n");
}

// A column-adding step on its table in the older form: the column arrives once.
struct ColumnStep {
    int itsNumber;
    // A whole CREATE TABLE statement with its semicolon. The table must have exactly one column,
    // because the test inserts VALUES (1) into it.
    const char* itsOlderTableP;
    const char* itsTable;
    // The complete column list after the step, in the lower-case, comma-separated form that
    // Columns returns.
    const char* itsColumnsAfterP;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ColumnStep. Without it a failing case would be shown as raw bytes.
void PrintTo(const ColumnStep& prmStep, std::ostream* prmStreamP)
{
    *prmStreamP << "step " << prmStep.itsNumber << " on " << prmStep.itsTable;
}

// OneShotTest stays free of a parameter so that the TEST_F tests can use it. This class adds the
// parameter that TEST_P needs.
class OneShotColumnStepTest : public OneShotTest, public ::testing::WithParamInterface<ColumnStep> {};

TEST_P(OneShotColumnStepTest, TheColumnIsAddedOnceAndTheStepRecorded)
{
    const ColumnStep& theStep = GetParam();
    // PostgreSQL refuses to drop a table that others reference without CASCADE.
    Client(std::string("DROP TABLE IF EXISTS ") + theStep.itsTable + (IsPostgreSQL() ? " CASCADE; " : "; ")
           + theStep.itsOlderTableP
           + " INSERT INTO " + theStep.itsTable + " VALUES (1);");
    ForgetStep(theStep.itsNumber);
    // Set back so that the R03 expected below can come only from this run.
    Client("UPDATE M_KXVVERSION SET DESCRIPTION = 'R02';");
    Run();
    EXPECT_EQ(Columns(theStep.itsTable), std::string(theStep.itsColumnsAfterP) + "\n");
    EXPECT_EQ(Steps(), theRecordedSteps);
    EXPECT_EQ(Client("SELECT DESCRIPTION FROM M_KXVVERSION;"), "R03\n");
    // The step is recorded now. Were it run again, it would try to add a column that already
    // exists.
    Run();
    EXPECT_EQ(Columns(theStep.itsTable), std::string(theStep.itsColumnsAfterP) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OneShotColumnStepTest,
    ::testing::Values(ColumnStep{1, "CREATE TABLE M_PURCHASERCM (PURCHASERCMID INTEGER NOT NULL);", "M_PURCHASERCM",
                                 "purchasercmid,polineitemid"},
                      ColumnStep{3, "CREATE TABLE M_RESOURCE (RESOURCEID INTEGER NOT NULL);", "M_RESOURCE",
                                 "resourceid,infinitecapacity"},
                      ColumnStep{14, "CREATE TABLE M_SCHBATCH (SCHBATCHID INTEGER NOT NULL);", "M_SCHBATCH",
                                 "schbatchid,creationdate,modificationdate"}),
    [](const ::testing::TestParamInfo<ColumnStep>& prmInfo) {
        // GoogleTest accepts only letters, digits and underscores in these names. The first case
        // becomes Step1_M_PURCHASERCM.
        return "Step" + std::to_string(prmInfo.param.itsNumber) + "_" + prmInfo.param.itsTable;
    });

TEST_F(OneShotTest, AnExistingRowGetsTheNewColumnsDefault)
{
    // The step's row stays but says 0, which counts as not applied. The run has to set that row to
    // 1 and give resource 7 the new column's default, 0.
    Client(RecreateResources() + "INSERT INTO M_RESOURCE VALUES (7); UPDATE M_ONESHOT SET APPLIED = 0 WHERE ONESHOTNUMBER = 3;");
    Run();
    EXPECT_EQ(Client("SELECT RESOURCEID, INFINITECAPACITY FROM M_RESOURCE;"), "7|0\n");
    EXPECT_EQ(Client("SELECT APPLIED FROM M_ONESHOT WHERE ONESHOTNUMBER = 3;"), "1\n");
}

TEST_F(OneShotTest, UseUpMovesFromTheBOMLinesToTheItems)
{
    // The lines are dropped before the items they refer to. Item 1 has two lines with USEUP 1,
    // item 2 has one line with 0 and item 3 has no line, so the items should end with 1, 0 and 0.
    Client(DropTable("M_BOMITEM") + DropTable("M_ITEM")
           + "CREATE TABLE M_ITEM (ITEMID INTEGER NOT NULL PRIMARY KEY);"
           "CREATE TABLE M_BOMITEM (BOMITEMID INTEGER NOT NULL PRIMARY KEY, ITEMID INTEGER NOT NULL, USEUP INTEGER);"
           "INSERT INTO M_ITEM VALUES (1); INSERT INTO M_ITEM VALUES (2); INSERT INTO M_ITEM VALUES (3);"
           "INSERT INTO M_BOMITEM VALUES (10, 1, 1); INSERT INTO M_BOMITEM VALUES (11, 1, 1);"
           "INSERT INTO M_BOMITEM VALUES (12, 2, 0);");
    ForgetStep(4);
    Run();
    EXPECT_EQ(Client("SELECT ITEMID, USEUP FROM M_ITEM ORDER BY 1;"), "1|1\n2|0\n3|0\n");
    // With step 4 alone forgotten, the run adds CHANGEOVERDATE to the items along with USEUP, and
    // takes USEUP away from the lines.
    EXPECT_EQ(Columns("M_ITEM"), "itemid,useup,changeoverdate\n");
    EXPECT_EQ(Columns("M_BOMITEM"), "bomitemid,itemid\n");
}

TEST_F(OneShotTest, ScheduleBatchesReplaceTheWorkTeamsBatchingNumber)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "runs Oracle definitions (ADD CONSTRAINT, MODIFY) that SQLite, under the stand-in client, cannot";
    // The work team's own children go first: PostgreSQL refuses to drop a parent.
    Client("DROP TABLE IF EXISTS M_SCHSETUP; DROP TABLE IF EXISTS M_SCHRSC;"
           "DROP TABLE IF EXISTS M_SCHWORKTEAM; DROP TABLE IF EXISTS M_SCHBATCH;"
           "CREATE TABLE M_SCHWORKTEAM (SCHWORKTEAMID INTEGER NOT NULL PRIMARY KEY, BATCHINGNUMBER INTEGER);");
    ForgetStep(5);
    ForgetStep(6);
    // Step 14 adds the two date columns to M_SCHBATCH, which was dropped above. The table
    // therefore has to be created earlier in the same run, which makes the order of the steps part
    // of this test.
    ForgetStep(14);
    Run();
    EXPECT_EQ(Columns("M_SCHBATCH"), "schbatchid,startdate,enddate,qty,numberofworkteams,numberofbatches,"
                                     "creationdate,modificationdate\n");
    // BATCHINGNUMBER is gone and SCHBATCHID has taken its place.
    EXPECT_EQ(Columns("M_SCHWORKTEAM"), "schworkteamid,schbatchid\n");
    // The table and column that the work teams' foreign key references.
    EXPECT_EQ(Client(IsPostgreSQL() ? "SELECT lower(confrelid::regclass::text) || '.' || a.attname FROM pg_constraint "
                                      "JOIN pg_attribute a ON a.attrelid = confrelid AND a.attnum = confkey[1] "
                                      "WHERE contype = 'f' AND conrelid = 'm_schworkteam'::regclass;"
                                    : "SELECT lower(\"table\") || '.' || lower(\"to\") FROM "
                                      "pragma_foreign_key_list('M_SCHWORKTEAM');"),
              "m_schbatch.schbatchid\n");
    EXPECT_EQ(Steps(), theRecordedSteps);
}

TEST_F(OneShotTest, RowUpdatingStepsRunAgainWhenTheirRowSaysZero)
{
    // The tables get just the columns that steps 7 and 17 work on. Each has one row that should
    // change and one that should not.
    Client(DropTable("M_OPERATION") + DropTable("M_MOSTEP")
           + "CREATE TABLE M_OPERATION (OPERATIONID INTEGER NOT NULL, OPRTYPE INTEGER, SAVESETUP INTEGER);"
           "INSERT INTO M_OPERATION VALUES (1, 2, 1); INSERT INTO M_OPERATION VALUES (2, 1, 1);"
           "CREATE TABLE M_MOSTEP (MOSTEPID INTEGER NOT NULL, REMAININGSETUP INTEGER);"
           "INSERT INTO M_MOSTEP VALUES (1, 0); INSERT INTO M_MOSTEP VALUES (2, 5);"
           "UPDATE M_ONESHOT SET APPLIED = 0 WHERE ONESHOTNUMBER IN (7, 17);");
    Run();
    // Operation 1, of type 2, loses its SAVESETUP. Operation 2, of type 1, keeps it.
    EXPECT_EQ(Client("SELECT OPERATIONID, SAVESETUP FROM M_OPERATION ORDER BY 1;"), "1|0\n2|1\n");
    // The step turns a REMAININGSETUP of 0 into null and leaves 5 alone. COALESCE prints the null
    // as -1, so that it differs from an empty text.
    EXPECT_EQ(Client("SELECT MOSTEPID, COALESCE(REMAININGSETUP, -1) FROM M_MOSTEP ORDER BY 1;"), "1|-1\n2|5\n");
    EXPECT_EQ(Steps(), theRecordedSteps);
}

TEST_F(OneShotTest, TheTextsOfParameter159AndLabelType6AreAddedInNineLanguages)
{
    ForgetStep(9);
    ForgetStep(13);
    // Removes the texts but not parameter 159 itself, so that the run meets a parameter that is
    // already there.
    Client("DELETE FROM M_SYSPARAMTYPE WHERE TYPENUMBER = 159; DELETE FROM M_LABELTYPE WHERE TYPENUMBER = 6;");
    const std::string theParameters = Client("SELECT COUNT(*) FROM M_SYSPARAM;");
    Run();
    // Parameter 159 exists already: only its texts are added.
    EXPECT_EQ(Client("SELECT COUNT(*) FROM M_SYSPARAM;"), theParameters);
    EXPECT_EQ(Client("SELECT TYPELANGUAGE FROM M_SYSPARAMTYPE WHERE TYPENUMBER = 159 ORDER BY 1;"),
              "CSY\nDAN\nDEU\nENU\nESP\nFRA\nJPN\nNLD\nPTB\n");
    // Nine distinct IDs show that each language's row got its own. The longest description has 243
    // characters, so a text cut short by the step would show up here.
    EXPECT_EQ(Client("SELECT COUNT(DISTINCT SYSPARAMTYPEID), MIN(TYPENAME), MAX(length(TYPEDESCRIPTION)) FROM "
                     "M_SYSPARAMTYPE WHERE TYPENUMBER = 159;"),
              "9|MOD_DefaultSetupPriority|243\n");
    // MIN and MAX reduce the nine rows to one line, which the client can return together with the
    // count.
    EXPECT_EQ(Client("SELECT COUNT(*), MIN(TYPENAME), MAX(TYPEDESCRIPTION) FROM M_LABELTYPE WHERE TYPENUMBER = 6;"),
              "9|LBL_ITEM|Item\n");
}

// A database created from db/ holds exactly what the steps write: the same
// values and texts, byte for byte (line ends included), read through the library.
TEST_F(OneShotTest, TheSeedHoldsExactlyWhatTheStepsWrite)
{
    // Each query selects at most one row for its parameter, type and language, as RowText reads a
    // single row. The row IDs are left out, so rows added again may be numbered differently.
    std::vector<std::string> theQueries = {
        "SELECT PARAMVALUE, DEFAULTVALUE, PARAMGROUP, PARAMMAXVALUE, PARAMMINVALUE, PARAMTYPE, PARAMNAME "
        "FROM M_SYSPARAM WHERE PARAMNUMBER = 159",
        "SELECT VERSION, DESCRIPTION FROM M_KXVVERSION"};
    for (const char* theLanguageP : {"CSY", "DAN", "DEU", "ENU", "ESP", "FRA", "JPN", "NLD", "PTB"}) {
        const std::string theWhere = std::string(" AND TYPELANGUAGE = '") + theLanguageP + "'";
        theQueries.push_back("SELECT TYPENAME, TYPEDESCRIPTION FROM M_SYSPARAMTYPE WHERE TYPENUMBER = 159" + theWhere);
        theQueries.push_back("SELECT TYPENAME, TYPEDESCRIPTION FROM M_LABELTYPE WHERE TYPENUMBER = 6" + theWhere);
    }
    // Called before the deletion and after the run. The queries and their order are the same both
    // times, so equal indexes hold comparable texts.
    auto theRows = [&] {
        std::vector<std::string> theTexts;
        for (const std::string& theQuery : theQueries)
            theTexts.push_back(RowText(theQuery));
        // Ends the read, so that the client's writes and the steps' own can follow.
        itsConnectionP->Rollback();
        return theTexts;
    };
    const std::vector<std::string> theSeeded = theRows();
    // Deletes parameter 159 itself as well as its texts, so the run has to write the whole of it.
    // This must come after the seeded rows were read.
    Client("DELETE FROM M_SYSPARAMTYPE WHERE TYPENUMBER = 159; DELETE FROM M_LABELTYPE WHERE TYPENUMBER = 6;"
           "DELETE FROM M_SYSPARAM WHERE PARAMNUMBER = 159; UPDATE M_KXVVERSION SET DESCRIPTION = 'R02';");
    for (const int theStep : {9, 13, 15})
        ForgetStep(theStep);
    Run();
    const std::vector<std::string> theWritten = theRows();
    for (std::size_t theIndex = 0; theIndex < theQueries.size(); ++theIndex)
        EXPECT_EQ(theSeeded[theIndex], theWritten[theIndex]) << theQueries[theIndex];
}

// Whether M_ALTMOSTEP's columns take NULL after step 23 ran on them.
std::string OneShotTest::NullabilityAfterStep23()
{
    // Three NOT NULL columns to start with, of which the step should release the last two where
    // the database can do so.
    Client(DropTable("M_ALTMOSTEP") + "CREATE TABLE M_ALTMOSTEP (ALTMOSTEPID INTEGER NOT NULL, "
           "OPERATIONBLOCKID INTEGER NOT NULL, ALTMOSTEPROUTEID INTEGER NOT NULL);");
    ForgetStep(23);
    Run();
    // Checked here for both back ends: the step counts as done even where it changes nothing.
    EXPECT_EQ(Steps(), theRecordedSteps);
    // Both queries give YES or NO per column in the same form. The PostgreSQL catalogue holds the
    // name in lower case. "notnull" is quoted because SQLite also knows it as a keyword, and its 0
    // means that nulls are allowed.
    return Client(IsPostgreSQL() ? "SELECT string_agg(is_nullable, ',' ORDER BY ordinal_position) FROM "
                                   "information_schema.columns WHERE table_name = 'm_altmostep';"
                                 : "SELECT group_concat(CASE \"notnull\" WHEN 0 THEN 'YES' ELSE 'NO' END, ',') FROM "
                                   "pragma_table_info('M_ALTMOSTEP');");
}

TEST_F(OneShotTest, PostgreSQLNullabilityIsAlteredAndTheStepRecorded)
{
    if (!IsPostgreSQL())
        GTEST_SKIP() << "SQLite cannot alter nullability (SQLiteNullabilityStaysAndTheStepIsRecorded)";
    // The key column keeps its NOT NULL, and the other two now take nulls.
    EXPECT_EQ(NullabilityAfterStep23(), "NO,YES,YES\n");
}

// SQLite cannot alter a column's nullability: the step does nothing there.
TEST_F(OneShotTest, SQLiteNullabilityStaysAndTheStepIsRecorded)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "runs Oracle's MODIFY, which SQLite, under the stand-in client, cannot";
    if (IsPostgreSQL())
        GTEST_SKIP() << "checks the SQLite back end";
    EXPECT_EQ(NullabilityAfterStep23(), "NO,NO,NO\n");
}

TEST_F(OneShotTest, AFailingStepStopsTheRunUnrecordedAfterTheStepsBeforeIt)
{
    // Step 3 finds its table in the older form and can succeed. Step 7 has no M_OPERATION to work
    // on and fails.
    Client(RecreateResources() + DropTable("M_OPERATION") + "UPDATE M_KXVVERSION SET DESCRIPTION = 'R02';");
    ForgetStep(3);
    ForgetStep(7);
    EXPECT_THROW(Run(), SQLException);
    // Ends the failed step's transaction before the client reads. What is still there afterwards
    // was committed before the failure, so step 3's column and record must not depend on how the
    // run ends.
    itsConnectionP->Rollback();
    EXPECT_EQ(Client("SELECT COUNT(*) FROM M_ONESHOT WHERE ONESHOTNUMBER IN (3, 7);"), "1\n");
    EXPECT_EQ(Client("SELECT ONESHOTNUMBER FROM M_ONESHOT WHERE ONESHOTNUMBER IN (3, 7);"), "3\n");
    EXPECT_EQ(Columns("M_RESOURCE"), "resourceid,infinitecapacity\n");
    // The run stopped before it wrote the version, so a database that is partly upgraded does not
    // claim to be R03.
    EXPECT_EQ(Client("SELECT DESCRIPTION FROM M_KXVVERSION;"), "R02\n");
}

TEST_F(OneShotTest, ZENTNOONESHOTLeavesEverythingUntouched)
{
    Client(RecreateResources() + "UPDATE M_KXVVERSION SET DESCRIPTION = 'R02';");
    ForgetStep(3);
    // Taken after step 3 was forgotten, so equality below means that its row did not come back.
    const std::string theSteps = Steps();
    // A named object, because the variable must stay set for both runs below and is restored at
    // the end of the scope.
    const ScopedEnvironment theNoOneShot("ZENTNOONESHOT", "");
    Run();
    EXPECT_EQ(Steps(), theSteps);
    EXPECT_EQ(Columns("M_RESOURCE"), "resourceid\n");
    EXPECT_EQ(Client("SELECT DESCRIPTION FROM M_KXVVERSION;"), "R02\n");
    // Even without M_ONESHOT, nothing is created.
    Client("DROP TABLE M_ONESHOT;");
    Run();
    // Tables returns names as stored: upper case from SQLite, lower case from PostgreSQL. Hence
    // the two searches.
    EXPECT_EQ(Tables().find("M_ONESHOT"), std::string::npos);
    EXPECT_EQ(Tables().find("m_oneshot"), std::string::npos);
}

TEST_F(OneShotTest, AMissingStepTableIsCreated)
{
    // Every step would run on this database; the table of the first one is
    // dropped too, so that the run fails at once. An earlier test of the same
    // process may have dropped the tables already.
    Client(std::string("DROP TABLE IF EXISTS M_ONESHOT; DROP TABLE IF EXISTS M_PURCHASERCM")
           + (IsPostgreSQL() ? " CASCADE;" : ";"));
    EXPECT_THROW(Run(), SQLException);
    // Read on the run's own connection and before the rollback, so the new table is visible even
    // if it was not committed. It is empty because the first step failed and was not recorded.
    EXPECT_EQ(QueryText(*itsConnectionP, "SELECT COUNT(*) FROM M_ONESHOT"), "0");
    itsConnectionP->Rollback();
}

// A plain TEST without the database fixture, since the conversion works on text alone.
TEST(OneShotTypesTest, OracleTypesBecomeSQLServerTypes)
{
    // The precision goes together with the type: the whole of "float(126)" is replaced, not just
    // the word. The length of varchar2(60), in contrast, is kept.
    EXPECT_STREQ(ToSQLServerTypes("add POLINEITEMID float(126) null").CStr(), "add POLINEITEMID double precision null");
    EXPECT_STREQ(ToSQLServerTypes("create table T (A number(10) not null, B float, C date, D varchar2(60))").CStr(),
                 "create table T (A integer not null, B double precision, C datetime, D varchar(60))");
    // Upper-case type names are left alone.
    EXPECT_STREQ(ToSQLServerTypes("add X FLOAT null, Y NUMBER(10), Z DATE").CStr(),
                 "add X FLOAT null, Y NUMBER(10), Z DATE");
}

} // namespace
