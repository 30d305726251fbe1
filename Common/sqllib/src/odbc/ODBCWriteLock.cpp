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

} // namespace

void ODBCBeforeStatement(DatabaseConnection& prmConnection, const MCString& prmText, bool prmLocksRows)
{
    ODBCHandleBlock& theHandles = ODBCHandlesOf(prmConnection);
    if (prmConnection.GetVendor() != SQLVENDOR_SQLITE || prmConnection.IsAutoCommit() || theHandles.itsWriting)
        return;
    if (prmLocksRows) {
        ODBCTakeWriteLock(prmConnection);
        return;
    }
    if (IsSelect(prmText))
        return;
    // Nothing was written yet: the commit only lets go of the snapshot.
    SQLEndTran(SQL_HANDLE_DBC, theHandles.itsConnection, SQL_COMMIT);
    // Set before the write runs: rows it wrote before failing stay in the transaction.
    theHandles.itsWriting = true;
}

void ODBCTakeWriteLock(DatabaseConnection& prmConnection)
{
    if (prmConnection.GetVendor() == SQLVENDOR_SQLITE && !prmConnection.IsAutoCommit()
        && !ODBCHandlesOf(prmConnection).itsWriting)
        ODBCExecute(prmConnection, theWriteLock);
}

void ODBCTransactionEnded(DatabaseConnection& prmConnection) { ODBCHandlesOf(prmConnection).itsWriting = false; }
