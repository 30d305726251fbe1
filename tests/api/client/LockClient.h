/* The lock-row scenarios of a C client of liborvane.so: each returns 0 when
   every step went as expected, else the number of the failing step with a
   description in the report buffer. Each leaves the client context at 0. */
#ifndef LOCKCLIENT_H
#define LOCKCLIENT_H

#include "ApiClient.h"

#ifdef __cplusplus
extern "C" {
#endif

/* With no lock row in the database: the lock refused outside the ZQV
   context, taken once, refused the second time, given back twice. */
int LockClientZQVLockCycle(const struct ApiClientLogin* login, char* report, int reportSize);

/* With one engine lock row and no other: it counts as a lock, the ZQV lock is
   refused, and giving back the ZQV lock leaves the engine's row. */
int LockClientEngineRowBlocks(const struct ApiClientLogin* login, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
