/*
 * Drives one object through count + 1 saves on a single session and records the quantity read back
 * after each. The session is opened first, with or without a client transaction; then a loop sets
 * the fields, saves and reads back, in one variant swapping the handle after the first save. A
 * failure ends the session at once and returns its step number. The object's ID is fetched after
 * the last save and before the commit.
 */
#include "GivenAgainClient.h"

#include "ClientSupport.h"
#include "orvane.h"

/* Saves the object and reads its quantity back: 0, else the failing step. */
static int SavedAndRead(int handle, const char* quantityField, double* quantity, int step, char* report,
                        int reportSize)
{
    /* Takes two step numbers: called with step 6, a failed save reports 6 and a failed read 7, so
       the caller's next step is 8. */
    if (BRSaveObject(handle) != BR_OK)
        return ApiClientFail(step, report, reportSize, "save failed: %s", BRGetLastError(handle));
    if (BRGetFieldValueAsDouble(handle, quantityField, quantity) != BR_OK)
        return ApiClientFail(step + 1, report, reportSize, "%s not read", quantityField);
    return 0;
}

/* The handle released and the object read again by its ID on a new one; 0
   when it is not found. */
static int ReadAgain(int session, const char* type, int handle)
{
    int32_t id = 0;
    /* The ID must be taken before the release, because afterwards it is the only way back to the
       object. */
    if (BRGetObjectID(handle, &id) != BR_OK)
        return 0;
    BRReleaseHandle(handle);
    return BRGetObjectHandleFromId(session, type, id);
}

/* A session of the login, with a client transaction open in it unless the
   way runs each save alone; 0 with the failing step in *failure. */
static int OpenSession(const struct ApiClientLogin* login, int way, int* transaction, int* failure, char* report,
                       int reportSize)
{
    int session = 0;
    if (way != GIVEN_AGAIN_ALONE) {
        *transaction = ApiClientBeginTransaction(login, &session, failure, report, reportSize);
        /* Without a transaction the session counts as not opened, so the caller needs to test only
           the session. */
        return *transaction != 0 ? session : 0;
    }
    session = ApiClientOpenSession(login);
    if (session == 0)
        *failure = ApiClientFail(1, report, reportSize, "connect failed");
    return session;
}

int GivenAgainClientSave(const struct ApiClientLogin* login, const char* type, const char* first,
                         const char* const* again, int count, int way, const char* quantityField, double* quantities,
                         int32_t* id, char* report, int reportSize)
{
    char failed[300];
    int transaction = 0;
    int failure = 0;
    int handle;
    int i;
    const int session = OpenSession(login, way, &transaction, &failure, report, reportSize);
    if (session == 0)
        return failure;
    handle = BRGetNewObjectHandle(session, type);
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "no new %s", type));
    /* With count 2, i = 0 sets first, and i = 1 and 2 set again[0] and again[1]; quantities
       therefore needs three places. */
    for (i = 0; i <= count; ++i) {
        /* Runs at most once, between the first and second save, and not at all when count is 0. */
        if (i == 1 && way == GIVEN_AGAIN_READ_BY_ID && (handle = ReadAgain(session, type, handle)) == 0)
            return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "%s not read again", type));
        if (ApiClientSetFields(handle, i == 0 ? first : again[i - 1], failed, (int)sizeof failed) != 0)
            return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "save %d, not set: %s", i, failed));
        failure = SavedAndRead(handle, quantityField, &quantities[i], 6, report, reportSize);
        if (failure != 0)
            return ApiClientFinish(session, failure);
    }
    if (BRGetObjectID(handle, id) != BR_OK || *id <= 0)
        return ApiClientFinish(session, ApiClientFail(8, report, reportSize, "no ID after the saves"));
    /* The transaction is still 0 when each save runs alone, and then there is nothing to commit. */
    if (transaction != 0)
        return ApiClientCommitAndFinish(session, transaction, 9, report, reportSize);
    return ApiClientFinish(session, 0);
}
