#include "ClientSupport.h"

#include "orvane.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

int ApiClientConnect(const struct ApiClientLogin* login)
{
    BRSetDBMSType(BR_DBMS_ODBC);
    return BRDBConnectEx(login->user, login->password, login->dataSource, login->database);
}

int ApiClientOpenSession(const struct ApiClientLogin* login)
{
    return BRDBConnectEx(login->user, login->password, login->dataSource, login->database);
}

int ApiClientFinish(int session, int result)
{
    BRDBDisconnect(session);
    return result;
}

int ApiClientOpenStored(const struct ApiClientLogin* login, const char* type, int32_t id, int* session, char* report,
                        int reportSize, int* failure)
{
    int handle;
    *session = ApiClientOpenSession(login);
    if (*session == 0) {
        *failure = ApiClientFail(1, report, reportSize, "connect failed");
        return 0;
    }
    handle = BRGetObjectHandleFromId(*session, type, id);
    if (handle == 0)
        *failure = ApiClientFinish(*session, ApiClientFail(2, report, reportSize, "%s %d not found", type, (int)id));
    return handle;
}

int ApiClientDuplicate(const struct ApiClientLogin* login, const char* type, int32_t id, const char* newCode,
                       int32_t* newId, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDatabaseDuplicate(handle, newCode, newId) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(3, report, reportSize, "duplicate refused: %s", BRGetLastError(handle)));
    if (*newId <= 0 || *newId == id)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the copy has ID %d", (int)*newId));
    return ApiClientFinish(session, 0);
}

int ApiClientRefusedDuplicate(const struct ApiClientLogin* login, const char* type, int32_t id, const char* code,
                              int messageNumber, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int32_t newId = 0;
    const char* error;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDatabaseDuplicate(handle, code, &newId) != BR_NOTHING_DONE)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a duplicate under %s was made", code));
    error = BRGetLastError(handle);
    if (!ApiClientNamesMessage(error, messageNumber))
        return ApiClientFinish(
            session, ApiClientFail(4, report, reportSize, "the refusal \"%s\" is not %d", error, messageNumber));
    return ApiClientFinish(session, 0);
}

int ApiClientDestroyStored(const struct ApiClientLogin* login, const char* type, int32_t id, char* report,
                           int reportSize)
{
    int session = 0;
    int failure = 0;
    int again;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDestroyObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "delete failed: %s", BRGetLastError(handle)));
    ApiClientFinish(session, 0);
    again = ApiClientOpenSession(login);
    if (again == 0)
        return ApiClientFail(4, report, reportSize, "second connect failed");
    if (BRGetObjectHandleFromId(again, type, id) != 0)
        return ApiClientFinish(again, ApiClientFail(5, report, reportSize, "%s %d is still found", type, (int)id));
    return ApiClientFinish(again, 0);
}

int ApiClientSaveNew(int session, int handle, int step, int32_t* id, char* report, int reportSize)
{
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(step, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    if (BRGetObjectID(handle, id) != BR_OK || *id <= 0)
        return ApiClientFinish(session, ApiClientFail(step + 1, report, reportSize, "no ID after the save"));
    return ApiClientFinish(session, 0);
}

void ApiClientAppend(char* text, int textSize, const char* format, const char* value)
{
    const size_t used = strlen(text);
    snprintf(text + used, (size_t)textSize - used, format, value);
}

int32_t ApiClientIdOf(int handle)
{
    int32_t id = 0;
    return BRGetObjectID(handle, &id) == BR_OK ? id : 0;
}

int ApiClientSameText(int handle, const char* field, const char* expected)
{
    char buffer[300];
    return BRGetFieldValueAsString(handle, field, buffer, (int)sizeof buffer) == BR_OK && strcmp(buffer, expected) == 0;
}

int ApiClientSameLong(int handle, const char* field, int32_t expected)
{
    int32_t value = 0;
    return BRGetFieldValueAsLong(handle, field, &value) == BR_OK && value == expected;
}

int ApiClientSameDoubleField(int handle, const char* field, double expected)
{
    double value = 0.0;
    return BRGetFieldValueAsDouble(handle, field, &value) == BR_OK && ApiClientSameDouble(value, expected);
}

int ApiClientSameDouble(double value, double expected)
{
    return fabs(value - expected) <= 1e-9 * (fabs(expected) > 1.0 ? fabs(expected) : 1.0);
}

int ApiClientIsDated(int handle)
{
    char created[40] = "";
    char modified[40] = "";
    return BRGetFieldValueAsDate(handle, "CreationDate", created, (int)sizeof created) == BR_OK
           && BRGetFieldValueAsDate(handle, "ModificationDate", modified, (int)sizeof modified) == BR_OK
           && created[0] != '\0' && modified[0] != '\0';
}

int ApiClientReadMember(int member, const char* ownerField, int32_t ownerId, const char* otherOwnerField, char* text,
                        int textSize)
{
    int32_t resource = 0;
    int32_t model = 0;
    int32_t owner = 0;
    int32_t otherOwner = 0;
    int quantity = -1;
    int following = -1;
    int workType = -1;
    const size_t used = strlen(text);
    if (BRGetFieldValueAsLong(member, "ResourceID", &resource) != BR_OK
        || BRGetFieldValueAsLong(member, "RscModelID", &model) != BR_OK
        || BRGetFieldValueAsLong(member, ownerField, &owner) != BR_OK
        || BRGetFieldValueAsLong(member, otherOwnerField, &otherOwner) != BR_OK
        || BRGetFieldValueAsInt(member, "RequiredQty", &quantity) != BR_OK
        || BRGetFieldValueAsInt(member, "FollowingRsc", &following) != BR_OK
        || BRGetFieldValueAsInt(member, "WorkType", &workType) != BR_OK || ApiClientIdOf(member) == 0)
        return 1;
    snprintf(text + used, (size_t)textSize - used, "member %d|%d|%d|%d|%d|%d|%d|%d\n", resource < 0 ? 0 : (int)resource,
             model < 0 ? 0 : (int)model, quantity, following, workType, owner == ownerId, otherOwner < 0,
             ApiClientIsDated(member));
    return 0;
}

int ApiClientNamesMessage(const char* text, int messageNumber)
{
    char tag[24];
    snprintf(tag, sizeof tag, "[%d]", messageNumber);
    return text != NULL && strstr(text, tag) != NULL;
}

int ApiClientFail(int step, char* report, int reportSize, const char* format, ...)
{
    va_list args;
    int used;
    va_start(args, format);
    used = vsnprintf(report, (size_t)reportSize, format, args);
    va_end(args);
    if (used >= 0 && used < reportSize)
        snprintf(report + used, (size_t)(reportSize - used), " [error: %s]", BRGetLastError(0));
    return step;
}
