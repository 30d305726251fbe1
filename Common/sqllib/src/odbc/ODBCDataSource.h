// What the driver manager knows of a data source before connecting to it.
#ifndef ODBCDATASOURCE_H
#define ODBCDATASOURCE_H

#include "MCOREstring.h"

#include <sql.h>

#include <initializer_list>

// The driver that the data source names; "" when the manager does not list it.
MCString ODBCDriverOfDataSource(SQLHENV prmEnvironment, const char* prmDataSourceP);

// The SQLite driver reads a connection string without braces, so a ';' inside a
// value would end it and start an attribute of the caller's choice: such a
// value is refused for it with SQLException.
void ODBCCheckDriverTakesValues(SQLHENV prmEnvironment, const char* prmDataSourceP,
                                std::initializer_list<const char*> prmValues);

#endif
