// The ODBC forms of the schema maintenance operations of the connection.
// SQL Server switches constraint checking off and on; PostgreSQL drops a
// table's foreign keys after saving their definitions in M_DROPPEDCONSTRAINT
// and adds them again from the saved texts; SQLite cannot switch foreign keys inside a transaction, so
// there the constraint operations do nothing and report false. Table and index
// names are looked up in the catalog and written as quoted identifiers.
#ifndef ODBCMAINTENANCE_H
#define ODBCMAINTENANCE_H

#include "DatabaseConnection.h"
#include "MCOREstring.h"

bool ODBCDisableAllConstraints(DatabaseConnection& prmConnection);
bool ODBCEnableAllConstraints(DatabaseConnection& prmConnection);
bool ODBCDisableTableConstraints(DatabaseConnection& prmConnection, const MCString& prmTable);
bool ODBCEnableTableConstraints(DatabaseConnection& prmConnection, const MCString& prmTable);
bool ODBCDisableTableConstraintsRetry(DatabaseConnection& prmConnection, const MCString& prmTable, int prmAttempts);
bool ODBCLockTable(DatabaseConnection& prmConnection, const MCString& prmTable);
bool ODBCEmptyTable(DatabaseConnection& prmConnection, const MCString& prmTable);
MCString ODBCDropIndex(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString& prmTable);
void ODBCRecreateIndex(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString& prmText);

#endif
