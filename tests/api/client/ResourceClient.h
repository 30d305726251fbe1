/* A client of liborvane.so written in C that keeps resources with their
   lists, driven by the GoogleTest program. Fields are given and read back as
   texts, "Field=value" joined by "|", so that a scenario names every field of
   the resource and of each element without the client knowing them. Each step
   returns 0 when it went as expected, else the number of the failing check
   with a description in the report buffer. */
#ifndef RESOURCECLIENT_H
#define RESOURCECLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One element of a resource's list: the list's field name ("AllowedList"),
   the element's type ("Allowed") and its fields. */
struct ResourceClientElement {
    const char* list;
    const char* type;
    const char* fields;
};

/* Creates a resource with the fields and the elements in their lists, saves
   it and stores its ID. */
int ResourceClientCreate(const struct ApiClientLogin* login, const char* fields,
                         const struct ResourceClientElement* elements, int count, int32_t* id, char* report,
                         int reportSize);
/* Reads the resource in a new session into text: a first line with every
   field of the resource that the type lists, then one line a list element,
   "LIST: " and every listed field of the element; fields and lists in the
   order of their names (as the library lists them, upper case), elements in
   the order read. The dates of the resource's own row read "*" once set. */
int ResourceClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                       int reportSize);
/* Deletes the stored resource in the client context (BRSetContext), set back
   to the default afterwards: 0 when the delete went through and a new
   session no longer finds the resource. */
int ResourceClientDelete(const struct ApiClientLogin* login, int32_t id, int context, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
