/*
 * Turns command-line arguments of the form key:value into login values and derives the database
 * kind from the type named there.
 */
#include "DBLoginArguments.h"

#include "MCOREdebug.h"
#include "SQLTypes.h"

#include <cstring>
#include <strings.h>

namespace {

struct DBLoginKey {
    const char* itsKeyP;
    MCString DBLoginArguments::*itsValueP;
};

// Each key ends in its colon, so "db:" does not match an argument that starts with "dbtype:".
constexpr DBLoginKey theLoginKeys[] = {
    {"user:", &DBLoginArguments::itsUser},     {"psw:", &DBLoginArguments::itsPassword},
    {"dsn:", &DBLoginArguments::itsDataSource}, {"db:", &DBLoginArguments::itsDatabase},
    {"dbtype:", &DBLoginArguments::itsDBMSType},
};

// The key of an argument counts only at its start, after an optional switch, so
// a value that holds "user:" cannot overwrite another value.
void TakeArgument(DBLoginArguments& prmArguments, const char* prmArgumentP)
{
    if (*prmArgumentP == '/' || *prmArgumentP == '-')
        ++prmArgumentP;
    for (const DBLoginKey& theKey : theLoginKeys) {
        const std::size_t theKeyLength = std::strlen(theKey.itsKeyP);
        // The key matches in any case and the rest is the value: "/User:Ann" sets the user to
        // "Ann". A repeated key overwrites the earlier value.
        if (strncasecmp(prmArgumentP, theKey.itsKeyP, theKeyLength) == 0) {
            prmArguments.*theKey.itsValueP = prmArgumentP + theKeyLength;
            return;
        }
    }
}

} // namespace

DBLoginArguments DBLoginArguments::Parse(int prmArgc, const char* const* prmArgvP)
{
    MCTRACE("DBLoginArguments::Parse");
    DBLoginArguments theArguments;
    for (int i = 1; i < prmArgc; ++i) {
        if (prmArgvP[i] != nullptr)
            TakeArgument(theArguments, prmArgvP[i]);
    }
    theArguments.itsUser.ToLower();
    theArguments.itsDataSource.ToLower();
    theArguments.itsDBMSType.ToUpper();
    // Runs after the lower-casing, so "user:SCOTT" without a password gives "scott" for both. A
    // password that was given keeps its case.
    if (theArguments.itsPassword.Len() == 0)
        theArguments.itsPassword = theArguments.itsUser;
    return theArguments;
}

int DBLoginArguments::SelectDBMSIndex(int prmCurrent) const
{
    if (itsDBMSType.Len() == 0 || itsDBMSType.Find("ORACLE") != MCNPOS)
        return SQLDBMS_ORACLE;
    for (const char* theOdbcTypeP : {"SQLSERVER", "INFORMIX", "ODBC", "POSTGRESQL", "SQLITE"}) {
        if (itsDBMSType == theOdbcTypeP)
            return SQLDBMS_ODBC;
    }
    // An unlisted type keeps the caller's kind. The comparisons are case-sensitive and rely on the
    // upper-casing in Parse.
    return prmCurrent;
}
