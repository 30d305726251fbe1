/* A client of liborvane.so written in C that saves the generic table objects
   of a routing (a block link, an indivisible group) as a client may: the save
   only validates them and writes no row. Returns 0 when every step went as
   expected, else the number of the failing check with a description in the
   report buffer. */
#ifndef BLOCKLINKCLIENT_H
#define BLOCKLINKCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A link from the block pred without successor is refused with 207029; with
   the successor succ it is accepted; a new indivisible group without process
   is accepted. */
int BlockLinkClientSave(const struct ApiClientLogin* login, int32_t pred, int32_t succ, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
