/*
 * Runs one engine job from start to release and checks every answer against the values in the job
 * struct. EngineClientWatchJob holds the order of calls and hands the message part to
 * ReadMessages. The first mismatch ends the run, and its step number becomes the result: 1 to 8
 * come from the watch, 9 and up from ReadMessages.
 */
#include "EngineClient.h"

#include "ClientSupport.h"

#include "orvane.h"

#include <stdio.h>
#include <string.h>

/* The stop request that a stop writes into the job row. */
#define STOP_REQUEST 4

/* 0 when every message reads back in order and none follows the last. */
static int ReadMessages(const struct EngineClientJob* job, int engine, char* report, int reportSize)
{
    char text[BR_ENGINE_MESSAGE_SIZE];
    int type = -1;
    int i;
    for (i = 0; i < job->messageCount; ++i) {
        /* The last argument is 0 for the first message and 1 for each later one. A failure on the
           third message (i = 2) returns 12. */
        if (BRGetEngineMessage(engine, text, &type, i > 0) != BR_OK)
            return ApiClientFail(10 + i, report, reportSize, "message %d not read", i + 1);
        if (strcmp(text, job->messages[i]) != 0 || type != job->messageTypes[i])
            return ApiClientFail(10 + i, report, reportSize, "message %d read as \"%s\" of type %d", i + 1, text, type);
    }
    /* With a messageCount of 0 the loop is skipped, and this is the only read. */
    if (BRGetEngineMessage(engine, text, &type, 1) != BR_FAILED)
        return ApiClientFail(9, report, reportSize, "a message after the last one: \"%s\"", text);
    if (strcmp(BRGetLastError(0), job->noFurtherMessageText) != 0)
        return ApiClientFail(9, report, reportSize, "no message after the last, but not the message that says so");
    return 0;
}

int EngineClientWatchJob(const struct EngineClientJob* job, char* report, int reportSize)
{
    int status;
    int percentage;
    int failed;
    const int engine = BRGetEngineHandle(job->session, job->kind);
    if (engine <= 0)
        return ApiClientFail(1, report, reportSize, "no engine handle");
    if (BRStartEngine(engine, job->argumentCount, job->arguments) != BR_OK)
        return ApiClientFail(2, report, reportSize, "the start failed");
    /* The status is read once, without polling, so runningStatus must already be in place when
       BRStartEngine returns. */
    status = BRGetEngineStatus(engine);
    if (status != job->runningStatus)
        return ApiClientFail(3, report, reportSize, "status %d after the start", status);
    percentage = BRGetEngineCompletionPercentage(engine);
    if (percentage != job->percentage)
        return ApiClientFail(4, report, reportSize, "%d percent completed", percentage);
    /* ReadMessages has already filled the report, so its step number is passed on unchanged. */
    failed = ReadMessages(job, engine, report, reportSize);
    if (failed != 0)
        return failed;
    if (BRStopEngine(engine) != BR_OK)
        return ApiClientFail(5, report, reportSize, "the stop failed");
    status = BRGetEngineStatus(engine);
    if (status != STOP_REQUEST)
        return ApiClientFail(6, report, reportSize, "status %d after the stop", status);
    if (BRReleaseEngineHandle(engine) != BR_OK)
        return ApiClientFail(7, report, reportSize, "the release failed");
    /* A status of -1 is the expected answer for a handle that has been released. */
    if (BRGetEngineStatus(engine) != -1)
        return ApiClientFail(8, report, reportSize, "the released handle still answers");
    BRGetLastError(0);
    return 0;
}
