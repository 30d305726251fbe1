// The SQL texts of the ODBC statements in each vendor's form. No ODBC types:
// the texts depend on the statement and the vendor flag alone, so the SQL
// Server forms can be written without a server.
#ifndef ODBCSTATEMENTTEXT_H
#define ODBCSTATEMENTTEXT_H

#include "SQLStatementOperations.h"

// Locks on a select: the statement's own lock flag on SQL Server; on
// PostgreSQL also an open transaction's lock-rows flag, where the select
// allows a lock; never on SQLite, which locks the whole database for a writer.
bool ODBCSelectLocksRows(const SQLSelectStatement& prmSelect, int prmVendor);

// A text written as it stands, with the "||" of concatenation as "+ " on SQL
// Server (outside quoted literals).
MCString ODBCVendorText(const MCString& prmText, int prmVendor);
MCString ODBCSelectText(const SQLSelectStatement& prmSelect, int prmVendor);
MCString ODBCSubSelectText(const SQLSelectStatement& prmSelect, int prmVendor, const MCString& prmDummyTable);
MCString ODBCInsertText(const SQLInsertStatement& prmInsert, int prmVendor);
// The same insert of values for prmRows rows in one statement, its parameters
// row after row.
MCString ODBCInsertRowsText(const SQLInsertStatement& prmInsert, int prmVendor, std::int32_t prmRows);
MCString ODBCUpdateText(const SQLUpdateStatement& prmUpdate, int prmVendor);
MCString ODBCDeleteText(const SQLDeleteStatement& prmDelete, int prmVendor);
// The table-list item of a left outer join: the "{oj" escape on SQL Server,
// the plain join elsewhere.
MCString ODBCOuterJoinText(int prmVendor, const char* prmTable1P, const char* prmTable2P, const char* prmColumn1P,
                           const char* prmColumn2P);

#endif
