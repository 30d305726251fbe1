#include "ODBCHandles.h"

#include "ODBCPreparedQuery.h"

ODBCHandleBlock::ODBCHandleBlock() = default;

ODBCHandleBlock::~ODBCHandleBlock()
{
    // Statement handles go before their connection.
    itsKeptQueries.clear();
    if (itsDriverConnected) {
        // A driver refuses to disconnect inside a transaction: work never
        // committed is rolled back, as a session that ends without a commit.
        SQLEndTran(SQL_HANDLE_DBC, itsConnection, SQL_ROLLBACK);
        SQLDisconnect(itsConnection);
    }
    if (itsConnection != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, itsConnection);
    if (itsEnvironment != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, itsEnvironment);
}

ODBCHandleBlock& ODBCHandlesOf(DatabaseConnection& prmConnection)
{
    // A connection whose handles were never allocated reads as one without handles.
    static ODBCHandleBlock theNoHandles;
    auto* theBlockP = dynamic_cast<ODBCHandleBlock*>(DBBackEndAccess::Handles(prmConnection));
    return theBlockP != nullptr ? *theBlockP : theNoHandles;
}
