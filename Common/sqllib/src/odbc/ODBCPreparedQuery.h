// One statement of the library's own on a connection: prepared once, run with
// the values of each query.
#ifndef ODBCPREPAREDQUERY_H
#define ODBCPREPAREDQUERY_H

#include "DBConnectionOperations.h"
#include "ODBCBinding.h"
#include "ODBCHandles.h"

class ODBCPreparedQuery {
public:
    // prmLocking: SQL Server's locking cursor.
    ODBCPreparedQuery(DatabaseConnection& prmConnection, const DBQuery& prmQuery, bool prmLocking = false);
    ~ODBCPreparedQuery();
    ODBCPreparedQuery(const ODBCPreparedQuery&) = delete;
    ODBCPreparedQuery& operator=(const ODBCPreparedQuery&) = delete;

    // Binds the values of prmQuery (whose text is the prepared one) and
    // executes; false when an update or delete matched no row.
    bool Execute(const DBQuery& prmQuery);
    std::int64_t RowCount();
    std::optional<DBRow> FetchRow();
    // The result of the last execution, closed.
    void CloseResult();

private:
    void Check(SQLRETURN prmResult);
    void Bind(std::size_t prmIndex);
    void BindValue(SQLUSMALLINT prmNumber, const ODBCBinding& prmBinding, SQLPOINTER prmDataP, SQLLEN prmLength);
    std::optional<MCString> ColumnText(SQLUSMALLINT prmColumn);

    const DBQuery* itsQueryP;
    int itsVendor;
    SQLHSTMT itsStatement = SQL_NULL_HSTMT;
    std::vector<SQLINTEGER> itsIntegers;
};

#endif
