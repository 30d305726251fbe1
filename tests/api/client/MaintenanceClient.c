/*
 * Runs the maintenance functions, which take no session argument, on whatever UseAPIDBSession has
 * named beforehand, and stores their answers in the caller's run structures. Both entry points
 * open sessions, name one, begin a client transaction if asked, call RunJob and commit.
 * MaintenanceClientRunJob also sets the process-wide context and notification queue first, reads
 * their state after the run and then puts them back, while MaintenanceClientRunNamed varies the
 * named session and leaves both alone.
 */
#include "MaintenanceClient.h"
#include "ClientSupport.h"

#include <string.h>

/* The counters go in by address, so the caller's starting values reach the job and its final ones
   stay in run. Any job number other than the first three runs the compression. */
static int RunJob(struct MaintenanceClientRun* run)
{
    switch (run->job) {
    case MAINTENANCE_CO_HEADERS:
        return DeleteCOHeaders(run->from, run->to, run->error, &run->processed, &run->toProcess);
    case MAINTENANCE_PO_HEADERS:
        return DeletePOHeaders(run->from, run->to, run->error, &run->processed, &run->toProcess);
    case MAINTENANCE_MOS:
        return DeleteMOs(run->from, run->to, run->error, &run->processed, &run->toProcess);
    default:
        return CompressTransactions(run->from, run->to, run->error, &run->processed, &run->toProcess);
    }
}

/* The 32nd of January: the import tool's strict reading refuses it. */
static int RefusesDateThatDoesNotExist(int session)
{
    /* The answer is 1 only when an object was made and its date was refused; without an object it
       is 0, as for an accepted date. */
    const int handle = BRGetNewObjectHandle(session, "COHeader");
    return handle != 0 && BRSetFieldValueAsDate(handle, "RequestedDate", "32/01/1991 08:00:00") != BR_OK;
}

/* Takes notifications until a call answers something other than 1: with three queued, the fourth
   call ends the loop and the count is 3. */
static int CountQueued(void)
{
    int32_t id = 0;
    const char* table = NULL;
    int action = 0;
    int count = 0;
    while (GetNotification(&id, &table, &action) == 1)
        ++count;
    return count;
}

int MaintenanceClientRunJob(const struct ApiClientLogin* login, struct MaintenanceClientRun* run, char* report,
                            int reportSize)
{
    /* Read before anything is changed, as this is the state put back at the end. */
    const int queueFound = IsNotificationSystemActive();
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    if (UseAPIDBSession("maintenance", session) != 1)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "the plain functions' session"));
    /* The queue call is expected to answer with the very state it was asked for. */
    if (BRSetContext(run->contextBefore) != BR_OK
        || ActivateNotificationSystem(run->notificationsBefore) != run->notificationsBefore)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "context or queue not set"));
    int transaction = 0;
    /* Emptied after the queue is set up and just before the run, so that older notifications are
       not counted as the run's. */
    DeleteAllNotifications();
    memset(run->error, 0, sizeof run->error);
    /* Without the request the call is not made and transaction stays 0, which also skips the
       commit below. */
    if (run->inClientTransaction && (transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT)) == 0)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "no client transaction"));
    run->result = RunJob(run) ? 1 : 0;
    /* Committed before the readings, so they show the state after the transaction has ended. */
    if (transaction != 0 && BREndTransaction(transaction, 1) != 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "not committed: %s", BRGetLastError(0)));
    run->notificationsAfter = IsNotificationSystemActive();
    run->queued = CountQueued();
    /* Has to come before the context is put back, since the context decides how strictly dates are
       read. */
    run->strictDatesAfter = RefusesDateThatDoesNotExist(session);
    BRSetContext(BR_CONTEXT_DEFAULT);
    ActivateNotificationSystem(queueFound);
    return ApiClientFinish(session, 0);
}

/* The session that the naming leaves named; 0 when the naming failed. */
static int NameSession(enum MaintenanceClientNaming naming, int first, const struct ApiClientLogin* login)
{
    int third;
    switch (naming) {
    case MAINTENANCE_FIRST_NAMED:
        return UseAPIDBSession("maintenance", first);
    /* CloseConnection takes no session, so the naming has to come first. */
    case MAINTENANCE_FIRST_CLOSED:
        if (UseAPIDBSession("maintenance", first) != 1)
            return 0;
        CloseConnection();
        return 1;
    /* Here 0 is the expected answer, and the comparison turns it into success. */
    case MAINTENANCE_ZERO_NAMED:
        return UseAPIDBSession("maintenance", 0) == 0;
    /* The third session is named while connected and disconnected afterwards, so the name outlasts
       its connection when the runs start. */
    default:
        third = ApiClientOpenSession(login);
        return third != 0 && UseAPIDBSession("maintenance", third) == 1 && BRDBDisconnect(third) == BR_OK;
    }
}

int MaintenanceClientRunNamed(const struct ApiClientLogin* login, enum MaintenanceClientNaming naming,
                              struct MaintenanceClientRun* runs, int count, char* report, int reportSize)
{
    int transaction = 0;
    int i;
    const int first = ApiClientOpenSession(login);
    const int second = ApiClientOpenSession(login);
    if (first == 0 || second == 0) {
        BRDBDisconnect(second);
        return ApiClientFinish(first, ApiClientFail(1, report, reportSize, "connect failed"));
    }
    if (!NameSession(naming, first, login)) {
        BRDBDisconnect(second);
        return ApiClientFinish(first, ApiClientFail(2, report, reportSize, "the session was not named as asked"));
    }
    /* The first entry is read whatever count says, so runs must hold at least one. The transaction
       is begun on the first session, whichever one was named. */
    if (runs[0].inClientTransaction && (transaction = BRBeginTransaction(first, BR_TRANSACTION_CLIENT)) == 0) {
        BRDBDisconnect(second);
        return ApiClientFinish(first, ApiClientFail(3, report, reportSize, "no client transaction"));
    }
    /* A run that answers 0 does not stop the loop; each entry keeps its own result. The error text
       is cleared so that an old one is not taken for this run's. */
    for (i = 0; i < count; ++i) {
        memset(runs[i].error, 0, sizeof runs[i].error);
        runs[i].result = RunJob(&runs[i]);
    }
    /* The commit below needs only the first session, so the second can go before it. */
    BRDBDisconnect(second);
    if (transaction != 0 && BREndTransaction(transaction, 1) != BR_OK)
        return ApiClientFinish(first, ApiClientFail(4, report, reportSize, "not committed: %s", BRGetLastError(0)));
    return ApiClientFinish(first, 0);
}
