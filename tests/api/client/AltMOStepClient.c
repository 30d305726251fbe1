#include "AltMOStepClient.h"
#include "ClientSupport.h"

#include "orvane.h"

/* The save of the object and its outcome as expected: 0, else the step. */
static int ExpectSave(int session, int handle, int messageNumber, char* report, int reportSize)
{
    const int result = BRSaveObject(handle);
    if (messageNumber == 0 && result != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    if (messageNumber != 0 && result == BR_OK)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "save passed, not %d", messageNumber));
    if (messageNumber != 0 && !ApiClientNamesMessage(BRGetLastError(handle), messageNumber))
        return ApiClientFinish(session, ApiClientFail(6, report, reportSize, "not refused with %d: %s", messageNumber,
                                                      BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int AltMOStepClientSave(const struct ApiClientLogin* login, int32_t id, const char* fields, int messageNumber,
                        char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    char failed[512];
    const int handle = ApiClientOpenStored(login, "AltMOStep", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (ApiClientSetFields(handle, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", failed));
    return ExpectSave(session, handle, messageNumber, report, reportSize);
}

int AltMOStepClientRefusedDelete(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int again;
    const int handle = ApiClientOpenStored(login, "AltMOStep", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDestroyObject(handle) == BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "the delete passed"));
    ApiClientFinish(session, 0);
    again = ApiClientOpenSession(login);
    if (again == 0)
        return ApiClientFail(4, report, reportSize, "second connect failed");
    if (BRGetObjectHandleFromId(again, "AltMOStep", id) == 0)
        return ApiClientFinish(again, ApiClientFail(5, report, reportSize, "AltMOStep %d is gone", (int)id));
    return ApiClientFinish(again, 0);
}

int AltMOStepClientValidate(const struct ApiClientLogin* login, const char* type, const char* fields,
                            int messageNumber, char* report, int reportSize)
{
    char failed[512];
    int handle;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, type);
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no %s was made", type));
    if (ApiClientSetFields(handle, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", failed));
    return ExpectSave(session, handle, messageNumber, report, reportSize);
}
