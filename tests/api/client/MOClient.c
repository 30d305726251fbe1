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
