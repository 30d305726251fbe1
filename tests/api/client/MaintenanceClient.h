/* A client of liborvane.so written in C that runs the maintenance jobs (the
   purges of closed orders and the transaction compression) on the session
   that UseAPIDBSession names, driven by the GoogleTest programs, and reads
   back what a run leaves of the process-wide state. */
#ifndef MAINTENANCECLIENT_H
#define MAINTENANCECLIENT_H

#include "ApiClient.h"
#include "orvane.h"

#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

enum MaintenanceClientJob {
    MAINTENANCE_CO_HEADERS = 0,
    MAINTENANCE_PO_HEADERS = 1,
    MAINTENANCE_MOS = 2,
    MAINTENANCE_COMPRESSION = 3
};

/* One run: the job and its range, the client context and the notification
   queue's state set before it, the counters as the caller sets them; then
   what the run answered and left behind. */
struct MaintenanceClientRun {
    int job;
    time_t from;
    time_t to;
    int contextBefore;
    int notificationsBefore;
    int processed;
    int toProcess;
    /* 1: the run inside a client transaction of its session, committed
       after it. */
    int inClientTransaction;
    /* Out. */
    int result;
    char error[BR_ERROR_TEXT_SIZE];
    int notificationsAfter;
    /* The notifications found queued after the run. */
    int queued;
    /* 1 when a date that does not exist is refused after the run, as it is
       in the import tool's context only. */
    int strictDatesAfter;
};

/* Runs the job in a new session: 0, or the failing step reported. The
   context is put back to 0 and the queue as found at the end. */
int MaintenanceClientRunJob(const struct ApiClientLogin* login, struct MaintenanceClientRun* run, char* report,
                            int reportSize);

/* Which session the plain functions have when the runs start; a second
   session is always opened after the first, so that it is the library's
   default session. */
enum MaintenanceClientNaming {
    MAINTENANCE_FIRST_NAMED,        /* the first session */
    MAINTENANCE_FIRST_CLOSED,       /* the first, then CloseConnection */
    MAINTENANCE_ZERO_NAMED,         /* session 0 */
    MAINTENANCE_DISCONNECTED_NAMED  /* a third session, disconnected afterwards */
};

/* The runs one after the other as the naming leaves the plain functions,
   each run's own inClientTransaction ignored: with inClientTransaction of
   the first run set, all of them inside one client transaction of the first
   session, committed after the last. 0, or the failing step reported. */
int MaintenanceClientRunNamed(const struct ApiClientLogin* login, enum MaintenanceClientNaming naming,
                              struct MaintenanceClientRun* runs, int count, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
