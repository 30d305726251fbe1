/*
 * Checks the catalog look-ups against a live database: whether a column exists, under which name a
 * table is stored and which user tables there are, along with the quoting of identifiers. The
 * fixture makes T_CATALOG through the database client and then connects, so the library only reads
 * a table it did not create. Names are compared in upper case where databases store them
 * differently.
 */
#include "DBConnectionOperations.h"
#include "DatabaseFixture.h"
#include "ODBCCatalog.h"
#include "SQLTextBuilders.h"
#include "TestLogFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CatalogTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        InitTestDebugLog();
        // Dropping first lets each test start from the same table even if an earlier one left it
        // behind.
        Database().RunClient("DROP TABLE IF EXISTS T_CATALOG;"
                             "CREATE TABLE T_CATALOG (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20));");
        itsConnectionP = Database().Connect();
    }

    // Asks through the operations of the connection's own back end, so the same test covers
    // whichever database is in use.
    bool ColumnExists(const char* prmTableP, const char* prmColumnP)
    {
        return DBBackEndAccess::Operations(*itsConnectionP).ColumnExists(*itsConnectionP, prmTableP, prmColumnP);
    }

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

TEST_F(CatalogTest, ColumnsAreFoundInAnyCaseAndOnlyInTheirTable)
{
    EXPECT_TRUE(ColumnExists("T_CATALOG", "NAME"));
    EXPECT_TRUE(ColumnExists("t_catalog", "name"));
    EXPECT_FALSE(ColumnExists("T_CATALOG", "NONE"));
    EXPECT_FALSE(ColumnExists("T_NONE", "NAME"));
    // M_SEQUENCE exists, with the columns TABLENAME and CURVAL. NAME belongs to T_CATALOG and is
    // only a part of TABLENAME, so neither another table's column nor a partial match may count.
    EXPECT_FALSE(ColumnExists("M_SEQUENCE", "NAME"));
    // A name travels as a value: quotes in it match nothing and break nothing.
    EXPECT_FALSE(ColumnExists("T_CATALOG' OR '1'='1", "NAME"));
}

TEST_F(CatalogTest, TablesAreFoundUnderTheirCatalogNames)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "reads the ODBC catalog functions, which the Oracle back end does not use";
    // The mixed case matches neither the name as created nor its lower-case form, so only a search
    // that ignores case finds it.
    const std::optional<MCString> theName = ODBCTableName(*itsConnectionP, "t_Catalog");
    ASSERT_TRUE(theName.has_value());
    EXPECT_STREQ(MCToUpperCopy(*theName).CStr(), "T_CATALOG");
    EXPECT_FALSE(ODBCTableName(*itsConnectionP, "T_NONE").has_value());

    std::vector<std::string> theTables;
    for (const MCString& theTable : ODBCUserTables(*itsConnectionP))
        theTables.push_back(MCToUpperCopy(theTable).CStr());
    EXPECT_NE(std::find(theTables.begin(), theTables.end(), "T_CATALOG"), theTables.end());
    EXPECT_NE(std::find(theTables.begin(), theTables.end(), "M_ONESHOT"), theTables.end());
    // SQLite's internal tables start with "sqlite_" and are not user tables. The rfind with
    // position 0 is a test for the start of the name.
    EXPECT_EQ(std::count_if(theTables.begin(), theTables.end(),
                            [](const std::string& prmName) { return prmName.rfind("SQLITE_", 0) == 0; }),
              0);
}

// The name found is the catalog's own, the one to quote in later statements.
TEST_F(CatalogTest, PostgreSQLCatalogHoldsUnquotedNamesInLowerCase)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "checks PostgreSQL's catalog";
    EXPECT_EQ(ODBCTableName(*itsConnectionP, "t_Catalog"), std::optional<MCString>("t_catalog"));
}

TEST_F(CatalogTest, SQLiteCatalogHoldsNamesAsCreated)
{
    if (Database().IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks SQLite's catalog through the ODBC catalog functions";
    EXPECT_EQ(ODBCTableName(*itsConnectionP, "t_Catalog"), std::optional<MCString>("T_CATALOG"));
}

TEST(CatalogNamesTest, QuotedIdentifiersDoubleTheirQuotes)
{
    // A quote inside the name is doubled so that it does not end the identifier: a"b becomes
    // "a""b".
    EXPECT_STREQ(SQLQuotedIdentifier("M_ITEM").CStr(), "\"M_ITEM\"");
    EXPECT_STREQ(SQLQuotedIdentifier("a\"b").CStr(), "\"a\"\"b\"");
    EXPECT_STREQ(SQLQuotedIdentifier("").CStr(), "\"\"");
}

} // namespace
