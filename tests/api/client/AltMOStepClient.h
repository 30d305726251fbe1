/* A client of liborvane.so written in C that works on an MO's alternative
   steps and on the plain alternative rows (routes, links, alternative
   transactions), driven by the GoogleTest program. Each step returns 0 when
   it went as expected, else the number of the failing check with a
   description in the report buffer. */
#ifndef ALTMOSTEPCLIENT_H
#define ALTMOSTEPCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Sets the fields ("Field=value", '|' between them) on the stored alternative
   MO step in a new session and saves it: passed when messageNumber is 0,
   else refused with that message. */
int AltMOStepClientSave(const struct ApiClientLogin* login, int32_t id, const char* fields, int messageNumber,
                        char* report, int reportSize);
/* The delete of the stored alternative MO step is refused, and a new session
   still finds it. */
int AltMOStepClientRefusedDelete(const struct ApiClientLogin* login, int32_t id, char* report, int reportSize);
/* Saves a new object of a plain type with the fields: the save only
   validates, passed when messageNumber is 0, else refused with it. */
int AltMOStepClientValidate(const struct ApiClientLogin* login, const char* type, const char* fields,
                            int messageNumber, char* report, int reportSize);

/* A route request: a new AltMOStepRoute with the fields added to the
   AltMOStepRouteList of the stored MO in a new session, and the MO saved;
   the save's answer and the MO's error text ("" when saved). */
int AltMOStepClientRouteRequest(const struct ApiClientLogin* login, int32_t mo, const char* fields, int* answer,
                                char* error, int errorSize, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
