#include "AltMOStepClient.h"
#include "ClientSupport.h"

#include "orvane.h"

int AltMOStepClientSave(const struct ApiClientLogin* login, int32_t id, const char* fields, int messageNumber,
                        char* report, int reportSize)
{
    return ApiClientSaveStored(login, "AltMOStep", id, fields, messageNumber, report, reportSize);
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
    return ApiClientSaveStored(login, type, 0, fields, messageNumber, report, reportSize);
}
