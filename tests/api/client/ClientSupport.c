/*
 * Runs single steps on stored objects through the library's C functions: a step opens a session,
 * finds or makes an object, acts on it, compares the answer with the expected one and ends the
 * session. The opening functions share one contract: on 0 they have stored the failing step and
 * left no session open, so the caller just returns that step. Saves and refusals are judged by the
 * return code together with the bracketed message number in the error text. A second group writes
 * an object's fields and nested lists as sorted lines, appending to one terminated buffer that the
 * caller supplies.
 */
#include "ClientSupport.h"

#include "orvane.h"

#include <ctype.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Room for one type's field names, separated by tabs; ApiClientFieldNames gives -1 when they don't
   fit. */
#define MAX_NAMES 2048
/* Bounds both one "Field=value" pair to be set and one field value read back, terminator included. */
#define MAX_VALUE 2100
#define MAX_FIELDS 64
/* One list read hands out at most this many elements. */
#define MAX_ELEMENTS 64

/* Sets the database type before connecting, which ApiClientOpenSession leaves out; that one works
   with the type already in force. */
int ApiClientConnect(const struct ApiClientLogin* login)
{
    BRSetDBMSType(BR_DBMS_ODBC);
    return BRDBConnectEx(login->user, login->password, login->dataSource, login->database);
}

int ApiClientOpenSession(const struct ApiClientLogin* login)
{
    return BRDBConnectEx(login->user, login->password, login->dataSource, login->database);
}

/* Passes the result through so that a return statement can end the session and give the step's
   number at once. An ApiClientFail in the argument runs before the disconnect, so the error text
   is taken while the session is still open. */
int ApiClientFinish(int session, int result)
{
    BRDBDisconnect(session);
    return result;
}

/* When it returns 0, failure holds the step and the session is closed or was never opened.
   Otherwise the caller has to end the transaction and then the session. */
int ApiClientBeginTransaction(const struct ApiClientLogin* login, int* session, int* failure, char* report,
                              int reportSize)
{
    int transaction;
    *session = ApiClientOpenSession(login);
    if (*session == 0) {
        *failure = ApiClientFail(1, report, reportSize, "connect failed");
        return 0;
    }
    transaction = BRBeginTransaction(*session, BR_TRANSACTION_CLIENT);
    if (transaction == 0)
        *failure = ApiClientFinish(*session, ApiClientFail(2, report, reportSize, "no transaction"));
    return transaction;
}

/* The 1 asks for a commit, where ApiClientSaveList passes 0 to give the work up. The session ends
   on both paths. */
int ApiClientCommitAndFinish(int session, int transaction, int step, char* report, int reportSize)
{
    if (BREndTransaction(transaction, 1) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(step, report, reportSize, "commit failed: %s", BRGetLastError(0)));
    return ApiClientFinish(session, 0);
}

/* A negative refusedAt means that all saves must pass and are committed together. With count 3 and
   refusedAt 1, item 0 is saved, item 1 must be refused with the message, item 2 is not tried and
   the transaction is given up. */
int ApiClientSaveList(const struct ApiClientLogin* login, ApiClientListSave save, void* list, int count, int refusedAt,
                      int messageNumber, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int i;
    const int transaction = ApiClientBeginTransaction(login, &session, &failure, report, reportSize);
    if (transaction == 0)
        return failure;
    for (i = 0; i < count; ++i) {
        const int refused = i == refusedAt;
        /* The callback gets 0 as the message number for a save that must pass. It must leave the
           session open, as this function ends it. */
        const int result = save(session, list, i, refused ? messageNumber : 0, report, reportSize);
        /* An expected refusal ends the loop with result 0, which is then the answer of the whole
           step; any other result is the callback's failing step. */
        if (result != 0 || refused) {
            BREndTransaction(transaction, 0);
            return ApiClientFinish(session, result);
        }
    }
    /* Reached with a refusal still expected only when its index lies past the list, for example
       refusedAt 5 with count 3. */
    if (refusedAt >= 0)
        return ApiClientFinish(session, ApiClientFail(7, report, reportSize, "only %d saves", count));
    return ApiClientCommitAndFinish(session, transaction, 8, report, reportSize);
}

/* Judges one save inside a transaction that belongs to the caller, so it ends neither the
   transaction nor the session. Its steps 4 to 6 lie between the 2 of beginning the transaction and
   the 7 and 8 of ApiClientSaveList. */
int ApiClientSaveListed(int handle, int messageNumber, const char* what, int32_t* id, char* report, int reportSize)
{
    const int result = BRSaveObject(handle);
    if (messageNumber == 0 && result != BR_OK)
        return ApiClientFail(4, report, reportSize, "%s not saved: %s", what, BRGetLastError(handle));
    if (messageNumber != 0 && (result == BR_OK || !ApiClientNamesMessage(BRGetLastError(handle), messageNumber)))
        return ApiClientFail(5, report, reportSize, "%s not refused with %d: %s", what, messageNumber,
                             result == BR_OK ? "saved" : BRGetLastError(handle));
    /* An ID is fetched only when the caller holds 0, that is for a new object; the ID of a stored
       one stays as it was. */
    if (result == BR_OK && *id == 0) {
        *id = ApiClientIdOf(handle);
        if (*id == 0)
            return ApiClientFail(6, report, reportSize, "the new %s has no ID", what);
    }
    return 0;
}

/* Step 1 is a failed connect and step 2 an object not found. Callers number their own checks from
   3, so that a number names one check. */
int ApiClientOpenStored(const struct ApiClientLogin* login, const char* type, int32_t id, int* session, char* report,
                        int reportSize, int* failure)
{
    int handle;
    *session = ApiClientOpenSession(login);
    if (*session == 0) {
        *failure = ApiClientFail(1, report, reportSize, "connect failed");
        return 0;
    }
    handle = BRGetObjectHandleFromId(*session, type, id);
    if (handle == 0)
        *failure = ApiClientFinish(*session, ApiClientFail(2, report, reportSize, "%s %d not found", type, (int)id));
    return handle;
}

int ApiClientDuplicate(const struct ApiClientLogin* login, const char* type, int32_t id, const char* newCode,
                       int32_t* newId, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* The new ID is checked as well as the return code: it must be positive and differ from the
       source's, or the step fails with 4. */
    if (BRDatabaseDuplicate(handle, newCode, newId) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(3, report, reportSize, "duplicate refused: %s", BRGetLastError(handle)));
    if (*newId <= 0 || *newId == id)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the copy has ID %d", (int)*newId));
    return ApiClientFinish(session, 0);
}

int ApiClientRefusedDuplicate(const struct ApiClientLogin* login, const char* type, int32_t id, const char* code,
                              int messageNumber, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int32_t newId = 0;
    const char* error;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* Only BR_NOTHING_DONE counts as a refusal; another error code fails here just as a copy that
       was made does. */
    if (BRDatabaseDuplicate(handle, code, &newId) != BR_NOTHING_DONE)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a duplicate under %s was made", code));
    /* Kept in a variable so that the test and the report work on the same text. */
    error = BRGetLastError(handle);
    if (!ApiClientNamesMessage(error, messageNumber))
        return ApiClientFinish(
            session, ApiClientFail(4, report, reportSize, "the refusal \"%s\" is not %d", error, messageNumber));
    return ApiClientFinish(session, 0);
}

/* Whether a new session finds the object as expected after a delete: 0,
   else the failing step, step for the connect and step + 1 for the object. */
static int CheckAfterDelete(const struct ApiClientLogin* login, const char* type, int32_t id, int kept, int step,
                            char* report, int reportSize)
{
    /* A fresh session is used so that the answer doesn't rest on objects held by the session that
       tried the delete. */
    const int again = ApiClientOpenSession(login);
    if (again == 0)
        return ApiClientFail(step, report, reportSize, "second connect failed");
    /* The left side is 0 or 1, so kept must be exactly 0 or 1 too. With kept 1 and no handle, 0
       differs from 1 and the object is reported gone. */
    if ((BRGetObjectHandleFromId(again, type, id) != 0) != kept)
        return ApiClientFinish(again, ApiClientFail(step + 1, report, reportSize, "%s %d is %s", type, (int)id,
                                                    kept ? "gone" : "still found"));
    return ApiClientFinish(again, 0);
}

/* The counterpart of ApiClientDuplicate and ApiClientRefusedDuplicate for the plain functions,
   where 1 means a copy was made and 0 that it was refused. A message number of 0 expects the copy. */
int ApiClientPlainDuplicate(const struct ApiClientLogin* login, const char* type, int32_t id, const char* newCode,
                            int messageNumber, int32_t* newId, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int made;
    const char* error;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    *newId = 0;
    /* The new ID was set to 0 just before, so a call that claims success without storing an ID is
       caught by the check for a positive one. */
    made = DatabaseDuplicate(handle, newCode, newId);
    /* Read from the same handle right after the call. A null text is replaced because it is
       printed with %s in the reports. */
    error = GetErrMsg(handle);
    if (error == NULL)
        error = "(null)";
    if (messageNumber != 0) {
        if (made != 0 || !ApiClientNamesMessage(error, messageNumber))
            return ApiClientFinish(session, ApiClientFail(3, report, reportSize,
                                                          "a copy under %s gave %d with \"%s\", not [%d]", newCode,
                                                          made, error, messageNumber));
        return ApiClientFinish(session, 0);
    }
    if (made != 1)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "no copy under %s: %s", newCode, error));
    if (*newId <= 0 || *newId == id)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "the copy has ID %d", (int)*newId));
    return ApiClientFinish(session, 0);
}

int ApiClientDestroyStored(const struct ApiClientLogin* login, const char* type, int32_t id, char* report,
                           int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDestroyObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "delete failed: %s", BRGetLastError(handle)));
    /* The deleting session ends before the check opens its own. The check reports 4 for its
       connect and 5 for an object that is still found. */
    ApiClientFinish(session, 0);
    return CheckAfterDelete(login, type, id, 0, 4, report, reportSize);
}

/* The delete must fail and the object must still be there for a new session. A message number of 0
   accepts a refusal for whatever reason. */
int ApiClientRefusedDestroy(const struct ApiClientLogin* login, const char* type, int32_t id, int messageNumber,
                            char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDestroyObject(handle) == BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "the delete passed"));
    if (messageNumber != 0 && !ApiClientNamesMessage(BRGetLastError(handle), messageNumber))
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "not refused with %d: %s", messageNumber,
                                                      BRGetLastError(handle)));
    ApiClientFinish(session, 0);
    /* Expects the object kept; 5 is the failed connect and 6 an object that is gone. */
    return CheckAfterDelete(login, type, id, 1, 5, report, reportSize);
}

/* The caller chooses the step number so that it follows its own checks: with step 5, a failed save
   reports 5 and a missing ID 6. The session is ended on all paths. */
int ApiClientSaveNew(int session, int handle, int step, int32_t* id, char* report, int reportSize)
{
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(step, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    if (BRGetObjectID(handle, id) != BR_OK || *id <= 0)
        return ApiClientFinish(session, ApiClientFail(step + 1, report, reportSize, "no ID after the save"));
    return ApiClientFinish(session, 0);
}

/* A new object of the type in a new session; 0 with the failure reported. */
static int NewObject(const struct ApiClientLogin* login, const char* type, int* session, char* report, int reportSize,
                     int* failure)
{
    int handle;
    *session = ApiClientOpenSession(login);
    if (*session == 0) {
        *failure = ApiClientFail(1, report, reportSize, "connect failed");
        return 0;
    }
    handle = BRGetNewObjectHandle(*session, type);
    if (handle == 0)
        *failure = ApiClientFinish(*session, ApiClientFail(2, report, reportSize, "no new %s", type));
    return handle;
}

/* An ID of 0 asks for a new object, any other for the stored one. The fields are set but not
   saved, which leaves the caller to judge the save. After a 0 the session is already closed. */
int ApiClientObjectToSave(const struct ApiClientLogin* login, const char* type, int32_t id, const char* fields,
                          int* session, char* report, int reportSize, int* failure)
{
    char failed[300];
    const int handle = id != 0 ? ApiClientOpenStored(login, type, id, session, report, reportSize, failure)
                               : NewObject(login, type, session, report, reportSize, failure);
    /* A handle of 0 skips the setting, and the failure stored by the opening function stays in
       place. */
    if (handle != 0 && ApiClientSetFields(handle, fields, failed, (int)sizeof failed) != 0) {
        *failure = ApiClientFinish(*session, ApiClientFail(3, report, reportSize, "not set: %s", failed));
        return 0;
    }
    return handle;
}

/* A message number of 0 expects the save to pass. Otherwise a save that passes is step 5 and a
   refusal with another message step 6. The session ends in each case. */
int ApiClientExpectSave(int session, int handle, int messageNumber, char* report, int reportSize)
{
    const int result = BRSaveObject(handle);
    if (messageNumber == 0 && result != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    if (messageNumber != 0 && result == BR_OK)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "save passed, not %d", messageNumber));
    if (messageNumber != 0 && !ApiClientNamesMessage(BRGetLastError(handle), messageNumber))
        return ApiClientFinish(session, ApiClientFail(6, report, reportSize, "not refused with %d: %s", messageNumber,
                                                      BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int ApiClientSaveStored(const struct ApiClientLogin* login, const char* type, int32_t id, const char* fields,
                        int messageNumber, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientObjectToSave(login, type, id, fields, &session, report, reportSize, &failure);
    return handle == 0 ? failure : ApiClientExpectSave(session, handle, messageNumber, report, reportSize);
}

/* The object's save refused with the message: 0, else the session ended
   with step 4 reported. */
static int RefusedSave(int session, int handle, int messageNumber, char* report, int reportSize)
{
    /* On 0 the session stays open, as the caller goes on with a second save in it. Unlike in
       ApiClientExpectSave, a message number of 0 doesn't mean that the save should pass. */
    const int result = BRSaveObject(handle);
    if (result == BR_OK || !ApiClientNamesMessage(BRGetLastError(handle), messageNumber))
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "first save gave %d, not %d: %s", result,
                                                      messageNumber, BRGetLastError(handle)));
    return 0;
}

/* Each "Field=value" of fields set on the object and saved: 0, else the
   session ended with step 5 or 6 reported. */
static int SavedAfterRefusal(int session, int handle, const char* fields, char* report, int reportSize)
{
    /* Step 5 is a field that was not accepted and step 6 the failed save, following the 4 of
       RefusedSave. This is the last use of the session, so it ends here. */
    char failed[300];
    if (ApiClientSetFields(handle, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "not set after the refusal: %s", failed));
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(6, report, reportSize, "save after the refusal failed: %s",
                                                      BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

/* Both saves go through one handle, so the fields set before the refusal remain and retryFields
   only has to name what must change for the second save to pass. */
int ApiClientRetriedSave(const struct ApiClientLogin* login, const char* type, int32_t id, const char* fields,
                         int messageNumber, const char* retryFields, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientObjectToSave(login, type, id, fields, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* A result other than 0 means that the session has already been ended, so it is returned as it
       is. */
    failure = RefusedSave(session, handle, messageNumber, report, reportSize);
    return failure != 0 ? failure : SavedAfterRefusal(session, handle, retryFields, report, reportSize);
}

/* After one object's refusal, a different stored object must still be changed and saved in the
   same session. This shows whether the refusal leaves the session usable. */
int ApiClientSavedAfterRefusal(const struct ApiClientLogin* login, const char* type, int32_t id, const char* fields,
                               int messageNumber, const char* otherType, int32_t otherId, const char* otherFields,
                               char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int other;
    const int handle = ApiClientObjectToSave(login, type, id, fields, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    failure = RefusedSave(session, handle, messageNumber, report, reportSize);
    if (failure != 0)
        return failure;
    /* Fetched only after the refusal. Step 7 is used because 5 and 6 belong to SavedAfterRefusal. */
    other = BRGetObjectHandleFromId(session, otherType, otherId);
    if (other == 0)
        return ApiClientFinish(session, ApiClientFail(7, report, reportSize, "%s %d not found", otherType, (int)otherId));
    return SavedAfterRefusal(session, other, otherFields, report, reportSize);
}

/* Splits at "|" and then at the first "=", so "Code=A|Note=x=y" sets Code to "A" and Note to
   "x=y". A value can't hold a "|". An empty text sets nothing and returns 0. Pairs set before a
   failing one stay set on the object. */
int ApiClientSetFields(int handle, const char* fields, char* failed, int failedSize)
{
    char pair[MAX_VALUE];
    const char* start = fields;
    while (*start != '\0') {
        const char* end = strchr(start, '|');
        const size_t length = end != NULL ? (size_t)(end - start) : strlen(start);
        char* value;
        /* A pair may have at most MAX_VALUE - 1 characters, as the terminator needs the last
           place. */
        if (length >= sizeof pair)
            return 1;
        /* Copied because the split writes a terminator over the "=", which the caller's constant
           text doesn't allow. */
        memcpy(pair, start, length);
        pair[length] = '\0';
        value = strchr(pair, '=');
        if (value == NULL)
            return 1;
        *value++ = '\0';
        if (BRSetFieldValueAsString(handle, pair, value) != BR_OK) {
            /* The precisions keep the name to 60 and the error to 200 characters, so both fit the
               300 bytes that the callers here pass. */
            snprintf(failed, (size_t)failedSize, "%.60s: %.200s", pair, BRGetLastError(handle));
            return 1;
        }
        /* After the last pair start lands on the terminator and the loop ends; a "|" at the very
           end does the same. */
        start = end != NULL ? end + 1 : start + length;
    }
    return 0;
}

/* Compares without regard to case, so "CREATIONDATE" equals "CreationDate". When other is the
   shorter one, its terminator differs from the letter in name and stops the loop before it runs
   past the end. */
static int SameName(const char* name, const char* other)
{
    /* The casts keep negative char values away from toupper, for which they are undefined. */
    while (*name != '\0' && toupper((unsigned char)*name) == toupper((unsigned char)*other)) {
        ++name;
        ++other;
    }
    return *name == '\0' && *other == '\0';
}

/* qsort hands over pointers to the array's elements, which are pointers themselves, hence the
   double indirection. Upper case letters sort before lower case ones. */
static int ByName(const void* first, const void* second)
{
    return strcmp(*(const char* const*)first, *(const char* const*)second);
}

/* The names in types point into text, where strtok has put terminators in place of the tabs, so
   text must live as long as types is used. It must also be large enough for the whole list, or the
   last name is cut. */
int ApiClientTypeNames(char* text, int textSize, const char** types, int typesSize)
{
    char* type;
    int count = 0;
    snprintf(text, (size_t)textSize, "%s", BRGetObjectsName());
    for (type = strtok(text, "\t"); type != NULL && count < typesSize; type = strtok(NULL, "\t"))
        types[count++] = type;
    return count;
}

/* Keeps either the list fields or the others, as vectors says. A null type or one without a field
   list gives 0. The results point into names, which must outlive them. */
int ApiClientFieldsOfKind(const char* type, int vectors, char* names, int namesSize, const char** fields,
                          int fieldsSize)
{
    int count = 0;
    char* field;
    const char* text = type != NULL ? BRGetObjectFields(type) : NULL;
    if (text == NULL)
        return 0;
    snprintf(names, (size_t)namesSize, "%s", text);
    for (field = strtok(names, "\t"); field != NULL && count < fieldsSize; field = strtok(NULL, "\t")) {
        /* Both sides are reduced to 0 or 1, so any value of vectors other than 0 selects the
           lists. */
        if ((BRGetFieldType(type, field) == BR_APITYPE_VECTOR) == (vectors != 0))
            fields[count++] = field;
    }
    return count;
}

/* Gives -1 rather than a part of the names when the text or the number of names exceeds its array,
   so a comparison can't pass on a cut list. The sorted pointers refer into names. */
int ApiClientFieldNames(const char* type, char* names, int namesSize, const char** sorted, int sortedSize)
{
    const char* listed = BRGetObjectFields(type);
    char* name = names;
    int count = 0;
    if (listed == NULL || strlen(listed) >= (size_t)namesSize)
        return -1;
    strcpy(names, listed);
    while (*name != '\0') {
        char* next = strchr(name, '\t');
        /* Tested before the write, so exactly sortedSize names still fit. */
        if (count == sortedSize)
            return -1;
        sorted[count++] = name;
        if (next == NULL)
            break;
        *next = '\0';
        name = next + 1;
    }
    /* Sorting makes the order in the output independent of the order in which the library lists
       the fields. */
    qsort(sorted, (size_t)count, sizeof sorted[0], ByName);
    return count;
}

/* Writes one line such as "Code=A|Note=", ended by a newline. When a field can't be read it
   returns 1 and leaves the fields before it in the text. */
int ApiClientAppendFields(int handle, const char* type, int stamped, char* text, int textSize)
{
    char names[MAX_NAMES];
    const char* sorted[MAX_FIELDS];
    char value[MAX_VALUE];
    const char* separator = "";
    int i;
    const int count = ApiClientFieldNames(type, names, (int)sizeof names, sorted, MAX_FIELDS);
    if (count < 0)
        return 1;
    for (i = 0; i < count; ++i) {
        /* Lists have no single value here; ApiClientAppendLists writes their elements on lines of
           their own. */
        if (BRGetFieldType(type, sorted[i]) == BR_APITYPE_VECTOR)
            continue;
        if (BRGetFieldValueAsString(handle, sorted[i], value, (int)sizeof value) != BR_OK)
            return 1;
        /* A date that is set becomes "*", so texts made at different times can be compared; one
           that is empty stays empty, which still shows whether the object was dated. */
        if (stamped && value[0] != '\0'
            && (SameName(sorted[i], "CreationDate") || SameName(sorted[i], "ModificationDate")))
            strcpy(value, "*");
        /* Empty for the first field written and "|" from then on, so skipped lists leave no stray
           separators. */
        ApiClientAppend(text, textSize, "%s", separator);
        ApiClientAppend(text, textSize, "%s=", sorted[i]);
        /* The value is passed as an argument and not as the format, so a percent sign in it is
           written as it is. */
        ApiClientAppend(text, textSize, "%s", value);
        separator = "|";
    }
    ApiClientAppend(text, textSize, "%s", "\n");
    return 0;
}

/* The element's list lines: its type's name read first, as the library's
   text lasts only until its next call. */
static int AppendElement(int element, const char* path, int depth, int stamped, char* text, int textSize)
{
    const char* type = BRGetObjectName(element);
    char typeName[100];
    /* The name is copied into a fixed buffer, so one of 100 characters or more fails instead of
       being cut. */
    if (type == NULL || strlen(type) >= sizeof typeName)
        return 1;
    strcpy(typeName, type);
    ApiClientAppend(text, textSize, "%s: ", path);
    if (ApiClientAppendFields(element, typeName, stamped, text, textSize) != 0)
        return 1;
    /* Goes one level down for each depth above 1. With depth 2 an element's fields and those of
       its own lists' elements are written, with depth 1 its fields alone; a depth of 0 acts like 1
       here. */
    return depth > 1 ? ApiClientAppendLists(element, typeName, path, depth - 1, stamped, text, textSize) : 0;
}

/* The type's list fields, sorted by name, in sorted; with changeable set, only
   those a client may change (not read only, no view of another list). Their
   number, -1 when they were not listed. */
static int ListFields(const char* type, int changeable, char* names, int namesSize, const char** sorted)
{
    int lists = 0;
    int field;
    /* A count of -1 skips the loop and is passed on at the end. */
    const int count = ApiClientFieldNames(type, names, namesSize, sorted, MAX_FIELDS);
    for (field = 0; field < count; ++field) {
        if (BRGetFieldType(type, sorted[field]) != BR_APITYPE_VECTOR
            || (changeable && (BRGetFieldFlagsMask(type, sorted[field]) & BR_FIELD_READ_ONLY) != 0))
            continue;
        /* Packs the kept names to the front of the same array. The write position can't overtake
           the read position, so no name is lost before it was looked at, and the order stays
           sorted. */
        sorted[lists++] = sorted[field];
    }
    return count < 0 ? -1 : lists;
}

/* Calls itself through AppendElement, which lowers depth at each level. Lists that are read only
   are left out, so elements reached through such a view aren't written a second time. */
int ApiClientAppendLists(int handle, const char* type, const char* path, int depth, int stamped, char* text,
                         int textSize)
{
    char names[MAX_NAMES];
    const char* sorted[MAX_FIELDS];
    int list;
    const int count = ListFields(type, 1, names, (int)sizeof names, sorted);
    if (count < 0)
        return 1;
    for (list = 0; list < count; ++list) {
        int elements[MAX_ELEMENTS];
        /* The room in the array on the way in, the number of elements afterwards. */
        int size = MAX_ELEMENTS;
        char listPath[300];
        int i;
        /* A list that can't be read is treated as empty, whereas an element that can't be read
           fails the call. */
        if (BRGetVectorElement(handle, sorted[list], 0, elements, &size) != BR_OK)
            size = 0;
        /* The slash is left out at the top, so the path grows from "WorkShiftList" to
           "WorkShiftList/PeriodList". */
        snprintf(listPath, sizeof listPath, "%s%s%s", path, path[0] == '\0' ? "" : "/", sorted[list]);
        for (i = 0; i < size; ++i) {
            if (AppendElement(elements[i], listPath, depth, stamped, text, textSize) != 0)
                return 1;
        }
    }
    return 0;
}

/* Appends "<list>#<count>" for every list of the object. */
static int AppendListCounts(int handle, const char* type, char* text, int textSize)
{
    char names[MAX_NAMES];
    const char* sorted[MAX_FIELDS];
    int list;
    /* The 0 takes in the read only lists as well, which ApiClientAppendLists passes over, so a
       count may appear for a list whose elements aren't shown. */
    const int count = ListFields(type, 0, names, (int)sizeof names, sorted);
    if (count < 0)
        return 1;
    for (list = 0; list < count; ++list) {
        int elements = 0;
        char line[300];
        /* Here a failing list ends the step, as a count of 0 would look like a real answer. */
        if (BRGetElementCountOfVector(handle, sorted[list], &elements) != BR_OK)
            return 1;
        snprintf(line, sizeof line, "%s#%d\n", sorted[list], elements);
        ApiClientAppend(text, textSize, "%s", line);
    }
    return 0;
}

/* Writes the object's own fields, then its elements, then the counts if asked for, with the steps
   3, 4 and 5 for a part that failed. The text may then hold the parts written before the failure. */
int ApiClientReadStored(const struct ApiClientLogin* login, const char* type, int32_t id,
                        const struct ApiClientReading* reading, char* text, int textSize, char* report,
                        int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* The appending functions look for the end of the text first, so it has to start as an empty
       string. */
    text[0] = '\0';
    if (ApiClientAppendFields(handle, type, reading->stamped, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field of the %s was not read", type));
    if (ApiClientAppendLists(handle, type, "", reading->depth, reading->stamped, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "an element was not read"));
    if (reading->counted && AppendListCounts(handle, type, text, textSize) != 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "a list was not counted"));
    return ApiClientFinish(session, 0);
}

/* The format must take exactly one string, as "%s: " does. The text must be terminated within
   textSize; what doesn't fit is cut and the result stays terminated. */
void ApiClientAppend(char* text, int textSize, const char* format, const char* value)
{
    const size_t used = strlen(text);
    snprintf(text + used, (size_t)textSize - used, format, value);
}

/* Turns a failed read into 0, which callers treat as having no ID. */
int32_t ApiClientIdOf(int handle)
{
    int32_t id = 0;
    return BRGetObjectID(handle, &id) == BR_OK ? id : 0;
}

int ApiClientSameText(int handle, const char* field, const char* expected)
{
    char buffer[300];
    /* The buffer is compared only after a successful read, as it holds nothing defined before
       that. */
    return BRGetFieldValueAsString(handle, field, buffer, (int)sizeof buffer) == BR_OK && strcmp(buffer, expected) == 0;
}

int ApiClientSameLong(int handle, const char* field, int32_t expected)
{
    int32_t value = 0;
    /* A failed read is never equal, not even when 0 is expected and value still has its starting
       0. */
    return BRGetFieldValueAsLong(handle, field, &value) == BR_OK && value == expected;
}

int ApiClientSameDoubleField(int handle, const char* field, double expected)
{
    double value = 0.0;
    return BRGetFieldValueAsDouble(handle, field, &value) == BR_OK && ApiClientSameDouble(value, expected);
}

/* The tolerance is relative for expected values above 1 in size and fixed at 1e-9 below that: 2000
   allows a difference of 0.000002, while 0.5 allows 0.000000001. A NaN equals nothing, as the
   comparison is then false. */
int ApiClientSameDouble(double value, double expected)
{
    return fabs(value - expected) <= 1e-9 * (fabs(expected) > 1.0 ? fabs(expected) : 1.0);
}

/* Both dates must be readable and not empty; their values aren't looked at, since they depend on
   when the object was saved. */
int ApiClientIsDated(int handle)
{
    char created[40] = "";
    char modified[40] = "";
    return BRGetFieldValueAsDate(handle, "CreationDate", created, (int)sizeof created) == BR_OK
           && BRGetFieldValueAsDate(handle, "ModificationDate", modified, (int)sizeof modified) == BR_OK
           && created[0] != '\0' && modified[0] != '\0';
}

/* Replaces values that vary by 0 or 1 flags: whether the owner is ownerId, whether the other owner
   is negative, and whether both dates are set. Resource 7, model -1, quantity 2, following 0, work
   type 1, the right owner, other owner -1 and dates give "member 7|0|2|0|1|1|1|1". */
int ApiClientReadMember(int member, const char* ownerField, int32_t ownerId, const char* otherOwnerField, char* text,
                        int textSize)
{
    int32_t resource = 0;
    int32_t model = 0;
    int32_t owner = 0;
    int32_t otherOwner = 0;
    int quantity = -1;
    int following = -1;
    int workType = -1;
    const size_t used = strlen(text);
    /* All fields are read before anything is written, so a failure leaves the text unchanged. A
       member without an ID fails too. */
    if (BRGetFieldValueAsLong(member, "ResourceID", &resource) != BR_OK
        || BRGetFieldValueAsLong(member, "RscModelID", &model) != BR_OK
        || BRGetFieldValueAsLong(member, ownerField, &owner) != BR_OK
        || BRGetFieldValueAsLong(member, otherOwnerField, &otherOwner) != BR_OK
        || BRGetFieldValueAsInt(member, "RequiredQty", &quantity) != BR_OK
        || BRGetFieldValueAsInt(member, "FollowingRsc", &following) != BR_OK
        || BRGetFieldValueAsInt(member, "WorkType", &workType) != BR_OK || ApiClientIdOf(member) == 0)
        return 1;
    /* A negative resource or model is shown as 0, so both ways of naming none look alike in the
       text. */
    snprintf(text + used, (size_t)textSize - used, "member %d|%d|%d|%d|%d|%d|%d|%d\n", resource < 0 ? 0 : (int)resource,
             model < 0 ? 0 : (int)model, quantity, following, workType, owner == ownerId, otherOwner < 0,
             ApiClientIsDated(member));
    return 0;
}

/* The closing bracket is part of the search, so 12 is found in "[12]" but not in "[123]". A null
   text names no message. */
int ApiClientNamesMessage(const char* text, int messageNumber)
{
    char tag[24];
    snprintf(tag, sizeof tag, "[%d]", messageNumber);
    return text != NULL && strstr(text, tag) != NULL;
}

int ApiClientFail(int step, char* report, int reportSize, const char* format, ...)
{
    va_list args;
    int used;
    va_start(args, format);
    /* Formatted before the library is asked for its error below, since the arguments may be
       library texts that last only until its next call. */
    used = vsnprintf(report, (size_t)reportSize, format, args);
    va_end(args);
    /* vsnprintf returns the full length even when it had to cut, so the suffix is added only if
       the message fitted. A message of 20 characters in a report of 600 leaves 580 bytes for it,
       starting over the old terminator. */
    if (used >= 0 && used < reportSize)
        snprintf(report + used, (size_t)(reportSize - used), " [error: %s]", BRGetLastError(0));
    return step;
}
