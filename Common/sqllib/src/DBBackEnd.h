// The seam between the SQL library and its back ends: one descriptor per
// database kind, holding every table of operations of that kind. A connection
// takes its descriptor once, when its kind is set; its statements and
// transactions use the connection's, and a date value that of its kind.
#ifndef DBBACKEND_H
#define DBBACKEND_H

struct DBConnectionOperations;
struct SQLStatementOperations;
struct SQLTransactionOperations;
struct SQLDateTimeOperations;

struct DBBackEnd {
    const DBConnectionOperations* itsConnectionP;
    const SQLStatementOperations* itsStatementP;
    const SQLTransactionOperations* itsTransactionP;
    const SQLDateTimeOperations* itsDateTimeP;
};

extern const DBBackEnd theOracleBackEnd;
extern const DBBackEnd theODBCBackEnd;

// The descriptor of a database kind (SQLDBMS_ORACLE or SQLDBMS_ODBC).
const DBBackEnd& DBBackEndOfKind(int prmDBMSIndex);

#endif
