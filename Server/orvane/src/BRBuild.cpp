/*
 * Reports the library's build number, a constant compiled into it.
 */
#include "orvane.h"

namespace {
constexpr int kBuildNumber = 633;
}

int BRGetBuildNumber(void)
{
    return kBuildNumber;
}
