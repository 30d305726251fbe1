/*
 * Saves an object through a handle that outlives the handle of its owner, and hands back the
 * result and error text. One scenario walks a path through stored lists, the other builds an
 * unsaved process and picks one of its steps. Both end in the same save, whose refusal is not a
 * failed step: it is recorded in the caller's struct and the scenario still returns 0.
 */
#include "HeldObjectClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Counts the closing null, so a list, field or value name has at most 63 characters. */
#define MAX_PATH_PIECE 64
#define MAX_HELD_STEPS 40

static void Save(int handle, struct HeldObjectSave* save)
{
    save->result = BRSaveObject(handle);
    /* The text is copied, cut to the buffer if need be, so the caller can read it after the
       session has ended. */
    snprintf(save->text, sizeof save->text, "%s", BRGetLastError(handle));
}

/* The element of the owner's list whose field has the value ("Field=value",
   up to the next '/'), its handle; 0 when there is none. */
static int ElementNamed(int owner, const char* list, const char* key, const char** rest)
{
    char field[MAX_PATH_PIECE];
    char value[MAX_PATH_PIECE];
    const char* equal = strchr(key, '=');
    const char* end = strchr(key, '/');
    int element = 0;
    if (end == NULL)
        end = key + strlen(key);
    /* The equals sign must come before the slash: "No/Subs:No=1" is turned down because its first
       '=' belongs to the next piece. */
    if (equal == NULL || equal > end || (size_t)(equal - key) >= sizeof field
        || (size_t)(end - equal - 1) >= sizeof value)
        return 0;
    /* For the key "No=2/Subs:No=1" the field becomes "No", the value "2", and *rest points at
       "Subs:No=1". */
    memcpy(field, key, (size_t)(equal - key));
    field[equal - key] = '\0';
    memcpy(value, equal + 1, (size_t)(end - equal - 1));
    value[end - equal - 1] = '\0';
    *rest = *end == '/' ? end + 1 : end;
    if (BRFindVectorElement(owner, list, &element, field, value) != BR_OK)
        return 0;
    return element;
}

int HeldObjectSaveStoredPath(const struct ApiClientLogin* login, const char* type, int32_t id, const char* path,
                             struct HeldObjectSave* save, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int held = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (held == 0)
        return failure;
    /* An empty path skips the loop, and the opened object itself is saved. */
    while (*path != '\0') {
        char list[MAX_PATH_PIECE];
        const char* colon = strchr(path, ':');
        const char* rest = path;
        int element;
        if (colon == NULL || (size_t)(colon - path) >= sizeof list)
            return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "bad path %s", path));
        memcpy(list, path, (size_t)(colon - path));
        list[colon - path] = '\0';
        element = ElementNamed(held, list, colon + 1, &rest);
        if (element == 0)
            return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "no element %s", path));
        /* The owner goes only after the search in its list, which needs its handle; from here the
           element is the next owner. */
        BRReleaseHandle(held);
        held = element;
        path = rest;
    }
    Save(held, save);
    return ApiClientFinish(session, 0);
}

int HeldObjectSaveOfNewProcess(const struct ApiClientLogin* login, const char* fields,
                               const struct ProcessClientStep* steps, int count, int held,
                               struct HeldObjectSave* save, char* report, int reportSize)
{
    int handles[MAX_HELD_STEPS + 1];
    int failure;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    /* Tested before the build, which fills an array of fixed size. Steps count from 1, since place
       0 holds the process. */
    if (count > MAX_HELD_STEPS || held < 1 || held > count)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no step %d of %d", held, count));
    failure = ProcessClientBuildUnsaved(session, fields, steps, count, handles, report, reportSize);
    if (failure != 0)
        return ApiClientFinish(session, failure);
    BRReleaseHandle(handles[0]);
    Save(handles[held], save);
    return ApiClientFinish(session, 0);
}
