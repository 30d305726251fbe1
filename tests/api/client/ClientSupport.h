/* What every scenario of the C client needs: a session from the login, an
   object's ID, fields read back and compared, and how a step reports a failure. */
#ifndef CLIENTSUPPORT_H
#define CLIENTSUPPORT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A session of the login on the driver manager; 0 when the connect failed. */
int ApiClientConnect(const struct ApiClientLogin* login);

/* A session of the login, of the database kind set before (BRSetDBMSType);
   0 when the connect failed. */
int ApiClientOpenSession(const struct ApiClientLogin* login);
/* Ends the session, its handles with it, and returns the result. */
int ApiClientFinish(int session, int result);
/* A new session of the login with a client transaction open in it: the
   transaction, else 0 with the failing step in *failure (1 no connect, 2 no
   transaction) reported and the session ended. */
int ApiClientBeginTransaction(const struct ApiClientLogin* login, int* session, int* failure, char* report,
                              int reportSize);
/* Commits the client transaction and ends the session: 0, else step with the
   failure reported. */
int ApiClientCommitAndFinish(int session, int transaction, int step, char* report, int reportSize);
/* One save of a list: the element at index saved in the session, refused
   with the message number when it is not 0; 0, else the failing step. */
typedef int (*ApiClientListSave)(int session, void* list, int index, int messageNumber, char* report,
                                 int reportSize);
/* The count elements of the list saved in order in one client transaction of
   a new session: with refusedAt below 0 each must pass and the transaction
   commits; else the element at refusedAt must be refused with the message
   number, and the transaction is rolled back. 0, else the failing step. */
int ApiClientSaveList(const struct ApiClientLogin* login, ApiClientListSave save, void* list, int count, int refusedAt,
                      int messageNumber, char* report, int reportSize);
/* Saves the object of a list's save: 0 when it passed with messageNumber 0
   (its new ID stored in id when id held 0) or was refused with that message,
   else the failing step; "what" names the object in the report. */
int ApiClientSaveListed(int handle, int messageNumber, const char* what, int32_t* id, char* report, int reportSize);
/* A new session and the stored object of the type and ID in it; 0 with the
   failure reported (and the session ended) when either is missing. */
int ApiClientOpenStored(const struct ApiClientLogin* login, const char* type, int32_t id, int* session, char* report,
                        int reportSize, int* failure);
/* Steps on a stored object, each in a session of its own: a duplicate under
   the new code with its new ID; a duplicate refused with the message number;
   the delete, after which a new session no longer finds the object. */
int ApiClientDuplicate(const struct ApiClientLogin* login, const char* type, int32_t id, const char* newCode,
                       int32_t* newId, char* report, int reportSize);
int ApiClientRefusedDuplicate(const struct ApiClientLogin* login, const char* type, int32_t id, const char* code,
                              int messageNumber, char* report, int reportSize);
int ApiClientDestroyStored(const struct ApiClientLogin* login, const char* type, int32_t id, char* report,
                           int reportSize);
/* A delete refused with the message number (any refusal when it is 0),
   after which a new session still finds the object. */
int ApiClientRefusedDestroy(const struct ApiClientLogin* login, const char* type, int32_t id, int messageNumber,
                            char* report, int reportSize);
/* The stored object copied under the new code with the plain export
   DatabaseDuplicate, in a session of its own: a message number of 0 asks for
   the copy (its ID stored in newId), another number for a result of 0 with
   that message in the object's error text. */
int ApiClientPlainDuplicate(const struct ApiClientLogin* login, const char* type, int32_t id, const char* newCode,
                            int messageNumber, int32_t* newId, char* report, int reportSize);

/* Saves the new object and stores its ID, then ends the session: 0, or the
   failing step, step for the save and step + 1 for a missing ID. */
int ApiClientSaveNew(int session, int handle, int step, int32_t* id, char* report, int reportSize);

/* The object to save in a new session, the stored one of the type and ID, or
   a new one when id is 0, with each "Field=value" of fields set; 0 with the
   failure reported (and the session ended) when it is not there. */
int ApiClientObjectToSave(const struct ApiClientLogin* login, const char* type, int32_t id, const char* fields,
                          int* session, char* report, int reportSize, int* failure);
/* Saves the object and ends the session: 0 when the save passed with
   messageNumber 0 or was refused with that message, else the failing step. */
int ApiClientExpectSave(int session, int handle, int messageNumber, char* report, int reportSize);
/* The object of ApiClientObjectToSave saved, as ApiClientExpectSave expects. */
int ApiClientSaveStored(const struct ApiClientLogin* login, const char* type, int32_t id, const char* fields,
                        int messageNumber, char* report, int reportSize);
/* The object of ApiClientObjectToSave saved and refused with the message,
   then, in the same session, each "Field=value" of retryFields set and saved
   again: 0 when the retry passed, else the failing step. */
int ApiClientRetriedSave(const struct ApiClientLogin* login, const char* type, int32_t id, const char* fields,
                         int messageNumber, const char* retryFields, char* report, int reportSize);
/* As ApiClientRetriedSave, but after the refusal the stored object of
   otherType and otherId is read in the same session, each "Field=value" of
   otherFields set, and saved. */
int ApiClientSavedAfterRefusal(const struct ApiClientLogin* login, const char* type, int32_t id, const char* fields,
                               int messageNumber, const char* otherType, int32_t otherId, const char* otherFields,
                               char* report, int reportSize);

/* Sets each "Field=value" of the text ('|' between them) on the object; 0
   when every one was set, else 1 with the field and the library's reason in
   failed. */
int ApiClientSetFields(int handle, const char* fields, char* failed, int failedSize);

/* The type's field names sorted, pointing into names (the library's text
   lasts only until its next call); their number, -1 when they were not listed. */
int ApiClientFieldNames(const char* type, char* names, int namesSize, const char** sorted, int sortedSize);

/* The registered type names, pointing into text; their number. */
int ApiClientTypeNames(char* text, int textSize, const char** types, int typesSize);

/* The type's vector fields (vectors not 0) or its other fields, in the
   library's order, pointing into names; their number. */
int ApiClientFieldsOfKind(const char* type, int vectors, char* names, int namesSize, const char** fields,
                          int fieldsSize);

/* Appends every field of the object but its lists, sorted by name, as
   "Name=value" with "|" between them, and a line end; with stamped set, a set
   CreationDate or ModificationDate reads "*". 0 when every one was read. */
int ApiClientAppendFields(int handle, const char* type, int stamped, char* text, int textSize);

/* Appends one line an element of each list of the object (lists that are
   read only, views of other lists, left out): "<path>/<list>: " and the
   element's fields as ApiClientAppendFields writes them, then, down to depth
   levels, the lines of the element's own lists under its path. The first
   level's lines begin with the list's name alone. 0 when every one was read. */
int ApiClientAppendLists(int handle, const char* type, const char* path, int depth, int stamped, char* text,
                         int textSize);

/* How ApiClientReadStored reads an object: its lists down to depth levels;
   with stamped set, set dates of creation and modification read "*"; with
   counted set, a line "<list>#<count>" follows for every list. */
struct ApiClientReading {
    int depth;
    int stamped;
    int counted;
};

/* The stored object of the type and ID, read in a new session into text:
   its fields on the first line, then the lines of its lists, as
   ApiClientAppendFields and ApiClientAppendLists write them. 0, or the
   failing step reported. */
int ApiClientReadStored(const struct ApiClientLogin* login, const char* type, int32_t id,
                        const struct ApiClientReading* reading, char* text, int textSize, char* report,
                        int reportSize);

/* Appends the value, formatted, to the text. */
void ApiClientAppend(char* text, int textSize, const char* format, const char* value);

/* The object's ID; 0 when it has none. */
int32_t ApiClientIdOf(int handle);

/* Whether the field of the object reads back as exactly the text. */
int ApiClientSameText(int handle, const char* field, const char* expected);

/* Whether the field of the object reads back as the number. */
int ApiClientSameLong(int handle, const char* field, int32_t expected);
int ApiClientSameDoubleField(int handle, const char* field, double expected);

/* Whether the value is the expected one to nine digits (to 1e-9 below 1). */
int ApiClientSameDouble(double value, double expected);

/* Whether both dates of the object read back set. */
int ApiClientIsDated(int handle);

/* Appends one line for a member of a team or tool requirement: what it names,
   its numbers, whether ownerField holds ownerId and otherOwnerField is empty,
   and whether it is dated. 1 when a field cannot be read. */
int ApiClientReadMember(int member, const char* ownerField, int32_t ownerId, const char* otherOwnerField, char* text,
                        int textSize);

/* Whether the text names the message: "[number]" as the error prefix writes it. */
int ApiClientNamesMessage(const char* text, int messageNumber);

/* Writes why the step failed into the report, with the library's own error
   text, and returns the step's number. */
int ApiClientFail(int step, char* report, int reportSize, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

#ifdef __cplusplus
}
#endif

#endif
