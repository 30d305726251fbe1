/* A client of liborvane.so written in C that keeps groups of MO steps and the
   links between them and copies MOs, driven by the GoogleTest program. Each step returns 0
   when it went as expected, else the number of the failing check with a
   description in the report buffer. */
#ifndef STEPGROUPCLIENT_H
#define STEPGROUPCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Sets the width to which generated codes are padded, in a session of its own. */
int StepGroupClientSetCodeWidth(const struct ApiClientLogin* login, const char* width, char* report, int reportSize);

/* Saves a group in a session of its own: the stored one of ID *id, or a new
   one when *id is 0 (its ID then stored in *id), with each "Field=value" of
   fields; when steps is not NULL its members become those MO steps in that
   order. Passed when messageNumber is 0, else refused with that message. */
int StepGroupClientSave(const struct ApiClientLogin* login, int32_t* id, const char* fields, const int32_t* steps,
                        int stepCount, int messageNumber, char* report, int reportSize);

/* Saves the stored group with a link from the group pred to the group succ
   in its list of links, in a session of its own: a new link when *link is 0
   (its ID then stored in *link), else the group's link of that ID changed.
   Passed when messageNumber is 0, else refused with that message. */
int StepGroupClientLink(const struct ApiClientLogin* login, int32_t group, int32_t* link, int32_t pred, int32_t succ,
                        int messageNumber, char* report, int reportSize);

/* In one client transaction of a session of its own: the stored group of ID
   group deleted, then a new group saved with each "Field=value" of fields and
   the MO steps as its members, in that order (its ID stored in *id); then
   the commit. 0 when all of it passed. */
int StepGroupClientRegroup(const struct ApiClientLogin* login, int32_t group, const char* fields,
                           const int32_t* steps, int stepCount, int32_t* id, char* report, int reportSize);

/* Copies the stored MO under the code through the plain export DatabaseDuplicate,
   in a session of its own; the copy's ID into copy. */
int StepGroupClientCopyMO(const struct ApiClientLogin* login, int32_t id, const char* code, int32_t* copy,
                          char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
