// Raising the depth of the organisation tree, as the export runs it: inside
// one transaction of the session, once system parameter 78 holds the new
// depth. Every object left without the parent that the new depth demands gets
// its level's default parent, made where it is missing.
#include "OrgTreeFixture.h"

#include "BRResource.h"
#include "DBTransaction.h"
#include "OrgTreeDepth.h"
#include "SQLSysParam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

namespace {

class TreeDepthTest : public OrgTreeTest {
protected:
    void SetUp() override
    {
        OrgTreeTest::SetUp();
        // After the test's own objects, which may name them.
        RemoveAfterwards("M_WORKCENTER", "WORKCENTERID", "CODE = " + Quoted(MSG_DEFAULT_WORK_CENTER_CODE), true);
        RemoveAfterwards("M_DEPARTMENT", "DEPARTMENTID", "CODE = " + Quoted(MSG_DEFAULT_DEPARTMENT_CODE), true);
        RemoveAfterwards("M_AREA", "AREAID", "CODE = " + Quoted(MSG_DEFAULT_AREA_CODE), true);
    }

    static std::string Quoted(int prmCodeMessage) { return "'" + std::string(OrgTreeDefaultCode(prmCodeMessage)) + "'"; }

    // The objects that a tree of the depth allows, its top level without
    // parent: two resources at depth 0; a work centre with a resource at 1; a
    // department with a work centre with a resource at 2.
    void TreeOfDepth(int prmDepth)
    {
        SetDepth(prmDepth);
        SQLNullableLong theParentID(INV_ID);
        if (prmDepth >= 2)
            theParentID = StoredDepartment("TOTDEP", SQLNullableLong(INV_ID));
        if (prmDepth >= 1)
            theParentID = StoredWorkCenter("TOTWC", theParentID);
        StoredResource("TOTRSC1", theParentID);
        if (prmDepth == 0)
            StoredResource("TOTRSC2", theParentID);
    }

    void StoredResource(const char* prmCodeP, const SQLNullableLong& prmWorkCenterID)
    {
        MCEnvelope<BRResource> theResourceE(BRResource::Create(Session()));
        std::strcpy(theResourceE->Record().Code, prmCodeP);
        theResourceE->Record().RscType = 0;
        theResourceE->Record().WorkCenterID = prmWorkCenterID;
        Saved(*theResourceE.GetPtr());
    }

    // The change as the export runs it, committed.
    void Changed(int prmOldLevel, int prmNewLevel)
    {
        SetDepth(prmNewLevel);
        DBTransaction theScope(Session());
        BRResource::ChangeTreeLevel(prmOldLevel, prmNewLevel, Session());
        theScope.Commit();
    }

    // Every row of the tree that the test made or the change may make, in a
    // fixed order, with its parent and its dates.
    std::string Tree()
    {
        const std::string theOwn = " WHERE CODE LIKE 'TOT%' OR CODE IN (" + Quoted(MSG_DEFAULT_AREA_CODE) + ", "
                                   + Quoted(MSG_DEFAULT_DEPARTMENT_CODE) + ", " + Quoted(MSG_DEFAULT_WORK_CENTER_CODE)
                                   + ")";
        return Rows("SELECT 'A', CODE, NULL, MODIFICATIONDATE FROM M_AREA" + theOwn
                    + " UNION ALL SELECT 'D', CODE, AREAID, MODIFICATIONDATE FROM M_DEPARTMENT" + theOwn
                    + " UNION ALL SELECT 'W', CODE, DEPARTMENTID, MODIFICATIONDATE FROM M_WORKCENTER" + theOwn
                    + " UNION ALL SELECT 'R', CODE, WORKCENTERID, MODIFICATIONDATE FROM M_RESOURCE" + theOwn
                    + " ORDER BY 1, 2");
    }

    // How many rows of the table have the default code: all of them; with a
    // parent column alone, those without parent; with the parent's table too,
    // those under the parent's default.
    std::string Defaults(const char* prmTableP, int prmCodeMessage, const char* prmParentColumnP = nullptr,
                         const char* prmParentTableP = nullptr, int prmParentCodeMessage = 0)
    {
        std::string theQuery = std::string("SELECT COUNT(*) FROM ") + prmTableP + " WHERE CODE = " + Quoted(prmCodeMessage);
        if (prmParentColumnP != nullptr && prmParentTableP == nullptr)
            theQuery += std::string(" AND ") + prmParentColumnP + " IS NULL";
        if (prmParentTableP != nullptr)
            theQuery += std::string(" AND ") + prmParentColumnP + " IN (SELECT " + prmParentColumnP + " FROM "
                        + prmParentTableP + " WHERE CODE = " + Quoted(prmParentCodeMessage) + ")";
        return Rows(theQuery);
    }

    // How many of the test's objects of a level lack their parent.
    std::string Parentless(const char* prmTableP, const char* prmParentColumnP)
    {
        return Rows(std::string("SELECT COUNT(*) FROM ") + prmTableP + " WHERE CODE LIKE 'TOT%' AND " + prmParentColumnP
                    + " IS NULL");
    }
};

// What one rise makes: a row per default parent, none where the rise makes none.
struct TreeDepthRise {
    int itsOld;
    int itsNew;
    // Defaults expected: area, department (with its area when the area is made), work centre.
    bool itsArea;
    bool itsDepartment;
    bool itsWorkCenter;
};

class TreeDepthRiseTest : public TreeDepthTest, public ::testing::WithParamInterface<TreeDepthRise> {};

TEST_P(TreeDepthRiseTest, EveryObjectWithoutParentGetsItsDefaultParentMadeWhereMissing)
{
    const TreeDepthRise& theRise = GetParam();
    TreeOfDepth(theRise.itsOld);
    Changed(theRise.itsOld, theRise.itsNew);

    EXPECT_TRUE(IsParameterCacheEnabled());
    EXPECT_EQ(Parentless("M_RESOURCE", "WORKCENTERID"), theRise.itsNew >= 1 ? "0\n" : "2\n");
    if (theRise.itsNew >= 2) {
        EXPECT_EQ(Parentless("M_WORKCENTER", "DEPARTMENTID"), "0\n");
    }
    if (theRise.itsNew >= 3) {
        EXPECT_EQ(Parentless("M_DEPARTMENT", "AREAID"), "0\n");
    }

    EXPECT_EQ(Defaults("M_AREA", MSG_DEFAULT_AREA_CODE), theRise.itsArea ? "1\n" : "0\n");
    if (theRise.itsArea) {
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_DEPARTMENT WHERE AREAID IS NULL AND (CODE LIKE 'TOT%' OR CODE = "
                       + Quoted(MSG_DEFAULT_DEPARTMENT_CODE) + ")"),
                  "0\n");
    }
    const bool theDepartmentHasArea = theRise.itsNew >= 3;
    EXPECT_EQ(theDepartmentHasArea ? Defaults("M_DEPARTMENT", MSG_DEFAULT_DEPARTMENT_CODE, "AREAID", "M_AREA",
                                              MSG_DEFAULT_AREA_CODE)
                                   : Defaults("M_DEPARTMENT", MSG_DEFAULT_DEPARTMENT_CODE, "AREAID"),
              theRise.itsDepartment ? "1\n" : "0\n");
    const bool theWorkCenterHasDepartment = theRise.itsNew >= 2;
    EXPECT_EQ(theWorkCenterHasDepartment ? Defaults("M_WORKCENTER", MSG_DEFAULT_WORK_CENTER_CODE, "DEPARTMENTID",
                                                    "M_DEPARTMENT", MSG_DEFAULT_DEPARTMENT_CODE)
                                         : Defaults("M_WORKCENTER", MSG_DEFAULT_WORK_CENTER_CODE, "DEPARTMENTID"),
              theRise.itsWorkCenter ? "1\n" : "0\n");
    if (theRise.itsWorkCenter) {
        EXPECT_EQ(Rows("SELECT CAPACITY FROM M_WORKCENTER WHERE CODE = " + Quoted(MSG_DEFAULT_WORK_CENTER_CODE)),
                  "1\n");
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RESOURCE WHERE CODE LIKE 'TOT%' AND WORKCENTERID IN (SELECT"
                       " WORKCENTERID FROM M_WORKCENTER WHERE CODE = "
                       + Quoted(MSG_DEFAULT_WORK_CENTER_CODE) + ")"),
                  "2\n");
    }
    // The objects that had a parent keep it.
    if (theRise.itsOld >= 1) {
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RESOURCE R JOIN M_WORKCENTER W ON W.WORKCENTERID = R.WORKCENTERID"
                       " WHERE R.CODE = 'TOTRSC1' AND W.CODE = 'TOTWC'"),
                  "1\n");
    }
    if (theRise.itsOld >= 2) {
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_WORKCENTER W JOIN M_DEPARTMENT D ON D.DEPARTMENTID = W.DEPARTMENTID"
                       " WHERE W.CODE = 'TOTWC' AND D.CODE = 'TOTDEP'"),
                  "1\n");
    }
}

INSTANTIATE_TEST_SUITE_P(FromEachDepthToEachHigherOne, TreeDepthRiseTest,
                         ::testing::Values(TreeDepthRise{0, 1, false, true, true}, TreeDepthRise{0, 2, false, true, true},
                                           TreeDepthRise{0, 3, true, true, true}, TreeDepthRise{1, 2, false, true, false},
                                           TreeDepthRise{1, 3, true, true, false},
                                           TreeDepthRise{2, 3, true, false, false}),
                         [](const ::testing::TestParamInfo<TreeDepthRise>& prmInfo) {
                             return "From" + std::to_string(prmInfo.param.itsOld) + "To"
                                    + std::to_string(prmInfo.param.itsNew);
                         });

TEST_F(TreeDepthTest, LoweringOrKeepingTheDepthChangesNoRow)
{
    TreeOfDepth(2);
    const std::string theTreeBefore = Tree();
    for (const auto& [theOld, theNew] : {std::pair{2, 0}, std::pair{2, 1}, std::pair{3, 2}, std::pair{2, 2}}) {
        SCOPED_TRACE(std::to_string(theOld) + " to " + std::to_string(theNew));
        Changed(theOld, theNew);
        EXPECT_TRUE(IsParameterCacheEnabled());
        EXPECT_EQ(Tree(), theTreeBefore);
    }
}

TEST_F(TreeDepthTest, AnExistingDefaultParentIsUsedAsItIs)
{
    TreeOfDepth(1);
    const SQLNullableLong theDefaultID = StoredDepartment(OrgTreeDefaultCode(MSG_DEFAULT_DEPARTMENT_CODE), SQLNullableLong(INV_ID));
    const std::string theDefaultBefore =
        Rows("SELECT DEPARTMENTID, AREAID, MODIFICATIONDATE FROM M_DEPARTMENT WHERE DEPARTMENTID = " + Text(theDefaultID));
    Changed(1, 2);
    EXPECT_EQ(Defaults("M_DEPARTMENT", MSG_DEFAULT_DEPARTMENT_CODE), "1\n");
    EXPECT_EQ(Rows("SELECT DEPARTMENTID, AREAID, MODIFICATIONDATE FROM M_DEPARTMENT WHERE DEPARTMENTID = "
                   + Text(theDefaultID)),
              theDefaultBefore);
    EXPECT_EQ(Rows("SELECT DEPARTMENTID FROM M_WORKCENTER WHERE CODE = 'TOTWC'"), Text(theDefaultID) + "\n");
}

// A work centre without department at depth 0, and no resource without work
// centre, so that no default department is made: the rise to 2 is refused
// and leaves every row as it was.
TEST_F(TreeDepthTest, AMissingDefaultParentRefusesTheWholeChange)
{
    SetDepth(0);
    StoredWorkCenter("TOTWC", SQLNullableLong(INV_ID));
    const std::string theTreeBefore = Tree();
    SetDepth(2);
    std::string theError;
    {
        DBTransaction theScope(Session());
        try {
            BRResource::ChangeTreeLevel(0, 2, Session());
        } catch (const BRErrObj& prmError) {
            theError = prmError.GetText() != nullptr ? prmError.GetText() : "";
        }
        theScope.Rollback();
    }
    EXPECT_TRUE(HasMessage(theError.c_str(), MSG_DEFAULT_PARENT_MISSING)) << theError;
    EXPECT_NE(theError.find(std::string("Department: ") + OrgTreeDefaultCode(MSG_DEFAULT_DEPARTMENT_CODE).CStr()),
              std::string::npos)
        << theError;
    EXPECT_TRUE(IsParameterCacheEnabled());
    EXPECT_EQ(Tree(), theTreeBefore);
}

} // namespace
