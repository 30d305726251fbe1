#include "OrderClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

static const char LINE_LIST[] = "LineItemsList";

/* A new line of the type the header's list holds; 0 when there is none. The
   library's texts last only until its next call: the type is read first. */
static int NewLine(int session, int header)
{
    char headerType[100];
    const char* type = BRGetObjectName(header);
    if (type == NULL || strlen(type) >= sizeof headerType)
        return 0;
    strcpy(headerType, type);
    type = BRGetVectorObjectsName(headerType, LINE_LIST);
    return type == NULL ? 0 : BRGetNewObjectHandle(session, type);
}

/* Changes one line of the header's list: 0, else the failing step. */
static int ChangeLine(int session, int header, const struct OrderClientLine* line, char* report,
                      int reportSize)
{
    char number[16];
    char failed[400] = "";
    int element = 0;
    snprintf(number, sizeof number, "%d", (int)line->number);
    if (line->removed == ORDER_CLIENT_CLEARED)
        return BRClearVector(header, LINE_LIST) == BR_OK ? 0
                                                         : ApiClientFail(3, report, reportSize, "the lines were not cleared");
    if (line->removed)
        return BRDeleteVectorElementEx(header, LINE_LIST, "LineNumber", number) == BR_OK
                   ? 0
                   : ApiClientFail(3, report, reportSize, "line %s was not taken out", number);
    if (line->number == 0)
        element = NewLine(session, header);
    else if (BRFindVectorElement(header, LINE_LIST, &element, "LineNumber", number) != BR_OK)
        element = 0;
    if (element == 0)
        return ApiClientFail(3, report, reportSize, "line %s not found", number);
    if (ApiClientSetFields(element, line->fields, failed, (int)sizeof failed) != 0)
        return ApiClientFail(3, report, reportSize, "line %s: a set failed: %s", number, failed);
    if (line->number == 0 && BRAddElementToVector(header, LINE_LIST, element) != BR_OK)
        return ApiClientFail(3, report, reportSize, "the new line was not added: %s", BRGetLastError(header));
    return 0;
}

/* The object of the save with its fields and lines set; 0 with the failure
   reported. */
static int ObjectOfSave(int session, const struct OrderClientChange* save, char* report, int reportSize)
{
    char failed[400] = "";
    int i;
    const int handle =
        save->id == 0 ? BRGetNewObjectHandle(session, save->type) : BRGetObjectHandleFromId(session, save->type, save->id);
    if (handle == 0) {
        ApiClientFail(3, report, reportSize, "%s %d not found", save->type, (int)save->id);
        return 0;
    }
    if (ApiClientSetFields(handle, save->fields, failed, (int)sizeof failed) != 0) {
        ApiClientFail(3, report, reportSize, "%s %d: a set failed: %s", save->type, (int)save->id, failed);
        return 0;
    }
    for (i = 0; i < save->lineCount; ++i)
        if (ChangeLine(session, handle, save->lines + i, report, reportSize) != 0)
            return 0;
    return handle;
}

/* Makes one save: 0 when it went as expected (the refusal of a save
   expected refused included), else the failing step. */
static int SaveOne(int session, struct OrderClientChange* save, int messageNumber, char* report, int reportSize)
{
    char what[64];
    const int handle = ObjectOfSave(session, save, report, reportSize);
    if (handle == 0)
        return 3;
    snprintf(what, sizeof what, "%s %d", save->type, (int)save->id);
    return ApiClientSaveListed(handle, messageNumber, what, &save->id, report, reportSize);
}

static int SaveListed(int session, void* list, int index, int messageNumber, char* report, int reportSize)
{
    return SaveOne(session, (struct OrderClientChange*)list + index, messageNumber, report, reportSize);
}

int OrderClientSave(const struct ApiClientLogin* login, struct OrderClientChange* saves, int count,
                            int refusedAt, int messageNumber, char* report, int reportSize)
{
    return ApiClientSaveList(login, SaveListed, saves, count, refusedAt, messageNumber, report, reportSize);
}
