// What a session has done in its open client transaction is seen by the
// library's own checks and look-ups before its rows are written, through a C
// client (client/OpenTransactionClient.c); and two client processes that save
// one new code at the same moment leave one row of it.
#include "ApiTestSession.h"
#include "OpenTransactionClient.h"
#include "RefusingTrigger.h"
#include "TestSubprocess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Units of weight, and PC and M of another class; an item STORED in KG with
// the further units PC and M; an item
// that alone names the unit GONE; the classes OLDNAME and OTHER. Codes begin with "OT-".
constexpr std::int32_t STORED_ITEM = 870100;
constexpr std::int32_t TX_PIECE = 870002;
constexpr std::int32_t TX_METRE = 870003;

constexpr const char* TX_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (870001, 'OT-WEIGHT'), (870002, 'OT-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (870001, 870001, 'OT-METRIC', 1),"
    " (870002, 870002, 'OT-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (870001, 870001, 'OT-KG', 1),"
    " (870002, 870002, 'OT-PC', 1), (870003, 870002, 'OT-M', 1), (870004, 870001, 'OT-SPARE', 1),"
    " (870005, 870001, 'OT-GONE', 1);"
    "INSERT INTO M_ITEM (ITEMID, CODE, UOMID, ITEMTYPE, ONHANDQTY) VALUES (870100, 'OT-STORED', 870001, 0, 0),"
    " (870101, 'OT-ONLY-GONE', 870005, 0, 0);"
    "INSERT INTO M_ITEMUOM (ITEMID, UOMID, MULTIPLIER) VALUES (870100, 870002, 1), (870100, 870003, 2);"
    "INSERT INTO M_ITEMCLASS (ITEMCLASSID, CODE) VALUES (870001, 'OT-OLDNAME'), (870002, 'OT-OTHER');";

constexpr const char* TX_CLEAN_UP =
    "DELETE FROM M_ITEMUOM WHERE ITEMID IN (SELECT ITEMID FROM M_ITEM WHERE CODE LIKE 'OT-%');"
    "DELETE FROM M_ITEM WHERE CODE LIKE 'OT-%'; DELETE FROM M_ITEMCLASS WHERE CODE LIKE 'OT-%';"
    "DELETE FROM M_UOM WHERE CODE LIKE 'OT-%'; DELETE FROM M_UOMSYSTEM WHERE CODE LIKE 'OT-%';"
    "DELETE FROM M_UOMCLASS WHERE CODE LIKE 'OT-%'; DELETE FROM M_RESOURCE WHERE CODE LIKE 'OT-%';";

class OpenTransactionTest : public ClientScenarioTest {
protected:
    OpenTransactionTest() : ClientScenarioTest(TX_ROWS, TX_CLEAN_UP) {}
};

TEST_F(OpenTransactionTest, SecondNewObjectWithOneCodeIsRefused)
{
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(OpenTransactionClientDuplicateCode(&theLogin, "OT-TWICE", Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Query("SELECT DESCRIPTION FROM M_ITEMCLASS WHERE CODE = 'OT-TWICE';"), "First\n");
}

// The refused save puts the object back as the earlier save left it: that
// change is written at the commit.
TEST_F(OpenTransactionTest, RefusedSaveKeepsTheObjectsEarlierChange)
{
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(OpenTransactionClientRefusedSaveAfterAChange(&theLogin, "OT-STORED", "Changed first", Report(),
                                                           ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query("SELECT DESCRIPTION FROM M_ITEM WHERE CODE = 'OT-STORED' AND MAXIMUMLOT = 0;"), "Changed first\n");
}

TEST_F(OpenTransactionTest, ReferenceMadeInTheTransactionIsFoundByCodeAndThroughItsFields)
{
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(OpenTransactionClientReferenceByCode(&theLogin, "OT-FRESH", "Made in the transaction", "OT-REFERRING",
                                                   "OT-KG", Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query("SELECT c.CODE FROM M_ITEM i JOIN M_ITEMCLASS c ON c.ITEMCLASSID = i.ITEMCLASSID"
                    " WHERE i.CODE = 'OT-REFERRING';"),
              "OT-FRESH\n");
}

TEST_F(OpenTransactionTest, DeleteIsRefusedWhileANewObjectRefersToIt)
{
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(OpenTransactionClientDeleteOfReferencedUnit(&theLogin, "OT-NEW", "OT-SPARE", Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Query("SELECT u.CODE FROM M_ITEM i JOIN M_UOM u ON u.UOMID = i.UOMID WHERE i.CODE = 'OT-NEW';"),
              "OT-SPARE\n");
}

TEST_F(OpenTransactionTest, ReferenceDeletedInTheTransactionNoLongerBlocksADelete)
{
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(OpenTransactionClientDeleteAfterItsReference(&theLogin, "OT-ONLY-GONE", "OT-GONE", Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_UOM WHERE CODE = 'OT-GONE';"), "0\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_ITEM WHERE CODE = 'OT-ONLY-GONE';"), "0\n");
}

TEST_F(OpenTransactionTest, RowsOfASetBasedDeleteAreGoneFromWalksOfTheSameTransaction)
{
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(OpenTransactionClientSetBasedDelete(&theLogin, STORED_ITEM, TX_PIECE, TX_METRE, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Query("SELECT UOMID FROM M_ITEMUOM WHERE ITEMID = 870100;"), std::to_string(TX_METRE) + "\n");
}

TEST_F(OpenTransactionTest, ObjectRenamedInMemoryIsFoundByItsNewCodeOnly)
{
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(OpenTransactionClientRename(&theLogin, "OT-OLDNAME", "OT-NEWNAME", Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Query("SELECT CODE FROM M_ITEMCLASS WHERE ITEMCLASSID = 870001;"), "OT-NEWNAME\n");
}

// The database's own refusal of one inserted and one updated row at the
// commit names the label of the save that brought it.
TEST_F(OpenTransactionTest, AFailedCommitNamesTheLabelOfTheRefusedRow)
{
    const RefusingTrigger theInsert(Database(), "OT_REFUSED_INSERT", "INSERT", "M_ITEMCLASS",
                                    "NEW.CODE = 'OT-REFUSED'");
    const RefusingTrigger theUpdate(Database(), "OT_REFUSED_UPDATE", "UPDATE", "M_ITEMCLASS",
                                    "NEW.DESCRIPTION = 'Refused'");
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(OpenTransactionClientRefusedRowLabels(&theLogin, "OT-REFUSED", "OT-OTHER", "Refused", Report(),
                                                    ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query("SELECT CODE || '|' || COALESCE(DESCRIPTION, '') FROM M_ITEMCLASS WHERE CODE LIKE 'OT-%'"
                    " ORDER BY 1;"),
              "OT-OLDNAME|\nOT-OTHER|\nOT-REFUSED5|Labelled\n");
}

// Each session stamps its rows with the date of its own transaction: the
// first commit leaves the second session's date as it was.
TEST_F(OpenTransactionTest, TwoSessionsOfOneProcessEachCommitTheirTransaction)
{
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(OpenTransactionClientTwoSessions(&theLogin, "OT-OLDNAME", "OT-OTHER", Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Query("SELECT CODE, DESCRIPTION FROM M_ITEMCLASS WHERE ITEMCLASSID IN (870001, 870002)"
                    " AND MODIFICATIONDATE IS NOT NULL ORDER BY CODE;"),
              "OT-OLDNAME|First session\nOT-OTHER|Second session\n");
}

// Both clients wait in their read; one write to each releases them together.
// The loser waits for the winner's commit and then finds its row, or gives up
// after the lock time-out with the lock message.
class CodeRaceTest : public OpenTransactionTest {
protected:
    static constexpr int ROUNDS = 20;

    // Two clients (CodeRaceClient.c with the arguments) save a new object
    // under the code of each round, "<prefix><round>": one stores it.
    void Race(const std::vector<std::string>& prmArguments, const std::string& prmPrefix)
    {
        std::array<std::unique_ptr<TestSubprocess>, 2> theClients;
        for (std::unique_ptr<TestSubprocess>& theClientP : theClients) {
            theClientP = std::make_unique<TestSubprocess>(Database(), ORVANE_CODE_RACE_CLIENT, prmArguments);
            ASSERT_EQ(theClientP->ReadAnswer(), "ready");
        }
        for (int theRound = 0; theRound < ROUNDS; ++theRound) {
            const std::string theCode = prmPrefix + std::to_string(theRound);
            for (std::unique_ptr<TestSubprocess>& theClientP : theClients)
                theClientP->WriteLine(theCode);
            const std::array<std::string, 2> theAnswers{theClients[0]->ReadAnswer(), theClients[1]->ReadAnswer()};
            const int theWinner = theAnswers[0] == "0" ? 0 : 1;
            EXPECT_EQ(theAnswers[theWinner], "0") << "round " << theRound << ": " << theAnswers[1 - theWinner];
            EXPECT_THAT(theAnswers[1 - theWinner],
                        AllOf(StartsWith("2 "), AnyOf(HasSubstr("[100020]"), HasSubstr("locked by another user"))))
                << "round " << theRound;
        }
        for (std::unique_ptr<TestSubprocess>& theClientP : theClients)
            EXPECT_EQ(theClientP->Wait(), 0);
    }
};

TEST_F(CodeRaceTest, OfTwoProcessesSavingOneNewCodeAtOnceOneStoresIt)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "no lock on codes is built for Oracle, and the stand-in client does not order two writers";
    Race({}, "OT-RACE-");
    EXPECT_EQ(Query("SELECT COUNT(*), COUNT(DISTINCT CODE) FROM M_ITEMCLASS WHERE CODE LIKE 'OT-RACE-%';"),
              std::to_string(ROUNDS) + "|" + std::to_string(ROUNDS) + "\n");
}

// Resources of one type share no code, those of different types may: a
// person holds each code already, and each round two processes save a
// machine of that code, each in a client transaction.
TEST_F(CodeRaceTest, OfTwoProcessesSavingOneNewResourceCodeOfATypeAtOnceOneStoresIt)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "no lock on codes is built for Oracle, and the stand-in client does not order two writers";
    std::string thePeople;
    for (int theRound = 0; theRound < ROUNDS; ++theRound)
        thePeople += "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (" + std::to_string(870200 + theRound)
                     + ", 'OT-RSC-" + std::to_string(theRound) + "', 1);";
    Query(thePeople);
    Race({"Resource", "RscType=0|Name=Raced"}, "OT-RSC-");
    EXPECT_EQ(Query("SELECT RSCTYPE, COUNT(*), COUNT(DISTINCT CODE) FROM M_RESOURCE WHERE CODE LIKE 'OT-RSC-%'"
                    " GROUP BY RSCTYPE ORDER BY RSCTYPE;"),
              "0|" + std::to_string(ROUNDS) + "|" + std::to_string(ROUNDS) + "\n1|" + std::to_string(ROUNDS) + "|"
                  + std::to_string(ROUNDS) + "\n");
}

} // namespace
