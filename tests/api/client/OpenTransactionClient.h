/* A client in C that works inside one open client transaction and expects
   the library to see what that transaction did before its rows are written:
   codes of new objects, references by code and through fields, deletes that
   others refer to, set-based deletes and renames. Each scenario returns 0
   when every step went as expected, else the number of the failing step with
   a description in the report buffer. */
#ifndef OPENTRANSACTIONCLIENT_H
#define OPENTRANSACTIONCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Two new item classes with the code in one transaction: the first saves, the
   second is refused with message 100020; the transaction commits. */
int OpenTransactionClientDuplicateCode(const struct ApiClientLogin* login, const char* code, char* report,
                                       int reportSize);

/* In one transaction, a new item class with the code and description, then a
   new item whose class is set by that code written in lower case (its main
   unit by the code "unitCode"): the item finds the class, reads its
   description through ItemClassID.Description, and saves; the transaction
   commits. The item's code is "itemCode". */
int OpenTransactionClientReferenceByCode(const struct ApiClientLogin* login, const char* classCode,
                                         const char* description, const char* itemCode, const char* unitCode,
                                         char* report, int reportSize);

/* In one transaction, a new item with the main unit "unitCode", then a delete
   of that unit: refused with message 202004; the transaction commits. */
int OpenTransactionClientDeleteOfReferencedUnit(const struct ApiClientLogin* login, const char* itemCode,
                                                const char* unitCode, char* report, int reportSize);

/* In one transaction, the delete of the stored item, then of the unit that
   only that item named: both go; the transaction commits. */
int OpenTransactionClientDeleteAfterItsReference(const struct ApiClientLogin* login, const char* itemCode,
                                                 const char* unitCode, char* report, int reportSize);

/* In one transaction, the stored item loses its further unit of the ID
   "removedUnit" and is saved: a walk of the item's further units then finds
   only the unit of the ID "keptUnit"; the transaction commits. */
int OpenTransactionClientSetBasedDelete(const struct ApiClientLogin* login, int32_t itemId, int32_t removedUnit,
                                        int32_t keptUnit, char* report, int reportSize);

/* In one transaction, the stored item class "oldCode" renamed to "newCode"
   in memory: found by the new code as the same object, never by the old one,
   before and after its save; the transaction commits. */
int OpenTransactionClientRename(const struct ApiClientLogin* login, const char* oldCode, const char* newCode,
                                char* report, int reportSize);

/* In one transaction, the stored item "itemCode" gets the description and is
   saved; read again by its code, it gets a negative maximum lot and is
   refused with message 211045; the transaction commits. */
int OpenTransactionClientRefusedSaveAfterAChange(const struct ApiClientLogin* login, const char* itemCode,
                                                 const char* description, char* report, int reportSize);

/* Two sessions of this process each open a client transaction; the first
   gives the stored item class "firstCode" a new description and commits,
   then the second does so with "secondCode": both commit. */
int OpenTransactionClientTwoSessions(const struct ApiClientLogin* login, const char* firstCode,
                                     const char* secondCode, char* report, int reportSize);

/* Work labels name the save whose row the database refuses at the commit
   (the caller's triggers refuse the insert of the item class "refusedCode"
   and an update to the description "refusedDescription"). A label below 0 or
   for a session that is not open is refused. The first transaction saves
   new classes under the labels 11, 12 ("refusedCode") and 13: its commit
   fails, naming 12. The second gives the stored class "storedCode" the
   refused description under the label 21, after a new class under 20: its
   commit fails, naming 21. The third saves a new class: it commits, and no
   label is named. New codes are "refusedCode" followed by a digit. */
int OpenTransactionClientRefusedRowLabels(const struct ApiClientLogin* login, const char* refusedCode,
                                          const char* storedCode, const char* refusedDescription, char* report,
                                          int reportSize);

#ifdef __cplusplus
}
#endif

#endif
