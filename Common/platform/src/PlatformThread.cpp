/*
 * Thin wrappers over the thread and user calls of the system.
 */
#include "PlatformThread.h"

#include <chrono>
#include <cstdio>
#include <pwd.h>
#include <thread>
#include <unistd.h>

void PlatformSleep(unsigned prmMilliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(prmMilliseconds));
}

std::uint32_t PlatformThreadId()
{
    return static_cast<std::uint32_t>(gettid());
}

std::string PlatformLoginName()
{
    // Goes by the effective user id; one without a password entry gives an empty name.
    const passwd* entryP = getpwuid(geteuid());
    return entryP != nullptr && entryP->pw_name != nullptr ? entryP->pw_name : "";
}
