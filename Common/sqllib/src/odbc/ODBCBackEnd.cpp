// The ODBC back end: SQL Server, PostgreSQL and SQLite through the unixODBC
// driver manager.
#include "DBBackEnd.h"
#include "DBConnectionOperations.h"
#include "SQLDateTimeOperations.h"
#include "SQLStatementOperations.h"
#include "SQLTransactionOperations.h"

const DBBackEnd theODBCBackEnd = {
    .itsConnectionP = &theODBCConnectionOperations,
    .itsStatementP = &theODBCStatementOperations,
    .itsTransactionP = &theODBCTransactionOperations,
    .itsDateTimeP = &theODBCDateTimeOperations,
};
