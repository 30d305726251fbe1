/*
 * Creates, reads, changes and deletes an operation with two levels of lists below it: ToolReqList
 * on the operation and RscModelList on each tool requirement. Writing works from the inside out: a
 * member is filled and then listed, and the operation is the object that gets saved, so a failing
 * step ends the call before that save. Reading runs the other way and appends to one text buffer,
 * which ReadOperation has to start. The static helpers return 0 for success, so their results can
 * be chained with ||, whereas a handle of 0 means failure.
 */
#include "ToolReqClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* Size of the handle arrays used for reading. It is also passed in as the count, which after the
   call serves as the loop bound. */
#define MAX_ELEMENTS 64

/* Returns non-zero as soon as one field is not accepted, leaving the later ones unset. An ID of 0
   is skipped rather than written: resource 7 with model 0 sets ResourceID to 7 and does not touch
   RscModelID. The three other fields are written even when they are 0. */
static int SetMember(int member, const struct ToolReqClientMember* fields)
{
    return (fields->resource != 0 && BRSetFieldValueAsLong(member, "ResourceID", fields->resource) != BR_OK)
           || (fields->model != 0 && BRSetFieldValueAsLong(member, "RscModelID", fields->model) != BR_OK)
           || BRSetFieldValueAsInt(member, "RequiredQty", fields->requiredQty) != BR_OK
           || BRSetFieldValueAsInt(member, "FollowingRsc", fields->followingRsc) != BR_OK
           || BRSetFieldValueAsInt(member, "WorkType", fields->workType) != BR_OK;
}

/* Each member added to the tool requirement's list; 0 when it went. */
static int AddMembers(int session, int toolReq, const struct ToolReqClientMember* members, int count)
{
    int i;
    for (i = 0; i < count; ++i) {
        /* The member gets its fields before it joins the list. After a failure the members already
           added remain there, so the caller has to give up without saving. */
        const int member = BRGetNewObjectHandle(session, "RscModelList");
        if (member == 0 || SetMember(member, &members[i]) != 0
            || BRAddElementToVector(toolReq, "RscModelList", member) != BR_OK)
            return 1;
    }
    return 0;
}

/* A new tool requirement with its members on the operation's list; 0 when it went. */
static int AddToolReq(int session, int operation, int numberToolsReq, const struct ToolReqClientMember* members,
                      int count)
{
    /* The requirement is hung on the operation last, once its number and members are complete, so
       one that failed halfway never reaches ToolReqList. */
    const int toolReq = BRGetNewObjectHandle(session, "ToolReq");
    return toolReq == 0 || BRSetFieldValueAsInt(toolReq, "NumberToolsReq", numberToolsReq) != BR_OK
           || AddMembers(session, toolReq, members, count) != 0
           || BRAddElementToVector(operation, "ToolReqList", toolReq) != BR_OK;
}

int ToolReqClientCreate(const struct ApiClientLogin* login, const struct ToolReqClientOperation* operation,
                        int numberToolsReq, const struct ToolReqClientMember* members, int count, int32_t* id,
                        char* report, int reportSize)
{
    int handle;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "Operation");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new Operation"));
    /* The first field that is not accepted ends the chain, and the report quotes the library's
       error for this handle. Note is written through the memo call, and ReadOperation reads it
       back the same way. */
    if (BRSetFieldValueAsString(handle, "Code", operation->code) != BR_OK
        || BRSetFieldValueAsString(handle, "Description", operation->description) != BR_OK
        || BRSetFieldValueAsInt(handle, "OprType", operation->oprType) != BR_OK
        || BRSetFieldValueAsInt(handle, "StdRateQty", operation->stdRateQty) != BR_OK
        || BRSetFieldValueAsInt(handle, "StdRateDuration", operation->stdRateDuration) != BR_OK
        || BRSetFieldValueAsMemo(handle, "Note", operation->note) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    if (AddToolReq(session, handle, numberToolsReq, members, count) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the tool requirement was not listed"));
    /* One save of the operation ends the work; neither the requirement nor its members are saved
       by a call of their own. */
    return ApiClientSaveNew(session, handle, 5, id, report, reportSize);
}

/* Starts the text that ReadToolReq appends to, so it has to run first. When a field cannot be read
   it returns 1 and leaves text unwritten. */
static int ReadOperation(int handle, char* text, int textSize)
{
    char code[260];
    char description[260];
    char note[300];
    int type = -1;
    int rateQty = -1;
    int rateDuration = -1;
    if (BRGetFieldValueAsString(handle, "Code", code, (int)sizeof code) != BR_OK
        || BRGetFieldValueAsString(handle, "Description", description, (int)sizeof description) != BR_OK
        || BRGetFieldValueAsInt(handle, "OprType", &type) != BR_OK
        || BRGetFieldValueAsInt(handle, "StdRateQty", &rateQty) != BR_OK
        || BRGetFieldValueAsInt(handle, "StdRateDuration", &rateDuration) != BR_OK
        || BRGetFieldValueAsMemo(handle, "Note", note, (int)sizeof note) != BR_OK)
        return 1;
    /* Writes from the start of the buffer, replacing what was there; a line too long for textSize
       is cut and still terminated. */
    snprintf(text, (size_t)textSize, "%s|%s|%d|%d|%d|%s\n", code, description, type, rateQty, rateDuration, note);
    return 0;
}

static int ReadToolReq(int toolReq, int32_t operationId, char* text, int textSize)
{
    int members[MAX_ELEMENTS];
    int count = MAX_ELEMENTS;
    int32_t operation = 0;
    int numberToolsReq = -1;
    int i;
    const int32_t toolReqId = ApiClientIdOf(toolReq);
    /* The end of the text so far is where this requirement's line goes. With a textSize of 200 and
       30 characters written, 170 bytes remain; a full buffer still leaves 1, enough for the
       terminator. */
    const size_t used = strlen(text);
    if (toolReqId == 0 || BRGetFieldValueAsLong(toolReq, "OperationId", &operation) != BR_OK
        || BRGetFieldValueAsInt(toolReq, "NumberToolsReq", &numberToolsReq) != BR_OK)
        return 1;
    /* The comparison prints 1 or 0. A dated requirement of 2 tools whose OperationId is the
       operation being read gives "toolreq 2|1|1". */
    snprintf(text + used, (size_t)textSize - used, "toolreq %d|%d|%d\n", numberToolsReq, operation == operationId,
             ApiClientIsDated(toolReq));
    /* A list that is not returned with BR_OK counts as empty, not as an error, so the text then
       shows a requirement without member lines. */
    if (BRGetVectorElement(toolReq, "RscModelList", 0, members, &count) != BR_OK)
        count = 0;
    for (i = 0; i < count; ++i) {
        /* The requirement's own ID is handed on so that the member's ToolReqId can be compared
           with it. */
        if (ApiClientReadMember(members[i], "ToolReqId", toolReqId, "QualifiedTeamID", text, textSize) != 0)
            return 1;
    }
    return 0;
}

int ToolReqClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                      int reportSize)
{
    int session = 0;
    int failure = 0;
    int toolReqs[MAX_ELEMENTS];
    int count = MAX_ELEMENTS;
    int i;
    const int handle = ApiClientOpenStored(login, "Operation", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (ReadOperation(handle, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    /* As with the members, a list that cannot be fetched counts as empty and the result is the
       operation line alone. */
    if (BRGetVectorElement(handle, "ToolReqList", 0, toolReqs, &count) != BR_OK)
        count = 0;
    for (i = 0; i < count; ++i) {
        /* The index in the report counts from 0, so "tool requirement 0" is the first one listed.
           Lines appended before the failure stay in text. */
        if (ReadToolReq(toolReqs[i], id, text, textSize) != 0)
            return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "tool requirement %d was not read", i));
    }
    return ApiClientFinish(session, 0);
}

int ToolReqClientChange(const struct ApiClientLogin* login, int32_t id, int numberToolsReq,
                        const struct ToolReqClientMember* members, int count, const struct ToolReqClientMember* added,
                        char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int toolReq = 0;
    int found = 1;
    const int handle = ApiClientOpenStored(login, "Operation", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* found goes in as 1 because toolReq has room for a single handle, and it must still be 1
       afterwards; an operation without a requirement ends here. */
    if (BRGetVectorElement(handle, "ToolReqList", 0, &toolReq, &found) != BR_OK || found != 1)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "no tool requirement"));
    /* The old members are cleared before the new ones are added, so the list ends up holding
       exactly the given members. A count of 0 leaves it empty. */
    if (BRSetFieldValueAsInt(toolReq, "NumberToolsReq", numberToolsReq) != BR_OK
        || BRClearVector(toolReq, "RscModelList") != BR_OK || AddMembers(session, toolReq, members, count) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the requirement was not changed"));
    /* added points to a single member and is passed as an array of one. This comes after the first
       requirement was fetched, so the new one cannot be mistaken for it. */
    if (AddToolReq(session, handle, 1, added, 1) != 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "no second requirement"));
    /* This save covers both the changed and the added requirement; the earlier failures return
       without reaching it. */
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(6, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int ToolReqClientRemove(const struct ApiClientLogin* login, int32_t id, const char* numberToolsReq, char* report,
                        int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, "Operation", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* The element is chosen by the value of a field, given as text, which is why numberToolsReq is
       a string: "2" picks by a NumberToolsReq of 2. */
    if (BRDeleteVectorElementEx(handle, "ToolReqList", "NumberToolsReq", numberToolsReq) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "not removed: %s", BRGetLastError(handle)));
    /* The removal was made on the open operation's list, so the operation is saved afterwards; a
       failure here is 4, to tell it from a failed removal. */
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int ToolReqClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    return ApiClientDestroyStored(login, "Operation", id, report, reportSize);
}
