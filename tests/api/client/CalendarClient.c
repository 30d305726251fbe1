/*
 * Builds a calendar as a tree of handles, with shifts in its WorkShiftList and periods in each
 * shift's PeriodList, then saves it or walks the same lists back into text. Each public step works
 * in a session of its own and reports the number of the check that failed. Building and changing
 * share AddShifts, which groups a flat array of periods by shift number. Opening, saving new
 * objects, duplicating and deleting go through the ApiClient functions, which end the session
 * themselves when they fail, so a step that gets handle 0 returns the failure at once.
 */
#include "CalendarClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* Shift numbers index an array of this size, so a period may name the shifts 0 to 7. */
#define MAX_SHIFTS 8
/* The number of handles that one list read has room for, for shifts and for periods alike. */
#define MAX_ELEMENTS 64

/* A new session and the stored calendar of the ID in it. */
static int OpenCalendar(const struct ApiClientLogin* login, int32_t id, int* session, char* report, int reportSize,
                        int* failure)
{
    /* On 0 the failing step is in failure and no session is left open; otherwise the caller must
       end the session. */
    return ApiClientOpenStored(login, "Calendar", id, session, report, reportSize, failure);
}

/* A new period added to the shift; 0 when it went. */
static int AddPeriod(int session, int shift, const struct CalendarClientPeriod* period)
{
    /* The checks run left to right and stop at the first failure, so a period joins the shift's
       list only after both of its dates were accepted. */
    const int handle = BRGetNewObjectHandle(session, "Period");
    return handle == 0 || BRSetFieldValueAsDate(handle, "StartDate", period->start) != BR_OK
           || BRSetFieldValueAsDate(handle, "EndDate", period->end) != BR_OK
           || BRAddElementToVector(shift, "PeriodList", handle) != BR_OK;
}

/* The shifts that the periods name, each with its periods, added to the calendar; 0 when it went. */
static int AddShifts(int session, int calendar, const struct CalendarClientPeriod* periods, int count)
{
    /* Maps a shift number to its handle, 0 meaning not made yet. Periods that name the shifts 0,
       1, 0 make two shifts, and the third period goes into the first one. */
    int shifts[MAX_SHIFTS] = {0};
    int i;
    for (i = 0; i < count; ++i) {
        const int number = periods[i].shift;
        /* Checked before the number is used as an index; 8 or -1 fails the whole call, though
           shifts added before it stay on the calendar object. */
        if (number < 0 || number >= MAX_SHIFTS)
            return 1;
        if (shifts[number] == 0) {
            shifts[number] = BRGetNewObjectHandle(session, "WorkShift");
            /* The shift joins the calendar while it is still empty; its periods are added through
               the kept handle afterwards, so later periods of the same number need no search. */
            if (shifts[number] == 0 || BRAddElementToVector(calendar, "WorkShiftList", shifts[number]) != BR_OK)
                return 1;
        }
        if (AddPeriod(session, shifts[number], &periods[i]) != 0)
            return 1;
    }
    return 0;
}

int CalendarClientCreate(const struct ApiClientLogin* login, const char* code, int section, const char* note,
                         const struct CalendarClientPeriod* periods, int count, int32_t* id, char* report,
                         int reportSize)
{
    int handle;
    /* Steps 1 to 4 cover connecting, making the object, setting its fields and adding its shifts.
       The save then reports 5, or 6 when no ID came back. */
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "Calendar");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new Calendar"));
    if (BRSetFieldValueAsString(handle, "Code", code) != BR_OK || BRSetFieldValueAsInt(handle, "Section", section) != BR_OK
        || BRSetFieldValueAsMemo(handle, "Note", note) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    if (AddShifts(session, handle, periods, count) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "a shift or period was not added"));
    /* Ends the session whether the save went or not, so nothing may use the handle after it. */
    return ApiClientSaveNew(session, handle, 5, id, report, reportSize);
}

int CalendarClientRefusedEmptyShift(const struct ApiClientLogin* login, int32_t id, const char* fields,
                                    int messageNumber, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int shift;
    /* Opens the stored calendar or makes a new one and sets the fields; its failures are the steps
       1 to 3, and the session is then already closed. */
    const int handle = ApiClientObjectToSave(login, "Calendar", id, fields, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    shift = BRGetNewObjectHandle(session, "WorkShift");
    if (shift == 0 || BRAddElementToVector(handle, "WorkShiftList", shift) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "the shift was not added: %s",
                                                      BRGetLastError(handle)));
    /* A message number of 0 would turn this into a save that must succeed. The session ends here
       in either case. */
    return ApiClientExpectSave(session, handle, messageNumber, report, reportSize);
}

/* Appends "start - end" of the object's dates; 0 when both were read. */
static int AppendSpan(int handle, char* text, int textSize)
{
    char start[40];
    char end[40];
    /* Writing starts at the present end of the text, so the buffer must already hold a terminated
       string, if only an empty one. */
    const size_t used = strlen(text);
    if (BRGetFieldValueAsDate(handle, "StartDate", start, (int)sizeof start) != BR_OK
        || BRGetFieldValueAsDate(handle, "EndDate", end, (int)sizeof end) != BR_OK)
        return 1;
    snprintf(text + used, (size_t)textSize - used, "%s - %s", start, end);
    return 0;
}

static void Append(char* text, int textSize, const char* more)
{
    const size_t used = strlen(text);
    snprintf(text + used, (size_t)textSize - used, "%s", more);
}

/* The lines of the shift's periods; 0 when every one was read. */
static int ReadShift(int shift, char* text, int textSize)
{
    int periods[MAX_ELEMENTS];
    /* Goes in as the room in the array and is used afterwards as the number of periods read. A
       shift without periods therefore adds no line. */
    int count = MAX_ELEMENTS;
    int i;
    /* Starts empty because AppendSpan appends. The shift's own span is read once and repeated in
       front of each of its periods. */
    char span[100] = "";
    if (AppendSpan(shift, span, (int)sizeof span) != 0)
        return 1;
    if (BRGetVectorElement(shift, "PeriodList", 0, periods, &count) != BR_OK)
        return 1;
    for (i = 0; i < count; ++i) {
        Append(text, textSize, span);
        Append(text, textSize, ": ");
        /* Appends straight to the output, so a period that fails here leaves its half-written line
           in the text. */
        if (AppendSpan(periods[i], text, textSize) != 0)
            return 1;
        Append(text, textSize, "\n");
    }
    return 0;
}

int CalendarClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                       int reportSize)
{
    int session = 0;
    int failure = 0;
    int shifts[MAX_ELEMENTS];
    int count = MAX_ELEMENTS;
    int section = -1;
    int i;
    char code[260];
    char note[300];
    const int handle = OpenCalendar(login, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRGetFieldValueAsString(handle, "Code", code, (int)sizeof code) != BR_OK
        || BRGetFieldValueAsInt(handle, "Section", &section) != BR_OK
        || BRGetFieldValueAsMemo(handle, "Note", note, (int)sizeof note) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    /* Written from the start of the buffer, which drops earlier content and gives the appending
       functions a terminated text to go on from. */
    snprintf(text, (size_t)textSize, "%s|%d|%s\n", code, section, note);
    /* A list that can't be read counts as having no shifts, so the text then ends after the first
       line and the step still returns 0. */
    if (BRGetVectorElement(handle, "WorkShiftList", 0, shifts, &count) != BR_OK)
        count = 0;
    for (i = 0; i < count; ++i) {
        if (ReadShift(shifts[i], text, textSize) != 0)
            return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "shift %d was not read", i));
    }
    return ApiClientFinish(session, 0);
}

int CalendarClientChange(const struct ApiClientLogin* login, int32_t id, int section, const char* note,
                         const struct CalendarClientPeriod* period, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = OpenCalendar(login, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRSetFieldValueAsInt(handle, "Section", section) != BR_OK || BRSetFieldValueAsMemo(handle, "Note", note) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    /* The clear comes first so that the new shift is the only one left. The single period is
       passed as an array of one, and its shift number must still lie between 0 and 7. */
    if (BRClearVector(handle, "WorkShiftList") != BR_OK || AddShifts(session, handle, period, 1) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the shifts were not replaced"));
    /* Failures before this point end the session without a save having been asked for. */
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int CalendarClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                            char* report, int reportSize)
{
    return ApiClientDuplicate(login, "Calendar", id, newCode, newId, report, reportSize);
}

int CalendarClientRefusedDuplicate(const struct ApiClientLogin* login, int32_t id, const char* code,
                                   int messageNumber, char* report, int reportSize)
{
    return ApiClientRefusedDuplicate(login, "Calendar", id, code, messageNumber, report, reportSize);
}

int CalendarClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    return ApiClientDestroyStored(login, "Calendar", id, report, reportSize);
}
