#include "ClientSupport.h"

#include "orvane.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

int ApiClientConnect(const struct ApiClientLogin* login)
{
    BRSetDBMSType(BR_DBMS_ODBC);
    return BRDBConnectEx(login->user, login->password, login->dataSource, login->database);
}

int ApiClientSameText(int handle, const char* field, const char* expected)
{
    char buffer[300];
    return BRGetFieldValueAsString(handle, field, buffer, (int)sizeof buffer) == BR_OK && strcmp(buffer, expected) == 0;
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
