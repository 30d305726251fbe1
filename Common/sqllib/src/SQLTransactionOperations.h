// The per-database-kind operations of SQLTransaction.
#ifndef SQLTRANSACTIONOPERATIONS_H
#define SQLTRANSACTIONOPERATIONS_H

// A table of function pointers, declared once for Oracle and once for ODBC, that sets a
// transaction's isolation level.
class SQLTransaction;

struct SQLTransactionOperations {
    bool (*SetIsolationLevel)(SQLTransaction& prmTransaction, int prmLevel);
};

extern const SQLTransactionOperations theOracleTransactionOperations;
extern const SQLTransactionOperations theODBCTransactionOperations;

#endif
