#include "ODBCCursor.h"
#include "SQLArrayUpdate.h"
#include "SQLException.h"
#include "StatementTestTable.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Eight rows, ID 1 to 8, each with the text "old" and NUM 0; an update of TXT
// and NUM by ID.
class ArrayUpdateTest : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        std::string theSQL;
        for (int n = 1; n <= 8; ++n)
            theSQL += "INSERT INTO T_STMT (ID, TXT, NUM) VALUES (" + std::to_string(n) + ", 'old', 0);";
        Database().RunClient(theSQL);
        itsUpdateP = std::make_unique<SQLArrayUpdate>(itsConnectionP.get());
        itsUpdateP->AddTable("T_STMT");
        itsUpdateP->BindString("T_STMT.TXT", itsText, sizeof itsText);
        itsUpdateP->BindInt("T_STMT.NUM", &itsNumber);
        itsUpdateP->GetWhereText() += "ID = " + itsUpdateP->AddBoundVariable(&itsID, SQLBOUND_INT, -1);
    }

    void TearDown() override
    {
        itsUpdateP.reset();
        StatementTest::TearDown();
    }

    void Update(const std::vector<std::int32_t>& prmIDs, std::int32_t prmRowsPerBatch)
    {
        for (const std::int32_t theID : prmIDs) {
            itsID = theID;
            itsNumber = theID * 100;
            std::snprintf(itsText, sizeof itsText, "new %d", theID);
            itsUpdateP->AddRow(prmRowsPerBatch);
        }
    }

    std::unique_ptr<SQLArrayUpdate> itsUpdateP;
    char itsText[20] = {};
    std::int32_t itsNumber = 0;
    std::int32_t itsID = 0;
};

// Two batches of 4 and one of 2; IDs 100 and 101 match no row and still count.
TEST_F(ArrayUpdateTest, ExactlyTheRowsGivenChange)
{
    Update({2, 3, 100, 5, 7, 101}, 4);
    itsUpdateP->Flush();
    EXPECT_EQ(itsUpdateP->GetRowsProcessed(), 6);
    MCString theText;
    itsUpdateP->GetText(theText, true);
    EXPECT_EQ(std::string(theText), Database().Placeholders("UPDATE T_STMT SET TXT=:1,NUM=:2 WHERE ID = :3"));
    EXPECT_EQ(CommittedRows("ID, TXT, NUM"),
              "1|old|0\n2|new 2|200\n3|new 3|300\n4|old|0\n5|new 5|500\n6|old|0\n7|new 7|700\n8|old|0\n");
}

TEST_F(ArrayUpdateTest, DestroyingTheUpdateWritesTheRowsItStillHolds)
{
    Update({8}, 10);
    itsUpdateP.reset();
    EXPECT_EQ(CommittedRows("ID, TXT", "TXT <> 'old'"), "8|new 8\n");
}

// The refused row raises and the transaction goes on. What stays of its batch
// differs by driver.
class ArrayUpdateDriverTest : public ArrayUpdateTest {
protected:
    // The rows holding a new text after a refused batch (2, 3) and a batch (4).
    std::string CommittedAfterARefusedBatch()
    {
        Database().RunClient("UPDATE T_STMT SET TXT = 'old ' || ID; UPDATE T_STMT SET TXT = 'new 3' WHERE ID = 8;"
                             "CREATE UNIQUE INDEX T_STMT_TXT ON T_STMT (TXT);");
        Update({2, 3}, 3);
        try {
            itsUpdateP->Flush();
            ADD_FAILURE() << "a duplicate text was written";
        } catch (const SQLException& prmError) {
            EXPECT_TRUE(prmError.IsUniqueViolation()) << prmError.what();
        }
        EXPECT_EQ(itsUpdateP->GetRowsProcessed(), 0);
        Update({4}, 3);
        itsUpdateP->Flush();
        return CommittedRows("ID, TXT", "TXT LIKE 'new%'");
    }

    // The driver's row count of an array execution of three rows.
    SQLLEN DriversRowCountOfThreeRows()
    {
        Update({1, 2, 3}, 3);
        SQLLEN theRowCount = -2;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLRowCount(ODBCHandleOf(*itsUpdateP), &theRowCount)));
        EXPECT_EQ(itsUpdateP->GetRowsProcessed(), 3);
        return theRowCount;
    }
};

// The whole execution is the statement that is rolled back.
TEST_F(ArrayUpdateDriverTest, PostgreSQLDriverDropsTheWholeRefusedBatch)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "checks psqlODBC";
    EXPECT_EQ(CommittedAfterARefusedBatch(), "4|new 4\n8|new 3\n");
}

// The driver stops at the refused row and keeps the rows before it.
TEST_F(ArrayUpdateDriverTest, SQLiteDriverKeepsTheRowsBeforeTheRefusedOne)
{
    if (Database().IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks the SQLite driver";
    EXPECT_EQ(CommittedAfterARefusedBatch(), "2|new 2\n4|new 4\n8|new 3\n");
}

// psqlODBC gives the count of the first row's set only. The library does not rely on it.
TEST_F(ArrayUpdateDriverTest, PostgreSQLDriverCountsTheFirstRowOfAnArrayOnly)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "checks psqlODBC";
    EXPECT_EQ(DriversRowCountOfThreeRows(), 1);
}

TEST_F(ArrayUpdateDriverTest, SQLiteDriverCountsEveryRowOfAnArray)
{
    if (Database().IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks the SQLite driver";
    EXPECT_EQ(DriversRowCountOfThreeRows(), 3);
}

} // namespace
