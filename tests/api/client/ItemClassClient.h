/* A client of liborvane.so written in C that keeps item classes and reads the
   further units of items and the lines of bills of material, driven by the
   GoogleTest program. Each step returns 0 when it went as expected, else the
   number of the failing check with a description in the report buffer. */
#ifndef ITEMCLASSCLIENT_H
#define ITEMCLASSCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Creates an item class with the code, description and note, saves it and
   stores its ID. */
int ItemClassClientCreateClass(const struct ApiClientLogin* login, const char* code, const char* description,
                           const char* note, int32_t* id, char* report, int reportSize);

/* Reads the class in a new session: its code, description and note must be
   those given. */
int ItemClassClientCheckClass(const struct ApiClientLogin* login, int32_t id, const char* code, const char* description,
                          const char* note, char* report, int reportSize);

/* Gives the class a new description and note ("" removes the note) and saves it. */
int ItemClassClientChangeClass(const struct ApiClientLogin* login, int32_t id, const char* description, const char* note,
                           char* report, int reportSize);

/* Duplicates the class under the new code and stores the copy's ID. */
int ItemClassClientDuplicateClass(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                              char* report, int reportSize);

/* A duplicate under the code must be refused with the message number in the
   class's error. */
int ItemClassClientRefusedDuplicate(const struct ApiClientLogin* login, int32_t id, const char* code, int messageNumber,
                                char* report, int reportSize);

/* A new class with the code must be refused with the message number. */
int ItemClassClientRefusedClass(const struct ApiClientLogin* login, const char* code, int messageNumber, char* report,
                            int reportSize);

/* Deletes the class; a new session finds it no more. */
int ItemClassClientDestroyClass(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize);

/* Walks the further units of items that name the unit: exactly one, of the
   item and multiplier given, with no ID of its own. */
int ItemClassClientFindItemUOM(const struct ApiClientLogin* login, int32_t uomId, int32_t itemId, double multiplier,
                           char* report, int reportSize);

/* Walks the BOM lines that name the unit: exactly one, of the ID given. */
int ItemClassClientFindBOMItem(const struct ApiClientLogin* login, int32_t uomId, int32_t bomItemId, char* report,
                           int reportSize);

#ifdef __cplusplus
}
#endif

#endif
