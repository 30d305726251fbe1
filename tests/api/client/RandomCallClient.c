/*
 * Calls are drawn from a seeded generator, and what they return is kept in three pools, for
 * handles, walks and transactions, from which later calls draw their operands. Each pool entry
 * carries the slot of its session, so that CheckReleased can find what a closed session must have
 * taken with it. OneCall picks the action, and Reconnect is where a slot is closed, checked and
 * opened again. The library may call RandomHook in the middle of a call, and the hook adds to the
 * same pools, so an entry is taken out of its pool before a call that may roll back. All state
 * lies in theRun, which allows one run at a time.
 */
#include "RandomCallClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

enum { SLOTS = 2, POOL_SIZE = 64, MAX_TYPES = 256, MAX_IDS = 32, MAX_FIELDS = 128, NAME_SIZE = 64 };

/* What the client got, with the slot of the session it belongs to. */
struct Held {
    int number;
    int slot;
};

struct Pool {
    struct Held items[POOL_SIZE];
    int count;
    int capacity;
    /* Gives an entry back to the library when a full pool has to make room for another. */
    void (*drop)(int number);
};

static void DropHandle(int handle)
{
    BRReleaseHandle(handle);
}

static void DropWalk(int walk)
{
    BRCloseIterator(walk);
}

/* The 0 ends the transaction without a commit. That is a roll-back, so RandomHook may run before
   this returns. */
static void DropTransaction(int transaction)
{
    BREndTransaction(transaction, 0);
}

/* The run under way; it belongs to the one scenario running. */
static struct {
    const struct ApiClientLogin* login;
    unsigned int random;
    int sessions[SLOTS];
    struct Pool handles;
    struct Pool walks;
    struct Pool transactions;
    char typeText[8192];
    const char* types[MAX_TYPES];
    /* Marks the types already counted in typesMade, so that each is counted once however often it
       is made. */
    char made[MAX_TYPES];
    int nextType;
    int32_t ids[MAX_IDS];
    int idCount;
    /* The slot being disconnected at the moment, or -1. It is set only around BRDBDisconnect, and
       the hook reads it to aim at that session. */
    int closingSlot;
    int hookDepth;
    int notRefused; /* calls of the hook on the session being closed that were not refused */
    struct RandomCallCounts* counts;
} theRun;

/* Gives a number from 0 to bound - 1. The state wraps around as an unsigned value, and the upper
   half is used because the low bits of such a generator repeat quickly. From seed 1 the state
   becomes 1103527590, whose upper half is 16838, so Below(40) gives 38. Each draw moves the state
   on, so adding or removing one changes the rest of the run for the same seed. */
static int Below(int bound)
{
    theRun.random = theRun.random * 1103515245u + 12345u;
    return bound > 0 ? (int)((theRun.random >> 16) % (unsigned int)bound) : 0;
}

/* Fills the gap with the last entry, so the order is not kept and an index found earlier may
   afterwards name another entry. With three entries, forgetting index 0 moves entry 2 there and
   leaves two. */
static void Forget(struct Pool* pool, int index)
{
    pool->items[index] = pool->items[--pool->count];
}

/* Keeps what was got; a full pool gives up its first entry for it. */
static void Keep(struct Pool* pool, int number, int slot)
{
    int index;
    if (number == 0)
        return;
    /* A number already held is not added again, as the pool would otherwise give the same thing
       back twice. The entry keeps the slot it was first stored with. */
    for (index = 0; index < pool->count; ++index) {
        if (pool->items[index].number == number)
            return;
    }
    if (pool->count == pool->capacity) {
        const int dropped = pool->items[0].number;
        /* The entry leaves the pool before it is dropped: dropping a transaction may run the hook,
           which can call Keep on this same pool. */
        Forget(pool, 0);
        pool->drop(dropped);
    }
    pool->items[pool->count].number = number;
    pool->items[pool->count].slot = slot;
    ++pool->count;
}

/* A random entry's index; -1 when the pool is empty. */
static int Pick(const struct Pool* pool)
{
    return pool->count > 0 ? Below(pool->count) : -1;
}

static const char* RandomType(void)
{
    return theRun.types[Below(theRun.counts->types)];
}

static int32_t RandomId(void)
{
    /* Three times in four one of the remembered IDs, if there are some, else a number from 1 to 5,
       which may or may not exist for the type drawn. */
    return theRun.idCount > 0 && Below(4) != 0 ? theRun.ids[Below(theRun.idCount)] : 1 + Below(5);
}

static void RememberId(int handle)
{
    int32_t id = 0;
    /* Once the 32 places are taken, a new ID replaces a random older one. */
    if (BRGetObjectID(handle, &id) == BR_OK && id > 0)
        theRun.ids[theRun.idCount < MAX_IDS ? theRun.idCount++ : Below(MAX_IDS)] = id;
}

/* New work on a session, as the client's own calls and its hook make it. */
static int MakeOnSession(int slot, int kind)
{
    int handle = 0;
    int made = 0;
    const int session = theRun.sessions[slot];
    switch (kind) {
    case 0:
        made = BRGetNewObjectHandle(session, RandomType());
        Keep(&theRun.handles, made, slot);
        break;
    case 1:
        made = BRGetObjectHandleFromId(session, RandomType(), RandomId());
        Keep(&theRun.handles, made, slot);
        break;
    case 2:
        /* A search gives two things, the walk as its result and the first object through handle.
           Both are kept, and either one counts as work made. */
        made = BRFindFirstObject(session, RandomType(), "", &handle);
        Keep(&theRun.handles, handle, slot);
        Keep(&theRun.walks, made, slot);
        break;
    default:
        made = BRBeginTransaction(session, Below(2) ? BR_TRANSACTION_CLIENT : BR_TRANSACTION_SCOPE);
        Keep(&theRun.transactions, made, slot);
        break;
    }
    /* The hook relies on this answer: on a closing session, anything but 0 means a call was not
       refused. */
    return made != 0 || handle != 0;
}

/* The hook makes new work on the session being closed, or on either. */
static void RandomHook(int transaction)
{
    int slot;
    (void)transaction;
    /* Work made inside the hook could lead to another roll-back; the depth stops the hook from
       calling itself without end. */
    if (theRun.hookDepth > 0)
        return;
    ++theRun.hookDepth;
    ++theRun.counts->hookCalls;
    /* During a disconnect, two draws in three go to the closing slot and the rest to either one.
       Outside a disconnect it is either slot. */
    slot = theRun.closingSlot >= 0 && Below(3) != 0 ? theRun.closingSlot : Below(SLOTS);
    /* The closing slot still has its session number here, because Reconnect clears it only after
       the disconnect. What is made gets into the pools all the same, so CheckReleased covers it
       too. */
    if (theRun.sessions[slot] != 0 && MakeOnSession(slot, Below(4)) && slot == theRun.closingSlot)
        ++theRun.notRefused;
    --theRun.hookDepth;
}

/* A random held handle's index, its type copied into type; -1 when none is
   held. */
static int RandomHandle(char* type)
{
    const int index = Pick(&theRun.handles);
    const char* name = index >= 0 ? BRGetObjectName(theRun.handles.items[index].number) : NULL;
    snprintf(type, NAME_SIZE, "%s", name != NULL ? name : "");
    return index;
}

/* A held handle of the type, from a random place on; else any. */
static int HandleOfType(const char* type)
{
    /* Goes once round the pool: with five handles and start 3 it looks at 3, 4, 0, 1 and 2.
       Without a match it returns the handle at start, so adds of an element of the wrong type are
       tried as well. */
    int step;
    const int start = Pick(&theRun.handles);
    for (step = 0; start >= 0 && step < theRun.handles.count; ++step) {
        const int handle = theRun.handles.items[(start + step) % theRun.handles.count].number;
        const char* name = BRGetObjectName(handle);
        if (name != NULL && strcmp(name, type) == 0)
            return handle;
    }
    return start >= 0 ? theRun.handles.items[start].number : 0;
}

static void SetField(void)
{
    static const char* const values[] = {"", "X", "1", "-1", "2147483647", "0.5", "01/01/2027 00:00:00", "RC"};
    char type[NAME_SIZE];
    char names[8192];
    const char* fields[MAX_FIELDS];
    const int index = RandomHandle(type);
    const int count = ApiClientFieldsOfKind(type, 0, names, sizeof names, fields, MAX_FIELDS);
    if (count > 0)
        BRSetFieldValueAsString(theRun.handles.items[index].number, fields[Below(count)],
                                values[Below((int)(sizeof values / sizeof values[0]))]);
}

/* An add, a read or a delete on a random vector of a random object. */
static void UseVector(int kind)
{
    char type[NAME_SIZE];
    char names[8192];
    const char* fields[MAX_FIELDS];
    int elements[2];
    int count = 2;
    int element;
    const int index = RandomHandle(type);
    const int vectors = ApiClientFieldsOfKind(type, 1, names, sizeof names, fields, MAX_FIELDS);
    const char* field = vectors > 0 ? fields[Below(vectors)] : NULL;
    const char* elementType = field != NULL ? BRGetVectorObjectsName(type, field) : NULL;
    struct Held owner;
    if (field == NULL)
        return;
    /* Copied, because the Keep calls below can move or drop pool entries, after which index might
       name another object. */
    owner = theRun.handles.items[index];
    if (kind == 0) {
        BRAddElementToVector(owner.number, field, HandleOfType(elementType != NULL ? elementType : ""));
    } else if (kind == 1) {
        /* Reads up to two elements from position 0, 1 or 2. count goes in as the room in elements
           and comes back as the number read. The elements are kept under the owner's slot, as they
           were got through its session. */
        if (BRGetVectorElement(owner.number, field, Below(3), elements, &count) == BR_OK) {
            for (element = 0; element < count; ++element)
                Keep(&theRun.handles, elements[element], owner.slot);
        }
    } else {
        BRDeleteVectorElement(owner.number, field, 0);
    }
}

/* Whether the other session holds a transaction: a write of this one could
   then wait for it without end, as one client makes both. */
static int OtherSessionWaits(int slot)
{
    int index;
    for (index = 0; index < theRun.transactions.count; ++index) {
        if (theRun.transactions.items[index].slot != slot)
            return 1;
    }
    return 0;
}

static void UseObject(int kind)
{
    char type[NAME_SIZE];
    char code[32];
    int32_t copyId = 0;
    const int index = RandomHandle(type);
    struct Held held;
    if (index < 0)
        return;
    held = theRun.handles.items[index];
    /* Kinds 0 to 2, save, destroy and duplicate, write to the database and are left out while the
       other session has a transaction. Cancelling and releasing go ahead regardless. */
    if (kind < 3 && OtherSessionWaits(held.slot))
        return;
    switch (kind) {
    case 0:
        if (BRSaveObject(held.number) == BR_OK)
            RememberId(held.number);
        break;
    case 1:
        /* The handle stays in the pool, so later calls also meet objects that have been destroyed. */
        BRDestroyObject(held.number);
        break;
    case 2:
        /* The number of the call makes the code differ from copy to copy within a run, as one call
           makes at most one copy: call 57 gives "RC-57". */
        snprintf(code, sizeof code, "RC-%d", theRun.counts->calls);
        if (DatabaseDuplicate(held.number, code, &copyId) == 1)
            theRun.ids[theRun.idCount < MAX_IDS ? theRun.idCount++ : Below(MAX_IDS)] = copyId;
        break;
    case 3:
        BRCancelEditing(held.number);
        break;
    default:
        Forget(&theRun.handles, index);
        BRReleaseHandle(held.number);
        break;
    }
}

static void NextInWalk(void)
{
    int handle = 0;
    const int index = Pick(&theRun.walks);
    struct Held walk;
    if (index < 0)
        return;
    walk = theRun.walks.items[index];
    if (BRFindNextObject(walk.number, &handle) == BR_OK) {
        Keep(&theRun.handles, handle, walk.slot);
        return;
    }
    Forget(&theRun.walks, index);
}

/* A commit writes the session's changes: only while the other session holds
   no transaction. */
static void EndTransaction(void)
{
    const int index = Pick(&theRun.transactions);
    struct Held transaction;
    if (index < 0)
        return;
    transaction = theRun.transactions.items[index];
    /* Taken out first, since a roll-back may run the hook, which can add transactions to this pool
       and shift its entries. */
    Forget(&theRun.transactions, index);
    /* Half of the draws ask for a commit, but it becomes a roll-back when the other session still
       holds a transaction. */
    BREndTransaction(transaction.number, Below(2) && !OtherSessionWaits(transaction.slot));
}

/* Every entry of the slot answers as released, and leaves its pool. */
static int CheckReleased(int slot, char* report, int reportSize)
{
    int index;
    int next = 0;
    /* The loops run from the end because Forget moves the last entry into the gap; going down,
       that entry has already been looked at. Going up, it would be skipped. */
    for (index = theRun.handles.count - 1; index >= 0; --index) {
        const struct Held held = theRun.handles.items[index];
        if (held.slot != slot)
            continue;
        if (BRGetObjectName(held.number) != NULL)
            return ApiClientFail(2, report, reportSize, "handle %d of a closed session names a %s", held.number,
                                 BRGetObjectName(held.number));
        Forget(&theRun.handles, index);
    }
    for (index = theRun.walks.count - 1; index >= 0; --index) {
        const struct Held held = theRun.walks.items[index];
        if (held.slot != slot)
            continue;
        if (BRFindNextObject(held.number, &next) != BR_NOTHING_DONE)
            return ApiClientFail(3, report, reportSize, "walk %d of a closed session goes on", held.number);
        Forget(&theRun.walks, index);
    }
    for (index = theRun.transactions.count - 1; index >= 0; --index) {
        const struct Held held = theRun.transactions.items[index];
        if (held.slot != slot)
            continue;
        if (BREndTransaction(held.number, 0) != BR_NOTHING_DONE)
            return ApiClientFail(4, report, reportSize, "transaction %d of a closed session is open", held.number);
        Forget(&theRun.transactions, index);
    }
    /* The count is not reset between disconnects, as the first one above 0 already ends the run. */
    if (theRun.notRefused > 0)
        return ApiClientFail(5, report, reportSize, "the hook made %d things on the session being closed",
                             theRun.notRefused);
    return 0;
}

/* Closes the slot's session, checks what it leaves and opens it again. */
static int Reconnect(int slot, char* report, int reportSize)
{
    int failure;
    /* The order matters: the hook needs both closingSlot and the session number during the
       disconnect. Clearing the number afterwards keeps the clean-up in RandomCallRun from closing
       the session a second time if the check fails. */
    theRun.closingSlot = slot;
    BRDBDisconnect(theRun.sessions[slot]);
    theRun.closingSlot = -1;
    theRun.sessions[slot] = 0;
    ++theRun.counts->disconnects;
    failure = CheckReleased(slot, report, reportSize);
    if (failure != 0)
        return failure;
    theRun.sessions[slot] = ApiClientOpenSession(theRun.login);
    return theRun.sessions[slot] != 0 ? 0 : ApiClientFail(6, report, reportSize, "the session did not open again");
}

/* A new object of the next type, each type in turn. */
static void NewObjectOfNextType(int slot)
{
    /* The counter moves on even when no object is made, so a type that refuses does not hold up
       the others. With 3 types, a counter of 4 gives index 1. */
    const int index = theRun.nextType++ % theRun.counts->types;
    const int handle = BRGetNewObjectHandle(theRun.sessions[slot], theRun.types[index]);
    if (handle != 0 && !theRun.made[index]) {
        theRun.made[index] = 1;
        ++theRun.counts->typesMade;
    }
    Keep(&theRun.handles, handle, slot);
}

static int OneCall(char* report, int reportSize)
{
    const int slot = Below(SLOTS);
    /* Out of 40 draws, 6 make the next type, 6 make other work, 2 advance a walk, 6 set a field, 7
       use a vector, 9 use an object and 2 end a transaction. Draw 38 reconnects one time in four,
       if the other session holds no transaction; draw 39 does nothing. */
    const int call = Below(40);
    if (call < 6)
        NewObjectOfNextType(slot);
    else if (call < 12)
        MakeOnSession(slot, Below(4));
    else if (call < 14)
        NextInWalk();
    else if (call < 20)
        SetField();
    else if (call < 27)
        UseVector(Below(3));
    else if (call < 36)
        UseObject(Below(5));
    else if (call < 38)
        EndTransaction();
    else if (call == 38 && Below(4) == 0 && !OtherSessionWaits(slot))
        return Reconnect(slot, report, reportSize);
    return 0;
}

static void InitPool(struct Pool* pool, int capacity, void (*drop)(int))
{
    pool->count = 0;
    pool->capacity = capacity;
    pool->drop = drop;
}

int RandomCallRun(const struct ApiClientLogin* login, unsigned int seed, int calls, struct RandomCallCounts* counts,
                  char* report, int reportSize)
{
    int slot;
    int failure = 0;
    memset(&theRun, 0, sizeof theRun);
    memset(counts, 0, sizeof *counts);
    theRun.login = login;
    theRun.random = seed;
    theRun.counts = counts;
    /* The memset left 0 here, which is a real slot, so "none closing" has to be set explicitly. */
    theRun.closingSlot = -1;
    InitPool(&theRun.handles, POOL_SIZE, DropHandle);
    /* Capacities must not exceed POOL_SIZE, the size of each items array. The small ones make
       walks and transactions be dropped while the run is still going. */
    InitPool(&theRun.walks, 8, DropWalk);
    InitPool(&theRun.transactions, 6, DropTransaction);
    counts->types = ApiClientTypeNames(theRun.typeText, sizeof theRun.typeText, theRun.types, MAX_TYPES);
    if (counts->types == 0)
        return ApiClientFail(1, report, reportSize, "no types listed");
    for (slot = 0; slot < SLOTS; ++slot) {
        theRun.sessions[slot] = ApiClientOpenSession(login);
        if (theRun.sessions[slot] == 0)
            return ApiClientFail(1, report, reportSize, "connect failed");
    }
    BRSetRollbackHook(RandomHook);
    /* The failing call is counted too, so counts->calls tells where in the sequence the run
       stopped. */
    for (counts->calls = 0; counts->calls < calls && failure == 0; ++counts->calls)
        failure = OneCall(report, reportSize);
    /* Each slot is closed and checked once more, so a run without failure checks at least two
       disconnects. */
    for (slot = 0; slot < SLOTS && failure == 0; ++slot)
        failure = Reconnect(slot, report, reportSize);
    /* The hook is removed before the last disconnects, so that these make no new work. */
    BRSetRollbackHook(NULL);
    for (slot = 0; slot < SLOTS; ++slot) {
        if (theRun.sessions[slot] != 0)
            BRDBDisconnect(theRun.sessions[slot]);
    }
    return failure;
}
