#include "ODBCDataSource.h"

#include "ODBCDiagnostics.h"
#include "SQLException.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

MCString ODBCDriverOfDataSource(SQLHENV prmEnvironment, const char* prmDataSourceP)
{
    SQLCHAR theName[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR theDriver[256];
    SQLSMALLINT theNameLength = 0;
    SQLSMALLINT theDriverLength = 0;
    for (SQLUSMALLINT theDirection = SQL_FETCH_FIRST;; theDirection = SQL_FETCH_NEXT) {
        const SQLRETURN theResult = SQLDataSources(prmEnvironment, theDirection, theName, sizeof theName,
                                                   &theNameLength, theDriver, sizeof theDriver, &theDriverLength);
        if (!ODBCSucceeded(theResult))
            return MCString();
        if (strcasecmp(reinterpret_cast<const char*>(theName), prmDataSourceP) == 0)
            return reinterpret_cast<const char*>(theDriver);
    }
}

void ODBCCheckDriverTakesValues(SQLHENV prmEnvironment, const char* prmDataSourceP,
                                std::initializer_list<const char*> prmValues)
{
    const bool theHasSeparator = std::any_of(prmValues.begin(), prmValues.end(), [](const char* prmValueP) {
        return prmValueP != nullptr && std::strchr(prmValueP, ';') != nullptr;
    });
    if (!theHasSeparator)
        return;
    if (MCToUpperCopy(ODBCDriverOfDataSource(prmEnvironment, prmDataSourceP)).Find("SQLITE") != MCNPOS)
        throw SQLException("The driver of this data source cannot take a login value that holds ';'.", 0, MCString());
}
