/* A client of liborvane.so written in C that keeps setups with their setup
   durations, driven by the GoogleTest program. Each step returns 0 when it
   went as expected, else the number of the failing check with a description
   in the report buffer. */
#ifndef SETUPCLIENT_H
#define SETUPCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A change to the setup toId takes duration, on the resource or, for 0, on
   every resource. */
struct SetupClientDuration {
    int32_t toId;
    int32_t resourceId;
    int32_t duration;
};

/* The fields of a setup as a client sets them; a negative default duration
   means none. */
struct SetupClientFields {
    const char* code;
    int32_t classId;
    int gradationLevel;
    int32_t defDurationFrom;
    int32_t defDurationTo;
    const char* note;
};

/* Creates a setup with the fields and a duration element for each duration,
   saves it and stores its ID. */
int SetupClientCreate(const struct ApiClientLogin* login, const struct SetupClientFields* fields,
                      const struct SetupClientDuration* durations, int count, int32_t* id, char* report,
                      int reportSize);
/* Reads the setup in a new session into text: a first line
   "code|class|level|from|to|note" (-1 for a default duration it has none
   of), then a line "from>to@resource=duration" for each element of its
   duration list, in the order read, an empty resource for every resource. */
int SetupClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                    int reportSize);
/* Gives the setup a new gradation level and note, clears its durations and
   adds the one given; saves it. */
int SetupClientChange(const struct ApiClientLogin* login, int32_t id, int gradationLevel, const char* note,
                      const struct SetupClientDuration* duration, char* report, int reportSize);
int SetupClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                         char* report, int reportSize);
/* The duplicate under the code is refused with the message number. */
int SetupClientRefusedDuplicate(const struct ApiClientLogin* login, int32_t id, const char* code, int messageNumber,
                                char* report, int reportSize);
/* Deletes the setup; a new session no longer finds it. */
int SetupClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
