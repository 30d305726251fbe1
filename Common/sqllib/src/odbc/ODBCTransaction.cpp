// The ODBC entry of SQLTransaction: the isolation level through the
// connection's option.
#include "DatabaseConnection.h"
#include "SQLTransaction.h"
#include "SQLTransactionOperations.h"

namespace {

bool SetIsolationLevel(SQLTransaction& prmTransaction, int prmLevel)
{
    if (prmTransaction.IsNested())
        return false;
    return prmTransaction.GetConnection()->SetIsolationLevel(prmLevel);
}

} // namespace

const SQLTransactionOperations theODBCTransactionOperations = {.SetIsolationLevel = SetIsolationLevel};
