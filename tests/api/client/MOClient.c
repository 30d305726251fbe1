#include "MOClient.h"
#include "ClientSupport.h"

int MOClientRead(const struct ApiClientLogin* login, const char* type, int32_t id, char* text, int textSize,
                 char* report, int reportSize)
{
    const struct ApiClientReading reading = {2, 1, 1};
    return ApiClientReadStored(login, type, id, &reading, text, textSize, report, reportSize);
}
