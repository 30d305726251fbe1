// Setups with their durations through the exports, as the C client
// (client/SetupClient.c) keeps and reads them, on the program's database of
// the kind under test. The setup classes and the resource are written beside
// the library.
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "SetupClient.h"
#include "orvane.h"

#include <array>
#include <string>
#include <vector>

namespace {

// The SQL in SetUp and the texts expected below repeat these IDs as literals, so they must be
// changed together.
constexpr std::int32_t CLASS_ID = 920001;
constexpr std::int32_t RESOURCE_ID = 920101;

// Each test starts with one setup class and one resource, and makes its setups through the client.
// The counts have no WHERE clause, so the tests need the setup tables to themselves.
class SetupClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        // STATECOUNT starts at 0, so a later count comes from the setups the library has added and
        // removed.
        Rows("INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, STATECOUNT, MCHUSED, MCHSTATE, TOOLUSED,"
             " TOOLSTATE, EMPUSED, SCHSETUP, SEQUENCENUMBER) VALUES (920001, 'PAINT', 0, 0, 1, 1, 1, 0, 0, 0, 0)");
        Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (920101, 'SPRAYER', 0)");
        itsLogin = ClientLogin(Database());
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        // The tables are emptied whole, the rows that refer to others first: durations, then
        // setups, then the classes, the resource and the notes.
        Database().RunClient("DELETE FROM M_SETUPDURATION; DELETE FROM M_SETUP; DELETE FROM M_SETUPCLASS;"
                             " DELETE FROM M_RESOURCE; DELETE FROM M_NOTE;");
    }

    std::string Rows(const std::string& prmSQL) { return Database().RunClient(prmSQL + ";"); }

    // The setup as the client reads it, its duration lines sorted as texts: the list has no order.
    std::string Read(std::int32_t prmID)
    {
        std::array<char, 4096> theText{};
        if (SetupClientRead(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), Report(),
                            ReportSize())
            != 0)
            return Report();
        return WithSortedElements(theText.data());
    }

    std::int32_t Created(const SetupClientFields& prmFields, const std::vector<SetupClientDuration>& prmDurations)
    {
        // An empty list of durations is passed with the count 0, so its pointer is not meant to be
        // read.
        std::int32_t theID = 0;
        EXPECT_EQ(SetupClientCreate(&itsLogin, &prmFields, prmDurations.data(), static_cast<int>(prmDurations.size()),
                                    &theID, Report(), ReportSize()),
                  0)
            << Report();
        return theID;
    }

    // A setup "BLUE" with two durations to "RED", one for every resource.
    void Planned()
    {
        // "RED" must exist first, because the durations of "BLUE" name its ID.
        itsRedID = Created({"red", CLASS_ID, 0, -1, -1, ""}, {});
        // A failed ASSERT leaves just this helper, so the tests call it within
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_GT(itsRedID, 0);
        // The code is stored as "BLUE" and the -4 as -1. In the durations resource 0 means every
        // resource: 30 in general, 45 on the sprayer.
        itsBlueID = Created({" blue ", CLASS_ID, 2, -4, 12, "Blue paint"},
                            {{itsRedID, 0, 30}, {itsRedID, RESOURCE_ID, 45}});
        ASSERT_GT(itsBlueID, 0);
    }

    std::string Planned(const char* prmCodeP)
    {
        // This is the stored form of what the other Planned creates, -1 for the -4 included; the
        // code varies so that the text also fits a copy.
        return std::string(prmCodeP) + "|920001|2|-1|12|Blue paint\n";
    }
    std::string Duration(std::int32_t prmResource, std::int32_t prmDuration)
    {
        // With "BLUE" as 2 and "RED" as 1 the lines are "2>1@920101=45" and "2>1@=30"; for
        // resource 0 nothing stands between the two signs.
        return std::to_string(itsBlueID) + ">" + std::to_string(itsRedID) + "@"
               + (prmResource != 0 ? std::to_string(prmResource) : "") + "=" + std::to_string(prmDuration) + "\n";
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
    std::int32_t itsRedID = 0;
    std::int32_t itsBlueID = 0;
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

TEST_F(SetupClientTest, ASetupIsCreatedReadChangedAndDeletedWithItsDurations)
{
    ASSERT_NO_FATAL_FAILURE(Planned());
    // The line with a resource comes first because the lines are sorted as texts, and a digit
    // sorts before "=".
    EXPECT_EQ(Read(itsBlueID), Planned("BLUE") + Duration(RESOURCE_ID, 45) + Duration(0, 30));
    EXPECT_EQ(Read(itsRedID), "RED|920001|0|-1|-1|\n");

    const SetupClientDuration theLonger{itsRedID, 0, 60};
    // The single duration replaces both earlier ones. The -1 and the 12 are not among the values
    // passed, and they stay as they were.
    ASSERT_EQ(SetupClientChange(&itsLogin, itsBlueID, 3, "Dark blue", &theLonger, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Read(itsBlueID), "BLUE|920001|3|-1|12|Dark blue\n" + Duration(0, 60));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SETUPDURATION"), "1\n") << "the cleared durations are gone";

    ASSERT_EQ(SetupClientDestroy(&itsLogin, itsBlueID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SETUPDURATION"), "0\n");
    // The count went from 0 to 2 with "RED" and "BLUE" and back to 1 when "BLUE" was deleted.
    EXPECT_EQ(Rows("SELECT STATECOUNT FROM M_SETUPCLASS"), "1\n") << "the class counts the setup left";
}

TEST_F(SetupClientTest, ASetupIsDuplicatedUnderANewCodeWithoutItsDurations)
{
    ASSERT_NO_FATAL_FAILURE(Planned());
    std::int32_t theCopyID = 0;
    ASSERT_EQ(SetupClientDuplicate(&itsLogin, itsBlueID, "COPY", &theCopyID, Report(), ReportSize()), 0) << Report();
    // No duration line follows the fields: the copy takes the values and the note text, but not
    // the durations.
    EXPECT_EQ(Read(theCopyID), Planned("COPY"));
    EXPECT_EQ(Read(itsBlueID), Planned("BLUE") + Duration(RESOURCE_ID, 45) + Duration(0, 30))
        << "the setup copied is left as it was";
    // "RED" was made with an empty note and has none, so the two notes are those of "BLUE" and of
    // the copy.
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT NOTEID) FROM M_SETUP WHERE NOTEID IS NOT NULL"), "2\n")
        << "the copy has a note of its own";

    // "copy" differs from the code in use by case alone and is refused. The client answers 0 when
    // it meets the refusal it was told to expect.
    EXPECT_EQ(SetupClientRefusedDuplicate(&itsLogin, itsBlueID, "copy", 100020, Report(), ReportSize()), 0)
        << Report();
    // The three are "RED", "BLUE" and the first copy; the two durations counted next are still
    // those of "BLUE".
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SETUP"), "3\n") << "no refused copy is left behind";
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SETUPDURATION"), "2\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE"), "2\n");
}

} // namespace
