// SQLite lets one connection write at a time, and a second writer waits for the
// first one's commit (the busy time-out of the data source) only while its own
// transaction holds no snapshot of the database: a transaction that has read
// and then writes is refused at once with "database is locked". So on SQLite
// the first statement of a transaction that writes, or that reads rows to
// change them, starts a transaction of its own: the reads before it are ended
// (they wrote nothing), and the write then waits for the lock.
#ifndef ODBCWRITELOCK_H
#define ODBCWRITELOCK_H

#include "MCOREstring.h"

class DatabaseConnection;

// Before a statement runs; prmLocksRows: a select that reads rows to change them.
void ODBCBeforeStatement(DatabaseConnection& prmConnection, const MCString& prmText, bool prmLocksRows);
// After the connection's transaction was committed or rolled back.
void ODBCTransactionEnded(DatabaseConnection& prmConnection);

#endif
