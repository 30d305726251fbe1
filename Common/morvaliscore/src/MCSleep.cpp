/*
 * Pauses the calling thread, with the wait marked by MCTRACE.
 */
#include "MCORECommandLine.h"
#include "MCOREdebug.h"
#include "PlatformThread.h"

void MCSleep(std::uint32_t prmMilliseconds)
{
    MCTRACE("MCSleep");
    PlatformSleep(prmMilliseconds);
}
