// Setup classes with their class resets through the exports, as the C client
// (client/SetupClassClient.c) keeps and reads them, on the program's database
// of the kind under test.
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "SetupClassClient.h"
#include "orvane.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// It has no semicolon, as it is nested in other statements. The pattern is in capitals because the
// codes are stored so, whatever case the client gave.
const std::string OWN_CLASSES = "SELECT SETUPCLASSID FROM M_SETUPCLASS WHERE CODE LIKE 'SCCLIENT%'";

SetupClassClientFields Fields(const char* prmCodeP)
{
    // The values go by position, so their order must follow the struct. The -5 is on purpose: it
    // is stored as 0, which the test checks.
    return {prmCodeP, 1.5, 0.25, -5, 2, 0, 30, 1, 1, 0, 0, 1, 4, "Paint colours"};
}

// No session is held here: each client call gets itsLogin and a buffer for its report.
class SetupClassClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        // The notes once the classes that name them are gone.
        std::string theNotes = "0";
        // The note IDs must be read while the classes still exist, since afterwards nothing leads
        // to them.
        std::istringstream theNoteIDs(Rows("SELECT NOTEID FROM M_SETUPCLASS WHERE CODE LIKE 'SCCLIENT%'"));
        // A class without a note gives an empty line, which is skipped. Lines "7", "" and "9" make
        // "0, 7, 9"; the leading 0 keeps the IN list valid when there are no notes.
        for (std::string theNoteID; std::getline(theNoteIDs, theNoteID);)
            theNotes += theNoteID.empty() ? "" : ", " + theNoteID;
        // The resets go first, because they are found through the classes; the notes go last,
        // because the classes name them.
        Database().RunClient("DELETE FROM M_CLASSRESET WHERE AFFECTSID IN (" + OWN_CLASSES + ") OR AFFECTEDBYID IN ("
                             + OWN_CLASSES + "); DELETE FROM M_SETUPCLASS WHERE CODE LIKE 'SCCLIENT%';"
                             " DELETE FROM M_NOTE WHERE NOTEID IN (" + theNotes + ");");
    }

    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    std::int32_t Created(const char* prmCodeP)
    {
        // An ID still 0 after a failed create is caught by the ASSERT_GT checks of the test.
        const SetupClassClientFields theFields = Fields(prmCodeP);
        std::int32_t theID = 0;
        EXPECT_EQ(SetupClassClientCreate(&itsLogin, &theFields, &theID, Report(), ReportSize()), 0) << Report();
        return theID;
    }

    // The class as the client reads it, its reset lines sorted: the list has no order.
    std::string Read(std::int32_t prmID)
    {
        // When the read fails its report is returned in place of the class, so the comparison
        // fails and shows the reason.
        std::array<char, 4096> theText{};
        if (SetupClassClientRead(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), Report(),
                                 ReportSize())
            != 0)
            return Report();
        return WithSortedElements(theText.data());
    }

    static std::string Reset(std::int32_t prmAffects, std::int32_t prmAffectedBy)
    {
        return std::to_string(prmAffects) + ">" + std::to_string(prmAffectedBy) + "\n";
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

TEST_F(SetupClassClientTest, AClassIsCreatedReadChangedAndDeletedWithItsResets)
{
    // The blanks and small letters are on purpose: the code is stored as "SCCLIENT-A".
    const std::int32_t theA = Created(" scclient-a ");
    const std::int32_t theB = Created("SCCLIENT-B");
    const std::int32_t theC = Created("SCCLIENT-C");
    ASSERT_GT(theA, 0);
    ASSERT_GT(theB, 0);
    ASSERT_GT(theC, 0);
    // The client prints one number more than Fields holds: the eighth element, the 0 after 30, has
    // no counterpart there.
    constexpr char STORED_FIELDS[] = "SCCLIENT-A|1.5|0.25|0|2|0|30|0|1|1|0|0|1|4|Paint colours\n";
    EXPECT_EQ(Read(theA), STORED_FIELDS) << "a negative reset duration is stored as 0";

    const SetupClassClientFields theSame = Fields("SCCLIENT-A");
    // A 0 stands for the class being changed. With theA changed, {theB, 0} becomes B>A, while
    // {theA, theC} names both sides itself.
    const SetupClassClientReset theResets[] = {{theB, 0}, {theA, theC}};
    ASSERT_EQ(SetupClassClientChange(&itsLogin, theA, &theSame, 0, theResets, 2, Report(), ReportSize()), 0)
        << Report();
    std::vector<std::string> theLines = {Reset(theB, theA), Reset(theA, theC)};
    // The lines are sorted as texts to match Read: "10>8" comes before "9>10", so the order of the
    // IDs would not do.
    std::sort(theLines.begin(), theLines.end());
    EXPECT_EQ(Read(theA), STORED_FIELDS + theLines[0] + theLines[1]);
    EXPECT_EQ(Read(theC), std::string("SCCLIENT-C|1.5|0.25|0|2|0|30|0|1|1|0|0|1|4|Paint colours\n") + Reset(theA, theC))
        << "a reset is in the lists of both classes it names";

    const SetupClassClientFields theChanged = {"SCCLIENT-A", 2.5, 0.0, 15, 3, 1, 0, 0, 0, 1, 1, 0, 9, "Varnish"};
    const SetupClassClientReset theNewReset[] = {{theC, 0}};
    // The 1 clears the resets the class had before the new one is added, so B>A and A>C give way
    // to C>A.
    ASSERT_EQ(SetupClassClientChange(&itsLogin, theA, &theChanged, 1, theNewReset, 1, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Read(theA), "SCCLIENT-A|2.5|0|15|3|1|0|0|0|0|1|1|0|9|Varnish\n" + Reset(theC, theA));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CLASSRESET WHERE AFFECTSID IN (" + OWN_CLASSES + ") OR AFFECTEDBYID IN ("
                   + OWN_CLASSES + ")"),
              "1\n")
        << "the cleared resets are gone";

    // The reset left names C as well, yet it goes with A, while the class C itself stays.
    ASSERT_EQ(SetupClassClientDestroy(&itsLogin, theA, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CLASSRESET WHERE AFFECTSID IN (" + OWN_CLASSES + ") OR AFFECTEDBYID IN ("
                   + OWN_CLASSES + ")"),
              "0\n");
    EXPECT_EQ(Rows("SELECT CODE FROM M_SETUPCLASS WHERE CODE LIKE 'SCCLIENT%' ORDER BY CODE"),
              "SCCLIENT-B\nSCCLIENT-C\n");
}

} // namespace
