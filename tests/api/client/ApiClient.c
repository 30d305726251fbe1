#include "ApiClient.h"

#include "orvane.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

/* Records why a step failed, with the library's error text. */
static int Fail(int step, char* report, int reportSize, const char* format, ...)
{
    va_list args;
    int used;
    va_start(args, format);
    used = vsnprintf(report, (size_t)reportSize, format, args);
    va_end(args);
    if (used >= 0 && used < reportSize)
        snprintf(report + used, (size_t)(reportSize - used), " [error: %s]", BRGetLastError(0));
    return step;
}

static int Connect(const struct ApiClientLogin* login)
{
    BRSetDBMSType(BR_DBMS_ODBC);
    return BRDBConnectEx(login->user, login->password, login->dataSource, login->database);
}

static int SameText(int handle, const char* field, const char* expected)
{
    char buffer[300];
    return BRGetFieldValueAsString(handle, field, buffer, (int)sizeof buffer) == BR_OK && strcmp(buffer, expected) == 0;
}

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
    int priority = 0;
    int32_t capacity = 0;
    int32_t batch = 0;
    double rate = 0.0;
    double qty = 0.0;
    char date[40];
    if (!SameText(handle, "Code", code))
        return 1;
    if (!SameText(handle, "Description", "Made by the C client"))
        return 2;
    if (BRGetFieldValueAsInt(handle, "Priority", &priority) != BR_OK || priority != 7)
        return 3;
    if (BRGetFieldValueAsLong(handle, "Capacity", &capacity) != BR_OK || capacity != 123456)
        return 4;
    if (BRGetFieldValueAsDouble(handle, "Rate", &rate) != BR_OK || rate != 2.5)
        return 5;
    if (BRGetFieldValueAsDouble(handle, "Qty", &qty) != BR_OK || fabs(qty - 12.25) > 1e-9)
        return 6;
    if (BRGetFieldValueAsDate(handle, "StartDate", date, (int)sizeof date) != BR_OK
        || strcmp(date, "31/12/2001 23:59:59") != 0)
        return 7;
    if (!SameText(handle, "Active", "0"))
        return 8;
    if (BRGetFieldValueAsLong(handle, "Batch", &batch) != BR_OK || batch != 42)
        return 9;
    if (!SameText(handle, "LabelType", "2"))
        return 10;
    return 0;
}

int ApiClientFieldRoundTrip(const struct ApiClientLogin* login, char* report, int reportSize)
{
    int session;
    int handle;
    int wrongField;
    int32_t minutes = 0;
    session = Connect(login);
    if (session == 0)
        return Fail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "TestParent");
    if (handle == 0)
        return Fail(2, report, reportSize, "no new TestParent");
    if (strcmp(BRGetObjectName(handle), "TestParent") != 0)
        return Fail(3, report, reportSize, "object name %s", BRGetObjectName(handle));
    if (!SetEveryKind(handle, "C-FIELDS"))
        return Fail(4, report, reportSize, "a set failed: %s", BRGetLastError(handle));
    wrongField = CheckEveryKind(handle, "C-FIELDS");
    if (wrongField != 0)
        return Fail(5, report, reportSize, "field %d did not read back", wrongField);
    if (BRGetFieldValueAsDuration(handle, "Counter", &minutes, BR_DURATION_MINUTES) != BR_OK || minutes != 120)
        return Fail(6, report, reportSize, "duration read %d minutes", (int)minutes);
    BRReleaseHandle(handle);
    if (BRGetObjectName(handle) != NULL)
        return Fail(7, report, reportSize, "released handle still known");
    if (BRDBDisconnect(session) != BR_OK || BRIsSessionValid(session))
        return Fail(8, report, reportSize, "disconnect failed");
    return 0;
}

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
    first = Connect(login);
    if (first == 0)
        return Fail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(first, "TestParent");
    if (handle == 0 || !SetEveryKind(handle, code))
        return Fail(2, report, reportSize, "no TestParent to save");
    if (BRGetObjectID(handle, &id) != BR_FAILED)
        return Fail(3, report, reportSize, "a new object has an ID");
    if (BRSaveObject(handle) != BR_OK)
        return Fail(4, report, reportSize, "save failed: %s", BRGetLastError(handle));
    if (BRGetObjectID(handle, &id) != BR_OK || id <= 0)
        return Fail(5, report, reportSize, "no ID after the save");
    second = Connect(login);
    if (second == 0)
        return Fail(6, report, reportSize, "second connect failed");
    byId = BRGetObjectHandleFromId(second, "TestParent", id);
    if (byId == 0 || byId == handle)
        return Fail(7, report, reportSize, "not read back by ID in the second session");
    wrongField = CheckEveryKind(byId, code);
    if (wrongField != 0)
        return Fail(8, report, reportSize, "field %d did not read back by ID", wrongField);
    byCode = BRGetObjectHandleFromCode(second, "TestParent", code);
    if (byCode != byId)
        return Fail(9, report, reportSize, "by code %d, by ID %d", byCode, byId);
    if (BRGetObjectID(byCode, &readId) != BR_OK || readId != id)
        return Fail(10, report, reportSize, "by code the ID is %d", (int)readId);
    failing = BRGetNewObjectHandle(second, "TestParent");
    if (BRSetFieldValueAsString(failing, "Code", code) != BR_OK || BRSaveObject(failing) != BR_FAILED)
        return Fail(11, report, reportSize, "a second TestParent with the same code was saved");
    error = BRGetLastError(failing);
    if (error == NULL || error[0] == '\0')
        return Fail(12, report, reportSize, "a failed save left no error");
    if (BRGetWarningSize(failing) < 0 || BRGetMoreDetailsOnError(failing) == NULL)
        return Fail(13, report, reportSize, "no warnings or details of a business object");
    if (BRDBDisconnect(second) != BR_OK || BRDBDisconnect(first) != BR_OK)
        return Fail(14, report, reportSize, "disconnect failed");
    return 0;
}

int ApiClientBadInput(const struct ApiClientLogin* login, char* report, int reportSize)
{
    int session;
    int handle;
    int32_t value = 0;
    double real = 0.0;
    char one[1] = {'x'};
    char text[64];
    char duration[] = "90";
    session = Connect(login);
    if (session == 0)
        return Fail(1, report, reportSize, "connect failed");
    if (BRGetNewObjectHandle(session, "NoSuchType") != 0 || BRGetNewObjectHandle(session, NULL) != 0
        || BRGetNewObjectHandle(session, "") != 0 || BRGetNewObjectHandle(987654, "TestParent") != 0)
        return Fail(2, report, reportSize, "a bad type name or session gave a handle");
    if (BRGetLastError(0)[0] == '\0')
        return Fail(3, report, reportSize, "a bad type name left no text");
    handle = BRGetNewObjectHandle(session, "TestParent");
    if (BRSetFieldValueAsString(handle, "NoSuchField", "x") != BR_FAILED
        || BRSetFieldValueAsString(handle, NULL, "x") != BR_NOTHING_DONE
        || BRSetFieldValueAsString(handle, "Code", NULL) != BR_FAILED
        || BRGetFieldValueAsLong(handle, "NoSuchField", &value) != BR_NOTHING_DONE
        || BRGetFieldValueAsLong(handle, "Priority", NULL) != BR_NOTHING_DONE
        || BRGetFieldValueAsDouble(handle, "Code", &real) != BR_NOTHING_DONE)
        return Fail(4, report, reportSize, "a bad field name or pointer was served");
    if (BRSetFieldValueAsString(handle, "Code", "ABC") != BR_OK || BRGetFieldValueAsString(handle, "Code", one, 0) != BR_NOTHING_DONE
        || one[0] != 'x' || BRGetFieldValueAsString(handle, "Code", one, 1) != BR_OK || one[0] != '\0')
        return Fail(5, report, reportSize, "a buffer of size 0 or 1 was overrun");
    if (BRSetFieldValueAsDate(handle, "StartDate", "2001-12-31") != BR_FAILED || BRGetLastError(handle) == NULL
        || BRGetLastError(handle)[0] == '\0')
        return Fail(6, report, reportSize, "a date in the wrong pattern was taken");
    if (BRSaveObject(0) != BR_NOTHING_DONE || BRSaveObject(123456) != BR_NOTHING_DONE
        || BRGetObjectName(123456) != NULL || BRGetLastError(123456) != NULL
        || BRGetObjectID(123456, &value) != BR_NOTHING_DONE || BRGetObjectID(handle, NULL) == BR_OK
        || BRSetFieldValueAsInt(123456, "Priority", 1) != BR_NOTHING_DONE)
        return Fail(7, report, reportSize, "a handle never issued was served");
    BRReleaseHandle(handle);
    BRReleaseHandle(handle);
    BRReleaseHandle(0);
    if (BRSaveObject(handle) != BR_NOTHING_DONE || BRGetFieldValueAsString(handle, "Code", text, (int)sizeof text) != BR_NOTHING_DONE)
        return Fail(8, report, reportSize, "a released handle was served");
    if (BRSetLanguage("XYZ") != BR_NOTHING_DONE || BRSetLanguage(NULL) != BR_NOTHING_DONE || BRSetLanguage("") != BR_NOTHING_DONE)
        return Fail(9, report, reportSize, "an unknown language was taken");
    if (BRSetLanguage("enu") != BR_OK)
        return Fail(10, report, reportSize, "the language could not be set back");
    if (BRGetObjectsName() == NULL || BRGetObjectFields("NoSuchType") != NULL || BRGetFieldType("NoSuchType", "Code") != 0
        || BRGetFieldType("TestParent", NULL) != 0 || BRGetObjectDBCount("NoSuchType", NULL, &value) != BR_FAILED
        || BRGetObjectDBCount(NULL, NULL, &value) != BR_FAILED || BRGetObjectDBCount("TestParent", NULL, NULL) != BR_FAILED)
        return Fail(11, report, reportSize, "a description of an unknown type was given");
    BRGetFieldNote("TestParent", "Description", one, 1);
    BRGetFieldDefaultValueAsString("TestParent", "Description", one, 1);
    if (one[0] != '\0')
        return Fail(12, report, reportSize, "a buffer of size 1 got more than its terminator");
    if (BRStringToDuration(duration, &value) != BR_NOTHING_DONE || BRStringToDuration(NULL, &value) != BR_NOTHING_DONE
        || BRGetParameter(session, 1, "NoSuchParameter", text) != BR_FAILED || BRGetParameter(session, 1, NULL, text) != BR_NOTHING_DONE
        || BRGetParameter(session, 7, "X", text) != BR_NOTHING_DONE || BRSetContext(-1) != BR_NOTHING_DONE)
        return Fail(13, report, reportSize, "a bad duration, parameter or context was taken");
    if (BRDBDisconnect(0) != BR_NOTHING_DONE || BRDBDisconnect(987654) != BR_NOTHING_DONE
        || BRDBConnect(NULL, NULL, NULL) != 0 || BRDBConnectFromCmdLineArg(1, NULL) != 0)
        return Fail(14, report, reportSize, "a bad session or login was taken");
    if (BRDBDisconnect(session) != BR_OK || BRDBDisconnect(session) != BR_NOTHING_DONE)
        return Fail(15, report, reportSize, "disconnect twice");
    return 0;
}

/* A saved object of the type with the given code and, when parentField is
   given, parentId in that field; its handle, or 0. */
static int SaveNew(int session, const char* type, const char* code, const char* parentField, int32_t parentId)
{
    int handle = BRGetNewObjectHandle(session, type);
    if (handle == 0 || BRSetFieldValueAsString(handle, "Code", code) != BR_OK)
        return 0;
    if (parentField != NULL && BRSetFieldValueAsLong(handle, parentField, parentId) != BR_OK)
        return 0;
    return BRSaveObject(handle) == BR_OK ? handle : 0;
}

static int32_t IdOf(int handle)
{
    int32_t id = -1;
    return BRGetObjectID(handle, &id) == BR_OK ? id : -1;
}

/* The rows of the type whose code is prefix followed by suffix; -1 when the count failed. */
static int32_t CountCode(const char* type, const char* prefix, const char* suffix)
{
    char condition[128];
    int32_t count = -1;
    snprintf(condition, sizeof condition, "CODE = '%s%s'", prefix, suffix);
    return BRGetObjectDBCount(type, condition, &count) == BR_OK ? count : -1;
}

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
    session = Connect(login);
    if (session == 0)
        return Fail(1, report, reportSize, "connect failed");
    parent = BRGetNewObjectHandle(session, "TestParent");
    snprintf(code, sizeof code, "%sP", prefix);
    if (parent == 0 || !SetEveryKind(parent, code) || BRSaveObject(parent) != BR_OK)
        return Fail(2, report, reportSize, "parent not saved: %s", BRGetLastError(parent));
    snprintf(code, sizeof code, "%sC1", prefix);
    kept = SaveNew(session, "TestChild", code, "ParentID", IdOf(parent));
    snprintf(code, sizeof code, "%sG1", prefix);
    if (kept == 0 || SaveNew(session, "TestGrandchild", code, "ChildID", IdOf(kept)) == 0)
        return Fail(3, report, reportSize, "child with a grandchild not saved");
    snprintf(code, sizeof code, "%sC2", prefix);
    gone = SaveNew(session, "TestChild", code, "ParentID", IdOf(parent));
    if (gone == 0)
        return Fail(4, report, reportSize, "child without grandchildren not saved");

    if (BRDestroyObject(kept) != BR_FAILED)
        return Fail(5, report, reportSize, "a child with a grandchild was deleted");
    error = BRGetLastError(kept);
    if (error == NULL || strstr(error, refusal) == NULL)
        return Fail(6, report, reportSize, "the object's refusal text \"%s\"", error != NULL ? error : "(null)");
    snprintf(objectError, sizeof objectError, "%s", error);
    error = BRGetLastError(0);
    if (strcmp(error, objectError) != 0)
        return Fail(6, report, reportSize, "refusal text \"%s\"", error);
    if (CountCode("TestChild", prefix, "C1") != 1 || BRGetObjectName(kept) == NULL)
        return Fail(7, report, reportSize, "the refused child is not kept");

    if (BRDestroyObject(gone) != BR_OK)
        return Fail(8, report, reportSize, "a child without grandchildren was not deleted");
    if (CountCode("TestChild", prefix, "C2") != 0)
        return Fail(9, report, reportSize, "the deleted child's row is still there");
    if (BRSaveObject(gone) != BR_NOTHING_DONE || BRDestroyObject(gone) != BR_NOTHING_DONE
        || BRCancelEditing(gone) != BR_NOTHING_DONE || BRSetFieldValueAsString(gone, "Code", "X") != BR_NOTHING_DONE)
        return Fail(10, report, reportSize, "a deleted object's handle was served");
    if (BRGetObjectName(gone) == NULL || strcmp(BRGetObjectName(gone), "TestChild") != 0 || IdOf(gone) <= 0
        || BRGetObjectHandleFromId(session, "TestChild", IdOf(gone)) != 0)
        return Fail(11, report, reportSize, "a deleted object's handle lost its name or ID, or the object is found");
    BRReleaseHandle(gone);

    snprintf(code, sizeof code, "%sC3", prefix);
    other = SaveNew(session, "TestChild", code, "ParentID", IdOf(parent));
    snprintf(code, sizeof code, "%sG3", prefix);
    if (other == 0 || SaveNew(session, "TestGrandchild", code, "ChildID", IdOf(other)) == 0)
        return Fail(12, report, reportSize, "second child with a grandchild not saved");
    if (BRDestroyAllObjects(session, "TestChild") != BR_FAILED)
        return Fail(13, report, reportSize, "children with grandchildren were deleted");
    snprintf(bothRefused, sizeof bothRefused, "%s\n%s", objectError, objectError);
    error = BRGetLastError(0);
    if (strcmp(error, bothRefused) != 0)
        return Fail(14, report, reportSize, "refusal texts \"%s\"", error);
    if (CountCode("TestChild", prefix, "C1") != 1 || CountCode("TestChild", prefix, "C3") != 1)
        return Fail(15, report, reportSize, "a refused child is gone");

    if (BRDestroyAllObjects(session, "TestGrandchild") != BR_OK || CountCode("TestGrandchild", prefix, "G1") != 0
        || CountCode("TestGrandchild", prefix, "G3") != 0)
        return Fail(16, report, reportSize, "the grandchildren were not all deleted");
    if (BRDestroyObject(kept) != BR_OK || CountCode("TestChild", prefix, "C1") != 0)
        return Fail(17, report, reportSize, "the child without its grandchild was not deleted");

    if (BRDestroyObject(0) != BR_NOTHING_DONE || BRDestroyObject(123456) != BR_NOTHING_DONE
        || BRDestroyAllObjects(session, "NoSuchType") != BR_NOTHING_DONE
        || BRDestroyAllObjects(session, NULL) != BR_NOTHING_DONE || BRDestroyAllObjects(session, "") != BR_NOTHING_DONE
        || BRDestroyAllObjects(987654, "TestChild") != BR_NOTHING_DONE)
        return Fail(18, report, reportSize, "a bad handle, session or type name was served");
    if (BRDBDisconnect(session) != BR_OK)
        return Fail(19, report, reportSize, "disconnect failed");
    if (BRDestroyObject(other) != BR_NOTHING_DONE)
        return Fail(20, report, reportSize, "a handle of a closed session was served");
    return 0;
}

/* The text of the memo: length characters of a repeating line, no blank at the end. */
static void FillMemo(char* text, int length)
{
    static const char line[] = "A memo line that the C client writes.\n";
    int index;
    for (index = 0; index < length; ++index)
        text[index] = line[index % (int)(sizeof line - 1)];
    text[length - 1] = '#';
    text[length] = '\0';
}

/* 0 when the memo reads back as expected through a buffer of the given size. */
static int SameMemo(int handle, const char* expected, int size)
{
    static char buffer[8192];
    int expectedLength = (int)strlen(expected);
    int copied = expectedLength < size - 1 ? expectedLength : size - 1;
    memset(buffer, 'x', sizeof buffer);
    if (BRGetFieldValueAsMemo(handle, "Note", buffer, size) != BR_OK)
        return 0;
    return (int)strlen(buffer) == copied && strncmp(buffer, expected, (size_t)copied) == 0 && buffer[size] == 'x';
}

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
    first = Connect(login);
    second = Connect(login);
    if (first == 0 || second == 0)
        return Fail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(first, "TestParent");
    if (handle == 0 || !SetEveryKind(handle, code) || BRSetFieldValueAsMemo(handle, "Note", memo) != BR_OK)
        return Fail(2, report, reportSize, "memo not set: %s", BRGetLastError(handle));
    if (!SameMemo(handle, memo, MEMO_LENGTH + 1) || BRGetStringFieldLength(handle, "Note", &length) != BR_OK
        || length != MEMO_LENGTH)
        return Fail(3, report, reportSize, "unsaved memo read back wrong (length %d)", (int)length);
    if (BRSaveObject(handle) != BR_OK)
        return Fail(4, report, reportSize, "save failed: %s", BRGetLastError(handle));

    byId = BRGetObjectHandleFromId(second, "TestParent", IdOf(handle));
    if (byId == 0 || !SameMemo(byId, memo, MEMO_LENGTH + 1))
        return Fail(5, report, reportSize, "saved memo not read back whole in a new session");
    if (!SameMemo(byId, memo, 100) || !SameMemo(byId, memo, 1) || !SameMemo(byId, memo, MEMO_LENGTH))
        return Fail(6, report, reportSize, "a short buffer was overrun or not filled");
    if (BRGetFieldValueAsMemo(byId, "Note", small, 0) != BR_NOTHING_DONE || small[0] != 'x'
        || BRGetFieldValueAsMemo(byId, "Note", NULL, 10) != BR_NOTHING_DONE)
        return Fail(7, report, reportSize, "a buffer of size 0 or none was served");

    if (BRSetFieldValueAsString(byId, "Note", "Replaced") != BR_OK || BRSaveObject(byId) != BR_OK
        || BRGetFieldValueAsString(byId, "Note", text, (int)sizeof text) != BR_OK || strcmp(text, "Replaced") != 0)
        return Fail(8, report, reportSize, "memo not replaced through the text export: %s", BRGetLastError(byId));
    if (BRSetFieldValueAsMemo(byId, "Note", "") != BR_OK || BRSaveObject(byId) != BR_OK
        || BRGetFieldValueAsMemo(byId, "Note", text, (int)sizeof text) != BR_OK || text[0] != '\0')
        return Fail(9, report, reportSize, "memo not emptied: %s", BRGetLastError(byId));

    if (BRSetFieldValueAsMemo(byId, "Description", "A text field takes a memo text") != BR_OK
        || BRSetFieldValueAsMemo(byId, "Priority", "1") != BR_FAILED
        || BRGetFieldValueAsMemo(byId, "Priority", text, (int)sizeof text) != BR_NOTHING_DONE
        || BRSetFieldValueAsMemo(byId, "Note", NULL) != BR_FAILED)
        return Fail(10, report, reportSize, "a memo export served a field of another kind or a null text");
    if (BRSetFieldValueAsMemo(123456, "Note", "x") != BR_NOTHING_DONE
        || BRGetFieldValueAsMemo(123456, "Note", text, (int)sizeof text) != BR_NOTHING_DONE
        || BRSetFieldValueAsMemo(byId, NULL, "x") != BR_NOTHING_DONE
        || BRGetFieldValueAsMemo(byId, NULL, text, (int)sizeof text) != BR_NOTHING_DONE)
        return Fail(11, report, reportSize, "a bad handle or field name was served");
    if (BRDBDisconnect(second) != BR_OK || BRDBDisconnect(first) != BR_OK)
        return Fail(12, report, reportSize, "disconnect failed");
    return 0;
}
