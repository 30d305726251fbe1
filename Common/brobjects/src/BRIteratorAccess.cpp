/*
 * Runs its query lazily: the first Next() allocates the working object and executes, and later
 * calls just fetch the following row.
 */
#include "BRIteratorAccess.h"

#include "MCOREdebug.h"

bool BRIteratorAccess::Next()
{
    MCTRACE("BRIteratorAccess::Next()");
    if (isExecuted != 0)
        return FetchNext();
    AllocateWorkingObject();
    const bool theStarted = Execute();
    isExecuted = 1;
    return theStarted && FetchNext();
}

void BRIteratorAccess::SetFetchMode(int prmMode)
{
    MCTRACE("BRIteratorAccess::SetFetchMode()");
    itsFetchMode = prmMode;
}
