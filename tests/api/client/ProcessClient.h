/* A client of liborvane.so written in C that makes, reads, changes and
   deletes a process with every vector of its routing, driven by the
   GoogleTest program. Each step returns 0 when it went as expected, else the
   number of the failing check with a description in the report buffer. */
#ifndef PROCESSCLIENT_H
#define PROCESSCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the process in a new session into text: a first line
   "code|item|minimum|maximum|validated|number of all blocks", then one line an
   element: "block <id>|<code>|<parent id>|<multiplier>|<group id>|<route id>"
   for each block of OperationBlockList, followed by "line <block id>|<item>|
   <qty>|<type>" for each of its BOM lines; "link <predecessor>|<successor>"
   for each link; "group <id>|<member ids>" for each indivisible group; and
   "altgroup <code>|<route number>:<block ids>..." for each alternative block
   group (0 for a missing ID; IDs joined by ','). */
int ProcessClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                      int reportSize);

/* One element of a routing, made or changed through the vector exports.
   owner: 0 the process, n the element of step n (counted from 1),
   PROCESS_CLIENT_APART a new element of the type with the fields set that
   joins no list yet (a later "+" step adds it once it holds what its owner
   checks, as a route its blocks). list: the owner's vector field. type: the new element's type, added to the list with
   the fields set; NULL: the element of the list whose field has the value of
   the first "Field=value" of fields is found, and the other fields are set on
   it; "-": that element is removed from the list; "+": the element of the
   step that fields names ("#n") is added to the list. fields: "Field=value"
   texts joined by '|', where a value "#n" stands for the ID of step n's element. */
#define PROCESS_CLIENT_APART (-1)

struct ProcessClientStep {
    int owner;
    const char* list;
    const char* type;
    const char* fields;
};

/* A new process with the fields and the steps, saved, and its ID. */
int ProcessClientCreate(const struct ApiClientLogin* login, const char* fields, const struct ProcessClientStep* steps,
                        int count, int32_t* id, char* report, int reportSize);
/* A new process in the session with the fields set and the steps taken,
   not saved: handles[0] is the process, handles[n] the element of step n
   (count + 1 handles). */
int ProcessClientBuildUnsaved(int session, const char* fields, const struct ProcessClientStep* steps, int count,
                              int* handles, char* report, int reportSize);
/* The stored process in a new session with the fields set and the steps
   taken, saved. */
int ProcessClientChange(const struct ApiClientLogin* login, int32_t id, const char* fields,
                        const struct ProcessClientStep* steps, int count, char* report, int reportSize);
/* As ProcessClientChange, with the save refused with the message when
   messageNumber is not 0: then nothing of the change is written. */
int ProcessClientChangeExpecting(const struct ApiClientLogin* login, int32_t id, const char* fields,
                                 const struct ProcessClientStep* steps, int count, int messageNumber, char* report,
                                 int reportSize);
/* The stored process in a new session with the steps taken and saved
   (results[0]); then the fields again set on the element of the last step,
   still held, and the process saved again (ownSave 0) or that element's own
   handle, which only validates it (ownSave 1): results[1]; then the process
   saved once more: results[2]. With inTransaction set the saves run in one
   client transaction that commits. 0, or the failing step. */
int ProcessClientChangeHeldAgain(const struct ApiClientLogin* login, int32_t id, const struct ProcessClientStep* steps,
                                 int count, const char* again, int ownSave, int inTransaction, int* results,
                                 char* report, int reportSize);
/* Copies the stored process under the new code with the plain export
   DatabaseDuplicate: a message number of 0 asks for the copy (its ID stored
   in newId), another number for a result of 0 with that message in the
   process's error text. */
int ProcessClientDuplicate(const struct ApiClientLogin* login, int32_t id, const char* newCode, int messageNumber,
                           int32_t* newId, char* report, int reportSize);
/* Reads the stored process in a new session into text: its fields on the
   first line, then one line an element of every list, down to the alternates
   of the BOM lines and the members of the indivisible groups (the lines of
   ApiClientAppendLists, with set dates of creation and modification "*"). */
int ProcessClientReadAll(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                         int reportSize);
/* Deletes the process; a new session no longer finds it. */
int ProcessClientDestroy(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
