// What the driver manager knows of a data source before connecting to it.
#ifndef ODBCDATASOURCE_H
#define ODBCDATASOURCE_H

#include "MCOREstring.h"

#include <sql.h>

#include <initializer_list>

// The driver that the data source names; "" when the manager does not list it.
MCString ODBCDriverOfDataSource(SQLHENV prmEnvironment, const char* prmDataSourceP);

// A driver that does not read braces would take a value that needs them (see
// ODBCConnectionString) for a different value, or end it at a ';' and start an
// attribute of the caller's choice: such a value is refused with SQLException
// unless the data source's driver is known to read braces.
void ODBCCheckDriverTakesValues(SQLHENV prmEnvironment, const char* prmDataSourceP,
                                std::initializer_list<const char*> prmValues);

// Whether the data source's driver is SQLite's.
bool ODBCDataSourceIsSQLite(SQLHENV prmEnvironment, const char* prmDataSourceP);

// SQLite's driver creates the file that it opens when it does not exist: the
// database given (null or empty: the data source's own) is refused with
// SQLException, naming the file, when there is no such file.
void ODBCCheckSQLiteFileExists(const char* prmDataSourceP, const char* prmDatabaseP);

#endif
