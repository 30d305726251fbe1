// Inventory transactions of every type through the exports, as the C client
// (client/TransactionClient.c) posts, changes and deletes them, on the
// program's database of the kind under test.
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "TransactionClient.h"
#include "orvane.h"

#include <array>
#include <ostream>
#include <string>

namespace {

// The item BOLT, 100 on hand, counted in PC; NUT, made by the MO 870001,
// whose step 870001 consumes BOLT; a purchase-order line and a customer-order
// line of BOLT, with the planned receipt and delivery they keep.
constexpr std::int32_t TC_UOM = 870001;
constexpr std::int32_t TC_BOLT = 870001;
constexpr std::int32_t TC_MO = 870001;
constexpr std::int32_t TC_STEP = 870001;
constexpr std::int32_t TC_PO_LINE = 870001;
constexpr std::int32_t TC_CO_LINE = 870001;
constexpr std::int32_t TC_TO_RECEIVE = 870001;
// Shares M_TRANSACTION with TC_TO_RECEIVE and so needs a number of its own, while the other
// constants repeat 870001 in different tables.
constexpr std::int32_t TC_TO_DELIVER = 870003;

// Parents come before the rows that name them. The figures agree from the start: each order line
// has 5 open, the item counts 5 to receive and 5 to deliver, and the stored transactions of types
// 1 and 3 carry 5 each.
constexpr const char* TC_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (870001, 'TC-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (870001, 870001, 'TC-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (870001, 870001, 'TC-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, TODELIVERQTY,"
    " TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES (870001, 870001, 'TC-BOLT', 100, 0, 0, 5, 5, 0, 0),"
    " (870002, 870001, 'TC-NUT', 0, 0, 0, 0, 0, 0, 0);"
    "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY) VALUES (870001, 870002, 870001,"
    " 'TC-MO', 10, 0);"
    "INSERT INTO M_MOSTEP (MOSTEPID, MOID, STEPNUMBER, MOCODE, TOPROCESSQTY) VALUES (870001, 870001, 1, 'TC-MO', 10);"
    "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (870001, 'TC-ACME');"
    "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE, STATUSDATE, POHEADERSTATUS) VALUES"
    " (870001, 870001, 'TC-PO', '2026-03-01 00:00:00', '2026-02-01 00:00:00', 0);"
    "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, LINENUMBER, ITEMID, UOMID, TOTALQTY, RECEIVEDQTY,"
    " TORECEIVEQTY) VALUES (870001, 870001, 1, 870001, 870001, 5, 0, 5);"
    "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (870001, 'TC-SHOP');"
    "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, STATUSDATE, COHEADERSTATUS) VALUES"
    " (870001, 870001, 'TC-ORDER', '2026-03-01 00:00:00', '2026-02-01 00:00:00', 0);"
    "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, DELIVEREDQTY,"
    " TODELIVERQTY, MTO, REQUESTEDDATE) VALUES (870001, 870001, 870001, 870001, 1, 5, 0, 5, 0,"
    " '2026-03-10 00:00:00');"
    "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, POLINEITEMID, COLINEITEMID, QTY, TRANSACTIONTYPE,"
    " TRANSACTIONDATE, MULQTYUOM, INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
    " ORGFIRMALLOCQTY, PCTREQUIRED, ALTERNATEITEM, CREATIONDATE) VALUES"
    " (870001, 870001, 870001, 870001, NULL, 5, 1, '2026-03-10 00:00:00', 1, 0, 0, 0, 0, 0, 0, 0,"
    " '2026-03-01 00:00:00'),"
    " (870003, 870001, 870001, NULL, 870001, 5, 3, '2026-03-10 00:00:00', 1, 0, 0, 0, 0, 0, 0, 0,"
    " '2026-03-01 00:00:00');";

// Runs from the rows that name others to the rows they name. Transactions go by item and not by
// ID, since those a test posts get IDs that are not known here.
constexpr const char* TC_CLEAN_UP =
    "DELETE FROM M_TRANSACTION WHERE ITEMID IN (870001, 870002); DELETE FROM M_MOSTEP WHERE MOSTEPID = 870001;"
    "DELETE FROM M_COLINEITEM WHERE COLINEITEMID = 870001; DELETE FROM M_POLINEITEM WHERE POLINEITEMID = 870001;"
    "DELETE FROM M_POHEADER WHERE POHEADERID = 870001; DELETE FROM M_SUPPLIER WHERE SUPPLIERID = 870001;"
    "DELETE FROM M_COHEADER WHERE COHEADERID = 870001; DELETE FROM M_CUSTOMER WHERE CUSTOMERID = 870001;"
    "DELETE FROM M_MO WHERE MOID = 870001; DELETE FROM M_ITEM WHERE ITEMID IN (870001, 870002);"
    "DELETE FROM M_UOM WHERE UOMID = 870001; DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 870001;"
    "DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 870001;";

// One transaction type with what the client may do with it. A case either has itsNewRefusal 0 and
// is posted by the test, or has a refusal number and then needs itsStoredID, as the later steps
// work on that row.
struct TypeCase {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* itsNameP;
    TransactionClientFields itsFields;
    // The refusal of a new one by a client, 0 when the client may post it.
    int itsNewRefusal;
    // The stored transaction of the type that the order line keeps, when
    // the client may not post one.
    std::int32_t itsStoredID;
    // The refusal expected when the transaction is deleted, 0 when the delete must go through.
    int itsDeleteRefusal;
};

// GoogleTest finds this by the argument's type and prints the name in its messages, where it would
// otherwise print the bytes of the struct.
void PrintTo(const TypeCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// Fills in what the cases have in common: BOLT, its unit, quantity 4, the date and the reference
// "TC". The quantity and the reference come back in the first line the test reads, so a change
// here must be made there too. ToConsume is the case that passes its own last two values, 100 and
// 0.
TransactionClientFields Fields(int prmType, std::int32_t prmMO, std::int32_t prmStep, std::int32_t prmPOLine,
                               std::int32_t prmCOLine, int prmPct = 0, int prmConsumptionType = -1)
{
    return {prmType, TC_BOLT, TC_UOM, 4, "04/03/2026 08:00:00", prmMO, prmStep, prmPOLine, prmCOLine, prmPct,
            prmConsumptionType, "TC"};
}

// Listed by type, 0 to 8. Types 1 and 3 belong to an order line and are refused as new ones, with
// 205005 and 205006, so they go on with a stored row. Types 2, 4, 6 and 8 can be posted but refuse
// their delete with 205037. The rest can be both posted and deleted.
const TypeCase theTypeCases[] = {
    {"Adjustment", Fields(0, 0, 0, 0, 0), 0, 0, 0},
    {"ToReceive", Fields(1, 0, 0, TC_PO_LINE, 0), 205005, TC_TO_RECEIVE, 0},
    {"Receipt", Fields(2, 0, 0, TC_PO_LINE, 0), 0, 0, 205037},
    {"ToDeliver", Fields(3, 0, 0, 0, TC_CO_LINE), 205006, TC_TO_DELIVER, 0},
    {"Delivery", Fields(4, 0, 0, 0, TC_CO_LINE), 0, 0, 205037},
    {"ToConsume", Fields(5, TC_MO, TC_STEP, 0, 0, 100, 0), 0, 0, 0},
    {"Consumption", Fields(6, TC_MO, TC_STEP, 0, 0), 0, 0, 205037},
    {"ToProduce", Fields(7, TC_MO, TC_STEP, 0, 0), 0, 0, 0},
    {"Production", Fields(8, TC_MO, TC_STEP, 0, 0), 0, 0, 205037},
};

// The fixture is built anew for each type, so every case starts from the same rows and none sees
// what another has posted.
class TransactionClientTest : public DatabaseTest, public ::testing::WithParamInterface<TypeCase> {
protected:
    void SetUp() override
    {
        // Set before the login is made and the rows are written, so the client's calls run with
        // the kind of database under test.
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        Database().RunClient(TC_ROWS);
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        Database().RunClient(TC_CLEAN_UP);
    }

    // Gives the client's line for one transaction, or the report when the read fails, so that the
    // comparison shows why.
    std::string Read(std::int32_t prmID)
    {
        std::array<char, 512> theText{};
        if (TransactionClientRead(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), Report(),
                                  ReportSize())
            != 0)
            return Report();
        return theText.data();
    }

    ApiClientLogin itsLogin{};
    // Shared by the calls of a test; each assertion prints it straight after the call it checks.
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

TEST_P(TransactionClientTest, EachTypeIsPostedChangedAndDeletedAsItsRulesAllow)
{
    const TypeCase& theCase = GetParam();
    // Holds the stored row's ID, or 0 in the cases that are posted, where the create call below
    // fills it in.
    std::int32_t theID = theCase.itsStoredID;
    if (theCase.itsNewRefusal != 0) {
        // A failure here does not end the test, because the steps that follow use the stored row
        // and not the refused one.
        EXPECT_EQ(TransactionClientRefused(&itsLogin, &theCase.itsFields, theCase.itsNewRefusal, Report(),
                                           ReportSize()),
                  0)
            << Report();
    } else {
        // Ends the test on failure, as there would be no ID to change or delete.
        ASSERT_EQ(TransactionClientCreate(&itsLogin, &theCase.itsFields, &theID, Report(), ReportSize()), 0)
            << Report();
        // An adjustment, for example, reads "0|4|TC|870001|1".
        EXPECT_EQ(Read(theID), std::to_string(theCase.itsFields.type) + "|4|TC|870001|1\n");
    }
    // A realized one is posted again only with a new reference.
    ASSERT_EQ(TransactionClientChange(&itsLogin, theID, 3, "TC-CHANGED", Report(), ReportSize()), 0) << Report();
    // Both paths meet here: a posted transaction goes from 4 to 3 and a stored one from 5 to 3, so
    // the same line is expected but for the type.
    EXPECT_EQ(Read(theID), std::to_string(theCase.itsFields.type) + "|3|TC-CHANGED|870001|1\n");
    // The client's 0 means that the outcome was the one asked for, so an expected refusal counts
    // as success too.
    EXPECT_EQ(TransactionClientDestroy(&itsLogin, theID, theCase.itsDeleteRefusal, Report(), ReportSize()), 0)
        << Report();
}

// Names each test after its type instead of its index, so a single type can be chosen with a
// filter.
INSTANTIATE_TEST_SUITE_P(Types, TransactionClientTest, ::testing::ValuesIn(theTypeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

} // namespace
