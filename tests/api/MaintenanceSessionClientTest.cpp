// The session that the maintenance runs work on, as the C client
// (client/MaintenanceClient.c) names it on the program's database of the kind
// under test: the session that UseAPIDBSession names, never the library's
// default one, and none at all when no open session is named.
#include "MaintenanceScenario.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace {

// Three closed CO headers of MS-SHOP; two adjustments of MS-PART that form
// one group; system parameter 57 at 1, which a compression puts back.
constexpr const char* MAINTENANCE_SESSION_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (942001, 'MS-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (942001, 942001, 'MS-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (942001, 942001, 'MS-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, TODELIVERQTY,"
    " TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES (942001, 942001, 'MS-PART', 7, 0, 0, 0, 0, 0, 0);"
    "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (942001, 'MS-SHOP');"
    "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, STATUSDATE, COHEADERSTATUS) VALUES"
    " (942001, 942001, 'MS-CO1', '1996-01-01 00:00:00', '1996-01-02 00:00:00', 2),"
    " (942002, 942001, 'MS-CO2', '1996-01-01 00:00:00', '1996-01-03 00:00:00', 2),"
    " (942003, 942001, 'MS-CO3', '1996-01-01 00:00:00', '1996-01-04 00:00:00', 2);"
    "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, QTY, TRANSACTIONTYPE, TRANSACTIONDATE, MULQTYUOM,"
    " INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, ORGFIRMALLOCQTY, PCTREQUIRED,"
    " ALTERNATEITEM, REFERENCE, CREATIONDATE) VALUES"
    " (942001, 942001, 942001, 4, 0, '1996-01-05 00:00:00', 1, 0, 0, 0, 0, 0, 0, 0, 'MS', '1996-01-05 00:00:00'),"
    " (942002, 942001, 942001, 3, 0, '1996-01-06 00:00:00', 1, 0, 0, 0, 0, 0, 0, 0, 'MS', '1996-01-06 00:00:00');"
    "UPDATE M_SYSPARAM SET PARAMVALUE = '1' WHERE PARAMNUMBER = 57;";

constexpr const char* MAINTENANCE_SESSION_CLEAN_UP =
    "DELETE FROM M_TRANSACTION WHERE ITEMID = 942001; DELETE FROM M_COHEADER WHERE CUSTOMERID = 942001;"
    "DELETE FROM M_CUSTOMER WHERE CUSTOMERID = 942001; DELETE FROM M_ITEM WHERE ITEMID = 942001;"
    "DELETE FROM M_UOM WHERE UOMID = 942001; DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 942001;"
    "DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 942001;"
    "UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 57;";

// The headers left, the adjustments left with their sum, parameter 57 and
// MS-PART's quantity on hand.
constexpr const char* MAINTENANCE_SESSION_STATE =
    "SELECT (SELECT COUNT(*) FROM M_COHEADER WHERE CUSTOMERID = 942001),"
    " (SELECT COUNT(*) FROM M_TRANSACTION WHERE ITEMID = 942001),"
    " (SELECT SUM(QTY) FROM M_TRANSACTION WHERE ITEMID = 942001),"
    " (SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = 57),"
    " (SELECT ONHANDQTY FROM M_ITEM WHERE ITEMID = 942001);";
constexpr const char* MAINTENANCE_SESSION_UNTOUCHED = "3|2|7|1|7\n";

constexpr const char* MAINTENANCE_NO_SESSION =
    "No open session is named for the plain functions: name one with UseAPIDBSession.";

// Runs of the naming one after the other: what each answered with its
// counters ("result processed/toProcess", ';' after each), the first run's
// error text and the rows afterwards.
struct MaintenanceSessionCase {
    const char* itsName;
    MaintenanceClientNaming itsNaming;
    bool itsInClientTransaction;
    std::array<int, 2> itsJobs;
    int itsRuns;
    const char* itsOutcomes;
    const char* itsError;
    const char* itsRows;
};

void PrintTo(const MaintenanceSessionCase& prmCase, std::ostream* prmStreamP) { *prmStreamP << prmCase.itsName; }

const MaintenanceSessionCase MAINTENANCE_SESSION_CASES[] = {
    // The second run inside the client's transaction counts what the named
    // session sees: its own deletions of the first run.
    {"CountedOnTheNamedSession", MAINTENANCE_FIRST_NAMED, true, {MAINTENANCE_CO_HEADERS, MAINTENANCE_CO_HEADERS}, 2,
     "1 3/3;1 0/0;", "", "0|2|7|1|7\n"},
    // Parameter 57 is written by the session whose transaction is open.
    {"CompressedInTheClientTransaction", MAINTENANCE_FIRST_NAMED, true, {MAINTENANCE_COMPRESSION}, 1, "1 1/1;", "",
     "3|1|7|1|7\n"},
    // The second compression inside the client's transaction sees the first
    // one's work, not yet written: the group is gone, booked once.
    {"CompressedTwiceInTheClientTransaction", MAINTENANCE_FIRST_NAMED, true,
     {MAINTENANCE_COMPRESSION, MAINTENANCE_COMPRESSION}, 2, "1 1/1;1 0/0;", "", "3|1|7|1|7\n"},
    // CloseConnection lets go of what the library holds; the session stays named.
    {"NamedAfterCloseConnection", MAINTENANCE_FIRST_CLOSED, false, {MAINTENANCE_CO_HEADERS}, 1, "1 3/3;", "",
     "0|2|7|1|7\n"},
    {"COHeadersWithSessionZero", MAINTENANCE_ZERO_NAMED, false, {MAINTENANCE_CO_HEADERS}, 1, "0 0/-1;",
     MAINTENANCE_NO_SESSION, MAINTENANCE_SESSION_UNTOUCHED},
    {"POHeadersWithSessionZero", MAINTENANCE_ZERO_NAMED, false, {MAINTENANCE_PO_HEADERS}, 1, "0 0/-1;",
     MAINTENANCE_NO_SESSION, MAINTENANCE_SESSION_UNTOUCHED},
    {"MOsWithSessionZero", MAINTENANCE_ZERO_NAMED, false, {MAINTENANCE_MOS}, 1, "0 0/-1;", MAINTENANCE_NO_SESSION,
     MAINTENANCE_SESSION_UNTOUCHED},
    {"CompressionWithSessionZero", MAINTENANCE_ZERO_NAMED, false, {MAINTENANCE_COMPRESSION}, 1, "0 0/-1;",
     MAINTENANCE_NO_SESSION, MAINTENANCE_SESSION_UNTOUCHED},
    {"COHeadersWithADisconnectedSession", MAINTENANCE_DISCONNECTED_NAMED, false, {MAINTENANCE_CO_HEADERS}, 1,
     "0 0/-1;", MAINTENANCE_NO_SESSION, MAINTENANCE_SESSION_UNTOUCHED},
    {"CompressionWithADisconnectedSession", MAINTENANCE_DISCONNECTED_NAMED, false, {MAINTENANCE_COMPRESSION}, 1,
     "0 0/-1;", MAINTENANCE_NO_SESSION, MAINTENANCE_SESSION_UNTOUCHED},
};

class MaintenanceSessionClientTest : public MaintenanceScenarioTest,
                                     public ::testing::WithParamInterface<MaintenanceSessionCase> {
protected:
    MaintenanceSessionClientTest() : MaintenanceScenarioTest(MAINTENANCE_SESSION_ROWS, MAINTENANCE_SESSION_CLEAN_UP) {}
};

TEST_P(MaintenanceSessionClientTest, RunsOnTheNamedSessionAlone)
{
    const MaintenanceSessionCase& theCase = GetParam();
    std::array<MaintenanceClientRun, 2> theRuns{};
    for (int theIndex = 0; theIndex < theCase.itsRuns; ++theIndex) {
        MaintenanceClientRun& theRun = theRuns[static_cast<std::size_t>(theIndex)];
        theRun.job = theCase.itsJobs[static_cast<std::size_t>(theIndex)];
        theRun.from = WallClock(1996, 1, 1);
        theRun.to = WallClock(1996, 12, 31);
        theRun.toProcess = -1;
        theRun.inClientTransaction = theCase.itsInClientTransaction ? 1 : 0;
    }
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(MaintenanceClientRunNamed(&theLogin, theCase.itsNaming, theRuns.data(), theCase.itsRuns, Report(),
                                        ReportSize()),
              0)
        << Report();
    std::string theOutcomes;
    for (int theIndex = 0; theIndex < theCase.itsRuns; ++theIndex)
        theOutcomes += Outcome(theRuns[static_cast<std::size_t>(theIndex)]) + ";";
    EXPECT_EQ(theOutcomes, theCase.itsOutcomes);
    EXPECT_EQ(std::string(theRuns[0].error), theCase.itsError);
    EXPECT_EQ(Numbers(MAINTENANCE_SESSION_STATE), theCase.itsRows);
}

INSTANTIATE_TEST_SUITE_P(Namings, MaintenanceSessionClientTest, ::testing::ValuesIn(MAINTENANCE_SESSION_CASES),
                         [](const ::testing::TestParamInfo<MaintenanceSessionCase>& prmInfo) -> std::string {
                             return prmInfo.param.itsName;
                         });

} // namespace
