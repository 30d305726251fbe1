/*
 * Turns each report of a list into changes on a team object and saves it through the list runner
 * of the client support. HstWorkTeamClientSave hands the array to ApiClientSaveList together with
 * SaveListedReport, which picks one report by index and passes it to SaveReport. That builds the
 * changed team with TeamOfReport and then saves it, so a change that cannot be made ends the
 * report before any save is tried.
 */
#include "HstWorkTeamClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>

#define RESOURCE_LIST "ResourceList"

/* The team of the report in the session, its ResourceList changed as the
   report says; 0 with the failure reported when that did not go. */
static int TeamOfReport(int session, const struct HstWorkTeamClientReport* team, char* report, int reportSize)
{
    char failed[400] = "";
    char removed[16];
    int i;
    const int handle = team->id == 0 ? BRGetNewObjectHandle(session, "HstWorkTeam")
                                     : BRGetObjectHandleFromId(session, "HstWorkTeam", team->id);
    if (handle == 0)
        return ApiClientFail(0, report, reportSize, "team %d not found", (int)team->id);
    if (ApiClientSetFields(handle, team->fields, failed, (int)sizeof failed) != 0)
        return ApiClientFail(0, report, reportSize, "team %d: a set failed: %s", (int)team->id, failed);
    /* The vector call matches an element by the text of a field, so the ID goes in as digits, 42
       as "42". */
    snprintf(removed, sizeof removed, "%d", (int)team->removedResource);
    if (team->removedResource != 0 && BRDeleteVectorElementEx(handle, RESOURCE_LIST, "ResourceID", removed) != BR_OK)
        return ApiClientFail(0, report, reportSize, "resource %d was not taken out", (int)team->removedResource);
    for (i = 0; i < team->resourceCount; ++i) {
        /* Each link is filled before it joins the list, and the first call that does not go ends
           the chain. */
        const int element = BRGetNewObjectHandle(session, "HstResourceLink");
        if (element == 0 || BRSetFieldValueAsLong(element, "ResourceID", team->resources[i].resource) != BR_OK
            || BRSetFieldValueAsInt(element, "ResourceType", team->resources[i].type) != BR_OK
            || BRAddElementToVector(handle, RESOURCE_LIST, element) != BR_OK)
            return ApiClientFail(0, report, reportSize, "resource %d was not added: %s",
                                 (int)team->resources[i].resource, BRGetLastError(handle));
    }
    return handle;
}

/* Saves one report: 0 when it went as expected (the refusal of a report
   expected refused included), else the failing step. */
static int SaveReport(int session, struct HstWorkTeamClientReport* team, int messageNumber, char* report,
                      int reportSize)
{
    char what[32];
    const int handle = TeamOfReport(session, team, report, reportSize);
    if (handle == 0)
        return 3;
    /* Formatted before the save, so a new team is called "team 0" in a failure. */
    snprintf(what, sizeof what, "team %d", (int)team->id);
    return ApiClientSaveListed(handle, messageNumber, what, &team->id, report, reportSize);
}

static int SaveListedReport(int session, void* list, int index, int messageNumber, char* report, int reportSize)
{
    /* The runner knows the list only as void*, so the cast must name the type that
       HstWorkTeamClientSave passes in. */
    return SaveReport(session, (struct HstWorkTeamClientReport*)list + index, messageNumber, report, reportSize);
}

int HstWorkTeamClientSave(const struct ApiClientLogin* login, struct HstWorkTeamClientReport* reports, int count,
                          int refusedAt, int messageNumber, char* report, int reportSize)
{
    return ApiClientSaveList(login, SaveListedReport, reports, count, refusedAt, messageNumber, report, reportSize);
}
