// Areas, departments, work centres and scheduling analysts through the
// exports, as the C client (client/OrgTreeClient.c) keeps and reads them, on
// the program's database of the kind under test, at the tree depth the
// database starts with (0).
#include "ApiTestSession.h"
#include "ClientSupport.h"
#include "DatabaseFixture.h"
#include "OrgTreeClient.h"
#include "orvane.h"

#include <array>
#include <sstream>
#include <string>

namespace {

// Creates, reads, changes, copies and deletes organisation objects through the C client and checks
// the text or the return code that comes back. The fixture logs in once per test, and the helpers
// pass that login and one shared report buffer to the client calls. Objects are recognised by a
// code starting with OTCLIENT, which the snapshots and the clean-up both select on, so a new
// object must keep that prefix. This table order is also the delete order: work centres go before
// the analysts they can name.
const char* const OWN_TABLES[] = {"M_WORKCENTER", "M_DEPARTMENT", "M_AREA", "M_SCHANALYST"};

class OrgTreeClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The type is set through a plain function without a handle, so it outlives the fixture;
        // TearDown puts it back to ODBC for the tests that follow.
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
    }

    // The rows first, then the notes they named.
    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        // The leading 0 keeps the IN list valid when no note is found: notes 12 and 15 give "0,
        // 12, 15", none gives "0".
        std::string theNotes = "0";
        for (const char* theTableP : OWN_TABLES) {
            // The note IDs must be collected before the deletes, because the rows are the only
            // link to them.
            std::istringstream theNoteIDs(
                Rows(std::string("SELECT NOTEID FROM ") + theTableP + " WHERE CODE LIKE 'OTCLIENT%' AND NOTEID IS NOT NULL"));
            for (std::string theNoteID; std::getline(theNoteIDs, theNoteID);)
                theNotes += theNoteID.empty() ? "" : ", " + theNoteID;
        }
        std::string theDeletes;
        for (const char* theTableP : OWN_TABLES)
            theDeletes += std::string("DELETE FROM ") + theTableP + " WHERE CODE LIKE 'OTCLIENT%'; ";
        Database().RunClient(theDeletes + "DELETE FROM M_NOTE WHERE NOTEID IN (" + theNotes + ");");
    }

    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    // A failed create is recorded without ending the test, since a fatal assertion cannot be used
    // in a function that returns a value; callers that need the ID check that it is above 0.
    std::int32_t Created(const char* prmTypeP, const OrgTreeClientFields& prmFields)
    {
        std::int32_t theID = 0;
        EXPECT_EQ(OrgTreeClientCreate(&itsLogin, prmTypeP, &prmFields, &theID, Report(), ReportSize()), 0)
            << prmTypeP << ": " << Report();
        return theID;
    }

    // On failure the report takes the place of the fields, so the caller's comparison fails and
    // shows the reason.
    std::string Read(const char* prmTypeP, std::int32_t prmID)
    {
        std::array<char, 1024> theText{};
        if (OrgTreeClientRead(&itsLogin, prmTypeP, prmID, theText.data(), static_cast<int>(theText.size()), Report(),
                              ReportSize())
            != 0)
            return Report();
        return theText.data();
    }

    // Every row of the test's objects, "table:code", in one text.
    std::string OwnRows()
    {
        std::string theRows;
        // Fixed table order and sorted codes make two snapshots comparable as plain text; without
        // rows the text is empty.
        for (const char* theTableP : OWN_TABLES)
            theRows += Rows(std::string("SELECT '") + theTableP + ":' || CODE FROM " + theTableP
                            + " WHERE CODE LIKE 'OTCLIENT%' ORDER BY CODE");
        return theRows;
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

TEST_F(OrgTreeClientTest, TheTreeAndItsAnalystAreCreatedReadChangedAndDeleted)
{
    // The spaces and small letters are deliberate: the code is expected back as OTCLIENT-AN.
    const std::int32_t theAnalyst = Created("SchAnalyst", {" otclient-an ", "Ann", -1, -1, 0, "Planner"});
    const std::int32_t theArea = Created("Area", {"OTCLIENT-A", "North", -1, -1, 0, "Area note"});
    const std::int32_t theDepartment = Created("Department", {"otclient-d", "Paint", -1, -1, 0, "Department note"});
    const std::int32_t theWorkCenter =
        Created("WorkCenter", {"OTCLIENT-W", "Line 1", -1, theAnalyst, 5, "Work centre note"});
    ASSERT_GT(theAnalyst, 0);
    ASSERT_GT(theArea, 0);
    ASSERT_GT(theDepartment, 0);
    ASSERT_GT(theWorkCenter, 0);
    // Each type returns only the fields it has: the area none of the three numbers, the department
    // the first, the work centre all three, here -1, the analyst's ID and 5.
    EXPECT_EQ(Read("SchAnalyst", theAnalyst), "OTCLIENT-AN|Ann|Planner\n");
    EXPECT_EQ(Read("Area", theArea), "OTCLIENT-A|North|Area note\n");
    EXPECT_EQ(Read("Department", theDepartment), "OTCLIENT-D|Paint|-1|Department note\n");
    EXPECT_EQ(Read("WorkCenter", theWorkCenter),
              "OTCLIENT-W|Line 1|-1|" + std::to_string(theAnalyst) + "|5|Work centre note\n");

    EXPECT_NE(ApiClientDestroyStored(&itsLogin, "SchAnalyst", theAnalyst, Report(), ReportSize()), 0)
        << "a work centre names the analyst";
    // The fourth field goes from the analyst's ID to -1, which ends the reference that blocked the
    // analyst's deletion and lets the loop below delete it.
    const OrgTreeClientFields theChanged = {"OTCLIENT-W", "Line 2", -1, -1, 7, "Changed"};
    ASSERT_EQ(OrgTreeClientChange(&itsLogin, "WorkCenter", theWorkCenter, &theChanged, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Read("WorkCenter", theWorkCenter), "OTCLIENT-W|Line 2|-1|-1|7|Changed\n");
    // The empty note must replace "Area note", so the text read back ends right after the last
    // separator.
    const OrgTreeClientFields theArea2 = {"OTCLIENT-A", "South", -1, -1, 0, ""};
    ASSERT_EQ(OrgTreeClientChange(&itsLogin, "Area", theArea, &theArea2, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read("Area", theArea), "OTCLIENT-A|South|\n");
    const OrgTreeClientFields theAnalyst2 = {"OTCLIENT-AN", "Anne", -1, -1, 0, "Planner"};
    ASSERT_EQ(OrgTreeClientChange(&itsLogin, "SchAnalyst", theAnalyst, &theAnalyst2, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Read("SchAnalyst", theAnalyst), "OTCLIENT-AN|Anne|Planner\n");

    for (const auto& [theTypeP, theID] : {std::pair{"WorkCenter", theWorkCenter}, std::pair{"Department", theDepartment},
                                          std::pair{"Area", theArea}, std::pair{"SchAnalyst", theAnalyst}})
        ASSERT_EQ(ApiClientDestroyStored(&itsLogin, theTypeP, theID, Report(), ReportSize()), 0)
            << theTypeP << ": " << Report();
    EXPECT_EQ(OwnRows(), "");
}

TEST_F(OrgTreeClientTest, OnlyAnAreaIsDuplicatedAndOnlyUnderAFreeCode)
{
    const std::int32_t theArea = Created("Area", {"OTCLIENT-A", "North", -1, -1, 0, "Area note"});
    const std::int32_t theDepartment = Created("Department", {"OTCLIENT-D", "Paint", -1, -1, 0, ""});
    const std::int32_t theWorkCenter = Created("WorkCenter", {"OTCLIENT-W", "Line 1", -1, -1, 1, ""});
    ASSERT_GT(theWorkCenter, 0);
    std::int32_t theCopy = 0;
    ASSERT_EQ(ApiClientDuplicate(&itsLogin, "Area", theArea, "OTCLIENT-COPY", &theCopy, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Read("Area", theCopy), "OTCLIENT-COPY|North|Area note\n");
    // Taken after the successful copy, so the baseline holds both OTCLIENT-A and OTCLIENT-COPY.
    const std::string theRows = OwnRows();
    // The count covers the whole note table, so it is compared with its own later value and not
    // with a fixed number.
    const std::string theNotes = Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTE = 'Area note'");

    // Small letters show that the code is compared in its stored form, where it equals
    // OTCLIENT-COPY.
    EXPECT_EQ(ApiClientRefusedDuplicate(&itsLogin, "Area", theArea, "otclient-copy", 100020, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(OrgTreeClientNotDuplicated(&itsLogin, "Department", theDepartment, "OTCLIENT-D2", Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(OrgTreeClientNotDuplicated(&itsLogin, "WorkCenter", theWorkCenter, "OTCLIENT-W2", Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(OwnRows(), theRows);
    // An unchanged count shows that the refused area copy left no extra note behind, which the row
    // snapshot would miss.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTE = 'Area note'"), theNotes);
}

} // namespace
