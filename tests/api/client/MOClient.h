/* A client of liborvane.so written in C that posts and changes MOs and reads
   an MO and its steps by ID, driven by the GoogleTest program. Each step returns 0 when it went as
   expected, else the number of the failing check with a description in the
   report buffer. */
#ifndef MOCLIENT_H
#define MOCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the stored object of the type ("MO" or "MOStep") in a new session
   into text: its fields on the first line (the line of
   ApiClientAppendFields, set dates of creation and modification "*"), then
   one line an element of each list it may change (those of
   ApiClientAppendLists), then "<list>#<count>" for each list. */
int MOClientRead(const struct ApiClientLogin* login, const char* type, int32_t id, char* text, int textSize,
                 char* report, int reportSize);

/* A new MO with each "Field=value" of fields ('|' between them) saved in a
   session of its own; its ID into id. */
int MOClientCreate(const struct ApiClientLogin* login, const char* fields, int32_t* id, char* report,
                   int reportSize);

/* In one client transaction of a session of its own: a new MO with each
   "Field=value" of fields saved (its ID stored in *id), then the stored
   process of ID process with each "Field=value" of processFields saved; then
   the commit. 0 when all of it passed. */
int MOClientCreateThenChangeProcess(const struct ApiClientLogin* login, const char* fields, int32_t process,
                                    const char* processFields, int32_t* id, char* report, int reportSize);

/* The stored MO changed by each "Field=value" of fields and saved, in a
   session of its own. */
int MOClientChange(const struct ApiClientLogin* login, int32_t id, const char* fields, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
