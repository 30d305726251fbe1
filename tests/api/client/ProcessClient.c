/*
 * Builds and changes a process from a list of steps and reads it back as lines of text. BuildInto
 * sets the process's fields and then runs TakeStep for each step, with one table of handles shared
 * between them: entry 0 is the process and entry n the element of step n, so a step can refer only
 * to what came before it. Saving comes after all steps have succeeded, so a failing step ends the
 * work with nothing saved. The reading side walks the lists of the stored process and appends to
 * the caller's text, which has to be emptied first.
 */
#include "ProcessClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Room in each array of element handles that ElementsOf fills; the arrays passed to it must have
   this size. */
#define MAX_ELEMENTS 64
/* A table of handles that serves this many steps needs one entry more, for the process itself. */
#define MAX_STEPS 40
/* Holds a step's fields after the IDs are put in, so at most 999 characters and the terminator. */
#define MAX_FIELDS_TEXT 1000
/* A key's field name and its value may each have up to 299 characters besides the terminator. */
#define MAX_KEY 300

/* The elements of the vector; 0 when the vector is empty or unread. */
static int ElementsOf(int owner, const char* field, int* elements)
{
    /* The count goes in as the room in the array and comes back as the number of elements. A
       failed read returns 0 just like an empty list, so callers write no lines for it and report
       no failure. */
    int count = MAX_ELEMENTS;
    if (BRGetVectorElement(owner, field, 0, elements, &count) != BR_OK)
        return 0;
    return count;
}

/* A failed read and a negative value such as -1 both become 0, the text's sign for a missing ID.
   Use it only where a failed read need not be told apart from a missing ID. */
static int32_t LongOf(int handle, const char* field)
{
    int32_t value = 0;
    if (BRGetFieldValueAsLong(handle, field, &value) != BR_OK || value < 0)
        return 0;
    return value;
}

static void AppendLine(char* text, int textSize, const char* line)
{
    ApiClientAppend(text, textSize, "%s\n", line);
}

/* The IDs of the vector's elements joined by ','. */
static void JoinIds(int owner, const char* field, char* joined, size_t size)
{
    int elements[MAX_ELEMENTS];
    const int count = ElementsOf(owner, field, elements);
    int i;
    joined[0] = '\0';
    for (i = 0; i < count; ++i) {
        const size_t used = strlen(joined);
        /* IDs 4, 7 and 9 give "4,7,9", and an empty list leaves "". As used counts a terminated
           string, size - used is at least 1, and a full buffer just takes no more. */
        snprintf(joined + used, size - used, "%s%d", i == 0 ? "" : ",", (int)ApiClientIdOf(elements[i]));
    }
}

static int ReadProcess(int handle, char* text, int textSize)
{
    char code[260];
    char line[400];
    double minimum = -1.0;
    double maximum = -1.0;
    int validated = -1;
    int all = -1;
    /* The chain stops at the first field that cannot be read, and then no line is written. ItemID
       is not among these checks: it goes through LongOf, so a process without an item shows 0. */
    if (BRGetFieldValueAsString(handle, "Code", code, (int)sizeof code) != BR_OK
        || BRGetFieldValueAsDouble(handle, "MinimumQty", &minimum) != BR_OK
        || BRGetFieldValueAsDouble(handle, "MaximumQty", &maximum) != BR_OK
        || BRGetFieldValueAsInt(handle, "Validated", &validated) != BR_OK
        || BRGetElementCountOfVector(handle, "InternalOBList", &all) != BR_OK)
        return 1;
    /* Code P1, item 12, quantities 1 to 100, validated 1 and three blocks give "P1|12|1|100|1|3".
       %g drops trailing zeros and keeps six significant digits, so 1234567 would read 1.23457e+06. */
    snprintf(line, sizeof line, "%s|%d|%g|%g|%d|%d", code, (int)LongOf(handle, "ItemID"), minimum, maximum, validated,
             all);
    AppendLine(text, textSize, line);
    return 0;
}

static int ReadLines(int block, char* text, int textSize)
{
    int lines[MAX_ELEMENTS];
    const int count = ElementsOf(block, "BOMItemList", lines);
    int i;
    for (i = 0; i < count; ++i) {
        char line[200];
        double qty = -1.0;
        int type = -1;
        if (BRGetFieldValueAsDouble(lines[i], "Qty", &qty) != BR_OK
            || BRGetFieldValueAsInt(lines[i], "BOMItemType", &type) != BR_OK)
            return 1;
        /* The block's ID is repeated on each line, so a line can be matched to its block without
           relying on its position. */
        snprintf(line, sizeof line, "line %d|%d|%g|%d", (int)ApiClientIdOf(block), (int)LongOf(lines[i], "ItemID"), qty,
                 type);
        AppendLine(text, textSize, line);
    }
    return 0;
}

static int ReadBlocks(int handle, char* text, int textSize)
{
    int blocks[MAX_ELEMENTS];
    const int count = ElementsOf(handle, "OperationBlockList", blocks);
    int i;
    for (i = 0; i < count; ++i) {
        char code[260];
        char line[400];
        double multiplier = -1.0;
        if (BRGetFieldValueAsString(blocks[i], "Code", code, (int)sizeof code) != BR_OK
            || BRGetFieldValueAsDouble(blocks[i], "Multiplier", &multiplier) != BR_OK)
            return 1;
        snprintf(line, sizeof line, "block %d|%s|%d|%g|%d|%d", (int)ApiClientIdOf(blocks[i]), code,
                 (int)LongOf(blocks[i], "ParentOprBlockID"), multiplier, (int)LongOf(blocks[i], "IndvisOprBlkID"),
                 (int)LongOf(blocks[i], "AltBlockRouteID"));
        AppendLine(text, textSize, line);
        /* The BOM lines are written right after their block, before the next block. A failure in
           them ends the whole walk, and the lines already appended stay in the text. */
        if (ReadLines(blocks[i], text, textSize) != 0)
            return 1;
    }
    return 0;
}

/* Returns nothing because LongOf hides failed reads: an end of a link that cannot be read shows as
   0. */
static void ReadLinks(int handle, char* text, int textSize)
{
    int links[MAX_ELEMENTS];
    const int count = ElementsOf(handle, "OBPredSuccList", links);
    int i;
    for (i = 0; i < count; ++i) {
        char line[100];
        snprintf(line, sizeof line, "link %d|%d", (int)LongOf(links[i], "OprBlkPredID"),
                 (int)LongOf(links[i], "OprBlkSuccID"));
        AppendLine(text, textSize, line);
    }
}

static void ReadGroups(int handle, char* text, int textSize)
{
    int groups[MAX_ELEMENTS];
    const int count = ElementsOf(handle, "IndivisibleList", groups);
    int i;
    for (i = 0; i < count; ++i) {
        char members[300];
        char line[400];
        /* The members are joined by their own IDs, the same ones that their block lines show, so
           the two can be compared. */
        JoinIds(groups[i], "IndivisOperationBlockList", members, sizeof members);
        snprintf(line, sizeof line, "group %d|%s", (int)ApiClientIdOf(groups[i]), members);
        AppendLine(text, textSize, line);
    }
}

static int ReadAltGroups(int handle, char* text, int textSize)
{
    int groups[MAX_ELEMENTS];
    const int count = ElementsOf(handle, "AltBlockGroupList", groups);
    int i;
    for (i = 0; i < count; ++i) {
        int routes[MAX_ELEMENTS];
        const int routeCount = ElementsOf(groups[i], "AltBlockRouteList", routes);
        char code[260];
        char line[800];
        int r;
        if (BRGetFieldValueAsString(groups[i], "Code", code, (int)sizeof code) != BR_OK)
            return 1;
        /* The line starts with the group's code and grows by one piece for each route: route 1
           with blocks 31 and 32 and route 2 with block 33 give "altgroup A|1:31,32|2:33". It is
           appended to the text only once all routes are read. */
        snprintf(line, sizeof line, "altgroup %s", code);
        for (r = 0; r < routeCount; ++r) {
            char blocks[300];
            int number = -1;
            const size_t used = strlen(line);
            if (BRGetFieldValueAsInt(routes[r], "AltRouteNumber", &number) != BR_OK)
                return 1;
            JoinIds(routes[r], "AltOperationBlockList", blocks, sizeof blocks);
            snprintf(line + used, sizeof line - used, "|%d:%s", number, blocks);
        }
        AppendLine(text, textSize, line);
    }
    return 0;
}

int ProcessClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                      int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, "Process", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    text[0] = '\0';
    /* The number tells which part failed: 3 the process itself, 4 its blocks or lines, 5 the
       alternative groups. Links and groups have none, as their readers report no failure. */
    if (ReadProcess(handle, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field of the process was not read"));
    if (ReadBlocks(handle, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "a block or line was not read"));
    ReadLinks(handle, text, textSize);
    ReadGroups(handle, text, textSize);
    if (ReadAltGroups(handle, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "an alternative group was not read"));
    return ApiClientFinish(session, 0);
}

/* The fields with each "#n" replaced by the ID of step n's element; 0 when
   every reference names an earlier step. */
static int Resolved(const char* fields, const int* handles, int done, char* resolved, size_t size)
{
    size_t used = 0;
    resolved[0] = '\0';
    while (*fields != '\0') {
        char piece[24];
        if (*fields == '#') {
            char* end;
            const long step = strtol(fields + 1, &end, 10);
            /* Refuses a '#' without a number and a step beyond done. "#0" is accepted and gives
               the ID of the process. */
            if (end == fields + 1 || step < 0 || step > done)
                return 1;
            /* With IDs 31 and 32 for steps 1 and 2, "OprBlkPredID=#1|OprBlkSuccID=#2" becomes
               "OprBlkPredID=31|OprBlkSuccID=32". Other characters are copied one at a time. */
            snprintf(piece, sizeof piece, "%d", (int)ApiClientIdOf(handles[step]));
            fields = end;
        } else {
            piece[0] = *fields++;
            piece[1] = '\0';
        }
        /* The comparison with >= keeps one byte for the terminator, so a text that would not fit
           is refused instead of being cut. */
        if (used + strlen(piece) >= size)
            return 1;
        strcpy(resolved + used, piece);
        used += strlen(piece);
    }
    return 0;
}

/* The first "Field=value" of the fields as the key (field and value of
   MAX_KEY bytes each), and the rest after it. */
static int SplitKey(const char* fields, char* field, char* value, const char** rest)
{
    const char* equal = strchr(fields, '=');
    const char* end = strchr(fields, '|');
    size_t valueLength;
    /* The '=' must come before the first '|': "Code|Qty=2" is refused, because its first part has
       no value. */
    if (equal == NULL || (end != NULL && end < equal) || (size_t)(equal - fields) >= MAX_KEY)
        return 1;
    /* For "Code=A|Qty=2" the '=' is at 4 and the '|' at 6, so the value has 6 - 4 - 1 = 1
       character and the rest is "Qty=2". Without a '|' the value runs to the end and the rest is
       the empty string. */
    valueLength = end != NULL ? (size_t)(end - equal - 1) : strlen(equal + 1);
    if (valueLength >= MAX_KEY)
        return 1;
    memcpy(field, fields, (size_t)(equal - fields));
    field[equal - fields] = '\0';
    memcpy(value, equal + 1, valueLength);
    value[valueLength] = '\0';
    *rest = end != NULL ? end + 1 : equal + 1 + valueLength;
    return 0;
}

/* Adds the element to the owner's list; 0, else 1 with the owner's error. */
static int AddTo(int owner, const char* list, int element, char* failed, int failedSize)
{
    if (element != 0 && BRAddElementToVector(owner, list, element) == BR_OK)
        return 0;
    /* The precisions limit the message to 60 + 12 + 300 = 372 characters, which fits the 400 bytes
       that BuildInto provides. */
    snprintf(failed, (size_t)failedSize, "%.60s not added: %.300s", list, BRGetLastError(owner));
    return 1;
}

/* The step's element found in the owner's list by the first field, the other
   fields set on it, or removed. */
static int TakeKeyedStep(int owner, const struct ProcessClientStep* step, const char* fields, int* element,
                         char* failed, int failedSize)
{
    char keyField[MAX_KEY];
    char keyValue[MAX_KEY];
    const char* rest = fields;
    if (SplitKey(fields, keyField, keyValue, &rest) != 0)
        return 1;
    /* TakeStep comes here only with a NULL type or "-", so any type means removal. The fields
       after the key are then ignored, and *element stays 0. */
    if (step->type != NULL)
        return BRDeleteVectorElementEx(owner, step->list, keyField, keyValue) != BR_OK;
    /* The handle found is stored in the table through element, so later steps can use it as owner
       or by "#n". */
    if (BRFindVectorElement(owner, step->list, element, keyField, keyValue) != BR_OK || *element == 0)
        return 1;
    return ApiClientSetFields(*element, rest, failed, failedSize);
}

/* Takes the step on its owner; the element made or found is handles[number]. */
static int TakeStep(int session, const struct ProcessClientStep* step, int* handles, int number, char* failed,
                    int failedSize)
{
    char fields[MAX_FIELDS_TEXT];
    int owner;
    /* The owner must be an earlier entry: step 1 can take only the process (0) or
       PROCESS_CLIENT_APART. References are resolved up to number - 1, so a step cannot name itself
       either. */
    if (step->owner < PROCESS_CLIENT_APART || step->owner >= number
        || Resolved(step->fields, handles, number - 1, fields, sizeof fields) != 0)
        return 1;
    /* Cleared first, so a step that fails or removes its element leaves 0 and not an undefined
       handle. */
    handles[number] = 0;
    if (step->owner == PROCESS_CLIENT_APART) {
        /* An element that stands apart needs a real type name. strchr also matches the terminator,
           so an empty type is refused together with "+" and "-". */
        if (step->type == NULL || strchr("+-", step->type[0]) != NULL)
            return 1;
        handles[number] = BRGetNewObjectHandle(session, step->type);
        return handles[number] == 0 || ApiClientSetFields(handles[number], fields, failed, failedSize) != 0;
    }
    owner = handles[step->owner];
    if (step->type != NULL && strcmp(step->type, "+") == 0) {
        /* Read from the step's own fields and not from the resolved copy, where "#2" has already
           become an ID; here the step number is needed. Number 0 is refused, as the process cannot
           be added to a list this way. */
        const long element = strtol(step->fields + 1, NULL, 10);
        if (step->fields[0] != '#' || element < 1 || element >= number)
            return 1;
        /* Both step numbers now stand for the same element, so later steps may name either one. */
        handles[number] = handles[element];
        return AddTo(owner, step->list, handles[number], failed, failedSize);
    }
    if (step->type == NULL || strcmp(step->type, "-") == 0)
        return TakeKeyedStep(owner, step, fields, &handles[number], failed, failedSize);
    handles[number] = BRGetNewObjectHandle(session, step->type);
    /* The fields are set before the element joins the list, so the owner gets it already filled
       when it is added. */
    if (handles[number] == 0 || ApiClientSetFields(handles[number], fields, failed, failedSize) != 0)
        return 1;
    return AddTo(owner, step->list, handles[number], failed, failedSize);
}

/* The fields set on the process and the steps taken; 0, or the failing step
   with its report. */
static int BuildInto(int session, int handle, const char* fields, const struct ProcessClientStep* steps, int count,
                     int* handles, char* report, int reportSize)
{
    char failed[400] = "";
    int i;
    /* Checked before any handle is stored, as Build and ProcessClientChangeHeldAgain have room for
       MAX_STEPS + 1 entries. A caller with its own table needs count + 1. */
    if (count > MAX_STEPS)
        return ApiClientFail(3, report, reportSize, "too many steps");
    handles[0] = handle;
    /* These fields are passed on as they are: "#n" is replaced only in the fields of steps, since
       no step has run yet. */
    if (ApiClientSetFields(handle, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFail(3, report, reportSize, "a set failed: %s", failed);
    for (i = 0; i < count; ++i) {
        /* Step numbers start at 1 because entry 0 is the process, so the number in the report is
           also the index in the table. */
        if (TakeStep(session, &steps[i], handles, i + 1, failed, (int)sizeof failed) != 0)
            return ApiClientFail(4, report, reportSize, "step %d (%s of %s) failed: %s", i + 1,
                                 steps[i].type != NULL ? steps[i].type : "found", steps[i].list, failed);
    }
    return 0;
}

/* For callers that need no element after the build: the table of handles ends with this call. */
static int Build(int session, int handle, const char* fields, const struct ProcessClientStep* steps, int count,
                 char* report, int reportSize)
{
    int handles[MAX_STEPS + 1];
    return BuildInto(session, handle, fields, steps, count, handles, report, reportSize);
}

/* The session belongs to the caller and stays open, also on failure. The failure numbers are 2 for
   the new object and 3 or 4 from BuildInto. */
int ProcessClientBuildUnsaved(int session, const char* fields, const struct ProcessClientStep* steps, int count,
                              int* handles, char* report, int reportSize)
{
    const int handle = BRGetNewObjectHandle(session, "Process");
    if (handle == 0)
        return ApiClientFail(2, report, reportSize, "no new Process");
    return BuildInto(session, handle, fields, steps, count, handles, report, reportSize);
}

int ProcessClientCreate(const struct ApiClientLogin* login, const char* fields, const struct ProcessClientStep* steps,
                        int count, int32_t* id, char* report, int reportSize)
{
    int handle;
    int failure;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "Process");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new Process"));
    failure = Build(session, handle, fields, steps, count, report, reportSize);
    if (failure != 0)
        return ApiClientFinish(session, failure);
    /* Numbers 1 and 2 are used above and 3 and 4 by BuildInto; 5 is handed on to the save. */
    return ApiClientSaveNew(session, handle, 5, id, report, reportSize);
}

int ProcessClientChange(const struct ApiClientLogin* login, int32_t id, const char* fields,
                        const struct ProcessClientStep* steps, int count, char* report, int reportSize)
{
    /* Message number 0 means that the save is expected to succeed. */
    return ProcessClientChangeExpecting(login, id, fields, steps, count, 0, report, reportSize);
}

int ProcessClientChangeExpecting(const struct ApiClientLogin* login, int32_t id, const char* fields,
                                 const struct ProcessClientStep* steps, int count, int messageNumber, char* report,
                                 int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, "Process", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    failure = Build(session, handle, fields, steps, count, report, reportSize);
    if (failure != 0)
        return ApiClientFinish(session, failure);
    return ApiClientExpectSave(session, handle, messageNumber, report, reportSize);
}

int ProcessClientChangeHeldAgain(const struct ApiClientLogin* login, int32_t id, const struct ProcessClientStep* steps,
                                 int count, const char* again, int ownSave, int inTransaction, int* results,
                                 char* report, int reportSize)
{
    /* Kept here, with BuildInto called directly, because the last step's element is needed again
       after the first save. */
    int handles[MAX_STEPS + 1];
    char failed[400] = "";
    int session = 0;
    int failure = 0;
    int transaction = 0;
    const int handle = ApiClientOpenStored(login, "Process", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* Without a step handles[count] would be the process itself and not an element of it. */
    if (count < 1)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "no element to hold"));
    /* The transaction starts before the steps, so all three saves fall inside it. When none is
       asked for, transaction stays 0, and the end of the function goes by that. */
    if (inTransaction != 0 && (transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT)) == 0)
        return ApiClientFinish(session, ApiClientFail(7, report, reportSize, "no transaction"));
    failure = BuildInto(session, handle, "", steps, count, handles, report, reportSize);
    if (failure != 0)
        return ApiClientFinish(session, failure);
    /* The results of the saves are stored and not judged: a refused save does not stop the
       sequence, and the caller compares the three values. */
    results[0] = BRSaveObject(handle);
    /* Uses the handle from before the save without opening the element again. The last step must
       leave an element, which a "-" step does not. */
    if (ApiClientSetFields(handles[count], again, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "a set failed: %s", failed));
    /* With ownSave set, the save goes to the element's handle; the process itself is then saved
       only by the next line. */
    results[1] = BRSaveObject(ownSave != 0 ? handles[count] : handle);
    results[2] = BRSaveObject(handle);
    if (transaction != 0)
        return ApiClientCommitAndFinish(session, transaction, 8, report, reportSize);
    return ApiClientFinish(session, 0);
}

int ProcessClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int messageNumber,
                           int32_t* newId, char* report, int reportSize)
{
    return ApiClientPlainDuplicate(login, "Process", id, newCode, messageNumber, newId, report, reportSize);
}

/* Unlike ProcessClientRead, which names the fields it wants, this leaves the walk through fields
   and lists to the shared ApiClientReadStored. */
int ProcessClientReadAll(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                         int reportSize)
{
    const struct ApiClientReading reading = {4, 1, 0};
    return ApiClientReadStored(login, "Process", id, &reading, text, textSize, report, reportSize);
}

int ProcessClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    return ApiClientDestroyStored(login, "Process", id, report, reportSize);
}
