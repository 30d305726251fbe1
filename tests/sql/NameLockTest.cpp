// A session's locks on names (a table's code column and a code): another
// session asking for the same name waits up to the lock time-out, a roll-back
// of the holder's work undoes that work and keeps the lock, and releasing the
// names lets go of it. On SQLite the lock is the database's write lock, which
// covers every name.
#include "DatabaseFixture.h"
#include "SQLException.h"
#include "SQLTestQueries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

class NameLockTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        if (Database().IsOracle())
            GTEST_SKIP() << "the Oracle back end takes no lock on names";
        Database().RunClient("DROP TABLE IF EXISTS T_NAMELOCK; CREATE TABLE T_NAMELOCK (ID INTEGER NOT NULL);");
        itsHolderP = Database().Connect(true, true);
        itsWaiterP = Database().Connect(false, true);
    }

    // Whether the waiter got the lock; false after the lock time-out.
    bool WaiterLocks(const char* prmCodeP)
    {
        try {
            itsWaiterP->LockName("M_ITEM.CODE", prmCodeP);
            return true;
        } catch (const SQLException& prmError) {
            EXPECT_TRUE(prmError.IsLockTimeout()) << prmError.what();
            return false;
        }
    }

    std::unique_ptr<DatabaseConnection> itsHolderP;
    std::unique_ptr<DatabaseConnection> itsWaiterP;
};

TEST_F(NameLockTest, ANameLockedByAnotherSessionWaitsUntilItIsReleased)
{
    itsHolderP->LockName("M_ITEM.CODE", "TAKEN");
    ExecuteText(*itsHolderP, "INSERT INTO T_NAMELOCK (ID) VALUES (1)");
    itsHolderP->Rollback();
    const auto theStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaiterLocks("TAKEN"));
    EXPECT_GE(std::chrono::steady_clock::now() - theStart, std::chrono::milliseconds(1500));
    itsWaiterP->Rollback();
    if (Database().IsPostgreSQL()) {
        EXPECT_TRUE(WaiterLocks("FREE"));
    }

    itsHolderP->ReleaseNames();
    EXPECT_TRUE(WaiterLocks("TAKEN"));
    itsWaiterP->ReleaseNames();
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM T_NAMELOCK;"), "0\n");
}

} // namespace
