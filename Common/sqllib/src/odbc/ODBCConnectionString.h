// The connection string of the ODBC back end. No ODBC types: it is plain text.
#ifndef ODBCCONNECTIONSTRING_H
#define ODBCCONNECTIONSTRING_H

#include "MCOREstring.h"

// "DSN=...;UID=...;PWD=..." and ";DATABASE=..." when a database is given (null
// or empty: none, so the data source's own holds). A value holding ';', '{',
// '}' or blanks at either end is wrapped in braces with '}' doubled, so that no
// value can add an attribute.
// Whether the value is written in braces: it holds ';', '{' or '}' or starts
// or ends with a blank.
bool ODBCValueNeedsBraces(const char* prmValueP);

// Whether the driver with this name in odbcinst.ini, whose library is
// prmLibraryP (a path or a file name; "" when the data source names the library
// itself as its driver), reads braced values: psqlODBC and Microsoft's driver
// for SQL Server do.
bool ODBCDriverReadsBraces(const char* prmDriverP, const char* prmLibraryP);
// Whether it is SQLite's driver, which reads its busy time-out from the data
// source unless the connection string gives one.
bool ODBCDriverIsSQLite(const char* prmDriverP, const char* prmLibraryP);

MCString ODBCConnectionString(const char* prmDataSourceP, const char* prmUserP, const char* prmPasswordP,
                              const char* prmDatabaseP);
// SQLite's: its driver has no login, so the user and password stay out (any
// value of theirs connects, as through SQLConnect), and the busy time-out in
// milliseconds replaces the data source's.
MCString ODBCSQLiteConnectionString(const char* prmDataSourceP, const char* prmDatabaseP, int prmBusyTimeOut);

#endif
