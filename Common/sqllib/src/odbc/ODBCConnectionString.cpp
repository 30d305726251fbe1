#include "ODBCConnectionString.h"

#include <cstring>

namespace {

bool NeedsBraces(const char* prmValueP)
{
    const std::size_t theLength = std::strlen(prmValueP);
    return std::strpbrk(prmValueP, ";{}") != nullptr
           || (theLength > 0 && (prmValueP[0] == ' ' || prmValueP[theLength - 1] == ' '));
}

MCString Attribute(const char* prmKeyP, const char* prmValueP)
{
    MCString theAttribute(prmKeyP);
    theAttribute += '=';
    if (!NeedsBraces(prmValueP)) {
        theAttribute += prmValueP;
        return theAttribute;
    }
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

MCString ODBCConnectionString(const char* prmDataSourceP, const char* prmUserP, const char* prmPasswordP,
                              const char* prmDatabaseP)
{
    MCString theText = Attribute("DSN", prmDataSourceP) + ";" + Attribute("UID", prmUserP) + ";"
                       + Attribute("PWD", prmPasswordP);
    if (prmDatabaseP != nullptr && *prmDatabaseP != '\0')
        theText += ";" + Attribute("DATABASE", prmDatabaseP);
    return theText;
}
