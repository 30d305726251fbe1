/*
 * Checks the C interface of liborvane.so, one public function per area: fields, saves, bad input,
 * walks, transactions, vectors, notifications, two databases, deletes and memos. Each opens its
 * own sessions through ApiClientConnect, runs numbered checks in order and stops at the first that
 * fails, returning ApiClientFail's result. Later checks use the handles and rows that earlier ones
 * left, so their order matters. Small static helpers set, compare, save and count, and leave the
 * reporting to their callers. Several functions save fixed codes, which the database must not hold
 * beforehand.
 */
#include "ApiClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

/* Returns 1 only when each setter answered BR_OK; the && chain stops at the first failure, so no
   later setter runs after it. The values are those CheckEveryKind expects, and a change here needs
   the same change there. Counter is the exception: it is set to 2 hours here, and only
   ApiClientFieldRoundTrip reads it back. The object is left unsaved, and the code comes from the
   caller because a second TestParent with the same code is refused. */
static int SetEveryKind(int handle, const char* code)
{
    return BRSetFieldValueAsString(handle, "Code", code) == BR_OK
           && BRSetFieldValueAsString(handle, "Description", "Made by the C client") == BR_OK
           && BRSetFieldValueAsInt(handle, "Priority", 7) == BR_OK
           && BRSetFieldValueAsLong(handle, "Capacity", 123456) == BR_OK
           && BRSetFieldValueAsDouble(handle, "Rate", 2.5) == BR_OK
           && BRSetFieldValueAsDouble(handle, "Qty", 12.25) == BR_OK
           && BRSetFieldValueAsDate(handle, "StartDate", "31/12/2001 23:59:59") == BR_OK
           && BRSetFieldValueAsInt(handle, "Active", 0) == BR_OK
           && BRSetFieldValueAsLong(handle, "Batch", 42) == BR_OK
           && BRSetFieldValueAsString(handle, "LabelType", "2") == BR_OK
           && BRSetFieldValueAsDuration(handle, "Counter", 2, BR_DURATION_HOURS) == BR_OK;
}

/* 0 when every kind reads back as set, else the number of the first field that does not. */
static int CheckEveryKind(int handle, const char* code)
{
    /* The out variables start at values other than the expected ones, so a getter that answered
       BR_OK without writing would still be caught. */
    int priority = 0;
    int32_t capacity = 0;
    int32_t batch = 0;
    double rate = 0.0;
    double qty = 0.0;
    char date[40];
    if (!ApiClientSameText(handle, "Code", code))
        return 1;
    if (!ApiClientSameText(handle, "Description", "Made by the C client"))
        return 2;
    if (BRGetFieldValueAsInt(handle, "Priority", &priority) != BR_OK || priority != 7)
        return 3;
    if (BRGetFieldValueAsLong(handle, "Capacity", &capacity) != BR_OK || capacity != 123456)
        return 4;
    /* 2.5 has an exact binary value, so Rate is compared directly; Qty may differ by up to 1e-9. */
    if (BRGetFieldValueAsDouble(handle, "Rate", &rate) != BR_OK || rate != 2.5)
        return 5;
    if (BRGetFieldValueAsDouble(handle, "Qty", &qty) != BR_OK || fabs(qty - 12.25) > 1e-9)
        return 6;
    if (BRGetFieldValueAsDate(handle, "StartDate", date, (int)sizeof date) != BR_OK
        || strcmp(date, "31/12/2001 23:59:59") != 0)
        return 7;
    /* Active was set as an int and is read as text, so this also checks that 0 turns into "0". */
    if (!ApiClientSameText(handle, "Active", "0"))
        return 8;
    if (BRGetFieldValueAsLong(handle, "Batch", &batch) != BR_OK || batch != 42)
        return 9;
    if (!ApiClientSameText(handle, "LabelType", "2"))
        return 10;
    return 0;
}

/* Works on one object that is never saved, so the values read back come from the object in memory
   and not from a stored row. The duration, release and disconnect checks follow in that order,
   because each ends something the earlier ones still need. */
int ApiClientFieldRoundTrip(const struct ApiClientLogin* login, char* report, int reportSize)
{
    int session;
    int handle;
    int wrongField;
    int32_t minutes = 0;
    session = ApiClientConnect(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "TestParent");
    if (handle == 0)
        return ApiClientFail(2, report, reportSize, "no new TestParent");
    if (strcmp(BRGetObjectName(handle), "TestParent") != 0)
        return ApiClientFail(3, report, reportSize, "object name %s", BRGetObjectName(handle));
    if (!SetEveryKind(handle, "C-FIELDS"))
        return ApiClientFail(4, report, reportSize, "a set failed: %s", BRGetLastError(handle));
    wrongField = CheckEveryKind(handle, "C-FIELDS");
    if (wrongField != 0)
        return ApiClientFail(5, report, reportSize, "field %d did not read back", wrongField);
    /* Set as 2 hours and read in minutes: 2 x 60 = 120, so the unit argument has to count on both
       sides. */
    if (BRGetFieldValueAsDuration(handle, "Counter", &minutes, BR_DURATION_MINUTES) != BR_OK || minutes != 120)
        return ApiClientFail(6, report, reportSize, "duration read %d minutes", (int)minutes);
    /* The release has to follow the last field check, since a released handle is no longer served;
       its name must now be NULL. */
    BRReleaseHandle(handle);
    if (BRGetObjectName(handle) != NULL)
        return ApiClientFail(7, report, reportSize, "released handle still known");
    if (BRDBDisconnect(session) != BR_OK || BRIsSessionValid(session))
        return ApiClientFail(8, report, reportSize, "disconnect failed");
    return 0;
}

/* Shows that a save reached the database by reading the object through a second session opened
   afterwards. The code must be new to the database: the function itself relies on a second object
   with the same code being refused. */
int ApiClientSaveRoundTrip(const struct ApiClientLogin* login, const char* code, char* report, int reportSize)
{
    int first;
    int second;
    int handle;
    int byId;
    int byCode;
    int failing;
    int32_t id = -1;
    int32_t readId = -1;
    int wrongField;
    const char* error;
    first = ApiClientConnect(login);
    if (first == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(first, "TestParent");
    if (handle == 0 || !SetEveryKind(handle, code))
        return ApiClientFail(2, report, reportSize, "no TestParent to save");
    /* Has to come before the save: a new object has no ID yet, and the getter must say so with
       BR_FAILED. */
    if (BRGetObjectID(handle, &id) != BR_FAILED)
        return ApiClientFail(3, report, reportSize, "a new object has an ID");
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle));
    if (BRGetObjectID(handle, &id) != BR_OK || id <= 0)
        return ApiClientFail(5, report, reportSize, "no ID after the save");
    second = ApiClientConnect(login);
    if (second == 0)
        return ApiClientFail(6, report, reportSize, "second connect failed");
    byId = BRGetObjectHandleFromId(second, "TestParent", id);
    /* The same handle in both sessions would mean that the second one was given the first one's
       object, and the field check below would prove nothing about the stored row. */
    if (byId == 0 || byId == handle)
        return ApiClientFail(7, report, reportSize, "not read back by ID in the second session");
    wrongField = CheckEveryKind(byId, code);
    if (wrongField != 0)
        return ApiClientFail(8, report, reportSize, "field %d did not read back by ID", wrongField);
    /* Within one session, the lookups by code and by ID must lead to the same handle for the same
       row. */
    byCode = BRGetObjectHandleFromCode(second, "TestParent", code);
    if (byCode != byId)
        return ApiClientFail(9, report, reportSize, "by code %d, by ID %d", byCode, byId);
    if (BRGetObjectID(byCode, &readId) != BR_OK || readId != id)
        return ApiClientFail(10, report, reportSize, "by code the ID is %d", (int)readId);
    /* The setter accepts the duplicate code and only the save refuses it. The reason is then read
       from the failing object's own handle. */
    failing = BRGetNewObjectHandle(second, "TestParent");
    if (BRSetFieldValueAsString(failing, "Code", code) != BR_OK || BRSaveObject(failing) != BR_FAILED)
        return ApiClientFail(11, report, reportSize, "a second TestParent with the same code was saved");
    error = BRGetLastError(failing);
    if (error == NULL || error[0] == '\0')
        return ApiClientFail(12, report, reportSize, "a failed save left no error");
    if (BRGetWarningSize(failing) < 0 || BRGetMoreDetailsOnError(failing) == NULL)
        return ApiClientFail(13, report, reportSize, "no warnings or details of a business object");
    if (BRDBDisconnect(second) != BR_OK || BRDBDisconnect(first) != BR_OK)
        return ApiClientFail(14, report, reportSize, "disconnect failed");
    return 0;
}

/* Feeds the library null pointers, unknown names, handles never issued, released handles and tiny
   buffers, and pins the exact answer of each call. Whether a call gives BR_FAILED or
   BR_NOTHING_DONE is part of the check, so the two can't be swapped. Numbers such as 987654 and
   123456 stand for handles the library has not given out and must stay clear of the ones it does. */
int ApiClientBadInput(const struct ApiClientLogin* login, char* report, int reportSize)
{
    int session;
    int handle;
    int32_t value = 0;
    double real = 0.0;
    char one[1] = {'x'};
    char text[64];
    char duration[] = "90";
    session = ApiClientConnect(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    if (BRGetNewObjectHandle(session, "NoSuchType") != 0 || BRGetNewObjectHandle(session, NULL) != 0
        || BRGetNewObjectHandle(session, "") != 0 || BRGetNewObjectHandle(987654, "TestParent") != 0)
        return ApiClientFail(2, report, reportSize, "a bad type name or session gave a handle");
    /* Handle 0 asks for the text that belongs to no object; the calls above gave no handle that
       could be asked instead. */
    if (BRGetLastError(0)[0] == '\0')
        return ApiClientFail(3, report, reportSize, "a bad type name left no text");
    handle = BRGetNewObjectHandle(session, "TestParent");
    /* Setting an unknown field or a null text is BR_FAILED. A null field name is BR_NOTHING_DONE,
       and so are the reads: of an unknown field, into a null target, and of a text field as a
       double. */
    if (BRSetFieldValueAsString(handle, "NoSuchField", "x") != BR_FAILED
        || BRSetFieldValueAsString(handle, NULL, "x") != BR_NOTHING_DONE
        || BRSetFieldValueAsString(handle, "Code", NULL) != BR_FAILED
        || BRGetFieldValueAsLong(handle, "NoSuchField", &value) != BR_NOTHING_DONE
        || BRGetFieldValueAsLong(handle, "Priority", NULL) != BR_NOTHING_DONE
        || BRGetFieldValueAsDouble(handle, "Code", &real) != BR_NOTHING_DONE)
        return ApiClientFail(4, report, reportSize, "a bad field name or pointer was served");
    /* With size 0 the 'x' has to survive; with size 1 only the terminator fits, so the same byte
       becomes '\0' although Code holds "ABC". Both calls share the one-byte array, so the call
       with size 0 must come first. */
    if (BRSetFieldValueAsString(handle, "Code", "ABC") != BR_OK || BRGetFieldValueAsString(handle, "Code", one, 0) != BR_NOTHING_DONE
        || one[0] != 'x' || BRGetFieldValueAsString(handle, "Code", one, 1) != BR_OK || one[0] != '\0')
        return ApiClientFail(5, report, reportSize, "a buffer of size 0 or 1 was overrun");
    /* The setter takes day/month/year with a time, as in SetEveryKind. A date with the year first
       is refused and has to leave a text on the object. */
    if (BRSetFieldValueAsDate(handle, "StartDate", "2001-12-31") != BR_FAILED || BRGetLastError(handle) == NULL
        || BRGetLastError(handle)[0] == '\0')
        return ApiClientFail(6, report, reportSize, "a date in the wrong pattern was taken");
    if (BRSaveObject(0) != BR_NOTHING_DONE || BRSaveObject(123456) != BR_NOTHING_DONE
        || BRGetObjectName(123456) != NULL || BRGetLastError(123456) != NULL
        || BRGetObjectID(123456, &value) != BR_NOTHING_DONE || BRGetObjectID(handle, NULL) == BR_OK
        || BRSetFieldValueAsInt(123456, "Priority", 1) != BR_NOTHING_DONE)
        return ApiClientFail(7, report, reportSize, "a handle never issued was served");
    /* The repeated release and the release of 0 give no answer to test; the point is that the
       program goes on and the handle stays dead in the check below. */
    BRReleaseHandle(handle);
    BRReleaseHandle(handle);
    BRReleaseHandle(0);
    if (BRSaveObject(handle) != BR_NOTHING_DONE || BRGetFieldValueAsString(handle, "Code", text, (int)sizeof text) != BR_NOTHING_DONE)
        return ApiClientFail(8, report, reportSize, "a released handle was served");
    if (BRSetLanguage("XYZ") != BR_NOTHING_DONE || BRSetLanguage(NULL) != BR_NOTHING_DONE || BRSetLanguage("") != BR_NOTHING_DONE)
        return ApiClientFail(9, report, reportSize, "an unknown language was taken");
    /* BRSetLanguage takes no session, so the setting is put to a known language before the later
       checks run. */
    if (BRSetLanguage("enu") != BR_OK)
        return ApiClientFail(10, report, reportSize, "the language could not be set back");
    if (BRGetObjectsName() == NULL || BRGetObjectFields("NoSuchType") != NULL || BRGetFieldType("NoSuchType", "Code") != 0
        || BRGetFieldType("TestParent", NULL) != 0 || BRGetObjectDBCount("NoSuchType", NULL, &value) != BR_FAILED
        || BRGetObjectDBCount(NULL, NULL, &value) != BR_FAILED || BRGetObjectDBCount("TestParent", NULL, NULL) != BR_FAILED)
        return ApiClientFail(11, report, reportSize, "a description of an unknown type was given");
    /* Neither call's answer is looked at. An array of one byte has room for the terminator alone,
       so any other byte in it would be text without an end. */
    BRGetFieldNote("TestParent", "Description", one, 1);
    BRGetFieldDefaultValueAsString("TestParent", "Description", one, 1);
    if (one[0] != '\0')
        return ApiClientFail(12, report, reportSize, "a buffer of size 1 got more than its terminator");
    /* A bare number is no duration text. For parameters, an unknown name is BR_FAILED, while a
       null name or the second argument 7 is BR_NOTHING_DONE. */
    if (BRStringToDuration(duration, &value) != BR_NOTHING_DONE || BRStringToDuration(NULL, &value) != BR_NOTHING_DONE
        || BRGetParameter(session, 1, "NoSuchParameter", text) != BR_FAILED || BRGetParameter(session, 1, NULL, text) != BR_NOTHING_DONE
        || BRGetParameter(session, 7, "X", text) != BR_NOTHING_DONE || BRSetContext(-1) != BR_NOTHING_DONE)
        return ApiClientFail(13, report, reportSize, "a bad duration, parameter or context was taken");
    if (BRDBDisconnect(0) != BR_NOTHING_DONE || BRDBDisconnect(987654) != BR_NOTHING_DONE
        || BRDBConnect(NULL, NULL, NULL) != 0 || BRDBConnectFromCmdLineArg(1, NULL) != 0)
        return ApiClientFail(14, report, reportSize, "a bad session or login was taken");
    /* The first disconnect ends the session, so the second finds nothing under that number and
       must answer BR_NOTHING_DONE. */
    if (BRDBDisconnect(session) != BR_OK || BRDBDisconnect(session) != BR_NOTHING_DONE)
        return ApiClientFail(15, report, reportSize, "disconnect twice");
    return 0;
}

/* A saved TestParent's handle; 0 when it could not be saved. */
static int SaveParent(int session, const char* code, int priority)
{
    /* The save is refused for a code that is already stored, so a 0 can also mean that an earlier
       run left its rows behind. */
    int handle = BRGetNewObjectHandle(session, "TestParent");
    if (handle == 0 || BRSetFieldValueAsString(handle, "Code", code) != BR_OK
        || BRSetFieldValueAsInt(handle, "Priority", priority) != BR_OK || BRSaveObject(handle) != BR_OK)
        return 0;
    return handle;
}

/* The rows of TestParent whose code is like the pattern, on the default session; -1 on failure. */
static int CountLike(const char* pattern)
{
    char condition[80];
    int32_t count = -1;
    /* The pattern goes into the condition as it stands, so % acts as the SQL wildcard: TX-% counts
       TX-A and TX-B alike. The -1 of a failed count differs from the 0 or 1 the callers expect, so
       it fails their check too. */
    snprintf(condition, sizeof condition, "CODE LIKE '%s'", pattern);
    if (BRGetObjectDBCount("TestParent", condition, &count) != BR_OK)
        return -1;
    return (int)count;
}

/* Walks to the end; the number of objects, each code added to the text. */
static int WalkAll(int session, const char* condition, char* codes, int codesSize)
{
    int handle = 0;
    int count = 0;
    /* The search delivers the first object together with the iterator, so the loop deals with an
       object before it asks for the next. An iterator of 0 means no match or a search that could
       not run; both come back as a count of 0. */
    int iterator = BRFindFirstObject(session, "TestParent", condition, &handle);
    codes[0] = '\0';
    if (iterator == 0)
        return 0;
    do {
        char code[32];
        ++count;
        /* The 2 leaves room for the blank and the terminator. A code that does not fit is left out
           of the text but still counted: with a size of 200 and 194 characters used, a code of 4
           gives 200, which is not below 200. */
        if (BRGetFieldValueAsString(handle, "Code", code, (int)sizeof code) == BR_OK
            && strlen(codes) + strlen(code) + 2 < (size_t)codesSize) {
            strcat(codes, code);
            strcat(codes, " ");
        }
    } while (BRFindNextObject(iterator, &handle) == BR_OK);
    return count;
}

/* Saves three objects with priorities 1, 2 and 3, walks them under several conditions, then tries
   the edges: an unreadable condition, no match, an unknown type, a closed walk, a finished walk
   and a closed session. The counts are exact, so the database must hold no other codes that start
   with IT-. */
int ApiClientIterate(const struct ApiClientLogin* login, char* report, int reportSize)
{
    int session;
    int handle = 55;
    int iterator;
    char codes[200];
    session = ApiClientConnect(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    if (!SaveParent(session, "IT-1", 1) || !SaveParent(session, "IT-2", 2) || !SaveParent(session, "IT-3", 3))
        return ApiClientFail(2, report, reportSize, "saves failed");
    /* Priorities 2 and 3 pass and 1 does not, so the count is 2. The condition sets no order, so
       each code is looked for with strstr; the next walk has a single hit and can compare the
       whole text, "IT-3 " with its blank. */
    if (WalkAll(session, "Code LIKE 'IT-%' AND Priority >= 2", codes, (int)sizeof codes) != 2
        || strstr(codes, "IT-2") == NULL || strstr(codes, "IT-3") == NULL)
        return ApiClientFail(3, report, reportSize, "walk with a condition gave %s", codes);
    if (WalkAll(session, "Priority>=3 AND Code LIKE 'IT-%'", codes, (int)sizeof codes) != 1 || strcmp(codes, "IT-3 ") != 0)
        return ApiClientFail(4, report, reportSize, "walk without blanks gave %s", codes);
    if (WalkAll(session, "Code LIKE 'IT-%'", codes, (int)sizeof codes) != 3)
        return ApiClientFail(5, report, reportSize, "walk of every IT object gave %s", codes);
    /* Reads the text that belongs to no object before the search that must leave a new one.
       WalkAll uses its own handle, so this one still holds 55, and the 0 expected below has to be
       written by the search. */
    BRGetLastError(0);
    if (BRFindFirstObject(session, "TestParent", "Priority = TRUE", &handle) != 0 || handle != 0
        || BRGetLastError(0)[0] == '\0')
        return ApiClientFail(6, report, reportSize, "a condition that cannot be read left no text");
    /* Set back to 55 so that the 0 has to come from this call. A search without a match and one
       with an unreadable condition both return 0, and only the empty error text tells them apart. */
    handle = 55;
    if (BRFindFirstObject(session, "TestParent", "Code = 'NO-SUCH-CODE'", &handle) != 0 || handle != 0
        || BRGetLastError(0)[0] != '\0')
        return ApiClientFail(7, report, reportSize, "no match was not told apart from a bad condition");
    /* Here the 55 must stay: an unknown type or session is turned down without writing the handle,
       unlike a search that ran and found nothing. */
    handle = 55;
    if (BRFindFirstObject(session, "NoSuchType", NULL, &handle) != 0 || handle != 55
        || BRFindFirstObject(987654, "TestParent", NULL, &handle) != 0 || handle != 55
        || BRFindFirstObject(session, "TestParent", NULL, NULL) != 0)
        return ApiClientFail(8, report, reportSize, "an unknown type or session opened a walk or wrote the handle");
    if (BRFindNextObject(987654, &handle) != BR_NOTHING_DONE || BRFindNextObject(0, &handle) != BR_NOTHING_DONE)
        return ApiClientFail(9, report, reportSize, "a walk never opened went on");
    BRCloseIterator(987654);
    BRCloseIterator(0);
    iterator = BRFindFirstObject(session, "TestParent", "Code LIKE 'IT-%'", &handle);
    if (iterator == 0)
        return ApiClientFail(10, report, reportSize, "no walk");
    /* Closing twice must do no more than closing once. The object found last is not tied to the
       walk, so its handle still answers after the close. */
    BRCloseIterator(iterator);
    BRCloseIterator(iterator);
    if (BRFindNextObject(iterator, &handle) != BR_NOTHING_DONE)
        return ApiClientFail(11, report, reportSize, "a closed walk went on");
    if (BRGetObjectName(handle) == NULL)
        return ApiClientFail(12, report, reportSize, "a handle from a closed walk was released");
    /* IT-1 matches one row, so the first step already reaches the end. The second step must give
       the same answer and not start the walk over. */
    iterator = BRFindFirstObject(session, "TestParent", "Code = 'IT-1'", &handle);
    if (iterator == 0 || BRFindNextObject(iterator, &handle) != BR_NOTHING_DONE
        || BRFindNextObject(iterator, &handle) != BR_NOTHING_DONE)
        return ApiClientFail(13, report, reportSize, "a walk at its end went on");
    /* Disconnecting ends the session's walks, so the iterator is dead without a call to
       BRCloseIterator. This check has to be the last, since no session is left after it. */
    iterator = BRFindFirstObject(session, "TestParent", "Code LIKE 'IT-%'", &handle);
    if (iterator == 0 || BRDBDisconnect(session) != BR_OK || BRFindNextObject(iterator, &handle) != BR_NOTHING_DONE)
        return ApiClientFail(14, report, reportSize, "a walk outlived its session");
    return 0;
}

/* Shared by CountingHook and ApiClientTransactions: the hook receives the transaction and nothing
   else, so it hands its results back through these variables. */
static int hookCalls = 0;
static int hookLastTransaction = -1;

/* Called by the library on a roll-back while it is registered through BRSetRollbackHook. It counts
   the call and notes the transaction; the test sets hookCalls to 0 before each stretch it
   measures, but leaves hookLastTransaction alone. */
static void CountingHook(int transaction)
{
    ++hookCalls;
    hookLastTransaction = transaction;
}

/* Saves under a single transaction, under nested pairs and under one left open at the disconnect,
   and counts the rows after the ends. Rows are written only when the outermost transaction
   commits. The first count expects no row like TX-%, so the database must hold none beforehand;
   TX-D is still there when the run is over. */
int ApiClientTransactions(const struct ApiClientLogin* login, char* report, int reportSize)
{
    int session;
    int transaction;
    int inner;
    int first;
    char code[32];
    session = ApiClientConnect(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    BRSetRollbackHook(CountingHook);
    transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    if (transaction == 0)
        return ApiClientFail(2, report, reportSize, "no transaction");
    first = SaveParent(session, "TX-A", 1);
    if (first == 0 || SaveParent(session, "TX-B", 2) == 0)
        return ApiClientFail(3, report, reportSize, "saves in the transaction failed");
    /* Reset here so that the count covers the roll-back below and not anything the saves may have
       caused. */
    hookCalls = 0;
    if (BREndTransaction(transaction, 0) != BR_OK)
        return ApiClientFail(4, report, reportSize, "roll-back failed");
    /* One call or more will do; what matters is that the last one named this transaction. */
    if (hookCalls < 1 || hookLastTransaction != transaction)
        return ApiClientFail(5, report, reportSize, "hook called %d times, last with %d", hookCalls, hookLastTransaction);
    if (CountLike("TX-%") != 0)
        return ApiClientFail(6, report, reportSize, "rows of a rolled-back transaction: %d", CountLike("TX-%"));
    /* The roll-back takes the rows away but not the objects in memory, so the handle still gives
       its field values. */
    if (!ApiClientSameText(first, "Code", "TX-A"))
        return ApiClientFail(7, report, reportSize, "the handle of a rolled-back save no longer answers");
    if (BREndTransaction(transaction, 1) != BR_NOTHING_DONE || BREndTransaction(transaction, 0) != BR_NOTHING_DONE
        || BREndTransaction(0, 1) != BR_NOTHING_DONE || BREndTransaction(987654, 1) != BR_NOTHING_DONE
        || BRBeginTransaction(987654, BR_TRANSACTION_CLIENT) != 0 || BRBeginTransaction(0, BR_TRANSACTION_CLIENT) != 0)
        return ApiClientFail(8, report, reportSize, "a transaction never issued or already ended was served");
    transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    inner = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    if (transaction == 0 || inner == 0 || inner == transaction || SaveParent(session, "TX-C", 1) == 0)
        return ApiClientFail(9, report, reportSize, "nested transactions failed to open or save");
    /* The inner commit answers BR_OK but writes nothing yet: TX-C counts 0 here, and 0 again after
       the outer roll-back has discarded it. */
    if (BREndTransaction(inner, 1) != BR_OK || CountLike("TX-C") != 0)
        return ApiClientFail(10, report, reportSize, "the inner commit wrote before the outer one");
    if (BREndTransaction(transaction, 0) != BR_OK || CountLike("TX-C") != 0)
        return ApiClientFail(11, report, reportSize, "the outer roll-back kept the inner commit");
    /* The same nesting with both ends committed, inner before outer: now exactly one TX-D row must
       exist. */
    transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    inner = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    if (SaveParent(session, "TX-D", 1) == 0 || BREndTransaction(inner, 1) != BR_OK
        || BREndTransaction(transaction, 1) != BR_OK || CountLike("TX-D") != 1)
        return ApiClientFail(12, report, reportSize, "nested commits did not write: %d", CountLike("TX-D"));
    /* NULL takes the hook away. Were it still registered, the roll-back below would raise
       hookCalls above 0. */
    BRSetRollbackHook(NULL);
    hookCalls = 0;
    transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    if (BREndTransaction(transaction, 0) != BR_OK || hookCalls != 0)
        return ApiClientFail(13, report, reportSize, "a removed hook was called");
    transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    snprintf(code, sizeof code, "TX-E");
    if (SaveParent(session, code, 1) == 0 || BRDBDisconnect(session) != BR_OK
        || BREndTransaction(transaction, 1) != BR_NOTHING_DONE)
        return ApiClientFail(14, report, reportSize, "a transaction outlived its session");
    /* The old session took its transaction handle with it, so the outcome can only be seen through
       a new session: a count of 0 shows that the disconnect rolled TX-E back. */
    session = ApiClientConnect(login);
    if (session == 0 || CountLike("TX-E") != 0 || BRDBDisconnect(session) != BR_OK)
        return ApiClientFail(15, report, reportSize, "the disconnect did not roll back its open transaction");
    return 0;
}

/* Counts the elements the owner holds in memory, saved or not. The -1 equals no count the callers
   expect, so a failed call also fails the check that uses it. */
static int VectorCount(int owner)
{
    int count = -1;
    return BRGetElementCountOfVector(owner, "Children", &count) == BR_OK ? count : -1;
}

/* Gives a parent the children C0, C1 and C2, saves it once and reads it in a second session, then
   shrinks the vector while trying wrong fields, indexes and handles. The deletes after the save
   are not saved again; those checks look at the parent in memory. Some out variables start at 77,
   so a value the library wrote can be told from an untouched one. */
int ApiClientVectors(const struct ApiClientLogin* login, char* report, int reportSize)
{
    int session;
    int second;
    int parent;
    int children[3];
    int stranger;
    int found = 77;
    int index = 77;
    int count = 77;
    int handles[5];
    int length;
    int i;
    session = ApiClientConnect(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    parent = BRGetNewObjectHandle(session, "TestParent");
    if (parent == 0 || BRSetFieldValueAsString(parent, "Code", "VEC-P") != BR_OK)
        return ApiClientFail(2, report, reportSize, "no parent");
    for (i = 0; i < 3; ++i) {
        char code[16];
        snprintf(code, sizeof code, "C%d", i);
        children[i] = BRGetNewObjectHandle(session, "TestChild");
        if (children[i] == 0 || BRSetFieldValueAsString(children[i], "Code", code) != BR_OK
            || BRAddElementToVector(parent, "Children", children[i]) != BR_OK)
            return ApiClientFail(3, report, reportSize, "child %d not added: %s", i, BRGetLastError(parent));
    }
    if (VectorCount(parent) != 3)
        return ApiClientFail(4, report, reportSize, "count %d", VectorCount(parent));
    /* length goes in as the room in handles and comes out as the number copied: 5 goes in, and
       from index 1 of three elements 2 come back, C1 and C2. */
    length = 5;
    if (BRGetVectorElement(parent, "Children", 1, handles, &length) != BR_OK || length != 2
        || handles[0] != children[1] || handles[1] != children[2])
        return ApiClientFail(5, report, reportSize, "elements from index 1: %d", length);
    if (BRFindVectorElementIndex(parent, "Children", children[2], &index) != BR_OK || index != 2)
        return ApiClientFail(6, report, reportSize, "index %d", index);
    if (BRFindVectorElement(parent, "Children", &found, "Code", "C1") != BR_OK || found != children[1])
        return ApiClientFail(7, report, reportSize, "found %d", found);
    /* A miss is BR_NOTHING_DONE and also sets found to 0, so the handle left by the search before
       can't pass for a result. */
    if (BRFindVectorElement(parent, "Children", &found, "Code", "NONE") != BR_NOTHING_DONE || found != 0)
        return ApiClientFail(8, report, reportSize, "found a missing element: %d", found);
    if (BRSaveObject(parent) != BR_OK)
        return ApiClientFail(9, report, reportSize, "save failed: %s", BRGetLastError(parent));
    /* The children were never saved one by one; the save of the parent has to store them, which
       only a fresh read in another session can show. */
    second = ApiClientConnect(login);
    if (second == 0 || VectorCount(BRGetObjectHandleFromCode(second, "TestParent", "VEC-P")) != 3)
        return ApiClientFail(10, report, reportSize, "saved children not read back");
    /* Index 0 removes C0 and leaves C1 and C2; the delete by Code "C2" leaves C1 alone, and
       repeating it finds nothing to remove. The checks below count on this one remaining child. */
    if (BRDeleteVectorElement(parent, "Children", 0) != BR_OK || VectorCount(parent) != 2
        || BRDeleteVectorElementEx(parent, "Children", "Code", "C2") != BR_OK || VectorCount(parent) != 1
        || BRDeleteVectorElementEx(parent, "Children", "Code", "C2") != BR_NOTHING_DONE)
        return ApiClientFail(11, report, reportSize, "deletes left %d", VectorCount(parent));
    /* Code and Description are plain fields, so the vector calls must turn them down, and the 77
       in count has to stay as it was. */
    if (BRGetElementCountOfVector(parent, "Code", &count) != BR_NOTHING_DONE || count != 77
        || BRGetElementCountOfVector(parent, "NoSuchField", &count) != BR_NOTHING_DONE
        || BRGetElementCountOfVector(parent, NULL, &count) != BR_NOTHING_DONE
        || BRAddElementToVector(parent, "Code", children[0]) != BR_NOTHING_DONE
        || BRClearVector(parent, "Description") != BR_NOTHING_DONE
        || BRFindVectorElement(parent, "Code", &found, "Code", "C1") != BR_NOTHING_DONE || found != 0)
        return ApiClientFail(12, report, reportSize, "a field that is not a vector was served");
    /* The object has a text to give, but an empty one: BR_NOTHING_DONE for a wrong field is not
       recorded as an error. */
    if (BRGetLastError(parent) == NULL || BRGetLastError(parent)[0] != '\0')
        return ApiClientFail(13, report, reportSize, "a field that is not a vector left a text");
    /* length is put back to 5 before each call because a call that copies nothing sets it to 0.
       With one child left, index 1 equals the element count and already lies outside the vector. */
    length = 5;
    if (BRGetVectorElement(parent, "Children", 1, handles, &length) != BR_NOTHING_DONE || length != 0)
        return ApiClientFail(14, report, reportSize, "from the element count: %d", length);
    length = 5;
    if (BRGetVectorElement(parent, "Children", 99, handles, &length) != BR_NOTHING_DONE || length != 0)
        return ApiClientFail(15, report, reportSize, "from past the end: %d", length);
    length = 5;
    if (BRGetVectorElement(parent, "Children", -1, handles, &length) != BR_NOTHING_DONE || length != 0
        || BRGetVectorElement(parent, "Children", 0, NULL, &length) != BR_NOTHING_DONE
        || BRDeleteVectorElement(parent, "Children", 99) != BR_NOTHING_DONE
        || BRDeleteVectorElement(parent, "Children", -1) != BR_NOTHING_DONE || VectorCount(parent) != 1)
        return ApiClientFail(16, report, reportSize, "an index outside the vector was served");
    /* A real child that was never added gives BR_FAILED, index -1 and a text. A handle never
       issued, tried in the next check, gives BR_NOTHING_DONE instead. */
    stranger = BRGetNewObjectHandle(session, "TestChild");
    if (BRFindVectorElementIndex(parent, "Children", stranger, &index) != BR_FAILED || index != -1
        || BRGetLastError(parent) == NULL || BRGetLastError(parent)[0] == '\0')
        return ApiClientFail(17, report, reportSize, "an element not in the vector was found at %d", index);
    if (BRGetElementCountOfVector(987654, "Children", &count) != BR_NOTHING_DONE
        || BRAddElementToVector(parent, "Children", 987654) != BR_NOTHING_DONE
        || BRFindVectorElementIndex(parent, "Children", 987654, &index) != BR_NOTHING_DONE)
        return ApiClientFail(18, report, reportSize, "a handle never issued was served");
    if (BRClearVector(parent, "Children") != BR_OK || VectorCount(parent) != 0)
        return ApiClientFail(19, report, reportSize, "clear left %d", VectorCount(parent));
    if (BRDBDisconnect(second) != BR_OK || BRDBDisconnect(session) != BR_OK)
        return ApiClientFail(20, report, reportSize, "disconnect failed");
    return 0;
}

/* Covers the plain functions, with UseAPIDBSession naming the session before the others run. The
   notification queue is switched on, emptied, filled by saves and read back; after it come the
   message and date functions, the duplicate and CloseConnection. The session is still open at the
   end and needs its own disconnect. */
int ApiClientNotifications(const struct ApiClientLogin* login, char* report, int reportSize)
{
    int session;
    int first;
    int second;
    int32_t firstId = 0;
    int32_t secondId = 0;
    int32_t id = 0;
    int32_t copyId = 0;
    const char* name = NULL;
    const char* firstName = NULL;
    int action = 0;
    session = ApiClientConnect(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    if (UseAPIDBSession("client", 0) != 0 || UseAPIDBSession("client", 987654) != 0
        || UseAPIDBSession("client", session) != 1)
        return ApiClientFail(2, report, reportSize, "the plain functions' session");
    /* The state 2 is refused with -1, while 0 and 1 are returned as the new state and confirmed by
       IsNotificationSystemActive. The queue has to be left on here, because the saves below must
       add to it. */
    if (ActivateNotificationSystem(2) != -1 || ActivateNotificationSystem(0) != 0 || IsNotificationSystemActive() != 0
        || ActivateNotificationSystem(1) != 1 || IsNotificationSystemActive() != 1)
        return ApiClientFail(3, report, reportSize, "the queue's state");
    /* An entry left from before would come out ahead of NT-1 and fail the first read, so the queue
       is emptied before the saves. */
    DeleteAllNotifications();
    first = SaveParent(session, "NT-1", 1);
    second = SaveParent(session, "NT-2", 1);
    if (first == 0 || second == 0 || BRGetObjectID(first, &firstId) != BR_OK || BRGetObjectID(second, &secondId) != BR_OK)
        return ApiClientFail(4, report, reportSize, "saves failed");
    /* Entries come out oldest first and carry the table's name, not the type's: a saved TestParent
       appears as T_TESTPARENT. */
    if (GetNotification(&id, &name, &action) != 1 || id != firstId || name == NULL
        || strcmp(name, "T_TESTPARENT") != 0 || action != BR_NOTIFICATION_INSERT)
        return ApiClientFail(5, report, reportSize, "first notification %d %s %d", (int)id, name ? name : "(null)", action);
    firstName = name;
    /* The name is compared by address, so two entries of one table must hand out the same string
       and not just equal text. */
    if (GetNotification(&id, &name, &action) != 1 || id != secondId || name != firstName)
        return ApiClientFail(6, report, reportSize, "second notification %d", (int)id);
    /* An empty queue returns 0 and also resets all three outputs, so the entry read before can't
       be taken for a new one. */
    if (GetNotification(&id, &name, &action) != 0 || id != -1 || name != NULL || action != BR_NOTIFICATION_NONE)
        return ApiClientFail(7, report, reportSize, "an empty queue gave %d", (int)id);
    if (BRSetFieldValueAsInt(first, "Priority", 4) != BR_OK || BRSaveObject(first) != BR_OK
        || GetNotification(&id, &name, &action) != 1 || id != firstId || action != BR_NOTIFICATION_UPDATE)
        return ApiClientFail(8, report, reportSize, "an update gave action %d", action);
    /* NT-3 stays unread in the queue so that the delete by table below has an entry to remove. */
    if (SaveParent(session, "NT-3", 1) == 0)
        return ApiClientFail(9, report, reportSize, "save failed");
    DeleteNotificationsForTable("T_TESTPARENT");
    if (GetNotification(&id, &name, &action) != 0)
        return ApiClientFail(10, report, reportSize, "the table's notifications were kept");
    /* Neither call gives an answer to test; the program only has to get past a null and an empty
       table name. */
    DeleteNotificationsForTable(NULL);
    DeleteNotificationsForTable("");
    if (GetNotification(NULL, &name, &action) != 0 || GetNotification(&id, NULL, &action) != 0)
        return ApiClientFail(11, report, reportSize, "a null pointer was written");
    /* Switched off once the queue checks are done, before the duplicate and NT-4 are stored below. */
    ActivateNotificationSystem(0);
    if (GetNoteID(first) != -1 || GetNoteID(987654) != -1 || GetErrMsg(0) != NULL || GetErrMsg(987654) != NULL
        || GetHintMsg(first) != NULL || GetHintMsg(0) != NULL)
        return ApiClientFail(12, report, reportSize, "note, error or hint of an object without them");
    if (GetSystemDate() <= 0)
        return ApiClientFail(14, report, reportSize, "no database date");
    /* The copy is a row of its own, so its ID must differ from the original's. A handle never
       issued makes the second call return 0. */
    if (DatabaseDuplicate(first, "NT-COPY", &copyId) != 1 || copyId <= 0 || copyId == firstId
        || DatabaseDuplicate(987654, "NT-COPY2", &copyId) != 0)
        return ApiClientFail(15, report, reportSize, "duplicate gave %d", (int)copyId);
    /* Drops the object handles but keeps the session: first no longer has a name, while NT-4 can
       still be saved. */
    CloseConnection();
    if (BRGetObjectName(first) != NULL || !BRIsSessionValid(session) || SaveParent(session, "NT-4", 1) == 0)
        return ApiClientFail(16, report, reportSize, "CloseConnection kept the handles or closed the session");
    if (BRDBDisconnect(session) != BR_OK)
        return ApiClientFail(17, report, reportSize, "disconnect failed");
    return 0;
}

/* Runs two sessions side by side and checks that rows, walks, transactions and a disconnect of one
   leave the other alone. The logins must lead to different databases, or each session would find
   the other's codes and the first lookups would fail the test. */
int ApiClientTwoDatabases(const struct ApiClientLogin* first, const struct ApiClientLogin* second, char* report,
                          int reportSize)
{
    int one;
    int two;
    int handle = 0;
    int walkOne;
    int walkTwo;
    int transactionOne;
    int transactionTwo;
    one = ApiClientConnect(first);
    two = ApiClientConnect(second);
    if (one == 0 || two == 0)
        return ApiClientFail(1, report, reportSize, "connects failed");
    if (SaveParent(one, "TWO-1", 1) == 0 || SaveParent(two, "TWO-2", 1) == 0 || SaveParent(two, "TWO-3", 1) == 0)
        return ApiClientFail(2, report, reportSize, "saves failed");
    if (BRGetObjectHandleFromCode(two, "TestParent", "TWO-1") != 0 || BRGetObjectHandleFromCode(one, "TestParent", "TWO-2") != 0)
        return ApiClientFail(3, report, reportSize, "an object reached the other database");
    /* The first database holds only TWO-1 at this point, so a walk over TWO-% must end after its
       first object. The second condition opens a walk of its own and steps it at once; a further
       object would have come from the other database. */
    if (BRFindFirstObject(one, "TestParent", "Code LIKE 'TWO-%'", &handle) == 0 || handle == 0
        || BRFindNextObject(BRFindFirstObject(one, "TestParent", "Code LIKE 'TWO-%'", &handle), &handle) != BR_NOTHING_DONE)
        return ApiClientFail(4, report, reportSize, "a walk of one saw the other's rows");
    transactionOne = BRBeginTransaction(one, BR_TRANSACTION_CLIENT);
    transactionTwo = BRBeginTransaction(two, BR_TRANSACTION_CLIENT);
    if (SaveParent(one, "TWO-4", 1) == 0 || SaveParent(two, "TWO-5", 1) == 0)
        return ApiClientFail(5, report, reportSize, "saves in transactions failed");
    /* The two end in opposite ways, first a commit in one database and then a roll-back in the
       other, so transaction state shared between the sessions would show up as a lost TWO-5. */
    if (BREndTransaction(transactionTwo, 1) != BR_OK || BREndTransaction(transactionOne, 0) != BR_OK)
        return ApiClientFail(6, report, reportSize, "ends failed");
    if (BRGetObjectHandleFromCode(two, "TestParent", "TWO-5") == 0 || BRGetObjectHandleFromCode(one, "TestParent", "TWO-5") != 0)
        return ApiClientFail(7, report, reportSize, "the roll-back of one undid the other's commit");
    /* The second database now holds TWO-2, TWO-3 and TWO-5, so walkTwo has objects left after its
       first. Session one is disconnected with its walk and its transaction still open, to see that
       both end with it. */
    walkOne = BRFindFirstObject(one, "TestParent", "Code LIKE 'TWO-%'", &handle);
    walkTwo = BRFindFirstObject(two, "TestParent", "Code LIKE 'TWO-%'", &handle);
    transactionOne = BRBeginTransaction(one, BR_TRANSACTION_CLIENT);
    if (walkOne == 0 || walkTwo == 0 || transactionOne == 0 || BRDBDisconnect(one) != BR_OK)
        return ApiClientFail(8, report, reportSize, "walks or disconnect failed");
    if (BRFindNextObject(walkOne, &handle) != BR_NOTHING_DONE || BREndTransaction(transactionOne, 1) != BR_NOTHING_DONE)
        return ApiClientFail(9, report, reportSize, "the closed session's walk or transaction was served");
    /* The walk opened before the other session closed must still step on, and saves must still
       work. */
    if (BRFindNextObject(walkTwo, &handle) != BR_OK || !BRIsSessionValid(two) || SaveParent(two, "TWO-6", 1) == 0)
        return ApiClientFail(10, report, reportSize, "the other session stopped working");
    /* The date comes from the library's default session, process-wide: the
       session opened last, here the one still open. */
    if (GetSystemDate() <= 0)
        return ApiClientFail(11, report, reportSize, "no database date after the first session closed");
    BRCloseIterator(walkTwo);
    if (BRDBDisconnect(two) != BR_OK)
        return ApiClientFail(12, report, reportSize, "disconnect failed");
    return 0;
}

/* A saved object of the type with the given code and, when parentField is
   given, parentId in that field; its handle, or 0. */
static int SaveNew(int session, const char* type, const char* code, const char* parentField, int32_t parentId)
{
    int handle = BRGetNewObjectHandle(session, type);
    if (handle == 0 || BRSetFieldValueAsString(handle, "Code", code) != BR_OK)
        return 0;
    /* The link to the owner is a plain ID field, so the owner has to be saved first; ParentID ties
       a child and ChildID a grandchild. Without a parentField, parentId is ignored. */
    if (parentField != NULL && BRSetFieldValueAsLong(handle, parentField, parentId) != BR_OK)
        return 0;
    return BRSaveObject(handle) == BR_OK ? handle : 0;
}

/* The rows of the type whose code is prefix followed by suffix; -1 when the count failed. */
static int32_t CountCode(const char* type, const char* prefix, const char* suffix)
{
    char condition[128];
    int32_t count = -1;
    /* Compares with = and not LIKE, so one exact code is counted: prefix "D-" and suffix "C1" give
       CODE = 'D-C1'. */
    snprintf(condition, sizeof condition, "CODE = '%s%s'", prefix, suffix);
    return BRGetObjectDBCount(type, condition, &count) == BR_OK ? count : -1;
}

/* Builds a parent with child C1, which has grandchild G1, and child C2, which has none. C1 is
   refused while a grandchild hangs on it, C2 goes at once, and C1 goes after the grandchildren.
   The BRDestroyAllObjects calls act on the whole type and not just on rows with the prefix, so the
   database should hold no TestChild or TestGrandchild rows that must be kept. */
int ApiClientDestroy(const struct ApiClientLogin* login, const char* prefix, const char* refusal, char* report,
                     int reportSize)
{
    int session;
    int parent;
    int kept;
    int gone;
    int other;
    char code[64];
    char objectError[128];
    char bothRefused[256];
    const char* error;
    session = ApiClientConnect(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    parent = BRGetNewObjectHandle(session, "TestParent");
    snprintf(code, sizeof code, "%sP", prefix);
    if (parent == 0 || !SetEveryKind(parent, code) || BRSaveObject(parent) != BR_OK)
        return ApiClientFail(2, report, reportSize, "parent not saved: %s", BRGetLastError(parent));
    snprintf(code, sizeof code, "%sC1", prefix);
    kept = SaveNew(session, "TestChild", code, "ParentID", ApiClientIdOf(parent));
    snprintf(code, sizeof code, "%sG1", prefix);
    if (kept == 0 || SaveNew(session, "TestGrandchild", code, "ChildID", ApiClientIdOf(kept)) == 0)
        return ApiClientFail(3, report, reportSize, "child with a grandchild not saved");
    snprintf(code, sizeof code, "%sC2", prefix);
    gone = SaveNew(session, "TestChild", code, "ParentID", ApiClientIdOf(parent));
    if (gone == 0)
        return ApiClientFail(4, report, reportSize, "child without grandchildren not saved");

    if (BRDestroyObject(kept) != BR_FAILED)
        return ApiClientFail(5, report, reportSize, "a child with a grandchild was deleted");
    /* The caller's refusal needs to be only a part of the library's text, hence strstr; the
       comparisons that follow are exact. */
    error = BRGetLastError(kept);
    if (error == NULL || strstr(error, refusal) == NULL)
        return ApiClientFail(6, report, reportSize, "the object's refusal text \"%s\"", error != NULL ? error : "(null)");
    /* Kept for comparison with the text under handle 0, both here and after BRDestroyAllObjects.
       The buffer takes 127 characters; a longer text would be cut and no longer compare equal. */
    snprintf(objectError, sizeof objectError, "%s", error);
    error = BRGetLastError(0);
    if (strcmp(error, objectError) != 0)
        return ApiClientFail(6, report, reportSize, "refusal text \"%s\"", error);
    if (CountCode("TestChild", prefix, "C1") != 1 || BRGetObjectName(kept) == NULL)
        return ApiClientFail(7, report, reportSize, "the refused child is not kept");

    if (BRDestroyObject(gone) != BR_OK)
        return ApiClientFail(8, report, reportSize, "a child without grandchildren was not deleted");
    if (CountCode("TestChild", prefix, "C2") != 0)
        return ApiClientFail(9, report, reportSize, "the deleted child's row is still there");
    /* The handle of a deleted object turns down saves, deletes and changes but is not released:
       its name and ID can still be read, as the next check shows, until BRReleaseHandle. */
    if (BRSaveObject(gone) != BR_NOTHING_DONE || BRDestroyObject(gone) != BR_NOTHING_DONE
        || BRCancelEditing(gone) != BR_NOTHING_DONE || BRSetFieldValueAsString(gone, "Code", "X") != BR_NOTHING_DONE)
        return ApiClientFail(10, report, reportSize, "a deleted object's handle was served");
    if (BRGetObjectName(gone) == NULL || strcmp(BRGetObjectName(gone), "TestChild") != 0 || ApiClientIdOf(gone) <= 0
        || BRGetObjectHandleFromId(session, "TestChild", ApiClientIdOf(gone)) != 0)
        return ApiClientFail(11, report, reportSize, "a deleted object's handle lost its name or ID, or the object is found");
    BRReleaseHandle(gone);

    snprintf(code, sizeof code, "%sC3", prefix);
    other = SaveNew(session, "TestChild", code, "ParentID", ApiClientIdOf(parent));
    snprintf(code, sizeof code, "%sG3", prefix);
    if (other == 0 || SaveNew(session, "TestGrandchild", code, "ChildID", ApiClientIdOf(other)) == 0)
        return ApiClientFail(12, report, reportSize, "second child with a grandchild not saved");
    /* C1 and C3 both have a grandchild now, so the delete of the whole type must meet exactly two
       refusals. */
    if (BRDestroyAllObjects(session, "TestChild") != BR_FAILED)
        return ApiClientFail(13, report, reportSize, "children with grandchildren were deleted");
    /* The refusals are joined by a newline, and the text is the same for both children. The
       database must therefore hold no further child that would be refused. The size just fits: 127
       + 1 + 127 characters and the terminator make 256. */
    snprintf(bothRefused, sizeof bothRefused, "%s\n%s", objectError, objectError);
    error = BRGetLastError(0);
    if (strcmp(error, bothRefused) != 0)
        return ApiClientFail(14, report, reportSize, "refusal texts \"%s\"", error);
    if (CountCode("TestChild", prefix, "C1") != 1 || CountCode("TestChild", prefix, "C3") != 1)
        return ApiClientFail(15, report, reportSize, "a refused child is gone");

    /* Grandchildren have to go before their children. With G1 gone, the same delete of C1 that was
       refused above must now succeed. */
    if (BRDestroyAllObjects(session, "TestGrandchild") != BR_OK || CountCode("TestGrandchild", prefix, "G1") != 0
        || CountCode("TestGrandchild", prefix, "G3") != 0)
        return ApiClientFail(16, report, reportSize, "the grandchildren were not all deleted");
    if (BRDestroyObject(kept) != BR_OK || CountCode("TestChild", prefix, "C1") != 0)
        return ApiClientFail(17, report, reportSize, "the child without its grandchild was not deleted");

    if (BRDestroyObject(0) != BR_NOTHING_DONE || BRDestroyObject(123456) != BR_NOTHING_DONE
        || BRDestroyAllObjects(session, "NoSuchType") != BR_NOTHING_DONE
        || BRDestroyAllObjects(session, NULL) != BR_NOTHING_DONE || BRDestroyAllObjects(session, "") != BR_NOTHING_DONE
        || BRDestroyAllObjects(987654, "TestChild") != BR_NOTHING_DONE)
        return ApiClientFail(18, report, reportSize, "a bad handle, session or type name was served");
    if (BRDBDisconnect(session) != BR_OK)
        return ApiClientFail(19, report, reportSize, "disconnect failed");
    /* C3 was refused earlier and never deleted, so BR_NOTHING_DONE here comes from the closed
       session and not from a missing row. */
    if (BRDestroyObject(other) != BR_NOTHING_DONE)
        return ApiClientFail(20, report, reportSize, "a handle of a closed session was served");
    return 0;
}

/* The text of the memo: length characters of a repeating line, no blank at the end. */
static void FillMemo(char* text, int length)
{
    /* text needs room for length + 1 characters, and length must be at least 1. The line has 38
       characters without its terminator, so index 38 starts over with the 'A'; its newline puts
       line breaks into the memo. */
    static const char line[] = "A memo line that the C client writes.\n";
    int index;
    for (index = 0; index < length; ++index)
        text[index] = line[index % (int)(sizeof line - 1)];
    /* The '#' sits at the last index, 5999 for a memo of 6000, so a memo that lost its last
       character can't compare equal. */
    text[length - 1] = '#';
    text[length] = '\0';
}

/* 0 when the memo reads back as expected through a buffer of the given size. */
static int SameMemo(int handle, const char* expected, int size)
{
    /* A match gives 1, so the callers negate the result. size must stay below 8192, because
       buffer[size] is read as well. */
    static char buffer[8192];
    int expectedLength = (int)strlen(expected);
    /* A getter with size bytes has room for size - 1 characters. For a memo of 6000, size 6001
       gives all of them, 6000 gives 5999, 100 gives 99 and 1 gives none. */
    int copied = expectedLength < size - 1 ? expectedLength : size - 1;
    /* The buffer is static and keeps the text of the last call, so it is filled again each time.
       An 'x' still standing at buffer[size] shows that the byte just past the given size was not
       written. */
    memset(buffer, 'x', sizeof buffer);
    if (BRGetFieldValueAsMemo(handle, "Note", buffer, size) != BR_OK)
        return 0;
    return (int)strlen(buffer) == copied && strncmp(buffer, expected, (size_t)copied) == 0 && buffer[size] == 'x';
}

/* Takes a memo of 6000 characters through set, save and a read in another session, then replaces
   and empties it there. Both sessions are opened before the save, so the second one must see a row
   stored after it connected. The code must be new to the database, since a new TestParent is saved
   under it. */
int ApiClientMemo(const struct ApiClientLogin* login, const char* code, char* report, int reportSize)
{
    enum { MEMO_LENGTH = 6000 };
    static char memo[MEMO_LENGTH + 1];
    int first;
    int second;
    int handle;
    int byId;
    int32_t length = 0;
    char small[8] = "xxxxxxx";
    char text[32];
    FillMemo(memo, MEMO_LENGTH);
    first = ApiClientConnect(login);
    second = ApiClientConnect(login);
    if (first == 0 || second == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(first, "TestParent");
    if (handle == 0 || !SetEveryKind(handle, code) || BRSetFieldValueAsMemo(handle, "Note", memo) != BR_OK)
        return ApiClientFail(2, report, reportSize, "memo not set: %s", BRGetLastError(handle));
    /* Size 6001 holds the whole memo and its terminator, while the length getter counts characters
       alone and must give 6000, even before the save. */
    if (!SameMemo(handle, memo, MEMO_LENGTH + 1) || BRGetStringFieldLength(handle, "Note", &length) != BR_OK
        || length != MEMO_LENGTH)
        return ApiClientFail(3, report, reportSize, "unsaved memo read back wrong (length %d)", (int)length);
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle));

    byId = BRGetObjectHandleFromId(second, "TestParent", ApiClientIdOf(handle));
    if (byId == 0 || !SameMemo(byId, memo, MEMO_LENGTH + 1))
        return ApiClientFail(5, report, reportSize, "saved memo not read back whole in a new session");
    /* These sizes are all too small for 6000 characters and a terminator, the last by a single
       byte, so the getter has to cut the memo and still end it. */
    if (!SameMemo(byId, memo, 100) || !SameMemo(byId, memo, 1) || !SameMemo(byId, memo, MEMO_LENGTH))
        return ApiClientFail(6, report, reportSize, "a short buffer was overrun or not filled");
    /* Size 0 must leave the 'x' in place, and a null buffer must be turned down even with a size
       of 10. */
    if (BRGetFieldValueAsMemo(byId, "Note", small, 0) != BR_NOTHING_DONE || small[0] != 'x'
        || BRGetFieldValueAsMemo(byId, "Note", NULL, 10) != BR_NOTHING_DONE)
        return ApiClientFail(7, report, reportSize, "a buffer of size 0 or none was served");

    /* A memo field also takes and gives text through the string functions. The short text must
       replace the memo entirely, with nothing of the 6000 characters left behind it. */
    if (BRSetFieldValueAsString(byId, "Note", "Replaced") != BR_OK || BRSaveObject(byId) != BR_OK
        || BRGetFieldValueAsString(byId, "Note", text, (int)sizeof text) != BR_OK || strcmp(text, "Replaced") != 0)
        return ApiClientFail(8, report, reportSize, "memo not replaced through the text export: %s", BRGetLastError(byId));
    /* An empty text is the way to clear a memo; a null one is refused with BR_FAILED in the next
       check. */
    if (BRSetFieldValueAsMemo(byId, "Note", "") != BR_OK || BRSaveObject(byId) != BR_OK
        || BRGetFieldValueAsMemo(byId, "Note", text, (int)sizeof text) != BR_OK || text[0] != '\0')
        return ApiClientFail(9, report, reportSize, "memo not emptied: %s", BRGetLastError(byId));

    /* The memo setter works on a text field too, but not on Priority, an int field: there the set
       is BR_FAILED and the get BR_NOTHING_DONE. */
    if (BRSetFieldValueAsMemo(byId, "Description", "A text field takes a memo text") != BR_OK
        || BRSetFieldValueAsMemo(byId, "Priority", "1") != BR_FAILED
        || BRGetFieldValueAsMemo(byId, "Priority", text, (int)sizeof text) != BR_NOTHING_DONE
        || BRSetFieldValueAsMemo(byId, "Note", NULL) != BR_FAILED)
        return ApiClientFail(10, report, reportSize, "a memo export served a field of another kind or a null text");
    /* A handle never issued and a null field name are BR_NOTHING_DONE for set and get alike, as
       with the string functions in ApiClientBadInput. */
    if (BRSetFieldValueAsMemo(123456, "Note", "x") != BR_NOTHING_DONE
        || BRGetFieldValueAsMemo(123456, "Note", text, (int)sizeof text) != BR_NOTHING_DONE
        || BRSetFieldValueAsMemo(byId, NULL, "x") != BR_NOTHING_DONE
        || BRGetFieldValueAsMemo(byId, NULL, text, (int)sizeof text) != BR_NOTHING_DONE)
        return ApiClientFail(11, report, reportSize, "a bad handle or field name was served");
    if (BRDBDisconnect(second) != BR_OK || BRDBDisconnect(first) != BR_OK)
        return ApiClientFail(12, report, reportSize, "disconnect failed");
    return 0;
}
