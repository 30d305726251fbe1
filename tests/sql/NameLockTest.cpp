// A session's locks on names (a table's code column and a code): another
// session asking for the same name waits up to the lock time-out, a roll-back
// of the holder's work undoes that work and keeps the lock, and releasing the
// names lets go of it. On SQLite the lock is the database's write lock, which
// covers every name. On PostgreSQL the lock and the read of the rows that hold
// the name go in one call.
#include "DatabaseFixture.h"
#include "SQLException.h"
#include "SQLTestQueries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

class NameLockTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        if (Database().IsOracle())
            GTEST_SKIP() << "the Oracle back end takes no lock on names";
        Database().RunClient("DROP TABLE IF EXISTS T_NAMELOCK; CREATE TABLE T_NAMELOCK (ID INTEGER NOT NULL, CODE VARCHAR(30));");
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

// The read starts only once the lock is granted, so it sees the row that the
// holder committed before letting go; and the lock it takes is the one that
// LockName takes.
TEST_F(NameLockTest, AReadUnderTheLockSeesWhatTheHolderCommittedBeforeLettingGo)
{
    const auto theRead = [this] {
        return itsWaiterP->RowsUnderNameLock("T_NAMELOCK.CODE", "NEW", "T_NAMELOCK", "ID", "CODE");
    };
    if (!Database().IsPostgreSQL()) {
        EXPECT_FALSE(theRead()) << "only PostgreSQL has the call";
        EXPECT_FALSE(itsWaiterP->HoldsNames());
        return;
    }
    itsHolderP->LockName("T_NAMELOCK.CODE", "NEW");
    std::future<std::optional<std::vector<DBTextRow>>> theRows = std::async(std::launch::async, theRead);
    EXPECT_EQ(theRows.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    ExecuteText(*itsHolderP, "INSERT INTO T_NAMELOCK (ID, CODE) VALUES (7, 'NEW'), (8, 'OLD')");
    itsHolderP->Commit();
    itsHolderP->ReleaseNames();

    const std::optional<std::vector<DBTextRow>> theFound = theRows.get();
    ASSERT_TRUE(theFound);
    ASSERT_EQ(theFound->size(), 1U);
    EXPECT_EQ(theFound->front().itsID, SQLNullableLong(7));
    EXPECT_EQ(theFound->front().itsText, "NEW");
    EXPECT_TRUE(itsWaiterP->HoldsNames());
    try {
        itsHolderP->LockName("T_NAMELOCK.CODE", "NEW");
        ADD_FAILURE() << "the holder got the name that the reader holds";
    } catch (const SQLException& prmError) {
        EXPECT_TRUE(prmError.IsLockTimeout()) << prmError.what();
    }
    itsHolderP->Rollback();
    itsWaiterP->ReleaseNames();
    EXPECT_EQ(theRead()->size(), 1U);
    itsWaiterP->ReleaseNames();
}

// However many names a session locks, it holds at most 65 locks of their
// scope: the server's lock table, which all its sessions share, has room for
// some thousands. Up to 64 names another session may lock any other name of
// the scope; past them the session holds the whole scope.
TEST_F(NameLockTest, ASessionHoldsABoundedNumberOfLocksForManyNamesOfAScope)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "only PostgreSQL takes a lock per name; SQLite's one write lock covers every name";
    constexpr int NAMES = 1000;
    for (int i = 0; i < NAMES; ++i) {
        if (i == 64) {
            EXPECT_TRUE(WaiterLocks("OTHER"));
            itsWaiterP->ReleaseNames();
        }
        const MCString theName = ("MANY-" + std::to_string(i)).c_str();
        if (i % 2 == 0)
            itsHolderP->LockName("M_ITEM.CODE", theName);
        else
            ASSERT_TRUE(itsHolderP->RowsUnderNameLock("M_ITEM.CODE", theName, "T_NAMELOCK", "ID", "CODE"));
    }
    const std::string theHeldLocks = "SELECT COUNT(DISTINCT (classid, objid, objsubid)) FROM pg_locks "
                                     "WHERE locktype = 'advisory' AND granted AND pid = pg_backend_pid()";
    const int theHeld = std::stoi(QueryText(*itsHolderP, theHeldLocks));
    EXPECT_GT(theHeld, 0);
    EXPECT_LE(theHeld, 65);
    EXPECT_FALSE(WaiterLocks("MANY-7"));
    itsWaiterP->Rollback();
    EXPECT_FALSE(WaiterLocks("OTHER"));
    itsWaiterP->Rollback();
    itsHolderP->ReleaseNames();
    EXPECT_EQ(QueryText(*itsHolderP, theHeldLocks), "0");
}

// A session that holds a name of the scope keeps another session from
// locking the whole scope: the other, past its 64 names, is refused the name
// that the first holds, and any other, until the first lets go. Its count
// then starts again: its next transaction locks its names each on its own.
TEST_F(NameLockTest, ASessionPastItsShareOfNamesWaitsForThoseThatAnotherHolds)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "only PostgreSQL locks a scope as a whole";
    ASSERT_TRUE(WaiterLocks("LATE"));
    for (int i = 0; i < 64; ++i)
        itsHolderP->LockName("M_ITEM.CODE", ("SHARE-" + std::to_string(i)).c_str());
    const auto theHolderLocks = [this](const char* prmNameP) {
        try {
            if (std::string(prmNameP) == "LATE")
                itsHolderP->LockName("M_ITEM.CODE", prmNameP);
            else
                EXPECT_TRUE(itsHolderP->RowsUnderNameLock("M_ITEM.CODE", prmNameP, "T_NAMELOCK", "ID", "CODE"));
            return true;
        } catch (const SQLException& prmError) {
            EXPECT_TRUE(prmError.IsLockTimeout()) << prmError.what();
            itsHolderP->Rollback();
            return false;
        }
    };
    EXPECT_FALSE(theHolderLocks("LATE"));
    EXPECT_FALSE(theHolderLocks("UNHELD"));
    itsWaiterP->Rollback();
    itsWaiterP->ReleaseNames();
    EXPECT_TRUE(theHolderLocks("LATE"));
    itsHolderP->ReleaseNames();

    itsHolderP->LockName("M_ITEM.CODE", "AGAIN");
    EXPECT_TRUE(WaiterLocks("OTHER"));
    itsWaiterP->ReleaseNames();
    itsHolderP->ReleaseNames();
}

// A name refused after the session got the scope's shared lock (the name's
// holder kept it) leaves no lock behind once the session ends its work: a
// session that then locks the whole scope is not kept waiting by it.
TEST_F(NameLockTest, ARefusedNameLeavesNoLockOfItsScopeBehind)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "only PostgreSQL locks a scope besides its names";
    ASSERT_TRUE(WaiterLocks("TAKEN"));
    EXPECT_THROW(itsHolderP->LockName("M_ITEM.CODE", "TAKEN"), SQLException);
    itsHolderP->Rollback();
    itsHolderP->ReleaseNames();
    itsWaiterP->Rollback();
    itsWaiterP->ReleaseNames();
    EXPECT_EQ(QueryText(*itsHolderP, "SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()"),
              "0");
    for (int i = 0; i < 65; ++i)
        ASSERT_TRUE(WaiterLocks(("WHOLE-" + std::to_string(i)).c_str())) << i;
    itsWaiterP->ReleaseNames();
}

// Each holds one name and then asks for the other's: the server breaks the
// deadlock by refusing one of them, which the caller gets as the lock error;
// the other gets it after the lock time-out, as the refused one keeps its name.
TEST_F(NameLockTest, TwoSessionsThatLockNamesInCrossedOrderGetTheLockError)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "SQLite's one write lock orders the sessions: their names cannot cross";
    itsHolderP->LockName("M_ITEM.CODE", "FIRST");
    ASSERT_TRUE(WaiterLocks("SECOND")) << "the two names share a lock key: take two that do not";
    std::future<bool> theHolderLocks = std::async(std::launch::async, [this] {
        try {
            itsHolderP->LockName("M_ITEM.CODE", "SECOND");
            return true;
        } catch (const SQLException& prmError) {
            EXPECT_TRUE(prmError.IsLockTimeout()) << prmError.what();
            return false;
        }
    });
    EXPECT_EQ(theHolderLocks.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_FALSE(WaiterLocks("FIRST"));
    EXPECT_FALSE(theHolderLocks.get());
    itsHolderP->Rollback();
    itsWaiterP->Rollback();
    itsHolderP->ReleaseNames();
    itsWaiterP->ReleaseNames();
}

} // namespace
