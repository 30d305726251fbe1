/*
 * Drives items through the library's C interface: saving, default values, unit conversion, stock
 * on hand, deletion and membership of item classes. A scenario opens a session, works on one
 * handle, compares answer and error text with what the caller expects, and leaves through Finish,
 * which resets the context and disconnects. OpenStored reports its own failures and ends the
 * session itself, so callers return its number directly. Contexts other than the default are set
 * just around the call under test. Error texts are copied before the session ends, and several
 * scenarios open a second session to see what was really stored.
 */
#include "ItemClient.h"

#include "ClientSupport.h"
#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* The caller chose the database kind (BRSetDBMSType). */
static int OpenSession(const struct ApiClientLogin* login)
{
    /* An answer of 0 means that there is no session; callers test for it before they use anything
       else. */
    return BRDBConnectEx(login->user, login->password, login->dataSource, login->database);
}

/* The session ends with the step, its handles with it, and the client is
   back in the default context. */
static int Finish(int session, int result)
{
    /* The arguments of a call are evaluated before it starts, so a failure text built inside a
       Finish call still reads the handle's error while the session is open. */
    BRSetContext(BR_CONTEXT_DEFAULT);
    BRDBDisconnect(session);
    return result;
}

static const char* Shown(const char* text)
{
    /* Passing a null pointer for %s is undefined in C, so texts that may be null go through here
       first. */
    return text != NULL ? text : "(null)";
}

/* The object's error text and the library's, in one buffer: a refusal may
   leave its reason in either. */
static const char* Errors(int handle, char* buffer, int size)
{
    /* The two texts are joined as "own | library", and a search for a message number or a phrase
       then covers both at once. The buffer is returned so that the call can stand as an argument
       of a report. */
    const char* own = BRGetLastError(handle);
    snprintf(buffer, (size_t)size, "%s | %s", Shown(own), BRGetLastError(0));
    return buffer;
}

/* The array holds name and text in turn and ends with a null name, as in {"Code", "A1", "UOMID",
   "5", NULL}. A null array sets nothing and succeeds. The loop moves two places at a time, so each
   name needs a value after it. */
static int SetFields(int handle, const char* const* fields, const char** failedField)
{
    for (; fields != NULL && fields[0] != NULL; fields += 2) {
        if (BRSetFieldValueAsString(handle, fields[0], fields[1]) != BR_OK) {
            *failedField = fields[0];
            /* Fields before the refused one stay set on the object; callers drop it by ending the
               session. */
            return 0;
        }
    }
    return 1;
}

/* Appends each unit to UOMList as an element of its own and takes none out, so a stored item keeps
   the units it had. A count of 0 never reads the array, which may then be null. */
static int AddUnits(int session, int item, const struct ItemClientUnit* units, int count)
{
    int index;
    for (index = 0; index < count; ++index) {
        const int element = BRGetNewObjectHandle(session, "ItemUOM");
        if (element == 0 || BRSetFieldValueAsLong(element, "UOMID", units[index].uomId) != BR_OK
            || BRSetFieldValueAsDouble(element, "Multiplier", units[index].multiplier) != BR_OK
            || BRAddElementToVector(item, "UOMList", element) != BR_OK)
            return 0;
    }
    return 1;
}

/* The stored object of the type and ID in a new session; 0 with the failure
   reported when either is missing. */
static int OpenStored(const struct ApiClientLogin* login, const char* objectName, int32_t id, int* session,
                      char* report, int reportSize, int* failure)
{
    int handle;
    *session = OpenSession(login);
    /* The caller's failure is written only when 0 is returned; after a success it keeps the value
       it had. */
    if (*session == 0) {
        *failure = ApiClientFail(1, report, reportSize, "connect failed");
        return 0;
    }
    handle = BRGetObjectHandleFromId(*session, objectName, id);
    /* The session is already ended when the object is missing, so a caller that gets 0 must not
       finish it again. */
    if (handle == 0)
        *failure = Finish(*session, ApiClientFail(2, report, reportSize, "%s %d not found", objectName, (int)id));
    return handle;
}

static int OpenItem(const struct ApiClientLogin* login, int32_t itemId, int* session, char* report, int reportSize,
                    int* failure)
{
    return OpenStored(login, "Item", itemId, session, report, reportSize, failure);
}

/* Creates an item when itemId is 0 and changes the stored one otherwise; after that both take the
   same path through fields, units and save. Opening fails as step 1 or 2 either way. The ID goes
   to savedId only after a save that was meant to pass. */
int ItemClientSaveItem(const struct ApiClientLogin* login, const struct ItemClientSave* save, int32_t* savedId,
                       char* report, int reportSize)
{
    char errors[1200];
    const char* failedField = "";
    int session = 0;
    int failure = 0;
    int handle;
    int result;
    if (save->itemId == 0) {
        session = OpenSession(login);
        if (session == 0)
            return ApiClientFail(1, report, reportSize, "connect failed");
        handle = BRGetNewObjectHandle(session, "Item");
        if (handle == 0)
            return Finish(session, ApiClientFail(2, report, reportSize, "no new Item"));
    } else {
        handle = OpenItem(login, save->itemId, &session, report, reportSize, &failure);
        if (handle == 0)
            return failure;
    }
    if (!SetFields(handle, save->fields, &failedField))
        return Finish(session, ApiClientFail(3, report, reportSize, "%s not set: %s", failedField,
                                             Errors(handle, errors, (int)sizeof errors)));
    if (!AddUnits(session, handle, save->units, save->unitCount))
        return Finish(session, ApiClientFail(4, report, reportSize, "further units not added: %s",
                                             Errors(handle, errors, (int)sizeof errors)));
    /* The context applies to the save alone: fields and units are set under the default, and the
       reset right after keeps the reading of errors and the ID out of it. */
    BRSetContext(save->context);
    result = BRSaveObject(handle);
    BRSetContext(BR_CONTEXT_DEFAULT);
    /* Copied at once, because both branches below need the text and later calls may replace it. */
    Errors(handle, errors, (int)sizeof errors);
    /* An expected refusal needs both the failed answer and the message number. A save that passes,
       or one refused for a different reason, ends as step 5. */
    if (save->messageNumber != 0) {
        if (result != BR_FAILED || !ApiClientNamesMessage(errors, save->messageNumber))
            return Finish(session, ApiClientFail(5, report, reportSize, "save gave %d with \"%s\", not [%d]", result,
                                                 errors, save->messageNumber));
        return Finish(session, 0);
    }
    if (result != BR_OK)
        return Finish(session, ApiClientFail(6, report, reportSize, "save failed: %s", errors));
    *savedId = ApiClientIdOf(handle);
    /* A save that answers BR_OK is not enough; the object must also have a positive ID, since
       later scenarios find the item by it. */
    if (*savedId <= 0)
        return Finish(session, ApiClientFail(7, report, reportSize, "no ID after the save"));
    return Finish(session, 0);
}

/* The fields of a new item that hold a number, with their defaults. */
struct DefaultValue {
    const char* field;
    double value;
};

/* One table serves whole numbers and fractions alike, because its values are compared as doubles.
   A new numeric field is covered by adding its pair here, as the count is taken from the array's
   size. */
static const struct DefaultValue itemDefaults[] = {
    {"ItemID", -1.0},           {"UOMID", -1.0},           {"ItemClassID", -1.0},      {"AlternativeUOMID", -1.0},
    {"ProcessID", -1.0},        {"AltMulQtyUOM", 1.0},     {"NewOnHandQty", -1.0},     {"OnHandQty", 0.0},
    {"FirmAllocationQty", 0.0}, {"TempAllocationQty", 0.0}, {"ToDeliverQty", 0.0},     {"ToReceiveQty", 0.0},
    {"ToConsumeQty", 0.0},      {"ToProduceQty", 0.0},     {"MinimumLevel", 0.0},      {"MaximumLevel", 0.0},
    {"MinimumLot", 0.0},        {"MaximumLot", 0.0},       {"StdCost", 0.0},           {"LotMultiplier", 0.0},
    {"LeadTime", 0.0},          {"LeadTimeLotSize", 0.0},  {"MaximumGrouping", 0.0},   {"LowLevelCode", 0.0},
    {"RcmType", 0.0},           {"MTO", 0.0},              {"SchTransaction", 1.0},    {"BatchingMaxDelay", 0.0},
    {"ItemType", 0.0},          {"ItemQuotaByBatch", 0.0}, {"UseUp", 0.0},
};

/* The first field of the table that does not read its default, or null. */
static const char* WrongDefault(int handle, const struct DefaultValue* defaults, int count)
{
    int index;
    for (index = 0; index < count; ++index) {
        /* The first mismatch ends the search, and the name returned is the table's own literal,
           which stays valid after the session is gone. */
        if (!ApiClientSameDoubleField(handle, defaults[index].field, defaults[index].value))
            return defaults[index].field;
    }
    return NULL;
}

/* Looks at an item that is created but never saved, so nothing remains in the database after the
   session. */
int ItemClientNewItemDefaults(const struct ApiClientLogin* login, char* report, int reportSize)
{
    const char* wrong;
    int count = -1;
    int handle;
    const int session = OpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    handle = BRGetNewObjectHandle(session, "Item");
    if (handle == 0)
        return Finish(session, ApiClientFail(2, report, reportSize, "no new Item"));
    wrong = WrongDefault(handle, itemDefaults, (int)(sizeof itemDefaults / sizeof itemDefaults[0]));
    if (wrong != NULL)
        return Finish(session, ApiClientFail(3, report, reportSize, "%s of a new item is not its default", wrong));
    /* Texts are checked apart from the table, which can hold numbers only. */
    if (!ApiClientSameText(handle, "Code", "") || !ApiClientSameText(handle, "LongDescription", ""))
        return Finish(session, ApiClientFail(4, report, reportSize, "a text of a new item is not empty"));
    /* The count starts at -1, so an answer that never filled it cannot pass for an empty list. */
    if (BRGetElementCountOfVector(handle, "UOMList", &count) != BR_OK || count != 0)
        return Finish(session, ApiClientFail(5, report, reportSize, "a new item has %d further units", count));
    return Finish(session, 0);
}

/* Whether the element is one of the units given. */
static int IsOneOf(int element, const struct ItemClientUnit* units, int unitCount, char* seen, int seenSize)
{
    int32_t uomId = 0;
    double multiplier = 0.0;
    int index;
    BRGetFieldValueAsLong(element, "UOMID", &uomId);
    BRGetFieldValueAsDouble(element, "Multiplier", &multiplier);
    for (index = 0; index < unitCount; ++index) {
        if (units[index].uomId == uomId && ApiClientSameDouble(multiplier, units[index].multiplier))
            return 1;
    }
    snprintf(seen, (size_t)seenSize, "unit %d, multiplier %g", (int)uomId, multiplier);
    return 0;
}

/* 0 when the item's further units are those given, in any order (no two
   given are alike); else the 1-based position of the first that is not
   (count + 1: the number), with what was read in "seen". */
static int WrongUnit(int handle, const struct ItemClientUnit* units, int unitCount, char* seen, int seenSize)
{
    /* Sixteen handles are the most that can be checked, so a test item needs no more further units
       than that. */
    int elements[16];
    int delivered = (int)(sizeof elements / sizeof elements[0]);
    int count = -1;
    int index;
    snprintf(seen, (size_t)seenSize, "%s", "");
    /* Comparing the numbers first gives a position past the end: with 2 units given and 3 stored,
       the result is 3 and seen reads "3 units". */
    if (BRGetElementCountOfVector(handle, "UOMList", &count) != BR_OK || count != unitCount) {
        snprintf(seen, (size_t)seenSize, "%d units", count);
        return unitCount + 1;
    }
    if (count == 0)
        return 0;
    /* The variable delivered goes in as the room in the array and comes out as the number of
       handles given, which must be the whole list. */
    if (BRGetVectorElement(handle, "UOMList", 0, elements, &delivered) != BR_OK || delivered != count) {
        snprintf(seen, (size_t)seenSize, "%d delivered", delivered);
        return unitCount + 1;
    }
    for (index = 0; index < count; ++index) {
        if (!IsOneOf(elements[index], units, unitCount, seen, seenSize))
            return index + 1;
    }
    return 0;
}

/* Reads a saved item in a new session and compares code, main unit, further units and defaults, in
   that order. Steps 1 and 2 are those of opening the item, and the checks here start at 3. */
int ItemClientCheckItem(const struct ApiClientLogin* login, int32_t itemId, const char* code, int32_t uomId,
                        const struct ItemClientUnit* units, int unitCount, char* report, int reportSize)
{
    /* A shorter table than that for a new item: ItemID and UOMID, for example, have real values
       once the item is stored. */
    static const struct DefaultValue storedDefaults[] = {
        {"AltMulQtyUOM", 1.0}, {"SchTransaction", 1.0}, {"OnHandQty", 0.0},   {"ItemClassID", -1.0},
        {"ProcessID", -1.0},   {"NewOnHandQty", -1.0},  {"LowLevelCode", 0.0}, {"ItemType", 0.0},
    };
    char created[40];
    char seen[80];
    const char* wrong;
    int session = 0;
    int failure = 0;
    int wrongUnit;
    const int handle = OpenItem(login, itemId, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (!ApiClientSameText(handle, "Code", code))
        return Finish(session, ApiClientFail(3, report, reportSize, "the code is not %s", code));
    if (!ApiClientSameLong(handle, "UOMID", uomId))
        return Finish(session, ApiClientFail(4, report, reportSize, "the main unit is not %d", (int)uomId));
    wrongUnit = WrongUnit(handle, units, unitCount, seen, (int)sizeof seen);
    if (wrongUnit != 0)
        return Finish(session, ApiClientFail(5, report, reportSize, "further unit %d reads back as %s", wrongUnit, seen));
    wrong = WrongDefault(handle, storedDefaults, (int)(sizeof storedDefaults / sizeof storedDefaults[0]));
    if (wrong != NULL)
        return Finish(session, ApiClientFail(6, report, reportSize, "%s of the stored item is not its default", wrong));
    /* Only the presence of a date is checked, since its value depends on when the item was
       created. */
    if (BRGetFieldValueAsDate(handle, "CreationDate", created, (int)sizeof created) != BR_OK || created[0] == '\0')
        return Finish(session, ApiClientFail(7, report, reportSize, "the stored item has no creation date"));
    /* The code must lead back to the same handle as the ID did, within one session. */
    if (BRGetObjectHandleFromCode(session, "Item", code) != handle)
        return Finish(session, ApiClientFail(8, report, reportSize, "the code %s names another object", code));
    return Finish(session, 0);
}

/* Compares the answer first, then the quantity, then the message. The quantity is compared after a
   failed conversion too, so expectedQty must be given for failures as well. A messageNumber of 0
   leaves the text unchecked. */
int ItemClientConvert(const struct ApiClientLogin* login, int32_t itemId, double qty, int32_t fromUomId,
                      int32_t toUomId, int expectedResult, double expectedQty, int messageNumber, char* report,
                      int reportSize)
{
    int session = 0;
    int failure = 0;
    int result;
    /* An unlikely start value shows whether the call wrote a result: left untouched, it differs
       from any ordinary expected quantity, even from 0. */
    double converted = -12345.0;
    const char* error;
    const int handle = OpenItem(login, itemId, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    result = ConvertUOM(handle, qty, fromUomId, toUomId, &converted);
    /* Fetched directly after the conversion, before another call on the item could change the
       text. */
    error = GetErrMsg(handle);
    if (result != expectedResult)
        return Finish(session, ApiClientFail(3, report, reportSize, "ConvertUOM gave %d with \"%s\"", result,
                                             Shown(error)));
    if (!ApiClientSameDouble(converted, expectedQty))
        return Finish(session, ApiClientFail(4, report, reportSize, "%g converted to %.12g, not %g", qty, converted,
                                             expectedQty));
    if (messageNumber != 0 && !ApiClientNamesMessage(error, messageNumber))
        return Finish(session, ApiClientFail(5, report, reportSize, "the failure \"%s\" is not [%d]", Shown(error),
                                             messageNumber));
    return Finish(session, 0);
}

/* IsValidUOMOfItem takes no session, so UseAPIDBSession first has to name the one to work on. */
int ItemClientIsValidUnit(const struct ApiClientLogin* login, int32_t itemId, int32_t uomId, int expected,
                          char* report, int reportSize)
{
    int answer;
    const int session = OpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    if (UseAPIDBSession(login->user, session) != 1)
        return Finish(session, ApiClientFail(2, report, reportSize, "UseAPIDBSession refused the session"));
    /* Any nonzero answer becomes 1, so that it can be compared with an expected 0 or 1. */
    answer = IsValidUOMOfItem(itemId, uomId) ? 1 : 0;
    /* Called before the answer is judged, so both ways out below come after it and before the
       session ends. */
    CloseConnection();
    if (answer != expected)
        return Finish(session, ApiClientFail(3, report, reportSize, "unit %d of item %d answered %d", (int)uomId,
                                             (int)itemId, answer));
    return Finish(session, 0);
}

int ItemClientDuplicate(const struct ApiClientLogin* login, int32_t itemId, const char* newCode, int messageNumber,
                        int32_t* newId, char* report, int reportSize)
{
    return ApiClientPlainDuplicate(login, "Item", itemId, newCode, messageNumber, newId, report, reportSize);
}

/* Shows that a refused value leaves no trace: the field keeps its former value and the object can
   still be saved. Any answer except BR_OK counts as the refusal here. */
int ItemClientRefusedSet(const struct ApiClientLogin* login, int32_t itemId, const char* field, double value,
                         char* report, int reportSize)
{
    char errors[1200];
    int session = 0;
    int failure = 0;
    double before = 0.0;
    int result;
    const int handle = OpenItem(login, itemId, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* The value before the set is kept from the object itself, so the caller need not know what is
       stored. */
    if (BRGetFieldValueAsDouble(handle, field, &before) != BR_OK)
        return Finish(session, ApiClientFail(3, report, reportSize, "%s not read", field));
    result = BRSetFieldValueAsDouble(handle, field, value);
    if (result == BR_OK)
        return Finish(session, ApiClientFail(4, report, reportSize, "%s was set to %g", field, value));
    if (!ApiClientSameDoubleField(handle, field, before))
        return Finish(session, ApiClientFail(5, report, reportSize, "a refused set changed %s", field));
    /* A refused value must not block the object, so this save has to pass. */
    if (BRSaveObject(handle) != BR_OK)
        return Finish(session, ApiClientFail(6, report, reportSize, "save after the refused set failed: %s",
                                             Errors(handle, errors, (int)sizeof errors)));
    return Finish(session, 0);
}

/* Whether the refusal text answers what the delete expects. */
static int RefusedAsExpected(const struct ItemClientDelete* destroy, const char* errors)
{
    /* The first text must occur; the second must occur and the third must be absent, each only
       when given. Since expected goes to strstr unchecked, callers come here only when it is not
       null. */
    return strstr(errors, destroy->expected) != NULL
           && (destroy->alsoExpected == NULL || strstr(errors, destroy->alsoExpected) != NULL)
           && (destroy->unexpected == NULL || strstr(errors, destroy->unexpected) == NULL);
}

/* In a new session the item is there when the delete was to be refused, and
   gone otherwise: 0, else the failing step (step for the connect, step + 1 for
   the item). */
static int FoundAfterDelete(const struct ApiClientLogin* login, const struct ItemClientDelete* destroy, int step,
                            char* report, int reportSize)
{
    int found;
    const int session = OpenSession(login);
    if (session == 0)
        return ApiClientFail(step, report, reportSize, "second connect failed");
    found = BRGetObjectHandleFromId(session, "Item", destroy->itemId);
    /* Both sides are reduced to 0 or 1 and must agree. A refused delete (expected given) with the
       item gone compares 0 with 1 and fails, as does an allowed delete after which the item is
       still found. */
    if ((found != 0) != (destroy->expected != NULL))
        return Finish(session, ApiClientFail(step + 1, report, reportSize, "item %d is %s after the delete",
                                             (int)destroy->itemId, found != 0 ? "there" : "gone"));
    return Finish(session, 0);
}

/* A null expected asks for a delete that passes, any other value for a refusal with that text.
   Steps 1 to 3 belong to the first session, and 4 and 5 to the look from the second. */
int ItemClientDestroy(const struct ApiClientLogin* login, const struct ItemClientDelete* destroy, char* report,
                      int reportSize)
{
    char errors[1200];
    int session = 0;
    int failure = 0;
    int result;
    const int handle = OpenItem(login, destroy->itemId, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    BRSetContext(destroy->context);
    result = BRDestroyObject(handle);
    BRSetContext(BR_CONTEXT_DEFAULT);
    Errors(handle, errors, (int)sizeof errors);
    if (destroy->expected == NULL ? result != BR_OK : result != BR_FAILED || !RefusedAsExpected(destroy, errors))
        return Finish(session, ApiClientFail(3, report, reportSize, "delete gave %d with \"%s\"", result, errors));
    /* The first session is ended before the second looks, so what is found there comes from the
       database and not from this session's objects. */
    Finish(session, 0);
    return FoundAfterDelete(login, destroy, 4, report, reportSize);
}

/* Differs from the plain delete in where the refusal is expected: the delete itself must answer
   BR_OK inside the transaction, and only the commit may refuse it. The look afterwards therefore
   has the steps 6 and 7. */
int ItemClientDestroyInTransaction(const struct ApiClientLogin* login, const struct ItemClientDelete* destroy,
                                   char* report, int reportSize)
{
    char errors[1200];
    int session = 0;
    int failure = 0;
    int handle;
    int result;
    int committed;
    const int transaction = ApiClientBeginTransaction(login, &session, &failure, report, reportSize);
    if (transaction == 0)
        return failure;
    handle = BRGetObjectHandleFromId(session, "Item", destroy->itemId);
    if (handle == 0)
        return Finish(session, ApiClientFail(3, report, reportSize, "item %d not found", (int)destroy->itemId));
    BRSetContext(destroy->context);
    /* The context covers the delete and is back at the default before the commit. */
    result = BRDestroyObject(handle);
    BRSetContext(BR_CONTEXT_DEFAULT);
    if (result != BR_OK)
        return Finish(session, ApiClientFail(4, report, reportSize, "delete gave %d with \"%s\"", result,
                                             Errors(handle, errors, (int)sizeof errors)));
    /* The 1 asks for a commit, whose answer is the one compared with the expectation. */
    committed = BREndTransaction(transaction, 1);
    /* The reason of a refused commit is read from the library's own error, handle 0, and copied
       before the session ends. */
    snprintf(errors, sizeof errors, "%s", Shown(BRGetLastError(0)));
    if (destroy->expected == NULL ? committed != BR_OK
                                  : committed != BR_FAILED || !RefusedAsExpected(destroy, errors))
        return Finish(session, ApiClientFail(5, report, reportSize, "commit gave %d with \"%s\"", committed, errors));
    Finish(session, 0);
    return FoundAfterDelete(login, destroy, 6, report, reportSize);
}

static int OpenClass(const struct ApiClientLogin* login, int32_t classId, int* session, char* report, int reportSize,
                     int* failure)
{
    return OpenStored(login, "ItemClass", classId, session, report, reportSize, failure);
}

/* Saves the class: 0 when it answered as the message number asks, else the step. */
static int SaveClass(int session, int handle, int messageNumber, int step, char* report, int reportSize)
{
    char errors[1200];
    const int result = BRSaveObject(handle);
    Errors(handle, errors, (int)sizeof errors);
    if (messageNumber == 0 && result != BR_OK)
        return Finish(session, ApiClientFail(step, report, reportSize, "class save failed: %s", errors));
    /* With a message number given, a save that passes is as much a failure as one refused with
       another message. */
    if (messageNumber != 0 && (result != BR_FAILED || !ApiClientNamesMessage(errors, messageNumber)))
        return Finish(session, ApiClientFail(step, report, reportSize, "class save gave %d with \"%s\", not [%d]",
                                             result, errors, messageNumber));
    return Finish(session, 0);
}

/* Additions and removals are gathered on the class in memory and stored by one save at the end, so
   a refusal concerns the whole change. */
int ItemClientChangeClassItems(const struct ApiClientLogin* login, int32_t classId, const int32_t* toAdd, int addCount,
                               const int32_t* toRemove, int removeCount, int messageNumber, char* report,
                               int reportSize)
{
    char value[24];
    int session = 0;
    int failure = 0;
    int index;
    const int handle = OpenClass(login, classId, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    /* Items to add are opened in the class's own session, as both handles must belong to it. */
    for (index = 0; index < addCount; ++index) {
        const int item = BRGetObjectHandleFromId(session, "Item", toAdd[index]);
        if (item == 0 || BRAddElementToVector(handle, "ItemList", item) != BR_OK)
            return Finish(session, ApiClientFail(3, report, reportSize, "item %d not added: %s", (int)toAdd[index],
                                                 BRGetLastError(handle)));
    }
    /* Removals come after additions, so an item in both arrays is added and then taken out before
       the save. */
    for (index = 0; index < removeCount; ++index) {
        snprintf(value, sizeof value, "%d", (int)toRemove[index]);
        if (BRDeleteVectorElementEx(handle, "ItemList", "ItemID", value) != BR_OK)
            return Finish(session, ApiClientFail(4, report, reportSize, "item %s not removed", value));
    }
    return SaveClass(session, handle, messageNumber, 5, report, reportSize);
}

/* The item has a code and a unit but is deliberately not saved, so the class gets an element
   without a stored ID. Adding it must succeed; what the class save makes of it is judged by
   messageNumber. */
int ItemClientAddUnsavedItemToClass(const struct ApiClientLogin* login, int32_t classId, int32_t uomId,
                                    int messageNumber, char* report, int reportSize)
{
    int session = 0;
    int failure = 0;
    int item;
    const int handle = OpenClass(login, classId, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    item = BRGetNewObjectHandle(session, "Item");
    if (item == 0 || BRSetFieldValueAsString(item, "Code", "NEVER-SAVED") != BR_OK
        || BRSetFieldValueAsLong(item, "UOMID", uomId) != BR_OK
        || BRAddElementToVector(handle, "ItemList", item) != BR_OK)
        return Finish(session, ApiClientFail(3, report, reportSize, "the new item was not added: %s",
                                             BRGetLastError(handle)));
    return SaveClass(session, handle, messageNumber, 4, report, reportSize);
}

int ItemClientCheckClassItems(const struct ApiClientLogin* login, int32_t classId, const int32_t* itemIds, int count,
                              char* report, int reportSize)
{
    /* Room for 32 handles, which is the largest class that this check can take. */
    int elements[32];
    int delivered = (int)(sizeof elements / sizeof elements[0]);
    int session = 0;
    int failure = 0;
    int found = -1;
    int index;
    const int handle = OpenClass(login, classId, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRGetElementCountOfVector(handle, "ItemList", &found) != BR_OK || found != count)
        return Finish(session, ApiClientFail(3, report, reportSize, "the class lists %d items, not %d", found, count));
    /* An empty class is finished here, with no elements to fetch. */
    if (count == 0)
        return Finish(session, 0);
    if (BRGetVectorElement(handle, "ItemList", 0, elements, &delivered) != BR_OK || delivered != count)
        return Finish(session, ApiClientFail(4, report, reportSize, "%d of %d items delivered", delivered, count));
    /* One index serves two checks: the expected ID at that place is sought among all elements, and
       the element at that place must name the class. After count rounds both lists are covered,
       whatever the order. */
    for (index = 0; index < count; ++index) {
        int listed = 0;
        int element;
        /* The inner loop stops at the first match. With 7 and 9 expected and 9 and 7 delivered,
           the first round finds 7 at the second place. */
        for (element = 0; element < count && !listed; ++element)
            listed = ApiClientIdOf(elements[element]) == itemIds[index];
        if (!listed)
            return Finish(session, ApiClientFail(5, report, reportSize, "item %d is not listed", (int)itemIds[index]));
        if (!ApiClientSameLong(elements[index], "ItemClassID", classId))
            return Finish(session, ApiClientFail(6, report, reportSize, "a listed item names another class"));
    }
    return Finish(session, 0);
}

/* Sets the new quantity once and saves the same object saveCount times, to show that repeating the
   save does not move the stock again. With 4 on hand and 10 as the new quantity, an expected 10
   must still be read after the second save. */
int ItemClientChangeOnHand(const struct ApiClientLogin* login, int32_t itemId, double newOnHand, int saveCount,
                           double expectedOnHand, char* report, int reportSize)
{
    char errors[1200];
    double onHand = 0.0;
    double keptNewOnHand = newOnHand;
    int changedAt = 0;
    int session = 0;
    int failure = 0;
    int save;
    int handle = OpenItem(login, itemId, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (BRSetFieldValueAsDouble(handle, "NewOnHandQty", newOnHand) != BR_OK)
        return Finish(session, ApiClientFail(3, report, reportSize, "NewOnHandQty not set: %s", BRGetLastError(handle)));
    for (save = 1; save <= saveCount; ++save) {
        if (BRSaveObject(handle) != BR_OK)
            return Finish(session, ApiClientFail(4, report, reportSize, "save %d failed: %s", save,
                                                 Errors(handle, errors, (int)sizeof errors)));
        /* Checked after each save, so the report tells which one moved the quantity. */
        if (BRGetFieldValueAsDouble(handle, "OnHandQty", &onHand) != BR_OK || !ApiClientSameDouble(onHand, expectedOnHand))
            return Finish(session, ApiClientFail(5, report, reportSize, "after save %d OnHandQty is %g, not %g", save,
                                                 onHand, expectedOnHand));
        /* Reported after the other checks, which a reset value must not hide. */
        if (changedAt == 0
            && (BRGetFieldValueAsDouble(handle, "NewOnHandQty", &keptNewOnHand) != BR_OK
                || !ApiClientSameDouble(keptNewOnHand, newOnHand)))
            changedAt = save;
    }
    /* The handle is opened afresh, so the quantity compared next is the stored one. A failure to
       reopen has the same step numbers, 1 and 2, as the first opening. */
    Finish(session, 0);
    handle = OpenItem(login, itemId, &session, report, reportSize, &failure);
    if (handle == 0)
        return failure;
    if (!ApiClientSameDoubleField(handle, "OnHandQty", expectedOnHand))
        return Finish(session, ApiClientFail(6, report, reportSize, "a new session reads another OnHandQty"));
    /* changedAt holds the first save after which the field read differently, and keptNewOnHand the
       value read then, as later rounds skip that read. */
    if (changedAt != 0)
        return Finish(session, ApiClientFail(7, report, reportSize, "save %d changed NewOnHandQty from %g to %g",
                                             changedAt, newOnHand, keptNewOnHand));
    return Finish(session, 0);
}
