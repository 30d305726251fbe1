// Resources with every list through the exports, as the C client
// (client/ResourceClient.c) keeps and reads them, on the program's database of
// the kind under test. The calendar, model, setup class, two setups and partner
// machines are written beside the library. That a department and a work centre
// make no duplicate is shown with the organisation tree (OrgTreeClientTest).
#include "ApiTestSession.h"
#include "ClientSupport.h"
#include "DatabaseFixture.h"
#include "ResourceClient.h"
#include "orvane.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// TearDown puts this subquery after IN in its note query and in each delete of list rows. It finds
// resources by code prefix, so it covers the tool, the partner machines RCLIENT-M1 to RCLIENT-M3
// and the duplicate stored as RCLIENT-COPY. A test resource with another prefix would stay behind.
const std::string OWN_RESOURCES = "(SELECT RESOURCEID FROM M_RESOURCE WHERE CODE LIKE 'RCLIENT%')";

// Record spells these values out again as they are read back, so a change here needs the same
// change there. CalendarID and RscModelID name rows that SetUp inserts.
const char* const FIELDS = "Code=RCLIENT-TOOL|Name=Die 4|Location=Rack 2|RscType=2|CalendarID=930001|"
                           "RscModelID=930002|TechnologyID=17|HourlyStdCost=12.5|DynamicBuffer=3|LossWeight=0.5|"
                           "Experience=4|BatchingMaxCap=9|BatchingMinCap=2|SetupWeight=2.25|GradationWeight=3.5|"
                           "SetupProdRatio=0.75|LevelConstraint=0|ToolUse=2|ToolMaxUse=40|ToolRework=6|"
                           "ToolSchConstraint=0|ToolActive=0|InfiniteCapacity=1|Note=Tool note";

// The partner machine 930011 on the to side and 930012 on the from side of
// an allowed pair, 930013 on the from side of a denied one.
const ResourceClientElement ELEMENTS[] = {
    {"AllowedList", "Allowed", "AllowedToRscID=930011"},
    {"AllowedList", "Allowed", "AllowedFromRscID=930012|InvertRelation=1"},
    {"DeniedList", "Denied", "DeniedFromRscID=930013|InvertRelation=1"},
    {"DownTimeList", "RscDownTime",
     "Efficiency=0.25|StartDate=10/03/2026 08:00:00|EndDate=10/03/2026 10:00:00|Note=Oil change"},
    {"DownTimeList", "RscDownTime",
     "Efficiency=0.5|StartDate=11/03/2026 08:00:00|EndDate=11/03/2026 09:30:00|Note=Sharpening"},
    {"SetupDurationList", "SetupDuration", "SetupFromID=930004|SetupToID=930005|Duration=1800"},
    {"SetupList", "RscSetup", "SetupID=930004|FollowupDate=12/03/2026 06:00:00"},
    {"SpecificSetupList", "RscSpecificSetup", "SetupID=930005"},
    {"DefSetupList", "DefRscSetup", "SetupID=930004|DefDurationFrom=30|DefDurationTo=-1"},
    {"DefSetupClassList", "DefRscSetupClass", "SetupClassID=930003|DefDuration=600"},
    {"ModelList", "RscSequence", "RscModelID=930002"},
};

// Read down times name no resource until a post writes them.
const std::string DOWN_TIMES = "DOWNTIMELIST: EFFICIENCY=0.25|ENDDATE=10/03/2026 10:00:00|NOTE=Oil change|RESOURCEID=-1|"
                               "STARTDATE=10/03/2026 08:00:00\n"
                               "DOWNTIMELIST: EFFICIENCY=0.5|ENDDATE=11/03/2026 09:30:00|NOTE=Sharpening|RESOURCEID=-1|"
                               "STARTDATE=11/03/2026 08:00:00\n";

// The rows around the resource have fixed IDs from 930001 to 930021, so each test depends on the
// TearDown before it having removed them. The resource itself gets its ID from the library, and
// the tests take it from Created.
class ResourceClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The kind is set without naming a session, so it holds beyond this fixture until TearDown
        // sets ODBC again.
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        Rows("INSERT INTO M_CALENDAR (CALENDARID, SECTION, CODE) VALUES (930001, 0, 'RCLIENT-CAL')");
        Rows("INSERT INTO M_RSCMODEL (RSCMODELID, CODE, RSCMODELTYPE) VALUES (930002, 'RCLIENT-MODEL', 2)");
        // The class goes in before the setups below, which name it as 930003.
        Rows("INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, SCHSETUP, MCHSTATE, TOOLSTATE,"
             " SEQUENCENUMBER) VALUES (930003, 'RCLIENT-CLASS', 0, 0, 1, 0, 0)");
        // The digit ends both the ID and the code: 4 gives 930004 and RCLIENT-S4. The ID is built
        // by appending text, so a two-digit number would give a longer ID and not the next one.
        for (int theSetup = 4; theSetup <= 5; ++theSetup)
            Rows("INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE, GRADATIONLEVEL) VALUES (93000" + std::to_string(theSetup)
                 + ", 930003, 'RCLIENT-S" + std::to_string(theSetup) + "', 0)");
        // 1 gives the machine 930011 with the code RCLIENT-M1. ELEMENTS names these three IDs as
        // the other sides of its pairs.
        for (int theMachine = 1; theMachine <= 3; ++theMachine)
            Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (93001" + std::to_string(theMachine)
                 + ", 'RCLIENT-M" + std::to_string(theMachine) + "', 0)");
    }

    // The rows that name the resources first, then the resources, their
    // notes and the parents.
    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        // The leading 0 keeps the IN list from being empty, which SQL does not accept. With the
        // notes 12 and 15 the text becomes "0, 12, 15".
        std::string theNotes = "0";
        // The note IDs are collected before anything is deleted, because only the resource and
        // down time rows tell which notes belong to this test.
        std::istringstream theNoteIDs(
            Rows("SELECT NOTEID FROM M_RESOURCE WHERE CODE LIKE 'RCLIENT%' AND NOTEID IS NOT NULL"
                 " UNION SELECT NOTEID FROM M_RSCDOWNTIME WHERE NOTEID IS NOT NULL AND RESOURCEID IN "
                 + OWN_RESOURCES));
        // An empty line adds nothing; a separator with no number after it would break the IN list.
        for (std::string theNoteID; std::getline(theNoteIDs, theNoteID);)
            theNotes += theNoteID.empty() ? "" : ", " + theNoteID;
        std::string theDeletes;
        // M_ALLOWED and M_DENIED stand here twice because a resource can be on either side of a
        // pair. A new list table that names a resource needs an entry here as well.
        for (const char* theColumnP : {"M_SCHRSC.RESOURCEID", "M_ALLOWED.ALLOWEDFROMRSCID", "M_ALLOWED.ALLOWEDTORSCID",
                                       "M_DENIED.DENIEDFROMRSCID", "M_DENIED.DENIEDTORSCID",
                                       "M_RSCDOWNTIME.RESOURCEID", "M_SETUPDURATION.RESOURCEID",
                                       "M_RSCSETUP.RESOURCEID", "M_RSCSPECIFICSETUP.RESOURCEID",
                                       "M_DEFRSCSETUP.RESOURCEID", "M_DEFRSCSETUPCLASS.RESOURCEID",
                                       "M_RSCSEQUENCE.RESOURCEID"}) {
            const std::string theColumn(theColumnP);
            // "M_ALLOWED.ALLOWEDTORSCID" has its dot at position 9, so the table is "M_ALLOWED"
            // and the column is the text from position 10 on.
            const std::string theTable = theColumn.substr(0, theColumn.find('.'));
            theDeletes += "DELETE FROM " + theTable + " WHERE " + theColumn.substr(theTable.size() + 1) + " IN "
                          + OWN_RESOURCES + "; ";
        }
        // The deletes built above must run before that of M_RESOURCE, since their subquery finds
        // nothing once the resources are gone. The team, its step and parameter 149 are touched by
        // one test only; for the others these statements match no row or write the '0' again. The
        // parameter is set to '0' whatever it held before.
        Database().RunClient(theDeletes + "DELETE FROM M_RESOURCE WHERE CODE LIKE 'RCLIENT%'; DELETE FROM M_NOTE"
                             " WHERE NOTEID IN (" + theNotes + "); DELETE FROM M_SETUP WHERE SETUPCLASSID = 930003; DELETE FROM M_SETUPCLASS WHERE SETUPCLASSID = 930003;"
                             " DELETE FROM M_RSCMODEL WHERE RSCMODELID = 930002;"
                             " DELETE FROM M_CALENDAR WHERE CALENDARID = 930001;"
                             " DELETE FROM M_SCHWORKTEAM WHERE SCHWORKTEAMID = 930020;"
                             " DELETE FROM M_MOSTEP WHERE MOSTEPID = 930021;"
                             " UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 149;");
    }

    // The closing semicolon is added here, so callers leave it off; several statements can be
    // passed with semicolons between them. The result has one line for each row, as in "1\n" for a
    // count.
    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    // Makes the resource from FIELDS and ELEMENTS. A failure is recorded without ending the test,
    // because a gtest ASSERT cannot be used in a function that returns a value; callers therefore
    // check that the ID is above 0 before they go on.
    std::int32_t Created()
    {
        std::int32_t theID = 0;
        EXPECT_EQ(ResourceClientCreate(&itsLogin, FIELDS, ELEMENTS, static_cast<int>(std::size(ELEMENTS)), &theID,
                                       Report(), ReportSize()),
                  0)
            << Report();
        return theID;
    }

    // A failed read returns the client's report in place of the record, so the comparison in the
    // test prints the reason.
    std::string Read(std::int32_t prmID)
    {
        std::array<char, 8192> theText{};
        if (ResourceClientRead(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), Report(),
                               ReportSize())
            != 0)
            return Report();
        // Sorting lets the tests compare the whole text without depending on the order in which
        // the lists give their elements.
        return WithSortedElements(theText.data());
    }

    // The record line of the resource made from FIELDS, as the client reads it.
    static std::string Record(std::int32_t prmID, const std::string& prmCode, int prmTechnology, int prmInfinite)
    {
        // Technology and infinite capacity are parameters because a duplicate does not take them
        // over: the source has 17 and 1, its copy -1 and 0. WORKCENTERID is -1 because FIELDS
        // gives no work centre.
        return "BATCHINGMAXCAP=9|BATCHINGMINCAP=2|CALENDARID=930001|CODE=" + prmCode
               + "|CREATIONDATE=*|DYNAMICBUFFER=3|EXPERIENCE=4|GRADATIONWEIGHT=3.5|HOURLYSTDCOST=12.5|INFINITECAPACITY="
               + std::to_string(prmInfinite)
               + "|LEVELCONSTRAINT=0|LOCATION=Rack 2|LOSSWEIGHT=0.5|MODIFICATIONDATE=*|NAME=Die 4|NOTE=Tool note|"
                 "RESOURCEID="
               + std::to_string(prmID)
               + "|RSCMODELID=930002|RSCTYPE=2|SETUPPRODRATIO=0.75|SETUPWEIGHT=2.25|TECHNOLOGYID="
               + std::to_string(prmTechnology)
               + "|TOOLACTIVE=0|TOOLMAXUSE=40|TOOLREWORK=6|TOOLSCHCONSTRAINT=0|TOOLUSE=2|WORKCENTERID=-1\n";
    }

    // The lines of the lists that a duplicate copies as they are; a default
    // duration of -1 is none.
    static std::string SetupClassAndDefaultSetup(const std::string& prmResource)
    {
        return "DEFSETUPCLASSLIST: DEFDURATION=600|RESOURCEID=" + prmResource + "|SETUPCLASSID=930003\n"
               + "DEFSETUPLIST: DEFDURATIONFROM=30|DEFDURATIONTO=-1|RESOURCEID=" + prmResource + "|SETUPID=930004\n";
    }
    static std::string SetupDuration(const std::string& prmResource)
    {
        return "SETUPDURATIONLIST: DURATION=1800|RESOURCEID=" + prmResource + "|SETUPFROMID=930004|SETUPTOID=930005\n";
    }
    static std::string SpecificSetup(const std::string& prmResource)
    {
        return "SPECIFICSETUPLIST: RESOURCEID=" + prmResource + "|SETUPID=930005\n";
    }

    ApiClientLogin itsLogin{};
    // One buffer serves all client calls of a test, so a report has to be used before the next
    // call is made.
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

// Each of the eleven entries of ELEMENTS comes back as one line. InvertRelation=1 puts the new
// resource on the to side: the pair given with 930012 reads back with the resource as
// ALLOWEDTORSCID.
TEST_F(ResourceClientTest, AResourceWithEveryListReadsBackWholeInANewSession)
{
    const std::int32_t theID = Created();
    ASSERT_GT(theID, 0);
    const std::string theResource = std::to_string(theID);
    EXPECT_EQ(Read(theID), Record(theID, "RCLIENT-TOOL", 17, 1)
                               + "ALLOWEDLIST: ALLOWEDFROMRSCID=930012|ALLOWEDTORSCID=" + theResource + "\n"
                               + "ALLOWEDLIST: ALLOWEDFROMRSCID=" + theResource + "|ALLOWEDTORSCID=930011\n"
                               + SetupClassAndDefaultSetup(theResource)
                               + "DENIEDLIST: DENIEDFROMRSCID=930013|DENIEDTORSCID=" + theResource + "\n"
                               + DOWN_TIMES + "MODELLIST: RESOURCEID=" + theResource
                               + "|RSCMODELID=930002|SEQUENCENUMBER=1\n" + SetupDuration(theResource)
                               + "SETUPLIST: FOLLOWUPDATE=12/03/2026 06:00:00|RESOURCEID=" + theResource
                               + "|SETUPCLASSID=-1|SETUPID=930004\n"
                               + SpecificSetup(theResource));
}

TEST_F(ResourceClientTest, ADuplicateHasTheListsAsItsOwnAndTheSourceStaysAsItWas)
{
    const std::int32_t theID = Created();
    ASSERT_GT(theID, 0);
    // Read before the duplicate is made, so that the later comparison shows any change to the
    // source.
    const std::string theSource = Read(theID);
    std::int32_t theCopyID = 0;
    ASSERT_EQ(ApiClientDuplicate(&itsLogin, "Resource", theID, " rclient-copy ", &theCopyID, Report(), ReportSize()), 0)
        << Report();
    const std::string theCopy = std::to_string(theCopyID);
    // The pair that ran from 930012 to the source now runs from the copy to 930012. The code given
    // as " rclient-copy " is stored without its blanks and in capitals. The model's sequence
    // number is 2 because the source holds 1, and there is no SETUPLIST line.
    EXPECT_EQ(Read(theCopyID), Record(theCopyID, "RCLIENT-COPY", -1, 0)
                                   + "ALLOWEDLIST: ALLOWEDFROMRSCID=" + theCopy + "|ALLOWEDTORSCID=930011\n"
                                   + "ALLOWEDLIST: ALLOWEDFROMRSCID=" + theCopy + "|ALLOWEDTORSCID=930012\n"
                                   + SetupClassAndDefaultSetup(theCopy)
                                   + "DENIEDLIST: DENIEDFROMRSCID=" + theCopy + "|DENIEDTORSCID=930013\n"
                                   + DOWN_TIMES + "MODELLIST: RESOURCEID=" + theCopy
                                   + "|RSCMODELID=930002|SEQUENCENUMBER=2\n" + SetupDuration(theCopy)
                                   + SpecificSetup(theCopy))
        << "a pair on the to side runs from the copy, the copy joins the end of the model, and has no current setup";
    EXPECT_EQ(Read(theID), theSource);
    // Grouping by NOTEID as well as by the text is what proves separate rows: if the copy shared
    // the source's notes, the result would be two lines and not four.
    EXPECT_EQ(Rows("SELECT N.NOTE FROM M_RSCDOWNTIME D, M_NOTE N WHERE D.NOTEID = N.NOTEID AND D.RESOURCEID IN ("
                   + std::to_string(theID) + ", " + theCopy + ") GROUP BY N.NOTE, N.NOTEID ORDER BY N.NOTE"),
              "Oil change\nOil change\nSharpening\nSharpening\n")
        << "each down time of the copy has a note row of its own";

    // The whole table is kept for comparison, so a row added under any code would show. The
    // refused code is in small letters, yet it counts as the RCLIENT-COPY made above.
    const std::string theRows = Rows("SELECT RESOURCEID, CODE FROM M_RESOURCE ORDER BY RESOURCEID");
    EXPECT_EQ(ApiClientRefusedDuplicate(&itsLogin, "Resource", theID, "rclient-copy", 100020, Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Rows("SELECT RESOURCEID, CODE FROM M_RESOURCE ORDER BY RESOURCEID"), theRows) << "a code in use adds no row";
}

// A resource on a scheduled work team: an ordinary client's delete is refused
// and changes nothing; the ZQV client's takes the team's resource rows along
// and leaves the team, which refuses its own delete.
TEST_F(ResourceClientTest, AScheduledResourceIsDeletedOnlyByTheZQVClientWithTheEngineResults)
{
    const std::int32_t theID = Created();
    // The step goes in first because the team names it.
    Rows("INSERT INTO M_MOSTEP (MOSTEPID) VALUES (930021);"
         " INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, DURATION, TEAMSTATUS)"
         " VALUES (930020, 930021, 4, 60, 1)");
    // This row puts the resource on the team, and it is what the ordinary delete below runs into.
    Rows("INSERT INTO M_SCHRSC (SCHWORKTEAMID, RESOURCEID) VALUES (930020, " + std::to_string(theID) + ")");
    const std::string theRead = Read(theID);

    EXPECT_NE(ResourceClientDelete(&itsLogin, theID, BR_CONTEXT_DEFAULT, Report(), ReportSize()), 0);
    EXPECT_TRUE(ApiClientNamesMessage(Report(), 219033)) << Report();
    // The full read shows that the refused delete took no list element either, not just that the
    // resource is still there.
    EXPECT_EQ(Read(theID), theRead);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SCHRSC WHERE SCHWORKTEAMID = 930020"), "1\n");

    // The ZQV client connects only where the database lets it.
    Rows("UPDATE M_SYSPARAM SET PARAMVALUE = '1' WHERE PARAMNUMBER = 149");
    // The same resource and team row as in the refused delete; only the context and parameter 149
    // differ.
    EXPECT_EQ(ResourceClientDelete(&itsLogin, theID, BR_CONTEXT_ZQV, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SCHRSC WHERE SCHWORKTEAMID = 930020"), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SCHWORKTEAM WHERE SCHWORKTEAMID = 930020"), "1\n");
}

} // namespace
