/*
 * Creates, reads back and deletes stored Resource objects through library handles, with field and
 * list names coming from the caller's texts. Creating fills a new handle and its elements in
 * memory and ends in one save; reading and deleting start from the stored ID. Handles belong to a
 * session that each step opens for itself, so only the ID and the text buffer carry anything from
 * one step to the next.
 */
#include "ResourceClient.h"
#include "ClientSupport.h"

#include "orvane.h"

int ResourceClientCreate(const struct ApiClientLogin* login, const char* fields,
                         const struct ResourceClientElement* elements, int count, int32_t* id, char* report,
                         int reportSize)
{
    /* Starts empty because step 4 prints it even when an element got no handle and no field was
       tried. */
    char failed[300] = "";
    int handle;
    int i;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "Resource");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new Resource"));
    if (ApiClientSetFields(handle, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", failed));
    /* Each element is filled before it is added, and the first failure returns, so a resource with
       only part of its elements never reaches the save. */
    for (i = 0; i < count; ++i) {
        const int element = BRGetNewObjectHandle(session, elements[i].type);
        if (element == 0 || ApiClientSetFields(element, elements[i].fields, failed, (int)sizeof failed) != 0
            || BRAddElementToVector(handle, elements[i].list, element) != BR_OK)
            return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "element %d (%s) was not added: %s", i,
                                                          elements[i].type, failed));
    }
    return ApiClientSaveNew(session, handle, 5, id, report, reportSize);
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
    if (ApiClientAppendFields(handle, "Resource", 1, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    if (ApiClientAppendLists(handle, "Resource", "", 1, 0, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "an element was not read"));
    return ApiClientFinish(session, 0);
}

int ResourceClientDelete(const struct ApiClientLogin* login, int32_t id, int context, char* report, int reportSize)
{
    int result;
    /* BRSetContext takes no session, so the context outlasts the delete and is set back whatever
       the delete gave; otherwise later steps would run in it. */
    if (BRSetContext(context) != 0)
        return ApiClientFail(1, report, reportSize, "context %d refused", context);
    result = ApiClientDestroyStored(login, "Resource", id, report, reportSize);
    BRSetContext(BR_CONTEXT_DEFAULT);
    return result;
}
