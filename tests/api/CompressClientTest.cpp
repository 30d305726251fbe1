// Transaction compression as the C client (client/MaintenanceClient.c) runs it
// on the program's database of the kind under test: each group of finished
// transactions of one item, type and order link becomes one transaction of
// their sum, the item's and the orders' quantities unchanged; what is not
// finished or not a group stays; system parameter 57 and the client context
// are put back, also when a group fails after a committed slice of 100.
#include "MaintenanceScenario.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// CP-BOLT (100 on hand) and CP-WASHER (none) in CP-PC; the closed PO line
// 941001 and the open 941002; the closed CO line 941001 and the open 941002;
// the MO 941001 of CP-NUT with the completed step 941001 and the step 941002
// in process.
constexpr const char* COMPRESS_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (941001, 'CP-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (941001, 941001, 'CP-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (941001, 941001, 'CP-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, TODELIVERQTY,"
    " TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES (941001, 941001, 'CP-BOLT', 100, 0, 0, 0, 0, 0, 0),"
    " (941002, 941001, 'CP-NUT', 0, 0, 0, 0, 0, 0, 0), (941003, 941001, 'CP-WASHER', 0, 0, 0, 0, 0, 0, 0);"
    "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (941001, 'CP-ACME');"
    "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE, STATUSDATE, POHEADERSTATUS) VALUES"
    " (941001, 941001, 'CP-PO', '1995-01-01 00:00:00', '1995-01-01 00:00:00', 1);"
    "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, LINENUMBER, ITEMID, UOMID, TOTALQTY, RECEIVEDQTY,"
    " TORECEIVEQTY, POLINEITEMSTATUS) VALUES (941001, 941001, 1, 941001, 941001, 10, 10, 0, 2),"
    " (941002, 941001, 2, 941001, 941001, 10, 2, 8, 1);"
    "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (941001, 'CP-SHOP');"
    "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, STATUSDATE, COHEADERSTATUS) VALUES"
    " (941001, 941001, 'CP-CO', '1995-01-01 00:00:00', '1995-01-01 00:00:00', 1);"
    "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, DELIVEREDQTY,"
    " TODELIVERQTY, COLINEITEMSTATUS, MTO, REQUESTEDDATE) VALUES"
    " (941001, 941001, 941001, 941001, 1, 1, 1, 0, 2, 0, '1995-01-01 00:00:00'),"
    " (941002, 941001, 941001, 941001, 2, 9, 2, 7, 1, 0, '1995-01-01 00:00:00');"
    "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, MOSTATUS) VALUES"
    " (941001, 941002, 941001, 'CP-MO', 10, 5, 5);"
    "INSERT INTO M_MOSTEP (MOSTEPID, MOID, STEPNUMBER, MOCODE, TOPROCESSQTY, MOSTEPSTATUS) VALUES"
    " (941001, 941001, 1, 'CP-MO', 10, 6), (941002, 941001, 2, 'CP-MO', 10, 5);";

constexpr const char* COMPRESS_CLEAN_UP =
    "DELETE FROM M_TRANSACTION WHERE ITEMID BETWEEN 941001 AND 941999;"
    "DELETE FROM M_MOSTEP WHERE MOID = 941001; DELETE FROM M_MO WHERE MOID = 941001;"
    "DELETE FROM M_COLINEITEM WHERE COHEADERID = 941001; DELETE FROM M_COHEADER WHERE COHEADERID = 941001;"
    "DELETE FROM M_CUSTOMER WHERE CUSTOMERID = 941001;"
    "DELETE FROM M_POLINEITEM WHERE POHEADERID = 941001; DELETE FROM M_POHEADER WHERE POHEADERID = 941001;"
    "DELETE FROM M_SUPPLIER WHERE SUPPLIERID = 941001;"
    "DELETE FROM M_ITEM WHERE ITEMID BETWEEN 941001 AND 941999; DELETE FROM M_UOM WHERE UOMID = 941001;"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 941001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 941001;"
    "UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 57;";

constexpr int COMPRESS_NEGATIVE_QTY_PARAM = 57;

std::string CompressId(int prmID)
{
    return std::to_string(prmID);
}

// A realised transaction of the type and quantity; a link of 0 is none. A
// step's transaction names its MO too, as a posted one does.
std::string CompressTransaction(int prmID, int prmItem, int prmType, double prmQty, const char* prmDateP, int prmPOLine = 0,
                        int prmCOLine = 0, int prmMOStep = 0)
{
    const auto theLink = [](int prmLink) { return prmLink != 0 ? CompressId(prmLink) : std::string("NULL"); };
    return "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, POLINEITEMID, COLINEITEMID, MOSTEPID, MOID, QTY,"
           " TRANSACTIONTYPE, TRANSACTIONDATE, MULQTYUOM, INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY,"
           " TEMPALLOCATIONQTY, ORGFIRMALLOCQTY, PCTREQUIRED, ALTERNATEITEM, REFERENCE, CREATIONDATE) VALUES ("
           + CompressId(prmID) + ", " + CompressId(prmItem) + ", 941001, " + theLink(prmPOLine) + ", " + theLink(prmCOLine) + ", "
           + theLink(prmMOStep) + ", " + (prmMOStep != 0 ? "941001" : "NULL") + ", " + std::to_string(prmQty)
           + ", " + CompressId(prmType) + ", '" + prmDateP
           + "', 1, 0, 0, 0, 0, 0, 0, 0, 'CP', '1995-01-01 00:00:00');";
}

class CompressClientTest : public MaintenanceScenarioTest {
protected:
    CompressClientTest() : MaintenanceScenarioTest(COMPRESS_ROWS, COMPRESS_CLEAN_UP) {}

    void TearDown() override
    {
        Query(Database().IsPostgreSQL() ? "DROP TRIGGER IF EXISTS CP_HOLD_57 ON M_SYSPARAM;"
                                          " DROP FUNCTION IF EXISTS CP_HOLD_57();"
                                        : "DROP TRIGGER IF EXISTS CP_HOLD_57;");
        MaintenanceScenarioTest::TearDown();
        BRRefreshParameter(COMPRESS_NEGATIVE_QTY_PARAM, BR_PARAM_SYSTEM, "0");
    }

    // From now on the database refuses to set parameter 57 to anything but 0.
    void HoldNegativeQtyAtZero()
    {
        Query(Database().IsPostgreSQL()
                  ? "CREATE FUNCTION CP_HOLD_57() RETURNS trigger AS $$ BEGIN IF NEW.PARAMNUMBER = 57 AND"
                    " NEW.PARAMVALUE <> '0' THEN RAISE EXCEPTION 'CP parameter held'; END IF; RETURN NEW; END $$"
                    " LANGUAGE plpgsql; CREATE TRIGGER CP_HOLD_57 BEFORE UPDATE ON M_SYSPARAM FOR EACH ROW"
                    " EXECUTE FUNCTION CP_HOLD_57();"
                  : "CREATE TRIGGER CP_HOLD_57 BEFORE UPDATE ON M_SYSPARAM WHEN NEW.PARAMNUMBER = 57 AND"
                    " NEW.PARAMVALUE <> '0' BEGIN SELECT RAISE(ABORT, 'CP parameter held'); END;");
    }

    void SetNegativeQty(const char* prmValueP)
    {
        Query(std::string("UPDATE M_SYSPARAM SET PARAMVALUE = '") + prmValueP + "' WHERE PARAMNUMBER = 57;");
        BRRefreshParameter(COMPRESS_NEGATIVE_QTY_PARAM, BR_PARAM_SYSTEM, prmValueP);
    }

    std::string NegativeQty() { return Query("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = 57;"); }
};

// What the transactions stand for: the items' quantities and the orders'
// received, delivered and processed quantities.
constexpr const char* COMPRESS_QUANTITIES =
    "SELECT 'I', ITEMID, ONHANDQTY, TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY FROM M_ITEM WHERE ITEMID IN"
    " (941001, 941003) UNION ALL SELECT 'P', POLINEITEMID, RECEIVEDQTY, TORECEIVEQTY, 0, 0 FROM M_POLINEITEM"
    " WHERE POHEADERID = 941001 UNION ALL SELECT 'C', COLINEITEMID, DELIVEREDQTY, TODELIVERQTY, 0, 0 FROM"
    " M_COLINEITEM WHERE COHEADERID = 941001 ORDER BY 1, 2;";

// May 1995: the groups of the closed PO line (5, 7 and -2), of receipts
// without a line (3 and 3), of the completed step (2 and 3), of CP-WASHER's
// adjustments (-5 and -7, only possible for a moment with parameter 57 at
// 0), and CP-BOLT's adjustments that cancel (4 and -4); then what is not
// compressed: a single delivery of the closed CO line, deliveries of the open
// one, receipts of the open PO line, consumptions of the step in process, and
// a receipt of the closed PO line in July.
TEST_F(CompressClientTest, EachFinishedGroupBecomesOneTransactionOfItsSum)
{
    Query(CompressTransaction(941011, 941001, 2, 5, "1995-05-02 08:00:00", 941001)
          + CompressTransaction(941012, 941001, 2, 7, "1995-05-03 08:00:00", 941001)
          + CompressTransaction(941013, 941001, 2, -2, "1995-05-04 08:00:00", 941001)
          + CompressTransaction(941021, 941001, 2, 3, "1995-05-02 08:00:00")
          + CompressTransaction(941022, 941001, 2, 3, "1995-05-05 08:00:00")
          + CompressTransaction(941031, 941001, 6, 2, "1995-05-02 08:00:00", 0, 0, 941001)
          + CompressTransaction(941032, 941001, 6, 3, "1995-05-06 08:00:00", 0, 0, 941001)
          + CompressTransaction(941041, 941003, 0, -5, "1995-05-01 00:00:00")
          + CompressTransaction(941042, 941003, 0, -7, "1995-05-31 00:00:00")
          + CompressTransaction(941051, 941001, 0, 4, "1995-05-02 08:00:00")
          + CompressTransaction(941052, 941001, 0, -4, "1995-05-07 08:00:00")
          + CompressTransaction(941061, 941001, 4, 1, "1995-05-02 08:00:00", 0, 941001)
          + CompressTransaction(941071, 941001, 4, 1, "1995-05-02 08:00:00", 0, 941002)
          + CompressTransaction(941072, 941001, 4, 1, "1995-05-03 08:00:00", 0, 941002)
          + CompressTransaction(941073, 941001, 2, 1, "1995-05-02 08:00:00", 941002)
          + CompressTransaction(941074, 941001, 2, 1, "1995-05-03 08:00:00", 941002)
          + CompressTransaction(941081, 941001, 6, 1, "1995-05-02 08:00:00", 0, 0, 941002)
          + CompressTransaction(941082, 941001, 6, 1, "1995-05-03 08:00:00", 0, 0, 941002)
          + CompressTransaction(941091, 941001, 2, 1, "1995-07-01 08:00:00", 941001));
    SetNegativeQty("2");
    const std::string theQuantities = Numbers(COMPRESS_QUANTITIES);

    const MaintenanceClientRun theRun =
        Run(MAINTENANCE_COMPRESSION, WallClock(1995, 5, 1), WallClock(1995, 5, 31), BR_CONTEXT_IMPORT_TOOL);
    EXPECT_EQ(Outcome(theRun), "1 5/5") << theRun.error;
    EXPECT_EQ(Query("SELECT TRANSACTIONID FROM M_TRANSACTION WHERE TRANSACTIONID BETWEEN 941001 AND 941999"
                    " ORDER BY 1;"),
              "941061\n941071\n941072\n941073\n941074\n941081\n941082\n941091\n");
    // The new ones are dated the run's day, long after the range.
    EXPECT_EQ(Numbers("SELECT ITEMID, TRANSACTIONTYPE, QTY, POLINEITEMID, COLINEITEMID, MOSTEPID, REFERENCE FROM"
                      " M_TRANSACTION WHERE ITEMID BETWEEN 941001 AND 941003 AND TRANSACTIONID NOT BETWEEN 941001"
                      " AND 941999 AND TRANSACTIONDATE > '2020-01-01 00:00:00' ORDER BY 1, 2, 3;"),
              std::string("941001|2|6|||") + "|" + MAINTENANCE_COMPRESSED_REFERENCE + "\n" + "941001|2|10|941001||"
                  + "|" + MAINTENANCE_COMPRESSED_REFERENCE + "\n" + "941001|6|5|||941001|"
                  + MAINTENANCE_COMPRESSED_REFERENCE + "\n" + "941003|0|-12|||" + "|"
                  + MAINTENANCE_COMPRESSED_REFERENCE + "\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_TRANSACTION WHERE ITEMID BETWEEN 941001 AND 941003;"), "12\n");
    EXPECT_EQ(Numbers(COMPRESS_QUANTITIES), theQuantities);
    EXPECT_EQ(NegativeQty(), "2\n");
    EXPECT_EQ(theRun.strictDatesAfter, 1);
}

// A range from the zero date to beyond the last date a date holds takes
// every finished group, as the stored dates all lie between.
TEST_F(CompressClientTest, ARangeBeyondTheStoredDatesTakesEveryGroup)
{
    Query(CompressTransaction(941041, 941003, 0, -5, "1995-05-01 00:00:00")
          + CompressTransaction(941042, 941003, 0, -7, "2030-05-31 00:00:00"));
    const MaintenanceClientRun theRun = Run(MAINTENANCE_COMPRESSION, 0, WallClock(2100, 1, 1));
    EXPECT_EQ(Outcome(theRun), "1 1/1") << theRun.error;
    EXPECT_STREQ(theRun.error, "");
    EXPECT_EQ(Numbers("SELECT QTY FROM M_TRANSACTION WHERE ITEMID = 941003;"), "-12\n");
}

// A caller's count already at the largest int stays there: the run still
// compresses what it selects.
TEST_F(CompressClientTest, ACountAtItsLimitStaysThere)
{
    Query(CompressTransaction(941041, 941003, 0, -5, "1995-05-01 00:00:00")
          + CompressTransaction(941042, 941003, 0, -7, "1995-05-31 00:00:00"));
    const MaintenanceClientRun theRun = Run(MAINTENANCE_COMPRESSION, WallClock(1995, 5, 1), WallClock(1995, 5, 31),
                                            BR_CONTEXT_DEFAULT, 1, std::numeric_limits<int>::max());
    EXPECT_EQ(Outcome(theRun), "1 " + std::to_string(std::numeric_limits<int>::max()) + "/1") << theRun.error;
    EXPECT_EQ(Numbers("SELECT QTY FROM M_TRANSACTION WHERE ITEMID = 941003;"), "-12\n");
}

// June 1995: 105 items with two adjustments each, and one more item whose
// two receipts name an MO step, which a receipt may not (100003): its new
// receipt is refused. The groups compressed before the failure in a
// committed slice of 100 stay compressed; those after it stay as they were.
TEST_F(CompressClientTest, AFailedGroupKeepsTheSlicesCommittedBeforeIt)
{
    std::string theRows = "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
                          " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES";
    for (int theItem = 941101; theItem <= 941205; ++theItem)
        theRows += " (" + CompressId(theItem) + ", 941001, 'CP-" + CompressId(theItem) + "', 3, 0, 0, 0, 0, 0, 0),";
    theRows += " (941300, 941001, 'CP-941300', 2, 0, 0, 0, 0, 0, 0);";
    for (int theItem = 941101; theItem <= 941205; ++theItem)
        theRows += CompressTransaction(theItem * 2 - 941101, theItem, 0, 1, "1995-06-10 08:00:00")
                   + CompressTransaction(theItem * 2 - 941100, theItem, 0, 2, "1995-06-11 08:00:00");
    theRows += CompressTransaction(941501, 941300, 2, 1, "1995-06-10 08:00:00", 0, 0, 941001)
               + CompressTransaction(941502, 941300, 2, 1, "1995-06-11 08:00:00", 0, 0, 941001);
    Query(theRows);
    SetNegativeQty("1");

    const MaintenanceClientRun theRun =
        Run(MAINTENANCE_COMPRESSION, WallClock(1995, 6, 1), WallClock(1995, 6, 30), BR_CONTEXT_IMPORT_TOOL);
    EXPECT_EQ(theRun.result, 0);
    EXPECT_EQ(theRun.toProcess, 106);
    EXPECT_NE(std::string(theRun.error).find("[100003]"), std::string::npos) << theRun.error;
    // The groups come in the database's order; the failed one is counted.
    ASSERT_GE(theRun.processed, 1);
    const int theKept = (theRun.processed - 1) / 100 * 100;
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_TRANSACTION WHERE ITEMID BETWEEN 941101 AND 941205 AND QTY = 3;"),
              CompressId(theKept) + "\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_TRANSACTION WHERE ITEMID BETWEEN 941101 AND 941205 AND QTY < 3;"),
              CompressId((105 - theKept) * 2) + "\n");
    EXPECT_EQ(Query("SELECT TRANSACTIONID FROM M_TRANSACTION WHERE ITEMID = 941300 ORDER BY 1;"), "941501\n941502\n");
    EXPECT_EQ(Numbers("SELECT DISTINCT ONHANDQTY FROM M_ITEM WHERE ITEMID BETWEEN 941101 AND 941205;"), "3\n");
    EXPECT_EQ(NegativeQty(), "1\n");
    EXPECT_EQ(theRun.strictDatesAfter, 1);
}

// The run compresses, but the database refuses to put parameter 57 back:
// the run fails with the database's reason, as nothing else tells the
// caller that negative quantities now pass unnoticed.
TEST_F(CompressClientTest, AParameterThatCannotBePutBackFailsTheRun)
{
    Query(CompressTransaction(941041, 941003, 0, -5, "1995-05-01 00:00:00")
          + CompressTransaction(941042, 941003, 0, -7, "1995-05-31 00:00:00"));
    SetNegativeQty("2");
    HoldNegativeQtyAtZero();

    const MaintenanceClientRun theRun = Run(MAINTENANCE_COMPRESSION, WallClock(1995, 5, 1), WallClock(1995, 5, 31));
    EXPECT_EQ(Outcome(theRun), "0 1/1");
    EXPECT_NE(std::string(theRun.error).find("CP parameter held"), std::string::npos) << theRun.error;
    EXPECT_EQ(Numbers("SELECT QTY FROM M_TRANSACTION WHERE ITEMID = 941003;"), "-12\n");
    EXPECT_EQ(Numbers("SELECT ONHANDQTY FROM M_ITEM WHERE ITEMID = 941003;"), "0\n");
    EXPECT_EQ(NegativeQty(), "0\n");
}

} // namespace
