/*
 * Keeps setup classes and their list of class resets in the database and turns a stored class into
 * text that a test can compare. Creating and changing share one routine that sets all settable
 * fields, so a change replaces every one of them and needs a full set of values. Nothing is stored
 * until the object is saved, which comes after the fields and the list are complete. Reading
 * writes a head line first and then appends a line for each reset, and that order matters because
 * the second part continues the string of the first.
 */
#include "SetupClassClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* The room for list elements in one read of the resets. */
#define MAX_ELEMENTS 64

/* A new session and the stored class of the ID in it. */
static int OpenClass(const struct ApiClientLogin* login, int32_t id, int* session, char* report, int reportSize,
                     int* failure)
{
    return ApiClientOpenStored(login, "SetupClass", id, session, report, reportSize, failure);
}

/* Every field of the class set from the fields; 0 when each set went. */
static int SetFields(int handle, const struct SetupClassClientFields* fields)
{
    /* The chain stops at the first set that fails, so the error text the caller then asks for is
       that of the failing field. StateCount is not set here, although ReadFields reads it. */
    return BRSetFieldValueAsString(handle, "Code", fields->code) != BR_OK
           || BRSetFieldValueAsDouble(handle, "SetupWeight", fields->setupWeight) != BR_OK
           || BRSetFieldValueAsDouble(handle, "GradationWeight", fields->gradationWeight) != BR_OK
           || BRSetFieldValueAsLong(handle, "ResetDuration", fields->resetDuration) != BR_OK
           || BRSetFieldValueAsInt(handle, "GradationType", fields->gradationType) != BR_OK
           || BRSetFieldValueAsInt(handle, "SchSetup", fields->schSetup) != BR_OK
           || BRSetFieldValueAsLong(handle, "DefDuration", fields->defDuration) != BR_OK
           || BRSetFieldValueAsInt(handle, "MchUsed", fields->mchUsed) != BR_OK
           || BRSetFieldValueAsInt(handle, "MchState", fields->mchState) != BR_OK
           || BRSetFieldValueAsInt(handle, "ToolUsed", fields->toolUsed) != BR_OK
           || BRSetFieldValueAsInt(handle, "ToolState", fields->toolState) != BR_OK
           || BRSetFieldValueAsInt(handle, "EmpUsed", fields->empUsed) != BR_OK
           || BRSetFieldValueAsInt(handle, "SequenceNumber", fields->sequenceNumber) != BR_OK
           || BRSetFieldValueAsMemo(handle, "Note", fields->note) != BR_OK;
}

/* The resets added to the class's list; 0 when every one went. */
static int AddResets(int session, int handle, const struct SetupClassClientReset* resets, int count)
{
    int i;
    /* With a count of 0 the array is not touched and the list stays as it is. */
    for (i = 0; i < count; ++i) {
        const int reset = BRGetNewObjectHandle(session, "ClassReset");
        if (reset == 0 || BRSetFieldValueAsLong(reset, "AffectsID", resets[i].affects) != BR_OK)
            return 1;
        /* A reset of {7, 0} sets AffectsID to 7 and leaves AffectedByID alone; {7, 9} sets both. */
        if (resets[i].affectedBy != 0 && BRSetFieldValueAsLong(reset, "AffectedByID", resets[i].affectedBy) != BR_OK)
            return 1;
        /* Added only once its fields are set. The reset comes from the same session as the class
           that takes it in. */
        if (BRAddElementToVector(handle, "ClassResetList", reset) != BR_OK)
            return 1;
    }
    return 0;
}

int SetupClassClientCreate(const struct ApiClientLogin* login, const struct SetupClassClientFields* fields,
                           int32_t* id, char* report, int reportSize)
{
    int handle;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "SetupClass");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new SetupClass"));
    if (SetFields(handle, fields) != 0)
        return ApiClientFinish(session,
                               ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    *id = ApiClientIdOf(handle);
    /* A save that answers BR_OK is not enough: the ID must be positive, or later steps would have
       nothing to open the class by. By now the caller's variable has been written either way. */
    if (*id <= 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "no ID after the save"));
    return ApiClientFinish(session, 0);
}

int SetupClassClientChange(const struct ApiClientLogin* login, int32_t id, const struct SetupClassClientFields* fields,
                           int clearResets, const struct SetupClassClientReset* resets, int count, char* report,
                           int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = OpenClass(login, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* All fields are set again, not just those that differ from the stored class. */
    if (SetFields(handle, fields) != 0)
        return ApiClientFinish(session,
                               ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    /* Clearing has to come before adding, or the new resets would go as well. Without clearResets
       the new ones join those already stored. */
    if (clearResets && BRClearVector(handle, "ClassResetList") != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the resets were not cleared"));
    if (AddResets(session, handle, resets, count) != 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "a reset was not added"));
    /* One save covers the fields and the list together. A failure in an earlier step returns
       before it, so the changes made so far are not saved. */
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(6, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

/* The head line of the class's fields; 0 when every field was read. */
static int ReadFields(int handle, char* text, int textSize)
{
    char code[260];
    char note[300];
    char created[40];
    double setupWeight = -1.0;
    double gradationWeight = -1.0;
    int32_t resetDuration = -1;
    int32_t defDuration = -1;
    /* Filled in the order of names, and the print below picks the values by index, so a change to
       one list needs the same change in the other. */
    int values[9];
    static const char* const names[9] = {"GradationType", "SchSetup", "StateCount", "MchUsed", "MchState",
                                         "ToolUsed",      "ToolState", "EmpUsed",   "SequenceNumber"};
    int i;
    /* The creation date and the ID are checked but not printed, as they differ from run to run:
       the date must not be empty and the ID must be positive. */
    if (BRGetFieldValueAsString(handle, "Code", code, (int)sizeof code) != BR_OK
        || BRGetFieldValueAsDouble(handle, "SetupWeight", &setupWeight) != BR_OK
        || BRGetFieldValueAsDouble(handle, "GradationWeight", &gradationWeight) != BR_OK
        || BRGetFieldValueAsLong(handle, "ResetDuration", &resetDuration) != BR_OK
        || BRGetFieldValueAsLong(handle, "DefDuration", &defDuration) != BR_OK
        || BRGetFieldValueAsMemo(handle, "Note", note, (int)sizeof note) != BR_OK
        || BRGetFieldValueAsDate(handle, "CreationDate", created, (int)sizeof created) != BR_OK || created[0] == '\0'
        || ApiClientIdOf(handle) <= 0)
        return 1;
    for (i = 0; i < 9; ++i) {
        if (BRGetFieldValueAsInt(handle, names[i], &values[i]) != BR_OK)
            return 1;
    }
    /* The first two values stand before defDuration and the other seven after it. With code "A",
       weights 1.5 and 2.0, resetDuration 10, gradationType 1 and schSetup 0 the line begins
       "A|1.5|2|10|1|0|", since %g drops trailing zeros. It is written from the start of text, so
       whatever the buffer held is replaced. */
    snprintf(text, (size_t)textSize, "%s|%g|%g|%ld|%d|%d|%ld|%d|%d|%d|%d|%d|%d|%d|%s\n", code, setupWeight,
             gradationWeight, (long)resetDuration, values[0], values[1], (long)defDuration, values[2], values[3],
             values[4], values[5], values[6], values[7], values[8], note);
    return 0;
}

/* One line a class reset of the list; 0 when every one was read. */
static int ReadResets(int handle, char* text, int textSize)
{
    int resets[MAX_ELEMENTS];
    int count = MAX_ELEMENTS;
    int i;
    /* Any answer but BR_OK is taken as an empty list, so that the text is then the head line
       alone. */
    if (BRGetVectorElement(handle, "ClassResetList", 0, resets, &count) != BR_OK)
        count = 0;
    for (i = 0; i < count; ++i) {
        int32_t affects = 0;
        int32_t affectedBy = 0;
        /* Measured anew for each line, so text must already be a terminated string, which
           ReadFields sees to. As snprintf ends its output within textSize, used stays below it and
           the room left is at least 1. */
        const size_t used = strlen(text);
        if (BRGetFieldValueAsLong(resets[i], "AffectsID", &affects) != BR_OK
            || BRGetFieldValueAsLong(resets[i], "AffectedByID", &affectedBy) != BR_OK)
            return 1;
        /* A reset with AffectsID 7 and AffectedByID 9 gives the line "7>9". */
        snprintf(text + used, (size_t)textSize - used, "%ld>%ld\n", (long)affects, (long)affectedBy);
    }
    return 0;
}

int SetupClassClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                         int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = OpenClass(login, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* Has to run before ReadResets, which appends to the line written here. */
    if (ReadFields(handle, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    if (ReadResets(handle, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "a class reset was not read"));
    return ApiClientFinish(session, 0);
}

int SetupClassClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    return ApiClientDestroyStored(login, "SetupClass", id, report, reportSize);
}
