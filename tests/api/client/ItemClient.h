/* A client in C of items: made with their units, read back, converted, copied,
   refused, deleted, grouped in item classes and counted on hand, through
   orvane.h alone. The database kind is set by the caller (BRSetDBMSType)
   before a scenario runs. Each scenario returns 0 when every step went as
   expected, else the number of the failing step with a description in the
   report buffer. */
#ifndef ITEMCLIENT_H
#define ITEMCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A further unit of an item: how many of the unit make one main unit. */
struct ItemClientUnit {
    int32_t uomId;
    double multiplier;
};

/* What a save is given and what it must answer. Fields are name and value
   pairs ended by a null name, set as texts; an item ID of 0 makes a new item.
   A message number of 0: the save must succeed, and the item's ID is stored
   in savedId; otherwise it must be refused with that number. */
struct ItemClientSave {
    int context;
    int32_t itemId;
    const char* const* fields;
    const struct ItemClientUnit* units;
    int unitCount;
    int messageNumber;
};

/* Saves the item as the save describes. */
int ItemClientSaveItem(const struct ApiClientLogin* login, const struct ItemClientSave* save, int32_t* savedId,
                       char* report, int reportSize);

/* A new item, not saved, reads the defaults a client starts from. */
int ItemClientNewItemDefaults(const struct ApiClientLogin* login, char* report, int reportSize);

/* Reads the stored item in a new session, by ID and by code: its code, main
   unit and further units (in any order), and the defaults it was saved with. */
int ItemClientCheckItem(const struct ApiClientLogin* login, int32_t itemId, const char* code, int32_t uomId,
                        const struct ItemClientUnit* units, int unitCount, char* report, int reportSize);

/* ConvertUOM on the stored item: the result must be expectedResult and the
   converted quantity expectedQty; a failure must leave the message number in
   the item's error text. */
int ItemClientConvert(const struct ApiClientLogin* login, int32_t itemId, double qty, int32_t fromUomId,
                      int32_t toUomId, int expectedResult, double expectedQty, int messageNumber, char* report,
                      int reportSize);

/* IsValidUOMOfItem on the session that UseAPIDBSession names must answer
   whether the unit may be used. */
int ItemClientIsValidUnit(const struct ApiClientLogin* login, int32_t itemId, int32_t uomId, int expected,
                          char* report, int reportSize);

/* Copies the stored item under the new code with DatabaseDuplicate: a message
   number of 0 asks for the copy (its ID stored in newId), another number for
   a refusal with that number in the item's error text. */
int ItemClientDuplicate(const struct ApiClientLogin* login, int32_t itemId, const char* newCode, int messageNumber,
                        int32_t* newId, char* report, int reportSize);

/* A read-only field of the stored item cannot be set to the value, and reads
   back unchanged; a save afterwards succeeds. */
int ItemClientRefusedSet(const struct ApiClientLogin* login, int32_t itemId, const char* field, double value,
                         char* report, int reportSize);

/* What a delete must answer: expected null, the delete must succeed and the
   item be gone; otherwise it must be refused with a text that holds expected
   (and alsoExpected when given, and never unexpected when given) and the item
   stay. */
struct ItemClientDelete {
    int context;
    int32_t itemId;
    const char* expected;
    const char* alsoExpected;
    const char* unexpected;
};

/* Deletes the stored item in the delete's client context. */
int ItemClientDestroy(const struct ApiClientLogin* login, const struct ItemClientDelete* destroy, char* report,
                      int reportSize);
/* Deletes the stored item in a client transaction of a new session: the
   delete is taken, and the commit answers as ItemClientDestroy's delete must. */
int ItemClientDestroyInTransaction(const struct ApiClientLogin* login, const struct ItemClientDelete* destroy,
                                   char* report, int reportSize);

/* Changes the class's ItemList, adding the stored items of toAdd and removing
   those of toRemove, and saves the class: a message number of 0 asks for
   success, another for a refusal with that number. */
int ItemClientChangeClassItems(const struct ApiClientLogin* login, int32_t classId, const int32_t* toAdd, int addCount,
                               const int32_t* toRemove, int removeCount, int messageNumber, char* report,
                               int reportSize);

/* Adds a new, unsaved item to the class's ItemList: the class's save must be
   refused with the message number. */
int ItemClientAddUnsavedItemToClass(const struct ApiClientLogin* login, int32_t classId, int32_t uomId,
                                    int messageNumber, char* report, int reportSize);

/* In a new session the class's ItemList holds exactly the items given, in
   any order. */
int ItemClientCheckClassItems(const struct ApiClientLogin* login, int32_t classId, const int32_t* itemIds, int count,
                              char* report, int reportSize);

/* Sets NewOnHandQty of the stored item and saves it saveCount times in one
   session; after every save the item must read OnHandQty expectedOnHand, and
   so must a new session. */
int ItemClientChangeOnHand(const struct ApiClientLogin* login, int32_t itemId, double newOnHand, int saveCount,
                           double expectedOnHand, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
