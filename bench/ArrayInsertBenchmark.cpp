// 10,000 rows of an item-like table through SQLArrayInsert, in one
// transaction and with a commit every 25 rows; prints rows per second.
// The database: SQLite by default, PostgreSQL when the data source is given on
// the command line or in ORVANE_TEST_DSN (user and password in ORVANE_TEST_USER
// and ORVANE_TEST_PSW).
#include "DatabaseFixture.h"
#include "SQLArrayInsert.h"
#include "SQLException.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr std::int32_t ROW_COUNT = 10000;
constexpr std::int32_t GROUP_COUNT = 10;

struct BenchmarkRun {
    const char* itsNameP;
    std::int32_t itsRowsPerBatch;
    // 0: one transaction, committed at the end.
    std::int32_t itsRowsPerCommit;
};

void CreateTables(const TestDatabase& prmDatabase)
{
    const std::string theDouble = prmDatabase.IsPostgreSQL() ? "DOUBLE PRECISION" : "DOUBLE";
    std::string theSQL = "CREATE TABLE B_GROUP (ID INTEGER NOT NULL PRIMARY KEY);"
                         "CREATE TABLE B_ITEM (ID INTEGER NOT NULL PRIMARY KEY, CODE VARCHAR(30) NOT NULL, "
                         "DESCRIPTION VARCHAR(80), QUANTITY "
                         + theDouble + ", DUEDATE TIMESTAMP, GROUPID INTEGER REFERENCES B_GROUP (ID));";
    for (std::int32_t i = 1; i <= GROUP_COUNT; ++i)
        theSQL += "INSERT INTO B_GROUP (ID) VALUES (" + std::to_string(i) + ");";
    prmDatabase.RunClient(theSQL);
}

// The rows of one run; returns the seconds they took.
// prmRunNumber keeps the codes of the runs apart.
double InsertRows(DatabaseConnection& prmConnection, const BenchmarkRun& prmRun, std::int32_t prmRunNumber)
{
    char theCode[31] = {}, theDescription[81] = {};
    double theQuantity = 0;
    std::time_t theDueDate = 0;
    SQLNullableLong theGroup;
    const auto theStart = std::chrono::steady_clock::now();
    {
        SQLArrayInsert theInsert(&prmConnection);
        theInsert.AddTable("B_ITEM");
        theInsert.SetIdentityColumn("B_ITEM.ID");
        theInsert.BindString("B_ITEM.CODE", theCode, sizeof theCode);
        theInsert.BindString("B_ITEM.DESCRIPTION", theDescription, sizeof theDescription);
        theInsert.BindDouble("B_ITEM.QUANTITY", &theQuantity);
        theInsert.BindTime("B_ITEM.DUEDATE", &theDueDate);
        theInsert.BindNullableLong("B_ITEM.GROUPID", &theGroup);
        for (std::int32_t i = 1; i <= ROW_COUNT; ++i) {
            std::snprintf(theCode, sizeof theCode, "R%d-%05d", prmRunNumber, i);
            std::snprintf(theDescription, sizeof theDescription, "Item %d of the benchmark", i);
            theQuantity = i * 0.5;
            theDueDate = 1715000000 + i * 60;
            theGroup = i % 2 == 0 ? -1 : 1 + i % GROUP_COUNT;
            theInsert.AddRow(prmRun.itsRowsPerBatch);
            if (prmRun.itsRowsPerCommit > 0 && i % prmRun.itsRowsPerCommit == 0) {
                theInsert.Flush();
                prmConnection.Commit();
            }
        }
        theInsert.Flush();
    }
    prmConnection.Commit();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - theStart).count();
}

int Run()
{
    const TestDatabase& theDatabase = TestDatabase::Get();
    CreateTables(theDatabase);
    const std::unique_ptr<DatabaseConnection> theConnectionP = theDatabase.Connect();
    const BenchmarkRun theRuns[] = {
        {"one transaction, batches of 1000", 1000, 0},
        {"one transaction, batches of 25", 25, 0},
        {"commit every 25 rows, batches of 25", 25, 25},
    };
    std::printf("%s, %d rows per run\n", theDatabase.IsPostgreSQL() ? "PostgreSQL" : "SQLite", ROW_COUNT);
    std::int32_t theRunNumber = 0;
    for (const BenchmarkRun& theRun : theRuns) {
        const double theSeconds = InsertRows(*theConnectionP, theRun, ++theRunNumber);
        std::printf("%-40s %8.3f s %10.0f rows/s\n", theRun.itsNameP, theSeconds, ROW_COUNT / theSeconds);
    }
    std::printf("rows written: %s", theDatabase.RunClient("SELECT COUNT(*) FROM B_ITEM;").c_str());
    return 0;
}

} // namespace

int main(int prmArgc, char** prmArgv)
{
    // The data source from the command line, else from the environment.
    if (prmArgc > 1)
        ::setenv("ORVANE_TEST_DSN", prmArgv[1], 1);
    ::setenv("MSGLIBINI", ORVANE_MSGLIBINI, 0);
    try {
        return Run();
    } catch (const SQLException& prmError) {
        std::fprintf(stderr, "%s\n", prmError.what());
    } catch (const std::exception& prmError) {
        std::fprintf(stderr, "%s\n", prmError.what());
    }
    return 1;
}
