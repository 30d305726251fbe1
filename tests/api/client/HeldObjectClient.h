/* A client of liborvane.so written in C that keeps an element of a list
   after it has released the handle of the list's owner, and then saves the
   element, driven by the GoogleTest program. Each scenario returns 0 when it
   ran to the save, else the number of the failing step with a description in
   the report buffer. */
#ifndef HELDOBJECTCLIENT_H
#define HELDOBJECTCLIENT_H

#include "ApiClient.h"
#include "ProcessClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The answer of the element's save: its result and its error text. */
struct HeldObjectSave {
    int result;
    char text[512];
};

/* Opens the stored object of the type in a new session and walks down the
   path ("List:Field=value/List:Field=value", the element of each list whose
   field has the value),
   releasing each owner's handle once its element is held; then saves the
   element that the path ends at. */
int HeldObjectSaveStoredPath(const struct ApiClientLogin* login, const char* type, int32_t id, const char* path,
                             struct HeldObjectSave* save, char* report, int reportSize);

/* Makes a new process of the fields and steps in a new session (not saved),
   releases the process's handle and saves the element of the step held. */
int HeldObjectSaveOfNewProcess(const struct ApiClientLogin* login, const char* fields,
                               const struct ProcessClientStep* steps, int count, int held,
                               struct HeldObjectSave* save, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
