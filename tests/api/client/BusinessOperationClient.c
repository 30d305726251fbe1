/*
 * Calls library operations and hands their answers to the caller without judging them: a return of
 * 0 means the steps around the call worked, not that the operation succeeded.
 * BusinessOperationOnHandle prepares an object, lets Run choose the operation and gathers the
 * answer and error texts in the outcome. Most of the others start from PlainSession, because
 * functions such as ConfirmMORcm take no session argument and need one named through
 * UseAPIDBSession beforehand. BusinessOperationWithoutSession names session 0 instead. Error texts
 * are copied out before ApiClientFinish is called.
 */
#include "BusinessOperationClient.h"

#include "ClientSupport.h"
#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* A null text is stored as "(null)", so the caller can tell it from an empty one; text too long
   for the target is cut and still terminated. */
static void CopyText(char* target, int targetSize, const char* text)
{
    snprintf(target, (size_t)targetSize, "%s", text != NULL ? text : "(null)");
}

/* A session that the plain functions work on; 0 with the failure reported. */
static int PlainSession(const struct ApiClientLogin* login, char* report, int reportSize, int* failure)
{
    const int session = ApiClientOpenSession(login);
    if (session == 0) {
        *failure = ApiClientFail(1, report, reportSize, "connect failed");
        return 0;
    }
    /* On refusal the session is already finished here, so callers that get 0 return the failure as
       it stands and must not finish it again. */
    if (UseAPIDBSession(login->user, session) != 1) {
        *failure = ApiClientFinish(session, ApiClientFail(2, report, reportSize, "UseAPIDBSession refused"));
        return 0;
    }
    return session;
}

/* The count goes in as the capacity of the handle array and is read back as the library leaves it.
   Each handle is swapped for its object's ID and released at once, so the outcome holds no
   handles. */
static int32_t Members(int handle, const struct BusinessOperationCall* call, int* count,
                       struct BusinessOperationOutcome* outcome)
{
    int handles[BUSINESS_OPERATION_MAX_MEMBERS];
    int index;
    *count = call->capacity;
    ProcessGetPotentialIndivisMembers(handle, call->argument, count, handles);
    for (index = 0; index < *count && index < BUSINESS_OPERATION_MAX_MEMBERS; ++index) {
        outcome->members[index] = ApiClientIdOf(handles[index]);
        BRReleaseHandle(handles[index]);
    }
    return *count;
}

/* The count starts at -1, so a call that never writes it shows up in the answer. With
   BUSINESS_OPERATION_NULL_COUNT, countP is NULL, the local count cannot be changed, and
   BUSINESS_OPERATION_MEMBER_COUNT returns -1. A kind without a case gives -2. */
static int32_t Run(int handle, const struct BusinessOperationCall* call, struct BusinessOperationOutcome* outcome)
{
    int count = -1;
    int* countP = call->handling == BUSINESS_OPERATION_NULL_COUNT ? NULL : &count;
    switch (call->kind) {
    case BUSINESS_OPERATION_ADD_MO_STEP:
        return AddMOStepToMO(handle, call->argument);
    case BUSINESS_OPERATION_CONFIRM_RCM:
        return ConfirmRcm(handle, call->argument);
    case BUSINESS_OPERATION_EVAL_MO:
        return ProcessGetEvalMO(handle);
    case BUSINESS_OPERATION_ACTIVE_OPERATION:
        return BRGetActiveOperationID(handle);
    case BUSINESS_OPERATION_MEMBERS:
        if (countP == NULL) {
            ProcessGetPotentialIndivisMembers(handle, call->argument, NULL, NULL);
            return -1;
        }
        return Members(handle, call, countP, outcome);
    case BUSINESS_OPERATION_MEMBER_COUNT:
        ProcessGetPotentialIndivisMembersCount(handle, call->argument, countP);
        return count;
    case BUSINESS_OPERATION_INDIVIS_VALID:
        return BRIndivisValid(handle);
    }
    return -2;
}

int BusinessOperationOnHandle(const struct ApiClientLogin* login, const struct BusinessOperationCall* call,
                              struct BusinessOperationOutcome* outcome, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int handle;
    memset(outcome, 0, sizeof *outcome);
    /* The capacity later tells the library how much room the fixed array in Members has, so it
       must not exceed BUSINESS_OPERATION_MAX_MEMBERS. No session is open yet, hence no
       ApiClientFinish. */
    if (call->capacity < 0 || call->capacity > BUSINESS_OPERATION_MAX_MEMBERS)
        return ApiClientFail(1, report, reportSize, "capacity %d out of the client's range", call->capacity);
    handle = ApiClientObjectToSave(login, call->type, call->id, call->fields, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (UseAPIDBSession(login->user, session) != 1)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "UseAPIDBSession refused"));
    if (call->saved && BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "not saved: %s", BRGetLastError(handle)));
    /* The number is kept and still passed to Run, which shows how the operation answers a released
       handle. */
    if (call->handling == BUSINESS_OPERATION_RELEASED)
        BRReleaseHandle(handle);
    /* Comes after the optional save, so the operation meets an object whose first block was
       removed since that save. */
    if (call->handling == BUSINESS_OPERATION_FIRST_BLOCK_REMOVED
        && BRDeleteVectorElement(handle, "OperationBlockList", 0) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(4, report, reportSize, "block not removed: %s", BRGetLastError(handle)));
    /* The result is dropped: earlier error text is read off here so that the read after Run
       concerns Run itself. */
    BRGetLastError(0);
    outcome->answer = Run(handle, call, outcome);
    /* Read before GetErrMsg and the second save, either of which could affect the library's text. */
    CopyText(outcome->libraryError, (int)sizeof outcome->libraryError, BRGetLastError(0));
    CopyText(outcome->error, (int)sizeof outcome->error,
             call->handling == BUSINESS_OPERATION_RELEASED ? "" : GetErrMsg(handle));
    /* Only an added step that answered 0 is saved again; in all other cases -1 marks that no save
       was tried. */
    outcome->resaved = call->kind == BUSINESS_OPERATION_ADD_MO_STEP && outcome->answer == 0 ? BRSaveObject(handle) : -1;
    return ApiClientFinish(session, 0);
}

/* Progress is preset to -1 and keeps that value when withProgress is 0, since the library then
   gets NULL instead of the pointer. */
int BusinessOperationConfirmMOs(const struct ApiClientLogin* login, const int32_t* ids, int count, int withProgress,
                                int* answer, int* progress, char* error, int errorSize, char* report,
                                int reportSize)
{
    int failure = 0;
    const int session = PlainSession(login, report, reportSize, &failure);
    if (session == 0)
        return failure;
    *progress = -1;
    BRGetLastError(0);
    *answer = ConfirmMORcm(ids, count, withProgress ? progress : NULL);
    CopyText(error, errorSize, BRGetLastError(0));
    return ApiClientFinish(session, 0);
}

int BusinessOperationDestroyBlock(const struct ApiClientLogin* login, int32_t id, int* answers, char* error,
                                  int errorSize, char* report, int reportSize)
{
    int failure = 0;
    const int session = PlainSession(login, report, reportSize, &failure);
    int block;
    if (session == 0)
        return failure;
    /* ID 0 asks for a new, unsaved block; any other ID loads an existing one. */
    block = id != 0 ? BRGetObjectHandleFromId(session, "OperationBlock", id)
                    : BRGetNewObjectHandle(session, "OperationBlock");
    if (block == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no block %d", (int)id));
    /* The same handle is destroyed twice on purpose: answers[0] is the first result, answers[1]
       that of repeating it on a handle already used. The error text is read after the second call. */
    answers[0] = BRDestroyObject(block);
    answers[1] = BRDestroyObject(block);
    CopyText(error, errorSize, BRGetLastError(0));
    return ApiClientFinish(session, 0);
}

/* The library's answer travels through the pointer; the return value only reports whether the
   session could be opened and named. */
int BusinessOperationBackup(const struct ApiClientLogin* login, int* answer, char* report, int reportSize)
{
    int failure = 0;
    const int session = PlainSession(login, report, reportSize, &failure);
    if (session == 0)
        return failure;
    *answer = BackupLastScheduleMOStep();
    return ApiClientFinish(session, 0);
}

/* Both levels are passed on unchecked, so a caller can also try levels the library should refuse. */
int BusinessOperationTreeLevel(const struct ApiClientLogin* login, int oldLevel, int newLevel, int* answer,
                               char* report, int reportSize)
{
    int failure = 0;
    const int session = PlainSession(login, report, reportSize, &failure);
    if (session == 0)
        return failure;
    *answer = ChangeResourceTreeLevel(oldLevel, newLevel);
    return ApiClientFinish(session, 0);
}

/* One entry for two operations: a nonzero post stores a duration, zero deletes it, and then the
   duration argument is ignored. */
int BusinessOperationSetupDuration(const struct ApiClientLogin* login, int post, int32_t fromId, int32_t toId,
                                   int32_t resourceId, int32_t duration, int withBuffer, int* answer, char* error,
                                   int errorSize, char* report, int reportSize)
{
    char buffer[BR_ERROR_TEXT_SIZE];
    char* bufferP = withBuffer ? buffer : NULL;
    int failure = 0;
    const int session = PlainSession(login, report, reportSize, &failure);
    if (session == 0)
        return failure;
    /* The preset text makes a call that writes nothing to the buffer visible, as "untouched" comes
       back. Without a buffer the library gets NULL and the error is taken from BRGetLastError
       instead. */
    CopyText(buffer, (int)sizeof buffer, "untouched");
    *answer = post ? PostSetupDurationForSetup(fromId, toId, resourceId, duration, bufferP)
                   : DeleteSetupDurationForSetup(fromId, toId, resourceId, bufferP);
    CopyText(error, errorSize, withBuffer ? buffer : BRGetLastError(0));
    return ApiClientFinish(session, 0);
}

int BusinessOperationWithoutSession(const struct ApiClientLogin* login, enum BusinessOperationOnNamedSession call,
                                    int* answer, char* error, int errorSize, char* report, int reportSize)
{
    char failed[300];
    const int session = ApiClientOpenSession(login);
    const int step = session != 0 ? BRGetNewObjectHandle(session, "MOStep") : 0;
    /* The step is made in a real open session, so its handle is good and only the named session is
       lacking. */
    if (step == 0
        || ApiClientSetFields(step, "MOID=879001|MOStepStatus=0|OperationID=879001|StepNumber=15|ToProcessQty=5",
                              failed, (int)sizeof failed)
               != 0)
        return ApiClientFinish(session, ApiClientFail(1, report, reportSize, "no step"));
    /* Here 0 is the expected answer, the reverse of PlainSession, which requires 1. */
    if (UseAPIDBSession(login->user, 0) != 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "session 0 was named"));
    BRGetLastError(0);
    switch (call) {
    case BUSINESS_OPERATION_NAMED_ADD_STEP:
        *answer = AddMOStepToMO(step, 879002);
        break;
    case BUSINESS_OPERATION_NAMED_TREE_LEVEL:
        *answer = ChangeResourceTreeLevel(2, 1);
        break;
    /* Any value other than the two above lands here, so a new enum value needs its own case. */
    default:
        *answer = IsValidUOMOfItem(879001, 879001);
        break;
    }
    CopyText(error, errorSize, BRGetLastError(0));
    return ApiClientFinish(session, 0);
}
