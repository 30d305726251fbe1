/* A client of liborvane.so written in C that keeps qualified teams with their
   members and the members' setup responses, driven by the GoogleTest program.
   Each step returns 0 when it went as expected, else the number of the
   failing check with a description in the report buffer. */
#ifndef QUALIFIEDTEAMCLIENT_H
#define QUALIFIEDTEAMCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct QualTeamClientFields {
    const char* code;
    const char* description;
    int numberEmpReq;
    int numberToolsReq;
    const char* note;
};

/* A member naming a resource or a model (0 for none); with setupClass not 0,
   its setup response for that class is given state and used. */
struct QualTeamClientMember {
    int32_t resource;
    int32_t model;
    int requiredQty;
    int followingRsc;
    int workType;
    int32_t setupClass;
    int state;
    int used;
};

int QualTeamClientCreate(const struct ApiClientLogin* login, const struct QualTeamClientFields* fields,
                         const struct QualTeamClientMember* members, int count, int32_t* id, char* report,
                         int reportSize);
/* Reads the team in a new session into text: a first line
   "code|description|employees|tools|note|<dated>", then a line a member in
   the order read, "member resource|model|required|following|worktype|<names
   the team>|<no tool requirement>|<dated>" (0 for a missing ID), each followed
   by its responses for the given setup classes, "response class|state|used". */
int QualTeamClientRead(const struct ApiClientLogin* login, int32_t id, const int32_t* classes, int classCount,
                       char* text, int textSize, char* report, int reportSize);
/* Gives the team a new description and number of employees, removes the
   member naming the resource, changes the response of the member naming
   changed->resource as changed says, adds the member added; saves it. */
int QualTeamClientChange(const struct ApiClientLogin* login, int32_t id, const char* description, int numberEmpReq,
                         int32_t removedResource, const struct QualTeamClientMember* changed,
                         const struct QualTeamClientMember* added, char* report, int reportSize);
int QualTeamClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                            char* report, int reportSize);
/* The duplicate under the code is refused with the message number. */
int QualTeamClientRefusedDuplicate(const struct ApiClientLogin* login, int32_t id, const char* code,
                                   int messageNumber, char* report, int reportSize);
/* Deletes the team; a new session no longer finds it. */
int QualTeamClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
