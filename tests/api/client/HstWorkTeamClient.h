/* A client of liborvane.so written in C that reports what teams of resources
   did on the steps of an MO and changes those reports (ApiClientDestroyStored
   deletes them), driven by the GoogleTest program. Each step returns 0 when it went as expected, else the number of
   the failing check with a description in the report buffer. */
#ifndef HSTWORKTEAMCLIENT_H
#define HSTWORKTEAMCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A resource of a team's ResourceList with its resource type. */
struct HstWorkTeamClientResource {
    int32_t resource;
    int type;
};

/* One report: the stored team of the ID, or a new one when id is 0 (its ID
   stored there once saved), with each "Field=value" of fields set ('|'
   between them), the element of removedResource (0: none) taken out of its
   ResourceList and the resources added to it. */
struct HstWorkTeamClientReport {
    int32_t id;
    const char* fields;
    const struct HstWorkTeamClientResource* resources;
    int resourceCount;
    int32_t removedResource;
};

/* Saves the reports, in their order, in one client transaction of a
   session of its own. With refusedAt -1 every save passes and the
   transaction is committed; else the save of that report is refused with
   the message and the transaction rolled back, so that no report is kept. */
int HstWorkTeamClientSave(const struct ApiClientLogin* login, struct HstWorkTeamClientReport* reports, int count,
                          int refusedAt, int messageNumber, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
