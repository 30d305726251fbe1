/*
 * Checks what the library finds, refuses and names while a client transaction is still open. The
 * usual path is Begin, which connects and opens the transaction, then steps that stop at the first
 * failure, then Finish, which commits on 0, rolls back on any other result and disconnects. A
 * refusal that was expected counts as success, so the work saved before it is committed.
 * CommitNaming and the second session of OpenTransactionClientTwoSessions end their transactions
 * themselves, because they need the commit's own answer.
 */
#include "OpenTransactionClient.h"

#include "ClientSupport.h"
#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* The session and its open client transaction. */
struct OpenWork {
    int session;
    int transaction;
};

/* After a nonzero return neither a transaction nor a session is left open, so callers return at
   once and must not call Finish. */
static int Begin(const struct ApiClientLogin* login, struct OpenWork* work, char* report, int reportSize)
{
    /* The database kind is the caller's choice (BRSetDBMSType). */
    work->session = BRDBConnectEx(login->user, login->password, login->dataSource, login->database);
    if (work->session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    work->transaction = BRBeginTransaction(work->session, BR_TRANSACTION_CLIENT);
    if (work->transaction == 0) {
        /* The caller will not finish work that never began, so the session just connected is
           closed here. */
        BRDBDisconnect(work->session);
        return ApiClientFail(1, report, reportSize, "no transaction");
    }
    return 0;
}

/* Commits when every step went well, else rolls back; the step's result, or
   99 for a failed commit. */
static int Finish(const struct OpenWork* work, int result, char* report, int reportSize)
{
    /* The comparison is the commit flag: a result of 0 gives 1 and commits, a result of 4 gives 0
       and rolls back. */
    const int ended = BREndTransaction(work->transaction, result == 0);
    /* Only a failed commit changes the result. The answer to a rollback is passed over, so the
       number and report of the step that failed first are kept. */
    if (result == 0 && ended != BR_OK)
        result = ApiClientFail(99, report, reportSize, "commit failed");
    BRDBDisconnect(work->session);
    return result;
}

/* A new item class with the code and description, saved: its handle, or 0. */
static int SaveClass(int session, const char* code, const char* description)
{
    /* The chain stops at the first call that fails, with the save last. A failure returns 0
       instead of the handle, so callers cannot ask for the object's error. */
    const int handle = BRGetNewObjectHandle(session, "ItemClass");
    if (handle == 0 || BRSetFieldValueAsString(handle, "Code", code) != BR_OK
        || BRSetFieldValueAsString(handle, "Description", description) != BR_OK || BRSaveObject(handle) != BR_OK)
        return 0;
    return handle;
}

/* Saves two classes of the same code in one transaction. The first is not committed yet when the
   second is saved, and that second save must be refused with message 100020. */
int OpenTransactionClientDuplicateCode(const struct ApiClientLogin* login, const char* code, char* report,
                                       int reportSize)
{
    struct OpenWork work;
    int second;
    int result = Begin(login, &work, report, reportSize);
    if (result != 0)
        return result;
    if (SaveClass(work.session, code, "First") == 0)
        return Finish(&work, ApiClientFail(2, report, reportSize, "first class not saved"), report, reportSize);
    /* Built step by step instead of by SaveClass, since the save's exact answer and the error of
       this handle are needed below. */
    second = BRGetNewObjectHandle(work.session, "ItemClass");
    if (second == 0 || BRSetFieldValueAsString(second, "Code", code) != BR_OK
        || BRSetFieldValueAsString(second, "Description", "Second") != BR_OK)
        return Finish(&work, ApiClientFail(3, report, reportSize, "second class not made"), report, reportSize);
    /* Both are required: the answer BR_FAILED and the expected message. A save refused for another
       reason is a failure of step 4. */
    result = BRSaveObject(second);
    if (result != BR_FAILED || !ApiClientNamesMessage(BRGetLastError(second), 100020))
        return Finish(&work,
                      ApiClientFail(4, report, reportSize, "second save gave %d: %s", result, BRGetLastError(second)),
                      report, reportSize);
    /* A literal 0, because result holds the answer of the refused save and would be taken for a
       failing step. The commit keeps the first class. */
    return Finish(&work, 0, report, reportSize);
}

/* A new item with the code and the main unit given by its code. */
static int NewItem(int session, const char* itemCode, const char* unitCode)
{
    /* The main unit is set through the path UOMID.CODE, so the caller needs no unit ID. The item
       is returned unsaved, which lets the caller set more fields before the save. */
    const int item = BRGetNewObjectHandle(session, "Item");
    if (item == 0 || BRSetFieldValueAsString(item, "Code", itemCode) != BR_OK
        || BRSetFieldValueAsString(item, "Description", "Made in the open transaction") != BR_OK
        || BRSetFieldValueAsString(item, "UOMID.CODE", unitCode) != BR_OK)
        return 0;
    return item;
}

/* Saves a class and, before any commit, lets a new item refer to it by its code. The reference is
   then checked three ways: by the ID it gives, by the description read through it and by the save
   of the item. */
int OpenTransactionClientReferenceByCode(const struct ApiClientLogin* login, const char* classCode,
                                         const char* description, const char* itemCode, const char* unitCode,
                                         char* report, int reportSize)
{
    char lowerCode[64];
    char read[300] = "";
    struct OpenWork work;
    int32_t classOfItem = 0;
    int item;
    int itemClass;
    size_t index;
    int result = Begin(login, &work, report, reportSize);
    if (result != 0)
        return result;
    itemClass = SaveClass(work.session, classCode, description);
    if (itemClass == 0)
        return Finish(&work, ApiClientFail(2, report, reportSize, "class not saved"), report, reportSize);
    item = NewItem(work.session, itemCode, unitCode);
    if (item == 0)
        return Finish(&work, ApiClientFail(3, report, reportSize, "item not made: %s", BRGetLastError(item)), report,
                      reportSize);
    /* Lowers the letters A to Z by adding 32 and copies the rest: "Ab1" becomes "ab1", as 65 + 32
       is 97. The bound leaves room for the terminator, so a code longer than 63 characters is cut
       there. */
    for (index = 0; index + 1 < sizeof lowerCode && classCode[index] != '\0'; ++index)
        lowerCode[index] = (char)(classCode[index] >= 'A' && classCode[index] <= 'Z' ? classCode[index] + 32
                                                                                     : classCode[index]);
    lowerCode[index] = '\0';
    /* Set in lower case, so a class code with capitals must be found whatever its case, and found
       although its row is not committed. */
    if (BRSetFieldValueAsString(item, "ItemClassID.CODE", lowerCode) != BR_OK)
        return Finish(&work, ApiClientFail(4, report, reportSize, "class not found by code: %s", BRGetLastError(item)),
                      report, reportSize);
    /* The ID must be that of the class saved above, not merely nonzero. classOfItem starts at 0,
       so the report has a defined number when the read fails. */
    if (BRGetFieldValueAsLong(item, "ItemClassID", &classOfItem) != BR_OK || classOfItem != ApiClientIdOf(itemClass))
        return Finish(&work, ApiClientFail(5, report, reportSize, "the item names class %d", (int)classOfItem), report,
                      reportSize);
    /* Reads through the reference into the class. The buffer takes 299 characters and the
       terminator, and the comparison is exact, so the caller's description has to fit. */
    if (BRGetFieldValueAsString(item, "ItemClassID.Description", read, (int)sizeof read) != BR_OK
        || strcmp(read, description) != 0)
        return Finish(&work, ApiClientFail(6, report, reportSize, "the class's description read as \"%s\"", read),
                      report, reportSize);
    if (BRSaveObject(item) != BR_OK)
        return Finish(&work, ApiClientFail(7, report, reportSize, "item not saved: %s", BRGetLastError(item)), report,
                      reportSize);
    return Finish(&work, 0, report, reportSize);
}

/* The only item known to refer to the unit is saved in this same transaction, and the delete of
   the unit must still be refused with message 202004. */
int OpenTransactionClientDeleteOfReferencedUnit(const struct ApiClientLogin* login, const char* itemCode,
                                                const char* unitCode, char* report, int reportSize)
{
    struct OpenWork work;
    int item;
    int unit;
    int result = Begin(login, &work, report, reportSize);
    if (result != 0)
        return result;
    item = NewItem(work.session, itemCode, unitCode);
    /* The save is needed before the delete is tried: until then the item refers to the unit in
       memory only. */
    if (item == 0 || BRSaveObject(item) != BR_OK)
        return Finish(&work, ApiClientFail(2, report, reportSize, "item not saved: %s", BRGetLastError(item)), report,
                      reportSize);
    unit = BRGetObjectHandleFromCode(work.session, "UOM", unitCode);
    if (unit == 0)
        return Finish(&work, ApiClientFail(3, report, reportSize, "unit %s not found", unitCode), report, reportSize);
    result = BRDestroyObject(unit);
    /* The error is asked for with 0 here, where the refused save of a class asks with its handle. */
    if (result != BR_FAILED || !ApiClientNamesMessage(BRGetLastError(0), 202004))
        return Finish(&work,
                      ApiClientFail(4, report, reportSize, "delete of the unit gave %d: %s", result, BRGetLastError(0)),
                      report, reportSize);
    /* The refused delete left its answer in result, so 0 is passed explicitly; the new item is
       committed. */
    return Finish(&work, 0, report, reportSize);
}

/* The counterpart of the refused delete: once the item is deleted, the delete of its unit must
   pass, although neither is committed yet. Both must be stored beforehand. */
int OpenTransactionClientDeleteAfterItsReference(const struct ApiClientLogin* login, const char* itemCode,
                                                 const char* unitCode, char* report, int reportSize)
{
    struct OpenWork work;
    int item;
    int unit;
    int result = Begin(login, &work, report, reportSize);
    if (result != 0)
        return result;
    /* The item goes first. With the unit first, the item would still refer to it. */
    item = BRGetObjectHandleFromCode(work.session, "Item", itemCode);
    if (item == 0 || BRDestroyObject(item) != BR_OK)
        return Finish(&work, ApiClientFail(2, report, reportSize, "item not deleted: %s", BRGetLastError(0)), report,
                      reportSize);
    unit = BRGetObjectHandleFromCode(work.session, "UOM", unitCode);
    if (unit == 0 || BRDestroyObject(unit) != BR_OK)
        return Finish(&work, ApiClientFail(3, report, reportSize, "unit not deleted: %s", BRGetLastError(0)), report,
                      reportSize);
    return Finish(&work, 0, report, reportSize);
}

/* How many further units of the item a walk finds, and whether one is of the unit. */
static int WalkItemUnits(int session, int32_t itemId, int32_t unitId, int* seenUnit)
{
    char condition[64];
    int count = 0;
    int element = 0;
    int walk;
    *seenUnit = 0;
    snprintf(condition, sizeof condition, "ITEMID = %d", (int)itemId);
    walk = BRFindFirstObject(session, "ItemUOM", condition, &element);
    /* Ends when there is no iterator or no element. BRFindFirstObject has already given the first
       element, so each pass reads before it moves on. */
    while (walk != 0 && element != 0) {
        /* Set anew in each pass, so that a failed read does not count the previous element's unit
           again. */
        int32_t uomId = 0;
        BRGetFieldValueAsLong(element, "UOMID", &uomId);
        *seenUnit = *seenUnit || uomId == unitId;
        ++count;
        /* Released only after its unit has been read, then set to 0 so that the old handle is not
           used again. */
        BRReleaseHandle(element);
        element = 0;
        if (BRFindNextObject(walk, &element) != BR_OK)
            break;
    }
    /* Both ways out of the loop come here, so an iterator that was opened is closed once. */
    if (walk != 0)
        BRCloseIterator(walk);
    return count;
}

/* Removes one further unit from the item and walks the rest in the same transaction. The item has
   to start with exactly two, the removed and the kept one, as the walks expect 2 - 1 = 1. */
int OpenTransactionClientSetBasedDelete(const struct ApiClientLogin* login, int32_t itemId, int32_t removedUnit,
                                        int32_t keptUnit, char* report, int reportSize)
{
    char removed[16];
    struct OpenWork work;
    int item;
    int seenRemoved = 0;
    int seenKept = 0;
    int count;
    int result = Begin(login, &work, report, reportSize);
    if (result != 0)
        return result;
    item = BRGetObjectHandleFromId(work.session, "Item", itemId);
    /* The element to remove is picked by the text of its UOMID. An int takes at most 11 characters
       and the terminator, so 16 bytes are enough. */
    snprintf(removed, sizeof removed, "%d", (int)removedUnit);
    /* The removal is made on the item and the item is then saved; the walks come after the save,
       as they search ItemUOM and do not ask the item. */
    if (item == 0 || BRDeleteVectorElementEx(item, "UOMList", "UOMID", removed) != BR_OK || BRSaveObject(item) != BR_OK)
        return Finish(&work, ApiClientFail(2, report, reportSize, "further unit not removed: %s", BRGetLastError(item)),
                      report, reportSize);
    count = WalkItemUnits(work.session, itemId, removedUnit, &seenRemoved);
    /* The count and the flag tell the cases apart: 2 with the flag set means the removal was not
       seen, 0 means that too much went. */
    if (count != 1 || seenRemoved)
        return Finish(&work, ApiClientFail(3, report, reportSize, "the walk found %d units%s", count,
                                           seenRemoved ? ", the removed one among them" : ""),
                      report, reportSize);
    /* A second walk, since each looks for a single unit. One element found, and that one the kept
       unit, leaves no room for another. */
    if (WalkItemUnits(work.session, itemId, keptUnit, &seenKept) != 1 || !seenKept)
        return Finish(&work, ApiClientFail(4, report, reportSize, "the kept unit was not found"), report, reportSize);
    return Finish(&work, 0, report, reportSize);
}

/* The handle that a look-up by the code gives must be the one expected (0: none). */
static int FoundAs(int session, const char* code, int expected)
{
    /* Compares handle numbers, so a look-up passes only when it gives the handle the caller
       already holds. With 0 expected it passes only when nothing is found. The release comes first
       because the comparison needs just the number. */
    const int found = BRGetObjectHandleFromCode(session, "ItemClass", code);
    if (found != 0)
        BRReleaseHandle(found);
    return found == expected;
}

/* Renames a class and asks for it by both codes twice, once before the save and once after it,
   within one transaction. */
int OpenTransactionClientRename(const struct ApiClientLogin* login, const char* oldCode, const char* newCode,
                                char* report, int reportSize)
{
    struct OpenWork work;
    int itemClass;
    int result = Begin(login, &work, report, reportSize);
    if (result != 0)
        return result;
    itemClass = BRGetObjectHandleFromCode(work.session, "ItemClass", oldCode);
    if (itemClass == 0 || BRSetFieldValueAsString(itemClass, "Code", newCode) != BR_OK)
        return Finish(&work, ApiClientFail(2, report, reportSize, "class %s not renamed", oldCode), report, reportSize);
    /* Not saved yet: the new code must already give this very handle and the old code none. */
    if (!FoundAs(work.session, newCode, itemClass) || !FoundAs(work.session, oldCode, 0))
        return Finish(&work, ApiClientFail(3, report, reportSize, "renamed in memory, not found by its new code only"),
                      report, reportSize);
    if (BRSaveObject(itemClass) != BR_OK)
        return Finish(&work, ApiClientFail(4, report, reportSize, "renamed class not saved: %s",
                                           BRGetLastError(itemClass)),
                      report, reportSize);
    /* The same two look-ups again, now that the save has gone through; the answers must not have
       changed. */
    if (!FoundAs(work.session, newCode, itemClass) || !FoundAs(work.session, oldCode, 0))
        return Finish(&work, ApiClientFail(5, report, reportSize, "saved, not found by its new code only"), report,
                      reportSize);
    return Finish(&work, 0, report, reportSize);
}

/* Makes a good save and then a refused one on the same item in one transaction. The refusal must
   not stand in the way of the commit that keeps the description. */
int OpenTransactionClientRefusedSaveAfterAChange(const struct ApiClientLogin* login, const char* itemCode,
                                                 const char* description, char* report, int reportSize)
{
    struct OpenWork work;
    int item;
    int result = Begin(login, &work, report, reportSize);
    if (result != 0)
        return result;
    item = BRGetObjectHandleFromCode(work.session, "Item", itemCode);
    if (item == 0 || BRSetFieldValueAsString(item, "Description", description) != BR_OK || BRSaveObject(item) != BR_OK)
        return Finish(&work, ApiClientFail(2, report, reportSize, "description of %s not saved", itemCode), report,
                      reportSize);
    /* The item is looked up again after its save, so the refused change is made on the handle that
       this look-up gives. */
    item = BRGetObjectHandleFromCode(work.session, "Item", itemCode);
    /* The set itself must pass; the negative lot is to be refused by the save, with message
       211045. */
    if (item == 0 || BRSetFieldValueAsString(item, "MaximumLot", "-5") != BR_OK)
        return Finish(&work, ApiClientFail(3, report, reportSize, "%s not read again", itemCode), report, reportSize);
    result = BRSaveObject(item);
    if (result != BR_FAILED || !ApiClientNamesMessage(BRGetLastError(item), 211045))
        return Finish(&work,
                      ApiClientFail(4, report, reportSize, "negative lot gave %d: %s", result, BRGetLastError(item)),
                      report, reportSize);
    /* Passes 0 since the refusal was the aim, and so commits the description saved first. */
    return Finish(&work, 0, report, reportSize);
}

/* The stored item class of the code with the description, saved: 0 when it
   passed, else the step reported. */
static int DescribeClass(int session, const char* code, const char* description, int step, char* report,
                         int reportSize)
{
    /* The step number comes from the caller, so the report tells which session failed: 2 for the
       first, 3 for the second. */
    const int handle = BRGetObjectHandleFromCode(session, "ItemClass", code);
    if (handle == 0)
        return ApiClientFail(step, report, reportSize, "%s not found", code);
    if (BRSetFieldValueAsString(handle, "Description", description) != BR_OK || BRSaveObject(handle) != BR_OK)
        return ApiClientFail(step, report, reportSize, "%s not saved: %s", code, BRGetLastError(handle));
    return 0;
}

/* Holds two client transactions open at once, each in its own session. The first is ended while
   the second is still open, and the second must then save and commit all the same. */
int OpenTransactionClientTwoSessions(const struct ApiClientLogin* login, const char* firstCode,
                                     const char* secondCode, char* report, int reportSize)
{
    struct OpenWork first;
    struct OpenWork second;
    int result = Begin(login, &first, report, reportSize);
    if (result != 0)
        return result;
    /* The first transaction is open by now, so a failed second Begin has to go through Finish,
       which rolls the first back because the result is not 0. */
    result = Begin(login, &second, report, reportSize);
    if (result != 0)
        return Finish(&first, result, report, reportSize);
    /* The argument is evaluated before the call, so the class is saved first and its result
       decides between commit and rollback. */
    result = Finish(&first, DescribeClass(first.session, firstCode, "First session", 2, report, reportSize), report,
                    reportSize);
    if (result == 0)
        result = DescribeClass(second.session, secondCode, "Second session", 3, report, reportSize);
    /* The rollback is for earlier failures only. When the commit itself fails, the first branch is
       taken and the transaction is not ended a second time. */
    if (result == 0 && BREndTransaction(second.transaction, 1) != BR_OK)
        result = ApiClientFail(4, report, reportSize, "second commit failed: %s", BRGetLastError(0));
    else if (result != 0)
        BREndTransaction(second.transaction, 0);
    BRDBDisconnect(second.session);
    return result;
}

/* The codes and the description of OpenTransactionClientRefusedRowLabels. */
struct RefusedRows {
    /* Expected to be refused when used as it stands; with a digit added it gives the codes of the
       accepted classes. */
    const char* refusedCode;
    /* The code of a class that must already be stored, for the update. */
    const char* storedCode;
    /* The description that makes the update of the stored class fail at the commit. */
    const char* refusedDescription;
};

/* A new class of the code made of the refused code and the digit (none
   below 0), saved under the label. */
static int SaveLabelledClass(int session, int32_t label, const struct RefusedRows* rows, int digit)
{
    /* With the refused code "AB", digit 1 gives "AB1" and digit -1 gives "AB". In the second case
       the format has no place for the digit, and the surplus argument is ignored. */
    char code[64];
    snprintf(code, sizeof code, digit < 0 ? "%s" : "%s%d", rows->refusedCode, digit);
    /* The label is set before the save, so that the save falls under it. The result is 1 only when
       both pass, even for the refused code, as its refusal is awaited at the commit. */
    return BRSetWorkLabel(session, label) == BR_OK && SaveClass(session, code, "Labelled") != 0;
}

/* The refused row, labelled 12, stands between two accepted ones, so a commit that named just the
   first or the last label would be noticed. */
static int SaveRefusedInsert(int session, const struct RefusedRows* rows)
{
    return SaveLabelledClass(session, 11, rows, 1) && SaveLabelledClass(session, 12, rows, -1)
           && SaveLabelledClass(session, 13, rows, 3);
}

/* An accepted insert under 20 comes before the refused update under 21, so the label named must be
   that of the update. Here too every save has to pass, including the one whose row the commit
   refuses. */
static int SaveRefusedUpdate(int session, const struct RefusedRows* rows)
{
    const int stored = BRGetObjectHandleFromCode(session, "ItemClass", rows->storedCode);
    return SaveLabelledClass(session, 20, rows, 4) && BRSetWorkLabel(session, 21) == BR_OK && stored != 0
           && BRSetFieldValueAsString(stored, "Description", rows->refusedDescription) == BR_OK
           && BRSaveObject(stored) == BR_OK;
}

/* The case without a refusal, for which the commit must pass and name no label. */
static int SaveAcceptedInsert(int session, const struct RefusedRows* rows)
{
    return SaveLabelledClass(session, 31, rows, 5);
}

/* One transaction of the saves: its commit fails naming the label, or
   commits naming -1. */
static int CommitNaming(const struct ApiClientLogin* login, int (*saves)(int, const struct RefusedRows*),
                        const struct RefusedRows* rows, int32_t label, int step, char* report, int reportSize)
{
    struct OpenWork work;
    int ended;
    int32_t named;
    const int result = Begin(login, &work, report, reportSize);
    if (result != 0)
        return result;
    /* Saves that were not all done end in a rollback, as the commit's answer would prove nothing
       about the label. */
    if (!saves(work.session, rows))
        return Finish(&work, ApiClientFail(step, report, reportSize, "saves not done"), report, reportSize);
    /* Not ended through Finish, which would report a failed commit as 99, while here the failure
       may be the expected outcome. */
    ended = BREndTransaction(work.transaction, 1);
    /* Asked for after the commit, which determines the label, and before the disconnect, while the
       session still exists. */
    named = BRGetRefusedWorkLabel(work.session);
    BRDBDisconnect(work.session);
    /* Label 12 asks for BR_FAILED and 12 named; label -1 asks for BR_OK and -1 named. A commit
       that fails under the wrong label does not pass. */
    if (ended != (label < 0 ? BR_OK : BR_FAILED) || named != label)
        return ApiClientFail(step, report, reportSize, "commit gave %d naming %d, not %d", ended, (int)named,
                             (int)label);
    return 0;
}

/* Checks first the label calls that must do nothing, then three commits, each in a session of its
   own. The class of storedCode has to exist before the call. */
int OpenTransactionClientRefusedRowLabels(const struct ApiClientLogin* login, const char* refusedCode,
                                          const char* storedCode, const char* refusedDescription, char* report,
                                          int reportSize)
{
    const struct RefusedRows rows = {refusedCode, storedCode, refusedDescription};
    struct OpenWork work;
    int result = Begin(login, &work, report, reportSize);
    if (result != 0)
        return result;
    /* A label of -1 and a session of 0 must both be turned away with BR_NOTHING_DONE, and -1 is
       the answer while no label has been refused. */
    if (BRSetWorkLabel(work.session, -1) != BR_NOTHING_DONE || BRSetWorkLabel(0, 1) != BR_NOTHING_DONE
        || BRGetRefusedWorkLabel(0) != -1 || BRGetRefusedWorkLabel(work.session) != -1)
        return Finish(&work, ApiClientFail(2, report, reportSize, "labels not refused"), report, reportSize);
    /* Ends this session before the commits are tried. Their steps are 3, 4 and 5, and the first
       that fails skips the rest and keeps its number. */
    result = Finish(&work, 0, report, reportSize);
    if (result == 0)
        result = CommitNaming(login, SaveRefusedInsert, &rows, 12, 3, report, reportSize);
    if (result == 0)
        result = CommitNaming(login, SaveRefusedUpdate, &rows, 21, 4, report, reportSize);
    if (result == 0)
        result = CommitNaming(login, SaveAcceptedInsert, &rows, -1, 5, report, reportSize);
    return result;
}
