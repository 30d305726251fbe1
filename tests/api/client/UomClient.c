/*
 * Builds a small tree of one unit class, two systems and three units, reads it back in another
 * session, and saves or deletes single objects with a success or a refusal expected. Parents are
 * saved before their children, because a child stores the ID that its parent received on saving.
 * UomClientSavePlant fills the UomPlant that UomClientReadPlant compares against, and both need
 * the same prefix and note. UomClientSave and UomClientDestroy work on an object type given by
 * name and look at the stored state in a second session.
 */
#include "UomClient.h"

#include "ClientSupport.h"
#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* A saved object with a code and, when parentField is given, its parent and
   multiplier; its ID, or 0. */
static int32_t SaveCoded(int session, const char* objectName, const char* prefix, const char* code,
                         const char* parentField, int32_t parent, double multiplier)
{
    /* Prefix and code together have room for 63 characters; snprintf cuts a longer pair, and the
       shortened code would be the one saved. */
    char fullCode[64];
    int handle = BRGetNewObjectHandle(session, objectName);
    int32_t id;
    snprintf(fullCode, sizeof fullCode, "%s%s", prefix, code);
    if (handle == 0 || BRSetFieldValueAsString(handle, "Code", fullCode) != BR_OK)
        return 0;
    /* Parent and multiplier go together: without a parentField the multiplier argument is ignored
       too. */
    if (parentField != NULL
        && (BRSetFieldValueAsLong(handle, parentField, parent) != BR_OK
            || BRSetFieldValueAsDouble(handle, "Multiplier", multiplier) != BR_OK))
        return 0;
    /* The ID is taken while the handle is still held, since it is read through the handle. */
    id = BRSaveObject(handle) == BR_OK ? ApiClientIdOf(handle) : 0;
    BRReleaseHandle(handle);
    return id;
}

/* Fills the plant step by step, so after a failure it can hold some real IDs beside zeros or
   values from before the call. The IDs are fit for use when the result is 0. */
int UomClientSavePlant(const struct ApiClientLogin* login, const char* prefix, const char* note,
                       struct UomPlant* plant, char* report, int reportSize)
{
    char code[64];
    int session = ApiClientConnect(login);
    int weight;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    weight = BRGetNewObjectHandle(session, "UOMClass");
    snprintf(code, sizeof code, "%sWEIGHT", prefix);
    if (weight == 0 || BRSetFieldValueAsString(weight, "Code", code) != BR_OK
        || BRSetFieldValueAsString(weight, "Description", "Weights") != BR_OK
        || BRSetFieldValueAsMemo(weight, "Note", note) != BR_OK)
        return ApiClientFail(2, report, reportSize, "class fields not set");
    if (BRSaveObject(weight) != BR_OK)
        return ApiClientFail(3, report, reportSize, "class not saved: %s", BRGetLastError(weight));
    plant->weightClass = ApiClientIdOf(weight);
    plant->metric = SaveCoded(session, "UOMSystem", prefix, "METRIC", "UOMClassID", plant->weightClass, 1.0);
    /* A pound is 453.59237 grams, so with METRIC at 1 the factor of IMPERIAL relates its LB of
       multiplier 1 to the G of METRIC. */
    plant->imperial = SaveCoded(session, "UOMSystem", prefix, "IMPERIAL", "UOMClassID", plant->weightClass, 453.59237);
    /* Both systems are tried before the check, so failure 4 says that at least one was not saved,
       not which. The units depend on these IDs and are not attempted without them. */
    if (plant->metric == 0 || plant->imperial == 0)
        return ApiClientFail(4, report, reportSize, "systems not saved");
    plant->gram = SaveCoded(session, "UOM", prefix, "G", "UOMSystemID", plant->metric, 1.0);
    plant->kilogram = SaveCoded(session, "UOM", prefix, "KG", "UOMSystemID", plant->metric, 1000.0);
    plant->pound = SaveCoded(session, "UOM", prefix, "LB", "UOMSystemID", plant->imperial, 1.0);
    if (plant->gram == 0 || plant->kilogram == 0 || plant->pound == 0)
        return ApiClientFail(5, report, reportSize, "units not saved");
    BRReleaseHandle(weight);
    BRDBDisconnect(session);
    return 0;
}

/* The object by ID and by code: both handles must show the same object. */
static int Found(int session, const char* objectName, const char* prefix, const char* code, int32_t id)
{
    /* Built the same way and to the same size as in SaveCoded, so the code looked up equals the
       code saved. */
    char fullCode[64];
    int byId = BRGetObjectHandleFromId(session, objectName, id);
    int byCode;
    int same;
    snprintf(fullCode, sizeof fullCode, "%s%s", prefix, code);
    byCode = BRGetObjectHandleFromCode(session, objectName, fullCode);
    /* The check runs crosswise: the object found by code must have the given ID, and the object
       found by ID must carry the code. A lookup that returned a different row would fail one of
       the two. */
    same = byId != 0 && byCode != 0 && ApiClientIdOf(byCode) == id && ApiClientSameText(byId, "Code", fullCode);
    BRReleaseHandle(byCode);
    if (!same) {
        BRReleaseHandle(byId);
        return 0;
    }
    /* The handle found by ID now belongs to the caller, which reads more fields through it and
       releases it. */
    return byId;
}

int UomClientReadPlant(const struct ApiClientLogin* login, const char* prefix, const char* note,
                       const struct UomPlant* plant, char* report, int reportSize)
{
    char memo[200];
    char metricCode[64];
    char created[40];
    int session = ApiClientConnect(login);
    int weight;
    int imperial;
    int kilogram;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    weight = Found(session, "UOMClass", prefix, "WEIGHT", plant->weightClass);
    if (weight == 0 || !ApiClientSameText(weight, "Description", "Weights"))
        return ApiClientFail(2, report, reportSize, "class not read back");
    /* The buffer holds 199 characters and the terminator, so a longer note could not compare
       equal. */
    if (BRGetFieldValueAsMemo(weight, "Note", memo, (int)sizeof memo) != BR_OK || strcmp(memo, note) != 0)
        return ApiClientFail(3, report, reportSize, "class note read back as \"%s\"", memo);
    imperial = Found(session, "UOMSystem", prefix, "IMPERIAL", plant->imperial);
    if (imperial == 0 || !ApiClientSameLong(imperial, "UOMClassID", plant->weightClass)
        || !ApiClientSameDoubleField(imperial, "Multiplier", 453.59237))
        return ApiClientFail(4, report, reportSize, "system not read back");
    /* The dotted name follows the unit's link to its system and reads the code there. METRIC is
       thus checked through KG, by ID and by code, without a lookup of its own. */
    kilogram = Found(session, "UOM", prefix, "KG", plant->kilogram);
    snprintf(metricCode, sizeof metricCode, "%sMETRIC", prefix);
    if (kilogram == 0 || !ApiClientSameLong(kilogram, "UOMSystemID", plant->metric) || !ApiClientSameDoubleField(kilogram, "Multiplier", 1000.0)
        || !ApiClientSameText(kilogram, "UOMSystemID.Code", metricCode))
        return ApiClientFail(5, report, reportSize, "unit not read back");
    /* No step here sets this field, and its value depends on when the save ran, so being filled is
       all that is asked of it. */
    if (BRGetFieldValueAsDate(kilogram, "CreationDate", created, (int)sizeof created) != BR_OK || created[0] == '\0')
        return ApiClientFail(6, report, reportSize, "unit without a creation date");
    BRReleaseHandle(weight);
    BRReleaseHandle(imperial);
    BRReleaseHandle(kilogram);
    BRDBDisconnect(session);
    return 0;
}

/* Walks the array two entries at a time, as in {"Code", "A", "Name", "B", NULL}. It stops at the
   first refused set, and the fields before it stay set on the handle. */
static int SetFields(int handle, const char* const* fields)
{
    for (; fields[0] != NULL; fields += 2) {
        if (BRSetFieldValueAsString(handle, fields[0], fields[1]) != BR_OK)
            return 0;
    }
    return 1;
}

/* 0 when every field reads back as set, else the number of the first that does not. */
static int CheckFields(int handle, const char* const* fields)
{
    /* Counts pairs from 1, which leaves 0 free to mean that all of them matched; a mismatch in the
       second pair returns 2. */
    int field = 1;
    char buffer[300];
    for (; fields[0] != NULL; fields += 2, ++field) {
        double expected;
        double value;
        if (BRGetFieldValueAsString(handle, fields[0], buffer, (int)sizeof buffer) != BR_OK)
            return field;
        /* Values must not be null here, since strcmp and sscanf read them. Equal text settles the
           field at once. */
        if (strcmp(buffer, fields[1]) == 0)
            continue;
        /* Numbers may come back written differently: "1000.0" set and "1000" read differ as text
           but both parse to 1000 and match. A text that does not start with a number fails the
           parse and counts as a mismatch. */
        if (sscanf(fields[1], "%lf", &expected) != 1 || sscanf(buffer, "%lf", &value) != 1
            || !ApiClientSameDouble(value, expected))
            return field;
    }
    return 0;
}

int UomClientSave(const struct ApiClientLogin* login, const char* objectName, int32_t id, const char* const* fields,
                  const char* expected, char* report, int reportSize)
{
    int session = ApiClientConnect(login);
    int handle;
    int result;
    int check;
    const char* error;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = id == 0 ? BRGetNewObjectHandle(session, objectName) : BRGetObjectHandleFromId(session, objectName, id);
    if (handle == 0 || !SetFields(handle, fields))
        return ApiClientFail(2, report, reportSize, "%s %d not found or its fields not set", objectName, (int)id);
    result = BRSaveObject(handle);
    /* Fetched before any disconnect, because the text is asked of the handle and the handle
       belongs to the session. */
    error = BRGetLastError(handle);
    if (expected != NULL) {
        /* A refusal needs both BR_FAILED and the expected words; any other result code fails the
           check, whatever its text. */
        if (result != BR_FAILED || error == NULL || strstr(error, expected) == NULL)
            return ApiClientFail(3, report, reportSize, "save gave %d with \"%s\", not %s", result,
                        error != NULL ? error : "(null)", expected);
        BRDBDisconnect(session);
        return 0;
    }
    if (result != BR_OK)
        return ApiClientFail(4, report, reportSize, "save failed: %s", error != NULL ? error : "(null)");
    /* A new object came in with id 0, so from here on the ID given by the save is used for the
       lookup and in the messages. */
    id = ApiClientIdOf(handle);
    BRDBDisconnect(session);
    /* The second session gets a handle on which SetFields was not called, so CheckFields compares
       with what was stored and not with values still held by the first handle. */
    session = ApiClientConnect(login);
    handle = session != 0 ? BRGetObjectHandleFromId(session, objectName, id) : 0;
    if (handle == 0)
        return ApiClientFail(5, report, reportSize, "%s %d not read back", objectName, (int)id);
    check = CheckFields(handle, fields);
    if (check != 0)
        return ApiClientFail(6, report, reportSize, "field %d of %s %d not read back", check, objectName, (int)id);
    BRDBDisconnect(session);
    return 0;
}

int UomClientDestroy(const struct ApiClientLogin* login, const char* objectName, int32_t id, const char* expected,
                     char* report, int reportSize)
{
    int session = ApiClientConnect(login);
    int handle;
    int result;
    int found;
    const char* error;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetObjectHandleFromId(session, objectName, id);
    if (handle == 0)
        return ApiClientFail(2, report, reportSize, "%s %d not found", objectName, (int)id);
    result = BRDestroyObject(handle);
    error = BRGetLastError(handle);
    /* With no expected text the delete must give BR_OK; otherwise it must give BR_FAILED and an
       error holding that text. */
    if (expected == NULL ? result != BR_OK
                         : (result != BR_FAILED || error == NULL || strstr(error, expected) == NULL))
        return ApiClientFail(3, report, reportSize, "delete gave %d with \"%s\"", result, error != NULL ? error : "(null)");
    BRDBDisconnect(session);
    session = ApiClientConnect(login);
    found = session != 0 ? BRGetObjectHandleFromId(session, objectName, id) : 0;
    BRDBDisconnect(session);
    /* Both sides become 0 or 1, and they must agree: a delete meant to pass needs the object gone
       (0 and 0), a refused one needs it still there (1 and 1). */
    if ((found != 0) != (expected != NULL))
        return ApiClientFail(4, report, reportSize, "%s %d is %s after the delete", objectName, (int)id,
                    found != 0 ? "there" : "gone");
    return 0;
}
