/*
 * Releases the held handle on destruction and before a replacement, skipping 0.
 */
#include "HandleHolder.h"

#include "orvane.h"

HandleHolder::~HandleHolder()
{
    if (itsHandle != 0)
        BRReleaseHandle(itsHandle);
}

void HandleHolder::Replace(int prmHandle)
{
    if (itsHandle != 0)
        BRReleaseHandle(itsHandle);
    itsHandle = prmHandle;
}
