/* A client of liborvane.so written in C that keeps setup classes with their
   class resets, driven by the GoogleTest program. Each step returns 0 when it
   went as expected, else the number of the failing check with a description
   in the report buffer. */
#ifndef SETUPCLASSCLIENT_H
#define SETUPCLASSCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The fields a client sets, in the order the type lists them. */
struct SetupClassClientFields {
    const char* code;
    double setupWeight;
    double gradationWeight;
    int32_t resetDuration;
    int gradationType;
    int schSetup;
    int32_t defDuration;
    int mchUsed;
    int mchState;
    int toolUsed;
    int toolState;
    int empUsed;
    int sequenceNumber;
    const char* note;
};

/* The class affects resets the class affectedBy; affectedBy 0 leaves that
   side for the class whose list the reset joins to fill in. */
struct SetupClassClientReset {
    int32_t affects;
    int32_t affectedBy;
};

/* Creates a class with the fields, saves it and stores its ID. */
int SetupClassClientCreate(const struct ApiClientLogin* login, const struct SetupClassClientFields* fields,
                           int32_t* id, char* report, int reportSize);
/* Sets the fields of the stored class, clears its class resets when asked,
   adds the resets and saves it. */
int SetupClassClientChange(const struct ApiClientLogin* login, int32_t id, const struct SetupClassClientFields* fields,
                           int clearResets, const struct SetupClassClientReset* resets, int count, char* report,
                           int reportSize);
/* Reads the class in a new session into text: a first line with every field
   but the dates, "|" between them, "code|setupWeight|gradationWeight|
   resetDuration|gradationType|schSetup|defDuration|stateCount|mchUsed|
   mchState|toolUsed|toolState|empUsed|sequenceNumber|note", then one line a
   class reset, "affects>affectedBy" in IDs, in the order read. */
int SetupClassClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                         int reportSize);
/* Deletes the class; a new session no longer finds it. */
int SetupClassClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
