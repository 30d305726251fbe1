// A session's locks on names (a table's code column and a code): another
// session asking for the same name waits up to the lock time-out, a roll-back
// of the holder's work keeps the lock, and releasing the names lets go of it.
#include "DatabaseFixture.h"
#include "SQLException.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

class NameLockTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        if (!Database().IsPostgreSQL())
            GTEST_SKIP() << "SQLite lets one session write at a time and takes no lock on names";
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
    itsHolderP->Rollback();
    const auto theStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaiterLocks("TAKEN"));
    EXPECT_GE(std::chrono::steady_clock::now() - theStart, std::chrono::milliseconds(1500));
    itsWaiterP->Rollback();
    EXPECT_TRUE(WaiterLocks("FREE"));

    itsHolderP->ReleaseNames();
    EXPECT_TRUE(WaiterLocks("TAKEN"));
    itsWaiterP->ReleaseNames();
}

} // namespace
