/*
 * Turns failures into Oracle error numbers with their texts. FromSQLite first looks for an Oracle
 * number in the message itself, then maps SQLite's result code, and for a general error decides by
 * words in the message. Mapped codes go through Of, which joins the table's text with SQLite's
 * message as detail. The words searched for are those of SQLite's English messages, so they have
 * to stay in step with that library.
 */
#include "StandInError.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct OracleText {
    int itsCode;
    const char* itsTextP;
};

// Searched from the top by code, so the order is free. A code without an entry is still reported,
// but with the "not found" text of TextOf.
constexpr OracleText theTexts[] = {
    {1, "unique constraint violated"},
    {54, "resource busy and acquire with NOWAIT specified"},
    {60, "deadlock detected while waiting for resource"},
    {600, "internal error code"},
    {900, "invalid SQL statement"},
    {904, "invalid identifier"},
    {932, "inconsistent datatypes"},
    {942, "table or view does not exist"},
    {955, "name is already used by an existing object"},
    {1001, "invalid cursor"},
    {1002, "fetch out of sequence"},
    {1003, "no statement parsed"},
    {1007, "variable not in select list"},
    {1008, "not all variables bound"},
    {1012, "not logged on"},
    {1034, "ORACLE not available"},
    {1400, "cannot insert NULL"},
    {1403, "no data found"},
    {1405, "fetched column value is NULL"},
    {1406, "fetched column value was truncated"},
    {1418, "specified index does not exist"},
    {1461, "can bind a LONG value only for insert into a LONG column"},
    {1722, "invalid number"},
    {1858, "a non-numeric character was found where a numeric was expected"},
    {1841, "(full) year must be between -4713 and +9999, and not be 0"},
    {1861, "literal does not match format string"},
    {2290, "check constraint violated"},
    {2291, "integrity constraint violated - parent key not found"},
    {2292, "integrity constraint violated - child record found"},
    {2298, "cannot validate - parent keys not found"},
    {2430, "cannot enable constraint - no such constraint"},
    {2431, "cannot disable constraint - no such constraint"},
    {3129, "the next piece to be sent is required"},
    {3130, "the buffer for the next piece to be fetched is required"},
    {12154, "TNS:could not resolve the connect identifier specified"},
    {30006, "resource busy; acquire with WAIT timeout expired"},
};

// The code of a message that names its Oracle error ("ORA-01861: ..."), as the
// stand-in's own SQL functions write them; 0 for any other.
int CodeInMessage(const char* prmMessageP)
{
    // atoi passes over leading zeros and stops at the colon, so "ORA-01861: ..." gives 1861. A
    // prefix without digits gives 0 and counts as no code.
    return std::strncmp(prmMessageP, "ORA-", 4) == 0 ? std::atoi(prmMessageP + 4) : 0;
}

bool Mentions(const char* prmMessageP, const char* prmWordsP) { return std::strstr(prmMessageP, prmWordsP) != nullptr; }

// Needs the extended result code, which the session switches on at logon. The plain
// SQLITE_CONSTRAINT would fall to the default whatever was violated.
int ConstraintCode(int prmExtendedResult, StandInWork prmWork)
{
    switch (prmExtendedResult) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return 1;
    case SQLITE_CONSTRAINT_NOTNULL:
        return 1400;
    case SQLITE_CONSTRAINT_CHECK:
        return 2290;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        // SQLite has one code for both sides of a foreign key. A failed delete is taken as a
        // parent that still has children, other work as a child without its parent.
        return prmWork == StandInWork::Delete ? 2292 : 2291;
    default:
        return 2290;
    }
}

// Errors of the SQL text itself, told by SQLite's message.
int StatementCode(const char* prmMessageP)
{
    if (Mentions(prmMessageP, "no such table") || Mentions(prmMessageP, "no such view"))
        return 942;
    if (Mentions(prmMessageP, "no such column"))
        return 904;
    if (Mentions(prmMessageP, "no such index"))
        return 1418;
    if (Mentions(prmMessageP, "already exists"))
        return 955;
    if (Mentions(prmMessageP, "datatype mismatch"))
        return 932;
    // What no phrase above matches, syntax errors among it, counts as an invalid statement.
    return 900;
}

} // namespace

StandInError StandInError::FromSQLite(sqlite3* prmDatabaseP, int prmResult, StandInWork prmWork)
{
    // The message belongs to the connection's latest call, so errors must be built before another
    // SQLite call is made on it. Without a connection there is only the general text of the result
    // code.
    const char* theMessageP = prmDatabaseP != nullptr ? sqlite3_errmsg(prmDatabaseP) : sqlite3_errstr(prmResult);
    const int theCodeInMessage = CodeInMessage(theMessageP);
    if (theCodeInMessage != 0) {
        const char* theTextP = std::strchr(theMessageP, ':');
        // Steps over the colon and the blank after it, as itsText is kept without the "ORA-nnnnn:
        // " prefix.
        return {theCodeInMessage, theTextP != nullptr ? theTextP + 2 : theMessageP};
    }
    const std::string theDetail = std::string(" (") + theMessageP + ")";
    // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, gives 19, which is
    // SQLITE_CONSTRAINT. ConstraintCode still gets the whole value.
    switch (prmResult & 0xff) {
    case SQLITE_CONSTRAINT:
        return Of(ConstraintCode(prmResult, prmWork), theDetail);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Of(prmWork == StandInWork::LockNoWait ? 54 : 30006, theDetail);
    case SQLITE_MISMATCH:
        return Of(932, theDetail);
    case SQLITE_ERROR:
        return Of(StatementCode(theMessageP), theDetail);
    default:
        return Of(600, theDetail);
    }
}

StandInError StandInError::Of(int prmCode, const std::string& prmDetail) { return {prmCode, TextOf(prmCode) + prmDetail}; }

std::string StandInError::TextOf(int prmCode)
{
    for (const OracleText& theText : theTexts) {
        if (theText.itsCode == prmCode)
            return theText.itsTextP;
    }
    return "Message " + std::to_string(prmCode) + " not found";
}
