#include "ODBCMaintenance.h"

#include "ODBCCatalog.h"
#include "ODBCQuery.h"
#include "SQLException.h"
#include "SQLRunText.h"
#include "SQLTextBuilders.h"
#include "SQLTextHookSuspension.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// SQL Server's "an index of that name already exists on the table".
constexpr int SQLSERVER_INDEX_EXISTS = 1913;
constexpr auto RETRY_PAUSE = std::chrono::milliseconds(5000);

// The table's catalog name as a quoted identifier; nullopt when the table does
// not exist or the catalog cannot be read.
std::optional<MCString> QuotedTable(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    try {
        const std::optional<MCString> theName = ODBCTableName(prmConnection, prmTable);
        return theName ? std::optional<MCString>(SQLQuotedIdentifier(*theName)) : std::nullopt;
    } catch (const SQLException&) {
        return std::nullopt;
    }
}

bool IsSQLite(const DatabaseConnection& prmConnection) { return prmConnection.GetVendor() == SQLVENDOR_SQLITE; }

bool IsSQLServer(const DatabaseConnection& prmConnection)
{
    return prmConnection.GetVendor() == SQLVENDOR_SQLSERVER;
}

// SQL Server: ALTER TABLE "T" NOCHECK (or CHECK) CONSTRAINT ALL.
bool SwitchConstraintChecks(DatabaseConnection& prmConnection, const MCString& prmTable, const char* prmSwitchP)
{
    const std::optional<MCString> theTable = QuotedTable(prmConnection, prmTable);
    return theTable && SQLTryText(prmConnection, "ALTER TABLE " + *theTable + " " + prmSwitchP + " CONSTRAINT ALL");
}

// PostgreSQL: the foreign keys that disabling dropped are kept in a table of
// the database, written in the transaction of the drop, so that a session of
// any process, also after a restart, can add them again.
void SaveForeignKey(DatabaseConnection& prmConnection, const MCString& prmTable, const ODBCForeignKey& prmKey)
{
    if (ODBCQueryRow(prmConnection, DBQuery{"SELECT TABLENAME FROM M_DROPPEDCONSTRAINT"
                                            " WHERE TABLENAME = ? AND CONSTRAINTNAME = ?",
                                            {prmTable, prmKey.itsName}}))
        return;
    ODBCExecute(prmConnection, DBQuery{"INSERT INTO M_DROPPEDCONSTRAINT (TABLENAME, CONSTRAINTNAME, DEFINITION)"
                                       " VALUES (?, ?, ?)",
                                       {prmTable, prmKey.itsName, prmKey.itsDefinition}});
}

std::vector<ODBCForeignKey> SavedForeignKeys(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    std::vector<ODBCForeignKey> theKeys;
    for (const DBRow& theRow : ODBCQueryRows(prmConnection, DBQuery{"SELECT CONSTRAINTNAME, DEFINITION"
                                                                    " FROM M_DROPPEDCONSTRAINT WHERE TABLENAME = ?",
                                                                    {prmTable}}))
        theKeys.push_back(ODBCForeignKey{theRow[0].value_or(MCString()), theRow[1].value_or(MCString())});
    return theKeys;
}

void ForgetForeignKey(DatabaseConnection& prmConnection, const MCString& prmTable, const ODBCForeignKey& prmKey)
{
    ODBCExecute(prmConnection,
                DBQuery{"DELETE FROM M_DROPPEDCONSTRAINT WHERE TABLENAME = ? AND CONSTRAINTNAME = ?",
                        {prmTable, prmKey.itsName}});
}

// The saved text is read from a table that others can write: it is run only
// when it is one foreign-key definition.
bool IsForeignKeyDefinition(const MCString& prmText)
{
    MCString theText = prmText;
    theText.TrimLeft(" \t\r\n");
    theText.ToLower();
    return theText.Find("foreign key (") == 0 && theText.Find(" references ") != MCNPOS && theText.Find(';') == MCNPOS;
}

bool DropForeignKeys(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    try {
        const std::optional<MCString> theTable = ODBCTableName(prmConnection, prmTable);
        if (!theTable)
            return false;
        bool theAllDropped = true;
        for (const ODBCForeignKey& theKey : ODBCForeignKeys(prmConnection, *theTable)) {
            SaveForeignKey(prmConnection, *theTable, theKey);
            const MCString theDrop = "ALTER TABLE " + SQLQuotedIdentifier(*theTable) + " DROP CONSTRAINT "
                                     + SQLQuotedIdentifier(theKey.itsName);
            theAllDropped = SQLTryText(prmConnection, theDrop) && theAllDropped;
        }
        return theAllDropped;
    } catch (const SQLException&) {
        return false;
    }
}

// A saved key that exists again (its drop was rolled back) counts as restored.
bool RestoreForeignKey(DatabaseConnection& prmConnection, const MCString& prmTable, const ODBCForeignKey& prmKey)
{
    if (ODBCConstraintExists(prmConnection, prmTable, prmKey.itsName))
        return true;
    return IsForeignKeyDefinition(prmKey.itsDefinition)
           && SQLTryText(prmConnection, "ALTER TABLE " + SQLQuotedIdentifier(prmTable) + " ADD CONSTRAINT "
                                            + SQLQuotedIdentifier(prmKey.itsName) + " " + prmKey.itsDefinition);
}

bool RestoreForeignKeys(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    try {
        const std::optional<MCString> theTable = ODBCTableName(prmConnection, prmTable);
        if (!theTable)
            return false;
        bool theAllRestored = true;
        for (const ODBCForeignKey& theKey : SavedForeignKeys(prmConnection, *theTable)) {
            if (RestoreForeignKey(prmConnection, *theTable, theKey))
                ForgetForeignKey(prmConnection, *theTable, theKey);
            else
                theAllRestored = false;
        }
        return theAllRestored;
    } catch (const SQLException&) {
        return false;
    }
}

// Every user table in turn; a failure does not stop the others. The table
// list is read first, and a failure to read it passes to the caller.
bool ForEveryTable(DatabaseConnection& prmConnection, bool (*prmOperationP)(DatabaseConnection&, const MCString&))
{
    bool theAllDone = true;
    for (const MCString& theTable : ODBCUserTables(prmConnection))
        theAllDone = prmOperationP(prmConnection, theTable) && theAllDone;
    return theAllDone;
}

bool SelectWithUpdateLock(DatabaseConnection& prmConnection, const MCString& prmQuotedTable)
{
    try {
        ODBCExecuteLocking(prmConnection, DBQuery{"select * from " + prmQuotedTable + " (updlock)", {}});
        return true;
    } catch (const SQLException&) {
        return false;
    }
}

// A statement that needs the lock and changes nothing.
MCString LockText(int prmVendor, const MCString& prmQuotedTable)
{
    if (prmVendor == SQLVENDOR_POSTGRESQL)
        return "LOCK TABLE " + prmQuotedTable + " IN EXCLUSIVE MODE NOWAIT";
    // SQLite locks the whole database for the transaction's first write.
    return "DELETE FROM " + prmQuotedTable + " WHERE 0 = 1";
}

// The first column of the query's first row; "" when there is no row or it is NULL.
MCString FirstValue(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
{
    const std::optional<DBRow> theRow = ODBCQueryRow(prmConnection, prmQuery);
    return theRow && (*theRow)[0] ? *(*theRow)[0] : MCString();
}

// SQL Server: the key columns of the index, read one position at a time.
MCString SQLServerIndexColumns(DatabaseConnection& prmConnection, const MCString& prmTable, std::int32_t prmIndexID)
{
    MCString theColumns;
    for (std::int32_t thePosition = 1;; ++thePosition) {
        const MCString theColumn = FirstValue(
            prmConnection, DBQuery{"SELECT index_col(?, ?, ?) FROM sysusers WHERE uid=0", {prmTable, prmIndexID, thePosition}});
        if (theColumn.Len() == 0)
            return theColumns;
        SQLAppendListItem(theColumns, theColumn);
    }
}

// SQL Server: an index that is neither unique (status bit 2) nor a primary
// key's (bit 2048), re-created on its file group.
MCString SQLServerDropIndex(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString& prmTable)
{
    const std::optional<DBRow> theIndex = ODBCQueryRow(
        prmConnection, DBQuery{"SELECT sysindexes.indid, groupname FROM sysindexes, sysfilegroups "
                               "WHERE sysindexes.groupid = sysfilegroups.groupid AND sysindexes.name = ? "
                               "AND sysindexes.status & 2=0 AND sysindexes.status & 2048=0",
                               {prmIndex}});
    if (!theIndex)
        return MCString();
    const auto theIndexID = static_cast<std::int32_t>(std::atoi((*theIndex)[0].value_or(MCString("0"))));
    const MCString theText = "create index " + SQLQuotedIdentifier(prmIndex) + " on " + SQLQuotedIdentifier(prmTable)
                             + "(" + SQLServerIndexColumns(prmConnection, prmTable, theIndexID) + ") on "
                             + SQLQuotedIdentifier((*theIndex)[1].value_or(MCString()));
    SQLRunText(prmConnection, "drop index " + SQLQuotedIdentifier(prmTable) + "." + SQLQuotedIdentifier(prmIndex));
    prmConnection.Commit();
    return theText;
}

// PostgreSQL and SQLite: the catalog keeps the creation text.
MCString DropSavedIndex(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString& prmTable)
{
    const std::optional<ODBCIndexDefinition> theIndex = ODBCDroppableIndex(prmConnection, prmIndex, prmTable);
    if (!theIndex)
        return MCString();
    try {
        SQLRunText(prmConnection, "DROP INDEX " + SQLQuotedIdentifier(theIndex->itsName));
        prmConnection.Commit();
    } catch (const SQLException& prmError) {
        if (!prmError.IsLockTimeout())
            throw;
    }
    return theIndex->itsCreationText;
}

// The saved text must be one statement that creates an index: whoever keeps
// the text between the drop and the re-creation cannot make it run anything else.
bool IsIndexCreation(const MCString& prmText)
{
    MCString theText = prmText;
    theText.TrimLeft(" \t\r\n");
    theText.ToLower();
    const bool theCreatesIndex = theText.Find("create index ") == 0 || theText.Find("create unique index ") == 0;
    return theCreatesIndex && theText.Find(';') == MCNPOS;
}

bool IsBlank(const MCString& prmText) { return prmText.FindFirstNotOf(" \t\r\n") == MCNPOS; }

} // namespace

bool ODBCDisableTableConstraints(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    if (IsSQLServer(prmConnection))
        return SwitchConstraintChecks(prmConnection, prmTable, "NOCHECK");
    return !IsSQLite(prmConnection) && DropForeignKeys(prmConnection, prmTable);
}

bool ODBCEnableTableConstraints(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    if (IsSQLServer(prmConnection))
        return SwitchConstraintChecks(prmConnection, prmTable, "CHECK");
    return !IsSQLite(prmConnection) && RestoreForeignKeys(prmConnection, prmTable);
}

bool ODBCDisableAllConstraints(DatabaseConnection& prmConnection)
{
    return !IsSQLite(prmConnection) && ForEveryTable(prmConnection, ODBCDisableTableConstraints);
}

bool ODBCEnableAllConstraints(DatabaseConnection& prmConnection)
{
    return !IsSQLite(prmConnection) && ForEveryTable(prmConnection, ODBCEnableTableConstraints);
}

// One attempt, whatever prmAttempts says; a failure pauses before it is reported.
bool ODBCDisableTableConstraintsRetry(DatabaseConnection& prmConnection, const MCString& prmTable, int)
{
    if (IsSQLite(prmConnection))
        return false;
    const SQLTextHookSuspension theSuspension;
    const bool theDisabled = ODBCDisableTableConstraints(prmConnection, prmTable);
    if (!theDisabled)
        std::this_thread::sleep_for(RETRY_PAUSE);
    return theDisabled;
}

bool ODBCLockTable(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    const SQLTextHookSuspension theSuspension;
    const std::optional<MCString> theTable = QuotedTable(prmConnection, prmTable);
    if (!theTable)
        return false;
    if (IsSQLServer(prmConnection))
        return SelectWithUpdateLock(prmConnection, *theTable);
    return SQLTryText(prmConnection, LockText(prmConnection.GetVendor(), *theTable));
}

bool ODBCEmptyTable(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    const std::optional<MCString> theTable = QuotedTable(prmConnection, prmTable);
    return theTable && SQLTryText(prmConnection, "DELETE FROM " + *theTable);
}

// A lock time-out ends the operation without an error, with the text as far as
// it was read.
MCString ODBCDropIndex(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString& prmTable)
{
    try {
        return IsSQLServer(prmConnection) ? SQLServerDropIndex(prmConnection, prmIndex, prmTable)
                                          : DropSavedIndex(prmConnection, prmIndex, prmTable);
    } catch (const SQLException& prmError) {
        if (!prmError.IsLockTimeout())
            throw;
        return MCString();
    }
}

void ODBCRecreateIndex(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString& prmText)
{
    if (IsBlank(prmText))
        return;
    if (!IsIndexCreation(prmText))
        throw SQLException("The saved text does not create an index; it is not run.", 0, prmText, "",
                           prmConnection.GetVendor());
    if (!IsSQLServer(prmConnection) && ODBCIndexExists(prmConnection, prmIndex))
        return;
    try {
        SQLRunText(prmConnection, prmText);
        prmConnection.Commit();
    } catch (const SQLException& prmError) {
        if (!IsSQLServer(prmConnection) || prmError.GetNativeCode() != SQLSERVER_INDEX_EXISTS)
            throw;
    }
}
