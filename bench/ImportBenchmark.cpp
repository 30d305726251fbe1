// quillon importing N items with their allowed units, next to the floor: the
// same item and allowed-unit rows written by SQLArrayInsert in one transaction.
// Each round runs the floor and the four imports (quillon's default batch size,
// and the whole file in one transaction; each once more with every item bound
// to a variable) in turn on emptied tables, the order
// turning from round to round; the program prints the median seconds of each,
// rows per second and the ratio to the floor.
// The database: SQLite by default, PostgreSQL when the data source is given on
// the command line or in ORVANE_TEST_DSN (user and password in ORVANE_TEST_USER
// and ORVANE_TEST_PSW). ORVANE_BENCH_ITEMS and ORVANE_BENCH_ROUNDS change the
// number of items (10,000) and of rounds (5).
#include "BenchmarkItems.h"
#include "BenchmarkRun.h"
#include "DatabaseFixture.h"
#include "SQLArrayInsert.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t ROWS_PER_BATCH = 1000;

std::int32_t Setting(const char* prmNameP, std::int32_t prmDefault)
{
    const char* theValueP = std::getenv(prmNameP);
    const std::int32_t theValue = theValueP != nullptr ? std::atoi(theValueP) : prmDefault;
    if (theValue <= 0)
        throw std::runtime_error(std::string(prmNameP) + " must be a positive number");
    return theValue;
}

double SecondsSince(Clock::time_point prmStart)
{
    return std::chrono::duration<double>(Clock::now() - prmStart).count();
}

void EmptyTables(const TestDatabase& prmDatabase)
{
    prmDatabase.RunClient("DELETE FROM M_ITEMUOM; DELETE FROM M_ITEM; DELETE FROM M_ITEMCLASS; DELETE FROM M_UOM; "
                          "DELETE FROM M_UOMSYSTEM; DELETE FROM M_UOMCLASS; DELETE FROM M_OBJECTSLOG;");
}

std::int32_t RowCount(const TestDatabase& prmDatabase, const std::string& prmTable)
{
    return std::atoi(prmDatabase.RunClient("SELECT COUNT(*) FROM " + prmTable + ";").c_str());
}

// A round that wrote fewer rows than the file holds measured nothing.
void CheckRows(const TestDatabase& prmDatabase, std::int32_t prmItems, const char* prmWhatP)
{
    const std::int32_t theItems = RowCount(prmDatabase, "M_ITEM");
    const std::int32_t theAllowedUnits = RowCount(prmDatabase, "M_ITEMUOM");
    if (theItems != prmItems || theAllowedUnits != AllowedUnitCount(prmItems))
        throw std::runtime_error(std::string(prmWhatP) + " wrote " + std::to_string(theItems) + " items and "
                                 + std::to_string(theAllowedUnits) + " allowed units");
}

// The units and the item class that the floor's rows name, written before its clock starts and
// numbered from 1 in their order: the import writes them too, but they are a dozen of its
// statements against thousands.
void WriteUnits(const TestDatabase& prmDatabase)
{
    std::string theSQL = "INSERT INTO M_ITEMCLASS (ITEMCLASSID, CODE, DESCRIPTION) VALUES (1, 'RAW', 'Raw materials');";
    std::size_t theID = 0;
    for (const BenchmarkUnitClass& theClass : BenchmarkUnitClasses()) {
        const std::string theClassID = std::to_string(++theID);
        theSQL += "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE, DESCRIPTION) VALUES (" + theClassID + ", '"
                  + theClass.itsCodeP + "', '" + theClass.itsDescriptionP + "');"
                  + "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, DESCRIPTION, MULTIPLIER) VALUES ("
                  + theClassID + ", " + theClassID + ", '" + theClass.itsSystemCodeP + "', '"
                  + theClass.itsSystemDescriptionP + "', 1);";
    }
    theID = 0;
    for (const BenchmarkUnit& theUnit : BenchmarkUnits())
        theSQL += "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, DESCRIPTION, MULTIPLIER) VALUES ("
                  + std::to_string(++theID) + ", " + std::to_string(theUnit.itsClass + 1) + ", '" + theUnit.itsCodeP
                  + "', '" + theUnit.itsDescriptionP + "', " + std::to_string(theUnit.itsMultiplier) + ");";
    prmDatabase.RunClient(theSQL);
}

std::vector<SQLNullableLong> InsertItems(DatabaseConnection& prmConnection, std::int32_t prmItems)
{
    char theCode[251];
    char theDescription[251];
    std::int32_t theUnit = 1;
    std::int32_t theClass = 1;
    double theStdCost = 0;
    std::int32_t theLeadTime = 0;
    double theMinimumLot = 0;
    std::vector<SQLNullableLong> theIDs;
    SQLArrayInsert theInsert(&prmConnection);
    theInsert.AddTable("M_ITEM");
    theInsert.SetIdentityColumn("M_ITEM.ITEMID");
    theInsert.BindString("M_ITEM.CODE", theCode, sizeof theCode);
    theInsert.BindString("M_ITEM.DESCRIPTION", theDescription, sizeof theDescription);
    theInsert.BindLong("M_ITEM.UOMID", &theUnit);
    theInsert.BindLong("M_ITEM.ITEMCLASSID", &theClass);
    theInsert.BindDouble("M_ITEM.STDCOST", &theStdCost);
    theInsert.BindLong("M_ITEM.LEADTIME", &theLeadTime);
    theInsert.BindDouble("M_ITEM.MINIMUMLOT", &theMinimumLot);
    for (std::int32_t i = 1; i <= prmItems; ++i) {
        const BenchmarkItem theItem = BenchmarkItemOf(i);
        std::snprintf(theCode, sizeof theCode, "%s", theItem.itsCode.c_str());
        std::snprintf(theDescription, sizeof theDescription, "%s", theItem.itsDescription.c_str());
        theStdCost = theItem.itsStdCost;
        theLeadTime = theItem.itsLeadTime;
        theMinimumLot = theItem.itsMinimumLot;
        theInsert.AddRow(ROWS_PER_BATCH, &theIDs);
    }
    theInsert.Flush(&theIDs);
    return theIDs;
}

void InsertAllowedUnits(DatabaseConnection& prmConnection, const std::vector<SQLNullableLong>& prmItemIDs)
{
    SQLNullableLong theItem;
    std::int32_t theUnit = 0;
    double theMultiplier = 0;
    SQLArrayInsert theInsert(&prmConnection);
    theInsert.AddTable("M_ITEMUOM");
    theInsert.BindNullableLong("M_ITEMUOM.ITEMID", &theItem);
    theInsert.BindLong("M_ITEMUOM.UOMID", &theUnit);
    theInsert.BindDouble("M_ITEMUOM.MULTIPLIER", &theMultiplier);
    for (std::size_t i = 0; i < prmItemIDs.size(); ++i) {
        theItem = prmItemIDs[i];
        for (const BenchmarkAllowedUnit& theAllowed : BenchmarkItemOf(static_cast<std::int32_t>(i + 1)).itsAllowedUnits) {
            theUnit = static_cast<std::int32_t>(theAllowed.itsUnit + 1);
            theMultiplier = theAllowed.itsMultiplier;
            theInsert.AddRow(ROWS_PER_BATCH);
        }
    }
    theInsert.Flush();
}

double RunFloor(const TestDatabase& prmDatabase, DatabaseConnection& prmConnection, std::int32_t prmItems)
{
    WriteUnits(prmDatabase);
    const auto theStart = Clock::now();
    InsertAllowedUnits(prmConnection, InsertItems(prmConnection, prmItems));
    prmConnection.Commit();
    return SecondsSince(theStart);
}

// quillon with the benchmark database's login, its output in a file beside the import file.
double RunImport(const TestDatabase& prmDatabase, const std::string& prmFile)
{
    std::vector<std::string> theArguments = prmDatabase.LoginArguments();
    theArguments.front() = QUILLON_PROGRAM;
    theArguments.push_back("data:" + prmFile);
    std::vector<char*> theArgv;
    for (std::string& theArgument : theArguments)
        theArgv.push_back(theArgument.data());
    theArgv.push_back(nullptr);
    const std::string theOutput = prmFile + ".out";

    const auto theStart = Clock::now();
    const pid_t thePid = fork();
    if (thePid < 0)
        throw std::runtime_error("quillon: no fork");
    if (thePid == 0) {
        if (std::freopen(theOutput.c_str(), "w", stdout) == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0
            || chdir(prmDatabase.Folder().c_str()) != 0)
            _exit(126);
        execv(theArgv[0], theArgv.data());
        _exit(127);
    }
    int theStatus = 0;
    if (waitpid(thePid, &theStatus, 0) != thePid)
        throw std::runtime_error("quillon: lost");
    const double theSeconds = SecondsSince(theStart);
    if (!WIFEXITED(theStatus) || WEXITSTATUS(theStatus) != 0)
        throw std::runtime_error("quillon failed, see " + theOutput);
    return theSeconds;
}

void WriteFile(const std::string& prmPath, const std::string& prmText)
{
    std::ofstream theFile(prmPath, std::ios::binary);
    theFile << prmText;
    if (!theFile.flush())
        throw std::runtime_error("cannot write " + prmPath);
}

struct ImportCase {
    const char* itsNameP;
    std::string itsFile;
    std::vector<double> itsSeconds;
};

void PrintLine(const char* prmNameP, double prmSeconds, std::int32_t prmRows, double prmFloorSeconds)
{
    std::printf("%-44s %10.3f %12.0f %7.2f\n", prmNameP, prmSeconds, prmRows / prmSeconds, prmSeconds / prmFloorSeconds);
}

int Run()
{
    const std::int32_t theItems = Setting("ORVANE_BENCH_ITEMS", 10000);
    const int theRounds = Setting("ORVANE_BENCH_ROUNDS", 5);
    const TestDatabase& theDatabase = TestDatabase::Get();
    const std::unique_ptr<DatabaseConnection> theConnectionP = theDatabase.Connect();
    // The statements of the file: the units and class, then each item and its allowed units.
    const std::int32_t theStatements = static_cast<std::int32_t>(2 * BenchmarkUnitClasses().size()
                                                                 + BenchmarkUnits().size() + 1)
                                       + theItems + AllowedUnitCount(theItems);
    std::vector<ImportCase> theImports{
        {"quillon, default batch size", theDatabase.Folder() + "/batched.txt", {}},
        {"quillon, one transaction", theDatabase.Folder() + "/onetransaction.txt", {}},
        {"quillon, items bound, default batch size", theDatabase.Folder() + "/boundbatched.txt", {}},
        {"quillon, items bound, one transaction", theDatabase.Folder() + "/boundonetransaction.txt", {}}};
    WriteFile(theImports[0].itsFile, BenchmarkImportText(theItems, 0, false));
    WriteFile(theImports[1].itsFile, BenchmarkImportText(theItems, theStatements, false));
    WriteFile(theImports[2].itsFile, BenchmarkImportText(theItems, 0, true));
    WriteFile(theImports[3].itsFile, BenchmarkImportText(theItems, theStatements, true));
    std::vector<double> theFloor;

    const int theTurns = static_cast<int>(theImports.size()) + 1;
    for (int r = 0; r < theRounds; ++r) {
        // Each goes first in turn, so that none always meets a warmer cache.
        for (int t = 0; t < theTurns; ++t) {
            const int theTurn = (t + r) % theTurns;
            EmptyTables(theDatabase);
            if (theTurn == 0) {
                theFloor.push_back(RunFloor(theDatabase, *theConnectionP, theItems));
                CheckRows(theDatabase, theItems, "the floor");
            } else {
                ImportCase& theImport = theImports[static_cast<std::size_t>(theTurn - 1)];
                theImport.itsSeconds.push_back(RunImport(theDatabase, theImport.itsFile));
                CheckRows(theDatabase, theItems, theImport.itsNameP);
            }
        }
    }

    const std::int32_t theRows = theItems + AllowedUnitCount(theItems);
    const double theFloorMedian = Median(theFloor);
    std::printf("%s, %d items and %d allowed units (%d rows), median of %d rounds, in turn\n",
                theDatabase.IsPostgreSQL() ? "PostgreSQL" : "SQLite", theItems, AllowedUnitCount(theItems), theRows,
                theRounds);
    std::printf("%-44s %10s %12s %7s\n", "case", "seconds", "rows/s", "ratio");
    PrintLine("floor: SQLArrayInsert, one transaction", theFloorMedian, theRows, theFloorMedian);
    for (const ImportCase& theImport : theImports)
        PrintLine(theImport.itsNameP, Median(theImport.itsSeconds), theRows, theFloorMedian);
    return 0;
}

} // namespace

int main(int prmArgc, char** prmArgv) { return RunBenchmark(prmArgc, prmArgv, Run); }
