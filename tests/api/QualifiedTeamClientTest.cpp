// Qualified teams with their members and the members' setup responses through
// the exports, as the C client (client/QualifiedTeamClient.c) keeps and reads
// them, on the program's database of the kind under test.
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "QualifiedTeamClient.h"
#include "orvane.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

// Two setup classes, two machines, two employees and a machine model of both machines.
constexpr std::int32_t QT_CLIENT_CLASS = 900751;
// Consecutive IDs follow each first one, which is why these lie two apart: SetUp makes machines
// 900753 and 900754 and employees 900755 and 900756, while the model takes 900757 alone. A third
// row of a kind would run into the next kind's IDs.
constexpr std::int32_t QT_CLIENT_MACHINE = 900753;
constexpr std::int32_t QT_CLIENT_EMPLOYEE = 900755;
constexpr std::int32_t QT_CLIENT_MODEL = 900757;
// Stands inside the IN lists of other statements, so it carries no semicolon. Codes are matched in
// upper case, as a team created as qtclient1 is kept as QTCLIENT1; a test's team whose code starts
// otherwise would outlive the clean-up.
const std::string QT_CLIENT_TEAMS = "SELECT QUALIFIEDTEAMID FROM M_QUALIFIEDTEAM WHERE CODE LIKE 'QTCLIENT%'";

// Makes the master rows by SQL and leaves the teams to the exports, so that a test can compare two
// views of a team: Read gives what the client sees, Stored what the response table holds.
class QualTeamClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // Set before the client logs in, as it depends on the kind of database under test;
        // TearDown puts ODBC back so that an Oracle run does not leave its setting to later tests.
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        std::string theRows;
        // The MCH and EMP columns are the defaults that the expected texts show as state and used:
        // a machine's untouched response reads 1|1 from MCHSTATE and MCHUSED, an employee's 0|1,
        // the 1 being EMPUSED. Changing them here changes the expectations of the first two tests.
        for (std::int32_t theID = QT_CLIENT_CLASS; theID < QT_CLIENT_CLASS + 2; ++theID)
            theRows += "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, STATECOUNT, MCHUSED, MCHSTATE,"
                       " TOOLUSED, TOOLSTATE, EMPUSED, SCHSETUP, SEQUENCENUMBER) VALUES (" + std::to_string(theID)
                       + ", 'QTCLIENTCLASS" + std::to_string(theID) + "', 0, 0, 1, 1, 1, 0, 1, 0, 0);";
        theRows += "INSERT INTO M_RSCMODEL (RSCMODELID, CODE, RSCMODELTYPE, LOSSWEIGHT, GRADATIONWEIGHT, SETUPWEIGHT,"
                   " DYNAMICBUFFER, TOOLSCHCONSTRAINT) VALUES (" + std::to_string(QT_CLIENT_MODEL)
                   + ", 'QTCLIENTMODEL', 0, 1, 1, 1, 0, 1);";
        for (std::int32_t theOffset = 0; theOffset < 2; ++theOffset) {
            // Resource type 0 is a machine and 1 an employee. Both rows come before the sequence
            // row below, which names the machine just made.
            for (const auto& [theFirst, theType] : {std::pair{QT_CLIENT_MACHINE, 0}, {QT_CLIENT_EMPLOYEE, 1}})
                theRows += "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES ("
                           + std::to_string(theFirst + theOffset) + ", 'QTCLIENTRSC"
                           + std::to_string(theFirst + theOffset) + "', " + std::to_string(theType) + ");";
            // Only the machines join the model, numbered from 1: 900753 is first and 900754
            // second.
            theRows += "INSERT INTO M_RSCSEQUENCE (RESOURCEID, RSCMODELID, SEQUENCENUMBER) VALUES ("
                       + std::to_string(QT_CLIENT_MACHINE + theOffset) + ", " + std::to_string(QT_CLIENT_MODEL) + ", "
                       + std::to_string(theOffset + 1) + ");";
        }
        Rows(theRows);
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        // The list starts with 0 so that the IN clause stays valid SQL when no team has a note or
        // a test left no team at all.
        std::string theNotes = "0";
        std::istringstream theNoteIDs(Rows("SELECT NOTEID FROM M_QUALIFIEDTEAM WHERE CODE LIKE 'QTCLIENT%'"));
        for (std::string theNoteID; std::getline(theNoteIDs, theNoteID);)
            theNotes += theNoteID.empty() ? "" : ", " + theNoteID;
        const std::string theMembers =
            "SELECT RSCMODELLISTID FROM M_RSCMODELLIST WHERE QUALIFIEDTEAMID IN (" + QT_CLIENT_TEAMS + ")";
        // Children go first. The member and team subqueries are evaluated as their statements run,
        // so deleting the teams earlier would leave the statements for members and responses with
        // nothing to find.
        Rows("DELETE FROM M_RSCMODELSETUPRSP WHERE RSCMODELLISTID IN (" + theMembers
             + "); DELETE FROM M_RSCMODELLIST WHERE QUALIFIEDTEAMID IN (" + QT_CLIENT_TEAMS
             + "); DELETE FROM M_QUALIFIEDTEAM WHERE CODE LIKE 'QTCLIENT%'; DELETE FROM M_NOTE WHERE NOTEID IN ("
             + theNotes + "); DELETE FROM M_RSCSEQUENCE WHERE RSCMODELID = " + std::to_string(QT_CLIENT_MODEL)
             + "; DELETE FROM M_RSCMODEL WHERE RSCMODELID = " + std::to_string(QT_CLIENT_MODEL)
             + "; DELETE FROM M_RESOURCE WHERE CODE LIKE 'QTCLIENTRSC%'; DELETE FROM M_SETUPCLASS WHERE CODE LIKE"
               " 'QTCLIENTCLASS%'");
    }

    // Adds the last semicolon, so a query is passed without one. The result is text with a bar
    // between columns and a newline after each row; a query that finds no row gives an empty
    // string.
    std::string Rows(const std::string& prmSQL) { return Database().RunClient(prmSQL + ";"); }

    // A machine with the second class's response changed, the machine model
    // required once, an employee.
    std::int32_t Created(const char* prmCodeP)
    {
        const QualTeamClientFields theFields{prmCodeP, "Press crew", 1, 0, "Night shift"};
        // A member names a resource or a model and leaves the other 0. The sixth value is the
        // setup class whose response is changed, 0 for none, and the last two are that response's
        // new values: here class 900752 of machine 900753 becomes 0|0.
        const std::array<QualTeamClientMember, 3> theMembers{
            QualTeamClientMember{QT_CLIENT_MACHINE, 0, 0, 1, 1, QT_CLIENT_CLASS + 1, 0, 0},
            {0, QT_CLIENT_MODEL, 1, 0, 0, 0, 0, 0},
            {QT_CLIENT_EMPLOYEE, 0, 0, 0, 0, 0, 0, 0}};
        // Stays 0 when the creation fails. EXPECT is used because ASSERT cannot return from a
        // function with a result, so callers check for an ID above 0 before going on.
        std::int32_t theID = 0;
        EXPECT_EQ(QualTeamClientCreate(&itsLogin, &theFields, theMembers.data(), static_cast<int>(theMembers.size()),
                                       &theID, Report(), ReportSize()),
                  0)
            << Report();
        return theID;
    }

    // The team as the client reads it, its members in the order of their IDs.
    std::string Read(std::int32_t prmID)
    {
        const std::array<std::int32_t, 2> theClasses{QT_CLIENT_CLASS, QT_CLIENT_CLASS + 1};
        std::array<char, 4096> theText{};
        // A failed read returns the report in place of the team's text, so that the caller's
        // comparison fails and prints the reason.
        if (QualTeamClientRead(&itsLogin, prmID, theClasses.data(), static_cast<int>(theClasses.size()),
                               theText.data(), static_cast<int>(theText.size()), Report(), ReportSize())
            != 0)
            return Report();
        return theText.data();
    }

    std::string Stored(std::int32_t prmID)
    {
        // A member row fills one of the two columns, so this gives the resource's ID or, for a
        // model, the model's: the model member appears as 900757.
        const std::string theNamed = "COALESCE(M_RSCMODELLIST.RESOURCEID, M_RSCMODELLIST.RSCMODELID)";
        // Queries the table itself because Read also lists responses that are defaults without a
        // row, and so cannot tell a stored response from an unstored one.
        return Rows("SELECT " + theNamed + ", SETUPCLASSID, STATE, USED FROM M_RSCMODELSETUPRSP, M_RSCMODELLIST WHERE"
                    " M_RSCMODELSETUPRSP.RSCMODELLISTID = M_RSCMODELLIST.RSCMODELLISTID AND SETUPCLASSID IN (900751,"
                    " 900752) AND QUALIFIEDTEAMID = " + std::to_string(prmID) + " ORDER BY " + theNamed
                    + ", SETUPCLASSID");
    }

    ApiClientLogin itsLogin{};
    // One buffer serves all client calls of a test, so a report has to be used before the next
    // call.
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

// Members read in the order of the iterator, which is not asked for: the
// text's member blocks are sorted before they are compared.
std::string QualTeamSorted(const std::string& prmText)
{
    std::istringstream theLines(prmText);
    std::string theHead;
    std::getline(theLines, theHead);
    std::vector<std::string> theBlocks;
    for (std::string theLine; std::getline(theLines, theLine);) {
        // A member line opens a new block and the response lines after it stay with it. The check
        // for an empty list gives a text that does not begin with a member a block too, as back()
        // needs one.
        if (theLine.rfind("member ", 0) == 0 || theBlocks.empty())
            theBlocks.emplace_back();
        theBlocks.back() += theLine + "\n";
    }
    // Blocks sort as text, not by number: the model's, starting with member 0, comes before member
    // 900753.
    std::sort(theBlocks.begin(), theBlocks.end());
    std::string theSorted = theHead + "\n";
    for (const std::string& theBlock : theBlocks)
        theSorted += theBlock;
    return theSorted;
}

TEST_F(QualTeamClientTest, ATeamIsCreatedReadChangedAndDeleted)
{
    // The spaces and lower case are deliberate: the code is expected back trimmed and in upper
    // case.
    const std::int32_t theID = Created(" qtclient1 ");
    ASSERT_GT(theID, 0);
    // The model's block is kept apart because the change below must leave it as it was.
    const std::string theModel = "member 0|900757|1|0|0|1|1|1\nresponse 900751|1|1\nresponse 900752|1|1\n";
    EXPECT_EQ(QualTeamSorted(Read(theID)), "QTCLIENT1|Press crew|1|0|Night shift|1\n"
                                           "member 0|900757|1|0|0|1|1|1\nresponse 900751|1|1\nresponse 900752|1|1\n"
                                           "member 900753|0|0|1|1|1|1|1\nresponse 900751|1|1\nresponse 900752|0|0\n"
                                           "member 900755|0|0|0|0|1|1|1\nresponse 900751|0|1\nresponse 900752|0|1\n");
    // The machine's response away from its default marks the team at the
    // first member: the machine stores every response; the members behind it,
    // whose responses nobody read, store none.
    EXPECT_EQ(Stored(theID), "900753|900751|1|1\n900753|900752|0|0\n");

    // Sets the employee's response for class 900751 to 0|0; class 900752 is not named and keeps
    // its default 0|1.
    const QualTeamClientMember theChanged{QT_CLIENT_EMPLOYEE, 0, 0, 0, 0, QT_CLIENT_CLASS, 0, 0};
    const QualTeamClientMember theAdded{QT_CLIENT_EMPLOYEE + 1, 0, 0, 0, 0, QT_CLIENT_CLASS, 0, 0};
    // One call changes the description, raises the first number from 1 to 2, removes machine
    // 900753, changes employee 900755 and adds employee 900756.
    ASSERT_EQ(QualTeamClientChange(&itsLogin, theID, "Cutting crew", 2, QT_CLIENT_MACHINE, &theChanged, &theAdded,
                                   Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(QualTeamSorted(Read(theID)), "QTCLIENT1|Cutting crew|2|0|Night shift|1\n" + theModel
                                               + "member 900755|0|0|0|0|1|1|1\nresponse 900751|0|0\nresponse 900752|0|1\n"
                                                 "member 900756|0|0|0|0|1|1|1\nresponse 900751|0|0\nresponse 900752|0|1\n");
    // The removed machine's rows go with it; the changed and the added member,
    // away from their defaults, store every response; the untouched model none.
    EXPECT_EQ(Stored(theID), "900755|900751|0|0\n900755|900752|0|1\n900756|900751|0|0\n900756|900752|0|1\n");

    ASSERT_EQ(QualTeamClientDestroy(&itsLogin, theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_QUALIFIEDTEAM WHERE CODE LIKE 'QTCLIENT%'"), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RSCMODELLIST WHERE QUALIFIEDTEAMID = " + std::to_string(theID)), "0\n");
    EXPECT_EQ(Stored(theID), "");
}

TEST_F(QualTeamClientTest, ATeamIsDuplicatedWithItsMembersUnderANewCodeOnly)
{
    const std::int32_t theID = Created("QTCLIENT2");
    ASSERT_GT(theID, 0);
    std::int32_t theCopyID = 0;
    ASSERT_EQ(QualTeamClientDuplicate(&itsLogin, theID, "qtclient2-copy", &theCopyID, Report(), ReportSize()), 0)
        << Report();
    const std::string theSource = Read(theID);
    std::string theCopy = Read(theCopyID);
    // Has to hold before the codes are cut off below: on a shorter text, such as an error report,
    // substr could throw.
    ASSERT_EQ(theCopy.rfind("QTCLIENT2-COPY|", 0), 0U) << theCopy;
    // The codes are the one permitted difference, so both are cut off and the rest, from the first
    // bar on, must match.
    EXPECT_EQ(QualTeamSorted(theCopy.substr(std::string("QTCLIENT2-COPY").size())),
              QualTeamSorted(theSource.substr(std::string("QTCLIENT2").size())));
    // The copy's members carry every response read from the source, and the
    // machine's marks the copy: all of them stored.
    EXPECT_EQ(Stored(theCopyID), "900753|900751|1|1\n900753|900752|0|0\n900755|900751|0|1\n900755|900752|0|1\n"
                                 "900757|900751|1|1\n900757|900752|1|1\n");
    // Duplicating must not store further responses for the source.
    EXPECT_EQ(Stored(theID), "900753|900751|1|1\n900753|900752|0|0\n");

    // The first copy already holds this code, so the second attempt is expected to be refused with
    // 100020.
    EXPECT_EQ(QualTeamClientRefusedDuplicate(&itsLogin, theID, "qtclient2-copy", 100020, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_QUALIFIEDTEAM WHERE CODE LIKE 'QTCLIENT%'"), "2\n") << "no refused copy";
    // Three members of the source and three of the one copy.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RSCMODELLIST WHERE QUALIFIEDTEAMID IN (" + QT_CLIENT_TEAMS + ")"), "6\n");
}

// Numbers of employees and tools as large as a client may set them are added
// without wrapping: the team is refused for the employees its members lack.
TEST_F(QualTeamClientTest, RequiredNumbersUpToTheLargestIntAreAddedWithoutWrapping)
{
    const int theSession = ConnectTestSession(Database());
    ASSERT_NE(theSession, 0) << LastAPIError();
    // In 32 bits, 3 + 2147483647 would wrap to -2147483646 and twice 2147483647 to -2; a negative
    // sum would pass for fewer people than the team has.
    for (const auto& [theEmployees, theTools] : {std::pair{3, INT32_MAX}, {INT32_MAX, INT32_MAX}}) {
        SCOPED_TRACE(std::to_string(theEmployees) + " employees, " + std::to_string(theTools) + " tools");
        const int theTeam = BRGetNewObjectHandle(theSession, "QualifiedTeam");
        EXPECT_EQ(BRSetFieldValueAsString(theTeam, "Code", "QTCLIENT-WIDE"), BR_OK);
        EXPECT_EQ(BRSetFieldValueAsLong(theTeam, "NumberEmpReq", theEmployees), BR_OK);
        EXPECT_EQ(BRSetFieldValueAsLong(theTeam, "NumberToolsReq", theTools), BR_OK);
        // The team has no members, so even the smaller requirement of 3 employees cannot be met
        // and nothing may be stored.
        EXPECT_EQ(BRSaveObject(theTeam), BR_FAILED);
        // The message is read from the team's own handle, so this comes before the handle's
        // release.
        EXPECT_THAT(BRGetLastError(theTeam), HasSubstr("The employees required may not be negative nor more"));
        BRReleaseHandle(theTeam);
    }
    BRDBDisconnect(theSession);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_QUALIFIEDTEAM WHERE CODE LIKE 'QTCLIENT%'"), "0\n");
}

} // namespace
