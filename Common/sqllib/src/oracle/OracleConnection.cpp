// The Oracle half of the connection operations. The Oracle client cannot be
// loaded in this build yet: a connect of the Oracle kind fails with a clear
// error, and so does every operation that needs a session.
#include "DBConnectionOperations.h"
#include "OracleClient.h"

namespace {

[[noreturn]] void ThrowNotAvailable() { throw OracleNotAvailable(); }

bool EndTransaction(DatabaseConnection& prmConnection)
{
    if (prmConnection.IsAutoCommit())
        return true;
    ThrowNotAvailable();
}

MCString GetDummyTableName(const DatabaseConnection&) { return "Dual"; }

bool GeneratesKeys(const DatabaseConnection&) { return false; }

void ConnectDBMS(DatabaseConnection&, const char*, const char*, const char*, const char*) { ThrowNotAvailable(); }

void SetAutoCommit(DatabaseConnection&, bool) { ThrowNotAvailable(); }

bool CommitClosesCursors(DatabaseConnection&) { return false; }

void AllocateHandles(DatabaseConnection&) {}

void FreeHandles(DatabaseConnection& prmConnection) { DBBackEndAccess::SetHandles(prmConnection, nullptr); }

MCString GetColumnName(DatabaseConnection&, const MCString&, int) { return MCString(); }

bool Succeed(DatabaseConnection&) { return true; }

bool SetIsolationLevel(DatabaseConnection&, int) { ThrowNotAvailable(); }

int GetIsolationLevel(DatabaseConnection&) { ThrowNotAvailable(); }

std::optional<DBRow> QueryRow(DatabaseConnection&, const DBQuery&) { ThrowNotAvailable(); }

std::int64_t Execute(DatabaseConnection&, const DBQuery&) { ThrowNotAvailable(); }

MCString SelectForUpdate(const DatabaseConnection&, const char* prmColumnsP, const char* prmTableP,
                         const char* prmWhereP)
{
    return MCString("SELECT ") + prmColumnsP + " FROM " + prmTableP + " WHERE " + prmWhereP + " FOR UPDATE NOWAIT";
}

MCString CurrentTimeExpression(const DatabaseConnection&) { return ORACLE_NOW; }

MCString ReserveQuery(const DatabaseConnection&) { return MCString(); }

MCString KeyColumnQuery(const DatabaseConnection&)
{
    return "SELECT c.table_name, k.column_name FROM user_constraints c JOIN user_cons_columns k "
           "ON k.constraint_name = c.constraint_name WHERE c.constraint_type = 'P' AND c.table_name = upper(?)";
}

bool AllConstraints(DatabaseConnection&) { ThrowNotAvailable(); }

bool TableOperation(DatabaseConnection&, const MCString&) { ThrowNotAvailable(); }

bool DisableTableConstraintsRetry(DatabaseConnection&, const MCString&, int) { ThrowNotAvailable(); }

MCString DropIndex(DatabaseConnection&, const MCString&, const MCString&) { ThrowNotAvailable(); }

void RecreateIndex(DatabaseConnection&, const MCString&, const MCString&) { ThrowNotAvailable(); }

bool ColumnExists(DatabaseConnection&, const MCString&, const MCString&) { ThrowNotAvailable(); }

// Oracle before 8.1 cannot drop a column.
const DBUpgradeDialect theOracleDialect = {
    .itsTypeNames = {},
    .itsDropTableSuffixP = " cascade constraints",
    .itsScheduleBatchKeyP = "constraint SCHBATCH_P primary key (SCHBATCHID) using index tablespace KXV_INDEX storage "
                            "(pctincrease 50)) tablespace KXV_DATA storage (pctincrease 50)",
    .itsKeysComeWithColumns = false,
    .itsNullablePrefixP = "modify(",
    .itsNullableSuffixP = " null)",
    .itsDefaultConstraintQueryP = nullptr,
    .itsDropColumnQueryP = "SELECT BANNER FROM V$VERSION WHERE BANNER LIKE '%Oracle%' AND BANNER LIKE '%8.1%'",
};

const DBUpgradeDialect& UpgradeDialect(const DatabaseConnection&) { return theOracleDialect; }

} // namespace

const DBConnectionOperations theOracleConnectionOperations = {
    .Unnamed = Succeed,
    .Commit = EndTransaction,
    .Rollback = EndTransaction,
    .GetDummyTableName = GetDummyTableName,
    .GeneratesKeys = GeneratesKeys,
    .ConnectDBMS = ConnectDBMS,
    .SetAutoCommit = SetAutoCommit,
    .CommitClosesCursors = CommitClosesCursors,
    .AllocateHandles = AllocateHandles,
    .FreeHandles = FreeHandles,
    .GetColumnName = GetColumnName,
    .LoadClient = Succeed,
    .UnloadClient = Succeed,
    .SetIsolationLevel = SetIsolationLevel,
    .GetIsolationLevel = GetIsolationLevel,
    .QueryRow = QueryRow,
    .Execute = Execute,
    .SelectForUpdate = SelectForUpdate,
    .CurrentTimeExpression = CurrentTimeExpression,
    .ReserveQuery = ReserveQuery,
    .KeyColumnQuery = KeyColumnQuery,
    .DisableAllConstraints = AllConstraints,
    .EnableAllConstraints = AllConstraints,
    .DisableTableConstraints = TableOperation,
    .EnableTableConstraints = TableOperation,
    .DisableTableConstraintsRetry = DisableTableConstraintsRetry,
    .LockTable = TableOperation,
    .EmptyTable = TableOperation,
    .DropIndex = DropIndex,
    .RecreateIndex = RecreateIndex,
    .ColumnExists = ColumnExists,
    .UpgradeDialect = UpgradeDialect,
};
