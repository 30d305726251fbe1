/*
 * Asks GetPlannedEndDate for the end date of order lines under different session states and writes
 * the answers as text. The export takes no session argument, so UseAPIDBSession has to name one
 * first; OpenNamedSession and NameSession do that for the steps. Each answer goes through
 * AppendPlannedEndOf, which adds to the end of the caller's text, so a step empties the text
 * before its first answer. Sessions end in ApiClientFinish, which also carries the step's result.
 */
#include "PlannedEndDateClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

static const char* const PLANNED_END_USER = "planner";

/* The library's error text, which the read clears; "(none)" when it cannot
   be read. */
static const char* PlannedEndReason(void)
{
    const char* reason = BRGetLastError(0);
    return reason != NULL ? reason : "(none)";
}

/* The line's date appended to text, and the error text of the call with
   reasons 1; the library's dates are the wall clock counted as UTC. */
static void AppendPlannedEndOf(int32_t line, int reasons, char* text, int textSize)
{
    time_t date;
    char when[32] = "0";
    size_t used = strlen(text);
    /* This read only throws away an error text left by an earlier call; without it
       PlannedEndReason could report an old reason for this line. */
    BRGetLastError(0);
    date = GetPlannedEndDate(line);
    if (date != 0)
        strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", gmtime(&date));
    snprintf(text + used, (size_t)textSize - used, "%d|%s", (int)line, when);
    /* The length is measured again because snprintf returns the length it wanted to write, which
       can exceed what fitted. The text must come in terminated and shorter than textSize, or
       textSize - used would wrap. */
    used = strlen(text);
    if (reasons)
        snprintf(text + used, (size_t)textSize - used, "|%s", PlannedEndReason());
    used = strlen(text);
    snprintf(text + used, (size_t)textSize - used, "\n");
}

static void AppendPlannedEnd(int32_t line, char* text, int textSize)
{
    AppendPlannedEndOf(line, 0, text, textSize);
}

static int NameSession(int session, char* report, int reportSize)
{
    /* The session stays open on failure; closing it is left to the caller. */
    if (UseAPIDBSession(PLANNED_END_USER, session) != 1)
        return ApiClientFail(2, report, reportSize, "the session %d was not named", session);
    return 0;
}

/* A new session named by UseAPIDBSession; 0 with the failure reported. */
static int OpenNamedSession(const struct ApiClientLogin* login, char* report, int reportSize, int* failure)
{
    const int session = ApiClientOpenSession(login);
    if (session == 0) {
        *failure = ApiClientFail(1, report, reportSize, "connect failed: %s", PlannedEndReason());
        return 0;
    }
    *failure = NameSession(session, report, reportSize);
    if (*failure != 0) {
        /* The session is closed here because the caller gets 0 and has no handle to close. The
           result is dropped so that the naming failure stays in *failure. */
        ApiClientFinish(session, 0);
        return 0;
    }
    return session;
}

int PlannedEndDateClientAsk(const struct ApiClientLogin* login, const int32_t* lines, int count, int reasons,
                            char* text, int textSize, char* report, int reportSize)
{
    int index;
    int failure = 0;
    const int session = OpenNamedSession(login, report, reportSize, &failure);
    if (session == 0)
        return failure;
    text[0] = '\0';
    for (index = 0; index < count; ++index)
        AppendPlannedEndOf(lines[index], reasons, text, textSize);
    return ApiClientFinish(session, 0);
}

int PlannedEndDateClientSwitch(const struct ApiClientLogin* login, int32_t line, char* text, int textSize,
                               char* report, int reportSize)
{
    int failure;
    const int first = ApiClientOpenSession(login);
    const int second = ApiClientOpenSession(login);
    /* Both sessions are tried before either is checked, so when just one opened it has to be
       disconnected here. */
    if (first == 0 || second == 0) {
        if (first != 0)
            BRDBDisconnect(first);
        if (second != 0)
            BRDBDisconnect(second);
        return ApiClientFail(1, report, reportSize, "connect failed");
    }
    text[0] = '\0';
    failure = NameSession(first, report, reportSize);
    if (failure == 0) {
        AppendPlannedEnd(line, text, textSize);
        failure = NameSession(second, report, reportSize);
    }
    if (failure == 0) {
        AppendPlannedEnd(line, text, textSize);
        /* CloseConnection takes no session, so it works on the one named last, here the second.
           The next answer is asked without naming a session again. */
        CloseConnection();
        AppendPlannedEnd(line, text, textSize);
        failure = NameSession(first, report, reportSize);
    }
    if (failure == 0)
        AppendPlannedEnd(line, text, textSize);
    /* Both sessions are finished whatever failed above; the failure is passed with the first one
       only. */
    ApiClientFinish(second, 0);
    return ApiClientFinish(first, failure);
}

int PlannedEndDateClientWithoutSession(int32_t line, char* text, int textSize, char* report, int reportSize)
{
    time_t date;
    /* Here 0 is the expected answer, where NameSession expects 1. */
    if (UseAPIDBSession(PLANNED_END_USER, 0) != 0)
        return ApiClientFail(1, report, reportSize, "session 0 was named");
    BRGetLastError(0);
    date = GetPlannedEndDate(line);
    if (date != 0)
        return ApiClientFail(2, report, reportSize, "a date without a session: %ld", (long)date);
    snprintf(text, (size_t)textSize, "%s", PlannedEndReason());
    return 0;
}

int PlannedEndDateClientInTransaction(const struct ApiClientLogin* login, int32_t mo, int32_t line, char* text,
                                      int textSize, char* report, int reportSize)
{
    int transaction;
    int progress = 0;
    int failure = 0;
    const int session = OpenNamedSession(login, report, reportSize, &failure);
    if (session == 0)
        return failure;
    /* The transaction has to be open before the MO is confirmed, since that write happens at once
       and the rollback below must take it back. Numbers start at 3 because OpenNamedSession uses 1
       and 2. */
    transaction = BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    if (transaction == 0)
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "no transaction: %s", PlannedEndReason()));
    if (ConfirmMORcm(&mo, 1, &progress) != 1)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "MO %d not confirmed", (int)mo));
    text[0] = '\0';
    AppendPlannedEnd(line, text, textSize);
    /* The line is asked before this rollback, while the confirmed MO still counts in the session. */
    if (BREndTransaction(transaction, 0) != 0)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "not rolled back: %s", PlannedEndReason()));
    return ApiClientFinish(session, 0);
}
