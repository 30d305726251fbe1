// The library's own statements on an ODBC connection: prepared, with the values
// bound as parameters.
#ifndef ODBCQUERY_H
#define ODBCQUERY_H

#include "DBConnectionOperations.h"

std::optional<DBRow> ODBCQueryRow(DatabaseConnection& prmConnection, const DBQuery& prmQuery);
std::vector<DBRow> ODBCQueryRows(DatabaseConnection& prmConnection, const DBQuery& prmQuery);
// SQL Server: a select that takes update locks on the rows it reads, through a
// locking cursor; no row is fetched.
void ODBCExecuteLocking(DatabaseConnection& prmConnection, const DBQuery& prmQuery);
// The number of rows changed.
std::int64_t ODBCExecute(DatabaseConnection& prmConnection, const DBQuery& prmQuery);

#endif
