/*
 * Creates, changes and reads objects of several types that have a code, a text and a note in
 * common, and checks that a duplicate is not made. One set of functions serves them all: the type
 * name decides which field holds the text, which one names the parent, and whether analyst and
 * capacity apply. Writing and reading ask the same helpers, so both agree on the fields of a type.
 * Create and change meet in SetAndSave, whose steps 3 and 4 fit into the numbering of both.
 */
#include "OrgTreeClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

static int IsAnalyst(const char* type)
{
    return strcmp(type, "SchAnalyst") == 0;
}

static int IsWorkCenter(const char* type)
{
    return strcmp(type, "WorkCenter") == 0;
}

/* An analyst keeps its text under another field name than the other types, so every access to the
   text has to go through here. */
static const char* TextField(const char* type)
{
    return IsAnalyst(type) ? "Name" : "Description";
}

/* The parent field of the type; NULL for a type without one. */
static const char* ParentField(const char* type)
{
    if (strcmp(type, "Department") == 0)
        return "AreaID";
    return IsWorkCenter(type) ? "DepartmentID" : NULL;
}

/* Every field the type has set from the fields; 0 when each set went. */
static int SetFields(int handle, const char* type, const struct OrgTreeClientFields* fields)
{
    const char* parent = ParentField(type);
    if (BRSetFieldValueAsString(handle, "Code", fields->code) != BR_OK
        || BRSetFieldValueAsString(handle, TextField(type), fields->text) != BR_OK
        || BRSetFieldValueAsMemo(handle, "Note", fields->note) != BR_OK)
        return 1;
    /* For a type without a parent field, fields->parent is not read and may hold anything. */
    if (parent != NULL && BRSetFieldValueAsLong(handle, parent, fields->parent) != BR_OK)
        return 1;
    /* For other types the left side is 0, which is also the result for success; analyst and
       capacity are then ignored. */
    return IsWorkCenter(type)
           && (BRSetFieldValueAsLong(handle, "SchAnalystID", fields->analyst) != BR_OK
               || BRSetFieldValueAsLong(handle, "Capacity", fields->capacity) != BR_OK);
}

/* The fields set and the object saved; 0, or the failing step reported. */
static int SetAndSave(int handle, const char* type, const struct OrgTreeClientFields* fields, char* report,
                      int reportSize)
{
    if (SetFields(handle, type, fields) != 0)
        return ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle));
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle));
    return 0;
}

int OrgTreeClientCreate(const struct ApiClientLogin* login, const char* type, const struct OrgTreeClientFields* fields,
                        int32_t* id, char* report, int reportSize)
{
    int handle;
    int result;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, type);
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new %s", type));
    result = SetAndSave(handle, type, fields, report, reportSize);
    if (result != 0)
        return ApiClientFinish(session, result);
    *id = ApiClientIdOf(handle);
    /* A save that reports success must also have given the object a positive ID. The caller's id
       is already written at this point, so it is meaningful only when the function returns 0. */
    if (*id <= 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "no ID after the save"));
    return ApiClientFinish(session, 0);
}

/* Sets every field the type has, not just those that differ, so the caller must pass the complete
   values: a parent left at 0 is set as 0 and does not keep the stored one. */
int OrgTreeClientChange(const struct ApiClientLogin* login, const char* type, int32_t id,
                        const struct OrgTreeClientFields* fields, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    return ApiClientFinish(session, SetAndSave(handle, type, fields, report, reportSize));
}

/* One number field appended to the line as "|value"; 0 when it was read. */
static int AppendLong(int handle, const char* field, char* text, int textSize)
{
    int32_t value = 0;
    const size_t used = strlen(text);
    if (BRGetFieldValueAsLong(handle, field, &value) != BR_OK)
        return 1;
    snprintf(text + used, (size_t)textSize - used, "|%ld", (long)value);
    return 0;
}

/* Builds one line of code, text, parent, analyst, capacity and note, leaving out the numbers a
   type does not have. A work center may give "W1|Lathe|4|9|80|spare", with department 4, analyst 9
   and capacity 80; a department has the parent alone between text and note. */
static int ReadFields(int handle, const char* type, char* text, int textSize)
{
    char code[260];
    char description[260];
    char note[300];
    char created[40];
    const char* parent = ParentField(type);
    size_t used;
    /* The creation date and the ID must be present, but they are not written to the text; an empty
       date fails the read just as an unread field does. */
    if (BRGetFieldValueAsString(handle, "Code", code, (int)sizeof code) != BR_OK
        || BRGetFieldValueAsString(handle, TextField(type), description, (int)sizeof description) != BR_OK
        || BRGetFieldValueAsMemo(handle, "Note", note, (int)sizeof note) != BR_OK
        || BRGetFieldValueAsDate(handle, "CreationDate", created, (int)sizeof created) != BR_OK || created[0] == '\0'
        || ApiClientIdOf(handle) <= 0)
        return 1;
    snprintf(text, (size_t)textSize, "%s|%s", code, description);
    if (parent != NULL && AppendLong(handle, parent, text, textSize) != 0)
        return 1;
    if (IsWorkCenter(type)
        && (AppendLong(handle, "SchAnalystID", text, textSize) != 0
            || AppendLong(handle, "Capacity", text, textSize) != 0))
        return 1;
    /* Measured only now, because the number fields before it have lengthened the line. */
    used = strlen(text);
    snprintf(text + used, (size_t)textSize - used, "|%s\n", note);
    return 0;
}

int OrgTreeClientRead(const struct ApiClientLogin* login, const char* type, int32_t id, char* text, int textSize,
                      char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (ReadFields(handle, type, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    return ApiClientFinish(session, 0);
}

int OrgTreeClientNotDuplicated(const struct ApiClientLogin* login, const char* type, int32_t id, const char* code,
                               char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int32_t newId = 0;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* Both conditions must hold: the call answers BR_NOTHING_DONE and no positive ID came back.
       Any other result, an error included, is reported as step 3. newId starts at 0, so a call
       that leaves it alone meets the second condition. */
    if (BRDatabaseDuplicate(handle, code, &newId) != BR_NOTHING_DONE || newId > 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a %s was duplicated", type));
    return ApiClientFinish(session, 0);
}
