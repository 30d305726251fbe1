/* A client of liborvane.so written in C that runs single business operations
   through the plain functions on the session that UseAPIDBSession names,
   driven by the GoogleTest program. Each step returns 0 when it ran, else the
   number of the failing check with a description in the report buffer; what
   the operation answered is left in the outcome for the program to judge. */
#ifndef BUSINESSOPERATIONCLIENT_H
#define BUSINESSOPERATIONCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The operations that take one object's handle. */
enum BusinessOperationKind {
    BUSINESS_OPERATION_ADD_MO_STEP,    /* AddMOStepToMO, argument: the successor step */
    BUSINESS_OPERATION_CONFIRM_RCM,    /* ConfirmRcm, argument: the PO header */
    BUSINESS_OPERATION_EVAL_MO,        /* ProcessGetEvalMO */
    BUSINESS_OPERATION_ACTIVE_OPERATION, /* BRGetActiveOperationID */
    BUSINESS_OPERATION_MEMBERS,        /* ProcessGetPotentialIndivisMembers, argument: the block */
    BUSINESS_OPERATION_MEMBER_COUNT,   /* ProcessGetPotentialIndivisMembersCount, argument: the block */
    BUSINESS_OPERATION_INDIVIS_VALID   /* BRIndivisValid */
};

/* How the handle reaches the operation: live, released before the call,
   live with a null pointer for the count, or live with the first element of
   its OperationBlockList removed (not saved). */
enum BusinessOperationHandling {
    BUSINESS_OPERATION_LIVE,
    BUSINESS_OPERATION_RELEASED,
    BUSINESS_OPERATION_NULL_COUNT,
    BUSINESS_OPERATION_FIRST_BLOCK_REMOVED
};

#define BUSINESS_OPERATION_MAX_MEMBERS 8

/* The object of the type with the ID (0: a new one) with each "Field=value"
   of fields set, saved first when saved is 1, given to the operation as
   handling says. capacity: the
   array size given for the members (at most BUSINESS_OPERATION_MAX_MEMBERS). */
struct BusinessOperationCall {
    enum BusinessOperationKind kind;
    const char* type;
    int32_t id;
    const char* fields;
    int saved;
    enum BusinessOperationHandling handling;
    int32_t argument;
    int capacity;
};

/* The answer (the count for the members), the IDs of the members handed out
   (each handle then released), the object's error text after the call
   (GetErrMsg) and the library's own; for a step added, the answer of a
   second save of its handle (else -1). */
struct BusinessOperationOutcome {
    int32_t answer;
    int resaved;
    int32_t members[BUSINESS_OPERATION_MAX_MEMBERS];
    char error[600];
    char libraryError[600];
};

int BusinessOperationOnHandle(const struct ApiClientLogin* login, const struct BusinessOperationCall* call,
                              struct BusinessOperationOutcome* outcome, char* report, int reportSize);

/* ConfirmMORcm over the IDs (null: a null array) with the progress starting
   at -1 (withProgress 0: a null progress); its answer, the progress and the
   library's error text after the call. */
int BusinessOperationConfirmMOs(const struct ApiClientLogin* login, const int32_t* ids, int count, int withProgress,
                                int* answer, int* progress, char* error, int errorSize, char* report,
                                int reportSize);

/* BRDestroyObject called twice on the operation block with the ID (0: a new
   block, never saved); both answers and the library's error text after the
   second. */
int BusinessOperationDestroyBlock(const struct ApiClientLogin* login, int32_t id, int* answers, char* error,
                                  int errorSize, char* report, int reportSize);

/* BackupLastScheduleMOStep's answer. */
int BusinessOperationBackup(const struct ApiClientLogin* login, int* answer, char* report, int reportSize);

/* ChangeResourceTreeLevel's answer. */
int BusinessOperationTreeLevel(const struct ApiClientLogin* login, int oldLevel, int newLevel, int* answer,
                               char* report, int reportSize);

/* PostSetupDurationForSetup (post 1) or DeleteSetupDurationForSetup (post 0)
   with an error buffer of BR_ERROR_TEXT_SIZE bytes that starts as "untouched"
   (withBuffer 0: a null buffer); the answer and the buffer's text. */
int BusinessOperationSetupDuration(const struct ApiClientLogin* login, int post, int32_t fromId, int32_t toId,
                                   int32_t resourceId, int32_t duration, int withBuffer, int* answer, char* error,
                                   int errorSize, char* report, int reportSize);

/* The plain functions that work on the session UseAPIDBSession names. */
enum BusinessOperationOnNamedSession {
    BUSINESS_OPERATION_NAMED_ADD_STEP,   /* AddMOStepToMO: step 15 of MO 879001 before step 879002 */
    BUSINESS_OPERATION_NAMED_TREE_LEVEL, /* ChangeResourceTreeLevel(2, 1) */
    BUSINESS_OPERATION_NAMED_UNIT        /* IsValidUOMOfItem(879001, 879001) */
};

/* The function called with session 0 named (the objects it takes made in a
   session of their own); its answer and the library's error text. */
int BusinessOperationWithoutSession(const struct ApiClientLogin* login, enum BusinessOperationOnNamedSession call,
                                    int* answer, char* error, int errorSize, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
