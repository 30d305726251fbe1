/* A client in C that makes objects hold each other through their vectors: a
   resource in a scheduled work team's ResourceList and the team in the
   resource's SchWorkTeamList. Each scenario returns 0 when every step went as
   expected, else the number of the failing step with a description in the
   report buffer. */
#ifndef VECTORCYCLECLIENT_H
#define VECTORCYCLECLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A new team and the resource (a new one for resourceId 0): both lists are
   filled by the library alone, so neither the first add (the team into the
   resource's list when teamFirst is set, else the resource into the team's)
   nor the add back is taken, each refused with its owner's text, and no
   cycle forms; cancelling the edits of either ends. */
int VectorCycleAddBack(const struct ApiClientLogin* login, int32_t resourceId, int teamFirst, char* report,
                       int reportSize);

/* The stored resource and the stored team that its rows link: the team read
   through the resource's list, the resource through the team's, then the
   edits of both cancelled: each ends, and the lists read the same again. */
int VectorCycleReadBothWays(const struct ApiClientLogin* login, int32_t resourceId, char* report, int reportSize);

/* The stored resource, and the resource as its team's list reads it: the name
   is set through the first, the location through the second, each saved, and
   both saves must pass; both must be the one handle of the session. */
int VectorCycleChangeBothWays(const struct ApiClientLogin* login, int32_t resourceId, const char* name,
                              const char* location, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
