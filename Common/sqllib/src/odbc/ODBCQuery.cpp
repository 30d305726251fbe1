/*
 * Runs a query from start to finish and hands back its first row, all its rows, its row count or
 * nothing. Each function builds an ODBCQueryRun, which finds or prepares the statement, then
 * executes it and reads the outcome before the run goes out of scope and closes the result.
 */
#include "ODBCQuery.h"

#include "ODBCPreparedQuery.h"
#include "ODBCWriteLock.h"

namespace {

// A query the caller keeps is prepared once per connection; any other is
// prepared for this run alone.
class ODBCQueryRun {
public:
    ODBCQueryRun(DatabaseConnection& prmConnection, const DBQuery& prmQuery, bool prmLocking = false)
    {
        ODBCBeforeStatement(prmConnection, prmQuery.itsText, prmLocking || prmQuery.itsLocksRows);
        if (prmQuery.itsKept) {
            // The text alone is the key, so the cursor chosen at the first run serves later ones.
            // If preparing throws, the entry stays empty and the next run tries again.
            std::unique_ptr<ODBCPreparedQuery>& theKeptP = ODBCHandlesOf(prmConnection).itsKeptQueries[prmQuery.itsText.CStr()];
            if (!theKeptP)
                theKeptP = std::make_unique<ODBCPreparedQuery>(prmConnection, prmQuery, prmLocking);
            itsQueryP = theKeptP.get();
        } else {
            itsOwnP = std::make_unique<ODBCPreparedQuery>(prmConnection, prmQuery, prmLocking);
            itsQueryP = itsOwnP.get();
        }
    }
    // A kept statement holds no open result between runs.
    ~ODBCQueryRun() { itsQueryP->CloseResult(); }
    ODBCQueryRun(const ODBCQueryRun&) = delete;
    ODBCQueryRun& operator=(const ODBCQueryRun&) = delete;

    ODBCPreparedQuery& operator*() { return *itsQueryP; }
    ODBCPreparedQuery* operator->() { return itsQueryP; }

private:
    // Set only for a query that is not kept; itsQueryP points to the statement in either case.
    // Members are destroyed after the destructor's body, so CloseResult still finds it alive.
    std::unique_ptr<ODBCPreparedQuery> itsOwnP;
    ODBCPreparedQuery* itsQueryP = nullptr;
};

} // namespace

std::optional<DBRow> ODBCQueryRow(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
{
    ODBCQueryRun theRun(prmConnection, prmQuery);
    // An update that matched no row returns no rows.
    if (!theRun->Execute(prmQuery))
        return std::nullopt;
    return theRun->FetchRow();
}

std::vector<DBRow> ODBCQueryRows(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
{
    ODBCQueryRun theRun(prmConnection, prmQuery);
    std::vector<DBRow> theRows;
    if (!theRun->Execute(prmQuery))
        return theRows;
    while (std::optional<DBRow> theRow = theRun->FetchRow())
        theRows.push_back(std::move(*theRow));
    return theRows;
}

void ODBCExecuteLocking(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
{
    ODBCQueryRun theRun(prmConnection, prmQuery, true);
    theRun->Execute(prmQuery);
}

std::int64_t ODBCExecute(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
{
    ODBCQueryRun theRun(prmConnection, prmQuery);
    // The count is read while theRun still holds the statement; an execution that matched no row
    // gives 0 without asking the driver.
    return theRun->Execute(prmQuery) ? theRun->RowCount() : 0;
}
