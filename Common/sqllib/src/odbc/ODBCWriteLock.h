// SQLite lets one connection write at a time. A transaction that has read holds
// a snapshot of the database, and once another session has committed since,
// SQLite refuses it the write lock ("database is locked") until it ends: the
// busy time-out of the data source cannot help it. So on SQLite the first
// statement of a transaction that writes, or that reads rows to change them,
// first ends the transaction's reads (they wrote nothing); the write lock is
// then taken, waiting up to the busy time-out, on a fresh snapshot, and a
// savepoint marks where the transaction's work starts.
#ifndef ODBCWRITELOCK_H
#define ODBCWRITELOCK_H

#include "MCOREstring.h"

class DatabaseConnection;

// Before a statement runs; prmLocksRows: a select that reads rows to change them.
void ODBCBeforeStatement(DatabaseConnection& prmConnection, const MCString& prmText, bool prmLocksRows);
// Takes the database's write lock for the rest of the transaction (SQLite only).
void ODBCTakeWriteLock(DatabaseConnection& prmConnection);
// Undoes the transaction's work but keeps its write lock, where it holds one
// (SQLite only): true when that was done.
bool ODBCUndoWorkKeepingLock(DatabaseConnection& prmConnection);
// After the connection's transaction was committed or rolled back.
void ODBCTransactionEnded(DatabaseConnection& prmConnection);

#endif
