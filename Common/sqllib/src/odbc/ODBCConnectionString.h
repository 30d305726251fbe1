// The connection string of the ODBC back end. No ODBC types: it is plain text.
#ifndef ODBCCONNECTIONSTRING_H
#define ODBCCONNECTIONSTRING_H

#include "MCOREstring.h"

// "DSN=...;UID=...;PWD=..." and ";DATABASE=..." when a database is given (null
// or empty: none, so the data source's own holds). A value holding ';', '{',
// '}' or blanks at either end is wrapped in braces with '}' doubled, so that no
// value can add an attribute.
MCString ODBCConnectionString(const char* prmDataSourceP, const char* prmUserP, const char* prmPasswordP,
                              const char* prmDatabaseP);

#endif
