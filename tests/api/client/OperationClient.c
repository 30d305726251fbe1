/*
 * Takes an operation and its three lists through create, read, change, refused change, duplicate
 * and delete with the library's BR calls. Field texts are set on the operation's handle; list
 * elements are then made as objects of the same session, filled, and added to the operation's
 * vectors before the save. Reading goes the other way: fields first, then the elements list by
 * list, appended to one buffer of the caller. The functions share no state, so a stored operation
 * is known between them by its ID alone. Once a session is open, failures and successes alike
 * leave through ApiClientFinish, with the step number as the result.
 */
#include "OperationClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* The most elements of one list that a read asks for. ReadList keeps an array of this many handles
   on the stack. */
#define MAX_ELEMENTS 64

/* Stops at the first field that is refused; the fields before it stay set on the object, so
   callers give up the session instead of saving. The array must end with a null name, and an array
   holding just that entry sets nothing. */
static int SetFields(int handle, const struct OperationClientField* fields)
{
    for (; fields->name != NULL; ++fields) {
        if (BRSetFieldValueAsString(handle, fields->name, fields->value) != BR_OK)
            return 1;
    }
    return 0;
}

/* Returns 0 when the link was filled and added, else 1. The chain stops at its first failure, so
   no set is tried on a handle of 0 and a half-filled link is never added. OperationId is not set
   here; ReadTeam later shows whether the stored link names its operation. */
static int AddTeam(int session, int operation, const struct OperationClientTeam* team)
{
    const int link = BRGetNewObjectHandle(session, "QualTeamListLink");
    return link == 0 || BRSetFieldValueAsLong(link, "QualifiedTeamId", team->team) != BR_OK
           || BRSetFieldValueAsInt(link, "ProdRateQty", team->prodRateQty) != BR_OK
           || BRSetFieldValueAsInt(link, "ProdRateDuration", team->prodRateDuration) != BR_OK
           || BRSetFieldValueAsInt(link, "FixedDuration", team->fixedDuration) != BR_OK
           || BRSetFieldValueAsInt(link, "SetupDuration", team->setupDuration) != BR_OK
           || BRSetFieldValueAsInt(link, "CapacityUsed", team->capacityUsed) != BR_OK
           || BRAddElementToVector(operation, "QualTeamList", link) != BR_OK;
}

static int AddSetup(int session, int operation, int32_t setup)
{
    const int element = BRGetNewObjectHandle(session, "DefaultSetups");
    return element == 0 || BRSetFieldValueAsLong(element, "SetupId", setup) != BR_OK
           || BRAddElementToVector(operation, "DefaultSetupsList", element) != BR_OK;
}

static int AddToolReq(int session, int operation, int numberToolsReq)
{
    const int toolReq = BRGetNewObjectHandle(session, "ToolReq");
    return toolReq == 0 || BRSetFieldValueAsInt(toolReq, "NumberToolsReq", numberToolsReq) != BR_OK
           || BRAddElementToVector(operation, "ToolReqList", toolReq) != BR_OK;
}

static int AddLists(int session, int operation, const struct OperationClientLists* lists)
{
    int i;
    for (i = 0; i < lists->teamCount; ++i) {
        if (AddTeam(session, operation, &lists->teams[i]) != 0)
            return 1;
    }
    for (i = 0; i < lists->setupCount; ++i) {
        if (AddSetup(session, operation, lists->setups[i]) != 0)
            return 1;
    }
    /* A count of 0 or less adds no requirement and counts as success. A positive count makes one
       ToolReq element carrying the number, so 3 gives one element with NumberToolsReq 3, not three
       elements. */
    return lists->numberToolsReq > 0 && AddToolReq(session, operation, lists->numberToolsReq) != 0;
}

int OperationClientCreate(const struct ApiClientLogin* login, const struct OperationClientField* fields,
                          const struct OperationClientLists* lists, int32_t* id, char* report, int reportSize)
{
    int handle;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "Operation");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new Operation"));
    /* The error text is an argument of ApiClientFail, whose result is an argument of
       ApiClientFinish, so the text is fetched and reported before the session ends. Keep this
       nesting when adding a step. */
    if (SetFields(handle, fields) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    if (AddLists(session, handle, lists) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "a list element was not added"));
    return ApiClientSaveNew(session, handle, 5, id, report, reportSize);
}

static int ReadFields(int handle, const char* const* names, char* text, int textSize)
{
    char value[300];
    for (; *names != NULL; ++names) {
        if (BRGetFieldValueAsString(handle, *names, value, (int)sizeof value) != BR_OK)
            return 1;
        /* A value gets a bar in front of it unless the text is still empty, so "A" and "B" become
           "A|B". This counts on the caller having emptied the text first. */
        ApiClientAppend(text, textSize, strlen(text) == 0 ? "%s" : "|%s", value);
    }
    ApiClientAppend(text, textSize, "%s", "\n");
    return 0;
}

/* Appends one line for a link. The last column is 1 when the link's OperationId equals the ID that
   was opened, else 0: team 7 with the times 10, 60, 0, 5 and 1, linked to the right operation,
   gives "team 7|10|60|0|5|1|1". The order of the names array is the order of the columns. */
static int ReadTeam(int link, int32_t operationId, char* text, int textSize)
{
    int32_t operation = 0;
    int32_t team = 0;
    int values[5];
    const char* names[5] = {"ProdRateQty", "ProdRateDuration", "FixedDuration", "SetupDuration", "CapacityUsed"};
    int i;
    /* The end of the text so far, where the new line is written. As the text is terminated inside
       its buffer, at least one byte is left, so the size given to snprintf cannot wrap below zero;
       a line that does not fit is cut and still terminated, without a failure. */
    const size_t used = strlen(text);
    if (BRGetFieldValueAsLong(link, "OperationId", &operation) != BR_OK
        || BRGetFieldValueAsLong(link, "QualifiedTeamId", &team) != BR_OK)
        return 1;
    for (i = 0; i < 5; ++i) {
        if (BRGetFieldValueAsInt(link, names[i], &values[i]) != BR_OK)
            return 1;
    }
    snprintf(text + used, (size_t)textSize - used, "team %d|%d|%d|%d|%d|%d|%d\n", (int)team, values[0], values[1],
             values[2], values[3], values[4], operation == operationId);
    return 0;
}

static int ReadSetup(int element, int32_t operationId, char* text, int textSize)
{
    int32_t operation = 0;
    int32_t setup = 0;
    const size_t used = strlen(text);
    if (BRGetFieldValueAsLong(element, "OperationId", &operation) != BR_OK
        || BRGetFieldValueAsLong(element, "SetupId", &setup) != BR_OK)
        return 1;
    snprintf(text + used, (size_t)textSize - used, "setup %d|%d\n", (int)setup, operation == operationId);
    return 0;
}

static int ReadToolReq(int toolReq, char* text, int textSize)
{
    int number = -1;
    const size_t used = strlen(text);
    if (BRGetFieldValueAsInt(toolReq, "NumberToolsReq", &number) != BR_OK)
        return 1;
    snprintf(text + used, (size_t)textSize - used, "toolreq %d\n", number);
    return 0;
}

/* Each element of the list read by its reader; 0 when every one was read. */
static int ReadList(int handle, const char* field, int32_t id, char* text, int textSize)
{
    int elements[MAX_ELEMENTS];
    int count = MAX_ELEMENTS;
    int i;
    /* Any result but BR_OK is taken as a list without elements. The read then goes on, and the
       caller sees the difference only as lines that are not in the text. */
    if (BRGetVectorElement(handle, field, 0, elements, &count) != BR_OK)
        count = 0;
    for (i = 0; i < count; ++i) {
        /* The field name picks the reader, and a name other than the first two falls through to
           ReadToolReq. A further list therefore needs its own branch here as well as a call in
           OperationClientRead. */
        const int failed = strcmp(field, "QualTeamList") == 0      ? ReadTeam(elements[i], id, text, textSize)
                           : strcmp(field, "DefaultSetupsList") == 0 ? ReadSetup(elements[i], id, text, textSize)
                                                                     : ReadToolReq(elements[i], text, textSize);
        if (failed != 0)
            return 1;
    }
    return 0;
}

int OperationClientRead(const struct ApiClientLogin* login, int32_t id, const char* const* names, char* text,
                        int textSize, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, "Operation", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* ReadFields and the list readers all append at the end of the text, so it has to be an empty
       string before the first of them runs. */
    text[0] = '\0';
    if (ReadFields(handle, names, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    if (ReadList(handle, "QualTeamList", id, text, textSize) != 0
        || ReadList(handle, "DefaultSetupsList", id, text, textSize) != 0
        || ReadList(handle, "ToolReqList", id, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "a list element was not read"));
    return ApiClientFinish(session, 0);
}

/* The stored operation in a new session with the fields set; 0 with the
   failure reported (and the session ended) when that did not go. */
static int OpenWithFields(const struct ApiClientLogin* login, int32_t id, const struct OperationClientField* fields,
                          int* session, char* report, int reportSize, int* failure)
{
    const int handle = ApiClientOpenStored(login, "Operation", id, session, report, reportSize, failure);
    /* Two cases return here: a handle of 0, for which ApiClientOpenStored was given the failure to
       fill in, and a handle whose fields were all set. In the second the session stays open and
       the caller must finish it. */
    if (handle == 0 || SetFields(handle, fields) == 0)
        return handle;
    *failure = ApiClientFinish(*session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    return 0;
}

int OperationClientChange(const struct ApiClientLogin* login, int32_t id, const struct OperationClientField* fields,
                          const struct OperationClientLists* lists, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = OpenWithFields(login, id, fields, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* All three vectors are emptied before anything is added, otherwise the new elements would
       stand beside the old ones. An operation with two teams that is given a list of one ends with
       one, and a count of 0 leaves that list empty. */
    if (BRClearVector(handle, "QualTeamList") != BR_OK || BRClearVector(handle, "DefaultSetupsList") != BR_OK
        || BRClearVector(handle, "ToolReqList") != BR_OK || AddLists(session, handle, lists) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the lists were not replaced"));
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int OperationClientRefusedChange(const struct ApiClientLogin* login, int32_t id,
                                 const struct OperationClientField* fields, int messageNumber, char* report,
                                 int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = OpenWithFields(login, id, fields, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* Only the result 2 counts as the refusal. Both a save that passes and a save that fails with
       another result end as step 4. */
    if (BRSaveObject(handle) != 2)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the change was not refused"));
    /* The number must match too, so that a refusal for some other reason is not taken for the
       expected one; the report then carries the message that did come. */
    if (!ApiClientNamesMessage(BRGetLastError(handle), messageNumber))
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "another refusal: %s",
                                                      BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

/* Neither element is added to an operation, so each save runs on an object standing alone. Both
   are made and filled before the first save: step 2 covers the preparation of either, while 3 and
   4 tell which save failed. */
int OperationClientSaveElements(const struct ApiClientLogin* login, int32_t team, int32_t setup, char* report,
                                int reportSize)
{
    int link;
    int element;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    link = BRGetNewObjectHandle(session, "QualTeamListLink");
    element = BRGetNewObjectHandle(session, "DefaultSetups");
    if (link == 0 || element == 0 || BRSetFieldValueAsLong(link, "QualifiedTeamId", team) != BR_OK
        || BRSetFieldValueAsLong(element, "SetupId", setup) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new element"));
    if (BRSaveObject(link) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "link: %s", BRGetLastError(link)));
    if (BRSaveObject(element) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "setup: %s", BRGetLastError(element)));
    return ApiClientFinish(session, 0);
}

int OperationClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                             char* report, int reportSize)
{
    return ApiClientDuplicate(login, "Operation", id, newCode, newId, report, reportSize);
}

int OperationClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    return ApiClientDestroyStored(login, "Operation", id, report, reportSize);
}
