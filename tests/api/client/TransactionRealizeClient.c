/*
 * Books a receipt against a purchase-order line, reads a stored transaction back as text, and
 * saves one again with a new reference. Each call opens a session of its own and works through one
 * object handle, so the transaction's ID is what links one call to the next. Once a session is
 * open, every exit hands it to ApiClientFinish or, for the new receipt, to ApiClientSaveNew.
 * Failure numbers count the steps within one function.
 */
#include "TransactionRealizeClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>

/* Read prints this value back as the first part of its text, so a receipt starts with "2|". */
#define TRN_RECEIPT 2

int TransactionRealizeClientReceive(const struct ApiClientLogin* login, const struct TransactionRealizeReceipt* receipt,
                                    int32_t* id, char* report, int reportSize)
{
    int handle;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "Transaction");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new Transaction"));
    /* The chain stops at the first refused set, so the error text read below belongs to that set.
       A remainingQty of 0.0 is sent as a value; a negative one such as -1.0 leaves the field
       untouched. */
    if (BRSetFieldValueAsInt(handle, "TransactionType", TRN_RECEIPT) != BR_OK
        || BRSetFieldValueAsLong(handle, "ItemID", receipt->item) != BR_OK
        || BRSetFieldValueAsLong(handle, "UOMID", receipt->unit) != BR_OK
        || BRSetFieldValueAsLong(handle, "POLineItemID", receipt->poLine) != BR_OK
        || BRSetFieldValueAsDouble(handle, "Qty", receipt->qty) != BR_OK
        || BRSetFieldValueAsDate(handle, "TransactionDate", receipt->date) != BR_OK
        || (receipt->remainingQty >= 0.0
            && BRSetFieldValueAsDouble(handle, "RemainingQty", receipt->remainingQty) != BR_OK))
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    return ApiClientSaveNew(session, handle, 4, id, report, reportSize);
}

int TransactionRealizeClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize,
                                 char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int type = -1;
    double qty = 0.0;
    int32_t poLine = 0;
    const int handle = ApiClientOpenStored(login, "Transaction", id, &session, report, reportSize, &failure);
    /* The open has already filled the report and put its number in failure, so that number is
       passed on as it is. */
    if (handle == 0)
        return failure;
    if (BRGetFieldValueAsInt(handle, "TransactionType", &type) != BR_OK
        || BRGetFieldValueAsDouble(handle, "Qty", &qty) != BR_OK
        || BRGetFieldValueAsLong(handle, "POLineItemID", &poLine) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a read failed: %s", BRGetLastError(handle)));
    snprintf(text, (size_t)textSize, "%d|%.3f|%d", type, qty, (int)poLine);
    return ApiClientFinish(session, 0);
}

int TransactionRealizeClientSaveAgain(const struct ApiClientLogin* login, int32_t id, const char* reference,
                                      char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientOpenStored(login, "Transaction", id, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRSetFieldValueAsString(handle, "Reference", reference) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", BRGetLastError(handle)));
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "save refused: %s", BRGetLastError(handle)));
    return ApiClientFinish(session, 0);
}
