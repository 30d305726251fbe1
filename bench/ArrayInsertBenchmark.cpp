// 10,000 rows of an item-like table through SQLArrayInsert, in one
// transaction and with a commit every 25 rows, against the floor: the same rows
// through the driver manager directly. The two run in turn, several times per
// case; the program prints the median of each and their ratio.
// The database: SQLite by default, PostgreSQL when the data source is given on
// the command line or in ORVANE_TEST_DSN (user and password in ORVANE_TEST_USER
// and ORVANE_TEST_PSW).
#include "BenchmarkRun.h"
#include "DatabaseFixture.h"
#include "SQLArrayInsert.h"
#include "RawODBCInsert.h"
#include "SQLException.h"

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// A multiple of both batch sizes used in Run, 1000 and 25, so in those cases every batch goes out
// full.
constexpr std::int32_t ROW_COUNT = 10000;
constexpr std::int32_t GROUP_COUNT = 10;
constexpr int REPETITIONS = 5;

struct BenchmarkRun {
    const char* itsNameP;
    // Handed both to SQLArrayInsert::AddRow and to RawODBCInsert::Prepare, so the two sides are
    // compared at the same batch size.
    std::int32_t itsRowsPerBatch;
    // 0: one transaction, committed at the end.
    std::int32_t itsRowsPerCommit;
};

void CreateTables(const TestDatabase& prmDatabase)
{
    // PostgreSQL has no type called plain DOUBLE, while SQLite accepts that name.
    const std::string theDouble = prmDatabase.IsPostgreSQL() ? "DOUBLE PRECISION" : "DOUBLE";
    std::string theSQL = "CREATE TABLE B_GROUP (ID INTEGER NOT NULL PRIMARY KEY);"
                         "CREATE TABLE B_ITEM (ID INTEGER NOT NULL PRIMARY KEY, CODE VARCHAR(30) NOT NULL, "
                         "DESCRIPTION VARCHAR(80), QUANTITY "
                         + theDouble + ", DUEDATE TIMESTAMP, GROUPID INTEGER REFERENCES B_GROUP (ID));";
    // GROUPID refers to these rows, so IDs 1 to GROUP_COUNT must cover whatever RowOf can produce.
    // EmptyTable leaves them in place between runs.
    for (std::int32_t i = 1; i <= GROUP_COUNT; ++i)
        theSQL += "INSERT INTO B_GROUP (ID) VALUES (" + std::to_string(i) + ");";
    prmDatabase.RunClient(theSQL);
}

struct BenchmarkRow {
    // One byte more than the column's VARCHAR(30), for the terminating null; the description has
    // 81 for its 80 in the same way.
    char itsCode[31];
    char itsDescription[81];
    double itsQuantity;
    std::time_t itsDueDate;
    // -1: NULL.
    std::int32_t itsGroup;
};

// Depends on nothing but its arguments, so both sides insert the same data apart from the run
// number in the code. Row 7 of run 3 gets code R3-00007, quantity 3.5, a due date 420 seconds
// after the base and group 8.
BenchmarkRow RowOf(std::int32_t prmRunNumber, std::int32_t prmRow)
{
    BenchmarkRow theRow{};
    std::snprintf(theRow.itsCode, sizeof theRow.itsCode, "R%d-%05d", prmRunNumber, prmRow);
    std::snprintf(theRow.itsDescription, sizeof theRow.itsDescription, "Item %d of the benchmark", prmRow);
    theRow.itsQuantity = prmRow * 0.5;
    theRow.itsDueDate = 1715000000 + prmRow * 60;
    // Even rows have no group. Odd rows give 1 + 1, 3, 5, 7 or 9, so just the groups 2, 4, 6, 8
    // and 10 are used, all of them within GROUP_COUNT.
    theRow.itsGroup = prmRow % 2 == 0 ? -1 : 1 + prmRow % GROUP_COUNT;
    return theRow;
}

bool CommitsAfter(const BenchmarkRun& prmRun, std::int32_t prmRow)
{
    // The first test also keeps the remainder from dividing by zero when the run has a single
    // transaction. Rows count from 1, so 25 per commit first fires after row 25.
    return prmRun.itsRowsPerCommit > 0 && prmRow % prmRun.itsRowsPerCommit == 0;
}

double SecondsSince(std::chrono::steady_clock::time_point prmStart)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - prmStart).count();
}

// The rows of one run through the library; returns the seconds they took.
double InsertRows(DatabaseConnection& prmConnection, const BenchmarkRun& prmRun, std::int32_t prmRunNumber)
{
    // The insert is bound to the addresses of theRow's fields and of theGroup, so both are
    // declared outside the block and outlive it.
    BenchmarkRow theRow{};
    SQLNullableLong theGroup;
    const auto theStart = std::chrono::steady_clock::now();
    {
        SQLArrayInsert theInsert(&prmConnection);
        theInsert.AddTable("B_ITEM");
        theInsert.SetIdentityColumn("B_ITEM.ID");
        theInsert.BindString("B_ITEM.CODE", theRow.itsCode, sizeof theRow.itsCode);
        theInsert.BindString("B_ITEM.DESCRIPTION", theRow.itsDescription, sizeof theRow.itsDescription);
        theInsert.BindDouble("B_ITEM.QUANTITY", &theRow.itsQuantity);
        theInsert.BindTime("B_ITEM.DUEDATE", &theRow.itsDueDate);
        theInsert.BindNullableLong("B_ITEM.GROUPID", &theGroup);
        for (std::int32_t i = 1; i <= ROW_COUNT; ++i) {
            // Assigning copies into the same storage, so the bound addresses stay valid and show
            // the new row.
            theRow = RowOf(prmRunNumber, i);
            // GROUPID is bound to theGroup and not to the struct's field, so the value has to be
            // carried over before AddRow.
            theGroup = theRow.itsGroup;
            theInsert.AddRow(prmRun.itsRowsPerBatch);
            if (CommitsAfter(prmRun, i)) {
                // Flushed first, so that rows still waiting in the array belong to the transaction
                // being committed.
                theInsert.Flush();
                prmConnection.Commit();
            }
        }
        theInsert.Flush();
    }
    // When the run commits every 25 rows, row 10,000 has already been committed and this finds no
    // further rows.
    prmConnection.Commit();
    return SecondsSince(theStart);
}

// The same rows through the driver manager, the IDs numbered here.
double InsertRawRows(RawODBCInsert& prmRaw, const BenchmarkRun& prmRun, std::int32_t prmRunNumber)
{
    const auto theStart = std::chrono::steady_clock::now();
    // Inside the timed part, as the library's binding is on the other side.
    prmRaw.Prepare(prmRun.itsRowsPerBatch);
    std::int32_t theRowsInBatch = 0;
    for (std::int32_t i = 1; i <= ROW_COUNT; ++i) {
        const BenchmarkRow theRow = RowOf(prmRunNumber, i);
        // The slot in the batch counts from 0 and starts again after each Execute, while the ID
        // goes on counting from 1 through the whole run.
        prmRaw.SetRow(theRowsInBatch++, i, theRow.itsCode, theRow.itsDescription, theRow.itsQuantity,
                      theRow.itsDueDate, theRow.itsGroup);
        // A commit also sends a batch that is not yet full. With 25 and 25 both conditions hold at
        // the same row, and Execute still runs once.
        if (theRowsInBatch == prmRun.itsRowsPerBatch || CommitsAfter(prmRun, i)) {
            prmRaw.Execute(theRowsInBatch);
            theRowsInBatch = 0;
        }
        if (CommitsAfter(prmRun, i))
            prmRaw.Commit();
    }
    // Takes the remainder if ROW_COUNT is not a multiple of the batch size: batches of 3000 would
    // leave 1000 rows here.
    if (theRowsInBatch > 0)
        prmRaw.Execute(theRowsInBatch);
    prmRaw.Commit();
    return SecondsSince(theStart);
}

void EmptyTable(const TestDatabase& prmDatabase) { prmDatabase.RunClient("DELETE FROM B_ITEM;"); }

int Run()
{
    const TestDatabase& theDatabase = TestDatabase::Get();
    CreateTables(theDatabase);
    const std::unique_ptr<DatabaseConnection> theConnectionP = theDatabase.Connect();
    RawODBCInsert theRaw(theDatabase.DataSource(), theDatabase.User(), theDatabase.Password(), theDatabase.Database(),
                         !theDatabase.IsPostgreSQL());
    const BenchmarkRun theRuns[] = {
        {"one transaction, batches of 1000", 1000, 0},
        {"one transaction, batches of 25", 25, 0},
        {"commit every 25 rows, batches of 25", 25, 25},
    };
    std::printf("%s, %d rows per run, median of %d runs, library and raw ODBC in turn\n",
                theDatabase.IsPostgreSQL() ? "PostgreSQL" : "SQLite", ROW_COUNT, REPETITIONS);
    std::printf("%-38s %12s %12s %7s\n", "case", "library s", "raw ODBC s", "ratio");
    // Goes up for both sides and across all cases, so each of the 30 runs writes codes with its
    // own prefix.
    std::int32_t theRunNumber = 0;
    for (const BenchmarkRun& theRun : theRuns) {
        std::vector<double> theLibrary, theFloor;
        for (int r = 0; r < REPETITIONS; ++r) {
            // Each goes first in turn, so that neither always meets a warmer cache.
            for (int theTurn = 0; theTurn < 2; ++theTurn) {
                // Outside both clocks. The raw side numbers its IDs from 1 in each run, so rows
                // left over would collide on the primary key.
                EmptyTable(theDatabase);
                // In round 0 the library goes first, in round 1 raw ODBC does; over five rounds
                // the library leads three times.
                if ((theTurn + r) % 2 == 0)
                    theLibrary.push_back(InsertRows(*theConnectionP, theRun, ++theRunNumber));
                else
                    theFloor.push_back(InsertRawRows(theRaw, theRun, ++theRunNumber));
            }
        }
        const double theLibraryMedian = Median(theLibrary);
        const double theFloorMedian = Median(theFloor);
        // A ratio above 1 means that the library took longer than raw ODBC.
        std::printf("%-38s %12.3f %12.3f %7.2f\n", theRun.itsNameP, theLibraryMedian, theFloorMedian,
                    theLibraryMedian / theFloorMedian);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int prmArgc, char** prmArgv) { return RunBenchmark(prmArgc, prmArgv, Run); }
