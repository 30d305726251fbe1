#include "DatabaseFixture.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "SQLTypes.h"
#include "SQLUpdateStatement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// Whether a session in manual-commit mode sees a row that another session
// committed after the first one's last read: the concurrent-change check of a
// post relies on it.
class ReadSnapshotTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        itsReaderP = Database().Connect(true);
        itsWriterP = Database().Connect(false);
        Database().RunClient("INSERT INTO T_TESTPARENT (PARENTID, CODE, PRIORITY) VALUES (9001, 'SNAP', 1);");
    }

    void TearDown() override
    {
        itsReaderP->Rollback();
        itsWriterP->Rollback();
        Database().RunClient("DELETE FROM T_TESTPARENT WHERE PARENTID = 9001;");
    }

    std::int32_t ReadPriority()
    {
        std::int32_t thePriority = 0;
        const std::int32_t theZero = 0;
        SQLSelectStatement theSelect(itsReaderP.get());
        theSelect.BindInt("PRIORITY", &thePriority, &theZero);
        theSelect.AddTable("T_TESTPARENT");
        SQLAppendText(theSelect.GetWhereText(), "PARENTID = 9001");
        theSelect.Execute();
        EXPECT_TRUE(theSelect.Fetch());
        return thePriority;
    }

    void WritePriority(std::int32_t prmPriority)
    {
        SQLUpdateStatement theUpdate(itsWriterP.get());
        theUpdate.AddTable("T_TESTPARENT");
        theUpdate.SetInt("PRIORITY", prmPriority);
        SQLAppendText(theUpdate.GetWhereText(), "PARENTID = 9001");
        theUpdate.Execute();
        ASSERT_TRUE(itsWriterP->Commit());
    }

    std::unique_ptr<DatabaseConnection> itsReaderP;
    std::unique_ptr<DatabaseConnection> itsWriterP;
};

// On SQLite (WAL) the reader keeps the snapshot of its first read until it
// ends its transaction; PostgreSQL at read committed sees the change at once.
TEST_F(ReadSnapshotTest, AnIdleReadKeepsItsSnapshotOnlyOnSQLite)
{
    EXPECT_EQ(ReadPriority(), 1);
    WritePriority(2);
    if (itsReaderP->GetVendor() == SQLVENDOR_SQLITE)
        EXPECT_EQ(ReadPriority(), 1);
    else
        EXPECT_EQ(ReadPriority(), 2);
    itsReaderP->Commit();
    EXPECT_EQ(ReadPriority(), 2);
}

} // namespace
