/*
 * Passes saves and refused deletes of alternative MO steps to the shared ApiClient helpers, and
 * carries out the route request itself. That request opens the stored MO, fills a new route, adds
 * it to the MO's list and saves the MO. Once the MO is open, each exit hands its result to
 * ApiClientFinish along with the session.
 */
#include "AltMOStepClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>

int AltMOStepClientSave(const struct ApiClientLogin* login, int32_t id, const char* fields, int messageNumber,
                        char* report, int reportSize)
{
    return ApiClientSaveStored(login, "AltMOStep", id, fields, messageNumber, report, reportSize);
}

int AltMOStepClientRefusedDelete(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    return ApiClientRefusedDestroy(login, "AltMOStep", id, 0, report, reportSize);
}

int AltMOStepClientValidate(const struct ApiClientLogin* login, const char* type, const char* fields,
                            int messageNumber, char* report, int reportSize)
{
    /* ID 0 stands where AltMOStepClientSave passes a stored row's ID, so the shared helper works
       on a new object. */
    return ApiClientSaveStored(login, type, 0, fields, messageNumber, report, reportSize);
}

int AltMOStepClientRouteRequest(const struct ApiClientLogin* login, int32_t mo, const char* fields, int* answer,
                                char* error, int errorSize, char* report, int reportSize)
{
    char failed[300];
    int session = 0;
    int failure = 0;
    int route;
    const int handle = ApiClientOpenStored(login, "MO", mo, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    route = BRGetNewObjectHandle(session, "AltMOStepRoute");
    if (route == 0 || ApiClientSetFields(route, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no request: %s", failed));
    if (BRAddElementToVector(handle, "AltMOStepRouteList", route) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "not added: %s", BRGetLastError(handle)));
    *answer = BRSaveObject(handle);
    /* A refused save still returns 0 from here: the caller judges answer and error itself. */
    snprintf(error, (size_t)errorSize, "%s", *answer == BR_OK ? "" : BRGetLastError(handle));
    return ApiClientFinish(session, 0);
}
