/* A client of liborvane.so written in C that keeps resource models with their
   sequence of resources, driven by the GoogleTest program. Each step returns
   0 when it went as expected, else the number of the failing check with a
   description in the report buffer. */
#ifndef RSCMODELCLIENT_H
#define RSCMODELCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Every field of a model a client sets. */
struct RscModelClientFields {
    const char* code;
    const char* description;
    int type;
    double lossWeight;
    double gradationWeight;
    double setupWeight;
    int dynamicBuffer;
    int toolSchConstraint;
    const char* note;
};

/* Creates a model with the fields and the resources in order, saves it and
   stores its ID. */
int RscModelClientCreate(const struct ApiClientLogin* login, const struct RscModelClientFields* fields,
                         const int32_t* resources, int count, int32_t* id, char* report, int reportSize);
/* Reads the model in a new session into text: a first line
   "code|description|type|loss|gradation|setup|buffer|toolsch|note", then one
   line a resource of its list, "resource <ID>", in the order read. */
int RscModelClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                       int reportSize);
/* Gives the model a new description, setup weight and note, clears its list
   and lists the resources; saves it. */
int RscModelClientChange(const struct ApiClientLogin* login, int32_t id, const char* description, double setupWeight,
                         const char* note, const int32_t* resources, int count, char* report, int reportSize);
int RscModelClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                            char* report, int reportSize);
/* The duplicate under the code is refused with the message number. */
int RscModelClientRefusedDuplicate(const struct ApiClientLogin* login, int32_t id, const char* code,
                                   int messageNumber, char* report, int reportSize);
/* Deletes the model; a new session no longer finds it. */
int RscModelClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
