/* A client of liborvane.so written in C that pegs planned supplies to planned
   demands with firm and temporary allocations, driven by the GoogleTest
   program. Each step returns 0 when it went as expected, else the number of
   the failing check with a description in the report buffer. */
#ifndef ALLOCATIONCLIENT_H
#define ALLOCATIONCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The kind of allocation: its type name and the name of its type field. */
struct AllocationClientKind {
    const char* type;
    const char* typeField;
};

/* The fields of an allocation a client sets. */
struct AllocationClientPeg {
    int32_t production;
    int32_t consumption;
    int allocType;
    double qty;
};

/* Creates the allocation, saves it and stores its ID. */
int AllocationClientCreate(const struct ApiClientLogin* login, const struct AllocationClientKind* kind,
                           const struct AllocationClientPeg* peg, int32_t* id, char* report, int reportSize);
/* Saves the allocation and expects the refusal with the message number. */
int AllocationClientRefused(const struct ApiClientLogin* login, const struct AllocationClientKind* kind,
                            const struct AllocationClientPeg* peg, int messageNumber, char* report, int reportSize);
/* Reads the allocation in a new session into text:
   "production|consumption|type|qty|dated" (the flag 1 or 0). */
int AllocationClientRead(const struct ApiClientLogin* login, const struct AllocationClientKind* kind, int32_t id,
                         char* text, int textSize, char* report, int reportSize);
/* Gives the allocation the quantity and saves it. */
int AllocationClientChange(const struct ApiClientLogin* login, const struct AllocationClientKind* kind, int32_t id,
                           double qty, char* report, int reportSize);
/* Deletes the allocation; a new session no longer finds it. */
int AllocationClientDestroy(const struct ApiClientLogin* login, const struct AllocationClientKind* kind, int32_t id,
                            char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
