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
