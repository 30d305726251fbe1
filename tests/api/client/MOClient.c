#include "MOClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

enum { MAX_NAMES = 4096, MAX_FIELDS = 100 };

/* Appends "<list>#<count>" for each list of the object. */
static int AppendListCounts(int handle, const char* type, char* text, int textSize)
{
    char names[MAX_NAMES];
    const char* sorted[MAX_FIELDS];
    int field;
    const int count = ApiClientFieldNames(type, names, (int)sizeof names, sorted, MAX_FIELDS);
    if (count < 0)
        return 1;
    for (field = 0; field < count; ++field) {
        int elements = 0;
        char line[300];
        if (BRGetFieldType(type, sorted[field]) != BR_APITYPE_VECTOR)
            continue;
        if (BRGetElementCountOfVector(handle, sorted[field], &elements) != BR_OK)
            return 1;
        snprintf(line, sizeof line, "%s#%d\n", sorted[field], elements);
        ApiClientAppend(text, textSize, "%s", line);
    }
    return 0;
}

int MOClientRead(const struct ApiClientLogin* login, const char* type, int32_t id, char* text, int textSize,
                 char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    text[0] = '\0';
    if (ApiClientAppendFields(handle, type, 1, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field of the %s was not read", type));
    if (ApiClientAppendLists(handle, type, "", 2, 1, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "an element was not read"));
    if (AppendListCounts(handle, type, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "a list was not counted"));
    return ApiClientFinish(session, 0);
}

int MOClientCreate(const struct ApiClientLogin* login, const char* fields, int32_t* id, char* report, int reportSize)
{
    char failed[400] = "";
    int handle;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "MO");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new MO"));
    if (ApiClientSetFields(handle, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", failed));
    return ApiClientSaveNew(session, handle, 4, id, report, reportSize);
}

int MOClientChange(const struct ApiClientLogin* login, int32_t id, const char* fields, char* report, int reportSize)
{
    char failed[400] = "";
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, "MO", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (ApiClientSetFields(handle, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", failed));
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int MOClientRefusedDelete(const struct ApiClientLogin* login, int32_t id, int messageNumber, char* report,
                          int reportSize)
{
    int session = 0;
    int failure = 0;
    int again;
    const char* error;
    const int handle = ApiClientOpenStored(login, "MO", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDestroyObject(handle) == BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "the MO was deleted"));
    error = BRGetLastError(handle);
    if (!ApiClientNamesMessage(error, messageNumber))
        return ApiClientFinish(
            session, ApiClientFail(4, report, reportSize, "the refusal \"%s\" is not %d", error, messageNumber));
    ApiClientFinish(session, 0);
    again = ApiClientOpenSession(login);
    if (again == 0)
        return ApiClientFail(5, report, reportSize, "second connect failed");
    if (BRGetObjectHandleFromId(again, "MO", id) == 0)
        return ApiClientFinish(again, ApiClientFail(6, report, reportSize, "MO %d is gone", (int)id));
    return ApiClientFinish(again, 0);
}
