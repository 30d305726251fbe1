/* What every scenario of the C client needs: a session from the login, a
   field read back as text, and how a step reports a failure. */
#ifndef CLIENTSUPPORT_H
#define CLIENTSUPPORT_H

#include "ApiClient.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A session of the login on the driver manager; 0 when the connect failed. */
int ApiClientConnect(const struct ApiClientLogin* login);

/* Whether the field of the object reads back as exactly the text. */
int ApiClientSameText(int handle, const char* field, const char* expected);

/* Writes why the step failed into the report, with the library's own error
   text, and returns the step's number. */
int ApiClientFail(int step, char* report, int reportSize, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

#ifdef __cplusplus
}
#endif

#endif
