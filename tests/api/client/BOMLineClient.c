/*
 * Opens a session, fills one new object from text assignments, saves it and hands back the save's
 * result with the object's error text. A refused save is no failing step: the function still
 * returns 0, and the caller judges the result. When an earlier step fails, result and error stay
 * unwritten.
 */
#include "BOMLineClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* "Name=value" set as text; 0 when it went. */
static int SetField(int handle, const char* assignment)
{
    char name[64];
    const char* equals = strchr(assignment, '=');
    size_t length;
    if (equals == NULL)
        return 1;
    length = (size_t)(equals - assignment);
    /* A length equal to the buffer is refused too, as the terminator needs the last byte: 63
       characters fit, 64 do not. */
    if (length >= sizeof name)
        return 1;
    memcpy(name, assignment, length);
    name[length] = '\0';
    return BRSetFieldValueAsString(handle, name, equals + 1) != BR_OK;
}

int BOMLineClientSave(const struct ApiClientLogin* login, const char* type, const char* const* fields, int count,
                      int* result, char* error, int errorSize, char* report, int reportSize)
{
    int handle;
    int i;
    const char* text;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, type);
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new %s", type));
    for (i = 0; i < count; ++i) {
        if (SetField(handle, fields[i]) != 0)
            return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "not set: %s", fields[i]));
    }
    *result = BRSaveObject(handle);
    /* Copied to the caller's buffer before the session ends; a null text becomes an empty one. */
    text = BRGetLastError(handle);
    snprintf(error, (size_t)errorSize, "%s", text != NULL ? text : "");
    return ApiClientFinish(session, 0);
}
