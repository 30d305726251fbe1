// The interface between DatabaseConnection and its back ends: one table of
// operations per database kind, and the state the back ends keep and set.
#ifndef DBCONNECTIONOPERATIONS_H
#define DBCONNECTIONOPERATIONS_H

#include "DBBackEnd.h"
#include "DBUpgradeDialect.h"
#include "DatabaseConnection.h"
#include "MCOREstring.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// The back end's handles of one connection.
class DBHandleBlock {
public:
    virtual ~DBHandleBlock() = default;
};

// A statement of the library's own, with its values bound as parameters.
struct DBQuery {
    MCString itsText;
    std::vector<std::variant<std::int32_t, MCString>> itsParameters;
    // Prepared once per connection and kept, for the statements run often.
    bool itsKept = false;
    // A select that reads rows to change them.
    bool itsLocksRows = false;
    // Its result read whole at the execution (a static cursor): psqlODBC then
    // sends the query in one message with the savepoint it puts before each
    // statement, where it would send the savepoint in a round trip of its own.
    bool itsReadWhole = false;
};

// The first row of a query, each column as text; nullopt for NULL.
using DBRow = std::vector<std::optional<MCString>>;

// A read of the rows whose text column holds a name, under the lock on
// (scope, name); the columns are named without their table.
struct DBNameLockedRead {
    MCString itsScope;
    MCString itsName;
    MCString itsTable;
    MCString itsIDColumn;
    MCString itsTextColumn;
};

struct DBConnectionOperations {
    // Operation 0 of the connection: unnamed, nothing calls it; it answers true.
    bool (*Unnamed)(DatabaseConnection& prmConnection);
    bool (*Commit)(DatabaseConnection& prmConnection);
    bool (*Rollback)(DatabaseConnection& prmConnection);
    MCString (*GetDummyTableName)(const DatabaseConnection& prmConnection);
    bool (*GeneratesKeys)(const DatabaseConnection& prmConnection);
    void (*ConnectDBMS)(DatabaseConnection& prmConnection, const char* prmUserP, const char* prmPasswordP,
                        const char* prmDataSourceP, const char* prmDatabaseP);
    void (*SetAutoCommit)(DatabaseConnection& prmConnection, bool prmOn);
    bool (*CommitClosesCursors)(DatabaseConnection& prmConnection);
    void (*AllocateHandles)(DatabaseConnection& prmConnection);
    void (*FreeHandles)(DatabaseConnection& prmConnection);
    MCString (*GetColumnName)(DatabaseConnection& prmConnection, const MCString& prmTable, int prmPosition);
    bool (*LoadClient)(DatabaseConnection& prmConnection);
    bool (*UnloadClient)(DatabaseConnection& prmConnection);
    bool (*SetIsolationLevel)(DatabaseConnection& prmConnection, int prmLevel);
    int (*GetIsolationLevel)(DatabaseConnection& prmConnection);

    // The library's own statements (IDs, database time).
    std::optional<DBRow> (*QueryRow)(DatabaseConnection& prmConnection, const DBQuery& prmQuery);
    std::int64_t (*Execute)(DatabaseConnection& prmConnection, const DBQuery& prmQuery);
    // The vendor's forms inside those statements.
    MCString (*SelectForUpdate)(const DatabaseConnection& prmConnection, const char* prmColumnsP, const char* prmTableP,
                                const char* prmWhereP);
    MCString (*CurrentTimeExpression)(const DatabaseConnection& prmConnection);
    // The reservation of a block in one statement, where the database offers
    // one: parameters the count and the table name, the result the new CURVAL;
    // "" where it does not.
    MCString (*ReserveQuery)(const DatabaseConnection& prmConnection);
    // A query of the table's primary-key column with the table name as its parameter.
    MCString (*KeyColumnQuery)(const DatabaseConnection& prmConnection);
    // Takes a lock of the session on the name within its scope, waiting up to
    // the lock time-out; false where one writer at a time orders the sessions
    // and no lock was taken.
    bool (*LockName)(DatabaseConnection& prmConnection, const MCString& prmScope, const MCString& prmName);
    // Lets go of the session's locks on those names (scope and name).
    void (*ReleaseNames)(DatabaseConnection& prmConnection, const std::vector<std::pair<MCString, MCString>>& prmNames);
    // The lock of LockName and the rows of the read (ID, text) in one call to
    // the database; nullopt, and nothing locked, where it offers no such call.
    std::optional<std::vector<DBRow>> (*RowsUnderNameLock)(DatabaseConnection& prmConnection,
                                                           const DBNameLockedRead& prmRead);

    // Maintenance of the schema (the SQLStatement operations of the same names),
    // each through statements of its own on the connection.
    bool (*DisableAllConstraints)(DatabaseConnection& prmConnection);
    bool (*EnableAllConstraints)(DatabaseConnection& prmConnection);
    bool (*DisableTableConstraints)(DatabaseConnection& prmConnection, const MCString& prmTable);
    bool (*EnableTableConstraints)(DatabaseConnection& prmConnection, const MCString& prmTable);
    bool (*DisableTableConstraintsRetry)(DatabaseConnection& prmConnection, const MCString& prmTable,
                                         int prmAttempts);
    bool (*LockTable)(DatabaseConnection& prmConnection, const MCString& prmTable);
    bool (*EmptyTable)(DatabaseConnection& prmConnection, const MCString& prmTable);
    MCString (*DropIndex)(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString& prmTable);
    void (*RecreateIndex)(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString& prmText);
    // Catalog: whether the table has the column (names in any case).
    bool (*ColumnExists)(DatabaseConnection& prmConnection, const MCString& prmTable, const MCString& prmColumn);
    // The forms of the one-shot upgrade steps.
    const DBUpgradeDialect& (*UpgradeDialect)(const DatabaseConnection& prmConnection);
};

extern const DBConnectionOperations theOracleConnectionOperations;
extern const DBConnectionOperations theODBCConnectionOperations;

// What the back ends read and set on a connection.
class DBBackEndAccess {
public:
    static const DBConnectionOperations& Operations(const DatabaseConnection& prmConnection)
    {
        return prmConnection.Operations();
    }
    static const DBBackEnd& BackEnd(const DatabaseConnection& prmConnection) { return *prmConnection.itsBackEndP; }
    static DBHandleBlock* Handles(DatabaseConnection& prmConnection) { return prmConnection.itsHandlesP.get(); }
    static void SetHandles(DatabaseConnection& prmConnection, std::unique_ptr<DBHandleBlock> prmHandlesP)
    {
        prmConnection.itsHandlesP = std::move(prmHandlesP);
    }
    static void SetVendor(DatabaseConnection& prmConnection, int prmVendor) { prmConnection.itsVendor = prmVendor; }
    static void SetConnected(DatabaseConnection& prmConnection, bool prmConnected)
    {
        prmConnection.itsConnected = prmConnected;
    }
    static void SetAutoCommitFlag(DatabaseConnection& prmConnection, bool prmOn) { prmConnection.itsAutoCommit = prmOn; }
    static void SetOneWriter(DatabaseConnection& prmConnection, bool prmOneWriter)
    {
        prmConnection.itsOneWriter = prmOneWriter;
    }
    static void SetLoginUserName(DatabaseConnection& prmConnection, const char* prmUserP)
    {
        prmConnection.itsLoginUserName = prmUserP;
    }
    // A name whose lock was refused after the back end got a part of it (the
    // lock of the name's scope): that part is let go of with the names.
    static void NoteRefusedName(DatabaseConnection& prmConnection, const MCString& prmScope, const MCString& prmName)
    {
        prmConnection.itsLockedNames.emplace_back(prmScope, prmName);
    }
    // The steps common to both back ends after their logon: login record, child,
    // list of open connections.
    static void RegisterLogin(DatabaseConnection& prmConnection, const char* prmUserP, const char* prmPasswordP,
                              const char* prmDataSourceP, const char* prmDatabaseP)
    {
        prmConnection.RegisterLogin(prmUserP, prmPasswordP, prmDataSourceP, prmDatabaseP);
    }
};

#endif
