/*
 * Runs the step-group and MO calls of the C interface in orvane.h and turns each outcome into a
 * check number. The functions that change a group share one path: an ApiClient helper supplies
 * session and handle, BR calls change the group and its lists, the group is saved, and a finishing
 * helper gets the session with the result. SetMembers and LinkOfGroup change a group's lists
 * without saving, so their callers must save the group afterwards. No state is kept here between
 * calls; a caller carries groups and links on by their IDs.
 */
#include "StepGroupClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>

int StepGroupClientSetCodeWidth(const struct ApiClientLogin* login, const char* width, char* report, int reportSize)
{
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    /* The width goes in as text, just as the caller gave it. */
    if (BRSetParameter(session, BR_PARAM_SYSTEM, "MOD_CodeWidth", width) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "the code width was not set"));
    return ApiClientFinish(session, 0);
}

/* The group's members become the steps, in that order: 0, else 1 with the
   failure reported. */
static int SetMembers(int session, int group, const int32_t* steps, int stepCount, char* report, int reportSize)
{
    int i;
    /* Clearing first makes the steps replace the old members instead of following them; with a
       stepCount of 0 the group is left with none. */
    if (BRClearVector(group, "MOStepList") != BR_OK)
        return ApiClientFail(1, report, reportSize, "the members were not cleared: %s", BRGetLastError(group));
    for (i = 0; i < stepCount; ++i) {
        /* The loop stops at the first step that is missing or not accepted. Steps added before it
           stay in the list, so a caller must not save the group after a result of 1. */
        const int step = BRGetObjectHandleFromId(session, "MOStep", steps[i]);
        if (step == 0)
            return ApiClientFail(1, report, reportSize, "MO step %d not found", (int)steps[i]);
        if (BRAddElementToVector(group, "MOStepList", step) != BR_OK)
            return ApiClientFail(1, report, reportSize, "MO step %d not added: %s", (int)steps[i],
                                 BRGetLastError(group));
    }
    return 0;
}

int StepGroupClientSave(const struct ApiClientLogin* login, int32_t* id, const char* fields, const int32_t* steps,
                        int stepCount, int messageNumber, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int group = ApiClientObjectToSave(login, "MOStepGroup", *id, fields, &session, report, reportSize, &failure);
    /* With no handle the outcome is already in failure and is returned as it is, without a finish
       call. */
    if (group == 0)
        return failure;
    /* A NULL steps leaves the member list untouched, while a non-NULL one with stepCount 0 empties
       it. SetMembers has already written the report, so only the number is added here. */
    if (steps != NULL && SetMembers(session, group, steps, stepCount, report, reportSize) != 0)
        return ApiClientFinish(session, 3);
    /* The ID is needed just when a new group is meant to pass. A new group that should be refused
       goes to ApiClientExpectSave, which is not given id, so *id stays 0. */
    if (*id == 0 && messageNumber == 0)
        return ApiClientSaveNew(session, group, 4, id, report, reportSize);
    return ApiClientExpectSave(session, group, messageNumber, report, reportSize);
}

/* The link to set in the group's list: a new one added to it, or the stored
   one of that ID that the list holds; 0 when there is none. */
static int LinkOfGroup(int session, int group, int32_t link)
{
    /* 24 bytes hold any int32_t in decimal: the longest, -2147483648, takes 11 characters and the
       terminator. */
    char id[24];
    int handle = 0;
    if (link == 0) {
        /* The new link joins the list before its two groups are set; StepGroupClientLink sets them
           afterwards through the returned handle. */
        handle = BRGetNewObjectHandle(session, "MOStepGroupSP");
        return handle != 0 && BRAddElementToVector(group, "MOStepGroupSPList", handle) == BR_OK ? handle : 0;
    }
    /* The search takes the ID as text, so link 57 is looked up as "57". It covers this group's
       list alone. */
    snprintf(id, sizeof id, "%d", (int)link);
    return BRFindVectorElement(group, "MOStepGroupSPList", &handle, "MOStepGroupSPID", id) == BR_OK ? handle : 0;
}

int StepGroupClientLink(const struct ApiClientLogin* login, int32_t group, int32_t* link, int32_t pred, int32_t succ,
                        int messageNumber, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int handle;
    const int owner = ApiClientOpenStored(login, "MOStepGroup", group, &session, report, reportSize, &failure);
    if (owner == 0)
        return failure;
    handle = LinkOfGroup(session, owner, *link);
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "no link %d in the group's list: %s",
                                                      (int)*link, BRGetLastError(owner)));
    if (BRSetFieldValueAsLong(handle, "MOStepGroupPredID", pred) != BR_OK
        || BRSetFieldValueAsLong(handle, "MOStepGroupSuccID", succ) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(4, report, reportSize, "the groups were not set: %s", BRGetLastError(handle)));
    /* A stored link already has its ID and a refused new one gets none, so for both the outcome of
       the save is enough. Below remains the new link that should pass. */
    if (*link != 0 || messageNumber != 0)
        return ApiClientExpectSave(session, owner, messageNumber, report, reportSize);
    if (BRSaveObject(owner) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(5, report, reportSize, "save failed: %s", BRGetLastError(owner)));
    /* The group is what was saved, but the ID is read from the link's own handle, and after the
       save. An ID of 0 or less is a failure even when the call returned BR_OK. */
    if (BRGetObjectID(handle, link) != BR_OK || *link <= 0)
        return ApiClientFinish(session, ApiClientFail(6, report, reportSize, "the new link has no ID"));
    return ApiClientFinish(session, 0);
}

int StepGroupClientRegroup(const struct ApiClientLogin* login, int32_t group, const char* fields,
                           const int32_t* steps, int stepCount, int32_t* id, char* report, int reportSize)
{
    char failed[300];
    int session = 0;
    int failure = 0;
    int old;
    int made;
    /* Deletion and new group belong to this one transaction. Each failing check below leaves
       without calling ApiClientCommitAndFinish, so the deletion is not committed here on its own. */
    const int transaction = ApiClientBeginTransaction(login, &session, &failure, report, reportSize);
    if (transaction == 0)
        return failure;
    old = BRGetObjectHandleFromId(session, "MOStepGroup", group);
    /* The || stops at a handle of 0, so a group that was not found is not passed to
       BRDestroyObject. */
    if (old == 0 || BRDestroyObject(old) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "group %d not deleted: %s", (int)group,
                                                      BRGetLastError(old)));
    made = BRGetNewObjectHandle(session, "MOStepGroup");
    if (made == 0 || ApiClientSetFields(made, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "no new group: %s", failed));
    if (SetMembers(session, made, steps, stepCount, report, reportSize) != 0)
        return ApiClientFinish(session, 5);
    if (BRSaveObject(made) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(6, report, reportSize, "new group not saved: %s",
                                                      BRGetLastError(made)));
    *id = ApiClientIdOf(made);
    /* *id was stored before the commit, so it may be relied on only when the result is 0. */
    return ApiClientCommitAndFinish(session, transaction, 7, report, reportSize);
}

int StepGroupClientCopyMO(const struct ApiClientLogin* login, int32_t id, const char* code, int32_t* copy,
                          char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int mo = ApiClientOpenStored(login, "MO", id, &session, report, reportSize, &failure);
    if (mo == 0)
        return failure;
    /* This export signals success with 1 rather than BR_OK, and its error text comes from
       GetErrMsg. */
    if (DatabaseDuplicate(mo, code, copy) != 1)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "no copy: %s", GetErrMsg(mo)));
    /* The copy must be an object of its own: for id 12, a copy ID of 13 passes, while 12 or 0
       gives check 4. */
    return ApiClientFinish(session, *copy > 0 && *copy != id
                                        ? 0
                                        : ApiClientFail(4, report, reportSize, "the copy has ID %d", (int)*copy));
}
