// Sleeping, thread ids and the login name.
#ifndef PLATFORMTHREAD_H
#define PLATFORMTHREAD_H

#include <cstdint>
#include <string>

void PlatformSleep(unsigned prmMilliseconds);
std::uint32_t PlatformThreadId();
std::string PlatformLoginName();

#endif
