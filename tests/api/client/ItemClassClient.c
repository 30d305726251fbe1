/*
 * Runs one scenario a function on item classes and on the objects that name a unit, each in a
 * session of its own. A scenario opens the session, gets a handle, makes its checks in a fixed
 * order and leaves at the first that fails, with a number that tells which one it was. OpenClass
 * and OpenOnlyOfUnit answer 0 once they have reported a failure and stored its number, so their
 * callers return that number and end no session. From a handle on, each way out of a function
 * shown in full ends the session.
 */
#include "ItemClassClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

static int MemoIs(int handle, const char* expected)
{
    /* The buffer bounds the notes that can be compared: an expected text of 300 characters or more
       can never match. */
    char buffer[300];
    return BRGetFieldValueAsMemo(handle, "Note", buffer, (int)sizeof buffer) == BR_OK && strcmp(buffer, expected) == 0;
}

/* A new session and the stored class of the ID in it. */
static int OpenClass(const struct ApiClientLogin* login, int32_t id, int* session, char* report, int reportSize,
                     int* failure)
{
    return ApiClientOpenStored(login, "ItemClass", id, session, report, reportSize, failure);
}

/* Steps 1 to 3 are the connect, the new object and the field values. The session then goes to
   ApiClientSaveNew with 4 as its step number, and nothing here touches it afterwards. */
int ItemClassClientCreateClass(const struct ApiClientLogin* login, const char* code, const char* description,
                           const char* note, int32_t* id, char* report, int reportSize)
{
    int handle;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "ItemClass");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new ItemClass"));
    /* The chain stops at the first value refused, so the error text read below belongs to that
       value. */
    if (BRSetFieldValueAsString(handle, "Code", code) != BR_OK
        || BRSetFieldValueAsString(handle, "Description", description) != BR_OK
        || BRSetFieldValueAsMemo(handle, "Note", note) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    return ApiClientSaveNew(session, handle, 4, id, report, reportSize);
}

/* Numbers from 3 on are this function's own checks; a failure to open the class brings its own
   number through failure. */
int ItemClassClientCheckClass(const struct ApiClientLogin* login, int32_t id, const char* code, const char* description,
                          const char* note, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = OpenClass(login, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (!ApiClientSameText(handle, "Code", code))
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "the code is not %s", code));
    if (!ApiClientSameText(handle, "Description", description))
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the description is not %s", description));
    if (!MemoIs(handle, note))
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "the note is not \"%s\"", note));
    /* Looking the class up by its code must lead to the handle already held for the ID. This
       relies on a session giving one handle for one stored object, and it would also show a code
       that leads to a different class. */
    if (BRGetObjectHandleFromCode(session, "ItemClass", code) != handle)
        return ApiClientFinish(session, ApiClientFail(6, report, reportSize, "the code %s names another object", code));
    return ApiClientFinish(session, 0);
}

/* Both texts are overwritten on every call, while the code stays as stored. A caller that wants to
   keep one of the two must pass its present value again. */
int ItemClassClientChangeClass(const struct ApiClientLogin* login, int32_t id, const char* description, const char* note,
                           char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = OpenClass(login, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRSetFieldValueAsString(handle, "Description", description) != BR_OK
        || BRSetFieldValueAsMemo(handle, "Note", note) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int ItemClassClientDuplicateClass(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                              char* report, int reportSize)
{
    return ApiClientDuplicate(login, "ItemClass", id, newCode, newId, report, reportSize);
}

int ItemClassClientRefusedDuplicate(const struct ApiClientLogin* login, int32_t id, const char* code, int messageNumber,
                                char* report, int reportSize)
{
    return ApiClientRefusedDuplicate(login, "ItemClass", id, code, messageNumber, report, reportSize);
}

/* The set of the code has to succeed, since the refusal under test is that of the save. A code
   already turned down by the set ends as step 3 and not as the expected refusal. */
int ItemClassClientRefusedClass(const struct ApiClientLogin* login, const char* code, int messageNumber, char* report,
                            int reportSize)
{
    int handle;
    const char* error;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "ItemClass");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new ItemClass"));
    if (BRSetFieldValueAsString(handle, "Code", code) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "the code was not set: %s", BRGetLastError(handle)));
    /* Only BR_FAILED counts as a refusal; any other answer of the save is reported as step 4. */
    if (BRSaveObject(handle) != BR_FAILED)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "a class with the code \"%s\" was saved", code));
    /* Read while the session is still open, because the handle that holds the text ends with it. */
    error = BRGetLastError(handle);
    if (!ApiClientNamesMessage(error, messageNumber))
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "the refusal \"%s\" is not %d", error, messageNumber));
    return ApiClientFinish(session, 0);
}

int ItemClassClientDestroyClass(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    return ApiClientDestroyStored(login, "ItemClass", id, report, reportSize);
}

/* A new session and the only object of the type whose UOMID is the unit; 0
   with the failure reported when there is none or more than one. */
static int OpenOnlyOfUnit(const struct ApiClientLogin* login, const char* type, int32_t uomId, int* session,
                          char* report, int reportSize, int* failure)
{
    /* Room enough for the condition with the longest 32-bit number; unit 12 gives "UOMID = 12". */
    char condition[64];
    int first = 0;
    int next = 0;
    int walk;
    *session = ApiClientOpenSession(login);
    if (*session == 0) {
        *failure = ApiClientFail(1, report, reportSize, "connect failed");
        return 0;
    }
    snprintf(condition, sizeof condition, "UOMID = %d", (int)uomId);
    walk = BRFindFirstObject(*session, type, condition, &first);
    /* Both the walk and its first object must be there before the object can be used. */
    if (walk == 0 || first == 0) {
        *failure = ApiClientFinish(*session, ApiClientFail(2, report, reportSize, "no %s where %s", type, condition));
        return 0;
    }
    /* Only BR_NOTHING_DONE proves that the walk is at its end. Any other answer, a failed step of
       the walk included, is reported as more than one object. */
    if (BRFindNextObject(walk, &next) != BR_NOTHING_DONE) {
        *failure = ApiClientFinish(*session, ApiClientFail(3, report, reportSize, "more than one %s where %s", type, condition));
        return 0;
    }
    /* The session stays open here, and ending it is now the caller's task. */
    return first;
}

int ItemClassClientFindItemUOM(const struct ApiClientLogin* login, int32_t uomId, int32_t itemId, double multiplier,
                           char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int32_t readItem = 0;
    int32_t noId = 0;
    double readMultiplier = 0.0;
    const int handle = OpenOnlyOfUnit(login, "ItemUOM", uomId, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* A failed read and a wrong item share step 4; readItem starts at 0, so the message has a
       defined number in both cases. */
    if (BRGetFieldValueAsLong(handle, "ItemID", &readItem) != BR_OK || readItem != itemId)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "item %d read as %d", (int)itemId, (int)readItem));
    if (BRGetFieldValueAsDouble(handle, "Multiplier", &readMultiplier) != BR_OK
        || !ApiClientSameDouble(readMultiplier, multiplier))
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "multiplier %g read as %g", multiplier, readMultiplier));
    /* Here the failure is the expected answer: an ItemUOM is an element of its item and has no ID.
       A call that delivers one is the error, and the number it gave goes into the report. */
    if (BRGetObjectID(handle, &noId) != BR_FAILED)
        return ApiClientFinish(session, ApiClientFail(6, report, reportSize, "a further unit has an ID of its own: %d", (int)noId));
    return ApiClientFinish(session, 0);
}

int ItemClassClientFindBOMItem(const struct ApiClientLogin* login, int32_t uomId, int32_t bomItemId, char* report,
                           int reportSize)
{
    int session = 0;
    int failure = 0;
    int32_t readId = 0;
    const int handle = OpenOnlyOfUnit(login, "BOMItem", uomId, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* Unlike an ItemUOM, a BOMItem has an ID, so that alone tells whether the walk found the right
       line. */
    if (BRGetObjectID(handle, &readId) != BR_OK || readId != bomItemId)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "line %d read as %d", (int)bomItemId, (int)readId));
    return ApiClientFinish(session, 0);
}
