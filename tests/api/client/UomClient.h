/* A client in C of the units of measure: unit classes, systems and units made,
   read back, changed and deleted through orvane.h alone. Each scenario returns
   0 when every step went as expected, else the number of the failing step with
   a description in the report buffer. */
#ifndef UOMCLIENT_H
#define UOMCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The IDs of a class with two systems of weight and three units. */
struct UomPlant {
    int32_t weightClass;
    int32_t metric;
    int32_t imperial;
    int32_t gram;
    int32_t kilogram;
    int32_t pound;
};

/* Saves the class (codes begin with "prefix", a note "note"), its systems
   METRIC (multiplier 1) and IMPERIAL (453.59237) and the units G (1) and KG
   (1000) of METRIC and LB (1) of IMPERIAL, and hands their IDs out. */
int UomClientSavePlant(const struct ApiClientLogin* login, const char* prefix, const char* note,
                       struct UomPlant* plant, char* report, int reportSize);

/* In a new session, reads every object of the plant back by ID and by code. */
int UomClientReadPlant(const struct ApiClientLogin* login, const char* prefix, const char* note,
                       const struct UomPlant* plant, char* report, int reportSize);

/* Sets the fields, given as name and value pairs ended by a null name, on a
   new object (id 0) or the stored one, and saves it: expected null, the save
   must succeed and a new session read the values back; otherwise it must fail
   with a text that holds "expected". */
int UomClientSave(const struct ApiClientLogin* login, const char* objectName, int32_t id, const char* const* fields,
                  const char* expected, char* report, int reportSize);

/* Deletes the stored object: expected null, the delete must succeed and the
   object be gone; otherwise it must fail with a text that holds "expected"
   and the object stay. */
int UomClientDestroy(const struct ApiClientLogin* login, const char* objectName, int32_t id, const char* expected,
                     char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
