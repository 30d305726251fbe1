/* A client in C that makes a fixed pseudo-random sequence of hostile calls
   over every registered type and two sessions that it closes and opens
   again: adds of new and held elements to the vectors of held owners (most
   of them refused) followed by releases of the owner or the element and
   saves of what is left, clears, texts set into every kind of field
   (numbers too wide for them, numbers followed by letters), and session 0
   with one, two or no session open. With no session open, session 0 must
   give no handle and say why. The database kind is set by the caller
   (BRSetDBMSType). Returns 0, else the number of the failing step with a
   description in the report buffer. */
#ifndef REFUSALRANDOMCLIENT_H
#define REFUSALRANDOMCLIENT_H

#include "ApiClient.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What one run did. */
struct RefusalRandomCounts {
    int calls;
    int refusedAdds;      /* adds answered 2 */
    int sessionZeroCalls; /* with no session open */
    int disconnects;
};

int RefusalRandomRun(const struct ApiClientLogin* login, unsigned int seed, int calls,
                     struct RefusalRandomCounts* counts, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
