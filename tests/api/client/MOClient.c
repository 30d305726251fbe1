/*
 * Creates, changes and reads MOs through the shared ApiClient helpers, giving each stage its own
 * failure number. Once a session is open here, each way out passes it to a helper together with
 * the outcome. The read and the plain change leave the whole session to one helper call.
 */
#include "MOClient.h"
#include "ClientSupport.h"

#include "orvane.h"

int MOClientRead(const struct ApiClientLogin* login, const char* type, int32_t id, char* text, int textSize,
                 char* report, int reportSize)
{
    const struct ApiClientReading reading = {2, 1, 1};
    return ApiClientReadStored(login, type, id, &reading, text, textSize, report, reportSize);
}

int MOClientCreate(const struct ApiClientLogin* login, const char* fields, int32_t* id, char* report, int reportSize)
{
    char failed[400] = "";
    int handle;
    const int session = ApiClientOpenSession(login);
    /* With no session there is nothing to finish, so this exit returns directly. */
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "MO");
    if (handle == 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no new MO"));
    if (ApiClientSetFields(handle, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a set failed: %s", failed));
    /* The 4 carries on the numbering after the connect, the new handle and the sets. */
    return ApiClientSaveNew(session, handle, 4, id, report, reportSize);
}

int MOClientCreateThenChangeProcess(const struct ApiClientLogin* login, const char* fields, int32_t process,
                                    const char* processFields, int32_t* id, char* report, int reportSize)
{
    char failed[400] = "";
    int session = 0;
    int failure = 0;
    int mo;
    int routing;
    const int transaction = ApiClientBeginTransaction(login, &session, &failure, report, reportSize);
    /* The helper has already put its number in failure, so the checks below start at 3. */
    if (transaction == 0)
        return failure;
    mo = BRGetNewObjectHandle(session, "MO");
    /* When no handle came back, the sets are skipped and failed is still empty, so the report ends
       after "no MO: ". */
    if (mo == 0 || ApiClientSetFields(mo, fields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "no MO: %s", failed));
    /* The ID is stored before the commit, so *id can be filled although a later step fails; use it
       only when the function returns 0. */
    if (BRSaveObject(mo) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "MO not saved: %s", BRGetLastError(mo)));
    *id = ApiClientIdOf(mo);
    routing = BRGetObjectHandleFromId(session, "Process", process);
    if (routing == 0 || ApiClientSetFields(routing, processFields, failed, (int)sizeof failed) != 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "no process: %s", failed));
    if (BRSaveObject(routing) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(6, report, reportSize, "process not saved: %s",
                                                      BRGetLastError(routing)));
    /* Reached only when both saves passed; the earlier exits never ask for the commit. */
    return ApiClientCommitAndFinish(session, transaction, 7, report, reportSize);
}

int MOClientChange(const struct ApiClientLogin* login, int32_t id, const char* fields, char* report, int reportSize)
{
    return ApiClientSaveStored(login, "MO", id, fields, 0, report, reportSize);
}
