/*
 * The create, read and change steps each open a session, work on one QualifiedTeam through its
 * handle and pass the session with a result number to ApiClientFinish. Nothing is kept here
 * between the steps; the caller carries the team's ID from one to the next. AddMember and
 * SetResponse serve both creating and changing, so members are filled the same way in both. Result
 * numbers rise in the order of the checks, so a number tells how far a step got. Duplicating and
 * destroying only add the type name to shared ClientSupport functions.
 */
#include "QualifiedTeamClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

#define MAX_ELEMENTS 64

/* The member's response for its setup class set as the member asks; 0 when
   it went or nothing was asked. */
static int SetResponse(int member, const struct QualTeamClientMember* fields)
{
    char classText[16];
    int response = 0;
    if (fields->setupClass == 0)
        return 0;
    /* The search takes its key as text, so class 12 is looked up as "12". The longest 32-bit
       value, -2147483648, needs 11 characters and the terminator, which fits in 16. */
    snprintf(classText, sizeof classText, "%d", (int)fields->setupClass);
    /* The response must already be in the member's list, since nothing here creates one; a class
       without a response counts as a failure. */
    if (BRFindVectorElement(member, "SetupRspList", &response, "SetupClassID", classText) != BR_OK || response == 0)
        return 1;
    return BRSetFieldValueAsInt(response, "State", fields->state) != BR_OK
           || BRSetFieldValueAsInt(response, "Used", fields->used) != BR_OK;
}

/* A new member in the team's list; 0 when it went. */
static int AddMember(int session, int team, const struct QualTeamClientMember* fields)
{
    const int member = BRGetNewObjectHandle(session, "RscModelList");
    /* A resource or model of 0 leaves its field untouched instead of writing 0. The chain stops at
       the first failure, so a member handle of 0 reaches none of the sets. SetResponse comes last,
       when the resource and model that the member names are already set. */
    if (member == 0 || (fields->resource != 0 && BRSetFieldValueAsLong(member, "ResourceID", fields->resource) != BR_OK)
        || (fields->model != 0 && BRSetFieldValueAsLong(member, "RscModelID", fields->model) != BR_OK)
        || BRSetFieldValueAsInt(member, "RequiredQty", fields->requiredQty) != BR_OK
        || BRSetFieldValueAsInt(member, "FollowingRsc", fields->followingRsc) != BR_OK
        || BRSetFieldValueAsInt(member, "WorkType", fields->workType) != BR_OK || SetResponse(member, fields) != 0)
        return 1;
    /* The member joins the team only after its fields are set, so one that failed halfway is not
       put in the list. */
    return BRAddElementToVector(team, "RscModelList", member) != BR_OK;
}

int QualTeamClientCreate(const struct ApiClientLogin* login, const struct QualTeamClientFields* fields,
                         const struct QualTeamClientMember* members, int count, int32_t* id, char* report,
                         int reportSize)
{
    int handle;
    int i;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "QualifiedTeam");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new QualifiedTeam"));
    /* ApiClientFail is an argument of ApiClientFinish and so runs first: the handle's error text
       is copied into the report before the session is finished. */
    if (BRSetFieldValueAsString(handle, "Code", fields->code) != BR_OK
        || BRSetFieldValueAsString(handle, "Description", fields->description) != BR_OK
        || BRSetFieldValueAsInt(handle, "NumberEmpReq", fields->numberEmpReq) != BR_OK
        || BRSetFieldValueAsInt(handle, "NumberToolsReq", fields->numberToolsReq) != BR_OK
        || BRSetFieldValueAsMemo(handle, "Note", fields->note) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    /* A count of 0 creates a team without members. The index in the report starts at 0, so "member
       1" is the second of the array. */
    for (i = 0; i < count; ++i) {
        if (AddMember(session, handle, &members[i]) != 0)
            return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "member %d was not listed", i));
    }
    /* The 5 continues the numbers 1 to 4 used by the checks above. */
    return ApiClientSaveNew(session, handle, 5, id, report, reportSize);
}

/* Writes the team's line from the start of text, replacing what was there. It has to run before
   the member and response lines, which are added behind it. */
static int ReadTeam(int handle, char* text, int textSize)
{
    char code[260];
    char description[260];
    char note[300];
    /* The counts start at -1 so that a value the library did not fill in shows up in the line
       instead of passing for a real 0. */
    int employees = -1;
    int tools = -1;
    if (BRGetFieldValueAsString(handle, "Code", code, (int)sizeof code) != BR_OK
        || BRGetFieldValueAsString(handle, "Description", description, (int)sizeof description) != BR_OK
        || BRGetFieldValueAsInt(handle, "NumberEmpReq", &employees) != BR_OK
        || BRGetFieldValueAsInt(handle, "NumberToolsReq", &tools) != BR_OK
        || BRGetFieldValueAsMemo(handle, "Note", note, (int)sizeof note) != BR_OK)
        return 1;
    snprintf(text, (size_t)textSize, "%s|%s|%d|%d|%s|%d\n", code, description, employees, tools, note,
             ApiClientIsDated(handle));
    return 0;
}

/* Appends one line for each class asked for, in the order of the array. A class the member has no
   response for ends the read with 1, so callers should ask only for classes that every member of
   the team has. */
static int ReadResponses(int member, const int32_t* classes, int classCount, char* text, int textSize)
{
    int i;
    for (i = 0; i < classCount; ++i) {
        char classText[16];
        int response = 0;
        int state = -1;
        int used = -1;
        /* The end of the text is found anew for each line. With 40 characters in a buffer of 100,
           the next line gets 60 bytes, its terminator included; a longer one is cut off. */
        const size_t length = strlen(text);
        snprintf(classText, sizeof classText, "%d", (int)classes[i]);
        if (BRFindVectorElement(member, "SetupRspList", &response, "SetupClassID", classText) != BR_OK
            || BRGetFieldValueAsInt(response, "State", &state) != BR_OK
            || BRGetFieldValueAsInt(response, "Used", &used) != BR_OK)
            return 1;
        snprintf(text + length, (size_t)textSize - length, "response %d|%d|%d\n", (int)classes[i], state, used);
    }
    return 0;
}

int QualTeamClientRead(const struct ApiClientLogin* login, int32_t id, const int32_t* classes, int classCount,
                       char* text, int textSize, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int members[MAX_ELEMENTS];
    /* On the way in this is the room in members, on the way out the number of handles filled in. */
    int count = MAX_ELEMENTS;
    int i;
    const int handle = ApiClientOpenStored(login, "QualifiedTeam", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (ReadTeam(handle, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    /* Any answer but BR_OK is taken as a team without members, which leaves just the team's own
       line in the text. */
    if (BRGetVectorElement(handle, "RscModelList", 0, members, &count) != BR_OK)
        count = 0;
    for (i = 0; i < count; ++i) {
        if (ApiClientReadMember(members[i], "QualifiedTeamID", id, "ToolReqId", text, textSize) != 0)
            return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "member %d was not read", i));
        if (ReadResponses(members[i], classes, classCount, text, textSize) != 0)
            return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "a response of %d was not read", i));
    }
    return ApiClientFinish(session, 0);
}

/* The member of the team naming the resource; 0 when there is none. */
static int MemberNaming(int team, int32_t resource)
{
    char resourceText[16];
    int member = 0;
    snprintf(resourceText, sizeof resourceText, "%d", (int)resource);
    if (BRFindVectorElement(team, "RscModelList", &member, "ResourceID", resourceText) != BR_OK)
        return 0;
    return member;
}

/* The edits are all made on one handle and saved once at the end, so a failure before that returns
   without saving. Of changed, only resource, setupClass, state and used are read; with setupClass
   0 the member must still exist, but nothing in it is changed. */
int QualTeamClientChange(const struct ApiClientLogin* login, int32_t id, const char* description, int numberEmpReq,
                         int32_t removedResource, const struct QualTeamClientMember* changed,
                         const struct QualTeamClientMember* added, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    char resourceText[16];
    int changedMember;
    const int handle = ApiClientOpenStored(login, "QualifiedTeam", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRSetFieldValueAsString(handle, "Description", description) != BR_OK
        || BRSetFieldValueAsInt(handle, "NumberEmpReq", numberEmpReq) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    snprintf(resourceText, sizeof resourceText, "%d", (int)removedResource);
    if (BRDeleteVectorElementEx(handle, "RscModelList", "ResourceID", resourceText) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the member was not removed"));
    /* This search follows the removal, so it sees the list without the removed member. It precedes
       AddMember, so it cannot pick the new member by mistake if both name the same resource. */
    changedMember = MemberNaming(handle, changed->resource);
    if (changedMember == 0 || SetResponse(changedMember, changed) != 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "the response was not changed"));
    if (AddMember(session, handle, added) != 0)
        return ApiClientFinish(session, ApiClientFail(6, report, reportSize, "the member was not added"));
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(7, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int QualTeamClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                            char* report, int reportSize)
{
    return ApiClientDuplicate(login, "QualifiedTeam", id, newCode, newId, report, reportSize);
}

int QualTeamClientRefusedDuplicate(const struct ApiClientLogin* login, int32_t id, const char* code,
                                   int messageNumber, char* report, int reportSize)
{
    return ApiClientRefusedDuplicate(login, "QualifiedTeam", id, code, messageNumber, report, reportSize);
}

int QualTeamClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    return ApiClientDestroyStored(login, "QualifiedTeam", id, report, reportSize);
}
