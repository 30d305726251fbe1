// Resource models through the exports, as the C client
// (client/RscModelClient.c) keeps and reads them, on the program's database of
// the kind under test.
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "RscModelClient.h"
#include "orvane.h"

#include <array>
#include <sstream>
#include <string>

namespace {

// Runs the resource model exports through the C client and checks each outcome from two sides: the
// model as the client reads it back, and the sequence rows as SQL finds them. SetUp stores three
// machines whose IDs count up from this constant, 900341 to 900343, and Created links them as
// third, first, second, so that a sequence kept in ID order would show as wrong. The codes of all
// the machines and models stored here start with RMCLIENT, in whatever case the client gives them,
// and TearDown finds its rows by that prefix. A new test has to keep to the prefix, or its rows
// stay behind.
constexpr std::int32_t FIRST_MACHINE_ID = 900341;

class RscModelClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The setting takes no session, so it outlasts the test; TearDown puts ODBC back for
        // whatever runs next in the process.
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        for (std::int32_t theID = FIRST_MACHINE_ID; theID < FIRST_MACHINE_ID + 3; ++theID)
            Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (" + std::to_string(theID)
                 + ", 'RMCLIENTRSC" + std::to_string(theID) + "', 0)");
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        // The notes once the models that name them are gone.
        std::string theNotes = "0";
        // The model rows hold the link to their notes, so the IDs are read before the models go.
        // The list starts with 0 to keep the IN clause valid when no model is left, and a model
        // without a note gives an empty line that adds nothing: notes 12 and 15 make "0, 12, 15".
        std::istringstream theNoteIDs(Rows("SELECT NOTEID FROM M_RSCMODEL WHERE CODE LIKE 'RMCLIENT%'"));
        for (std::string theNoteID; std::getline(theNoteIDs, theNoteID);)
            theNotes += theNoteID.empty() ? "" : ", " + theNoteID;
        // Sequence rows go first, because the subquery finds them through models that must still
        // exist.
        Database().RunClient("DELETE FROM M_RSCSEQUENCE WHERE RSCMODELID IN (SELECT RSCMODELID FROM M_RSCMODEL WHERE "
                             "CODE LIKE 'RMCLIENT%'); DELETE FROM M_RSCMODEL WHERE CODE LIKE 'RMCLIENT%'; "
                             "DELETE FROM M_NOTE WHERE NOTEID IN ("
                             + theNotes + "); DELETE FROM M_RESOURCE WHERE CODE LIKE 'RMCLIENTRSC%';");
    }

    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    // With the third, first and second machine in this order.
    std::int32_t Created(const char* prmCodeP)
    {
        const RscModelClientFields theFields{prmCodeP, "Turning", 0, 1.5, 0.25, 2, 3, 0, "Hall 2"};
        const std::array<std::int32_t, 3> theMachines{FIRST_MACHINE_ID + 2, FIRST_MACHINE_ID, FIRST_MACHINE_ID + 1};
        std::int32_t theID = 0;
        // A function that returns a value cannot use ASSERT, so a failure is only recorded here.
        // The ID starts at 0, which lets the caller stop with its own check for an ID above 0.
        EXPECT_EQ(RscModelClientCreate(&itsLogin, &theFields, theMachines.data(), static_cast<int>(theMachines.size()),
                                       &theID, Report(), ReportSize()),
                  0)
            << Report();
        return theID;
    }

    // The model as the client reads it, its resources in sequence order.
    std::string Read(std::int32_t prmID)
    {
        std::array<char, 4096> theText{};
        // A failed read answers with the report instead of the model, so the caller's comparison
        // fails and prints the reason.
        if (RscModelClientRead(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), Report(),
                               ReportSize())
            != 0)
            return Report();
        return theText.data();
    }

    std::string Sequence(std::int32_t prmModelID)
    {
        return Rows("SELECT RESOURCEID, SEQUENCENUMBER FROM M_RSCSEQUENCE WHERE RSCMODELID = "
                    + std::to_string(prmModelID) + " ORDER BY SEQUENCENUMBER");
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

TEST_F(RscModelClientTest, AModelIsCreatedReadChangedAndDeleted)
{
    // The blanks around the code and its small letters are deliberate: it has to come back as
    // RMCLIENT1.
    const std::int32_t theID = Created(" rmclient1 ");
    ASSERT_GT(theID, 0);
    EXPECT_EQ(Read(theID), "RMCLIENT1|Turning|0|1.5|0.25|2|3|0|Hall 2\nresource 900343\nresource 900341\n"
                           "resource 900342\n");
    EXPECT_EQ(Sequence(theID), "900343|1\n900341|2\n900342|3\n");

    // Machine 900343 is left out and the other two change places, so the stored numbers must start
    // again at 1 without a gap. Of the numbers only 2 becomes 4.5; 1.5, 0.25 and 3 are not passed
    // and must stay.
    const std::array<std::int32_t, 2> theChanged{FIRST_MACHINE_ID + 1, FIRST_MACHINE_ID};
    ASSERT_EQ(RscModelClientChange(&itsLogin, theID, "Cutting", 4.5, "Hall 3", theChanged.data(),
                                   static_cast<int>(theChanged.size()), Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Read(theID), "RMCLIENT1|Cutting|0|1.5|0.25|4.5|3|0|Hall 3\nresource 900342\nresource 900341\n");
    EXPECT_EQ(Sequence(theID), "900342|1\n900341|2\n");

    ASSERT_EQ(RscModelClientDestroy(&itsLogin, theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RSCMODEL WHERE CODE LIKE 'RMCLIENT%'"), "0\n");
    EXPECT_EQ(Sequence(theID), "");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RESOURCE WHERE CODE LIKE 'RMCLIENTRSC%'"), "3\n")
        << "a machine model's resources stay";
}

TEST_F(RscModelClientTest, AModelIsDuplicatedUnderANewCodeOnly)
{
    const std::int32_t theID = Created("RMCLIENT2");
    ASSERT_GT(theID, 0);
    std::int32_t theCopyID = 0;
    ASSERT_EQ(RscModelClientDuplicate(&itsLogin, theID, "rmclient2-copy", &theCopyID, Report(), ReportSize()), 0)
        << Report();
    const std::string theList = "resource 900343\nresource 900341\nresource 900342\n";
    EXPECT_EQ(Read(theCopyID), "RMCLIENT2-COPY|Turning|0|1.5|0.25|2|3|0|Hall 2\n" + theList);
    EXPECT_EQ(Sequence(theCopyID), "900343|1\n900341|2\n900342|3\n");
    EXPECT_EQ(Read(theID), "RMCLIENT2|Turning|0|1.5|0.25|2|3|0|Hall 2\n" + theList)
        << "the model copied is left as it was";

    // The first copy already holds this code, so the count below stays at two: the original and
    // that copy.
    EXPECT_EQ(RscModelClientRefusedDuplicate(&itsLogin, theID, "rmclient2-copy", 100020, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RSCMODEL WHERE CODE LIKE 'RMCLIENT%'"), "2\n") << "no refused copy is left";
}

} // namespace
