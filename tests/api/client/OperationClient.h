/* A client of liborvane.so written in C that keeps an operation with its
   qualified teams, default setups and a tool requirement, driven by the
   GoogleTest program. Each step returns 0 when it went as expected, else the
   number of the failing check with a description in the report buffer. */
#ifndef OPERATIONCLIENT_H
#define OPERATIONCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The fields of an operation, as texts by field name, ending with a null name. */
struct OperationClientField {
    const char* name;
    const char* value;
};

/* One qualified team with the times that hold when it performs the operation. */
struct OperationClientTeam {
    int32_t team;
    int prodRateQty;
    int prodRateDuration;
    int fixedDuration;
    int setupDuration;
    int capacityUsed;
};

/* What the operation lists: teams, default setups and one tool requirement
   of numberToolsReq tools (none for 0). */
struct OperationClientLists {
    const struct OperationClientTeam* teams;
    int teamCount;
    const int32_t* setups;
    int setupCount;
    int numberToolsReq;
};

/* Creates the operation with the fields and lists, saves it and stores its ID. */
int OperationClientCreate(const struct ApiClientLogin* login, const struct OperationClientField* fields,
                          const struct OperationClientLists* lists, int32_t* id, char* report, int reportSize);
/* Reads the operation in a new session into text: a first line of the named
   fields' texts joined by "|", then a line a list element: "team <team>|<rate
   qty>|<rate duration>|<fixed>|<setup>|<capacity>|<names the operation>",
   "setup <setup>|<names the operation>", "toolreq <number of tools>". */
int OperationClientRead(const struct ApiClientLogin* login, int32_t id, const char* const* names, char* text,
                        int textSize, char* report, int reportSize);
/* Sets the fields, gives the operation the lists instead of its own and saves it. */
int OperationClientChange(const struct ApiClientLogin* login, int32_t id, const struct OperationClientField* fields,
                          const struct OperationClientLists* lists, char* report, int reportSize);
/* A change that the operation's rules refuse with the message; nothing is written. */
int OperationClientRefusedChange(const struct ApiClientLogin* login, int32_t id,
                                 const struct OperationClientField* fields, int messageNumber, char* report,
                                 int reportSize);
/* The operation copied under the new code (DatabaseDuplicate), with the copy's ID. */
int OperationClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                             char* report, int reportSize);
/* Deletes the operation; a new session no longer finds it. */
int OperationClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize);
/* BRSaveObject of a new team link and of a new default setup, each given its
   team or setup alone: each is validated (0) and writes no row. */
int OperationClientSaveElements(const struct ApiClientLogin* login, int32_t team, int32_t setup, char* report,
                                int reportSize);

#ifdef __cplusplus
}
#endif

#endif
