/*
 * Changes, recommends for and deletes an MO through the library's C interface and reduces each
 * outcome to a step number and a text in the report buffer. The step changes go through
 * ApiClientSaveList, which calls back into SaveListedChange for one entry at a time; the
 * recommendation and the delete work in sessions they open themselves and end through
 * ApiClientFinish. The delete needs its order: the step IDs are collected while the MO still
 * exists, the deleting session is ended, and only then does CheckGone look for the MO and those
 * IDs from another session.
 */
#include "MOStepClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>

/* An MO of more steps than this is not this client's. */
#define MAX_STEPS 64

/* Saves one change: 0 when it went as expected (the refusal of a change
   expected refused included), else the failing step. */
static int SaveChange(int session, const struct MOStepClientChange* change, int messageNumber, char* report,
                      int reportSize)
{
    /* Starts empty so that the report prints a terminated string even when ApiClientSetFields
       leaves no text in it. */
    char failed[400] = "";
    char what[32];
    int32_t step = change->step;
    /* Looked up in the caller's session, so the change becomes part of the work going on there. A
       0 ends the function before a field is touched. */
    const int handle = BRGetObjectHandleFromId(session, "MOStep", step);
    if (handle == 0)
        return ApiClientFail(3, report, reportSize, "MO step %d not found", (int)step);
    if (ApiClientSetFields(handle, change->fields, failed, (int)sizeof failed) != 0)
        return ApiClientFail(4, report, reportSize, "step %d: a set failed: %s", (int)step, failed);
    snprintf(what, sizeof what, "step %d", (int)step);
    /* The address is that of the local copy, so the caller's change keeps its step number whatever
       the call does with it. */
    return ApiClientSaveListed(handle, messageNumber, what, &step, report, reportSize);
}

/* Fits SaveChange to the untyped list of ApiClientSaveList. The cast binds before the addition, so
   index counts whole changes: index 2 is the third entry. */
static int SaveListedChange(int session, void* list, int index, int messageNumber, char* report, int reportSize)
{
    return SaveChange(session, (const struct MOStepClientChange*)list + index, messageNumber, report, reportSize);
}

int MOStepClientReport(const struct ApiClientLogin* login, const struct MOStepClientChange* changes, int count,
                       int refusedAt, int messageNumber, char* report, int reportSize)
{
    /* The cast takes const away only for the passage through void*; SaveListedChange puts it back
       before reading. */
    return ApiClientSaveList(login, SaveListedChange, (void*)changes, count, refusedAt, messageNumber, report,
                             reportSize);
}

/* Sets the recommendation's MO and the MO's quantity and planned end as its
   initial values: 0, else 1 with the failure reported. */
static int SetInitialValues(int session, int recommendation, int32_t mo, char* report, int reportSize)
{
    /* The planned end travels as text from the MO to the recommendation, both of the same session,
       without being parsed here. */
    char end[64] = "";
    double qty = 0.0;
    const int handle = BRGetObjectHandleFromId(session, "MO", mo);
    if (handle == 0)
        return ApiClientFail(1, report, reportSize, "MO %d not found", (int)mo);
    /* Both values are read before the first set, so a failed read leaves the recommendation as it
       was. */
    if (BRGetFieldValueAsDouble(handle, "ToProcessQty", &qty) != BR_OK
        || BRGetFieldValueAsDate(handle, "PlannedEndDate", end, (int)sizeof end) != BR_OK)
        return ApiClientFail(1, report, reportSize, "the MO's quantity or planned end was not read");
    if (BRSetFieldValueAsLong(recommendation, "MOID", mo) != BR_OK
        || BRSetFieldValueAsDouble(recommendation, "InitialQty", qty) != BR_OK
        || BRSetFieldValueAsDate(recommendation, "InitialDate", end) != BR_OK)
        return ApiClientFail(1, report, reportSize, "the initial values were not set: %s",
                             BRGetLastError(recommendation));
    return 0;
}

int MOStepClientRecommend(const struct ApiClientLogin* login, int32_t mo, double rcmQty, const char* rcmDate,
                          int applied, int messageNumber, int32_t* id, char* report, int reportSize)
{
    int handle;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "MOChangeRcm");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new recommendation"));
    /* SetInitialValues has already filled the report, but its 1 would look like the failed connect
       above; 3 keeps the two apart. */
    if (SetInitialValues(session, handle, mo, report, reportSize) != 0)
        return ApiClientFinish(session, 3);
    if (BRSetFieldValueAsDouble(handle, "RcmQty", rcmQty) != BR_OK
        || BRSetFieldValueAsDate(handle, "RcmDate", rcmDate) != BR_OK
        || BRSetFieldValueAsInt(handle, "Applied", applied) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the recommended values were not set: %s",
                                                      BRGetLastError(handle)));
    /* Only a save that is to pass fills id. When a refusal is expected, id stays as the caller
       left it. */
    if (messageNumber == 0)
        return ApiClientSaveNew(session, handle, 5, id, report, reportSize);
    return ApiClientExpectSave(session, handle, messageNumber, report, reportSize);
}

/* The IDs of the MO's steps, as many as steps holds; their number, -1 when
   there are more. */
static int StepsOfMO(int session, int32_t mo, int32_t* steps)
{
    char condition[48];
    int handle = 0;
    int count = 0;
    int iterator;
    snprintf(condition, sizeof condition, "MOID = %d", (int)mo);
    /* An iterator of 0 is taken as an MO without steps. Otherwise handle already holds the first
       step, which is why the loop below reads before it asks for the next. */
    iterator = BRFindFirstObject(session, "MOStep", condition, &handle);
    if (iterator == 0)
        return 0;
    do {
        /* Tested before the store, as steps is full at 64: exactly 64 steps return 64, and a 65th
           returns -1 without being written. */
        if (count == MAX_STEPS) {
            BRCloseIterator(iterator);
            return -1;
        }
        steps[count] = ApiClientIdOf(handle);
        ++count;
    } while (BRFindNextObject(iterator, &handle) == BR_OK);
    BRCloseIterator(iterator);
    return count;
}

/* 0 when the new session finds neither the MO nor any of the steps, else
   the failing step. */
static int CheckGone(const struct ApiClientLogin* login, int32_t mo, const int32_t* steps, int count, char* report,
                     int reportSize)
{
    int i;
    /* The numbers from 5 on follow the 3 and 4 of MOStepClientDeleteMO, which returns this result
       unchanged. */
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(5, report, reportSize, "second connect failed");
    if (BRGetObjectHandleFromId(session, "MO", mo) != 0)
        return ApiClientFinish(session, ApiClientFail(6, report, reportSize, "MO %d is still there", (int)mo));
    /* With a count of 0 the loop is skipped and the MO alone decides. */
    for (i = 0; i < count; ++i)
        if (BRGetObjectHandleFromId(session, "MOStep", steps[i]) != 0)
            return ApiClientFinish(session,
                                   ApiClientFail(7, report, reportSize, "MO step %d is still there", (int)steps[i]));
    return ApiClientFinish(session, 0);
}

int MOStepClientDeleteMO(const struct ApiClientLogin* login, int32_t mo, int* stepCount, char* report,
                         int reportSize)
{
    int32_t steps[MAX_STEPS];
    int session = 0;
    int failure = 0;
    /* Gives the session and the handle together; when the handle is 0, the number to return is in
       failure. */
    const int handle = ApiClientOpenStored(login, "MO", mo, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    *stepCount = StepsOfMO(session, mo, steps);
    /* Nothing has been deleted at this point, and the caller finds -1 in stepCount. */
    if (*stepCount < 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "more than %d steps", MAX_STEPS));
    if (BRDestroyObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "delete failed: %s", BRGetLastError(0)));
    /* Ends the deleting session before the check. The IDs are in a local array and outlive it. */
    ApiClientFinish(session, 0);
    return CheckGone(login, mo, steps, *stepCount, report, reportSize);
}
