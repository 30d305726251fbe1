/*
 * Answers questions about a data source from the driver manager's lists and odbc.ini, before any
 * connection is open. The data source's name leads to its driver's name, that to the driver's
 * library, and the two together to the tests in ODBCConnectionString. The environment handle must
 * already be allocated. The two checks return silently when the connect may go on and throw
 * SQLException when it must not.
 */
#include "ODBCDataSource.h"

#include "ODBCConnectionString.h"
#include "ODBCDiagnostics.h"
#include "SQLException.h"

#include <odbcinst.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>

MCString ODBCDriverOfDataSource(SQLHENV prmEnvironment, const char* prmDataSourceP)
{
    SQLCHAR theName[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR theDriver[256];
    SQLSMALLINT theNameLength = 0;
    SQLSMALLINT theDriverLength = 0;
    // The driver manager keeps its place in the list with the environment, so every walk begins
    // with SQL_FETCH_FIRST, even if an earlier one stopped halfway.
    for (SQLUSMALLINT theDirection = SQL_FETCH_FIRST;; theDirection = SQL_FETCH_NEXT) {
        const SQLRETURN theResult = SQLDataSources(prmEnvironment, theDirection, theName, sizeof theName,
                                                   &theNameLength, theDriver, sizeof theDriver, &theDriverLength);
        // The end of the list and a real error both land here, so a caller cannot tell an unlisted
        // data source from a failed read.
        if (!ODBCSucceeded(theResult))
            return MCString();
        if (strcasecmp(reinterpret_cast<const char*>(theName), prmDataSourceP) == 0)
            return reinterpret_cast<const char*>(theDriver);
    }
}

namespace {

// The library that odbcinst.ini gives for the driver (its Driver attribute);
// "" when the driver is not listed.
std::string LibraryOfDriver(SQLHENV prmEnvironment, const char* prmDriverP)
{
    SQLCHAR theName[256];
    SQLCHAR theAttributes[4096];
    SQLSMALLINT theNameLength = 0;
    SQLSMALLINT theAttributesLength = 0;
    for (SQLUSMALLINT theDirection = SQL_FETCH_FIRST;; theDirection = SQL_FETCH_NEXT) {
        const SQLRETURN theResult = SQLDrivers(prmEnvironment, theDirection, theName, sizeof theName, &theNameLength,
                                               theAttributes, sizeof theAttributes, &theAttributesLength);
        if (!ODBCSucceeded(theResult))
            return std::string();
        if (strcasecmp(reinterpret_cast<const char*>(theName), prmDriverP) != 0)
            continue;
        // "key=value" pairs, each ended by a zero, the list by a second zero.
        for (const char* thePairP = reinterpret_cast<const char*>(theAttributes); *thePairP != '\0';
             thePairP += std::strlen(thePairP) + 1) {
            // The 7 is the length of "Driver=". In "Description=x", zero, "Driver=/lib/a.so", the
            // first pair fails the comparison, the step of 13 + 1 bytes reaches the second, and
            // "/lib/a.so" is returned.
            if (strncasecmp(thePairP, "Driver=", 7) == 0)
                return thePairP + 7;
        }
        // The driver is listed but names no library; the empty result makes the tests fall back on
        // the driver's name.
        return std::string();
    }
}

} // namespace

void ODBCCheckDriverTakesValues(SQLHENV prmEnvironment, const char* prmDataSourceP,
                                std::initializer_list<const char*> prmValues)
{
    const bool theNeedsBraces = std::any_of(prmValues.begin(), prmValues.end(), [](const char* prmValueP) {
        // A null value counts as not given and needs no braces.
        return prmValueP != nullptr && ODBCValueNeedsBraces(prmValueP);
    });
    // Ordinary values end here, without a walk through the driver manager's lists.
    if (!theNeedsBraces)
        return;
    const MCString theDriver = ODBCDriverOfDataSource(prmEnvironment, prmDataSourceP);
    // An unlisted data source has an empty driver name, which matches no known library, so the
    // value is refused rather than risked.
    if (!ODBCDriverReadsBraces(theDriver.CStr(), LibraryOfDriver(prmEnvironment, theDriver.CStr()).c_str()))
        throw SQLException("The driver of this data source cannot take a login value that holds ';', '{' or '}' "
                           "or starts or ends with a blank.",
                           0, MCString());
}

bool ODBCDataSourceIsSQLite(SQLHENV prmEnvironment, const char* prmDataSourceP)
{
    const MCString theDriver = ODBCDriverOfDataSource(prmEnvironment, prmDataSourceP);
    // When the data source gives the library's path as its driver, LibraryOfDriver finds no driver
    // of that name and returns "", and the path itself is tested.
    return ODBCDriverIsSQLite(theDriver.CStr(), LibraryOfDriver(prmEnvironment, theDriver.CStr()).c_str());
}

namespace {

// The data source's Database value, read from odbc.ini as the driver reads it.
std::string DatabaseOfDataSource(const char* prmDataSourceP)
{
    std::array<char, 4096> theValue{};
    SQLGetPrivateProfileString(prmDataSourceP, "Database", "", theValue.data(), static_cast<int>(theValue.size()),
                               "odbc.ini");
    return theValue.data();
}

} // namespace

void ODBCCheckSQLiteFileExists(const char* prmDataSourceP, const char* prmDatabaseP)
{
    const std::string theFile =
        prmDatabaseP != nullptr && *prmDatabaseP != '\0' ? prmDatabaseP : DatabaseOfDataSource(prmDataSourceP);
    // With an error_code, status reports a failure through the file type instead of throwing; only
    // not_found leads to the refusal below.
    std::error_code theError;
    // A file that cannot be looked at for another reason is left to the driver to report.
    if (theFile.empty()
        || std::filesystem::status(theFile, theError).type() != std::filesystem::file_type::not_found)
        return;
    throw SQLException(SQLMessageText(226014, theFile.c_str()), 0, SQLMessageText(226007));
}
