/*
 * Checks that texts returned by the library stay readable while the program calls on, and that a
 * roll-back hook may call back into the library. The text scenarios keep the returned pointer
 * beside a private copy, make calls that could disturb the text, then compare the two. A table of
 * small functions with one signature lets each text source be tried against the others. The hook
 * scenario runs the same roll-back twice, first with a hook that only counts, then with one that
 * makes calls, and compares the counts. The hook's state is static, so its scenarios must not run
 * at the same time.
 */
#include "HostileClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Callers take a session of 0 as a failed connect. */
static int Connect(const struct ApiClientLogin* login)
{
    return BRDBConnectEx(login->user, login->password, login->dataSource, login->database);
}

/* Passes the result through, so a scenario can close its session and return its step in one
   statement. The answer of the disconnect is dropped; where it matters the scenario disconnects
   itself. */
static int Finish(int session, int result)
{
    BRDBDisconnect(session);
    return result;
}

/* A copy of the text to compare with later, for the caller to free; null for
   a null text. */
static char* CopyOf(const char* text)
{
    char* copy;
    if (text == NULL)
        return NULL;
    /* One byte more than strlen for the closing null that strcpy writes. */
    copy = malloc(strlen(text) + 1);
    if (copy != NULL)
        strcpy(copy, text);
    return copy;
}

/* Whether the text still reads as its copy; the copy is freed. */
static int Unchanged(const char* text, char* copy)
{
    /* Compares contents, not pointers, because the pointer would stay the same even if the library
       had written over its buffer. */
    const int same = strcmp(text, copy) == 0;
    free(copy);
    return same;
}

/* A TestParent saved with the code, and a second one whose save the rules
   refuse for the same code: the second, or 0. */
static int RefusedParent(int session, const char* code)
{
    int saved = BRGetNewObjectHandle(session, "TestParent");
    int refused = BRGetNewObjectHandle(session, "TestParent");
    /* The order matters: the first object must be stored before the second is saved, or there is
       no duplicate code to refuse. The second save has to answer BR_FAILED exactly; any other
       answer makes the whole function return 0. */
    if (BRSetFieldValueAsString(saved, "Code", code) != BR_OK || BRSaveObject(saved) != BR_OK
        || BRSetFieldValueAsString(refused, "Code", code) != BR_OK || BRSaveObject(refused) != BR_FAILED)
        return 0;
    return refused;
}

int HostileErrorTextAfterRelease(const struct ApiClientLogin* login, char* report, int reportSize)
{
    char* keptError;
    char* keptMessage;
    const char* error;
    const char* message;
    int session = Connect(login);
    int first;
    int second;
    int sameError;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    first = BRGetNewObjectHandle(session, "TestParent");
    second = BRGetNewObjectHandle(session, "TestParent");
    /* The code is a text field, so setting an integer is an easy way to give each object an error
       of its own. */
    if (BRSetFieldValueAsInt(first, "Code", 5) != BR_FAILED || BRSetFieldValueAsInt(second, "Code", 6) != BR_FAILED)
        return Finish(session, ApiClientFail(2, report, reportSize, "an int was set into the code"));
    /* Taken, the object cleaned up, then logged. */
    error = BRGetLastError(first);
    message = GetErrMsg(second);
    keptError = CopyOf(error);
    keptMessage = CopyOf(message);
    /* A null text has a null copy, so the first two tests keep error[0] and message[0] from being
       read through null. Empty texts are turned down as well, since two empty strings would
       compare equal and prove nothing. */
    if (keptError == NULL || keptMessage == NULL || error[0] == '\0' || message[0] == '\0') {
        free(keptError);
        free(keptMessage);
        return Finish(session, ApiClientFail(3, report, reportSize, "no error texts"));
    }
    BRReleaseHandle(first);
    BRReleaseHandle(second);
    /* The first answer is kept in a variable instead of returned at once, so that both copies are
       compared, and so freed, before either return. */
    sameError = Unchanged(error, keptError);
    if (!Unchanged(message, keptMessage))
        return Finish(session, ApiClientFail(4, report, reportSize, "GetErrMsg's text changed with the release"));
    if (!sameError)
        return Finish(session, ApiClientFail(5, report, reportSize, "BRGetLastError's text changed with the release"));
    return Finish(session, 0);
}

/* A failure that only the library's error text describes. */
static int UnknownParameter(int session, const char* name)
{
    /* The value is not looked at; the caller needs only the failure and the error text it leaves
       behind. Returns 1 when the read failed as expected. */
    char value[BR_PARAM_VALUE_SIZE];
    return BRGetParameter(session, BR_PARAM_SYSTEM, name, value) == BR_FAILED;
}

int HostileErrorAndWarningTextsApart(const struct ApiClientLogin* login, char* report, int reportSize)
{
    char* kept;
    const char* error;
    const char* warning;
    int session = Connect(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    if (!UnknownParameter(session, "FirstUnknown"))
        return Finish(session, ApiClientFail(2, report, reportSize, "an unknown parameter was read"));
    error = BRGetLastError(0);
    /* The name in the text proves that it comes from this failure and not from an earlier one. */
    if (strstr(error, "FirstUnknown") == NULL)
        return Finish(session, ApiClientFail(3, report, reportSize, "the error does not name the parameter"));
    kept = CopyOf(error);
    /* A second failure gives the library a newer text. If both exports shared one buffer, the next
       call would put "SecondUnknown" where error still has to read "FirstUnknown". */
    if (!UnknownParameter(session, "SecondUnknown"))
        return Finish(session, ApiClientFail(4, report, reportSize, "an unknown parameter was read"));
    warning = BRGetWarning(0, 0);
    if (!Unchanged(error, kept))
        return Finish(session, ApiClientFail(5, report, reportSize, "BRGetWarning(0) changed BRGetLastError's text"));
    if (warning == NULL || strstr(warning, "SecondUnknown") == NULL)
        return Finish(session, ApiClientFail(6, report, reportSize, "BRGetWarning(0) does not read the library's text"));
    /* The variable can be used again because Unchanged has already freed the first copy. */
    kept = CopyOf(warning);
    /* The returned text is not needed; the call is made only for what it might do to the warning's
       text. */
    BRGetLastError(0);
    if (!Unchanged(warning, kept))
        return Finish(session, ApiClientFail(7, report, reportSize, "BRGetLastError(0) changed BRGetWarning's text"));
    return Finish(session, 0);
}

/* What the sources read their texts from, in a session of their own. */
struct Scene {
    int session;
    int parent; /* refused by its rules: an error with details */
    int item;   /* refused with a hint */
    int warned; /* saved with a warning pending */
};

/* One signature for all sources, so the table can hold them and the scenario can call them by
   index. Functions that need no object simply ignore the scene. */
typedef const char* (*TextTaker)(const struct Scene* scene);

struct TextSource {
    const char* name;
    /* Tells which rows must not be played against each other, as a further call of one export may
       replace its own earlier text. */
    int function; /* sources of one export share it */
    TextTaker take;
    int given;    /* the scene gives it a text that is not empty */
};

static const char* ObjectName(const struct Scene* scene)
{
    return BRGetObjectName(scene->parent);
}

static const char* ObjectsName(const struct Scene* scene)
{
    (void)scene;
    return BRGetObjectsName();
}

static const char* ObjectFields(const struct Scene* scene)
{
    (void)scene;
    return BRGetObjectFields("TestParent");
}

static const char* ValueList(const struct Scene* scene)
{
    /* The export wants places for the bounds, but only the text it returns is under test. */
    int lowest = 0;
    int highest = 0;
    (void)scene;
    return BRGetValueListFieldInfo("TestParent", "Active", &lowest, &highest);
}

static const char* VectorObjectsName(const struct Scene* scene)
{
    (void)scene;
    return BRGetVectorObjectsName("TestParent", "Children");
}

static const char* ForeignObjectType(const struct Scene* scene)
{
    (void)scene;
    return BRGetForeignObjectType("TestLink", "ParentID");
}

static const char* FieldInfoVectorName(const struct Scene* scene)
{
    int type = 0;
    int flags = 0;
    int length = 0;
    int foreignType = 0;
    /* This text comes back through an argument. If the call does not set it, name stays null and
       the scenario reports that the source gave no text. */
    const char* name = NULL;
    (void)scene;
    BRGetFieldInfo("TestParent", "Children", &type, &flags, &name, &length, &foreignType);
    return name;
}

static const char* BStr(const struct Scene* scene)
{
    (void)scene;
    return CStrToBStr("a counted text");
}

static const char* LibraryError(const struct Scene* scene)
{
    (void)scene;
    return BRGetLastError(0);
}

/* The text here is the refusal of the duplicate code, left on the parent by its failed save. */
static const char* ObjectError(const struct Scene* scene)
{
    return BRGetLastError(scene->parent);
}

static const char* ErrorDetails(const struct Scene* scene)
{
    return BRGetMoreDetailsOnError(scene->parent);
}

static const char* LibraryWarning(const struct Scene* scene)
{
    (void)scene;
    return BRGetWarning(0, 0);
}

static const char* ObjectWarning(const struct Scene* scene)
{
    return BRGetWarning(scene->warned, 0);
}

static const char* BuildNumber(const struct Scene* scene)
{
    (void)scene;
    return BRGetBuildNumber();
}

static const char* NotifiedTable(const struct Scene* scene)
{
    int32_t id = 0;
    int action = 0;
    /* Like the field info, the table's name arrives through an argument and stays null when
       nothing was filled in. The ID and action are dropped. */
    const char* table = NULL;
    (void)scene;
    GetNotification(&id, &table, &action);
    return table;
}

static const char* ErrMsg(const struct Scene* scene)
{
    /* The item was refused for its missing unit, so it has an error text of its own, apart from
       the parent's. */
    return GetErrMsg(scene->item);
}

static const char* HintMsg(const struct Scene* scene)
{
    return GetHintMsg(scene->item);
}

/* No error of the scene's objects has details (thread stacks) and no class
   attaches a hint yet: those texts are compared when there is one. */
static const struct TextSource theSources[] = {
    {"BRGetObjectName", 1, ObjectName, 1},
    {"BRGetObjectsName", 2, ObjectsName, 1},
    {"BRGetObjectFields", 3, ObjectFields, 1},
    {"BRGetValueListFieldInfo", 4, ValueList, 1},
    {"BRGetVectorObjectsName", 5, VectorObjectsName, 1},
    {"BRGetForeignObjectType", 6, ForeignObjectType, 1},
    {"BRGetFieldInfo", 7, FieldInfoVectorName, 1},
    {"CStrToBStr", 8, BStr, 1},
    {"BRGetLastError_Library", 9, LibraryError, 1},
    {"BRGetLastError_Object", 9, ObjectError, 1},
    {"BRGetMoreDetailsOnError", 10, ErrorDetails, 0},
    {"BRGetWarning_Library", 11, LibraryWarning, 1},
    {"BRGetWarning_Object", 11, ObjectWarning, 1},
    {"BRGetBuildNumber", 12, BuildNumber, 1},
    {"GetNotification", 13, NotifiedTable, 1},
    {"GetErrMsg", 14, ErrMsg, 1},
    {"GetHintMsg", 15, HintMsg, 0},
};

/* Taken from the table, so a new row is counted without further change. The cast to int keeps
   comparisons with the int indexes signed. */
enum { SOURCE_COUNT = (int)(sizeof theSources / sizeof theSources[0]) };

int HostileTextSourceCount(void)
{
    return SOURCE_COUNT;
}

const char* HostileTextSourceName(int source)
{
    /* An index out of range gives an empty string, so the caller may print the result without
       testing it for null. */
    return source >= 0 && source < SOURCE_COUNT ? theSources[source].name : "";
}

static int NewItem(int session, const char* code)
{
    int item = BRGetNewObjectHandle(session, "Item");
    /* The object is not saved here: one caller needs the save to be refused, the other first adds
       a unit and a quantity. */
    return item != 0 && BRSetFieldValueAsString(item, "Code", code) == BR_OK ? item : 0;
}

/* Every source's text is there to be read, the warning last: the next
   business object destroyed empties the warnings. */
static int OpenScene(const struct ApiClientLogin* login, int source, int32_t unitId, struct Scene* scene,
                     char* report, int reportSize)
{
    char code[32];
    scene->session = Connect(login);
    if (scene->session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    /* Switched on before the first save, so that the saves that follow can leave a notification
       for GetNotification to return. */
    ActivateNotificationSystem(1);
    /* The source's number keeps the codes of different sources apart: source 3 uses HOSTILE-3 and
       WARNED-3. A parent code that is already stored would make the first save fail and end the
       scene at step 2. */
    snprintf(code, sizeof code, "HOSTILE-%d", source);
    scene->parent = RefusedParent(scene->session, code);
    if (scene->parent == 0)
        return ApiClientFail(2, report, reportSize, "no parent refused for the code of another");
    scene->item = NewItem(scene->session, code);
    /* The refusal is wanted: no unit has been set, and the failed save leaves the error text that
       GetErrMsg reads later. */
    if (scene->item == 0 || BRSaveObject(scene->item) != BR_FAILED)
        return ApiClientFail(3, report, reportSize, "an item without a unit was saved");
    if (!UnknownParameter(scene->session, "UnknownToTheScene"))
        return ApiClientFail(4, report, reportSize, "an unknown parameter was read");
    snprintf(code, sizeof code, "WARNED-%d", source);
    scene->warned = NewItem(scene->session, code);
    /* The negative quantity is what raises the warning, yet the save must still answer BR_OK. If
       the system treats such a quantity as an error, the scene stops here with step 5. */
    if (scene->warned == 0 || BRSetFieldValueAsLong(scene->warned, "UOMID", unitId) != BR_OK
        || BRSetFieldValueAsDouble(scene->warned, "NewOnHandQty", -3.0) != BR_OK || BRSaveObject(scene->warned) != BR_OK)
        return ApiClientFail(5, report, reportSize, "the item with a negative on-hand quantity was not saved");
    return 0;
}

/* New errors of the objects, their release and the session's end. */
static void EndScene(const struct Scene* scene)
{
    /* The answers in this function are ignored, as the calls serve only to disturb the kept text.
       New errors come first, while the handles still exist; the releases and the disconnect
       follow. */
    BRSetFieldValueAsInt(scene->parent, "Code", 7);
    BRSaveObject(scene->parent);
    BRSaveObject(scene->item);
    UnknownParameter(scene->session, "UnknownAtTheEnd");
    DeleteAllNotifications();
    BRReleaseHandle(scene->parent);
    BRReleaseHandle(scene->item);
    BRReleaseHandle(scene->warned);
    BRDBDisconnect(scene->session);
}

int HostileTextOutlivesOtherCalls(const struct ApiClientLogin* login, int source, int32_t unitId, char* report,
                                  int reportSize)
{
    char* kept;
    const char* text;
    struct Scene scene = {0, 0, 0, 0};
    int other;
    int failure = OpenScene(login, source, unitId, &scene, report, reportSize);
    if (failure != 0)
        return Finish(scene.session, failure);
    /* Taken before any other source is called, so that all the later calls fall between the taking
       and the comparison. */
    text = theSources[source].take(&scene);
    /* Only rows marked as given must deliver a text. The others may return null or an empty
       string, and a null one is left out of the final comparison. */
    if (theSources[source].given && (text == NULL || text[0] == '\0'))
        return Finish(scene.session, ApiClientFail(6, report, reportSize, "%s gave no text", theSources[source].name));
    kept = CopyOf(text);
    for (other = 0; other < SOURCE_COUNT; ++other) {
        /* Compares the function numbers, not the indexes: for source 8, the library's last error,
           both 8 and 9 are skipped because they share number 9. */
        if (theSources[other].function != theSources[source].function)
            theSources[other].take(&scene);
    }
    /* This already closes the session, so the returns below must not go through Finish. */
    EndScene(&scene);
    if (text != NULL && !Unchanged(text, kept))
        return ApiClientFail(7, report, reportSize, "%s's text changed", theSources[source].name);
    return 0;
}

/* What the hook met; it belongs to the one scenario running. */
static struct {
    /* The hook is handed nothing but the transaction, so whatever else it needs, and what it finds
       out, passes through this static struct. */
    enum HostileHookCall call;
    int session;
    int otherSession;
    int refused;
    int quiet; /* only counts its calls */
    int calls;
    int results[2];
    /* Set when the hook's own calls left an error text that is not empty. */
    int explained;
} theHook;

static void CallingHook(int transaction)
{
    const char* error;
    /* Counted before the quiet test, so that both runs are counted in the same way and can be
       compared. */
    ++theHook.calls;
    if (theHook.quiet)
        return;
    switch (theHook.call) {
    case HOSTILE_HOOK_DISCONNECTS:
        theHook.results[0] = BRDBDisconnect(theHook.session);
        theHook.results[1] = BRDBDisconnect(theHook.otherSession);
        break;
    case HOSTILE_HOOK_ENDS_TRANSACTION:
        /* The second argument chooses the end: 0 rolls back and 1 commits. Both are tried on the
           very transaction whose roll-back is running. */
        theHook.results[0] = BREndTransaction(transaction, 0);
        theHook.results[1] = BREndTransaction(transaction, 1);
        break;
    case HOSTILE_HOOK_SAVES_IN_VAIN:
        theHook.results[0] = BRSaveObject(theHook.refused);
        /* This case makes a single call, so the second place is filled with the value that the
           table of expected answers holds for it. */
        theHook.results[1] = BR_OK;
        break;
    }
    /* A refused save leaves its reason on the object, while the session and transaction calls are
       explained by the library's own text, read with 0. */
    error = theHook.call == HOSTILE_HOOK_SAVES_IN_VAIN ? BRGetLastError(theHook.refused) : BRGetLastError(0);
    theHook.explained = error != NULL && error[0] != '\0';
}

/* The roll-back that calls the hook: of a client transaction, or of the
   scope of a save that the rules refuse. */
static int RollBack(int session)
{
    int transaction;
    /* The save itself causes the roll-back here, so no client transaction is opened. As in the
       rest of the function, 0 means that it went as expected and 1 that it did not. */
    if (theHook.call == HOSTILE_HOOK_SAVES_IN_VAIN)
        return BRSaveObject(theHook.refused) == BR_FAILED ? 0 : 1;
    transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    if (transaction == 0 || BREndTransaction(transaction, 0) != BR_OK)
        return 1;
    /* Ending the same transaction again must find nothing left to do, which shows that the first
       call finished it in spite of the hook. */
    return BREndTransaction(transaction, 0) == BR_NOTHING_DONE ? 0 : 1;
}

int HostileRollbackHook(const struct ApiClientLogin* login, enum HostileHookCall call, char* report, int reportSize)
{
    /* What the hook's own calls must answer; closing another session works. */
    static const int expected[][2] = {{BR_NOTHING_DONE, BR_OK}, {BR_FAILED, BR_FAILED}, {BR_FAILED, BR_OK}};
    int rolledBack;
    int quietCalls;
    int session = Connect(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    /* Clears the counts and answers that an earlier scenario left in the static struct. */
    memset(&theHook, 0, sizeof theHook);
    theHook.call = call;
    theHook.session = session;
    theHook.otherSession = Connect(login);
    /* Prepared before the hook is set, because making this object involves a refused save whose
       roll-back would otherwise be counted. */
    theHook.refused = RefusedParent(session, "HOOKED");
    if (theHook.otherSession == 0 || theHook.refused == 0)
        return Finish(session, ApiClientFail(2, report, reportSize, "no second session or no refused parent"));
    BRSetRollbackHook(CallingHook);
    /* How often the roll-back calls a hook that calls nothing. */
    theHook.quiet = 1;
    /* The quiet run gives the number to measure against, so the scenario need not assume how often
       a roll-back calls its hook. */
    rolledBack = RollBack(session);
    quietCalls = theHook.calls;
    theHook.quiet = 0;
    /* Only the counter starts again. The two roll-back results are added up, so a failure in
       either run is reported at step 4. */
    theHook.calls = 0;
    rolledBack += RollBack(session);
    /* Removed before the checks, so that the early returns leave no hook behind and the refused
       save at step 7 runs without it. */
    BRSetRollbackHook(NULL);
    /* In the disconnecting case the hook has already closed this session, so the answer is not
       checked. */
    BRDBDisconnect(theHook.otherSession);
    /* A count of 0 would mean that the hook was not reached, and the other checks would then prove
       nothing. A higher second count would show that the hook's own calls had set it off again. */
    if (quietCalls == 0 || theHook.calls != quietCalls)
        return Finish(session, ApiClientFail(3, report, reportSize, "the hook ran %d times, not %d", theHook.calls,
                                             quietCalls));
    if (rolledBack != 0)
        return Finish(session, ApiClientFail(4, report, reportSize, "the roll-back did not end as it should"));
    /* The enum value is the row: HOSTILE_HOOK_ENDS_TRANSACTION is 1, so both of its calls have to
       answer BR_FAILED. */
    if (theHook.results[0] != expected[call][0] || theHook.results[1] != expected[call][1])
        return Finish(session, ApiClientFail(5, report, reportSize, "the hook's calls answered %d and %d",
                                             theHook.results[0], theHook.results[1]));
    if (!theHook.explained)
        return Finish(session, ApiClientFail(6, report, reportSize, "the refusal has no text"));
    /* The save must still be refused by the rules, which shows that the session is open and still
       does its work. */
    if (!BRIsSessionValid(session) || BRSaveObject(theHook.refused) != BR_FAILED)
        return Finish(session, ApiClientFail(7, report, reportSize, "the session does not go on"));
    /* Called directly instead of through Finish because here the answer counts; the session must
       still close normally. */
    if (BRDBDisconnect(session) != BR_OK)
        return ApiClientFail(8, report, reportSize, "the session could not be closed");
    return 0;
}
