/*
 * Each scenario here is a fixed table of lock calls that RunSteps plays in order over one session,
 * stopping at the first answer that differs. For each row it sets the client context and makes the
 * call, and Answered then compares the result and error text. The rows share the lock rows in the
 * database, so each counts on what the earlier ones left there and their order must be kept.
 */
#include "LockClient.h"

#include "ClientSupport.h"

#include "orvane.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

static const char notInContext[] = "Not in ZQV Context !";
static const char locksPresent[] = "Locks are already present in the database !";

/* Hands the step number back, so a failing check can fill the report and return in one expression. */
static int Report(int step, char* report, int reportSize, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vsnprintf(report, (size_t)reportSize, format, args);
    va_end(args);
    return step;
}

/* The result and the library's error text match what is expected (an empty
   text: not looked at). */
static int Answered(int result, int expected, const char* text, char* seen, int seenSize)
{
    /* The error is read straight after the call, before another library call can change it, and
       goes into seen even when the step passes. */
    const char* error = BRGetLastError(0);
    snprintf(seen, (size_t)seenSize, "%d [%s]", result, error != NULL ? error : "(null)");
    /* A null error fails a step that expects a text and never reaches strcmp. */
    return result == expected && (*text == '\0' || (error != NULL && strcmp(error, text) == 0));
}

/* One call of a lock export in a client context, its expected result and
   error text (empty: not looked at). */
struct LockStep {
    int context;
    int (*call)(int session);
    int expected;
    const char* text;
    const char* what;
};

/* Runs the steps in order: 0, or the number of the first that went otherwise. */
static int RunSteps(const struct ApiClientLogin* login, const struct LockStep* steps, int count, char* report,
                    int reportSize)
{
    char seen[400];
    int failed = 0;
    int step;
    const int session = ApiClientConnect(login);
    if (session == 0)
        return Report(1, report, reportSize, "connect failed: %s", BRGetLastError(0));
    for (step = 0; step < count && failed == 0; ++step) {
        BRSetContext(steps[step].context);
        /* Number 1 is the connect, so the row at index 0 reports as 2 and the "second lock" row,
           at index 5, as 7. */
        if (!Answered(steps[step].call(session), steps[step].expected, steps[step].text, seen, sizeof seen))
            failed = Report(step + 2, report, reportSize, "%s: %s", steps[step].what, seen);
    }
    /* Reached after a failed step too, so neither the context nor the session is left behind. */
    BRSetContext(BR_CONTEXT_DEFAULT);
    BRDBDisconnect(session);
    return failed;
}

int LockClientZQVLockCycle(const struct ApiClientLogin* login, char* report, int reportSize)
{
    static const struct LockStep steps[] = {
        {BR_CONTEXT_IMPORT_TOOL, BRZQVLock, BR_FAILED, notInContext, "lock outside the ZQV context"},
        {BR_CONTEXT_IMPORT_TOOL, BRZQVUnlock, BR_FAILED, notInContext, "unlock outside the ZQV context"},
        {BR_CONTEXT_IMPORT_TOOL, BRCheckForEngineLock, 0, "", "a refused lock wrote a row"},
        {BR_CONTEXT_ZQV, BRZQVLock, BR_OK, "", "first lock"},
        {BR_CONTEXT_ZQV, BRCheckForEngineLock, 1, "", "the lock row is not seen"},
        {BR_CONTEXT_ZQV, BRZQVLock, BR_FAILED, locksPresent, "second lock"},
        {BR_CONTEXT_ZQV, BRZQVUnlock, BR_OK, "", "unlock"},
        {BR_CONTEXT_ZQV, BRZQVUnlock, BR_OK, "", "unlock without a lock row"},
        {BR_CONTEXT_ZQV, BRCheckForEngineLock, 0, "", "a row is left after the unlock"},
    };
    return RunSteps(login, steps, (int)(sizeof steps / sizeof steps[0]), report, reportSize);
}

int LockClientEngineRowBlocks(const struct ApiClientLogin* login, char* report, int reportSize)
{
    /* The unlock is expected to answer BR_OK although the lock before it was refused; only the
       last check shows that the engine's row survived. */
    static const struct LockStep steps[] = {
        {BR_CONTEXT_ZQV, BRCheckForEngineLock, 1, "", "the engine's row is not a lock"},
        {BR_CONTEXT_ZQV, BRZQVLock, BR_FAILED, locksPresent, "lock beside the engine's row"},
        {BR_CONTEXT_ZQV, BRZQVUnlock, BR_OK, "", "unlock"},
        {BR_CONTEXT_ZQV, BRCheckForEngineLock, 1, "", "the unlock removed the engine's row"},
    };
    return RunSteps(login, steps, (int)(sizeof steps / sizeof steps[0]), report, reportSize);
}
