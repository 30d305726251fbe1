/* A client of liborvane.so written in C that keeps the organisation tree
   (types "Area", "Department", "WorkCenter") and scheduling analysts
   ("SchAnalyst"), driven by the GoogleTest program. Each step returns 0 when
   it went as expected, else the number of the failing check with a
   description in the report buffer. */
#ifndef ORGTREECLIENT_H
#define ORGTREECLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The fields a client sets; a type takes those it has. text is the
   Description, an analyst's Name; parent the department's AreaID or the work
   centre's DepartmentID; -1 is no ID. */
struct OrgTreeClientFields {
    const char* code;
    const char* text;
    int32_t parent;
    int32_t analyst;
    int32_t capacity;
    const char* note;
};

/* Creates an object of the type with the fields, saves it and stores its ID. */
int OrgTreeClientCreate(const struct ApiClientLogin* login, const char* type, const struct OrgTreeClientFields* fields,
                        int32_t* id, char* report, int reportSize);
/* Sets the fields of the stored object and saves it. */
int OrgTreeClientChange(const struct ApiClientLogin* login, const char* type, int32_t id,
                        const struct OrgTreeClientFields* fields, char* report, int reportSize);
/* Reads the object in a new session into text, one line with every field
   of its type but the dates, "|" between them, in the order
   "code|text|parent|analyst|capacity|note" (a field the type lacks left out). */
int OrgTreeClientRead(const struct ApiClientLogin* login, const char* type, int32_t id, char* text, int textSize,
                      char* report, int reportSize);
/* A duplicate that the type does not make: the export answers that it did
   nothing and gives no ID. */
int OrgTreeClientNotDuplicated(const struct ApiClientLogin* login, const char* type, int32_t id, const char* code,
                               char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
