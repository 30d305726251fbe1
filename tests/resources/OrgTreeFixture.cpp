/*
 * Prepares and cleans the database for tests on areas, departments, work centres and scheduling
 * analysts, and builds those objects for them. The New helpers only fill an object in memory,
 * while the Stored ones also pass it through Saved, which posts and commits, and return its ID.
 * That ID feeds the next level down, from area to department to work centre. Test codes must begin
 * with TOT once stored, because the clean-up finds its rows by that prefix.
 */
#include "OrgTreeFixture.h"

#include <cstring>

void OrgTreeTest::SetUp()
{
    // Puts back to 0 the parameter that SetDepth changes, so that one test's depth does not carry
    // over to the next.
    RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 78");
    // The list runs from the rows that name others to those they name: a work centre refers to its
    // department and analyst, a department to its area.
    RemoveAfterwards("M_RESOURCE", "RESOURCEID", "CODE LIKE 'TOT%'", true);
    RemoveAfterwards("M_WORKCENTER", "WORKCENTERID", "CODE LIKE 'TOT%'", true);
    RemoveAfterwards("M_DEPARTMENT", "DEPARTMENTID", "CODE LIKE 'TOT%'", true);
    RemoveAfterwards("M_AREA", "AREAID", "CODE LIKE 'TOT%'", true);
    RemoveAfterwards("M_SCHANALYST", "SCHANALYSTID", "CODE LIKE 'TOT%'", true);
    SessionTest::SetUp();
}

void OrgTreeTest::SetDepth(int prmDepth)
{
    // An UPDATE changes nothing if parameter 78 has no row, so the row must already exist.
    Rows("UPDATE M_SYSPARAM SET PARAMVALUE = '" + std::to_string(prmDepth) + "' WHERE PARAMNUMBER = 78");
}

MCEnvelope<BRArea> OrgTreeTest::NewArea(DatabaseConnection* prmSessionP, const char* prmCodeP)
{
    MCEnvelope<BRArea> theAreaE(BRArea::Create(prmSessionP));
    std::strcpy(theAreaE->Record().Code, prmCodeP);
    return theAreaE;
}

MCEnvelope<BRDepartment> OrgTreeTest::NewDepartment(DatabaseConnection* prmSessionP, const char* prmCodeP,
                                                    const SQLNullableLong& prmAreaID)
{
    MCEnvelope<BRDepartment> theDepartmentE(BRDepartment::Create(prmSessionP));
    std::strcpy(theDepartmentE->Record().Code, prmCodeP);
    theDepartmentE->Record().AreaID = prmAreaID;
    return theDepartmentE;
}

MCEnvelope<BRWorkCenter> OrgTreeTest::NewWorkCenter(DatabaseConnection* prmSessionP, const char* prmCodeP,
                                                    const SQLNullableLong& prmDepartmentID)
{
    MCEnvelope<BRWorkCenter> theWorkCenterE(BRWorkCenter::Create(prmSessionP));
    std::strcpy(theWorkCenterE->Record().Code, prmCodeP);
    theWorkCenterE->Record().DepartmentID = prmDepartmentID;
    return theWorkCenterE;
}

MCEnvelope<BRSchAnalyst> OrgTreeTest::NewAnalyst(DatabaseConnection* prmSessionP, const char* prmCodeP)
{
    MCEnvelope<BRSchAnalyst> theAnalystE(BRSchAnalyst::Create(prmSessionP));
    // The code is copied as given, blanks and lower case included, so a test can see what saving
    // makes of it.
    std::strcpy(theAnalystE->Record().Code, prmCodeP);
    return theAnalystE;
}

bool OrgTreeTest::Saved(BRBaseObj& prmObject)
{
    const bool thePosted = prmObject.Post(0);
    // Records a failure without stopping the test; callers that cannot go on wrap the call in
    // ASSERT_TRUE.
    EXPECT_TRUE(thePosted) << ErrorText(prmObject);
    Session()->Commit();
    return thePosted;
}

SQLNullableLong OrgTreeTest::StoredArea(const char* prmCodeP)
{
    const MCEnvelope<BRArea> theAreaE = NewArea(Session(), prmCodeP);
    Saved(*theAreaE.GetPtr());
    // The ID is read after the post. A failed save is already recorded by Saved, so its result is
    // not passed on.
    return theAreaE->GetID();
}

SQLNullableLong OrgTreeTest::StoredDepartment(const char* prmCodeP, const SQLNullableLong& prmAreaID)
{
    const MCEnvelope<BRDepartment> theDepartmentE = NewDepartment(Session(), prmCodeP, prmAreaID);
    Saved(*theDepartmentE.GetPtr());
    return theDepartmentE->GetID();
}

SQLNullableLong OrgTreeTest::StoredWorkCenter(const char* prmCodeP, const SQLNullableLong& prmDepartmentID)
{
    const MCEnvelope<BRWorkCenter> theWorkCenterE = NewWorkCenter(Session(), prmCodeP, prmDepartmentID);
    Saved(*theWorkCenterE.GetPtr());
    return theWorkCenterE->GetID();
}

SQLNullableLong OrgTreeTest::StoredAnalyst(const char* prmCodeP)
{
    const MCEnvelope<BRSchAnalyst> theAnalystE = NewAnalyst(Session(), prmCodeP);
    Saved(*theAnalystE.GetPtr());
    return theAnalystE->GetID();
}
