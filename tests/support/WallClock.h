// A moment given by its calendar fields in UTC, as the SQL library reads a
// time_t (the wall clock it stores).
#ifndef WALLCLOCK_H
#define WALLCLOCK_H

#include <ctime>

inline std::time_t WallClock(int prmYear, int prmMonth, int prmDay, int prmHour = 0, int prmMinute = 0,
                             int prmSecond = 0)
{
    std::tm theFields{};
    theFields.tm_year = prmYear - 1900;
    theFields.tm_mon = prmMonth - 1;
    theFields.tm_mday = prmDay;
    theFields.tm_hour = prmHour;
    theFields.tm_min = prmMinute;
    theFields.tm_sec = prmSecond;
    return timegm(&theFields);
}

#endif
