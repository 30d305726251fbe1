// The table graph is the schema's foreign keys. The schema grows table by
// table, so a foreign key waits until its parent exists: every foreign key of
// the test database is an edge of the graph, and a table whose ancestors in the
// graph all exist reaches exactly them through its foreign keys. The one
// exception is the key that the one-shot upgrade gives the scheduled work
// teams to their batches: the library never writes or deletes a batch.
#include "BRTableGraph.h"
#include "DatabaseFixture.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TableSet = std::set<std::string>;
using Edges = std::map<std::string, TableSet>;

std::vector<std::string> Lines(const std::string& prmOutput)
{
    std::vector<std::string> theLines;
    std::istringstream theStream(prmOutput);
    for (std::string theLine; std::getline(theStream, theLine);)
        if (!theLine.empty())
            theLines.push_back(theLine);
    return theLines;
}

TableSet Reach(const Edges& prmEdges, const std::string& prmTable)
{
    TableSet theReached;
    std::vector<std::string> theToVisit{prmTable};
    while (!theToVisit.empty()) {
        const std::string theTable = theToVisit.back();
        theToVisit.pop_back();
        const auto theFound = prmEdges.find(theTable);
        if (theFound == prmEdges.end())
            continue;
        for (const std::string& theNext : theFound->second)
            if (theReached.insert(theNext).second)
                theToVisit.push_back(theNext);
    }
    return theReached;
}

// The key of an upgrade step, outside the graph.
bool IsUpgradeKey(const std::string& prmTable, const std::string& prmParent)
{
    return prmTable == "M_SCHWORKTEAM" && prmParent == "M_SCHBATCH";
}

TableSet Without(std::vector<MCString> prmList, const std::string& prmTable)
{
    TableSet theSet;
    for (const MCString& theName : prmList)
        if (prmTable != theName.CStr())
            theSet.insert(theName.CStr());
    return theSet;
}

class TableGraphSchema : public DatabaseTest {
protected:
    void SetUp() override
    {
        for (const std::string& theTable : Lines(Database().RunClient(TablesQuery())))
            itsTables.insert(theTable);
        for (const std::string& theLine : Lines(Database().RunClient(ForeignKeysQuery()))) {
            const std::string::size_type theBar = theLine.find('|');
            ASSERT_NE(theBar, std::string::npos) << theLine;
            const std::string theTable = theLine.substr(0, theBar);
            const std::string theParent = theLine.substr(theBar + 1);
            if (IsUpgradeKey(theTable, theParent)) {
                itsUpgradeKeys.insert(theLine);
                continue;
            }
            itsParents[theTable].insert(theParent);
            itsChildren[theParent].insert(theTable);
        }
    }

    // Upper-case names: PostgreSQL keeps unquoted names in lower case.
    std::string TablesQuery()
    {
        return Database().IsPostgreSQL()
                   ? "SELECT upper(tablename) FROM pg_tables WHERE schemaname = current_schema();"
                   : "SELECT upper(name) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%';";
    }

    std::string ForeignKeysQuery()
    {
        return Database().IsPostgreSQL()
                   ? "SELECT upper(c.relname) || '|' || upper(p.relname) FROM pg_constraint k"
                     " JOIN pg_class c ON c.oid = k.conrelid JOIN pg_class p ON p.oid = k.confrelid"
                     " WHERE k.contype = 'f' AND c.relnamespace = current_schema()::regnamespace;"
                   : "SELECT upper(m.name) || '|' || upper(k.\"table\") FROM sqlite_master m,"
                     " pragma_foreign_key_list(m.name) k WHERE m.type = 'table';";
    }

    TableSet Ancestors(const std::string& prmTable) const
    {
        std::vector<MCString> theList;
        AddTableAfterParents(theList, prmTable.c_str());
        return Without(theList, prmTable);
    }

    // Whether every table of the set exists in the database.
    bool IsComplete(const TableSet& prmTables) const
    {
        return IsSubset(prmTables, itsTables);
    }

    static bool IsSubset(const TableSet& prmPart, const TableSet& prmWhole)
    {
        return std::includes(prmWhole.begin(), prmWhole.end(), prmPart.begin(), prmPart.end());
    }

    TableSet itsTables;
    TableSet itsUpgradeKeys;
    Edges itsParents;
    Edges itsChildren;
};

TEST_F(TableGraphSchema, AncestorsAreWhatTheForeignKeysReach)
{
    ASSERT_TRUE(itsTables.count("M_NOTE")) << "the schema's tables are read";
    for (const std::string& theTable : itsTables) {
        const TableSet theAncestors = Ancestors(theTable);
        const TableSet theReached = Reach(itsParents, theTable);
        if (IsComplete(theAncestors)) {
            EXPECT_EQ(theReached, theAncestors) << theTable;
        } else {
            EXPECT_TRUE(IsSubset(theReached, theAncestors)) << theTable << " references a table outside the graph";
        }
    }
}

// The batch is neither written before its teams nor deleted after them.
TEST_F(TableGraphSchema, TheBatchKeyOfTheUpgradeIsInTheSchemaButNotInTheGraph)
{
    EXPECT_EQ(itsUpgradeKeys, TableSet{"M_SCHWORKTEAM|M_SCHBATCH"});
    EXPECT_FALSE(Ancestors("M_SCHWORKTEAM").count("M_SCHBATCH"));
    std::vector<MCString> theList;
    AddTableAfterChildren(theList, "M_SCHBATCH");
    EXPECT_EQ(Without(theList, "M_SCHBATCH"), TableSet{});
}

TEST_F(TableGraphSchema, DescendantsInTheDatabaseAreWhatReachesThem)
{
    for (const std::string& theTable : itsTables) {
        std::vector<MCString> theList;
        AddTableAfterChildren(theList, theTable.c_str());
        TableSet theInDatabase;
        for (const std::string& theDescendant : Without(theList, theTable))
            if (itsTables.count(theDescendant))
                theInDatabase.insert(theDescendant);
        const TableSet theReached = Reach(itsChildren, theTable);
        EXPECT_TRUE(IsSubset(theReached, theInDatabase)) << theTable;
        for (const std::string& theDescendant : theInDatabase) {
            if (IsComplete(Ancestors(theDescendant))) {
                EXPECT_TRUE(theReached.count(theDescendant)) << theDescendant << " does not reach " << theTable;
            }
        }
    }
}

} // namespace
