// The organisation tree: the depth rules of departments and work centres
// under every depth, the code and capacity rules, the top-down delete, the
// area's duplicate and the hints under the ZQV client.
#include "OrgTreeFixture.h"

#include "BRClientContext.h"
#include "BRResource.h"
#include "ClientContextScope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

// Checks the organisation tree by posting, deleting and duplicating real rows and reading the
// tables back. Most save rules sit in one table: a case holds a function that stores the parents
// it needs, sets the depth and returns an object not yet posted, and a single parameterised test
// posts it and compares the outcome. The depth is shared state in the database, so parents must be
// stored under a depth that permits them before the depth under test is set. The tests after the
// table cover what a single post cannot show: unchanged rows after a refusal, deletes through all
// levels, duplicates and pending hints. The class is declared ahead because the case type names it
// in a function signature.
class OrgTreeSaveTest;

namespace {

// One save under the depth the case sets: the object to post, its type's name
// as the hint gives it, and the message that refuses it (0: saved).
struct SaveCase {
    const char* itsNameP;
    // Called inside the test body, not while the table is built: the table is a static object, and
    // no fixture or session exists at that time.
    std::function<MCEnvelope<BRAPIObj>(OrgTreeSaveTest&)> itsPrepare;
    const char* itsHintP;
    int itsMessage;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would show up as the raw bytes of the struct.
void PrintTo(const SaveCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

} // namespace

// The prepare functions are free functions and lambdas that receive the fixture by reference, so
// the protected helpers they call are made public here. The parameter comes in through
// WithParamInterface, because OrgTreeTest already brings the GoogleTest base class and
// TestWithParam would add a second one.
class OrgTreeSaveTest : public OrgTreeTest, public ::testing::WithParamInterface<SaveCase> {
public:
    using OrgTreeTest::NewDepartment;
    using OrgTreeTest::NewWorkCenter;
    using OrgTreeTest::SetDepth;
    using OrgTreeTest::StoredArea;
    using OrgTreeTest::StoredDepartment;
    using OrgTreeTest::StoredWorkCenter;
    using OrgTreeTest::StoredAnalyst;
    using OrgTreeTest::NewArea;
    using OrgTreeTest::NewAnalyst;
    // Gives the prepare functions the fixture's session, so that the object they build is posted
    // and committed on the same connection as its parents.
    DatabaseConnection* Own() { return Session(); }

    // A stored work centre or department loaded again, ready to be changed.
    MCEnvelope<BRAPIObj> ReloadedWorkCenterAt(int prmDepth, const SQLNullableLong& prmDepartmentID)
    {
        // Stored under the depth the caller has set, which must allow a work centre with a
        // department: 2 or more.
        const SQLNullableLong theID = StoredWorkCenter("TOTWC", prmDepartmentID);
        // The depth drops only after the row exists. Set earlier, depth 0 or 1 would refuse the
        // new work centre itself, and the case would never reach the rule for stored ones.
        SetDepth(prmDepth);
        return MCEnvelope<BRAPIObj>(BRWorkCenter::GetByID(theID, Own()));
    }
    MCEnvelope<BRAPIObj> ReloadedDepartmentAt(int prmDepth, const SQLNullableLong& prmAreaID)
    {
        // The caller's depth must be 3 here, since a new department with an area is refused below
        // that.
        const SQLNullableLong theID = StoredDepartment("TOTDEP", prmAreaID);
        SetDepth(prmDepth);
        return MCEnvelope<BRAPIObj>(BRDepartment::GetByID(theID, Own()));
    }
};

namespace {

// The cast is unchecked, so the envelope must really hold a work centre. The result refers into
// that object: writing to it changes what the next post sends, and it must not be used after the
// object is gone.
BRWorkCenterStruct& WorkCenter(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    return static_cast<BRWorkCenter&>(*prmObjectE.GetPtr()).Record();
}

// The same unchecked access for an envelope that holds a department.
BRDepartmentStruct& Department(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    return static_cast<BRDepartment&>(*prmObjectE.GetPtr()).Record();
}

// Stands for "no parent" wherever a department or area ID is asked for.
const SQLNullableLong NO_ID(INV_ID);
// Used as a department, an area and an analyst; the cases count on none of those tables having a
// row with this ID.
const SQLNullableLong MISSING_ID(999999);

// A new work centre under the depth, in a department stored at depth 3 when asked.
std::function<MCEnvelope<BRAPIObj>(OrgTreeSaveTest&)> NewWorkCenterAt(int prmDepth, bool prmWithDepartment)
{
    // Both arguments are captured by value, because the factory has returned long before the
    // function runs.
    return [prmDepth, prmWithDepartment](OrgTreeSaveTest& prmTest) {
        SQLNullableLong theDepartmentID = NO_ID;
        if (prmWithDepartment) {
            // A department in an area can be saved at depth 3 but not below, so the parents are
            // made here whatever depth the case is about.
            prmTest.SetDepth(3);
            theDepartmentID = prmTest.StoredDepartment("TOTDEP", prmTest.StoredArea("TOTAREA"));
        }
        // Set last, so that it is the depth in force when the test posts. For (1, true), TOTAREA
        // and TOTDEP are stored at depth 3, the depth falls to 1, and the post of TOTWC is refused
        // with MSG_NEW_WITH_DEPARTMENT.
        prmTest.SetDepth(prmDepth);
        return MCEnvelope<BRAPIObj>(prmTest.NewWorkCenter(prmTest.Own(), "TOTWC", theDepartmentID));
    };
}

std::function<MCEnvelope<BRAPIObj>(OrgTreeSaveTest&)> NewDepartmentAt(int prmDepth, bool prmWithArea)
{
    return [prmDepth, prmWithArea](OrgTreeSaveTest& prmTest) {
        // An area has no parent here, so it is stored without raising the depth first.
        const SQLNullableLong theAreaID = prmWithArea ? prmTest.StoredArea("TOTAREA") : NO_ID;
        prmTest.SetDepth(prmDepth);
        return MCEnvelope<BRAPIObj>(prmTest.NewDepartment(prmTest.Own(), "TOTDEP", theAreaID));
    };
}

// A work centre stored at depth 3 in one department, moved to another or
// kept where it is under the depth.
std::function<MCEnvelope<BRAPIObj>(OrgTreeSaveTest&)> StoredWorkCenterAt(int prmDepth, bool prmMoved)
{
    return [prmDepth, prmMoved](OrgTreeSaveTest& prmTest) {
        // Depth 3 lets both departments take an area. They share one, so a move changes the work
        // centre's department and nothing else above it.
        prmTest.SetDepth(3);
        const SQLNullableLong theAreaID = prmTest.StoredArea("TOTAREA");
        const SQLNullableLong theFirstID = prmTest.StoredDepartment("TOTDEP1", theAreaID);
        const SQLNullableLong theSecondID = prmTest.StoredDepartment("TOTDEP2", theAreaID);
        // Stores the work centre in the first department, lowers the depth and loads it again, so
        // the later change is made to a stored object and not to a new one.
        MCEnvelope<BRAPIObj> theWorkCenterE = prmTest.ReloadedWorkCenterAt(prmDepth, theFirstID);
        // Changed in both variants, so the case that keeps its department also posts a modified
        // record. At depth 0 or 1 that shows an old department is tolerated while the rest of the
        // record is edited.
        std::strcpy(WorkCenter(theWorkCenterE).Description, "changed");
        if (prmMoved)
            WorkCenter(theWorkCenterE).DepartmentID = theSecondID;
        return theWorkCenterE;
    };
}

std::function<MCEnvelope<BRAPIObj>(OrgTreeSaveTest&)> StoredDepartmentAt(int prmDepth, bool prmMoved)
{
    return [prmDepth, prmMoved](OrgTreeSaveTest& prmTest) {
        // Two areas are needed here, because for a department the parent that moves is the area.
        prmTest.SetDepth(3);
        const SQLNullableLong theFirstID = prmTest.StoredArea("TOTAREA1");
        const SQLNullableLong theSecondID = prmTest.StoredArea("TOTAREA2");
        MCEnvelope<BRAPIObj> theDepartmentE = prmTest.ReloadedDepartmentAt(prmDepth, theFirstID);
        // As with work centres, the kept variant still has a change to save.
        std::strcpy(Department(theDepartmentE).Description, "changed");
        if (prmMoved)
            Department(theDepartmentE).AreaID = theSecondID;
        return theDepartmentE;
    };
}

// A new work centre at depth 0 changed as the case says.
std::function<MCEnvelope<BRAPIObj>(OrgTreeSaveTest&)> WorkCenterWith(std::function<void(BRWorkCenterStruct&)> prmChange)
{
    // Sets no depth of its own and relies on the 0 that earlier tests leave behind; at depth 2 or
    // more the missing department would be refused as well.
    return [prmChange](OrgTreeSaveTest& prmTest) {
        MCEnvelope<BRAPIObj> theWorkCenterE(prmTest.NewWorkCenter(prmTest.Own(), "TOTWC", NO_ID));
        // The change is made after the record is filled with valid values, so what the case alters
        // is the one thing that differs from a work centre that saves.
        prmChange(WorkCenter(theWorkCenterE));
        return theWorkCenterE;
    };
}

// The beginning of the hint that a refused post must carry in its error text. The test searches
// for it as a substring, so the code that follows it does not matter.
constexpr const char* WORK_CENTER = "Work center: ";
constexpr const char* DEPARTMENT = "Department: ";
constexpr const char* AREA = "Area: ";

// A new work centre must have no department at depth 0 or 1 and must have one from depth 2. A
// stored one may keep its department below depth 2 but not change it. Departments follow the same
// pattern with their area, and their limit is depth 3: at depth 2 a new department with an area is
// refused, at depth 3 one without an area is.
const SaveCase theSaveCases[] = {
    // Work centres: level 2.
    {"NewWorkCenterWithoutDepartmentAtDepth0", NewWorkCenterAt(0, false), WORK_CENTER, 0},
    {"NewWorkCenterWithoutDepartmentAtDepth1", NewWorkCenterAt(1, false), WORK_CENTER, 0},
    {"NewWorkCenterWithDepartmentAtDepth0", NewWorkCenterAt(0, true), WORK_CENTER,
     BRWorkCenter::MSG_NEW_WITH_DEPARTMENT},
    {"NewWorkCenterWithDepartmentAtDepth1", NewWorkCenterAt(1, true), WORK_CENTER,
     BRWorkCenter::MSG_NEW_WITH_DEPARTMENT},
    {"NewWorkCenterWithoutDepartmentAtDepth2", NewWorkCenterAt(2, false), WORK_CENTER,
     BRWorkCenter::MSG_NO_DEPARTMENT},
    {"NewWorkCenterWithoutDepartmentAtDepth3", NewWorkCenterAt(3, false), WORK_CENTER,
     BRWorkCenter::MSG_NO_DEPARTMENT},
    {"NewWorkCenterWithDepartmentAtDepth2", NewWorkCenterAt(2, true), WORK_CENTER, 0},
    {"NewWorkCenterWithDepartmentAtDepth3", NewWorkCenterAt(3, true), WORK_CENTER, 0},
    {"NewWorkCenterInAMissingDepartmentAtDepth2",
     [](OrgTreeSaveTest& prmTest) {
         // From depth 2 a department is demanded. One is given, so the post passes that check and
         // fails on the lookup of the ID instead.
         prmTest.SetDepth(2);
         return MCEnvelope<BRAPIObj>(prmTest.NewWorkCenter(prmTest.Own(), "TOTWC", MISSING_ID));
     },
     WORK_CENTER, BRWorkCenter::MSG_DEPARTMENT_MISSING},
    {"StoredWorkCenterKeepsItsDepartmentAtDepth1", StoredWorkCenterAt(1, false), WORK_CENTER, 0},
    {"StoredWorkCenterKeepsItsDepartmentAtDepth0", StoredWorkCenterAt(0, false), WORK_CENTER, 0},
    {"StoredWorkCenterMovedAtDepth1", StoredWorkCenterAt(1, true), WORK_CENTER, BRWorkCenter::MSG_DEPARTMENT_MOVED},
    {"StoredWorkCenterMovedAtDepth0", StoredWorkCenterAt(0, true), WORK_CENTER, BRWorkCenter::MSG_DEPARTMENT_MOVED},
    {"StoredWorkCenterMovedAtDepth2", StoredWorkCenterAt(2, true), WORK_CENTER, 0},
    // Departments: level 3.
    {"NewDepartmentWithoutAreaAtDepth2", NewDepartmentAt(2, false), DEPARTMENT, 0},
    {"NewDepartmentWithAreaAtDepth0", NewDepartmentAt(0, true), DEPARTMENT, BRDepartment::MSG_NEW_WITH_AREA},
    {"NewDepartmentWithAreaAtDepth2", NewDepartmentAt(2, true), DEPARTMENT, BRDepartment::MSG_NEW_WITH_AREA},
    {"NewDepartmentWithoutAreaAtDepth3", NewDepartmentAt(3, false), DEPARTMENT, BRDepartment::MSG_NO_AREA},
    {"NewDepartmentWithAreaAtDepth3", NewDepartmentAt(3, true), DEPARTMENT, 0},
    {"NewDepartmentInAMissingAreaAtDepth3",
     [](OrgTreeSaveTest& prmTest) {
         // Depth 3 is the first at which an area may be named, so the missing row is what refuses
         // the post.
         prmTest.SetDepth(3);
         return MCEnvelope<BRAPIObj>(prmTest.NewDepartment(prmTest.Own(), "TOTDEP", MISSING_ID));
     },
     DEPARTMENT, BRDepartment::MSG_AREA_MISSING},
    {"StoredDepartmentKeepsItsAreaAtDepth2", StoredDepartmentAt(2, false), DEPARTMENT, 0},
    {"StoredDepartmentMovedAtDepth2", StoredDepartmentAt(2, true), DEPARTMENT, BRDepartment::MSG_AREA_MOVED},
    {"StoredDepartmentMovedAtDepth1", StoredDepartmentAt(1, true), DEPARTMENT, BRDepartment::MSG_AREA_MOVED},
    {"StoredDepartmentMovedAtDepth3", StoredDepartmentAt(3, true), DEPARTMENT, 0},
    // Records and codes.
    {"WorkCenterCapacityZero", WorkCenterWith([](BRWorkCenterStruct& prmRecord) { prmRecord.Capacity = 0; }),
     WORK_CENTER, 0},
    {"WorkCenterCapacityMinusOne", WorkCenterWith([](BRWorkCenterStruct& prmRecord) { prmRecord.Capacity = -1; }),
     WORK_CENTER, BRWorkCenter::MSG_NEGATIVE_CAPACITY},
    {"WorkCenterOfAMissingAnalyst",
     WorkCenterWith([](BRWorkCenterStruct& prmRecord) {
         prmRecord.SchAnalystID = MISSING_ID;
         // A second broken rule on purpose: the analyst's message must still be among the errors
         // when the capacity is wrong too.
         prmRecord.Capacity = -1;
     }),
     WORK_CENTER, BRWorkCenter::MSG_ANALYST_MISSING},
    {"WorkCenterOfAnAnalyst",
     [](OrgTreeSaveTest& prmTest) {
         MCEnvelope<BRAPIObj> theWorkCenterE(prmTest.NewWorkCenter(prmTest.Own(), "TOTWC", NO_ID));
         // The counterpart of the missing analyst: the same field with the ID of a stored row is
         // accepted.
         WorkCenter(theWorkCenterE).SchAnalystID = prmTest.StoredAnalyst("TOTAN");
         return theWorkCenterE;
     },
     WORK_CENTER, 0},
    {"WorkCenterCodeOfBlanks", WorkCenterWith([](BRWorkCenterStruct& prmRecord) { std::strcpy(prmRecord.Code, "  "); }),
     WORK_CENTER, BRDBBaseObj::MSG_CODE_MANDATORY},
    {"WorkCenterCodeWithAnApostrophe",
     WorkCenterWith([](BRWorkCenterStruct& prmRecord) { std::strcpy(prmRecord.Code, "TOT'WC"); }), WORK_CENTER,
     BRDBBaseObj::MSG_CODE_BAD_CHARACTER},
    {"WorkCenterCodeInUse",
     [](OrgTreeSaveTest& prmTest) {
         prmTest.StoredWorkCenter("TOTWC", NO_ID);
         // The blanks and the lower case are the point: " totwc " has to count as the stored
         // TOTWC.
         return MCEnvelope<BRAPIObj>(prmTest.NewWorkCenter(prmTest.Own(), " totwc ", NO_ID));
     },
     WORK_CENTER, BRDBBaseObj::MSG_CODE_NOT_UNIQUE},
    {"AreaWithoutCode", [](OrgTreeSaveTest& prmTest) { return MCEnvelope<BRAPIObj>(prmTest.NewArea(prmTest.Own(), "")); },
     AREA, BRDBBaseObj::MSG_CODE_MANDATORY},
    {"AreaCodeWithAComma",
     [](OrgTreeSaveTest& prmTest) { return MCEnvelope<BRAPIObj>(prmTest.NewArea(prmTest.Own(), "TOT,A")); }, AREA,
     BRDBBaseObj::MSG_CODE_BAD_CHARACTER},
    {"AreaCodeInUse",
     [](OrgTreeSaveTest& prmTest) {
         prmTest.StoredArea("TOTAREA");
         // Differs from the stored code in case alone and must still be found in use.
         return MCEnvelope<BRAPIObj>(prmTest.NewArea(prmTest.Own(), "totarea"));
     },
     AREA, BRDBBaseObj::MSG_CODE_NOT_UNIQUE},
    {"DepartmentWithoutCode",
     [](OrgTreeSaveTest& prmTest) { return MCEnvelope<BRAPIObj>(prmTest.NewDepartment(prmTest.Own(), " ", NO_ID)); },
     DEPARTMENT, BRDBBaseObj::MSG_CODE_MANDATORY},
    {"AreaDepartmentAndWorkCenterShareACode",
     [](OrgTreeSaveTest& prmTest) {
         // Codes are unique within a type, not across types: all three objects use TOTSAME, and
         // the work centre must save.
         prmTest.StoredArea("TOTSAME");
         prmTest.StoredDepartment("TOTSAME", NO_ID);
         return MCEnvelope<BRAPIObj>(prmTest.NewWorkCenter(prmTest.Own(), "TOTSAME", NO_ID));
     },
     WORK_CENTER, 0},
};

} // namespace

// Runs once for each entry of the table. A message of 0 means the post must succeed; otherwise it
// must fail, report that message and name the object's type.
TEST_P(OrgTreeSaveTest, IsSavedOrRefusedUnderTheDepth)
{
    const SaveCase& theCase = GetParam();
    // Leaves the depth at the case's value, so nothing that changes it may come between this call
    // and the post.
    const MCEnvelope<BRAPIObj> theObjectE = theCase.itsPrepare(*this);
    auto& theObject = static_cast<BRBaseObj&>(*theObjectE.GetPtr());
    const bool thePosted = theObject.Post(0);
    // Committed after a refusal too, so the transaction is closed whatever the outcome.
    Session()->Commit();
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(theObject);
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(theObject, theCase.itsMessage)) << ErrorText(theObject);
    EXPECT_NE(ErrorText(theObject).find(theCase.itsHintP), std::string::npos) << ErrorText(theObject);
}

// The case names become the last part of the test names, as in
// Rules/OrgTreeSaveTest.IsSavedOrRefusedUnderTheDepth/WorkCenterCapacityZero. GoogleTest needs
// them unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, OrgTreeSaveTest, ::testing::ValuesIn(theSaveCases),
                         [](const ::testing::TestParamInfo<SaveCase>& prmInfo) { return prmInfo.param.itsNameP; });

// The table checks that a move is refused; this test checks that the refused object left nothing
// behind for the commit to write.
TEST_F(OrgTreeTest, ARefusedMoveChangesNoRow)
{
    // Depth 2 is the level at which work centres need a department while departments must not have
    // an area, so no area is stored.
    SetDepth(2);
    const SQLNullableLong theFirstID = StoredDepartment("TOTDEP1", SQLNullableLong(INV_ID));
    const SQLNullableLong theSecondID = StoredDepartment("TOTDEP2", SQLNullableLong(INV_ID));
    const SQLNullableLong theWorkCenterID = StoredWorkCenter("TOTWC", theFirstID);
    SetDepth(1);
    const MCEnvelope<BRWorkCenter> theWorkCenterE = BRWorkCenter::GetByID(theWorkCenterID, Session());
    theWorkCenterE->Record().DepartmentID = theSecondID;
    EXPECT_FALSE(theWorkCenterE->Post(0));
    Session()->Commit();
    // Read from the table and not from the object, whose record still holds the second department.
    // Rows ends a line with a newline, hence the one added to the expected text.
    EXPECT_EQ(Rows("SELECT DEPARTMENTID FROM M_WORKCENTER WHERE WORKCENTERID = " + Text(theWorkCenterID)),
              Text(theFirstID) + "\n");
}

namespace {

// A machine in the work centre, with a note of its own.
void StoredResource(DatabaseConnection* prmSessionP, const char* prmCodeP, const SQLNullableLong& prmWorkCenterID)
{
    const MCEnvelope<BRResource> theResourceE(BRResource::Create(prmSessionP));
    std::strcpy(theResourceE->Record().Code, prmCodeP);
    theResourceE->Record().RscType = 0;
    theResourceE->Record().WorkCenterID = prmWorkCenterID;
    // Set before the post, which stores it along with the resource.
    theResourceE->Note().SetText("resource note", prmSessionP);
    // A failure is recorded but does not stop the calling test.
    EXPECT_TRUE(theResourceE->Post(0)) << prmCodeP;
    prmSessionP->Commit();
}

} // namespace

// Builds one area with two departments, four work centres and four resources, and beside it a
// second area with one of each. Deleting the first must remove its whole branch and leave the
// second as it was.
TEST_F(OrgTreeTest, DeletingAnAreaDeletesEverythingBelowItFirst)
{
    SetDepth(3);
    const SQLNullableLong theAreaID = StoredArea("TOTAREA");
    const SQLNullableLong theOtherAreaID = StoredArea("TOTOTHER");
    const SQLNullableLong theKeptID = StoredDepartment("TOTKEPT", theOtherAreaID);
    // The codes grow with the level: TOTDEP1 holds TOTDEP1A, which holds the resource TOTDEP1AR.
    for (const char* theCodeP : {"TOTDEP1", "TOTDEP2"}) {
        const MCEnvelope<BRDepartment> theDepartmentE = NewDepartment(Session(), theCodeP, theAreaID);
        theDepartmentE->Note().SetText("department note", Session());
        // Stops the test on failure, because the work centres below need this department's ID.
        ASSERT_TRUE(Saved(*theDepartmentE.GetPtr()));
        for (const std::string theSuffix : {"A", "B"}) {
            const MCEnvelope<BRWorkCenter> theWorkCenterE =
                NewWorkCenter(Session(), (std::string(theCodeP) + theSuffix).c_str(), theDepartmentE->GetID());
            theWorkCenterE->Note().SetText("work centre note", Session());
            ASSERT_TRUE(Saved(*theWorkCenterE.GetPtr()));
            StoredResource(Session(), (std::string(theCodeP) + theSuffix + "R").c_str(), theWorkCenterE->GetID());
        }
    }
    // The branch that must survive. It shows that the delete follows the area's own children and
    // does not clear the tables.
    StoredResource(Session(), "TOTKEPTR", StoredWorkCenter("TOTKEPTWC", theKeptID));
    const MCEnvelope<BRArea> theAreaE = BRArea::GetByID(theAreaID, Session());
    ASSERT_TRUE(theAreaE->Delete()) << ErrorText(*theAreaE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Rows("SELECT CODE FROM M_AREA WHERE CODE LIKE 'TOT%'"), "TOTOTHER\n");
    EXPECT_EQ(Rows("SELECT CODE FROM M_DEPARTMENT WHERE CODE LIKE 'TOT%'"), "TOTKEPT\n");
    EXPECT_EQ(Rows("SELECT CODE FROM M_WORKCENTER WHERE CODE LIKE 'TOT%'"), "TOTKEPTWC\n");
    EXPECT_EQ(Rows("SELECT CODE FROM M_RESOURCE WHERE CODE LIKE 'TOT%'"), "TOTKEPTR\n");
    // Five resource notes were written and four belong to the deleted branch. The counts go by
    // text over the whole table, so other rows with these texts would upset them.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTE = 'resource note'"), "1\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTE IN ('department note', 'work centre note')"), "0\n");
}

// Each level goes through its own delete, so that a resource below that the
// engine still plans on refuses the area's delete with its own message, and
// every level stays.
TEST_F(OrgTreeTest, AScheduledResourceBelowRefusesTheAreasDeleteWithItsMessage)
{
    SetDepth(3);
    const SQLNullableLong theAreaID = StoredArea("TOTAREA");
    StoredResource(Session(), "TOTRSC", StoredWorkCenter("TOTWC", StoredDepartment("TOTDEP", theAreaID)));
    // Registered before the insert, so the row is removed even if the test stops early. The ID
    // must match the one inserted below.
    RunAfterwards("DELETE FROM M_LVLWORKTEAM WHERE LVLWORKTEAMID = 913301");
    // Takes the resource's ID by its code. If no such resource existed, no row would be inserted
    // and the delete would go through.
    Rows("INSERT INTO M_LVLWORKTEAM (LVLWORKTEAMID, RESOURCEID) SELECT 913301, RESOURCEID FROM M_RESOURCE"
         " WHERE CODE = 'TOTRSC'");
    const MCEnvelope<BRArea> theAreaE = BRArea::GetByID(theAreaID, Session());
    EXPECT_FALSE(theAreaE->Delete());
    // Committing makes any partial delete permanent, so the queries below would show a level that
    // had been removed before the refusal.
    Session()->Commit();
    // The message belongs to the resource but is read from the area, so it must have been passed
    // up through the work centre and the department.
    EXPECT_TRUE(HasMessage(*theAreaE.GetPtr(), BRResource::MSG_STILL_SCHEDULED)) << ErrorText(*theAreaE.GetPtr());
    // The first pair is spelled out with its type so that the compiler can deduce the list; the
    // others then need only braces.
    for (const auto& [theTable, theCode] : {std::pair<std::string, std::string>{"M_AREA", "TOTAREA"},
                                           {"M_DEPARTMENT", "TOTDEP"},
                                           {"M_WORKCENTER", "TOTWC"},
                                           {"M_RESOURCE", "TOTRSC"}})
        EXPECT_EQ(Rows("SELECT CODE FROM " + theTable + " WHERE CODE LIKE 'TOT%'"), theCode + "\n") << theTable;
}

TEST_F(OrgTreeTest, AnAreaDuplicatesItsDescriptionAndNoteButNotItsDepartments)
{
    SetDepth(3);
    const MCEnvelope<BRArea> theAreaE = NewArea(Session(), "TOTAREA");
    std::strcpy(theAreaE->Record().Description, "North");
    theAreaE->Note().SetText("area note", Session());
    ASSERT_TRUE(Saved(*theAreaE.GetPtr()));
    // Gives the original a child, without which the later count of 0 departments would prove
    // nothing.
    StoredDepartment("TOTDEP", theAreaE->GetID());
    SQLNullableLong theCopyID;
    ASSERT_TRUE(theAreaE->DatabaseDuplicate("TOTCOPY", theCopyID)) << ErrorText(*theAreaE.GetPtr());
    Session()->Commit();
    // The inner join yields a line only if the copy has a note, so one comparison covers code,
    // description and note text.
    EXPECT_EQ(Rows("SELECT A.CODE || '/' || A.DESCRIPTION || '/' || N.NOTE FROM M_AREA A"
                   " JOIN M_NOTE N ON N.NOTEID = A.NOTEID WHERE A.AREAID = " + Text(theCopyID)),
              "TOTCOPY/North/area note\n");
    // One shared note row would give 1. With 2, the original and the copy can each change or lose
    // their note without touching the other's.
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT NOTEID) FROM M_AREA WHERE CODE IN ('TOTAREA', 'TOTCOPY')"), "2\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_DEPARTMENT WHERE AREAID = " + Text(theCopyID)), "0\n");
    MCString theLog;
    // The object still stands for the original after duplicating, so the log line shows TOTAREA
    // and not TOTCOPY.
    theAreaE->GetObjectInfoToLog(theLog);
    EXPECT_STREQ(theLog.CStr(), "TOTAREA | North");
}

TEST_F(OrgTreeTest, DuplicatingUnderACodeInUseOrAnotherTypeWritesNothing)
{
    // No depth is set, so at 0 the department and the work centre below are stored without
    // parents.
    const MCEnvelope<BRArea> theAreaE = NewArea(Session(), "TOTAREA");
    theAreaE->Note().SetText("area note", Session());
    ASSERT_TRUE(Saved(*theAreaE.GetPtr()));
    StoredArea("TOTTAKEN");
    const MCEnvelope<BRDepartment> theDepartmentE = NewDepartment(Session(), "TOTDEP", SQLNullableLong(INV_ID));
    ASSERT_TRUE(Saved(*theDepartmentE.GetPtr()));
    const MCEnvelope<BRWorkCenter> theWorkCenterE = NewWorkCenter(Session(), "TOTWC", SQLNullableLong(INV_ID));
    ASSERT_TRUE(Saved(*theWorkCenterE.GetPtr()));
    // Counted after the original's note is stored and before the attempts, so an extra note
    // written by a refused duplicate would show as a difference.
    const std::string theNotesBefore = Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTE = 'area note'");
    SQLNullableLong theCopyID;
    EXPECT_FALSE(theAreaE->DatabaseDuplicate("TOTTAKEN", theCopyID));
    EXPECT_TRUE(HasMessage(*theAreaE.GetPtr(), BRDBBaseObj::MSG_CODE_NOT_UNIQUE)) << ErrorText(*theAreaE.GetPtr());
    // The new codes here are free, so it is the type that refuses: departments and work centres
    // cannot be duplicated this way.
    EXPECT_FALSE(theDepartmentE->DatabaseDuplicate("TOTDEPCOPY", theCopyID));
    EXPECT_FALSE(theWorkCenterE->DatabaseDuplicate("TOTWCCOPY", theCopyID));
    Session()->Rollback();
    // TOTAREA and TOTTAKEN. Both were committed when they were stored, so the rollback does not
    // take them away.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_AREA WHERE CODE LIKE 'TOT%'"), "2\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_DEPARTMENT WHERE CODE LIKE 'TOT%'"), "1\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_WORKCENTER WHERE CODE LIKE 'TOT%'"), "1\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTE = 'area note'"), theNotesBefore);
}

// Under the ZQV client the department's errors name no object, not even one
// whose hint an earlier failure left pending; the area and the work centre
// still name themselves.
TEST_F(OrgTreeTest, UnderTheZQVClientADepartmentCarriesNoLeftOverHint)
{
    const SQLNullableLong theAreaID = StoredArea("TOTAREA");
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    // The pending hint belongs to the class, not to an object, so one left by an earlier failure
    // could turn up in the errors of the next object posted.
    BRDBBaseObj::SetPendingErrorHint(BRArea::MSG_OBJECT_TYPE, "TOTLEFTOVER");
    // At depth 0 an area on a new department is refused, which gives the error text to examine.
    const MCEnvelope<BRDepartment> theDepartmentE = NewDepartment(Session(), "TOTDEP", theAreaID);
    EXPECT_FALSE(theDepartmentE->Post(0));
    const std::string theError = ErrorText(*theDepartmentE.GetPtr());
    EXPECT_TRUE(HasMessage(*theDepartmentE.GetPtr(), BRDepartment::MSG_NEW_WITH_AREA)) << theError;
    // Neither the planted hint nor the department's own may appear, while the message itself must.
    EXPECT_EQ(theError.find("TOTLEFTOVER"), std::string::npos) << theError;
    EXPECT_EQ(theError.find("Department: "), std::string::npos) << theError;

    const MCEnvelope<BRWorkCenter> theWorkCenterE = NewWorkCenter(Session(), "TOTWC", SQLNullableLong(INV_ID));
    // A rule unrelated to the client makes this post fail, so the text can be searched for the
    // work centre's type and code.
    theWorkCenterE->Record().Capacity = -1;
    EXPECT_FALSE(theWorkCenterE->Post(0));
    EXPECT_NE(ErrorText(*theWorkCenterE.GetPtr()).find("Work center: TOTWC"), std::string::npos)
        << ErrorText(*theWorkCenterE.GetPtr());
    Session()->Rollback();
}
