/*
 * Steps that read, create and try to change stored records of whatever type the caller names,
 * through the library's C interface. Each step opens its own session and works there on one object
 * handle or one walk over rows. Once the object is open, a read or a refusal check passes the
 * session and the number of the failed check, 0 for none, to ApiClientFinish. Nothing is kept
 * between calls, so the caller carries IDs and texts from one step to the next.
 */
#include "SchClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>

enum { MAX_ELEMENTS = 64 };

static int AppendElements(int handle, const char* list, const char* field, char* text, int textSize)
{
    int elements[MAX_ELEMENTS];
    /* Goes in as the room in elements and comes back as the number filled in, which is what the
       loop counts to. */
    int size = MAX_ELEMENTS;
    int i;
    if (BRGetVectorElement(handle, list, 0, elements, &size) != BR_OK)
        return 1;
    for (i = 0; i < size; ++i) {
        char value[300];
        /* One unreadable value gives up the whole list, and SchClientRead reports it as its check
           4. Lines already appended stay in text. */
        if (BRGetFieldValueAsString(elements[i], field, value, (int)sizeof value) != BR_OK)
            return 1;
        /* For the list "Children" and the value "A" the two appends make the line "Children: A". */
        ApiClientAppend(text, textSize, "%s: ", list);
        ApiClientAppend(text, textSize, "%s\n", value);
    }
    return 0;
}

int SchClientRead(const struct ApiClientLogin* login, const char* type, int32_t id, const char* list,
                  const char* elementField, char* text, int textSize, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    text[0] = '\0';
    if (ApiClientAppendFields(handle, type, 1, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field of the %s was not read", type));
    /* The error text is put into the report while the arguments of ApiClientFinish are evaluated,
       so before that call runs and while the handle's session is still open. With list NULL,
       elementField is not used. */
    if (list != NULL && AppendElements(handle, list, elementField, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "%s was not read: %s", list,
                                                      BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int SchClientReadRows(const struct ApiClientLogin* login, const char* type, const char* condition, char* text,
                      int textSize, char* report, int reportSize)
{
    int handle = 0;
    int iterator;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    text[0] = '\0';
    iterator = BRFindFirstObject(session, type, condition, &handle);
    /* No walk counts as no row: the step succeeds and text stays the empty string set above. */
    if (iterator == 0)
        return ApiClientFinish(session, 0);
    /* The first find has already given a handle, so its row is written before the next one is
       asked for. */
    do {
        if (ApiClientAppendFields(handle, type, 1, text, textSize) != 0) {
            /* This way out has to close the walk as well, and does so before its session ends. */
            BRCloseIterator(iterator);
            return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "a row of %s was not read", type));
        }
    } while (BRFindNextObject(iterator, &handle) == BR_OK);
    BRCloseIterator(iterator);
    return ApiClientFinish(session, 0);
}

int SchClientCreate(const struct ApiClientLogin* login, const char* type, const char* fields, int32_t* id,
                    char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientObjectToSave(login, type, 0, fields, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    return ApiClientSaveNew(session, handle, 3, id, report, reportSize);
}

int SchClientRefusedSave(const struct ApiClientLogin* login, const char* type, int32_t id, const char* fields,
                         int messageNumber, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const char* error;
    const int handle = ApiClientObjectToSave(login, type, id, fields, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* Only BR_FAILED counts as a refusal; any other answer ends the step with check 3. */
    if (BRSaveObject(handle) != BR_FAILED)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "the %s was saved", type));
    error = BRGetLastError(handle);
    if (!ApiClientNamesMessage(error, messageNumber))
        return ApiClientFinish(
            session, ApiClientFail(4, report, reportSize, "the refusal \"%s\" is not %d", error, messageNumber));
    return ApiClientFinish(session, 0);
}

int SchClientRefusedDestroy(const struct ApiClientLogin* login, const char* type, int32_t id, int messageNumber,
                            char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const char* error;
    int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDestroyObject(handle) == BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "%s %d was deleted", type, (int)id));
    error = BRGetLastError(handle);
    if (!ApiClientNamesMessage(error, messageNumber))
        return ApiClientFinish(
            session, ApiClientFail(4, report, reportSize, "the refusal \"%s\" is not %d", error, messageNumber));
    /* The first session ends before the object is looked up again, so the second lookup cannot
       lean on the handle whose delete was refused. It also frees the variable session for the new
       one. */
    ApiClientFinish(session, 0);
    handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    /* A second open that gives no handle is reported as check 5, in place of the number left in
       failure. */
    return handle == 0 ? ApiClientFail(5, report, reportSize, "%s %d is gone", type, (int)id)
                       : ApiClientFinish(session, 0);
}
