// The Oracle entry of SQLTransaction: the isolation level through a SET
// TRANSACTION statement; Oracle offers read committed and serializable only.
#include "DBConnectionOperations.h"
#include "SQLTransaction.h"
#include "SQLTransactionOperations.h"

namespace {

constexpr int READ_UNCOMMITTED_LEVEL = 1;
constexpr int SERIALIZABLE_LEVEL = 4;

bool SetIsolationLevel(SQLTransaction& prmTransaction, int prmLevel)
{
    if (prmTransaction.IsNested())
        return true;
    if (prmLevel == READ_UNCOMMITTED_LEVEL || prmLevel < 0 || prmLevel > SERIALIZABLE_LEVEL)
        return false;
    DatabaseConnection& theConnection = *prmTransaction.GetConnection();
    const char* theLevelP = prmLevel == SERIALIZABLE_LEVEL ? "SERIALIZABLE" : "READ COMMITTED";
    DBBackEndAccess::Operations(theConnection)
        .Execute(theConnection, DBQuery{MCString("SET TRANSACTION ISOLATION LEVEL ") + theLevelP, {}});
    return true;
}

} // namespace

const SQLTransactionOperations theOracleTransactionOperations = {.SetIsolationLevel = SetIsolationLevel};
