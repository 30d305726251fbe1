// The writing and deleting orders of the table graph, checked against the
// examples of the schema and against the defining property of each order.
#include "BRTableGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using AddFunction = void (*)(std::vector<MCString>&, const MCString&);

Names AsNames(const std::vector<MCString>& prmList)
{
    return Names(prmList.begin(), prmList.end());
}

Names Order(AddFunction prmAdd, const char* prmTableP)
{
    std::vector<MCString> theList;
    prmAdd(theList, prmTableP);
    return AsNames(theList);
}

Names ParentsFirst(const std::string& prmTable) { return Order(AddTableAfterParents, prmTable.c_str()); }
Names ChildrenFirst(const std::string& prmTable) { return Order(AddTableAfterChildren, prmTable.c_str()); }

// The tables without parents; every other table descends from one of them.
const Names theRoots{"M_GNTMONITOR", "M_LVLMONITOR", "M_NOTE", "M_RCMMONITOR", "M_RPTMONITOR", "M_SCHMONITOR"};

// Walks down from each root and merges the results, so a table with a parent is found without
// being listed anywhere. A new table without parents must be added to theRoots or it goes
// unchecked. The T_ test tables descend from none of the roots and are therefore absent. The set
// hands the tables out by name, not in graph order.
std::set<std::string> AllTables()
{
    std::set<std::string> theTables;
    for (const std::string& theRoot : theRoots)
        for (const std::string& theTable : ChildrenFirst(theRoot))
            theTables.insert(theTable);
    return theTables;
}

// One row of the example table: the function to call, the table to start from and the whole list
// expected from an empty start.
struct OrderCase {
    const char* itsName;
    AddFunction itsAdd;
    const char* itsTableP;
    Names itsExpected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name in a
// failure, instead of dumping the bytes of the struct.
void PrintTo(const OrderCase& prmCase, std::ostream* prmStreamP) { *prmStreamP << prmCase.itsName; }

class TableOrderExample : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TableOrderExample, GivesTheTablesInVisitingOrder)
{
    // Compares whole vectors, so the position of each table counts and not just its presence.
    // Swapping two unrelated parents would still be a valid writing order, yet it fails here.
    EXPECT_EQ(Order(GetParam().itsAdd, GetParam().itsTableP), GetParam().itsExpected);
}

// The table asked for stands last in each expected list, after all it depends on. A name the graph
// does not know, including a known one in lower case, gives a list of just that name and no error,
// so a misspelt table goes unnoticed by the caller.
INSTANTIATE_TEST_SUITE_P(
    TableGraph, TableOrderExample,
    ::testing::Values(
        OrderCase{"MOStepParents", AddTableAfterParents, "M_MOSTEP",
                  {"M_NOTE", "M_ITEMCLASS", "M_UOMCLASS", "M_UOMSYSTEM", "M_UOM", "M_ITEM", "M_PROCESS", "M_MO",
                   "M_OPERATION", "M_CALENDAR", "M_RSCMODEL", "M_AREA", "M_DEPARTMENT", "M_SCHANALYST",
                   "M_WORKCENTER", "M_RESOURCE", "M_MOSTEPGROUP", "M_MOSTEP"}},
        OrderCase{"ItemParents", AddTableAfterParents, "M_ITEM",
                  {"M_NOTE", "M_ITEMCLASS", "M_UOMCLASS", "M_UOMSYSTEM", "M_UOM", "M_ITEM"}},
        OrderCase{"NoteHasNoParents", AddTableAfterParents, "M_NOTE", {"M_NOTE"}},
        OrderCase{"MessageMonitorParents", AddTableAfterParents, "M_MSGMONITOR",
                  {"M_GNTMONITOR", "M_LVLMONITOR", "M_RCMMONITOR", "M_RPTMONITOR", "M_SCHMONITOR", "M_MSGMONITOR"}},
        OrderCase{"TransactionChildren", AddTableAfterChildren, "M_TRANSACTION",
                  {"M_FIRMALLOCATION", "M_TEMPALLOCATION", "M_TRANSACTION"}},
        OrderCase{"WorkShiftChildren", AddTableAfterChildren, "M_WORKSHIFT", {"M_PERIOD", "M_WORKSHIFT"}},
        OrderCase{"LeafHasNoChildren", AddTableAfterChildren, "M_PERIOD", {"M_PERIOD"}},
        OrderCase{"LowerCaseIsUnknownToParents", AddTableAfterParents, "m_item", {"m_item"}},
        OrderCase{"LowerCaseIsUnknownToChildren", AddTableAfterChildren, "m_transaction", {"m_transaction"}},
        OrderCase{"UnknownNameToParents", AddTableAfterParents, "M_NOSUCHTABLE", {"M_NOSUCHTABLE"}},
        OrderCase{"UnknownNameToChildren", AddTableAfterChildren, "T_UNKNOWN", {"T_UNKNOWN"}}),
    [](const ::testing::TestParamInfo<OrderCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// A list that already holds some of the tables keeps them where they are and
// gets each of the others once.
TEST(TableGraph, TablesAlreadyListedStayWhereTheyAre)
{
    std::vector<MCString> theList{"M_UOM", "M_SEQUENCE"};
    AddTableAfterParents(theList, "M_ITEM");
    // M_UOM is already listed, so the walk does not go through it: M_UOMCLASS and M_UOMSYSTEM,
    // which stand before it in the ItemParents example, are not added. Whoever fills a list
    // beforehand must have put in the ancestors too.
    EXPECT_EQ(AsNames(theList), (Names{"M_UOM", "M_SEQUENCE", "M_NOTE", "M_ITEMCLASS", "M_ITEM"}));
    AddTableAfterParents(theList, "M_ITEM");
    AddTableAfterChildren(theList, "M_ITEM");
    EXPECT_EQ(theList.size(), 5u) << "a table already in the list changes nothing";
}

TEST(TableGraph, FindsANameExactlyOrGivesTheEnd)
{
    const std::vector<MCString> theList{"M_NOTE", "M_ITEM"};
    EXPECT_EQ(FindTableName(theList, "M_ITEM"), 1u);
    EXPECT_EQ(FindTableName(theList, MCString("M_NOTE")), 0u);
    // Two is the size of the list, the answer for a name that is not there. Neither another case
    // nor a mere prefix of an entry counts as a match, so callers must compare the result with the
    // size before indexing.
    EXPECT_EQ(FindTableName(theList, "m_item"), 2u);
    EXPECT_EQ(FindTableName(theList, "M_ITE"), 2u);
}

TEST(TableGraph, HoldsNinetyFourTablesOfWhichEightyEightHaveParents)
{
    const std::set<std::string> theTables = AllTables();
    EXPECT_EQ(theTables.size(), 94u);
    // An order always ends with the table itself, so more than one entry means at least one
    // parent. The 94 tables less the six roots give 88; a table added to the schema changes these
    // numbers.
    const auto theWithParents = std::count_if(theTables.begin(), theTables.end(),
                                              [](const std::string& prmTable) { return ParentsFirst(prmTable).size() > 1; });
    EXPECT_EQ(theWithParents, 88);
}

// An order is right when, for every table in it, the table's own order (its
// ancestors, or descendants) stands complete before it, and no table appears twice.
void ExpectEveryTableAfterItsOwnOrder(const Names& prmOrder, Names (*prmOwnOrder)(const std::string&))
{
    for (std::size_t thePosition = 0; thePosition < prmOrder.size(); ++thePosition) {
        const Names theBefore(prmOrder.begin(), prmOrder.begin() + static_cast<std::ptrdiff_t>(thePosition));
        const std::string& theTable = prmOrder[thePosition];
        // Counts over the whole order, not just the part before this position, so a duplicate is
        // reported at each place where it stands.
        EXPECT_EQ(std::count(prmOrder.begin(), prmOrder.end(), theTable), 1) << theTable;
        const Names theOwn = prmOwnOrder(theTable);
        // The loop below leaves out the last entry on the strength of this check. A failed ASSERT
        // returns from this helper only; the calling test goes on with its next table.
        ASSERT_EQ(theOwn.back(), theTable);
        for (std::size_t theIndex = 0; theIndex + 1 < theOwn.size(); ++theIndex)
            EXPECT_NE(std::find(theBefore.begin(), theBefore.end(), theOwn[theIndex]), theBefore.end())
                << theOwn[theIndex] << " must come before " << theTable;
    }
}

TEST(TableGraph, EveryTableComesAfterItsParentsWhenWriting)
{
    for (const std::string& theTable : AllTables()) {
        // The helper's messages name only tables inside the order, so the trace adds the table
        // whose order was being checked.
        SCOPED_TRACE(theTable);
        ExpectEveryTableAfterItsOwnOrder(ParentsFirst(theTable), ParentsFirst);
    }
}

TEST(TableGraph, EveryTableComesAfterItsChildrenWhenDeleting)
{
    for (const std::string& theTable : AllTables()) {
        SCOPED_TRACE(theTable);
        ExpectEveryTableAfterItsOwnOrder(ChildrenFirst(theTable), ChildrenFirst);
    }
}

// The object manager's lists of several types share one walk: one list for all
// tables keeps both properties.
TEST(TableGraph, OneListForAllTablesKeepsBothOrders)
{
    // The two walks need separate lists. In a shared one the first walk would already have placed
    // the table, and the second would then add nothing.
    std::vector<MCString> theWriting;
    std::vector<MCString> theDeleting;
    for (const std::string& theTable : AllTables()) {
        AddTableAfterParents(theWriting, theTable.c_str());
        AddTableAfterChildren(theDeleting, theTable.c_str());
    }
    ASSERT_EQ(theWriting.size(), 94u);
    ASSERT_EQ(theDeleting.size(), 94u);
    ExpectEveryTableAfterItsOwnOrder(AsNames(theWriting), ParentsFirst);
    ExpectEveryTableAfterItsOwnOrder(AsNames(theDeleting), ChildrenFirst);
}

// The two functions carry their own edges; they must be each other's inverse.
TEST(TableGraph, AncestorsAndDescendantsAreEachOthersInverse)
{
    const std::set<std::string> theTables = AllTables();
    for (const std::string& theTable : theTables) {
        // Each order includes its own table, so a table paired with itself is found on both sides
        // and agrees. Every ordered pair is tried, which catches an edge that only one of the two
        // functions knows.
        const Names theAncestors = ParentsFirst(theTable);
        for (const std::string& theOther : theTables) {
            const Names theDescendants = ChildrenFirst(theOther);
            const bool theIsAncestor = std::find(theAncestors.begin(), theAncestors.end(), theOther) != theAncestors.end();
            const bool theIsDescendant
                = std::find(theDescendants.begin(), theDescendants.end(), theTable) != theDescendants.end();
            EXPECT_EQ(theIsAncestor, theIsDescendant) << theOther << " and " << theTable;
        }
    }
}

// Programs that link the test types see the test tables in both orders.
TEST(TableGraph, TestTablesTakeTheirPlaceInBothOrders)
{
    EXPECT_EQ(ParentsFirst("T_TESTGRANDCHILD"), (Names{"T_TESTPARENT", "T_TESTCHILD", "T_TESTGRANDCHILD"}));
    EXPECT_EQ(ChildrenFirst("T_TESTPARENT"), (Names{"T_TESTGRANDCHILD", "T_TESTCHILD", "T_TESTPARENT"}));
    // These three are not among AllTables, so the property checks above never reach them and are
    // repeated here.
    for (const char* theTableP : {"T_TESTPARENT", "T_TESTCHILD", "T_TESTGRANDCHILD"}) {
        SCOPED_TRACE(theTableP);
        ExpectEveryTableAfterItsOwnOrder(ParentsFirst(theTableP), ParentsFirst);
        ExpectEveryTableAfterItsOwnOrder(ChildrenFirst(theTableP), ChildrenFirst);
    }
    EXPECT_EQ(ParentsFirst("M_NOTE"), (Names{"M_NOTE"})) << "the schema's tables keep their own edges";
}


// The first cycle of a graph as "A -> B -> ... -> A", or empty when it has none.
std::string FirstCycle(const std::map<std::string, std::set<std::string>>& prmParents)
{
    // Tables the walk has entered, whether finished or still on the path. It keeps a table shared
    // by many children from being walked again.
    std::set<std::string> theDone;
    std::vector<std::string> thePath;
    std::function<std::string(const std::string&)> theVisit = [&](const std::string& prmTable) -> std::string {
        // The path is searched before theDone, because a table on the path is in theDone as well
        // and would otherwise be taken for finished. With A -> B and B -> A, the walk meets A
        // again at position 0 and returns "A -> B -> A"; tables that merely lead into the cycle
        // are left out.
        const auto theOnPath = std::find(thePath.begin(), thePath.end(), prmTable);
        if (theOnPath != thePath.end()) {
            std::string theCycle;
            for (auto theIter = theOnPath; theIter != thePath.end(); ++theIter)
                theCycle += *theIter + " -> ";
            return theCycle + prmTable;
        }
        if (!theDone.insert(prmTable).second)
            return {};
        thePath.push_back(prmTable);
        const auto theFound = prmParents.find(prmTable);
        if (theFound != prmParents.end())
            for (const std::string& theParent : theFound->second)
                if (std::string theCycle = theVisit(theParent); !theCycle.empty())
                    return theCycle;
        // Reached only when no parent led to a cycle. The early return above leaves the path as it
        // is, which does no harm since the whole search ends there.
        thePath.pop_back();
        return {};
    };
    // Starts from every table that has parents, since one start would miss cycles in parts of the
    // graph it does not reach.
    for (const auto& [theTable, theParents] : prmParents)
        if (std::string theCycle = theVisit(theTable); !theCycle.empty())
            return theCycle;
    return {};
}

// The orders walk the declared keys depth first and do not survive a cycle: a
// key declared on a column row that closes one is named here, before a walk
// runs out of stack.
TEST(DeclaredTableKeys, CloseNoCycle)
{
    std::map<std::string, std::set<std::string>> theParents;
    // Keys without itsOrders are left out, so a cycle that needs one of them is not reported.
    for (const BRTableKey& theKey : DeclaredTableKeys())
        if (theKey.itsOrders)
            theParents[theKey.itsTable].insert(theKey.itsParentTable);
    // Without this check an empty list of keys would pass as free of cycles.
    ASSERT_TRUE(theParents["M_WORKSHIFT"].contains("M_CALENDAR")) << "the business classes' keys are declared";
    EXPECT_EQ(FirstCycle(theParents), "");
    // The added edge runs against the declared key from M_PROCESS to M_ITEM. Whether the cycle is
    // reported from M_ITEM or from M_PROCESS, its text holds that pair, so the search does not
    // depend on the starting table.
    theParents["M_ITEM"].insert("M_PROCESS");
    EXPECT_NE(FirstCycle(theParents).find("M_PROCESS -> M_ITEM"), std::string::npos) << "a cycle is found";
}

} // namespace
