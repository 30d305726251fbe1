// The SQL form of conditions built in code.
#include "DBCondition.h"
#include "MCOREexception.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the text that results when prmCondition is appended to prmTextP. With the default empty
// text the condition is seen alone; with a text such as "X=1" the joining AND shows as well.
std::string SQL(const DBCondition& prmCondition, const char* prmTextP = "", bool prmJoinWithAnd = true)
{
    MCString theText = prmTextP;
    prmCondition.AppendSQL(theText, prmJoinWithAnd);
    return theText.CStr();
}

TEST(ConditionSQL, NullIDsCompareWithIsAndIsNot)
{
    // The ID -1 is the null ID: it is compared with IS or IS NOT, since "=NULL" is never true in
    // SQL. The texts are compared exactly, so the double space before NULL counts.
    EXPECT_EQ(SQL(DBCondition("M_T.ID").EqualID(SQLNullableLong(-1))), "(M_T.ID IS  NULL)");
    EXPECT_EQ(SQL(DBCondition("M_T.ID").NotEqualID(SQLNullableLong(-1))), "(M_T.ID IS NOT  NULL)");
    EXPECT_EQ(SQL(DBCondition("M_T.ID").EqualID(SQLNullableLong(7))), "(M_T.ID=7)");
    EXPECT_EQ(SQL(DBCondition("M_T.ID").NotEqualID(SQLNullableLong(7))), "(M_T.ID!=7)");
}

TEST(ConditionSQL, LongComparisons)
{
    EXPECT_EQ(SQL(DBCondition("M_T.A").EqualLong(-5)), "(M_T.A=-5)");
    EXPECT_EQ(SQL(DBCondition("M_T.A").NotEqualLong(5)), "(M_T.A!=5)");
    EXPECT_EQ(SQL(DBCondition("M_T.A").GreaterLong(5)), "(M_T.A>5)");
    EXPECT_EQ(SQL(DBCondition("M_T.A").LessLong(5)), "(M_T.A<5)");
}

TEST(ConditionSQL, ChildrenGoInsideTheParenthesesWithAndBeforeOr)
{
    DBCondition theCondition("M_T.A");
    // And and Or add children to the node they are called on, and both end up inside its own
    // parentheses. As AND binds tighter than OR in SQL, the text reads as (A=5 AND B=1) OR B=3.
    theCondition.EqualLong(5).And(DBCondition("M_T.B").EqualLong(1)).Or(DBCondition("M_T.B").EqualLong(3));
    EXPECT_EQ(SQL(theCondition), "(M_T.A=5 AND (M_T.B=1) OR (M_T.B=3))");
    EXPECT_EQ(SQL(theCondition, "X=1"), "X=1 AND (M_T.A=5 AND (M_T.B=1) OR (M_T.B=3))");
}

// A pure grouping node writes only its children.
TEST(ConditionSQL, AGroupingNodeWritesItsChildren)
{
    DBCondition theGroup;
    // Without a column the node adds no comparison and no parentheses of its own, and the first
    // child is written without its AND, as nothing stands before it.
    theGroup.And(DBCondition("M_T.A").EqualLong(1)).Or(DBCondition("M_T.B").EqualLong(2));
    EXPECT_EQ(SQL(theGroup), "(M_T.A=1) OR (M_T.B=2)");
}

TEST(ConditionSQL, TextValuesAreQuotedLiterals)
{
    EXPECT_EQ(SQL(DBCondition("M_T.CODE").EqualString("O'Brien")), "(M_T.CODE='O''Brien')");
    // The apostrophe in the value is doubled, so the parenthesis and the OR after it stay part of
    // the literal and do not become SQL.
    EXPECT_EQ(SQL(DBCondition("M_T.CODE").EqualString("x') OR (1=1")), "(M_T.CODE='x'') OR (1=1')");
}

TEST(ConditionSQL, LongInListsAreWrittenInGroupsInsideTheParentheses)
{
    std::vector<std::int32_t> theIDs;
    for (std::int32_t theID = 1; theID <= 300; ++theID)
        theIDs.push_back(theID);
    // A group holds at most 254 values, so 300 IDs give 1 to 254 and then 255 to 300. The column
    // is repeated after the OR, and one outer pair of parentheses keeps both groups together when
    // the condition is joined to others.
    const std::string theText = SQL(DBCondition("M_T.ID").InList(theIDs));
    std::string theFirst = "(M_T.ID IN  (1";
    for (std::int32_t theID = 2; theID <= 254; ++theID)
        theFirst += "," + std::to_string(theID);
    std::string theSecond = ") OR M_T.ID IN  (255";
    for (std::int32_t theID = 256; theID <= 300; ++theID)
        theSecond += "," + std::to_string(theID);
    EXPECT_EQ(theText, theFirst + theSecond + "))");
}

TEST(ConditionSQL, IDListsKeepTheirOrderAndNullIDs)
{
    // In a list the null ID is written as the plain value -1, in its place, and not turned into IS
    // NULL.
    EXPECT_EQ(SQL(DBCondition("M_T.ID").InIDs({SQLNullableLong(3), SQLNullableLong(-1), SQLNullableLong(2)})),
              "(M_T.ID IN  (3,-1,2))");
}

TEST(ConditionSQL, AnEmptyInListIsValidAndSelectsNothing)
{
    // A comparison with NULL is never true, so IN (NULL) selects no row while the statement
    // remains well formed.
    EXPECT_EQ(SQL(DBCondition("M_T.ID").InList({})), "(M_T.ID IN (NULL))");
}

TEST(ConditionSQL, AndAndOrStoreCopiesThatShareTheirChildren)
{
    DBCondition theChild("M_T.B");
    theChild.EqualLong(1).And(DBCondition("M_T.C").EqualLong(2));
    DBCondition theParent("M_T.A");
    theParent.EqualLong(5).And(theChild);
    // Changing the child after it was added must not reach the parent, which goes on writing
    // M_T.B=1.
    theChild.EqualLong(9);
    EXPECT_EQ(SQL(theParent), "(M_T.A=5 AND (M_T.B=1 AND (M_T.C=2)))");

    const DBCondition theCopy(theParent);
    DBCondition theAssigned;
    theAssigned = theParent;
    // Assigning a condition to itself must leave its column, value and children as they were.
    theAssigned = theAssigned;
    EXPECT_EQ(SQL(theCopy), SQL(theParent));
    EXPECT_EQ(SQL(theAssigned), SQL(theParent));
    EXPECT_EQ(theCopy.GetUsageCount(), 0) << "the usage count is not copied";
}

TEST(ConditionSQL, ADateOfZeroSecondsIsAProgrammingError)
{
    EXPECT_EQ(ThrownText<MCException>([] { DBCondition("M_T.D").EqualDate(MCDateTime()); }),
              "Assertion failed: \"!prmDate.IsNull()\"");
}

TEST(ConditionSQL, StripTablePrefixKeepsWhatFollowsTheFirstPoint)
{
    // Only the first point splits the name, so "A.B.C" gives "B.C", and a name without a point
    // comes back whole.
    EXPECT_STREQ(StripTablePrefix("M_T.CODE").CStr(), "CODE");
    EXPECT_STREQ(StripTablePrefix("CODE").CStr(), "CODE");
    EXPECT_STREQ(StripTablePrefix("A.B.C").CStr(), "B.C");
}

} // namespace
