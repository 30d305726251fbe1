/*
 * Checks how transaction scopes, alone and nested on one connection, commit, roll back, log and
 * set isolation levels. The fixture's tests start from an empty one-column table; scopes write
 * through the fixture's connection, and the database's own client reads the table back in another
 * session, so that only committed rows count. Scopes on one connection share its open work: an
 * inner commit leaves it pending until the outermost scope commits, while a rollback or a passing
 * exception drops it at any depth. The isolation tests share one helper and differ in the levels
 * they expect. The last test works on a connection that never logs on.
 */
#include "DatabaseFixture.h"
#include "SQLException.h"
#include "SQLTestQueries.h"
#include "SQLTransaction.h"
#include "TestLogFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

class TransactionTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        InitTestDebugLog();
        // Dropped first because the table outlives a test: rows committed by the test before would
        // otherwise show up in the next one's list.
        Database().RunClient("DROP TABLE IF EXISTS T_TXN; CREATE TABLE T_TXN (ID INTEGER NOT NULL);");
        itsConnectionP = Database().Connect();
    }

    void Insert(int prmID)
    {
        ExecuteText(*itsConnectionP, "INSERT INTO T_TXN (ID) VALUES (" + std::to_string(prmID) + ")");
    }

    // What another session sees: the committed rows only.
    std::string CommittedIDs()
    {
        // PostgreSQL's string_agg takes text, hence the cast; group_concat converts the integers
        // itself.
        const std::string theJoin =
            Database().IsPostgreSQL() ? "string_agg(CAST(ID AS VARCHAR), ',')" : "group_concat(ID, ',')";
        // An aggregate over no rows is null, which COALESCE turns into an empty text, so an empty
        // table reads as "\n" and rows 2 and 1 read as "1,2\n".
        return Database().RunClient("SELECT COALESCE(" + theJoin + ", '') FROM (SELECT ID FROM T_TXN ORDER BY ID) T;");
    }

    std::vector<int> LevelsSetByOutermostScopes();

    // Scopes in the tests hold this as a raw pointer. They are locals of the test body and so end
    // before the fixture destroys the connection.
    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

TEST_F(TransactionTest, CommitCommitsAndTheScopeStaysOpen)
{
    SQLTransaction theTransaction(itsConnectionP.get());
    EXPECT_FALSE(theTransaction.IsNested());
    Insert(1);
    EXPECT_TRUE(theTransaction.Commit());
    EXPECT_EQ(CommittedIDs(), "1\n");
    // Work after a commit is committed again by the destructor.
    Insert(2);
    // The scope is still open here, so row 2 is pending and the other session goes on seeing row 1
    // alone.
    EXPECT_EQ(CommittedIDs(), "1\n");
}

TEST_F(TransactionTest, TheDestructorCommitsWhatFollowedTheLastCommit)
{
    {
        SQLTransaction theTransaction(itsConnectionP.get());
        // Commits no rows, but without any Commit the scope would roll back at its end instead of
        // committing row 2.
        theTransaction.Commit();
        Insert(2);
    }
    EXPECT_EQ(CommittedIDs(), "2\n");
}

TEST_F(TransactionTest, OnlyTheOutermostCommits)
{
    SQLTransaction theOuter(itsConnectionP.get());
    Insert(1);
    {
        SQLTransaction theInner(itsConnectionP.get());
        EXPECT_TRUE(theInner.IsNested());
        Insert(2);
        EXPECT_TRUE(theInner.Commit());
        // The inner Commit answers true, yet nothing has reached the database: rows 1 and 2 both
        // wait for the outer scope.
        EXPECT_EQ(CommittedIDs(), "\n");
    }
    EXPECT_EQ(CommittedIDs(), "\n");
    // The inner one has left the list: the outer one is outermost again.
    EXPECT_FALSE(theOuter.IsNested());
    EXPECT_TRUE(theOuter.Commit());
    EXPECT_EQ(CommittedIDs(), "1,2\n");
}

TEST_F(TransactionTest, AnInnerRollbackRollsBackTheOuterWorkAndMarksTheInnerOnly)
{
    {
        SQLTransaction theOuter(itsConnectionP.get());
        Insert(1);
        {
            SQLTransaction theInner(itsConnectionP.get());
            Insert(2);
            EXPECT_TRUE(theInner.Rollback());
            EXPECT_TRUE(theInner.IsRolledBack());
            // The mark belongs to the scope that was asked to roll back, although row 1 of the
            // outer scope is gone as well.
            EXPECT_FALSE(theOuter.IsRolledBack());
        }
        // Begins new work after the rollback, which the unmarked outer scope can still commit;
        // hence only row 3 remains.
        Insert(3);
        theOuter.Commit();
    }
    EXPECT_EQ(CommittedIDs(), "3\n");
}

TEST_F(TransactionTest, ARolledBackScopeDoesNotCommitAtDestruction)
{
    {
        SQLTransaction theTransaction(itsConnectionP.get());
        theTransaction.Commit();
        // Takes back the effect of the earlier Commit on the destructor: row 1, inserted next, is
        // not committed when the scope ends.
        theTransaction.Rollback();
        Insert(1);
    }
    EXPECT_EQ(CommittedIDs(), "\n");
    // Ends by hand whatever work the scope has left open on the connection.
    itsConnectionP->Rollback();
}

TEST_F(TransactionTest, AnOutermostScopeEndedWithoutCommitOrRollbackRollsBackAndLogs)
{
    // Taken before the scope opens, so that NewText gives only what this test adds to the log.
    const FileTail theErrorLog(TestErrorLogPath());
    {
        SQLTransaction theTransaction(itsConnectionP.get());
        Insert(1);
    }
    // Tells a rollback from work merely left open: had row 1 still been pending, this commit would
    // make it visible.
    itsConnectionP->Commit();
    EXPECT_EQ(CommittedIDs(), "\n");
    EXPECT_NE(theErrorLog.NewText().find("SQLTransaction ended without Commit or Rollback: rolled back"),
              std::string::npos);
}

TEST_F(TransactionTest, AnInnerScopeEndedWithoutCommitLeavesTheOuterWork)
{
    const FileTail theErrorLog(TestErrorLogPath());
    {
        SQLTransaction theOuter(itsConnectionP.get());
        {
            SQLTransaction theInner(itsConnectionP.get());
            Insert(1);
        }
        theOuter.Commit();
    }
    EXPECT_EQ(CommittedIDs(), "1\n");
    // Unlike an outermost scope, an inner one that ends without Commit is no error: it logs
    // nothing and its row is committed with the outer work.
    EXPECT_EQ(theErrorLog.NewText(), "");
}

// Whatever was committed before, and however deep the scope, the connection's
// open work is rolled back when an exception passes.
TEST_F(TransactionTest, AnExceptionPassingAnyScopeRollsBackTheOpenWork)
{
    SQLTransaction theOuter(itsConnectionP.get());
    Insert(1);
    theOuter.Commit();
    Insert(2);
    try {
        SQLTransaction theInner(itsConnectionP.get());
        // An earlier Commit does not protect the scope: the exception still drops row 3, and row 2
        // of the outer scope with it.
        theInner.Commit();
        Insert(3);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(theOuter.IsNested());
    // Finds nothing left to commit. Had the exception spared rows 2 and 3, they would appear in
    // the list now.
    theOuter.Commit();
    EXPECT_EQ(CommittedIDs(), "1\n");
}

TEST_F(TransactionTest, AScopeOpenedWhileUnwindingEndsNormally)
{
    // Its destructor runs during unwinding, so the scope inside opens and ends while an exception
    // is already in flight. That exception does not pass through the scope, which must therefore
    // commit as usual.
    struct CommitsWhenDestroyed {
        DatabaseConnection& itsConnection;
        ~CommitsWhenDestroyed()
        {
            SQLTransaction theTransaction(&itsConnection);
            ExecuteText(itsConnection, "INSERT INTO T_TXN (ID) VALUES (7)");
            theTransaction.Commit();
        }
    };
    try {
        const CommitsWhenDestroyed theGuard{*itsConnectionP};
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(CommittedIDs(), "7\n");
}

// A commit that the database refuses at its end: a deferred foreign key.
TEST_F(TransactionTest, AFailedCommitInTheDestructorIsLoggedAndTheScopeLeavesTheList)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "checks the ODBC back end's \"Commit Error\"; Oracle's commit reports a failure by its result only";
    // The child table goes first because it refers to the parent. The deferred key lets the insert
    // of 5 succeed without a parent row and fails only at the commit.
    Database().RunClient("DROP TABLE IF EXISTS T_TXNCHILD; DROP TABLE IF EXISTS T_TXNPARENT;"
                         "CREATE TABLE T_TXNPARENT (ID INTEGER NOT NULL PRIMARY KEY);"
                         "CREATE TABLE T_TXNCHILD (PARENTID INTEGER REFERENCES T_TXNPARENT (ID) "
                         "DEFERRABLE INITIALLY DEFERRED);");
    const FileTail theErrorLog(TestErrorLogPath());
    {
        SQLTransaction theTransaction(itsConnectionP.get());
        // Lets the destructor try a commit of the row that follows; without it the scope would
        // roll back and the refusal would never arise.
        EXPECT_TRUE(theTransaction.Commit());
        ExecuteText(*itsConnectionP, "INSERT INTO T_TXNCHILD (PARENTID) VALUES (5)");
    }
    EXPECT_NE(theErrorLog.NewText().find("Commit Error"), std::string::npos);
    // Clears the refused row from the connection, so that the commit of the next scope does not
    // meet it again.
    itsConnectionP->Rollback();
    SQLTransaction theNext(itsConnectionP.get());
    // Were the failed scope still in the list, this one would count as nested and its Commit would
    // not reach the database.
    EXPECT_FALSE(theNext.IsNested());
    theNext.Commit();
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM T_TXNCHILD;"), "0\n");
}

TEST_F(TransactionTest, ScopesOnTwoConnectionsAreIndependent)
{
    // False keeps the fixture's connection as the default one.
    auto theOtherP = Database().Connect(false);
    SQLTransaction theFirst(itsConnectionP.get());
    // Opened while the first scope is open, yet it is outermost, because nesting is counted for
    // each connection apart.
    SQLTransaction theSecond(theOtherP.get());
    EXPECT_FALSE(theFirst.IsNested());
    EXPECT_FALSE(theSecond.IsNested());
    Insert(1);
    EXPECT_TRUE(theFirst.Commit());
    EXPECT_EQ(CommittedIDs(), "1\n");
    theSecond.Commit();
}

TEST_F(TransactionTest, TheDefaultConnectionIsTaken)
{
    // Given no connection, the scope takes the default, which is the one SetUp opened.
    const SQLTransaction theTransaction;
    EXPECT_EQ(theTransaction.GetConnection(), DatabaseConnection::GetDefault());
    EXPECT_EQ(theTransaction.GetConnection(), itsConnectionP.get());
    EXPECT_EQ(theTransaction.GetDBMSIndex(), Database().DBMSIndex());
}

TEST_F(TransactionTest, LockRowsAndNoWaitAreAskedPerConnectionOfTheOpenScopes)
{
    auto theOtherP = Database().Connect(false);
    SQLTransaction theOuter(itsConnectionP.get());
    EXPECT_FALSE(theOuter.GetLockRows());
    EXPECT_FALSE(theOuter.GetNoWait());
    EXPECT_FALSE(SQLTransaction::AnyLockRows(itsConnectionP.get()));
    {
        SQLTransaction theInner(itsConnectionP.get());
        theInner.SetLockRows(true);
        theInner.SetNoWait(true);
        // The inner scope's setting answers for its whole connection, while the other connection
        // stays unaffected.
        EXPECT_TRUE(SQLTransaction::AnyLockRows(itsConnectionP.get()));
        EXPECT_TRUE(SQLTransaction::AnyNoWait(itsConnectionP.get()));
        EXPECT_FALSE(SQLTransaction::AnyLockRows(theOtherP.get()));
        EXPECT_FALSE(SQLTransaction::AnyNoWait(theOtherP.get()));
        theInner.Commit();
    }
    // The settings went with the inner scope; the outer one never had them.
    EXPECT_FALSE(SQLTransaction::AnyLockRows(itsConnectionP.get()));
    EXPECT_FALSE(SQLTransaction::AnyNoWait(itsConnectionP.get()));
    theOuter.Commit();
}

// The level the connection reports after each outermost scope set 4, 3 and 2,
// then after an outer and an inner scope both asked for 4 and were refused.
std::vector<int> TransactionTest::LevelsSetByOutermostScopes()
{
    std::vector<int> theLevels;
    // Each scope ends before the next opens, so each is outermost when it sets its level. The
    // level also serves as the row's ID, which shows that work at that level was committed.
    for (const int theLevel : {4, 3, 2}) {
        SQLTransaction theTransaction(itsConnectionP.get());
        EXPECT_TRUE(theTransaction.SetIsolationLevel(theLevel)) << theLevel;
        theLevels.push_back(itsConnectionP->GetIsolationLevel());
        Insert(theLevel);
        theTransaction.Commit();
    }
    EXPECT_EQ(CommittedIDs(), "2,3,4\n");

    SQLTransaction theOuter(itsConnectionP.get());
    SQLTransaction theInner(itsConnectionP.get());
    // While two scopes are open both are refused, the outer one too, so the level read next is the
    // one the last pass left.
    EXPECT_FALSE(theInner.SetIsolationLevel(4));
    EXPECT_FALSE(theOuter.SetIsolationLevel(4));
    theLevels.push_back(itsConnectionP->GetIsolationLevel());
    theOuter.Commit();
    return theLevels;
}

TEST_F(TransactionTest, PostgreSQLIsolationLevelIsSetByTheOutermostScopeOnly)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "checks psqlODBC";
    // The last pass set 2 and the refused requests for 4 changed nothing, so the fourth value is 2
    // again.
    EXPECT_EQ(LevelsSetByOutermostScopes(), (std::vector<int>{4, 3, 2, 2}));
}

// SQLite stays at serializable and answers another request with information:
// that is the level the database gives.
TEST_F(TransactionTest, SQLiteStaysSerializableWhateverAScopeAsks)
{
    if (Database().IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks the SQLite driver";
    EXPECT_EQ(LevelsSetByOutermostScopes(), (std::vector<int>{4, 4, 4, 4}));
}

// The Oracle kind takes its own entry: no read uncommitted, a nested scope
// answers true, and any other level needs a session, which this connection
// never logged on.
TEST(OracleTransaction, TheIsolationLevelGoesToTheOracleEntry)
{
    InitTestDebugLog();
    // Not made the default, so that other code does not pick up a connection without a session.
    DatabaseConnection theConnection(false, SQLDBMS_ORACLE, true);
    SQLTransaction theOuter(&theConnection);
    EXPECT_EQ(theOuter.GetDBMSIndex(), SQLDBMS_ORACLE);
    // Level 1 is turned down with a plain false, before a session is needed; level 4 gets further
    // and throws for want of one.
    EXPECT_FALSE(theOuter.SetIsolationLevel(1));
    EXPECT_THROW(theOuter.SetIsolationLevel(4), SQLException);
    {
        SQLTransaction theInner(&theConnection);
        EXPECT_TRUE(theInner.SetIsolationLevel(4));
        // A rollback goes to the connection even from a nested scope, so it throws here where the
        // nested level request did not.
        EXPECT_THROW(theInner.Rollback(), SQLException);
    }
    EXPECT_THROW(theOuter.Rollback(), SQLException);
}

} // namespace
