/*
 * Keeps setups and their list of durations, the times for going from one setup to another, and
 * writes a stored setup as comparable text. A duration is built as an object of its own in the
 * setup's session and joins the list once its fields are set; the save of the setup then comes
 * last. Reading empties the text, writes the setup's line and appends one line for each duration.
 * Duplicating and deleting need nothing special to setups and go to the shared helpers with the
 * type's name.
 */
#include "SetupClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* The room for durations in one read of the list. */
#define MAX_ELEMENTS 64

/* A new duration element added to the setup's list; 0 when it went. */
static int AddDuration(int session, int setup, const struct SetupClientDuration* duration)
{
    const int handle = BRGetNewObjectHandle(session, "SetupDuration");
    /* A resourceId of 0 leaves ResourceID unset. The element is added last, so one with a failed
       field never reaches the list. SetupFromID is not set here, while ReadDuration prints what
       the element holds for it. */
    return handle == 0 || BRSetFieldValueAsLong(handle, "SetupToID", duration->toId) != BR_OK
           || (duration->resourceId != 0 && BRSetFieldValueAsLong(handle, "ResourceID", duration->resourceId) != BR_OK)
           || BRSetFieldValueAsInt(handle, "Duration", duration->duration) != BR_OK
           || BRAddElementToVector(setup, "SetupDurationList", handle) != BR_OK;
}

int SetupClientCreate(const struct ApiClientLogin* login, const struct SetupClientFields* fields,
                      const struct SetupClientDuration* durations, int count, int32_t* id, char* report,
                      int reportSize)
{
    int handle;
    int i;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "Setup");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new Setup"));
    /* The chain ends at the first failing set, and the report then quotes the error of that field. */
    if (BRSetFieldValueAsString(handle, "Code", fields->code) != BR_OK
        || BRSetFieldValueAsLong(handle, "SetupClassID", fields->classId) != BR_OK
        || BRSetFieldValueAsInt(handle, "GradationLevel", fields->gradationLevel) != BR_OK
        || BRSetFieldValueAsLong(handle, "DefDurationFrom", fields->defDurationFrom) != BR_OK
        || BRSetFieldValueAsLong(handle, "DefDurationTo", fields->defDurationTo) != BR_OK
        || BRSetFieldValueAsMemo(handle, "Note", fields->note) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    /* With a count of 0 the setup is saved without durations and the array is not read. The number
       in the report counts from 0. */
    for (i = 0; i < count; ++i) {
        if (AddDuration(session, handle, &durations[i]) != 0)
            return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "duration %d was not added", i));
    }
    return ApiClientSaveNew(session, handle, 5, id, report, reportSize);
}

/* Appends the separator and the field's text; 0 when it was read. */
static int AppendField(int handle, const char* field, const char* separator, char* text, int textSize)
{
    char value[300];
    if (BRGetFieldValueAsString(handle, field, value, (int)sizeof value) != BR_OK)
        return 1;
    /* The separator goes in front of the value, so the first field of a line passes an empty one
       and no line ends in a separator. Nothing is appended when the read failed. */
    ApiClientAppend(text, textSize, "%s", separator);
    ApiClientAppend(text, textSize, "%s", value);
    return 0;
}

/* The line of one duration element; 0 when every field was read. */
static int ReadDuration(int duration, char* text, int textSize)
{
    /* Read as a number, unlike the other fields, because its value decides whether it is printed
       at all. */
    int32_t resource = 0;
    char resourceText[20] = "";
    if (AppendField(duration, "SetupFromID", "", text, textSize) != 0
        || AppendField(duration, "SetupToID", ">", text, textSize) != 0
        || BRGetFieldValueAsLong(duration, "ResourceID", &resource) != BR_OK)
        return 1;
    /* Only a positive ID is shown. From 5 to 6 on resource 3 with duration 10 reads "5>6@3=10",
       and without a resource "5>6@=10", so the "@" stays in place in both. */
    if (resource > 0)
        snprintf(resourceText, sizeof resourceText, "%ld", (long)resource);
    ApiClientAppend(text, textSize, "@%s", resourceText);
    if (AppendField(duration, "Duration", "=", text, textSize) != 0)
        return 1;
    ApiClientAppend(text, textSize, "%s", "\n");
    return 0;
}

/* The setup's own fields as the first line; 0 when every one was read. */
static int ReadFields(int handle, char* text, int textSize)
{
    static const char* const fields[] = {"Code", "SetupClassID", "GradationLevel", "DefDurationFrom", "DefDurationTo"};
    char note[300];
    size_t i;
    /* AppendField adds to the end of text, so whatever an earlier read left in the buffer has to
       go first. */
    text[0] = '\0';
    for (i = 0; i < sizeof fields / sizeof fields[0]; ++i) {
        if (AppendField(handle, fields[i], i == 0 ? "" : "|", text, textSize) != 0)
            return 1;
    }
    /* The note is read with the memo call, as it was written, and so stands outside the loop. It
       closes the line: "S1|4|2|10|20|note". */
    if (BRGetFieldValueAsMemo(handle, "Note", note, (int)sizeof note) != BR_OK)
        return 1;
    ApiClientAppend(text, textSize, "|%s\n", note);
    return 0;
}

int SetupClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                    int reportSize)
{
    int session = 0;
    int failure = 0;
    int durations[MAX_ELEMENTS];
    /* The room on the way in, the number of durations found on the way out. */
    int count = MAX_ELEMENTS;
    int i;
    const int handle = ApiClientOpenStored(login, "Setup", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (ReadFields(handle, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    /* Any answer but BR_OK counts as no durations, which leaves just the setup's own line. */
    if (BRGetVectorElement(handle, "SetupDurationList", 0, durations, &count) != BR_OK)
        count = 0;
    for (i = 0; i < count; ++i) {
        if (ReadDuration(durations[i], text, textSize) != 0)
            return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "duration %d was not read", i));
    }
    return ApiClientFinish(session, 0);
}

int SetupClientChange(const struct ApiClientLogin* login, int32_t id, int gradationLevel, const char* note,
                      const struct SetupClientDuration* duration, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, "Setup", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* Only these two fields are set; the code, the class and the default durations are left as
       stored. */
    if (BRSetFieldValueAsInt(handle, "GradationLevel", gradationLevel) != BR_OK
        || BRSetFieldValueAsMemo(handle, "Note", note) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    /* The list is cleared before the add, so the given duration ends up as the only one. If the
       clear fails, the add is not tried. The duration is read through its pointer, so it may not
       be NULL. */
    if (BRClearVector(handle, "SetupDurationList") != BR_OK || AddDuration(session, handle, duration) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the durations were not replaced"));
    /* Up to here the changes live in the open object, and a return from a check above leaves them
       unsaved. */
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int SetupClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                         char* report, int reportSize)
{
    return ApiClientDuplicate(login, "Setup", id, newCode, newId, report, reportSize);
}

int SetupClientRefusedDuplicate(const struct ApiClientLogin* login, int32_t id, const char* code, int messageNumber,
                                char* report, int reportSize)
{
    return ApiClientRefusedDuplicate(login, "Setup", id, code, messageNumber, report, reportSize);
}

int SetupClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    return ApiClientDestroyStored(login, "Setup", id, report, reportSize);
}
