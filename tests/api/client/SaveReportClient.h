/* A client in C that checks what the library tells it about its saves: a
   change that another session overwrote in the meantime, warnings, walks
   whose condition cannot be run, saves after a failed one, roll-backs and
   elements refused by a vector. Each scenario returns 0 when every step went
   as expected, else the number of the failing step with a description in the
   report buffer. The database kind is the caller's choice (BRSetDBMSType). */
#ifndef SAVEREPORTCLIENT_H
#define SAVEREPORTCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Two sessions load the stored object of the type and ID; the first sets the
   field to "firstValue" and saves; the second sets it to "secondValue" and its
   save is refused with message 100061. */
int SaveReportLostUpdate(const struct ApiClientLogin* login, const char* type, int32_t id, const char* field,
                         const char* firstValue, const char* secondValue, char* report, int reportSize);

/* One session saves a new item class with the code, changes and saves it
   again inside one client transaction, then once in each of two further client
   transactions: no save is refused. */
int SaveReportSavesTwice(const struct ApiClientLogin* login, const char* code, char* report, int reportSize);

/* While negative quantities warn (set by name, MOD_NegativeQty), the stored
   item of the ID gets a new on-hand quantity below zero and is saved: the
   save succeeds and its warning names message 211037, through the item's
   handle as through another object's; the next save, of a new item class
   "SR-UNWARNED" that warns of nothing, leaves none. */
int SaveReportWarning(const struct ApiClientLogin* login, int32_t itemId, char* report, int reportSize);

/* After the session is connected, "between" (when given) runs; then a walk
   of the type under the condition text answers no object, and an error text
   that holds "expected". */
int SaveReportFailedWalk(const struct ApiClientLogin* login, const char* type, const char* condition,
                         const char* expected, void (*between)(void), char* report, int reportSize);

/* In a transaction of mode 0, an item class with the code "taken" is refused
   (the code is stored already); the next save, a new class with "code", goes
   through, and the transaction commits. */
int SaveReportSaveAfterFailure(const struct ApiClientLogin* login, const char* taken, const char* code,
                               char* report, int reportSize);

/* A client transaction saves an item class with the code, then is rolled
   back: 0, and the library's error text stays empty. */
int SaveReportRollback(const struct ApiClientLogin* login, const char* code, char* report, int reportSize);

/* A new item class with the code is offered to the further units of the
   stored item of the ID: refused with a text; the item then saves. */
int SaveReportWrongElement(const struct ApiClientLogin* login, int32_t itemId, const char* code, char* report,
                           int reportSize);

#ifdef __cplusplus
}
#endif

#endif
