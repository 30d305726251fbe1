/* A client of liborvane.so written in C that saves the rows a block keeps in
   its lists (BOM lines, operation rows) as a client saves such a row on its
   own: the save only validates it. Driven by the GoogleTest program. */
#ifndef BOMLINECLIENT_H
#define BOMLINECLIENT_H

#include "ApiClient.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Makes a new object of the type, sets the fields given as "Name=value"
   texts, saves it and ends the session: the save's result in result and the
   object's error text in error. 0, or the failing step. */
int BOMLineClientSave(const struct ApiClientLogin* login, const char* type, const char* const* fields, int count,
                      int* result, char* error, int errorSize, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
