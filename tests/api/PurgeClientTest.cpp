// The purges of closed customer-order headers, purchase-order headers and MOs
// as the C client (client/MaintenanceClient.c) runs them on the program's
// database of the kind under test: what a range selects, its bounds, the
// slices of 50 kept when a record's delete is refused, the counters, and the
// client context and notification queue a run leaves.
#include "MaintenanceScenario.h"
#include "RefusingTrigger.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

// The part PU-PART, the customer PU-SHOP and the supplier PU-ACME that the
// orders name; every other row is made by the test.
constexpr const char* PURGE_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (940001, 'PU-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (940001, 940001, 'PU-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (940001, 940001, 'PU-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, TODELIVERQTY,"
    " TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES (940001, 940001, 'PU-PART', 100, 0, 0, 0, 0, 0, 0);"
    "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (940001, 'PU-SHOP');"
    "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (940001, 'PU-ACME');";

// Children first, so that PostgreSQL's foreign keys let every row go.
constexpr const char* PURGE_CLEAN_UP =
    "DELETE FROM M_TRANSACTION WHERE ITEMID = 940001;"
    "UPDATE M_COLINEITEM SET MOID = NULL WHERE ITEMID = 940001;"
    "DELETE FROM M_MOSTEP WHERE MOID IN (SELECT MOID FROM M_MO WHERE ITEMID = 940001);"
    "DELETE FROM M_MO WHERE ITEMID = 940001;"
    "DELETE FROM M_COLINEITEM WHERE ITEMID = 940001;"
    "DELETE FROM M_COHEADER WHERE CUSTOMERID = 940001;"
    "DELETE FROM M_POLINEITEM WHERE ITEMID = 940001;"
    "DELETE FROM M_POHEADER WHERE SUPPLIERID = 940001;"
    "DELETE FROM M_CUSTOMER WHERE CUSTOMERID = 940001; DELETE FROM M_SUPPLIER WHERE SUPPLIERID = 940001;"
    "DELETE FROM M_ITEM WHERE ITEMID = 940001; DELETE FROM M_UOM WHERE UOMID = 940001;"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 940001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 940001;";

std::string PurgeId(int prmID)
{
    return std::to_string(prmID);
}

// A customer-order header of the status and status date.
std::string PurgeCOHeader(int prmID, const char* prmStatusDateP, int prmStatus)
{
    return "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, STATUSDATE, COHEADERSTATUS) VALUES ("
           + PurgeId(prmID) + ", 940001, 'PU-CO" + PurgeId(prmID) + "', '1991-01-01 00:00:00', '" + prmStatusDateP + "', "
           + PurgeId(prmStatus) + ");";
}

// A closed line of PU-PART under the header, delivered whole; made to order
// by the MO when prmMO is not 0.
std::string PurgeCOLine(int prmID, int prmHeader, int prmNumber, int prmMO = 0)
{
    return "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, DELIVEREDQTY,"
           " TODELIVERQTY, COLINEITEMSTATUS, MTO, MOID, REQUESTEDDATE) VALUES ("
           + PurgeId(prmID) + ", " + PurgeId(prmHeader) + ", 940001, 940001, " + PurgeId(prmNumber) + ", 1, 1, 0, 2, "
           + (prmMO != 0 ? "1, " + PurgeId(prmMO) : std::string("0, NULL")) + ", '1991-01-01 00:00:00');";
}

// The delivery that the line's delivered quantity stands for.
std::string PurgeDelivery(int prmID, int prmLine)
{
    return "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, COLINEITEMID, QTY, TRANSACTIONTYPE,"
           " TRANSACTIONDATE, MULQTYUOM, INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
           " ORGFIRMALLOCQTY, PCTREQUIRED, ALTERNATEITEM, CREATIONDATE) VALUES ("
           + PurgeId(prmID) + ", 940001, 940001, " + PurgeId(prmLine)
           + ", 1, 4, '1991-01-05 00:00:00', 1, 0, 0, 0, 0, 0, 0, 0, '1991-01-05 00:00:00');";
}

class PurgeClientTest : public MaintenanceScenarioTest {
protected:
    PurgeClientTest() : MaintenanceScenarioTest(PURGE_ROWS, PURGE_CLEAN_UP) {}
};

// 55 closed headers, then one whose delete is refused at its second line: a
// made-to-order line whose MO is in process (200007). The first slice of 50
// and the five after it stay deleted; the refused header keeps both lines,
// the first one's delivery still its own, though its delete had gone
// through the first line before the refusal. The same inside a client's
// transaction, where no slice is durable before the client commits.
class PurgeRefusalTest : public PurgeClientTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PurgeRefusalTest, ARefusedHeaderKeepsEveryDeletionBeforeItAndNoneOfItsOwn)
{
    std::string theRows;
    for (int theID = 940101; theID <= 940155; ++theID)
        theRows += PurgeCOHeader(theID, "1991-06-10 08:00:00", 2) + PurgeCOLine(theID, theID, 1);
    theRows += PurgeDelivery(940101, 940101);
    theRows += "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, MOSTATUS, COLINEITEMID)"
               " VALUES (940199, 940001, 940001, 'PU-MTO', 1, 0, 5, 940199);";
    theRows += PurgeCOHeader(940199, "1991-06-20 08:00:00", 2) + PurgeCOLine(940198, 940199, 1)
               + PurgeCOLine(940199, 940199, 2, 940199) + PurgeDelivery(940198, 940198);
    // Closed a second before the range, and open in it.
    theRows += PurgeCOHeader(940190, "1990-12-31 23:59:59", 2) + PurgeCOHeader(940191, "1991-06-10 08:00:00", 1);
    Query(theRows);

    const MaintenanceClientRun theRun = Run(MAINTENANCE_CO_HEADERS, WallClock(1991, 1, 1), WallClock(1991, 12, 31),
                                            BR_CONTEXT_IMPORT_TOOL, 1, 0, GetParam());
    EXPECT_EQ(Outcome(theRun), "0 56/56");
    EXPECT_NE(std::string(theRun.error).find("[200007]"), std::string::npos) << theRun.error;
    EXPECT_EQ(Query("SELECT COHEADERID FROM M_COHEADER WHERE CUSTOMERID = 940001 ORDER BY 1;"),
              "940190\n940191\n940199\n");
    EXPECT_EQ(Query("SELECT COLINEITEMID, COHEADERID, MOID FROM M_COLINEITEM WHERE ITEMID = 940001 ORDER BY 1;"),
              "940198|940199|\n940199|940199|940199\n");
    // A deleted line's delivery outlives it, detached; the refused header's
    // is still its line's.
    EXPECT_EQ(Query("SELECT TRANSACTIONID, COLINEITEMID FROM M_TRANSACTION WHERE ITEMID = 940001 ORDER BY 1;"),
              "940101|\n940198|940198\n");
    EXPECT_EQ(Query("SELECT MOSTATUS, COLINEITEMID FROM M_MO WHERE MOID = 940199;"), "5|940199\n");
    // The import tool's context, found before the run, is the context after it.
    EXPECT_EQ(theRun.strictDatesAfter, 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, PurgeRefusalTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& prmInfo) {
                             return prmInfo.param ? std::string("InAClientTransaction") : std::string("OnItsOwn");
                         });

// The database refuses the 60th header's delete: the run stops there with
// the database's reason, the first slice of 50 stays deleted and the nine
// deletions after it are rolled back with the failed one.
TEST_F(PurgeClientTest, ADatabaseErrorRollsBackToTheLastSlice)
{
    std::string theRows;
    for (int theID = 940101; theID <= 940160; ++theID)
        theRows += PurgeCOHeader(theID, "1991-06-10 08:00:00", 2) + PurgeCOLine(theID, theID, 1);
    Query(theRows);
    const RefusingTrigger theRefusal(Database(), "PU_REFUSED", "DELETE", "M_COHEADER",
                                     "OLD.COHEADERID = " + PurgeId(940160));

    const MaintenanceClientRun theRun = Run(MAINTENANCE_CO_HEADERS, WallClock(1991, 1, 1), WallClock(1991, 12, 31));
    EXPECT_EQ(Outcome(theRun), "0 60/60");
    EXPECT_NE(std::string(theRun.error).find("PU_REFUSED"), std::string::npos) << theRun.error;
    EXPECT_EQ(Query("SELECT COUNT(*), MIN(COHEADERID) FROM M_COHEADER WHERE CUSTOMERID = 940001;"), "10|940151\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_COLINEITEM WHERE ITEMID = 940001;"), "10\n");
}

// A range from the zero date to beyond the last date a date holds selects
// every closed record, as the stored dates all lie between.
TEST_F(PurgeClientTest, ARangeBeyondTheStoredDatesSelectsEveryClosedRecord)
{
    Query(PurgeCOHeader(940101, "1991-06-10 08:00:00", 2) + PurgeCOHeader(940102, "2030-06-10 08:00:00", 2)
          + PurgeCOHeader(940103, "1991-06-10 08:00:00", 1));
    const MaintenanceClientRun theRun = Run(MAINTENANCE_CO_HEADERS, 0, WallClock(2100, 1, 1));
    EXPECT_EQ(Outcome(theRun), "1 2/2") << theRun.error;
    EXPECT_STREQ(theRun.error, "");
    EXPECT_EQ(Query("SELECT COHEADERID FROM M_COHEADER WHERE CUSTOMERID = 940001 ORDER BY 1;"), "940103\n");
}

// A caller's count already at the largest int stays there: the purge still
// deletes what it selects.
TEST_F(PurgeClientTest, ACountAtItsLimitStaysThere)
{
    Query(PurgeCOHeader(940101, "1991-06-10 08:00:00", 2) + PurgeCOHeader(940102, "1991-06-11 08:00:00", 2));
    const MaintenanceClientRun theRun = Run(MAINTENANCE_CO_HEADERS, WallClock(1991, 1, 1), WallClock(1991, 12, 31),
                                            BR_CONTEXT_DEFAULT, 1, std::numeric_limits<int>::max());
    EXPECT_EQ(Outcome(theRun), "1 " + std::to_string(std::numeric_limits<int>::max()) + "/2") << theRun.error;
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_COHEADER WHERE CUSTOMERID = 940001;"), "0\n");
}

// Where a purge's selection ends: closed records whose status date is a
// bound are purged, one a second outside either bound or still open is not;
// MOs made for a CO line or linked to another MO's step are neither counted
// nor purged, and an MO's steps go with it.
struct PurgeBoundsCase {
    const char* itsNameP;
    int itsJob;
    // The row of ID {ID} with status date {DATE} and status {STATUS}.
    const char* itsRowP;
    int itsClosed;
    int itsOpen;
    int itsYear;
    // Further rows, and what is left of the job's rows afterwards.
    const char* itsMoreRowsP;
    const char* itsLeftQueryP;
    const char* itsLeft;
    // The notification queue's state before the run; whether the run's
    // deletions are queued.
    int itsNotifications;
    int itsQueues;
};

void PrintTo(const PurgeBoundsCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

const PurgeBoundsCase thePurgeBoundsCases[] = {
    {"COHeaders", MAINTENANCE_CO_HEADERS,
     "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, STATUSDATE, COHEADERSTATUS) VALUES"
     " ({ID}, 940001, 'PU-B{ID}', '1992-01-01 00:00:00', '{DATE}', {STATUS});",
     2, 1, 1992, "", "SELECT COHEADERID FROM M_COHEADER WHERE CUSTOMERID = 940001 ORDER BY 1;",
     "940203\n940204\n940205\n", 1, 1},
    {"POHeaders", MAINTENANCE_PO_HEADERS,
     "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE, STATUSDATE, POHEADERSTATUS) VALUES"
     " ({ID}, 940001, 'PU-B{ID}', '1993-01-01 00:00:00', '{DATE}', {STATUS});",
     2, 0, 1993,
     "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, LINENUMBER, ITEMID, UOMID, TOTALQTY, RECEIVEDQTY,"
     " TORECEIVEQTY, POLINEITEMSTATUS) VALUES (940201, 940201, 1, 940001, 940001, 1, 1, 0, 2);",
     "SELECT 'H', POHEADERID FROM M_POHEADER WHERE SUPPLIERID = 940001 UNION ALL"
     " SELECT 'L', POLINEITEMID FROM M_POLINEITEM WHERE ITEMID = 940001 ORDER BY 1, 2;",
     "H|940203\nH|940204\nH|940205\n", 0, 0},
    {"MOs", MAINTENANCE_MOS,
     "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, STATUSDATE, MOSTATUS) VALUES"
     " ({ID}, 940001, 940001, 'PU-B{ID}', 1, 1, '{DATE}', {STATUS});",
     9, 5, 1994,
     "INSERT INTO M_MOSTEP (MOSTEPID, MOID, STEPNUMBER, MOCODE, TOPROCESSQTY, MOSTEPSTATUS) VALUES"
     " (940201, 940201, 1, 'PU-B940201', 1, 6);"
     "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, STATUSDATE, MOSTATUS, COLINEITEMID,"
     " LINKEDTOMOSTEPID) VALUES (940206, 940001, 940001, 'PU-B940206', 1, 1, '1994-03-10 00:00:00', 9, 940299, NULL),"
     " (940207, 940001, 940001, 'PU-B940207', 1, 1, '1994-03-10 00:00:00', 9, NULL, 940299);",
     "SELECT 'MO', MOID FROM M_MO WHERE ITEMID = 940001 UNION ALL"
     " SELECT 'STEP', MOSTEPID FROM M_MOSTEP WHERE MOID IN (SELECT MOID FROM M_MO WHERE ITEMID = 940001)"
     " ORDER BY 1, 2;",
     "MO|940203\nMO|940204\nMO|940205\nMO|940206\nMO|940207\n", 1, 0},
};

class PurgeBoundsTest : public PurgeClientTest, public ::testing::WithParamInterface<PurgeBoundsCase> {};

TEST_P(PurgeBoundsTest, TheRangeIncludesItsBoundsAndOnlyClosedRecords)
{
    const PurgeBoundsCase& theCase = GetParam();
    const std::string theYear = PurgeId(theCase.itsYear);
    const auto theRow = [&](int prmID, const std::string& prmDate, int prmStatus) {
        return Replaced(Replaced(Replaced(theCase.itsRowP, "{ID}", PurgeId(prmID)), "{DATE}", theYear + prmDate),
                        "{STATUS}", PurgeId(prmStatus));
    };
    Query(theRow(940201, "-03-01 00:00:00", theCase.itsClosed) + theRow(940202, "-03-31 12:00:00", theCase.itsClosed)
          + theRow(940203, "-02-28 23:59:59", theCase.itsClosed) + theRow(940204, "-03-31 12:00:01", theCase.itsClosed)
          + theRow(940205, "-03-10 00:00:00", theCase.itsOpen) + theCase.itsMoreRowsP);

    const MaintenanceClientRun theRun =
        Run(theCase.itsJob, WallClock(theCase.itsYear, 3, 1), WallClock(theCase.itsYear, 3, 31, 12),
            BR_CONTEXT_DEFAULT, theCase.itsNotifications);
    EXPECT_EQ(Outcome(theRun), "1 2/2") << theRun.error;
    EXPECT_EQ(Query(theCase.itsLeftQueryP), theCase.itsLeft);
    EXPECT_EQ(theRun.notificationsAfter, theCase.itsNotifications);
    EXPECT_EQ(theRun.queued > 0, theCase.itsQueues != 0) << theRun.queued;
    EXPECT_EQ(theRun.strictDatesAfter, 0);
}

INSTANTIATE_TEST_SUITE_P(Exports, PurgeBoundsTest, ::testing::ValuesIn(thePurgeBoundsCases),
                         [](const ::testing::TestParamInfo<PurgeBoundsCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// A range whose start is after its end (260001) and a range that selects
// nothing, for every job: closed records and a group of transactions out of
// those ranges stay, the counters show what was done, and the context found
// before the run is the context after it.
struct PurgeRangeCase {
    const char* itsNameP;
    int itsJob;
    bool itsReversed;
    int itsContext;
    const char* itsOutcome;
};

void PrintTo(const PurgeRangeCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

const PurgeRangeCase thePurgeRangeCases[] = {
    {"COHeadersReversed", MAINTENANCE_CO_HEADERS, true, BR_CONTEXT_IMPORT_TOOL, "0 7/-1"},
    {"COHeadersEmpty", MAINTENANCE_CO_HEADERS, false, BR_CONTEXT_DEFAULT, "1 7/0"},
    {"POHeadersReversed", MAINTENANCE_PO_HEADERS, true, BR_CONTEXT_DEFAULT, "0 7/-1"},
    {"POHeadersEmpty", MAINTENANCE_PO_HEADERS, false, BR_CONTEXT_IMPORT_TOOL, "1 7/0"},
    {"MOsReversed", MAINTENANCE_MOS, true, BR_CONTEXT_ZQV, "0 7/-1"},
    {"MOsEmpty", MAINTENANCE_MOS, false, BR_CONTEXT_IMPORT_TOOL, "1 7/0"},
    {"CompressionReversed", MAINTENANCE_COMPRESSION, true, BR_CONTEXT_IMPORT_TOOL, "0 7/-1"},
    {"CompressionEmpty", MAINTENANCE_COMPRESSION, false, BR_CONTEXT_ZQV, "1 7/0"},
};

class PurgeRangeTest : public PurgeClientTest, public ::testing::WithParamInterface<PurgeRangeCase> {};

TEST_P(PurgeRangeTest, ARangeOutsideTheRecordsTouchesNothing)
{
    const PurgeRangeCase& theCase = GetParam();
    Query(PurgeCOHeader(940301, "1989-06-01 00:00:00", 2)
          + "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE, STATUSDATE, POHEADERSTATUS) VALUES"
            " (940301, 940001, 'PU-R940301', '1989-01-01 00:00:00', '1989-06-01 00:00:00', 2);"
            "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, STATUSDATE, MOSTATUS) VALUES"
            " (940301, 940001, 940001, 'PU-R940301', 1, 1, '1989-06-01 00:00:00', 9);"
            "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, QTY, TRANSACTIONTYPE, TRANSACTIONDATE,"
            " MULQTYUOM, INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, ORGFIRMALLOCQTY,"
            " PCTREQUIRED, ALTERNATEITEM, CREATIONDATE) VALUES"
            " (940301, 940001, 940001, 2, 0, '1989-06-01 00:00:00', 1, 0, 0, 0, 0, 0, 0, 0, '1989-06-01 00:00:00'),"
            " (940302, 940001, 940001, 3, 0, '1989-06-01 00:00:00', 1, 0, 0, 0, 0, 0, 0, 0, '1989-06-01 00:00:00');");
    const std::string theRecords = "SELECT COHEADERID FROM M_COHEADER WHERE CUSTOMERID = 940001 UNION ALL"
                                   " SELECT POHEADERID FROM M_POHEADER WHERE SUPPLIERID = 940001 UNION ALL"
                                   " SELECT MOID FROM M_MO WHERE ITEMID = 940001 UNION ALL"
                                   " SELECT TRANSACTIONID FROM M_TRANSACTION WHERE ITEMID = 940001 ORDER BY 1;";
    const std::string theBefore = Query(theRecords);

    const MaintenanceClientRun theRun =
        theCase.itsReversed
            ? Run(theCase.itsJob, WallClock(1989, 12, 31), WallClock(1989, 1, 1), theCase.itsContext, 1, 7)
            : Run(theCase.itsJob, WallClock(1988, 1, 1), WallClock(1988, 12, 31), theCase.itsContext, 1, 7);
    EXPECT_EQ(Outcome(theRun), theCase.itsOutcome);
    EXPECT_EQ(std::string(theRun.error), theCase.itsReversed ? MAINTENANCE_REVERSED_RANGE : "");
    EXPECT_EQ(Query(theRecords), theBefore);
    EXPECT_EQ(theRun.strictDatesAfter, theCase.itsContext == BR_CONTEXT_IMPORT_TOOL ? 1 : 0);
    EXPECT_EQ(theRun.notificationsAfter, 1);
}

INSTANTIATE_TEST_SUITE_P(Exports, PurgeRangeTest, ::testing::ValuesIn(thePurgeRangeCases),
                         [](const ::testing::TestParamInfo<PurgeRangeCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

} // namespace
