#include "ItemClassClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* The database kind is the driver's choice (BRSetDBMSType). */
static int OpenSession(const struct ApiClientLogin* login)
{
    return BRDBConnectEx(login->user, login->password, login->dataSource, login->database);
}

/* The session ends with the step: its handles go with it. */
static int Finish(int session, int result)
{
    BRDBDisconnect(session);
    return result;
}

static int MemoIs(int handle, const char* expected)
{
    char buffer[300];
    return BRGetFieldValueAsMemo(handle, "Note", buffer, (int)sizeof buffer) == BR_OK && strcmp(buffer, expected) == 0;
}

/* A new session and the stored class of the ID in it; 0 with the failure
   reported when either is missing. */
static int OpenClass(const struct ApiClientLogin* login, int32_t id, int* session, char* report, int reportSize,
                     int* failure)
{
    int handle;
    *session = OpenSession(login);
    if (*session == 0) {
        *failure = ApiClientFail(1, report, reportSize, "connect failed");
        return 0;
    }
    handle = BRGetObjectHandleFromId(*session, "ItemClass", id);
    if (handle == 0)
        *failure = Finish(*session, ApiClientFail(2, report, reportSize, "class %d not found", (int)id));
    return handle;
}

int ItemClassClientCreateClass(const struct ApiClientLogin* login, const char* code, const char* description,
                           const char* note, int32_t* id, char* report, int reportSize)
{
    int handle;
    const int session = OpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "ItemClass");
    if (handle == 0)
        return Finish(session, ApiClientFail(2, report, reportSize, "no new ItemClass"));
    if (BRSetFieldValueAsString(handle, "Code", code) != BR_OK
        || BRSetFieldValueAsString(handle, "Description", description) != BR_OK
        || BRSetFieldValueAsMemo(handle, "Note", note) != BR_OK)
        return Finish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    if (BRSaveObject(handle) != BR_OK)
        return Finish(session, ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    if (BRGetObjectID(handle, id) != BR_OK || *id <= 0)
        return Finish(session, ApiClientFail(5, report, reportSize, "no ID after the save"));
    return Finish(session, 0);
}

int ItemClassClientCheckClass(const struct ApiClientLogin* login, int32_t id, const char* code, const char* description,
                          const char* note, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = OpenClass(login, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (!ApiClientSameText(handle, "Code", code))
        return Finish(session, ApiClientFail(3, report, reportSize, "the code is not %s", code));
    if (!ApiClientSameText(handle, "Description", description))
        return Finish(session, ApiClientFail(4, report, reportSize, "the description is not %s", description));
    if (!MemoIs(handle, note))
        return Finish(session, ApiClientFail(5, report, reportSize, "the note is not \"%s\"", note));
    if (BRGetObjectHandleFromCode(session, "ItemClass", code) != handle)
        return Finish(session, ApiClientFail(6, report, reportSize, "the code %s names another object", code));
    return Finish(session, 0);
}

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
        return Finish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    if (BRSaveObject(handle) != BR_OK)
        return Finish(session, ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return Finish(session, 0);
}

int ItemClassClientDuplicateClass(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                              char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = OpenClass(login, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDatabaseDuplicate(handle, newCode, newId) != BR_OK)
        return Finish(session, ApiClientFail(3, report, reportSize, "duplicate refused: %s", BRGetLastError(handle)));
    if (*newId <= 0 || *newId == id)
        return Finish(session, ApiClientFail(4, report, reportSize, "the copy has ID %d", (int)*newId));
    return Finish(session, 0);
}

int ItemClassClientRefusedDuplicate(const struct ApiClientLogin* login, int32_t id, const char* code, int messageNumber,
                                char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int32_t newId = 0;
    const char* error;
    const int handle = OpenClass(login, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDatabaseDuplicate(handle, code, &newId) != BR_NOTHING_DONE)
        return Finish(session, ApiClientFail(3, report, reportSize, "a duplicate under %s was made", code));
    error = BRGetLastError(handle);
    if (!ApiClientNamesMessage(error, messageNumber))
        return Finish(session, ApiClientFail(4, report, reportSize, "the refusal \"%s\" is not %d", error, messageNumber));
    return Finish(session, 0);
}

int ItemClassClientRefusedClass(const struct ApiClientLogin* login, const char* code, int messageNumber, char* report,
                            int reportSize)
{
    int handle;
    const char* error;
    const int session = OpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "ItemClass");
    if (handle == 0)
        return Finish(session, ApiClientFail(2, report, reportSize, "no new ItemClass"));
    if (BRSetFieldValueAsString(handle, "Code", code) != BR_OK)
        return Finish(session, ApiClientFail(3, report, reportSize, "the code was not set: %s", BRGetLastError(handle)));
    if (BRSaveObject(handle) != BR_FAILED)
        return Finish(session, ApiClientFail(4, report, reportSize, "a class with the code \"%s\" was saved", code));
    error = BRGetLastError(handle);
    if (!ApiClientNamesMessage(error, messageNumber))
        return Finish(session, ApiClientFail(5, report, reportSize, "the refusal \"%s\" is not %d", error, messageNumber));
    return Finish(session, 0);
}

int ItemClassClientDestroyClass(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int again;
    const int handle = OpenClass(login, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDestroyObject(handle) != BR_OK)
        return Finish(session, ApiClientFail(3, report, reportSize, "delete failed"));
    Finish(session, 0);
    again = OpenSession(login);
    if (again == 0)
        return ApiClientFail(4, report, reportSize, "second connect failed");
    if (BRGetObjectHandleFromId(again, "ItemClass", id) != 0)
        return Finish(again, ApiClientFail(5, report, reportSize, "class %d is still found", (int)id));
    return Finish(again, 0);
}

/* A new session and the only object of the type whose UOMID is the unit; 0
   with the failure reported when there is none or more than one. */
static int OpenOnlyOfUnit(const struct ApiClientLogin* login, const char* type, int32_t uomId, int* session,
                          char* report, int reportSize, int* failure)
{
    char condition[64];
    int first = 0;
    int next = 0;
    int walk;
    *session = OpenSession(login);
    if (*session == 0) {
        *failure = ApiClientFail(1, report, reportSize, "connect failed");
        return 0;
    }
    snprintf(condition, sizeof condition, "UOMID = %d", (int)uomId);
    walk = BRFindFirstObject(*session, type, condition, &first);
    if (walk == 0 || first == 0) {
        *failure = Finish(*session, ApiClientFail(2, report, reportSize, "no %s where %s", type, condition));
        return 0;
    }
    if (BRFindNextObject(walk, &next) != BR_NOTHING_DONE) {
        *failure = Finish(*session, ApiClientFail(3, report, reportSize, "more than one %s where %s", type, condition));
        return 0;
    }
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
    if (BRGetFieldValueAsLong(handle, "ItemID", &readItem) != BR_OK || readItem != itemId)
        return Finish(session, ApiClientFail(4, report, reportSize, "item %d read as %d", (int)itemId, (int)readItem));
    if (BRGetFieldValueAsDouble(handle, "Multiplier", &readMultiplier) != BR_OK
        || !ApiClientSameDouble(readMultiplier, multiplier))
        return Finish(session, ApiClientFail(5, report, reportSize, "multiplier %g read as %g", multiplier, readMultiplier));
    if (BRGetObjectID(handle, &noId) != BR_FAILED)
        return Finish(session, ApiClientFail(6, report, reportSize, "a further unit has an ID of its own: %d", (int)noId));
    return Finish(session, 0);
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
    if (BRGetObjectID(handle, &readId) != BR_OK || readId != bomItemId)
        return Finish(session, ApiClientFail(4, report, reportSize, "line %d read as %d", (int)bomItemId, (int)readId));
    return Finish(session, 0);
}
