// 10,000 new objects of the test parent type posted in one transaction and
// written by its commit, next to the same rows written by SQLArrayInsert alone
// (the floor), both with one object-log row per row. The two alternate round
// by round; prints each median and their ratio. Then the same for MOs posted
// with their structure (MOSaveBenchmark.cpp).
// The database: SQLite by default, PostgreSQL when the data source is given on
// the command line or in ORVANE_TEST_DSN (user and password in ORVANE_TEST_USER
// and ORVANE_TEST_PSW). ORVANE_BENCH_MO=0 leaves the MOs out.
#include "BRBaseObj.h"
#include "BRObjectTypeRegistry.h"
#include "DBTransaction.h"
#include "BenchmarkRun.h"
#include "DatabaseFixture.h"
#include "MOSaveBenchmark.h"
#include "SQLArrayInsert.h"
#include "SQLException.h"
#include "TestParent.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t ROW_COUNT = 10000;
constexpr int ROUNDS = 5;
// The first ID of the floor's rows, far from the IDs the object manager takes.
constexpr std::int32_t FLOOR_FIRST_ID = 50000000;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point prmStart)
{
    return std::chrono::duration<double>(Clock::now() - prmStart).count();
}

void FillRecord(TestParentRecord& prmRecord, int prmRound, std::int32_t prmIndex)
{
    std::snprintf(prmRecord.Code, sizeof prmRecord.Code, "O%d-%05d", prmRound, prmIndex);
    std::snprintf(prmRecord.Description, sizeof prmRecord.Description, "Parent %d of the benchmark", prmIndex);
    prmRecord.Priority = prmIndex % 7;
    prmRecord.Qty = prmIndex * 0.5;
    prmRecord.StartDate = 1715000000 + prmIndex * 60;
}

double PostAndCommit(DatabaseConnection& prmConnection, int prmRound)
{
    const auto theStart = Clock::now();
    DBTransaction theScope(&prmConnection);
    theScope.MarkAsClientTransaction();
    for (std::int32_t i = 1; i <= ROW_COUNT; ++i) {
        MCEnvelope<TestParent> theParentE(
            BRAPIObj::ConstructNewObject(BRObjectType(TestParent::OBJECT_NAME), &prmConnection));
        FillRecord(theParentE->Record(), prmRound, i);
        if (!theParentE->Post(0))
            throw std::runtime_error(theParentE->GetErrObj()->GetText());
    }
    theScope.Commit();
    return SecondsSince(theStart);
}

// The same columns bound from one record, and the same log row per row.
double ArrayInsertAlone(DatabaseConnection& prmConnection, int prmRound)
{
    const auto theStart = Clock::now();
    TestParentRecord theRecord;
    char theTable[51] = "T_TESTPARENT", theObjectName[256] = "", theInfo[2001] = "";
    std::time_t theLogDate = 0;
    SQLNullableLong theObjectID;
    std::int32_t theStatus = 0, theAction = BRBaseObj::LOG_INSERT;
    {
        SQLArrayInsert theInsert(&prmConnection);
        theInsert.AddTable("T_TESTPARENT");
        theInsert.BindNullableLong("T_TESTPARENT.PARENTID", &theRecord.ParentID);
        theInsert.BindString("T_TESTPARENT.CODE", theRecord.Code, sizeof theRecord.Code);
        theInsert.BindString("T_TESTPARENT.DESCRIPTION", theRecord.Description, sizeof theRecord.Description);
        theInsert.BindInt("T_TESTPARENT.PRIORITY", &theRecord.Priority);
        theInsert.BindULong("T_TESTPARENT.CAPACITY", &theRecord.Capacity);
        theInsert.BindDouble("T_TESTPARENT.RATE", &theRecord.Rate);
        theInsert.BindDouble("T_TESTPARENT.QTY", &theRecord.Qty);
        theInsert.BindTime("T_TESTPARENT.STARTDATE", &theRecord.StartDate);
        theInsert.BindInt("T_TESTPARENT.ACTIVE", &theRecord.Active);
        theInsert.BindNullableInt("T_TESTPARENT.BATCH", &theRecord.Batch);
        theInsert.BindInt("T_TESTPARENT.LABELTYPE", &theRecord.LabelType);
        theInsert.BindString("T_TESTPARENT.CREATEDBY", theRecord.CreatedBy, sizeof theRecord.CreatedBy);
        theInsert.BindTime("T_TESTPARENT.CREATIONDATE", &theRecord.CreationDate);
        theInsert.BindTime("T_TESTPARENT.MODIFICATIONDATE", &theRecord.ModificationDate);
        SQLArrayInsert theLog(&prmConnection);
        theLog.AddTable("M_OBJECTSLOG");
        theLog.BindString("M_OBJECTSLOG.TABLENAME", theTable, sizeof theTable);
        theLog.BindTime("M_OBJECTSLOG.MODIFICATIONDATE", &theLogDate);
        theLog.BindString("M_OBJECTSLOG.OBJECTNAME", theObjectName, sizeof theObjectName);
        theLog.BindNullableLong("M_OBJECTSLOG.OBJECTID", &theObjectID);
        theLog.BindString("M_OBJECTSLOG.OBJECTINFO", theInfo, sizeof theInfo);
        theLog.BindInt("M_OBJECTSLOG.STATUS", &theStatus);
        theLog.BindInt("M_OBJECTSLOG.TABLEACTION", &theAction);
        const std::time_t theNow = MCDateTime::LocalStandardNow().Value();
        for (std::int32_t i = 1; i <= ROW_COUNT; ++i) {
            FillRecord(theRecord, prmRound, i);
            theRecord.Code[0] = 'A';
            theRecord.ParentID = SQLNullableLong(FLOOR_FIRST_ID + prmRound * ROW_COUNT + i);
            theRecord.CreationDate = theRecord.ModificationDate = theNow;
            theInsert.AddRow(ROW_COUNT + 10);
            theLogDate = theNow;
            theObjectID = theRecord.ParentID;
            std::snprintf(theInfo, sizeof theInfo, "%s", theRecord.Code);
            theLog.AddRow(ROW_COUNT + 10);
        }
        theInsert.Flush();
        theLog.Flush();
    }
    prmConnection.Commit();
    return SecondsSince(theStart);
}

// The MOs' part takes minutes where the objects' takes seconds.
bool WithMOs()
{
    const char* theSettingP = std::getenv("ORVANE_BENCH_MO");
    return theSettingP == nullptr || std::string(theSettingP) != "0";
}

int Run()
{
    const TestDatabase& theDatabase = TestDatabase::Get();
    const std::unique_ptr<DatabaseConnection> theConnectionP = theDatabase.Connect();
    BRBaseObj::UpdateLogTableCFG(theConnectionP.get());
    theDatabase.RunClient("UPDATE M_LOGTABLECFG SET TABLEACTION = 1 WHERE TABLENAME = 'T_TESTPARENT';");
    std::vector<double> theObjects, theFloor;
    for (int theRound = 0; theRound < ROUNDS; ++theRound) {
        theObjects.push_back(PostAndCommit(*theConnectionP, theRound));
        theFloor.push_back(ArrayInsertAlone(*theConnectionP, theRound));
        theDatabase.RunClient("DELETE FROM T_TESTPARENT; DELETE FROM M_OBJECTSLOG;");
        std::printf("round %d: objects %.3f s, array insert %.3f s\n", theRound + 1, theObjects.back(),
                    theFloor.back());
    }
    const double theObjectMedian = Median(theObjects);
    const double theFloorMedian = Median(theFloor);
    std::printf("%s, %d rows and %d log rows: post and commit %.3f s, SQLArrayInsert alone %.3f s, ratio %.2f\n",
                theDatabase.IsPostgreSQL() ? "PostgreSQL" : "SQLite", ROW_COUNT, ROW_COUNT, theObjectMedian,
                theFloorMedian, theObjectMedian / theFloorMedian);
    if (WithMOs())
        RunMOBenchmark(theDatabase, *theConnectionP);
    return 0;
}

} // namespace

int main(int prmArgc, char** prmArgv) { return RunBenchmark(prmArgc, prmArgv, Run); }
