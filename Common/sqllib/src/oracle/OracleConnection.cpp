// The Oracle half of the connection operations: the client loaded by name at
// the first connect, logon with the session's settings, transactions and
// log-off on the connection's logon data area.
#include "DBConnectionOperations.h"
#include "MCOREdebug.h"
#include "OracleClient.h"
#include "OracleMaintenance.h"
#include "OracleQuery.h"
#include "OracleStatementText.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"

#include <cstdio>

namespace {

// Numbers with a decimal point, dates in the form of the library's date
// literals, sorting by the characters' codes.
constexpr const char* theSessionSettings[] = {
    "ALTER SESSION SET NLS_NUMERIC_CHARACTERS='.,'",
    "ALTER SESSION SET NLS_DATE_FORMAT='DD/MM/YYYY HH24:MI:SS'",
    "ALTER SESSION SET NLS_SORT=BINARY",
};

constexpr int COLUMN_NAME_SIZE = 40;

OracleLDA* LdaOf(DatabaseConnection& prmConnection) { return &OracleLDAOf(prmConnection); }

void WriteProgress(const MCString& prmText, bool prmEndLine)
{
    std::fputs(prmText, stdout);
    if (prmEndLine)
        std::fputc('\n', stdout);
    // Flushed because ConnectDBMS writes the first half of its line without a line end and then
    // blocks in the logon; the text would otherwise stay in the buffer.
    std::fflush(stdout);
}

// Nothing to end in auto-commit mode: the client is not called.
bool Commit(DatabaseConnection& prmConnection)
{
    return prmConnection.IsAutoCommit() || OracleClient().itsOcom(LdaOf(prmConnection)) == 0;
}

bool Rollback(DatabaseConnection& prmConnection)
{
    // True in auto-commit mode as well, although nothing is undone there: each statement was
    // already committed when it ran.
    return prmConnection.IsAutoCommit() || OracleClient().itsOrol(LdaOf(prmConnection)) == 0;
}

MCString GetDummyTableName(const DatabaseConnection&) { return ORACLE_DUMMY_TABLE; }

bool GeneratesKeys(const DatabaseConnection&) { return false; }

bool Succeed(DatabaseConnection&) { return true; }

// Sets the flag that Commit and Rollback consult and switches the client to the same mode. It
// needs the logon data area, so it raises when no handle block is allocated.
void SetAutoCommit(DatabaseConnection& prmConnection, bool prmOn)
{
    DBBackEndAccess::SetAutoCommitFlag(prmConnection, prmOn);
    if (prmOn)
        OracleClient().itsOcon(LdaOf(prmConnection));
    else
        OracleClient().itsOcof(LdaOf(prmConnection));
}

bool CommitClosesCursors(DatabaseConnection&) { return false; }

// Has to run before ConnectDBMS, which uses the block without checking for null. Only the flag is
// set here, since there is no session yet whose mode the client could change.
void AllocateHandles(DatabaseConnection& prmConnection)
{
    DBBackEndAccess::SetHandles(prmConnection, std::make_unique<OracleHandleBlock>());
    DBBackEndAccess::SetAutoCommitFlag(prmConnection, false);
}

// A refused log-off keeps the handle block.
void FreeHandles(DatabaseConnection& prmConnection)
{
    // A block whose logon failed or never ran has no session to end, so it is dropped without
    // calling the client. For a live session the log-off comes first, because it works on the data
    // area inside the block.
    if (prmConnection.IsConnected() && DBBackEndAccess::Handles(prmConnection) != nullptr) {
        if (OracleClient().itsOlogof(LdaOf(prmConnection)) != 0)
            throw SQLException(SQLMessageText(226009), 0, MCString(), "", SQLVENDOR_ORACLE);
        DBBackEndAccess::SetConnected(prmConnection, false);
    }
    DBBackEndAccess::SetHandles(prmConnection, nullptr);
}

// Looks the name up in Oracle's catalogue by COLUMN_ID, which counts from 1. The result is empty
// both when there is no such column and when the query fails, so a caller cannot tell the two
// apart.
MCString GetColumnName(DatabaseConnection& prmConnection, const MCString& prmTable, int prmPosition)
{
    try {
        // Declared before the statement that binds it, so the buffer is still there when the
        // statement is destroyed.
        char theName[COLUMN_NAME_SIZE] = {};
        SQLSelectStatement theSelect(&prmConnection);
        theSelect.BindString("COLUMN_NAME", theName, sizeof theName);
        theSelect.AddTable("USER_TAB_COLUMNS");
        MCString& theWhere = theSelect.GetWhereText();
        SQLAppendText(theWhere, "TABLE_NAME=");
        // Oracle stores names written without quotes in upper case, and the comparison is
        // case-sensitive.
        SQLAppendQuotedString(theWhere, MCToUpperCopy(prmTable));
        SQLAppendText(theWhere, " AND ");
        SQLAppendText(theWhere, "COLUMN_ID=");
        SQLAppendInt(theWhere, prmPosition);
        theSelect.Execute();
        return theSelect.Fetch() ? MCString(theName) : MCString();
    } catch (const SQLException&) {
        return MCString();
    }
}

// Returns true or throws, never false. It has to come before any other call to the client, as the
// entry points are null until the table is loaded.
bool LoadClient(DatabaseConnection&)
{
    OracleClientTable::Process().Load();
    return true;
}

// Nothing is unloaded: the table keeps the library for the life of the process, and other
// connections may still be using it.
bool UnloadClient(DatabaseConnection&) { return true; }

constexpr int READ_UNCOMMITTED_LEVEL = 1;
constexpr int SERIALIZABLE_LEVEL = 4;

// Oracle offers read committed and serializable; the level holds for the next
// transaction, and the client cannot tell it afterwards.
bool SetIsolationLevel(DatabaseConnection& prmConnection, int prmLevel)
{
    // Levels 2 and 3 both become READ COMMITTED and 4 becomes SERIALIZABLE; 1 and below, or 5 and
    // above, return false without sending anything to the server.
    if (prmLevel <= READ_UNCOMMITTED_LEVEL || prmLevel > SERIALIZABLE_LEVEL)
        return false;
    const char* theLevelP = prmLevel == SERIALIZABLE_LEVEL ? "SERIALIZABLE" : "READ COMMITTED";
    OracleRunQuery(prmConnection, DBQuery{MCString("SET TRANSACTION ISOLATION LEVEL ") + theLevelP, {}});
    return true;
}

// 0 lies outside the levels that SetIsolationLevel accepts, so it cannot be mistaken for one of
// them.
int GetIsolationLevel(DatabaseConnection&) { return 0; }

void ApplySessionSettings(DatabaseConnection& prmConnection)
{
    SQLStatement theStatement(&prmConnection);
    for (const char* theSettingP : theSessionSettings) {
        theStatement.Clear();
        theStatement.SetText(theSettingP);
        theStatement.Execute();
    }
}

// A database that lets one session write at a time (the stand-in client on
// SQLite says so in its banner) cannot reserve IDs on a child while the
// connection holds its own write transaction.
bool HasOneWriter(DatabaseConnection& prmConnection)
{
    // The LIKE leaves no row on a real Oracle server, so the presence of a row is the whole
    // answer. A failed query counts as several writers, and the connect goes on.
    try {
        const std::optional<DBRow> theRow =
            OracleQueryRow(prmConnection, DBQuery{"SELECT BANNER FROM V$VERSION WHERE BANNER LIKE '%SQLite%'", {}});
        return theRow.has_value();
    } catch (const SQLException&) {
        return false;
    }
}

// Logs on with the block from AllocateHandles, then prepares the session: auto-commit off, the
// session settings, and the check for a single writer. The login is registered last, so a connect
// that raises on the way is not recorded.
void ConnectDBMS(DatabaseConnection& prmConnection, const char* prmUserP, const char* prmPasswordP,
                 const char* prmDataSourceP, const char* prmDatabaseP)
{
    MCTRACE("DatabaseConnection::ConnectDBMS");
    // The line stays open here; 226003 completes it when the logon is refused, 226001 when the
    // session is ready.
    WriteProgress(SQLMessageText(226002, prmDataSourceP, prmUserP), false);
    OracleHandleBlock& theHandles = static_cast<OracleHandleBlock&>(*DBBackEndAccess::Handles(prmConnection));
    if (OracleClient().itsOlog(&theHandles.itsLda, theHandles.itsHostArea.data(), prmUserP, -1, prmPasswordP, -1,
                               prmDataSourceP, -1, ORACLE_LOGON_BLOCKING)
        != 0) {
        WriteProgress(SQLMessageText(226003), true);
        throw SQLException(SQLMessageText(226007), 0, MCString(), "", SQLVENDOR_ORACLE);
    }
    // Marked as connected as soon as the logon succeeds, so that if a later step raises,
    // FreeHandles still logs the session off.
    DBBackEndAccess::SetConnected(prmConnection, true);
    DBBackEndAccess::SetLoginUserName(prmConnection, prmUserP);
    DBBackEndAccess::SetVendor(prmConnection, SQLVENDOR_ORACLE);
    SetAutoCommit(prmConnection, false);
    ApplySessionSettings(prmConnection);
    WriteProgress(SQLMessageText(226001), true);
    // The answer matters to the connection that would reserve IDs on a child, so a child skips the
    // query.
    if (!prmConnection.IsChild())
        DBBackEndAccess::SetOneWriter(prmConnection, HasOneWriter(prmConnection));
    DBBackEndAccess::RegisterLogin(prmConnection, prmUserP, prmPasswordP, prmDataSourceP, prmDatabaseP);
}

// With NOWAIT a row locked by another session fails at once with ORACLE_ROW_LOCKED (54) instead of
// waiting. Columns "A", table "T" and condition "B=1" give "SELECT A FROM T WHERE B=1 FOR UPDATE
// NOWAIT". The parts go in unquoted, and the condition may not be empty.
MCString SelectForUpdate(const DatabaseConnection&, const char* prmColumnsP, const char* prmTableP,
                         const char* prmWhereP)
{
    return MCString("SELECT ") + prmColumnsP + " FROM " + prmTableP + " WHERE " + prmWhereP + " FOR UPDATE NOWAIT";
}

MCString CurrentTimeExpression(const DatabaseConnection&) { return ORACLE_NOW; }

MCString ReserveQuery(const DatabaseConnection&) { return MCString(); }

// No lock on names is built for Oracle: its stand-in writes one session at a time.
bool LockName(DatabaseConnection&, const MCString&, const MCString&) { return false; }

// Nothing to release, since LockName never grants a lock.
void ReleaseNames(DatabaseConnection&, const std::vector<std::pair<MCString, MCString>>&) {}

// No value means that no read was done, which differs from an empty list of rows.
std::optional<std::vector<DBRow>> RowsUnderNameLock(DatabaseConnection&, const DBNameLockedRead&) { return std::nullopt; }

// The user_ views cover just the tables of the logged-on user. A key of several columns gives one
// row for each, in no set order, and a table without a primary key gives none.
MCString KeyColumnQuery(const DatabaseConnection&)
{
    return "SELECT c.table_name, k.column_name FROM user_constraints c, user_cons_columns k "
           "WHERE k.constraint_name = c.constraint_name AND c.constraint_type = 'P' AND c.table_name = upper(?)";
}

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

// The functions above are local to this file and are reached through these pointers. Entries must
// follow the order in which the struct declares its members, as C++ requires of designated
// initializers.
const DBConnectionOperations theOracleConnectionOperations = {
    .Unnamed = Succeed,
    .Commit = Commit,
    .Rollback = Rollback,
    .GetDummyTableName = GetDummyTableName,
    .GeneratesKeys = GeneratesKeys,
    .ConnectDBMS = ConnectDBMS,
    .SetAutoCommit = SetAutoCommit,
    .CommitClosesCursors = CommitClosesCursors,
    .AllocateHandles = AllocateHandles,
    .FreeHandles = FreeHandles,
    .GetColumnName = GetColumnName,
    .LoadClient = LoadClient,
    .UnloadClient = UnloadClient,
    .SetIsolationLevel = SetIsolationLevel,
    .GetIsolationLevel = GetIsolationLevel,
    .QueryRow = OracleQueryRow,
    .Execute = OracleRunQuery,
    .SelectForUpdate = SelectForUpdate,
    .CurrentTimeExpression = CurrentTimeExpression,
    .ReserveQuery = ReserveQuery,
    .KeyColumnQuery = KeyColumnQuery,
    .LockName = LockName,
    .ReleaseNames = ReleaseNames,
    .RowsUnderNameLock = RowsUnderNameLock,
    .DisableAllConstraints = OracleDisableAllConstraints,
    .EnableAllConstraints = OracleEnableAllConstraints,
    .DisableTableConstraints = OracleDisableTableConstraints,
    .EnableTableConstraints = OracleEnableTableConstraints,
    .DisableTableConstraintsRetry = OracleDisableTableConstraintsRetry,
    .LockTable = OracleLockTable,
    .EmptyTable = OracleEmptyTable,
    .DropIndex = OracleDropIndex,
    .RecreateIndex = OracleRecreateIndex,
    .ColumnExists = OracleColumnExists,
    .UpgradeDialect = UpgradeDialect,
};
