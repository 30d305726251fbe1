/* The C interface of liborvane.so. Every function declared here with
   ORVANE_EXPORT is exported, and nothing else of the library is visible to its
   clients (the linker's version script is made from this file).

   Conventions:
   - Sessions, object handles and object-type numbers are ints taken from
     tables of the library; 0 means none. A number that the library never gave
     out, or that was released, is answered as "nothing done".
   - Texts that functions return belong to the library: copy them at once, they
     stay valid only until the next call of the same function, whatever else
     is called meanwhile (a release, a disconnect, another error); no two
     functions hand out the same storage.
   - A text copied into a caller's buffer never takes more than the size given,
     terminator included; a size of 0 writes nothing.
   - No call ends the host process or lets an exception out: a failure gives
     the function's failure result, and its reason is read with
     BRGetLastError (handle 0 for the library's own error text, the object's
     handle for a business object's error).
   - Every call belongs to the one thread that loaded the library. */
#ifndef ORVANE_H
#define ORVANE_H

#include <stdint.h>
#include <time.h>

#ifdef __cplusplus
#define ORVANE_EXTERN extern "C"
#else
#define ORVANE_EXTERN
#endif

#define ORVANE_EXPORT ORVANE_EXTERN __attribute__((visibility("default")))

/* Results of the functions that do something to an object or a session. */
enum BRResult {
    BR_OK = 0,           /* done */
    BR_NOTHING_DONE = 1, /* unknown handle or name, or not of the kind served */
    BR_FAILED = 2        /* failed; the reason is in the error text */
};

/* Database kinds of BRSetDBMSType. */
enum BRDBMSType { BR_DBMS_ORACLE = 0, BR_DBMS_ODBC = 1 };

/* Client contexts of BRSetContext. */
enum BRContext {
    BR_CONTEXT_DEFAULT = 0,
    BR_CONTEXT_IMPORT_TOOL = 2,
    BR_CONTEXT_MAINTENANCE = 3,
    BR_CONTEXT_ZQV = 4
};

/* Field kinds of BRGetFieldType and BRGetFieldInfo. */
enum BRAPIFieldType {
    BR_APITYPE_NONE = 0,
    BR_APITYPE_TEXT = 1,
    BR_APITYPE_INTEGER = 2,
    BR_APITYPE_LONG = 3,
    BR_APITYPE_REAL = 4,
    BR_APITYPE_DATE = 5,
    BR_APITYPE_MEMO = 6,
    BR_APITYPE_VECTOR = 7
};

/* Field flag bits of BRGetFieldFlagsMask. */
enum BRFieldFlag {
    BR_FIELD_READ_ONLY = 0x2,
    BR_FIELD_WRITE_ONLY = 0x4,
    BR_FIELD_IDENTITY = 0x8,
    BR_FIELD_VALUE_LIST = 0x10,
    BR_FIELD_PARENT_REFERENCE = 0x20,
    BR_FIELD_HIDDEN = 0x40,
    BR_FIELD_DURATION = 0x80,
    BR_FIELD_FOREIGN_KEY = 0x100,
    BR_FIELD_MANDATORY = 0x200
};

/* Units of the duration functions. */
enum BRDurationUnit {
    BR_DURATION_SECONDS = 0,
    BR_DURATION_MINUTES = 1,
    BR_DURATION_HOURS = 2,
    BR_DURATION_DAYS = 3,
    BR_DURATION_WEEKS = 4
};

/* Parameter kinds of BRGetParameter and BRSetParameter. */
enum BRParameterType { BR_PARAM_SYSTEM = 1, BR_PARAM_INTER = 2 };

/* Modes of BRBeginTransaction. */
enum BRTransactionMode { BR_TRANSACTION_SCOPE = 0, BR_TRANSACTION_CLIENT = 1 };

/* Actions of GetNotification. */
enum BRNotificationAction {
    BR_NOTIFICATION_NONE = 0,
    BR_NOTIFICATION_INSERT = 1,
    BR_NOTIFICATION_UPDATE = 2,
    BR_NOTIFICATION_DELETE = 3
};

/* Called on every roll-back of a session's work, before anything is
   restored: with the number of the client transaction rolled back, or 0 for
   a transaction that a save or delete opened itself. The hook may call any
   function. While it runs, ending a transaction of the session being rolled
   back, or closing that session, would re-enter the roll-back and answers a
   failure instead; a roll-back that the hook causes on that session (a save
   that fails) is part of the one it hears of and is not reported again. */
typedef void (*BRRollbackHook)(int prmTransaction);

/* The buffer of BRGetParameter holds a value of 250 characters and its terminator. */
#define BR_PARAM_VALUE_SIZE 251

/* Sessions. A connect returns the session, or 0 with the reason in
   BRGetLastError(0).
   BRDBConnect and BRDBConnectEx connect as the database kind that
   BRSetDBMSType set last, which is BR_DBMS_ORACLE (the Oracle client library)
   until it is called: a client of an ODBC data source (SQLite, PostgreSQL,
   SQL Server) calls BRSetDBMSType(BR_DBMS_ODBC) before its first connect.
   BRDBConnectFromCmdLineArg takes the kind from /DBTYPE: (ORACLE the Oracle
   kind, any other value ODBC), which then also holds for later connects, as
   BRSetDBMSType would; without /DBTYPE: it connects as the kind set last, as
   BRDBConnect does. When /PSW: is missing or empty, it takes the user name
   as the password.
   Session 0 is the library's default session (the one opened last) for
   BRGetNewObjectHandle, BRGetObjectHandleFromId, BRGetObjectHandleFromCode
   and BRDestroyAllObjects while any session is open. Every other function
   that takes a session refuses 0 with its failure answer and the reason in
   BRGetLastError(0): the text of message 100146 while no session is open,
   else that of message 100147. BRIsSessionValid(0) is 0. BRSetDateFormat
   checks no session: its pattern for 0 serves no object, as the objects of
   session 0 take the default session's pattern. */
ORVANE_EXPORT int BRDBConnect(const char* prmUserP, const char* prmPasswordP, const char* prmDataSourceP);
ORVANE_EXPORT int BRDBConnectEx(const char* prmUserP, const char* prmPasswordP, const char* prmDataSourceP, const char* prmDatabaseP);
/* The login from /USER: /PSW: /DSN: /DB: /DBTYPE: arguments, as given to main. */
ORVANE_EXPORT int BRDBConnectFromCmdLineArg(int prmArgc, char* const* prmArgvP);
/* Releases the session's handles and closes it; 0, or 1 for a session that is
   not open or whose roll-back is under way (called from a roll-back hook; the
   reason in BRGetLastError(0)). A process that ends with sessions open leaves
   their uncommitted work to the database, which discards it: nothing of it
   is rolled back or closed at exit. */
ORVANE_EXPORT int BRDBDisconnect(int prmSession);
ORVANE_EXPORT int BRSetDBMSType(int prmDBMSType);
/* 1 when the session is open, else 0. */
ORVANE_EXPORT int BRIsSessionValid(int prmSession);
/* 0; 1 for a negative context, which is refused. */
ORVANE_EXPORT int BRSetContext(int prmContext);

/* Objects. Handle results are 0 on failure. Session 0 is the library's
   default session while any session is open, and its objects go with that
   session; with none open it gives nothing, the reason in BRGetLastError(0). */
ORVANE_EXPORT int BRGetNewObjectHandle(int prmSession, const char* prmObjectNameP);
ORVANE_EXPORT int BRGetObjectHandleFromId(int prmSession, const char* prmObjectNameP, int32_t prmId);
ORVANE_EXPORT int BRGetObjectHandleFromCode(int prmSession, const char* prmObjectNameP, const char* prmCodeP);
ORVANE_EXPORT void BRReleaseHandle(int prmHandle);
/* Saves through the object's business rules: 0 saved, 1 unknown handle or
   not a database object, 2 refused (reason in BRGetLastError(handle)). */
ORVANE_EXPORT int BRSaveObject(int prmHandle);
/* Gives up the session's unsaved changes and reads a stored object again:
   0, or 1 for an unknown handle. */
ORVANE_EXPORT int BRCancelEditing(int prmHandle);
/* Gives up the changes made to this object since it was last read or saved,
   as a refused save does, each time it is called: its fields go back, and so
   do those of the elements of its lists (the elements the client took
   through them included), whose added and removed elements are forgotten; a
   change that a save left for the commit of the open transaction stays, as
   do the session's other objects. A new object that was never saved has no
   row to go back to and keeps its fields. 0; 1 for an unknown handle; 2 when
   the stored row could not be read (the reason in BRGetLastError(0)). */
ORVANE_EXPORT int BRRestoreObject(int prmHandle);
/* A copy of the object in the database under a new code, its ID stored:
   0 made, 1 not made (the type cannot be copied, or the copy was refused). */
ORVANE_EXPORT int BRDatabaseDuplicate(int prmHandle, const char* prmNewCodeP, int32_t* prmDuplicateIdP);
/* The type name, or null for an unknown handle. */
ORVANE_EXPORT const char* BRGetObjectName(int prmHandle);
/* 0 with the ID stored, 1 unknown handle, 2 no ID yet. */
ORVANE_EXPORT int BRGetObjectID(int prmHandle, int32_t* prmIdP);
/* Counts the rows of the type's table on the default session (2 when no
   session is open, the reason in BRGetLastError(0)). The condition,
   when not null or empty, is SQL written by the caller and runs as the WHERE
   condition of the count as it stands: the host's own SQL, with its own
   session's rights. Never pass it a text that came from a user. */
ORVANE_EXPORT int BRGetObjectDBCount(const char* prmObjectNameP, const char* prmConditionP, int32_t* prmCountP);
/* 1 for a business object type, else 0. */
ORVANE_EXPORT int BRIsKindOfBaseObject(const char* prmObjectNameP);

/* Deletes through the object's business rules; the handle stays valid and
   can still be named, asked for its ID and released. 0 deleted, 1 unknown
   handle, a deleted object or not a business object, 2 refused (reason in
   BRGetLastError(0)). */
ORVANE_EXPORT int BRDestroyObject(int prmHandle);
/* Deletes every object of the type in the session, each through its own
   rules: 0 all deleted, 1 unknown session or type, or not a business type,
   2 some refused (their reasons, one a line, in BRGetLastError(0)). */
ORVANE_EXPORT int BRDestroyAllObjects(int prmSession, const char* prmObjectNameP);

/* Field values by handle and field name. Setters: 0 set; 1 unknown handle,
   a deleted object, a null name or an unknown duration unit; 2 refused, an
   unknown field name included (reason in BRGetLastError(handle): "Field
   <name> cannot take the value <value>" unless the rules give their own).
   Getters: 0 read, 1 not. */
ORVANE_EXPORT int BRSetFieldValueAsInt(int prmHandle, const char* prmFieldNameP, int prmValue);
ORVANE_EXPORT int BRSetFieldValueAsLong(int prmHandle, const char* prmFieldNameP, int32_t prmValue);
ORVANE_EXPORT int BRSetFieldValueAsDouble(int prmHandle, const char* prmFieldNameP, double prmValue);
ORVANE_EXPORT int BRSetFieldValueAsString(int prmHandle, const char* prmFieldNameP, const char* prmValueP);
ORVANE_EXPORT int BRSetFieldValueAsMemo(int prmHandle, const char* prmFieldNameP, const char* prmValueP);
/* The text in the session's date pattern; null or "" is the null date. */
ORVANE_EXPORT int BRSetFieldValueAsDate(int prmHandle, const char* prmFieldNameP, const char* prmValueP);
ORVANE_EXPORT int BRSetFieldValueAsDuration(int prmHandle, const char* prmFieldNameP, int prmValue, int prmUnit);
ORVANE_EXPORT int BRGetFieldValueAsInt(int prmHandle, const char* prmFieldNameP, int* prmValueP);
ORVANE_EXPORT int BRGetFieldValueAsLong(int prmHandle, const char* prmFieldNameP, int32_t* prmValueP);
ORVANE_EXPORT int BRGetFieldValueAsDouble(int prmHandle, const char* prmFieldNameP, double* prmValueP);
ORVANE_EXPORT int BRGetFieldValueAsString(int prmHandle, const char* prmFieldNameP, char* prmBufferP, int prmSize);
ORVANE_EXPORT int BRGetFieldValueAsDate(int prmHandle, const char* prmFieldNameP, char* prmBufferP, int prmSize);
ORVANE_EXPORT int BRGetFieldValueAsDuration(int prmHandle, const char* prmFieldNameP, int32_t* prmValueP, int prmUnit);
ORVANE_EXPORT int BRGetFieldValueAsMemo(int prmHandle, const char* prmFieldNameP, char* prmBufferP, int prmSize);
ORVANE_EXPORT int BRGetStringFieldLength(int prmHandle, const char* prmFieldNameP, int32_t* prmLengthP);
/* Reads a text such as "2 days 4 hours 30 minutes" into seconds: numbers,
   each followed by a unit word of the message texts (in English "seconds",
   "minutes", "hours", "weeks", "days", so "1 hour" is not read). The text is
   changed in place (blanks removed, upper-cased). 0 read, with the sum
   rounded to the second; 1 not, with the whole seconds of the terms read
   before the point that could not be read (0 when none). */
ORVANE_EXPORT int BRStringToDuration(char* prmTextP, int32_t* prmSecondsP);

/* Descriptions of object types, by type name. */
/* The type names, separated by TAB. */
ORVANE_EXPORT const char* BRGetObjectsName(void);
/* The type's field names, separated by TAB; null for an unknown type. */
ORVANE_EXPORT const char* BRGetObjectFields(const char* prmObjectNameP);
ORVANE_EXPORT int BRGetFieldType(const char* prmObjectNameP, const char* prmFieldNameP);
ORVANE_EXPORT void BRGetFieldDefaultValueAsString(const char* prmObjectNameP, const char* prmFieldNameP, char* prmBufferP, int prmSize);
/* The default in the field's own form: a text of at most the field's declared
   length with its terminator (BRGetMaxStringFieldLength), an int32_t, or a double. */
ORVANE_EXPORT void BRGetFieldDefaultValue(const char* prmObjectNameP, const char* prmFieldNameP, void* prmValueP);
ORVANE_EXPORT void BRGetFieldNote(const char* prmObjectNameP, const char* prmFieldNameP, char* prmBufferP, int prmSize);
ORVANE_EXPORT unsigned int BRGetFieldFlagsMask(const char* prmObjectNameP, const char* prmFieldNameP);
ORVANE_EXPORT int BRGetMaxStringFieldLength(const char* prmObjectNameP, const char* prmFieldNameP);
/* The allowed values, separated by TAB, and their lowest and highest numbers. */
ORVANE_EXPORT const char* BRGetValueListFieldInfo(const char* prmObjectNameP, const char* prmFieldNameP, int* prmLowestP, int* prmHighestP);
ORVANE_EXPORT const char* BRGetVectorObjectsName(const char* prmObjectNameP, const char* prmFieldNameP);
ORVANE_EXPORT const char* BRGetForeignObjectType(const char* prmObjectNameP, const char* prmFieldNameP);
/* 0 with everything stored; 1 for an unknown type or field or a null pointer.
   The foreign type is a type number of the library, 0 when none. */
ORVANE_EXPORT int BRGetFieldInfo(const char* prmObjectNameP, const char* prmFieldNameP, int* prmFieldTypeP, int* prmFlagMaskP, const char** prmVectorObjectsNameP, int* prmMaxStringLenP, int* prmForeignObjectTypeP);
/* A copy of the text after a 4-byte length; valid until the next call. */
ORVANE_EXPORT const char* CStrToBStr(const char* prmTextP);

/* Errors and warnings. Handle 0 reads and clears the library's error text
   (never null); an object handle reads that object's error, into a text
   apart from the library's, so that both may be held at once. With a business
   object's handle, BRGetWarning reads the pending warning of the index (null
   outside 0 to BRGetWarningSize - 1): the warnings of the last save, one
   list for all objects, emptied whenever a business object goes. */
ORVANE_EXPORT const char* BRGetLastError(int prmHandle);
ORVANE_EXPORT const char* BRGetMoreDetailsOnError(int prmHandle);
ORVANE_EXPORT const char* BRGetWarning(int prmHandle, int prmIndex);
ORVANE_EXPORT int BRGetWarningSize(int prmHandle);

/* Parameters, date format, language and locale. */
/* 0 stored; 1 before the first connect, or for a null format; 2, with the library's error text, for a format
   whose text can be longer than 29 characters (each field at its widest in the current locale, on every day
   a date holds where the locale's alternative forms, such as an era's first year, are asked for). A date whose
   own text outgrows 29 characters later (the client changed its locale) is not read: its getters answer 1
   with the same error text, giving that text's length. */
ORVANE_EXPORT int BRSetDateFormat(int prmSession, const char* prmStrfTimeFormatP);
/* 0 when the message texts are now in that language, else 1. */
ORVANE_EXPORT int BRSetLanguage(const char* prmLanguageP);
ORVANE_EXPORT int BRSetLocale(const char* prmLocaleP);
/* Reads into a buffer of BR_PARAM_VALUE_SIZE: 0 read; 1 no value row, or a
   session that is not open (0 with the reason, as for every session
   function), the buffer then empty; 2 unknown name or database error. */
ORVANE_EXPORT int BRGetParameter(int prmSession, int prmType, const char* prmParamNameP, char* prmParamValueP);
/* Writes and commits the session: 0 written, 2 unknown name or database error, 1 other failure (a refused
   decimal precision among them, below). */
ORVANE_EXPORT int BRSetParameter(int prmSession, int prmType, const char* prmParamNameP, const char* prmParamValueP);
/* The value for the number in the library's parameter cache: 0. The decimal precision (MOD_DecimalPrecision,
   118) takes a number of decimals from 0 to 15 only, the digits a double holds: both exports refuse any other
   with the library's error text (BRSetParameter with 1, BRRefreshParameter with 2) and change nothing. */
ORVANE_EXPORT int BRRefreshParameter(int prmParamNumber, int prmType, const char* prmParamValueP);
/* The quantity tolerance becomes 10 to the power of minus the decimal precision; a stored precision
   outside 0 to 15 leaves it as it was. Always 0. */
ORVANE_EXPORT int BRChangeDecimalPrecision(void);
/* The user name that saved objects record (at most 255 characters); the result carries no information. */
ORVANE_EXPORT int BRSetUserName(const char* prmUserNameP);
ORVANE_EXPORT const char* BRGetBuildNumber(void);

/* Walks over the objects of a type that satisfy a condition such as
   "Priority >= 3 AND Code LIKE 'A%'": the objects the session holds, then the
   stored rows. BRFindFirstObject returns the walk's number with the first
   object's handle, or 0 when nothing matches (the handle 0) or the call
   failed; a condition that cannot be read also gives 0, with the reason in
   BRGetLastError(0). BRFindNextObject: 0 with the next handle; 1 at the end
   (the walk is closed) or for a walk that is not open; 2 a database error
   (the walk is closed, the reason in BRGetLastError(0)). Handles stay valid
   after the walk ends; a disconnect closes its session's walks. */
ORVANE_EXPORT int BRFindFirstObject(int prmSession, const char* prmObjectNameP, const char* prmConditionP, int* prmHandleP);
ORVANE_EXPORT int BRFindNextObject(int prmIterator, int* prmHandleP);
/* Any number that is not an open walk is ignored. */
ORVANE_EXPORT void BRCloseIterator(int prmIterator);

/* Vector fields by the owner's handle: 0 done, 1 not done (unknown handle,
   a field that is not a vector, an index outside the vector, nothing found),
   2 refused with the reason in BRGetLastError(owner). Changes are written by
   the owner's save. A refused add leaves the element as it was, in no vector
   of the owner. A read-only vector (BR_FIELD_READ_ONLY) is filled by the
   library and only read: an add and a delete by index answer 2, a clear and
   a delete by value 1. */
ORVANE_EXPORT int BRGetElementCountOfVector(int prmOwner, const char* prmFieldNameP, int* prmCountP);
ORVANE_EXPORT int BRAddElementToVector(int prmOwner, const char* prmFieldNameP, int prmElement);
/* Up to *prmMaxLenOfArrayP handles from the first index on; *prmMaxLenOfArrayP
   becomes the number delivered. 0 when at least one was delivered. */
ORVANE_EXPORT int BRGetVectorElement(int prmOwner, const char* prmFieldNameP, int prmFirstIndex, int* prmArrayP, int* prmMaxLenOfArrayP);
ORVANE_EXPORT int BRClearVector(int prmOwner, const char* prmFieldNameP);
/* The first element whose field reads as the value text (exactly); the
   handle 0 when none matches. */
ORVANE_EXPORT int BRFindVectorElement(int prmOwner, const char* prmFieldNameP, int* prmElementP, const char* prmElementFieldNameP, const char* prmValueP);
ORVANE_EXPORT int BRDeleteVectorElement(int prmOwner, const char* prmFieldNameP, int prmIndex);
ORVANE_EXPORT int BRDeleteVectorElementEx(int prmOwner, const char* prmFieldNameP, const char* prmElementFieldNameP, const char* prmValueP);
/* 2 with the index -1 when the element is not in the owner's vector. */
ORVANE_EXPORT int BRFindVectorElementIndex(int prmOwner, const char* prmFieldNameP, int prmElement, int* prmIndexP);

/* Lock rows. A ZQV client (context BR_CONTEXT_ZQV) holds a lock row while it
   edits. BRZQVLock takes it when no lock row of any owner exists, the engine's
   included; BRZQVUnlock gives it back (0 also when there was none). Both
   commit the session's pending work and answer 0, or 2 with the reason in
   BRGetLastError(0). BRCheckForEngineLock: 1 when any lock row exists, 0 when
   none, -1 when the question failed (the reason in BRGetLastError(0)). */
ORVANE_EXPORT int BRZQVLock(int prmSession);
ORVANE_EXPORT int BRZQVUnlock(int prmSession);
ORVANE_EXPORT int BRCheckForEngineLock(int prmSession);

/* Transactions. BRBeginTransaction returns the transaction's number (0 for
   a session that is not open); saves and deletes inside it are written at
   the outermost commit. BREndTransaction commits (prmCommit not 0) or rolls
   back and ends it: 0 done; 1 a number that is not an open transaction; 2
   failed, the work rolled back and the reason in BRGetLastError(0), or
   refused, with the reason, for a session whose roll-back is under way (a
   call of a roll-back hook). A
   roll-back of any transaction of a session undoes the whole open work of
   that session. A disconnect rolls back its session's open transactions.
   After a roll-back the objects the client holds keep the values it gave
   them: a stored object's next save writes them, and a new object whose
   save the roll-back undid is new again, without an ID, and its next save
   stores it once. A stored object whose delete the roll-back undid is
   stored again: its handle works and a look-up by its code finds it. */
ORVANE_EXPORT int BRBeginTransaction(int prmSession, int prmMode);
ORVANE_EXPORT int BREndTransaction(int prmTransaction, int prmCommit);
/* A label of the session's work under way (0 or more, 0 until set): each
   object that the session's calls change from then on takes it. After a
   commit that failed (BREndTransaction 2), BRGetRefusedWorkLabel tells the
   label of the object whose row the database refused, or -1 when the failure
   names no row (a constraint checked at the commit itself, a lost
   connection). BRSetWorkLabel: 0 set, 1 a session that is not open or a
   negative label. */
ORVANE_EXPORT int BRSetWorkLabel(int prmSession, int32_t prmLabel);
ORVANE_EXPORT int32_t BRGetRefusedWorkLabel(int prmSession);
/* Installs the hook, or with null gives back the one in force before; the
   result carries no information. */
ORVANE_EXPORT int BRSetRollbackHook(BRRollbackHook prmHookP);
/* The first of prmCount IDs reserved for the table, committed at once,
   outside the session's transactions; -1 on failure. */
ORVANE_EXPORT int32_t BRGetNextUniqueIDForTable(int prmSession, const char* prmTableNameP, int32_t prmCount);
/* Empties the object log when the text is null: 0, 2 failed; 1 for a
   session that is not open or a text (no selection is defined). */
ORVANE_EXPORT int BRDeleteLogRecords(int prmSession, const char* prmTextP);

/* The scheduling engine, a server of its own met in the database. An engine
   handle serves one kind of job (BR_ENGINE_*) on a session; 0 when refused.
   BRStartEngine writes a job and waits up to about ten seconds for the
   engine to take it; its arguments read /NAME:VALUE (at most the first 50
   texts; dates in the session's date pattern). A start, a stop and a
   progress read commit the session's pending work. Results: 0 done, 2 failed
   or an unknown handle (status and percentage: -1), with the reason in
   BRGetLastError(0). In the ZQV context the client's lock goes to the engine
   with a job and comes back with the stop. Releasing stops the job first;
   a disconnect releases its session's engines. */
enum BREngineKind { BR_ENGINE_SCHEDULE = 0, BR_ENGINE_LEVEL = 1, BR_ENGINE_RECOMMENDATION = 2 };
/* The description buffer of BRGetEngineMessage: 250 characters and the terminator. */
#define BR_ENGINE_MESSAGE_SIZE 251
ORVANE_EXPORT int BRGetEngineHandle(int prmSession, int prmKind);
ORVANE_EXPORT int BRReleaseEngineHandle(int prmEngine);
ORVANE_EXPORT int BRStartEngine(int prmEngine, int prmArgCount, const char* const* prmArgsP);
ORVANE_EXPORT int BRStopEngine(int prmEngine);
/* The job's status: 0 until the engine takes it, 4 once a stop was asked. */
ORVANE_EXPORT int BRGetEngineStatus(int prmEngine);
ORVANE_EXPORT int BRGetEngineCompletionPercentage(int prmEngine);
/* The job's first message (prmNext 0), or the next one: the position of the
   last message read is one for all engines. */
ORVANE_EXPORT int BRGetEngineMessage(int prmEngine, char* prmDescriptionP, int* prmTypeP, int prmNext);

/* The error buffers of the plain functions that take no size: a message
   text of 2983 characters and its terminator, the longest the library forms;
   a longer text is cut there. */
#define BR_ERROR_TEXT_SIZE 2984

/* Plain functions. They work on the session that UseAPIDBSession names:
   1 when the number names a session (one being closed included), else 0.
   Work on a session being closed is refused with the text of message 100141.
   The notification queue, the error text and the default session are the
   library's, shared by every session. */
ORVANE_EXPORT int UseAPIDBSession(const char* prmUserNameP, int prmSession);
/* Releases what the library holds for that session; the session stays open. */
ORVANE_EXPORT void CloseConnection(void);
/* 0 or 1: the queue's state after the call; -1 for any other state. */
ORVANE_EXPORT int ActivateNotificationSystem(int prmState);
ORVANE_EXPORT int IsNotificationSystemActive(void);
/* 1 with the oldest change taken from the queue, 0 when it is empty (the ID
   -1, the name null, the action 0). The name stays valid until the next
   change is taken. */
ORVANE_EXPORT int GetNotification(int32_t* prmObjectIdP, const char** prmTableNamePP, int* prmActionP);
ORVANE_EXPORT void DeleteNotificationsForTable(const char* prmTableName);
ORVANE_EXPORT void DeleteAllNotifications(void);
/* The ID of the object's note; -1 when it has none or the handle is unknown. */
ORVANE_EXPORT int32_t GetNoteID(int prmHandle);
/* The object's error text; null for handle 0 or an unknown handle. */
ORVANE_EXPORT const char* GetErrMsg(int prmHandle);
/* The hint of the object's last error; null when it had none. */
ORVANE_EXPORT const char* GetHintMsg(int prmHandle);
/* The database server's time, on the library's default session (the one
   opened last); 0 on failure. */
ORVANE_EXPORT time_t GetSystemDate(void);
/* 1 when a copy was made under the new code, else 0. */
ORVANE_EXPORT int DatabaseDuplicate(int prmHandle, const char* prmNewCodeP, int32_t* prmDuplicateIdP);
/* The quantity of the item (its handle) in the from-unit, in the to-unit: 1
   with the result, 0 with 0.0 and the reason in GetErrMsg of the handle. */
ORVANE_EXPORT int ConvertUOM(int prmHandle, double prmQty, int32_t prmFromUOMId, int32_t prmToUOMId,
                             double* prmResultP);
/* 1 when quantities of the item may be given in the unit: a unit of the class
   of its main unit or of one of its further units. */
ORVANE_EXPORT int IsValidUOMOfItem(int32_t prmItemId, int32_t prmUOMId);

/* Business operations. */
/* They work on the session that UseAPIDBSession names unless said
   otherwise; without an open session named there they fail, with the text
   of message 260003 in BRGetLastError(0), and on a session being closed
   with that of message 100141. Answers said to be 1 or 0 are an
   int; a handle that names no object, or an object of another type than
   the one named, is refused as the failure answer, and so is a null
   pointer. Those said to work on the default session fail while no session
   is open, with the text of message 100146 in BRGetLastError(0) (and in the
   error buffer of those that take one). */
/* The previous scheduled start and end of every MO step not completed take
   its scheduled ones, on the default session: 1 when done, else 0. */
ORVANE_EXPORT int BackupLastScheduleMOStep(void);
/* Confirms the MOs (status 0 and the database's date), their steps, the MOs
   linked to those steps and their steps, all or none, on the default
   session. The progress in percent after each MO. 1 when all were
   confirmed; 0 when one failed: nothing is kept, the failure is reported on
   standard error and in the error log. */
ORVANE_EXPORT int ConfirmMORcm(const int32_t* prmMOIDArrayP, int prmMOCount, int* prmProgressP);
/* Adds the new MO step (its handle) to its MO in front of the successor
   step: 0 added, 2 refused with the reason in GetErrMsg of the handle, 1
   any other failure. Nothing is kept unless it was added. */
ORVANE_EXPORT int AddMOStepToMO(int prmMOStepHandle, int32_t prmSuccMOStepId);
/* Turns the purchase recommendation (its handle) into a PO line under the
   header, or under a new header for -1: 1 when confirmed, 0 with the reason
   in GetErrMsg of the handle. */
ORVANE_EXPORT int ConfirmRcm(int prmHandle, int32_t prmPOHeaderId);
/* 1 when a change of the process (its handle) held in memory reaches its
   MOs, else 0. */
ORVANE_EXPORT int ProcessGetEvalMO(int prmHandle);
/* The operation active at the database's date for the operation block (its
   handle); -1 when none. */
ORVANE_EXPORT int32_t BRGetActiveOperationID(int prmHandle);
/* The blocks of the process (its handle) that may form an indivisible group
   with the block, the block first: at most the count given (the array's
   size) get a handle each, which the caller releases; the count becomes
   the number written (0 on failure). */
ORVANE_EXPORT void ProcessGetPotentialIndivisMembers(int prmProcessHandle, int32_t prmBlockId, int* prmCountP,
                                                     int* prmHandlesP);
/* The number of those blocks; 0 on failure. */
ORVANE_EXPORT void ProcessGetPotentialIndivisMembersCount(int prmProcessHandle, int32_t prmBlockId, int* prmCountP);
/* 0 when the indivisible group (its handle) forms one chain, 2 when it
   does not (the reason in GetErrMsg of the handle) or on failure. */
ORVANE_EXPORT int BRIndivisValid(int prmHandle);
/* Re-shapes the resource tree from the old depth to the new one (0 to 3;
   the system parameter already holds the new one): 1 when done, 0 when a
   depth is out of range or the change failed, nothing then kept. */
ORVANE_EXPORT int ChangeResourceTreeLevel(int prmOldLevel, int prmNewLevel);
/* Writes or deletes the setup duration of the pair of setups on the
   resource (-1: on every resource), on the default session: 1 when done, 0
   with the reason in the error buffer, which holds BR_ERROR_TEXT_SIZE bytes. */
ORVANE_EXPORT int PostSetupDurationForSetup(int32_t prmSetupFromId, int32_t prmSetupToId, int32_t prmResourceId,
                                            int32_t prmDuration, char* prmErrorP);
ORVANE_EXPORT int DeleteSetupDurationForSetup(int32_t prmSetupFromId, int32_t prmSetupToId, int32_t prmResourceId,
                                              char* prmErrorP);

/* Planned end date of a customer-order line. */
/* The latest scheduled end of the MOs and confirmed date of the PO lines
   pegged to the line, and the scheduled end of the MO made for it (a closed
   one does not count); 0 when nothing is planned. Needs the session of
   UseAPIDBSession: without one (message 260003), on one being closed
   (message 100141), or when the database fails, 0 with the reason in
   BRGetLastError(0). */
ORVANE_EXPORT time_t GetPlannedEndDate(int32_t prmCOLineItemId);

/* Maintenance runs: purges of closed orders, transaction compression. */
/* Each works on the session that UseAPIDBSession names, for the dates from
   prmFrom to prmTo (both included). The caller sets *prmProcessed (usually to
   0); the run adds the records or groups it worked on, the failed one
   included, and sets *prmToProcess to the number selected at its start. Work
   is committed in slices (50 records, 100 groups): a failure keeps the slices
   committed before it and rolls the open one back (a purge then keeps the
   deletions before a refused record, never a part of the refused record's
   own), and returns 0 with the reason in prmErrorMsg, a buffer of
   BR_ERROR_TEXT_SIZE bytes. From after to: 0, message 260001, nothing
   done; no open session named by UseAPIDBSession: 0, message 260003,
   nothing done; the named session being closed: 0, message 100141, nothing
   done. The client context is 3 during the run and the one found afterwards.
   A run must not interleave with other calls. Records that another session
   deletes or reopens during a run are left alone but still counted, as
   *prmToProcess was fixed at the start. With a transaction of the client's open on the session, the run joins
   it: nothing is durable before its commit. A *prmProcessed that reaches
   INT_MAX stays there. */
/* Closed CO headers (status 2) by status date, each with its lines. A header
   whose delete is refused is kept whole, as is every header after it. */
ORVANE_EXPORT int DeleteCOHeaders(time_t prmFrom, time_t prmTo, char* prmErrorMsg, int* prmProcessed,
                                   int* prmToProcess);
/* Closed PO headers (status 2), as DeleteCOHeaders. */
ORVANE_EXPORT int DeletePOHeaders(time_t prmFrom, time_t prmTo, char* prmErrorMsg, int* prmProcessed,
                                   int* prmToProcess);
/* Closed MOs (status 9) made for no CO line and linked to no MO step, with
   their steps; no notification is queued for them, and the queue's state is
   put back afterwards. */
ORVANE_EXPORT int DeleteMOs(time_t prmFrom, time_t prmTo, char* prmErrorMsg, int* prmProcessed, int* prmToProcess);
/* Finished transactions by transaction date: each group of more than one of
   the same item, type, MO step, CO line and PO line becomes one transaction of
   their summed quantity dated the run's date (none when the sum is zero), the
   replaced ones deleted; the item's quantities stay as they were. System
   parameter 57 is 0 during the run and put back afterwards. */
ORVANE_EXPORT int CompressTransactions(time_t prmFrom, time_t prmTo, char* prmErrorMsg, int* prmProcessed,
                                        int* prmToProcess);
/* Ends the engine's work from the system's side, on the library's default
   session (the one opened last): its running jobs get the stop status, the
   indexes and constraints it took away are restored and its lock row is
   removed. Kinds: 0 schedule, 1 recommendation, 2 level (not the order of
   BR_ENGINE_*). 1 when the stop was written, 0 when it failed (with no
   session open, with the text of message 100146 in BRGetLastError(0)). */
ORVANE_EXPORT int StopEngine(int prmKind);

#endif
