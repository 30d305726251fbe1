// A BOM line, an alternate item, a block's operation row and a block setup saved on their own by the C client
// (client/BOMLineClient.c): the save validates the row and writes none.
#include "ApiTestSession.h"
#include "BOMLineClient.h"
#include "DatabaseFixture.h"
#include "orvane.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Saves single rows of a routing or bill of material through the C client and checks both the
// answer and that the tables stay empty. SetUp stores the units, items and setup that the rows
// refer to, the test runs a table of cases through BOMLineClientSave, and TearDown removes
// everything under the fixture's IDs. The row counts at the end matter as much as the answers,
// because an accepted save must leave no row either.
class BOMLineClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        // Parents go in before the rows that refer to them: class, system, unit, item. The two
        // items differ in ITEMTYPE, 1 for 900451 and 0 for 900452, and only one setup is stored,
        // so SetupID=900452 refers to nothing.
        Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (900451, 'BLCLIENT-COUNT');"
             "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (900451, 900451, 'BLCLIENT', 1);"
             "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (900451, 900451, 'BLCLIENT-PC', 1);"
             "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (900451, 900451, 'BLCLIENT-ITEM', 1),"
             " (900452, 900451, 'BLCLIENT-MADE', 0);"
             "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE) VALUES (900451, 'BLCLIENT-CLASS');"
             "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE) VALUES (900451, 900451, 'BLCLIENT-SETUP')");
    }

    void TearDown() override
    {
        // The type set in SetUp outlasts the fixture, so it is put back for the tests that follow.
        BRSetDBMSType(BR_DBMS_ODBC);
        // Deletes children before their parents. The first four deletes find nothing when the test
        // passes; they clear rows that a wrongly writing save would leave, which could otherwise
        // block the later deletes or spoil the next run.
        Rows("DELETE FROM M_BOMALTITEM WHERE ITEMID BETWEEN 900451 AND 900452;"
             " DELETE FROM M_BOMITEM WHERE ITEMID = 900451; DELETE FROM M_OPRBLKOPR WHERE OPERATIONID = 900451;"
             " DELETE FROM M_OPRBLKSETUP WHERE SETUPID = 900451; DELETE FROM M_SETUP WHERE SETUPID = 900451;"
             " DELETE FROM M_SETUPCLASS WHERE SETUPCLASSID = 900451;"
             " DELETE FROM M_ITEM WHERE ITEMID BETWEEN 900451 AND 900452; DELETE FROM M_UOM WHERE UOMID = 900451;"
             " DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 900451; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 900451");
    }

    // Adds the closing semicolon, so callers leave it off their last statement.
    std::string Rows(const std::string& prmSQL) { return Database().RunClient(prmSQL + ";"); }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
};

struct BOMLineClientSaveCase {
    const char* itsTypeP;
    std::vector<const char*> itsFields;
    // What the library's save is expected to answer, apart from the client's own return value.
    int itsResult;
    const char* itsMessageP; // "" when saved
};

TEST_F(BOMLineClientTest, ASaveOfARowOnItsOwnValidatesItAndWritesNothing)
{
    // Most refusals sit beside an accepted row that differs in little: Qty=0 against Qty=2, or an
    // end date of 04/01/2027 before a start of 05/01/2027. A setup without a row and no setup at
    // all give the same message.
    const std::vector<BOMLineClientSaveCase> theSaves = {
        {"BOMItem", {"ItemID=900451", "UOMID=900451", "Qty=2", "PctRequired=100"}, BR_OK, ""},
        {"BOMItem", {"ItemID=900451", "UOMID=900451", "Qty=0", "PctRequired=100"}, BR_FAILED, "[207020]"},
        {"OprBlkOpr", {"OperationID=900451"}, BR_OK, ""},
        {"OprBlkOpr", {"OperationID=900451", "UseOprRejects=0", "RejectMultiplier=0"}, BR_FAILED, "[207034]"},
        {"OprBlkSetup", {"SetupID=900451"}, BR_OK, ""},
        {"OprBlkSetup", {"SetupID=900452"}, BR_FAILED, "[223004]"},
        {"OprBlkSetup", {}, BR_FAILED, "[223004]"},
        {"BOMAltItem", {"ItemID=900451", "UOMID=900451", "Qty=3"}, BR_OK, ""},
        {"BOMAltItem", {"ItemID=900451", "UOMID=900451", "Qty=3", "EffecStartDate=05/01/2027 00:00:00",
                        "EffecEndDate=04/01/2027 00:00:00"},
         BR_FAILED, "[207019]"},
        {"BOMAltItem", {"ItemID=900452", "UOMID=900451", "Qty=3"}, BR_FAILED, "[238004]"},
    };
    for (const BOMLineClientSaveCase& theSave : theSaves) {
        // Result and error text are new for each case, so an earlier refusal can't pass for this
        // one's.
        int theResult = -1;
        std::array<char, 1024> theError{};
        // A nonzero return means the client could not carry out the scenario, so theResult would
        // say nothing and the test stops. The case without fields passes a count of 0, and its
        // data pointer may then be null.
        ASSERT_EQ(BOMLineClientSave(&itsLogin, theSave.itsTypeP, theSave.itsFields.data(),
                                    static_cast<int>(theSave.itsFields.size()), &theResult, theError.data(),
                                    static_cast<int>(theError.size()), itsReport.data(),
                                    static_cast<int>(itsReport.size())),
                  0)
            << itsReport.data();
        EXPECT_EQ(theResult, theSave.itsResult) << theSave.itsTypeP << ": " << theError.data();
        if (theSave.itsResult != BR_OK) {
            // Looks for the bracketed number anywhere in the text, so the wording around it may
            // change.
            EXPECT_NE(std::string(theError.data()).find(theSave.itsMessageP), std::string::npos) << theError.data();
        }
    }
    // Counted after all cases, so one row written by any of them, accepted or refused, shows here.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_BOMITEM WHERE ITEMID = 900451"), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_OPRBLKOPR WHERE OPERATIONID = 900451"), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_OPRBLKSETUP WHERE SETUPID = 900451"), "0\n");
    // Covers both items, as the alternate item cases use 900451 and 900452.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_BOMALTITEM WHERE ITEMID BETWEEN 900451 AND 900452"), "0\n");
}

} // namespace
