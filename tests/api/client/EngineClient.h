/* A client of the engine exports written in C, driven by the GoogleTest
   program while a program playing the engine runs in its own process: the
   scenario returns 0 when every step went as expected, else the number of the
   failing step with a description in the report buffer. */
#ifndef ENGINECLIENT_H
#define ENGINECLIENT_H

#ifdef __cplusplus
extern "C" {
#endif

/* A job as the engine will take and report it. */
struct EngineClientJob {
    int session;
    int kind;
    const char* const* arguments;
    int argumentCount;
    int runningStatus;                  /* the status the engine writes when it takes the job */
    int percentage;                     /* what its progress columns give */
    const char* const* messages;        /* the engine's messages, in the order written */
    const int* messageTypes;
    int messageCount;
    const char* noFurtherMessageText;   /* the error text after the last message */
};

/* Starts the job, watches its status and progress, reads its messages in
   order until none is left, stops it (the status becomes the stop request)
   and releases the engine. */
int EngineClientWatchJob(const struct EngineClientJob* job, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
