// The delete of a resource: refused while the schedule or the reported work
// names it, and under the ZQV client with the engine's results; the delete of
// a scheduled work team, which only the library's own cascades may run.
#include "ResourceFixture.h"

#include "BRClientContext.h"
#include "BRDeleteIterator.h"
#include "BRSchWorkTeam.h"
#include "BRUserMOStepMove.h"
#include "ClientContextScope.h"
#include "DBTransaction.h"
#include "LvlWorkTeam.h"
#include "MessageLib.h"
#include "SQLUpdateStatement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Deletes resources, scheduled work teams, levelled teams and user moves, and checks in the tables
// what went and what stayed. The fixture writes the surrounding rows with plain SQL under fixed
// IDs, while the resources go through the library with codes that begin with TRS, by which the
// clean-up finds their rows. To prove that nothing is left behind, the tests read the schema file
// for the columns that can name a resource and count the rows in each, before and after a delete.
// What a delete is allowed to do depends on the client context, which is 0 or the ZQV client.
constexpr std::int32_t RESOURCE_DELETE_TEAM = 910401;
constexpr std::int32_t RESOURCE_DELETE_CLASS = 910402;
constexpr std::int32_t RESOURCE_DELETE_SETUP = 910403;
constexpr std::int32_t RESOURCE_DELETE_MODEL = 910404;
// Shared by the schedule constraint, the levelled team and the levelled constraint. They lie in
// different tables, so the same number does not clash.
constexpr std::int32_t RESOURCE_DELETE_ROW = 910405;
// Used as a base: times 10 plus a counter, the first member of a test gets 9104061. The moves are
// numbered in the same way from RESOURCE_DELETE_MOVE.
constexpr std::int32_t RESOURCE_DELETE_MEMBER = 910406;
constexpr std::int32_t RESOURCE_DELETE_MOVE = 910407;
// The MO step that the schedule, the follow-up and the user moves name.
constexpr std::int32_t RESOURCE_DELETE_STEP = 910408;
constexpr std::int32_t EMPLOYEE = 1;
// Follows a column name in a condition. It goes through the resource table, so it finds rows just
// as long as the resources they name are still there.
const std::string RESOURCE_DELETE_OWN = " IN (SELECT RESOURCEID FROM M_RESOURCE WHERE CODE LIKE 'TRS%')";

std::string ResourceDeleteText(std::int64_t prmValue)
{
    return std::to_string(prmValue);
}

// Every column of the schema that names a resource, its own table's aside.
std::vector<std::pair<std::string, std::string>> ResourceDeleteColumnsNamingResources()
{
    // If the file cannot be opened, no line is read and the list stays empty. The first test
    // demands at least 20 columns for that reason.
    std::ifstream theSchema(ORVANE_SCHEMA_FILE);
    std::vector<std::pair<std::string, std::string>> theColumns;
    const std::regex theTableLine("^CREATE TABLE (M_[A-Z]+) .*");
    // The outer group takes the whole column name, such as ALLOWEDFROMRSCID. A name has to end in
    // RESOURCEID or RSCID, so RSCMODELID is passed over.
    const std::regex theColumnLine("^ +([A-Z]*(RESOURCEID|RSCID)) +INTEGER.*");
    std::string theTable;
    std::string theLine;
    std::smatch theMatch;
    while (std::getline(theSchema, theLine)) {
        // A CREATE TABLE line sets the table for the column lines that follow it. M_RESOURCE is
        // left out because its RESOURCEID is the resource itself and not a reference to one.
        if (std::regex_match(theLine, theMatch, theTableLine))
            theTable = theMatch[1];
        else if (std::regex_match(theLine, theMatch, theColumnLine) && theTable != "M_RESOURCE")
            theColumns.emplace_back(theTable, theMatch[1]);
    }
    return theColumns;
}

// The helpers build on one another: StoredResource gives the ID, WithDependentRows and Scheduled
// hang rows on it, and RowsNaming turns the result into text that can be compared before and after
// a delete.
class ResourceDeleteTest : public ResourceTest {
protected:
    // Registers the clean-up first, then runs the base set-up, then inserts the shared rows. A
    // table whose rows name another comes ahead of it: setups and resource rows before their work
    // team, the setup before its class, and the MO step after the rows that refer to it.
    void SetUp() override
    {
        const std::string theTeam = "SCHWORKTEAMID = " + ResourceDeleteText(RESOURCE_DELETE_TEAM);
        RemoveAfterwards("M_SCHSETUP", "RESOURCEID", "RESOURCEID" + RESOURCE_DELETE_OWN);
        RemoveAfterwards("M_SCHRSC", "RESOURCEID", "RESOURCEID" + RESOURCE_DELETE_OWN);
        RemoveAfterwards("M_SCHWORKTEAM", "SCHWORKTEAMID", theTeam);
        // The key column is the table's name without "M_" and with "ID" added: M_SCHCONSTRAINT
        // gives SCHCONSTRAINTID.
        for (const char* theTableP : {"M_SCHCONSTRAINT", "M_LVLWORKTEAM", "M_LVLCONSTRAINT", "M_USERMOSTEPMOVE"})
            RemoveAfterwards(theTableP, std::string(theTableP).substr(2) + "ID", "RESOURCEID" + RESOURCE_DELETE_OWN);
        RemoveAfterwards("M_RSCMODELLIST", "RSCMODELLISTID", "RESOURCEID" + RESOURCE_DELETE_OWN);
        // These link tables are cleared by RESOURCEID, since the rows inserted here have no ID of
        // their own.
        for (const char* theTableP : {"M_HSTRSC", "M_RSCMOSTEP"})
            RemoveAfterwards(theTableP, "RESOURCEID", "RESOURCEID" + RESOURCE_DELETE_OWN);
        RemoveAfterwards("M_HSTWORKTEAM", "HSTWORKTEAMID",
                         "HSTWORKTEAMID = " + ResourceDeleteText(RESOURCE_DELETE_TEAM));
        RemoveListRowsAfterwards();
        RemoveAfterwards("M_MOSTEP", "MOSTEPID", "MOSTEPID = " + ResourceDeleteText(RESOURCE_DELETE_STEP));
        RemoveAfterwards("M_RSCMODEL", "RSCMODELID", "RSCMODELID = " + ResourceDeleteText(RESOURCE_DELETE_MODEL));
        RemoveAfterwards("M_SETUP", "SETUPID", "SETUPID = " + ResourceDeleteText(RESOURCE_DELETE_SETUP));
        RemoveAfterwards("M_SETUPCLASS", "SETUPCLASSID",
                         "SETUPCLASSID = " + ResourceDeleteText(RESOURCE_DELETE_CLASS));
        ResourceTest::SetUp();
        Rows("INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, STATECOUNT, MCHUSED, MCHSTATE, TOOLUSED,"
             " TOOLSTATE, EMPUSED, SCHSETUP, SEQUENCENUMBER) VALUES ("
             + ResourceDeleteText(RESOURCE_DELETE_CLASS) + ", 'TRSCLASS', 0, 0, 1, 1, 1, 1, 0, 0, 0)");
        // Names the setup class inserted just before it, so the two inserts cannot change places.
        Rows("INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE, GRADATIONLEVEL) VALUES ("
             + ResourceDeleteText(RESOURCE_DELETE_SETUP) + ", " + ResourceDeleteText(RESOURCE_DELETE_CLASS)
             + ", 'TRSSETUP', 0)");
        Rows("INSERT INTO M_RSCMODEL (RSCMODELID, CODE, RSCMODELTYPE) VALUES ("
             + ResourceDeleteText(RESOURCE_DELETE_MODEL) + ", 'TRSMODEL', 0)");
        Rows("INSERT INTO M_MOSTEP (MOSTEPID) VALUES (" + ResourceDeleteText(RESOURCE_DELETE_STEP) + ")");
    }

    // Saves through the library, so the resource gets its ID there. The type is 0 unless the
    // caller gives another.
    SQLNullableLong StoredResource(const char* prmCodeP, std::int32_t prmType = 0)
    {
        const MCEnvelope<BRResource> theResourceE = NewResource(prmCodeP);
        theResourceE->Record().RscType = prmType;
        Saved(*theResourceE.GetPtr());
        return theResourceE->GetID();
    }

    // The resource on the scheduled work team, which the team makes when it
    // is not there yet.
    void OnTeam(const SQLNullableLong& prmResourceID)
    {
        // The count comes back as text with a line break, hence "0\n". The check lets a second
        // resource join the same team without inserting the team's row again.
        if (Rows("SELECT COUNT(*) FROM M_SCHWORKTEAM WHERE SCHWORKTEAMID = " + ResourceDeleteText(RESOURCE_DELETE_TEAM))
            == "0\n")
            Rows("INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, DURATION, TEAMSTATUS) VALUES ("
                 + ResourceDeleteText(RESOURCE_DELETE_TEAM) + ", " + ResourceDeleteText(RESOURCE_DELETE_STEP)
                 + ", 4, 60, 1)");
        Rows("INSERT INTO M_SCHRSC (SCHWORKTEAMID, RESOURCEID) VALUES (" + ResourceDeleteText(RESOURCE_DELETE_TEAM)
             + ", " + Text(prmResourceID) + ")");
    }

    // Does not create the team, so OnTeam has to have run for the resource beforehand.
    void WithSetupOnTeam(const SQLNullableLong& prmResourceID)
    {
        Rows("INSERT INTO M_SCHSETUP (SETUPID, RESOURCEID, SCHWORKTEAMID) VALUES ("
             + ResourceDeleteText(RESOURCE_DELETE_SETUP) + ", " + Text(prmResourceID) + ", "
             + ResourceDeleteText(RESOURCE_DELETE_TEAM) + ")");
    }

    // The rows that the engine and the reported work keep of a resource.
    void Scheduled(const std::string& prmKind, const SQLNullableLong& prmResourceID)
    {
        const std::string theID = Text(prmResourceID);
        // This ID is fixed, so each kind that uses it can be added once in a test. A kind that is
        // not handled below inserts nothing.
        const std::string theRow = ResourceDeleteText(RESOURCE_DELETE_ROW);
        const std::string theStep = ResourceDeleteText(RESOURCE_DELETE_STEP);
        // A setup needs the team, so "SchSetup" puts the resource on the team as well. It thus
        // leaves two rows that name the resource, where "SchRsc" leaves one.
        if (prmKind == "SchRsc" || prmKind == "SchSetup")
            OnTeam(prmResourceID);
        if (prmKind == "SchSetup")
            WithSetupOnTeam(prmResourceID);
        if (prmKind == "SchConstraint")
            Rows("INSERT INTO M_SCHCONSTRAINT (SCHCONSTRAINTID, MOSTEPID, RESOURCEID, SCHCONSTRAINTTYPE) VALUES ("
                 + theRow + ", " + theStep + ", " + theID + ", 1)");
        if (prmKind == "LvlWorkTeam")
            Rows("INSERT INTO M_LVLWORKTEAM (LVLWORKTEAMID, MOSTEPID, RESOURCEID) VALUES (" + theRow + ", "
                 + theStep + ", " + theID + ")");
        if (prmKind == "LvlConstraint")
            Rows("INSERT INTO M_LVLCONSTRAINT (LVLCONSTRAINTID, MOSTEPID, RESOURCEID, LVLCONSTRAINTTYPE) VALUES ("
                 + theRow + ", " + theStep + ", " + theID + ", 1)");
        // The reported team goes in ahead of the resource row that names it, both in one script.
        if (prmKind == "HstRsc")
            Rows("INSERT INTO M_HSTWORKTEAM (HSTWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE) VALUES ("
                 + ResourceDeleteText(RESOURCE_DELETE_TEAM) + ", " + theStep
                 + ", 1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP);"
                   " INSERT INTO M_HSTRSC (RESOURCEID, HSTWORKTEAMID) VALUES ("
                 + theID + ", " + ResourceDeleteText(RESOURCE_DELETE_TEAM) + ")");
    }

    // Rows that go with the resource whoever deletes it: every related list,
    // a follow-up step, a model membership and a user move.
    void WithDependentRows(const SQLNullableLong& prmResourceID, const SQLNullableLong& prmPartnerID)
    {
        const std::string theID = Text(prmResourceID);
        // The partner stands on the other side of the allowed and denied pairs. The resource is
        // the "to" of the allowed pair and the "from" of the denied one, so a delete has to look
        // at both directions.
        const std::string thePartner = Text(prmPartnerID);
        const std::string theSetup = ResourceDeleteText(RESOURCE_DELETE_SETUP);
        const std::string theStep = ResourceDeleteText(RESOURCE_DELETE_STEP);
        // Raised before its first use, so the first call numbers its member 9104061 and its move
        // 9104071, the IDs that the tests below look up. A second call in the same test gets the
        // next numbers.
        ++itsDependents;
        // One script: each run of the database's client takes its time.
        Rows("INSERT INTO M_ALLOWED (ALLOWEDFROMRSCID, ALLOWEDTORSCID) VALUES (" + thePartner + ", " + theID + ");"
             " INSERT INTO M_DENIED (DENIEDFROMRSCID, DENIEDTORSCID) VALUES (" + theID + ", " + thePartner + ");"
             " INSERT INTO M_RSCDOWNTIME (RESOURCEID, EFFICIENCY, STARTDATE, ENDDATE) VALUES (" + theID
             + ", 0.5, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP);"
               " INSERT INTO M_SETUPDURATION (SETUPFROMID, SETUPTOID, RESOURCEID, DURATION) VALUES (" + theSetup + ", "
             + theSetup + ", " + theID + ", 60);"
               " INSERT INTO M_RSCSETUP (SETUPID, RESOURCEID, FOLLOWUPDATE) VALUES (" + theSetup + ", " + theID
             + ", CURRENT_TIMESTAMP);"
               " INSERT INTO M_RSCSPECIFICSETUP (SETUPID, RESOURCEID) VALUES (" + theSetup + ", " + theID + ");"
             " INSERT INTO M_DEFRSCSETUP (SETUPID, RESOURCEID, DEFDURATIONFROM) VALUES (" + theSetup + ", " + theID
             + ", 10);"
               " INSERT INTO M_DEFRSCSETUPCLASS (SETUPCLASSID, RESOURCEID, DEFDURATION) VALUES ("
             + ResourceDeleteText(RESOURCE_DELETE_CLASS) + ", " + theID + ", 10);"
             " INSERT INTO M_RSCSEQUENCE (RESOURCEID, RSCMODELID, SEQUENCENUMBER) VALUES (" + theID + ", "
             + ResourceDeleteText(RESOURCE_DELETE_MODEL) + ", 1);"
               " INSERT INTO M_RSCMOSTEP (MOSTEPID, RESOURCEID, FOLLOWUPDATE) VALUES (" + theStep + ", " + theID
             + ", CURRENT_TIMESTAMP);"
               " INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, RESOURCEID, REQUIREDQTY, WORKTYPE) VALUES ("
             + ResourceDeleteText(RESOURCE_DELETE_MEMBER * 10 + itsDependents) + ", " + theID + ", 1, 0);"
             " INSERT INTO M_USERMOSTEPMOVE (USERMOSTEPMOVEID, MOSTEPID, RESOURCEID, NEWDATE) VALUES ("
             + ResourceDeleteText(RESOURCE_DELETE_MOVE * 10 + itsDependents) + ", " + theStep + ", " + theID
             + ", CURRENT_TIMESTAMP)");
    }

    // How many rows of the schema's tables name the resource, one count a table and column.
    std::string RowsNaming(const SQLNullableLong& prmResourceID)
    {
        const auto theColumns = ResourceDeleteColumnsNamingResources();
        std::string theSelects;
        // The counts are joined with semicolons into one script, so the database's client runs
        // once and not once for each column.
        for (const auto& [theTable, theColumn] : theColumns)
            theSelects += (theSelects.empty() ? "" : "; ") + std::string("SELECT COUNT(*) FROM ") + theTable + " WHERE "
                          + theColumn + " = " + Text(prmResourceID);
        std::istringstream theResults(Rows(theSelects));
        std::string theCounts;
        // The results come one to a line in the order of the queries, so walking the same column
        // list again pairs each count with its column, as in "M_SCHRSC.RESOURCEID 1".
        for (const auto& [theTable, theColumn] : theColumns) {
            std::string theCount;
            // If a result is missing, the count stays empty. The text then differs from that of
            // NoRows, which ends each line in 0, so a failed query cannot pass for an empty table.
            std::getline(theResults, theCount);
            theCounts += theTable + "." + theColumn + " " + theCount + "\n";
        }
        return theCounts;
    }

    // What RowsNaming gives for a resource that no row names.
    static std::string NoRows()
    {
        // Built from the same column list in the same order as RowsNaming, so the two texts can be
        // compared as they are.
        std::string theCounts;
        for (const auto& [theTable, theColumn] : ResourceDeleteColumnsNamingResources())
            theCounts += theTable + "." + theColumn + " 0\n";
        return theCounts;
    }

    // How often WithDependentRows ran: its member and move take new IDs each time.
    int itsDependents = 0;

    // Loads the resource afresh in the given session, deletes it and commits whatever the result.
    // The commit makes the outcome visible to the counts, which go through the database's client.
    static bool Deleted(const SQLNullableLong& prmResourceID, DatabaseConnection* prmSessionP)
    {
        const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(prmResourceID, prmSessionP);
        EXPECT_FALSE(theResourceE.IsNull());
        const bool theDeleted = theResourceE->Delete();
        prmSessionP->Commit();
        return theDeleted;
    }
};

TEST_F(ResourceDeleteTest, TheSchemaNamesResourcesInItsLinkTables)
{
    // The table of columns that the checks below go through is read from the schema.
    const auto theColumns = ResourceDeleteColumnsNamingResources();
    // Guards the other tests. With an empty list RowsNaming and NoRows would both be empty and
    // equal, and the checks would pass without looking at a table.
    EXPECT_GE(theColumns.size(), 20U);
    // One known pair shows that the table and the column are matched up correctly, which the size
    // alone does not.
    EXPECT_NE(std::find(theColumns.begin(), theColumns.end(), std::make_pair(std::string("M_USERMOSTEPMOVE"),
                                                                             std::string("RESOURCEID"))),
              theColumns.end());
}

TEST_F(ResourceDeleteTest, OutsideTheZQVClientEachScheduledOrReportedRowRefusesTheDelete)
{
    // Each kind gets its own round and its own pair of codes, since the refused resources of
    // earlier rounds are still there. LvlConstraint is not among these kinds; the ZQV test below
    // adds it.
    for (const char* theKindP : {"SchRsc", "SchConstraint", "LvlWorkTeam", "SchSetup", "HstRsc"}) {
        SCOPED_TRACE(theKindP);
        const SQLNullableLong thePartnerID = StoredResource((std::string("TRSP") + theKindP).c_str(), EMPLOYEE);
        const SQLNullableLong theResourceID = StoredResource((std::string("TRS") + theKindP).c_str());
        WithDependentRows(theResourceID, thePartnerID);
        Scheduled(theKindP, theResourceID);
        // Taken after the dependent and the scheduled rows are in, so it holds what a refused
        // delete must leave untouched.
        const std::string theRowsBefore = RowsNaming(theResourceID);

        const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(theResourceID, Session());
        EXPECT_FALSE(theResourceE->Delete());
        EXPECT_TRUE(HasMessage(*theResourceE.GetPtr(), BRResource::MSG_STILL_SCHEDULED))
            << ErrorText(*theResourceE.GetPtr());
        EXPECT_NE(ErrorText(*theResourceE.GetPtr()).find("Resource: TRS"), std::string::npos);
        // Committed after the refusal, so rows removed before the rule was noticed would be
        // missing from the comparison that follows.
        Session()->Commit();
        EXPECT_EQ(RowsNaming(theResourceID), theRowsBefore);
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RESOURCE WHERE RESOURCEID = " + Text(theResourceID)), "1\n");
    }
}

TEST_F(ResourceDeleteTest, AResourceWithoutScheduledRowsGoesWithEveryRowThatNamesIt)
{
    const SQLNullableLong thePartnerID = StoredResource("TRSPARTNER", EMPLOYEE);
    const SQLNullableLong theResourceID = StoredResource("TRSFREE");
    WithDependentRows(theResourceID, thePartnerID);
    const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(theResourceID, Session());
    theResourceE->Note().SetText("TRS resource note", Session());
    ASSERT_TRUE(Saved(*theResourceE.GetPtr()));
    // Makes sure that the note was stored. Otherwise the count of 0 after the delete would prove
    // nothing.
    ASSERT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTE = 'TRS resource note'"), "1\n");

    EXPECT_TRUE(Deleted(theResourceID, Session()));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RESOURCE WHERE RESOURCEID = " + Text(theResourceID)), "0\n");
    // Covers the columns found in the schema, so a table added there later is checked too, as long
    // as its column follows the naming.
    EXPECT_EQ(RowsNaming(theResourceID), NoRows());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTE = 'TRS resource note'"), "0\n");
    // The partner shared the allowed and denied pairs with the deleted resource. Those rows go,
    // but the resource on their other side stays.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RESOURCE WHERE RESOURCEID = " + Text(thePartnerID)), "1\n");
}

TEST_F(ResourceDeleteTest, TheZQVClientDeletesTheEngineResultsAndTheReportedRowsWithTheResource)
{
    const SQLNullableLong thePartnerID = StoredResource("TRSPARTNER", EMPLOYEE);
    const SQLNullableLong theResourceID = StoredResource("TRSZQV");
    WithDependentRows(theResourceID, thePartnerID);
    // "SchRsc" is not listed because "SchSetup" already puts the resource on the team. Adding it
    // would insert the same resource row twice.
    for (const char* theKindP : {"SchSetup", "SchConstraint", "LvlWorkTeam", "LvlConstraint", "HstRsc"})
        Scheduled(theKindP, theResourceID);
    // The partner shares the team, with a setup of its own on it.
    OnTeam(thePartnerID);
    // Comes after the partner joined the team, and makes the team hold rows of two resources when
    // the first of them is deleted.
    WithSetupOnTeam(thePartnerID);

    // Set after the preparation, so the resources are saved under the usual context and the delete
    // runs as the ZQV client.
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    EXPECT_TRUE(Deleted(theResourceID, Session()));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RESOURCE WHERE RESOURCEID = " + Text(theResourceID)), "0\n");
    EXPECT_EQ(RowsNaming(theResourceID), NoRows());
    // The team refused its own delete and stays, naming no resource at all.
    const std::string theTeam = ResourceDeleteText(RESOURCE_DELETE_TEAM);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SCHWORKTEAM WHERE SCHWORKTEAMID = " + theTeam), "1\n");
    // The count is by team and not by resource: the partner's row on the team is gone too,
    // although the partner itself stays.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SCHRSC WHERE SCHWORKTEAMID = " + theTeam), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SCHSETUP WHERE SCHWORKTEAMID = " + theTeam), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RESOURCE WHERE RESOURCEID = " + Text(thePartnerID)), "1\n");
}

// Another session holds the member's row: the member's delete fails, and with
// it the resource's, which leaves every row as it was.
TEST_F(ResourceDeleteTest, AMemberThatCannotBeDeletedKeepsTheWholeResource)
{
    const SQLNullableLong thePartnerID = StoredResource("TRSPARTNER", EMPLOYEE);
    const SQLNullableLong theResourceID = StoredResource("TRSHELD");
    WithDependentRows(theResourceID, thePartnerID);
    const std::string theRowsBefore = RowsNaming(theResourceID);
    // Loaded before the other session takes its lock, so the delete is the first step that can
    // meet it.
    const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(theResourceID, Session());
    {
        // A connection of its own, because a session is not held up by its own lock. The block
        // keeps it open for as long as the delete runs.
        const std::unique_ptr<DatabaseConnection> theHolderP = Database().Connect(false);
        SQLUpdateStatement theUpdate(theHolderP.get());
        theUpdate.AddTable("M_RSCMODELLIST");
        theUpdate.SetInt("REQUIREDQTY", 2);
        SQLAppendText(theUpdate.GetWhereText(), "RSCMODELLISTID = ");
        // The first call of WithDependentRows in this test numbered its member 9104061, which is
        // the row addressed here.
        SQLAppendText(theUpdate.GetWhereText(), ResourceDeleteText(RESOURCE_DELETE_MEMBER * 10 + 1).c_str());
        // The update is left uncommitted, and that is what holds the row. Its new quantity is
        // undone by the rollback at the end of the block.
        theUpdate.Execute();
        EXPECT_FALSE(theResourceE->Delete());
        // The lock's message as an error object shows it, without its final period.
        std::string theLocked = MessageLib::GetDefault()->GetMessageText(BRBaseObj::MSG_ROW_LOCKED).CStr();
        // Drops the period so that the text can be found inside the error text, where it appears
        // without one.
        theLocked.pop_back();
        EXPECT_NE(ErrorText(*theResourceE.GetPtr()).find(theLocked), std::string::npos)
            << ErrorText(*theResourceE.GetPtr());
        theHolderP->Rollback();
    }
    // Rolls back where the other tests commit: the delete failed partway, and its transaction has
    // to end before the rows are compared.
    Session()->Rollback();
    EXPECT_EQ(RowsNaming(theResourceID), theRowsBefore);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RESOURCE WHERE RESOURCEID = " + Text(theResourceID)), "1\n");
}

// A scheduled work team: a client's delete is refused and leaves its rows;
// the library's own cascade removes it with its setups and resource rows.
TEST_F(ResourceDeleteTest, AScheduledWorkTeamGoesOnlyThroughTheLibrarysCascade)
{
    const SQLNullableLong theResourceID = StoredResource("TRSTEAM");
    OnTeam(theResourceID);
    WithSetupOnTeam(theResourceID);
    const std::string theTeam = ResourceDeleteText(RESOURCE_DELETE_TEAM);
    // Adds three counts into one number: the team, its resource row and its setup make 3, and 0
    // means that none of them is left.
    const std::string theRows = "SELECT (SELECT COUNT(*) FROM M_SCHWORKTEAM WHERE SCHWORKTEAMID = " + theTeam
                                + ") + (SELECT COUNT(*) FROM M_SCHRSC WHERE SCHWORKTEAMID = " + theTeam
                                + ") + (SELECT COUNT(*) FROM M_SCHSETUP WHERE SCHWORKTEAMID = " + theTeam + ")";

    // The ZQV client may delete a resource together with the engine's results, but it is refused
    // the team just like context 0.
    for (const int theContext : {0, BRClientContext::ZQV_CLIENT}) {
        const ClientContextScope theScope(theContext);
        const MCEnvelope<BRSchWorkTeam> theTeamE =
            BRSchWorkTeam::GetByID(SQLNullableLong(RESOURCE_DELETE_TEAM), Session());
        ASSERT_FALSE(theTeamE.IsNull());
        EXPECT_FALSE(theTeamE->Delete());
        EXPECT_TRUE(HasMessage(*theTeamE.GetPtr(), BRSchWorkTeam::MSG_KEPT_BY_ENGINE)) << ErrorText(*theTeamE.GetPtr());
        Session()->Commit();
        EXPECT_EQ(Rows(theRows), "3\n");
    }

    BRDeleteIterator<BRSchWorkTeam> theTeams(Session());
    theTeams.itsCondition = DBCondition("M_SCHWORKTEAM.SCHWORKTEAMID").EqualID(SQLNullableLong(RESOURCE_DELETE_TEAM));
    // DeleteAll meets the same refusal as the single delete. One team matches the condition, so
    // one error is collected and the three rows stay.
    EXPECT_FALSE(theTeams.DeleteAll());
    EXPECT_EQ(theTeams.GetErrors().size(), 1U);
    Session()->Commit();
    EXPECT_EQ(Rows(theRows), "3\n");

    {
        // InternalDeleteAll is the cascade's way past the refusal. It uses the same iterator and
        // condition as the failed call, so the way of deleting is the one difference. The
        // transaction is committed by hand, after the ASSERT, so a failure leaves before the
        // commit.
        DBTransaction theTransaction(Session());
        ASSERT_TRUE(theTeams.InternalDeleteAll());
        theTransaction.Commit();
    }
    EXPECT_EQ(Rows(theRows), "0\n");
}

// Levelled work teams and user moves are deleted by the condition that
// selects them, the moves each through their own delete.
TEST_F(ResourceDeleteTest, LevelledTeamsAndUserMovesAreDeletedByCondition)
{
    const SQLNullableLong theResourceID = StoredResource("TRSMOVED");
    Scheduled("LvlWorkTeam", theResourceID);
    // Adds the user move along with the other dependent rows. The partner is needed for the
    // allowed and denied pairs.
    WithDependentRows(theResourceID, StoredResource("TRSPARTNER", EMPLOYEE));
    const MCEnvelope<BRUserMOStepMove> theMoveE =
        BRUserMOStepMove::GetByID(SQLNullableLong(RESOURCE_DELETE_MOVE * 10 + 1), Session());
    ASSERT_FALSE(theMoveE.IsNull());
    EXPECT_EQ(theMoveE->Record().ResourceID.Value(), theResourceID.Value());
    EXPECT_EQ(theMoveE->Record().MOStepID.Value(), RESOURCE_DELETE_STEP);
    // The move was inserted with the current time, so 0 would mean that the date was not read.
    EXPECT_NE(theMoveE->Record().NewDate, 0);

    for (const char* theTableP : {"M_LVLWORKTEAM", "M_USERMOSTEPMOVE"}) {
        SCOPED_TRACE(theTableP);
        // The column carries its table's name, and the same condition text works for both tables
        // because each has a RESOURCEID.
        const DBCondition theRows = DBCondition((std::string(theTableP) + ".RESOURCEID").c_str()).EqualID(theResourceID);
        bool theDeleted = false;
        DBTransaction theTransaction(Session());
        // The iterator takes the class as a template argument, so each table needs a branch of its
        // own although the steps are the same.
        if (std::string(theTableP) == "M_LVLWORKTEAM") {
            BRDeleteIterator<LvlWorkTeam> theIterator(Session());
            theIterator.itsCondition = theRows;
            theDeleted = theIterator.DeleteAll();
        } else {
            BRDeleteIterator<BRUserMOStepMove> theIterator(Session());
            theIterator.itsCondition = theRows;
            theDeleted = theIterator.DeleteAll();
        }
        EXPECT_TRUE(theDeleted);
        // Committed before the count, which reads through the database's client and would not see
        // an open transaction's deletes.
        theTransaction.Commit();
        EXPECT_EQ(Rows(std::string("SELECT COUNT(*) FROM ") + theTableP + " WHERE RESOURCEID = " + Text(theResourceID)),
                  "0\n");
    }
}

} // namespace
