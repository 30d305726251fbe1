#include "ProcessClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

#define MAX_ELEMENTS 64

/* The elements of the vector; 0 when the vector is empty or unread. */
static int ElementsOf(int owner, const char* field, int* elements)
{
    int count = MAX_ELEMENTS;
    if (BRGetVectorElement(owner, field, 0, elements, &count) != BR_OK)
        return 0;
    return count;
}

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
    if (BRGetFieldValueAsString(handle, "Code", code, (int)sizeof code) != BR_OK
        || BRGetFieldValueAsDouble(handle, "MinimumQty", &minimum) != BR_OK
        || BRGetFieldValueAsDouble(handle, "MaximumQty", &maximum) != BR_OK
        || BRGetFieldValueAsInt(handle, "Validated", &validated) != BR_OK
        || BRGetElementCountOfVector(handle, "InternalOBList", &all) != BR_OK)
        return 1;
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
        if (ReadLines(blocks[i], text, textSize) != 0)
            return 1;
    }
    return 0;
}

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
