#include "MOClient.h"
#include "ClientSupport.h"

#include "orvane.h"

int MOClientRead(const struct ApiClientLogin* login, const char* type, int32_t id, char* text, int textSize,
                 char* report, int reportSize)
{
    const struct ApiClientReading reading = {2, 1, 1};
    return ApiClientReadStored(login, type, id, &reading, text, textSize, report, reportSize);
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
    return ApiClientSaveStored(login, "MO", id, fields, 0, report, reportSize);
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
