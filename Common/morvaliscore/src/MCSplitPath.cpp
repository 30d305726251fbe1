/*
 * Splits a path after its last slash or backslash, then at the first dot of the name:
 * "a.b/c.tar.gz" gives "a.b/", "c" and ".tar.gz".
 */
#include "MCOREpath.h"

MCPathParts SplitPath(const MCString& prmPath)
{
    const char* const textP = prmPath.CStr();
    const std::uint32_t length = prmPath.Length();
    std::uint32_t nameStart = 0;
    for (std::uint32_t index = 0; index < length; ++index)
        if (textP[index] == '\\' || textP[index] == '/')
            nameStart = index + 1;
    std::uint32_t dot = prmPath.Find('.', nameStart);
    if (dot == MCNPOS)
        dot = length;
    return MCPathParts{prmPath.SubString(0, nameStart), prmPath.SubString(nameStart, dot - nameStart),
                       prmPath.SubString(dot)};
}
