#include "ResourceClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_ELEMENTS 64
#define MAX_NAMES 2048
#define MAX_VALUE 2100
#define MAX_FIELDS 64

/* Sets each "Field=value" of the text on the object; 0 when every one was
   set, else the failing field's name in failed. */
static int SetFields(int handle, const char* fields, char* failed, int failedSize)
{
    char pair[MAX_VALUE];
    const char* start = fields;
    while (*start != '\0') {
        const char* end = strchr(start, '|');
        const size_t length = end != NULL ? (size_t)(end - start) : strlen(start);
        char* value;
        if (length >= sizeof pair)
            return 1;
        memcpy(pair, start, length);
        pair[length] = '\0';
        value = strchr(pair, '=');
        if (value == NULL)
            return 1;
        *value++ = '\0';
        if (BRSetFieldValueAsString(handle, pair, value) != BR_OK) {
            snprintf(failed, (size_t)failedSize, "%.60s: %.200s", pair, BRGetLastError(handle));
            return 1;
        }
        start = end != NULL ? end + 1 : start + length;
    }
    return 0;
}

int ResourceClientCreate(const struct ApiClientLogin* login, const char* fields,
                         const struct ResourceClientElement* elements, int count, int32_t* id, char* report,
                         int reportSize)
{
    char failed[300] = "";
    int handle;
    int i;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "Resource");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new Resource"));
    if (SetFields(handle, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", failed));
    for (i = 0; i < count; ++i) {
        const int element = BRGetNewObjectHandle(session, elements[i].type);
        if (element == 0 || SetFields(element, elements[i].fields, failed, (int)sizeof failed) != 0
            || BRAddElementToVector(handle, elements[i].list, element) != BR_OK)
            return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "element %d (%s) was not added: %s", i,
                                                          elements[i].type, failed));
    }
    return ApiClientSaveNew(session, handle, 5, id, report, reportSize);
}

static int SameName(const char* name, const char* other)
{
    while (*name != '\0' && toupper((unsigned char)*name) == toupper((unsigned char)*other)) {
        ++name;
        ++other;
    }
    return *name == '\0' && *other == '\0';
}

static int ByName(const void* first, const void* second)
{
    return strcmp(*(const char* const*)first, *(const char* const*)second);
}

/* The type's field names in the order of the names, pointing into names: the
   library's text lasts only until its next call. The number of names, -1 when
   they were not listed. */
static int FieldNames(const char* type, char* names, int namesSize, const char** sorted, int sortedSize)
{
    const char* listed = BRGetObjectFields(type);
    char* name = names;
    int count = 0;
    if (listed == NULL || strlen(listed) >= (size_t)namesSize)
        return -1;
    strcpy(names, listed);
    while (*name != '\0') {
        char* next = strchr(name, '\t');
        if (count == sortedSize)
            return -1;
        sorted[count++] = name;
        if (next == NULL)
            break;
        *next = '\0';
        name = next + 1;
    }
    qsort(sorted, (size_t)count, sizeof sorted[0], ByName);
    return count;
}

/* Appends every field of the object but its lists, "|" between them; a set
   date of the resource's own row reads "*". 0 when every one was read. */
static int AppendFields(int handle, const char* type, char* text, int textSize)
{
    char names[MAX_NAMES];
    const char* sorted[MAX_FIELDS];
    char value[MAX_VALUE];
    const char* separator = "";
    int i;
    const int count = FieldNames(type, names, (int)sizeof names, sorted, MAX_FIELDS);
    if (count < 0)
        return 1;
    for (i = 0; i < count; ++i) {
        if (BRGetFieldType(type, sorted[i]) == BR_APITYPE_VECTOR)
            continue;
        if (BRGetFieldValueAsString(handle, sorted[i], value, (int)sizeof value) != BR_OK)
            return 1;
        if (SameName(type, "Resource") && value[0] != '\0'
            && (SameName(sorted[i], "CreationDate") || SameName(sorted[i], "ModificationDate")))
            strcpy(value, "*");
        ApiClientAppend(text, textSize, "%s", separator);
        ApiClientAppend(text, textSize, "%s=", sorted[i]);
        ApiClientAppend(text, textSize, "%s", value);
        separator = "|";
    }
    ApiClientAppend(text, textSize, "%s", "\n");
    return 0;
}

/* One line an element of each list of the resource; 0 when every one was read. */
static int AppendLists(int handle, char* text, int textSize)
{
    char names[MAX_NAMES];
    const char* sorted[MAX_FIELDS];
    int field;
    const int count = FieldNames("Resource", names, (int)sizeof names, sorted, MAX_FIELDS);
    if (count < 0)
        return 1;
    for (field = 0; field < count; ++field) {
        int elements[MAX_ELEMENTS];
        int size = MAX_ELEMENTS;
        int i;
        if (BRGetFieldType("Resource", sorted[field]) != BR_APITYPE_VECTOR)
            continue;
        if (BRGetVectorElement(handle, sorted[field], 0, elements, &size) != BR_OK)
            size = 0;
        for (i = 0; i < size; ++i) {
            const char* type = BRGetObjectName(elements[i]);
            char typeName[100];
            if (type == NULL || strlen(type) >= sizeof typeName)
                return 1;
            strcpy(typeName, type);
            ApiClientAppend(text, textSize, "%s: ", sorted[field]);
            if (AppendFields(elements[i], typeName, text, textSize) != 0)
                return 1;
        }
    }
    return 0;
}

int ResourceClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                       int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, "Resource", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    text[0] = '\0';
    if (AppendFields(handle, "Resource", text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    if (AppendLists(handle, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "an element was not read"));
    return ApiClientFinish(session, 0);
}

int ResourceClientDelete(const struct ApiClientLogin* login, int32_t id, int context, char* report, int reportSize)
{
    int result;
    if (BRSetContext(context) != 0)
        return ApiClientFail(1, report, reportSize, "context %d refused", context);
    result = ApiClientDestroyStored(login, "Resource", id, report, reportSize);
    BRSetContext(BR_CONTEXT_DEFAULT);
    return result;
}
