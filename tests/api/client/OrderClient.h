/* A client of liborvane.so written in C that keeps the parties of orders
   (customers, suppliers), the codes under which they know the items (cross
   references), their orders, a header with the lines of its LineItemsList,
   and the recommendations made of them, driven by the GoogleTest program
   (ApiClientDestroyStored deletes them). Each step returns 0 when it
   went as expected, else the number of the failing check with a description
   in the report buffer. */
#ifndef ORDERCLIENT_H
#define ORDERCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A change of a line in its header's LineItemsList: the line of the number,
   or a new one of the list's type when number is 0, with each "Field=value" of fields set ('|'
   between them); with removed set the line is taken out of the list; with
   removed ORDER_CLIENT_CLEARED every line is (the number is not read). */
#define ORDER_CLIENT_CLEARED 2
struct OrderClientLine {
    int32_t number;
    const char* fields;
    int removed;
};

/* One save: an object of the type (a party, a cross reference, a header, a
   line, a recommendation, or a transaction such as a delivery), the stored
   one of the ID or a new one when id is 0 (its ID stored there once saved), with each "Field=value" of fields set and, for a
   header, its lines changed as listed, in their order. */
struct OrderClientChange {
    const char* type;
    int32_t id;
    const char* fields;
    const struct OrderClientLine* lines;
    int lineCount;
};

/* Makes the saves, in their order, in one client transaction of a session
   of its own. With refusedAt -1 every save passes and the transaction is
   committed; else the save at refusedAt is refused with the message and the
   transaction rolled back, so that nothing of the saves is kept. */
int OrderClientSave(const struct ApiClientLogin* login, struct OrderClientChange* saves, int count,
                            int refusedAt, int messageNumber, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
