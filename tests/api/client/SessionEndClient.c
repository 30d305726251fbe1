/*
 * Scenarios about work that reaches past the end of a session. In the first, a disconnect rolls
 * back an open transaction, the roll-back hook makes one library call on the closing session, and
 * the scenario judges afterwards what the hook recorded. The hook gets no context of its own, so
 * the call to make and everything it met pass through one static record, which allows one scenario
 * at a time. The second scenario offers an object of one session to a vector of another, closes
 * the object's session and checks that the owner still saves.
 */
#include "SessionEndClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* The library's text for a session being closed, and the owner's for an
   element of another session. */
static const char* const CLOSING_TEXT = "The session is being closed";
/* Looked for with strstr, so the message may say more around it. */
static const char* const OTHER_SESSION_TEXT = "of another session cannot be an element";

/* The names stand in the order of the enum, which indexes them. A value outside it,
   SESSION_END_CALL_COUNT included, gives the empty string rather than a read past the table. */
const char* SessionEndHookCallName(enum SessionEndHookCall call)
{
    static const char* const names[SESSION_END_CALL_COUNT] = {
        "NewObject", "ObjectById", "FindFirst", "Transaction", "ZQVLock", "EngineLock", "PlainRun"};
    return (int)call >= 0 && (int)call < SESSION_END_CALL_COUNT ? names[call] : "";
}

/* What the hook met; it belongs to the one scenario running. */
static struct {
    enum SessionEndHookCall call;
    int session;
    int32_t storedId;
    /* Counts every run of the hook, though only the first one acts; 0 after the disconnect means
       that the hook was not reached. */
    int calls;
    int validDuring;
    /* The answer of the call made: a handle, a walk, a transaction or a status, depending on call. */
    int result;
    int handle; /* what a find gave with its walk */
    int named;  /* what UseAPIDBSession answered */
    /* Holds a copy of the error text, so that it can be judged after the disconnect. */
    char text[BR_ERROR_TEXT_SIZE];
} theHook;

/* The answer by which the hook's call fails. */
static int FailureAnswer(enum SessionEndHookCall call)
{
    switch (call) {
    case SESSION_END_ZQV_LOCK:
        return BR_FAILED;
    case SESSION_END_ENGINE_LOCK:
        return -1;
    /* The remaining calls answer with a handle, a walk, a transaction or the purge's result, and 0
       stands for failure in each. */
    default:
        return 0;
    }
}

/* A purge on the session that UseAPIDBSession names; its text goes to the
   hook's text. */
static int PlainRun(void)
{
    int processed = 0;
    int toProcess = 0;
    /* The purge takes no session argument, so the session has to be named first. The answer is
       kept for check 8. */
    theHook.named = UseAPIDBSession("session-end", theHook.session);
    return DeleteCOHeaders(0, 1, theHook.text, &processed, &toProcess);
}

static void MakingHook(int transaction)
{
    const char* error;
    (void)transaction;
    /* Later roll-backs are only counted, so the record stays that of the first one. */
    if (theHook.calls++ > 0)
        return;
    /* Asked before the call under test, so that the answer cannot be a result of that call. */
    theHook.validDuring = BRIsSessionValid(theHook.session);
    switch (theHook.call) {
    case SESSION_END_NEW_OBJECT:
        theHook.result = BRGetNewObjectHandle(theHook.session, "Process");
        break;
    case SESSION_END_OBJECT_BY_ID:
        theHook.result = BRGetObjectHandleFromId(theHook.session, "TestParent", theHook.storedId);
        break;
    case SESSION_END_FIND_FIRST:
        theHook.result = BRFindFirstObject(theHook.session, "TestParent", "", &theHook.handle);
        break;
    case SESSION_END_ZQV_LOCK:
        theHook.result = BRZQVLock(theHook.session);
        break;
    case SESSION_END_ENGINE_LOCK:
        theHook.result = BRCheckForEngineLock(theHook.session);
        break;
    case SESSION_END_PLAIN_RUN:
        theHook.result = PlainRun();
        /* Leaves before the copy below, which would overwrite the text that DeleteCOHeaders wrote
           straight into the record. */
        return;
    /* Reached for SESSION_END_TRANSACTION, the one call without a case of its own. */
    default:
        theHook.result = BRBeginTransaction(theHook.session, BR_TRANSACTION_CLIENT);
        break;
    }
    error = BRGetLastError(0);
    snprintf(theHook.text, sizeof theHook.text, "%s", error != NULL ? error : "");
}

/* A handle of the closed session used as the host would: a plain duplicate,
   then its name. */
static int ReleasedHandle(int handle)
{
    int32_t copyId = 0;
    /* A handle of 0 passes at once, as nothing was made that could outlive the session. Any other
       one must fail to duplicate and have no name. */
    return handle == 0 || (DatabaseDuplicate(handle, "SESSION-END-COPY", &copyId) == 0 && BRGetObjectName(handle) == NULL);
}

/* Whatever the hook's call gave answers as released. */
static int AnswersReleased(void)
{
    /* Only meaningful after the disconnect, since it uses what the hook was given as if the
       session were still there. */
    int next = 0;
    switch (theHook.call) {
    case SESSION_END_FIND_FIRST:
        /* A find gives two things, an object handle and a walk, and both must be dead: here the
           walk is in result and the object in handle. */
        return ReleasedHandle(theHook.handle)
               && (theHook.result == 0 || BRFindNextObject(theHook.result, &next) == BR_NOTHING_DONE);
    case SESSION_END_TRANSACTION:
        return theHook.result == 0 || BREndTransaction(theHook.result, 1) == BR_NOTHING_DONE;
    case SESSION_END_NEW_OBJECT:
    case SESSION_END_OBJECT_BY_ID:
        return ReleasedHandle(theHook.result);
    default:
        /* The call makes nothing that could outlive the session. */
        return 1;
    }
}

/* A stored TestParent of the session, its handle released: its ID, 0 when
   it was not saved. */
static int32_t StoredParent(int session, const char* code)
{
    int32_t id = 0;
    const int parent = BRGetNewObjectHandle(session, "TestParent");
    if (parent == 0 || BRSetFieldValueAsString(parent, "Code", code) != BR_OK || BRSaveObject(parent) != BR_OK)
        return 0;
    /* The ID is read while the handle is still held; after the release it could no longer be asked
       for. */
    id = ApiClientIdOf(parent);
    BRReleaseHandle(parent);
    return id;
}

int SessionEndHookCallRefused(const struct ApiClientLogin* login, enum SessionEndHookCall call, char* report,
                              int reportSize)
{
    char code[40];
    int disconnected;
    int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    /* Clears what an earlier scenario left. Without it an old count in calls would keep the hook
       from acting. */
    memset(&theHook, 0, sizeof theHook);
    theHook.call = call;
    theHook.session = session;
    snprintf(code, sizeof code, "SESSION-END-%s", SessionEndHookCallName(call));
    theHook.storedId = StoredParent(session, code);
    /* The transaction is left open on purpose: it is what the disconnect rolls back, and so what
       brings the hook into play. */
    if (theHook.storedId == 0 || BRBeginTransaction(session, BR_TRANSACTION_CLIENT) == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no stored parent or no transaction"));
    /* The hook is set for the disconnect alone and taken out straight after it, so that the checks
       below and later scenarios do not run it. */
    BRSetRollbackHook(MakingHook);
    disconnected = BRDBDisconnect(session);
    BRSetRollbackHook(NULL);
    if (disconnected != BR_OK || BRIsSessionValid(session))
        return ApiClientFail(3, report, reportSize, "the disconnect answered %d", disconnected);
    if (theHook.calls == 0)
        return ApiClientFail(4, report, reportSize, "the disconnect's roll-back called no hook");
    /* A refused SESSION_END_NEW_OBJECT left result 0, which passes here as released and equals
       FailureAnswer in check 7. A call that was granted but whose handle died with the session
       passes here too, and is caught by check 7. */
    if (!AnswersReleased())
        return ApiClientFail(5, report, reportSize, "what the hook got outlived its session");
    if (theHook.validDuring)
        return ApiClientFail(6, report, reportSize, "the session answered as valid while it closed");
    if (theHook.result != FailureAnswer(call) || strstr(theHook.text, CLOSING_TEXT) == NULL)
        return ApiClientFail(7, report, reportSize, "the hook's call answered %d with \"%s\"", theHook.result,
                             theHook.text);
    /* A session that is not null is named, even while it closes. */
    if (call == SESSION_END_PLAIN_RUN && theHook.named != 1)
        return ApiClientFail(8, report, reportSize, "UseAPIDBSession answered %d", theHook.named);
    return 0;
}

/* The parent saved after the element's refusal and its session's end, read
   back in a session of its own without children. */
static int SavedWithoutChildren(const struct ApiClientLogin* login, int parent, char* report, int reportSize)
{
    /* Starts at -1, a value no count has, so a report with -1 tells that the count was not read. */
    int count = -1;
    int reader;
    int stored;
    const int32_t id = BRSaveObject(parent) == BR_OK ? ApiClientIdOf(parent) : 0;
    if (id == 0)
        return ApiClientFail(5, report, reportSize, "the parent was not saved");
    reader = ApiClientOpenSession(login);
    stored = reader != 0 ? BRGetObjectHandleFromId(reader, "TestParent", id) : 0;
    /* The parent must be found and its count read as exactly 0. The reader's session knows nothing
       of the refused add, so the count speaks for what was stored. */
    if (stored == 0 || BRGetElementCountOfVector(stored, "Children", &count) != BR_OK || count != 0)
        return ApiClientFinish(reader, ApiClientFail(6, report, reportSize, "the stored parent has %d children",
                                                     count));
    return ApiClientFinish(reader, 0);
}

int SessionEndOtherSessionElement(const struct ApiClientLogin* login, char* report, int reportSize)
{
    int parent;
    int child;
    int added;
    int failure;
    const int session = ApiClientOpenSession(login);
    const int other = session != 0 ? ApiClientOpenSession(login) : 0;
    /* One test covers both sessions, because the second is opened only when the first was. */
    if (other == 0)
        return ApiClientFinish(session, ApiClientFail(1, report, reportSize, "connect failed"));
    parent = BRGetNewObjectHandle(session, "TestParent");
    child = BRGetNewObjectHandle(other, "TestChild");
    if (BRSetFieldValueAsString(parent, "Code", "SESSION-END-OWNER") != BR_OK
        || BRSetFieldValueAsString(child, "Code", "SESSION-END-CHILD") != BR_OK) {
        /* ApiClientFinish takes one session, so the child's is disconnected by hand on each way
           out until it is closed for good below. */
        BRDBDisconnect(other);
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no parent or child"));
    }
    added = BRAddElementToVector(parent, "Children", child);
    if (added != BR_FAILED || strstr(BRGetLastError(parent), OTHER_SESSION_TEXT) == NULL) {
        BRDBDisconnect(other);
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "the add answered %d: %s", added,
                                                      BRGetLastError(parent)));
    }
    /* The child's session goes before the parent is saved, so the save would meet a dead element
       if the refused add had left one in the vector. */
    if (BRDBDisconnect(other) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the child's session did not close"));
    failure = SavedWithoutChildren(login, parent, report, reportSize);
    return ApiClientFinish(session, failure);
}
