/* A client of liborvane.so written in C that keeps an operation with its tool
   requirements and their members, driven by the GoogleTest program. Each step
   returns 0 when it went as expected, else the number of the failing check
   with a description in the report buffer. */
#ifndef TOOLREQCLIENT_H
#define TOOLREQCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The fields of an operation a client sets. */
struct ToolReqClientOperation {
    const char* code;
    const char* description;
    int oprType;
    int stdRateQty;
    int stdRateDuration;
    const char* note;
};

/* One member: a resource (model 0) or a model (resource 0). */
struct ToolReqClientMember {
    int32_t resource;
    int32_t model;
    int requiredQty;
    int followingRsc;
    int workType;
};

/* Creates the operation with one tool requirement of numberToolsReq tools
   listing the members, saves it and stores the operation's ID. */
int ToolReqClientCreate(const struct ApiClientLogin* login, const struct ToolReqClientOperation* operation,
                        int numberToolsReq, const struct ToolReqClientMember* members, int count, int32_t* id,
                        char* report, int reportSize);
/* Reads the operation in a new session into text: a first line
   "code|description|type|rate qty|rate duration|note", then for each tool
   requirement a line "toolreq <number of tools>|<names the operation>|<dated>"
   followed by one line a member, "member resource|model|qty|following|work
   type|<names the requirement>|<no team>|<dated>" (0 for a missing ID; the
   flags 1 or 0). */
int ToolReqClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                      int reportSize);
/* Gives the operation's first tool requirement the number of tools and the
   members instead of its own, adds a second requirement of one tool listing
   the added member, and saves the operation. */
int ToolReqClientChange(const struct ApiClientLogin* login, int32_t id, int numberToolsReq,
                        const struct ToolReqClientMember* members, int count, const struct ToolReqClientMember* added,
                        char* report, int reportSize);
/* Removes the operation's tool requirement of that number of tools and saves it. */
int ToolReqClientRemove(const struct ApiClientLogin* login, int32_t id, const char* numberToolsReq, char* report,
                        int reportSize);
/* Deletes the operation; a new session no longer finds it. */
int ToolReqClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
