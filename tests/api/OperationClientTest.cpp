// An operation with its qualified teams, default setups and a tool
// requirement through the exports, as the C client (client/OperationClient.c)
// keeps and reads them, on the program's database of the kind under test.
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "OperationClient.h"
#include "orvane.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Team and setup ids may be equal because they key different tables: 900461 is MACHINE_TEAM in
// M_QUALIFIEDTEAM and RED in M_SETUP. SetUp and TearDown write the same numbers as literals, so a
// change here has to be made there too.
constexpr std::int32_t MACHINE_TEAM = 900461;
constexpr std::int32_t HAND_TEAM = 900462;
// RED and BLUE belong to setup class 900461, LARGE to 900462.
constexpr std::int32_t RED = 900461;
constexpr std::int32_t BLUE = 900462;
constexpr std::int32_t LARGE = 900463;

// Goes inside IN (...) in TearDown, hence no closing semicolon. An operation made by a test needs
// a code beginning with OPCLIENT, or the clean-up misses it.
const std::string CLIENT_OPERATIONS = "SELECT OPERATIONID FROM M_OPERATION WHERE CODE LIKE 'OPCLIENT%'";

// Every field of the record as a client reads it.
const std::array<const char*, 29> FIELD_NAMES{
    "Code", "Description", "StdCost", "PerishWithinOpr", "PerishBetweenOpr", "TransferLotQty", "RejectMultiplier",
    "RejectConstant", "TransferDelay", "StdRateQty", "StdRateDuration", "FixedDuration", "WorkTeamLotSize",
    "WorkTeamMinQty", "MaxPrllWorkTeam", "OprType", "DelayType", "SaveSetup", "CycleTypeRate", "QtyEachLot",
    "WholeQtyLot", "NumberOfLots", "CountPoint", "TransferPercentage", "Note", "CapacityUsed", "ERPRates",
    "MfgProcTypeID", nullptr};

// Sets up teams and setups for an operation to name, but no operation: the tests make those
// through the client and read them back with Read in a new session.
class OperationClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // Set before the first client call of the test; TearDown sets ODBC again, whichever kind
        // was chosen here.
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        const std::string theTeams = std::to_string(MACHINE_TEAM) + ", " + std::to_string(HAND_TEAM);
        // Rows go in before those that name them: resources and teams before M_RSCMODELLIST, setup
        // classes before setups. The last statement has no semicolon because Rows adds it.
        Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (900461, 'OPCLIENTPRESS', 0),"
             " (900462, 'OPCLIENTHAND', 1);"
             "INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE, NUMBEREMPREQ, NUMBERTOOLSREQ) VALUES"
             " (900461, 'OPCLIENTPRESSERS', 0, 0), (900462, 'OPCLIENTHANDS', 0, 0);"
             "INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, RESOURCEID, QUALIFIEDTEAMID, REQUIREDQTY, FOLLOWINGRSC,"
             " WORKTYPE) VALUES (900461, 900461, 900461, 1, 0, 0), (900462, 900462, 900462, 1, 0, 0);"
             "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE) VALUES (900461, 'OPCLIENTCOLOUR'), (900462, 'OPCLIENTSIZE');"
             "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE) VALUES (900461, 900461, 'OPCLIENTRED'),"
             " (900462, 900461, 'OPCLIENTBLUE'), (900463, 900462, 'OPCLIENTLARGE')");
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        std::string theNotes = "0";
        // The ids of the notes are known only through M_OPERATION, so they are collected before
        // the operations are deleted. Starting from "0" keeps the IN list valid when there are
        // none; ids 12 and 15 would give "0, 12, 15", and an operation without a note gives an
        // empty line, which is skipped.
        std::istringstream theNoteIDs(Rows("SELECT NOTEID FROM M_OPERATION WHERE CODE LIKE 'OPCLIENT%'"));
        for (std::string theNoteID; std::getline(theNoteIDs, theNoteID);)
            theNotes += theNoteID.empty() ? "" : ", " + theNoteID;
        // The links go first, while the subselect can still find their operations. The second
        // condition, on team or setup ids, also catches links whose operation is already gone.
        Database().RunClient(
            "DELETE FROM M_QUALTEAMLIST WHERE OPERATIONID IN (" + CLIENT_OPERATIONS
            + ") OR QUALIFIEDTEAMID BETWEEN 900461 AND 900462; DELETE FROM M_DEFAULTSETUPS WHERE OPERATIONID IN ("
            + CLIENT_OPERATIONS + ") OR SETUPID BETWEEN 900461 AND 900463; DELETE FROM M_TOOLREQ WHERE OPERATIONID IN ("
            + CLIENT_OPERATIONS + "); DELETE FROM M_OPERATION WHERE CODE LIKE 'OPCLIENT%'; DELETE FROM M_NOTE WHERE "
            "NOTEID IN (" + theNotes + "); DELETE FROM M_RSCMODELLIST WHERE RSCMODELLISTID BETWEEN 900461 AND 900462;"
            " DELETE FROM M_QUALIFIEDTEAM WHERE QUALIFIEDTEAMID BETWEEN 900461 AND 900462; DELETE FROM M_RESOURCE"
            " WHERE RESOURCEID BETWEEN 900461 AND 900462; DELETE FROM M_SETUP WHERE SETUPID BETWEEN 900461 AND 900463;"
            " DELETE FROM M_SETUPCLASS WHERE SETUPCLASSID BETWEEN 900461 AND 900462;");
    }

    // Adds the closing semicolon, so callers pass their last statement without one.
    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    // The operation as a new session reads it: its fields, then the list
    // elements sorted, as the lists keep no order.
    std::string Read(std::int32_t prmID)
    {
        std::array<char, 4096> theText{};
        // A failed read returns the report in place of the record, so the caller's comparison
        // fails and prints the reason.
        if (OperationClientRead(&itsLogin, prmID, FIELD_NAMES.data(), theText.data(), static_cast<int>(theText.size()),
                                Report(), ReportSize())
            != 0)
            return Report();
        // The first line holds the fields and stays in front; only the lines after it are sorted.
        std::istringstream theLines(theText.data());
        std::string theResult;
        std::getline(theLines, theResult);
        std::vector<std::string> theElements;
        for (std::string theLine; std::getline(theLines, theLine);)
            theElements.push_back(theLine);
        // Text order puts "setup" before "team" before "toolreq", the order in which the expected
        // texts list them.
        std::sort(theElements.begin(), theElements.end());
        for (const std::string& theLine : theElements)
            theResult += "\n" + theLine;
        return theResult + "\n";
    }

    ApiClientLogin itsLogin{};
    // One buffer serves every client call of a test, so a message has to be used before the next
    // call.
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

TEST_F(OperationClientTest, AnOperationWithItsListsIsCreatedReadChangedDuplicatedAndDeleted)
{
    // The pair of null pointers ends the list, so no count is passed.
    const std::array<OperationClientField, 12> theFields{{{"Code", "OPCLIENT1"},
                                                          {"Description", "Pressing"},
                                                          {"OprType", "0"},
                                                          {"StdRateQty", "12"},
                                                          {"StdRateDuration", "600"},
                                                          {"RejectMultiplier", "1.25"},
                                                          {"DelayType", "2"},
                                                          {"NumberOfLots", "3"},
                                                          {"PerishWithinOpr", "7"},
                                                          {"TransferDelay", "30"},
                                                          {"Note", "Two hands"},
                                                          {nullptr, nullptr}}};
    const std::array<OperationClientTeam, 2> theTeams{
        {{MACHINE_TEAM, 20, 600, 0, 60, 0}, {HAND_TEAM, 10, 600, 0, 0, 2}}};
    const std::array<std::int32_t, 2> theSetups{RED, LARGE};
    // Holds pointers to the arrays above, which must outlive the call, each with its count. The
    // last number comes back as "toolreq 3".
    const OperationClientLists theLists{theTeams.data(), 2, theSetups.data(), 2, 3};
    std::int32_t theID = 0;
    ASSERT_EQ(OperationClientCreate(&itsLogin, theFields.data(), &theLists, &theID, Report(), ReportSize()), 0)
        << Report();
    ASSERT_GT(theID, 0);
    // Values stand in the order of FIELD_NAMES. Fields that were not given show what a new
    // operation holds, such as 1 for WorkTeamLotSize and -1 for MfgProcTypeID.
    const std::string theRecord = "OPCLIENT1|Pressing|0|7|0|0|1.25|0|30|12|600|0|1|1|1|0|2|1|0|0|0|3|0|0|"
                                  "Two hands|1|1|-1\n";
    EXPECT_EQ(Read(theID), theRecord + "setup 900461|1\nsetup 900463|1\nteam 900461|20|600|0|60|1|1\n"
                                       "team 900462|10|600|0|0|2|1\ntoolreq 3\n");

    // Only three fields are named; the others, such as RejectMultiplier 1.25 and the note, must
    // read back unchanged.
    const std::array<OperationClientField, 4> theChange{
        {{"OprType", "1"}, {"FixedDuration", "900"}, {"Description", "Timed pressing"}, {nullptr, nullptr}}};
    const std::array<OperationClientTeam, 1> theTimedTeam{{{HAND_TEAM, 10, 600, 450, 30, 1}}};
    const std::array<std::int32_t, 1> theBlue{BLUE};
    // The lists replace the earlier ones rather than add to them: MACHINE_TEAM, RED and LARGE are
    // gone afterwards, and the 0 leaves no toolreq line.
    const OperationClientLists theChangedLists{theTimedTeam.data(), 1, theBlue.data(), 1, 0};
    ASSERT_EQ(OperationClientChange(&itsLogin, theID, theChange.data(), &theChangedLists, Report(), ReportSize()), 0)
        << Report();
    // With OprType 1 the operation's 12 and 600 read back as 0 beside the duration 900. The team,
    // given as 10, 600, 450, 30, keeps only the 450 of these.
    EXPECT_EQ(Read(theID), "OPCLIENT1|Timed pressing|0|7|0|0|1.25|0|30|0|0|900|1|1|1|1|2|1|0|0|0|3|0|"
                           "0|Two hands|1|1|-1\nsetup 900462|1\nteam 900462|0|0|450|0|1|1\n")
        << "a fixed-duration operation keeps no rates";

    // The change has to fail with 213011. The copy read below still shows a WorkTeamLotSize of 1,
    // so the refused 0 did not reach it.
    const std::array<OperationClientField, 2> theRefused{{{"WorkTeamLotSize", "0"}, {nullptr, nullptr}}};
    ASSERT_EQ(OperationClientRefusedChange(&itsLogin, theID, theRefused.data(), 213011, Report(), ReportSize()), 0)
        << Report();

    std::int32_t theCopyID = 0;
    ASSERT_EQ(OperationClientDuplicate(&itsLogin, theID, "OPCLIENT1-COPY", &theCopyID, Report(), ReportSize()), 0)
        << Report();
    // Apart from the code, the copy equals the changed operation, its setup and team included.
    EXPECT_EQ(Read(theCopyID), "OPCLIENT1-COPY|Timed pressing|0|7|0|0|1.25|0|30|0|0|900|1|1|1|1|2|1|0|0|0|3|"
                               "0|0|Two hands|1|1|-1\nsetup 900462|1\nteam 900462|0|0|450|0|1|1\n");

    for (const std::int32_t theOperationID : {theID, theCopyID})
        ASSERT_EQ(OperationClientDestroy(&itsLogin, theOperationID, Report(), ReportSize()), 0)
            << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_OPERATION WHERE CODE LIKE 'OPCLIENT%'"), "0\n");
    // Counted by team rather than by operation, so a link left behind by a deleted operation would
    // still show.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_QUALTEAMLIST WHERE QUALIFIEDTEAMID BETWEEN 900461 AND 900462"), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_DEFAULTSETUPS WHERE SETUPID BETWEEN 900461 AND 900463"), "0\n");
}

TEST_F(OperationClientTest, SavingATeamLinkOrADefaultSetupAloneValidatesItAndWritesNoRow)
{
    // Success alone would not show whether a row was written, so both tables are counted
    // afterwards, by team and by setup, as no operation exists to look under.
    ASSERT_EQ(OperationClientSaveElements(&itsLogin, MACHINE_TEAM, RED, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_QUALTEAMLIST WHERE QUALIFIEDTEAMID = " + std::to_string(MACHINE_TEAM)),
              "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_DEFAULTSETUPS WHERE SETUPID = " + std::to_string(RED)), "0\n");
}

} // namespace
