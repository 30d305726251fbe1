/* A client of liborvane.so written in C that reads and posts the records of
   the scheduling engine (scheduled work teams and constraints, their setups
   and batches), driven by the GoogleTest program. Each step returns 0 when it
   went as expected, else the number of the failing check with a description
   in the report buffer. */
#ifndef SCHCLIENT_H
#define SCHCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the stored object of the type in a new session into text: its fields
   on the first line (the line of ApiClientAppendFields, set dates of creation
   and modification "*"), then, when list is not NULL, one line
   "<list>: <value>" for each element of the list, the value of its field
   elementField. */
int SchClientRead(const struct ApiClientLogin* login, const char* type, int32_t id, const char* list,
                  const char* elementField, char* text, int textSize, char* report, int reportSize);
/* Appends one line of fields for each object of the type that the condition
   selects, as ApiClientAppendFields writes them. */
int SchClientReadRows(const struct ApiClientLogin* login, const char* type, const char* condition, char* text,
                      int textSize, char* report, int reportSize);
/* Saves a new object of the type with the fields ("Field=value|..."); its ID in id. */
int SchClientCreate(const struct ApiClientLogin* login, const char* type, const char* fields, int32_t* id,
                    char* report, int reportSize);
/* The save is refused with the message number: of a new object of the type
   with the fields when id is 0, else of the stored object with that ID. */
int SchClientRefusedSave(const struct ApiClientLogin* login, const char* type, int32_t id, const char* fields,
                         int messageNumber, char* report, int reportSize);
/* The delete of the stored object is refused with the message number, and a
   new session still finds the object. */
int SchClientRefusedDestroy(const struct ApiClientLogin* login, const char* type, int32_t id, int messageNumber,
                            char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
