/*
 * Prepares and cleans up the data of the resource tests and wraps the steps they share: making,
 * posting and rereading a BRResource. SetUp registers its cleanup before SessionTest::SetUp runs,
 * and its conditions find the test's resources by the code prefix TRS, so a resource with another
 * code would stay behind. NewResource gives an object that is not yet posted, Saved posts and
 * commits it, and Reread fetches it again under the ID that the post gave it.
 */
#include "ResourceFixture.h"

#include "BRObjectMgr.h"
#include "SQLSysParam.h"

#include <cstring>

namespace {
// Works as a subselect inside the cleanup conditions, so list rows can only be found through it
// while their resources still exist.
const std::string OWN_RESOURCES = "SELECT RESOURCEID FROM M_RESOURCE WHERE CODE LIKE 'TRS%'";
} // namespace

void ResourceTest::SetUp()
{
    RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER IN (78, 136)");
    RemoveAfterwards("M_RESOURCE", "RESOURCEID", "RESOURCEID IN (" + OWN_RESOURCES + ")", true);
    SessionTest::SetUp();
}

void ResourceTest::RemoveListRowsAfterwards()
{
    const std::string theOwn = " IN (" + OWN_RESOURCES + ")";
    // A pair can name a test resource on either side, so each column gets its own condition.
    for (const char* theColumnP : {"ALLOWEDTORSCID", "ALLOWEDFROMRSCID"})
        RemoveAfterwards("M_ALLOWED", theColumnP, theColumnP + theOwn);
    for (const char* theColumnP : {"DENIEDTORSCID", "DENIEDFROMRSCID"})
        RemoveAfterwards("M_DENIED", theColumnP, theColumnP + theOwn);
    RemoveAfterwards("M_RSCDOWNTIME", "RESOURCEID", "RESOURCEID" + theOwn, true);
    for (const char* theTableP : {"M_SETUPDURATION", "M_RSCSETUP", "M_RSCSPECIFICSETUP", "M_DEFRSCSETUP",
                                  "M_DEFRSCSETUPCLASS", "M_RSCSEQUENCE"})
        RemoveAfterwards(theTableP, "RESOURCEID", "RESOURCEID" + theOwn);
}

MCEnvelope<BRResource> ResourceTest::NewResource(const char* prmCodeP)
{
    MCEnvelope<BRResource> theResourceE(BRResource::Create(Session()));
    std::strcpy(theResourceE->Record().Code, prmCodeP);
    theResourceE->Record().RscType = 0;
    return theResourceE;
}

bool ResourceTest::Saved(BRResource& prmResource)
{
    // EXPECT_TRUE only records a failed post and the commit still runs; callers use ASSERT_TRUE on
    // the result to stop.
    const bool thePosted = prmResource.Post(0);
    EXPECT_TRUE(thePosted) << ErrorText(prmResource);
    Session()->Commit();
    return thePosted;
}

MCEnvelope<BRResource> ResourceTest::Reread(const SQLNullableLong& prmResourceID)
{
    Session()->Commit();
    // Without this, GetByID could hand back the cached object, with its unsaved values and lists
    // already read.
    BRBaseObj::GetCacheMgr(Session())->RemoveObject(BRObjectType(BRResource::OBJECT_NAME), prmResourceID.Value());
    return BRResource::GetByID(prmResourceID, Session());
}

void ResourceTest::SetEveryNumber(BRResourceStruct& prmRecord)
{
    prmRecord.TechnologyID = SQLNullableLong(17);
    prmRecord.HourlyStdCost = 12.5;
    prmRecord.DynamicBuffer = 3;
    prmRecord.LossWeight = 0.5;
    prmRecord.Experience = 4;
    prmRecord.BatchingMaxCap = 9;
    prmRecord.BatchingMinCap = 2;
    prmRecord.SetupWeight = 2.25;
    prmRecord.GradationWeight = 3.5;
    prmRecord.SetupProdRatio = 0.75;
    // Zero is the changed value here, as a new record starts with 1.
    prmRecord.LevelConstraint = 0;
    prmRecord.ToolUse = 2;
    prmRecord.ToolMaxUse = 40;
    prmRecord.ToolRework = 6;
    prmRecord.ToolSchConstraint = 0;
    prmRecord.ToolActive = 0;
    prmRecord.InfiniteCapacity = 1;
}

void ResourceTest::SetParameter(int prmNumber, int prmValue)
{
    SetSysParamInt(prmNumber, prmValue);
    Session()->Commit();
}
