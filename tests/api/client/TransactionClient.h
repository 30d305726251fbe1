/* A client of liborvane.so written in C that posts, changes and deletes
   inventory transactions of every type, driven by the GoogleTest program.
   Each step returns 0 when it went as expected, else the number of the
   failing check with a description in the report buffer. */
#ifndef TRANSACTIONCLIENT_H
#define TRANSACTIONCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A transaction; a link of 0 is not set, nor a consumption type of -1. */
struct TransactionClientFields {
    int type;
    int32_t item;
    int32_t uom;
    double qty;
    const char* date;
    int32_t mo;
    int32_t moStep;
    int32_t poLine;
    int32_t coLine;
    int pctRequired;
    int consumptionType;
    const char* reference;
};

/* Saves a new transaction; its ID in id. */
int TransactionClientCreate(const struct ApiClientLogin* login, const struct TransactionClientFields* fields,
                            int32_t* id, char* report, int reportSize);
/* The save of a new transaction is refused with the message number. */
int TransactionClientRefused(const struct ApiClientLogin* login, const struct TransactionClientFields* fields,
                             int messageNumber, char* report, int reportSize);
/* Gives the stored transaction a new quantity and reference; saves it. */
int TransactionClientChange(const struct ApiClientLogin* login, int32_t id, double qty, const char* reference,
                            char* report, int reportSize);
/* Reads the transaction in a new session into text, "type|qty|reference|item|<dated>". */
int TransactionClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                          int reportSize);
/* Deletes the transaction, after which a new session no longer finds it;
   with refusal not 0, the delete is refused with that message number and the
   transaction stays. */
int TransactionClientDestroy(const struct ApiClientLogin* login, int32_t id, int refusal, char* report,
                             int reportSize);

#ifdef __cplusplus
}
#endif

#endif
