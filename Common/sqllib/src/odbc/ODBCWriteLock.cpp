#include "ODBCWriteLock.h"

#include "DatabaseConnection.h"
#include "ODBCHandles.h"
#include "ODBCQuery.h"

#include <cctype>
#include <strings.h>

namespace {

bool IsSelect(const MCString& prmText)
{
    const char* theTextP = prmText.CStr();
    while (std::isspace(static_cast<unsigned char>(*theTextP)) || *theTextP == '(')
        ++theTextP;
    return strncasecmp(theTextP, "SELECT", 6) == 0;
}

// A write that changes nothing takes the database's write lock.
const DBQuery theWriteLock{"DELETE FROM m_dummy WHERE 0 = 1", {}, true};
const DBQuery theWorkStart{"SAVEPOINT orvane_work", {}, true};
const DBQuery theWorkUndo{"ROLLBACK TO SAVEPOINT orvane_work", {}, true};

bool IsSQLiteTransaction(DatabaseConnection& prmConnection)
{
    return prmConnection.GetVendor() == SQLVENDOR_SQLITE && !prmConnection.IsAutoCommit();
}

bool IsReadingTransaction(DatabaseConnection& prmConnection)
{
    return IsSQLiteTransaction(prmConnection) && !ODBCHandlesOf(prmConnection).itsWriting;
}

// A write takes the lock itself; a select that reads rows to change them
// takes it first with a write that changes nothing.
void StartWriting(DatabaseConnection& prmConnection, bool prmTakeLock)
{
    ODBCHandleBlock& theHandles = ODBCHandlesOf(prmConnection);
    // Nothing was written yet: the commit only lets go of the snapshot.
    SQLEndTran(SQL_HANDLE_DBC, theHandles.itsConnection, SQL_COMMIT);
    // Set first, so that the statements below pass through here as writes.
    theHandles.itsWriting = true;
    try {
        if (prmTakeLock)
            ODBCExecute(prmConnection, theWriteLock);
        ODBCExecute(prmConnection, theWorkStart);
    } catch (...) {
        theHandles.itsWriting = false;
        throw;
    }
}

} // namespace

void ODBCBeforeStatement(DatabaseConnection& prmConnection, const MCString& prmText, bool prmLocksRows)
{
    if (!IsReadingTransaction(prmConnection))
        return;
    if (prmLocksRows)
        StartWriting(prmConnection, true);
    else if (!IsSelect(prmText))
        StartWriting(prmConnection, false);
}

void ODBCTakeWriteLock(DatabaseConnection& prmConnection)
{
    if (IsReadingTransaction(prmConnection))
        StartWriting(prmConnection, true);
}

bool ODBCUndoWorkKeepingLock(DatabaseConnection& prmConnection)
{
    if (!IsSQLiteTransaction(prmConnection) || !ODBCHandlesOf(prmConnection).itsWriting)
        return false;
    ODBCExecute(prmConnection, theWorkUndo);
    return true;
}

void ODBCTransactionEnded(DatabaseConnection& prmConnection) { ODBCHandlesOf(prmConnection).itsWriting = false; }
