/*
 * Tries to make a resource and a work team list each other, and reads and changes stored ones that
 * already do. A list is reached through the handle of its owner: SchWorkTeamList on the resource,
 * ResourceList on the team. Each scenario runs in one session, so handles from different routes to
 * the same object can be compared by number. Once the session is open, every exit passes it to
 * ApiClientFinish.
 */
#include "VectorCycleClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <string.h>

/* The owner's text for an add to a list that only the library fills. */
static const char* const READ_ONLY_TEXT = "is read-only";

/* Returns a resource with its fields set but not saved, or 0 when a step was refused. Nothing here
   saves it; VectorCycleAddBack cancels its edits instead. */
static int NewResource(int session)
{
    const int resource = BRGetNewObjectHandle(session, "Resource");
    return resource != 0 && BRSetFieldValueAsString(resource, "Code", "VC-NEW") == BR_OK
                   && BRSetFieldValueAsInt(resource, "RscType", 0) == BR_OK
               ? resource
               : 0;
}

int VectorCycleAddBack(const struct ApiClientLogin* login, int32_t resourceId, int teamFirst, char* report,
                       int reportSize)
{
    int resource;
    int team;
    int first;
    int back;
    int refusedOwner;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    resource = resourceId != 0 ? BRGetObjectHandleFromId(session, "Resource", resourceId) : NewResource(session);
    team = BRGetNewObjectHandle(session, "SchWorkTeam");
    if (resource == 0 || team == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no resource or no team"));
    /* The first argument owns the list: with teamFirst the resource is asked to take the team,
       otherwise the team is asked to take the resource. */
    first = teamFirst ? BRAddElementToVector(resource, "SchWorkTeamList", team)
                      : BRAddElementToVector(team, "ResourceList", resource);
    /* The refusal is recorded on the owner of the list, not on the element, so the text is read
       from the first argument of the add above. */
    if (first != BR_FAILED || strstr(BRGetLastError(teamFirst ? resource : team), READ_ONLY_TEXT) == NULL)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "the first add answered %d: %s", first,
                                                      BRGetLastError(teamFirst ? resource : team)));
    /* The add back swaps the roles: with teamFirst set, the first refusal is read from the
       resource and this one from the team. */
    refusedOwner = teamFirst ? team : resource;
    back = teamFirst ? BRAddElementToVector(team, "ResourceList", resource)
                     : BRAddElementToVector(resource, "SchWorkTeamList", team);
    if (back != BR_FAILED || strstr(BRGetLastError(refusedOwner), READ_ONLY_TEXT) == NULL)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the add back answered %d: %s", back,
                                                      BRGetLastError(refusedOwner)));
    /* Both cancels must return BR_OK although neither add was taken; for a new resource this drops
       the fields set by NewResource. */
    if (BRCancelEditing(resource) != BR_OK || BRCancelEditing(team) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "a cancel failed"));
    return ApiClientFinish(session, 0);
}

/* The first element of the list, its handle; 0 when the list is empty. */
static int FirstElement(int owner, const char* list)
{
    int element = 0;
    int count = 1;
    /* Asks for one element from index 0. count goes in as 1 and must still be 1, so a call that
       succeeds without delivering an element gives 0. */
    return BRGetVectorElement(owner, list, 0, &element, &count) == BR_OK && count == 1 ? element : 0;
}

/* The team through the resource's list, the resource through the team's,
   and the resource's code as the team's list reads it. */
static int ReadBothWays(int resource, int* team, char* code, int codeSize)
{
    int listed;
    *team = FirstElement(resource, "SchWorkTeamList");
    /* Each step needs the handle from the one before, so an empty list on either side ends the
       walk with 0. */
    listed = *team != 0 ? FirstElement(*team, "ResourceList") : 0;
    /* Emptied first, so the caller has a valid string even when the walk or the read fails. */
    code[0] = '\0';
    return listed != 0 && BRGetFieldValueAsString(listed, "Code", code, codeSize) == BR_OK;
}

int VectorCycleReadBothWays(const struct ApiClientLogin* login, int32_t resourceId, char* report, int reportSize)
{
    char code[64];
    char again[64];
    int resource;
    int team = 0;
    int teamAgain = 0;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    resource = BRGetObjectHandleFromId(session, "Resource", resourceId);
    /* The code read through the team must be the resource's own. As only first elements are read,
       the stored data must have this resource first in the list of its first team. */
    if (resource == 0 || !ReadBothWays(resource, &team, code, sizeof code) || !ApiClientSameText(resource, "Code", code))
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "the lists do not read each other"));
    if (BRCancelEditing(resource) != BR_OK || BRCancelEditing(team) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a cancel failed"));
    /* After the cancels the team must come back under the same handle number, not merely as the
       same stored team. */
    if (!ReadBothWays(resource, &teamAgain, again, sizeof again) || teamAgain != team
        || !ApiClientSameText(resource, "Code", again))
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the lists read otherwise again"));
    return ApiClientFinish(session, 0);
}

int VectorCycleChangeBothWays(const struct ApiClientLogin* login, int32_t resourceId, const char* name,
                              const char* location, char* report, int reportSize)
{
    int resource;
    int team;
    int listed;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    resource = BRGetObjectHandleFromId(session, "Resource", resourceId);
    team = resource != 0 ? FirstElement(resource, "SchWorkTeamList") : 0;
    listed = team != 0 ? FirstElement(team, "ResourceList") : 0;
    if (listed == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "the lists do not read each other"));
    /* This save comes before the one through the team's list, so the second save acts on an object
       that has just been changed and saved through the other route. */
    if (BRSetFieldValueAsString(resource, "Name", name) != BR_OK || BRSaveObject(resource) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "the name's save failed: %s",
                                                      BRGetLastError(resource)));
    if (BRSetFieldValueAsString(listed, "Location", location) != BR_OK || BRSaveObject(listed) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the location's save failed: %s",
                                                      BRGetLastError(listed)));
    /* Compared last, so both saves have been tried and a failure of either is reported as 3 or 4
       before a difference in handles is. */
    if (listed != resource)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize,
                                                      "the team's list reads handle %d, the resource is %d", listed,
                                                      resource));
    return ApiClientFinish(session, 0);
}
