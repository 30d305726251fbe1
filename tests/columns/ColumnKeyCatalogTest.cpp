// The foreign keys that the column tables declare, and the graph's own list
// for tables no type stores, are the catalog's foreign keys: each key of the
// catalog is declared on its column's row, and each declared key with a column
// is in the catalog, naming the table of the type the row names. The table
// graph is made from these declarations, so a key missing here is a table
// written or deleted out of order there.
#include "BRTableGraph.h"
#include "DatabaseFixture.h"
#include "ODBCCatalogConnection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// "TABLE.COLUMN -> PARENT"
std::string KeyText(const std::string& prmTable, const std::string& prmColumn, const std::string& prmParent)
{
    return prmTable + "." + prmColumn + " -> " + prmParent;
}

class ColumnKeyCatalogTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        ODBCCatalogConnection theCatalog(Database());
        ASSERT_TRUE(theCatalog.IsConnected()) << "no ODBC connection to " << Database().DataSource();
        for (const std::string& theTable : theCatalog.Tables()) {
            itsTables.insert(theTable);
            for (const CatalogKey& theKey : theCatalog.ForeignKeys(theTable)) {
                itsCatalogKeys.insert(KeyText(theTable, theKey.itsColumn, theKey.itsParentTable));
                itsCatalogTableKeys.insert(theTable + " -> " + theKey.itsParentTable);
            }
        }
        ASSERT_TRUE(itsTables.contains("M_NOTE")) << "the catalog's tables are read";
        ASSERT_TRUE(itsCatalogKeys.contains("M_WORKSHIFT.CALENDARID -> M_CALENDAR")) << "the catalog's keys are read";
    }

    std::set<std::string> itsTables;
    std::set<std::string> itsCatalogKeys;
    std::set<std::string> itsCatalogTableKeys;
};

TEST_F(ColumnKeyCatalogTest, EveryKeyOfTheCatalogIsDeclaredOnItsColumnAndNoOtherIs)
{
    std::set<std::string> theDeclared;
    for (const BRTableKey& theKey : DeclaredTableKeys()) {
        if (theKey.itsColumnP == nullptr)
            continue;
        EXPECT_FALSE(theKey.itsParentTable.empty())
            << theKey.itsTable << "." << theKey.itsColumnP << " names a type that is not registered";
        const std::string theText = KeyText(theKey.itsTable, theKey.itsColumnP, theKey.itsParentTable);
        // The keys of tables this database lacks are the engine's, outside the schema.
        if (itsTables.contains(theKey.itsTable)) {
            EXPECT_TRUE(itsCatalogKeys.contains(theText)) << theText << " is declared, but the catalog has no such key";
        }
        theDeclared.insert(theText);
    }
    for (const std::string& theKey : itsCatalogKeys)
        EXPECT_TRUE(theDeclared.contains(theKey)) << theKey << " is in the catalog, but no column row declares it";
}

// A key that no column holds orders tables that the schema does not link; where
// the catalog links them, the key has a column and its row must name it.
TEST_F(ColumnKeyCatalogTest, AKeyWithoutAColumnLinksTablesThatTheCatalogDoesNot)
{
    int theWithoutColumn = 0;
    for (const BRTableKey& theKey : DeclaredTableKeys()) {
        if (theKey.itsColumnP != nullptr)
            continue;
        ++theWithoutColumn;
        EXPECT_FALSE(itsCatalogTableKeys.contains(theKey.itsTable + " -> " + theKey.itsParentTable))
            << theKey.itsTable << " -> " << theKey.itsParentTable << " is a key of the catalog: name its column";
    }
    EXPECT_GT(theWithoutColumn, 0) << "the tables that no type stores keep their keys";
}

} // namespace
