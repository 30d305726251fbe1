/*
 * Formats the failure first and adds the library's error text only when that message fitted the
 * report whole, cutting what is too long.
 */
#include "ClientReport.h"

#include "orvane.h"

#include <stdarg.h>
#include <stdio.h>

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
