/*
 * Plays scenarios of saves, warnings, walks and transactions against the library and compares both
 * the result codes and the texts it gives afterwards. Each scenario connects for itself, and once
 * connected it returns through Disconnect, which ends the sessions and hands the step number on.
 * Small helpers do the repeated work: Describe changes and saves a class, DescribeInTransaction
 * wraps that in a transaction, and SaveNewClass makes and saves a new one. The order of calls
 * matters throughout, since an error text or warning is checked right after the call that should
 * cause it.
 */
#include "SaveReportClient.h"

#include "ClientSupport.h"
#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* Gives the session number, or 0 when the login failed; Disconnect skips a 0. */
static int Connect(const struct ApiClientLogin* login)
{
    return BRDBConnectEx(login->user, login->password, login->dataSource, login->database);
}

/* Ends both sessions and passes the step's result on. */
static int Disconnect(int first, int second, int result)
{
    /* Scenarios with one session pass 0 as the second. The result is an argument and so already
       worked out, which means that error texts read for the report were fetched while the sessions
       were still open. */
    if (second != 0)
        BRDBDisconnect(second);
    if (first != 0)
        BRDBDisconnect(first);
    return result;
}

int SaveReportLostUpdate(const struct ApiClientLogin* login, const char* type, int32_t id, const char* field,
                         const char* firstValue, const char* secondValue, char* report, int reportSize)
{
    const int first = Connect(login);
    const int second = Connect(login);
    int firstObject;
    int secondObject;
    int result;
    /* Both logins are tried before the check, so one may have worked; Disconnect then ends just
       that one. */
    if (first == 0 || second == 0)
        return Disconnect(first, second, ApiClientFail(1, report, reportSize, "connect failed"));
    /* Both sessions must load the object before either saves. If the second loaded after the first
       save, it would hold the new state and there would be no lost update to refuse. */
    firstObject = BRGetObjectHandleFromId(first, type, id);
    secondObject = BRGetObjectHandleFromId(second, type, id);
    if (firstObject == 0 || secondObject == 0)
        return Disconnect(first, second, ApiClientFail(2, report, reportSize, "%s %d not loaded", type, (int)id));
    if (BRSetFieldValueAsString(firstObject, field, firstValue) != BR_OK || BRSaveObject(firstObject) != BR_OK)
        return Disconnect(first, second, ApiClientFail(3, report, reportSize, "first save failed: %s",
                                                       BRGetLastError(firstObject)));
    if (BRSetFieldValueAsString(secondObject, field, secondValue) != BR_OK)
        return Disconnect(first, second, ApiClientFail(4, report, reportSize, "second change refused: %s",
                                                       BRGetLastError(secondObject)));
    /* Only BR_FAILED together with message 100061 passes. A save that succeeds, gives another code
       or is refused for a different reason ends as step 5, with code and text in the report. */
    result = BRSaveObject(secondObject);
    if (result != BR_FAILED || !ApiClientNamesMessage(BRGetLastError(secondObject), 100061))
        return Disconnect(first, second, ApiClientFail(5, report, reportSize, "second save gave %d: %s", result,
                                                       BRGetLastError(secondObject)));
    return Disconnect(first, second, 0);
}

/* The class's description set and the class saved: whether that worked. */
static int Describe(int itemClass, const char* description)
{
    return BRSetFieldValueAsString(itemClass, "Description", description) == BR_OK
        && BRSaveObject(itemClass) == BR_OK;
}

/* One client transaction around the change; whether both went through. */
static int DescribeInTransaction(int session, int itemClass, const char* description)
{
    /* Without a transaction the change is not tried and saved stays 0. The same flag then tells
       BREndTransaction what to do: 1 commits, 0 rolls back. The answer is true only when both the
       change and the commit worked. */
    const int transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    const int saved = transaction != 0 && Describe(itemClass, description);
    return BREndTransaction(transaction, saved) == BR_OK && saved;
}

int SaveReportSavesTwice(const struct ApiClientLogin* login, const char* code, char* report, int reportSize)
{
    const int session = Connect(login);
    int itemClass;
    int transaction;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    itemClass = BRGetNewObjectHandle(session, "ItemClass");
    /* The first Describe stores the new class and the second changes it through the same handle
       before anything is committed, so the second save has to build on a row that only this
       transaction has written. */
    if (itemClass == 0 || BRSetFieldValueAsString(itemClass, "Code", code) != BR_OK || !Describe(itemClass, "new")
        || !Describe(itemClass, "changed in the same transaction")) {
        BREndTransaction(transaction, 0);
        return Disconnect(session, 0, ApiClientFail(2, report, reportSize, "saves in one transaction: %s",
                                                    BRGetLastError(itemClass)));
    }
    if (BREndTransaction(transaction, 1) != BR_OK)
        return Disconnect(session, 0, ApiClientFail(3, report, reportSize, "commit failed"));
    /* The handle from the first transaction is used again after its commit. A third round follows
       because the second save starts from an object stored by an earlier transaction, and the
       third from one already changed in such a way. */
    if (!DescribeInTransaction(session, itemClass, "changed in a second transaction"))
        return Disconnect(session, 0, ApiClientFail(4, report, reportSize, "save in a second transaction: %s",
                                                    BRGetLastError(itemClass)));
    if (!DescribeInTransaction(session, itemClass, "changed in a third transaction"))
        return Disconnect(session, 0, ApiClientFail(5, report, reportSize, "save in a third transaction: %s",
                                                    BRGetLastError(itemClass)));
    return Disconnect(session, 0, 0);
}

/* Whether the handle's warnings are exactly one that names the message. */
static int WarnsOnce(int handle, int messageNumber)
{
    /* The size is tested first, so warning 0 is asked for only when there is exactly one. */
    return BRGetWarningSize(handle) == 1 && ApiClientNamesMessage(BRGetWarning(handle, 0), messageNumber);
}

/* The steps of SaveReportWarning while negative quantities warn. */
static int Warn(int session, int32_t itemId, char* report, int reportSize)
{
    /* The second object is made before the save that warns, so that the warning can be looked up
       through a handle that had no part in it. */
    const int item = BRGetObjectHandleFromId(session, "Item", itemId);
    const int other = BRGetNewObjectHandle(session, "ItemClass");
    if (item == 0 || other == 0)
        return ApiClientFail(3, report, reportSize, "no item %d", (int)itemId);
    if (BRSetFieldValueAsDouble(item, "NewOnHandQty", -3.0) != BR_OK || BRSaveObject(item) != BR_OK)
        return ApiClientFail(4, report, reportSize, "save failed: %s", BRGetLastError(item));
    /* Both handles must show the same single warning. The report asks for the warning's text only
       when the count is above 0. */
    if (!WarnsOnce(item, 211037) || !WarnsOnce(other, 211037))
        return ApiClientFail(5, report, reportSize, "%d warnings, the first \"%s\"", BRGetWarningSize(item),
                             BRGetWarningSize(item) > 0 ? BRGetWarning(item, 0) : "");
    /* Saves the other object but counts through the item, which is not saved again: its earlier
       warning must be gone because a later save took place. */
    if (BRSetFieldValueAsString(other, "Code", "SR-UNWARNED") != BR_OK || BRSaveObject(other) != BR_OK
        || BRGetWarningSize(item) != 0)
        return ApiClientFail(6, report, reportSize, "a save without warning left %d", BRGetWarningSize(item));
    return 0;
}

int SaveReportWarning(const struct ApiClientLogin* login, int32_t itemId, char* report, int reportSize)
{
    const int session = Connect(login);
    int result;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    /* When this is refused the scenario ends before Warn, and there is no setting to undo. */
    if (BRSetParameter(session, BR_PARAM_SYSTEM, "MOD_NegativeQty", "1") != BR_OK)
        return Disconnect(session, 0, ApiClientFail(2, report, reportSize, "negative quantities do not warn"));
    result = Warn(session, itemId, report, reportSize);
    /* The parameter is set back even when Warn failed, because the call stands to the left of the
       &&. Its own failure is reported as step 7 only if nothing failed before, so that a result of
       4, say, is not overwritten. */
    if (BRSetParameter(session, BR_PARAM_SYSTEM, "MOD_NegativeQty", "0") != BR_OK && result == 0)
        result = ApiClientFail(7, report, reportSize, "the parameter was not set back");
    return Disconnect(session, 0, result);
}

int SaveReportFailedWalk(const struct ApiClientLogin* login, const char* type, const char* condition,
                         const char* expected, void (*between)(void), char* report, int reportSize)
{
    const int session = Connect(login);
    int handle = -1;
    int iterator;
    const char* text;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    /* Runs with the session already open, so whatever it changes meets a live connection and not a
       fresh login. */
    if (between != NULL)
        between();
    BRGetLastError(0);
    iterator = BRFindFirstObject(session, type, condition, &handle);
    /* Fetched directly after the walk, before closing the iterator or disconnecting could put
       another text in its place. */
    text = BRGetLastError(0);
    /* An iterator other than 0 means that the condition ran and found something; it is closed
       before its session ends. */
    if (iterator != 0) {
        BRCloseIterator(iterator);
        return Disconnect(session, 0, ApiClientFail(2, report, reportSize, "the walk found an object"));
    }
    /* The expected text may stand anywhere in the message. An empty one would match every message,
       so the caller has to give a telling part. */
    if (strstr(text, expected) == NULL)
        return Disconnect(session, 0, ApiClientFail(3, report, reportSize, "the error text is \"%s\"", text));
    return Disconnect(session, 0, 0);
}

/* A new item class with the code, saved: the save's result. */
static int SaveNewClass(int session, const char* code)
{
    const int itemClass = BRGetNewObjectHandle(session, "ItemClass");
    /* BR_NOTHING_DONE marks a class that never got as far as a save, so callers that wait for
       BR_FAILED do not take it for a refused save. */
    if (itemClass == 0 || BRSetFieldValueAsString(itemClass, "Code", code) != BR_OK)
        return BR_NOTHING_DONE;
    return BRSaveObject(itemClass);
}

int SaveReportSaveAfterFailure(const struct ApiClientLogin* login, const char* taken, const char* code,
                               char* report, int reportSize)
{
    const int session = Connect(login);
    int transaction;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    transaction = BRBeginTransaction(session, 0);
    /* The refusal has to come from the save itself, so the result is compared with BR_FAILED and
       not merely with "not BR_OK". */
    if (SaveNewClass(session, taken) != BR_FAILED) {
        BREndTransaction(transaction, 0);
        return Disconnect(session, 0, ApiClientFail(2, report, reportSize, "a taken code was saved"));
    }
    /* Runs in the same transaction as the refused save, which must not have spoilt it for later
       ones. */
    if (SaveNewClass(session, code) != BR_OK) {
        BREndTransaction(transaction, 0);
        return Disconnect(session, 0, ApiClientFail(3, report, reportSize, "the save after the failed one failed"));
    }
    /* The commit, too, must succeed although one save inside the transaction was refused. */
    if (BREndTransaction(transaction, 1) != BR_OK)
        return Disconnect(session, 0, ApiClientFail(4, report, reportSize, "commit failed"));
    return Disconnect(session, 0, 0);
}

int SaveReportRollback(const struct ApiClientLogin* login, const char* code, char* report, int reportSize)
{
    const int session = Connect(login);
    int transaction;
    int result;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    if (SaveNewClass(session, code) != BR_OK) {
        BREndTransaction(transaction, 0);
        return Disconnect(session, 0, ApiClientFail(2, report, reportSize, "save failed"));
    }
    BRGetLastError(0);
    /* The 0 asks for the roll-back. BR_OK is expected as for a commit, and an empty text besides,
       since a roll-back that the client wanted is no error. */
    result = BREndTransaction(transaction, 0);
    if (result != BR_OK || BRGetLastError(0)[0] != '\0')
        return Disconnect(session, 0, ApiClientFail(3, report, reportSize, "the roll-back gave %d", result));
    return Disconnect(session, 0, 0);
}

int SaveReportWrongElement(const struct ApiClientLogin* login, int32_t itemId, const char* code, char* report,
                           int reportSize)
{
    const int session = Connect(login);
    int item;
    int itemClass;
    int result;
    const char* text;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    item = BRGetObjectHandleFromId(session, "Item", itemId);
    itemClass = BRGetNewObjectHandle(session, "ItemClass");
    /* The class gets its code before it is offered, so it is a complete object and only its type
       is wrong for the list. */
    if (item == 0 || itemClass == 0 || BRSetFieldValueAsString(itemClass, "Code", code) != BR_OK)
        return Disconnect(session, 0, ApiClientFail(2, report, reportSize, "no item %d or class", (int)itemId));
    result = BRAddElementToVector(item, "UOMList", itemClass);
    text = BRGetLastError(item);
    /* The text is asked of the item, the owner of the list, not of the refused element. Its
       pointer is tested before its first character, and the report prints "(null)" in its place
       because passing a null pointer for %s is undefined. */
    if (result != BR_FAILED || text == NULL || text[0] == '\0')
        return Disconnect(session, 0, ApiClientFail(3, report, reportSize, "the element gave %d: \"%s\"", result,
                                                    text != NULL ? text : "(null)"));
    /* Sets a field first so that the save has a change to write; it shows that the refused element
       left the item fit to be stored. */
    if (BRSetFieldValueAsString(item, "Description", "after a refused element") != BR_OK || BRSaveObject(item) != BR_OK)
        return Disconnect(session, 0, ApiClientFail(4, report, reportSize, "item not saved: %s",
                                                    BRGetLastError(item)));
    return Disconnect(session, 0, 0);
}
