/*
 * Mixes ordinary calls with ones likely to be refused: texts that do not suit a field, elements
 * added to vectors and then let go, and objects asked of session 0. One pool of handles feeds the
 * calls, and sessions open and close along the way, so the run also passes through stretches with
 * no session at all. OneCall splits on that: without a session it checks how session 0 refuses or
 * opens a slot, otherwise it works on the pool. Most results are ignored on purpose, and a run
 * fails only on a wrong answer of session 0, a handle that outlives the sessions or a session that
 * does not open. State is in theRun, so runs cannot overlap.
 */
#include "RefusalRandomClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

enum { SLOTS = 2, POOL_SIZE = 48, MAX_TYPES = 256, MAX_FIELDS = 128, NAME_SIZE = 64, NAMES_SIZE = 8192 };

/* The run under way; it belongs to the one scenario running. */
static struct {
    const struct ApiClientLogin* login;
    unsigned int random;
    /* A 0 marks a closed slot. */
    int sessions[SLOTS];
    int handles[POOL_SIZE];
    int handleCount;
    char typeText[NAMES_SIZE];
    const char* types[MAX_TYPES];
    int typeCount;
    struct RefusalRandomCounts* counts;
} theRun;

static int Below(int bound)
{
    /* The same seed gives the same draws. The result is taken from the upper 16 bits of the state,
       which vary better than the low ones, and lies between 0 and bound - 1. */
    theRun.random = theRun.random * 1103515245u + 12345u;
    return bound > 0 ? (int)((theRun.random >> 16) % (unsigned int)bound) : 0;
}

static int AnySessionOpen(void)
{
    int slot;
    for (slot = 0; slot < SLOTS; ++slot) {
        if (theRun.sessions[slot] != 0)
            return 1;
    }
    return 0;
}

/* A random slot's session, or session 0 now and then. */
static int RandomSession(void)
{
    /* Session 0 comes from one draw in four, and also when the slot drawn is closed. */
    return Below(4) == 0 ? 0 : theRun.sessions[Below(SLOTS)];
}

/* A full pool releases its first handle and moves the last into its place, so the count goes from
   48 to 47 and back to 48. Unlike the handles' sessions, which are not noted, the count is exact:
   ForgetReleased has to ask the library which handles are gone. */
static void Keep(int handle)
{
    if (handle == 0)
        return;
    if (theRun.handleCount == POOL_SIZE) {
        BRReleaseHandle(theRun.handles[0]);
        theRun.handles[0] = theRun.handles[--theRun.handleCount];
    }
    theRun.handles[theRun.handleCount++] = handle;
}

static void ForgetAt(int index)
{
    theRun.handles[index] = theRun.handles[--theRun.handleCount];
}

static int RandomHeld(void)
{
    return theRun.handleCount > 0 ? Below(theRun.handleCount) : -1;
}

static void NewObject(void)
{
    Keep(BRGetNewObjectHandle(RandomSession(), theRun.types[Below(theRun.typeCount)]));
}

/* Sets a text into a random field of a held object. */
static void SetText(void)
{
    /* Several values lie just outside a 32-bit integer: 2147483648 is one above the largest,
       -2147483649 one below the smallest and 4294967296 is 2 to the power of 32. Others are no
       number at all or only start like one. */
    static const char* const values[] = {"99999999999", "2147483648", "4294967296", "-2147483649", "12abc", "",
                                         "X",           "1",          "-1",         "0.5",         "TRUE", "RR"};
    char names[NAMES_SIZE];
    const char* fields[MAX_FIELDS];
    const int index = RandomHeld();
    const char* type = index >= 0 ? BRGetObjectName(theRun.handles[index]) : NULL;
    char typeName[NAME_SIZE];
    int count;
    /* A handle in the pool may no longer name an object, for instance an element released by
       AddThenRelease while it was also held here. Without a name there is no field list to draw
       from. */
    if (type == NULL)
        return;
    snprintf(typeName, sizeof typeName, "%s", type);
    count = ApiClientFieldsOfKind(typeName, 0, names, sizeof names, fields, MAX_FIELDS);
    if (count > 0)
        BRSetFieldValueAsString(theRun.handles[index], fields[Below(count)],
                                values[Below((int)(sizeof values / sizeof values[0]))]);
}

/* An add to a random vector of a held owner, of a new element or a held one
   of the vector's type, then the owner or the element let go and what is
   left saved. */
static void AddThenRelease(void)
{
    char names[NAMES_SIZE];
    const char* fields[MAX_FIELDS];
    char typeName[NAME_SIZE];
    const int index = RandomHeld();
    const char* type = index >= 0 ? BRGetObjectName(theRun.handles[index]) : NULL;
    const char* field;
    const char* elementType;
    int owner;
    int element;
    int count;
    if (type == NULL)
        return;
    snprintf(typeName, sizeof typeName, "%s", type);
    count = ApiClientFieldsOfKind(typeName, 1, names, sizeof names, fields, MAX_FIELDS);
    if (count == 0)
        return;
    owner = theRun.handles[index];
    field = fields[Below(count)];
    elementType = BRGetVectorObjectsName(typeName, field);
    /* One draw in three takes a held handle of whatever type, which may even be the owner itself;
       the others ask for a new element of the vector's type. That can give 0, and the add is then
       tried with 0. */
    element = Below(3) == 0 && theRun.handleCount > 0 ? theRun.handles[Below(theRun.handleCount)]
                                                       : BRGetNewObjectHandle(RandomSession(), elementType);
    /* Only BR_FAILED counts as a refusal; other results are not counted. */
    if (BRAddElementToVector(owner, field, element) == BR_FAILED)
        ++theRun.counts->refusedAdds;
    if (Below(3) == 0)
        BRClearVector(owner, field);
    if (Below(2) == 0) {
        /* index still names the owner, as nothing has been added to or taken from the pool since
           it was drawn. Forgetting the owner first also leaves room, so keeping the element pushes
           no other handle out. */
        ForgetAt(index);
        BRReleaseHandle(owner);
        BRSaveObject(element);
        Keep(element);
    } else {
        /* The owner stays in the pool and is saved after its element's handle has been released. */
        BRReleaseHandle(element);
        BRSaveObject(owner);
    }
}

static void SaveOrRelease(void)
{
    const int index = RandomHeld();
    if (index < 0)
        return;
    if (Below(2) == 0) {
        BRSaveObject(theRun.handles[index]);
        return;
    }
    BRReleaseHandle(theRun.handles[index]);
    ForgetAt(index);
}

/* Drops the handles that went with a session. */
static void ForgetReleased(void)
{
    int index;
    /* Runs downwards because ForgetAt puts the last handle into the gap, and that one has already
       been asked. */
    for (index = theRun.handleCount - 1; index >= 0; --index) {
        if (BRGetObjectName(theRun.handles[index]) == NULL)
            ForgetAt(index);
    }
}

/* With no session open, session 0 gives no handle and says why. */
static int SessionZeroWithoutSession(char* report, int reportSize)
{
    const char* type = theRun.types[Below(theRun.typeCount)];
    const int handle = BRGetNewObjectHandle(0, type);
    /* Read straight after the refused call, before another call could change the text of session
       0. */
    const char* text = BRGetLastError(0);
    ++theRun.counts->sessionZeroCalls;
    if (handle != 0)
        return ApiClientFail(2, report, reportSize, "session 0 gave a %s with no session open", type);
    if (text == NULL || *text == '\0')
        return ApiClientFail(3, report, reportSize, "session 0 refused a %s without a text", type);
    return 0;
}

/* Closes an open session or opens a closed one. */
static int ToggleSession(char* report, int reportSize)
{
    const int slot = Below(SLOTS);
    if (theRun.sessions[slot] != 0) {
        BRDBDisconnect(theRun.sessions[slot]);
        theRun.sessions[slot] = 0;
        ++theRun.counts->disconnects;
        ForgetReleased();
        /* While the other slot is open, handles may rightly remain. After the last session closes,
           each one must have lost its name, so a single handle left in the pool is a failure. */
        if (!AnySessionOpen() && theRun.handleCount > 0)
            return ApiClientFail(4, report, reportSize, "handle %d outlives every session", theRun.handles[0]);
        return 0;
    }
    theRun.sessions[slot] = ApiClientOpenSession(theRun.login);
    return theRun.sessions[slot] != 0 ? 0 : ApiClientFail(5, report, reportSize, "the session did not open again");
}

static int OneCall(char* report, int reportSize)
{
    const int call = Below(40);
    /* Three draws in four test session 0. The others toggle a slot, which here can only open one,
       as both are closed. */
    if (!AnySessionOpen())
        return call < 30 ? SessionZeroWithoutSession(report, reportSize) : ToggleSession(report, reportSize);
    /* With a session open, 8 draws in 40 make an object, 12 add to a vector, 8 set a text, 11 save
       or release and 1 toggles a session. */
    if (call < 8)
        NewObject();
    else if (call < 20)
        AddThenRelease();
    else if (call < 28)
        SetText();
    else if (call < 39)
        SaveOrRelease();
    else
        return ToggleSession(report, reportSize);
    return 0;
}

int RefusalRandomRun(const struct ApiClientLogin* login, unsigned int seed, int calls,
                     struct RefusalRandomCounts* counts, char* report, int reportSize)
{
    int slot;
    int failure = 0;
    memset(&theRun, 0, sizeof theRun);
    memset(counts, 0, sizeof *counts);
    theRun.login = login;
    theRun.random = seed;
    theRun.counts = counts;
    theRun.typeCount = ApiClientTypeNames(theRun.typeText, sizeof theRun.typeText, theRun.types, MAX_TYPES);
    if (theRun.typeCount == 0)
        return ApiClientFail(1, report, reportSize, "no types listed");
    for (slot = 0; slot < SLOTS; ++slot) {
        theRun.sessions[slot] = ApiClientOpenSession(login);
        if (theRun.sessions[slot] == 0)
            return ApiClientFail(1, report, reportSize, "connect failed");
    }
    for (counts->calls = 0; counts->calls < calls && failure == 0; ++counts->calls)
        failure = OneCall(report, reportSize);
    /* Runs after a failure as well; slots the run left closed hold 0 and are skipped. */
    for (slot = 0; slot < SLOTS; ++slot) {
        if (theRun.sessions[slot] != 0)
            BRDBDisconnect(theRun.sessions[slot]);
    }
    return failure;
}
