// The ODBC half of the connection operations, over the unixODBC driver manager.
#include "MCOREdebug.h"
#include "ODBCConnectionString.h"
#include "ODBCDataSource.h"
#include "ODBCDiagnostics.h"
#include "ODBCHandles.h"
#include "ODBCCatalog.h"
#include "ODBCMaintenance.h"
#include "ODBCQuery.h"
#include "ODBCUpgradeDialect.h"
#include "ODBCVendor.h"
#include "ODBCWriteLock.h"
#include "SQLException.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>
#include <vector>

namespace {

struct ODBCIsolation {
    int itsLevel;
    SQLULEN itsValue;
};

constexpr ODBCIsolation theIsolations[] = {
    {1, SQL_TXN_READ_UNCOMMITTED},
    {2, SQL_TXN_READ_COMMITTED},
    {3, SQL_TXN_REPEATABLE_READ},
    {4, SQL_TXN_SERIALIZABLE},
};

constexpr int READ_COMMITTED_LEVEL = 2;

SQLHDBC ConnectionHandle(DatabaseConnection& prmConnection) { return ODBCHandlesOf(prmConnection).itsConnection; }

[[noreturn]] void ThrowConnectionError(DatabaseConnection& prmConnection, const MCString& prmStatementText)
{
    ODBCThrowError(SQL_HANDLE_DBC, ConnectionHandle(prmConnection), prmStatementText, prmConnection.GetVendor());
}

void WriteProgress(const MCString& prmText, bool prmEndLine)
{
    std::fputs(prmText, stdout);
    if (prmEndLine)
        std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool EndTransaction(DatabaseConnection& prmConnection, SQLSMALLINT prmCompletion, const char* prmErrorTextP)
{
    if (prmConnection.IsAutoCommit())
        return false;
    if (!ODBCSucceeded(SQLEndTran(SQL_HANDLE_DBC, ConnectionHandle(prmConnection), prmCompletion))) {
        // A refused commit leaves the transaction and what it wrote.
        if (prmCompletion == SQL_ROLLBACK)
            ODBCTransactionEnded(prmConnection);
        ThrowConnectionError(prmConnection, prmErrorTextP);
    }
    ODBCTransactionEnded(prmConnection);
    return true;
}

bool Commit(DatabaseConnection& prmConnection) { return EndTransaction(prmConnection, SQL_COMMIT, "Commit Error"); }

// The locks on names outlive a roll-back until they are released. On SQLite
// the write lock is that lock: while names are held, a roll-back undoes the
// work and keeps the transaction that holds it.
bool Rollback(DatabaseConnection& prmConnection)
{
    if (prmConnection.HoldsNames()) {
        try {
            if (ODBCUndoWorkKeepingLock(prmConnection))
                return true;
        } catch (const SQLException& prmError) {
            MCLogError(__FILE__, __LINE__, (MCString("The work could not be undone apart from its lock, so the lock goes with it: ") + prmError.GetText()).CStr(), false);
        }
    }
    return EndTransaction(prmConnection, SQL_ROLLBACK, "Rollback Error");
}

MCString GetDummyTableName(const DatabaseConnection&) { return "m_dummy"; }

bool GeneratesKeys(const DatabaseConnection&) { return false; }

void SetAutoCommit(DatabaseConnection& prmConnection, bool prmOn)
{
    SQLSetConnectAttr(ConnectionHandle(prmConnection), SQL_ATTR_AUTOCOMMIT,
                      reinterpret_cast<SQLPOINTER>(prmOn ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
    DBBackEndAccess::SetAutoCommitFlag(prmConnection, prmOn);
    // Switching auto-commit on commits the open transaction.
    if (prmOn)
        ODBCTransactionEnded(prmConnection);
}

bool CommitClosesCursors(DatabaseConnection& prmConnection)
{
    SQLUSMALLINT theBehaviour = 0;
    SQLGetInfo(ConnectionHandle(prmConnection), SQL_CURSOR_COMMIT_BEHAVIOR, &theBehaviour, sizeof theBehaviour,
               nullptr);
    return theBehaviour != SQL_CB_PRESERVE;
}

void AllocateHandles(DatabaseConnection& prmConnection)
{
    DBBackEndAccess::SetHandles(prmConnection, std::make_unique<ODBCHandleBlock>());
}

void FreeHandles(DatabaseConnection& prmConnection) { DBBackEndAccess::SetHandles(prmConnection, nullptr); }

MCString GetColumnName(DatabaseConnection& prmConnection, const MCString& prmTable, int prmPosition)
{
    try {
        const std::optional<DBRow> theRow = ODBCQueryRow(
            prmConnection, DBQuery{ODBCColumnNameQuery(prmConnection.GetVendor()), {prmTable, prmPosition}});
        return theRow && (*theRow)[0] ? *(*theRow)[0] : MCString();
    } catch (const SQLException&) {
        return MCString();
    }
}

bool LoadClient(DatabaseConnection&) { return true; }

bool UnloadClient(DatabaseConnection&) { return true; }

SQLULEN CurrentIsolation(DatabaseConnection& prmConnection)
{
    SQLULEN theValue = 0;
    if (!ODBCSucceeded(SQLGetConnectAttr(ConnectionHandle(prmConnection), SQL_ATTR_TXN_ISOLATION, &theValue,
                                         SQL_IS_UINTEGER, nullptr)))
        ThrowConnectionError(prmConnection, MCString());
    return theValue;
}

bool SetIsolationLevel(DatabaseConnection& prmConnection, int prmLevel)
{
    const ODBCIsolation* theIsolationP = nullptr;
    for (const ODBCIsolation& theIsolation : theIsolations) {
        if (theIsolation.itsLevel == prmLevel)
            theIsolationP = &theIsolation;
    }
    if (theIsolationP == nullptr)
        return false;
    if (CurrentIsolation(prmConnection) == theIsolationP->itsValue)
        return true;
    // A driver that offers fewer levels (SQLite: serializable only) answers with
    // information and keeps the level it gives.
    if (!ODBCSucceeded(SQLSetConnectAttr(ConnectionHandle(prmConnection), SQL_ATTR_TXN_ISOLATION,
                                         reinterpret_cast<SQLPOINTER>(theIsolationP->itsValue), SQL_IS_UINTEGER)))
        ThrowConnectionError(prmConnection, MCString());
    return true;
}

int GetIsolationLevel(DatabaseConnection& prmConnection)
{
    const SQLULEN theValue = CurrentIsolation(prmConnection);
    for (const ODBCIsolation& theIsolation : theIsolations) {
        if (theIsolation.itsValue == theValue)
            return theIsolation.itsLevel;
    }
    return 0;
}

void AllocateDriverHandles(ODBCHandleBlock& prmHandles)
{
    SQLSetEnvAttr(SQL_NULL_HENV, SQL_ATTR_CONNECTION_POOLING, reinterpret_cast<SQLPOINTER>(SQL_CP_ONE_PER_DRIVER),
                  SQL_IS_UINTEGER);
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &prmHandles.itsEnvironment);
    SQLSetEnvAttr(prmHandles.itsEnvironment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                  SQL_IS_UINTEGER);
    SQLAllocHandle(SQL_HANDLE_DBC, prmHandles.itsEnvironment, &prmHandles.itsConnection);
    SQLSetConnectAttr(prmHandles.itsConnection, SQL_ATTR_ODBC_CURSORS, reinterpret_cast<SQLPOINTER>(SQL_CUR_USE_DRIVER),
                      SQL_IS_UINTEGER);
}

// A refused connect: the first diagnostic record goes into the statement text,
// the next one is the message. A driver that gives one record only (psqlODBC,
// SQLite) has its reason as the message, which the statement text then does
// not repeat. The connection string, and with it the password, appears in
// neither.
// Ends the progress line and gives up the handles of a connect that failed.
void EndFailedConnect(DatabaseConnection& prmConnection)
{
    WriteProgress(SQLMessageText(226003), true);
    DBBackEndAccess::SetHandles(prmConnection, nullptr);
}

[[noreturn]] void ThrowConnectRefused(DatabaseConnection& prmConnection, ODBCHandleBlock& prmHandles)
{
    const std::vector<ODBCDiagnostic> theRecords = ODBCReadDiagnostics(SQL_HANDLE_DBC, prmHandles.itsConnection);
    EndFailedConnect(prmConnection);
    if (theRecords.size() < 2) {
        const ODBCDiagnostic theOnly = theRecords.empty() ? ODBCDiagnostic{} : theRecords[0];
        throw SQLException(theOnly.itsMessage, theOnly.itsNativeCode, SQLMessageText(226007), theOnly.itsState);
    }
    const MCString theText = SQLMessageText(226007) + "\n" + theRecords[0].itsMessage;
    throw SQLException(theRecords[1].itsMessage, theRecords[1].itsNativeCode, theText, theRecords[0].itsState);
}

int ReadVendor(ODBCHandleBlock& prmHandles)
{
    SQLCHAR theName[50] = {};
    SQLSMALLINT theLength = 0;
    SQLGetInfo(prmHandles.itsConnection, SQL_DBMS_NAME, theName, sizeof theName, &theLength);
    return ODBCVendorOfDBMSName(reinterpret_cast<const char*>(theName));
}

// Committed at once, so that no later roll-back undoes them.
void ApplySessionSettings(DatabaseConnection& prmConnection)
{
    for (const ODBCSessionSetting& theSetting :
         ODBCSessionSettings(prmConnection.GetVendor(), prmConnection.IsChild())) {
        try {
            ODBCExecute(prmConnection, theSetting.itsQuery);
        } catch (const SQLException&) {
            if (theSetting.itsFallback.itsText.Len() == 0)
                throw;
            ODBCExecute(prmConnection, theSetting.itsFallback);
        }
    }
    SQLEndTran(SQL_HANDLE_DBC, ConnectionHandle(prmConnection), SQL_COMMIT);
}

// The session's lock time-out, in milliseconds.
constexpr int LOCK_TIMEOUT_MS = 2000;

// Without a database the values travel as separate arguments, which no driver
// parses; with one, as a connection string with braced values. SQLite's driver
// takes its busy time-out from the data source, and one of 0 as a wait
// without end: its connection string sets the session's lock time-out.
SQLRETURN ConnectDriver(ODBCHandleBlock& prmHandles, const char* prmUserP, const char* prmPasswordP,
                        const char* prmDataSourceP, const char* prmDatabaseP)
{
    const bool theSQLite = ODBCDataSourceIsSQLite(prmHandles.itsEnvironment, prmDataSourceP);
    if (!theSQLite && (prmDatabaseP == nullptr || *prmDatabaseP == '\0'))
        return SQLConnect(prmHandles.itsConnection, ODBCText(prmDataSourceP), SQL_NTS, ODBCText(prmUserP), SQL_NTS,
                          ODBCText(prmPasswordP), SQL_NTS);
    MCString theConnectionString;
    if (theSQLite) {
        ODBCCheckDriverTakesValues(prmHandles.itsEnvironment, prmDataSourceP, {prmDataSourceP, prmDatabaseP});
        ODBCCheckSQLiteFileExists(prmDataSourceP, prmDatabaseP);
        theConnectionString = ODBCSQLiteConnectionString(prmDataSourceP, prmDatabaseP, LOCK_TIMEOUT_MS);
    } else {
        ODBCCheckDriverTakesValues(prmHandles.itsEnvironment, prmDataSourceP,
                                   {prmUserP, prmPasswordP, prmDataSourceP, prmDatabaseP});
        theConnectionString = ODBCConnectionString(prmDataSourceP, prmUserP, prmPasswordP, prmDatabaseP);
    }
    SQLCHAR theOutput[300] = {};
    SQLSMALLINT theOutputLength = 0;
    return SQLDriverConnect(prmHandles.itsConnection, nullptr, ODBCText(theConnectionString), SQL_NTS, theOutput,
                            sizeof theOutput, &theOutputLength, SQL_DRIVER_NOPROMPT);
}

void ConnectDBMS(DatabaseConnection& prmConnection, const char* prmUserP, const char* prmPasswordP,
                 const char* prmDataSourceP, const char* prmDatabaseP)
{
    MCTRACE("DatabaseConnection::ConnectDBMS");
    const char* theDatabaseP = prmDatabaseP != nullptr ? prmDatabaseP : "";
    WriteProgress(SQLMessageText(226004, theDatabaseP, prmDataSourceP, prmUserP), false);
    ODBCHandleBlock& theHandles = ODBCHandlesOf(prmConnection);
    AllocateDriverHandles(theHandles);
    SQLRETURN theResult = SQL_ERROR;
    try {
        theResult = ConnectDriver(theHandles, prmUserP, prmPasswordP, prmDataSourceP, prmDatabaseP);
    } catch (const SQLException&) {
        // Refused before the driver was called.
        EndFailedConnect(prmConnection);
        throw;
    }
    if (!ODBCSucceeded(theResult))
        ThrowConnectRefused(prmConnection, theHandles);
    theHandles.itsDriverConnected = true;
    DBBackEndAccess::SetLoginUserName(prmConnection, prmUserP);
    try {
        DBBackEndAccess::SetVendor(prmConnection, ReadVendor(theHandles));
    } catch (const SQLException&) {
        DBBackEndAccess::SetHandles(prmConnection, nullptr);
        throw;
    }
    WriteProgress(SQLMessageText(226001), true);
    DBBackEndAccess::SetConnected(prmConnection, true);
    SetAutoCommit(prmConnection, false);
    SQLEndTran(SQL_HANDLE_DBC, theHandles.itsConnection, SQL_COMMIT);
    SetIsolationLevel(prmConnection, READ_COMMITTED_LEVEL);
    ApplySessionSettings(prmConnection);
    DBBackEndAccess::RegisterLogin(prmConnection, prmUserP, prmPasswordP, prmDataSourceP, prmDatabaseP);
}

MCString SelectForUpdate(const DatabaseConnection& prmConnection, const char* prmColumnsP, const char* prmTableP,
                         const char* prmWhereP)
{
    return ODBCSelectForUpdate(prmConnection.GetVendor(), prmColumnsP, prmTableP, prmWhereP);
}

MCString CurrentTimeExpression(const DatabaseConnection& prmConnection)
{
    return ODBCCurrentTimeExpression(prmConnection.GetVendor());
}

MCString ReserveQuery(const DatabaseConnection& prmConnection)
{
    return ODBCReserveQuery(prmConnection.GetVendor());
}

MCString KeyColumnQuery(const DatabaseConnection& prmConnection)
{
    return ODBCKeyColumnQuery(prmConnection.GetVendor());
}

const DBUpgradeDialect& UpgradeDialect(const DatabaseConnection& prmConnection)
{
    return ODBCUpgradeDialect(prmConnection.GetVendor());
}

// SQL Server's native code of a lock time-out.
constexpr int SQLSERVER_LOCK_TIMEOUT = 1222;
// PostgreSQL's SQLSTATE of a lock not granted.
constexpr const char* POSTGRESQL_LOCK_NOT_AVAILABLE = "55P03";

// A lock not granted, as the database reports its lock time-out.
SQLException LockNotGranted(const MCString& prmMessage, const MCString& prmStatementText, int prmVendor)
{
    return SQLException(prmMessage.CStr(), SQLSERVER_LOCK_TIMEOUT, prmStatementText, POSTGRESQL_LOCK_NOT_AVAILABLE,
                        prmVendor);
}

// Two sessions that lock names in crossed order meet in a deadlock, which
// the server breaks by refusing one of them: to the caller that is a lock not
// granted, as after the lock time-out.
template <class Call>
auto AsLockRefusal(const Call& prmCall)
{
    try {
        return prmCall();
    } catch (const SQLException& prmError) {
        if (!prmError.IsDeadlock())
            throw;
        throw LockNotGranted(prmError.GetMessage(), prmError.GetStatementText(), prmError.GetVendor());
    }
}

// Runs a lock statement; a missing or negative answer is the lock not granted.
void TakeLock(DatabaseConnection& prmConnection, const char* prmStatementP,
              std::vector<std::variant<std::int32_t, MCString>> prmParameters)
{
    const std::optional<DBRow> theRow = AsLockRefusal(
        [&] { return ODBCQueryRow(prmConnection, DBQuery{prmStatementP, std::move(prmParameters), true}); });
    if (!theRow || theRow->empty() || !(*theRow)[0] || std::atoi((*theRow)[0]->CStr()) < 0)
        throw LockNotGranted("The lock was not granted within the lock time-out.", prmStatementP,
                             prmConnection.GetVendor());
}

// Whether the session has locked its share of names of the scope, each on its
// own, and so locks the whole scope instead.
bool LocksWholeScope(DatabaseConnection& prmConnection, const ODBCNameLockForms& prmForms, const MCString& prmScope)
{
    return prmForms.itsNamesPerScope > 0
           && ODBCHandlesOf(prmConnection).itsNameLocksByScope[prmScope.CStr()] >= prmForms.itsNamesPerScope;
}

void CountNameLock(DatabaseConnection& prmConnection, const MCString& prmScope)
{
    ++ODBCHandlesOf(prmConnection).itsNameLocksByScope[prmScope.CStr()];
}

// SQL Server reports a lock not granted in time by the result of
// sp_getapplock; PostgreSQL raises its own lock error. SQLite has one write
// lock for the whole database: holding it orders every session that checks a
// name, and a roll-back keeps it until the names are released.
bool LockName(DatabaseConnection& prmConnection, const MCString& prmScope, const MCString& prmName)
{
    if (prmConnection.GetVendor() == SQLVENDOR_SQLITE) {
        ODBCTakeWriteLock(prmConnection);
        return true;
    }
    const ODBCNameLockForms theForms = ODBCNameLocks(prmConnection.GetVendor());
    if (theForms.itsLockP == nullptr)
        return false;
    if (LocksWholeScope(prmConnection, theForms, prmScope)) {
        TakeLock(prmConnection, theForms.itsWholeScopeP, {prmScope});
        return true;
    }
    if (theForms.itsScopeSharedP == nullptr) {
        TakeLock(prmConnection, theForms.itsLockP, {prmScope, prmName});
    } else {
        TakeLock(prmConnection, theForms.itsScopeSharedP, {prmScope});
        try {
            TakeLock(prmConnection, theForms.itsLockP, {prmScope, prmName});
        } catch (const SQLException&) {
            // The scope's lock stays held through the roll-back, as the names' do.
            DBBackEndAccess::NoteRefusedName(prmConnection, prmScope, prmName);
            throw;
        }
    }
    CountNameLock(prmConnection, prmScope);
    return true;
}

void ReleaseNames(DatabaseConnection& prmConnection, const std::vector<std::pair<MCString, MCString>>& prmNames)
{
    // The work is committed or undone: what is left of the transaction is the lock.
    if (prmConnection.GetVendor() == SQLVENDOR_SQLITE) {
        EndTransaction(prmConnection, SQL_ROLLBACK, "Rollback Error");
        return;
    }
    ODBCHandlesOf(prmConnection).itsNameLocksByScope.clear();
    const ODBCNameLockForms theForms = ODBCNameLocks(prmConnection.GetVendor());
    if (theForms.itsReleaseP == nullptr)
        return;
    if (!theForms.itsReleaseEachName) {
        ODBCQueryRow(prmConnection, DBQuery{theForms.itsReleaseP, {}});
        return;
    }
    for (const auto& [theScope, theName] : prmNames)
        ODBCExecute(prmConnection, DBQuery{theForms.itsReleaseP, {theScope, theName}, true});
}

// A database made before the schema had the function, or had it in an earlier
// form, does both in two calls.
std::optional<std::vector<DBRow>> RowsUnderNameLock(DatabaseConnection& prmConnection, const DBNameLockedRead& prmRead)
{
    const ODBCNameLockForms theForms = ODBCNameLocks(prmConnection.GetVendor());
    if (theForms.itsRowsUnderLockP == nullptr)
        return std::nullopt;
    std::optional<bool>& theHasFunction = ODBCHandlesOf(prmConnection).itsHasRowsUnderNameLock;
    if (!theHasFunction)
        theHasFunction = ODBCQueryRow(prmConnection, DBQuery{theForms.itsHasRowsUnderLockP, {}}).has_value();
    if (!*theHasFunction)
        return std::nullopt;
    // One round trip for the lock and the read.
    const bool theWholeScope = LocksWholeScope(prmConnection, theForms, prmRead.itsScope);
    std::vector<DBRow> theRows = AsLockRefusal([&] {
        return ODBCQueryRows(prmConnection, DBQuery{theForms.itsRowsUnderLockP,
                                                    {prmRead.itsScope, prmRead.itsName, theWholeScope ? 1 : 0,
                                                     prmRead.itsTable, prmRead.itsIDColumn, prmRead.itsTextColumn},
                                                    true, false, true});
    });
    if (!theWholeScope)
        CountNameLock(prmConnection, prmRead.itsScope);
    return theRows;
}

bool Unnamed(DatabaseConnection&) { return true; }

} // namespace

const DBConnectionOperations theODBCConnectionOperations = {
    .Unnamed = Unnamed,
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
    .QueryRow = ODBCQueryRow,
    .Execute = ODBCExecute,
    .SelectForUpdate = SelectForUpdate,
    .CurrentTimeExpression = CurrentTimeExpression,
    .ReserveQuery = ReserveQuery,
    .KeyColumnQuery = KeyColumnQuery,
    .LockName = LockName,
    .ReleaseNames = ReleaseNames,
    .RowsUnderNameLock = RowsUnderNameLock,
    .DisableAllConstraints = ODBCDisableAllConstraints,
    .EnableAllConstraints = ODBCEnableAllConstraints,
    .DisableTableConstraints = ODBCDisableTableConstraints,
    .EnableTableConstraints = ODBCEnableTableConstraints,
    .DisableTableConstraintsRetry = ODBCDisableTableConstraintsRetry,
    .LockTable = ODBCLockTable,
    .EmptyTable = ODBCEmptyTable,
    .DropIndex = ODBCDropIndex,
    .RecreateIndex = ODBCRecreateIndex,
    .ColumnExists = ODBCColumnExists,
    .UpgradeDialect = UpgradeDialect,
};
