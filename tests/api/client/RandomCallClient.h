/* A client in C that makes a fixed pseudo-random sequence of calls over every
   registered type and two sessions: new objects, objects by ID, walks, fields
   set, vector elements added and read, saves, cancels, deletes, copies,
   releases, client transactions and disconnects, with a roll-back hook that
   makes new work on the session rolled back. After each disconnect every
   handle, walk and transaction the client got on that session, from the hook
   too, must answer as a released one, and every call its hook made on the
   session being closed must have been refused. The database kind is set by
   the caller (BRSetDBMSType). Returns 0, else the number of the failing step
   with a description in the report buffer. */
#ifndef RANDOMCALLCLIENT_H
#define RANDOMCALLCLIENT_H

#include "ApiClient.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What one run did: the calls made and the disconnects it checked. */
struct RandomCallCounts {
    int calls;
    int disconnects;
    int hookCalls;
    int types;     /* registered */
    int typesMade; /* of which a new object was made */
};

int RandomCallRun(const struct ApiClientLogin* login, unsigned int seed, int calls, struct RandomCallCounts* counts,
                  char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
