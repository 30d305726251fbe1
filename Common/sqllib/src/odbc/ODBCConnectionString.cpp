/*
 * Writes connection strings as "key=value" attributes joined by ';'. Each value passes through
 * Attribute, which asks ODBCValueNeedsBraces whether to wrap it; callers can use the same test to
 * refuse a value before the string is built. Since not every driver reads braces, two further
 * functions recognise a driver by the file name of its library. Nothing here keeps state or calls
 * the driver manager.
 */
#include "ODBCConnectionString.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

bool ODBCValueNeedsBraces(const char* prmValueP)
{
    // The length guards the look at the last character: an empty value has none, and is written
    // without braces.
    const std::size_t theLength = std::strlen(prmValueP);
    return std::strpbrk(prmValueP, ";{}") != nullptr
           || (theLength > 0 && (prmValueP[0] == ' ' || prmValueP[theLength - 1] == ' '));
}

namespace {

// The file name of the driver's library, in capitals.
std::string LibraryFile(const char* prmDriverP, const char* prmLibraryP)
{
    const std::string thePath = *prmLibraryP != '\0' ? prmLibraryP : prmDriverP;
    // Without a '/' find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name is kept
    // whole.
    std::string theFile = thePath.substr(thePath.find_last_of('/') + 1);
    std::transform(theFile.begin(), theFile.end(), theFile.begin(),
                   [](unsigned char prmCh) { return static_cast<char>(std::toupper(prmCh)); });
    return theFile;
}

MCString Attribute(const char* prmKeyP, const char* prmValueP)
{
    MCString theAttribute(prmKeyP);
    theAttribute += '=';
    if (!ODBCValueNeedsBraces(prmValueP)) {
        theAttribute += prmValueP;
        return theAttribute;
    }
    // The value a;b} becomes {a;b}}}: the doubled '}' stands for the one in the value, and the
    // last one closes it.
    theAttribute += '{';
    for (const char* theCharP = prmValueP; *theCharP != '\0'; ++theCharP) {
        theAttribute += *theCharP;
        if (*theCharP == '}')
            theAttribute += '}';
    }
    theAttribute += '}';
    return theAttribute;
}

} // namespace

bool ODBCDriverReadsBraces(const char* prmDriverP, const char* prmLibraryP)
{
    const std::string theFile = LibraryFile(prmDriverP, prmLibraryP);
    return theFile.starts_with("PSQLODBC") || theFile.starts_with("LIBMSODBCSQL");
}

bool ODBCDriverIsSQLite(const char* prmDriverP, const char* prmLibraryP)
{
    return LibraryFile(prmDriverP, prmLibraryP).starts_with("LIBSQLITE3ODBC");
}

namespace {

MCString WithDatabase(MCString prmText, const char* prmDatabaseP)
{
    if (prmDatabaseP != nullptr && *prmDatabaseP != '\0')
        prmText += ";" + Attribute("DATABASE", prmDatabaseP);
    return prmText;
}

} // namespace

MCString ODBCConnectionString(const char* prmDataSourceP, const char* prmUserP, const char* prmPasswordP,
                              const char* prmDatabaseP)
{
    return WithDatabase(Attribute("DSN", prmDataSourceP) + ";" + Attribute("UID", prmUserP) + ";"
                            + Attribute("PWD", prmPasswordP),
                        prmDatabaseP);
}

MCString ODBCSQLiteConnectionString(const char* prmDataSourceP, const char* prmDatabaseP, int prmBusyTimeOut)
{
    // The data source "shop" with no database and 5000 gives "DSN=shop;Timeout=5000".
    return WithDatabase(Attribute("DSN", prmDataSourceP), prmDatabaseP) + ";Timeout=" + std::to_string(prmBusyTimeOut).c_str();
}
