#include "SQLTextBuilders.h"

#include "SQLException.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

// "%.15g" writes no thousands separator, so only the locale's decimal point
// needs replacing. Replacing a thousands separator as well would turn the "."
// just written back into "," where the locale's separator is ".".
MCString SQLFormatDouble(double prmValue)
{
    // "nan" or "inf" would be read as a column name.
    if (!std::isfinite(prmValue))
        throw SQLException("The value is not a finite number and cannot be written into an SQL text.", 0, MCString());
    char theBuffer[64];
    std::snprintf(theBuffer, sizeof theBuffer, "%.15g", prmValue);
    const char* thePointP = std::localeconv()->decimal_point;
    const std::size_t thePointLength = std::strlen(thePointP);
    char* theFoundP = thePointLength == 0 ? nullptr : std::strstr(theBuffer, thePointP);
    if (theFoundP == nullptr || std::strcmp(thePointP, ".") == 0)
        return MCString(theBuffer);
    *theFoundP = '.';
    std::memmove(theFoundP + 1, theFoundP + thePointLength, std::strlen(theFoundP + thePointLength) + 1);
    return MCString(theBuffer);
}
