/*
 * Keeps the ZQV client's row in M_LOCK and tells whether the table holds a row at all. Taking the
 * lock means locking the table, looking for a row, inserting and committing; giving it back
 * deletes the ZQV rows and commits. Both are refused outside the ZQV client context, and both
 * answer an exception with a roll-back and a fixed error text. DeleteZQVRows neither commits nor
 * catches, which leaves the end of the transaction to its caller.
 */
#include "BRLockRows.h"

#include "BRAPIErrorText.h"
#include "BRClientContext.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
#include "SQLBindingBuilders.h"
#include "SQLDeleteStatement.h"
#include "SQLException.h"
#include "SQLInsertStatement.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "orvane.h"

namespace {

constexpr const char* NOT_IN_ZQV_CONTEXT = "Not in ZQV Context !";
constexpr const char* LOCKS_PRESENT = "Locks are already present in the database !";
constexpr const char* CREATE_FAILED = "Unhandled exception while creating locks !";
constexpr const char* DELETE_FAILED = "Unhandled exception while deleting locks !";
// DeleteZQVRows finds its rows by this text, so it must stay equal to the owner that InsertZQVRow
// writes.
constexpr const char* ZQV_OWNER = "ZQV";

// One fetched row is enough, whoever owns it; the value of LOCKID itself is not looked at.
bool SelectsALockRow(DatabaseConnection& prmConnection)
{
    SQLNullableLong theLockID;
    SQLSelectStatement theSelect(&prmConnection);
    theSelect.BindNullableLong("M_LOCK.LOCKID", &theLockID);
    theSelect.AddTable("M_LOCK");
    theSelect.Execute();
    return theSelect.Fetch();
}

void InsertZQVRow(DatabaseConnection& prmConnection)
{
    // Arrays, not pointers: sizeof then gives 4 for each text, three letters and the terminating
    // zero.
    char theOwner[] = "ZQV";
    char theTable[] = "ALL";
    SQLInsertStatement theInsert(&prmConnection);
    theInsert.AddTable("M_LOCK");
    theInsert.SetIdentityColumn("M_LOCK.LOCKID");
    theInsert.BindString("M_LOCK.ENGINE", theOwner, sizeof theOwner);
    theInsert.BindString("M_LOCK.TABLENAME", theTable, sizeof theTable);
    theInsert.Execute();
}

// Two clients must never both find M_LOCK empty and both insert: the table
// lock, held to the commit, makes the check and the insert one step. A table
// lock that another session holds means that session is taking a lock now.
bool InsertWhenNoLockRow(DatabaseConnection& prmConnection)
{
    DBTransaction::EndIdleRead(&prmConnection);
    SQLStatement theLock(&prmConnection);
    // The rows are read only once the table lock is held. A table lock not granted and a row found
    // both give false, so the client reads the same text for either.
    if (!theLock.LockTable("M_LOCK") || SelectsALockRow(prmConnection))
        return false;
    InsertZQVRow(prmConnection);
    return true;
}

// Runs inside catch blocks, where a second exception would escape from operations that promise not
// to throw.
void RollbackQuietly(DatabaseConnection& prmConnection)
{
    try {
        prmConnection.Rollback();
    } catch (...) {
        // The failure is reported already; a failed roll-back adds nothing.
    }
}

} // namespace

int BRLockRows::TakeZQVLock(DatabaseConnection& prmConnection)
{
    if (!BRClientContext::IsZQVClient()) {
        BRAPIErrorText::Set(NOT_IN_ZQV_CONTEXT);
        return BR_FAILED;
    }
    try {
        // Insert and commit share the try block: a commit that fails is reported as a failed
        // creation, not as a lock taken.
        const bool theInserted = InsertWhenNoLockRow(prmConnection);
        // Also a refusal commits: it ends the transaction and the table lock with it.
        prmConnection.Commit();
        if (theInserted)
            return BR_OK;
        BRAPIErrorText::Set(LOCKS_PRESENT);
    } catch (...) {
        RollbackQuietly(prmConnection);
        BRAPIErrorText::Set(CREATE_FAILED);
    }
    return BR_FAILED;
}

int BRLockRows::GiveBackZQVLock(DatabaseConnection& prmConnection)
{
    if (!BRClientContext::IsZQVClient()) {
        BRAPIErrorText::Set(NOT_IN_ZQV_CONTEXT);
        return BR_FAILED;
    }
    try {
        DeleteZQVRows(prmConnection);
        prmConnection.Commit();
        return BR_OK;
    } catch (...) {
        RollbackQuietly(prmConnection);
        BRAPIErrorText::Set(DELETE_FAILED);
    }
    return BR_FAILED;
}

void BRLockRows::DeleteZQVRows(DatabaseConnection& prmConnection)
{
    SQLDeleteStatement theDelete(&prmConnection);
    theDelete.AddTable("M_LOCK");
    SQLAppendText(theDelete.GetWhereText(), "M_LOCK.ENGINE = ");
    SQLAppendBoundString(theDelete.GetWhereText(), ZQV_OWNER);
    theDelete.Execute();
}

int BRLockRows::AnyLockRow(DatabaseConnection& prmConnection)
{
    try {
        DBTransaction::EndIdleRead(&prmConnection);
        return SelectsALockRow(prmConnection) ? 1 : 0;
    } catch (const SQLException& prmError) {
        BRAPIErrorText::Set(prmError.GetText());
    }
    // Reached only after a caught query failure, so that 0 keeps its one meaning, an empty table.
    return -1;
}
