#include "MCOREdebug.h"

thread_local MCTraceFrame** MCTraceSlotPP = nullptr;

MCTraceFrame::~MCTraceFrame()
{
    if (itsLastPP == nullptr)
        return;
    if (*itsLastPP != this)
        MCAssertFailed("*lastPP == this", __FILE__, __LINE__);
    *itsLastPP = itsSavedP;
}
