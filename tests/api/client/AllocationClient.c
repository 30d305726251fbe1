/*
 * Each client call runs in a session of its own: it logs in, makes or opens one allocation,
 * performs one operation on it and returns 0 on success or the number of the step that failed,
 * with the reason in the report. The kind supplies the object type and the name of its type field,
 * so the same code serves allocations that differ only in these. New allocations get their fields
 * through one shared helper, while stored ones are opened by id through the client support
 * functions. No handle or session is passed from one call to the next.
 */
#include "AllocationClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>

/* A new session and a new allocation in it with the peg's fields; 0 with the
   failure reported (and the session ended) when either cannot be made. */
static int NewAllocation(const struct ApiClientLogin* login, const struct AllocationClientKind* kind,
                         const struct AllocationClientPeg* peg, int* session, char* report, int reportSize,
                         int* failure)
{
    int handle;
    *session = ApiClientOpenSession(login);
    /* With no session there is nothing to end, so this is the one failure here that does not go
       through ApiClientFinish. */
    if (*session == 0) {
        *failure = ApiClientFail(1, report, reportSize, "connect failed");
        return 0;
    }
    handle = BRGetNewObjectHandle(*session, kind->type);
    if (handle == 0) {
        *failure = ApiClientFinish(*session, ApiClientFail(2, report, reportSize, "no new %s", kind->type));
        return 0;
    }
    /* The chain stops at the first set that fails, so the error read from the handle belongs to
       that field. Its text is put into the report before ApiClientFinish runs, as C evaluates the
       inner call first. */
    if (BRSetFieldValueAsLong(handle, "ProductionID", peg->production) != BR_OK
        || BRSetFieldValueAsLong(handle, "ConsumptionID", peg->consumption) != BR_OK
        || BRSetFieldValueAsInt(handle, kind->typeField, peg->allocType) != BR_OK
        || BRSetFieldValueAsDouble(handle, "Qty", peg->qty) != BR_OK) {
        *failure = ApiClientFinish(*session, ApiClientFail(3, report, reportSize, "a set failed: %s",
                                                           BRGetLastError(handle)));
        return 0;
    }
    return handle;
}

int AllocationClientCreate(const struct ApiClientLogin* login, const struct AllocationClientKind* kind,
                           const struct AllocationClientPeg* peg, int32_t* id, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = NewAllocation(login, kind, peg, &session, report, reportSize, &failure);
    /* A handle of 0 means that the session is already ended, so the failure is returned as it is,
       without a second finish. */
    if (handle == 0)
        return failure;
    /* Step 4 follows the steps 1 to 3 that NewAllocation reports, so a result tells where the call
       stopped. */
    return ApiClientSaveNew(session, handle, 4, id, report, reportSize);
}

/* Success is inverted here: 0 means that the save was refused with the expected message. A save
   that goes through is failure 4, and a refusal for another reason is failure 5, so a wrong rule
   cannot pass for the right one. */
int AllocationClientRefused(const struct ApiClientLogin* login, const struct AllocationClientKind* kind,
                            const struct AllocationClientPeg* peg, int messageNumber, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const char* error;
    const int handle = NewAllocation(login, kind, peg, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRSaveObject(handle) == BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "the %s was saved", kind->type));
    error = BRGetLastError(handle);
    if (!ApiClientNamesMessage(error, messageNumber))
        return ApiClientFinish(
            session, ApiClientFail(5, report, reportSize, "the refusal \"%s\" is not %d", error, messageNumber));
    return ApiClientFinish(session, 0);
}

int AllocationClientRead(const struct ApiClientLogin* login, const struct AllocationClientKind* kind, int32_t id,
                         char* text, int textSize, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int32_t production = 0;
    int32_t consumption = 0;
    int allocType = -1;
    double qty = -1.0;
    const int handle = ApiClientOpenStored(login, kind->type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* The text is written only when all four reads succeed, so the starting values above never
       reach the caller. */
    if (BRGetFieldValueAsLong(handle, "ProductionID", &production) != BR_OK
        || BRGetFieldValueAsLong(handle, "ConsumptionID", &consumption) != BR_OK
        || BRGetFieldValueAsInt(handle, kind->typeField, &allocType) != BR_OK
        || BRGetFieldValueAsDouble(handle, "Qty", &qty) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    /* Production 5, consumption 7, type 1 and quantity 2.5 on a dated allocation, if
       ApiClientIsDated answers 1, give "5|7|1|2.5|1" and a newline. %g keeps six significant
       digits, so a quantity of 1234567 reads 1.23457e+06. */
    snprintf(text, (size_t)textSize, "%d|%d|%d|%g|%d\n", (int)production, (int)consumption, allocType, qty,
             ApiClientIsDated(handle));
    return ApiClientFinish(session, 0);
}

/* Only the quantity is set before the save; the peg's ids and type stay as they were read. */
int AllocationClientChange(const struct ApiClientLogin* login, const struct AllocationClientKind* kind, int32_t id,
                           double qty, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, kind->type, id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRSetFieldValueAsDouble(handle, "Qty", qty) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "the quantity was not set"));
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int AllocationClientDestroy(const struct ApiClientLogin* login, const struct AllocationClientKind* kind, int32_t id,
                            char* report, int reportSize)
{
    return ApiClientDestroyStored(login, kind->type, id, report, reportSize);
}
