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
