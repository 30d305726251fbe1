// When the supply planned for a customer-order line will be there, as the C
// client (client/PlannedEndDateClient.c) asks for it: MOs and PO lines
// pegged to the line's to-deliver transaction firmly and temporarily (the
// pegs made through the allocation types), the MO made for the line, and
// realised supply that an allocation still ties to a line. The test build
// of the library names in the environment how often it built its selects,
// and raises the database errors a test names there.
#include "AllocationClient.h"
#include "ApiTestSession.h"
#include "PlannedEndDateClient.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Lines: L1 supplied by MO1 (firm) and MO2 (temporary); L2 made to order by
// MO3, and PO line 1 pegged firmly; L3 made to order by the closed MO4, and
// PO line 2 pegged temporarily; L4 without anything; L5 tied only to a
// realised production of MO5 and a receipt of PO line 3; L6 made to order by
// MO6 alone; L7 supplied by MO2 (temporary) alone. Transactions: 953101 + n the to-deliver of line n, 953111 and
// 953112 MO1's and MO2's to-produce, 953121 and 953122 the to-receive of PO
// lines 1 and 2, 953131 the production of MO5 and 953132 the receipt of PO
// line 3.
constexpr std::int32_t LINE_1 = 953001;
constexpr std::int32_t LINE_2 = 953002;
constexpr std::int32_t LINE_3 = 953003;
constexpr std::int32_t LINE_4 = 953004;
constexpr std::int32_t LINE_5 = 953005;
constexpr std::int32_t LINE_6 = 953006;
constexpr std::int32_t LINE_7 = 953007;
constexpr std::int32_t PO_LINE_1 = 953001;

// A transaction of 10 of the type, owned by the rows the columns name (a
// line; an MO and its step).
std::string PlannedEndTransaction(int prmID, const char* prmOwnerColumnsP, const std::string& prmOwners, int prmType)
{
    return "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, " + std::string(prmOwnerColumnsP)
           + ", QTY, MULQTYUOM, ORGFIRMALLOCQTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY,"
             " TEMPALLOCATIONQTY, TRANSACTIONDATE, PCTREQUIRED, TRANSACTIONTYPE, USERINFO, CREATIONDATE,"
             " MODIFICATIONDATE, ALTERNATEITEM, LINKEDSUBASSEMBLY) VALUES ("
           + std::to_string(prmID) + ", 953001, 953001, " + prmOwners
           + ", 10, 1, 0, 0, 0, 0, 0, '2026-06-01 00:00:00', 0, " + std::to_string(prmType)
           + ", 'tester', '2026-05-01 00:00:00', '2026-05-01 00:00:00', 0, 0);";
}

std::string PlannedEndMO(int prmID, const char* prmEndP, int prmStatus)
{
    const std::string theID = std::to_string(prmID);
    return "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOTALQTY, MOSTATUS, SCHSTARTDATE, SCHENDDATE) VALUES (" + theID
           + ", 953001, 953001, 'PE-MO" + theID + "', 10, " + std::to_string(prmStatus)
           + ", '2026-06-01 08:00:00', '" + prmEndP + "');";
}

// The MO's one step, which its transactions name.
std::string PlannedEndMOStep(int prmMO)
{
    const std::string theID = std::to_string(prmMO);
    return "INSERT INTO M_MOSTEP (MOSTEPID, MOID, MULTIPLIER, MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY, PROCESSEDQTY,"
           " REJECTEDQTY, FORECASTEDREJECT, MOSTEPSTATUS, STEPNUMBER, MOCODE, SPECIFICOPR, GROUPSEQNUMBER,"
           " INPROCESSBATCHQTY) VALUES ("
           + theID + ", " + theID + ", 1, 0, 10, 10, 0, 0, 0, 0, 10, 'PE-MO" + theID + "', 0, 0, 0);";
}

std::string PlannedEndCOLine(int prmID, const char* prmMOP)
{
    const std::string theID = std::to_string(prmID);
    return "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, DELIVEREDQTY,"
           " TODELIVERQTY, REQUESTEDDATE, MTO, MOID) VALUES ("
           + theID + ", 953001, 953001, 953001, " + std::to_string(prmID - 953000) + ", 10, 0, 10,"
           " '2026-06-30 00:00:00', " + (prmMOP != nullptr ? "1, " : "0, ") + (prmMOP != nullptr ? prmMOP : "NULL")
           + ");";
}

std::string PlannedEndPOLine(int prmID, const char* prmConfirmedP)
{
    const std::string theID = std::to_string(prmID);
    return "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, RECEIVEDQTY,"
           " TORECEIVEQTY, REQUESTEDDATE, CONFIRMEDDATE) VALUES ("
           + theID + ", 953001, 953001, 953001, " + std::to_string(prmID - 953000)
           + ", 10, 0, 10, '2026-06-01 00:00:00', '" + prmConfirmedP + "');";
}

std::string PlannedEndRows()
{
    std::string theRows =
        "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (953001, 'PE-COUNT');"
        "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (953001, 953001, 'PE-UNITS', 1);"
        "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (953001, 953001, 'PE-PC', 1);"
        "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, TODELIVERQTY,"
        " TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES (953001, 953001, 'PE-VALVE', 0, 0, 0, 50, 30, 0, 20);"
        "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (953001, 'PE-SHOP');"
        "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, COHEADERSTATUS) VALUES (953001,"
        " 953001, 'PE-CO', '2026-06-30 00:00:00', 0);"
        "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (953001, 'PE-SUPPLIER');"
        "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, POHEADERSTATUS) VALUES (953001, 953001, 'PE-PO', 0);";
    theRows += PlannedEndMO(953001, "2026-06-12 16:00:00", 2) + PlannedEndMO(953002, "2026-06-10 16:00:00", 2)
               + PlannedEndMO(953003, "2026-06-05 16:00:00", 2) + PlannedEndMO(953004, "2026-07-01 16:00:00", 9)
               + PlannedEndMO(953005, "2026-08-01 16:00:00", 2) + PlannedEndMO(953006, "2026-06-15 12:00:00", 2);
    theRows += PlannedEndMOStep(953001) + PlannedEndMOStep(953002) + PlannedEndMOStep(953005);
    theRows += PlannedEndPOLine(953001, "2026-06-08 10:00:00") + PlannedEndPOLine(953002, "2026-06-20 10:00:00")
               + PlannedEndPOLine(953003, "2026-08-02 10:00:00");
    theRows += PlannedEndCOLine(LINE_1, nullptr) + PlannedEndCOLine(LINE_2, "953003")
               + PlannedEndCOLine(LINE_3, "953004") + PlannedEndCOLine(LINE_4, nullptr)
               + PlannedEndCOLine(LINE_5, nullptr) + PlannedEndCOLine(LINE_6, "953006")
               + PlannedEndCOLine(LINE_7, nullptr);
    for (int theLine = 1; theLine <= 7; ++theLine)
        theRows += PlannedEndTransaction(953100 + theLine, "COLINEITEMID", std::to_string(953000 + theLine), 3);
    theRows += PlannedEndTransaction(953111, "MOID, MOSTEPID", "953001, 953001", 7)
               + PlannedEndTransaction(953112, "MOID, MOSTEPID", "953002, 953002", 7)
               + PlannedEndTransaction(953121, "POLINEITEMID", "953001", 1)
               + PlannedEndTransaction(953122, "POLINEITEMID", "953002", 1)
               + PlannedEndTransaction(953131, "MOID, MOSTEPID", "953005, 953005", 8)
               + PlannedEndTransaction(953132, "POLINEITEMID", "953003", 2);
    // Realised supply cannot be pegged through the allocation types: the
    // rows stand for pegs that outlived their planned transaction.
    theRows += "INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, QTY) VALUES"
               " (953001, 953131, 953105, 0, 5);"
               "INSERT INTO M_TEMPALLOCATION (TEMPALLOCID, PRODUCTIONID, CONSUMPTIONID, TEMPALLOCTYPE, QTY) VALUES"
               " (953001, 953132, 953105, 0, 5);";
    return theRows;
}

const std::string PLANNED_END_ROWS = PlannedEndRows();

constexpr const char* PLANNED_END_CLEAN_UP =
    "DELETE FROM M_FIRMALLOCATION WHERE PRODUCTIONID IN"
    " (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE ITEMID = 953001);"
    "DELETE FROM M_TEMPALLOCATION WHERE PRODUCTIONID IN"
    " (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE ITEMID = 953001);"
    "DELETE FROM M_TRANSACTION WHERE ITEMID = 953001;"
    "DELETE FROM M_MOSTEP WHERE MOID IN (SELECT MOID FROM M_MO WHERE ITEMID = 953001);"
    "DELETE FROM M_COLINEITEM WHERE COHEADERID = 953001; DELETE FROM M_COHEADER WHERE COHEADERID = 953001;"
    "DELETE FROM M_POLINEITEM WHERE POHEADERID = 953001; DELETE FROM M_POHEADER WHERE POHEADERID = 953001;"
    "DELETE FROM M_MO WHERE ITEMID = 953001; DELETE FROM M_CUSTOMER WHERE CUSTOMERID = 953001;"
    "DELETE FROM M_SUPPLIER WHERE SUPPLIERID = 953001; DELETE FROM M_ITEM WHERE ITEMID = 953001;"
    "DELETE FROM M_UOM WHERE UOMID = 953001; DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 953001;"
    "DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 953001;";

const AllocationClientKind FIRM{"FirmAllocation", "FirmAllocType"};
const AllocationClientKind TEMPORARY{"TempAllocation", "TempAllocType"};

class PlannedEndDateClientTest : public ClientScenarioTest {
protected:
    PlannedEndDateClientTest() : ClientScenarioTest(PLANNED_END_ROWS.c_str(), PLANNED_END_CLEAN_UP) {}

    void SetUp() override
    {
        ClientScenarioTest::SetUp();
        Peg(FIRM, 953111, 953101);
        Peg(TEMPORARY, 953112, 953101);
        Peg(FIRM, 953121, 953102);
        Peg(TEMPORARY, 953122, 953103);
        Peg(TEMPORARY, 953112, 953107);
    }

    void Peg(const AllocationClientKind& prmKind, std::int32_t prmSupply, std::int32_t prmDemand)
    {
        const ApiClientLogin theLogin = Login();
        const AllocationClientPeg thePeg{prmSupply, prmDemand, 0, 5};
        std::int32_t theID = 0;
        ASSERT_EQ(AllocationClientCreate(&theLogin, &prmKind, &thePeg, &theID, Report(), ReportSize()), 0)
            << Report();
    }

    // The client's answers, with the error text of each call when asked
    // for; its report when a step failed.
    std::string Ask(const std::vector<std::int32_t>& prmLines, bool prmReasons = false)
    {
        const ApiClientLogin theLogin = Login();
        std::array<char, 2048> theText{};
        if (PlannedEndDateClientAsk(&theLogin, prmLines.data(), static_cast<int>(prmLines.size()), prmReasons ? 1 : 0,
                                    theText.data(), static_cast<int>(theText.size()), Report(), ReportSize())
            != 0)
            return Report();
        return theText.data();
    }

    // How often the library has built its selects so far.
    static int Builds()
    {
        const char* theCountP = std::getenv("ORVANE_TEST_PLANNED_END_BUILDS");
        return theCountP != nullptr ? std::atoi(theCountP) : 0;
    }
};

TEST_F(PlannedEndDateClientTest, EachLineGetsTheLatestOfItsPeggedSupplyAndItsOwnMO)
{
    EXPECT_EQ(Ask({LINE_1, LINE_2, LINE_3, LINE_4, LINE_5, LINE_6, LINE_7, INV_ID}),
              "953001|2026-06-12 16:00:00\n"  // the firm MO1 after the temporary MO2
              "953002|2026-06-08 10:00:00\n"  // the firm PO line after the line's own MO
              "953003|2026-06-20 10:00:00\n"  // the temporary PO line; the closed own MO does not count
              "953004|0\n"                    // nothing planned
              "953005|0\n"                    // realised production and receipt do not count
              "953006|2026-06-15 12:00:00\n"  // the own MO alone
              "953007|2026-06-10 16:00:00\n"  // the temporary MO2 alone
              "-1|0\n");
}

// Asked inside a client's transaction, the planned end date does not commit
// the client's work: the MO that the transaction confirmed is as it was
// after the roll-back.
TEST_F(PlannedEndDateClientTest, AClientsOpenTransactionIsNotCommittedByTheQuestion)
{
    constexpr std::int32_t THE_FIRM_MO = 953001;
    const std::string theStatusSQL = "SELECT MOSTATUS FROM M_MO WHERE MOID = " + std::to_string(THE_FIRM_MO) + ";";
    const std::string theStatusBefore = Query(theStatusSQL);
    ASSERT_NE(Numbers(theStatusSQL), "0\n");
    const ApiClientLogin theLogin = Login();
    std::array<char, 256> theText{};
    ASSERT_EQ(PlannedEndDateClientInTransaction(&theLogin, THE_FIRM_MO, LINE_1, theText.data(),
                                                static_cast<int>(theText.size()), Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(std::string(theText.data()), "953001|2026-06-12 16:00:00\n");
    EXPECT_EQ(Query(theStatusSQL), theStatusBefore);
}

// The selects are built once for the session and run again with each line:
// each answer is still the line's own.
TEST_F(PlannedEndDateClientTest, ManyLinesOfOneSessionShareOneBuildOfTheSelects)
{
    const int theBuildsBefore = Builds();
    EXPECT_EQ(Ask({LINE_1, LINE_4, LINE_1, LINE_3, LINE_2, LINE_4}),
              "953001|2026-06-12 16:00:00\n953004|0\n953001|2026-06-12 16:00:00\n"
              "953003|2026-06-20 10:00:00\n953002|2026-06-08 10:00:00\n953004|0\n");
    EXPECT_EQ(Builds(), theBuildsBefore + 1);
}

// A closed session takes its selects with it: the next session, which may
// be given the closed one's address, builds its own and reads the data as
// they are now.
TEST_F(PlannedEndDateClientTest, ALaterSessionAnswersWithSelectsOfItsOwn)
{
    const int theBuildsBefore = Builds();
    EXPECT_EQ(Ask({LINE_2}), "953002|2026-06-08 10:00:00\n");
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(ApiClientSaveStored(&theLogin, "POLineItem", PO_LINE_1, "ConfirmedDate=09/06/2026 11:00:00", 0, Report(),
                                  ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Ask({LINE_2}), "953002|2026-06-09 11:00:00\n");
    EXPECT_EQ(Builds(), theBuildsBefore + 2);
}

// Naming another session builds the selects on it; CloseConnection lets the
// named session's selects go; naming the first again builds on it again.
TEST_F(PlannedEndDateClientTest, TheSelectsFollowTheNamedSession)
{
    const int theBuildsBefore = Builds();
    const ApiClientLogin theLogin = Login();
    std::array<char, 512> theText{};
    ASSERT_EQ(PlannedEndDateClientSwitch(&theLogin, LINE_1, theText.data(), static_cast<int>(theText.size()),
                                         Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(std::string(theText.data()), "953001|2026-06-12 16:00:00\n953001|2026-06-12 16:00:00\n"
                                           "953001|2026-06-12 16:00:00\n953001|2026-06-12 16:00:00\n");
    EXPECT_EQ(Builds(), theBuildsBefore + 4);
}

// The database errors raised before the selects run, the builds they cause
// and the answers of the line asked twice in one session.
struct PlannedEndFailureCase {
    const char* itsName;
    const char* itsFailures;
    int itsBuilds;
    bool itsFirstAnswered;
};

void PrintTo(const PlannedEndFailureCase& prmCase, std::ostream* prmStreamP) { *prmStreamP << prmCase.itsName; }

// The code on which the selects are built again once; a second refusal in
// the same call, or any other code, is a failure with its reason, and the
// session answers the next call.
const PlannedEndFailureCase PLANNED_END_FAILURES[] = {
    {"RebuiltOnce", "-710", 2, true},
    {"RefusedAfterTheRebuild", "-710,-710", 2, false},
    {"OtherError", "1", 1, false},
};

class PlannedEndDateFailureTest : public PlannedEndDateClientTest,
                                  public ::testing::WithParamInterface<PlannedEndFailureCase> {};

TEST_P(PlannedEndDateFailureTest, ADatabaseErrorGivesZeroWithItsReason)
{
    const PlannedEndFailureCase& theCase = GetParam();
    const int theBuildsBefore = Builds();
    const std::string theDate = "953002|2026-06-08 10:00:00|\n";
    const std::string theRefusal = "953002|0|The test build refuses the planned end date's selects.\n";
    {
        const ScopedEnvironment theFailures("ORVANE_TEST_PLANNED_END_FAILURES", theCase.itsFailures);
        EXPECT_EQ(Ask({LINE_2, LINE_2}, true), (theCase.itsFirstAnswered ? theDate : theRefusal) + theDate);
    }
    EXPECT_EQ(Builds(), theBuildsBefore + theCase.itsBuilds);
}

INSTANTIATE_TEST_SUITE_P(DatabaseErrors, PlannedEndDateFailureTest, ::testing::ValuesIn(PLANNED_END_FAILURES),
                         [](const ::testing::TestParamInfo<PlannedEndFailureCase>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

TEST_F(PlannedEndDateClientTest, WithoutANamedSessionTheAnswerIsZeroWithTheReason)
{
    std::array<char, 512> theText{};
    ASSERT_EQ(PlannedEndDateClientWithoutSession(LINE_1, theText.data(), static_cast<int>(theText.size()), Report(),
                                                 ReportSize()),
              0)
        << Report();
    EXPECT_EQ(std::string(theText.data()),
              "No open session is named for the plain functions: name one with UseAPIDBSession.");
}

} // namespace
