/*
 * Stores two MOs with their steps, a press, a worker and a qualified team for tests of step
 * groups, and gives those tests two ways to make a group. NewGroup, SetMembers and AddGroupLink
 * build it in memory through the business objects, and nothing is stored until the test saves it.
 * StoreGroup and StoreGroupLink write the rows by SQL instead, past those objects. Both ways mark
 * the group with DESCRIPTION, by which the clean-up finds it again.
 */
#include "StepGroupFixture.h"

void StepGroupTest::SetUp()
{
    // The clean-ups are registered before the first row is stored, so a set-up that stops halfway
    // already has them. Both MOs are named because one group can hold steps of either.
    RunAfterwards("UPDATE M_MOSTEP SET MOSTEPGROUPID = NULL WHERE MOID IN (760001, 760002)");
    // Links carry no mark of their own: they are found through the description of the group at
    // either end, so this matches only while those groups exist.
    RemoveAfterwards("M_MOSTEPGROUPSP", "MOSTEPGROUPSPID",
                     std::string("MOSTEPGROUPPREDID IN (SELECT MOSTEPGROUPID FROM M_MOSTEPGROUP WHERE DESCRIPTION = '")
                         + DESCRIPTION + "') OR MOSTEPGROUPSUCCID IN (SELECT MOSTEPGROUPID FROM M_MOSTEPGROUP"
                         + " WHERE DESCRIPTION = '" + DESCRIPTION + "')");
    RemoveAfterwards("M_MOSTEPGROUP", "MOSTEPGROUPID", std::string("DESCRIPTION = '") + DESCRIPTION + "'");
    RemoveAfterwards("M_RSCMODELLIST", "RSCMODELLISTID", "RSCMODELLISTID = 760001");
    RemoveAfterwards("M_QUALTEAMLIST", "QUALIFIEDTEAMID", "QUALIFIEDTEAMID = 760001");
    RemoveAfterwards("M_QUALIFIEDTEAM", "QUALIFIEDTEAMID", "QUALIFIEDTEAMID = 760001");
    RemoveAfterwards("M_RESOURCE", "RESOURCEID", "RESOURCEID IN (760001, 760002)", true);
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID = 760004", true);
    MONavigationTest::SetUp();
    StoreMO();
    StoreSteps();
    StoreMO(OTHER_MO, 100.0, "MO-2");
    StoreSteps(OTHER_MO);
    // PRESS is the one resource put in the team qualified for operation 760001; WORKER and BATCH
    // get no qualification here.
    Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
         " (760004, 'BATCH', 1, 1, 0, 1);"
         "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (760001, 'PRESS', 0), (760002, 'WORKER', 1);"
         "INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE) VALUES (760001, 'PRESS TEAM');"
         "INSERT INTO M_QUALTEAMLIST (OPERATIONID, QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION, FIXEDDURATION,"
         " SETUPDURATION) VALUES (760001, 760001, 1, 60, 0, 0);"
         "INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, QUALIFIEDTEAMID, RESOURCEID) VALUES (760001, 760001, 760001)");
}

MCEnvelope<BRMOStepGroup> StepGroupTest::NewGroup(std::int32_t prmType, const std::vector<std::int32_t>& prmStepIDs,
                                                  const std::string& prmCode)
{
    MCEnvelope<BRMOStepGroup> theGroupE(BRMOStepGroup::Create(Session()));
    BRMOStepGroupStruct& theRecord = theGroupE->Record();
    theRecord.MOStepGroupType = prmType;
    // A code too long for the field is cut to fit, its terminator included.
    std::snprintf(theRecord.Code, sizeof(theRecord.Code), "%s", prmCode.c_str());
    std::snprintf(theRecord.Description, sizeof(theRecord.Description), "%s", DESCRIPTION);
    SetMembers(*theGroupE.GetPtr(), prmStepIDs);
    return theGroupE;
}

void StepGroupTest::SetMembers(BRMOStepGroup& prmGroup, const std::vector<std::int32_t>& prmStepIDs)
{
    // Clearing first makes this a replacement, and an empty prmStepIDs leaves no members. A failed
    // ASSERT leaves only this function, so NewGroup would still return its group, with members
    // lacking.
    ASSERT_TRUE(prmGroup.BRVectorClearAll(BRMOStepGroup::MOSTEP_LIST));
    for (const std::int32_t theStepID : prmStepIDs)
        ASSERT_TRUE(prmGroup.BRVectorAddElement(BRMOStepGroup::MOSTEP_LIST, MCEnvelope<BRAPIObj>(LoadStep(theStepID))))
            << theStepID;
}

std::string StepGroupTest::Membership(std::int32_t prmStepID)
{
    // A step without a group gives -1; the first member of group 760002 gives "760002|1".
    return Rows("SELECT COALESCE(MOSTEPGROUPID, -1), GROUPSEQNUMBER FROM M_MOSTEP WHERE MOSTEPID = " + Text(prmStepID));
}

void StepGroupTest::StoreGroup(std::int32_t prmGroupID, const std::vector<std::int32_t>& prmStepIDs,
                               std::int32_t prmType)
{
    Rows("INSERT INTO M_MOSTEPGROUP (MOSTEPGROUPID, CODE, DESCRIPTION, MOSTEPGROUPTYPE, INDIVISIBLE, EXCLUSIVEGROUP)"
         " VALUES (" + Text(prmGroupID) + ", 'SG-" + Text(prmGroupID) + "', '" + DESCRIPTION + "', " + Text(prmType)
         + ", 0, 0)");
    // Numbers follow the order of prmStepIDs from 1: {STEP_B, STEP_C} get 1 and 2. A step already
    // in another group is moved to this one.
    std::int32_t theNumber = 0;
    for (const std::int32_t theStepID : prmStepIDs)
        Rows("UPDATE M_MOSTEP SET MOSTEPGROUPID = " + Text(prmGroupID) + ", GROUPSEQNUMBER = " + Text(++theNumber)
             + " WHERE MOSTEPID = " + Text(theStepID));
}

void StepGroupTest::StoreGroupLink(std::int32_t prmLinkID, std::int32_t prmPredID, std::int32_t prmSuccID)
{
    Rows("INSERT INTO M_MOSTEPGROUPSP (MOSTEPGROUPSPID, MOSTEPGROUPPREDID, MOSTEPGROUPSUCCID) VALUES ("
         + Text(prmLinkID) + ", " + Text(prmPredID) + ", " + Text(prmSuccID) + ")");
}

void StepGroupTest::AddGroupLink(BRMOStepGroup& prmGroup, std::int32_t prmPredID, std::int32_t prmSuccID)
{
    const MCEnvelope<BRAPIObj> theLinkE = BRAPIObj::ConstructNewObject(BRMOStepGroup::LINK_TYPE, Session());
    ASSERT_FALSE(theLinkE.IsNull());
    const SQLNullableLong thePredID(prmPredID);
    const SQLNullableLong theSuccID(prmSuccID);
    ASSERT_TRUE(theLinkE->SetBRFieldValue("MOStepGroupPredID", &thePredID));
    ASSERT_TRUE(theLinkE->SetBRFieldValue("MOStepGroupSuccID", &theSuccID));
    ASSERT_TRUE(prmGroup.BRVectorAddElement(BRMOStepGroup::LINK_LIST, theLinkE));
}

MCEnvelope<BRMOStepGroup> StepGroupTest::LoadGroup(std::int32_t prmGroupID)
{
    const MCEnvelope<BRMOStepGroup> theGroupE = BRMOStepGroup::GetByID(ID(prmGroupID), Session());
    // ASSERT needs a void function, so a group not found is reported here and the null envelope
    // still returned.
    EXPECT_FALSE(theGroupE.IsNull()) << prmGroupID;
    return theGroupE;
}
