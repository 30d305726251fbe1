/* A client in C whose work outlives a session: what its roll-back hook makes
   on a session being closed, and an object of one session put into a vector
   of another's. The database kind is set by the caller (BRSetDBMSType) before
   a scenario runs. Each scenario returns 0 when every step went as expected,
   else the number of the failing step with a description in the report
   buffer. */
#ifndef SESSIONENDCLIENT_H
#define SESSIONENDCLIENT_H

#include "ApiClient.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What the roll-back hook asks of the session whose disconnect rolls back
   its open client transaction. */
enum SessionEndHookCall {
    SESSION_END_NEW_OBJECT,   /* BRGetNewObjectHandle of a Process */
    SESSION_END_OBJECT_BY_ID, /* BRGetObjectHandleFromId of a stored TestParent */
    SESSION_END_FIND_FIRST,   /* BRFindFirstObject over the TestParents */
    SESSION_END_TRANSACTION,  /* BRBeginTransaction of a client transaction */
    SESSION_END_ZQV_LOCK,     /* BRZQVLock */
    SESSION_END_ENGINE_LOCK,  /* BRCheckForEngineLock */
    SESSION_END_PLAIN_RUN,    /* UseAPIDBSession naming it (answer 1), then DeleteCOHeaders */
    SESSION_END_CALL_COUNT
};

const char* SessionEndHookCallName(enum SessionEndHookCall call);

/* The disconnect succeeds; during it the session answers as no valid one and
   the hook's call is refused (its failure answer) with the library's text
   for a session being closed; and whatever the call gave answers, once the
   session is gone, as a released one does. */
int SessionEndHookCallRefused(const struct ApiClientLogin* login, enum SessionEndHookCall call, char* report,
                              int reportSize);

/* A TestChild of one session is refused as an element of a TestParent of
   another with the owner's text; the child's session closed, the parent
   still saves and reads back without it. */
int SessionEndOtherSessionElement(const struct ApiClientLogin* login, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
