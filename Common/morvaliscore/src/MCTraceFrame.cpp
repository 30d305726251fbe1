#include "MCOREdebug.h"
#include "MCOREexception.h"

thread_local MCTraceFrame** MCTraceSlotPP = nullptr;

// A frame left out of order is reported; a destructor cannot pass the
// assertion's exception on, and the error log already holds the entry.
MCTraceFrame::~MCTraceFrame()
{
    if (itsLastPP == nullptr)
        return;
    if (*itsLastPP != this) {
        try {
            MCAssertFailed("*lastPP == this", __FILE__, __LINE__);
        } catch (const MCException&) {
        }
    }
    *itsLastPP = itsSavedP;
}
