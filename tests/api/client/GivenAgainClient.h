/* A client that saves one object several times on the handle it holds,
   giving its quantity in another unit than the item's main one. */
#ifndef GIVENAGAINCLIENT_H
#define GIVENAGAINCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* How the saves run: each in a post of its own; all inside one client
   transaction that commits; inside one, with the handle released after the
   first save and the object read again by its ID. */
enum GivenAgainWay { GIVEN_AGAIN_ALONE = 0, GIVEN_AGAIN_IN_TRANSACTION = 1, GIVEN_AGAIN_READ_BY_ID = 2 };

/* A new object of the type in a new session, each "Field=value" of first
   set ('|' between them), saved; then each of again[0..count-1] set in turn
   on the handle and saved, the way says how. After each save the quantity
   field reads back into quantities[0..count]. The object's ID in id; 0, or
   the failing step reported. */
int GivenAgainClientSave(const struct ApiClientLogin* login, const char* type, const char* first,
                         const char* const* again, int count, int way, const char* quantityField, double* quantities,
                         int32_t* id, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
