/* A client of liborvane.so written in C that keeps calendars with their work
   shifts and periods, driven by the GoogleTest program. Each step returns 0
   when it went as expected, else the number of the failing check with a
   description in the report buffer. Dates are texts in the session's
   pattern, "31/12/2001 23:59:59". */
#ifndef CALENDARCLIENT_H
#define CALENDARCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One period of the shift numbered shift (0, 1, ...). */
struct CalendarClientPeriod {
    int shift;
    const char* start;
    const char* end;
};

/* Creates a calendar with the code, section and note and a shift for each
   shift number the periods name, saves it and stores its ID. */
int CalendarClientCreate(const struct ApiClientLogin* login, const char* code, int section, const char* note,
                         const struct CalendarClientPeriod* periods, int count, int32_t* id, char* report,
                         int reportSize);
/* Adds a shift without periods to the stored calendar of the ID, or to a new
   calendar when id is 0, with the fields ("Field=value|...") set, and saves
   it: refused with the message. */
int CalendarClientRefusedEmptyShift(const struct ApiClientLogin* login, int32_t id, const char* fields,
                                    int messageNumber, char* report, int reportSize);
/* Reads the calendar in a new session into text: a first line "code|section|note",
   then one line a period, "shift start - shift end: period start - period end",
   in the order read. */
int CalendarClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                       int reportSize);
/* Gives the calendar a new section and note, clears its shifts and adds one
   shift of the one period; saves it. */
int CalendarClientChange(const struct ApiClientLogin* login, int32_t id, int section, const char* note,
                         const struct CalendarClientPeriod* period, char* report, int reportSize);
int CalendarClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                            char* report, int reportSize);
/* The duplicate under the code is refused with the message number. */
int CalendarClientRefusedDuplicate(const struct ApiClientLogin* login, int32_t id, const char* code,
                                   int messageNumber, char* report, int reportSize);
/* Deletes the calendar; a new session no longer finds it. */
int CalendarClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
