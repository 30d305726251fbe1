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
    return ApiClientRefusedDestroy(login, "AltMOStep", id, 0, report, reportSize);
}

int AltMOStepClientValidate(const struct ApiClientLogin* login, const char* type, const char* fields,
                            int messageNumber, char* report, int reportSize)
{
    return ApiClientSaveStored(login, type, 0, fields, messageNumber, report, reportSize);
}
