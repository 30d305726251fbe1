/*
 * Checks the maintenance operations of SQLStatement on a small parent and child table: switching
 * foreign keys off and on, dropping and recreating an index, emptying a table and locking one. The
 * operations run on the fixture's connection, while the catalogue is mostly read through the
 * database's client, a separate session that sees committed work only. Tests of constraints
 * therefore commit before they compare, and the index tests need no commit because those
 * operations commit themselves. Which tests run depends on the back end, as several behave
 * differently by design.
 */
#include "DatabaseFixture.h"
#include "SQLException.h"
#include "SQLStatement.h"
#include "SQLTestQueries.h"
#include "TestLogFiles.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// A parent and a child table joined by a foreign key, with a plain index, a
// unique index and the primary keys' own indexes on the child.
class MaintenanceTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        InitTestDebugLog();
        // The child goes first, since its foreign key refers to the parent. The connection is
        // opened only after the tables exist.
        Database().RunClient(
            "DROP TABLE IF EXISTS T_CHILD; DROP TABLE IF EXISTS T_PARENT;"
            "CREATE TABLE T_PARENT (ID INTEGER NOT NULL PRIMARY KEY);"
            "CREATE TABLE T_CHILD (ID INTEGER NOT NULL PRIMARY KEY, PARENTID INTEGER,"
            " CONSTRAINT FK_CHILD_PARENT FOREIGN KEY (PARENTID) REFERENCES T_PARENT (ID));"
            "CREATE INDEX IX_CHILD_PARENT ON T_CHILD (PARENTID, ID);"
            "CREATE UNIQUE INDEX UX_CHILD ON T_CHILD (ID, PARENTID);"
            "INSERT INTO T_PARENT (ID) VALUES (1); INSERT INTO T_CHILD (ID, PARENTID) VALUES (10, 1);");
        itsConnectionP = Database().Connect();
    }

    bool IsPostgreSQL() { return Database().IsPostgreSQL(); }

    // Gives the committed indexes of T_CHILD in lower case, one per line and sorted, so a fresh
    // fixture yields ix_child_parent and then ux_child. The primary key's index is left out by
    // name on PostgreSQL; on SQLite, indexes the database made itself have no SQL text and drop
    // out by that.
    std::string IndexNames()
    {
        return Database().RunClient(IsPostgreSQL() ? "SELECT indexname FROM pg_indexes WHERE tablename = 't_child' AND indexname <> 't_child_pkey' "
                                                     "ORDER BY indexname;"
                                                   : "SELECT lower(name) FROM sqlite_master WHERE type = 'index' AND "
                                                     "tbl_name = 'T_CHILD' AND sql IS NOT NULL ORDER BY 1;");
    }

    // Gives the committed foreign keys of T_CHILD, or an empty string when there are none.
    // PostgreSQL shows name and full definition, so a restored key must match in both; SQLite
    // shows just the parent table and the child column.
    std::string ForeignKeys()
    {
        return Database().RunClient(
            IsPostgreSQL() ? "SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE contype = 'f'"
                             " AND conrelid = 't_child'::regclass;"
                           : "SELECT \"table\" || ' ' || \"from\" FROM pragma_foreign_key_list('T_CHILD');");
    }

    // Counts on the test's own connection, unlike the two readers above, so it sees deletions that
    // are not yet committed.
    int ChildRows() { return std::stoi(QueryText(*itsConnectionP, "SELECT COUNT(*) FROM T_CHILD")); }

    std::chrono::steady_clock::duration LockRefusalWait(const char* prmOtherSettingP = nullptr);

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

// SQLite cannot switch foreign keys inside a transaction: nothing is done.
TEST_F(MaintenanceTest, SQLiteOffersNoConstraintSwitching)
{
    if (IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks the SQLite back end";
    const std::string theKeys = ForeignKeys();
    SQLStatement theStatement(itsConnectionP.get());
    EXPECT_FALSE(theStatement.DisableTableConstraints("T_CHILD"));
    EXPECT_FALSE(theStatement.EnableTableConstraints("T_CHILD"));
    EXPECT_FALSE(theStatement.DisableAllConstraints());
    EXPECT_FALSE(theStatement.EnableAllConstraints());
    EXPECT_FALSE(theStatement.DisableTableConstraintsRetry("T_CHILD", 3));
    // The false answers alone would not show that the keys were left as they were, so the key list
    // is compared too.
    EXPECT_EQ(ForeignKeys(), theKeys);
}

TEST_F(MaintenanceTest, TableConstraintsAreDroppedAndRestoredFromTheirSavedTexts)
{
    if (!IsPostgreSQL())
        GTEST_SKIP() << "SQLite offers no constraint switching (SQLiteOffersNoConstraintSwitching)";
    const std::string theKeys = ForeignKeys();
    SQLStatement theStatement(itsConnectionP.get());
    ASSERT_EQ(theKeys, "fk_child_parent FOREIGN KEY (parentid) REFERENCES t_parent(id)\n");
    // The table is named in lower case here and in upper case for the restore: the saved texts
    // must be found whichever case the caller uses.
    EXPECT_TRUE(theStatement.DisableTableConstraints("t_child"));
    itsConnectionP->Commit();
    EXPECT_EQ(ForeignKeys(), "");
    // Unchecked meanwhile: a child of a parent that does not exist is taken.
    ExecuteText(*itsConnectionP, "INSERT INTO T_CHILD (ID, PARENTID) VALUES (11, 99)");
    // The orphan has to go before the restore, because PostgreSQL checks the existing rows when a
    // foreign key is added, and parent 99 does not exist.
    ExecuteText(*itsConnectionP, "DELETE FROM T_CHILD WHERE ID = 11");
    EXPECT_TRUE(theStatement.EnableTableConstraints("T_CHILD"));
    itsConnectionP->Commit();
    EXPECT_EQ(ForeignKeys(), theKeys);
    // The same kind of row that was taken while the key was off is refused now, which shows that
    // the key is enforced again and not merely listed. The roll-back then ends the failed
    // transaction.
    EXPECT_THROW(ExecuteText(*itsConnectionP, "INSERT INTO T_CHILD (ID, PARENTID) VALUES (12, 99)"), SQLException);
    itsConnectionP->Rollback();
}

TEST_F(MaintenanceTest, AllConstraintsAreDroppedAndRestoredTableByTable)
{
    if (!IsPostgreSQL())
        GTEST_SKIP() << "SQLite offers no constraint switching (SQLiteOffersNoConstraintSwitching)";
    const std::string theKeys = ForeignKeys();
    SQLStatement theStatement(itsConnectionP.get());
    EXPECT_TRUE(theStatement.DisableAllConstraints());
    itsConnectionP->Commit();
    EXPECT_EQ(ForeignKeys(), "");
    EXPECT_TRUE(theStatement.EnableAllConstraints());
    itsConnectionP->Commit();
    EXPECT_EQ(ForeignKeys(), theKeys);
}

// The dropped texts are kept in the database: a session that never saw the
// drop, as after a restart, adds them again, and forgets them once added.
TEST_F(MaintenanceTest, ConstraintsDroppedInOneSessionAreRestoredByAnother)
{
    if (!IsPostgreSQL())
        GTEST_SKIP() << "SQLite offers no constraint switching (SQLiteOffersNoConstraintSwitching)";
    const std::string theKeys = ForeignKeys();
    {
        // The inner block closes this connection before the restore, so nothing kept in its
        // session or statement object can help the second one.
        const std::unique_ptr<DatabaseConnection> theDropperP = Database().Connect(false);
        SQLStatement theStatement(theDropperP.get());
        EXPECT_TRUE(theStatement.DisableTableConstraints("T_CHILD"));
        theDropperP->Commit();
    }
    EXPECT_EQ(ForeignKeys(), "");
    EXPECT_EQ(Database().RunClient("SELECT CONSTRAINTNAME FROM M_DROPPEDCONSTRAINT;"), "fk_child_parent\n");
    SQLStatement theStatement(itsConnectionP.get());
    EXPECT_TRUE(theStatement.EnableTableConstraints("T_CHILD"));
    itsConnectionP->Commit();
    EXPECT_EQ(ForeignKeys(), theKeys);
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM M_DROPPEDCONSTRAINT;"), "0\n");
}

// Whoever can write the table of dropped texts cannot make the restore run
// another statement: a text that is not one foreign-key definition stays
// unrun, and the table's constraints count as not restored.
TEST_F(MaintenanceTest, ASavedTextThatIsNoForeignKeyIsNotRun)
{
    if (!IsPostgreSQL())
        GTEST_SKIP() << "SQLite offers no constraint switching (SQLiteOffersNoConstraintSwitching)";
    // The planted text opens with a harmless-looking check and goes on to drop T_PARENT. Had it
    // been run, the count of that table below could not give 1.
    Database().RunClient("INSERT INTO M_DROPPEDCONSTRAINT (TABLENAME, CONSTRAINTNAME, DEFINITION) VALUES"
                         " ('t_child', 'fk_other', 'CHECK (true); DROP TABLE T_PARENT CASCADE');");
    SQLStatement theStatement(itsConnectionP.get());
    EXPECT_FALSE(theStatement.EnableTableConstraints("T_CHILD"));
    itsConnectionP->Commit();
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM T_PARENT;"), "1\n");
    // The planted row is committed, so it is removed here; the table of saved texts is not among
    // those that SetUp makes afresh.
    Database().RunClient("DELETE FROM M_DROPPEDCONSTRAINT;");
}

TEST_F(MaintenanceTest, ADropRolledBackCountsAsRestored)
{
    if (!IsPostgreSQL())
        GTEST_SKIP() << "SQLite offers no constraint switching (SQLiteOffersNoConstraintSwitching)";
    const std::string theKeys = ForeignKeys();
    SQLStatement theStatement(itsConnectionP.get());
    EXPECT_TRUE(theStatement.DisableTableConstraints("T_CHILD"));
    // The roll-back brings the key back by itself. The enable that follows finds nothing left to
    // add and must still answer true, without adding the key twice.
    itsConnectionP->Rollback();
    EXPECT_TRUE(theStatement.EnableTableConstraints("T_CHILD"));
    itsConnectionP->Commit();
    EXPECT_EQ(ForeignKeys(), theKeys);
}

TEST_F(MaintenanceTest, AnIndexIsDroppedAndRecreatedFromItsSavedText)
{
    SQLStatement theStatement(itsConnectionP.get());
    // DropIndex returns the text that created the index, which the caller must keep, as
    // RecreateIndex needs it. The text is compared in upper case because its case may differ
    // between back ends.
    const MCString theText = theStatement.DropIndex("ix_child_parent", "t_child");
    EXPECT_EQ(MCToUpperCopy(theText).Find("CREATE INDEX"), 0u) << theText.CStr();
    // Dropped and committed: another session no longer sees it.
    EXPECT_EQ(IndexNames(), "ux_child\n");
    // This call commits as well: the client session sees the index again although the test never
    // commits.
    theStatement.RecreateIndex("IX_CHILD_PARENT", theText);
    EXPECT_EQ(IndexNames(), "ix_child_parent\nux_child\n");
    // The index exists now: a second call does nothing and raises nothing.
    EXPECT_NO_THROW(theStatement.RecreateIndex("IX_CHILD_PARENT", theText));
    EXPECT_EQ(IndexNames(), "ix_child_parent\nux_child\n");
}

TEST_F(MaintenanceTest, UniqueAndPrimaryKeyIndexesAndUnknownNamesAreNotDropped)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "the ODBC form keeps unique and primary-key indexes; Oracle's drops any index of the name";
    SQLStatement theStatement(itsConnectionP.get());
    const std::string theIndexes = IndexNames();
    // An empty text is the answer for an index that was not dropped, so a caller can tell that
    // there is nothing to recreate.
    EXPECT_EQ(theStatement.DropIndex("UX_CHILD", "T_CHILD"), "");
    EXPECT_EQ(theStatement.DropIndex(IsPostgreSQL() ? "t_child_pkey" : "sqlite_autoindex_T_CHILD_1", "T_CHILD"), "");
    EXPECT_EQ(theStatement.DropIndex("IX_NONE", "T_CHILD"), "");
    // The index exists, but on T_CHILD: name and table must both match before anything is dropped.
    EXPECT_EQ(theStatement.DropIndex("IX_CHILD_PARENT", "T_PARENT"), "");
    EXPECT_EQ(IndexNames(), theIndexes);
}

TEST_F(MaintenanceTest, ASavedTextThatDoesNotCreateAnIndexIsNotRun)
{
    SQLStatement theStatement(itsConnectionP.get());
    // The first text creates no index at all. The second begins as a proper CREATE INDEX and
    // carries another statement behind it, so checking the beginning alone would let it through. A
    // text of blanks raises nothing.
    EXPECT_THROW(theStatement.RecreateIndex("IX_OTHER", "DROP TABLE T_CHILD"), SQLException);
    EXPECT_THROW(theStatement.RecreateIndex("IX_OTHER", "CREATE INDEX IX_OTHER ON T_CHILD (ID); DROP TABLE T_CHILD"),
                 SQLException);
    EXPECT_NO_THROW(theStatement.RecreateIndex("IX_OTHER", "  "));
    EXPECT_EQ(ChildRows(), 1);
}

TEST_F(MaintenanceTest, EmptyTableDeletesEveryRowOfAnExistingTableOnly)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "Oracle empties a table with TRUNCATE, which no roll-back undoes";
    SQLStatement theStatement(itsConnectionP.get());
    EXPECT_FALSE(theStatement.EmptyTable("T_NONE"));
    // A name is looked up, never written into the text as given.
    EXPECT_FALSE(theStatement.EmptyTable("T_CHILD WHERE 1 = 0; DELETE FROM T_PARENT"));
    EXPECT_EQ(ChildRows(), 1);
    // The deletion stays in the caller's transaction: the count falls from 1 to 0 on this
    // connection, and the roll-back returns it to 1.
    EXPECT_TRUE(theStatement.EmptyTable("t_child"));
    EXPECT_EQ(ChildRows(), 0);
    itsConnectionP->Rollback();
    EXPECT_EQ(ChildRows(), 1);
}

// How long another connection, given the setting first where there is one,
// waited before its lock of a table that this connection has locked was refused.
std::chrono::steady_clock::duration MaintenanceTest::LockRefusalWait(const char* prmOtherSettingP)
{
    const std::unique_ptr<DatabaseConnection> theOtherP = Database().Connect(false, true);
    if (prmOtherSettingP != nullptr)
        ExecuteText(*theOtherP, prmOtherSettingP);
    SQLStatement theStatement(itsConnectionP.get());
    SQLStatement theOtherStatement(theOtherP.get());
    // A table that does not exist also answers false, without spoiling the transaction for the
    // real lock that follows.
    EXPECT_FALSE(theStatement.LockTable("T_NONE"));
    EXPECT_TRUE(theStatement.LockTable("t_child"));
    // Only the refused call lies between the two clock readings, so connecting and taking the
    // first lock do not count. A steady clock is used because changes to the system time do not
    // move it.
    const auto theStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(theOtherStatement.LockTable("T_CHILD"));
    const auto theWait = std::chrono::steady_clock::now() - theStart;
    itsConnectionP->Rollback();
    // Once the holder has rolled back, the refused session gets the lock without a roll-back of
    // its own, so the refusal left it usable.
    EXPECT_TRUE(theOtherStatement.LockTable("T_CHILD"));
    theOtherP->Rollback();
    return theWait;
}

// The hook is a plain function pointer and can carry no state, so the count of its calls lives
// outside the fixture and is set to zero before use.
int theBusinessErrorReads = 0;

MCString CountedBusinessError()
{
    ++theBusinessErrorReads;
    return MCString();
}

// The refusal is an SQLException inside the operation, raised while the
// business error's hook is away; the hook is back afterwards.
TEST_F(MaintenanceTest, ARefusedLockLeavesTheBusinessErrorAlone)
{
    const std::unique_ptr<DatabaseConnection> theOtherP = Database().Connect(false, true);
    SQLStatement theStatement(itsConnectionP.get());
    SQLStatement theOtherStatement(theOtherP.get());
    ASSERT_TRUE(theStatement.LockTable("t_child"));
    theBusinessErrorReads = 0;
    SQLException::SetTextHook(CountedBusinessError);
    const bool theLocked = theOtherStatement.LockTable("T_CHILD");
    // The outcome is put in locals and checked only after the hook is cleared and both sessions
    // have rolled back, so that the checks run with neither hook nor locks in place.
    const SQLException::TextHook theHookAfterP = SQLException::GetTextHook();
    SQLException::SetTextHook(nullptr);
    itsConnectionP->Rollback();
    theOtherP->Rollback();
    EXPECT_FALSE(theLocked);
    EXPECT_EQ(theBusinessErrorReads, 0);
    EXPECT_EQ(theHookAfterP, &CountedBusinessError);
}

TEST_F(MaintenanceTest, PostgreSQLRefusesALockedTableAtOnce)
{
    if (!IsPostgreSQL())
        GTEST_SKIP() << "checks PostgreSQL's NOWAIT";
    // A lock that waited would wait a minute; a refusal at once takes a moment.
    EXPECT_LT(LockRefusalWait("SET lock_timeout = '60s'"), 30s);
}

TEST_F(MaintenanceTest, SQLiteRefusesALockedTableAfterItsBusyTimeOut)
{
    if (IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks the SQLite driver's busy time-out";
    // Only a lower bound is checked: a slow machine can lengthen the wait but not shorten it,
    // while a refusal at once would fall below the bound.
    EXPECT_GE(LockRefusalWait(), 1500ms);
}

} // namespace
