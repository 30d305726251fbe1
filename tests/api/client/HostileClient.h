/* A client in C that uses orvane.h as a careless host does: it keeps the
   texts the library returned while it calls on, and its roll-back hook calls
   back into the library. The database kind is set by the caller
   (BRSetDBMSType) before a scenario runs. Each scenario returns 0 when every
   step went as expected, else the number of the failing step with a
   description in the report buffer. */
#ifndef HOSTILECLIENT_H
#define HOSTILECLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An object's error text, taken through BRGetLastError and GetErrMsg, reads
   the same once the object is released. */
int HostileErrorTextAfterRelease(const struct ApiClientLogin* login, char* report, int reportSize);

/* The library's error texts taken through BRGetLastError(0) and
   BRGetWarning(0, 0): neither call changes the text the other handed out. */
int HostileErrorAndWarningTextsApart(const struct ApiClientLogin* login, char* report, int reportSize);

/* The exports that return a text, by number from 0. */
int HostileTextSourceCount(void);
const char* HostileTextSourceName(int source);

/* The text of the source, taken first in a session of its own, reads the same
   after calls of every other source's export, new errors of the objects it
   came from, their release and the disconnect of the session. unitId names a
   unit of measure for items; system parameter 57 must make a negative on-hand
   quantity a warning. */
int HostileTextOutlivesOtherCalls(const struct ApiClientLogin* login, int source, int32_t unitId, char* report,
                                  int reportSize);

/* What the roll-back hook calls on the session being rolled back. */
enum HostileHookCall {
    HOSTILE_HOOK_DISCONNECTS,        /* closes the session, and another one */
    HOSTILE_HOOK_ENDS_TRANSACTION,   /* ends the transaction rolled back, with roll-back and with commit */
    HOSTILE_HOOK_SAVES_IN_VAIN       /* saves an object that its rules refuse */
};

/* A roll-back whose hook makes the call: the hook runs as often as a hook
   that calls nothing, the calls that would re-enter the roll-back answer
   failures, everything else works, and the session goes on afterwards. */
int HostileRollbackHook(const struct ApiClientLogin* login, enum HostileHookCall call, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
