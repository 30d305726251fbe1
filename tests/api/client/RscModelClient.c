/*
 * Keeps RscModel objects whose ResourceList holds ResourceLink elements, each carrying the ID of
 * one resource. Creating and changing share AddResources, which builds the links in the caller's
 * order; reading turns the fields and links back into text that a scenario can compare. Each step
 * logs in anew, so a read shows what was stored and not what an earlier handle still held.
 * Duplicating and deleting are left to the shared ApiClient helpers, which get the type name.
 */
#include "RscModelClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* Bounds the handle array in RscModelClientRead, so a scenario that reads its model back should
   list no more than 64 resources. */
#define MAX_ELEMENTS 64

/* A link to each resource added to the model's list; 0 when it went. */
static int AddResources(int session, int model, const int32_t* resources, int count)
{
    int i;
    /* Links are added one by one in array order, which gives the list its sequence. A failure
       returns at once and leaves the earlier links in the model's memory; both callers then end
       the session without saving. A count of 0 adds nothing and succeeds. */
    for (i = 0; i < count; ++i) {
        const int link = BRGetNewObjectHandle(session, "ResourceLink");
        if (link == 0 || BRSetFieldValueAsLong(link, "ResourceID", resources[i]) != BR_OK
            || BRAddElementToVector(model, "ResourceList", link) != BR_OK)
            return 1;
    }
    return 0;
}

/* Gives 0 when every field was taken and 1 otherwise, the reverse of a truth value. The chain
   stops at the first refused field, so BRGetLastError on the handle, read next by the caller,
   speaks of that field. */
static int SetFields(int handle, const struct RscModelClientFields* fields)
{
    return BRSetFieldValueAsString(handle, "Code", fields->code) != BR_OK
           || BRSetFieldValueAsString(handle, "Description", fields->description) != BR_OK
           || BRSetFieldValueAsInt(handle, "RscModelType", fields->type) != BR_OK
           || BRSetFieldValueAsDouble(handle, "LossWeight", fields->lossWeight) != BR_OK
           || BRSetFieldValueAsDouble(handle, "GradationWeight", fields->gradationWeight) != BR_OK
           || BRSetFieldValueAsDouble(handle, "SetupWeight", fields->setupWeight) != BR_OK
           || BRSetFieldValueAsInt(handle, "DynamicBuffer", fields->dynamicBuffer) != BR_OK
           || BRSetFieldValueAsInt(handle, "ToolSchConstraint", fields->toolSchConstraint) != BR_OK
           || BRSetFieldValueAsMemo(handle, "Note", fields->note) != BR_OK;
}

int RscModelClientCreate(const struct ApiClientLogin* login, const struct RscModelClientFields* fields,
                         const int32_t* resources, int count, int32_t* id, char* report, int reportSize)
{
    int handle;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "RscModel");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new RscModel"));
    /* The error text is put into the report while the session is still open, since C evaluates the
       inner ApiClientFail call before ApiClientFinish is entered. */
    if (SetFields(handle, fields) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    if (AddResources(session, handle, resources, count) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "a resource was not listed"));
    return ApiClientSaveNew(session, handle, 5, id, report, reportSize);
}

/* The first line of the model's fields; 0 when every one was read. */
static int ReadFields(int handle, char* text, int textSize)
{
    char code[260];
    char description[260];
    char note[300];
    /* The numbers start at -1, but those values are not printed: one failed read makes the
       function return 1 before the text is written. */
    int type = -1;
    int buffer = -1;
    int toolSch = -1;
    double loss = -1.0;
    double gradation = -1.0;
    double setup = -1.0;
    if (BRGetFieldValueAsString(handle, "Code", code, (int)sizeof code) != BR_OK
        || BRGetFieldValueAsString(handle, "Description", description, (int)sizeof description) != BR_OK
        || BRGetFieldValueAsInt(handle, "RscModelType", &type) != BR_OK
        || BRGetFieldValueAsDouble(handle, "LossWeight", &loss) != BR_OK
        || BRGetFieldValueAsDouble(handle, "GradationWeight", &gradation) != BR_OK
        || BRGetFieldValueAsDouble(handle, "SetupWeight", &setup) != BR_OK
        || BRGetFieldValueAsInt(handle, "DynamicBuffer", &buffer) != BR_OK
        || BRGetFieldValueAsInt(handle, "ToolSchConstraint", &toolSch) != BR_OK
        || BRGetFieldValueAsMemo(handle, "Note", note, (int)sizeof note) != BR_OK)
        return 1;
    /* %g prints at most six significant digits and drops trailing zeros, so weights of 0.5, 1.0
       and 0.1234567 read "0.5", "1" and "0.123457"; expected texts must be written the same way.
       This call starts the text afresh, while the resource lines are appended to it. */
    snprintf(text, (size_t)textSize, "%s|%s|%d|%g|%g|%g|%d|%d|%s\n", code, description, type, loss, gradation, setup,
             buffer, toolSch, note);
    return 0;
}

int RscModelClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                       int reportSize)
{
    int session = 0;
    int failure = 0;
    int links[MAX_ELEMENTS];
    /* Goes in as the room in the array and is used afterwards as the number of handles received. */
    int count = MAX_ELEMENTS;
    int i;
    const int handle = ApiClientOpenStored(login, "RscModel", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (ReadFields(handle, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    /* A refused call counts as an empty list, so a model without resources gives its field line
       alone and no failure. */
    if (BRGetVectorElement(handle, "ResourceList", 0, links, &count) != BR_OK)
        count = 0;
    for (i = 0; i < count; ++i) {
        int32_t resource = 0;
        const size_t used = strlen(text);
        if (BRGetFieldValueAsLong(links[i], "ResourceID", &resource) != BR_OK)
            return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "element %d was not read", i));
        /* Writes over the terminating zero of the text so far. snprintf keeps the text terminated
           within textSize, so at least one byte is left and the subtraction cannot wrap; a full
           buffer cuts the lines short without a failure. */
        snprintf(text + used, (size_t)textSize - used, "resource %d\n", (int)resource);
    }
    return ApiClientFinish(session, 0);
}

int RscModelClientChange(const struct ApiClientLogin* login, int32_t id, const char* description, double setupWeight,
                         const char* note, const int32_t* resources, int count, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, "RscModel", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRSetFieldValueAsString(handle, "Description", description) != BR_OK
        || BRSetFieldValueAsDouble(handle, "SetupWeight", setupWeight) != BR_OK
        || BRSetFieldValueAsMemo(handle, "Note", note) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    /* The old links go first, so the list ends up as exactly the given resources in the given
       order; without the clear they would be added behind the old ones. A count of 0 leaves the
       list empty. Nothing of this is stored until the save below. */
    if (BRClearVector(handle, "ResourceList") != BR_OK || AddResources(session, handle, resources, count) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the list was not replaced"));
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int RscModelClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int32_t* newId,
                            char* report, int reportSize)
{
    return ApiClientDuplicate(login, "RscModel", id, newCode, newId, report, reportSize);
}

int RscModelClientRefusedDuplicate(const struct ApiClientLogin* login, int32_t id, const char* code,
                                   int messageNumber, char* report, int reportSize)
{
    return ApiClientRefusedDuplicate(login, "RscModel", id, code, messageNumber, report, reportSize);
}

int RscModelClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize)
{
    return ApiClientDestroyStored(login, "RscModel", id, report, reportSize);
}
