/*
 * Manages the life of database connections: picks the back end by database kind, forwards the
 * database calls to its operations table and keeps a process-wide list of open logins. Connect
 * prepares the client and the handles and lets the back end log on; RegisterLogin then adds the
 * list entry. A connection can have a child, a second session that connections of the same user
 * and data source share and that reserves IDs in transactions of its own. The destructor removes
 * the entry, passes on the default and unloads the client once the list is empty.
 */
#include "DatabaseConnection.h"

#include "DBBackEnd.h"
#include "DBConnectionOperations.h"
#include "DBLoginArguments.h"
#include "MCOREdebug.h"
#include "SQLException.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

// One connected, non-child connection in the list of open connections.
struct DBLoginRecord {
    MCString itsUser;
    MCString itsPassword;
    MCString itsDataSource;
    // Shared with the connection itself and with other records of the same login; the child closes
    // when the last of these references goes. Null for a connection without a child.
    std::shared_ptr<DatabaseConnection> itsChildP;
    DatabaseConnection* itsConnectionP;

    // The password is left out: RegisterLogin shares a child on user and data source alone, while
    // NextDefault compares the password as well.
    bool IsSameLogin(const char* prmUserP, const char* prmDataSourceP) const
    {
        return itsUser == prmUserP && itsDataSource == prmDataSourceP;
    }
};

// Not owned. The constructor sets it and the destructor moves it on, so it does not outlive the
// connection it points to.
DatabaseConnection* theDefaultConnectionP = nullptr;
DatabaseConnection::CloseHook theCloseHookP = nullptr;

std::vector<DBLoginRecord>& OpenConnections()
{
    // Built at the first call, so a connection made during static initialization already finds a
    // usable list.
    static std::vector<DBLoginRecord> theOpenConnections;
    return theOpenConnections;
}

bool IsEmpty(const char* prmTextP) { return prmTextP == nullptr || *prmTextP == '\0'; }

// Removes the record of a closing connection and hands it back.
std::optional<DBLoginRecord> RemoveRecordOf(const DatabaseConnection* prmConnectionP)
{
    auto& theList = OpenConnections();
    const auto theRecordP = std::find_if(theList.begin(), theList.end(), [&](const DBLoginRecord& prmRecord) {
        return prmRecord.itsConnectionP == prmConnectionP;
    });
    // Children and connections that never completed a logon have no record.
    if (theRecordP == theList.end())
        return std::nullopt;
    // Moved out before the erase, so the record's reference to the child survives until the
    // destructor drops it.
    std::optional<DBLoginRecord> theRecord = std::move(*theRecordP);
    theList.erase(theRecordP);
    return theRecord;
}

// The default after the default closed: a connection of the same login, else the
// first one open, else none.
DatabaseConnection* NextDefault(const std::optional<DBLoginRecord>& prmClosed)
{
    // The closing connection has already left the list, so it cannot be chosen again.
    const auto& theList = OpenConnections();
    if (theList.empty())
        return nullptr;
    if (prmClosed) {
        for (const DBLoginRecord& theRecord : theList) {
            if (theRecord.IsSameLogin(prmClosed->itsUser, prmClosed->itsDataSource)
                && theRecord.itsPassword == prmClosed->itsPassword)
                return theRecord.itsConnectionP;
        }
    }
    return theList.front().itsConnectionP;
}

void CheckLoginValue(const char* prmValueP, const char* prmMessageP)
{
    if (IsEmpty(prmValueP))
        throw SQLException(prmMessageP, 0, MCString());
}

} // namespace

// The child is created here but not connected; RegisterLogin connects it or replaces it with a
// shared one. The default changes at construction, before any logon, and the latest connection
// that asks for it wins.
DatabaseConnection::DatabaseConnection(bool prmMakeDefault, int prmDBMSIndex, bool prmNoChild)
    : itsDBMSIndex(prmDBMSIndex), itsBackEndP(&DBBackEndOfKind(prmDBMSIndex)), itsNoChild(prmNoChild)
{
    MCTRACE("DatabaseConnection::DatabaseConnection");
    MCASSERT(prmDBMSIndex == SQLDBMS_ORACLE || prmDBMSIndex == SQLDBMS_ODBC);
    if (!itsNoChild)
        itsChildP = std::shared_ptr<DatabaseConnection>(new DatabaseConnection(ChildTag{}, prmDBMSIndex));
    if (prmMakeDefault)
        theDefaultConnectionP = this;
}

DatabaseConnection::CloseHook DatabaseConnection::SetCloseHook(CloseHook prmHookP)
{
    return std::exchange(theCloseHookP, prmHookP);
}

// The child's own constructor creates no further child, which ends the recursion.
DatabaseConnection::DatabaseConnection(ChildTag, int prmDBMSIndex)
    : itsDBMSIndex(prmDBMSIndex), itsBackEndP(&DBBackEndOfKind(prmDBMSIndex)), itsNoChild(true), itsIsChild(true)
{
}

// The order matters: the hook runs while the connection is still listed and has its handles, then
// the child closes, then the default moves on, and the handles and the client go last.
DatabaseConnection::~DatabaseConnection()
{
    MCTRACE("DatabaseConnection::~DatabaseConnection");
    if (theCloseHookP != nullptr && !itsIsChild)
        theCloseHookP(this);
    std::optional<DBLoginRecord> theRecord = RemoveRecordOf(this);
    // The record and the connection each hold a reference to the child, and both must go before it
    // can close. If they were the last two, the child's destructor runs inside this one, ahead of
    // the release of the parent's handles.
    if (theRecord)
        theRecord->itsChildP.reset();
    // The last connection of a login takes the shared child with it.
    itsChildP.reset();
    if (theDefaultConnectionP == this)
        theDefaultConnectionP = NextDefault(theRecord);
    // A destructor must not let an exception out, since that would end the process; a failed
    // release is logged instead.
    try {
        Operations().FreeHandles(*this);
    } catch (const SQLException& prmError) {
        MCLogError(__FILE__, __LINE__, prmError.what(), false);
    }
    // A child does not unload the client, because its parent still has handles to free after the
    // child has gone.
    if (!itsIsChild && OpenConnections().empty()) {
        itsConnected = false;
        Operations().UnloadClient(*this);
    }
}

const DBConnectionOperations& DatabaseConnection::Operations() const { return *itsBackEndP->itsConnectionP; }

// Before the connect: the back end goes with the kind.
void DatabaseConnection::SetKind(int prmDBMSIndex)
{
    itsDBMSIndex = prmDBMSIndex;
    itsBackEndP = &DBBackEndOfKind(prmDBMSIndex);
}

// The child follows, so that parent and child log on through the same back end.
void DatabaseConnection::SetDBMSIndex(int prmDBMSIndex)
{
    SetKind(prmDBMSIndex);
    if (itsChildP)
        itsChildP->SetKind(prmDBMSIndex);
}

// The client must be loaded before handles can be allocated, and both come before the logon. User,
// password and data source must not be null or empty; the database may be null. The list entry is
// made by the back end's call of RegisterLogin after its logon.
void DatabaseConnection::Connect(const char* prmUserP, const char* prmPasswordP, const char* prmDataSourceP,
                                 const char* prmDatabaseP)
{
    MCTRACE("DatabaseConnection::Connect");
    Operations().LoadClient(*this);
    Operations().AllocateHandles(*this);
    CheckLoginValue(prmUserP, "Invalid USERNAME: length must be greater than 0");
    CheckLoginValue(prmPasswordP, "Invalid PASSWORD: length must be greater than 0");
    CheckLoginValue(prmDataSourceP, "Invalid DATASOURCE: length must be greater than 0");
    Operations().ConnectDBMS(*this, prmUserP, prmPasswordP, prmDataSourceP, prmDatabaseP);
}

void DatabaseConnection::ConnectFromArgs(int prmArgc, const char* const* prmArgvP)
{
    MCTRACE("DatabaseConnection::ConnectFromArgs");
    const DBLoginArguments theArguments = DBLoginArguments::Parse(prmArgc, prmArgvP);
    SetDBMSIndex(theArguments.SelectDBMSIndex(itsDBMSIndex));
    // A missing database is passed on as null, not as an empty string.
    const char* theDatabaseP = theArguments.itsDatabase.Len() == 0 ? nullptr : theArguments.itsDatabase.CStr();
    Connect(theArguments.itsUser, theArguments.itsPassword, theArguments.itsDataSource, theDatabaseP);
}

void DatabaseConnection::RegisterLogin(const char* prmUserP, const char* prmPasswordP, const char* prmDataSourceP,
                                       const char* prmDatabaseP)
{
    MCTRACE("DatabaseConnection::RegisterLogin");
    // A child stays out of the list, so it is neither counted as open nor chosen as the default.
    if (itsIsChild)
        return;
    if (itsVendor == SQLVENDOR_SQLITE || itsOneWriter) {
        // One writer at a time: a child would wait on its own parent's transaction.
        itsNoChild = true;
        itsChildP.reset();
    }
    auto& theList = OpenConnections();
    if (!itsNoChild) {
        const auto theSharedP = std::find_if(theList.begin(), theList.end(), [&](const DBLoginRecord& prmRecord) {
            return prmRecord.IsSameLogin(prmUserP, prmDataSourceP);
        });
        if (theSharedP != theList.end()) {
            // Drops the unconnected child from the constructor. Of two connections to the same
            // user and data source, the first connects its child and the second takes that one, so
            // three sessions serve both instead of four.
            itsChildP = theSharedP->itsChildP;
        } else {
            itsChildP->SetKind(itsDBMSIndex);
            // The child's Connect comes back into RegisterLogin and returns at the top, so the
            // list does not change during this call.
            itsChildP->Connect(prmUserP, prmPasswordP, prmDataSourceP, prmDatabaseP);
            // Where one statement makes the whole reservation, the child commits
            // it by itself: one round trip per block instead of two.
            if (itsChildP->Operations().ReserveQuery(*itsChildP).Len() > 0)
                itsChildP->SetAutoCommit(true);
        }
    }
    // Added last: if the child's logon throws, no record is left behind for this connection.
    theList.push_back(DBLoginRecord{prmUserP, prmPasswordP, prmDataSourceP, itsChildP, this});
}

bool DatabaseConnection::Commit() { return Operations().Commit(*this); }

bool DatabaseConnection::Rollback() { return Operations().Rollback(*this); }

MCString DatabaseConnection::GetDummyTableName() const { return Operations().GetDummyTableName(*this); }

bool DatabaseConnection::GeneratesKeys() const { return Operations().GeneratesKeys(*this); }

void DatabaseConnection::SetAutoCommit(bool prmOn) { Operations().SetAutoCommit(*this, prmOn); }

bool DatabaseConnection::CommitClosesCursors() { return Operations().CommitClosesCursors(*this); }

// Answers whether auto-commit was switched on; where a commit leaves cursors open, the mode stays
// as it was.
bool DatabaseConnection::AutoCommitIfCursorsClose()
{
    if (!CommitClosesCursors())
        return false;
    SetAutoCommit(true);
    return true;
}

MCString DatabaseConnection::GetColumnName(const MCString& prmTable, int prmPosition)
{
    return Operations().GetColumnName(*this, prmTable, prmPosition);
}

bool DatabaseConnection::SetIsolationLevel(int prmLevel) { return Operations().SetIsolationLevel(*this, prmLevel); }

int DatabaseConnection::GetIsolationLevel() { return Operations().GetIsolationLevel(*this); }

DatabaseConnection* DatabaseConnection::GetDefault() { return theDefaultConnectionP; }

std::size_t DatabaseConnection::GetOpenConnectionCount() { return OpenConnections().size(); }

// Null for an index past the end. Closing a connection moves the later ones down by one, so an
// index holds only until the next close.
DatabaseConnection* DatabaseConnection::GetOpenConnection(std::size_t prmIndex)
{
    const auto& theList = OpenConnections();
    return prmIndex < theList.size() ? theList[prmIndex].itsConnectionP : nullptr;
}

// The child commits a reservation by itself, so the caller's transaction does not keep the
// M_SEQUENCE row locked. Without a child, the reservation becomes part of the caller's own
// transaction.
DatabaseConnection* DatabaseConnection::GetSequenceConnection()
{
    return itsChildP ? itsChildP.get() : this;
}

void DatabaseConnection::LockName(const MCString& prmScope, const MCString& prmName)
{
    // Only a lock that was really taken is noted for ReleaseNames. If the back end throws, nothing
    // is added here.
    if (Operations().LockName(*this, prmScope, prmName))
        itsLockedNames.emplace_back(prmScope, prmName);
}

std::optional<std::vector<DBTextRow>> DatabaseConnection::RowsUnderNameLock(const MCString& prmScope,
                                                                            const MCString& prmName,
                                                                            const MCString& prmTable,
                                                                            const MCString& prmIDColumn,
                                                                            const MCString& prmTextColumn)
{
    // Noted first: a read that fails after the lock was granted still leaves
    // the lock to ReleaseNames.
    itsLockedNames.emplace_back(prmScope, prmName);
    const std::optional<std::vector<DBRow>> theRows =
        Operations().RowsUnderNameLock(*this, DBNameLockedRead{prmScope, prmName, prmTable, prmIDColumn, prmTextColumn});
    if (!theRows) {
        // Without a value the back end has locked nothing, so the name noted above is taken back.
        itsLockedNames.pop_back();
        return std::nullopt;
    }
    std::vector<DBTextRow> theTextRows;
    for (const DBRow& theRow : *theRows) {
        DBTextRow& theTextRow = theTextRows.emplace_back();
        // A NULL or missing column leaves the field of the text row at its default, so a NULL ID
        // does not turn into 0.
        if (theRow.size() > 0 && theRow[0])
            theTextRow.itsID = SQLNullableLong(std::atoi(theRow[0]->CStr()));
        if (theRow.size() > 1 && theRow[1])
            theTextRow.itsText = theRow[1]->CStr();
    }
    return theTextRows;
}

// The work is already committed or rolled back: a failure to let go of the
// names is logged; the locks go with the session at the latest.
void DatabaseConnection::ReleaseNames()
{
    // Without noted names there is no database call and, above all, no commit.
    if (itsLockedNames.empty())
        return;
    const std::vector<std::pair<MCString, MCString>> theNames = std::move(itsLockedNames);
    // The list is emptied before the call, so names whose release fails are not tried again by the
    // next ReleaseNames.
    itsLockedNames.clear();
    try {
        Operations().ReleaseNames(*this, theNames);
        // Commits whatever is open on the connection, not just the release, so call this only
        // after the work itself has ended.
        Commit();
    } catch (const SQLException& prmError) {
        MCLogError(__FILE__, __LINE__, (MCString("The locks on codes could not be released: ") + prmError.GetText()).CStr(), false);
    }
}
