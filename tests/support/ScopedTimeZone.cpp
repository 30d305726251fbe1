/*
 * Each change of TZ is followed by tzset, which makes the C library's time functions take up the
 * zone.
 */
#include "ScopedTimeZone.h"

#include <cstdlib>
#include <ctime>

ScopedTimeZone::ScopedTimeZone(const char* prmZoneP)
{
    if (const char* savedP = std::getenv("TZ"))
        itsSavedZone = savedP;
    setenv("TZ", prmZoneP, 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (itsSavedZone)
        setenv("TZ", itsSavedZone->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
