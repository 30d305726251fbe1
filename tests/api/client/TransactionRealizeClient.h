/* A client of liborvane.so written in C that books receipts against the
   planned receipt of a purchase-order line, driven by the GoogleTest program.
   Each step returns 0 when it went as expected, else the number of the
   failing check with a description in the report buffer. */
#ifndef TRANSACTIONREALIZECLIENT_H
#define TRANSACTIONREALIZECLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A receipt of the item in the unit, dated (day/month/year hours:minutes:
   seconds), for the PO line; remainingQty below 0 gives none. The new
   receipt's ID goes to id. */
struct TransactionRealizeReceipt {
    int32_t item;
    int32_t unit;
    int32_t poLine;
    double qty;
    double remainingQty;
    const char* date;
};

int TransactionRealizeClientReceive(const struct ApiClientLogin* login, const struct TransactionRealizeReceipt* receipt,
                                    int32_t* id, char* report, int reportSize);
/* Reads the transaction in a new session as "type|qty|PO line" (qty with
   three decimals). */
int TransactionRealizeClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize,
                                 char* report, int reportSize);
/* Saves the stored transaction again with a new reference only. */
int TransactionRealizeClientSaveAgain(const struct ApiClientLogin* login, int32_t id, const char* reference,
                                      char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
