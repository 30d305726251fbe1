/* A client of liborvane.so written in C that changes the steps of an MO as
   the shop floor reports them, deletes an MO, and recommends and applies
   changes of an MO, driven by the GoogleTest program. Each step returns 0
   when it went as expected, else the number of the failing check with a
   description in the report buffer. */
#ifndef MOSTEPCLIENT_H
#define MOSTEPCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One step's change in a report: "Field=value" pairs with '|' between them. */
struct MOStepClientChange {
    int32_t step;
    const char* fields;
};

/* Saves the changes of the steps, in their order, in one client transaction
   of a session of its own. With refusedAt -1 every save passes and the
   transaction is committed; else the save of that change is refused with
   the message and the transaction rolled back, so that no change is kept. */
int MOStepClientReport(const struct ApiClientLogin* login, const struct MOStepClientChange* changes, int count,
                       int refusedAt, int messageNumber, char* report, int reportSize);

/* A recommendation for the stored MO to change to the quantity and the
   planned end (a date in the session's pattern), starting from the MO's
   quantity and planned end as the client reads them, applied at once when
   applied is 1; saved in a session of its own. Passed when messageNumber is
   0, its ID then in id, else refused with that message. */
int MOStepClientRecommend(const struct ApiClientLogin* login, int32_t mo, double rcmQty, const char* rcmDate,
                          int applied, int messageNumber, int32_t* id, char* report, int reportSize);

/* Deletes the stored MO; a new session finds neither the MO nor any of the
   steps it had, their number into stepCount. */
int MOStepClientDeleteMO(const struct ApiClientLogin* login, int32_t mo, int* stepCount, char* report,
                         int reportSize);

#ifdef __cplusplus
}
#endif

#endif
