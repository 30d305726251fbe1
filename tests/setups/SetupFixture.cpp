/*
 * Prepares the database for the setup tests and gives them short ways to write, save and read
 * setups. SetUp first registers the rows to remove, then lets the session start, then writes two
 * setup classes on which everything else hangs. Rows go in either by plain SQL, past the library's
 * rules and counts, or through a BRSetup that is filled, given durations and posted by Saved.
 * Tests compare the text that Durations and Count read back from the tables.
 */
#include "SetupFixture.h"

#include "SetupDuration.h"

#include <cstring>

namespace {
// Classes are found by code and not by ID. The two strings below are built from this one, so it
// must stay above them: strings in one file are initialised in the order they are written.
const std::string SETUP_TEST_CLASSES = "SELECT SETUPCLASSID FROM M_SETUPCLASS WHERE CODE LIKE 'TSUPCLS%'";
const std::string OWN_SETUPS = "SELECT SETUPID FROM M_SETUP WHERE SETUPCLASSID IN (" + SETUP_TEST_CLASSES + ")";
const std::string OF_OWN_SETUPS = " IN (" + OWN_SETUPS + ")";
} // namespace

void SetupTest::SetUp()
{
    // Rows that name a setup, team, step or block are listed before the row they name. The classes
    // come last, because the conditions find a test's setups through their class and would match
    // nothing once the classes were gone.
    RemoveAfterwards("M_SCHSETUP", "SETUPID", "SETUPID" + OF_OWN_SETUPS);
    RemoveAfterwards("M_SCHRSC", "SCHWORKTEAMID", "SCHWORKTEAMID = " + std::to_string(WORK_TEAM_ID));
    RemoveAfterwards("M_SCHWORKTEAM", "SCHWORKTEAMID", "SCHWORKTEAMID = " + std::to_string(WORK_TEAM_ID));
    RemoveAfterwards("M_MOSTEP", "MOSTEPID", "MOSTEPID = " + std::to_string(WORK_STEP_ID));
    RemoveAfterwards("M_OPRBLKSETUP", "SETUPID", "SETUPID" + OF_OWN_SETUPS);
    RemoveAfterwards("M_OPERATIONBLOCK", "OPERATIONBLOCKID", "OPERATIONBLOCKID = " + std::to_string(BLOCK_ID));
    // A duration names a setup at both ends, so it is registered once for each; a row that only
    // ends at a test's setup would otherwise stay.
    RemoveAfterwards("M_SETUPDURATION", "SETUPFROMID", "SETUPFROMID" + OF_OWN_SETUPS);
    RemoveAfterwards("M_SETUPDURATION", "SETUPTOID", "SETUPTOID" + OF_OWN_SETUPS);
    for (const char* theTableP : {"M_RSCSETUP", "M_DEFRSCSETUP", "M_RSCSPECIFICSETUP"})
        RemoveAfterwards(theTableP, "SETUPID", "SETUPID" + OF_OWN_SETUPS);
    RemoveAfterwards("M_RESOURCE", "RESOURCEID", "RESOURCEID = " + std::to_string(RESOURCE_ID));
    RemoveAfterwards("M_SETUP", "SETUPID", "SETUPID" + OF_OWN_SETUPS, true);
    RemoveAfterwards("M_SETUPCLASS", "SETUPCLASSID", "SETUPCLASSID IN (" + SETUP_TEST_CLASSES + ")", true);
    SessionTest::SetUp();
    WriteClass(CLASS_ID, "TSUPCLS1");
    WriteClass(OTHER_CLASS_ID, "TSUPCLS2");
}

void SetupTest::WriteClass(std::int32_t prmClassID, const char* prmCodeP)
{
    // STATECOUNT starts at 0, and WriteSetup does not raise it. The count takes in setups written
    // by SQL only when the library next counts the class.
    Rows("INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, STATECOUNT, MCHUSED, MCHSTATE, TOOLUSED,"
         " TOOLSTATE, EMPUSED, SCHSETUP, SEQUENCENUMBER) VALUES ("
         + std::to_string(prmClassID) + ", '" + prmCodeP + "', 0, 0, 1, 1, 1, 0, 0, 0, 0)");
}

void SetupTest::WriteSetup(std::int32_t prmSetupID, std::int32_t prmClassID, const char* prmCodeP)
{
    Rows("INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE, GRADATIONLEVEL) VALUES (" + std::to_string(prmSetupID)
         + ", " + std::to_string(prmClassID) + ", '" + prmCodeP + "', 0)");
}

void SetupTest::WriteResource()
{
    Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (" + std::to_string(RESOURCE_ID) + ", 'TSUPLATHE', 0)");
}

void SetupTest::WriteBlockNeeding(const SQLNullableLong& prmSetupID)
{
    Rows("INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, CODE) VALUES (" + std::to_string(BLOCK_ID) + ", 'TSUPBLOCK')");
    // Text turns a null ID into whatever number its Value gives, so pass the ID of a setup that
    // has a row.
    Rows("INSERT INTO M_OPRBLKSETUP (OPERATIONBLOCKID, SETUPID) VALUES (" + std::to_string(BLOCK_ID) + ", "
         + Text(prmSetupID) + ")");
}

void SetupTest::WriteScheduledSetup(const SQLNullableLong& prmSetupID)
{
    const std::string theTeam = std::to_string(WORK_TEAM_ID);
    const std::string theResource = std::to_string(RESOURCE_ID);
    const std::string theStep = std::to_string(WORK_STEP_ID);
    // The step goes in before the work team that names it. The resource is not written here; a
    // test calls WriteResource for it.
    Rows("INSERT INTO M_MOSTEP (MOSTEPID) VALUES (" + theStep + ");"
         " INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID) VALUES (" + theTeam + ", " + theStep + ")");
    Rows("INSERT INTO M_SCHRSC (SCHWORKTEAMID, RESOURCEID) VALUES (" + theTeam + ", " + theResource + ")");
    Rows("INSERT INTO M_SCHSETUP (SETUPID, RESOURCEID, SCHWORKTEAMID) VALUES (" + Text(prmSetupID) + ", "
         + theResource + ", " + theTeam + ")");
}

MCEnvelope<BRSetup> SetupTest::NewSetup(const char* prmCodeP, std::int32_t prmClassID)
{
    MCEnvelope<BRSetup> theSetupE(BRSetup::Create(Session()));
    std::strcpy(theSetupE->Record().Code, prmCodeP);
    theSetupE->Record().SetupClassID = SQLNullableLong(prmClassID);
    return theSetupE;
}

bool SetupTest::Saved(BRSetup& prmSetup)
{
    const bool thePosted = prmSetup.Post(0);
    EXPECT_TRUE(thePosted) << ErrorText(prmSetup);
    // The commit follows a refused post too, so the session's transaction is ended either way. The
    // failure is reported without stopping the test; callers wrap the call in ASSERT_TRUE when
    // they cannot go on.
    Session()->Commit();
    return thePosted;
}

void SetupTest::AddDuration(BRSetup& prmSetup, const SQLNullableLong& prmToID, const SQLNullableLong& prmResourceID,
                            std::int32_t prmDuration)
{
    // The element is made on the setup's own connection. Its start is left unset, since the save
    // writes the setup itself as the start.
    const MCEnvelope<BRAPIObj> theDurationE = SetupDuration::Create(prmSetup.GetDBConnect());
    auto& theDuration = static_cast<SetupDuration&>(*theDurationE.GetPtr());
    theDuration.SetSetupToID(prmToID);
    theDuration.SetResourceID(prmResourceID);
    theDuration.SetDuration(prmDuration);
    EXPECT_TRUE(prmSetup.BRVectorAddElement("SetupDurationList", theDurationE));
}

std::string SetupTest::Durations(const SQLNullableLong& prmSetupID)
{
    const std::string theID = Text(prmSetupID);
    // In standard SQL a NULL operand makes the whole concatenation NULL, hence the COALESCE around
    // the resource: a duration of 30 for every resource reads "910401>910402@=30". Sorting by
    // COALESCE(RESOURCEID, 0) puts that row before those of resources, whatever place the database
    // gives to NULLs.
    return Rows("SELECT SETUPFROMID || '>' || SETUPTOID || '@' || COALESCE(CAST(RESOURCEID AS VARCHAR(12)), '') || '='"
                " || DURATION FROM M_SETUPDURATION WHERE SETUPFROMID = "
                + theID + " OR SETUPTOID = " + theID + " ORDER BY SETUPFROMID, SETUPTOID, COALESCE(RESOURCEID, 0), DURATION");
}

std::string SetupTest::Count(const char* prmTableP, const char* prmColumnP, const SQLNullableLong& prmID)
{
    // The result is text with a line end, so one row compares equal to "1\n".
    return Rows(std::string("SELECT COUNT(*) FROM ") + prmTableP + " WHERE " + prmColumnP + " = " + Text(prmID));
}
