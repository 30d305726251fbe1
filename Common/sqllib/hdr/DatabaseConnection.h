// One session with the database. The back end (Oracle or ODBC) is chosen once
// per connection, when its database kind is set; a child connection
// reserves object IDs in M_SEQUENCE in a transaction of its own, shared by the
// connections of one login.
#ifndef DATABASECONNECTION_H
#define DATABASECONNECTION_H

#include "MCOREdatetime.h"
#include "MCOREstring.h"
#include "SQLNullableLong.h"
#include "SQLTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct DBBackEnd;
struct DBConnectionOperations;
class DBHandleBlock;

// A row that holds a text: its ID and the text as stored.
struct DBTextRow {
    SQLNullableLong itsID;
    std::string itsText;
};

class DatabaseConnection {
public:
    DatabaseConnection(bool prmMakeDefault, int prmDBMSIndex, bool prmNoChild);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    // Raises SQLException for an empty user, password or data source, and for a
    // failed logon. The database may be null: the data source's own holds.
    void Connect(const char* prmUserP, const char* prmPasswordP, const char* prmDataSourceP,
                 const char* prmDatabaseP);
    void ConnectFromArgs(int prmArgc, const char* const* prmArgvP);

    // False, without a call, in auto-commit mode.
    bool Commit();
    bool Rollback();
    MCString GetDummyTableName() const;
    bool GeneratesKeys() const;
    void SetAutoCommit(bool prmOn);
    bool CommitClosesCursors();
    // Where a commit closes the open cursors, switches auto-commit on and
    // answers true; otherwise false, and nothing changes.
    bool AutoCommitIfCursorsClose();
    // "" when the table has no column at that position or the catalog cannot be read.
    MCString GetColumnName(const MCString& prmTable, int prmPosition);
    // Levels 1 read uncommitted, 2 read committed, 3 repeatable read, 4 serializable.
    bool SetIsolationLevel(int prmLevel);
    int GetIsolationLevel();

    // Reserves prmCount consecutive IDs for the table and returns the first. Run
    // on the sequence connection. A table without an M_SEQUENCE row gets one,
    // starting above the largest ID already in the table.
    SQLNullableLong GetNextSequenceNumber(const MCString& prmTable, std::int32_t prmCount);
    // Gives back the unused end of a block [prmFirstUnused, prmBlockEnd) when no
    // one reserved since: one compare-and-set update, committed by the caller's
    // transaction. True when the IDs went back.
    bool ReleaseSequenceNumbers(const MCString& prmTable, std::int32_t prmBlockEnd, std::int32_t prmFirstUnused);
    // Where IDs are reserved: the child, or this connection when it has none
    // (SQLite, one writer at a time: the reservation joins the open transaction).
    DatabaseConnection* GetSequenceConnection();
    // Holds a lock on the name within the scope (a table's column and a code)
    // until ReleaseNames, through any roll-back: another session asking for
    // the same waits up to the lock time-out, then fails with the lock error
    // (as it does when the server breaks a deadlock between the two).
    // Where the database lets one session write at a time (SQLite), its write
    // lock is the lock on every name. On PostgreSQL a session locks up to 64
    // names of a scope each on its own, and from the 65th the whole scope, so
    // that it holds at most 65 locks of a scope however many names it locks:
    // another session then waits for any name of that scope.
    void LockName(const MCString& prmScope, const MCString& prmName);
    // The rows of the table whose text column holds the name, read under the
    // lock that LockName takes on (scope, name), lock and read in one call to
    // the database where it offers one; elsewhere nullopt, and nothing is
    // locked. The columns are named without their table.
    std::optional<std::vector<DBTextRow>> RowsUnderNameLock(const MCString& prmScope, const MCString& prmName,
                                                            const MCString& prmTable, const MCString& prmIDColumn,
                                                            const MCString& prmTextColumn);
    // Lets go of the names the session locked and ends the statement's own
    // transaction; called once the session's work is committed or rolled back.
    void ReleaseNames();
    bool HoldsNames() const { return !itsLockedNames.empty(); }

    static DatabaseConnection* GetDefault();
    // Called first when a connection is destroyed, so that the layers above
    // let go of what they keep for it (prepared statements, caches). Null
    // removes it; returns the one installed before.
    using CloseHook = void (*)(DatabaseConnection* prmConnectionP);
    static CloseHook SetCloseHook(CloseHook prmHookP);
    DatabaseConnection* GetChild() const { return itsChildP.get(); }
    const MCString& GetLoginUserName() const { return itsLoginUserName; }
    int GetVendor() const { return itsVendor; }
    int GetDBMSIndex() const { return itsDBMSIndex; }
    bool IsConnected() const { return itsConnected; }
    bool IsChild() const { return itsIsChild; }
    bool IsAutoCommit() const { return itsAutoCommit; }

    // The open, non-child connections in the order they connected.
    static std::size_t GetOpenConnectionCount();
    static DatabaseConnection* GetOpenConnection(std::size_t prmIndex);

private:
    struct ChildTag {};
    DatabaseConnection(ChildTag, int prmDBMSIndex);

    const DBConnectionOperations& Operations() const;
    void SetDBMSIndex(int prmDBMSIndex);
    void SetKind(int prmDBMSIndex);
    void RegisterLogin(const char* prmUserP, const char* prmPasswordP, const char* prmDataSourceP,
                       const char* prmDatabaseP);
    std::int32_t FirstFreeID(const MCString& prmTable);
    std::optional<std::int32_t> ReserveFromRow(const MCString& prmName, std::int32_t prmCount);
    std::int32_t ReserveInNewRow(const MCString& prmTable, const MCString& prmName, std::int32_t prmCount);

    int itsDBMSIndex;
    const DBBackEnd* itsBackEndP;
    bool itsNoChild;
    int itsVendor = SQLVENDOR_UNKNOWN;
    std::shared_ptr<DatabaseConnection> itsChildP;
    std::unique_ptr<DBHandleBlock> itsHandlesP;
    bool itsAutoCommit = false;
    bool itsConnected = false;
    bool itsIsChild = false;
    // The database lets one session write at a time (SQLite, and Oracle's
    // stand-in on it): no child, IDs are reserved in the open transaction.
    bool itsOneWriter = false;
    MCString itsLoginUserName;
    // The names locked since the last ReleaseNames, each as often as locked.
    std::vector<std::pair<MCString, MCString>> itsLockedNames;

    friend class DBBackEndAccess;
};

// The database server's current date and time, as the local wall clock counted
// as UTC; on the default connection when prmConnectionP is null.
MCDateTime GetDatabaseTime(DatabaseConnection* prmConnectionP = nullptr);

#endif
