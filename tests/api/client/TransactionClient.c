/*
 * Saves, reads, changes and deletes transactions, and also checks that a save or a deletion is
 * refused with the expected message. NewTransaction fills the object for both
 * TransactionClientCreate and TransactionClientRefused, which differ in the outcome they expect
 * from the save. The functions for a stored transaction open it by ID and return the opener's
 * failure number when they get no handle. The checks of a function are numbered in the order they
 * run, so the result shows how far it came.
 */
#include "TransactionClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>

/* Returns 1 only when a set was tried and failed. An ID of 0 means no link: the field is left
   alone and the result is 0, so the calls can be chained with ||. */
static int SetLink(int handle, const char* field, int32_t id)
{
    return id != 0 && BRSetFieldValueAsLong(handle, field, id) != BR_OK;
}

/* A new transaction with the fields; 0 when no session or handle was made. */
static int NewTransaction(int session, const struct TransactionClientFields* fields)
{
    const int handle = BRGetNewObjectHandle(session, "Transaction");
    /* A field that is not accepted also ends in 0, and the handle is then not passed on. ItemID
       and UOMID are written even when they are 0, unlike the four links at the end, which SetLink
       skips. */
    if (handle == 0 || BRSetFieldValueAsInt(handle, "TransactionType", fields->type) != BR_OK
        || BRSetFieldValueAsLong(handle, "ItemID", fields->item) != BR_OK
        || BRSetFieldValueAsLong(handle, "UOMID", fields->uom) != BR_OK
        || BRSetFieldValueAsDouble(handle, "Qty", fields->qty) != BR_OK
        || BRSetFieldValueAsDate(handle, "TransactionDate", fields->date) != BR_OK
        || BRSetFieldValueAsString(handle, "Reference", fields->reference) != BR_OK
        || BRSetFieldValueAsInt(handle, "PctRequired", fields->pctRequired) != BR_OK
        || BRSetFieldValueAsInt(handle, "ConsumptionType", fields->consumptionType) != BR_OK
        || SetLink(handle, "MOID", fields->mo) || SetLink(handle, "MOStepID", fields->moStep)
        || SetLink(handle, "POLineItemID", fields->poLine) || SetLink(handle, "COLineItemID", fields->coLine))
        return 0;
    return handle;
}

int TransactionClientCreate(const struct ApiClientLogin* login, const struct TransactionClientFields* fields,
                            int32_t* id, char* report, int reportSize)
{
    int handle;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = NewTransaction(session, fields);
    /* NewTransaction gives back no handle on failure, so the error is asked for with 0 in place of
       one. */
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new Transaction of type %d: %s",
                                                      fields->type, BRGetLastError(0)));
    return ApiClientSaveNew(session, handle, 3, id, report, reportSize);
}

int TransactionClientRefused(const struct ApiClientLogin* login, const struct TransactionClientFields* fields,
                             int messageNumber, char* report, int reportSize)
{
    int handle;
    const char* error;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = NewTransaction(session, fields);
    /* A field refused while the object is being filled is check 2 and not the expected refusal;
       that has to come from the save. */
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new Transaction"));
    /* Only BR_FAILED counts as a refusal, so any other result of the save ends as check 3. */
    if (BRSaveObject(handle) != BR_FAILED)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "type %d was saved", fields->type));
    error = BRGetLastError(handle);
    /* The refusal must carry the expected number; a save that failed for another reason is check
       4. The arguments are evaluated first, so the error text is in the report before
       ApiClientFinish gets the session. */
    if (!ApiClientNamesMessage(error, messageNumber))
        return ApiClientFinish(
            session, ApiClientFail(4, report, reportSize, "the refusal \"%s\" is not %d", error, messageNumber));
    return ApiClientFinish(session, 0);
}

int TransactionClientChange(const struct ApiClientLogin* login, int32_t id, double qty, const char* reference,
                            char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, "Transaction", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* Only these two fields are set. If Qty is not accepted, Reference is not tried and nothing is
       saved. */
    if (BRSetFieldValueAsDouble(handle, "Qty", qty) != BR_OK
        || BRSetFieldValueAsString(handle, "Reference", reference) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session,
                               ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}

int TransactionClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                          int reportSize)
{
    int session = 0;
    int failure = 0;
    int type = -1;
    double qty = 0.0;
    int32_t item = 0;
    char reference[260];
    const int handle = ApiClientOpenStored(login, "Transaction", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRGetFieldValueAsInt(handle, "TransactionType", &type) != BR_OK
        || BRGetFieldValueAsDouble(handle, "Qty", &qty) != BR_OK
        || BRGetFieldValueAsString(handle, "Reference", reference, (int)sizeof reference) != BR_OK
        || BRGetFieldValueAsLong(handle, "ItemID", &item) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a field was not read"));
    /* %g keeps six significant digits, so 12.5 prints as "12.5" but 1234567 as "1.23457e+06";
       expected texts have to allow for that. Type 3, quantity 12.5, reference R1 and item 40 on a
       dated transaction give "3|12.5|R1|40|1". */
    snprintf(text, (size_t)textSize, "%d|%g|%s|%d|%d\n", type, qty, reference, (int)item, ApiClientIsDated(handle));
    return ApiClientFinish(session, 0);
}

int TransactionClientDestroy(const struct ApiClientLogin* login, int32_t id, int refusal, char* report,
                             int reportSize)
{
    int session = 0;
    int failure = 0;
    int handle;
    const char* error;
    /* A refusal of 0 means the deletion should pass, and the shared helper does all of it. Any
       other value is the message number the deletion must fail with. */
    if (refusal == 0)
        return ApiClientDestroyStored(login, "Transaction", id, report, reportSize);
    handle = ApiClientOpenStored(login, "Transaction", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRDestroyObject(handle) == BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "transaction %d was deleted", (int)id));
    /* The error is read from the handle while its session is still open. */
    error = BRGetLastError(handle);
    if (!ApiClientNamesMessage(error, refusal))
        return ApiClientFinish(session,
                               ApiClientFail(4, report, reportSize, "the refusal \"%s\" is not %d", error, refusal));
    /* The right message alone is not enough: the transaction must also still be there. The first
       session is finished before the transaction is opened again, so the second look does not use
       the old handle. */
    ApiClientFinish(session, 0);
    session = 0;
    handle = ApiClientOpenStored(login, "Transaction", id, &session, report, reportSize, &failure);
    /* Whatever number the opener left in failure, a transaction that cannot be opened again is
       reported as check 5. Without a handle there is no finish call, as after the first opening. */
    return handle == 0 ? ApiClientFail(5, report, reportSize, "transaction %d is gone", (int)id)
                       : ApiClientFinish(session, 0);
}
