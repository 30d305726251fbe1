// The critical-section calls of the core library over std::recursive_mutex:
// construction initialises a section and destruction deletes it, so these
// only enter and leave.
#include "MCOREdebug.h"

MCCriticalSection* MCInitCriticalSection(MCCriticalSection* prmSectionP, bool prmEnterNow)
{
    if (prmEnterNow)
        prmSectionP->lock();
    return prmSectionP;
}

void MCDeleteCriticalSection(MCCriticalSection*)
{
}

void MCEnterCriticalSection(MCCriticalSection* prmSectionP)
{
    prmSectionP->lock();
}

void MCLeaveCriticalSection(MCCriticalSection* prmSectionP)
{
    prmSectionP->unlock();
}
